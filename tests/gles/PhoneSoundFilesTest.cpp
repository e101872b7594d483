// The phone's sound backend checks a file before the Java side opens it by
// name: what is not a plain file is refused at once, never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/jni/JavaSoundBackend.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(PhoneSoundFiles, WhatIsNotAPlainFileIsRefusedWithoutWaiting) {
    TempFolder folder("tolvo-phone-sound");
    ASSERT_TRUE(folder.ready());
    const std::string fifo = folder.path() + "/PX-KT-SFifo.ogg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    JavaSoundBackend sound;
    EXPECT_FALSE(sound.preload(fifo));
    EXPECT_FALSE(sound.loadMusic(fifo));
    EXPECT_FALSE(sound.preload(folder.path()));
    EXPECT_FALSE(sound.loadMusic(folder.path() + "/PX-KT-SMissing.mp3"));
}

}  // namespace
