// The tag tips (three slots in rotation, stacked, closing themselves), the
// USB device hints and the file-name sort of the device file lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/playback/tag_tip_window.h"
#include "app/search/device_file_lists.h"
#include "app/search/export_path_dialog.h"
#include "dialog.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The extended style bit the host window carries as long as at least one tip is open.
constexpr DWORD kHostsTip = 0x04000000u;

class TagTipTest : public PlaybackGuiSuite {
protected:
    void TearDown() override {
        // Empty slots hold HWND_INVALID and are skipped. Closing the rest keeps tips and their
        // timers from reaching the next test.
        for (HWND tip : g_tagtip_hwnd)
            if (tip != HWND_INVALID) mg_SendMessage(tip, MSG_CLOSE, 0, 0);
        PlaybackGuiSuite::TearDown();
    }
    static HWND Open(const char* text) {
        // In the host's client coordinates; the tip itself is placed in screen coordinates.
        const Rect rect{100, 200, 900, 600};
        const HWND tip = gui_playback_tagtipwin_open(Owner(), &rect, text);
        Pump();
        return tip;
    }
    static Rect Where(HWND tip) {
        Rect r{};
        mg_GetWindowRect(tip, &r);
        return r;
    }
    static bool HostFlag() { return (GetWindowExStyle(Owner()) & kHostsTip) != 0; }
    static std::string Text(HWND tip) {
        // A missing caption becomes an empty string, since building a std::string from null is
        // undefined.
        const char* caption = GetWindowCaption(mg_GetDlgItem(tip, TAGTIP_TEXT));
        return caption ? caption : "";
    }
};

TEST_F(TagTipTest, FourTipsTakeTheSlotsInRotationAndStackBelowEachOther) {
    ASSERT_EQ(g_tagtip_count, 0);
    // Without a rectangle there is nowhere to put the tip, and the call must not use up a slot.
    EXPECT_EQ(gui_playback_tagtipwin_open(Owner(), nullptr, "no place"), HWND_INVALID);
    const HWND first = Open("front door");
    ASSERT_NE(first, HWND_INVALID);
    EXPECT_TRUE(HostFlag());
    EXPECT_EQ(Text(first), "front door");
    const Rect r1 = Where(first);
    int x = 100, y = 200;
    // The expected corner is the rectangle's left top, converted to the screen.
    mg_ClientToScreen(Owner(), &x, &y);
    EXPECT_EQ(r1.left, x);
    EXPECT_EQ(r1.top, y);
    const int h = r1.bottom - r1.top;
    // The icon comes first, the text beside it.
    Rect icon{}, text{};
    mg_GetWindowRect(mg_GetDlgItem(first, TAGTIP_ICON), &icon);
    mg_GetWindowRect(mg_GetDlgItem(first, TAGTIP_TEXT), &text);
    EXPECT_EQ(icon.left, 4);
    EXPECT_EQ(text.left, 4 + (icon.right - icon.left) + 4);
    // A margin of 4 above the text and 4 below it makes up the 8.
    EXPECT_EQ(h, text.bottom - text.top + 8);

    const HWND second = Open("garage");
    const HWND third = Open("gate");
    // A slot's place is fixed at its number times the tip height below the top, so the third tip
    // stands at y + 2 * h.
    EXPECT_EQ(Where(second).top, y + h);
    EXPECT_EQ(Where(third).top, y + 2 * h);
    EXPECT_EQ(g_tagtip_count, 3);
    // The fourth closes the first and takes its place at the top.
    const HWND fourth = Open("yard");
    // With a count of 3 the rotation is back at slot 0, and the tip there has to go before the new
    // one is put in.
    EXPECT_FALSE(mg_IsWindow(first));
    EXPECT_EQ(g_tagtip_hwnd[0], fourth);
    EXPECT_EQ(Where(fourth).top, y);
    EXPECT_EQ(Where(second).top, y + h);
    EXPECT_EQ(Where(third).top, y + 2 * h);
    // One tip closed and one opened, so the count does not pass 3.
    EXPECT_EQ(g_tagtip_count, 3);

    // Slot 0's timer closes it: the count is 2, so the next tip takes slot
    // 2, closing the tip there, and slot 0 stays empty.
    mg_SendMessage(fourth, MSG_TIMER, TAGTIP_TIMER, 0);
    EXPECT_FALSE(mg_IsWindow(fourth));
    EXPECT_EQ(g_tagtip_hwnd[0], HWND_INVALID);
    // The count doubles as the next slot, whether or not that slot is free.
    EXPECT_EQ(g_tagtip_count, 2);
    const HWND fifth = Open("drive");
    EXPECT_FALSE(mg_IsWindow(third));
    EXPECT_EQ(g_tagtip_hwnd[2], fifth);
    EXPECT_EQ(g_tagtip_hwnd[0], HWND_INVALID);
    EXPECT_EQ(Where(fifth).top, y + 2 * h);
    // Slot 2 was occupied, so closing and opening cancel out and the count stays at 2.
    EXPECT_EQ(g_tagtip_count, 2);

    // Closed from outside, whatever slot the closer names.
    mg_SendMessage(fifth, MSG_CLOSE, 0, 0);
    // The message named slot 0, but the tip sat in slot 2; the slot to empty is found by the
    // window.
    EXPECT_EQ(g_tagtip_hwnd[2], HWND_INVALID);
    EXPECT_EQ(g_tagtip_hwnd[1], second);
    // One tip is left, so the host keeps its mark until that one closes too.
    EXPECT_TRUE(HostFlag());
    mg_SendMessage(second, MSG_CLOSE, 0, 1);
    EXPECT_EQ(g_tagtip_count, 0);
    EXPECT_FALSE(HostFlag());
}

TEST_F(TagTipTest, ATipClosesItselfAfterThreeSeconds) {
    const HWND tip = Open("after a while");
    ASSERT_NE(tip, HWND_INVALID);
    // No timer message is sent by hand here: the tip's own timer has to fire while messages are
    // pumped.
    EXPECT_TRUE(PumpUntil([&] { return !mg_IsWindow(tip); }, 15));
    EXPECT_EQ(g_tagtip_count, 0);
    EXPECT_FALSE(HostFlag());
}

// The effect flags a tip holds as it goes: a tip closed by its own timer
// keeps its show-effect bit, one closed by a newer tip loses it.
DWORD g_flags_at_destroy;
// Stands in front of the tip's own procedure and notes the flags on MSG_DESTROY, the last moment
// the window can be asked. Everything is passed on, so the slots and the count are kept as usual.
LRESULT RecordingTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_DESTROY) g_flags_at_destroy = GetWindowEffectFlags(hwnd);
    return gui_playback_tagtipwin_proc(hwnd, message, wParam, lParam);
}

TEST_F(TagTipTest, ATipClosedByANewerOneGoesWithoutItsEffectBit) {
    // Two bits, so the test can tell dropping one of them from clearing them all: 0x200004 becomes
    // 0x4.
    const DWORD kEffects = 0x200000u | 0x4u;
    const HWND own = Open("timed");
    SetWindowEffectFlags(own, kEffects);
    SetWindowCallbackProc(own, RecordingTipProc);
    // Closes the tip by its timer and leaves no tip open, so the next one starts again at slot 0.
    mg_SendMessage(own, MSG_TIMER, TAGTIP_TIMER, 0);
    EXPECT_EQ(g_flags_at_destroy, kEffects);
    const HWND first = Open("first");
    SetWindowEffectFlags(first, kEffects);
    SetWindowCallbackProc(first, RecordingTipProc);
    Open("second");
    Open("third");
    Open("fourth");  // takes the first one's slot
    EXPECT_FALSE(mg_IsWindow(first));
    // Only the show-effect bit was removed; the other survived.
    EXPECT_EQ(g_flags_at_destroy, 0x4u);
}

TEST_F(TagTipTest, ALongTextIsCutByTheRectangle) {
    const Rect rect{0, 0, 120, 300};
    const HWND tip = gui_playback_tagtipwin_open(Owner(), &rect,
                                                 "a tag whose name is far wider than the window it stands in");
    Pump();
    ASSERT_NE(tip, HWND_INVALID);
    const Rect r = Where(tip);
    // The width stops at the rectangle's 120 pixels instead of growing with the text.
    EXPECT_EQ(r.right - r.left, 120);
}

// ---- USB device hints --------------------------------------------------------------

class UsbHintTest : public PlaybackGuiSuite {
protected:
    void TearDown() override {
        // A global that the last case may leave set, which would change the text of -32 in later
        // tests.
        g_dvd_export_busy = 0;
        PlaybackGuiSuite::TearDown();
    }
};

TEST_F(UsbHintTest, EachErrorCodeShowsItsText) {
    struct Case {
        int code;
        int busy;
        const char* text;
    };
    // The code -32 stands here twice because its text depends on whether a disc export is running;
    // the other codes are tried with no export.
    const Case cases[] = {
        {-31, 0, "No USB device is connected."},
        {-34, 0, "No USB device is connected."},
        {-32, 0, "The USB device is not supported."},
        {-32, 1, "The disc is not supported while a disc export runs."},
        {-33, 0, "The USB device is read-only."},
        {-50, 0, "Select an item first."},
        {-51, 0, "The folder cannot be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g_dvd_export_busy = c.busy;
        // Filled only by an exact match, so a wrong text shows up as an empty string in the
        // comparison.
        std::string shown;
        // Has to be set up first, because the hint call below does not return until its box has
        // been answered.
        Inside([&] {
            for (const std::string& t : AnswerActiveBox(IDOK))
                if (t == c.text) shown = t;
        });
        gui_usbdev_error_hint(c.code, Owner());
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(UsbHintTest, CodesWithoutATextAndASuccessfulQueryShowNothing) {
    // Each call returns at once: a box would run a loop of its own.
    for (int code : {0, -1, -30, -35, -49, -52, 1})
        gui_usbdev_error_hint(code, Owner());
    // An error without a text: the query fails, but no box comes up.
    gui_usbdev_query_error_hint(Owner());  // the simulator's -1
    // From here on the queries go to the fixture, which explains why just one call is counted
    // after two.
    FixtureBackend backend;
    gui_usbdev_query_error_hint(Owner());  // 0: success
    EXPECT_EQ(backend.Calls(sc_usbdev_query), 1u);
    // Besides returning an error with a text, the replacement checks that the caller offers a
    // buffer of the full reply size, cleared up to its last byte.
    backend.Override(sc_usbdev_query, [](uint8_t* reply, int32_t size) {
        EXPECT_EQ(size, USBDEV_QUERY_REPLY);
        EXPECT_EQ(reply[size - 1], 0);
        return -33;
    });
    std::string shown;
    Inside([&] {
        for (const std::string& t : AnswerActiveBox(IDOK))
            if (t == "The USB device is read-only.") shown = t;
    });
    gui_usbdev_query_error_hint(Owner());
    EXPECT_EQ(shown, "The USB device is read-only.");
}

// ---- the file-name sort ------------------------------------------------------------

class ListSortTest : public PlaybackGuiSuite {};

// The comparison takes list rows rather than strings, so each pair is put into a real list view
// first.
TEST_F(ListSortTest, TextsCompareAsUnsignedBytes) {
    const HWND list = mg_CreateWindowEx("ListView", "", 0x08000000u, 0, 77, 0, 0, 400, 300, Owner(), 0);
    ASSERT_NE(list, HWND_INVALID);
    char head[] = "Name";
    ListViewColumnInfo column{0, 200, head, 0, 0, gui_listv_cmp_text, 0};
    mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Bytes are compared as values from 0 to 255. The first byte of the UTF-8 letter is 0xC3 = 195
    // and follows 'z' = 122; as a signed char it would be -61 and come first. "A10" precedes "A9"
    // because '1' is less than '9' in the second place.
    const Case cases[] = {
        {"record.mp4", "record.mp4", 0},        // equal keys
        {"", "", 0},                            // both empty
        {"", "a", -1},                          // empty before any text
        {"a", "", 1},
        {"B", "a", -1},                         // by byte value: upper case first
        {"a", "B", 1},
        {"clip", "clip2", -1},                  // a text before a longer one that starts with it
        {"clip2", "clip", 1},
        {"z", "\xC3\xA9", -1},                  // UTF-8 "é": bytes above 127 after ASCII
        {"\xC3\xA9", "z", 1},
        {"\xE5\xBD\x95\xE5\x83\x8F", "\xE5\xBD\x95", 1},  // 录像 after 录
        {"\xE5\xBD\x95\xE5\x83\x8F", "\xE5\xBD\x95\xE5\x83\x8F", 0},
        {"\xB1\xA8", "\xB1\xA7", 1},            // GB2312 bytes
        {"A10", "A9", -1},                      // no number sense
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        ListViewItemInfo ia{1, 0, reinterpret_cast<DWORD_PTR>(c.a), 0};
        ListViewItemInfo ib{2, 0, reinterpret_cast<DWORD_PTR>(c.b), 0};
        auto* ra = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&ia)));
        auto* rb = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&ib)));
        // The list answers -1 when a row could not be added, and the comparison must not be given
        // that as a row.
        ASSERT_NE(reinterpret_cast<intptr_t>(ra), -1);
        ASSERT_NE(reinterpret_cast<intptr_t>(rb), -1);
        // The results are exactly -1, 0 or 1, not just a sign.
        EXPECT_EQ(gui_listv_cmp_text(list, ra, rb, nullptr), c.expected);
        // Both rows are removed again, so the next pair meets an empty list.
        mg_SendMessage(list, LISTVIEW_DELITEM, 0, reinterpret_cast<LPARAM>(ra));
        mg_SendMessage(list, LISTVIEW_DELITEM, 0, reinterpret_cast<LPARAM>(rb));
    }
    // A row without a text sorts as an empty one.
    ListViewItemInfo none{1, 0, 0, 0};
    ListViewItemInfo some{2, 0, reinterpret_cast<DWORD_PTR>("x"), 0};
    auto* rn = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&none)));
    auto* rs = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&some)));
    // A null text has to be handled without being read, and it comes before "x" as an empty string
    // would.
    EXPECT_EQ(gui_listv_cmp_text(list, rn, rs, nullptr), -1);
    mg_DestroyWindow(list);
}

}  // namespace
