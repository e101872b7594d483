// Small pieces of the desktop platform: keyboard tilt, data folder, log lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/EventLog.h"
#include "platform/DataFolder.h"
#include "platform/LazyAudio.h"
#include "platform/SilentAudio.h"

namespace {

// Three candidates are tried in order. A requested folder is taken as it stands, while xdg gets
// /tolvo added and counts only as an absolute path, so both "relative" and "" fall through to
// home. Home gets /.local/share/tolvo, and with neither variable set the result is a relative
// tolvo-data.
TEST(DataFolder, RequestedThenXdgThenHome) {
    struct Case {
        std::string requested;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/d", "/x", "/h", "/d"},
        {"", "/x", "/h", "/x/tolvo"},
        {"", "relative", "/h", "/h/.local/share/tolvo"},
        {"", "", "/h", "/h/.local/share/tolvo"},
        {"", nullptr, "/h", "/h/.local/share/tolvo"},
        {"", nullptr, nullptr, "tolvo-data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataFolderFor(c.requested, c.xdg, c.home), c.expected);
    }
}

// A call with only its method set prints just that word. Once the category and action are filled
// in, the label and value are printed too, even an empty label or a value of 0, as the next test
// shows.
TEST(EventLog, HostLinesCarryTheEventAndItsValue) {
    EventLog::HostCall event;
    event.method = "enviarEvento";
    event.category = "Usabilidad";
    event.action = "PartidasMoneda";
    event.label = "España";
    event.value = -1;
    EXPECT_EQ(EventLog::line(event), "host enviarEvento Usabilidad PartidasMoneda España -1");
    EventLog::HostCall banner;
    banner.method = "showBanner";
    EXPECT_EQ(EventLog::line(banner), "host showBanner");
}

// A space, a double quote, a control byte or an empty field brings on the quotes. A backslash
// alone does not: a\b stays bare, but inside quotes it is doubled, so that an escape such as \x09
// can't be confused with the same characters in the input.
TEST(EventLog, FieldsThatWouldSplitOrMisleadAreQuoted) {
    const struct {
        const char* label;
        const char* field;
    } cases[] = {
        {"Lava", "Lava"},
        {"España", "España"},
        {"Oh Mummy", "\"Oh Mummy\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\"", "\"\\\"\""},
        {"a\\b", "a\\b"},
        {"a\\ b", "\"a\\\\ b\""},
        {"", "\"\""},
        {"tab\there", "\"tab\\x09here\""},
        {"line\nbreak", "\"line\\x0abreak\""},
        {"esc\x1b[2J", "\"esc\\x1b[2J\""},
        {"del\x7f", "\"del\\x7f\""},
        // C1 controls: U+009B (CSI) in UTF-8, and a lone byte 0x9b, which
        // a Latin-1 terminal takes for CSI; characters whose UTF-8 holds
        // such bytes (U+00DC) stay as they are.
        {"csi\xc2\x9b" "2J", "\"csi\\xc2\\x9b2J\""},
        {"csi\x9b" "2J", "\"csi\\x9b2J\""},
        {"\xc3\x9c" "lm", "\xc3\x9c" "lm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EventLog::HostCall event;
        event.method = "enviarEvento";
        event.category = "Usabilidad";
        event.action = "Acelerometro";
        event.label = c.label;
        EXPECT_EQ(EventLog::line(event),
                  std::string("host enviarEvento Usabilidad Acelerometro ") + c.field + " 0");
        EventLog::SoundRequest sound;
        sound.action = "play";
        sound.file = c.label;
        // The empty label is checked for the host call only; nothing is settled here about a sound
        // without a file.
        if (*c.label != 0) {
            EXPECT_EQ(EventLog::line(sound), std::string("sound play ") + c.field);
        }
    }
}

TEST(EventLog, KeepsEntriesOnlyWhileSomethingReadsThem) {
    EventLog::SoundRequest sound;
    sound.action = "play";
    sound.file = "PX-KT-SBoton.ogg";
    EventLog::HostCall call;
    call.method = "hideBanner";
    for (bool keeping : {false, true}) {
        SCOPED_TRACE(keeping);
        // The switch is static, shared by every log, so it has to be put back at the end of the
        // test.
        EventLog::setKeeping(keeping);
        EventLog log;
        log.setPrinting(true);
        ::testing::internal::CaptureStdout();
        // Each turn makes one entry of each kind and each entry prints one line, hence 3000
        // newlines but 1000 entries per list.
        for (int i = 0; i < 1000; ++i) {
            log.sound(sound);
            log.host(call);
            log.sceneChange("Intro");
        }
        const std::string printed = ::testing::internal::GetCapturedStdout();
        // Printing does not need them kept.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3000);
        EXPECT_EQ(log.sounds().size(), keeping ? 1000u : 0u);
        EXPECT_EQ(log.hostCalls().size(), keeping ? 1000u : 0u);
        EXPECT_EQ(log.sceneChanges().size(), keeping ? 1000u : 0u);
    }
    EventLog::setKeeping(true);  // as the other tests expect
}

}  // namespace

namespace {

// Counts what reaches the device it stands for.
class CountingAudio : public SilentAudio {
public:
    explicit CountingAudio(int& plays) : plays_(plays) {}
    void play(unsigned, const std::string&, bool) override { ++plays_; }

private:
    // A reference to the test's own counter, since the device itself is handed over to LazyAudio;
    // the counter must outlive it.
    int& plays_;
};

}  // namespace

TEST(LazyAudio, OpensTheDeviceAtTheFirstSoundAndGoesSilentWithoutOne) {
    const std::string beep = std::string(TOLVO_ASSET_DIR) + "/PX-KT-STecla.ogg";
    for (bool deviceThere : {true, false}) {
        SCOPED_TRACE(deviceThere);
        int opens = 0;
        int plays = 0;
        // Counting comes before the null return, so a failed opening counts as well and the test
        // would notice a second attempt.
        LazyAudio audio([&]() -> std::unique_ptr<AudioBackend> {
            ++opens;
            if (!deviceThere) return nullptr;
            return std::make_unique<CountingAudio>(plays);
        });
        EXPECT_FALSE(audio.opened());
        EXPECT_EQ(opens, 0);
        EXPECT_TRUE(audio.preload(beep));
        audio.play(1, beep, false);
        audio.play(2, beep, false);
        // True in both passes: opened() tells that the opening was tried, not that a device was
        // found.
        EXPECT_TRUE(audio.opened());
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(plays, deviceThere ? 2 : 0);
        // Without a device a missing file is still found.
        EXPECT_FALSE(audio.preload(beep + ".missing"));
        EXPECT_FALSE(audio.lastError().empty());
    }
}
