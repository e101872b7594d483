#pragma once

#include "engine/PlatformSession.h"

// SDL and its image and font libraries, up for the backends' lifetime. A
// window session starts video, events and (when present) game controllers;
// a headless one only what decoding images and rendering text need. A
// failure to start ends the program with one line.
class SdlSession : public PlatformSession {
public:
    explicit SdlSession(bool window);
    ~SdlSession() override;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};
