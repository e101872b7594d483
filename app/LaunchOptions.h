#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The launcher's command line.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    int windowWidth = 0;  // 0 = fit the display
    int windowHeight = 0;
    bool fullscreen = false;
    std::string dataDir;
    std::string assetDir;  // "" = the executable's folder + "/assets"
    bool headless = false;
    std::int64_t frames = -1;  // -1 = run until quit
    std::string screenshot;
    std::string inputFile;
    bool logEvents = false;
    bool race = false;
    int raceCourse = 0;
    int raceDifficulty = 0;
    bool raceKids = false;
    bool autoplay = false;
    std::string recordFile;       // --record: write the session as a replay
    std::string frameTimesFile;   // --frame-times: intervals of the shown frames
    std::string replayFile;       // --replay: play a recorded session back
    double tiltSensitivity = 1.0; // keyboard and stick tilt
};

struct LaunchParse {
    bool ok = true;
    std::string error;  // one line naming the flag, without the "tolvo: " prefix
    LaunchOptions options;
};

// Parses the arguments after the program name. Values go after the flag or
// after '=' (--frames 400, --frames=400).
LaunchParse parseLaunchOptions(const std::vector<std::string>& args);

// The --help text: every flag and every key.
std::string launchHelp();
