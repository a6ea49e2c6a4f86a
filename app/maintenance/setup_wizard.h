// The set-up wizard: a full-screen dialog that walks through the time,
// network, disk, camera, platform access and password pages in that order,
// with its steps pictured across the top. Start-up runs it when the GUI
// settings ask for it; it ends only through a close button and its question.
#pragma once

#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "mg_types.h"
#include "rect.h"

enum WizardId {
    WIZARD_CLOSE = 2,             // the dialog's close button; a page's close button too
    WIZARD_SAVE = 4098,           // the password page's save button
    WIZARD_NEXT = 4112,
    WIZARD_PREVIOUS = 4113,
    WIZARD_PAGES = 4101,          // the page container
    WIZARD_TITLE = 12560,
    WIZARD_STEP_PICTURE = 12816,  // + step
    WIZARD_STEP_NUMBER = 12832,   // + step
    WIZARD_BAND = 12848,          // + connector - 1
    WIZARD_STEP_TITLE = 12864,    // + step
};

enum WizardStep {
    WIZARD_STEP_TIME,
    WIZARD_STEP_NETWORK,
    WIZARD_STEP_DISK,
    WIZARD_STEP_CAMERA,
    WIZARD_STEP_PLATFORM,
    WIZARD_STEP_PASSWORD,
    WIZARD_STEP_COUNT
};

// The open wizard, or HWND_INVALID.
extern HWND g_wizard_hwnd;

// Runs the wizard modally over owner; its end code (0 when left through the
// close question).
int gui_wizard_open(HWND owner);
LRESULT gui_wizard_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows step (0..5): the pictures, numbers and titles of the steps done, the
// current one and those to come, and its page. Nothing without a wizard.
void gui_wizard_step(int step);
// A page's close button: asks "guideexit" over the page and, on yes, ends the
// wizard for output. The box's answer (0 when the question is missing).
int gui_wizard_page_exit(int output, HWND page);
// The same as a command row of a page, answered so that the cancel id goes
// no further: {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_on_page_close}.
LRESULT gui_wizard_on_page_close(HWND page, const SheetCmd& cmd);

// The device offers at least one platform access type: the platform step is shown.
bool gui_wizard_platform_allowed(void);
// The step after the camera page and before the password page: the platform
// step when it is shown, else the password (or camera) step.
int gui_wizard_step_after_camera(void);
int gui_wizard_step_before_password(void);

// A page's background: the page's white, and the rectangle of "divline" of
// section in the role's colour.
void gui_wizard_page_paint_bk(HWND page, HDC hdc, const Rect* rect, const char* section, LookColor line);
// The step buttons' looks: confirm (Next, or the last step's Save) is the
// page's primary, the other buttons secondaries.
void gui_wizard_guide_text(HWND page, const int* ids, int count, int confirm);
