// The OSD section of the picture settings page: what the camera writes over
// its picture and where, chosen from lists or by dragging the time and name
// frames on the live picture.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "app/camera/layout_keys.h"
#include "app/camera/picture_page.h"
#include "app/camera/picture_sections.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/widgets/area_editor.h"
#include "combobox.h"
#include "cursor.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "window_show_move.h"

// Shows a camera's text overlay settings and keeps two frames, for time and name, that can be
// dragged over the live picture. A refresh reads the support words in g_osd_config, places the
// frames from g_displayset_record, loads the controls and closes the gaps left by hidden rows.
// Pointer messages move a frame on screen alone, and the paint function draws it. The control
// handlers do not write the record either: they arm Apply, and gui_displayset_osd_collect copies
// the choices and the moved frames' camera coordinates into it.
int32_t g_time_drag;
int32_t g_name_drag;

namespace {

using K = layout::cameraset_displayset;

// The words of the camera's OsdConfig this section reads.
enum {
    // Indexes into g_osd_config.word. The two REF words are read in two ways: as a packed width
    // and height of the reference frame in free mode, and as a mask of offered corners by the
    // position lists. That is why Reference looks at the mode before it unpacks one.
    W_NAME = 1, W_NAME_MODE = 2, W_NAME_REF = 3, W_NAME_MIN = 4, W_NAME_MAX = 5,
    W_DATE = 8, W_WEEK = 9, W_TIME_MODE = 10, W_TIME_REF = 11, W_TIME_MIN = 12, W_TIME_MAX = 13,
    W_ATTRIB = 16, W_ATTRIB_MASK = 17, W_HOUR = 18, W_HOUR_MASK = 19, W_DATE_FMT = 20, W_DATE_MASK = 21,
    W_FONT = 22,
};
// Free mode lets a frame be dragged, corner mode shows a list of fixed places; with any other mode
// word neither is offered.
enum { kModeFree = 2, kModeCorners = 3 };
constexpr int kRowGap = 2;
constexpr int kFrameRefHeight = 32;   // a frame's height in reference lines
constexpr int kTimeChars = 20;        // "2024-05-14 10:30:00 " as the camera writes it
constexpr int kCursorMove = 4, kCursorArrow = 0;

uint32_t Word(int i) { return g_osd_config.word[i]; }
// A packed word carries one number in each half: 0x024002C0 gives Lo 704 and Hi 576.
int Lo(uint32_t w) { return static_cast<int>(w & 0xFFFF); }
int Hi(uint32_t w) { return static_cast<int>(w >> 16); }

// mask is the bit by which the camera offers an option, value the number the record keeps for it.
// The two need not run alike, so neither should be worked out from the other.
struct MaskedRow {
    const char* key;
    uint32_t mask;
    int32_t value;
};
const MaskedRow kDateFormats[] = {{"osdype0", 1, 0},   {"osdype1", 2, 1},   {"osdype2", 4, 2},
                                  {"osdype3", 8, 3},   {"osdype4", 16, 4},  {"osdype5", 32, 5},
                                  {"osdype6", 64, 6},  {"osdype7", 128, 7}, {"osdype8", 256, 8}};
const MaskedRow kHourFormats[] = {{"hour_type0", 1, 0}, {"hour_type1", 2, 1}};
// Mask and value run against each other here: bit 8 offers value 1, bit 1 offers value 4.
const MaskedRow kAttributes[] = {{"osdattrib1", 8, 1}, {"osdattrib2", 4, 2}, {"osdattrib3", 2, 3}, {"osdattrib4", 1, 4}};
const MaskedRow kPositions[] = {{"osd_pos_lefttop", 1, 1}, {"osd_pos_leftbottom", 4, 4}, {"osd_pos_righttop", 2, 2},
                                {"osd_pos_rightbottom", 8, 8}};
const MaskedRow kFontSizes[] = {{"osdfontsize0", ~0u, 0}, {"osdfontsize1", ~0u, 1}, {"osdfontsize2", ~0u, 2}};

// A row is added when its bit is among those offered: for the dates, an offer of 5 keeps osdype0
// (bit 1) and osdype2 (bit 4), with the values 0 and 2. An offer of 0 leaves the list empty, and a
// row without a caption is skipped.
template <size_t N>
void FillMasked(HWND combo, const MaskedRow (&rows)[N], uint32_t offered) {
    for (const MaskedRow& row : rows) {
        if (!(row.mask & offered)) continue;
        if (const char* caption = gui_res_caption_found(OPTION_CAPTION_SECTION, row.key))
            mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
    }
}
void FillDateFormats(HWND, HWND combo) { FillMasked(combo, kDateFormats, Word(W_DATE_MASK)); }
void FillHourFormats(HWND, HWND combo) { FillMasked(combo, kHourFormats, Word(W_HOUR_MASK)); }
void FillAttributes(HWND, HWND combo) { FillMasked(combo, kAttributes, Word(W_ATTRIB_MASK)); }
void FillTimePositions(HWND, HWND combo) { FillMasked(combo, kPositions, Word(W_TIME_REF)); }
void FillNamePositions(HWND, HWND combo) { FillMasked(combo, kPositions, Word(W_NAME_REF)); }
// Offered only by a camera that has font sizes: without a camera loaded
// (or with one that has none) the box stays empty like the other lists.
void FillFontSizes(HWND, HWND combo) { FillMasked(combo, kFontSizes, Word(W_FONT) ? ~0u : 0u); }

// A caption's id is its control's id plus 256; MoveRow and EnableRow rely on that distance to
// treat the two as one row.
#define CAPTION(key, id) {K::key, (id) + 256, "static", ST_TEXT, EX_NONE}
#define CHECK(key, id) CAPTION(key##_static, id), gui_field(K::key, id, "button", ST_CHECK, EX_FRAME)
#define LIST(key, id) \
    CAPTION(key##_static, id), gui_field(K::key, id, "combobox", ST_COMBO_LIST, EX_FRAME)
const SheetCtrl kRows[] = {
    CHECK(enname, OSD_NAME_ON),   CHECK(endate, OSD_DATE_ON),        CHECK(enweek, OSD_WEEK_ON),
    LIST(datetype, OSD_DATE_TYPE), LIST(timetype, OSD_HOUR_TYPE),    LIST(osdattrib, OSD_ATTRIB),
    LIST(osd_pos_time, OSD_TIME_POS), LIST(osd_pos_name, OSD_NAME_POS), LIST(osdfontsize, OSD_FONT_SIZE),
};
#undef CAPTION
#undef CHECK
#undef LIST

// The frames' positions are not bound, as no control shows them; gui_displayset_osd_collect takes
// them from the dragged rectangles.
const SheetBinding kFields[] = {
    {OSD_NAME_ON, SHEET_FIELD(CameraChannelConfig, osd_name_on), SHOW_CHECK},
    {OSD_DATE_ON, SHEET_FIELD(CameraChannelConfig, osd_date_on), SHOW_CHECK},
    {OSD_WEEK_ON, SHEET_FIELD(CameraChannelConfig, osd_week_on), SHOW_CHECK},
    {OSD_DATE_TYPE, SHEET_FIELD(CameraChannelConfig, osd_date_type), SHOW_ITEM_VALUE, {}, {}, FillDateFormats},
    {OSD_HOUR_TYPE, SHEET_FIELD(CameraChannelConfig, osd_hour_type), SHOW_ITEM_VALUE, {}, {}, FillHourFormats},
    {OSD_ATTRIB, SHEET_FIELD(CameraChannelConfig, osd_attrib), SHOW_ITEM_VALUE, {}, {}, FillAttributes},
    {OSD_TIME_POS, SHEET_FIELD(CameraChannelConfig, osd_time_pos), SHOW_ITEM_VALUE, {}, {}, FillTimePositions},
    {OSD_NAME_POS, SHEET_FIELD(CameraChannelConfig, osd_name_pos), SHOW_ITEM_VALUE, {}, {}, FillNamePositions},
    {OSD_FONT_SIZE, SHEET_FIELD(CameraChannelConfig, osd_font_size), SHOW_ITEM_VALUE, {}, {}, FillFontSizes},
};

// A frame on the picture: where it stands, where it stood at load, the grab offset.
struct Frame {
    Rect rect;
    // The baseline set by PlaceFrame: CollectFrame writes an axis back when rect no longer matches
    // it.
    Rect loaded;
    int grab_x, grab_y;
    int ref_w, ref_h;
    // Bound to the global flag, so a write through the frame and a read of g_time_drag or
    // g_name_drag meet the same variable.
    int32_t& drag;
};
Frame g_time{{}, {}, 0, 0, 0, 0, g_time_drag};
Frame g_name{{}, {}, 0, 0, 0, 0, g_name_drag};
int g_osd_drag_moved;
// Width of one character in reference units. The refresh sets 16 for a channel above 0 and 0
// otherwise, which gives the frames no width.
int g_osd_char_factor;

bool NameOn() { return Word(W_NAME) != 0; }
bool TimeOn() { return Word(W_DATE) != 0; }
bool WeekOn() { return Word(W_WEEK) != 0; }
// A row is shown only for a support word of 1; any other non-zero word
// enables it without showing it.
bool NameShown() { return Word(W_NAME) == 1; }
bool TimeShown() { return Word(W_DATE) == 1; }

void DefaultRef(Frame* f) {
    f->ref_w = 704;
    f->ref_h = gui_video_std_is(1) ? 480 : 576;
}

// The frame's allowed area on the picture: the camera's area in its
// reference frame, or the picture itself when that frame has a zero half.
Rect Allowed(int refWord, int minWord, int maxWord) {
    const Rect& p = g_displayset_picture;
    int l = p.left, t = p.top, w = p.right - p.left, h = p.bottom - p.top;
    gui_area_ref_to_screen(AreaCapsGeometry{Word(refWord), Word(minWord), Word(maxWord), 0, 0}, &l, &t, &w, &h);
    return Rect{l, t, l + w, t + h};
}
Rect TimeArea() { return Allowed(W_TIME_REF, W_TIME_MIN, W_TIME_MAX); }
Rect NameArea() { return Allowed(W_NAME_REF, W_NAME_MIN, W_NAME_MAX); }

// A frame is as wide as its text in the camera's characters, scaled to
// the picture, and no wider than the room right of it in its area.
int FrameWidth(const Frame& f, int chars, int span, int roomRight) {
    // With a factor of 16, 20 characters, a picture 352 wide and a reference width of 704 this
    // gives 16 * 20 * 352 / 704 = 160. A reference width of 0 gives 0 instead of a division by
    // zero.
    const int w = f.ref_w > 0 ? g_osd_char_factor * chars * span / f.ref_w : 0;
    // The room is negative for a frame that starts beyond the right edge of its area; the outer
    // max turns that into an empty width.
    return std::max(0, std::min(w, roomRight));
}
int NameChars() {
    // strnlen stops at the array's end, so a name that fills it without a terminating zero is
    // still measured. The count is in bytes, and an empty name counts as 1.
    const size_t n = strnlen(g_displayset_record.name, sizeof g_displayset_record.name);
    return std::max<int>(1, static_cast<int>(n));
}

void PlaceFrame(Frame* f, int x, int y, int chars, const Rect& area) {
    const Rect& p = g_displayset_picture;
    const int W = p.right - p.left, H = p.bottom - p.top;
    f->drag = 0;
    if (W <= 0 || H <= 0 || f->ref_w <= 0 || f->ref_h <= 0) {
        // Without a picture or reference size nothing can be scaled. Both rectangles become empty
        // and equal, so the frame cannot be grabbed and CollectFrame finds nothing moved.
        f->rect = f->loaded = Rect{0, 0, 0, 0};
        return;
    }
    // With a picture 400 wide that starts at 100 and a reference width of 704, x = 352 lands at
    // 100 + 352 * 400 / 704 = 300. ToRef is the way back.
    const int left = p.left + x * W / f->ref_w, top = p.top + y * H / f->ref_h;
    const int bottom = top + kFrameRefHeight * H / f->ref_h;
    f->rect = Rect{left, top, left + FrameWidth(*f, chars, W, area.right - left), bottom};
    f->loaded = f->rect;
}

// The default goes in first, so a corner mask or a word with a zero half still leaves a usable
// size. Both halves are needed, or the camera's width would be paired with a default height.
void Reference(Frame* f, int mode, int refWord) {
    DefaultRef(f);
    const uint32_t ref = Word(refWord);
    if (mode == kModeFree && Lo(ref) && Hi(ref)) f->ref_w = Lo(ref), f->ref_h = Hi(ref);
}

void Invalidate(HWND page) { gui_displayset_invalidate_picture(page); }

// ---- the section's rows ---------------------------------------------------------------------
int KeyY(SheetKey key) {
    // Read from the layout, not from the window, so LayOut can run again without its shifts adding
    // up.
    int y = 0;
    gui_res_rect(key.section, key.name, nullptr, &y, nullptr, nullptr);
    return y;
}
int KeyH(SheetKey key) {
    int h = 0;
    gui_res_rect(key.section, key.name, nullptr, nullptr, nullptr, &h);
    return h;
}
// Shifts a control and its caption up by d from their layout places. A part without a window is
// skipped without holding up the other, and one already at its height is not moved again, just
// shown or hidden.
void MoveRow(HWND section, int id, SheetKey key, SheetKey caption, int d, bool shown) {
    const std::pair<int, SheetKey> parts[] = {{id, key}, {id + 256, caption}};
    for (const auto& part : parts) {
        const HWND control = gui_sheet_ctrl(section, part.first);
        if (!gui_window_valid(control)) continue;
        Rect r{};
        mg_GetWindowRect(control, &r);
        const int y = KeyY(part.second) - d;
        if (r.top != y) mg_MoveWindow(control, r.left, y, r.right - r.left, r.bottom - r.top, TRUE);
        mg_ShowWindow(control, shown ? MG_SW_SHOW : MG_SW_HIDE);
    }
}

// d is the height saved by the rows hidden so far, so rows have to be handled from top to bottom.
// If the name row is hidden and 24 high, d becomes 24 + 2 = 26, and the rows below move up by 26.
void LayOut(HWND section) {
    int d = 0;
    MoveRow(section, OSD_NAME_ON, K::enname, K::enname_static, d, NameShown());
    if (!NameShown()) d += KeyH(K::enname) + kRowGap;
    const struct {
        int id;
        SheetKey key, caption;
    } dateRows[] = {{OSD_DATE_ON, K::endate, K::endate_static},
                    {OSD_WEEK_ON, K::enweek, K::enweek_static},
                    {OSD_DATE_TYPE, K::datetype, K::datetype_static},
                    {OSD_HOUR_TYPE, K::timetype, K::timetype_static}};
    // These four share one condition, so they move by the same d and their heights are added
    // afterwards.
    for (const auto& row : dateRows) MoveRow(section, row.id, row.key, row.caption, d, TimeShown());
    if (!TimeShown())
        for (const auto& row : dateRows) d += KeyH(row.key) + kRowGap;
    const bool attrib = Word(W_ATTRIB) != 0;
    MoveRow(section, OSD_ATTRIB, K::osdattrib, K::osdattrib_static, d, attrib);
    if (!attrib) d += KeyH(K::osdattrib) + kRowGap;
    const bool timeList = Word(W_TIME_MODE) == kModeCorners && TimeShown();
    const bool nameList = Word(W_NAME_MODE) == kModeCorners && NameShown();
    MoveRow(section, OSD_TIME_POS, K::osd_pos_time, K::osd_pos_time_static, d, timeList);
    if (!timeList) d += KeyH(K::osd_pos_time) + kRowGap;
    MoveRow(section, OSD_NAME_POS, K::osd_pos_name, K::osd_pos_name_static, d, nameList);
    if (!nameList) d += KeyH(K::osd_pos_name) + kRowGap;
    const bool font = Word(W_FONT) != 0;
    MoveRow(section, OSD_FONT_SIZE, K::osdfontsize, K::osdfontsize_static, d, font);
    if (!font) d += KeyH(K::osdfontsize) + kRowGap;
    // The refresh calls LayOut before gui_displayset_layout_round, so this sum is up to date when
    // the page is laid out.
    g_osd_collapse = d;
}

void EnableRow(HWND section, int id, bool on) {
    gui_ctrl_enable(section, id + 256, on);
    gui_ctrl_enable(section, id, on);
}

// The rows that follow the date: the week where the camera writes it, the formats it offers.
void DateRows(HWND section, bool dateOn) {
    const bool week = dateOn && WeekOn();
    EnableRow(section, OSD_WEEK_ON, week);
    // Turning the date back on sets the week's box to the record's value, not to what the box held
    // before.
    if (week) gui_ctrl_set_check(section, OSD_WEEK_ON, g_displayset_record.osd_week_on != 0);
    EnableRow(section, OSD_DATE_TYPE, dateOn && Word(W_DATE_FMT) != 0);
    EnableRow(section, OSD_HOUR_TYPE, dateOn && Word(W_HOUR) != 0);
}

extern const SheetDef kSheet;

// Reads the box itself, since the record keeps the old state until gui_displayset_osd_collect
// runs.
void OnDate(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    DateRows(section, gui_ctrl_checked(section, OSD_DATE_ON));
    gui_displayset_arm_apply(section);
}
void OnArm(HWND section, int) {
    if (!gui_sheet_loading(section)) gui_displayset_arm_apply(section);
}
void OnFormat(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    gui_displayset_arm_apply(section);
    Invalidate(gui_displayset_page_of(section));
}
void OnFontSize(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    gui_displayset_arm_apply(section);
    const HWND page = gui_displayset_page_of(section);
    if (gui_window_valid(page)) gui_ctrl_enable(page, DISPLAYSET_COPY, true);
    Invalidate(page);
}

const SheetCommand kCommands[] = {
    {OSD_DATE_ON, NOTIFY_ANY, OnDate},
    {OSD_NAME_ON, NOTIFY_ANY, OnArm},
    {OSD_WEEK_ON, NOTIFY_ANY, OnArm},
    {OSD_DATE_TYPE, COMBOBOX_N_SELECTED, OnFormat},
    {OSD_HOUR_TYPE, COMBOBOX_N_SELECTED, OnFormat},
    {OSD_ATTRIB, COMBOBOX_N_SELECTED, OnFormat},
    {OSD_FONT_SIZE, COMBOBOX_N_SELECTED, OnFontSize},
    {OSD_TIME_POS, COMBOBOX_N_SELECTED, OnArm},
    {OSD_NAME_POS, COMBOBOX_N_SELECTED, OnArm},
};

const SheetDef kSheet = SheetDef(K::tab_osd, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields, &g_displayset_record).showpage_answer(0);

// ---- dragging --------------------------------------------------------------------------------
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
bool InsideOpen(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
void Pointer(int cursor) { SetCursor(GetSystemCursor(cursor)); }
int Even(int v) { return v + (v & 1); }

// The point must lie in the allowed area as well as in the frame. The offset from the frame's
// corner is kept so that the frame does not jump: taken at x = 130 with its left edge at 100, it
// stays 30 left of the pointer.
bool Grab(Frame* f, const Rect& area, int x, int y) {
    if (!Inside(area, x, y) || !InsideOpen(f->rect, x, y)) return false;
    f->grab_x = x - f->rect.left, f->grab_y = y - f->rect.top;
    f->drag = 1;
    Pointer(kCursorMove);
    return true;
}

void Follow(HWND page, Frame* f, const Rect& a, int x, int y) {
    // A pointer outside the area leaves the frame where it is but does not end the drag.
    if (!Inside(a, x, y)) return;
    Pointer(kCursorMove);
    g_osd_drag_moved = 1;
    const int h = f->ref_h > 0 ? kFrameRefHeight * (a.bottom - a.top) / f->ref_h : 0;
    const int w = std::min<int>(f->rect.right - f->rect.left, a.right - a.left);
    int left = x - f->grab_x, top = y - f->grab_y;
    if (left < 0) left = f->rect.left;
    if (top < 0) top = f->rect.top;
    // A frame pushed past the right edge is set against it: in an area from 100 to 500, a frame
    // 160 wide wanted at 400 would end at 560, so it goes to 340.
    if (left + w > a.right) left = a.left + (a.right - a.left) - w;
    else if (left < a.left) left = a.left;
    if (top + h > a.bottom) top = a.top + (a.bottom - a.top) - h;
    else if (top < a.top) top = a.top;
    f->rect = Rect{Even(left), Even(top), Even(left + w), Even(top + h)};
    // Repaints just where both pointer coordinates are even; the moves between are caught up by
    // gui_displayset_osd_autorepeat through g_osd_drag_moved.
    if (!(x & 1) && !(y & 1)) Invalidate(page);
}

void Draw(HDC hdc, const Frame& f, LookColor color) {
    const Rect& p = g_displayset_picture;
    const Rect& r = f.rect;
    if (r.right <= p.left || r.left >= p.right || r.bottom <= p.top || r.top >= p.bottom) return;
    const uint32_t pixel = gui_look_dc_pixel(hdc, color);
    SetPenColor(hdc, pixel);
    SetBrushColor(hdc, pixel);
    Rectangle2(hdc, r.left, r.top, r.right, r.bottom);
}

// A coordinate in the reference frame, on the camera's grid of 16.
int ToRef(int offset, int ref, int span) { return span > 0 ? (offset * ref / span) & ~15 : 0; }

// An axis that did not move keeps the camera's number. Converting it anyway could change it
// through the grid: at equal scale a stored 100 would come back as 96.
void CollectFrame(const Frame& f, uint16_t* x, uint16_t* y) {
    const Rect& p = g_displayset_picture;
    if (f.rect.top != f.loaded.top) *y = static_cast<uint16_t>(ToRef(f.rect.top - p.top, f.ref_h, p.bottom - p.top));
    if (f.rect.left != f.loaded.left)
        *x = static_cast<uint16_t>(ToRef(f.rect.left - p.left, f.ref_w, p.right - p.left));
}

}  // namespace

const SheetDef& gui_displayset_osd_def(void) { return kSheet; }
LRESULT gui_displayset_osd_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, section, message, wParam, lParam);
}

void gui_displayset_osd_reset(void) {
    DefaultRef(&g_time);
    DefaultRef(&g_name);
    g_time.drag = g_name.drag = 0;
}

void gui_displayset_osd_end_drag(void) { g_time.drag = g_name.drag = 0; }
Rect gui_displayset_osd_time_frame(void) { return g_time.rect; }
Rect gui_displayset_osd_name_frame(void) { return g_name.rect; }

// The frames are placed before the section is looked at, so they work on the picture even when the
// section has no window. For each, Reference has to come before PlaceFrame, which scales by the
// size it sets.
void gui_displayset_osd_refresh(HWND section, int channel) {
    const CameraChannelConfig& r = g_displayset_record;
    // Set ahead of PlaceFrame, whose frame widths are multiplied by it.
    g_osd_char_factor = channel > 0 ? 16 : 0;
    Reference(&g_name, static_cast<int>(Word(W_NAME_MODE)), W_NAME_REF);
    if (Word(W_NAME_MODE) == kModeFree) PlaceFrame(&g_name, r.osd_name_x, r.osd_name_y, NameChars(), NameArea());
    Reference(&g_time, static_cast<int>(Word(W_TIME_MODE)), W_TIME_REF);
    if (Word(W_TIME_MODE) == kModeFree) PlaceFrame(&g_time, r.osd_time_x, r.osd_time_y, kTimeChars, TimeArea());
    Invalidate(g_displayset_page);
    if (!gui_window_valid(section)) return;
    gui_sheet_load_form(kSheet, section);
    if (NameOn()) EnableRow(section, OSD_NAME_ON, true);
    const bool dateOn = r.osd_date_on != 0;
    if (TimeOn()) {
        EnableRow(section, OSD_DATE_ON, true);
        DateRows(section, dateOn);
    }
    if (Word(W_ATTRIB)) EnableRow(section, OSD_ATTRIB, true);
    if (Word(W_FONT)) EnableRow(section, OSD_FONT_SIZE, channel <= 0);
    LayOut(section);
    gui_displayset_layout_round(gui_displayset_page_of(section), SECTION_OSD);
}

void gui_displayset_osd_unload(HWND section) {
    if (gui_window_valid(section)) gui_sheet_load_form(kSheet, section);
}

void gui_displayset_osd_collect(HWND section) {
    CameraChannelConfig& r = g_displayset_record;
    if (gui_window_valid(section)) {
        // The section's choices, taken where the camera offers them.
        const auto chosen = std::make_unique<CameraChannelConfig>(r);
        // The copy starts out as the record and takes the controls' values. Storing into the
        // record directly would let a list the camera does not offer overwrite its setting; the
        // lines below pick what may pass.
        gui_sheet_store(kSheet, section, chosen.get());
        r.osd_name_on = chosen->osd_name_on;
        r.osd_date_on = chosen->osd_date_on;
        // With the date off, the stored week setting is left alone; with it on, a camera that
        // cannot write the week gets 0.
        if (r.osd_date_on) r.osd_week_on = WeekOn() ? chosen->osd_week_on : 0;
        if (TimeOn()) r.osd_date_type = chosen->osd_date_type, r.osd_hour_type = chosen->osd_hour_type;
        if (Word(W_ATTRIB)) r.osd_attrib = chosen->osd_attrib;
        if (Word(W_FONT)) r.osd_font_size = chosen->osd_font_size;
        if (TimeOn() && Word(W_TIME_MODE) == kModeCorners) r.osd_time_pos = chosen->osd_time_pos;
        if (NameOn() && Word(W_NAME_MODE) == kModeCorners) r.osd_name_pos = chosen->osd_name_pos;
    }
    // Stands outside the window test because the frames live on the picture: a drag counts even
    // when the section has no window.
    if (TimeOn() && Word(W_TIME_MODE) == kModeFree) CollectFrame(g_time, &r.osd_time_x, &r.osd_time_y);
    if (NameOn() && Word(W_NAME_MODE) == kModeFree) CollectFrame(g_name, &r.osd_name_x, &r.osd_name_y);
}

void gui_displayset_osd_pointer(HWND page, UINT message, int x, int y) {
    const bool timeFree = TimeOn() && Word(W_TIME_MODE) == kModeFree;
    const bool nameFree = NameOn() && Word(W_NAME_MODE) == kModeFree;
    if (!timeFree && !nameFree) return;
    const Rect& p = g_displayset_picture;
    switch (message) {
    case MSG_LBUTTONDOWN:
        if (Inside(p, x, y)) {
            // The time frame is tried first and so wins where the two overlap. The return matters:
            // running on would put the arrow over the move cursor that Grab has just set.
            if (timeFree && Grab(&g_time, TimeArea(), x, y)) return;
            Pointer(kCursorArrow);
            if (nameFree && Grab(&g_name, NameArea(), x, y)) return;
        }
        Pointer(kCursorArrow);
        break;
    case MSG_MOUSEMOVE:
        // Leaving the picture changes the cursor but not the drag flag, so a drag still under way
        // goes on when the pointer comes back.
        if (!Inside(p, x, y)) {
            Pointer(kCursorArrow);
            break;
        }
        if (TimeOn()) {
            Pointer(kCursorArrow);
            if (g_time.drag) {
                Follow(page, &g_time, TimeArea(), x, y);
                break;
            }
        }
        if (NameOn() && g_name.drag) {
            Pointer(kCursorArrow);
            Follow(page, &g_name, NameArea(), x, y);
        }
        break;
    case MSG_LBUTTONUP: {
        // Only a drag that ends arms Apply: a click beside the frames changes nothing.
        bool ended = false;
        if (TimeOn() && g_time.drag) g_time.drag = 0, ended = true;
        else if (NameOn() && g_name.drag) g_name.drag = 0, ended = true;
        if (!ended) break;
        Invalidate(page);
        Pointer(kCursorArrow);
        gui_ctrl_enable(page, DISPLAYSET_APPLY, true);
        break;
    }
    default:
        break;
    }
}

void gui_displayset_osd_autorepeat(HWND page, WPARAM wParam) {
    if (wParam > 1) return;
    // Paints the last place of a frame whose move ended on an odd coordinate, where Follow asks
    // for no repaint. The flag is cleared below even without a drag, so an old move cannot cause a
    // repaint later.
    if (g_osd_drag_moved && (g_time.drag || g_name.drag)) Invalidate(page);
    g_osd_drag_moved = 0;
}

void gui_displayset_osd_paint(HWND, HDC hdc) {
    const Rect& p = g_displayset_picture;
    if (p.right <= p.left || p.bottom <= p.top) return;
    // Keeps a frame that reaches past the picture from being drawn over the page around it.
    ClipRectIntersect(hdc, &p);
    if (TimeOn() && Word(W_TIME_MODE) == kModeFree) Draw(hdc, g_time, COLOR_ZONE_1);
    // Drawn last, the name lies over the time where the two overlap, although a press there takes
    // the time frame.
    if (NameOn() && Word(W_NAME_MODE) == kModeFree) Draw(hdc, g_name, COLOR_AREA_MARK);
}
