#pragma once

#include "engine/Application.h"

class Configuracion;

// The game's application object: creates and owns the shared state when
// launch finishes, runs the intro and pauses a running race when the
// application leaves the screen.
class GameApplication : public Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    Configuracion* getConfiguracion() const { return configuracion; }

private:
    Configuracion* configuracion = nullptr;
};
