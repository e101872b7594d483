/*
 * Turns the command line's words into a LaunchOptions, or into one error message, and supplies the
 * help text. parseLaunchOptions walks the words once from left to right: it separates flag and
 * value, has small parsers check numbers, sizes and races, and stores the results, so a repeated
 * flag overwrites its earlier value. Rules between flags are checked after the walk, which lets
 * them stand in any order. Nothing is opened or started here; file and folder names are just kept.
 */
#include "app/LaunchOptions.h"

#include "engine/SurfaceSize.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Takes plain digits, so a sign, a space or a decimal point is refused, while leading zeros are
// fine. out is written even when the number is out of range: "12" with the range 0 to 7 leaves 12
// in out and returns false, so callers may use it after true alone.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    // Eighteen digits reach at most 999999999999999999, which fits a long long, so the conversion
    // below cannot overflow.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    out = std::strtoll(text.c_str(), nullptr, 10);
    return out >= low && out <= high;
}

// "1280x720" splits at index 4 into 1280 and 720. A second x, as in "1x2x3", stays in the height
// and fails as a non-digit. width and height are written after all checks have passed.
bool parseWindow(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    // The missing x is tested first, because npos + 1 wraps to 0 and the height would be read from
    // the whole text. Each side is checked alone, then SurfaceSize::fits judges the pair.
    if (x == std::string::npos || !parseInt(text.substr(0, x), 0, SurfaceSize::kMaxSide, w) ||
        !parseInt(text.substr(x + 1), 0, SurfaceSize::kMaxSide, h) || !SurfaceSize::fits(w, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseRace(const std::string& text, LaunchOptions& o) {
    // C:D or C:D:kids
    const std::size_t first = text.find(':');
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t second = text.find(':', first + 1);
    const std::string course = text.substr(0, first);
    // In "3:1:kids" the colons are at 1 and 3, so the difficulty is 3 - 1 - 1 = 1 character from
    // index 2. Without a second colon it runs to the end of the text.
    const std::string difficulty =
        text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    long long c = 0;
    long long d = 0;
    if (!parseInt(course, 0, 7, c) || !parseInt(difficulty, 0, 2, d)) {
        return false;
    }
    // A second colon has to be followed by exactly "kids", so "3:1:" and "3:1:kids:" are both
    // refused.
    if (second != std::string::npos && text.substr(second + 1) != "kids") {
        return false;
    }
    // The options change once the whole text is accepted. The separate race flag is needed because
    // course 0 with difficulty 0 is a real choice and cannot stand for no race.
    o.raceCourse = static_cast<int>(c);
    o.raceDifficulty = static_cast<int>(d);
    o.raceKids = second != std::string::npos;
    o.race = true;
    return true;
}

// Decides whether the word after a flag belongs to it. A new flag with a value needs an entry here
// as well as a branch in parseLaunchOptions; without the entry its branch would see an empty
// value, and the "=" form would be refused.
bool takesValue(const std::string& flag) {
    return flag == "--window" || flag == "--data-dir" || flag == "--assets" ||
           flag == "--frames" || flag == "--screenshot" || flag == "--input" || flag == "--race" ||
           flag == "--record" || flag == "--replay" || flag == "--tilt-sensitivity" ||
           flag == "--frame-times";
}

bool parseSensitivity(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // end has to reach the end of the text, so "2x" is refused although strtod reads the 2.
    // Not-a-number fails both comparisons and is refused as well. value is written in any case,
    // which does no harm since the caller then drops the options.
    return end == text.c_str() + text.size() && value >= 0.1 && value <= 5.0;
}

// The flags a replay cannot take: it starts the way the recording did.
const char* replayConflict(const LaunchOptions& o) {
    // Returns the first clash found, for the message, or null when there is none. An empty file
    // name or a window width of 0 means the flag was not given. Flags left out of this list, such
    // as --headless and --fullscreen, may go with a replay.
    if (!o.inputFile.empty()) return "--input";
    if (o.autoplay) return "--autoplay";
    if (o.race) return "--race";
    if (!o.recordFile.empty()) return "--record";
    if (o.windowWidth != 0) return "--window";
    return nullptr;
}

// Starts from a fresh result, so options filled in before the error do not reach the caller.
LaunchParse failure(const std::string& message) {
    LaunchParse result;
    result.ok = false;
    result.error = message;
    return result;
}

}  // namespace

LaunchParse parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchParse result;
    LaunchOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the "=" form cuts it short below while args[i] keeps the word as written
        // for the error message.
        std::string flag = args[i];
        std::string value;
        bool hasValue = false;
        const std::size_t eq = flag.find('=');
        // The first "=" splits the word, so "--data-dir=a=b" gives the value "a=b". Words without
        // two leading dashes are left whole: "-h=1" is not split and ends as an unknown flag.
        if (flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            hasValue = true;
        }
        if (takesValue(flag)) {
            if (!hasValue) {
                if (i + 1 >= args.size()) {
                    return failure(flag + " needs a value");
                }
                // The next word is taken as it stands, even if it begins with dashes, and moving i
                // on keeps the loop from reading it again as a flag.
                value = args[++i];
            }
            // Catches "--input=" as well as an empty next word. The checks after the loop depend
            // on this, since they take an empty file name to mean that the flag was not given.
            if (value.empty()) {
                return failure(flag + " needs a value");
            }
        } else if (hasValue) {
            // "--headless=1" ends here, and so does an unknown flag written with "=", because
            // takesValue knows neither.
            return failure(flag + " takes no value");
        }

        long long number = 0;
        if (flag == "--help" || flag == "-h") {
            // The walk goes on after --help and --version, so a bad flag later on the line still
            // makes the result an error.
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--log-events") {
            o.logEvents = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--window") {
            if (!parseWindow(value, o.windowWidth, o.windowHeight)) {
                return failure("bad value for --window: " + value + " (expected WxH, " +
                               SurfaceSize::kRule + ")");
            }
        } else if (flag == "--frames") {
            // Zero is accepted, and the upper limit is a million million updates. The number goes
            // through a long long of its own, so o.frames is set after the check.
            if (!parseInt(value, 0, 1000000000000LL, number)) {
                return failure("bad value for --frames: " + value + " (expected a whole number)");
            }
            o.frames = number;
        } else if (flag == "--race") {
            if (!parseRace(value, o)) {
                return failure("bad value for --race: " + value +
                               " (expected C:D or C:D:kids, course 0-7, difficulty 0-2)");
            }
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else if (flag == "--assets") {
            o.assetDir = value;
        } else if (flag == "--screenshot") {
            o.screenshot = value;
        } else if (flag == "--input") {
            o.inputFile = value;
        } else if (flag == "--record") {
            o.recordFile = value;
        } else if (flag == "--frame-times") {
            o.frameTimesFile = value;
        } else if (flag == "--replay") {
            o.replayFile = value;
        } else if (flag == "--tilt-sensitivity") {
            // The parser writes straight into the options; a refused number is lost with them when
            // failure returns its own result.
            if (!parseSensitivity(value, o.tiltSensitivity)) {
                return failure("bad value for --tilt-sensitivity: " + value +
                               " (expected a number from 0.1 to 5)");
            }
        } else {
            return failure("unknown flag " + args[i] + " (see --help)");
        }
    }
    // Checked after the loop so that --autoplay may come before or after --race on the command
    // line.
    if (o.autoplay && !o.race) {
        return failure("--autoplay needs --race C:D[:kids]");
    }
    if (o.autoplay && !o.inputFile.empty()) {
        return failure("--autoplay cannot be combined with --input");
    }
    if (!o.replayFile.empty()) {
        // One clash is named at a time, in replayConflict's order: with both --input and --race
        // given, the message speaks of --input.
        if (const char* other = replayConflict(o)) {
            return failure(std::string("--replay cannot be combined with ") + other +
                           " (the replay starts as its recording did)");
        }
    }
    return result;
}

// Returns the text and leaves printing to the caller. The ranges are written out by hand, so a
// change to the limits in parseRace or parseSensitivity has to be repeated here and in the error
// messages of parseLaunchOptions. The script section likewise has to follow the events that
// parseInputScript accepts.
std::string launchHelp() {
    // The pieces are adjacent literals that the language joins into one string, so each line needs
    // its own line break, and a comma between two pieces would change the meaning. Continuation
    // lines are indented with spaces to the column where the descriptions start.
    return "Usage: tolvo [flags]\n"
           "\n"
           "Flags:\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --window WxH           window size in points (default: fits the display)\n"
           "  --fullscreen           start fullscreen (the game keeps its size in points)\n"
           "  --data-dir DIR         folder of the record store\n"
           "                         (default: $XDG_DATA_HOME/tolvo or ~/.local/share/tolvo)\n"
           "  --assets DIR           folder of the game files (default: <tolvo's folder>/assets,\n"
           "                         else <tolvo's folder>/../share/tolvo as installed)\n"
           "  --headless             no window and no sound; one update of 1/60 s a frame\n"
           "  --frames N             quit after N updates (60 a second)\n"
           "  --screenshot FILE      save the last frame as PNG on quit\n"
           "  --input FILE           play a timed input script (see below)\n"
           "  --log-events           print every sound request, host call and screen change\n"
           "  --race C:D[:kids]      start straight in a race: course C 0-7, difficulty D\n"
           "                         0 Easy, 1 Medium, 2 Tolvo; :kids for practice mode\n"
           "  --autoplay             with --race: let the autoplay controller drive the race\n"
           "  --record FILE          write every input of the session to FILE, a replay\n"
           "  --replay FILE          play a recorded session back, in the window or --headless;\n"
           "                         it starts as its recording did (size, --race)\n"
           "  --tilt-sensitivity X   how far the keys, the mouse and the stick lean the device,\n"
           "                         0.1 to 5 (default 1)\n"
           "  --frame-times FILE     window: write the interval before each shown frame, us\n"
           "With --record or --replay every race that ends prints one result line.\n"
           "\n"
           "Keyboard:\n"
           "  Left / A, Right / D    tilt the device left or right (the coin rolls that way):\n"
           "                         a tap nudges, a hold leans fully after half a second\n"
           "  Q or ,    E or .       the race's left and right push buttons\n"
           "  P                      pause the race; in the pause popup: continue\n"
           "  Escape, Backspace      the back button; in a running race: pause\n"
           "  Return, Keypad Enter, Space\n"
           "                         the main button: play, continue, race again, next course,\n"
           "                         accept the name\n"
           "  R                      race again from the start: in a running race (as pause\n"
           "                         and then restart) and in the popups\n"
           "  N                      next course (congratulations popup)\n"
           "  Z                      zoom (race)\n"
           "  G                      show or hide the ghost of the best run (race)\n"
           "  Up / W, Down / S       previous and next course (level selection) or page\n"
           "  Left, Right            previous and next coin (level selection) or page;\n"
           "                         difficulty (high scores)\n"
           "  Tab / L                difficulty (level selection, high scores)\n"
           "  H                      scores (main menu, level selection)\n"
           "  K                      Kids (main menu)\n"
           "  I                      about (main menu)\n"
           "  M, F                   the music and the sound-effects switches\n"
           "  C                      the motion controller's position becomes level\n"
           "  F1                     show or hide the keys of this screen (window only; a running\n"
           "                         race pauses first); any key or click closes the card. The\n"
           "                         race's keys show by themselves before the first race\n"
           "                         with a data folder (not in runs of --frames N)\n"
           "  F11                    toggle fullscreen\n"
           "  typing a name          letters, digits and signs type on the record popup,\n"
           "                         Backspace deletes, Return accepts\n"
           "\n"
           "Mouse:\n"
           "  left button            a touch at the pointer (buttons, popups, menus)\n"
           "  right button held      in a running race, steer: move the mouse left or right\n"
           "                         of where the button went down to lean that way (a\n"
           "                         quarter of the window's width leans fully); let go to\n"
           "                         level. The left button still clicks while steering.\n"
           "\n"
           "Gamepad (plugged in at any time):\n"
           "  left stick             tilt\n"
           "  motion controller      lean it like the phone; back (select) makes the\n"
           "                         current position level\n"
           "  leftshoulder, rightshoulder\n"
           "                         the push buttons\n"
           "  start                  pause, continue; accept the name\n"
           "  a                      the main button (as Return)\n"
           "  b                      back (as Escape)\n"
           "  x                      race again, difficulty, Kids\n"
           "  y                      zoom in a race, scores elsewhere\n"
           "  dpup, dpdown, dpleft, dpright\n"
           "                         as the arrow keys; on the record popup up and down\n"
           "                         change the last letter, right adds one, left deletes\n"
           "Losing focus or minimising pauses; closing the window quits.\n"
           "\n"
           "Input script (--input): one event a line, frames counted from 0, '#' starts a comment\n"
           "  F tap X Y              touch begins and ends at world point X Y in frame F\n"
           "  F down X Y             touch begins\n"
           "  F up X Y               touch ends\n"
           "  F tilt AX              accelerometer x reading, held every frame until the next tilt\n"
           "  F key NAME down|up     a key as listed above (\"Left\", \"Return\", \"P\")\n"
           "  F press NAME           a key pressed and let go\n"
           "  F button NAME down|up  a gamepad button (\"a\", \"start\", \"dpup\")\n"
           "  F stick X              the gamepad's left stick, -1 (left) to 1 (right)\n"
           "  F motion X Y Z         a motion controller's accelerometer, m/s^2\n"
           "  F type TEXT            text typed on the keyboard\n"
           "  F background           the application goes to the background\n"
           "  F foreground           the application returns\n"
           "  F screenshot FILE      save what is shown as PNG\n"
           "  F quit                 quit\n"
           "World points have their origin at the bottom-left, y up, in points.\n";
}
