#pragma once

// The application base. The game derives GameApplication from it; the engine
// calls it at the three moments of the process's life. Constructing one
// registers it as the running application.
class Application {
public:
    static Application* instance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Reports launch finished (calls applicationDidFinishLaunching). The frame
    // loop itself is driven by the platform (desktop loop, host renderer,
    // test harness). Returns 0.
    int run();
};
