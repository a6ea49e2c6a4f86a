// The unlock pattern set-up.
#include "app/frame/unlock_setup.h"

#include <cstdio>
#include <cstring>

#include "app/frame/draw_helpers.h"
#include "app/frame/main_window.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"
#include "message_numbers.h"
#include "paint.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

char g_unlockset_pattern[PATTERN_TEXT_SIZE];
int g_unlockset_first;
int g_unlockset_done;
int g_unlockset_save_mode;

namespace {

constexpr const char* kSection = "unlock_set";
constexpr int kRetryTicks = 5;    // a tip before the next drawing: half a second
constexpr int kSuccessTicks = 10;  // the success tip before the set-up closes
enum : int { kNode, kNodeDrawn, kBitmapCount };
Bitmap g_bitmaps[kBitmapCount];

int X(LPARAM lParam) { return static_cast<int>(lParam & 0xFFFF); }
int Y(LPARAM lParam) { return static_cast<int>((lParam >> 16) & 0xFFFF); }

bool Pausing(HWND sheet) { return IsTimerInstalled(sheet, PATTERN_TIMER); }

void Tip(HWND sheet, const char* key) { mg_SetDlgItemText(sheet, UNLOCKSET_TIP, gui_res_caption(kSection, key)); }

void OnInit(HWND sheet) {
    gui_pattern_reset();
    g_bitmaps[kNode] = Bitmap{};
    g_bitmaps[kNodeDrawn] = Bitmap{};
    GetResBitmap("unlock", "unlockset_node_bmp", &g_bitmaps[kNode]);
    GetResBitmap("unlock", "unlock_node_hover_bmp", &g_bitmaps[kNodeDrawn]);
    g_unlockset_first = 1;
    g_unlockset_done = 0;
    std::memset(g_unlockset_pattern, 0, sizeof g_unlockset_pattern);
    gui_ctrl_text_color(
        gui_create_keyed_ctrl(sheet, kSection, "unlockset_tip", "static", 0x48000001, 0x20, UNLOCKSET_TIP),
        SysPixelIndex[16]);
    for (int i = 0; i < PATTERN_NODES; i++) {
        char key[20];
        std::snprintf(key, sizeof key, "unlockset_node%d", i + 1);
        gui_create_keyed_ctrl(sheet, kSection, key, "static", 0x4800084e, 0x20, UNLOCKSET_FIRST_NODE + i,
                              reinterpret_cast<DWORD_PTR>(&g_bitmaps[kNode]));
    }
    gui_pattern_init(sheet, UNLOCKSET_FIRST_NODE, &g_bitmaps[kNode], &g_bitmaps[kNodeDrawn]);
}

void OnPress(HWND sheet, int x, int y) {
    if (Pausing(sheet)) return;
    if (g_pattern.length) {
        gui_pattern_reset();
        gui_pattern_nodes_normal(sheet, UNLOCKSET_FIRST_NODE);
        const Rect area = gui_pattern_area_rect();
        mg_InvalidateRect(sheet, &area, TRUE);
    }
    Tip(sheet, "unlockset_setting");
    gui_pattern_track_start(x, y);
}

void OnRelease(HWND sheet) {
    if (Pausing(sheet)) return;
    gui_pattern_track_end();
    char text[PATTERN_TEXT_SIZE];
    gui_pattern_text(text);
    if (g_pattern.length < PATTERN_MIN_NODES) {
        Tip(sheet, "unlockset_node_no");
        g_unlockset_first = 1;
        mg_SetTimer(sheet, PATTERN_TIMER, kRetryTicks);
    } else if (g_unlockset_first) {
        std::memcpy(g_unlockset_pattern, text, sizeof text);
        g_unlockset_first = 0;
        Tip(sheet, "unlockset_confirm");
        mg_SetTimer(sheet, PATTERN_TIMER, kRetryTicks);
    } else if (std::memcmp(g_unlockset_pattern, text, sizeof text) == 0) {
        Tip(sheet, "unlockset_success");
        g_unlockset_done = 1;
        mg_SetTimer(sheet, PATTERN_TIMER, kSuccessTicks);
    } else {
        Tip(sheet, "unlockset_error");
        g_unlockset_first = 1;
        mg_SetTimer(sheet, PATTERN_TIMER, kRetryTicks);
    }
}

// The pattern becomes user 0's and switches pattern unlock on. A failure
// is told before the set-up closes: user 0's record is left as it was.
void Save(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    int result = sc_if_get_user_cfg(&g_user_table);
    if (result == 0) {
        UserRecord& admin = g_user_table.user[0];
        std::memcpy(admin.pattern, g_unlockset_pattern, sizeof admin.pattern);
        admin.pattern_unlock = 1;
        gui_output_ctx_select(g_CurOutput);
        result = sc_if_set_user_cfg(&g_user_table);
    }
    if (result == 0) return;
    g_unlockset_done = 0;
    Tip(sheet, "unlockset_save_fail");
    gui_msgbox_key("unlockset_save_fail", sheet, kSection, 16);
}

void OnClose(HWND sheet, int code) {
    if (IsTimerInstalled(sheet, PATTERN_TIMER)) mg_KillTimer(sheet, PATTERN_TIMER);
    if (!g_unlockset_done)
        code = UNLOCKSET_NOT_DONE;
    else if (g_unlockset_save_mode)
        Save(sheet);
    mg_EndDialog(sheet, code);
}

void OnErase(HWND sheet, HDC given, const Rect* clip) {
    gui_fill_client(given, clip, sheet, gui_screen_pixel(255, 255, 255));
}

}  // namespace

int gui_unlockset_open(HWND owner, int mode) {
    g_unlockset_save_mode = mode;
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x38400000, 0x20000000, kSection, "unlockset_rect", SHEET_CENTRED);
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_unlockset_proc, 0);
}

LRESULT gui_unlockset_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        OnPress(sheet, X(lParam), Y(lParam));
        break;
    case MSG_LBUTTONUP:
    case MSG_NCLBUTTONUP:
        OnRelease(sheet);
        break;
    case MSG_MOUSEMOVE:
        if (!Pausing(sheet)) gui_pattern_track_move(X(lParam), Y(lParam));
        break;
    case MSG_DESTROY:
        DestroyAllControls(sheet);
        return 0;
    case MSG_CLOSE:
        OnClose(sheet, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        OnErase(sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(sheet);
        gui_pattern_paint(hdc);
        EndPaint(sheet, hdc);
        return 0;
    }
    case MSG_INITDIALOG:
        OnInit(sheet);
        break;
    case MSG_TIMER:
        gui_pattern_on_timer(sheet, UNLOCKSET_FIRST_NODE, static_cast<int>(wParam), g_unlockset_done);
        break;
    default:
        break;
    }
    return DefaultDialogProc(sheet, message, wParam, lParam);
}

char* gui_unlockset_get_pattern(char* out) {
    if (!out) return nullptr;
    std::memcpy(out, g_unlockset_pattern, sizeof g_unlockset_pattern);
    return out;
}
