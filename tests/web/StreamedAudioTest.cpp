// Sounds asked for while their files stream in: nothing stops the game, an
// effect is loaded once it arrives, and the music starts when it comes if
// it is still the music asked for and not paused.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/FatalError.h"
#include "platform/web/StreamedAudio.h"
#include "tests/web/FakeArrival.h"
#include "tests/web/FatalErrorsThrow.h"

namespace {

// Sounds puts the first two on their way; kOther has no state set, so FakeArrival counts it as
// written.
const std::string kClick = "/assets/PX-KT-STecla.ogg";
const std::string kMusic = "/assets/PX-KT-SPrincipal.mp3";
const std::string kOther = "/assets/PX-KT-SOtra.mp3";

// A device that notes what it was asked.
class NotingAudio : public AudioBackend {
public:
    // The list belongs to the caller and must outlive this device.
    explicit NotingAudio(std::vector<std::string>& calls) : calls_(calls) {}
    // Paths whose preload or loadMusic fails; a test may add to it after the device has been
    // handed over.
    std::set<std::string> unreadable;
    bool preload(const std::string& path) override {
        calls_.push_back("preload " + path);
        return unreadable.count(path) == 0;
    }
    void play(unsigned, const std::string& path, bool) override { calls_.push_back("play " + path); }
    void stop(unsigned) override {}
    void stopAll() override {}
    bool loadMusic(const std::string& path) override {
        calls_.push_back("load " + path);
        return unreadable.count(path) == 0;
    }
    void playMusic(const std::string& path, bool) override { calls_.push_back("music " + path); }
    void pauseMusic() override { calls_.push_back("pause"); }
    void resumeMusic() override { calls_.push_back("resume"); }
    // One fixed text, so a test can tell the device's reason from a fetch failure's.
    std::string lastError() const override { return "unreadable"; }

private:
    std::vector<std::string>& calls_;
};

// The audio under test with its fake surroundings. audio is declared last and so destroyed first,
// while the arrival and the call list that it and its device use still exist.
struct Sounds {
    FakeArrival arrival;
    std::vector<std::string> calls;
    NotingAudio* device = nullptr;
    std::unique_ptr<StreamedAudio> audio;

    Sounds() {
        auto inner = std::make_unique<NotingAudio>(calls);
        // Taken before the move below; the pointer stays good as long as audio keeps the device.
        device = inner.get();
        arrival.states[kClick] = AssetArrival::State::OnItsWay;
        arrival.states[kMusic] = AssetArrival::State::OnItsWay;
        audio = std::make_unique<StreamedAudio>(std::move(inner), arrival);
    }
};

using StreamedAudioTest = FatalErrorsThrow;

using Calls = std::vector<std::string>;

// A play asked for too early is dropped, not kept for later: after the arrival only the second
// play reaches the device.
TEST_F(StreamedAudioTest, AnEffectOnItsWayPlaysNothingAndIsLoadedOnArrival) {
    Sounds s;
    EXPECT_TRUE(s.audio->preload(kClick));
    s.audio->play(1, kClick, false);
    s.audio->settle();
    EXPECT_EQ(s.calls, Calls{});
    // One request from preload and one from play; settle adds none.
    EXPECT_EQ(s.arrival.wanted, (Calls{kClick, kClick}));

    s.arrival.arrive(kClick);
    s.audio->settle();
    // The second settle must not load the effect again.
    s.audio->settle();
    s.audio->play(2, kClick, false);
    EXPECT_EQ(s.calls, (Calls{"preload " + kClick, "play " + kClick}));
}

// No settle runs between arrival and play, so play itself has to load the file before it passes
// the call on.
TEST_F(StreamedAudioTest, AnEffectPlayedJustAfterItsArrivalIsLoadedFirst) {
    Sounds s;
    s.audio->preload(kClick);
    s.arrival.arrive(kClick);
    s.audio->play(1, kClick, false);
    EXPECT_EQ(s.calls, (Calls{"preload " + kClick, "play " + kClick}));
}

// Each case asks for the music, changes something while the file is on its way, then looks only at
// what the arrival sets off.
TEST_F(StreamedAudioTest, MusicOnItsWayStartsOnArrivalOnlyIfStillWantedAndNotPaused) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*meanwhile)(StreamedAudio&);
        Calls afterArrival;
    };
    const Case cases[] = {
        {"left alone", [](StreamedAudio&) {}, {"load " + kMusic, "music " + kMusic}},
        {"paused", [](StreamedAudio& a) { a.pauseMusic(); }, {}},
        {"paused and resumed",
         [](StreamedAudio& a) {
             a.pauseMusic();
             a.resumeMusic();
         },
         {"load " + kMusic, "music " + kMusic}},
        {"other music asked for", [](StreamedAudio& a) { a.playMusic(kOther, true); }, {}},
    };
    for (const Case& c : cases) {
        Sounds s;
        EXPECT_TRUE(s.audio->loadMusic(kMusic)) << c.what;
        s.audio->playMusic(kMusic, true);
        c.meanwhile(*s.audio);
        s.audio->settle();
        // Drops the calls made so far, such as those for the other music, which is already written
        // and may start at once.
        s.calls.clear();
        s.arrival.arrive(kMusic);
        s.audio->settle();
        // A second settle would show up as repeated calls if the music were started twice.
        s.audio->settle();
        EXPECT_EQ(s.calls, c.afterArrival) << c.what;
    }
}

// The settle during the pause must not use up the waiting music. Since the list is cleared before
// the resume, the expected load shows that the file is read only then, and the device gets a start
// instead of a resume.
TEST_F(StreamedAudioTest, MusicPausedUntilAfterItArrivedStartsAtTheResume) {
    Sounds s;
    s.audio->playMusic(kMusic, true);
    s.audio->pauseMusic();
    s.arrival.arrive(kMusic);
    s.audio->settle();
    s.calls.clear();
    s.audio->resumeMusic();
    EXPECT_EQ(s.calls, (Calls{"load " + kMusic, "music " + kMusic}));
}

// Here the failure comes after the request was accepted, so there is no return value left to
// report it and settle throws instead. The message joins the path with the fetch's reason or the
// device's.
TEST_F(StreamedAudioTest, ASoundThatCannotBeHadEndsTheGameNamingIt) {
    struct Case {
        const char* what;
        void (*ask)(StreamedAudio&);
        void (*then)(Sounds&);
        const char* message;
    };
    const Case cases[] = {
        {"an effect whose fetch failed", [](StreamedAudio& a) { a.preload(kClick); },
         [](Sounds& s) { s.arrival.fail(kClick, "HTTP 404"); },
         "cannot load asset /assets/PX-KT-STecla.ogg: HTTP 404"},
        {"an effect that came unreadable", [](StreamedAudio& a) { a.preload(kClick); },
         [](Sounds& s) {
             s.device->unreadable.insert(kClick);
             s.arrival.arrive(kClick);
         },
         "cannot load asset /assets/PX-KT-STecla.ogg: unreadable"},
        {"music whose fetch failed", [](StreamedAudio& a) { a.playMusic(kMusic, true); },
         [](Sounds& s) { s.arrival.fail(kMusic, "HTTP 503"); },
         "cannot load asset /assets/PX-KT-SPrincipal.mp3: HTTP 503"},
    };
    for (const Case& c : cases) {
        Sounds s;
        c.ask(*s.audio);
        // Outside the try on purpose: a file still on its way must not be fatal yet.
        s.audio->settle();
        c.then(s);
        try {
            s.audio->settle();
            // Reached only if settle returns; without it a missing error would pass unnoticed.
            ADD_FAILURE() << c.what << ": the game goes on";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

// A failure known before the request is no fatal error: the call returns false and lastError gives
// the fetch's reason. The device is never asked, so its own error text cannot take that place.
TEST_F(StreamedAudioTest, AFailedFileAskedForAgainIsRefusedWithItsReason) {
    Sounds s;
    s.arrival.fail(kClick, "HTTP 404");
    s.arrival.fail(kMusic, "HTTP 404");
    EXPECT_FALSE(s.audio->preload(kClick));
    EXPECT_EQ(s.audio->lastError(), "HTTP 404");
    EXPECT_FALSE(s.audio->loadMusic(kMusic));
    EXPECT_EQ(s.audio->lastError(), "HTTP 404");
    EXPECT_EQ(s.calls, Calls{});
}

}  // namespace
