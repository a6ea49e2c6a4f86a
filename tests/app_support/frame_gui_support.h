// The running GUI the application's sheet tests share: the toolkit started from the
// repository's resource tree, the application's page table and common
// bitmaps, and a full-screen owner standing in for the main window.
//
// Modal sheets run their own message loop on the test thread, so a test
// hands its checks to Inside() before it opens one: each step runs, in
// order, from within the next loop that dispatches the owner's messages.
//
//   Inside([] { EXPECT_NE(g_allwin_hwnd, HWND_INVALID); EndSheet(g_allwin_hwnd); });
//   gui_allwin_open(Owner());
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "rect.h"
#include "support/gui_window_support.h"

class FrameGuiSuite : public GuiSuiteTest {
public:
    // Queues a step to run inside the next modal loop on this thread.
    static void Inside(std::function<void()> step);
    // From another thread: runs call on the GUI's thread, inside whichever
    // loop dispatches there (a sheet's, a dialog's it opened, a pump), and
    // returns once it has run. On the GUI's thread itself it runs at once.
    static void OnGuiThread(const std::function<void()>& call);

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The owner of the sheets (also g_main_hwnd while a test runs).
    static HWND Owner() { return owner_; }
    // Makes output (g_MainOutput, or g_AuxOutput: the 720x576 screen and
    // the sections of its configuration) the current one, with the owner
    // made again full-screen on it; TearDown moves back.
    static void UseScreenOf(int output);
    // Queues a step that runs once ready() holds, inside whichever loop then
    // runs (a sheet that opens later); fails the test if it never does,
    // unless it is not required (a helper that waits for what may come).
    static void InsideWhen(std::function<bool()> ready, std::function<void()> step, int seconds = 20,
                           bool required = true);
    // Fails the test, and ends the sheets still open, if the active sheet
    // has not closed within seconds: a hand (an input script) that missed
    // leaves no sheet waiting for ever. Nothing is said if it closed.
    static void GuardActiveSheet(int seconds = 60);
    // The texts of the active window's controls (a message box's message
    // among them).
    static std::vector<std::string> ActiveTexts();
    // Presses button (IDOK, IDYES, IDNO) of the active message box; what it
    // showed.
    static std::vector<std::string> AnswerActiveBox(int button);
    // Dispatches what this thread's queue holds, paints included.
    static void Pump();
    // Pumps until done() holds or seconds pass; whether it held.
    static bool PumpUntil(const std::function<bool()>& done, int seconds = 10);
    // Ends a modal sheet with the code (nothing when it is gone).
    static void EndSheet(HWND sheet, int code = 0);

private:
    static void OpenOwner();
    static void CloseOwner();
    static inline HWND owner_ = HWND_INVALID;
    static inline bool moved_ = false;  // by UseScreenOf, away from the main output
};

// A key of a window section written for a test: its caption in English,
// and in Chinese (GB2312 bytes) where that one differs.
struct LayoutKey {
    const char* name;
    int x, y, w, h;
    const char* caption;
    const char* chinese = nullptr;
};
// The text of a window section as the layout generator writes it.
std::string LayoutSection(const char* name, std::initializer_list<LayoutKey> keys);

// Window sections added to the running layout while it lives: the screen
// configuration is copied with them to a temporary file and the resource
// database loaded from it; the old configuration comes back after.
class LayoutOverlay {
public:
    LayoutOverlay(const std::string& sections, int count);
    ~LayoutOverlay();
    LayoutOverlay(const LayoutOverlay&) = delete;
    LayoutOverlay& operator=(const LayoutOverlay&) = delete;
    bool ok() const { return ok_; }

private:
    std::string dir_, oldPath_;
    bool held_ = false, ok_ = false;
};

// A control of a window as the window makes it: its id, its style word and,
// unless kExUnchecked, its extended style. The shown, enabled and child
// bits are not compared (the window's state and the toolkit set them), nor
// the bits the classes add of themselves: a button's tip and see-through
// bits, a page sheet's own; classAdds names further bits the control's
// class adds (a label's notify bit, a list view's tips), left out on both
// sides.
constexpr DWORD kExUnchecked = ~0u;
struct PrintedStyle {
    int id;
    DWORD style;
    DWORD exStyle = kExUnchecked;
    DWORD classAdds = 0;
};
// Checks each control of owner (by gui_sheet_ctrl) against its row.
void ExpectPrintedStyles(HWND owner, std::initializer_list<PrintedStyle> rows);
