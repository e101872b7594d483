/*
 * Keeps a global pointer to the last constructed application and runs its launch hook.
 */
#include "Application.h"

namespace {
Application* gApplication = nullptr;
}

Application* Application::instance() { return gApplication; }

Application::Application() { gApplication = this; }

Application::~Application() {
    // An older object's destruction must not unregister a newer one.
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

int Application::run() {
    applicationDidFinishLaunching();
    return 0;
}
