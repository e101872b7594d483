// The launcher's default asset folder: the build tree's beside the program
// wins, an install's data folder is found from bin/, and with neither the
// build tree's is named.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AssetFolder.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

TEST(AssetFolder, BesideTheProgramElseInTheInstallPrefix) {
    struct Case {
        const char* name;
        bool beside, installed;
        const char* expected;  // below the temporary root
    };
    const Case cases[] = {
        {"build tree", true, false, "/bin/assets"},
        {"installed", false, true, "/share/tolvo"},
        {"both: the build tree wins", true, true, "/bin/assets"},
        {"neither", false, false, "/bin/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root("tolvo-assetfolder");
        ASSERT_TRUE(root.ready());
        fs::create_directories(root.file("bin"));
        if (c.beside) fs::create_directories(root.file("bin/assets"));
        if (c.installed) fs::create_directories(root.file("share/tolvo"));
        EXPECT_EQ(defaultAssetFolder(root.file("bin"), "../share/tolvo"), root.path() + c.expected);
    }
}
