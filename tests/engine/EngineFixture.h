#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "tests/support/TempFolder.h"

struct SDL_Surface;

// A headless engine on a small asset folder made for the test: a few solid
// images, an (empty) sound file and a system font. No game is involved.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the engine; options get the fixture's folders filled in.
    // Headless unless window (SDL's window backends).
    Engine& start(EngineOptions options, bool window = false);
    static EngineOptions headless(int width = 0, int height = 0) {
        EngineOptions o;
        o.windowWidth = width;
        o.windowHeight = height;
        return o;
    }
    void stop() { engine_.reset(); }

    // Reads a PNG back; the caller frees it.
    static SDL_Surface* loadPng(const std::string& path);
    struct Rgb {
        int r, g, b;
    };
    static Rgb pixel(SDL_Surface* surface, int x, int y);

    std::string assetDir_;
    std::string dataDir_;
    TempFolder folder_{"tolvo-engine"};
    std::string workDir_;
    std::string fontPath_;
    std::unique_ptr<Engine> engine_;
};
