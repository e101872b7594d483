#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "engine/Clock.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "tests/support/GameHarness.h"

// A game booted headless and brought to the main menu, with helpers to touch
// rectangles, swipe and read back what the screens asked for.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->advanceUntilScene("MenuPrincipal"));
    }

    // A fresh game at the main menu, for cases that need one each.
    void reboot() {
        game.reset();
        SetUp();
    }

    // Sound requests other than the intro's preloads, as the log prints them.
    std::vector<std::string> soundLinesWithoutPreloads() const {
        std::vector<std::string> lines;
        for (const EventLog::SoundRequest& request : game->sounds()) {
            if (request.action != "preload") {
                lines.push_back(EventLog::line(request));
            }
        }
        return lines;
    }

    Configuracion* cfg() const { return game->config(); }

    template <typename T>
    T* screen() const {
        return game->runningLayer<T>();
    }

    void tapRect(const Rect& r) { game->tap(r.getMidX(), r.getMidY()); }

    void swipe(const Point& from, const Point& to) {
        game->touchDown(from.x, from.y);
        game->touchUp(to.x, to.y);
    }

    // Host calls as "method" or "enviarEvento category action label value".
    std::vector<std::string> hostLines() const {
        std::vector<std::string> lines;
        for (const EventLog::HostCall& call : game->hostCalls()) {
            lines.push_back(EventLog::line(call));
        }
        return lines;
    }

    // Sound requests as the event log prints them ("sound play X", ...).
    std::vector<std::string> soundLines() const {
        std::vector<std::string> lines;
        for (const EventLog::SoundRequest& request : game->sounds()) {
            lines.push_back(EventLog::line(request));
        }
        return lines;
    }

    int clicks() const {
        int n = 0;
        for (const std::string& file : game->playedSounds()) {
            n += file == "PX-KT-STecla.ogg";
        }
        return n;
    }

    static bool shown(const Node* node) { return node != nullptr && GameHarness::shown(node); }

    std::unique_ptr<GameHarness> game;
};

// Empties the whole high-score table in memory.
inline void vaciarTabla(Configuracion* c) {
    for (auto& escenario : c->tablaRecords) {
        for (auto& dificultad : escenario) {
            for (Configuracion::Highscore& h : dificultad) {
                h.nombre[0] = '\0';
                h.tiempo = 0.0f;
            }
        }
    }
}

inline void ponerRecord(Configuracion* c, int escenario, int dificultad, int posicion,
                        const char* nombre, float tiempo) {
    Configuracion::Highscore& h = c->tablaRecords[escenario][dificultad][posicion];
    snprintf(h.nombre, sizeof h.nombre, "%s", nombre);
    h.tiempo = tiempo;
}
