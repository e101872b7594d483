#include "platform/phone/PhonePlatform.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Fatal.h"
#include "engine/JniGlue.h"
#include "engine/SceneManager.h"
#include "engine/SurfaceSize.h"
#include "platform/DataFolder.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/jni/JavaSoundBackend.h"
#include "platform/phone/HostSurface.h"
#include "platform/sdl/SdlSession.h"

namespace {

// The context the renderer last made its GL objects in.
EGLContext gContext = EGL_NO_CONTEXT;

// The session keeps SDL (image and font decoding) up, and the host
// surface with it.
class PhoneSession : public SdlSession {
public:
    PhoneSession() : SdlSession(false) {}
    HostSurface surface;
};

}  // namespace

namespace PhonePlatform {

bool hasContext() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

EngineBackends make(const EngineOptions& options) {
    EngineBackends b;
    auto session = std::make_unique<PhoneSession>();
    GlesRendererOptions g;
    g.width = options.windowWidth;
    g.height = options.windowHeight;
    b.renderer = std::make_unique<GlesRenderer>(g);
    gContext = eglGetCurrentContext();
    b.display = &session->surface;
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
        printError(store->error());
    }
    b.store = std::move(store);
    return b;
}

void surfaceRecreated(Engine& engine, int widthPixels, int heightPixels) {
    auto* gles = dynamic_cast<GlesRenderer*>(&engine.renderer());
    if (gles != nullptr) {
        const EGLContext current = eglGetCurrentContext();
        // The same context, and in it the programs we built: nothing of ours
        // died, so it is deleted before it is made again. (A new context may
        // come at the address of a destroyed one; its names are not ours.)
        if (current == gContext && gles->ownsLiveGlObjects()) {
            gles->releaseGlObjects();
        }
        gContext = current;
        if (SurfaceSize::fits(widthPixels, heightPixels)) {
            gles->setSurfaceSize(widthPixels, heightPixels);
        } else {
            std::fprintf(stderr, "tolvo: cannot draw on a surface of %dx%d (%s); the picture keeps "
                         "%dx%d\n", widthPixels, heightPixels, SurfaceSize::kRule,
                         gles->surfaceWidth(), gles->surfaceHeight());
            std::fflush(stderr);
        }
    }
    // Shaders, textures, labels, the foreground notification; nothing of
    // the game's state.
    engine.scenes().restoreGraphicsState();
    engine.invalidateFrame();
}

void clearSurface() {
    if (!hasContext()) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace PhonePlatform
