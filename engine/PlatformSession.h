#pragma once

// Whatever a platform must keep up while its backends live (a media library
// started once, say). Destroyed after every other backend.
class PlatformSession {
public:
    virtual ~PlatformSession() = default;
};
