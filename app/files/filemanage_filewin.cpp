// The record-file result page.
#include "app/files/filemanage_filewin.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/files/filemanage_page.h"
#include "app/files/layout_keys.h"
#include "app/files/picture_viewer.h"
#include "app/files/result_pages.h"
#include "app/files/search_conditions_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/small_player.h"
#include "app/search/export_path_dialog.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "app/search/search_time_presets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::filemanage_filewin;

// The key codes AskKey compares with after masking. They are WPARAM, as its masked code is, so the
// comparison stays unsigned.
constexpr WPARAM kKeyPageUp = 104, kKeyPageDown = 109;

// These values index both kPictureKeys and g_pictures, so a new face needs its key at the same
// position in the table below. BMP_COUNT sizes both arrays and has to stay last.
enum {
    BMP_ITEM_NORMAL,
    BMP_ITEM_HOVER,
    BMP_ITEM_SELECTED,
    BMP_MID_NORMAL,  // the choices' old tiles: read with the others, worn by none
    BMP_MID_SELECTED,
    BMP_FILTRATE_NORMAL,
    BMP_FILTRATE_HOVER,
    BMP_FILTRATE_SELECTED,
    BMP_UNFOLD,
    BMP_FOLD,
    BMP_UNLOADED,
    BMP_COUNT,
};
// The configuration also names "effect" faces, which nothing draws.
const SheetPicture kPictureKeys[BMP_COUNT] = {
    K::file_bk_file_normal_bmp,  K::file_bk_file_hover_bmp, K::file_bk_file_sel_bmp, K::file_mid_normal_bmp,
    K::file_mid_sel_bmp,         K::file_filtrate_normal_bmp, K::file_filtrate_hover_bmp, K::file_filtrate_sel_bmp,
    K::filemange_unfold_bmp,     K::filemange_fold_bmp,     K::filemange_unload_bmp,
};
// Filled through the sheet definition's bitmaps() and lent by address to g_filewin_grid, so the
// array has to keep its place for as long as the grid draws.
Bitmap g_pictures[BMP_COUNT];

// The members are indexes into g_pictures, not control ids. The search button has a picture for
// each of its three states.
constexpr SheetFaces kFiltrateFaces{BMP_FILTRATE_NORMAL, BMP_FILTRATE_HOVER, BMP_FILTRATE_SELECTED};
// -1 is no picture index: the fold-all button has the unfold picture alone and no hover or
// selected one.
constexpr SheetFaces kFoldFaces{BMP_UNFOLD, -1, -1};

// FILEWIN_FOLD_ALL and FILEWIN_FILEINFO both take their place from the fileinfo entry and so start
// on the same spot. gui_filemanage_filewin_create moves them side by side afterwards.
const SheetCtrl kRows[] = {
    {K::all_file, FILEWIN_ALL_FILE, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT},
    {K::effect_file, FILEWIN_EFFECT_FILE, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT},
    gui_field(K::rectime, FILEWIN_RECTIME, "combobox", ST_COMBO_LIST, EX_NONE),
    {K::all, FILEWIN_ALL, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::vide, FILEWIN_VIDEO, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::pic, FILEWIN_PICTURE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::filtrate, FILEWIN_FILTRATE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kFiltrateFaces},
    {K::grouptype, FILEWIN_GROUPTYPE, "static", ST_TEXT_VCENTRED, EX_NONE},
    {K::channel, FILEWIN_BY_CHANNEL, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::time, FILEWIN_BY_TIME, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::fileinfo, FILEWIN_FOLD_ALL, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, kFoldFaces, {}, -1, true},
    gui_field(K::fileinfo, FILEWIN_FILEINFO, "static", ST_TEXT, EX_TRANSPARENT),
    {K::chkall, FILEWIN_CHKALL, "button", ST_CHECK, EX_NONE},
    {K::export_, FILEWIN_EXPORT, "button", ST_PUSH_FIT, EX_NONE},
    gui_field(K::scroll_info, FILEWIN_GRID, "scrollwnd", ST_SCROLL_GRID, EX_NONE),
};

// Choices of one kind, tabs or the segmented pair of views: the pressed
// one is chosen (disabled: the current one), the others not.
struct Choice {
    int id;
    // What the choice stands for in the model and in the request words. It is independent of the
    // button's position: the first media tab, for all, carries 2, while video carries 0.
    int value;
};
// gui_filemanage_filewin_on_show sets the starting values as literals beside its calls of Pick, so
// a value changed in these three tables has to be changed there too.
constexpr Choice kMedia[] = {{FILEWIN_ALL, 2}, {FILEWIN_VIDEO, 0}, {FILEWIN_PICTURE, 1}};
constexpr Choice kGroupings[] = {{FILEWIN_BY_CHANNEL, 0}, {FILEWIN_BY_TIME, 1}};
constexpr Choice kViews[] = {{FILEWIN_ALL_FILE, 0}, {FILEWIN_EFFECT_FILE, 1}};

ResultListModel& M() { return g_result_list; }
// An invalid handle is skipped, so callers can pass the result of a control lookup without testing
// it first.
void Show(HWND w, bool show) {
    if (gui_window_valid(w)) mg_ShowWindow(w, show ? MG_SW_SHOW : MG_SW_HIDE);
}
// Walks the whole group, because the choice left behind has to be released as well as the new one
// marked. Pressing FILEWIN_VIDEO in kMedia releases 2 and 1, marks the video tab and returns 0. An
// id outside the group would release them all and return -1, which callers would then store; they
// pass ids from the matching table.
template <size_t N>
int Pick(HWND page, const Choice (&group)[N], int pressed) {
    int value = -1;
    for (const Choice& c : group) {
        gui_ctrl_choose(page, c.id, c.id == pressed);
        if (c.id == pressed) value = c.value;
    }
    return value;
}

// The stashed request; the page's words sit where its type puts them.
struct Stashed : StashedSearchRequest {
    // Another type than the page's (a face or plate request left by another
    // page): the page starts again from its default request.
    bool Ours() const { return request.type == SEARCH_REQ_DEFAULT || request.type == SEARCH_REQ_RECORD; }
    // The two request types keep the same setting at different word positions, so callers name
    // both. A type that is neither of the page's falls to the type0 position, which is meaningless
    // for it: check Ours() or go through OurStash first.
    int32_t* Word(int type0, int type7) {
        return gui_search_word(payload.get(), request.type == SEARCH_REQ_RECORD ? type7 : type0);
    }
    void Keep() { gui_search_request_save(&request); }
};

// For handlers about to change one word of the request. A foreign request is replaced by the
// default one and the stash is read a second time, since the first copy still holds the foreign
// payload. The default is built from the model and the view globals, so handlers store their new
// value there before calling this.
Stashed OurStash(HWND page) {
    Stashed s;
    if (!s.Ours()) {
        gui_filemanage_filewin_default_request(page);
        s = Stashed();
    }
    return s;
}

// ---- creation ----------------------------------------------------------------------

// The grid's rows and pitch in the model, which every result page (and the
// playback search window) shares: set again each time the page shows.
void gui_filemanage_filewin_load_layout() {
    int w = 0, h = 0;
    gui_res_rect(K::SECTION, K::scroll_info.name, nullptr, nullptr, &w, &h);
    // The last argument is the number of item ids set aside for the grid: 12431 - 12384 + 1 = 48.
    // Widening the item range in the header changes it here too.
    gui_result_set_geometry(&M(), w, h, FILEWIN_ITEM_LAST - FILEWIN_ITEM + 1);
}

void gui_filemanage_filewin_create(HWND page) {
    int x, y, fw, fh;
    if (gui_res_rect(K::SECTION, K::fileinfo.name, &x, &y, &fw, &fh)) {
        const HWND fold = gui_sheet_ctrl(page, FILEWIN_FOLD_ALL);
        // Centres the 24 x 24 button on the height of the text line: with fh = 40 it stands (40 -
        // 24) / 2 = 8 below y.
        if (gui_window_valid(fold)) mg_MoveWindow(fold, x, y + std::abs(fh - 24) / 2, 24, 24, FALSE);
        const HWND info = gui_sheet_ctrl(page, FILEWIN_FILEINFO);
        // The count text begins where the fold button ends, 24 to the right of the place both had
        // from the layout.
        if (gui_window_valid(info)) mg_MoveWindow(info, x + 24, y, fw, fh, FALSE);
    }
    const HWND grid = gui_sheet_ctrl(page, FILEWIN_GRID);
    if (gui_window_valid(grid)) {
        SetWindowBkColor(grid, gui_look_pixel(COLOR_DIALOG));
        // The grid's container messages go to the shared result grid procedure, set here before
        // gui_filemanage_filewin_create_grid puts the grid's own controls in.
        mg_SendMessage(grid, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_result_grid_container_proc));
    }
}

void gui_filemanage_filewin_create_grid(HWND page) {
    const HWND grid = gui_sheet_ctrl(page, FILEWIN_GRID);
    // The box has to be filled before an entry can be selected. The default request takes its time
    // span from this selection.
    gui_result_fill_time_combo(FILEWIN_RECTIME, page, 0);
    gui_ctrl_select(page, FILEWIN_RECTIME, 1);
    gui_result_grid_create(g_filewin_grid, page, grid);
    // Shown once its first results are laid out: shown from the start, the
    // first visit would erase it whole as the page shows, again as its
    // rows give it its height and again as its scroll bar comes.
    Show(grid, false);
}

// The model's geometry comes first, then the moves and the container's callback, and the grid's
// contents last, so that the grid is built on a container and a model that are ready.
void CreateControls(HWND page) {
    gui_filemanage_filewin_load_layout();
    gui_filemanage_filewin_create(page);
    gui_filemanage_filewin_create_grid(page);
}

// ---- handlers --------------------------------------------------------------------------

void RefillAndClose(HWND page) {
    gui_filemanage_filewin_refill(page);
    gui_filemanage_close_searchwin();
}

void FileView(HWND page, int id) {
    // Stored in the global before OurStash runs, so that a default request built there carries the
    // new view as well. Media and Grouping keep the same order with the model's fields.
    g_result_file_view = Pick(page, kViews, id);
    Stashed s = OurStash(page);
    *s.Word(REQ0_FILE_VIEW, REQ7_FILE_VIEW) = g_result_file_view;
    s.Keep();
    RefillAndClose(page);
}

void gui_filemanage_filewin_all_files(HWND page, int) { FileView(page, FILEWIN_ALL_FILE); }
void gui_filemanage_filewin_effect_files(HWND page, int) { FileView(page, FILEWIN_EFFECT_FILE); }

LRESULT gui_filemanage_filewin_on_time(HWND page, const SheetCmd& cmd) {
    // Opening the list closes the search window and changes nothing in the request; the search
    // waits for COMBOBOX_N_SELECTED.
    if (cmd.code == COMBOBOX_N_LISTSHOWN) {
        gui_filemanage_close_searchwin();
        return 0;
    }
    if (cmd.code != COMBOBOX_N_SELECTED) return 0;
    Stashed s = OurStash(page);
    const int preset = gui_ctrl_selected(page, FILEWIN_RECTIME);
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, preset);
    // Refill selects the box's entry from this global and not from the box itself, so a valid
    // choice has to be recorded here or refill would put the former entry back. A value outside
    // 1..12 leaves the last preset standing.
    if (preset >= 1 && preset <= 12) g_search_time_preset = preset;
    *s.Word(REQ0_START, REQ7_START) = static_cast<int32_t>(start);
    *s.Word(REQ0_END, REQ7_END) = static_cast<int32_t>(end);
    s.Keep();
    gui_filemanage_filewin_refill(page);
    return 0;
}

void Media(HWND page, int id) {
    // The tab's value goes to both the model and the stashed request: refill searches by the
    // request, while a later default request is built from the model.
    M().file_kind = Pick(page, kMedia, id);
    Stashed s = OurStash(page);
    *s.Word(REQ0_MEDIA, REQ7_MEDIA) = M().file_kind;
    s.Keep();
    RefillAndClose(page);
}

void gui_filemanage_filewin_media_all(HWND page, int) { Media(page, FILEWIN_ALL); }
void gui_filemanage_filewin_media_video(HWND page, int) { Media(page, FILEWIN_VIDEO); }
void gui_filemanage_filewin_media_picture(HWND page, int) { Media(page, FILEWIN_PICTURE); }

void Grouping(HWND page, int id) {
    M().grouping = Pick(page, kGroupings, id);
    // Scroll and floating header state belong to the old list of groups. A pinned index of, say, 3
    // would point at some unrelated group after regrouping, so they are cleared before refill
    // loads the new ones.
    g_fastscroll_state = Rect{};
    M().pinned_group = -1;
    M().pinned = 0;
    Stashed s = OurStash(page);
    *s.Word(REQ0_GROUPING, REQ7_GROUPING) = M().grouping;
    s.Keep();
    gui_filemanage_filewin_refill(page);
}

void gui_filemanage_filewin_group_channel(HWND page, int) { Grouping(page, FILEWIN_BY_CHANNEL); }
void gui_filemanage_filewin_group_time(HWND page, int) { Grouping(page, FILEWIN_BY_TIME); }

void gui_filemanage_filewin_open_search(HWND page, int) {
    // Closes a search window that may still be open before opening one for record files with this
    // page as its owner.
    gui_filemanage_close_searchwin();
    gui_filemanage_searchwin_open(SEARCH_KIND_FILES, page);
}

void OnExport(HWND page, int) { gui_filemanage_filewin_export(page); }

// This and the next adapters rebuild the command word from the sheet's SheetCmd, because the
// page's functions take the packed form and split it again with gui_cmd_id and gui_cmd_code.
LRESULT OnScroll(HWND page, const SheetCmd& cmd) {
    const WPARAM command = gui_cmd_word(cmd);
    return gui_filemanage_filewin_on_scroll(command, page, cmd.data);
}

LRESULT OnGrid(HWND page, const SheetCmd& cmd) {
    gui_filemanage_filewin_on_grid(page, gui_cmd_word(cmd), cmd.data);
    return 0;
}

LRESULT OnFoldAll(HWND page, const SheetCmd& cmd) {
    gui_filemanage_filewin_fold_all(page, gui_cmd_word(cmd));
    return 0;
}

LRESULT OnFoldHeader(HWND page, const SheetCmd& cmd) {
    gui_filemanage_filewin_fold_header(page, gui_cmd_word(cmd));
    return 0;
}

void OnCheckAll(HWND page, int id) { gui_filemanage_filewin_check_all(page, static_cast<WPARAM>(id)); }

// Each showing starts afresh: the choices go back to all files, all media, grouping by channel and
// the first preset, and the stashed request is overwritten. The order matters, since the default
// request reads the model, the view global and the time box, and the search then reads that
// request.
void gui_filemanage_filewin_on_show(HWND page, bool shown) {
    ResultListModel& m = M();
    if (!shown) {
        gui_result_grid_hide(g_filewin_grid, page);
        return;
    }
    gui_filemanage_filewin_load_layout();
    m.page = page;
    // The model is shared, so another page may have left its own grouping and media here. 0 and 2
    // are the values of the FILEWIN_BY_CHANNEL and FILEWIN_ALL choices marked below.
    m.grouping = 0;
    m.file_kind = 2;
    Pick(page, kViews, FILEWIN_ALL_FILE);
    g_result_file_view = 0;
    // g_filewin_grid holds a pointer to this global, so the grid sees the reset without being
    // told.
    g_search_show_lock_state = 0;
    gui_ctrl_select(page, FILEWIN_RECTIME, 1);
    Pick(page, kMedia, FILEWIN_ALL);
    Pick(page, kGroupings, FILEWIN_BY_CHANNEL);
    // Set before the results are searched, so that the receiver is in place when the grid's
    // pictures begin to arrive.
    gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_result_picture_receiver);
    gui_filemanage_filewin_default_request(page);
    gui_filemanage_filewin_show_results(page);
    // Last, after the refill: the grid was hidden at creation and is to appear with its rows
    // already laid out.
    Show(gui_sheet_ctrl(page, FILEWIN_GRID), true);
}

// Put in front while the file management page is being built (hidden) is
// not a visit: the results are searched when it shows.
void OnShow(HWND page, bool shown) { gui_filemanage_filewin_on_show(page, shown && mg_IsWindowVisible(page)); }

// A wheel turn goes nowhere while the search window is the active one.
LRESULT OnWheel(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gui_window_valid(g_searchwin) && mg_GetActiveWindow() == g_searchwin) return 0;
    return DefaultPageProc(page, message, wParam, lParam);
}
LRESULT OnWheelBack(HWND page, WPARAM wParam, LPARAM lParam) { return OnWheel(page, MSG_WHEELBACK, wParam, lParam); }
LRESULT OnWheelForward(HWND page, WPARAM wParam, LPARAM lParam) {
    return OnWheel(page, MSG_WHEELFORWARD, wParam, lParam);
}

LRESULT OnPicture(HWND page, WPARAM wParam, LPARAM) {
    gui_filemanage_filewin_on_picture(static_cast<int32_t>(wParam), page);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_WHEELBACK, OnWheelBack},
    {MSG_WHEELFORWARD, OnWheelForward},
    {MSG_RESULT_PICTURE, OnPicture},
};

// The result pages' keys; Page Up and Page Down move the grid's view by a page.
int AskKey(HWND page, int key) {
    // Only the low 16 bits hold the key code: 0x10068 becomes 0x68, which is 104, and counts as
    // Page Up.
    const WPARAM code = static_cast<WPARAM>(key) & 0xFFFF;
    // A 0 means the key has been dealt with and is passed on as this function's own answer. The
    // shared keys therefore go before paging, and 1 is left for a key neither of them took.
    if (gui_result_page_on_key(page, static_cast<int>(code)) == 0) return 0;
    const HWND grid = gui_sheet_ctrl(page, FILEWIN_GRID);
    if ((code == kKeyPageUp || code == kKeyPageDown) && gui_window_valid(grid)) {
        // Sent as an ordinary scroll message, so paging by key takes the grid's own scrolling
        // path.
        mg_SendMessage(grid, MSG_VSCROLL, code == kKeyPageDown ? SB_PAGEDOWN : SB_PAGEUP, 0);
        return 0;
    }
    return 1;
}
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};

// White above and below the band between the choices and the grid; not
// where the grid stands, whose container covers its area at once with the
// same white as it is erased next, or, before the first visit's results,
// as it is first shown. (A DC given by the caller is filled whole: no
// erase of the grid follows then.)
void gui_filemanage_filewin_erase_bk(HWND page, HDC given, const Rect* area) {
    int dx, dy, dw, dh;
    // The band's place comes from the layout. Without it the page cannot be divided, and nothing
    // is painted.
    if (!gui_res_rect(K::SECTION, K::divline.name, &dx, &dy, &dw, &dh)) return;
    const EraseDC erase(page, given, area);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    Rect grid{};
    const HWND shown = gui_sheet_ctrl(page, FILEWIN_GRID);
    if (!given && gui_window_valid(shown) && mg_GetWindowRect(shown, &grid)) mg_ExcludeClipRect(hdc, &grid);
    const Rect& client = erase.client();
    SetBrushColor(hdc, gui_look_pixel(COLOR_DIALOG));
    FillBox(hdc, 0, 0, client.right, dy);
    // The rest below the band: with dy = 80, dh = 4 and a client height of 600, white covers 0 to
    // 80 and again 516 rows from 84, and the band fills the 4 between.
    FillBox(hdc, 0, dy + dh, client.right, client.bottom - dy - dh);
    SetBrushColor(hdc, gui_look_pixel(COLOR_RESULT_BAND));
    FillBox(hdc, 0, dy, client.right, dh);
}

// The last row covers a range of ids, from the first item to the last live row's fold button, and
// OnGrid sorts them out. FILEWIN_PIN_FOLD and FILEWIN_PUSH_FOLD lie below that range and need rows
// of their own.
const SheetCommand kCommands[] = {
    {FILEWIN_ALL_FILE, BUTTON_N_CLICKED, gui_filemanage_filewin_all_files},
    {FILEWIN_EFFECT_FILE, BUTTON_N_CLICKED, gui_filemanage_filewin_effect_files},
    {FILEWIN_RECTIME, NOTIFY_ANY, gui_filemanage_filewin_on_time},
    {FILEWIN_ALL, BUTTON_N_CLICKED, gui_filemanage_filewin_media_all},
    {FILEWIN_VIDEO, BUTTON_N_CLICKED, gui_filemanage_filewin_media_video},
    {FILEWIN_PICTURE, BUTTON_N_CLICKED, gui_filemanage_filewin_media_picture},
    {FILEWIN_FILTRATE, BUTTON_N_CLICKED, gui_filemanage_filewin_open_search},
    {FILEWIN_BY_CHANNEL, BUTTON_N_CLICKED, gui_filemanage_filewin_group_channel},
    {FILEWIN_BY_TIME, BUTTON_N_CLICKED, gui_filemanage_filewin_group_time},
    {FILEWIN_CHKALL, NOTIFY_ANY, OnCheckAll},
    {FILEWIN_EXPORT, BUTTON_N_CLICKED, OnExport},
    {FILEWIN_GRID, NOTIFY_ANY, OnScroll},
    {FILEWIN_FOLD_ALL, BUTTON_N_CLICKED, OnFoldAll},
    {FILEWIN_PIN_FOLD, BUTTON_N_CLICKED, OnFoldHeader},
    {FILEWIN_PUSH_FOLD, NOTIFY_ANY, OnGrid},
    {FILEWIN_ITEM, NOTIFY_ANY, OnGrid, FILEWIN_ROW_FOLD + RESULT_LIVE_ROWS_MAX - 1},
};

// The grid's item faces (about 1 MB decoded), held only while the page is shown.
constexpr uint32_t kItemFaces = 1u << BMP_ITEM_NORMAL | 1u << BMP_ITEM_HOVER | 1u << BMP_ITEM_SELECTED |
                                1u << BMP_UNLOADED;

// kItemFaces is a bit mask over the picture indexes, so it follows the enum if faces are
// reordered. The remaining pictures are not subject to it.
const SheetDef kSheet = SheetDef(layout::filemanagewin::filemanage_file, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .pictures_while_shown(kItemFaces)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_erase(gui_filemanage_filewin_erase_bk)
                            .messages(kMessages)
                            .on_show(OnShow)
                            .keys(kKeys)
                            .showpage_answer(0);

}  // namespace

// The ids and pictures are matched by position, so their order must follow ResultGridView. Among
// the pictures the fold face comes before the unfold face, the reverse of the enum.
const ResultGridView g_filewin_grid = {
    "filemanage_filewin",
    {FILEWIN_GRID, FILEWIN_FOLD_ALL, FILEWIN_PIN_FOLD, FILEWIN_PUSH_FOLD, FILEWIN_ITEM, FILEWIN_ROW_FOLD,
     FILEWIN_ROW_TEXT, FILEWIN_CHKALL},
    {&g_pictures[BMP_ITEM_NORMAL], &g_pictures[BMP_ITEM_HOVER], &g_pictures[BMP_ITEM_SELECTED], &g_pictures[BMP_FOLD],
     &g_pictures[BMP_UNFOLD], &g_pictures[BMP_UNLOADED]},
    gui_result_file_group_text,
    &g_search_show_lock_state,
};

const SheetDef& gui_filemanage_filewin_def(void) { return kSheet; }

LRESULT gui_filemanage_filewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Reads the time box, the model's media and grouping and the view global, so these have to be set
// before the call. It replaces whatever request was stashed.
void gui_filemanage_filewin_default_request(HWND page) {
    const int preset = gui_ctrl_selected(page, FILEWIN_RECTIME);
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, preset);
    if (preset >= 1 && preset <= 12) g_search_time_preset = preset;
    uint8_t payload[72] = {};
    ChannelSet channels{};
    // Channel numbers start at 1 and bits at 0: channel 1 is bit 0 and channel 16 bit 15, which
    // makes the first word 0xFFFF.
    for (int c = 1; c <= 16; c++) channels.word[(c - 1) / 32] |= 1u << ((c - 1) % 32);
    // The channel set lies at the very start of the payload, where refill copies it out again. The
    // other settings are placed by word position.
    std::memcpy(payload, &channels, sizeof channels);
    *gui_search_word(payload, REQ0_MEDIA) = M().file_kind;
    *gui_search_word(payload, REQ0_GROUPING) = M().grouping;
    *gui_search_word(payload, REQ0_BY_CHANNEL) = M().grouping == 0 ? 1 : 0;
    *gui_search_word(payload, REQ0_START) = static_cast<int32_t>(start);
    *gui_search_word(payload, REQ0_END) = static_cast<int32_t>(end);
    *gui_search_word(payload, REQ0_STATUS) = 255;
    *gui_search_word(payload, REQ0_FILE_VIEW) = g_result_file_view;
    SearchRequest request{SEARCH_REQ_DEFAULT, payload};
    gui_search_request_save(&request);
}

void gui_filemanage_filewin_show_results(HWND page) {
    gui_result_grid_header_rect(g_filewin_grid, page, K::filetitle.name);
    gui_filemanage_filewin_refill(page);
}

// Searches by the stash as it stands and does not replace a foreign request: that one gives an
// empty page. The handlers that change a word have gone through OurStash beforehand.
int gui_filemanage_filewin_refill(HWND page) {
    ResultListModel& m = M();
    const HWND grid = gui_sheet_ctrl(page, FILEWIN_GRID);
    // The three ids, 12381 to 12383, are the pushed header's fold, caption and count. They show a
    // group of the old list and are hidden before the new one is loaded.
    for (int id = FILEWIN_PUSH_FOLD; id <= FILEWIN_PUSH_FOLD + 2; id++) Show(gui_result_grid_ctrl(grid, id), false);
    Stashed s;
    const HWND box = gui_sheet_ctrl(page, FILEWIN_RECTIME);
    // The box can show a preset but not a custom span, so it is hidden for SEARCH_PRESET_CUSTOM
    // and for a number outside 1..12. The next refill with a listed preset brings it back.
    if (g_search_time_preset >= 1 && g_search_time_preset <= 12 && g_search_time_preset != SEARCH_PRESET_CUSTOM) {
        gui_ctrl_select(page, FILEWIN_RECTIME, g_search_time_preset);
        Show(box, true);
    } else {
        Show(box, false);
    }
    // The back end searches record searches; the page's default request is
    // searched as the record search it stands for.
    auto search = std::make_unique<RecordSearchRequest>();
    // A record request already has the back end's layout and is copied whole. A default request is
    // carried over field by field, and one of another type leaves the search unused.
    if (s.request.type == SEARCH_REQ_RECORD) {
        *search = *s.payload;
    } else if (s.request.type == SEARCH_REQ_DEFAULT) {
        std::memcpy(&search->channels, s.payload.get(), sizeof search->channels);
        search->file_kind = *s.Word(REQ0_MEDIA, REQ7_MEDIA);
        search->grouping = *s.Word(REQ0_GROUPING, REQ7_GROUPING);
        search->by_channel = *gui_search_word(s.payload.get(), REQ0_BY_CHANNEL);
        // The time was stored as a signed word and is read back unsigned, which keeps the same 32
        // bits: 3000000000 is stored as -1294967296 and comes back as 3000000000.
        search->start = static_cast<uint32_t>(*s.Word(REQ0_START, REQ7_START));
        search->end = static_cast<uint32_t>(*s.Word(REQ0_END, REQ7_END));
        search->record_type = *gui_search_word(s.payload.get(), REQ0_STATUS);
        search->default_condition = *s.Word(REQ0_FILE_VIEW, REQ7_FILE_VIEW);
    }
    int32_t groups = 0;
    // The order of the tests keeps the back end from being asked about a foreign request. A failed
    // search or a negative count also becomes 0 groups, so the old results are replaced by an
    // empty list instead of staying on show.
    if (!s.Ours() || sc_search_record_files(search.get(), &groups) != 0 || groups < 0) groups = 0;
    const int32_t found = gui_result_load_groups(&m, groups);
    // found counts items, not groups. Where the layout has no caption, the text is left as it was.
    if (const char* format = gui_res_caption_found(K::SECTION, K::fileinfo.name))
        gui_ctrl_set_text(page, FILEWIN_FILEINFO, gui_caption_format(format, {std::to_string(found)}, 64).c_str());
    // The new items have not been ticked by anyone, so a check-all mark left from the former list
    // would be wrong.
    gui_ctrl_set_check(page, FILEWIN_CHKALL, false);
    gui_result_grid_reset_view(g_filewin_grid, page, grid);
    return found;
}

void gui_filemanage_filewin_fill_rows(HWND grid) { gui_result_grid_fill_rows(g_filewin_grid, grid); }
void gui_filemanage_filewin_fill_rows_from(int row, HWND grid) {
    gui_result_grid_fill_rows_from(g_filewin_grid, grid, row);
}
void gui_filemanage_filewin_update_header(HWND page, HWND grid) {
    gui_result_grid_update_header(g_filewin_grid, page, grid);
}
LRESULT gui_filemanage_filewin_on_scroll(WPARAM command, HWND page, LPARAM lParam) {
    gui_filemanage_result_scroll_notice();
    return gui_result_grid_on_scroll(g_filewin_grid, command, page, lParam);
}
void gui_filemanage_filewin_on_picture(int32_t item, HWND page) {
    gui_result_grid_on_picture(g_filewin_grid, item, page);
}

// Ids are sorted by range: 12435 is FILEWIN_ROW_FOLD + 3 and folds live row 3, counted among the
// rows in the grid and not among the groups. Fold buttons answer to clicks alone, while items pass
// on each code, with the part, to the shared item handler.
void gui_filemanage_filewin_on_grid(HWND page, WPARAM command, LPARAM part) {
    const int id = gui_cmd_id(command), code = gui_cmd_code(command);
    if (id >= FILEWIN_ROW_FOLD && id < FILEWIN_ROW_FOLD + RESULT_LIVE_ROWS_MAX) {
        if (code == BUTTON_N_CLICKED) gui_result_grid_fold_row(g_filewin_grid, page, id - FILEWIN_ROW_FOLD);
        return;
    }
    if (id == FILEWIN_PUSH_FOLD) {
        if (code == BUTTON_N_CLICKED) gui_result_grid_fold_header(g_filewin_grid, page, command);
        return;
    }
    if (id >= FILEWIN_ITEM && id <= FILEWIN_ITEM_LAST)
        gui_filemanage_result_item_command(g_filewin_grid, page, id, code, part);
}

void gui_filemanage_filewin_fold_all(HWND page, WPARAM command) {
    if (gui_cmd_code(command) == BUTTON_N_CLICKED) gui_result_grid_fold_all(g_filewin_grid, page);
}

void gui_filemanage_filewin_fold_header(HWND page, WPARAM command) {
    // The command is passed whole, as for the pushed copy in gui_filemanage_filewin_on_grid: both
    // headers share one folding function.
    if (gui_cmd_code(command) == BUTTON_N_CLICKED) gui_result_grid_fold_header(g_filewin_grid, page, command);
}

void gui_filemanage_filewin_check_all(HWND page, WPARAM) {
    // Takes the box's present state instead of flipping a stored one. The command table sends any
    // notification here, and a repeated one just applies the same state again.
    const bool on = gui_ctrl_checked(page, FILEWIN_CHKALL);
    gui_result_grid_check_all(g_filewin_grid, page, on);
}

void gui_filemanage_filewin_export(HWND page) {
    // 1 ends the export with the ticks kept, and so does a negative result from the next call, so
    // the user can try again with the same selection.
    if (gui_exportpathset_open(page) == 1) return;
    if (gui_result_export_checked(page) < 0) return;
    gui_ctrl_set_check(page, FILEWIN_CHKALL, false);
    // Clearing the check-all box does not by itself untick the items, so the grid is told
    // separately.
    gui_result_grid_check_all(g_filewin_grid, page, false);
}
