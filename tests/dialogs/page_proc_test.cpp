// The default page procedure inside a dialog: Esc reaches the dialog's
// cancel item, Enter the page's default push button, arrows move the focus
// among the page's controls, and a key-owning child keeps its keys.
#include "page_proc.h"

#include <gtest/gtest.h>

#include <vector>

#include "button.h"
#include "dialog.h"
#include "message.h"
#include "property_sheet.h"
#include "support/gui_window_support.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Each test opens a modal dialog around a one-page property sheet and makes its checks from inside
// that dialog's message handling. Run stores a step function and blocks; DialogProc adds the page
// on MSG_INITDIALOG, then posts kStep, whose handler calls the step with the dialog's handle. A
// step has to bring about the dialog's end, by a key or by mg_EndDialog, or Run does not return.
// The dialog's result is what the test compares, while g_pageCommands holds the commands that
// reached the page.
constexpr UINT kStep = 0x5200;
constexpr int kSheetId = 50;

std::vector<WPARAM> g_pageCommands;
void (*g_step)(HWND dialog) = nullptr;

LRESULT PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // The whole wParam is kept, notification code in the high word, so an entry of exactly 7 means
    // control 7 with code 0.
    if (message == MSG_COMMAND) g_pageCommands.push_back(wParam);
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_INITDIALOG: {
            static CtrlTemplate controls[] = {
                {"button", STYLE_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 10, 150, 30, 5, "check", 0, 0},
                {"button", STYLE_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 50, 150, 30, 6, "push", 0, 0},
                {"button", STYLE_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 90, 150, 30, 7, "apply", 0, 0},
            };
            DialogTemplate page{};
            page.caption = "page";
            page.controlnr = 3;
            page.controls = controls;
            HWND sheet = mg_GetDlgItem(hDlg, kSheetId);
            mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(PageProc));
            // Posted, not sent, so the step runs after MSG_INITDIALOG has returned, with the page
            // already added.
            mg_PostMessage(hDlg, kStep, 0, 0);
            return 1;
        }
        case kStep:
            if (g_step) g_step(hDlg);
            return 0;
        default:
            return DefaultDialogProc(hDlg, message, wParam, lParam);
    }
}

// Controls 5 to 7 are children of the page, not of the dialog, so steps need this handle to look
// them up.
HWND PageOf(HWND hDlg) {
    return static_cast<HWND>(mg_SendDlgItemMessage(hDlg, kSheetId, PROPSHEET_GETACTIVEPAGE, 0, 0));
}

class PageProcTest : public GuiSuiteTest {
protected:
    // The list is global, so commands from an earlier test would otherwise be counted here.
    void SetUp() override { g_pageCommands.clear(); }
    // A plain function pointer: step lambdas cannot capture and must reach everything through the
    // dialog handle.
    int Run(void (*step)(HWND)) {
        g_step = step;
        CtrlTemplate controls[] = {
            {"propsheet", STYLE_VISIBLE | PSS_NOTAB, 10, 10, 400, 200, kSheetId, "", 0, 0},
            {"button", STYLE_VISIBLE | WS_TABSTOP, 300, 0, 100, 36, 2, "Cancel", 0, 0},
        };
        DialogTemplate t{};
        t.dwStyle = STYLE_VISIBLE | STYLE_CAPTION | STYLE_BORDER;
        t.x = 100, t.y = 100, t.w = 500, t.h = 360;
        t.caption = "pages";
        t.controlnr = 2;
        t.controls = controls;
        return mg_DialogBoxIndirectParam(&t, 0, DialogProc, 0);
    }
};

TEST_F(PageProcTest, EscOnAPageEndsTheDialogWithItsCancelItem) {
    EXPECT_EQ(Run([](HWND d) {
                  HWND page = PageOf(d);
                  SetFocusChild(mg_GetDlgItem(page, 5));
                  EXPECT_EQ(GetPageHostWindow(page), d);
                  // Key code 1 is Esc. The expected result, 2, is the Cancel button's id.
                  mg_PostMessage(d, MSG_KEYDOWN, 1, 0);
              }),
              2);
}

TEST_F(PageProcTest, EnterAndArrowsOnAPage) {
    EXPECT_EQ(Run([](HWND d) {
                  HWND page = PageOf(d);
                  // Button 7 becomes the page's default push button.
                  EXPECT_EQ(mg_SendMessage(page, MSG_SETDEFPUSHBUTTON, 7, 0), 0);
                  EXPECT_EQ(mg_SendMessage(page, MSG_GETDEFPUSHBUTTON, 0, 0), 7);
                  SetFocusChild(mg_GetDlgItem(page, 5));
                  // Enter on the check box commands the default push button.
                  mg_SendMessage(d, MSG_KEYDOWN, 28, 0);
                  EXPECT_EQ(g_pageCommands, (std::vector<WPARAM>{7}));
                  // Down moves on to the push button; Enter there is the button's own.
                  mg_SendMessage(d, MSG_KEYDOWN, 108, 0);
                  EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, 6));
                  mg_SendMessage(d, MSG_KEYDOWN, 28, 0);
                  EXPECT_TRUE(mg_SendMessage(mg_GetDlgItem(page, 6), BUTTON_GETSTATE, 0, 0) & BST_PUSHED);
                  mg_SendMessage(d, MSG_KEYUP, 28, 0);
                  // Still the single entry from the check box: Enter on button 6 did not command
                  // default button 7 again.
                  EXPECT_EQ(g_pageCommands.size(), 1u);
                  // Tab is swallowed; the dialogs' own 178 is not a page key.
                  EXPECT_EQ(mg_SendMessage(page, MSG_KEYDOWN, 15, 0), 0);
                  mg_SendMessage(d, MSG_KEYDOWN, 178, 0);
                  EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, 6));
                  // 3 differs from the cancel item's 2, so an early cancel cannot pass for a
                  // completed step.
                  mg_EndDialog(d, 3);
              }),
              3);
}

}  // namespace
