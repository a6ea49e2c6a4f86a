// The set-up wizard's frame: the step indicator on the banner, the page
// container and the way out.
#include "app/maintenance/setup_wizard.h"

#include <cstdio>

#include "app/kit/draw_helpers.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/wizard_camera_page.h"
#include "app/maintenance/wizard_disk_page.h"
#include "app/maintenance/wizard_network_page.h"
#include "app/maintenance/wizard_password_page.h"
#include "app/maintenance/wizard_platform_page.h"
#include "app/maintenance/wizard_time_page.h"
#include "app_services.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "gui.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "static.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs a full-screen dialog that shows six numbered steps across a banner and one property sheet
// page per step below it. gui_wizard_on_init builds the controls and stores the dialog in
// g_wizard_hwnd; gui_wizard_step then uses that handle to repaint the indicator and switch the
// page, and does nothing once ClearSlot has reset it. The step number doubles as control id
// offset, table index and page index, so these must stay in the same order. The close button, Esc
// and a page's own close button meet in Leave, which asks before it closes.
HWND g_wizard_hwnd = HWND_INVALID;

namespace {

using K = layout::wizard;

// These index g_wizard_bitmaps, so the order must match kPictureKeys. The three confirm faces must
// stay adjacent in this order, because gui_wizard_guide_text reaches them as kConfirm + state - 1.
enum : int {
    kExit, kExitHilite, kBack, kCurrent, kDone, kToCome, kBand, kConfirm, kConfirmHilite, kConfirmDisabled,
    kPictureCount
};
// Matched to the enum by position alone: guide_confirm_bmp is entry 7, which is kConfirm. A
// picture added in one place needs the same slot in the other.
const SheetPicture kPictureKeys[kPictureCount] = {
    K::wizardwin_exit_bmp, K::wizardwin_exit_hi_bmp, K::wizard_bk_bmp,        K::wizard_cursel_bmp,
    K::wizard_select_bmp,  K::wizard_unselect_bmp,   K::wizard_crossband_bmp, K::guide_confirm_bmp,
    K::guide_confirm_hi_bmp, K::guide_confirm_dis_bmp};
// Controls and page buttons are handed addresses inside this array, so it has to outlive the
// dialog's windows.
Bitmap g_wizard_bitmaps[kPictureCount];

// Bits 10, 12 and 13. One of them being set is enough, since the test is for a non-zero result.
constexpr uint32_t kPlatformBits = 0x3400;  // any platform access type

// The step indicator's rows, made by the create step (a hidden platform step
// makes nothing and moves the password step into its place).
const SheetCtrl kClose{K::wizard_close, WIZARD_CLOSE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN,
                       {kExit, kExitHilite}};
const SheetCtrl kTitle{K::wizard_title, WIZARD_TITLE, "static", ST_TEXT_VCENTER, EX_TITLE_TEXT, LOOK_BANNER_TEXT};
const SheetCtrl kContainer{K::wizard_propheet, WIZARD_PAGES, "propsheet", ST_TABS_SCROLLING_PLAIN, EX_NONE};

// The id is the base plus the step, which lets StepClicked get the step back by subtraction. The
// picture starts as "to come" until gui_wizard_step gives it its real face.
constexpr SheetCtrl Picture(SheetKey key, int step) {
    return {key, WIZARD_STEP_PICTURE + step, "static", ST_PICTURE_NOTIFY, EX_TRANSPARENT, LOOK_PLAIN, {kToCome}, {}, -1,
            true};
}
// Made without text: the number shown depends on whether the platform step exists, so
// gui_wizard_on_init writes it.
constexpr SheetCtrl Number(SheetKey key, int step) {
    return gui_field(key, WIZARD_STEP_NUMBER + step, "static", ST_TEXT_CENTRED_LINE, EX_TRANSPARENT);
}
constexpr SheetCtrl StepTitle(SheetKey key, int step) {
    return {key, WIZARD_STEP_TITLE + step, "static", ST_TEXT_CENTRED, EX_TRANSPARENT};
}
// Bands count from 1, unlike steps: band 1 gets id WIZARD_BAND and band 5 gets WIZARD_BAND + 4.
constexpr SheetCtrl Band(SheetKey key, int n) {
    return {key, WIZARD_BAND + n - 1, "static", ST_PICTURE, EX_TRANSPARENT, LOOK_PLAIN, {kBand}, {}, -1, true};
}
// Indexed by step. Shift also relies on entries 0 and 1 being neighbouring steps, from which it
// measures the spacing.
const SheetCtrl kPictures[WIZARD_STEP_COUNT] = {Picture(K::page1_bk, 0), Picture(K::page2_bk, 1),
                                                Picture(K::page3_bk, 2), Picture(K::page4_bk, 3),
                                                Picture(K::page5_bk, 4), Picture(K::page6_bk, 5)};
const SheetCtrl kNumbers[WIZARD_STEP_COUNT] = {Number(K::page1_text, 0), Number(K::page2_text, 1),
                                               Number(K::page3_text, 2), Number(K::page4_text, 3),
                                               Number(K::page5_text, 4), Number(K::page6_text, 5)};
const SheetCtrl kTitles[WIZARD_STEP_COUNT] = {StepTitle(K::title1_text, 0), StepTitle(K::title2_text, 1),
                                              StepTitle(K::title3_text, 2), StepTitle(K::title4_text, 3),
                                              StepTitle(K::title5_text, 4), StepTitle(K::title6_text, 5)};
// A band joins two neighbouring steps, hence one fewer than there are steps.
const SheetCtrl kBands[WIZARD_STEP_COUNT - 1] = {Band(K::cross_band1, 1), Band(K::cross_band2, 2),
                                                 Band(K::cross_band3, 3), Band(K::cross_band4, 4),
                                                 Band(K::cross_band5, 5)};

// The left edge of the key's layout rectangle. A missing key also gives 0, so Shift checks that
// both keys exist before it subtracts.
int KeyX(SheetKey key) {
    int x = 0, y = 0, w = 0, h = 0;
    return gui_res_rect(key.section, key.name, &x, &y, &w, &h) ? x : 0;
}
// The x distance from step 1's control of a kind to step 2's, 0 when either is missing.
int Shift(const SheetCtrl* rows) {
    // Only the existence of the two rectangles matters here; the values read are overwritten and
    // dropped.
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(rows[0].key.section, rows[0].key.name, &x, &y, &w, &h) ||
        !gui_res_rect(rows[1].key.section, rows[1].key.name, &x, &y, &w, &h))
        return 0;
    // With step 1 at x 100 and step 2 at x 260 this gives 160, the width of one slot.
    return KeyX(rows[1].key) - KeyX(rows[0].key);
}

// Creates the control at its layout place, then moves it left by shift with its size unchanged.
// With a shift of 160, a control laid out at x 900 ends up at 740, one slot earlier if the steps
// are evenly spaced.
void MakeShifted(HWND dialog, const SheetCtrl& row, int shift) {
    const HWND control = gui_sheet_create_row(dialog, row, g_wizard_bitmaps);
    if (!gui_window_valid(control) || shift == 0) return;
    Rect r{};
    mg_GetWindowRect(control, &r);
    mg_MoveWindow(control, r.left - shift, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

// The pages in the order of the steps, each with the dialog as its data.
struct StepPage {
    const SheetDef* def;
    WNDPROC proc;
};
// The place in this table becomes the page index in the container, and gui_wizard_step sends the
// step as that index. The platform page is added even when its step is hidden, so the password
// page keeps index 5.
const StepPage kPages[] = {
    {&g_wizard_time_sheet, gui_wizard_time_proc},         {&g_wizard_netset_sheet, gui_wizard_netset_proc},
    {&g_wizard_disk_sheet, gui_wizard_disk_proc},         {&g_wizard_camera_sheet, gui_wizard_camera_proc},
    {&g_wizard_platform_sheet, gui_wizard_platform_proc}, {&g_wizard_passwd_sheet, gui_wizard_passwd_proc},
};
// Catches a missing or surplus page, but not two pages in the wrong order.
static_assert(sizeof kPages / sizeof *kPages == WIZARD_STEP_COUNT, "a page for every step");

void gui_wizard_add_pages(HWND container, HWND dialog) {
    for (const StepPage& p : kPages) gui_sheet_add_page(container, *p.def, p.proc, reinterpret_cast<DWORD_PTR>(dialog));
}

// Ids without a control are passed over, which is the normal case for a hidden platform step.
void SetColor(HWND dialog, int id, LookColor color) {
    const HWND control = gui_sheet_ctrl(dialog, id);
    if (gui_window_valid(control)) gui_ctrl_text_color(control, gui_look_pixel(color));
}

void gui_wizard_on_init(HWND dialog) {
    // Stored before anything else, because gui_wizard_step finds the dialog only through this
    // handle.
    g_wizard_hwnd = dialog;
    gui_sheet_create_row(dialog, kClose, g_wizard_bitmaps);
    gui_sheet_create_row(dialog, kTitle, g_wizard_bitmaps);
    SetColor(dialog, WIZARD_TITLE, COLOR_TEXT_BANNER);
    // Read once, so that the step loop and the number of bands below agree.
    const bool platform = gui_wizard_platform_allowed();
    int pictureShift = 0, numberShift = 0, titleShift = 0;
    // Counts the steps shown, not the step indexes: without the platform step, the password step
    // has index 5 and shows "5"; with it, the same step shows "6".
    int number = 1;
    for (int i = 0; i < WIZARD_STEP_COUNT; i++) {
        // The shifts stay 0 up to this point, so only the steps after the hidden one move left.
        if (i == WIZARD_STEP_PLATFORM && !platform) {
            pictureShift = Shift(kPictures);
            numberShift = Shift(kNumbers);
            titleShift = Shift(kTitles);
            continue;
        }
        MakeShifted(dialog, kPictures[i], pictureShift);
        MakeShifted(dialog, kNumbers[i], numberShift);
        MakeShifted(dialog, kTitles[i], titleShift);
        // Twelve bytes hold the longest 32-bit int: a sign, ten digits and the terminator.
        char text[12];
        std::snprintf(text, sizeof text, "%d", number++);
        gui_ctrl_set_text(dialog, WIZARD_STEP_NUMBER + i, text);
        SetColor(dialog, WIZARD_STEP_NUMBER + i, COLOR_TEXT_LIGHT);
    }
    // Five bands for six steps, four for five: the last one would lead to a slot that is now
    // empty.
    const int bands = platform ? WIZARD_STEP_COUNT - 1 : WIZARD_STEP_COUNT - 2;
    for (int n = 0; n < bands; n++) gui_sheet_create_row(dialog, kBands[n], g_wizard_bitmaps);

    const HWND container = gui_sheet_create_row(dialog, kContainer, g_wizard_bitmaps);
    if (gui_window_valid(container)) gui_wizard_add_pages(container, dialog);
}

void FirstStep(HWND) { gui_wizard_step(WIZARD_STEP_TIME); }

// Compares first, so that releasing one dialog cannot wipe the handle of another that has taken
// the slot.
void ClearSlot(HWND dialog) {
    if (g_wizard_hwnd == dialog) g_wizard_hwnd = HWND_INVALID;
}

void gui_wizard_erase_bk(HWND dialog, HDC hdc, const Rect* rect) {
    gui_look_fill_banner(hdc, rect, dialog, COLOR_DIALOG, &g_wizard_bitmaps[kBack]);
}

// A click jumps straight to the step, forwards or backwards, without passing through the pages
// between.
void StepClicked(HWND, int id) { gui_wizard_step(id - WIZARD_STEP_PICTURE); }

// Ends the wizard dialog for output after a yes to "guideexit" over owner.
int Leave(int output, HWND owner, HWND dialog) {
    const int answer = gui_msgbox_ask_key(layout::commons::guideexit.name, owner, layout::commons::SECTION);
    // A negative answer means the question could not be shown; it becomes 0 and, like a refusal,
    // leaves the wizard open.
    if (answer != IDYES) return answer < 0 ? 0 : answer;
    if (output == g_MainOutput || output == g_AuxOutput) gui_output_mode_set(output, 0);
    // The time page may have changed the date format: what counts is what
    // the back end holds.
    gui_output_ctx_select(output);
    // The context was switched to output just before, so the read that refreshes g_vout_cfg is
    // made for that output.
    sc_if_get_vout_cfg(&g_vout_cfg);
    g_date_format = g_vout_cfg.date_format;
    // Sent rather than queued, so the dialog has handled the message before the answer is
    // returned.
    mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
    return answer;
}

// Answered whatever the code: the default procedure would end the dialog on
// its cancel id.
LRESULT gui_wizard_exit(HWND dialog, const SheetCmd& cmd) {
    if (cmd.code == BUTTON_N_CLICKED) Leave(g_CurOutput, dialog, dialog);
    return 0;
}

// The last value of the second row ends an id range, so one row serves all six step pictures.
const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_exit},
    {WIZARD_STEP_PICTURE, STATIC_N_CLICKED, StepClicked, WIZARD_STEP_PICTURE + WIZARD_STEP_COUNT - 1},
};

// Esc is the dialog's cancel, its close button: it asks too (the kit would
// end the sheet without a word).
void EscAsks(HWND dialog, int) { Leave(g_CurOutput, dialog, dialog); }
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CALLS, EscAsks}};

// The controls come from gui_wizard_on_init instead of a row table, because the platform step may
// be absent. FirstStep needs those controls and the stored handle, so it belongs to the later init
// step.
const SheetDef kSheet = SheetDef(K::win_wizard, SHEET_MODAL, SHEET_FULL_SCREEN)
                            .styled(ST_SHEET, EX_DIALOG)
                            .close_code_in_data()
                            .bitmaps(kPictureKeys, g_wizard_bitmaps)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_wizard_on_init)
                            .on_init(FirstStep)
                            .on_release(ClearSlot)
                            .on_erase(gui_wizard_erase_bk)
                            .keys(kKeys);

}  // namespace

int gui_wizard_open(HWND owner) { return gui_sheet_open(kSheet, gui_wizard_proc, owner); }

LRESULT gui_wizard_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

// Without ability data the step counts as not offered. For example, net_flags 0x0400 shows it,
// while 0x0800 shares no bit with the mask and hides it.
bool gui_wizard_platform_allowed(void) { return g_device_ability && (g_device_ability->net_flags & kPlatformBits) != 0; }

// Uses the same test as gui_wizard_on_init, so Next cannot land on a step the indicator leaves
// out.
int gui_wizard_step_after_camera(void) {
    return gui_wizard_platform_allowed() ? WIZARD_STEP_PLATFORM : WIZARD_STEP_PASSWORD;
}
int gui_wizard_step_before_password(void) {
    return gui_wizard_platform_allowed() ? WIZARD_STEP_PLATFORM : WIZARD_STEP_CAMERA;
}

// Step 2, for example, makes steps 0 and 1 done, 2 current and 3 to 5 to come. A value outside 0
// to 5 still repaints the indicator but leaves the page as it is, since no i equals it.
void gui_wizard_step(int step) {
    const HWND dialog = g_wizard_hwnd;
    if (!gui_window_valid(dialog)) return;
    for (int i = 0; i < WIZARD_STEP_COUNT; i++) {
        const int face = i < step ? kDone : i == step ? kCurrent : kToCome;
        const HWND picture = gui_sheet_ctrl(dialog, WIZARD_STEP_PICTURE + i);
        if (gui_window_valid(picture))
            mg_SendMessage(picture, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_wizard_bitmaps[face]), 0);
        // The number of a done step and of the current one share a colour; only the current step's
        // title is lit.
        SetColor(dialog, WIZARD_STEP_NUMBER + i, i <= step ? COLOR_TOPBAR : COLOR_TEXT_LIGHT);
        SetColor(dialog, WIZARD_STEP_TITLE + i, i == step ? COLOR_TEXT_LIGHT : COLOR_TEXT_BANNER);
        if (i == step) gui_ctrl_send(dialog, WIZARD_PAGES, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(step), 0);
        // Picture, number and title are transparent, so each is redrawn with its background erased
        // to clear what was there before.
        for (int id : {WIZARD_STEP_PICTURE + i, WIZARD_STEP_NUMBER + i, WIZARD_STEP_TITLE + i}) {
            const HWND control = gui_sheet_ctrl(dialog, id);
            if (gui_window_valid(control)) mg_InvalidateRect(control, nullptr, TRUE);
        }
    }
}

// The page's parent is the container and the container's parent is the dialog, which is the window
// to close. The question itself is asked over the page.
int gui_wizard_page_exit(int output, HWND page) {
    const HWND container = mg_GetParent(page);
    return Leave(output, page, gui_window_valid(container) ? mg_GetParent(container) : HWND_INVALID);
}

LRESULT gui_wizard_on_page_close(HWND page, const SheetCmd&) {
    gui_wizard_page_exit(g_MainOutput, page);
    return 0;
}

void gui_wizard_page_paint_bk(HWND page, HDC hdc, const Rect* rect, const char* section, LookColor line) {
    const EraseDC erase(page, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_PAGE));
    // The whole client area is filled first; the dividing line is then drawn on top and would be
    // lost in the other order.
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
    int x = 0, y = 0, w = 0, h = 0;
    // A section without a "divline" entry simply gets no line.
    if (gui_res_rect(section, "divline", &x, &y, &w, &h)) {
        SetBrushColor(erase.hdc(), gui_look_pixel(line));
        FillBox(erase.hdc(), x, y, w, h);
    }
}

// The step buttons' looks: the confirming one wears the primary's faces
// and white text in every state but disabled (the disabled grey reads on
// the pale accent); the others are secondaries, dark text on white whether
// highlighted or not, the highlight a ring. So the page shows its one
// primary wherever the focus is.
void gui_wizard_guide_text(HWND page, const int* ids, int count, int confirm) {
    // Pages may list buttons they did not create; these are skipped. If confirm is not among the
    // ids, no button becomes the primary.
    for (int i = 0; i < count; i++) {
        const HWND button = gui_sheet_ctrl(page, ids[i]);
        if (!gui_window_valid(button)) continue;
        const bool primary = ids[i] == confirm;
        const LookColor text = primary ? COLOR_TEXT_LIGHT : COLOR_TEXT;
        // Normal and highlighted text get the same colour, so gaining the highlight does not
        // change the caption.
        SetWindowElementColorEx(button, WEC_FC_CONTROL_NORMAL, gui_look_pixel(text));
        SetWindowElementColorEx(button, WEC_FC_CONTROL_HILITE, gui_look_pixel(text));
        if (!primary) continue;
        for (int state = 1; state <= 3; state++) {
            // States 1, 2 and 3 take kConfirm, kConfirmHilite and kConfirmDisabled. A picture
            // without pixel data is not set, and the button keeps the face it had for that state.
            Bitmap* face = &g_wizard_bitmaps[kConfirm + state - 1];
            if (face->bmBits) SetWindowStateBitmap(button, face, 0, state);
        }
        mg_InvalidateRect(button, nullptr, TRUE);
    }
}
