// Modal and modeless dialogs from templates: the nested loop, the owner
// disabled and enabled again, key navigation, the cancel item, the button
// row, dialog items, and the picture of a dialog with buttons.
#include "dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "app_services.h"
#include "button.h"
#include "host_tools.h"
#include "message.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "support/png_pixel.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// A message the tests post to a dialog to run a step inside its loop.
constexpr UINT kStep = 0x5200;

LRESULT PlainMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// What the dialog procedure of a test does; set before each run.
struct Script {
    std::function<void(HWND)> onInit;   // inside MSG_INITDIALOG
    std::function<void(HWND)> onStep;   // on kStep
    bool endOnCommand = true;           // MSG_COMMAND of a button other than 2 ends with its id
    int commands = 0;
    HWND dialog = 0;
    bool ownerDisabledInside = false;
    HWND owner = 0;
} g_script;

LRESULT TestDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_INITDIALOG:
            g_script.dialog = hDlg;
            if (g_script.owner) g_script.ownerDisabledInside = !mg_IsWindowEnabled(g_script.owner);
            if (g_script.onInit) g_script.onInit(hDlg);
            return 1;
        case kStep:
            if (g_script.onStep) g_script.onStep(hDlg);
            return 0;
        case MSG_COMMAND:
            ++g_script.commands;
            if (g_script.endOnCommand && (wParam & 0xFFFF) != 2 && lParam) mg_EndDialog(hDlg, static_cast<int>(wParam & 0xFFFF));
            break;
        default:
            break;
    }
    return DefaultDialogProc(hDlg, message, wParam, lParam);
}

CtrlTemplate Button(int id, const char* caption, int x, DWORD style = BS_PUSHBUTTON) {
    CtrlTemplate c{};
    c.class_name = "button";
    c.dwStyle = STYLE_VISIBLE | WS_TABSTOP | style;
    c.x = x;
    c.y = 5;  // dialogs move every button to their button row
    c.w = 120;
    c.h = 36;
    c.id = id;
    c.caption = caption;
    return c;
}

// The application's button row, as its services give it to dialogs.
constexpr int kButtonRowOffset = 46;
int ButtonRowOffset(void) { return kButtonRowOffset; }

DialogTemplate Template(CtrlTemplate* controls, int count) {
    DialogTemplate t{};
    t.dwStyle = STYLE_VISIBLE | STYLE_CAPTION | STYLE_BORDER;
    t.x = 200, t.y = 150, t.w = 500, t.h = 300;
    t.caption = "Test dialog";
    t.controlnr = count;
    t.controls = controls;
    return t;
}

class DialogTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        g_script = Script{};
        owner_ = NewMainWindow("owner", Rect{0, 0, 640, 480}, PlainMainProc);
        ASSERT_NE(owner_, HWND_INVALID);
        g_script.owner = owner_;
        GuiAppServices services = gui_app_services_defaults();
        services.gui_btn_offset_height = ButtonRowOffset;
        gui_app_services_register(&services);
    }
    void TearDown() override {
        gui_app_services_register(nullptr);
        ASSERT_EQ(DestroyMainWindow(owner_), 1);
        MainWindowThreadCleanup(owner_);
    }
    int Run(const DialogTemplate& t) { return mg_DialogBoxIndirectParam(&t, owner_, TestDialogProc, 0); }
    HWND owner_ = HWND_INVALID;
};

TEST_F(DialogTest, KeysMoveFocusAndEnterEndsWithThatButton) {
    CtrlTemplate controls[] = {Button(100, "One", 10), Button(101, "Two", 140), Button(102, "Three", 270)};
    DialogTemplate t = Template(controls, 3);
    int focusAfterDown = 0;
    g_script.onInit = [&](HWND d) {
        mg_PostMessage(d, MSG_KEYDOWN, 108, 0);  // down: from the first button to the second
        mg_PostMessage(d, kStep, 0, 0);
        mg_PostMessage(d, MSG_KEYDOWN, 28, 0);
        mg_PostMessage(d, MSG_KEYUP, 28, 0);
    };
    g_script.onStep = [&](HWND d) {
        focusAfterDown = mg_GetDlgCtrlID(GetFocusChild(d));
        // Every button sits on the button row, whatever y its template gave.
        Rect client, rc;
        mg_GetClientRect(d, &client);
        for (int id : {100, 101, 102}) {
            mg_GetWindowRect(mg_GetDlgItem(d, id), &rc);
            EXPECT_EQ(rc.top, client.bottom - kButtonRowOffset) << id;
        }
    };
    EXPECT_EQ(Run(t), 101);
    EXPECT_EQ(focusAfterDown, 101);
    EXPECT_TRUE(g_script.ownerDisabledInside);
    EXPECT_TRUE(mg_IsWindowEnabled(owner_));
    EXPECT_FALSE(GetWindowExStyle(owner_) & EXSTYLE_DLGOWNER_DISABLED);
    EXPECT_FALSE(mg_IsWindow(g_script.dialog));
}

TEST_F(DialogTest, MouseClickOnAButtonEndsTheDialog) {
    CtrlTemplate controls[] = {Button(100, "One", 10), Button(101, "Two", 140)};
    DialogTemplate t = Template(controls, 2);
    g_script.onInit = [](HWND d) {
        Rect rc;
        mg_GetWindowRect(mg_GetDlgItem(d, 100), &rc);
        const LPARAM at = Point(rc.left + 10, rc.top + 10);
        mg_PostMessage(d, MSG_LBUTTONDOWN, 0, at);
        mg_PostMessage(d, MSG_LBUTTONUP, 0, at);
    };
    EXPECT_EQ(Run(t), 100);
}

TEST_F(DialogTest, ArrowsWrapAndStopAtStatics) {
    CtrlTemplate controls[] = {Button(100, "One", 10), Button(101, "Two", 140),
                               Button(102, "Label", 270, BS_FLATBUTTON | BS_LAYOUT_NOOUTLINE)};
    DialogTemplate t = Template(controls, 3);
    struct Move {
        int from;
        WPARAM key;
        int to;
    } const moves[] = {
        {101, 108, 100},  // down on the last navigable control wraps to the first
        {100, 103, 101},  // up on the first wraps to the last navigable one
        {100, 106, 101},  // right
        {101, 179, 100},  // the dialogs' backward key
        {102, 108, 102},  // from a static nothing moves
    };
    g_script.onInit = [](HWND d) { mg_PostMessage(d, kStep, 0, 0); };
    g_script.onStep = [&](HWND d) {
        for (const Move& m : moves) {
            SetFocusChild(mg_GetDlgItem(d, m.from));
            mg_SendMessage(d, MSG_KEYDOWN, m.key, 0);
            EXPECT_EQ(WinRecord(GetFocusChild(d))->id, m.to) << m.from << " key " << m.key;
        }
        // Tab is swallowed.
        EXPECT_EQ(mg_SendMessage(d, MSG_KEYDOWN, 15, 0), 0);
        mg_EndDialog(d, 7);
    };
    EXPECT_EQ(Run(t), 7);
}

TEST_F(DialogTest, EscapeAndCloseUseTheCancelItem) {
    struct Case {
        DWORD cancelStyle;  // 0: no child 2
        int result;
    } const cases[] = {
        {STYLE_VISIBLE, 2},                   // Esc becomes command 2 and ends the dialog
        {STYLE_VISIBLE | STYLE_DISABLED, 9},  // a disabled cancel item does not end it
        {0, 9},                               // nor a hidden one
    };
    for (const Case& c : cases) {
        CtrlTemplate controls[] = {Button(1, "OK", 10), Button(2, "Cancel", 140)};
        controls[1].dwStyle = c.cancelStyle | BS_PUSHBUTTON;
        DialogTemplate t = Template(controls, 2);
        g_script.endOnCommand = false;
        g_script.onInit = [](HWND d) {
            mg_PostMessage(d, MSG_KEYDOWN, 1, 0);
            mg_PostMessage(d, kStep, 0, 0);
        };
        g_script.onStep = [](HWND d) { mg_EndDialog(d, 9); };
        EXPECT_EQ(Run(t), c.result) << std::hex << c.cancelStyle;
    }
    // Without a child 2, Esc sends MSG_CLOSE, which ends nothing by default.
    DialogTemplate none = Template(nullptr, 0);
    g_script.onInit = [](HWND d) {
        mg_PostMessage(d, MSG_KEYDOWN, 1, 0);
        mg_PostMessage(d, MSG_CLOSE, 0, 0);
        mg_PostMessage(d, kStep, 0, 0);
    };
    EXPECT_EQ(Run(none), 9);
}

TEST_F(DialogTest, TemplatesAndEndCodes) {
    CtrlTemplate one = Button(1, "OK", 10);
    DialogTemplate missing = Template(nullptr, 1);
    EXPECT_EQ(Run(missing), -1);
    EXPECT_EQ(CreateMainWindowIndirectParam(&missing, owner_, nullptr, 0), HWND_INVALID);
    // An unknown class fails the whole dialog.
    CtrlTemplate bad[] = {one, Button(3, "x", 140)};
    bad[1].class_name = "nosuchclass";
    DialogTemplate badT = Template(bad, 2);
    EXPECT_EQ(Run(badT), -1);
    EXPECT_TRUE(mg_IsWindowEnabled(owner_));
    // A null class name ends the list of a modal dialog, which opens with
    // the controls before it; the modeless constructor cannot make that
    // control and fails.
    CtrlTemplate cut[] = {one, Button(3, "x", 140)};
    cut[1].class_name = nullptr;
    DialogTemplate cutT = Template(cut, 2);
    EXPECT_EQ(CreateMainWindowIndirectParam(&cutT, owner_, TestDialogProc, 0), HWND_INVALID);
    g_script.onInit = [](HWND d) { mg_PostMessage(d, kStep, 0, 0); };
    g_script.onStep = [](HWND d) {
        int count = 0;
        for (HWND c = WinRecord(d)->firstChild; c; c = WinRecord(c)->nextSibling) ++count;
        mg_EndDialog(d, 20 + count);
    };
    EXPECT_EQ(Run(cutT), 21);

    // Code 10 closes without the closing effect and is returned.
    DialogTemplate empty = Template(nullptr, 0);
    g_script.onInit = [](HWND d) { mg_PostMessage(d, kStep, 0, 0); };
    g_script.onStep = [](HWND d) { EXPECT_EQ(mg_EndDialog(d, DIALOG_END_NOEFFECT), 1); };
    EXPECT_EQ(Run(empty), DIALOG_END_NOEFFECT);
    // Not a dialog: refused.
    EXPECT_EQ(mg_EndDialog(owner_, 1), 0);
    EXPECT_EQ(mg_EndDialog(HWND_INVALID, 1), 0);

    // An owner that was disabled already stays disabled.
    mg_EnableWindow(owner_, FALSE);
    EXPECT_EQ(Run(empty), DIALOG_END_NOEFFECT);
    EXPECT_FALSE(mg_IsWindowEnabled(owner_));
    mg_EnableWindow(owner_, TRUE);
}

TEST_F(DialogTest, QuitEndsTheLoopAndIsPassedOn) {
    DialogTemplate empty = Template(nullptr, 0);
    g_script.onInit = [](HWND d) { mg_PostQuitMessage(d); };
    EXPECT_EQ(Run(empty), 2);
    EXPECT_FALSE(mg_IsWindow(g_script.dialog));
    EXPECT_TRUE(mg_IsWindowEnabled(owner_));
    // The quit is left for the owner's loop.
    MessageRecord msg;
    EXPECT_EQ(PeekMessageEx(&msg, owner_, 0, 0, FALSE, PM_REMOVE), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(MSG_QUIT));
}

TEST_F(DialogTest, DialogItems) {
    CtrlTemplate controls[] = {Button(1, "OK", 10), Button(2, "Cancel", 140),
                               Button(3, "check", 270, BS_AUTOCHECKBOX), Button(4, "radio", 270, BS_AUTORADIOBUTTON)};
    controls[1].dwStyle &= ~WS_TABSTOP;
    DialogTemplate t = Template(controls, 4);
    HWND modeless = CreateMainWindowIndirectParam(&t, owner_, TestDialogProc, 0);
    ASSERT_NE(modeless, HWND_INVALID);
    // The controls were made once, by the constructor.
    int count = 0;
    for (HWND c = WinRecord(modeless)->firstChild; c; c = WinRecord(c)->nextSibling) ++count;
    EXPECT_EQ(count, 4);
    EXPECT_EQ(mg_EndDialog(modeless, 1), 0);  // no result slot

    EXPECT_EQ(mg_GetDlgCtrlID(mg_GetDlgItem(modeless, 3)), 3);
    EXPECT_EQ(mg_GetDlgItem(modeless, 99), 0u);
    EXPECT_EQ(mg_GetDlgCtrlID(0), -1);
    EXPECT_EQ(mg_SendDlgItemMessage(modeless, 99, MSG_GETDLGCODE, 0, 0), -1);

    struct Number {
        const char* text;
        UINT value;
        BOOL ok;
    } const numbers[] = {{"0x1F", 31, 1}, {"017", 15, 1}, {"42", 42, 1}, {"", 0, 0}, {"abc", 0, 0}};
    for (const Number& n : numbers) {
        ASSERT_TRUE(mg_SetDlgItemText(modeless, 1, n.text));
        BOOL ok = 7;
        EXPECT_EQ(mg_GetDlgItemInt(modeless, 1, &ok, FALSE), n.value) << n.text;
        EXPECT_EQ(ok, n.ok) << n.text;
    }
    EXPECT_TRUE(mg_SetDlgItemInt(modeless, 1, 123, FALSE));
    char buffer[16];
    EXPECT_EQ(mg_GetDlgItemText(modeless, 1, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "123");
    int len = 0;
    char* copy = GetDlgItemText2(modeless, 2, &len);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(len, 6);
    EXPECT_STREQ(copy, "Cancel");
    std::free(copy);

    mg_CheckDlgButton(modeless, 3, 1);
    EXPECT_EQ(mg_IsDlgButtonChecked(modeless, 3), 1);
    mg_CheckRadioButton(modeless, 4, 4, 4);
    EXPECT_EQ(mg_IsDlgButtonChecked(modeless, 4), 1);
    EXPECT_EQ(mg_IsDlgButtonChecked(modeless, 99), -1);

    // Tab items: the first tab stop, and wrapping past the one without it.
    EXPECT_EQ(mg_GetNextDlgTabItem(modeless, 0, FALSE), mg_GetDlgItem(modeless, 1));
    EXPECT_EQ(mg_GetNextDlgTabItem(modeless, mg_GetDlgItem(modeless, 1), FALSE), mg_GetDlgItem(modeless, 3));
    EXPECT_EQ(mg_GetNextDlgTabItem(modeless, 0, TRUE), mg_GetDlgItem(modeless, 4));

    // The default push button moves by message; the flag makes it answer 0x100.
    EXPECT_EQ(mg_SendMessage(modeless, MSG_GETDEFPUSHBUTTON, 0, 0), 0);
    EXPECT_EQ(GetFirstPushButton(modeless), mg_GetDlgItem(modeless, 1));
    EXPECT_EQ(mg_SendMessage(modeless, MSG_SETDEFPUSHBUTTON, 2, 0), 0);
    EXPECT_EQ(mg_SendMessage(modeless, MSG_GETDEFPUSHBUTTON, 0, 0), 2);
    EXPECT_EQ(mg_SendMessage(modeless, MSG_SETDEFPUSHBUTTON, 1, 0), static_cast<LRESULT>(mg_GetDlgItem(modeless, 2)));
    EXPECT_EQ(mg_SendMessage(modeless, MSG_GETDEFPUSHBUTTON, 0, 0), 1);
    EXPECT_EQ(mg_SendMessage(modeless, MSG_ISDIALOG, 0, 0), 1);

    EXPECT_EQ(DestroyMainWindowIndirect(modeless), 1);
    EXPECT_FALSE(mg_IsWindow(modeless));
}

TEST_F(DialogTest, ScreenshotOfADialogWithButtons) {
    // On the auxiliary output drawing lands in the host window's picture.
    const int saved = g_CurOutput;
    g_CurOutput = g_AuxOutput.load();
    CtrlTemplate controls[] = {Button(1, "OK", 20), Button(2, "Cancel", 160),
                               Button(3, "", 300, BS_FLATBUTTON | BS_LAYOUT_TAB)};
    controls[2].w = 60;
    DialogTemplate t = Template(controls, 3);
    t.x = 60, t.y = 40, t.w = 420, t.h = 220;
    const std::string path = std::string(testing::TempDir()) + "dialog_buttons_" + std::to_string(getpid()) + ".png";
    struct Probe {
        int id;  // 0: the dialog's client area
        int dx, dy;
        uint32_t rgb;
    } const probes[] = {
        {0, 30, 30, 0xFFFFFF},    // the dialog's background
        {1, 8, 14, 0xFFFFFF},     // the push buttons' white face,
        {1, 0, 14, 0x2464D2},     // the focused one's outline in the accent
        {2, 8, 14, 0xFFFFFF},
        {2, 0, 14, 0xC8C8CE},     // the other's grey
        {3, 0, 10, 0xCCCCCC},     // the tab-like flat button's grey outline
        {3, 30, 10, 0xFFFFFF},    // and its white inside
    };
    bool shot = false;
    g_script.onInit = [](HWND d) { mg_PostMessage(d, kStep, 0, 0); };
    g_script.onStep = [&](HWND d) {
        UpdateWindowNow(d);
        shot = HostWaitShown(10000) && HostWriteScreenshot(path.c_str());
        for (const Probe& p : probes) {
            int x = p.dx, y = p.dy;
            if (p.id) {
                Rect rc;
                mg_GetWindowRect(mg_GetDlgItem(d, p.id), &rc);
                x += rc.left;
                y += rc.top;
            }
            mg_ClientToScreen(d, &x, &y);
            uint32_t rgb = 0;
            ASSERT_TRUE(PngPixelAt(path, x, y, &rgb));
            EXPECT_EQ(rgb, p.rgb) << "control " << p.id << " at " << x << "," << y;
        }
        mg_EndDialog(d, 1);
    };
    EXPECT_EQ(Run(t), 1);
    g_CurOutput = saved;
    EXPECT_TRUE(shot);
    std::remove(path.c_str());
}

}  // namespace
