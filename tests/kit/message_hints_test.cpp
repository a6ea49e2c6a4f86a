// Message-box helpers: the cases that decide before any box is shown.
#include <gtest/gtest.h>

#include "app/kit/message_hints.h"
#include "message.h"

namespace {

// The helpers do not share one refusal value: the range hint, the key question and the shutdown
// question give -1, while the key box and the exceed hint give 0. A caller has to test for the
// value of the helper it uses.
TEST(MessageHintsTest, MissingKeysShowNothing) {
    // The upper bound comes first and the lower bound last, so this asks for 10 to 5, a range that
    // holds no value.
    EXPECT_EQ(gui_msgbox_range_hint(5, "commons", "x", HWND_INVALID, 10), -1);
    EXPECT_EQ(gui_msgbox_key("no_such_key", HWND_INVALID, "commons", 64), 0);
    EXPECT_EQ(gui_msgbox_ask_key("no_such_key", HWND_INVALID, "commons"), -1);
    EXPECT_EQ(gui_msgbox_exceed_range("commons", HWND_INVALID, "no_such_key", "9", "1"), 0);
    EXPECT_EQ(gui_msgbox_shutdown_confirm(HWND_INVALID), -1);
    // Set beforehand, so that the 0 checked below shows the reboot question cleared the flag even
    // though no box came up.
    g_confirm_pending = 1;
    EXPECT_EQ(gui_ask_param_reboot("commons", HWND_INVALID), 0);
    EXPECT_EQ(g_confirm_pending, 0);
}

}  // namespace

namespace {

// Values are texts handed out from left to right, and %d takes the next one just as %s does. In
// the second case %n and %p use up no value, so Port still lands on %s, and in the third the
// fourth %s finds the list empty and stays.
TEST(MessageHintsTest, CaptionFormatsNeverReachPrintf) {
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
    // The limit counts the terminator: 4 leaves room for the three characters abc. The cases above
    // pass 0 and come back uncut.
    EXPECT_EQ(gui_caption_format("abcdef", {}, 4), "abc");
}

}  // namespace

// ---- the boxes on screen: what they show and what their answer gives ----------

#include <functional>
#include <string>
#include <vector>

#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "message_box.h"
#include "resource.h"
#include "support/resource_misses.h"
#include "window_attributes.h"

namespace {

// A helper that shows a box returns after the box is answered, so a test has to arrange the answer
// first and call the helper second.
class MessageBoxHelpersTest : public FrameGuiSuite {
protected:
    // What the next box showed: its controls' texts and its title.
    struct Seen {
        std::vector<std::string> texts;
        std::string title;
        // Tells a box without the expected text from no box at all.
        bool shown = false;
        // Compares whole texts, so a message with one extra word does not count as found.
        bool Has(const std::string& text) const {
            for (const std::string& t : texts)
                if (t == text) return true;
            return false;
        }
    };
    // Inside the next box: notes what it shows into seen, then presses button
    // (IDOK, IDYES, IDNO).
    static void AnswerNextBox(int button, Seen* seen) {
        *seen = Seen{};
        // The lambda keeps the pointer and runs later, inside the box, so the Seen object must
        // live until the helper has returned.
        Inside([seen, button] {
            const HWND box = GetFirstHosted(Owner());
            if (!box || box == HWND_INVALID) return;
            seen->shown = true;
            // A std::string cannot be assigned a null pointer, hence the fallback to an empty
            // title.
            seen->title = GetWindowCaption(box) ? GetWindowCaption(box) : "";
            for (HWND c = GetNextChild(box, 0); c && c != HWND_INVALID; c = GetNextChild(box, c)) {
                char text[512] = "";
                mg_GetWindowText(c, text, sizeof text);
                seen->texts.push_back(text);
            }
            // Sent last, because the answer may close the box and its controls could no longer be
            // read.
            mg_SendMessage(box, MSG_COMMAND, static_cast<WPARAM>(button), 0);
        });
    }
};

TEST_F(MessageBoxHelpersTest, TheAnswerReachesTheCaller) {
    struct Case {
        const char* what;
        int button;
        // Held as a callable so that the box opens when the loop runs the case, after its answer
        // is arranged, and not while the table is built.
        std::function<int()> ask;
        int expected;
    } cases[] = {
        {"question, yes", IDYES, [] { return gui_msgbox_ask_key("shutdownhint", Owner(), "commons"); }, IDYES},
        {"question, no", IDNO, [] { return gui_msgbox_ask_key("shutdownhint", Owner(), "commons"); }, IDNO},
        {"key box", IDOK, [] { return gui_msgbox_key("permission", Owner(), "commons", 64); }, IDOK},
        {"shutdown, yes", IDYES, [] { return gui_msgbox_shutdown_confirm(Owner()); }, IDYES},
        {"shutdown, no", IDNO, [] { return gui_msgbox_shutdown_confirm(Owner()); }, IDNO},
        {"format", IDOK, [] { return gui_msgbox_fmt_int("commons", "savefailed_code", Owner(), -7); }, IDOK},
        {"raid", IDOK, [] { return gui_raid_err_msgbox(Owner(), 110); }, IDOK},
    };
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(c.button, &seen);
        EXPECT_EQ(c.ask(), c.expected) << c.what;
        EXPECT_TRUE(seen.shown) << c.what;
    }
}

TEST_F(MessageBoxHelpersTest, TextsAndTitlesComeFromTheLayout) {
    // Forgets misses counted earlier, so the check at the end of the test speaks for the lookups
    // made here.
    ClearResourceMisses();
    Seen seen;
    AnswerNextBox(IDOK, &seen);
    gui_msgbox_fmt_int("commons", "savefailed_code", Owner(), -7);
    EXPECT_TRUE(seen.Has("Saving failed (error -7).")) << ::testing::PrintToString(seen.texts);

    // A refusal names its field and what it takes: a range, a least value
    // (no upper bound), a length, or that the device gives no range at all.
    struct Words {
        std::function<int()> show;
        int result;
        const char* text;
    };
    // The range hint takes its maximum first and its minimum last, while the value range takes
    // minimum, then maximum. UINT32_MAX means no upper bound. A maximum of 0 below a minimum of 1
    // still shows a box but returns -1.
    const Words kWords[] = {
        {[] { return gui_msgbox_range_hint(65535, "commons", "chan_ipc", Owner(), 1); }, 0,
         "IPCamera: enter a value from 1 to 65535."},
        {[] { return gui_msgbox_range_hint(UINT32_MAX, "commons", "chan_ipc", Owner(), 32); }, 0,
         "IPCamera: enter a value of at least 32."},
        {[] { return gui_msgbox_range_hint(0, "commons", "chan_ipc", Owner(), 1); }, -1,
         "IPCamera: the device offers none."},
        {[] { return gui_msgbox_value_range("commons", "chan_ipc", Owner(), -720, 720); }, 0,
         "IPCamera: enter a value from -720 to 720."},
        {[] { return gui_msgbox_length_hint("commons", "chan_ipc", Owner(), 31); }, 0,
         "IPCamera: enter at most 31 characters."},
    };
    // One Seen serves every row, since arranging an answer empties it first and a text from the
    // previous box cannot satisfy the next check.
    for (const Words& w : kWords) {
        AnswerNextBox(IDOK, &seen);
        EXPECT_EQ(w.show(), w.result) << w.text;
        EXPECT_TRUE(seen.Has(w.text)) << ::testing::PrintToString(seen.texts);
    }

    AnswerNextBox(IDNO, &seen);
    EXPECT_EQ(gui_msgbox_shutdown_confirm(Owner()), IDNO);
    EXPECT_EQ(seen.title, gui_res_caption("commons", "mb_info"));
    EXPECT_TRUE(seen.Has(gui_res_caption("commons", "shutdownhint")));

    // 109 formats the smallest virtual disk; 105, unknown codes and 1 show
    // the failure text.
    AnswerNextBox(IDOK, &seen);
    gui_raid_err_msgbox(Owner(), 109);
    EXPECT_TRUE(seen.Has("The virtual disk must hold at least 0 GB.")) << ::testing::PrintToString(seen.texts);
    for (int code : {105, 999, 1}) {
        AnswerNextBox(IDOK, &seen);
        gui_raid_err_msgbox(Owner(), code);
        EXPECT_TRUE(seen.Has(gui_res_caption("raid_errhandle", "raid_err_fail"))) << code;
    }
    EXPECT_TRUE(NoMissingResourceKeys());
}

}  // namespace
