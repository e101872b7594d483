// Small pieces of the desktop platform: keyboard tilt, data folder, log lines.

#include <gtest/gtest.h>

#include "engine/EventLog.h"
#include "platform/DataFolder.h"
#include "platform/sdl/KeyboardTilt.h"

namespace {

TEST(KeyboardTilt, LeftLeansNegativeWithAShortRampAndReturnsToLevel) {
    KeyboardTilt keys;
    EXPECT_FALSE(keys.active());
    keys.setLeft(true);
    EXPECT_NEAR(keys.step(0.075), -0.25, 1e-9);
    EXPECT_NEAR(keys.step(0.075), -0.5, 1e-9);
    EXPECT_NEAR(keys.step(1.0), -0.5, 1e-9);  // never past full lean
    keys.setRight(true);                       // both: level
    EXPECT_NEAR(keys.step(0.075), -0.25, 1e-9);
    keys.setLeft(false);  // Right alone: across level to the right
    EXPECT_NEAR(keys.step(0.15), 0.25, 1e-9);
    EXPECT_NEAR(keys.step(0.15), 0.5, 1e-9);
    keys.setRight(false);
    keys.step(1.0);
    EXPECT_EQ(keys.reading(), 0.0);
    EXPECT_FALSE(keys.active());
}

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

}  // namespace
