#include "platform/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/Fatal.h"

SdlSession::SdlSession(bool window) {
    // Headless needs no video driver at all: it draws into a surface.
    const Uint32 systems = window ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS) : 0;
    if (SDL_Init(systems) != 0) {
        fatalError(std::string("cannot start SDL: ") + SDL_GetError());
    }
    // Game controllers are welcome, not needed: without them (no joystick
    // support on this machine) the keyboard and mouse still work.
    if (window) {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        fatalError(std::string("cannot start SDL_image: ") + IMG_GetError());
    }
    if (TTF_Init() != 0) {
        fatalError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlSession::~SdlSession() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}
