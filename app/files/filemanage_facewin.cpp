// The face result page.
#include "app/files/filemanage_facewin.h"

#include <cstring>

#include "app/files/filemanage_page.h"
#include "app/files/layout_keys.h"
#include "app/files/picture_result_page.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "button.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

// Lists face search results as pictures grouped by age, gender, glasses, coat colour, bicycle or
// backpack. Most handlers pass straight on to the shared picture result and grid code, with kPage
// and g_facewin_grid telling it this page's ids, bitmaps and callbacks. The grouping in
// g_result_list is shared state: showing the page sets it to age, then saves a default request
// built from it, then shows the results. Age and gender have their own tiles and the other
// groupings sit in the sort box, so choosing on one side resets the look of the other.
const OptionRow g_face_gender_captions[4] = {{"gender_unknown", 0}, {"gender_male", 1}, {"gender_female", 2}, {"", 0}};
// AttributeOf repeats the size of each of these tables as a plain number, so a table that grows or
// shrinks needs its count changed there too.
const OptionRow g_face_age_captions[11] = {
    {"ages_unknown", 0},    {"ages_infant", 1}, {"ages_child", 2},  {"ages_youngster", 3},
    {"ages_adolescent", 4}, {"ages_youth", 5},  {"ages_prime", 6},  {"ages_midlife", 7},
    {"ages_midage", 8},     {"ages_old", 9},    {"", 0},
};
const OptionRow g_face_glasses_captions[4] = {{"glasses_unknown", 0}, {"glasses_yes", 1}, {"glasses_no", 2}, {"", 0}};
const OptionRow g_face_coat_captions[14] = {
    {"coatcolor_unknown", 0}, {"coatcolor_red", 1},    {"coatcolor_yellow", 2}, {"coatcolor_green", 3},
    {"coatcolor_greenb", 4},  {"coatcolor_blue", 5},   {"coatcolor_purple", 6}, {"coatcolor_pink", 7},
    {"coatcolor_brown", 8},   {"coatcolor_white", 9},  {"coatcolor_gray", 10},  {"coatcolor_black", 11},
    {"coatcolor_orange", 12}, {"", 0},
};
// Here yes is 2 and no is 1, the reverse of the glasses table, and the same holds for the
// backpack. The numbers must stay with their keys when rows are moved.
const OptionRow g_face_bicycle_captions[4] = {{"bicycle_unknown", 0}, {"bicycle_yes", 2}, {"bicycle_no", 1}, {"", 0}};
const OptionRow g_face_backpack_captions[4] = {
    {"backpack_unknown", 0}, {"backpack_yes", 2}, {"backpack_no", 1}, {"", 0}};

namespace {

using K = layout::filemanage_facewin;

// The configuration also names "effect" faces, which nothing draws.
const SheetPicture kPictureKeys[PICTURE_BMP_COUNT] = {
    K::face_bk_file_normal_bmp, K::face_bk_file_hover_bmp, K::face_bk_file_sel_bmp, K::face_mid_normal_bmp,
    K::face_mid_sel_bmp, K::face_filtrate_normal_bmp, K::face_filtrate_hover_bmp, K::face_filtrate_sel_bmp,
    K::filemange_unfold_bmp, K::filemange_fold_bmp, K::filemange_unload_bmp,
};
// Loaded in the order of kPictureKeys and indexed with the PICTURE_BMP constants, so the keys must
// keep the order of those constants.
Bitmap g_pictures[PICTURE_BMP_COUNT];

constexpr SheetFaces kFiltrateFaces{PICTURE_BMP_FILTRATE_NORMAL, PICTURE_BMP_FILTRATE_HOVER,
                                    PICTURE_BMP_FILTRATE_SELECTED};
// Gives a normal face alone; -1 stands for no hover or selected picture.
constexpr SheetFaces kFoldFaces{PICTURE_BMP_UNFOLD, -1, -1};

// The fold-all button and the face information text both take their place from the faceinfo key.
// The items and fold buttons inside the grid are not rows here; their ids are handed to the grid
// through g_facewin_grid.
const SheetCtrl kRows[] = {
    {K::object, FACEWIN_OBJECT, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT},
    {K::normal, FACEWIN_NORMAL, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT},
    gui_field(K::rectime, FACEWIN_RECTIME, "combobox", ST_COMBO_LIST, EX_NONE),
    {K::all, FACEWIN_ALL, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::vide, FACEWIN_VIDEO, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::pic, FACEWIN_PICTURE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::filtrate, FACEWIN_FILTRATE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kFiltrateFaces},
    {K::grouptype, FACEWIN_GROUPTYPE, "static", ST_TEXT_VCENTRED, EX_NONE},
    {K::age, FACEWIN_BY_AGE, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    {K::sex, FACEWIN_BY_GENDER, "containerbts", ST_CHOICE_TILE, EX_NONE, LOOK_TAB},
    gui_field(K::sort, FACEWIN_SORT, "combobox", ST_COMBO_LIST, EX_NONE),
    {K::faceinfo, FACEWIN_FOLD_ALL, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, kFoldFaces, {}, -1, true},
    gui_field(K::faceinfo, FACEWIN_FACEINFO, "static", ST_TEXT, EX_TRANSPARENT),
    {K::chkall, FACEWIN_CHKALL, "button", ST_CHECK, EX_NONE},
    {K::export_, FACEWIN_EXPORT, "button", ST_PUSH_FIT, EX_NONE},
    gui_field(K::scroll_info, FACEWIN_GRID, "scrollwnd", ST_SCROLL_GRID, EX_NONE),
};

// The further groupings of the "sort" box.
struct SortRow {
    const char* key;
    // The grouping itself, stored as the item's value, so that the selection in the box can be
    // passed on as a grouping without a lookup.
    int value;
};
constexpr SortRow kSortRows[] = {{"glass", FACE_GROUP_GLASSES},
                                 {"coatcolor", FACE_GROUP_COAT},
                                 {"bicycle", FACE_GROUP_BICYCLE},
                                 {"backpack", FACE_GROUP_BACKPACK}};

// The tiles that exclude each other: picking one passes the whole list, and a choice in the sort
// box clears both.
constexpr int kGroupButtons[] = {FACEWIN_BY_AGE, FACEWIN_BY_GENDER};
// When the configured picture width is 268, the object view asks for pictures of 176 by 200
// instead.
constexpr int kThumbObjectW = 176, kThumbObjectH = 200, kThumbConfiguredW = 268;

const PictureResultPage& P();

// Replaces the text of the box without selecting an item, to show that none of its groupings is in
// force. The item selected beneath it stays, which gui_filemanage_facewin_on_sort has to allow
// for.
void ShowMore(HWND page) {
    gui_ctrl_set_text(page, FACEWIN_SORT, gui_res_caption(K::SECTION, K::more.name));
}

// The layout is loaded before the controls that are placed by it, and the grid step comes last
// because it also fills the sort box made with the controls.
void CreateControls(HWND page) {
    gui_filemanage_facewin_load_layout();
    gui_filemanage_facewin_create(page);
    gui_filemanage_facewin_create_grid(page);
}

void OnView(HWND page, int id) {
    if (id == FACEWIN_OBJECT)
        gui_filemanage_facewin_object_view(page);
    else
        gui_filemanage_facewin_normal_view(page);
}
void OnGroup(HWND page, int id) {
    if (id == FACEWIN_BY_AGE)
        gui_filemanage_facewin_group_age(page);
    else
        gui_filemanage_facewin_group_gender(page);
}
// Passes on just the notification code; the handler reads the choice from the box itself.
LRESULT OnSort(HWND page, const SheetCmd& cmd) {
    gui_filemanage_facewin_on_sort(page, cmd.code);
    return 0;
}

// The entries are matched by position, so the ids must stay in the order of the structure's
// fields. The last two are callbacks through which the shared code reaches this page's default
// request and show steps.
const PictureResultPage kPage = {
    K::SECTION,
    K::faceinfo.name,
    SEARCH_KIND_FACES,
    SEARCH_REQ_FACE,
    {FACEWIN_OBJECT, FACEWIN_NORMAL, FACEWIN_RECTIME, FACEWIN_ALL, FACEWIN_VIDEO, FACEWIN_PICTURE, FACEWIN_FILTRATE,
     FACEWIN_FACEINFO, FACEWIN_CHKALL, FACEWIN_EXPORT, FACEWIN_GRID, FACEWIN_FOLD_ALL, FACEWIN_ITEM, FACEWIN_ITEM_LAST,
     FACEWIN_ROW_FOLD, FACEWIN_PUSH_FOLD},
    &g_facewin_grid,
    g_pictures,
    gui_filemanage_facewin_default_request,
    gui_filemanage_facewin_on_show,
};
const PictureResultPage& P() { return kPage; }
using Steps = PictureResultSteps<kPage>;

void OnExport(HWND page, int) { gui_filemanage_facewin_export(page); }

// A fourth value makes an entry cover a range of ids, so the ids between its ends must belong to
// the same handler. The last entry runs from the first item to the fold button of the last live
// row. Entries with NOTIFY_ANY leave it to the handler to sort out the notification codes.
const SheetCommand kCommands[] = {
    {FACEWIN_OBJECT, BUTTON_N_CLICKED, OnView, FACEWIN_NORMAL},
    {FACEWIN_RECTIME, NOTIFY_ANY, gui_filemanage_facewin_on_time},
    {FACEWIN_ALL, BUTTON_N_CLICKED, gui_filemanage_facewin_media_all},
    {FACEWIN_VIDEO, BUTTON_N_CLICKED, gui_filemanage_facewin_media_video},
    {FACEWIN_PICTURE, BUTTON_N_CLICKED, gui_filemanage_facewin_media_picture},
    {FACEWIN_FILTRATE, BUTTON_N_CLICKED, gui_filemanage_facewin_open_search},
    {FACEWIN_BY_AGE, BUTTON_N_CLICKED, OnGroup, FACEWIN_BY_GENDER},
    {FACEWIN_SORT, NOTIFY_ANY, OnSort},
    {FACEWIN_CHKALL, NOTIFY_ANY, gui_filemanage_facewin_check_all},
    {FACEWIN_EXPORT, BUTTON_N_CLICKED, OnExport},
    {FACEWIN_GRID, NOTIFY_ANY, gui_filemanage_facewin_on_scroll},
    {FACEWIN_FOLD_ALL, BUTTON_N_CLICKED, gui_filemanage_facewin_fold_all},
    {FACEWIN_PIN_FOLD, BUTTON_N_CLICKED, gui_filemanage_facewin_fold_header},
    {FACEWIN_PUSH_FOLD, NOTIFY_ANY, gui_filemanage_facewin_on_grid},
    {FACEWIN_ITEM, NOTIFY_ANY, gui_filemanage_facewin_on_grid, FACEWIN_ROW_FOLD + RESULT_LIVE_ROWS_MAX - 1},
};
const SheetMessage kMessages[] = {
    {MSG_WHEELBACK, Steps::OnWheelBack},
    {MSG_WHEELFORWARD, Steps::OnWheelForward},
    {MSG_RESULT_PICTURE, gui_filemanage_facewin_on_picture},
};

const SheetDef kSheet = SheetDef(layout::filemanagewin::filemanage_face, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .pictures_while_shown(kPictureItemFaces)
                            // The "effect" faces are named in the configuration but drawn nowhere.
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_erase(gui_filemanage_facewin_erase_bk)
                            .messages(kMessages)
                            .on_show(Steps::OnShow)
                            .keys(Steps::kKeys)
                            .showpage_answer(0);

// The caption table and value place of a face group kind.
struct Attribute {
    const OptionRow* table;
    int count;
    // Byte offset of the group's 32-bit value inside ResultGroupInfo.
    int offset;
};
// Ties a grouping to its captions and its value, so the heading code needs no case of its own for
// each kind. A new grouping needs an entry here as well as in kSortRows or a tile.
Attribute AttributeOf(int kind) {
    switch (kind) {
        case FACE_GROUP_GENDER: return {g_face_gender_captions, 4, GROUP_FACE_GENDER};
        case FACE_GROUP_AGE: return {g_face_age_captions, 11, GROUP_FACE_AGE};
        case FACE_GROUP_GLASSES: return {g_face_glasses_captions, 4, GROUP_FACE_GLASSES};
        case FACE_GROUP_COAT: return {g_face_coat_captions, 14, GROUP_FACE_COAT};
        case FACE_GROUP_BICYCLE: return {g_face_bicycle_captions, 4, GROUP_FACE_BICYCLE};
        case FACE_GROUP_BACKPACK: return {g_face_backpack_captions, 4, GROUP_FACE_BACKPACK};
        // The null table tells gui_result_face_group_text that there is no heading to write.
        default: return {nullptr, 0, 0};
    }
}

}  // namespace

// Holds the addresses of the bitmaps, not copies, so the view can be set up before the pictures
// are loaded and still finds them afterwards.
const ResultGridView g_facewin_grid = {
    "filemanage_facewin",
    {FACEWIN_GRID, FACEWIN_FOLD_ALL, FACEWIN_PIN_FOLD, FACEWIN_PUSH_FOLD, FACEWIN_ITEM, FACEWIN_ROW_FOLD,
     FACEWIN_ROW_TEXT, FACEWIN_CHKALL},
    {&g_pictures[PICTURE_BMP_ITEM_NORMAL], &g_pictures[PICTURE_BMP_ITEM_HOVER], &g_pictures[PICTURE_BMP_ITEM_SELECTED],
     &g_pictures[PICTURE_BMP_FOLD], &g_pictures[PICTURE_BMP_UNFOLD], &g_pictures[PICTURE_BMP_UNLOADED]},
    gui_result_face_group_text,
    nullptr,
};

const SheetDef& gui_filemanage_facewin_def(void) { return kSheet; }

LRESULT gui_filemanage_facewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Builds a group's heading from its kind and value. A coat group with value 5 picks the coat
// table, reads the 5 at the coat offset and looks up coatcolor_blue. The buffer must hold at least
// 128 characters, the size passed to the lookup.
void gui_result_face_group_text(char* out, const ResultGroupInfo& info, bool pinned) {
    (void)pinned;
    // Leaves a valid empty heading when the kind is unknown.
    out[0] = 0;
    const Attribute a = AttributeOf(info.kind);
    if (!a.table) return;
    int32_t value = 0;
    // Copied bytewise because the offset is known just at run time; this avoids any demand on
    // alignment or type.
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&info) + a.offset, sizeof value);
    gui_option_caption(a.table, a.count, "typecfg", value, out, 128);
}

// Builds the request used before the user has searched: zeroed, then filled from the file kind,
// the grouping and the chosen time preset. The grouping in g_result_list must therefore be set
// before this is called.
void gui_filemanage_facewin_default_request(HWND page) {
    FaceSearchRequest request{};
    const int preset = gui_ctrl_selected(page, FACEWIN_RECTIME);
    gui_picture_result_default_words(reinterpret_cast<uint8_t*>(&request), g_result_list.file_kind,
                                     g_result_list.grouping, preset);
    SearchRequest stash{SEARCH_REQ_FACE, &request};
    gui_search_request_save(&stash);
}

int gui_filemanage_facewin_refill(HWND page) { return gui_picture_result_refill(P(), page); }

void gui_filemanage_facewin_show_results(HWND page) {
    gui_picture_result_show_results(P(), page, K::filetitle.name);
}

void gui_filemanage_facewin_on_show(HWND page, bool shown) {
    gui_picture_result_show(P(), page, shown);
    // Hiding needs the shared part alone; the reset below is for a page coming into view.
    if (!shown) return;
    // Set before the default request, which reads it. Each showing starts from age, whatever
    // grouping was used last.
    g_result_list.grouping = FACE_GROUP_AGE;
    gui_picture_result_pick(page, FACEWIN_BY_AGE, kGroupButtons, 2);
    ShowMore(page);
    gui_filemanage_facewin_default_request(page);
    gui_filemanage_facewin_show_results(page);
}

// Marks the tile and puts the sort box back to "more" before regrouping, so the controls agree
// with the new grouping.
void gui_filemanage_facewin_group_age(HWND page) {
    gui_picture_result_pick(page, FACEWIN_BY_AGE, kGroupButtons, 2);
    ShowMore(page);
    gui_picture_result_group(P(), page, FACE_GROUP_AGE);
}

void gui_filemanage_facewin_group_gender(HWND page) {
    gui_picture_result_pick(page, FACEWIN_BY_GENDER, kGroupButtons, 2);
    ShowMore(page);
    gui_picture_result_group(P(), page, FACE_GROUP_GENDER);
}

// Handles two notifications. A changed selection goes straight to the grouping. A confirmed one
// counts just for glasses while another grouping is in force: with age in force and glasses
// preselected, choosing glasses changes no selection, so this is the way it gets through.
void gui_filemanage_facewin_on_sort(HWND page, int code) {
    const int chosen = gui_ctrl_selected(page, FACEWIN_SORT);
    if (code == COMBOBOX_N_SELENDOK) {
        // The box holds "glass" from the start while it shows "more": choosing
        // it again is a choice.
        if (chosen != FACE_GROUP_GLASSES || g_result_list.grouping == FACE_GROUP_GLASSES) return;
        // The selection did not change, so the "more" written by ShowMore has to be replaced by
        // hand.
        gui_ctrl_set_text(page, FACEWIN_SORT, gui_res_caption(K::SECTION, K::glass.name));
    } else if (code != COMBOBOX_N_SELECTED) {
        return;
    }
    // Rejects an empty selection and anything outside the box's groupings. The test relies on the
    // four kinds in kSortRows lying between glasses and backpack.
    if (chosen < FACE_GROUP_GLASSES || chosen > FACE_GROUP_BACKPACK) return;
    // Neither age nor gender is in force any more, so both tiles are released.
    for (int id : kGroupButtons) gui_ctrl_choose(page, id, false);
    gui_picture_result_group(P(), page, chosen);
}

void gui_filemanage_facewin_fill_sort_combo(HWND page) {
    const HWND sort = gui_sheet_ctrl(page, FACEWIN_SORT);
    if (!gui_window_valid(sort)) return;
    // Emptied first, so that filling the box again does not double its items.
    mg_SendMessage(sort, COMBOBOX_REMOVEALL, 0, 0);
    for (const SortRow& row : kSortRows)
        if (const char* caption = gui_res_caption_found(K::SECTION, row.key))
            mg_SendMessage(sort, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
}

void gui_filemanage_facewin_object_view(HWND page) {
    gui_picture_result_view(P(), page, FACEWIN_OBJECT);
    // Read after the view is switched. A width of 268 is replaced by the smaller object size; any
    // other width is used with its configured height.
    if (g_result_pic_width == kThumbConfiguredW)
        gui_set_picture_callback(kThumbObjectW, kThumbObjectH, gui_result_picture_receiver);
    else
        gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_result_picture_receiver);
}

// Unlike the object view, this one takes the configured size even when the width is 268.
void gui_filemanage_facewin_normal_view(HWND page) {
    gui_picture_result_view(P(), page, FACEWIN_NORMAL);
    gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_result_picture_receiver);
}

void gui_filemanage_facewin_export(HWND page) { gui_picture_result_export(P(), page); }

LRESULT gui_filemanage_facewin_on_grid(HWND page, const SheetCmd& cmd) {
    gui_picture_result_on_grid(P(), page, gui_cmd_word(cmd), cmd.data);
    return 0;
}

void gui_filemanage_facewin_load_layout(void) { gui_picture_result_load_layout(P()); }
void gui_filemanage_facewin_create(HWND page) { gui_picture_result_create(P(), page); }

void gui_filemanage_facewin_create_grid(HWND page) {
    gui_picture_result_create_grid(P(), page);
    // The small screen's grouping row leaves the box 176 pixels: its
    // groupings ("Coat colour") in the small font.
    gui_use_small_screen_font(gui_sheet_ctrl(page, FACEWIN_SORT));
    // The items must be in the box before one can be selected. Glasses is selected so the box has
    // a valid choice from the start; ShowMore later covers its text.
    gui_filemanage_facewin_fill_sort_combo(page);
    gui_ctrl_select(page, FACEWIN_SORT, FACE_GROUP_GLASSES);
}

void gui_filemanage_facewin_erase_bk(HWND page, HDC hdc, const Rect* area) {
    gui_picture_result_erase_bk(P(), page, hdc, area);
}
void gui_filemanage_facewin_fill_rows(HWND grid) { gui_result_grid_fill_rows(g_facewin_grid, grid); }
// The row comes first here but last in the grid call, so mind the order when calling either.
void gui_filemanage_facewin_fill_rows_from(int row, HWND grid) {
    gui_result_grid_fill_rows_from(g_facewin_grid, grid, row);
}
void gui_filemanage_facewin_update_header(HWND page, HWND grid) {
    gui_result_grid_update_header(g_facewin_grid, page, grid);
}
LRESULT gui_filemanage_facewin_on_scroll(HWND page, const SheetCmd& cmd) {
    return gui_picture_result_on_scroll(P(), gui_cmd_word(cmd), page, cmd.data);
}
// The message carries the item in its first parameter; the second is not used.
LRESULT gui_filemanage_facewin_on_picture(HWND page, WPARAM item, LPARAM) {
    gui_result_grid_on_picture(g_facewin_grid, static_cast<int32_t>(item), page);
    return 0;
}
LRESULT gui_filemanage_facewin_on_time(HWND page, const SheetCmd& cmd) {
    return gui_picture_result_on_time(P(), page, cmd);
}
// This handler and the two after it differ just in the tile id they pass, which tells the shared
// code which choice was made.
void gui_filemanage_facewin_media_all(HWND page, int) { gui_picture_result_media(P(), page, FACEWIN_ALL); }
void gui_filemanage_facewin_media_video(HWND page, int) { gui_picture_result_media(P(), page, FACEWIN_VIDEO); }
void gui_filemanage_facewin_media_picture(HWND page, int) {
    gui_picture_result_media(P(), page, FACEWIN_PICTURE);
}
void gui_filemanage_facewin_open_search(HWND page, int) { gui_picture_result_open_search(P(), page); }
void gui_filemanage_facewin_check_all(HWND page, int) { gui_picture_result_check_all(P(), page); }
LRESULT gui_filemanage_facewin_fold_all(HWND page, const SheetCmd& cmd) {
    gui_picture_result_fold_all(P(), page, gui_cmd_word(cmd));
    return 0;
}
// Serves the fold button of the pinned header, while gui_filemanage_facewin_fold_all serves the
// one for the whole list.
LRESULT gui_filemanage_facewin_fold_header(HWND page, const SheetCmd& cmd) {
    gui_picture_result_fold_header(P(), page, gui_cmd_word(cmd));
    return 0;
}
