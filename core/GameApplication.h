#pragma once

#include <string>
#include <vector>

#include "engine/Application.h"

class Configuracion;

// The game's application object: creates and owns the shared state when
// launch finishes, runs the intro and pauses a running race when the
// application leaves the screen.
class GameApplication : public Application {
public:
    GameApplication();
    ~GameApplication() override;

    // The pictures the first frame shows: the engine may decode them while
    // it opens the window.
    static std::vector<std::string> imagenesIniciales();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    Configuracion* getConfiguracion() const { return configuracion; }

private:
    Configuracion* configuracion = nullptr;
};
