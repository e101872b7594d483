#include "platform/phone/PhonePlatform.h"

#include <cstdio>

#include "engine/Engine.h"
#include "platform/DataFolder.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"

namespace PhonePlatform {

EngineBackends make(const EngineOptions& options) {
    EngineBackends b;
    b.session = std::make_unique<SdlSession>(false);
    SdlRendererOptions r;
    r.headless = true;
    r.width = options.windowWidth;
    r.height = options.windowHeight;
    auto renderer = std::make_unique<SdlRenderer>(r);
    b.display = renderer.get();
    b.renderer = std::move(renderer);
    b.audio = std::make_unique<SilentAudio>();
    b.dataDir = dataFolder(options.dataDir);
    auto store = std::make_unique<SqliteSettingsStore>(b.dataDir);
    if (!store->usable()) {
        std::fflush(stdout);
        std::fprintf(stderr, "tolvo: %s\n", store->error().c_str());
    }
    b.store = std::move(store);
    return b;
}

}  // namespace PhonePlatform
