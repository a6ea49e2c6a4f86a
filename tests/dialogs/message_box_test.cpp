// The message box: the chosen button comes back, by keys, letters, closing
// and Esc; captions follow the type; the state word; placement.
#include "message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "button.h"
#include "dialog.h"
#include "element_colors.h"
#include "message.h"
#include "support/gui_window_support.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr UINT kStep = 0x5200;

// Runs on the owner's thread inside the box's loop, with the box.
std::function<void(HWND box)> g_inside;
int g_stateInside = -1;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStep) {
        HWND box = GetFirstHosted(hwnd);
        g_stateInside = GetMsgBoxState();
        if (g_inside && mg_IsWindow(box)) g_inside(box);
        return 0;
    }
    if (message == kStep + 1) {  // ends the box from its owner
        mg_EndDialog(GetFirstHosted(hwnd), 42);
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

class MessageBoxTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "owner";
        info.MainWindowProc = OwnerProc;
        info.lx = 100, info.ty = 100, info.rx = 900, info.by = 700;
        owner_ = CreateMainWindow(&info);
        ASSERT_NE(owner_, HWND_INVALID);
        g_inside = nullptr;
        g_stateInside = -1;
    }
    void TearDown() override {
        ASSERT_EQ(DestroyMainWindow(owner_), 1);
        MainWindowThreadCleanup(owner_);
    }
    // Shows a box whose loop first runs `inside` with the box.
    int Show(DWORD type, std::function<void(HWND)> inside, const char* text = "Save the changes?") {
        g_inside = std::move(inside);
        mg_PostMessage(owner_, kStep, 0, 0);
        return mg_MessageBox(owner_, text, nullptr, type);
    }
    HWND owner_ = HWND_INVALID;
};

void Keys(HWND box, std::initializer_list<WPARAM> downs) {
    for (WPARAM k : downs) mg_PostMessage(box, MSG_KEYDOWN, k, 0);
}

void Enter(HWND box) {
    mg_PostMessage(box, MSG_KEYDOWN, 28, 0);
    mg_PostMessage(box, MSG_KEYUP, 28, 0);
}

TEST_F(MessageBoxTest, ReturnsTheChosenButton) {
    struct Case {
        const char* what;
        DWORD type;
        std::function<void(HWND)> act;
        int result;
    } const cases[] = {
        {"Enter on the first button", MB_OKCANCEL, [](HWND b) { Enter(b); }, IDOK},
        {"right, then Enter", MB_YESNO, [](HWND b) { Keys(b, {106}); Enter(b); }, IDNO},
        {"right twice on three", MB_YESNOCANCEL, [](HWND b) { Keys(b, {106, 106}); Enter(b); }, IDCANCEL},
        {"letter y", MB_YESNOCANCEL, [](HWND b) { mg_PostMessage(b, MSG_KEYCHAR, 'y', 0); }, IDYES},
        {"letter I", MB_ABORTRETRYIGNORE, [](HWND b) { mg_PostMessage(b, MSG_KEYCHAR, 'I', 0); }, IDIGNORE},
        {"closing type 4", MB_ABORTRETRYIGNORE, [](HWND b) { mg_PostMessage(b, MSG_CLOSE, 0, 0); }, IDIGNORE},
        {"closing type 2", MB_YESNO, [](HWND b) { mg_PostMessage(b, MSG_CLOSE, 0, 0); }, IDNO},
        {"closing type 0", MB_OK, [](HWND b) { mg_PostMessage(b, MSG_CLOSE, 0, 0); }, IDOK},
        {"Esc", MB_RETRYCANCEL | MB_ICONQUESTION, [](HWND b) { Keys(b, {1}); }, IDCANCEL},
        {"a letter without its button", MB_OK,
         [](HWND b) {
             mg_PostMessage(b, MSG_KEYCHAR, 'n', 0);
             Enter(b);
         },
         IDOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.type, c.act), c.result) << c.what;
        EXPECT_EQ(g_stateInside, 1) << c.what;
        EXPECT_EQ(GetMsgBoxState(), 0) << c.what;
        EXPECT_TRUE(mg_IsWindowEnabled(owner_)) << c.what;
    }
}

TEST_F(MessageBoxTest, CaptionsAndButtons) {
    std::string cancel, caption;
    int buttons = 0;
    auto look = [&](HWND box) {
        char text[64] = {};
        mg_GetDlgItemText(box, IDCANCEL, text, sizeof text);
        cancel = text;
        mg_GetWindowText(box, text, sizeof text);
        caption = text;
        buttons = 0;
        for (HWND c = WinRecord(box)->firstChild; c; c = WinRecord(c)->nextSibling)
            if (IsControlOfClass(c, "button")) ++buttons;
        mg_EndDialog(box, 42);
    };
    EXPECT_EQ(Show(MB_OKCANCEL | MB_CANCELASPREVIOUS, look), 42);
    EXPECT_EQ(cancel, "Previous");
    EXPECT_EQ(caption, "Information");  // no icon bits: "mb_info"
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(Show(MB_RETRYCANCEL | MB_ICONSTOP, look), 42);
    EXPECT_EQ(cancel, "Cancel");
    EXPECT_EQ(caption, "Error");
    // A box without buttons ends only by its owner: Esc and closing do nothing.
    EXPECT_EQ(Show(MB_NOBUTTONS,
                   [&](HWND box) {
                       buttons = 0;
                       for (HWND c = WinRecord(box)->firstChild; c; c = WinRecord(c)->nextSibling)
                           if (IsControlOfClass(c, "button")) ++buttons;
                       Keys(box, {1});
                       mg_PostMessage(box, MSG_CLOSE, 0, 0);
                       mg_PostMessage(GetHosting(box), kStep + 1, 0, 0);
                   }),
              42);
    EXPECT_EQ(buttons, 0);
}

// Focus shows on the buttons' faces: their captions keep the normal text
// colour, while the configuration's focused text stays for other controls.
TEST_F(MessageBoxTest, ButtonCaptionsKeepTheirColourWithTheFocus) {
    // A focused text colour apart from the normal one (the configuration
    // makes the two alike): the buttons must not take it.
    const DWORD configured = WinElementColors[WEC_FC_CONTROL_HILITE];
    const DWORD hilite = WinElementColors[WEC_FC_CONTROL_NORMAL] ^ 0x00FF00u;
    WinElementColors[WEC_FC_CONTROL_HILITE] = hilite;
    int buttons = 0;
    EXPECT_EQ(Show(MB_YESNOCANCEL,
                   [&](HWND box) {
                       for (HWND c = WinRecord(box)->firstChild; c; c = WinRecord(c)->nextSibling) {
                           if (!IsControlOfClass(c, "button")) continue;
                           ++buttons;
                           EXPECT_EQ(GetWindowElementColorEx(c, WEC_FC_CONTROL_HILITE),
                                     GetWindowElementColorEx(c, WEC_FC_CONTROL_NORMAL));
                       }
                       mg_EndDialog(box, 42);
                   }),
              42);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(WinElementColors[WEC_FC_CONTROL_HILITE], hilite);
    WinElementColors[WEC_FC_CONTROL_HILITE] = configured;
}

TEST_F(MessageBoxTest, PlacementFollowsTheType) {
    DialogTemplate t{};
    t.w = 300, t.h = 200;
    PlaceMessageBox(owner_, &t, MB_ALIGNCENTER);
    EXPECT_EQ(t.x, (1920 - 300) / 2);
    EXPECT_EQ(t.y, (1080 - 200) / 2);
    // Relative to the owner: the box's bottom-right at the owner's.
    PlaceMessageBox(owner_, &t, MB_ALIGNBTMRIGHT | MB_BASEDONPARENT);
    EXPECT_EQ(t.x + t.w, 900);
    EXPECT_EQ(t.y + t.h, 700);
    PlaceMessageBox(owner_, &t, MB_ALIGNTOPLEFT | MB_BASEDONPARENT);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, 100);
    // Never beyond the screen's right or bottom edge.
    t.w = 4000;
    PlaceMessageBox(owner_, &t, MB_ALIGNTOPLEFT);
    EXPECT_EQ(t.x + t.w, g_rcScr.right);
}

}  // namespace
