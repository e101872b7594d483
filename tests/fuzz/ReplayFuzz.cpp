// libFuzzer target: the recorded-run (replay) parser on any bytes.
//
// An error names its line in one line of text. A replay that parses is
// written out again with the writer the launcher records with, and must
// read back to exactly the same start and entries: a recording is only
// worth something if it replays to the same numbers.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/ReplayFile.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool sameEntry(const EngineInput& a, const EngineInput& b) {
    return a.kind == b.kind && a.frame == b.frame && a.clock == b.clock &&
           std::memcmp(&a.dt, &b.dt, sizeof a.dt) == 0 &&
           std::memcmp(&a.point.x, &b.point.x, sizeof a.point.x) == 0 &&
           std::memcmp(&a.point.y, &b.point.y, sizeof a.point.y) == 0 &&
           std::memcmp(&a.reading.x, &b.reading.x, sizeof a.reading.x) == 0 &&
           std::memcmp(&a.reading.y, &b.reading.y, sizeof a.reading.y) == 0 &&
           std::memcmp(&a.reading.z, &b.reading.z, sizeof a.reading.z) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ReplayParse parse = parseReplay(text);
    if (!parse.ok) {
        require(parse.errorLine >= 1);
        const std::string prefix = "line " + std::to_string(parse.errorLine) + ": ";
        require(parse.error.compare(0, prefix.size(), prefix) == 0);
        require(parse.error.find('\n') == std::string::npos);
        return 0;
    }
    const Replay& replay = parse.replay;
    std::string written = replayHeader(replay.start);
    for (const EngineInput& entry : replay.entries) written += replayLine(entry);

    const ReplayParse again = parseReplay(written);
    require(again.ok);
    const Replay& back = again.replay;
    require(back.start.width == replay.start.width && back.start.height == replay.start.height);
    require(back.start.race == replay.start.race && back.start.kids == replay.start.kids);
    require(!replay.start.race || (back.start.course == replay.start.course &&
                                   back.start.difficulty == replay.start.difficulty));
    require(back.frames == replay.frames);
    require(back.entries.size() == replay.entries.size());
    for (std::size_t i = 0; i < replay.entries.size(); ++i)
        require(sameEntry(back.entries[i], replay.entries[i]));
    return 0;
}
