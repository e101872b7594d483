#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A record of what the game asked of the outside world: sound requests, host
// calls and scene changes. --log-events prints each entry as one line on
// stdout as it happens. Entries are kept for reading back only while
// keeping is on (tests turn it on); the game itself keeps none, so the log
// does not grow for as long as the game runs.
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
    // Whether every log of this process keeps its entries (off by default).
    static void setKeeping(bool keep);
    // The line printed for an entry (also handy for tests). A field that
    // holds a space, a quote, a control character or nothing is written in
    // double quotes, with \" \\ and \xNN inside; other fields stand as they are.
    static std::string line(const SoundRequest& request);
    static std::string line(const HostCall& call);
    static std::string field(const std::string& text);

private:
    std::vector<SoundRequest> sounds_;
    std::vector<HostCall> hostCalls_;
    std::vector<std::string> scenes_;
    bool print_ = false;
};
