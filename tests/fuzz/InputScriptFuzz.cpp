// libFuzzer target: the launcher's input-script parser on any bytes.
//
// Besides not crashing, a parse must be one of two things: a list of events
// in frame order, each with the line it came from and its values in range;
// or an error that names its line in one line of text and keeps no events.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScriptParse parse = parseInputScript(text);
    if (!parse.ok) {
        require(parse.events.empty());
        require(parse.errorLine >= 1);
        const std::string prefix = "line " + std::to_string(parse.errorLine) + ": ";
        require(parse.error.compare(0, prefix.size(), prefix) == 0);
        require(parse.error.find('\n') == std::string::npos);
        return 0;
    }
    require(parse.error.empty());
    std::int64_t previousFrame = 0;
    for (const ScriptEvent& e : parse.events) {
        require(e.frame >= previousFrame);
        previousFrame = e.frame;
        require(e.line >= 1);
        const bool touch =
            e.kind == ScriptEvent::Tap || e.kind == ScriptEvent::Down || e.kind == ScriptEvent::Up;
        require(!touch || (std::isfinite(e.x) && std::isfinite(e.y)));
        require(std::isfinite(e.ax) && std::isfinite(e.ay) && std::isfinite(e.az));
        require(e.kind != ScriptEvent::Screenshot || !e.file.empty());
    }
    return 0;
}
