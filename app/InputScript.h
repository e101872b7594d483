#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One event of a timed input script.
struct ScriptEvent {
    enum Kind {
        Tap, Down, Up, Tilt, Background, Foreground, Screenshot, Quit,
        Key, Button, Stick, Motion, Type
    };

    std::int64_t frame = 0;
    Kind kind = Tap;
    float x = 0.0f;  // world point of tap, down, up
    float y = 0.0f;
    double ax = 0.0;   // tilt reading; stick x; motion x
    double ay = 0.0;   // motion y
    double az = 0.0;   // motion z
    std::string file;  // screenshot
    std::string name;  // key or button name; typed text
    bool pressed = true;   // key, button: down (true) or up
    bool release = false;  // key: let go at once ("press")
    int line = 0;      // where it was written
};

struct ScriptParse {
    bool ok = true;
    int errorLine = 0;
    std::string error;  // "line N: ..." 
    std::vector<ScriptEvent> events;  // by frame; same frame in the order written
};

// Parses a whole script. One event a line, '#' starts a comment, blank lines
// are skipped:
//   F tap X Y | F down X Y | F up X Y | F tilt AX | F background |
//   F foreground | F screenshot FILE | F quit |
//   F key NAME down|up | F press NAME | F button NAME down|up | F stick X |
//   F motion X Y Z | F type TEXT
// F is a frame number counted from 0. Any other line is an error naming it.
ScriptParse parseInputScript(const std::string& text);
