// The three keyboard pages have the geometry the record popup hit-tests:
// 900 x 550, a 90-point name band, four rows of ten 90-point keys, and the
// 100 x 100 accept square at the lower right.
#include <gtest/gtest.h>

#include "tests/assets/AssetList.h"
#include "tests/assets/Image.h"

namespace {
const char* kPages[] = {"PX-KT-GTecladoTXT.png", "PX-KT-GTecladoTXTMIN.png", "PX-KT-GTecladoSYM.png"};
constexpr int kBand = 90, kCell = 90;

int brightness(const Image& img, int x, int y) {
    const std::uint8_t* p = img.at(x, y);
    return p[0] + p[1] + p[2];
}

// Pixels of dark ink (legends, glyph outlines) in the middle of a key.
int inkIn(const Image& img, int row, int col) {
    int n = 0;
    int x0 = col * kCell + 20, y0 = kBand + row * kCell + 18;
    for (int y = y0; y < y0 + 50; ++y)
        for (int x = x0; x < x0 + 50; ++x)
            if (brightness(img, x, y) < 350) ++n;
    return n;
}
}  // namespace

TEST(Keyboard, PagesAreOpaqueSoAVisiblePageHidesTheOthers) {
    for (const char* name : kPages) {
        Image img(assets::path(name));
        ASSERT_EQ(img.width(), 900) << name;
        ASSERT_EQ(img.height(), 550) << name;
        int clear = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.alpha(x, y) != 255) ++clear;
        EXPECT_EQ(clear, 0) << name;
    }
}

TEST(Keyboard, KeysSitInTheirCellsAndOnlyTheBarsSpanSeveral) {
    for (const char* name : kPages) {
        Image img(assets::path(name));
        ASSERT_TRUE(img.ok()) << name;
        for (int row = 0; row < 4; ++row) {
            for (int edge = 1; edge < 10; ++edge) {
                // inside the space bar (columns 1 to 5) and the delete bar
                // (columns 6 to 9) of the last row the key face runs on
                bool joined = row == 3 && ((edge >= 2 && edge <= 5) || edge >= 7);
                int b = brightness(img, edge * kCell, kBand + row * kCell + 14);
                EXPECT_EQ(b > 300, joined) << name << " row " << row << " edge " << edge;
            }
        }
    }
}

TEST(Keyboard, EveryKeyHasALegend) {
    for (const char* name : kPages) {
        Image img(assets::path(name));
        ASSERT_TRUE(img.ok()) << name;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 10; ++col)
                EXPECT_GT(inkIn(img, row, col), 12) << name << " row " << row << " col " << col;
        EXPECT_GT(inkIn(img, 3, 0), 40) << name << " delete key";
        EXPECT_GT(inkIn(img, 3, 3), 40) << name << " space bar";
    }
}

TEST(Keyboard, PagesShowDifferentCharacters) {
    Image caps(assets::path(kPages[0])), small(assets::path(kPages[1])), signs(assets::path(kPages[2]));
    auto differs = [](const Image& a, const Image& b, int row, int col) {
        int n = 0;
        for (int y = kBand + row * kCell; y < kBand + (row + 1) * kCell; ++y)
            for (int x = col * kCell; x < (col + 1) * kCell; ++x)
                if (std::abs(static_cast<int>(a.at(x, y)[0]) - b.at(x, y)[0]) > 40) ++n;
        return n > 100;
    };
    EXPECT_TRUE(differs(caps, small, 0, 0));   // Q / q
    EXPECT_TRUE(differs(caps, signs, 0, 0));   // Q / 1
    EXPECT_TRUE(differs(small, signs, 2, 0));  // shift / delete
    EXPECT_TRUE(differs(caps, small, 1, 9));   // capital / small n with tilde
}

TEST(Keyboard, NameBandIsLightAndAcceptSquareIsMarked) {
    for (const char* name : kPages) {
        Image img(assets::path(name));
        ASSERT_TRUE(img.ok()) << name;
        // where the name (red) is typed and where the position shows
        EXPECT_GT(brightness(img, 400, 30), 600) << name;
        EXPECT_GT(brightness(img, 845, 60), 400) << name;
        // the accept corner is a green key
        const std::uint8_t* p = img.at(850, 500);
        EXPECT_GT(p[1], p[0]) << name;
        EXPECT_GT(p[1], p[2]) << name;
    }
}
