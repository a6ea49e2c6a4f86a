// The search conditions window.
#include "app/files/search_conditions_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <memory>

#include "app/files/filemanage_page.h"
#include "app/files/layout_keys.h"
#include "app/files/result_pages.h"
#include "app/kit/channel_lists.h"
#include "app/kit/channel_set.h"
#include "app/kit/dialog_background.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/playback_search_request.h"
#include "app/search/result_list_model.h"
#include "app/search/search_option_tables.h"
#include "combobox.h"
#include "dc.h"
#include "crt_time.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs one search window for several kinds of search, with g_search_kind deciding its rows, height
// and fields. On creation the state is loaded from the last condition or from defaults, the rows
// are placed and filled, and the bindings show the state in the controls. The handlers carry
// changes back into the state, and a search or save gathers state and controls into g_search_cond.
// A search then builds its request, closes the window and refreshes the result page, while a save
// stores a named copy. The kind must be set before the window opens, because creation already
// reads it.
HWND g_searchwin = HWND_INVALID;
// 1 from the first press on Save, which shows the name edit, until the name is stored, an empty
// one is given up or the window goes.
int32_t g_searchwin_naming;
// 1 while the All row is in force. Unticking one channel clears it, but ticking the last missing
// channel by hand does not set it again.
int32_t g_searchwin_all_channels;
// Outlives the window, but LoadState resets and refills it whenever the controls are created.
SearchWinState g_searchwin_state;

namespace {

using K = layout::filemanage_searchwin;

// Channels are bits 0 to 15 in a channel set but rows 1 to 16 in the list, so the code below
// converts with n - 1.
constexpr int kChannels = 16;

// Rows that start hidden are shown later, when the kind, the custom time or the naming step calls
// for them. The plain numbers from 9000 to 9022 are label ids that the KindRow tables repeat, so
// both places must change together. The name edit's limit of 31 goes with the 32-byte buffer in
// gui_searchwin_save_condition.
const SheetCtrl kRows[] = {
    gui_limited(gui_field(K::savename, SEARCHWIN_SAVENAME, "sledit", ST_CHILD_HIDDEN, EX_TRANSPARENT), 31),
    {K::search, SEARCHWIN_SEARCH, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_PRIMARY},
    {K::save, SEARCHWIN_SAVE, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_SECONDARY},
    {K::clearall, SEARCHWIN_CLEARALL, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_SECONDARY},
    {K::time, SEARCHWIN_TIME, "static", ST_TEXT, EX_TRANSPARENT},
    gui_field(K::timeinfo, SEARCHWIN_TIME_BOX, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_field(K::starttime, SEARCHWIN_START, "combobox", ST_COMBO_DATETIME_HIDDEN, EX_NONE),
    gui_field(K::endtime, SEARCHWIN_END, "combobox", ST_COMBO_DATETIME_HIDDEN, EX_NONE),
    {K::channel, SEARCHWIN_CHANNEL, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    {K::channelinfo, SEARCHWIN_CHANNEL_LIST, "combobox", ST_COMBO_CHECKLIST_HIDDEN, EX_COMBO_CHECKLIST, LOOK_PLAIN,
     {}, {}, -1, true},
    {K::tag, SEARCHWIN_TAG, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    // The typed conditions go into fixed fields that keep their terminator:
    // the edits take no more, so a condition is never cut without a word.
    gui_limited(gui_field(K::taginfo, SEARCHWIN_TAG_EDIT, "sledit", ST_CHILD_HIDDEN, EX_NONE), sizeof(SearchCondition::tag) - 1),
    {K::event, 9000, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::eventinfo, SEARCHWIN_EVENT_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::filestatu, 9002, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::filestatuinfo, SEARCHWIN_STATUS_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::sex, 9004, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::sexinfo, SEARCHWIN_GENDER_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::coatcolor, 9006, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::coatcolorinfo, SEARCHWIN_COAT_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::age, 9008, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::ageinfo, SEARCHWIN_AGE_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::glass, 9010, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::glassinfo, SEARCHWIN_GLASSES_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::bicycle, 9012, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::bicycleinfo, SEARCHWIN_BICYCLE_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::backpack, 9014, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::backpackinfo, SEARCHWIN_BACKPACK_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::plate, 9016, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_limited(gui_field(K::plateinfo, SEARCHWIN_PLATE_EDIT, "sledit", ST_CHILD_HIDDEN, EX_NONE), sizeof(SearchCondition::plate) - 1),
    {K::brand, 9018, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_field(K::brandinfo, SEARCHWIN_BRAND_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE),
    {K::plate_only, 9020, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    gui_limited(gui_field(K::plateinfo_only, SEARCHWIN_PLATE_ONLY_EDIT, "sledit", ST_CHILD_HIDDEN, EX_NONE),
                sizeof(SearchCondition::plate) - 1),
    {K::brand_only, 9022, "static", ST_TEXT_HIDDEN, EX_TRANSPARENT},
    {K::brandinfo_only, SEARCHWIN_PLATE_BRAND_BOX, "combobox", ST_COMBO_LIST_HIDDEN, EX_NONE, LOOK_PLAIN, {}, {}, -1,
     true},
    // Kept hidden: nothing answers them yet.
    {K::space_camera, SEARCHWIN_SPACE_CAMERA, "combobox", ST_COMBO_CHECKLIST_HIDDEN, EX_COMBO_CHECKLIST, LOOK_PLAIN,
     {}, {}, -1, true},
    {K::space_draw, SEARCHWIN_SPACE_DRAW, "button", ST_PUSH_FIT_HIDDEN, EX_NONE, LOOK_PUSH_SECONDARY},
};

// The rows a kind shows below the time row, and how they move up: f the
// missing channel row (playback search), b the person rows of a face
// search (closed up by one or two rows).
enum Shift { NONE, F, F_B, F_2B };
// A label and its control, which are shown and moved as a pair.
struct KindRow {
    int label, control;
    Shift shift;
};
// ShiftRows walks this table whatever the kind is, so a row entered only in another table would be
// shown but never moved.
const KindRow kFileRows[] = {
    {SEARCHWIN_TAG, SEARCHWIN_TAG_EDIT, F},           {9000, SEARCHWIN_EVENT_BOX, F},
    {9002, SEARCHWIN_STATUS_BOX, F},                  {9004, SEARCHWIN_GENDER_BOX, F_B},
    {9006, SEARCHWIN_COAT_BOX, F_2B},                 {9008, SEARCHWIN_AGE_BOX, F_B},
    {9016, SEARCHWIN_PLATE_EDIT, F},                  {9018, SEARCHWIN_BRAND_BOX, F},
    {9010, SEARCHWIN_GLASSES_BOX, F_2B},              {9012, SEARCHWIN_BICYCLE_BOX, F_B},
    {9014, SEARCHWIN_BACKPACK_BOX, F_2B},
};
// The same six person rows with the same shifts as in kFileRows. This table only decides what is
// shown; the moving goes by kFileRows.
const KindRow kFaceRows[] = {
    {9004, SEARCHWIN_GENDER_BOX, F_B}, {9006, SEARCHWIN_COAT_BOX, F_2B},     {9008, SEARCHWIN_AGE_BOX, F_B},
    {9010, SEARCHWIN_GLASSES_BOX, F_2B}, {9012, SEARCHWIN_BICYCLE_BOX, F_B}, {9014, SEARCHWIN_BACKPACK_BOX, F_2B},
};
// These rows stay at their layout place, since ShiftRows does not visit them.
const KindRow kPlateRows[] = {{9020, SEARCHWIN_PLATE_ONLY_EDIT, NONE}, {9022, SEARCHWIN_PLATE_BRAND_BOX, NONE}};

int Kind() { return g_search_kind; }
// The number of row pitches gui_searchwin_height adds to the layout's own height. The playback
// search gets one fewer than the file search because it has no channel row.
int RowsOf(int kind) {
    switch (kind) {
        case SEARCH_KIND_FACES: return 5;
        case SEARCH_KIND_PLATES: return 3;
        case SEARCH_KIND_PLAYBACK: return 7;
        default: return 8;
    }
}
int Height(const char* key) {
    int h = 0;
    gui_res_rect(K::SECTION, key, nullptr, nullptr, nullptr, &h);
    return h;
}
int Y(const char* key) {
    int y = 0;
    gui_res_rect(K::SECTION, key, nullptr, &y, nullptr, nullptr);
    return y;
}

// The text of an edit, at most size - 1 bytes.
void GetText(HWND window, int id, char* out, size_t size) {
    // Cleared first, so the text reads as empty if the control delivers nothing.
    std::memset(out, 0, size);
    gui_ctrl_get_text(window, id, out, size);
}
void CopyText(char* out, size_t size, const char* in) {
    // The name is passed as an argument and not as the format, so a percent sign in it stays plain
    // text. A name that is too long is cut and still terminated.
    std::snprintf(out, size, "%s", in);
}

// Today at h:m:s: the current time broken down as UTC, set to that time and
// turned back into seconds as local time.
int64_t TodayAt(int h, int m, int s) {
    const int64_t now = _time64(nullptr);
    struct tm t = *_gmtime64(&now);
    t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
    // With -1 the C library works out whether summer time applies on that day; the 0 left by
    // _gmtime64 would claim that it does not.
    t.tm_isdst = -1;
    return _mktime64(&t);
}
// A stored time as the pickers show it (broken down as UTC, taken as local).
int64_t AsLocal(int64_t seconds) {
    // Keeps the clock reading and changes the moment: 28800 is 08:00 in UTC, and on a machine two
    // hours ahead of UTC the result is 21600, the moment its local clock shows 08:00.
    const struct tm* g = _gmtime64(&seconds);
    // A time the C library cannot break down goes through unchanged.
    if (!g) return seconds;
    // Copied because _gmtime64 hands out a buffer that later time calls reuse.
    struct tm t = *g;
    t.tm_isdst = -1;
    return _mktime64(&t);
}
void SetPicker(HWND window, int id, int64_t seconds) {
    // Only the low 32 bits travel in the message; read as unsigned they reach into the year 2106.
    gui_ctrl_send(window, id, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(seconds)), 0);
}
int64_t Picker(HWND window, int id) {
    // The control answers through the pointer, and 0 remains if it writes nothing.
    int64_t t = 0;
    gui_ctrl_send(window, id, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&t), 0);
    return t;
}


// The channel list's rows: row 0 "[All] Camera", row n channel n.
void CheckRow(HWND list, int row, bool on) { mg_SendMessage(list, COMBOBOX_SETCHECK, static_cast<WPARAM>(row), on ? 1 : 0); }
bool RowChecked(HWND list, int row) { return mg_SendMessage(list, COMBOBOX_GETCHECK, static_cast<WPARAM>(row), 0) == 1; }
void RefreshListText(HWND list) { mg_SendMessage(list, COMBOBOX_REFRESHTEXT, 0, 0); }

// ---- building ------------------------------------------------------------------------

void LoadState() {
    SearchWinState& st = g_searchwin_state;
    st = SearchWinState{};
    const SearchCondition& c = g_search_cond;
    // The last condition is taken over only when it was built for the same kind, so reopening the
    // window shows the previous choices. After a different kind the window starts with today's
    // range and no filters.
    if (c.kind == Kind()) {
        st.time_preset = c.time_preset;
        st.start = c.start, st.end = c.end;
        st.file_status = c.file_status;
        // The order in person[] is age, gender, glasses, coat colour, bicycle, backpack.
        // gui_searchwin_build_condition writes with the same indices, so a change here must be
        // made there too.
        st.age = c.person[0], st.gender = c.person[1], st.glasses = c.person[2];
        st.coat_color = c.person[3], st.bicycle = c.person[4], st.backpack = c.person[5];
        // The condition has one brand and one plate, while the window has separate controls for
        // the plate search. Both copies get the value, and the build step reads back the one that
        // belongs to the kind.
        st.brand = st.plate_brand = c.brand;
        // The count is the size of the state's field, so the condition's field must not be
        // shorter. The last byte is then forced to 0, whatever was copied.
        std::memcpy(st.plate, c.plate, sizeof st.plate);
        st.plate[sizeof st.plate - 1] = 0;
        std::memcpy(st.plate_only, st.plate, sizeof st.plate_only);
        st.event_type = c.event_type;
        std::memcpy(st.tag, c.tag, sizeof st.tag);
        st.tag[sizeof st.tag - 1] = 0;
    } else {
        st.time_preset = 1;
        // Only starting values: the build step works out a preset's range afresh and takes a
        // custom one from the pickers.
        st.start = TodayAt(0, 0, 0), st.end = TodayAt(23, 59, 59);
        st.file_status = SEARCH_STATUS_ANY;
        st.age = st.gender = st.glasses = st.coat_color = st.bicycle = st.backpack = SEARCH_PERSON_ANY;
        st.brand = st.plate_brand = SEARCH_BRAND_ANY;
        st.event_type = 0;
    }
    // The condition's own channels are never taken over.
    if (Kind() == SEARCH_KIND_PLAYBACK) {
        // There is no channel list to tick in a playback search, so its set is supplied from
        // outside the window.
        gui_playback_chans_to_bitset(&st.channels);
    } else {
        // Sets bits 0 to 15, which gui_searchwin_create_controls then shows as ticks in rows 1 to
        // 16.
        for (int n = 0; n < kChannels; n++) big_bit_set(&st.channels, static_cast<uint32_t>(n));
    }
}

// How far the rows stand raised into the missing channel row's place now.
int g_raised;

void MoveUp(HWND window, int id, int up) {
    const HWND w = gui_sheet_ctrl(window, id);
    // A control that does not exist is passed over, so callers need not know which ones were
    // created.
    if (!gui_window_valid(w) || up == 0) return;
    Rect r{};
    mg_GetWindowRect(w, &r);
    // The rectangle goes straight back as the new position with only the top changed, and a
    // negative up moves the control down. Nothing is repainted here; ShowPickers repaints the
    // window once after its moves.
    mg_MoveWindow(w, r.left, r.top - up, r.right - r.left, r.bottom - r.top, FALSE);
}

// Moves the rows from where they stand now, not from their layout place, so a second call adds to
// the first. With f = 0 and b = 30, as in a face search, F rows stay, F_B rows rise by 30 and F_2B
// rows by 60. With f = 40 and b = 0, as in a playback search, the three groups rise by 40 alike.
void ShiftRows(HWND window, int f, int b) {
    for (const KindRow& row : kFileRows) {
        const int up = row.shift == F ? f : row.shift == F_B ? f + b : row.shift == F_2B ? f + 2 * b : 0;
        MoveUp(window, row.label, up);
        MoveUp(window, row.control, up);
    }
}

// The playback search has no channel row: the rows below move up into its
// place (f), but for the end picker, which stands in that row's right half.
int ChannelRowShift() {
    // One control's height plus the gap between rows: a picker 30 high and a gap of 10 give 40.
    // Other kinds keep their channel row, so their shift is 0.
    return Kind() == SEARCH_KIND_PLAYBACK ? Height(K::endtime.name) + Height(K::vinterval.name) : 0;
}

// The window opens as tall as the closed-up rows need.
void PlaceRows(HWND window) {
    // Remembers the raise applied below, because ShowPickers later moves the rows only by the
    // difference from it.
    g_raised = ChannelRowShift();
    // Only a face search closes up its person rows, over the rows that it does not show.
    const int b = Kind() == SEARCH_KIND_FACES ? Height(K::filestatuinfo.name) + Height(K::vinterval.name) : 0;
    ShiftRows(window, g_raised, b);
    // The name edit stands above the button row.
    const HWND name = gui_sheet_ctrl(window, SEARCHWIN_SAVENAME);
    if (gui_window_valid(name)) {
        Rect client{}, r{};
        mg_GetClientRect(window, &client);
        mg_GetWindowRect(name, &r);
        const int h = r.bottom - r.top;
        // Measured from the bottom of the client area: with a bottom of 400, an edit 30 high and a
        // button offset of 60, the top comes to 310. The left edge and the size stay as they were.
        mg_MoveWindow(name, r.left, client.bottom - h - gui_btn_offset_height(), r.right - r.left, h, FALSE);
    }
}

// The custom time's pickers. With them shown the rows keep their own place
// and the window grows by the row they take back, with its name edit and
// buttons at its foot; hidden, the rows close up into the missing channel
// row's place again.
void ShowPickers(HWND window, bool show) {
    gui_ctrl_show(window, SEARCHWIN_START, show);
    gui_ctrl_show(window, SEARCHWIN_END, show);
    // For a playback shift of 40, showing the pickers turns g_raised from 40 to 0 and gives up =
    // -40, so the rows go down and the window grows by 40. Hiding them gives up = 40 and reverses
    // both.
    const int f = show ? 0 : ChannelRowShift();
    const int up = f - g_raised;
    // Nothing moves when the pickers are already in the wanted state. Kinds with a channel row
    // always end here, since their shift is 0 either way.
    if (up == 0) return;
    // The closing up of the person rows was done once in PlaceRows, so b is 0 here and is not
    // added a second time.
    ShiftRows(window, up, 0);
    g_raised = f;
    Rect r{};
    mg_GetWindowRect(window, &r);
    // The top edge stays in place and the bottom edge takes the change, which is why the controls
    // at the foot follow below.
    mg_MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top - up, FALSE);
    for (const int id : {SEARCHWIN_SAVENAME, SEARCHWIN_SEARCH, SEARCHWIN_SAVE, SEARCHWIN_CLEARALL})
        MoveUp(window, id, up);
    mg_InvalidateRect(window, nullptr, TRUE);
}

template <size_t N>
void ShowRows(HWND window, const KindRow (&rows)[N]) {
    // The label and control are both shown here; whether the control's list has entries is up to
    // FillRows.
    for (const KindRow& row : rows) {
        gui_ctrl_show(window, row.label, true);
        gui_ctrl_show(window, row.control, true);
    }
}

// The kind's rows and their lists; the create step shows the state in
// them (the bound fields) once the time list is filled too.
void FillRows(HWND window) {
    const int kind = Kind();
    if (kind == SEARCH_KIND_FACES) {
        ShowRows(window, kFaceRows);
    } else if (kind == SEARCH_KIND_PLATES) {
        // A plate search has only its own edit and brand list, so it leaves before the person
        // lists are filled.
        ShowRows(window, kPlateRows);
        gui_searchwin_fill_brand(SEARCHWIN_PLATE_BRAND_BOX, window);
        return;
    } else {
        // The file search and the playback search share this full set of rows.
        ShowRows(window, kFileRows);
        gui_searchwin_fill_event(window);
        gui_searchwin_fill_file_status(window);
        gui_searchwin_fill_brand(SEARCHWIN_BRAND_BOX, window);
    }
    gui_searchwin_fill_gender(window);
    gui_searchwin_fill_coat_color(window);
    gui_searchwin_fill_age(window);
    gui_searchwin_fill_glasses(window);
    gui_searchwin_fill_bicycle(window);
    gui_searchwin_fill_backpack(window);
}

// The state's fields as the controls show them. A list the kind does not
// fill shows nothing and keeps its field as it is.
const SheetBinding kFields[] = {
    {SEARCHWIN_TIME_BOX, SHEET_FIELD(SearchWinState, time_preset), SHOW_ITEM_VALUE},
    {SEARCHWIN_TAG_EDIT, SHEET_FIELD(SearchWinState, tag), SHOW_TEXT},
    {SEARCHWIN_PLATE_EDIT, SHEET_FIELD(SearchWinState, plate), SHOW_TEXT},
    {SEARCHWIN_EVENT_BOX, SHEET_FIELD(SearchWinState, event_type), SHOW_ITEM_VALUE},
    {SEARCHWIN_STATUS_BOX, SHEET_FIELD(SearchWinState, file_status), SHOW_ITEM_VALUE},
    {SEARCHWIN_BRAND_BOX, SHEET_FIELD(SearchWinState, brand), SHOW_ITEM_VALUE},
    {SEARCHWIN_GENDER_BOX, SHEET_FIELD(SearchWinState, gender), SHOW_ITEM_VALUE},
    {SEARCHWIN_COAT_BOX, SHEET_FIELD(SearchWinState, coat_color), SHOW_ITEM_VALUE},
    {SEARCHWIN_AGE_BOX, SHEET_FIELD(SearchWinState, age), SHOW_ITEM_VALUE},
    {SEARCHWIN_GLASSES_BOX, SHEET_FIELD(SearchWinState, glasses), SHOW_ITEM_VALUE},
    {SEARCHWIN_BICYCLE_BOX, SHEET_FIELD(SearchWinState, bicycle), SHOW_ITEM_VALUE},
    {SEARCHWIN_BACKPACK_BOX, SHEET_FIELD(SearchWinState, backpack), SHOW_ITEM_VALUE},
    {SEARCHWIN_PLATE_ONLY_EDIT, SHEET_FIELD(SearchWinState, plate_only), SHOW_TEXT},
    {SEARCHWIN_PLATE_BRAND_BOX, SHEET_FIELD(SearchWinState, plate_brand), SHOW_ITEM_VALUE},
};

// The controls' values into the state.
void StoreState(HWND window) { gui_sheet_store(window, &g_searchwin_state); }

// The order matters. The state has to be loaded before it can be shown, and the lists have to be
// filled before gui_sheet_load, which selects their entries by value and would find nothing to
// select in an empty list. The custom pickers come last because ShowPickers starts from the raise
// that PlaceRows recorded.
void gui_searchwin_create_controls(HWND window) {
    g_searchwin_naming = 0;
    g_searchwin = window;
    LoadState();
    PlaceRows(window);
    FillRows(window);
    const SearchWinState& st = g_searchwin_state;
    gui_result_fill_time_combo(SEARCHWIN_TIME_BOX, window, 1);
    gui_sheet_load(window, &g_searchwin_state);  // the lists' values and the typed conditions
    // Only a stored custom range goes into the pickers. With another preset they stay hidden, and
    // OnTimePreset gives them a range when custom is chosen.
    if (st.time_preset == SEARCH_PRESET_CUSTOM) {
        SetPicker(window, SEARCHWIN_START, AsLocal(st.start));
        SetPicker(window, SEARCHWIN_END, AsLocal(st.end));
    }
    ShowPickers(window, st.time_preset == SEARCH_PRESET_CUSTOM);
    if (Kind() != SEARCH_KIND_PLAYBACK) {
        gui_ctrl_show(window, SEARCHWIN_CHANNEL, true);
        gui_ctrl_show(window, SEARCHWIN_CHANNEL_LIST, true);
        // The fill ticks the rows from the channel set, and its result becomes the starting value
        // of the All flag.
        g_searchwin_all_channels = gui_chan_filter_list_fill(window, st.channels);
        gui_ctrl_select(window, SEARCHWIN_CHANNEL_LIST, 0);
    }
    gui_ctrl_focus(window, SEARCHWIN_SEARCH);
}

// ---- handlers -----------------------------------------------------------------------------

void OnTimePreset(HWND window, int) {
    SearchWinState& st = g_searchwin_state;
    // Brings the new preset into the state first, as the test below reads it from there.
    StoreState(window);
    const bool custom = st.time_preset == SEARCH_PRESET_CUSTOM;
    if (custom) {
        // Choosing custom starts again with the whole of today, from 00:00:00 to 23:59:59, in
        // place of a range entered earlier.
        SetPicker(window, SEARCHWIN_START, TodayAt(0, 0, 0));
        SetPicker(window, SEARCHWIN_END, TodayAt(23, 59, 59));
    }
    ShowPickers(window, custom);
}

// Serves both pickers, with id telling which one changed; an id other than the start picker's goes
// to the end time. The build step asks the pickers again, so a search does not depend on these two
// fields.
void OnPicker(HWND window, int id) {
    (id == SEARCHWIN_START ? g_searchwin_state.start : g_searchwin_state.end) = Picker(window, id);
}

void OnChannelCheck(HWND window, int) {
    const HWND list = gui_sheet_ctrl(window, SEARCHWIN_CHANNEL_LIST);
    if (!gui_window_valid(list)) return;
    ChannelSet& set = g_searchwin_state.channels;
    const int row = gui_ctrl_selected(window, SEARCHWIN_CHANNEL_LIST);
    if (row < 0 || row > 63) return;
    // Taken as the state after the click. The branches below confirm it in the list and bring the
    // channel set into line with it.
    const bool checked = RowChecked(list, row);
    if (row == 0) {
        CheckRow(list, 0, checked);
        // The 16 channels are touched only when the All state really changes. The flag remembers
        // that state, because row 0 can lose its tick through a single channel as well.
        if (checked && !g_searchwin_all_channels) {
            g_searchwin_all_channels = 1;
            for (int n = 1; n <= kChannels; n++) {
                CheckRow(list, n, true);
                big_bit_set(&set, static_cast<uint32_t>(n - 1));
            }
        } else if (!checked && g_searchwin_all_channels) {
            for (int n = 1; n <= kChannels; n++) CheckRow(list, n, false);
            big_bit_zero(&set);
            g_searchwin_all_channels = 0;
        }
    } else if (checked) {
        // Ticking one channel leaves row 0 alone. Row 5, for example, sets bit 4.
        CheckRow(list, row, true);
        big_bit_set(&set, static_cast<uint32_t>(row - 1));
    } else {
        // With one channel missing, All no longer holds, so row 0 loses its tick while the other
        // channels keep theirs.
        g_searchwin_all_channels = 0;
        CheckRow(list, 0, false);
        CheckRow(list, row, false);
        big_bit_umask(&set, static_cast<uint32_t>(row - 1));
    }
    // The list shows the first checked row's text; the current row stays.
    RefreshListText(list);
}

// Stores the bound fields together and not just the changed list, so text typed so far reaches the
// state as well.
void OnChoice(HWND window, int) { StoreState(window); }

void OnSearch(HWND window, int) { gui_searchwin_do_search(window); }
void OnSave(HWND window, int) { gui_searchwin_save_condition(window); }
void OnClearAll(HWND window, int) { gui_searchwin_clear_all(window); }

// A right click anywhere closes the window.
LRESULT OnRightPress(HWND window, WPARAM, LPARAM) {
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_RBUTTONDOWN, OnRightPress}};

void OnRelease(HWND) {
    // A window closed in the middle of naming must not leave the flag at 1, or the next press on
    // Save would count as the second one.
    g_searchwin_naming = 0;
}

// The event list and the text edits have no entry here. Their values reach the state when another
// handler calls StoreState, and at the latest when the condition is built.
const SheetCommand kCommands[] = {
    {SEARCHWIN_TIME_BOX, COMBOBOX_N_SELECTED, OnTimePreset},
    {SEARCHWIN_START, COMBOBOX_N_SELECTED, OnPicker, SEARCHWIN_END},
    {SEARCHWIN_CHANNEL_LIST, COMBOBOX_N_CLICKED, OnChannelCheck},
    {SEARCHWIN_STATUS_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_GENDER_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_COAT_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_AGE_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_GLASSES_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_BICYCLE_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_BACKPACK_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_BRAND_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_PLATE_BRAND_BOX, COMBOBOX_N_SELECTED, OnChoice},
    {SEARCHWIN_SEARCH, NOTIFY_ANY, OnSearch},
    {SEARCHWIN_SAVE, NOTIFY_ANY, OnSave},
    {SEARCHWIN_CLEARALL, NOTIFY_ANY, OnClearAll},
};

const SheetDef kSheet = SheetDef(K::win_search, SHEET_MODELESS, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET_PLAIN, EX_SHEET_HOSTED)
                            .painted(BACK_DIALOG_FRAMED)
                            .slot(&g_searchwin)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_searchwin_create_controls)
                            .on_release(OnRelease)
                            .messages(kMessages);

// A choice's value; the item filters when it differs from its "any" value.
void TakeChoice(int32_t chosen, int32_t any, int32_t* value, int32_t* item) {
    *value = chosen;
    // The flag is added to the item's own number, so the entry in the condition's list still tells
    // which item it is.
    if (*value != any) *item |= SEARCH_ITEM_ACTIVE;
}

// A typed condition into its fixed field, cut to keep its terminator.
template <size_t N, size_t M>
void TakeText(const char (&typed)[M], char (&out)[N]) {
    // With the field cleared and at most N - 1 bytes copied, the last byte stays 0: ten typed
    // characters going into a field of 8 leave 7 and the terminator. strnlen keeps the reading
    // inside typed.
    std::memset(out, 0, N);
    std::memcpy(out, typed, std::min(N - 1, strnlen(typed, M)));
}

}  // namespace

int gui_searchwin_height(int kind) {
    int h = 0;
    gui_res_rect(K::SECTION, K::win_search.name, nullptr, nullptr, nullptr, &h);
    // The row pitch is the distance from the time row to the channel row. With a layout height of
    // 100 and a pitch of 40, a file search gets 100 + 8 * 40 = 420 and a playback search 380.
    return h + (Y(K::channelinfo.name) - Y(K::timeinfo.name)) * RowsOf(kind);
}

HWND gui_filemanage_searchwin_open(int kind, HWND owner) {
    // Must come before the sheet is opened, as LoadState, PlaceRows and FillRows ask for the kind
    // while the controls are created.
    g_search_kind = kind;
    // At its key's place and width, as tall as the kind's rows need.
    int x = 0, y = 0, w = 0;
    gui_res_rect(K::SECTION, K::win_search.name, &x, &y, &w, nullptr);
    const Rect where{x, y, x + w, y + gui_searchwin_height(kind)};
    return gui_sheet_open_modeless_in(kSheet, gui_searchwin_proc, owner, where);
}

LRESULT gui_searchwin_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, window, message, wParam, lParam);
}

int gui_searchwin_build_condition(HWND window, SearchCondition* cond) {
    if (!cond) return -1;
    const int kind = Kind();
    // Fetches typed text and the event choice, which have no handler of their own, before the
    // state is read below.
    StoreState(window);
    const SearchWinState& st = g_searchwin_state;
    *cond = SearchCondition{};
    cond->kind = kind;
    cond->carried = 0;
    // Lists the items to be gathered; the loop fills only the fields of listed items. The call
    // gets nothing but cond, so the kind is entered first.
    gui_search_condition_init_items(cond);
    for (int i = 0; i < cond->item_count; i++) {
        // A reference, so that TakeChoice and the text cases can mark the entry active in the
        // condition itself. The switch has read the bare item number by then.
        int32_t& item = cond->items[i];
        switch (item) {
            case SEARCH_ITEM_TIME: {
                cond->time_preset = st.time_preset;
                int64_t start = 0, end = 0;
                // A custom range is read from the pickers themselves; other presets have their
                // range worked out at this moment, so one such as today is not left over from when
                // the window opened.
                if (cond->time_preset == SEARCH_PRESET_CUSTOM) {
                    start = Picker(window, SEARCHWIN_START);
                    end = Picker(window, SEARCHWIN_END);
                } else {
                    gui_search_time_preset_range(&start, &end, cond->time_preset);
                }
                // An empty or reversed range, such as equal start and end, is put to the user.
                // Only No gives up the build; another answer lets the range stand as entered.
                if (start >= end && gui_msgbox_ask_key(K::time_err.name, window, K::SECTION) == IDNO) return -1;
                cond->start = static_cast<int32_t>(start);
                cond->end = static_cast<int32_t>(end);
                break;
            }
            case SEARCH_ITEM_CHANNEL: {
                // The condition's channel set stays empty here, as this kind shows no list to
                // read.
                if (kind == SEARCH_KIND_PLAYBACK) break;
                const HWND list = gui_sheet_ctrl(window, SEARCHWIN_CHANNEL_LIST);
                cond->channels = ChannelSet{};
                // Goes by the ticks in the list and skips row 0, which is no channel. Ticks in
                // rows 1 and 3 give bits 0 and 2.
                for (int n = 1; n <= kChannels && gui_window_valid(list); n++)
                    if (RowChecked(list, n)) big_bit_set(&cond->channels, static_cast<uint32_t>(n - 1));
                break;
            }
            case SEARCH_ITEM_FILE_STATUS: TakeChoice(st.file_status, SEARCH_STATUS_ANY, &cond->file_status, &item); break;
            case SEARCH_ITEM_AGE: TakeChoice(st.age, SEARCH_PERSON_ANY, &cond->person[0], &item); break;
            case SEARCH_ITEM_GENDER: TakeChoice(st.gender, SEARCH_PERSON_ANY, &cond->person[1], &item); break;
            case SEARCH_ITEM_GLASSES: TakeChoice(st.glasses, SEARCH_PERSON_ANY, &cond->person[2], &item); break;
            case SEARCH_ITEM_COAT_COLOR: TakeChoice(st.coat_color, SEARCH_PERSON_ANY, &cond->person[3], &item); break;
            case SEARCH_ITEM_BICYCLE: TakeChoice(st.bicycle, SEARCH_PERSON_ANY, &cond->person[4], &item); break;
            case SEARCH_ITEM_BACKPACK: TakeChoice(st.backpack, SEARCH_PERSON_ANY, &cond->person[5], &item); break;
            case SEARCH_ITEM_BRAND:
                TakeChoice(kind == SEARCH_KIND_PLATES ? st.plate_brand : st.brand, SEARCH_BRAND_ANY, &cond->brand,
                           &item);
                break;
            // For events 0 is the value that filters nothing, the same one LoadState starts with.
            case SEARCH_ITEM_EVENT: TakeChoice(st.event_type, 0, &cond->event_type, &item); break;
            case SEARCH_ITEM_PLATE:
                if (kind == SEARCH_KIND_PLATES)
                    TakeText(st.plate_only, cond->plate);
                else
                    TakeText(st.plate, cond->plate);
                // An empty plate leaves the item listed but inactive, so it does not narrow the
                // search.
                if (cond->plate[0]) item |= SEARCH_ITEM_ACTIVE;
                break;
            case SEARCH_ITEM_TAG:
                TakeText(st.tag, cond->tag);
                if (cond->tag[0]) item |= SEARCH_ITEM_ACTIVE;
                break;
            default: break;
        }
    }
    return 0;
}

void gui_searchwin_do_search(HWND window) {
    // After a No to the time question the window stays open, so the range can be corrected.
    if (gui_searchwin_build_condition(window, &g_search_cond) != 0) return;
    const SearchCondition cond = g_search_cond;
    // A preset outside 1 to 12 leaves the remembered one as it was.
    if (cond.time_preset >= 1 && cond.time_preset <= 12) g_search_time_preset = cond.time_preset;
    const int kind = Kind();
    // The request only points to the payload. This function owns it and needs it once more after
    // the window has closed, so it lives until the return.
    auto payload = std::make_unique<RecordSearchRequest>();
    if (kind == SEARCH_KIND_PLAYBACK) {
        gui_playback_search_build_request(payload.get(), &cond);
        SearchRequest request{SEARCH_REQ_RECORD, payload.get()};
        gui_search_request_save(&request);
    } else {
        gui_search_request_build(&cond);
    }
    // The window is gone after this, so only the page, the local kind and the payload are used
    // below.
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
    const HWND page = g_result_list.page;
    if (kind == SEARCH_KIND_PLAYBACK) {
        gui_playback_search_started(page, *payload);
    } else {
        gui_filemanage_result_refill(kind, page);
    }
}

void gui_searchwin_save_condition(HWND window) {
    const int kind = Kind();
    // The playback search keeps a list of its own, but the same limit applies to both. The check
    // runs on both presses of Save, so a full list never gets as far as showing the name edit.
    const int32_t count = kind == SEARCH_KIND_PLAYBACK ? g_playback_saved_conds.count : g_filemanage_saved_conds.count;
    if (count >= FILEMANAGE_SAVED_MAX) {
        gui_msgbox_key(K::condition_num_full.name, window, K::SECTION, 16);
        return;
    }
    // Puts the window back as it was before naming: the edit hidden and Save with its usual
    // caption. It runs after a successful save and after an empty name has been given up.
    auto endNaming = [&] {
        g_searchwin_naming = 0;
        gui_ctrl_show(window, SEARCHWIN_SAVENAME, false);
        gui_ctrl_set_text(window, SEARCHWIN_SAVE, gui_res_caption(K::SECTION, K::save.name));
    };
    // The first press only opens the empty name edit and changes the button's caption. The next
    // press comes through here with the flag set and does the saving.
    if (!g_searchwin_naming) {
        g_searchwin_naming = 1;
        gui_ctrl_set_text(window, SEARCHWIN_SAVENAME, "");
        gui_ctrl_show(window, SEARCHWIN_SAVENAME, true);
        gui_ctrl_focus(window, SEARCHWIN_SAVENAME);
        gui_ctrl_set_text(window, SEARCHWIN_SAVE, gui_res_caption(K::SECTION, K::save_finish.name));
        return;
    }
    char text[32];
    GetText(window, SEARCHWIN_SAVENAME, text, sizeof text);
    if (!text[0]) {
        // No keeps the edit open for another try; another answer ends the naming with nothing
        // saved.
        if (gui_msgbox_ask_key(K::name_empty.name, window, K::SECTION) != IDNO) endNaming();
        return;
    }
    // Saving also replaces g_search_cond, so the next window of this kind opens with the saved
    // choices.
    if (gui_searchwin_build_condition(window, &g_search_cond) != 0) return;
    if (kind == SEARCH_KIND_PLAYBACK) {
        gui_playback_search_save_condition(window, &g_search_cond, text);
    } else {
        // The new entry goes in at the old count: with 3 saved, it takes index 3 and the count
        // becomes 4.
        SearchCondition& slot = g_filemanage_saved_conds.conds[g_filemanage_saved_conds.count++];
        slot = g_search_cond;
        // Written after the whole condition has been copied, since that copy would overwrite the
        // name.
        CopyText(slot.name, sizeof slot.name, text);
        if (gui_window_valid(g_filemanage_page)) gui_filemanage_fill_condition_list(g_filemanage_page);
        gui_output_ctx_select(g_MainOutput);
    }
    endNaming();
}

void gui_searchwin_clear_all(HWND window) {
    SearchWinState& st = g_searchwin_state;
    // A playback search has no channel list here and keeps the channels it was opened with.
    if (Kind() != SEARCH_KIND_PLAYBACK) {
        const HWND list = gui_sheet_ctrl(window, SEARCHWIN_CHANNEL_LIST);
        g_searchwin_all_channels = 1;
        if (gui_window_valid(list)) {
            // Starts at 0 so the All row is ticked along with rows 1 to 16, in step with the flag
            // set above.
            for (int n = 0; n <= kChannels; n++) CheckRow(list, n, true);
            RefreshListText(list);
        }
        for (int n = 0; n < kChannels; n++) big_bit_set(&st.channels, static_cast<uint32_t>(n));
    }
    gui_ctrl_select(window, SEARCHWIN_TIME_BOX, 1);
    // If a playback search had its pickers open, this also raises the rows again and shrinks the
    // window by the row they took.
    ShowPickers(window, false);
    gui_ctrl_set_text(window, SEARCHWIN_TAG_EDIT, "");
    // The field is cleared along with its edit, so that the state and the window agree without
    // waiting for the next StoreState.
    std::memset(st.tag, 0, sizeof st.tag);
    gui_ctrl_select(window, SEARCHWIN_EVENT_BOX, 0);
    st.event_type = 0;
    // The same constant serves as list position and as stored value, so the entry for any status
    // has to stand at that position in the list.
    gui_ctrl_select(window, SEARCHWIN_STATUS_BOX, SEARCH_STATUS_ANY);
    st.file_status = SEARCH_STATUS_ANY;
    for (int id : {SEARCHWIN_GENDER_BOX, SEARCHWIN_COAT_BOX, SEARCHWIN_AGE_BOX, SEARCHWIN_GLASSES_BOX,
                   SEARCHWIN_BICYCLE_BOX, SEARCHWIN_BACKPACK_BOX})
        gui_ctrl_select(window, id, SEARCH_PERSON_ANY);
    st.age = st.gender = st.glasses = st.coat_color = st.bicycle = st.backpack = SEARCH_PERSON_ANY;
    gui_ctrl_set_text(window, SEARCHWIN_PLATE_EDIT, "");
    std::memset(st.plate, 0, sizeof st.plate);
    gui_ctrl_select(window, SEARCHWIN_BRAND_BOX, SEARCH_BRAND_ANY);
    st.brand = SEARCH_BRAND_ANY;
}
