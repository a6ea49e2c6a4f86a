// The IP-address edit: addresses entered field by field and read back whole,
// the moves between fields, MAC fields, and the split of a given address.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "edit.h"
#include "element_colors.h"
#include "ip_edit.h"
#include "paint.h"
#include "text.h"
#include "support/edit_range_box.h"
#include "support/hang_guard.h"
#include "support/gui_window_support.h"
#include "window_attributes.h"

namespace {

std::vector<int> g_ipCodes;
void RecordIp(HWND, int, int code, DWORD_PTR) { g_ipCodes.push_back(code); }

class IPEditTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewRangeBoxOwner("ip", 100, 100, 800, 400);
        ASSERT_NE(main_, HWND_INVALID);
        g_ipCodes.clear();
    }
    void TearDown() override { DestroyAndCleanUp(main_); }

    HWND Make(DWORD style, const char* caption = "") {
        HWND ip = mg_CreateWindowEx(CTRL_IPEDIT, caption, STYLE_VISIBLE | style, 0, 9, 10, 10, 400, 40, main_, 0);
        EXPECT_NE(ip, HWND_INVALID);
        SetNotificationCallback(ip, RecordIp);
        mg_SendMessage(ip, MSG_SETFOCUS, 0, 0);
        return ip;
    }
    static std::string Whole(HWND ip) {
        char buf[32] = {};
        const LRESULT n = mg_SendMessage(ip, MSG_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        EXPECT_EQ(n, static_cast<LRESULT>(strlen(buf)));
        return buf;
    }
    static std::string Field(HWND ip, int slot) {
        char buf[8] = {};
        mg_SendMessage(ip, IPEDIT_GETFIELDTEXT, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static void Type(HWND ip, const char* s) {
        for (; *s; ++s) mg_SendMessage(ip, MSG_KEYCHAR, static_cast<unsigned char>(*s), 0);
    }
    static LRESULT Key(HWND ip, int scancode) { return mg_SendMessage(ip, MSG_KEYDOWN, static_cast<WPARAM>(scancode), 0); }

    HWND main_ = HWND_INVALID;
};

TEST_F(IPEditTest, AddressEnteredFieldByFieldReadsBackWhole) {
    HWND ip = Make(IPS_IPV4);
    EXPECT_EQ(Whole(ip), "0.0.0.0");  // empty fields read as 0
    Type(ip, "192");                  // a full field moves on by itself
    EXPECT_EQ(g_IPEditCurField, 2);
    Type(ip, "168");
    Type(ip, "1.");  // a full stop after a digit moves on too
    EXPECT_EQ(g_IPEditCurField, 6);
    Type(ip, "10");
    EXPECT_EQ(Whole(ip), "192.168.1.10");
    EXPECT_EQ(Field(ip, 2), "168");
}

TEST_F(IPEditTest, DigitKeysTypeOnlyAfterEnter) {
    HWND ip = Make(IPS_IPV4);
    mg_SendMessage(ip, MSG_SETDLGCODE, EDIT_DLGCODE_IDLE, 0);
    Key(ip, 2);  // "1": dropped while not in input
    EXPECT_EQ(Whole(ip), "0.0.0.0");
    Key(ip, 28);
    EXPECT_EQ(mg_SendMessage(ip, MSG_GETDLGCODE, 0, 0), EDIT_DLGCODE_INPUT);
    g_IPEditCurField = 0;
    for (int sc : {2, 11, 52, 3, 52, 4, 52, 5}) {  // 1 0 . 2 . 3 . 4 (52: the full-stop key)
        if (sc == 52)
            mg_SendMessage(ip, MSG_KEYCHAR, '.', 0);
        else
            Key(ip, sc);
    }
    EXPECT_EQ(Whole(ip), "10.2.3.4");
    Key(ip, 1);
    EXPECT_EQ(mg_SendMessage(ip, MSG_GETDLGCODE, 0, 0), EDIT_DLGCODE_IDLE);
}

TEST_F(IPEditTest, CaptionSplitsAndLeadingZerosVanish) {
    HWND ip = Make(IPS_IPV4, "192.168.1.10");
    char buf[32] = {};
    EXPECT_EQ(mg_SendMessage(ip, MSG_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)), 12);
    EXPECT_STREQ(buf, "192.168.1.10");
    mg_SendMessage(ip, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("007.1.2.3"));
    EXPECT_EQ(Field(ip, 0), "007");
    EXPECT_EQ(Whole(ip), "7.1.2.3");
    EXPECT_EQ(mg_SendMessage(ip, MSG_SETTEXT, 0, 0), -1);
    // A short buffer gets what fits, terminated.
    char small[5];
    EXPECT_EQ(mg_SendMessage(ip, MSG_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_STREQ(small, "7.1.");
}

TEST_F(IPEditTest, BackspaceAndArrowsCrossFieldEdges) {
    HWND ip = Make(IPS_IPV4, "1.2.3.4");
    mg_SendMessage(ip, MSG_SETDLGCODE, EDIT_DLGCODE_INPUT, 0);
    g_IPEditCurField = 2;
    mg_SendMessage(ip, SLEDIT_SETCARETPOS, 0, 0);
    Key(ip, 105);  // Left at the start of the second field
    EXPECT_EQ(g_IPEditCurField, 0);
    Key(ip, 105);  // Left in the first field: stays
    Key(ip, 105);
    EXPECT_EQ(g_IPEditCurField, 0);

    g_IPEditCurField = 4;
    mg_SendMessage(ip, SLEDIT_SETCARETPOS, 0, 0);
    mg_SendMessage(ip, MSG_KEYCHAR, 8, 0);  // Backspace at the start: previous field
    EXPECT_EQ(g_IPEditCurField, 2);
    EXPECT_EQ(Whole(ip), "1.2.3.4");
}

TEST_F(IPEditTest, FirstFieldRangeByStyle) {
    // The fields correct themselves to their range when they paint.
    HWND ip = Make(IPS_IPV4 | 0x20, "230.0.0.300");
    HWND first = GetNextChild(ip, 0);
    HWND last = static_cast<HWND>(mg_SendMessage(ip, IPEDIT_GETLASTFIELD, 0, 0));
    ASSERT_NE(first, 0u);
    PaintEndingRangeBox(main_, first);
    PaintEndingRangeBox(main_, last);
    EXPECT_EQ(Field(ip, 0), "223");
    EXPECT_EQ(Field(ip, 6), "255");  // the other fields take 0..255
    mg_SendMessage(first, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
    PaintEndingRangeBox(main_, first);
    EXPECT_EQ(Field(ip, 0), "1");
    mg_SendMessage(last, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
    PaintEndingRangeBox(main_, last);
    EXPECT_EQ(Field(ip, 6), "0");
}

// The out-of-range box of a digit field that belongs to no address edit
// leaves nothing up for the next address edit focused: its focus is a
// focus of its own, from the first field, not a return from a box.
TEST_F(IPEditTest, ABoxOfAFieldOfNoAddressEditLeavesTheNextOneItsOwnFocus) {
    HWND ip = Make(IPS_IPV4);
    mg_SendMessage(ip, MSG_KILLFOCUS, 0, 0);
    HWND digits = mg_CreateWindowEx(CTRL_SLEDIT, "300", STYLE_VISIBLE | ES_DIGITSONLY, 0, 7, 10, 60, 300, 40, main_, 0);
    ASSERT_NE(digits, HWND_INVALID);
    mg_SendMessage(digits, SLEDIT_SETNUMRANGE, 1, 255);
    g_rangeBoxesEnded = 0;
    PaintEndingRangeBox(main_, digits);
    ASSERT_EQ(g_rangeBoxesEnded, 1);
    EXPECT_EQ(g_RangeBoxShown, 0);
    g_IPEditCurField = 4;
    mg_SendMessage(ip, MSG_SETFOCUS, 0, 0);
    EXPECT_EQ(g_IPEditCurField, 0);
}

TEST_F(IPEditTest, MacFieldsTakeHexDigits) {
    HWND mac = Make(IPS_MAC);
    EXPECT_EQ(Whole(mac), "00:00:00:00:00:00");
    g_IPEditCurField = 0;
    Type(mac, "A");
    EXPECT_EQ(Field(mac, 0), "a");
    Type(mac, "g");  // refused
    EXPECT_EQ(Field(mac, 0), "a");
    mg_SendMessage(mac, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("a::1f:00:2:b"));
    EXPECT_EQ(Whole(mac), "0a:00:1f:00:02:0b");
}

TEST_F(IPEditTest, FieldNotificationsReachTheParent) {
    HWND ip = Make(IPS_IPV4 | IPS_NOTIFY);
    g_ipCodes.clear();
    g_IPEditCurField = 0;
    Type(ip, "5");
    // Fields report through MSG_COMMAND, which is queued; deliver it.
    MessageRecord msg;
    while (PeekMessageEx(&msg, main_, 0, 0, FALSE, TRUE)) mg_DispatchMessage(&msg);
    EXPECT_NE(std::find(g_ipCodes.begin(), g_ipCodes.end(), IPEDIT_N_CHANGE), g_ipCodes.end());
}

// Every field lies inside the control and holds its widest value, at any
// width the control can hold the address in; a roomy control keeps its
// roomy fields (the last one taking what is left).
TEST_F(IPEditTest, FieldsShareANarrowControlsWidth) {
    struct Case {
        DWORD kind;
        int width;
        const char* address;
        const char* widest;  // a field's widest value
    };
    const Case cases[] = {
        {IPS_IPV4, 400, "192.168.100.254", "999"},
        {IPS_IPV4, 240, "192.168.100.254", "999"},
        {IPS_MAC, 400, "a4:14:37:c2:e5:f0", "dd"},
        {IPS_MAC, 240, "a4:14:37:c2:e5:f0", "dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.width));
        HWND ip = mg_CreateWindowEx(CTRL_IPEDIT, c.address, STYLE_VISIBLE | c.kind, 0, 9, 10, 10, c.width, 40, main_, 0);
        ASSERT_NE(ip, HWND_INVALID);
        Size widest{};
        GetTextExtent(HDC_SCREEN, c.widest, static_cast<int>(strlen(c.widest)), &widest);
        Rect control{};
        mg_GetClientRect(ip, &control);
        int firstWidth = 0;
        for (HWND child = GetNextChild(ip, 0); child && child != HWND_INVALID; child = GetNextChild(ip, child)) {
            Rect r{};
            mg_GetWindowRect(child, &r);
            EXPECT_GE(r.left, control.left);
            EXPECT_LE(r.right, control.right);
            if (mg_GetDlgCtrlID(child) % 2) continue;  // a separator
            EXPECT_GE(r.right - r.left, widest.cx + 1) << mg_GetDlgCtrlID(child);
            if (!firstWidth) firstWidth = r.right - r.left;
        }
        if (c.width == 400) {
            Size roomy{};
            GetTextExtent(HDC_SCREEN, c.kind == IPS_MAC ? "991" : "999", 3, &roomy);
            EXPECT_EQ(firstWidth, roomy.cx + (c.kind == IPS_MAC ? 4 : 16));
        }
        EXPECT_EQ(Whole(ip), c.address);
        mg_DestroyWindow(ip);
    }
}

TEST_F(IPEditTest, OtherKindsMakeNoFields) {
    HWND bad = mg_CreateWindowEx(CTRL_IPEDIT, "1.2.3.4", STYLE_VISIBLE | 0x3, 0, 9, 10, 10, 400, 40, main_, 0);
    ASSERT_NE(bad, HWND_INVALID);
    EXPECT_EQ(GetNextChild(bad, 0), 0u);
    EXPECT_EQ(mg_SendMessage(bad, IPEDIT_GETLASTFIELD, 0, 0), -1);
    char buf[32] = {};
    EXPECT_EQ(mg_SendMessage(bad, MSG_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)), -1);
}

TEST_F(IPEditTest, ReadOnlyControlStillHasFields) {
    HWND ro = Make(IPS_IPV4 | IPS_READONLY, "10.0.0.1");
    EXPECT_EQ(Whole(ro), "10.0.0.1");
    EXPECT_EQ(mg_SendMessage(ro, MSG_WANTIME, 0, 0), 2);
    g_IPEditCurField = 0;
    Type(ro, "9");
    EXPECT_EQ(Whole(ro), "10.0.0.1");
}

TEST_F(IPEditTest, FocusFrameLiesOnTheClientEdge) {
    ASSERT_GT(GetMainWinMetric(WMM_BORDER), 1);
    HWND ip = Make(IPS_IPV4, "10.0.0.1");
    PaintEndingRangeBox(main_, ip);
    const uint32_t frame = GetWindowElementColorEx(ip, WEC_WEC_FRAME_CONTROL_HILITE);
    Rect rc;
    mg_GetClientRect(ip, &rc);
    auto at = [ip](int x, int y) {
        mg_ClientToScreen(ip, &x, &y);
        return ScreenAt(x, y);
    };
    const int midY = rc.bottom / 2, midX = rc.right / 2;
    // Two pixels wide on every side, reaching the last column and row.
    for (int x : {0, 1, rc.right - 2, rc.right - 1}) EXPECT_EQ(at(x, midY), frame) << x;
    for (int y : {0, 1, rc.bottom - 2, rc.bottom - 1}) EXPECT_EQ(at(midX, y), frame) << y;
}

TEST_F(IPEditTest, TheFocusStaysWithTheControlFocusedLast) {
    // The address field's focus notice arrives after the next control took
    // the focus. Answering it focuses the field's first part inside the
    // control only: taking the parent's focus back would leave the focus
    // with the control the user left (or hand it back and forth).
    HangGuard guard("an address field and another control focused in turn");
    for (const char* next : {CTRL_IPEDIT, CTRL_SLEDIT}) {
        HWND ip = mg_CreateWindowEx(CTRL_IPEDIT, "10.0.0.1", STYLE_VISIBLE | IPS_IPV4, 0, 20, 10, 60, 400, 40, main_, 0);
        HWND other = mg_CreateWindowEx(next, "10.0.0.2", STYLE_VISIBLE | IPS_IPV4, 0, 21, 10, 120, 400, 40, main_, 0);
        ASSERT_NE(ip, HWND_INVALID);
        ASSERT_NE(other, HWND_INVALID);
        SetFocusChild(ip);
        SetFocusChild(other);
        MessageRecord msg;
        int dispatched = 0;
        while (dispatched < 1000 && mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) {
            mg_DispatchMessage(&msg);
            ++dispatched;
        }
        EXPECT_LT(dispatched, 1000) << next << ": the focus goes back and forth";
        EXPECT_EQ(GetFocusChild(main_), other) << next;
        // The record's first word is its state; 0x10 is the focus.
        auto focused = [](HWND c) { return *reinterpret_cast<const uint16_t*>(GetWindowAdditionalData2(c)) & 0x10; };
        EXPECT_FALSE(focused(ip)) << next;
        if (std::string(next) == CTRL_IPEDIT) {
            EXPECT_TRUE(focused(other));
        }
        mg_DestroyWindow(other);
        mg_DestroyWindow(ip);
    }
}

}  // namespace
