// The result page of the playback search window. It shows the results of
// the stashed request in the shared result grid (app/files); every
// view choice rewrites the stashed request, refills the page and, for a
// record search, becomes the playback page's current search.
#include "app/playback/playback_searchresult_page.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/files/search_conditions_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_styles.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_search_request.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_state.h"
#include "app/search/export_path_dialog.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "element_colors.h"
#include "gal.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

SearchResultPage g_searchresult = [] {
    SearchResultPage p{};
    p.page = HWND_INVALID;
    return p;
}();

const ResultGridView g_searchresult_grid = {
    "playback_searchresult",
    {RESULT_GRID, 0, RESULT_PIN_FOLD, RESULT_PUSH_FOLD, RESULT_ITEM, RESULT_ROW_FOLD, RESULT_ROW_TEXT, RESULT_CHKALL},
    {&g_searchresult.bitmaps[RBMP_ITEM_NORMAL], &g_searchresult.bitmaps[RBMP_ITEM_HOVER],
     &g_searchresult.bitmaps[RBMP_ITEM_SELECTED], &g_searchresult.bitmaps[RBMP_FOLD],
     &g_searchresult.bitmaps[RBMP_UNFOLD], &g_searchresult.bitmaps[RBMP_UNLOADED]},
    gui_result_file_group_text,
    &g_result_lockable,
};

namespace {

constexpr const char* kSection = "playback_searchresult";
constexpr WPARAM kScanEscape = 1;

constexpr const char* kBitmapKeys[RBMP_COUNT] = {
    "file_bk_file_normal_bmp", "file_bk_file_hover_bmp",  "file_bk_file_sel_bmp",    "file_normal_bmp",
    "file_mid_normal_bmp",     "file_mid_sel_bmp",        "file_filtrate_normal_bmp", "file_filtrate_hover_bmp",
    "file_filtrate_sel_bmp",   "filemange_unfold_bmp",    "filemange_fold_bmp",      "filemange_unload_bmp",
};

// Choices of one kind: the clicked one is disabled, the others enabled.
struct Choice {
    int id;
    int value;
};
constexpr Choice kFileKinds[] = {{RESULT_ALL, 2}, {RESULT_VIDEO, 0}, {RESULT_PICTURE, 1}};
constexpr Choice kGroupings[] = {{RESULT_BY_CHANNEL, 0}, {RESULT_BY_TIME, 1}};

ResultListModel& M() { return g_result_list; }
HWND Grid(HWND page) { return gui_sheet_ctrl(page, RESULT_GRID); }

void Show(HWND w, bool show) {
    if (gui_window_valid(w)) mg_ShowWindow(w, show ? MG_SW_SHOW : MG_SW_HIDE);
}

// ---- creation ---------------------------------------------------------------------

// The grid's item faces (about 1 MB decoded) are held only while the page
// is shown: a hidden page keeps none of them. The plain file face, which
// the configuration names and nothing on the page draws, is never read (its
// file is read by no other page either: a decode on every first open).
bool ShownOnly(int i) {
    return i == RBMP_ITEM_NORMAL || i == RBMP_ITEM_HOVER || i == RBMP_ITEM_SELECTED || i == RBMP_UNLOADED;
}
bool Unread(int i) { return i == RBMP_FILE_NORMAL; }
bool g_items_held;

void HoldItemFaces(bool shown) {
    if (shown == g_items_held) return;
    g_items_held = shown;
    for (int i = 0; i < RBMP_COUNT; i++) {
        if (!ShownOnly(i)) continue;
        if (shown) {
            HoldResBitmap(kSection, kBitmapKeys[i], &g_searchresult.bitmaps[i]);
        } else {
            ReleaseResBitmap(kSection, kBitmapKeys[i]);
            g_searchresult.bitmaps[i] = Bitmap{};
        }
    }
}

// The geometry of the result model (which the window's open clears) and
// the page that is the result page.
void TakeModel(HWND page) {
    int w = 0, h = 0;
    gui_res_rect(kSection, "scroll_info", nullptr, nullptr, &w, &h);
    gui_result_set_geometry(&M(), w, h, RESULT_ITEM_LAST - RESULT_ITEM + 1);
    g_searchresult.page = page;
}

void LoadResources(HWND page) {
    gui_result_geometry_load();
    HoldItemFaces(false);
    for (int i = 0; i < RBMP_COUNT; i++) {
        g_searchresult.bitmaps[i] = Bitmap{};
        if (!ShownOnly(i) && !Unread(i)) GetResBitmap(kSection, kBitmapKeys[i], &g_searchresult.bitmaps[i]);
    }
    TakeModel(page);
}

}  // namespace

void gui_playback_searchresult_fill_time_combo(HWND page) {
    const HWND box = gui_sheet_ctrl(page, RESULT_RECTIME);
    if (!gui_window_valid(box)) return;
    mg_SendMessage(box, COMBOBOX_REMOVEALL, 0, 0);
    // Each row is its preset's value: the box is chosen and read by preset.
    for (const OptionRow& row : kSearchTimePresets) {
        if (row.value == SEARCH_PRESET_CUSTOM) continue;
        const char* caption = gui_res_caption_found("playback_search", row.key);
        if (!caption) continue;
        mg_SendMessage(box, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
    }
    gui_ctrl_select(page, RESULT_RECTIME, 1);
}

namespace {

using K = layout::playback_searchresult;

constexpr SheetFaces kFiltrateFaces{RBMP_FILTRATE_NORMAL, RBMP_FILTRATE_HOVER, RBMP_FILTRATE_SELECTED};
const SheetCtrl kTimeRow = gui_field(K::rectime, RESULT_RECTIME, "combobox", ST_COMBO_LIST, EX_NONE);
// The kind tabs, the filter and the grouping tabs; the current tab of each
// is the chosen one.
const SheetCtrl kKindRows[] = {
    {K::all, RESULT_ALL, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::vide, RESULT_VIDEO, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::pic, RESULT_PICTURE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::filtrate, RESULT_FILTRATE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kFiltrateFaces},
    {K::grouptype, RESULT_GROUPTYPE, "static", ST_TEXT, EX_TRANSPARENT},
    {K::channel, RESULT_BY_CHANNEL, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::time, RESULT_BY_TIME, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
};
const SheetCtrl kListRows[] = {
    gui_field(K::fileinfo, RESULT_FILEINFO, "static", ST_TEXT, EX_TRANSPARENT),
    {K::chkall, RESULT_CHKALL, "button", ST_CHECK, EX_NONE},
    {K::export_, RESULT_EXPORT, "button", ST_PUSH_FIT, EX_NONE},
    {K::scroll_info, RESULT_GRID, "scrollwnd", ST_SCROLL_GRID, EX_NONE},
};

void CreateControls(HWND page) {
    Bitmap* b = g_searchresult.bitmaps;
    gui_sheet_create_row(page, kTimeRow, b);
    // The small screen's range box is 200 wide: "Last 3 months" whole needs
    // the small font there.
    gui_use_small_screen_font(gui_sheet_ctrl(page, RESULT_RECTIME));
    for (const SheetCtrl& row : kKindRows) gui_sheet_create_row(page, row, b);
    for (const SheetCtrl& row : kListRows) gui_sheet_create_row(page, row, b);
    const HWND grid = gui_sheet_ctrl(page, RESULT_GRID);
    if (gui_window_valid(grid)) {
        SetWindowBkColor(grid, gui_look_pixel(COLOR_PAGE));
        mg_SendMessage(grid, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_result_grid_container_proc));
    }
    gui_result_grid_create(g_searchresult_grid, page, grid);
}

// ---- the stashed request -------------------------------------------------------------

// The stashed request and what this page does with it.
struct Stashed : StashedSearchRequest {
    bool Record() const { return request.type == SEARCH_REQ_RECORD; }
    int32_t* Word(size_t offset) { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(payload.get()) + offset); }
    // Stashes it again; a record search also becomes the playback page's.
    void Keep(HWND page) {
        gui_search_request_save(&request);
        gui_playback_searchresult_refill(page);
        if (Record()) g_playback_state.search = *payload;
    }
};

// ---- handlers ---------------------------------------------------------------------------

bool FocusTakesKeys(HWND page) {
    const HWND focus = GetFocusChild(page);
    if (!gui_window_valid(focus)) return false;
    const LRESULT code = mg_SendMessage(focus, MSG_GETDLGCODE, 0, 0);
    return code != -1 && (code & (DLGCODE_TYPING | DLGCODE_ACTIVE));
}

// The open conditions window goes at once, without its effects.
void CloseConditions() {
    if (!gui_window_valid(g_searchwin)) return;
    SetWindowEffectFlags(g_searchwin, 0);
    mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
}

void OnShow(HWND page, bool shown) {
    ResultListModel& m = M();
    if (!shown) {
        CloseConditions();
        gui_result_grid_hide(g_searchresult_grid, page);
        HoldItemFaces(false);
        return;
    }
    HoldItemFaces(true);
    m.page = page;
    m.grouping = 0;
    m.file_kind = 2;
    for (int id : {RESULT_ALL, RESULT_VIDEO, RESULT_PICTURE, RESULT_BY_CHANNEL, RESULT_BY_TIME})
        gui_ctrl_choose(page, id, id == RESULT_ALL || id == RESULT_BY_CHANNEL);
    Show(gui_sheet_ctrl(page, RESULT_RECTIME), false);
    gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_playback_searchresult_picture_callback);
    g_result_time_preset = SEARCH_PRESET_CUSTOM;
    gui_result_grid_header_rect(g_searchresult_grid, page, "filetitle");
    gui_playback_searchresult_refill(page);
}

void OnTimePreset(HWND page) {
    Stashed s;
    const int preset = gui_ctrl_selected(page, RESULT_RECTIME);
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, preset);
    if (preset >= 1 && preset <= 12) g_result_time_preset = preset;
    if (s.Record()) {
        s.payload->start = static_cast<uint32_t>(start);
        s.payload->end = static_cast<uint32_t>(end);
    } else if (s.request.type == SEARCH_REQ_DEFAULT) {
        *s.Word(44) = static_cast<int32_t>(start);
        *s.Word(48) = static_cast<int32_t>(end);
    }
    s.Keep(page);
}

template <size_t N>
void OnChoice(HWND page, const Choice (&group)[N], int clicked, bool grouping) {
    int value = -1;
    for (const Choice& c : group) {
        gui_ctrl_choose(page, c.id, c.id == clicked);
        if (c.id == clicked) value = c.value;
    }
    if (value < 0) return;
    if (grouping) {
        M().grouping = value;
        g_scrolled_fast_scroll = Rect{};
        M().pinned_group = -1;
        M().pinned = 0;
    } else {
        M().file_kind = value;
    }
    Stashed s;
    if (s.Record())
        (grouping ? s.payload->grouping : s.payload->file_kind) = value;
    else if (s.request.type == SEARCH_REQ_DEFAULT)
        *s.Word(grouping ? 36 : 32) = value;
    s.Keep(page);
}

void SetAllChecks(HWND page, bool on) { gui_result_grid_check_all(g_searchresult_grid, page, on); }

void OnExport(HWND page) {
    if (gui_exportpathset_open(page) == 1) return;
    gui_playback_searchresult_export_checked(page);
}

void ClosePlayed() {
    if (gui_playback_searchresult_play() == 0 && gui_window_valid(g_playback_search_hwnd))
        mg_PostMessage(g_playback_search_hwnd, MSG_CLOSE, 0, 0);
}

void OnItem(HWND page, int id, int code, LPARAM part) {
    const HWND grid = Grid(page);
    g_result_current_item = gui_result_grid_item_of(g_searchresult_grid, id);
    if (code == BUTTON_N_DOUBLECLICK) {
        ClosePlayed();
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    const HWND button = gui_result_grid_ctrl(grid, id);
    // A click on a part leaves the check as it was.
    if (part != 0x80 && part != 0x2000 && part != 0x4000) gui_result_grid_take_tick(g_searchresult_grid, page, id);
    FileRecord record{};
    gui_filemanage_get_file_record(&record);
    if (part == 0x80)
        ClosePlayed();
    else if (part == 0x2000)
        gui_filemanage_toggle_lock(page, button, 0, &record);
    else if (part == 0x4000)
        gui_filemanage_toggle_lock(page, button, 1, &record);
}

void OnContainerCommand(HWND page, WPARAM wParam, LPARAM lParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    if (id >= RESULT_ITEM && id <= RESULT_ITEM_LAST)
        OnItem(page, id, code, lParam);
    else if (code == 0 && id >= RESULT_ROW_FOLD && id < RESULT_ROW_FOLD + RESULT_LIVE_ROWS_MAX)
        gui_result_grid_fold_row(g_searchresult_grid, page, id - RESULT_ROW_FOLD);
    else if (code == 0 && id == RESULT_PUSH_FOLD)
        gui_result_grid_fold_header(g_searchresult_grid, page, wParam);
}

// White above and below the dividing line, the line grey; not where the
// grid shows, whose container covers its area at once with the same white
// as it is erased next. (A DC given by the caller is filled whole: no erase
// of the grid follows then.)
void Paint(HWND page, HDC given, const Rect* area) {
    int dx, dy, dw, dh;
    if (!gui_res_rect(kSection, "divline", &dx, &dy, &dw, &dh)) return;
    const EraseDC erase(page, given, area);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    if (!given) gui_result_grid_exclude(page, Grid(page), hdc);
    const Rect& client = erase.client();
    SetBrushColor(hdc, gui_look_pixel(COLOR_PAGE));
    FillBox(hdc, 0, 0, client.right, dy);
    FillBox(hdc, 0, dy + dh, client.right, client.bottom - dy - dh);
    SetBrushColor(hdc, gui_look_pixel(COLOR_RESULT_BAND));
    FillBox(hdc, 0, dy, client.right, dh);
}

void OnCommand(HWND page, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    switch (id) {
        case RESULT_RECTIME:
            if (code == 1) OnTimePreset(page);
            break;
        case RESULT_ALL:
        case RESULT_VIDEO:
        case RESULT_PICTURE: OnChoice(page, kFileKinds, id, false); break;
        case RESULT_FILTRATE:
            CloseConditions();
            gui_filemanage_searchwin_open(SEARCH_KIND_PLAYBACK, page);
            break;
        case RESULT_BY_CHANNEL:
        case RESULT_BY_TIME: OnChoice(page, kGroupings, id, true); break;
        case RESULT_CHKALL:
            SetAllChecks(page, gui_ctrl_checked(page, RESULT_CHKALL));
            break;
        case RESULT_EXPORT: OnExport(page); break;
        case RESULT_GRID: {
            const LRESULT y = gui_playback_searchresult_scroll_notify(wParam, page, lParam);
            if (code == SCROLLED_STEP_REBASE) *answer = y;
            break;
        }
        case RESULT_PIN_FOLD:
            if (code == 0) gui_playback_searchresult_toggle_pinned_group(page, wParam);
            break;
        default: break;
    }
}

}  // namespace

int gui_playback_searchresult_refill(HWND page) {
    ResultListModel& m = M();
    const HWND grid = Grid(page);
    for (int id = RESULT_PUSH_FOLD; id <= RESULT_PUSH_COUNT; id++) Show(gui_result_grid_ctrl(grid, id), false);
    Stashed s;
    const HWND box = gui_sheet_ctrl(page, RESULT_RECTIME);
    if (g_result_time_preset >= 1 && g_result_time_preset <= 12 && g_result_time_preset != SEARCH_PRESET_CUSTOM) {
        // The box is filled the first time it shows: a window opens on the
        // current search's own times, where it stays hidden.
        if (mg_SendMessage(box, COMBOBOX_GETCOUNT, 0, 0) <= 0) gui_playback_searchresult_fill_time_combo(page);
        gui_ctrl_select(page, RESULT_RECTIME, g_result_time_preset);
        Show(box, true);
    } else {
        Show(box, false);
    }
    int32_t groups = 0;
    if (!s.Record() || sc_search_record_files(s.payload.get(), &groups) != 0 || groups < 0) groups = 0;
    const int32_t total = gui_result_load_groups(&m, groups);
    if (const char* format = gui_res_caption_found(kSection, "fileinfo"))
        gui_ctrl_set_text(page, RESULT_FILEINFO, gui_caption_format(format, {std::to_string(total)}, 128).c_str());
    gui_ctrl_set_check(page, RESULT_CHKALL, false);
    gui_result_grid_reset_view(g_searchresult_grid, page, grid);
    return total;
}

int gui_playback_searchresult_get_file_record(int32_t item, FileRecord* out) {
    if (!out) return -1;
    FileResultEntry entry{};
    gui_result_get_entry(item, &entry);
    std::memcpy(out, gui_file_entry_record(&entry), sizeof *out);
    return entry.type;
}

int gui_playback_searchresult_play(void) {
    FileRecord record{};
    gui_filemanage_get_file_record(&record);
    return 0;
}

void gui_playback_searchresult_export_checked(HWND page) {
    if (gui_result_export_checked(page) < 0) return;
    gui_ctrl_set_check(page, RESULT_CHKALL, false);
    SetAllChecks(page, false);
}

void gui_playback_searchresult_put_away(HWND page) {
    if (g_searchresult.page == page) {
        g_searchresult.page = HWND_INVALID;
        HoldItemFaces(false);
    }
    if (g_result_list.page == page) g_result_list.page = HWND_INVALID;
}

void gui_playback_searchresult_reopen(HWND page) {
    if (!gui_window_valid(page)) return;
    gui_result_geometry_load();
    TakeModel(page);
    // As made: the time box empty (filled when it first shows), the pinned
    // header hidden.
    gui_ctrl_send(page, RESULT_RECTIME, COMBOBOX_REMOVEALL, 0, 0);
    gui_ctrl_set_text(page, RESULT_RECTIME, "");
    for (int id = RESULT_PIN_FOLD; id <= RESULT_PIN_COUNT; id++) Show(gui_sheet_ctrl(page, id), false);
    OnShow(page, true);
}

void gui_playback_searchresult_release(void) {
    gui_result_release_arrays();
    g_result_list.pinned_group = -1;
    g_result_list.pinned = 0;
}

LRESULT gui_playback_searchresult_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            if (gui_window_valid(g_searchwin_hwnd) && mg_GetActiveWindow() == g_searchwin_hwnd) return 0;
            break;
        case MSG_ERASEBKGND:
            Paint(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_KEYDOWN:
            // Esc ends in the search window, which gives it no meaning. The
            // default page procedure would ask the window hosting the search
            // window (the full-screen window, through the flag the search
            // window sets on it) to close, and that is the logout. A control
            // that takes keys (an open list) keeps its Esc.
            if ((wParam & 0xFFFF) == kScanEscape && !FocusTakesKeys(page)) return 0;
            break;
        case MSG_COMMAND: {
            // Put away, the page acts on nothing (a press let go after its close).
            if (g_searchresult.page != page) return 0;
            LRESULT answer = 0;
            const bool rebase = gui_cmd_id(wParam) == RESULT_GRID && gui_cmd_code(wParam) == SCROLLED_STEP_REBASE;
            OnCommand(page, wParam, lParam, &answer);
            if (rebase) return answer;
            break;
        }
        case MSG_INITPAGE:
            LoadResources(page);
            CreateControls(page);
            break;
        case MSG_SHOWPAGE:
            OnShow(page, lParam == 16);
            return 0;
        case MSG_CONTAINER_COMMAND:
            if (g_searchresult.page != page) return 0;
            OnContainerCommand(page, wParam, lParam);
            break;
        case MSG_RESULT_PICTURE:
            // Put away, the page waits for no picture.
            if (g_searchresult.page != page) break;
            gui_result_grid_on_picture(g_searchresult_grid, static_cast<int32_t>(wParam), page);
            break;
        case MSG_DESTROY:
            // The bitmaps share the resources' pixels: only the held go back.
            if (g_searchresult.page == page) {
                g_searchresult.page = HWND_INVALID;
                HoldItemFaces(false);
            }
            break;
        default: break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_playback_searchresult_picture_callback(PicRecvItem* picture) { gui_result_picture_receiver(picture); }

void gui_result_release_pictures(void) { gui_result_free_pictures(&g_result_list); }

int64_t gui_playback_searchresult_layout_rows(int mode, int64_t position) {
    return gui_result_layout(&g_result_list, mode, position);
}

int gui_playback_searchresult_layout_from_row(int n) { return gui_result_relayout_from(&g_result_list, n); }

void gui_playback_searchresult_place_rows(HWND grid) { gui_result_grid_fill_rows(g_searchresult_grid, grid); }

void gui_playback_searchresult_place_rows_from(HWND grid, int n) {
    gui_result_grid_fill_rows_from(g_searchresult_grid, grid, n);
}

LRESULT gui_playback_searchresult_scroll_notify(WPARAM wParam, HWND page, LPARAM lParam) {
    return gui_result_grid_on_scroll(g_searchresult_grid, wParam, page, lParam);
}

void gui_playback_searchresult_toggle_pinned_group(HWND page, WPARAM wParam) {
    gui_result_grid_fold_header(g_searchresult_grid, page, wParam);
}

void gui_playback_searchresult_pin_header(HWND page, HWND grid) {
    gui_result_grid_update_header(g_searchresult_grid, page, grid);
}
