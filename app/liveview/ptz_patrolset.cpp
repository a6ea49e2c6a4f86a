// The patrol set dialog.
//
// The patrols live only here: the device takes none, and a dialog starts
// each time from empty patrols of its camera. A patrol's key points are
// kept packed from point 0 on, in the order the camera visits them.
#include "app/liveview/ptz_patrolset.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/frame/list_columns.h"
#include "app/frame/message_hints.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/ptz_keypoint.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_window.h"
#include "app/playback/dialog_background.h"
#include "cursor.h"
#include "dialog.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

int32_t g_patrolset_camera;
int32_t g_patrolset_patrol = 1;
int32_t g_keypoint_mode = KEYPOINT_MODE_ADD;
int32_t g_keypoint_row;
int32_t g_keypoint_camera;
int32_t g_keypoint_count;
int32_t g_keypoint_cancelled;

namespace {

constexpr const char* kSection = "patrolset";
constexpr DWORD kDialogStyle = 0x38400000u;
constexpr DWORD kToolStyle = 0x4800006au;
constexpr DWORD kListStyle = 0x484c0010u;
constexpr DWORD kListExStyle = 0x00f00000u;
constexpr int kCursorNone = 12, kCursorNormal = 0;
constexpr int kInfoBox = 64;
constexpr int kRowTexts = 128;

const ListColumnDef kColumns[] = {
    {"patrolno", 0, nullptr}, {"patrolname", 0, nullptr}, {"patrolspeed", 0, nullptr},
    {"patroltime", 0, nullptr}, {"patroledit", 0, nullptr},
};
constexpr int kColumnCount = static_cast<int>(sizeof kColumns / sizeof kColumns[0]);

constexpr const char* kBitmapKeys[4] = {"patrol_add_bmp", "patrol_del_bmp", "patrol_front_bmp", "patrol_behind_bmp"};
Bitmap g_bitmaps[4];

int Bound(int value, int limit) { return value < limit ? value : limit; }

PatrolKeyPoint* KeyPoint(int k) { return gui_patrol_keypoint_get(g_patrolset_patrol, g_patrolset_camera, k); }

HWND List(HWND dialog) { return gui_ptz_child(dialog, PATROLSET_LIST); }

// The selected row, -1 when none.
int Selected(HWND dialog) {
    const HWND list = List(dialog);
    if (!gui_ptz_valid(list)) return -1;
    int row = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row))) return -1;
    return row;
}

void Select(HWND dialog, int row) {
    const HWND list = List(dialog);
    if (gui_ptz_valid(list) && row >= 0) mg_SendMessage(list, LISTVIEW_SELECTITEM, static_cast<WPARAM>(row), 0);
}

void CreateControls(HWND dialog) {
    for (int i = 0; i < 4; i++) {
        const char* keys[4] = {"add", "delete", "sortfront", "sortbehind"};
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, keys[i], &info)) continue;
        mg_CreateWindowEx("button", info->caption ? info->caption : "", kToolStyle, 0, PATROLSET_ADD + i, info->x,
                          info->y, static_cast<int>(g_bitmaps[i].bmWidth), static_cast<int>(g_bitmaps[i].bmHeight),
                          dialog, reinterpret_cast<DWORD_PTR>(&g_bitmaps[i]));
    }
    // The list keeps the caption it is made with: "List View", not the layout's.
    int lx, ly, lw, lh;
    const HWND list = gui_res_rect(kSection, "patrolinfo", &lx, &ly, &lw, &lh)
                          ? mg_CreateWindowEx("ListView", "List View", kListStyle, kListExStyle, PATROLSET_LIST, lx,
                                              ly, lw, lh, dialog, 0)
                          : HWND_INVALID;
    if (gui_ptz_valid(list)) {
        SetNotificationCallback(list, gui_patrol_list_callback);
        gui_listview_add_columns(kColumns, dialog, PATROLSET_LIST, kSection, kColumnCount);
    }
    Rect client{};
    mg_GetClientRect(dialog, &client);
    const int y = client.bottom - gui_btn_offset_height();
    int x, w, h;
    if (gui_res_rect(kSection, "apply", &x, nullptr, &w, &h))
        gui_pushbtn_primary_create(gui_res_caption(kSection, "apply"), h, dialog, PATROLSET_APPLY, x, y, w);
    if (gui_res_rect(kSection, "cancel", &x, nullptr, &w, &h))
        gui_pushbtn_secondary_create(gui_res_caption(kSection, "cancel"), h, dialog, PATROLSET_CANCEL, x, y, w);
}

void ClearCamera(int camera) {
    if (camera < 1 || camera > PATROL_CAMERAS || !g_patrol_tables[camera - 1]) return;
    std::memset(g_patrol_tables[camera - 1], 0, sizeof(PatrolTable));
}

void OnInit(HWND dialog) {
    gui_sheet_modal_enter();
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, 4, g_bitmaps);
    g_patrolset_camera = g_ptz_camera;
    CreateControls(dialog);
    ClearCamera(g_patrolset_camera);
    g_keypoint_count = 0;
    gui_patrolset_refresh(dialog);
    const HWND apply = gui_ptz_child(dialog, PATROLSET_APPLY);
    if (gui_ptz_valid(apply)) SetFocusChild(apply);
}

void OnAdd(HWND dialog) {
    const int camera = g_patrolset_camera;
    if (camera < 1 || camera > PATROL_CAMERAS || !g_patrol_tables[camera - 1]) return;
    if (!KeyPoint(g_keypoint_count)) {
        gui_msgbox_key("keypoint_limit", dialog, kSection, kInfoBox);
        return;
    }
    g_keypoint_mode = KEYPOINT_MODE_ADD;
    gui_keypoint_open(dialog);
    gui_patrolset_refresh(dialog);
}

void OnDelete(HWND dialog) {
    const int r = Selected(dialog);
    if (r < 0) {
        gui_msgbox_key("itemselect", dialog, "commons", kInfoBox);
        return;
    }
    PatrolKeyPoint* point = KeyPoint(r);
    if (!point) return;
    // Key point r is emptied where it stands: the later points keep their
    // places (and rows). Empty points at the end leave the patrol, so that
    // an add comes right after the last point kept.
    *point = PatrolKeyPoint{};
    while (g_keypoint_count > 0 && KeyPoint(g_keypoint_count - 1) && !KeyPoint(g_keypoint_count - 1)->in_use)
        g_keypoint_count -= 1;
    gui_patrolset_refresh(dialog);
    Select(dialog, r < g_keypoint_count ? r : g_keypoint_count - 1);
}

void Swap(HWND dialog, int a, int b, int select) {
    PatrolKeyPoint* pa = KeyPoint(a);
    PatrolKeyPoint* pb = KeyPoint(b);
    if (!pa || !pb) return;
    std::swap(*pa, *pb);
    gui_patrolset_refresh(dialog);
    Select(dialog, select);
}

void OnCommand(HWND dialog, int id) {
    switch (id) {
    case PATROLSET_CANCEL:
        mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
        break;
    case PATROLSET_APPLY:
        // Nothing to store: the device keeps no patrols.
        SetCursorEx(GetSystemCursor(kCursorNone), FALSE);
        SetCursorEx(GetSystemCursor(kCursorNormal), FALSE);
        break;
    case PATROLSET_ADD:
        OnAdd(dialog);
        break;
    case PATROLSET_DELETE:
        OnDelete(dialog);
        break;
    case PATROLSET_SORTFRONT: {
        const int r = Selected(dialog);
        if (r > 0 && r < g_keypoint_count) Swap(dialog, r - 1, r, r - 1);
        break;
    }
    case PATROLSET_SORTBEHIND: {
        const int r = Selected(dialog);
        if (r >= 0 && r + 1 < g_keypoint_count) Swap(dialog, r, r + 1, r + 1);
        break;
    }
    default:
        break;
    }
}

}  // namespace

PatrolKeyPoint* gui_patrol_keypoint_get(int patrol, int camera, int point) {
    const int patrols = Bound(g_ptz_ability.patrol_max, PATROL_COUNT);
    const int points = Bound(g_ptz_ability.keypoint_max, PATROL_KEY_POINTS);
    if (camera < 1 || camera > PATROL_CAMERAS || patrol < 1 || patrol > patrols || point < 0 || point >= points)
        return nullptr;
    PatrolTable* table = g_patrol_tables[camera - 1];
    return table ? &table->point[(patrol - 1) * PATROL_KEY_POINTS + point] : nullptr;
}

void gui_patrolset_refresh(HWND dialog) {
    const HWND list = List(dialog);
    if (!gui_ptz_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    for (int k = 0; k < g_keypoint_count; k++) {
        const PatrolKeyPoint* p = KeyPoint(k);
        if (!p) break;
        char texts[5][kRowTexts] = {};
        std::snprintf(texts[0], kRowTexts, "%d", k + 1);
        // An emptied point keeps its row, with its number only.
        if (!p->in_use) {
            gui_listview_fill_rows(list, k, 5, &texts[0][0]);
            continue;
        }
        std::snprintf(texts[1], kRowTexts, "Camera%dPreset%d", g_patrolset_camera, p->preset);
        std::snprintf(texts[2], kRowTexts, "%d", p->speed);
        std::snprintf(texts[3], kRowTexts, "%d", p->duration);
        // The cell a press on which edits the row.
        std::snprintf(texts[4], kRowTexts, "%s", gui_res_caption(kSection, "patroledit"));
        gui_listview_fill_rows(list, k, 5, &texts[0][0]);
    }
}

void gui_patrol_list_callback(HWND list, int id, int code, DWORD_PTR addData) {
    (void)id;
    (void)addData;
    if (code != LISTVIEW_N_DBLCLK && code != LISTVIEW_N_CELLCLICK + 4) return;
    const HWND dialog = mg_GetParent(list);
    const int r = Selected(dialog);
    if (r < 0) return;
    g_keypoint_mode = KEYPOINT_MODE_EDIT;
    g_keypoint_row = r;
    gui_keypoint_open(dialog);
    gui_patrolset_refresh(dialog);
    Select(dialog, r);
}

int gui_patrolset_open(int patrol, HWND owner) {
    g_patrolset_patrol = patrol;
    int w = 0, h = 0;
    gui_res_rect(kSection, "win_patrolset", nullptr, nullptr, &w, &h);
    const std::string caption =
        gui_caption_format("%s %d", {gui_res_caption(kSection, "win_patrolset"), std::to_string(patrol)}, 256);
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    DialogTemplate tmpl{};
    tmpl.dwStyle = kDialogStyle;
    tmpl.dwExStyle = 0;
    tmpl.caption = caption.c_str();
    tmpl.x = (screen.cx - w) / 2;
    tmpl.y = (screen.cy - h) / 2;
    tmpl.w = w;
    tmpl.h = h;
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_patrolset_proc, 0);
}

LRESULT gui_patrolset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        OnInit(dialog);
        break;
    case MSG_DESTROY:
        DestroyAllControls(dialog);
        gui_sheet_modal_leave();
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(dialog, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        gui_dialog_erase_bk(reinterpret_cast<const Rect*>(lParam), dialog, reinterpret_cast<HDC>(wParam));
        return 0;
    case MSG_COMMAND:
        OnCommand(dialog, static_cast<int>(wParam & 0xFFFF));
        break;
    default:
        break;
    }
    return DefaultDialogProc(dialog, message, wParam, lParam);
}
