// Both fonts load with SDL_ttf and cover every character the game shows,
// including what the record keyboard types (Ñ, ñ, ç).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tests/assets/AssetList.h"

TEST(AssetFonts, CoverTheGamesCharacters) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::vector<Uint32> needed;
    for (Uint32 c = 32; c < 127; ++c) needed.push_back(c);
    for (Uint32 c : {0xD1u, 0xF1u, 0xE7u}) needed.push_back(c);  // Ñ ñ ç
    for (const std::string& name : {assets::kHandFont, assets::kMonoFont}) {
        TTF_Font* font = TTF_OpenFont(assets::path(name).c_str(), 40);
        ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
        for (Uint32 c : needed) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << name << " lacks U+" << std::hex << c;
        SDL_Color ink{56, 56, 56, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "\xC3\x91" "and\xC3\xBA \xC3\xA7", ink);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->w, 40) << name;
        SDL_FreeSurface(s);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}
