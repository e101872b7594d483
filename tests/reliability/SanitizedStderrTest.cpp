// Compiled with the sanitizers, in test_monkey_asan: a sanitizer's report of
// a fault inside an image or sound decoder goes to stderr, and the process
// ends before a QuietStderr around the call could give stderr back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/QuietStderr.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(QuietStderr, KeepsStderrInASanitizedBuild) {
    TempFolder folder("tolvo-stderr");
    ASSERT_TRUE(folder.ready());
    const std::string caught = folder.path() + "/stderr.txt";
    std::FILE* file = std::fopen(caught.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fileno(file), 2);
    {
        QuietStderr quiet;
        // What a sanitizer writes as it stops the program.
        const char report[] = "ERROR: AddressSanitizer: heap-buffer-overflow\n";
        EXPECT_GT(write(2, report, sizeof report - 1), 0);
    }
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
    EXPECT_NE(readBytes(caught).find("AddressSanitizer"), std::string::npos);
}

}  // namespace
