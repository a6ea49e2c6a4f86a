// Message-box helpers: the cases that decide before any box is shown.
#include <gtest/gtest.h>

#include "app/frame/message_hints.h"
#include "message.h"

namespace {

TEST(MessageHintsTest, MissingKeysAndEmptyRangesShowNothing) {
    EXPECT_EQ(gui_msgbox_range_hint(5, "commons", "x", HWND_INVALID, 10), -1);
    EXPECT_EQ(gui_msgbox_key("no_such_key", HWND_INVALID, "commons", 64), 0);
    EXPECT_EQ(gui_msgbox_ask_key("no_such_key", HWND_INVALID, "commons"), -1);
    EXPECT_EQ(gui_msgbox_exceed_range("commons", HWND_INVALID, "no_such_key", "9", "1"), 0);
    EXPECT_EQ(gui_msgbox_shutdown_confirm(HWND_INVALID), -1);
    // The flag is raised first so that the zero checked after the call proves the call itself
    // cleared it, although it returned 0.
    g_confirm_pending = 1;
    EXPECT_EQ(gui_ask_param_reboot("commons", HWND_INVALID), 0);
    EXPECT_EQ(g_confirm_pending, 0);
}

}  // namespace

namespace {

TEST(MessageHintsTest, CaptionFormatsNeverReachPrintf) {
    // Values are strings taken in order, even for %d. In the second case %n uses none up, so Port
    // still lands in the %s after it.
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"Value %s must be %d..%d", "Value Port must be 1..9"},
        {"%n%s%p 100%%", "%nPort%p 100%"},  // unknown conversions stay as written
        {"%s %s %s %s", "Port 1 9 %s"},     // more conversions than values
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui_caption_format(c.format, {"Port", "1", "9"}, 0), c.text) << (c.format ? c.format : "null");
    // A limit of 4 leaves three characters, as if a terminator took the fourth place; the 0 passed
    // in the loop above cuts nothing.
    EXPECT_EQ(gui_caption_format("abcdef", {}, 4), "abc");
}

}  // namespace
