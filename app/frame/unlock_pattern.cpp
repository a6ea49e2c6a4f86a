// The unlock sheet.
#include "app/frame/unlock_pattern.h"

#include <cstdio>
#include <cstring>

#include "app/frame/layout_keys.h"
#include "app/frame/pattern_engine.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "static.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

// A full-screen modal sheet that logs the administrator in by a pattern drawn over nine nodes.
// OnPointer hands presses, moves and releases to the gui_unlock_on_ functions, which feed the
// pattern engine and its shared g_pattern; the release sends the finished drawing through Verify
// to the back end. Two conditions hold back drawing: the busy flag of g_unlock_verify_req during
// the check, and the running PATTERN_TIMER after a refusal. The sheet ends through MSG_CLOSE,
// whose lParam carries the end code.
int g_unlock_wrong_count;
UnlockVerifyRequest g_unlock_verify_req;
Bitmap g_unlock_bitmaps[UNLOCK_BITMAP_COUNT];

namespace {

using K = layout::unlock;

// Positions in g_unlock_bitmaps, in the same order as kPictureKeys below; change both together.
enum : int { kNode, kNodeDrawn, kUser, kBackground, kUserChange, kUserChangeHilite };
const SheetPicture kPictureKeys[UNLOCK_BITMAP_COUNT] = {
    K::unlock_node_bmp, K::unlock_node_hover_bmp,  K::unlock_usr_bmp,
    K::unlock_bk_bmp,   K::unlock_user_change_bmp, K::unlock_user_change_hi_bmp,
};
constexpr int kAdministrator = 0;
constexpr int kPauseTicks = 10;  // a refused drawing stays a second

constexpr SheetFaces kNodeFace{kNode};
// Texts in white: the background is dark.
const SheetCtrl kRows[] = {
    {K::unlock_usr_bitmap, UNLOCK_USER_PICTURE, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, {kUser}},
    {K::unlock_usr, UNLOCK_USER, "static", ST_TEXT_CENTRED, EX_TITLE_TEXT, LOOK_TEXT_LIGHT},
    {K::unlock_tip, UNLOCK_TIP, "static", ST_TEXT_CENTRED, EX_TRANSPARENT, LOOK_TEXT_LIGHT, {}, {}, -1, true},
    {K::unlock_node1, UNLOCK_FIRST_NODE, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node2, UNLOCK_FIRST_NODE + 1, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node3, UNLOCK_FIRST_NODE + 2, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node4, UNLOCK_FIRST_NODE + 3, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node5, UNLOCK_FIRST_NODE + 4, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node6, UNLOCK_FIRST_NODE + 5, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node7, UNLOCK_FIRST_NODE + 6, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node8, UNLOCK_FIRST_NODE + 7, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_node9, UNLOCK_FIRST_NODE + 8, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlock_forget_passwd, UNLOCK_FORGOT, "static", ST_TEXT_NOTIFY, EX_TRANSPARENT, LOOK_TEXT_LIGHT},
    {K::unlock_change_usr, UNLOCK_CHANGE_USER, "static", ST_LINK_RIGHT, EX_TRANSPARENT, LOOK_TEXT_LIGHT},
};

// True only while Verify is inside sc_unlock_verify, so pointer messages handled during that call
// cannot alter the drawing being checked.
bool Busy() { return g_unlock_verify_req.busy == 1; }

// The timer is itself the pause state; there is no separate flag to keep in step with it.
bool Pausing(HWND sheet) { return IsTimerInstalled(sheet, PATTERN_TIMER); }

// The right and bottom edges lie outside: a control from 100 to 200 holds x = 199 but not x = 200.
// A missing control holds no point.
bool Inside(HWND sheet, int id, int x, int y) {
    const HWND control = gui_sheet_ctrl(sheet, id);
    Rect r{};
    return gui_window_valid(control) && mg_GetWindowRect(control, &r) && x >= r.left && x < r.right && y >= r.top &&
           y < r.bottom;
}

// The pattern is emptied and the nodes get their normal picture before the area is invalidated, so
// the repaint finds nothing left to draw. TRUE also erases the background, which removes the old
// lines.
void ClearDrawing(HWND sheet) {
    gui_pattern_reset();
    gui_pattern_nodes_normal(sheet, UNLOCK_FIRST_NODE);
    const Rect area = gui_pattern_area_rect();
    mg_InvalidateRect(sheet, &area, TRUE);
}

}  // namespace

void gui_unlock_on_press(HWND sheet, int x, int y) {
    // Presses on the two links are left alone so that they act as clicks and start no drawing.
    // Once the attempts are used up, no new drawing can begin either.
    if (Busy() || Pausing(sheet) || Inside(sheet, UNLOCK_FORGOT, x, y) || Inside(sheet, UNLOCK_CHANGE_USER, x, y) ||
        g_unlock_wrong_count >= UNLOCK_ATTEMPTS)
        return;
    // A drawing left from an earlier attempt is wiped before the new one starts, or the two would
    // run together.
    if (g_pattern.length) {
        ClearDrawing(sheet);
        mg_KillTimer(sheet, PATTERN_TIMER);
    }
    // Takes away the refusal message of the attempt before.
    gui_ctrl_set_text(sheet, UNLOCK_TIP, "");
    gui_pattern_track_start(x, y);
}

namespace {

// Records the login in the tables of the current output's slot: user, session handle and the two
// opposite login flags, which must change together.
void LogInAdministrator(int32_t handle) {
    const int slot = gui_output_cur_slot();
    g_login_user[slot] = kAdministrator;
    g_login_handle[slot] = handle;
    g_logged_out[slot] = 0;
    g_logged_in[slot] = 1;
    const int cur = g_CurOutput;
    // This table is indexed by output, not by slot, and is written only for outputs 0 to 3; any
    // other value of g_CurOutput would index outside that range.
    if (cur >= 0 && cur <= 3) g_last_login_user[cur] = kAdministrator;
}

// The back end checks the drawing against the administrator's pattern: a
// match logs the administrator in and ends the sheet; a refusal pauses,
// and the fifth one ends the sheet for the login.
void Verify(HWND sheet) {
    g_unlock_verify_req.user = kAdministrator;
    g_unlock_verify_req.output = g_CurOutput;
    char text[PATTERN_TEXT_SIZE];
    gui_pattern_text(text);
    // The copy takes PATTERN_TEXT_SIZE bytes, so the request's pattern field must be at least that
    // long. Clearing it first leaves zeros in whatever lies beyond them.
    std::memset(g_unlock_verify_req.pattern, 0, sizeof g_unlock_verify_req.pattern);
    std::memcpy(g_unlock_verify_req.pattern, text, sizeof text);
    // Raised just before the call and lowered right after it, ahead of the result test, so that
    // neither outcome leaves the sheet deaf to the pointer.
    g_unlock_verify_req.busy = 1;
    gui_output_ctx_select(g_CurOutput);
    // Stays -1 unless the back end fills it in, and is used only when the result is 0.
    int32_t handle = -1;
    const int result = sc_unlock_verify(&g_unlock_verify_req, &handle);
    g_unlock_verify_req.busy = 0;
    if (result == 0) {
        LogInAdministrator(handle);
        mg_SendMessage(sheet, MSG_CLOSE, 0, UNLOCK_END_CHANGE_USER);
        return;
    }
    // Counted before the pause starts, so when the timer fires OnPatternTimer already sees the new
    // total. The fifth refusal raises 4 to 5, which reaches UNLOCK_ATTEMPTS and blocks further
    // presses.
    g_unlock_wrong_count++;
    gui_ctrl_set_text(sheet, UNLOCK_TIP, gui_res_caption(K::SECTION, K::unlock_err_pattern.name));
    mg_SetTimer(sheet, PATTERN_TIMER, kPauseTicks);
}

}  // namespace

// The drawing goes to the back end first, then the tracking ends.
void gui_unlock_on_release(HWND sheet) {
    if (Busy() || Pausing(sheet)) return;
    // A press and release that touched no node leaves the length at 0: nothing is sent and no
    // attempt is counted.
    if (g_pattern.length > 0) Verify(sheet);
    gui_pattern_track_end();
}

// While the back end checks a drawing or a refused one pauses, the pointer
// draws nothing.
void gui_unlock_on_move(HWND sheet, int x, int y) {
    if (!Busy() && !Pausing(sheet)) gui_pattern_track_move(x, y);
}

// The globals survive from one opening to the next, so each opening starts with an empty pattern,
// no wrong attempts and a blank request. It also marks the current slot as not logged in; only
// LogInAdministrator sets that again here.
void gui_unlock_on_init(HWND sheet) {
    gui_pattern_reset();
    g_logged_in[gui_output_cur_slot()] = 0;
    g_unlock_wrong_count = 0;
    g_unlock_verify_req = UnlockVerifyRequest{};
    gui_pattern_init(sheet, UNLOCK_FIRST_NODE, &g_unlock_bitmaps[kNode], &g_unlock_bitmaps[kNodeDrawn]);
}

// The kit ends the dialog with the code MSG_CLOSE carries.
void gui_unlock_on_close(HWND sheet) {
    const HWND host = GetHosting(sheet);
    // The desktop is asked to make the hosting main window active again. A host that is invalid,
    // is the desktop itself or is no main window is passed over.
    if (gui_window_valid(host) && host != __mg_hwnd_desktop && IsMainWindow(host))
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, reinterpret_cast<WPARAM>(host), 0);
    // A sheet closed in the middle of a pause must not leave its timer running.
    if (IsTimerInstalled(sheet, PATTERN_TIMER)) mg_KillTimer(sheet, PATTERN_TIMER);
}

namespace {

// Both links close the sheet without checking a drawing; the end code alone tells the two choices
// apart.
void ByPassword(HWND sheet, int) { mg_SendMessage(sheet, MSG_CLOSE, 0, UNLOCK_END_PASSWORD); }
void ChangeUser(HWND sheet, int) { mg_SendMessage(sheet, MSG_CLOSE, 0, UNLOCK_END_CHANGE_USER); }

const SheetCommand kCommands[] = {
    {UNLOCK_FORGOT, STATIC_N_CLICKED, ByPassword},
    {UNLOCK_CHANGE_USER, STATIC_N_CLICKED, ChangeUser},
};

// The pattern follows the pointer: pressed on a node, drawn through the
// nodes it passes, ended by the release.
void OnPointer(HWND sheet, UINT message, int x, int y, WPARAM) {
    switch (message) {
        case MSG_LBUTTONDOWN: gui_unlock_on_press(sheet, x, y); break;
        case MSG_LBUTTONUP: gui_unlock_on_release(sheet); break;
        case MSG_MOUSEMOVE: gui_unlock_on_move(sheet, x, y); break;
        default: break;
    }
}

// The pattern goes over the background picture, which the kit paints from the painted_picture
// entry of kSheet.
void OnPaint(HWND, HDC hdc) { gui_pattern_paint(hdc); }

// A release outside the client area ends the pattern too, and goes on to
// the default handling of the frame.
LRESULT OnFrameRelease(HWND sheet, WPARAM wParam, LPARAM lParam) {
    gui_unlock_on_release(sheet);
    return DefaultDialogProc(sheet, MSG_NCLBUTTONUP, wParam, lParam);
}

// The pattern engine's timers are numbered by node, not by a table.
LRESULT OnPatternTimer(HWND sheet, WPARAM wParam, LPARAM) {
    // wParam is the number of the timer that fired. The last argument tells the engine that the
    // attempts are used up, so it can tell the final refusal from one that allows another try.
    gui_pattern_on_timer(sheet, UNLOCK_FIRST_NODE, static_cast<int>(wParam), g_unlock_wrong_count >= UNLOCK_ATTEMPTS);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_NCLBUTTONUP, OnFrameRelease},
    {MSG_TIMER, OnPatternTimer},
};

// close_code_in_data belongs with the MSG_CLOSE calls above, which send 0 in wParam and the end
// code in lParam. The MSG_TIMER entry in kMessages takes the place of a timer table, which this
// sheet does not have.
const SheetDef kSheet = SheetDef(K::unlockmenu_rect, SHEET_MODAL, SHEET_FULL_SCREEN)
                            .styled(ST_SHEET, EX_NONE)
                            .modal_level(false)
                            .close_code_in_data()
                            .bitmaps(kPictureKeys, g_unlock_bitmaps)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_init(gui_unlock_on_init)
                            .on_close(gui_unlock_on_close)
                            .painted_picture(kBackground, true)
                            .on_paint(OnPaint)
                            .on_pointer(OnPointer)
                            .messages(kMessages);

}  // namespace

int gui_unlock_open(HWND owner) { return gui_sheet_open(kSheet, gui_unlock_proc, owner); }

LRESULT gui_unlock_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, sheet, message, wParam, lParam);
}
