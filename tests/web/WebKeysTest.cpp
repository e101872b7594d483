// The page's keys (KeyboardEvent.key) as the desktop's key bindings.

#include <gtest/gtest.h>

#include "platform/sdl/KeyMap.h"
#include "platform/web/WebKeys.h"

namespace {

// Compares with the desktop's own table instead of fixed numbers, so the two cannot drift apart.
// Both "a" and "A" must give the one binding, whatever Shift does.
TEST(WebKeys, EveryDesktopKeyHasItsPageKey) {
    struct Case {
        const char* pageKey;
        const char* bindingName;
    };
    const Case cases[] = {
        {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"}, {"ArrowDown", "Down"},
        {"Enter", "Return"},   {"Escape", "Escape"},    {"Backspace", "Backspace"},
        {"Tab", "Tab"},        {"F1", "F1"},            {" ", "Space"},
        {"a", "A"},            {"A", "A"},              {"p", "P"},           {",", ","},
    };
    for (const Case& c : cases) {
        const KeyBinding* binding = keyNamed(c.bindingName);
        // Stops the test here, as the next line reads through the pointer.
        ASSERT_NE(binding, nullptr) << c.bindingName;
        EXPECT_EQ(WebKeys::keycode(c.pageKey), binding->keycode) << c.pageKey;
    }
}

// Keycode 0 means no key. isCharacter goes by characters, not bytes: two bytes can pass, while a
// name like Shift and the empty string fail.
TEST(WebKeys, NamedKeysAreNotCharacters) {
    EXPECT_EQ(WebKeys::keycode("Shift"), 0);
    EXPECT_EQ(WebKeys::keycode(""), 0);
    EXPECT_TRUE(WebKeys::isCharacter("a"));
    EXPECT_TRUE(WebKeys::isCharacter("\xc3\xb1"));  // one character in two bytes
    EXPECT_FALSE(WebKeys::isCharacter("Shift"));
    EXPECT_FALSE(WebKeys::isCharacter(""));
}

}  // namespace
