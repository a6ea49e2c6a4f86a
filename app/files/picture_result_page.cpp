// The steps the face and plate result pages share.
#include "app/files/picture_result_page.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/files/filemanage_page.h"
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
#include "app/search/export_path_dialog.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "app/search/search_time_presets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Runs a result page from its PictureResultPage description: it places the controls, turns each
// choice of time, media or grouping into a change of the stashed search request, and searches
// again. Those three handlers take the same path: load the stash, write their words, Keep it, then
// call gui_picture_result_refill. The refill loads the stash afresh, so a word that was not kept
// would not reach the search. The list model, g_search_time_preset and the stash are shared
// between pages, so showing a page sets the model's geometry, page and file kind again.
constexpr WPARAM kKeyPageUp = 104, kKeyPageDown = 109;

ResultListModel& M() { return g_result_list; }
void Show(HWND w, bool show) {
    if (gui_window_valid(w)) mg_ShowWindow(w, show ? MG_SW_SHOW : MG_SW_HIDE);
}

int Preset(HWND page, const PictureResultPage& p) {
    return gui_ctrl_selected(page, p.ids.rectime);
}

}  // namespace

// Constructing a PictureStash already loads the stored request, so the type can be compared at
// once. A caller that changes words in the returned copy must call Keep, or the change is lost
// with it.
PictureStash gui_picture_result_stash(const PictureResultPage& p, HWND page) {
    PictureStash s;
    if (s.request.type != p.request_type) {
        p.default_request(page);
        // The default request goes to the store and not into s, so s is loaded a second time to
        // pick it up.
        s = PictureStash();
    }
    return s;
}

// Fills the words through byte offsets, so payload must hold at least the 52 bytes up to the end
// of PICREQ_END. The times are worked out in 64 bits and stored in 32.
void gui_picture_result_default_words(uint8_t* payload, int media, int grouping, int preset) {
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, preset);
    // A preset outside 1 to 12 leaves the shared one as it was, so the refill goes on showing the
    // last valid choice.
    if (preset >= 1 && preset <= 12) g_search_time_preset = preset;
    ChannelSet channels{};
    // Channel c is bit (c - 1) % 32 of word (c - 1) / 32. Channels 1 to 16 thus set bits 0 to 15
    // of word 0, which becomes 0xFFFF, and the rest of the set stays zero.
    for (int c = 1; c <= 16; c++) channels.word[(c - 1) / 32] |= 1u << ((c - 1) % 32);
    std::memcpy(payload, &channels, sizeof channels);
    *gui_search_word(payload, PICREQ_MEDIA) = media;
    *gui_search_word(payload, PICREQ_GROUPING) = grouping;
    *gui_search_word(payload, PICREQ_ONE) = 1;
    *gui_search_word(payload, PICREQ_START) = static_cast<int32_t>(start);
    *gui_search_word(payload, PICREQ_END) = static_cast<int32_t>(end);
}

// The model's geometry is shared by every result page (and the playback
// search window): set again each time the page shows.
void gui_picture_result_load_layout(const PictureResultPage& p) {
    // Both sizes start at 0, so the model gets a defined size even if the section has no
    // "scroll_info".
    int w = 0, h = 0;
    gui_res_rect(p.section, "scroll_info", nullptr, nullptr, &w, &h);
    // The item ids are an inclusive range, hence the + 1: ids 200 to 215 would mean 16 item
    // controls.
    gui_result_set_geometry(&M(), w, h, p.ids.item_last - p.ids.item + 1);
}

void gui_picture_result_create(const PictureResultPage& p, HWND page) {
    int x, y, fw, fh;
    if (gui_res_rect(p.section, p.info_key, &x, &y, &fw, &fh)) {
        const HWND fold = gui_sheet_ctrl(page, p.ids.fold_all);
        // Centres the 24 by 24 fold-all box on the count's line: with fh = 40 it sits (40 - 24) /
        // 2 = 8 below y. The count then starts 24 further right so that the box does not cover it.
        if (gui_window_valid(fold)) mg_MoveWindow(fold, x, y + std::abs(fh - 24) / 2, 24, 24, FALSE);
        const HWND info = gui_sheet_ctrl(page, p.ids.info);
        if (gui_window_valid(info)) mg_MoveWindow(info, x + 24, y, fw, fh, FALSE);
    }
    const HWND grid = gui_sheet_ctrl(page, p.ids.grid);
    if (gui_window_valid(grid)) {
        SetWindowBkColor(grid, gui_look_pixel(COLOR_DIALOG));
        mg_SendMessage(grid, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_result_grid_container_proc));
    }
}

void gui_picture_result_create_grid(const PictureResultPage& p, HWND page) {
    gui_result_fill_time_combo(p.ids.rectime, page, 0);
    // The entries must be in the box before one can be chosen, so this follows the fill.
    gui_ctrl_select(page, p.ids.rectime, 1);
    gui_result_grid_create(*p.grid, page, gui_sheet_ctrl(page, p.ids.grid));
}

// Searches with the stashed request and loads the outcome into the shared model, then brings the
// count, the check-all box and the grid's view into line with it. Handlers call this last, after
// their words are kept. Returns the number of items found, 0 when the search fails.
int gui_picture_result_refill(const PictureResultPage& p, HWND page) {
    ResultListModel& m = M();
    const HWND grid = gui_sheet_ctrl(page, p.ids.grid);
    // The three controls numbered from push_fold on are hidden first, so that they do not stand
    // over the new results with the old ones' header.
    for (int id = p.ids.push_fold; id <= p.ids.push_fold + 2; id++) Show(gui_result_grid_ctrl(grid, id), false);
    PictureStash s = gui_picture_result_stash(p, page);
    const HWND box = gui_sheet_ctrl(page, p.ids.rectime);
    // The preset box can show just the entries 1 to 12 that stand for a fixed span. For a custom
    // range, or no valid preset, it is hidden, because its entry would not match the times
    // searched.
    if (g_search_time_preset >= 1 && g_search_time_preset <= 12 && g_search_time_preset != SEARCH_PRESET_CUSTOM) {
        gui_ctrl_select(page, p.ids.rectime, g_search_time_preset);
        Show(box, true);
    } else {
        Show(box, false);
    }
    int32_t groups = 0;
    int result = -1;
    if (p.request_type == SEARCH_REQ_FACE) {
        FaceSearchRequest search{};
        // The payload is plain bytes in a buffer made for the largest request type, so copying
        // sizeof search stays within it and gives the back end a properly aligned struct.
        std::memcpy(&search, s.payload.get(), sizeof search);
        result = sc_search_face_files(&search, &groups);
    } else {
        PlateSearchRequest search{};
        std::memcpy(&search, s.payload.get(), sizeof search);
        result = sc_search_plate_files(&search, &groups);
    }
    // A failed search or a negative count is treated as an empty result. The model is still loaded
    // with 0 groups, so the former items do not stay on the page.
    if (result != 0 || groups < 0) groups = 0;
    const int32_t found = gui_result_load_groups(&m, groups);
    // Without a format in the section the count's text is left as it was.
    if (const char* format = gui_res_caption_found(p.section, p.info_key))
        gui_ctrl_set_text(page, p.ids.info, gui_caption_format(format, {std::to_string(found)}, 64).c_str());
    // The check-all mark belonged to the former items, so it is cleared for the new list.
    gui_ctrl_set_check(page, p.ids.chkall, false);
    gui_result_grid_reset_view(*p.grid, page, grid);
    return found;
}

void gui_picture_result_show_results(const PictureResultPage& p, HWND page, const char* title) {
    gui_result_grid_header_rect(*p.grid, page, title);
    gui_picture_result_refill(p, page);
}

// Showing resets the choices to all media, normal view and preset entry 1, but starts no search;
// the items come with gui_picture_result_show_results or a later choice.
void gui_picture_result_show(const PictureResultPage& p, HWND page, bool shown) {
    if (!shown) {
        gui_result_grid_hide(*p.grid, page);
        return;
    }
    // The geometry comes first because another page may have left its own in the shared model.
    gui_picture_result_load_layout(p);
    M().page = page;
    // 2 is the kind for all media, matching the choice picked below; see the mapping in
    // gui_picture_result_media.
    M().file_kind = 2;
    const int media[] = {p.ids.all, p.ids.video, p.ids.picture};
    gui_picture_result_pick(page, p.ids.all, media, 3);
    gui_picture_result_view_pick(p, page, p.ids.normal);
    gui_ctrl_select(page, p.ids.rectime, 1);
    gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_result_picture_receiver);
}

void gui_picture_result_pick(HWND page, int pressed, const int* ids, int count) {
    for (int i = 0; i < count; i++) gui_ctrl_choose(page, ids[i], ids[i] == pressed);
}

void gui_picture_result_view_pick(const PictureResultPage& p, HWND page, int pressed) {
    for (int id : {p.ids.object, p.ids.normal}) gui_ctrl_choose(page, id, id == pressed);
}

LRESULT gui_picture_result_on_time(const PictureResultPage& p, HWND page, const SheetCmd& cmd) {
    if (cmd.code == COMBOBOX_N_LISTSHOWN) {
        gui_filemanage_close_searchwin();
        return 0;
    }
    if (cmd.code != COMBOBOX_N_SELECTED) return 0;
    PictureStash s = gui_picture_result_stash(p, page);
    // The selection is read from the box before the refill, which sets the box again from
    // g_search_time_preset.
    const int preset = Preset(page, p);
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, preset);
    if (preset >= 1 && preset <= 12) g_search_time_preset = preset;
    *s.Word(PICREQ_START) = static_cast<int32_t>(start);
    *s.Word(PICREQ_END) = static_cast<int32_t>(end);
    s.Keep();
    gui_picture_result_refill(p, page);
    return 0;
}

void gui_picture_result_media(const PictureResultPage& p, HWND page, int id) {
    const int ids[] = {p.ids.all, p.ids.video, p.ids.picture};
    gui_picture_result_pick(page, id, ids, 3);
    // The button becomes the request's media word: 2 for all, 0 for video, 1 for picture. Model
    // and stash get the same value so that the list and the search agree.
    M().file_kind = id == p.ids.all ? 2 : id == p.ids.video ? 0 : 1;
    PictureStash s = gui_picture_result_stash(p, page);
    *s.Word(PICREQ_MEDIA) = M().file_kind;
    s.Keep();
    gui_picture_result_refill(p, page);
    gui_filemanage_close_searchwin();
}

void gui_picture_result_open_search(const PictureResultPage& p, HWND page) {
    // A search window still open, perhaps for another kind, is closed before the new one opens
    // with this page as its owner.
    gui_filemanage_close_searchwin();
    gui_filemanage_searchwin_open(p.kind, page);
}

void gui_picture_result_check_all(const PictureResultPage& p, HWND page) {
    const bool on = gui_ctrl_checked(page, p.ids.chkall);
    gui_result_grid_check_all(*p.grid, page, on);
}

void gui_picture_result_export(const PictureResultPage& p, HWND page) {
    // A result of 1 from the path dialog ends the export with the checks untouched. So does a
    // negative result from the export itself, which lets the user try again with the same items.
    if (gui_exportpathset_open(page) == 1) return;
    if (gui_result_export_checked(page) < 0) return;
    gui_ctrl_set_check(page, p.ids.chkall, false);
    gui_result_grid_check_all(*p.grid, page, false);
}

void gui_picture_result_on_grid(const PictureResultPage& p, HWND page, WPARAM command, LPARAM part) {
    const int id = gui_cmd_id(command), code = gui_cmd_code(command);
    // Row fold buttons are numbered by live row, so the row is the id's distance from row_fold:
    // row_fold + 3 folds row 3. Other notices from these buttons are swallowed here and do not
    // reach the item test below.
    if (id >= p.ids.row_fold && id < p.ids.row_fold + RESULT_LIVE_ROWS_MAX) {
        if (code == BUTTON_N_CLICKED) gui_result_grid_fold_row(*p.grid, page, id - p.ids.row_fold);
        return;
    }
    if (id == p.ids.push_fold) {
        if (code == BUTTON_N_CLICKED) gui_result_grid_fold_header(*p.grid, page, command);
        return;
    }
    if (id >= p.ids.item && id <= p.ids.item_last) gui_filemanage_result_item_command(*p.grid, page, id, code, part);
}

void gui_picture_result_fold_all(const PictureResultPage& p, HWND page, WPARAM command) {
    if (gui_cmd_code(command) == BUTTON_N_CLICKED) gui_result_grid_fold_all(*p.grid, page);
}

void gui_picture_result_fold_header(const PictureResultPage& p, HWND page, WPARAM command) {
    if (gui_cmd_code(command) == BUTTON_N_CLICKED) gui_result_grid_fold_header(*p.grid, page, command);
}

LRESULT gui_picture_result_on_scroll(const PictureResultPage& p, WPARAM command, HWND page, LPARAM lParam) {
    gui_filemanage_result_scroll_notice();
    return gui_result_grid_on_scroll(*p.grid, command, page, lParam);
}

void gui_picture_result_view(const PictureResultPage& p, HWND page, int pressed) {
    gui_picture_result_view_pick(p, page, pressed);
    // The loaded thumbnails belong to the former view, so they are dropped from the model while
    // its items stay.
    gui_result_free_pictures(&M());
    gui_filemanage_close_searchwin();
}

void gui_picture_result_group(const PictureResultPage& p, HWND page, int grouping) {
    // The floating header's area and pinned group refer to the old grouping, whose group numbers
    // mean nothing in the new one. They are cleared before the refill; -1 stands for no group,
    // since 0 could be one.
    g_fastscroll_state = Rect{};
    M().pinned_group = -1;
    M().pinned = 0;
    M().grouping = grouping;
    PictureStash s = gui_picture_result_stash(p, page);
    *s.Word(PICREQ_GROUPING) = grouping;
    s.Keep();
    gui_picture_result_refill(p, page);
}

LRESULT gui_picture_result_on_wheel(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gui_window_valid(g_searchwin) && mg_GetActiveWindow() == g_searchwin) return 0;
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_picture_result_on_key(const PictureResultPage& p, HWND page, int key) {
    const WPARAM code = static_cast<WPARAM>(key) & 0xFFFF;
    // The keys common to the result pages are tried first and 0 means taken, so Page Up and Page
    // Down reach the grid only if that step leaves them.
    if (gui_result_page_on_key(page, static_cast<int>(code)) == 0) return 0;
    const HWND grid = gui_sheet_ctrl(page, p.ids.grid);
    if ((code == kKeyPageUp || code == kKeyPageDown) && gui_window_valid(grid)) {
        mg_SendMessage(grid, MSG_VSCROLL, code == kKeyPageDown ? SB_PAGEDOWN : SB_PAGEUP, 0);
        return 0;
    }
    return 1;
}

void gui_picture_result_erase_bk(const PictureResultPage& p, HWND page, HDC given, const Rect* area) {
    int dx, dy, dw, dh;
    // Without a "divline" there is no band to split the page by, and nothing is erased.
    if (!gui_res_rect(p.section, "divline", &dx, &dy, &dw, &dh)) return;
    const EraseDC erase(page, given, area);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    const Rect& client = erase.client();
    SetBrushColor(hdc, gui_look_pixel(COLOR_DIALOG));
    // The page is filled in three strips that do not overlap. With dy = 100, dh = 40 and a client
    // height of 600 they are 100 rows above the band, 460 below it and the 40 of the band itself.
    FillBox(hdc, 0, 0, client.right, dy);
    FillBox(hdc, 0, dy + dh, client.right, client.bottom - dy - dh);
    SetBrushColor(hdc, gui_look_pixel(COLOR_RESULT_BAND));
    FillBox(hdc, 0, dy, client.right, dh);
}
