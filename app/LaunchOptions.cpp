#include "app/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool parseInt(const std::string& text, long long low, long long high, long long& out) {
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

bool parseWindow(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), 64, 16384, w) ||
        !parseInt(text.substr(x + 1), 64, 16384, h)) {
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
    const std::string difficulty =
        text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    long long c = 0;
    long long d = 0;
    if (!parseInt(course, 0, 7, c) || !parseInt(difficulty, 0, 2, d)) {
        return false;
    }
    if (second != std::string::npos && text.substr(second + 1) != "kids") {
        return false;
    }
    o.raceCourse = static_cast<int>(c);
    o.raceDifficulty = static_cast<int>(d);
    o.raceKids = second != std::string::npos;
    o.race = true;
    return true;
}

bool takesValue(const std::string& flag) {
    return flag == "--window" || flag == "--data-dir" || flag == "--assets" ||
           flag == "--frames" || flag == "--screenshot" || flag == "--input" || flag == "--race";
}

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
        std::string flag = args[i];
        std::string value;
        bool hasValue = false;
        const std::size_t eq = flag.find('=');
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
                value = args[++i];
            }
            if (value.empty()) {
                return failure(flag + " needs a value");
            }
        } else if (hasValue) {
            return failure(flag + " takes no value");
        }

        long long number = 0;
        if (flag == "--help" || flag == "-h") {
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
                return failure("bad value for --window: " + value + " (expected WxH, 64 to 16384)");
            }
        } else if (flag == "--frames") {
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
        } else {
            return failure("unknown flag " + args[i] + " (see --help)");
        }
    }
    if (o.autoplay && !o.race) {
        return failure("--autoplay needs --race C:D[:kids]");
    }
    if (o.autoplay && !o.inputFile.empty()) {
        return failure("--autoplay cannot be combined with --input");
    }
    return result;
}

std::string launchHelp() {
    return "Usage: tolvo [flags]\n"
           "\n"
           "Flags:\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --window WxH           window size in points (default: fits the display)\n"
           "  --fullscreen           start fullscreen (the game keeps its size in points)\n"
           "  --data-dir DIR         folder of the record store\n"
           "                         (default: $XDG_DATA_HOME/tolvo or ~/.local/share/tolvo)\n"
           "  --assets DIR           folder of the game files (default: <tolvo's folder>/assets)\n"
           "  --headless             no window and no sound; a virtual clock of 1/60 s a frame\n"
           "  --frames N             quit after N frames\n"
           "  --screenshot FILE      save the last frame as PNG on quit\n"
           "  --input FILE           play a timed input script (see below)\n"
           "  --log-events           print every sound request, host call and screen change\n"
           "  --race C:D[:kids]      start straight in a race: course C 0-7, difficulty D\n"
           "                         0 Easy, 1 Medium, 2 Tolvo; :kids for practice mode\n"
           "  --autoplay             with --race: let the autoplay controller drive the race\n"
           "\n"
           "Keys and mouse:\n"
           "  mouse click            touch at the pointer\n"
           "  Left / A               tilt the device to the left (the coin rolls left)\n"
           "  Right / D              tilt the device to the right\n"
           "  F11                    toggle fullscreen\n"
           "  losing focus or minimising pauses; closing the window quits\n"
           "\n"
           "Input script (--input): one event a line, frames counted from 0, '#' starts a comment\n"
           "  F tap X Y              touch begins and ends at world point X Y in frame F\n"
           "  F down X Y             touch begins\n"
           "  F up X Y               touch ends\n"
           "  F tilt AX              accelerometer x reading, held every frame until the next tilt\n"
           "  F background           the application goes to the background\n"
           "  F foreground           the application returns\n"
           "  F screenshot FILE      save what is shown as PNG\n"
           "  F quit                 quit\n"
           "World points have their origin at the bottom-left, y up, in points.\n";
}
