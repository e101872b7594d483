#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A record of what the game asked of the outside world: sound requests, host
// calls and scene changes. Tests read it back; --log-events prints each entry
// as one line on stdout as it happens.
class EventLog {
public:
    struct SoundRequest {
        std::string action;  // "preload", "play", "stop", "stopAll", "music", "pauseMusic", "resumeMusic"
        std::string file;
        bool loop = false;
        unsigned id = 0;
    };
    struct HostCall {
        std::string method;  // "showBanner", "hideBanner", "salirJuego", "enviarEvento"
        std::string category, action, label;
        std::int64_t value = 0;
    };

    void sound(const SoundRequest& request);
    void host(const HostCall& call);
    void sceneChange(const std::string& screenName);

    const std::vector<SoundRequest>& sounds() const { return sounds_; }
    const std::vector<HostCall>& hostCalls() const { return hostCalls_; }
    const std::vector<std::string>& sceneChanges() const { return scenes_; }
    void clear();

    void setPrinting(bool print) { print_ = print; }
    // The line printed for an entry (also handy for tests).
    static std::string line(const SoundRequest& request);
    static std::string line(const HostCall& call);

private:
    std::vector<SoundRequest> sounds_;
    std::vector<HostCall> hostCalls_;
    std::vector<std::string> scenes_;
    bool print_ = false;
};
