// The PTZ tip window.
#include "app/liveview/ptz_tip.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/liveview/layout_keys.h"
#include "button.h"
#include "dialog.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"

// Shows a help window with four pictures and their texts, a "notip" check box and an "ok" button.
// gui_ptztip_open records the owner and opens the sheet; the button and a right click both close
// it, and OnRelease then gives the input back to the owner. The check box state is kept in
// g_ptztip_off, outside the window, so it outlasts the close.
int32_t g_ptztip_off;
HWND g_ptztip_owner = HWND_INVALID;
HWND g_ptztip_hwnd = HWND_INVALID;

namespace {

using K = layout::ptztipwin;

// These indexes must match the order of kPictureKeys, as the rows use them to choose their
// pictures.
enum { kMouseDrag, kAutoFocus, kMouseFocus, kPreset, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::mousedrag_bmp, K::autofocus_bmp, K::mousefocus_bmp,
                                                  K::preset_bmp};
Bitmap g_pictures[kPictureCount];

// The heading, then each picture with its text, then "notip" and "ok".
const SheetCtrl kRows[] = {
    {K::presethead, PTZTIP_HEAD, "static", ST_TEXT, EX_TIP_HEAD, LOOK_TEXT_LIGHT},
    {K::mousedragbmp, PTZTIP_PICTURE, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kMouseDrag}, {},
     PLACE_FACE_SIZE, true},
    {K::mousedragtip, PTZTIP_TEXT, "static", ST_TEXT, EX_TRANSPARENT, LOOK_TEXT_LIGHT},
    {K::autofocusbmp, PTZTIP_PICTURE + 1, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kAutoFocus}, {},
     PLACE_FACE_SIZE, true},
    {K::autofocustip, PTZTIP_TEXT + 1, "static", ST_TEXT, EX_TRANSPARENT, LOOK_TEXT_LIGHT},
    {K::mousefocusbmp, PTZTIP_PICTURE + 2, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kMouseFocus}, {},
     PLACE_FACE_SIZE, true},
    {K::mousefocustip, PTZTIP_TEXT + 2, "static", ST_TEXT, EX_TRANSPARENT, LOOK_TEXT_LIGHT},
    {K::presetbmp, PTZTIP_PICTURE + 3, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kPreset}, {},
     PLACE_FACE_SIZE, true},
    {K::presettip, PTZTIP_TEXT + 3, "static", ST_TEXT, EX_TRANSPARENT, LOOK_TEXT_LIGHT},
    {K::notip, PTZTIP_NOTIP, "button", ST_CHECK, EX_NONE, LOOK_TEXT_LIGHT},
    {K::ok, PTZTIP_OK, "button", ST_PUSH_FIT, EX_FRAME_SIDES},
};

// The key pixel under the translucent fill, so that the video shows through.
void OnErase(HWND tip, HDC hdc, const Rect* rect) {
    // The order matters: the key colour goes down first and the tip's colour over it. Reversed,
    // the key would cover the tip's fill.
    gui_look_fill(hdc, rect, tip, COLOR_VIDEO_KEY);
    gui_look_fill(hdc, rect, tip, COLOR_TIP_WINDOW);
}

// Follows the box at every click, so clearing it again before closing sets the flag back to 0.
void OnNoTip(HWND tip, int id) { g_ptztip_off = gui_ctrl_checked(tip, id) ? 1 : 0; }

// The right button closes it as "ok" does.
LRESULT OnRightButton(HWND tip, WPARAM, LPARAM) {
    mg_SendMessage(tip, MSG_CLOSE, 0, 0);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_RBUTTONDOWN, OnRightButton}};

// Gone: the PTZ window it disabled takes the input again.
void OnRelease(HWND) {
    const HWND owner = g_ptztip_owner;
    // Does nothing when the owner is gone, is no main window or is already enabled, so a window
    // that was not disabled does not have its focus moved.
    if (!gui_window_valid(owner) || !IsMainWindow(owner) || mg_IsWindowEnabled(owner)) return;
    // Enabled first, then made active and given the focus, because a disabled window takes no
    // input.
    mg_SendMessage(owner, MSG_ENABLE, 1, 0);
    mg_SetActiveWindow(owner);
    SetFocusChild(owner);
}

const SheetCommand kCommands[] = {
    {PTZTIP_OK, NOTIFY_ANY, gui_sheet_close},
    {PTZTIP_NOTIP, NOTIFY_ANY, OnNoTip},
};

// The slot is the same variable that gui_ptztip_open fills, so the sheet code and the opener share
// one handle.
const SheetDef kSheet = SheetDef(K::win_ptztip, SHEET_MODELESS, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_SHEET_HIDDEN, EX_NONE)
                            .slot(&g_ptztip_hwnd)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_erase(OnErase)
                            .on_release(OnRelease)
                            .messages(kMessages);

}  // namespace

LRESULT gui_ptztip_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, hwnd, message, wParam, lParam);
}

HWND gui_ptztip_open(HWND owner) {
    // Stored before the sheet opens, so that OnRelease finds the right owner however soon the
    // window closes.
    g_ptztip_owner = owner;
    g_ptztip_hwnd = gui_sheet_open_modeless(kSheet, gui_ptztip_proc, owner);
    return g_ptztip_hwnd;
}
