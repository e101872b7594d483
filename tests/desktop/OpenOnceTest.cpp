// Every game file the window loads is opened once and read from what was
// opened: a check by name followed by an open by name would let a file
// swapped in between (a FIFO) hang the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/AssetPath.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/OpenCounter.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(OpenOnceTest, SoundsMusicFontsAndImagesAreOpenedOnce) {
    TempFolder folder("tolvo-open-once");
    ASSERT_TRUE(folder.ready());
    EngineOptions options;
    options.assetDir = TOLVO_ASSET_DIR;
    options.dataDir = folder.path();
    Engine engine(options, SdlPlatform::window(options));
    std::unique_ptr<SdlAudio> audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    Renderer& renderer = engine.renderer();

    const struct {
        const char* file;
        std::function<bool(const std::string&)> load;
    } cases[] = {
        {"PX-KT-STecla.ogg", [&](const std::string& p) { return audio->preload(p); }},
        {"PX-KT-SPrincipal.mp3", [&](const std::string& p) { return audio->loadMusic(p); }},
        {"PX-KT-FChalkduster.ttf",
         [&](const std::string& p) { return renderer.renderText(p, 20, "Tolvo") != nullptr; }},
        {"PX-KT-GIntro1.png", [&](const std::string& p) { return renderer.loadImage(p) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string copy = folder.file(c.file);
        std::filesystem::copy_file(assetPath(TOLVO_ASSET_DIR, c.file), copy);
        OpenCounter counter(copy);
        ASSERT_TRUE(counter.ready());
        ASSERT_TRUE(c.load(copy));
        EXPECT_EQ(counter.opens(), 1);
    }
}

}  // namespace
