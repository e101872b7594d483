#include "platform/phone/PhonePlatform.h"

#include <EGL/egl.h>

#include <cstdio>

#include "engine/Engine.h"
#include "engine/JniGlue.h"
#include "platform/DataFolder.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/jni/JavaSoundBackend.h"
#include "platform/phone/HostSurface.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"

namespace {

// The drawing backend: GL ES into the context the host made current on its
// render thread. A host with no context current (a JVM test of the host
// bridge, say) gets an offscreen surface nobody sees, so the game still
// runs the same.
std::unique_ptr<Renderer> openRenderer(const EngineOptions& options, Display*& display,
                                       std::unique_ptr<Display>& surface) {
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        GlesRendererOptions g;
        g.width = options.windowWidth;
        g.height = options.windowHeight;
        surface = std::make_unique<HostSurface>();
        display = surface.get();
        return std::make_unique<GlesRenderer>(g);
    }
    SdlRendererOptions r;
    r.headless = true;
    r.width = options.windowWidth;
    r.height = options.windowHeight;
    auto renderer = std::make_unique<SdlRenderer>(r);
    display = renderer.get();
    return renderer;
}

// The session keeps SDL (image and font decoding) up, and the host
// surface with it.
class PhoneSession : public SdlSession {
public:
    PhoneSession() : SdlSession(false) {}
    std::unique_ptr<Display> surface;
};

}  // namespace

namespace PhonePlatform {

EngineBackends make(const EngineOptions& options) {
    EngineBackends b;
    auto session = std::make_unique<PhoneSession>();
    b.renderer = openRenderer(options, b.display, session->surface);
    b.session = std::move(session);
    // Sound goes to the host's TolvoSound class when there is a JavaVM.
    if (JniGlue::getJavaVM() != nullptr) {
        b.audio = std::make_unique<JavaSoundBackend>();
    } else {
        b.audio = std::make_unique<SilentAudio>();
    }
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
