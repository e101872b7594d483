#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Configuracion.h"
#include "engine/Scene.h"
#include "tests/support/GameHarness.h"

// Boots the game headless and builds popups over a scene of their own, with
// the screen-fit values a test chooses, so the layout can be checked for any
// scale without depending on the window the harness opened.
class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<GameHarness>();
        config = std::make_unique<Configuracion>();
        host.reset(Scene::create());
    }

    void TearDown() override {
        host.reset();
        config.reset();
        harness.reset();
    }

    // The fit values the popups read.
    void ajustar(float escala, float ancho, float alto) {
        config->escala = escala;
        config->escalaCurso = 0.5f;
        config->anchoPantalla = ancho;
        config->altoPantalla = alto;
    }

    template <class Popup>
    Popup* construir() {
        Popup* popup = new Popup(config.get());
        host->addChild(popup);
        return popup;
    }

    void limpiarRegistro() { harness->clearLog(); }

    // Effects played with the given file since the log was last cleared.
    int reproducidos(const std::string& file) const {
        int n = 0;
        for (const std::string& f : harness->playedSounds()) n += f == file;
        return n;
    }

    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<Configuracion> config;
    std::unique_ptr<Scene> host;
};
