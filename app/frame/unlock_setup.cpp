// The unlock pattern set-up.
#include "app/frame/unlock_setup.h"

#include <cstdio>
#include <cstring>

#include "app/frame/layout_keys.h"
#include "app/frame/main_window.h"
#include "app/events/eventset_dialog.h"
#include "app/frame/pattern_engine.h"
#include "app/kit/message_hints.h"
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
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

// Written by the first long enough drawing, before anything is confirmed, and compared with the
// second. The buffer therefore counts as accepted when g_unlockset_done is 1, not when it is
// merely non-empty.
char g_unlockset_pattern[PATTERN_TEXT_SIZE];
int g_unlockset_first;
int g_unlockset_done;
int g_unlockset_save_mode;

namespace {

using K = layout::unlock_set;
using Nodes = layout::unlock;  // the node pictures are the unlock sheet's

constexpr int kRetryTicks = 5;    // a tip before the next drawing: half a second
constexpr int kSuccessTicks = 10;  // the success tip before the set-up closes
// These index both kPictureKeys and g_bitmaps, so the pictures must stay listed in this order: a
// node at rest first, a drawn one second.
enum : int { kNode, kNodeDrawn, kBitmapCount };
const SheetPicture kPictureKeys[kBitmapCount] = {Nodes::unlockset_node_bmp, Nodes::unlock_node_hover_bmp};
Bitmap g_bitmaps[kBitmapCount];

constexpr SheetFaces kNodeFace{kNode};
// The node ids must run on without a gap from UNLOCKSET_FIRST_NODE, because the pattern engine is
// handed that first id alone and has to find the other nodes from it.
const SheetCtrl kRows[] = {
    {K::unlockset_tip, UNLOCKSET_TIP, "static", ST_TEXT_CENTRED, EX_TRANSPARENT, LOOK_TEXT},
    {K::unlockset_node1, UNLOCKSET_FIRST_NODE, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node2, UNLOCKSET_FIRST_NODE + 1, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node3, UNLOCKSET_FIRST_NODE + 2, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node4, UNLOCKSET_FIRST_NODE + 3, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node5, UNLOCKSET_FIRST_NODE + 4, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node6, UNLOCKSET_FIRST_NODE + 5, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node7, UNLOCKSET_FIRST_NODE + 6, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node8, UNLOCKSET_FIRST_NODE + 7, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
    {K::unlockset_node9, UNLOCKSET_FIRST_NODE + 8, "static", ST_PATTERN_NODE, EX_TRANSPARENT, LOOK_PLAIN, kNodeFace},
};

// The installed timer is itself the pause flag; no variable mirrors it. While a tip is being
// shown, presses, moves and releases are dropped, so a drawing can't start or be judged twice
// during the pause.
bool Pausing(HWND sheet) { return IsTimerInstalled(sheet, PATTERN_TIMER); }

void Tip(HWND sheet, const SheetKey& key) {
    gui_ctrl_set_text(sheet, UNLOCKSET_TIP, gui_res_caption(K::SECTION, key.name));
}

}  // namespace

// Puts the set-up back to waiting for a first drawing, so nothing is carried over from an earlier
// run. The pattern is cleared over its whole length because it is later compared and copied as a
// full buffer, not as a string. g_unlockset_save_mode is left alone here: gui_unlockset_open has
// set it already.
void gui_unlockset_on_init(HWND sheet) {
    gui_pattern_reset();
    g_unlockset_first = 1;
    g_unlockset_done = 0;
    std::memset(g_unlockset_pattern, 0, sizeof g_unlockset_pattern);
    gui_ctrl_set_text(sheet, UNLOCKSET_TIP, gui_res_caption(K::SECTION, K::unlockset_tip.name));
    gui_pattern_init(sheet, UNLOCKSET_FIRST_NODE, &g_bitmaps[kNode], &g_bitmaps[kNodeDrawn]);
}

void gui_unlockset_on_press(HWND sheet, int x, int y) {
    if (Pausing(sheet)) return;
    // Nodes of the previous drawing may still be held. They are dropped, their pictures set back
    // and the area repainted with its background erased, or the old lines would stay under the new
    // ones.
    if (g_pattern.length) {
        gui_pattern_reset();
        gui_pattern_nodes_normal(sheet, UNLOCKSET_FIRST_NODE);
        const Rect area = gui_pattern_area_rect();
        mg_InvalidateRect(sheet, &area, TRUE);
    }
    Tip(sheet, K::unlockset_setting);
    gui_pattern_track_start(x, y);
}

// Judges the finished drawing and moves the set-up on. A short drawing or a mismatch goes back to
// the first step, so the pattern has to be drawn twice again. For example, five nodes followed by
// three ends in the too short branch with g_unlockset_first at 1, and the next valid drawing
// replaces the stored five. Each outcome shows its tip and starts the pause timer.
void gui_unlockset_on_release(HWND sheet) {
    if (Pausing(sheet)) return;
    gui_pattern_track_end();
    char text[PATTERN_TEXT_SIZE];
    gui_pattern_text(text);
    // Length is tested ahead of the step, so a short drawing is refused as a confirmation too, and
    // can't be stored as a first pattern.
    if (g_pattern.length < PATTERN_MIN_NODES) {
        Tip(sheet, K::unlockset_node_no);
        g_unlockset_first = 1;
        mg_SetTimer(sheet, PATTERN_TIMER, kRetryTicks);
    } else if (g_unlockset_first) {
        std::memcpy(g_unlockset_pattern, text, sizeof text);
        g_unlockset_first = 0;
        Tip(sheet, K::unlockset_confirm);
        mg_SetTimer(sheet, PATTERN_TIMER, kRetryTicks);
    } else if (std::memcmp(g_unlockset_pattern, text, sizeof text) == 0) {
        Tip(sheet, K::unlockset_success);
        g_unlockset_done = 1;
        mg_SetTimer(sheet, PATTERN_TIMER, kSuccessTicks);
    } else {
        Tip(sheet, K::unlockset_error);
        g_unlockset_first = 1;
        mg_SetTimer(sheet, PATTERN_TIMER, kRetryTicks);
    }
}

// The pattern becomes user 0's and switches pattern unlock on. A failure
// is told before the set-up closes: user 0's record is left as it was.
void gui_unlockset_save(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    // The whole user table is read first because the whole table is written back: the other users'
    // records go out as they were just read. If the read fails, nothing is changed or written.
    int result = sc_if_get_user_cfg(&g_user_table);
    if (result == 0) {
        UserRecord& admin = g_user_table.user[0];
        // The size is the record field's, so g_unlockset_pattern must be at least as long as that
        // field.
        std::memcpy(admin.pattern, g_unlockset_pattern, sizeof admin.pattern);
        admin.pattern_unlock = 1;
        gui_output_ctx_select(g_CurOutput);
        result = sc_if_set_user_cfg(&g_user_table);
    }
    if (result == 0) return;
    g_unlockset_done = 0;
    Tip(sheet, K::unlockset_save_fail);
    gui_msgbox_key(K::unlockset_save_fail.name, sheet, K::SECTION, 16);
}

// The end code: 2 for a set-up not done, else the one MSG_CLOSE carries.
void gui_unlockset_on_close(HWND sheet, int code) {
    // The sheet can be closed while a tip is still pausing it, so the timer may be running here.
    if (IsTimerInstalled(sheet, PATTERN_TIMER)) mg_KillTimer(sheet, PATTERN_TIMER);
    if (!g_unlockset_done)
        code = UNLOCKSET_NOT_DONE;
    else if (g_unlockset_save_mode)
        gui_unlockset_save(sheet);
    // Comes last because a failed save still writes its tip into the sheet and uses it as the
    // owner of the message box.
    mg_EndDialog(sheet, code);
}

namespace {

// The pointer draws; the pattern paints over the background.
void OnPointer(HWND sheet, UINT message, int x, int y, WPARAM) {
    switch (message) {
        case MSG_LBUTTONDOWN: gui_unlockset_on_press(sheet, x, y); break;
        case MSG_LBUTTONUP: gui_unlockset_on_release(sheet); break;
        case MSG_MOUSEMOVE:
            // The press and release steps test the pause themselves. A move goes straight to the
            // pattern engine, so it is tested here.
            if (!Pausing(sheet)) gui_pattern_track_move(x, y);
            break;
        default: break;
    }
}

void OnPaint(HWND, HDC hdc) { gui_pattern_paint(hdc); }

// A release outside the client area ends the drawing too, and goes on to
// the default handling of the frame.
LRESULT OnFrameRelease(HWND sheet, WPARAM wParam, LPARAM lParam) {
    gui_unlockset_on_release(sheet);
    return DefaultDialogProc(sheet, MSG_NCLBUTTONUP, wParam, lParam);
}

// The pattern's timer shows a tip before the next drawing.
LRESULT OnPatternTimer(HWND sheet, WPARAM wParam, LPARAM) {
    gui_pattern_on_timer(sheet, UNLOCKSET_FIRST_NODE, static_cast<int>(wParam), g_unlockset_done);
    return 0;
}

// The set-up decides its end code itself.
LRESULT OnClose(HWND sheet, WPARAM, LPARAM lParam) {
    gui_unlockset_on_close(sheet, static_cast<int>(lParam));
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_NCLBUTTONUP, OnFrameRelease},
    {MSG_TIMER, OnPatternTimer},
    {MSG_CLOSE, OnClose},
};

// Both gui_unlockset_open and gui_unlockset_proc pass this definition to the kit and must go on
// naming the same one.
const SheetDef kSheet = SheetDef(K::unlockset_rect, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .modal_level(false)
                            .bitmaps(kPictureKeys, g_bitmaps)
                            .rows(kRows)
                            .on_init(gui_unlockset_on_init)
                            .painted_fill(COLOR_DIALOG)
                            .on_paint(OnPaint)
                            .on_pointer(OnPointer)
                            .messages(kMessages);

}  // namespace

int gui_unlockset_open(HWND owner, int mode) {
    // Stored before the sheet opens, since the call below returns after the modal sheet has ended,
    // when the close step has already read it.
    g_unlockset_save_mode = mode;
    return gui_sheet_open(kSheet, gui_unlockset_proc, owner);
}

LRESULT gui_unlockset_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, sheet, message, wParam, lParam);
}

// Copies the full buffer without looking at g_unlockset_done: zeros after the set-up's start, or
// an unconfirmed first drawing. A null out gives null back.
char* gui_unlockset_get_pattern(char* out) {
    if (!out) return nullptr;
    std::memcpy(out, g_unlockset_pattern, sizeof g_unlockset_pattern);
    return out;
}
