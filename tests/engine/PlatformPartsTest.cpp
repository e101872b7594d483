// Small pieces of the desktop platform: keyboard tilt, data folder, log lines.

#include <gtest/gtest.h>

#include "engine/EventLog.h"
#include "platform/DataFolder.h"

namespace {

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
