#pragma once

#include <gtest/gtest.h>

#include "engine/Fatal.h"

// A test whose fatal errors throw FatalError (to be caught and read)
// instead of ending the test program.
class FatalErrorsThrow : public ::testing::Test {
protected:
    FatalErrorsThrow() : before_(setFatalErrorsThrow(true)) {}
    ~FatalErrorsThrow() override { setFatalErrorsThrow(before_); }

private:
    bool before_;
};
