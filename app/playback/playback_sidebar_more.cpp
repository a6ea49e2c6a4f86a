// The more-conditions page of the playback side bar.
#include "app/playback/playback_sidebar_more.h"

#include <ctime>
#include <initializer_list>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_windows.h"
#include "app/search/search_option_tables.h"
#include "bitmap.h"
#include "button.h"
#include "combobox.h"
#include "crt_time.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::playback_sidebar;
constexpr const char* kSection = K::SECTION;
constexpr const char* kTypeSection = "typecfg";
constexpr int kSkippedValue = 2;
constexpr int kTimeLabelRatio = 2;

const SheetPicture kSpacePictures[] = {
    K::space_line_bmp,    K::space_line_hi_bmp,    K::space_frame_bmp,  K::space_frame_hi_bmp,
    K::space_fullscr_bmp, K::space_fullscr_hi_bmp, K::space_delete_bmp, K::space_delete_hi_bmp,
};
constexpr int kSpaceBitmaps = sizeof kSpacePictures / sizeof kSpacePictures[0];
Bitmap g_space_bitmaps[kSpaceBitmaps];

// The space shapes: normal its picture, hilite and pressed the "_hi" one.
constexpr SheetFaces SpaceFaces(int normal) {
    return {static_cast<int8_t>(normal), static_cast<int8_t>(normal + 1), static_cast<int8_t>(normal + 1)};
}
const SheetCtrl kSplit{K::more_time_type_split, MORE_SPLIT, "static", ST_TEXT, EX_NONE, LOOK_SPLIT_LINE};
const SheetCtrl kSpaceRows[] = {
    {K::more_sub_space_line, MORE_SPACE_LINE, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, SpaceFaces(0)},
    {K::more_sub_space_frame, MORE_SPACE_FRAME, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, SpaceFaces(2)},
    {K::more_sub_space_fullscr, MORE_SPACE_FULLSCR, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, SpaceFaces(4)},
    // The conditions' Search is the section's one action; Clear beside it.
    {K::more_search, MORE_SEARCH, "button", ST_PUSH_FIT, EX_TRANSPARENT, LOOK_PUSH_PRIMARY},
    {K::more_clear, MORE_CLEAR, "button", ST_PUSH_FIT, EX_TRANSPARENT, LOOK_PUSH_SECONDARY},
};
// The hidden pairs: a caption taking the label share of the key's width and
// its control beside it.
struct PairRow {
    SheetCtrl label, control;
};
constexpr PairRow Pair(const SheetKey& key, int id, const char* cls, DWORD style) {
    return {{key, id + 256, "static", ST_TEXT_NOTIFY_HIDDEN, EX_TRANSPARENT},
            gui_field(key, id, cls, style, EX_TRANSPARENT)};
}
const PairRow kGlass = Pair(K::more_sub_face_glass, MORE_FACE_GLASS, "button", ST_CHECK_HIDDEN);
const PairRow kPlate = Pair(K::more_sub_plate_no, MORE_PLATE_NO, "sledit", ST_EDIT_HIDDEN);
const PairRow kKeyword = Pair(K::more_sub_tag_keyword, MORE_TAG_KEYWORD, "sledit", ST_EDIT_HIDDEN);

const OptionRow kMainTypes[] = {
    {"none", MORE_TYPE_NONE},       {"search_file", MORE_TYPE_FILE},   {"search_face", MORE_TYPE_FACE},
    {"search_vehicle", MORE_TYPE_VEHICLE}, {"search_space", MORE_TYPE_SPACE}, {"search_event", MORE_TYPE_EVENT},
    {"search_tag", MORE_TYPE_TAG},
};
const OptionRow kFileStates[] = {
    {"file_status_any", 4}, {"file_status_all", 255}, {"file_status_unlock", 0},
    {"file_status_lock", 1}, {"file_status_invalid", kSkippedValue},
};
template <size_t N>
constexpr int Rows(const OptionRow (&)[N]) {
    return static_cast<int>(N);
}

// Emptied, filled from the table (rows whose key has no caption in the
// types section left out) and selected.
void FillCombo(HWND page, int id, const OptionRow* rows, int count, int selected) {
    const HWND combo = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (int i = 0; i < count; i++) {
        if (id == MORE_FILE_TYPE && rows[i].value == kSkippedValue) continue;
        const char* caption = gui_res_caption_found(kTypeSection, rows[i].key);
        if (!caption) continue;
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(rows[i].value), reinterpret_cast<LPARAM>(caption));
    }
    gui_ctrl_select(page, id, selected);
}

void gui_playback_sidebar_more_bitmaps_load() {
    for (int i = 0; i < kSpaceBitmaps; i++) {
        g_space_bitmaps[i] = Bitmap{};
        GetResBitmap(kSpacePictures[i].section, kSpacePictures[i].name, &g_space_bitmaps[i]);
    }
}

// The small screen's side bar is 240 wide for the big one's 320: there a
// choice ("Record files") or a whole date and time takes the small font.
void CreateLabeled(HWND page, const SheetKey& key, DWORD style, int id) {
    const SheetCtrl row = gui_split_row({key, id, "combobox", style, gui_small_screen_font()});
    if (!gui_window_valid(gui_sheet_create_row(page, row, nullptr))) return;
    // The caption stands on the side bar's panel, not in a white box of its own.
    gui_look_apply(gui_sheet_ctrl(page, id + 256), LOOK_ON_PANEL);
}

void Place(HWND control, int x, int y, int w, int h) {
    if (gui_window_valid(control)) mg_MoveWindow(control, x, y, w, h, FALSE);
}

// A date and time needs the whole row: where the layout gives the row room
// for two lines, its caption stands over the field (as high as the section's
// other fields); else the caption takes a small share of the row beside it.
void CreateStacked(HWND page, const SheetKey& key, DWORD style, int id) {
    int x, y, w, h, fx, fy, fw, field;
    if (!gui_res_rect(kSection, key.name, &x, &y, &w, &h)) return;
    const int ratio = g_label_ratio;
    g_label_ratio = kTimeLabelRatio;
    CreateLabeled(page, key, style, id);
    g_label_ratio = ratio;
    if (!gui_res_rect(kSection, K::more_main_type.name, &fx, &fy, &fw, &field) || field >= h) return;
    Place(gui_sheet_ctrl(page, id + 256), x, y, w, h - field);
    Place(gui_sheet_ctrl(page, id), x, y + h - field, w, field);
}

void CreatePair(HWND page, const PairRow& pair) {
    int x, y, w, h;
    if (!gui_res_rect(kSection, pair.label.key.name, &x, &y, &w, &h)) return;
    const int label = w * g_label_ratio / 10;
    Place(gui_sheet_create_row(page, pair.label, nullptr), x, y, label, h);
    Place(gui_sheet_create_row(page, pair.control, nullptr), x + label, y, w - label, h);
}

bool IsSubtype(int m) { return (m >= MORE_TYPE_FILE && m <= MORE_TYPE_TAG) || m == MORE_TYPE_NONE; }

}  // namespace

void gui_playback_sidebar_more_create(HWND page) {
    gui_playback_sidebar_more_bitmaps_load();
    // Every labelled row takes the usual caption share, so that its field
    // starts where the others' do (the glasses box too).
    CreateStacked(page, K::more_starttime, ST_COMBO_DATETIME, MORE_START);
    CreateStacked(page, K::more_stoptime, ST_COMBO_DATETIME, MORE_STOP);
    gui_sheet_create_row(page, kSplit, nullptr);
    CreateLabeled(page, K::more_main_type, ST_COMBO_LIST, MORE_MAIN_TYPE);
    CreateLabeled(page, K::more_sub_file_type, ST_COMBO_LIST, MORE_FILE_TYPE);
    CreateLabeled(page, K::more_sub_face_sex, ST_COMBO_LIST, MORE_FACE_SEX);
    CreateLabeled(page, K::more_sub_face_age, ST_COMBO_LIST, MORE_FACE_AGE);
    CreatePair(page, kGlass);
    CreatePair(page, kPlate);
    CreateLabeled(page, K::more_sub_event_type, ST_COMBO_LIST, MORE_EVENT_TYPE);
    CreatePair(page, kKeyword);
    for (const SheetCtrl& row : kSpaceRows) gui_sheet_create_row(page, row, g_space_bitmaps);
    // The side bar is narrow (320 wide, 240 on the small screen): the
    // captions take the small font so that each keeps the labelled share of
    // its row ("Glasses", "Keyword" included) and every field starts at one x.
    for (int id : {MORE_START, MORE_STOP, MORE_MAIN_TYPE, MORE_FILE_TYPE, MORE_FACE_SEX, MORE_FACE_AGE,
                   MORE_FACE_GLASS, MORE_PLATE_NO, MORE_EVENT_TYPE, MORE_TAG_KEYWORD})
        if (gui_window_valid(gui_sheet_ctrl(page, id + 256)))
            IncludeWindowExStyle(gui_sheet_ctrl(page, id + 256), EXSTYLE_USEFONT13);
}

void gui_playback_sidebar_more_fill_main_type(HWND page) {
    FillCombo(page, MORE_MAIN_TYPE, kMainTypes, Rows(kMainTypes), MORE_TYPE_NONE);
}

void gui_playback_sidebar_more_fill_file_type(HWND page) {
    FillCombo(page, MORE_FILE_TYPE, kFileStates, Rows(kFileStates), 255);
}

// The face and event choices are the search conditions window's own.
void gui_playback_sidebar_more_fill_face_sex(HWND page) {
    FillCombo(page, MORE_FACE_SEX, g_gender_table, Rows(g_gender_table), 0);
}

void gui_playback_sidebar_more_fill_face_age(HWND page) {
    FillCombo(page, MORE_FACE_AGE, g_age_table, Rows(g_age_table), 0);
}

void gui_playback_sidebar_more_fill_event_type(HWND page) {
    FillCombo(page, MORE_EVENT_TYPE, g_event_type_table, Rows(g_event_type_table), 0);
}

void gui_playback_sidebar_more_init(HWND page) {
    // Today from midnight to the last second, in local time.
    const int64_t now = _time64(nullptr);
    if (const struct tm* today = _gmtime64(&now)) {
        struct tm t = *today;
        t.tm_hour = t.tm_min = t.tm_sec = 0;
        t.tm_isdst = -1;
        const int64_t start = _mktime64(&t);
        t.tm_hour = 23, t.tm_min = 59, t.tm_sec = 59;
        t.tm_isdst = -1;
        const int64_t stop = _mktime64(&t);
        gui_ctrl_send(page, MORE_START, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(start)), 0);
        gui_ctrl_send(page, MORE_STOP, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(stop)), 0);
    }
    gui_playback_sidebar_more_fill_main_type(page);
    gui_playback_sidebar_more_fill_file_type(page);
    gui_playback_sidebar_more_fill_face_sex(page);
    gui_playback_sidebar_more_fill_face_age(page);
    gui_playback_sidebar_more_fill_event_type(page);
    gui_playback_sidebar_more_show_subtype(page, MORE_TYPE_NONE);
}

void gui_playback_sidebar_more_show_subtype(HWND page, int m) {
    if (!IsSubtype(m)) return;
    struct Shown {
        int type;
        int ids[3];
    };
    static const Shown kShown[] = {
        {MORE_TYPE_FILE, {MORE_FILE_TYPE}},
        {MORE_TYPE_FACE, {MORE_FACE_SEX, MORE_FACE_AGE, MORE_FACE_GLASS}},
        {MORE_TYPE_VEHICLE, {MORE_PLATE_NO}},
        {MORE_TYPE_EVENT, {MORE_EVENT_TYPE}},
        {MORE_TYPE_TAG, {MORE_TAG_KEYWORD}},
    };
    for (int id = MORE_FILE_TYPE; id <= MORE_TAG_KEYWORD; id++) {
        bool show = false;
        for (const Shown& row : kShown)
            if (row.type == m)
                for (int shown : row.ids) show = show || shown == id;
        gui_show_labeled_ctrl(show ? MG_SW_SHOW : MG_SW_HIDE, page, id);
    }
    for (int id = MORE_SPACE_LINE; id <= MORE_SPACE_FULLSCR; id++) {
        gui_ctrl_show(page, id, m == MORE_TYPE_SPACE);
    }
}

void gui_playback_sidebar_more_space_mode(HWND page, int m, int source) {
    PlaybackState& s = g_playback_state;
    const int old = s.space_mode;
    if (m == MORE_TYPE_SPACE) {
        s.space_mode = 2;
        gui_ctrl_send(page, MORE_SPACE_LINE, MSG_ENABLE, 1, 0);
        gui_ctrl_send(page, MORE_SPACE_FRAME, MSG_ENABLE, 1, 0);
        gui_ctrl_send(page, MORE_SPACE_FULLSCR, MSG_ENABLE, 0, 0);
    } else {
        s.space_mode = source == 3 ? 1 : 0;
    }
    if ((old == 0) == (s.space_mode == 0)) return;
    const HWND playback = gui_playback_page_find();
    if (!gui_window_valid(playback)) return;
    Rect area{};
    gui_playback_video_area_rect(playback, &area);
    mg_InvalidateRect(playback, &area, TRUE);
}

void gui_playback_sidebar_more_on_main_type(HWND page, int code) {
    if (code != COMBOBOX_N_SELECTED) return;
    const int m = gui_ctrl_selected(page, MORE_MAIN_TYPE);
    gui_playback_sidebar_more_show_subtype(page, m);
    if (IsSubtype(m)) gui_playback_sidebar_more_space_mode(page, m, g_playback_state.space_source);
}

void gui_playback_sidebar_more_space_pick(HWND page, int id) {
    // The disabled shape is the chosen one.
    for (int other = MORE_SPACE_LINE; other <= MORE_SPACE_FULLSCR; other++)
        gui_ctrl_send(page, other, MSG_ENABLE, other == id ? 0 : 1, 0);
}

void gui_playback_sidebar_more_on_command(HWND page, WPARAM wParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    if (id == MORE_MAIN_TYPE) gui_playback_sidebar_more_on_main_type(page, code);
    else if (id >= MORE_SPACE_LINE && id <= MORE_SPACE_FULLSCR && code == BUTTON_N_CLICKED) gui_playback_sidebar_more_space_pick(page, id);
}

namespace {

LRESULT OnCommand(HWND page, const SheetCmd& cmd) {
    gui_playback_sidebar_more_on_command(page, static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16);
    return 0;
}

// The page's controls tell their notices apart in its command step.
const SheetCommand kCommands[] = {
    {MORE_START, NOTIFY_ANY, OnCommand, MORE_TAG_KEYWORD + 256},
};

const SheetDef kSheet = SheetDef(K::tab_more, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PANEL)
                            .commands(kCommands)
                            .create_controls(gui_playback_sidebar_more_create)
                            .on_init(gui_playback_sidebar_more_init);

}  // namespace

LRESULT gui_playback_sidebar_more_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
