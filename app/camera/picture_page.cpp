// The picture settings page: the camera choice and name, the accordion of
// the six sections, the live picture, Apply with its merge into a fresh
// read of the channel.
#include "app/camera/picture_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "app/camera/camera_page.h"
#include "app/camera/layout_keys.h"
#include "app/camera/picture_sections.h"
#include "app/kit/channel_lists.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/area_editor.h"
#include "app/widgets/slider_group.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs a settings page around one working record, g_displayset_record, which Apply later merges
// into a newly read one and stores. Showing the page clears the shared state, finds the six
// section windows, picks a camera and loads it. A load fills the record, chooses the day or night
// set, reads the OSD settings and picture abilities, and only then refreshes the controls, which
// depend on all of these. Header clicks open one section at a time and restack the captions around
// it. The sheet framework reaches the handlers through the tables gathered in kSheet.
int32_t g_displayset_channel;
CameraChannelConfig g_displayset_record;
ImageAbility g_image_ability;
OsdConfig g_osd_config;
// ChooseSet works this out at load: 0 inside the day period, or when there is only one set, and 1
// outside it.
int32_t g_image_set;
int32_t g_image_day_night_sets;
// Held in the page's client coordinates. An all-zero rectangle means no picture, and the load and
// the invalidation both test for that before using it.
Rect g_displayset_picture;
// Height in pixels that the hidden rows take off the open OSD section; gui_displayset_layout_round
// subtracts it from the layout's height. g_color_collapse does the same for the color section.
int32_t g_osd_collapse;
int32_t g_color_collapse;
// Valid from OnShow until OnRelease. gui_displayset_section_open relies on it, so it answers false
// outside that span.
HWND g_displayset_page = HWND_INVALID;
HWND g_displayset_sections[DISPLAYSET_SECTIONS] = {HWND_INVALID, HWND_INVALID, HWND_INVALID,
                                                   HWND_INVALID, HWND_INVALID, HWND_INVALID};

namespace {

using K = layout::cameraset_displayset;

// A bit of the device's gui_flags. When it is set, OnShow leaves the preview video area alone, and
// OnPaint redraws the active window while a message box is up.
constexpr uint32_t kGuiOwnVideoArea = 0x8;
// The name binding accepts at most kNameBytes - 1 = 31 bytes, which keeps the last one for the
// terminator.
constexpr int kNameBytes = 32;
// WriteMerged returns this one itself, before the store is called, so nothing has been written
// when StoreFailed sees it.
constexpr int kBadDayPeriod = -3;  // the store's answers the page tells apart
constexpr int kBadName = 0x200005;

// These are indexes into both kPictureKeys and g_pictures, so the order here must match the order
// of the keys. The six header pictures take 0 to 5 and the slider faces start at 6.
enum { kOpen, kClose, kOpenHover, kCloseHover, kFace, kFaceHover, kSliderFirst, kPictureCount = kSliderFirst + SLIDER_FACES };
const SheetPicture kPictureKeys[] = {
    K::sidebar_item_open_bmp,          K::sidebar_item_close_bmp,      K::sidebar_item_open_hov_bmp,
    K::sidebar_item_close_hov_bmp,     K::sidebar_item_fg_bmp,         K::sidebar_item_fg_hov_bmp,
    K::cameraset_trackbar_bmp,         K::cameraset_trackbar_dis_bmp,  K::cameraset_trackbar_scale_bmp,
    K::cameraset_trackbar_dis_scale_bmp, K::cameraset_trackbar_slider_bmp, K::cameraset_trackbar_dis_slider_bmp,
};
Bitmap g_pictures[kPictureCount];

// The position in this table is the section number: title i gets the id DISPLAYSET_TITLE_FIRST + i
// and its sheet DISPLAYSET_SHEET_FIRST + i. kSections and the sheet keys in
// gui_displayset_layout_round follow the same order, so a section moved in one table must be moved
// in all of them.
const SheetKey kTitles[DISPLAYSET_SECTIONS] = {K::title_osd, K::title_color, K::title_exposure,
                                               K::title_daynight_swich, K::title_bkcolor, K::title_image_enhance};

#define TITLE(i) {kTitles[i], DISPLAYSET_TITLE_FIRST + (i), "button", ST_AUX_BUTTON, EX_NONE, LOOK_FACE_DARK_TEXT}
#define SHEET(key, i, style) {K::key, DISPLAYSET_SHEET_FIRST + (i), "propsheet", style, EX_NONE}
const SheetCtrl kRows[] = {
    {K::base_apply, DISPLAYSET_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    // The second Apply has no action: it stays hidden under the first.
    {K::base_apply, DISPLAYSET_APPLY_SECOND, "button", ST_PUSH & ~STYLE_VISIBLE, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::camsel_static, DISPLAYSET_CAMSEL_TITLE, "static", ST_TEXT, EX_FRAME},
    gui_field(K::camsel, DISPLAYSET_CAMSEL, "combobox", ST_COMBO_LIST, EX_CAMERA_LIST_PICTURE),
    {K::camname_static, DISPLAYSET_CAMNAME_TITLE, "static", ST_TEXT, EX_FRAME},
    // The name's edit takes what its binding stores: the record's field
    // less its terminator.
    gui_field(K::camname, DISPLAYSET_CAMNAME, "sledit", ST_EDIT),
    TITLE(0), TITLE(1), TITLE(2), TITLE(3), TITLE(4), TITLE(5),
    SHEET(tab_osd, 0, ST_TABS_SCROLLING_PLAIN), SHEET(tab_color, 1, ST_TABS_SCROLLING_PLAIN_HIDDEN),
    SHEET(tab_exposure, 2, ST_TABS_SCROLLING_PLAIN_HIDDEN), SHEET(tab_daynight_swich, 3, ST_TABS_SCROLLING_PLAIN_HIDDEN),
    SHEET(tab_bkcolor, 4, ST_TABS_SCROLLING_PLAIN_HIDDEN), SHEET(tab_image_enhance, 5, ST_TABS_SCROLLING_PLAIN_HIDDEN),
    {K::base_copy, DISPLAYSET_COPY, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
};
#undef TITLE
#undef SHEET

// The camera's name is the one field the page itself binds.
const SheetBinding kFields[] = {
    {DISPLAYSET_CAMNAME, SHEET_FIELD(CameraChannelConfig, name), SHOW_TEXT, {0, kNameBytes - 1}},
};

// Pairs a section's sheet definition with its window procedure. The definition is held as a
// function, so it is fetched when Build adds the page and not while this table is being
// initialised.
struct Section {
    const SheetDef& (*def)(void);
    WNDPROC proc;
};
const Section kSections[DISPLAYSET_SECTIONS] = {
    {gui_displayset_osd_def, gui_displayset_osd_proc},
    {gui_displayset_color_def, gui_displayset_color_proc},
    {gui_displayset_exposure_def, gui_displayset_exposure_proc},
    {gui_displayset_daynight_def, gui_displayset_daynight_proc},
    {gui_displayset_wdr_def, gui_displayset_wdr_proc},
    {gui_displayset_dnr_def, gui_displayset_dnr_proc},
};

// The channel cache: one block of entries, held while the page is shown.
struct CacheEntry {
    CameraChannelConfig cfg;
    uint32_t cached;
};
// Allocated in OnShow and dropped in OnHide or OnRelease, so it is null while the page is hidden
// and a load has to test it first. Camera c uses entry c - 1.
std::unique_ptr<CacheEntry[]> g_cache;

// Declared ahead because Build, StoreFailed's neighbours and OnShow use the sheet, while its
// definition at the end names those same functions.
extern const SheetDef kSheet;

Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}
// The position from mg_GetWindowRect is compared with, and handed back to, mg_MoveWindow, so x and
// y must be in that same coordinate system. A window already in place is left alone, which spares
// a repaint each time the captions are restacked.
void MoveTo(HWND hwnd, int x, int y) {
    const Rect r = WindowRect(hwnd);
    if (r.left == x && r.top == y) return;
    mg_MoveWindow(hwnd, x, y, r.right - r.left, r.bottom - r.top, TRUE);
}
bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

// The small screen has no room for six stacked captions and an open section:
// its captions stand where its layout puts them, two rows of tabs over the
// one place where every section opens, and none of them moves.
bool CaptionsAsTabs() { return IsCvbsOutput(g_CurOutput) != 0; }

// A header shows its section open or closed, with its hover faces; on the
// small screen a tab shows its section as the chosen tab.
void HeaderFaces(HWND page, int k, bool open) {
    // The faces are passed as addresses inside g_pictures, so that array has to stay where it is
    // for as long as the buttons use them.
    const HWND button = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST + k);
    if (!gui_window_valid(button)) return;
    if (CaptionsAsTabs()) {
        gui_ctrl_choose(page, DISPLAYSET_TITLE_FIRST + k, open);
        return;
    }
    const auto state = reinterpret_cast<uintptr_t>(&g_pictures[open ? kOpen : kClose]);
    const auto hover = reinterpret_cast<uintptr_t>(&g_pictures[open ? kOpenHover : kCloseHover]);
    SetWindowStateBitmap(button, &g_pictures[kFace], state, 1);
    SetWindowStateBitmap(button, &g_pictures[kFaceHover], hover, 2);
    mg_InvalidateRect(button, nullptr, TRUE);
}

void Build(HWND page) {
    // The ratios are set before the loop below creates any row, so that every row is created under
    // the same values.
    if (g_MainOutput != 2 && g_MainOutput != 3 && g_MainOutput != 4) {
        g_label_ratio = 3;
        g_label_ctrl_ratio = 7;
    }
    // The small screen's captions wear the one tab look; their words stay.
    for (const SheetCtrl& row : kSheet.ctrls) {
        const bool title = row.id >= DISPLAYSET_TITLE_FIRST && row.id < DISPLAYSET_TITLE_FIRST + DISPLAYSET_SECTIONS;
        if (!title || !CaptionsAsTabs()) {
            gui_sheet_create_row(page, row, kSheet.pictures);
            continue;
        }
        // The row table is const and shared by both kinds of screen, so the tab look is put on a
        // copy.
        SheetCtrl tab = row;
        tab.look = LOOK_TAB;
        gui_sheet_create_row(page, tab, kSheet.pictures);
    }
    for (int i = 0; i < DISPLAYSET_SECTIONS; i++) {
        const HWND button = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST + i);
        if (gui_window_valid(button)) HeaderFaces(page, i, i == 0);
        const HWND sheet = gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + i);
        if (!gui_window_valid(sheet)) continue;
        // Each sheet gets exactly one page, which is why index 0 is activated next and SectionPage
        // can ask for the active one. The page handle goes along as the section's data, and
        // gui_displayset_page_of reads it back from there.
        gui_sheet_add_page(sheet, kSections[i].def(), kSections[i].proc, reinterpret_cast<DWORD_PTR>(page));
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
    }
}

HWND SectionPage(HWND page, int k) {
    const HWND sheet = gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + k);
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto index = mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0);
    const auto section = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(section) ? section : HWND_INVALID;
}

// Puts the accordion into its starting state at every showing: the first section open, the others
// hidden, the faces matching. The layout round comes last because it measures the sheet and places
// the captions from it.
void OpenFirstSection(HWND page) {
    for (int k = 0; k < DISPLAYSET_SECTIONS; k++) {
        const HWND sheet = gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + k);
        if (gui_window_valid(sheet)) mg_ShowWindow(sheet, k == 0 ? MG_SW_SHOW : MG_SW_HIDE);
        HeaderFaces(page, k, k == 0);
    }
    gui_displayset_layout_round(page, 0);
}

// The camera the page starts with: the smaller of the two lists' answers
// when both are cameras, else the larger.
int StartChannel(HWND page) {
    // A result of 0 or less counts as no camera. Answers 3 and 5 give 3, while 0 and 4 give 4.
    // With no camera in either list the result stays below 1, and gui_displayset_load turns that
    // down.
    const int first = gui_chan_combo_fill(page, DISPLAYSET_CAMSEL, 1);
    const int second = gui_chan_combo_fill(page, DISPLAYSET_CAMSEL, 2);
    return first > 0 && second > 0 ? std::min(first, second) : std::max(first, second);
}

void Select(HWND page, int channel) {
    gui_ctrl_send(page, DISPLAYSET_CAMSEL, COMBOBOX_SETSELECTED, static_cast<WPARAM>(channel), 0);
}

void OnShow(HWND page) {
    if (!(g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea))) SetPreviewVideoArea(0);
    SetPreviewVideoWindow(page, 1);
    g_cache.reset(new (std::nothrow) CacheEntry[DISPLAYSET_CACHE]);
    if (!g_cache) return;
    // Has to come before the load further down, which places the live view at this rectangle's
    // corner.
    gui_displayset_place_picture(page);
    // Until a camera is loaded nothing is offered, no row is hidden and
    // no camera's settings are shown: what the last camera offered goes
    // before the lists are filled, or they would offer it again.
    std::memset(&g_image_ability, 0, sizeof g_image_ability);
    std::memset(&g_osd_config, 0, sizeof g_osd_config);
    std::memset(static_cast<void*>(&g_displayset_record), 0, sizeof g_displayset_record);
    gui_sheet_load(kSheet, page, &g_displayset_record);
    g_osd_collapse = g_color_collapse = 0;
    g_displayset_page = page;
    // The handles must be known before the OSD unload below and before the load, since
    // RefreshSections takes its windows from this array.
    for (int k = 0; k < DISPLAYSET_SECTIONS; k++) g_displayset_sections[k] = SectionPage(page, k);
    // The sections outlive a showing: the OSD lists are filled again for no
    // camera, so that none offers what the camera shown last offered.
    gui_displayset_osd_unload(g_displayset_sections[SECTION_OSD]);
    OpenFirstSection(page);
    for (int c = 0; c < DISPLAYSET_CHANNELS; c++) std::memset(static_cast<void*>(&g_cache[c]), 0, sizeof(CacheEntry));
    g_displayset_channel = StartChannel(page);
    Select(page, g_displayset_channel);
    gui_displayset_load(page, g_displayset_channel);
    gui_ctrl_show(page, DISPLAYSET_COPY, false);
}

void OnHide(HWND) {
    SetPreviewVideoWindow(HWND_INVALID, 0);
    g_cache.reset();
}

// Whether the day period decides the set: the device keeps a day and a night set.
bool DayNightSets() { return g_image_day_night_sets != 0; }

int Minutes(int hour, int minute) { return hour * 60 + minute; }

// Compares the minute of the day with a period that includes its start and excludes its end. With
// 08:00 to 18:00, that is 480 to 1080, minute 479 gives set 1, 480 gives 0 and 1080 gives 1 again.
// It reads the period from the working record, so the record must be loaded first.
void ChooseSet() {
    g_image_set = 0;
    if (!DayNightSets()) return;
    CurTime now{};
    sc_get_cur_time(&now);
    // The seconds are cut to the current day and then to whole minutes: 30,000 seconds into a day
    // is minute 500, or 08:20. The result runs from 0 to 1439.
    const int minute = static_cast<int>(now.sec % 86400u / 60u);
    const CameraChannelConfig& r = g_displayset_record;
    const int start = Minutes(r.day_start_hour, r.day_start_min);
    const int end = Minutes(r.day_end_hour, r.day_end_min);
    g_image_set = minute < start || minute >= end ? 1 : 0;
}

void RefreshSections(int channel) {
    const HWND* s = g_displayset_sections;
    gui_displayset_osd_refresh(s[SECTION_OSD], channel);
    gui_displayset_color_refresh(s[SECTION_COLOR], channel);
    gui_displayset_exposure_refresh(s[SECTION_EXPOSURE]);
    gui_displayset_daynight_refresh(s[SECTION_DAYNIGHT]);
    gui_displayset_wdr_refresh(s[SECTION_WDR]);
    gui_displayset_dnr_refresh(s[SECTION_DNR]);
}

// ---- Apply --------------------------------------------------------------------------

// The picture fields of the working record over the fresh copy. The name
// and the OSD go too: the page edits them, and a store that left them
// behind would lose what the user typed.
void Merge(const CameraChannelConfig& w, CameraChannelConfig* f) {
    // With two sets, both travel together with the day period that decides between them. With one,
    // only entry 0 is copied and the fresh record keeps its own second set and period.
    if (DayNightSets()) {
        std::memcpy(f->color_sets, w.color_sets, sizeof f->color_sets);
        std::memcpy(f->enhance_sets, w.enhance_sets, sizeof f->enhance_sets);
        // Copies a run of 32 bytes that starts at day_start_hour, not one named field. It
        // therefore depends on the order and size of the fields in CameraChannelConfig, and
        // inserting a field there changes what is carried over.
        std::memcpy(&f->day_start_hour, &w.day_start_hour, 32);
    } else {
        f->color_sets[0] = w.color_sets[0];
        f->enhance_sets[0] = w.enhance_sets[0];
    }
    // The fields are copied one by one, so whatever is not listed keeps the value just read. A
    // setting newly added to a section has to be added here too, or Apply will not store it.
    f->rotate = w.rotate, f->mirror = w.mirror, f->wdr_mode = w.wdr_mode, f->wdr_level = w.wdr_level;
    f->daynight_mode = w.daynight_mode, f->picture_172 = w.picture_172, f->picture_175 = w.picture_175;
    f->sched_start_hour = w.sched_start_hour, f->sched_end_hour = w.sched_end_hour;
    f->sched_start_min = w.sched_start_min, f->sched_end_min = w.sched_end_min;
    f->sched_start_sec = w.sched_start_sec, f->sched_end_sec = w.sched_end_sec;
    f->daynight_sensitivity = w.daynight_sensitivity, f->switch_time = w.switch_time;
    f->alarm_status = w.alarm_status, f->dnr_mode = w.dnr_mode;
    f->dnr_normal_level = w.dnr_normal_level, f->dnr_space_level = w.dnr_space_level;
    f->dnr_time_level = w.dnr_time_level, f->exposure_time = w.exposure_time;
    std::memcpy(f->name, w.name, sizeof f->name);
    f->osd_attrib = w.osd_attrib, f->osd_name_on = w.osd_name_on, f->osd_date_on = w.osd_date_on;
    f->osd_week_on = w.osd_week_on, f->osd_date_type = w.osd_date_type, f->osd_hour_type = w.osd_hour_type;
    f->osd_time_pos = w.osd_time_pos, f->osd_name_pos = w.osd_name_pos, f->osd_font_size = w.osd_font_size;
    f->osd_name_x = w.osd_name_x, f->osd_name_y = w.osd_name_y, f->osd_time_x = w.osd_time_x;
    f->osd_time_y = w.osd_time_y;
}

int WriteMerged(HWND page, const CameraChannelConfig*) {
    // The OSD section's values are gathered into the working record first, since Merge copies the
    // OSD fields from there.
    gui_displayset_osd_collect(g_displayset_sections[SECTION_OSD]);
    const auto fresh = std::make_unique<CameraChannelConfig>();
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_chan_cfg(fresh.get());
    const CameraChannelConfig& w = g_displayset_record;
    // The day period may not cross midnight or be empty. 18:00 to 08:00 gives 1080 >= 480 and is
    // refused, as are equal times; an end of 24:00, or 1440, is accepted. The check applies only
    // when two sets are kept.
    if (DayNightSets() && Minutes(w.day_start_hour, w.day_start_min) >= Minutes(w.day_end_hour, w.day_end_min))
        return kBadDayPeriod;
    Merge(w, fresh.get());
    gui_output_ctx_select(g_CurOutput);
    (void)page;
    return sc_if_set_image_cfg(g_displayset_channel, fresh.get());
}

// Only the two known codes get their own message; any other code is shown as a number. A refused
// name also gets the focus, so the user can correct it at once. The picture is invalidated last
// because the box may have covered it.
void StoreFailed(HWND page, int code) {
    if (code == kBadDayPeriod) {
        gui_msgbox_key(K::settimefailed.name, page, K::SECTION, 64);
    } else if (code == kBadName) {
        gui_msgbox_name_hint(K::SECTION, K::camname.name, page);
        gui_ctrl_focus(page, DISPLAYSET_CAMNAME);
    } else {
        gui_msgbox_fmt_int(layout::commons::SECTION, layout::commons::savefailed_code.name, page, code);
    }
    gui_displayset_invalidate_picture(page);
}

void AfterStore(HWND page) {
    // The list is filled again after a store, and the edited camera is then selected explicitly,
    // so the choice doesn't depend on what the refill left selected.
    gui_chan_combo_fill(page, DISPLAYSET_CAMSEL, 1);
    Select(page, g_displayset_channel);
    gui_sheet_arm_apply(kSheet, page, 1);
    gui_displayset_invalidate_picture(page);
}

// ---- commands --------------------------------------------------------------------------

void OnCopy(HWND page, int) { gui_ctrl_enable(page, DISPLAYSET_APPLY, true); }

void OnName(HWND page, int) {
    // Filling the field during a load can also raise an update. Without this test, merely loading
    // a camera would enable Apply with nothing edited.
    if (gui_sheet_loading(page)) return;
    gui_ctrl_enable(page, DISPLAYSET_APPLY, true);
    gui_displayset_invalidate_picture(page);
}

// Turns the button id back into a section number and ignores sections the camera lacks. The
// abilities are zeroed until a load succeeds in reading them, so day/night, WDR and DNR stay shut
// until then, while OSD, color and exposure can be opened at any time.
void OnHeader(HWND page, int id) {
    const int k = id - DISPLAYSET_TITLE_FIRST;
    if (k == SECTION_DAYNIGHT && g_image_ability.daynight_supported != 1) return;
    if (k == SECTION_WDR) {
        std::printf("BKCOLOR IN!\n");
        if (g_image_ability.wdr.supported != 1) return;
        std::printf("BKCOLOR SUPPORT!\n");
    }
    if (k == SECTION_DNR && g_image_ability.dnr_supported != 1) return;
    gui_displayset_toggle(page, k);
}

// Other cameras are not offered on this page: the box says so and the
// list goes back to the camera being edited.
void OnCamera(HWND page, int) {
    const int chosen = static_cast<int>(gui_ctrl_send(page, DISPLAYSET_CAMSEL, COMBOBOX_GETSELECTED, 0, 0));
    // Ids outside 1 to DISPLAYSET_CHANNELS are not cameras and bring up no message.
    if (chosen < 1 || chosen > DISPLAYSET_CHANNELS) return;
    gui_msgbox_key(layout::commons::chan_not_sup.name, page, layout::commons::SECTION, 64);
    Select(page, g_displayset_channel);
    gui_displayset_osd_end_drag();
    gui_displayset_invalidate_picture(page);
}

// The fourth value in the title row ends a range of ids, so one entry serves all six headers and
// OnHeader works out which was clicked.
const SheetCommand kCommands[] = {
    {DISPLAYSET_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {DISPLAYSET_COPY, BUTTON_N_CLICKED, OnCopy},
    {DISPLAYSET_TITLE_FIRST, BUTTON_N_CLICKED, OnHeader, DISPLAYSET_TITLE_FIRST + DISPLAYSET_SECTIONS - 1},
    {DISPLAYSET_CAMSEL, COMBOBOX_N_SELECTED, OnCamera},
    {DISPLAYSET_CAMNAME, SLEDIT_N_UPDATE, OnName},
};

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_camerawin_page_key_proc}};

void OnPointer(HWND page, UINT message, int x, int y, WPARAM) { gui_displayset_osd_pointer(page, message, x, y); }

// A release over the non-client area comes as a different message. Passing it on as an ordinary
// button-up lets the OSD code finish a drag that began on the picture; 0, 0 only fills the
// position. Default handling still follows.
LRESULT OnReleaseOutside(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_displayset_osd_pointer(page, MSG_LBUTTONUP, 0, 0);
    return DefaultPageProc(page, MSG_NCLBUTTONUP, wParam, lParam);
}
LRESULT OnAutoRepeat(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_displayset_osd_autorepeat(page, wParam);
    return DefaultPageProc(page, MSG_AUTOREPEAT, wParam, lParam);
}

void OnPaint(HWND page, HDC hdc) {
    const Rect& p = g_displayset_picture;
    // The video rectangle is set before the OSD is painted in the same pass, so the OSD marks are
    // drawn after it.
    SetPreviewVideoRect(p.left, p.top, p.right - p.left, p.bottom - p.top, hdc);
    if (g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea) && GetMsgBoxState()) {
        const HWND active = mg_GetActiveWindow();
        if (gui_window_valid(active)) mg_InvalidateRect(active, nullptr, TRUE);
    }
    gui_displayset_osd_paint(page, hdc);
}

void OnRelease(HWND page) {
    g_cache.reset();
    // Another page may have taken over the shared handles by now; only the page that owns them may
    // clear them.
    if (g_displayset_page != page) return;
    g_displayset_page = HWND_INVALID;
    for (HWND& s : g_displayset_sections) s = HWND_INVALID;
}

const SheetMessage kMessages[] = {
    {MSG_NCLBUTTONUP, OnReleaseOutside},
    {MSG_AUTOREPEAT, OnAutoRepeat},
};

// Nearly all of the page's behaviour is wired here. The tables it names are defined above it,
// which also means they are initialised first, as order within a source file guarantees.
const SheetDef kSheet = SheetDef(K::win_cameraset_displayset, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .answers_showpage()
                            .bitmaps(kPictureKeys, g_pictures)
                            .apply_button(DISPLAYSET_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record(&g_displayset_record, nullptr, nullptr)
                            .write_asking<WriteMerged>()
                            .store_failed(StoreFailed)
                            .after_store(AfterStore)
                            .keys(kKeys)
                            .messages(kMessages)
                            .create_controls(Build)
                            .on_show(OnShow)
                            .on_hide(OnHide)
                            .on_release(OnRelease)
                            .painted(BACK_PAGE)
                            .on_paint(OnPaint)
                            .on_pointer(OnPointer);

}  // namespace

const SheetDef& gui_displayset_page_def(void) { return kSheet; }

LRESULT gui_sheet_cameraset_displayset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_displayset_place_picture(HWND page) {
    // Starts with the OSD state reset and an empty rectangle, so an early return leaves the page
    // without a picture and not with the previous one.
    gui_displayset_osd_reset();
    g_displayset_picture = Rect{0, 0, 0, 0};
    int x = 0, y = 0, w = 0, h = 0;
    // A layout without room for the picture (the small screen's) shows none.
    if (!gui_res_rect(K::SECTION, K::viewpos.name, &x, &y, &w, &h) || w <= 0 || h <= 0) return;
    const bool wide = g_CurOutput == 2 || g_CurOutput == 3;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    int outW = 0, outH = 0;
    GetCurResWandH(g_CurOutput, &outW, &outH);
    int width = wide ? 640 : 232, height = wide ? 360 : 192;
    // The base size is given in output pixels and scaled to the screen, multiplying before
    // dividing to keep precision: 640 wide on a 1280 screen with a 1920 output gives 640 * 1280 /
    // 1920 = 426. The test also prevents a division by zero when the output size is unknown, in
    // which case the base size is used as it is.
    if (outW > 0 && outH > 0) {
        width = width * screen.cx / outW;
        height = height * screen.cy / outH;
    }
    int left = x + (w - width) / 2, top = y + (h - height) / 2;
    // The rounding is wanted in screen coordinates, hence the conversion there and back. Left
    // drops to a multiple of 8 and top to an even number: 133, 57 becomes 128, 56.
    mg_ClientToScreen(page, &left, &top);
    left &= ~7;
    top &= ~1;
    mg_ScreenToClient(page, &left, &top);
    left = std::max(left, 0);
    top = std::max(top, 0);
    g_displayset_picture = Rect{left, top, left + width, top + height};
}

// Returns 0 on success, -1 for a channel below 1, or the code of a failed configuration read. In
// the failing cases it leaves before the controls are filled. The order matters: the set is chosen
// from the loaded record, and the refreshes need the set, the OSD settings and the abilities.
int gui_displayset_load(HWND page, int channel) {
    if (channel < 1) return -1;
    const Rect& pic = g_displayset_picture;
    if (pic.right > pic.left) gui_area_place_live_view(pic.left, pic.top, page);
    if (channel <= DISPLAYSET_CACHE && g_cache && g_cache[channel - 1].cached) {
        g_displayset_record = g_cache[channel - 1].cfg;
    } else {
        std::memset(static_cast<void*>(&g_displayset_record), 0, sizeof g_displayset_record);
        gui_output_ctx_select(g_CurOutput);
        const int rc = sc_if_get_chan_cfg(&g_displayset_record);
        if (rc != 0) return rc;
        CameraChannelConfig& r = g_displayset_record;
        // Four zeros stand for a period that was not set, and it is widened to the whole day, 0 to
        // 1440. Left at zero, ChooseSet would pick set 1 at every minute, and Apply would refuse
        // the period because 0 >= 0.
        if (DayNightSets() && !r.day_start_hour && !r.day_start_min && !r.day_end_hour && !r.day_end_min)
            r.day_end_hour = 24;
    }
    ChooseSet();
    std::memset(&g_osd_config, 0, sizeof g_osd_config);
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_osd_cfg(&g_osd_config);
    std::memset(&g_image_ability, 0, sizeof g_image_ability);
    // What the camera's picture offers, for the refreshes below.
    gui_output_ctx_select(g_CurOutput);
    // A failed read may leave the structure partly filled, so it is cleared again and the camera
    // counts as offering nothing. The load itself goes on.
    if (sc_get_image_abi(&g_image_ability) != 0) std::memset(&g_image_ability, 0, sizeof g_image_ability);
    gui_sheet_load(kSheet, page, &g_displayset_record);
    RefreshSections(channel);
    gui_displayset_invalidate_picture(page);
    return 0;
}

void gui_displayset_open_channel(HWND page, int channel) {
    // This is also the channel that Apply stores to, so it changes together with the selection and
    // the record.
    g_displayset_channel = channel;
    Select(page, channel);
    gui_displayset_load(page, channel);
}

bool gui_displayset_section_open(int k) {
    const HWND page = g_displayset_page;
    return gui_window_valid(page) && Visible(gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + k));
}

void gui_displayset_toggle(HWND page, int k) {
    const HWND sheet = gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + k);
    if (!gui_window_valid(sheet)) return;
    // A click on the open section closes it, leaving all six closed. The captions then stack up
    // under the first, which stays put: with 30-pixel captions and the first at 100, the next ones
    // go to 130, 160 and so on.
    if (Visible(sheet)) {
        // A shown tab stays shown: another tab replaces it.
        if (CaptionsAsTabs()) return;
        mg_ShowWindow(sheet, MG_SW_HIDE);
        HeaderFaces(page, k, false);
        HWND previous = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST);
        for (int i = 1; i < DISPLAYSET_SECTIONS; i++) {
            const HWND header = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST + i);
            if (!gui_window_valid(header)) continue;
            if (gui_window_valid(previous)) MoveTo(header, WindowRect(header).left, WindowRect(previous).bottom);
            previous = header;
        }
        return;
    }
    for (int i = 0; i < DISPLAYSET_SECTIONS; i++) {
        if (i == k) continue;
        const HWND other = gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + i);
        if (!Visible(other)) continue;
        mg_ShowWindow(other, MG_SW_HIDE);
        HeaderFaces(page, i, false);
    }
    HeaderFaces(page, k, true);
    // The layout is done while the sheet is still hidden, so it appears at its final size with the
    // captions already out of its way.
    gui_displayset_layout_round(page, k);
    mg_ShowWindow(sheet, k == SECTION_COLOR ? MG_SW_SHOWRAISE : MG_SW_SHOW);
}

// Sizes section k and stacks captions 0 to k upward from its top and the rest downward from its
// bottom. Take k = 1, a sheet top of 200, a layout height of 300, a collapse of 60 and 30-pixel
// captions: the sheet ends at 440, caption 1 goes to 170, and captions 2 to 5 go to 440, 470, 500
// and 530.
void gui_displayset_layout_round(HWND page, int k) {
    if (CaptionsAsTabs()) return;
    const HWND sheet = gui_sheet_ctrl(page, DISPLAYSET_SHEET_FIRST + k);
    Rect s = WindowRect(sheet);
    const int collapse = k == SECTION_OSD ? g_osd_collapse : k == SECTION_COLOR ? g_color_collapse : 0;
    // The open section ends where its shown rows end: the titles below stand
    // there, and a section longer than its rows would lie over them and take
    // their clicks.
    static const SheetKey kSheetKeys[DISPLAYSET_SECTIONS] = {K::tab_osd,          K::tab_color,
                                                             K::tab_exposure,     K::tab_daynight_swich,
                                                             K::tab_bkcolor,      K::tab_image_enhance};
    int full = 0;
    if (gui_window_valid(sheet) && gui_res_rect(kSheetKeys[k].section, kSheetKeys[k].name, nullptr, nullptr, nullptr, &full) &&
        full - collapse > 0 && s.bottom - s.top != full - collapse) {
        mg_MoveWindow(sheet, s.left, s.top, s.right - s.left, full - collapse, TRUE);
        s = WindowRect(sheet);
    }
    int bottom = s.top;
    for (int i = k; i >= 0; i--) {
        const HWND header = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST + i);
        if (!gui_window_valid(header)) continue;
        const Rect r = WindowRect(header);
        const int h = r.bottom - r.top;
        // For the sections up to exposure the first caption keeps its place and anchors the stack;
        // for later ones it is moved up along with the others.
        if (!(i == 0 && k <= SECTION_EXPOSURE)) MoveTo(header, s.left, bottom - h);
        bottom -= h;
    }
    // If the layout gave no usable height, the sheet was not resized above, so the collapse is
    // still to be taken off its bottom edge.
    int top = full - collapse > 0 ? s.bottom : s.bottom - collapse;
    for (int i = k + 1; i < DISPLAYSET_SECTIONS; i++) {
        const HWND header = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST + i);
        if (!gui_window_valid(header)) continue;
        const Rect r = WindowRect(header);
        MoveTo(header, s.left, top);
        top += r.bottom - r.top;
    }
}

HWND gui_displayset_page_of(HWND section) {
    if (!gui_window_valid(section)) return HWND_INVALID;
    const auto page = reinterpret_cast<HWND>(GetWindowAdditionalData(section));
    return gui_window_valid(page) ? page : HWND_INVALID;
}

// Lets a section report an edit knowing only its own window. If its page can't be found, nothing
// happens.
void gui_displayset_arm_apply(HWND section) {
    const HWND page = gui_displayset_page_of(section);
    if (gui_window_valid(page)) gui_ctrl_enable(page, DISPLAYSET_APPLY, true);
}

void gui_displayset_invalidate_picture(HWND page) {
    const Rect& p = g_displayset_picture;
    // An empty rectangle means this layout shows no picture, so there is nothing to repaint.
    // Otherwise only the picture's area is redrawn, without erasing the background first, which
    // avoids flicker.
    if (!gui_window_valid(page) || p.right <= p.left || p.bottom <= p.top) return;
    mg_InvalidateRect(page, &p, FALSE);
}

int gui_displayset_apply(HWND page) { return gui_sheet_apply(page); }
