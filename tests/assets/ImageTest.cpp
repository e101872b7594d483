// Every image decodes, and the sizes the layouts and the physics depend on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/assets/AssetList.h"
#include "tests/assets/Image.h"

namespace {
bool exists(const std::string& name) {
    struct stat st;
    return stat(assets::path(name).c_str(), &st) == 0 && st.st_size > 0;
}
}  // namespace

TEST(AssetFiles, EveryFileTheGameNamesExists) {
    std::vector<std::string> all = assets::images();
    all.insert(all.end(), assets::effects().begin(), assets::effects().end());
    all.insert(all.end(), {assets::kMusic, assets::kHandFont, assets::kMonoFont});
    EXPECT_EQ(all.size(), 96u);
    for (const std::string& name : all) EXPECT_TRUE(exists(name)) << name;
}

TEST(AssetImages, EveryImageDecodesWithSdlImage) {
    for (const std::string& name : assets::images()) {
        Image img(assets::path(name));
        EXPECT_TRUE(img.ok()) << name << ": " << IMG_GetError();
    }
}

TEST(AssetImages, SizesTheGameDependsOn) {
    struct Case {
        const char* prefix;  // every image whose name starts with it
        int w, h;
    };
    const Case cases[] = {
        {"PX-KT-GIntro", 1024, 768},        // the first one sets the design size
        {"PX-KT-GFondo_Mosaico", 1024, 768},
        {"PX-KT-GTecla", 900, 550},         // the record keyboard's hit grid
        {"PX-KT-GBarrera", 67, 70},         // the barrier box, in design pixels
    };
    for (const Case& c : cases) {
        int seen = 0;
        for (const std::string& name : assets::images()) {
            if (name.rfind(c.prefix, 0) != 0) continue;
            Image img(assets::path(name));
            EXPECT_EQ(img.width(), c.w) << name;
            EXPECT_EQ(img.height(), c.h) << name;
            ++seen;
        }
        EXPECT_GT(seen, 0) << c.prefix;
    }
}

TEST(AssetImages, CoinsAreTwoMetresAcrossAndPicturesFillTheDesignArea) {
    // A coin's width is its physics diameter: 64 design pixels is 2 m.
    for (const std::string& name : assets::images()) {
        bool mini = name.find("_Mini") != std::string::npos;
        bool coin = name.rfind("PX-KT-GTolvo", 0) == 0 && !mini;
        bool course = name.rfind("PX-KT-GE", 0) == 0 && !mini && name != "PX-KT-GExplosion-Nave.png";
        if (!coin && !course) continue;
        Image img(assets::path(name));
        EXPECT_EQ(img.width(), coin ? 64 : 1024) << name;
        EXPECT_EQ(img.height(), coin ? 64 : 768) << name;
    }
}

TEST(AssetImages, ButtonsAreFingerSized) {
    for (const std::string& name : assets::images()) {
        if (name.rfind("PX-KT-B", 0) != 0 && name.rfind("PX-KT-I", 0) != 0) continue;
        if (name == "PX-KT-IABS.png" || name == "PX-KT-IAccelerate.png") continue;  // indicators
        Image img(assets::path(name));
        EXPECT_GE(img.width(), 44) << name;
        EXPECT_GE(img.height(), 44) << name;
    }
}

// The race centres the HUD panel at 45 % of its width from the window's left
// edge, so the image's leftmost 5 % is never on screen: nothing but the faint
// end of the panel's shadow may be drawn there, or the frame shows cut by the
// edge. The HUD texts are centred where the image's centre is drawn, so the
// frame stands evenly on both sides of the image's centre line.
TEST(AssetImages, HudPanelKeepsClearOfTheStripBeyondTheWindowEdge) {
    Image img(assets::path("PX-KT-GFondo_HUD.png"));
    ASSERT_TRUE(img.ok());
    const int hidden = (img.width() * 5 + 99) / 100;
    const int middle = img.height() / 2;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < hidden; ++x) {
            ASSERT_LE(img.alpha(x, y), 16) << "pixel " << x << ", " << y;
        }
    }
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (img.alpha(x, middle) == 255) {
            if (left < 0) left = x;
            right = x;
        }
    }
    ASSERT_GE(left, hidden);
    EXPECT_NEAR((left + right) / 2.0, img.width() / 2.0, 2.0);
}

TEST(AssetImages, CoinsAreRoundAndDiffer) {
    // Opaque inside the circle, clear in the corners, and no two designs alike.
    const char* coins[] = {"PX-KT-GTolvo_Zemba.png", "PX-KT-GTolvo.png", "PX-KT-GTolvo-Brasil.png",
                           "PX-KT-GTolvo-Euro.png", "PX-KT-GTolvo-Peso-Arg.png", "PX-KT-GTolvo-100JPY.png",
                           "PX-KT-GTolvo-10CHY.png", "PX-KT-GTolvo-USQuarter.png"};
    std::vector<std::vector<int>> means;
    for (const char* name : coins) {
        Image img(assets::path(name));
        ASSERT_TRUE(img.ok()) << name;
        EXPECT_EQ(img.alpha(0, 0), 0) << name;
        EXPECT_EQ(img.alpha(63, 63), 0) << name;
        EXPECT_EQ(img.alpha(32, 2), 255) << name;
        EXPECT_EQ(img.alpha(2, 32), 255) << name;
        std::vector<int> sum(3, 0);
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x)
                for (int k = 0; k < 3; ++k) sum[k] += img.at(x, y)[k];
        means.push_back(sum);
    }
    for (size_t i = 0; i < means.size(); ++i)
        for (size_t j = i + 1; j < means.size(); ++j) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(means[i][k] - means[j][k]) / 1024;
            EXPECT_GT(d, 10) << coins[i] << " looks like " << coins[j];
        }
}
