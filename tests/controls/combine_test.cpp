/*
 * Drives a combine cell by sending it messages directly and compares the answers, background
 * colours and recorded notifications. Cells made with COMBINE_STATIC hold a value and a text of
 * their own, while the one made without it keeps its items in a combo box child. Notifications
 * gather in one list shared through the suite: the first two tests compare it without clearing it,
 * so it has to be empty when they start, and later phases clear it first. Each test destroys the
 * cell it made.
 */
#include "combine.h"

#include <string>

#include "bitmap.h"
#include "combobox.h"
#include "dialog.h"
#include "element_colors.h"
#include "message.h"
#include "outputs.h"
#include "resource.h"
#include "support/spins_gui_suite.h"
#include "window_attributes.h"

namespace {

constexpr DWORD kVisible = 0x08000000u;

// Recording starts only once the window exists, so notifications sent during creation are not in
// the list. A failed creation is passed back as HWND_INVALID, which the tests assert on. The close
// box arithmetic depends on the default width of 200.
class CombineTest : public SpinsGuiSuite {
protected:
    static HWND MakeCell(DWORD style, DWORD ex = 0, const char* caption = "12", int w = 200, int h = 120) {
        HWND hwnd = mg_CreateWindowEx(COMBINE_CLASS, caption, kVisible | style, ex, 21, 10, 10, w, h, main_, 0);
        if (hwnd != HWND_INVALID) SetNotificationCallback(hwnd, Record);
        return hwnd;
    }
};

TEST_F(CombineTest, CloseBoxReleaseAndClickElsewhere) {
    HWND cell = MakeCell(COMBINE_STATIC | COMBINE_NOTIFY);
    ASSERT_NE(cell, HWND_INVALID);
    const Bitmap* close = GetStockBitmapOfOutput("combine_close", g_CurOutput, -1, -1);
    ASSERT_NE(close, nullptr);
    const int w = static_cast<int>(close->bmWidth), h = static_cast<int>(close->bmHeight);
    // The box spans (200 - w - 6, 6) to (194, 6 + h).
    mg_SendMessage(cell, MSG_LBUTTONUP, 0, Point(200 - w - 6, 6));
    // The last pixel inside: the right and bottom edges are exclusive, so x = 193 still closes and
    // x = 194 clicks.
    mg_SendMessage(cell, MSG_LBUTTONUP, 0, Point(193, 6 + h - 1));
    mg_SendMessage(cell, MSG_LBUTTONUP, 0, Point(194, 6));  // just outside
    mg_SendMessage(cell, MSG_LBUTTONUP, 0, Point(100, 60));
    EXPECT_EQ(codes(), (std::vector<int>{COMBINE_N_CLOSE, COMBINE_N_CLOSE, COMBINE_N_CLICKED, COMBINE_N_CLICKED}));
    notices().clear();
    mg_SendMessage(cell, MSG_KEYDOWN, 183, 0);
    mg_SendMessage(cell, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(mg_SendMessage(cell, MSG_KEYDOWN, 30, 0), 0);  // any other key is swallowed
    EXPECT_EQ(codes(), (std::vector<int>{COMBINE_N_CLOSE, COMBINE_N_CLICKED}));
    mg_DestroyWindow(cell);
}

TEST_F(CombineTest, WithoutCloseBoxEveryReleaseIsAClick) {
    HWND cell = MakeCell(COMBINE_STATIC | COMBINE_NOTIFY, COMBINE_EX_NOCLOSE);
    ASSERT_NE(cell, HWND_INVALID);
    // Left of x = 194, where a close box would end, yet it counts as a click; key 183 then adds no
    // close either.
    mg_SendMessage(cell, MSG_LBUTTONUP, 0, Point(188, 10));
    EXPECT_EQ(mg_SendMessage(cell, MSG_KEYDOWN, 183, 0), 0);
    EXPECT_EQ(codes(), (std::vector<int>{COMBINE_N_CLICKED}));
    mg_DestroyWindow(cell);
}

TEST_F(CombineTest, SelectionCaptionAndValue) {
    HWND cell = MakeCell(COMBINE_STATIC);
    ASSERT_NE(cell, HWND_INVALID);
    const DWORD normal = GetWindowBkColor(cell);
    mg_SendMessage(cell, COMBINE_SELECT, 1, 0);
    EXPECT_EQ(GetWindowBkColor(cell), WinElementColors[WEC_BKC_CONTROL_HILITE]);
    // Selecting twice must not lose the normal colour, which the deselection below has to bring
    // back.
    mg_SendMessage(cell, COMBINE_SELECT, 1, 0);
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_ISSELECTED, 0, 0), 1);
    mg_SendMessage(cell, COMBINE_SELECT, 0, 0);
    EXPECT_EQ(GetWindowBkColor(cell), normal);
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_ISSELECTED, 0, 0), 0);

    char buf[8] = "xxxxxxx";
    // The count leaves out the terminator: 1 copies "1" of "12" and ends it, so the buffer needs
    // one byte more.
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_GETCAPTION, 1, reinterpret_cast<LPARAM>(buf)), 1);
    EXPECT_STREQ(buf, "1");
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_SETCAPTION, 0, 0), -1);
    const std::string longText(300, 'c');
    // The stored caption is cut, 300 characters to 255.
    mg_SendMessage(cell, COMBINE_SETCAPTION, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    char all[400];
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_GETCAPTION, sizeof all, reinterpret_cast<LPARAM>(all)), 255);

    EXPECT_EQ(mg_SendMessage(cell, COMBINE_SETVALUETEXT, 5, reinterpret_cast<LPARAM>("Camera 5")), 0);
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_GETVALUE, 0, 0), 5);
    char text[32] = "";
    mg_SendMessage(cell, COMBINE_GETTEXT, sizeof text - 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Camera 5");
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_ADDITEM, 0, reinterpret_cast<LPARAM>("x")), 0);  // other mode
    mg_DestroyWindow(cell);
}

TEST_F(CombineTest, ComboBoxModePassesListMessagesAndChanges) {
    HWND cell = MakeCell(COMBINE_NOTIFY, 0, "Mode");
    ASSERT_NE(cell, HWND_INVALID);
    HWND child = 0;
    mg_SendMessage(cell, COMBINE_GETCHILD, 0, reinterpret_cast<LPARAM>(&child));
    ASSERT_TRUE(IsControlOfClass(child, COMBOBOX_CLASS));
    EXPECT_EQ(mg_GetDlgCtrlID(child), IDC_COMBINE_COMBOBOX);
    mg_SendMessage(cell, COMBINE_ADDITEM, 7, reinterpret_cast<LPARAM>("seven"));
    mg_SendMessage(cell, COMBINE_ADDITEM, 8, reinterpret_cast<LPARAM>("eight"));
    // Here the value sent is an index: 1 picks "eight", and reading gives its attached 8.
    mg_SendMessage(cell, COMBINE_SETVALUE, 1, 0);
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_GETVALUE, 0, 0), 8);
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_FINDCURRENT, 0, 0), 1);
    EXPECT_EQ(mg_SendMessage(cell, COMBINE_SETVALUETEXT, 1, reinterpret_cast<LPARAM>("x")), 0);
    notices().clear();
    // Stands in for the child's own notice, with the control id in the low 16 bits and the code
    // above them.
    mg_SendMessage(cell, MSG_COMMAND, IDC_COMBINE_COMBOBOX | COMBOBOX_N_CHANGED << 16, 0);
    EXPECT_EQ(codes(), (std::vector<int>{COMBINE_N_CHANGED}));
    EXPECT_EQ(mg_SendMessage(cell, MSG_GETDLGCODE, 0, 0), 0x11);
    // Key 28 toggles a state: the dialog code gains 0x4004 (0x11 to 0x4015), and the second press
    // drops it again.
    mg_SendMessage(cell, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(mg_SendMessage(cell, MSG_GETDLGCODE, 0, 0), 0x4015);
    mg_SendMessage(cell, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(mg_SendMessage(cell, MSG_GETDLGCODE, 0, 0), 0x11);
    mg_DestroyWindow(cell);
}

}  // namespace
