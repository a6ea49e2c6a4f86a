// The plate result page.
#include "app/files/filemanage_platewin.h"

#include <cstdio>
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/files/filemanage_page.h"
#include "app/files/layout_keys.h"
#include "app/files/picture_result_page.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/result_list_model.h"
#include "app/search/search_option_tables.h"
#include "app/search/search_records.h"
#include "app_services.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "charset.h"
#include "outputs.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::filemanage_platewin;

// The configuration also names "effect" faces, which nothing draws.
const SheetPicture kPictureKeys[PICTURE_BMP_COUNT] = {
    K::plate_bk_file_normal_bmp, K::plate_bk_file_hover_bmp, K::plate_bk_file_sel_bmp, K::plate_mid_normal_bmp,
    K::plate_mid_sel_bmp, K::plate_filtrate_normal_bmp, K::plate_filtrate_hover_bmp, K::plate_filtrate_sel_bmp,
    K::filemange_unfold_bmp, K::filemange_fold_bmp, K::filemange_unload_bmp,
};
// One slot per PICTURE_BMP_* index, filled from kPictureKeys by position, so the key list has to
// keep the order of that enum. g_platewin_grid keeps pointers into this array and the button faces
// below keep indexes into it; a key moved on its own would show the wrong picture in both.
Bitmap g_pictures[PICTURE_BMP_COUNT];

constexpr SheetFaces kFiltrateFaces{PICTURE_BMP_FILTRATE_NORMAL, PICTURE_BMP_FILTRATE_HOVER,
                                    PICTURE_BMP_FILTRATE_SELECTED};
// Only the first face is named; -1 fills the two places where kFiltrateFaces names its hover and
// selected pictures.
constexpr SheetFaces kFoldFaces{PICTURE_BMP_UNFOLD, -1, -1};

// The fold-all button and the PLATEWIN_PLATEINFO text both take the K::plateinfo entry, so a
// change to that layout entry reaches both controls. The control ids here have to agree with those
// in kPage, kCommands and g_platewin_grid.
const SheetCtrl kRows[] = {
    {K::object, PLATEWIN_OBJECT, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT},
    {K::normal, PLATEWIN_NORMAL, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT},
    {K::vehicle_no_title, PLATEWIN_PLATE_TITLE, "static", ST_TEXT_LINE_VCENTRED, EX_NONE},
    // The field keeps a terminator: a longer number would be cut without a word.
    gui_limited(gui_field(K::vehicle_no, PLATEWIN_PLATE, "sledit", ST_EDIT, EX_NONE), PLATEWIN_PLATE_MAX - 1),
    gui_field(K::rectime, PLATEWIN_RECTIME, "combobox", ST_COMBO_LIST, EX_NONE),
    {K::all, PLATEWIN_ALL, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::vide, PLATEWIN_VIDEO, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::pic, PLATEWIN_PICTURE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::filtrate, PLATEWIN_FILTRATE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kFiltrateFaces},
    {K::grouptype, PLATEWIN_GROUPTYPE, "static", ST_TEXT_VCENTRED, EX_NONE},
    {K::vehicle_plate, PLATEWIN_BY_PLATE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::vehicle_type, PLATEWIN_BY_TYPE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::plateinfo, PLATEWIN_FOLD_ALL, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, kFoldFaces, {}, -1, true},
    gui_field(K::plateinfo, PLATEWIN_PLATEINFO, "static", ST_TEXT_VCENTRED, EX_TRANSPARENT),
    {K::chkall, PLATEWIN_CHKALL, "button", ST_CHECK, EX_NONE},
    {K::export_, PLATEWIN_EXPORT, "button", ST_PUSH_FIT, EX_NONE},
    gui_field(K::scroll_info, PLATEWIN_GRID, "scrollwnd", ST_SCROLL_GRID, EX_NONE),
};

// The calls to gui_picture_result_pick pass the length of this array as a plain 2; a third
// grouping button needs that number changed in each of them.
constexpr int kGroupButtons[] = {PLATEWIN_BY_PLATE, PLATEWIN_BY_TYPE};
// The most bytes a conversion may write. The buffer in PutPlate has one byte more for the
// terminator, so no caller may pass a larger room than this.
constexpr int kConvertRoom = 48;

const PictureResultPage& P();

// The typed plate number in UTF-8 into the request's plate field (32
// bytes, cleared first); a number that does not convert leaves it empty.
void PutPlate(HWND page, char* field, int room) {
    // The clearing covers the whole field whatever room says: room limits the conversion only and
    // is not the size of the field.
    std::memset(field, 0, PLATEWIN_PLATE_MAX);
    char text[PLATEWIN_PLATE_MAX + 1] = "";
    gui_ctrl_get_text(page, PLATEWIN_PLATE, text, sizeof text);
    gui_output_ctx_select(g_CurOutput);
    // Other threads read the application's copy: it changes only through its store.
    VoutCfg vout{};
    sc_if_get_vout_cfg(&vout);
    VoutCfgStore(vout);
    char utf8[kConvertRoom + 1] = "";
    int length = 0;
    // The charset of the typed text follows from the configured language, which is why the
    // configuration is fetched and stored first; read earlier, g_vout_cfg could still name the
    // previous language.
    const int charset = gui_lang_charset_id(LanguageCodeToId(g_vout_cfg.language));
    // length starts at 0, so a call that reports success but writes nothing ends here too, with
    // the field already cleared.
    if (ConvertCharsetToUTF8(text, static_cast<int>(std::strlen(text)), utf8, room, &length, charset) != 0 ||
        length <= 0)
        return;
    // The converted bytes are ended by hand at the reported length, held to 48, the last index of
    // the 49-byte buffer.
    utf8[std::min(length, kConvertRoom)] = 0;
    // The field takes 31 bytes and a terminator. With a room of 48 a conversion may give 40 bytes,
    // for example; the first 31 are kept and the other 9 dropped.
    std::snprintf(field, PLATEWIN_PLATE_MAX, "%s", utf8);
}

void CreateControls(HWND page) {
    gui_filemanage_platewin_load_layout();
    gui_filemanage_platewin_create(page);
    gui_filemanage_platewin_create_grid(page);
}

// Serves both view buttons, as kCommands registers the ids from PLATEWIN_OBJECT to PLATEWIN_NORMAL
// in one entry. An id added inside that range would count as the normal view.
void OnView(HWND page, int id) {
    if (id == PLATEWIN_OBJECT)
        gui_filemanage_platewin_object_view(page);
    else
        gui_filemanage_platewin_normal_view(page);
}
void OnGroup(HWND page, int id) {
    if (id == PLATEWIN_BY_PLATE)
        gui_filemanage_platewin_group_plate(page);
    else
        gui_filemanage_platewin_group_type(page);
}
// The box is registered for every notification, so the code is checked here: only a change of the
// text may start a new search, not the box's other notifications.
LRESULT OnPlateText(HWND page, const SheetCmd& cmd) {
    if (cmd.code == SLEDIT_N_UPDATE) gui_filemanage_platewin_on_plate_text(page);
    return 0;
}

// What the shared picture-page code knows about this page: its layout section, search kind,
// request type, control ids, grid, pictures and the two steps that differ per page. The values go
// by position, so ids must not be reordered. PLATEWIN_ITEM to PLATEWIN_ITEM_LAST, 8800 to 8847,
// gives 48 item ids.
const PictureResultPage kPage = {
    K::SECTION,
    K::plateinfo.name,
    SEARCH_KIND_PLATES,
    SEARCH_REQ_PLATE,
    {PLATEWIN_OBJECT, PLATEWIN_NORMAL, PLATEWIN_RECTIME, PLATEWIN_ALL, PLATEWIN_VIDEO, PLATEWIN_PICTURE,
     PLATEWIN_FILTRATE, PLATEWIN_PLATEINFO, PLATEWIN_CHKALL, PLATEWIN_EXPORT, PLATEWIN_GRID, PLATEWIN_FOLD_ALL,
     PLATEWIN_ITEM, PLATEWIN_ITEM_LAST, PLATEWIN_ROW_FOLD, PLATEWIN_PUSH_FOLD},
    &g_platewin_grid,
    g_pictures,
    gui_filemanage_platewin_default_request,
    gui_filemanage_platewin_on_show,
};
// The functions below hand this description to the gui_picture_result_* calls, which do the actual
// work; Steps gets the same object as its template argument.
const PictureResultPage& P() { return kPage; }
using Steps = PictureResultSteps<kPage>;

// Drops the control id that the command table passes, since the export function takes the page
// alone.
void OnExport(HWND page, int) { gui_filemanage_platewin_export(page); }

// A fourth value makes an entry cover a range of ids, up to and including that one. The last entry
// takes in the items, 8800 to 8847, and the row folds from 8848 on. RESULT_LIVE_ROWS_MAX may
// therefore not exceed 16, or the fold ids would run into PLATEWIN_ROW_TEXT at 8864.
const SheetCommand kCommands[] = {
    {PLATEWIN_OBJECT, BUTTON_N_CLICKED, OnView, PLATEWIN_NORMAL},
    {PLATEWIN_PLATE, NOTIFY_ANY, OnPlateText},
    {PLATEWIN_RECTIME, NOTIFY_ANY, gui_filemanage_platewin_on_time},
    {PLATEWIN_ALL, BUTTON_N_CLICKED, gui_filemanage_platewin_media_all},
    {PLATEWIN_VIDEO, BUTTON_N_CLICKED, gui_filemanage_platewin_media_video},
    {PLATEWIN_PICTURE, BUTTON_N_CLICKED, gui_filemanage_platewin_media_picture},
    {PLATEWIN_FILTRATE, BUTTON_N_CLICKED, gui_filemanage_platewin_open_search},
    {PLATEWIN_BY_PLATE, BUTTON_N_CLICKED, OnGroup, PLATEWIN_BY_TYPE},
    {PLATEWIN_CHKALL, NOTIFY_ANY, gui_filemanage_platewin_check_all},
    {PLATEWIN_EXPORT, BUTTON_N_CLICKED, OnExport},
    {PLATEWIN_GRID, NOTIFY_ANY, gui_filemanage_platewin_on_scroll},
    {PLATEWIN_FOLD_ALL, BUTTON_N_CLICKED, gui_filemanage_platewin_fold_all},
    {PLATEWIN_PIN_FOLD, BUTTON_N_CLICKED, gui_filemanage_platewin_fold_header},
    {PLATEWIN_PUSH_FOLD, NOTIFY_ANY, gui_filemanage_platewin_on_grid},
    {PLATEWIN_ITEM, NOTIFY_ANY, gui_filemanage_platewin_on_grid, PLATEWIN_ROW_FOLD + RESULT_LIVE_ROWS_MAX - 1},
};
const SheetMessage kMessages[] = {
    {MSG_WHEELBACK, Steps::OnWheelBack},
    {MSG_WHEELFORWARD, Steps::OnWheelForward},
    {MSG_RESULT_PICTURE, gui_filemanage_platewin_on_picture},
};

const SheetDef kSheet = SheetDef(layout::filemanagewin::filemanage_plate, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .pictures_while_shown(kPictureItemFaces)
                            // The "effect" faces are named in the configuration but drawn nowhere.
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_erase(gui_filemanage_platewin_erase_bk)
                            .messages(kMessages)
                            .on_show(Steps::OnShow)
                            .keys(Steps::kKeys)
                            .showpage_answer(0);

}  // namespace

// The grid code gets its ids and pictures from here, while the page code gets them from kPage, so
// an id changed in one has to change in the other. The group caption is supplied through the
// callback gui_result_plate_group_text.
const ResultGridView g_platewin_grid = {
    "filemanage_platewin",
    {PLATEWIN_GRID, PLATEWIN_FOLD_ALL, PLATEWIN_PIN_FOLD, PLATEWIN_PUSH_FOLD, PLATEWIN_ITEM, PLATEWIN_ROW_FOLD,
     PLATEWIN_ROW_TEXT, PLATEWIN_CHKALL},
    {&g_pictures[PICTURE_BMP_ITEM_NORMAL], &g_pictures[PICTURE_BMP_ITEM_HOVER], &g_pictures[PICTURE_BMP_ITEM_SELECTED],
     &g_pictures[PICTURE_BMP_FOLD], &g_pictures[PICTURE_BMP_UNFOLD], &g_pictures[PICTURE_BMP_UNLOADED]},
    gui_result_plate_group_text,
    nullptr,
};

// The file management page adds this definition as the third page of its tab, which gives it index
// 2. The tree's data (16388 - 16386 = 2) and the search kind are used as that same index, so the
// order of adding must stay.
const SheetDef& gui_filemanage_platewin_def(void) { return kSheet; }

LRESULT gui_filemanage_platewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// info.kind decides how the bytes at the group's plate offsets are read: as a number's text or as
// a 32-bit brand. Any other kind gives an empty caption. out needs room for 128 bytes, the larger
// of the two limits used below.
void gui_result_plate_group_text(char* out, const ResultGroupInfo& info, bool pinned) {
    (void)pinned;
    out[0] = 0;
    if (info.kind == PLATE_GROUP_NUMBER) {
        // One byte longer than the stored number and zeroed, so a number that fills all its bytes
        // still ends in a terminator.
        char plate[GROUP_PLATE_NUMBER_SIZE + 1] = "";
        std::memcpy(plate, reinterpret_cast<const uint8_t*>(&info) + GROUP_PLATE_NUMBER, GROUP_PLATE_NUMBER_SIZE);
        std::snprintf(out, 64, "%s", plate);
    } else if (info.kind == PLATE_GROUP_TYPE) {
        int32_t brand = 0;
        // Copied out instead of read through a cast pointer, so the offset need not be aligned for
        // an int32_t.
        std::memcpy(&brand, reinterpret_cast<const uint8_t*>(&info) + GROUP_PLATE_BRAND, sizeof brand);
        gui_option_caption(g_vehicle_brand_table, VEHICLE_BRAND_ROWS, "typecfg_vehicle", brand, out, 128);
    }
}

// Builds a fresh request from the list's file kind and grouping, the chosen time preset and the
// plate box. Both g_result_list values must be set before the call.
void gui_filemanage_platewin_default_request(HWND page) {
    PlateSearchRequest request{};
    const int preset = gui_ctrl_selected(page, PLATEWIN_RECTIME);
    gui_picture_result_default_words(reinterpret_cast<uint8_t*>(&request), g_result_list.file_kind,
                                     g_result_list.grouping, preset);
    PutPlate(page, request.plate, PLATEWIN_PLATE_MAX);
    // The stash entry only points at the local request, which ends with this function, so the save
    // has to take its contents during the call.
    SearchRequest stash{SEARCH_REQ_PLATE, &request};
    gui_search_request_save(&stash);
}

int gui_filemanage_platewin_refill(HWND page) { return gui_picture_result_refill(P(), page); }

void gui_filemanage_platewin_show_results(HWND page) {
    gui_picture_result_show_results(P(), page, K::filetitle.name);
}

// Hiding ends after the shared step. Each showing goes back to grouping by plate number, whatever
// was picked before. The grouping is set before the default request, which reads it, and the
// request is stashed before the results are shown. gui_filemanage_apply_condition counts on this
// happening first: it builds the saved condition's request after showing the page, so the default
// does not replace it.
void gui_filemanage_platewin_on_show(HWND page, bool shown) {
    gui_picture_result_show(P(), page, shown);
    if (!shown) return;
    g_result_list.grouping = PLATE_GROUP_NUMBER;
    gui_picture_result_pick(page, PLATEWIN_BY_PLATE, kGroupButtons, 2);
    gui_filemanage_platewin_default_request(page);
    gui_filemanage_platewin_show_results(page);
}

void gui_filemanage_platewin_group_plate(HWND page) {
    gui_picture_result_pick(page, PLATEWIN_BY_PLATE, kGroupButtons, 2);
    gui_picture_result_group(P(), page, PLATE_GROUP_NUMBER);
}

void gui_filemanage_platewin_group_type(HWND page) {
    gui_picture_result_pick(page, PLATEWIN_BY_TYPE, kGroupButtons, 2);
    gui_picture_result_group(P(), page, PLATE_GROUP_TYPE);
}

// Changes the plate in the stashed request and leaves its other fields as they are, unlike the
// default request, which starts from zero. Keep comes before the refill, so that the search finds
// the new number.
void gui_filemanage_platewin_on_plate_text(HWND page) {
    PictureStash s = gui_picture_result_stash(P(), page);
    // The payload is addressed as bytes, so the offset holds only while the stash carries a
    // PlateSearchRequest. The room of 48 exceeds the 32-byte field, but PutPlate cuts the result
    // to fit.
    PutPlate(page, reinterpret_cast<char*>(s.payload.get()) + offsetof(PlateSearchRequest, plate), kConvertRoom);
    s.Keep();
    gui_filemanage_platewin_refill(page);
    gui_filemanage_close_searchwin();
}

void gui_filemanage_platewin_object_view(HWND page) { gui_picture_result_view(P(), page, PLATEWIN_OBJECT); }
void gui_filemanage_platewin_normal_view(HWND page) { gui_picture_result_view(P(), page, PLATEWIN_NORMAL); }
void gui_filemanage_platewin_export(HWND page) { gui_picture_result_export(P(), page); }

// Items, row folds and PLATEWIN_PUSH_FOLD all arrive here; the command word and its data are what
// the shared code gets to tell them apart.
LRESULT gui_filemanage_platewin_on_grid(HWND page, const SheetCmd& cmd) {
    gui_picture_result_on_grid(P(), page, gui_cmd_word(cmd), cmd.data);
    return 0;
}

void gui_filemanage_platewin_load_layout(void) { gui_picture_result_load_layout(P()); }
void gui_filemanage_platewin_create(HWND page) {
    gui_picture_result_create(P(), page);
}

void gui_filemanage_platewin_create_grid(HWND page) { gui_picture_result_create_grid(P(), page); }

void gui_filemanage_platewin_erase_bk(HWND page, HDC hdc, const Rect* area) {
    gui_picture_result_erase_bk(P(), page, hdc, area);
}
void gui_filemanage_platewin_fill_rows(HWND grid) { gui_result_grid_fill_rows(g_platewin_grid, grid); }
// The row comes first here but last in the shared call; mind the order when adding a caller.
void gui_filemanage_platewin_fill_rows_from(int row, HWND grid) {
    gui_result_grid_fill_rows_from(g_platewin_grid, grid, row);
}
void gui_filemanage_platewin_update_header(HWND page, HWND grid) {
    gui_result_grid_update_header(g_platewin_grid, page, grid);
}
LRESULT gui_filemanage_platewin_on_scroll(HWND page, const SheetCmd& cmd) {
    return gui_picture_result_on_scroll(P(), gui_cmd_word(cmd), page, cmd.data);
}
// MSG_RESULT_PICTURE carries the item number in wParam, cut to 32 bits here; lParam is not used.
LRESULT gui_filemanage_platewin_on_picture(HWND page, WPARAM item, LPARAM) {
    gui_result_grid_on_picture(g_platewin_grid, static_cast<int32_t>(item), page);
    return 0;
}
// Registered for every notification of the time box and filters none here; the whole command goes
// on to the shared step.
LRESULT gui_filemanage_platewin_on_time(HWND page, const SheetCmd& cmd) {
    return gui_picture_result_on_time(P(), page, cmd);
}
// The three media handlers differ only in the button id they pass on, which stands for the choice.
void gui_filemanage_platewin_media_all(HWND page, int) { gui_picture_result_media(P(), page, PLATEWIN_ALL); }
void gui_filemanage_platewin_media_video(HWND page, int) { gui_picture_result_media(P(), page, PLATEWIN_VIDEO); }
void gui_filemanage_platewin_media_picture(HWND page, int) {
    gui_picture_result_media(P(), page, PLATEWIN_PICTURE);
}
void gui_filemanage_platewin_open_search(HWND page, int) { gui_picture_result_open_search(P(), page); }
void gui_filemanage_platewin_check_all(HWND page, int) { gui_picture_result_check_all(P(), page); }
LRESULT gui_filemanage_platewin_fold_all(HWND page, const SheetCmd& cmd) {
    gui_picture_result_fold_all(P(), page, gui_cmd_word(cmd));
    return 0;
}
// Handles PLATEWIN_PIN_FOLD only; PLATEWIN_PUSH_FOLD goes through gui_filemanage_platewin_on_grid
// instead.
LRESULT gui_filemanage_platewin_fold_header(HWND page, const SheetCmd& cmd) {
    gui_picture_result_fold_header(P(), page, gui_cmd_word(cmd));
    return 0;
}
