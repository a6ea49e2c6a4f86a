// Drawing and geometry helpers of the sheets.
#include "app/kit/draw_helpers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/kit/sheet.h"
#include "backend/device_ability.h"
#include "control_helpers.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "gal.h"
#include "listview.h"
#include "message.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "shapes.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"

namespace {

constexpr DWORD kNoFrameBits = 0x00F00000u;
// The tolerance applies to each axis on its own, so points 0.02 apart on both axes count as near
// although their distance is about 0.028.
constexpr float kNear = 0.025f;

struct ScheduleColor {
    int type;
    uint8_t r, g, b;
};
constexpr ScheduleColor kScheduleColors[] = {
    {1, 59, 205, 118}, {2, 184, 63, 66}, {3, 248, 204, 0}, {4, 185, 226, 254}, {9, 197, 241, 45},
};
// Stands for types with no row in the table; its own type value is never compared.
constexpr ScheduleColor kOtherSchedule{0, 99, 125, 236};

// One end of the wide line's second path: beside (x, y) on the reference's side.
Point WideLineEnd(int x, int y, bool mostlyHorizontal, bool same, int dx, int dy, Point ref) {
    Point p{x, y};
    if (mostlyHorizontal) {
        if (ref.y >= y) {
            p.y = y + 1;
        } else {
            // On a sloping line this end moves sideways only; on a flat one it moves up as well. A
            // line from (10, 10) to (50, 10) with ref (29, 4) gets the ends (11, 9) and (49, 9),
            // while a ref below the line gives (10, 11) and (50, 11).
            p.y = dy == 0 ? y - 1 : y;
            p.x = (ref.x < x || !same) ? x - 1 : x + 1;
        }
    } else {
        if (ref.x >= x) {
            p.x = x + 1;
        } else {
            p.x = dx == 0 ? x - 1 : x;
            p.y = (ref.y < y || !same) ? y - 1 : y + 1;
        }
    }
    return p;
}

// The sign tells on which side of the line from o through a the point b lies; 0 means the three
// are on one line.
float Cross(FloatPoint o, FloatPoint a, FloatPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

void Scale(int* v, int to, int from) {
    // The product is taken in 64 bits so it can't overflow, and the division drops the fraction:
    // 100 from 1920 to 704 gives 36. A zero from, as when a size could not be read, leaves the
    // value unchanged.
    if (v && from) *v = static_cast<int>(static_cast<int64_t>(*v) * to / from);
}

const uint8_t* AbilityBytes() { return reinterpret_cast<const uint8_t*>(g_device_ability); }

}  // namespace

uint32_t gui_screen_pixel(uint8_t r, uint8_t g, uint8_t b) {
    // The pixel depends on the surface's format, so without a screen surface the result is 0.
    return g_ScreenSurface ? GalRGB2Pixel(g_ScreenSurface->format, r, g, b) : 0;
}

uint32_t gui_screen_pixel_alpha(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return g_ScreenSurface ? GalRGBA2Pixel(g_ScreenSurface->format, r, g, b, a) : 0;
}

// own_ records whether the DC was taken here, so the destructor leaves a DC given by the message
// to its owner.
EraseDC::EraseDC(HWND hwnd, HDC given, const Rect* rect) : dc_(given ? given : GetClientDC(hwnd)), own_(!given) {
    if (!dc_) return;
    if (rect) {
        // Main windows are told their area on the screen, controls in their
        // own client coordinates.
        Rect area = *rect;
        if (IsMainWindow(hwnd)) {
            // Each call converts one point, so the two corners are converted separately.
            mg_ScreenToClient(hwnd, &area.left, &area.top);
            mg_ScreenToClient(hwnd, &area.right, &area.bottom);
        }
        IncludeClipRect(dc_, &area);
    }
    mg_GetClientRect(hwnd, &client_);
}

EraseDC::~EraseDC() {
    if (own_ && dc_) mg_ReleaseDC(dc_);
}

void gui_fill_client(HDC hdc, const Rect* rect, HWND hwnd, uint32_t pixel) {
    const EraseDC erase(hwnd, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), pixel);
    // The right and bottom edges serve as width and height because a client rectangle starts at
    // (0, 0).
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
}

namespace {
// A client rectangle of hwnd in screen coordinates.
Rect ClientOnScreen(HWND hwnd) {
    Rect rc{};
    mg_GetClientRect(hwnd, &rc);
    mg_ClientToScreen(hwnd, &rc.left, &rc.top);
    mg_ClientToScreen(hwnd, &rc.right, &rc.bottom);
    return rc;
}
}  // namespace

ListFilledUnseen::ListFilledUnseen(HWND list)
    : list_(list), shown_(gui_window_valid(list) && (GetWindowStyle(list) & STYLE_VISIBLE)) {
    // Only a list that was visible loses the bit; shown_ remembers this, so a list hidden
    // beforehand is not made visible at the end.
    if (shown_) ExcludeWindowStyle(list_, STYLE_VISIBLE);
}

ListFilledUnseen::~ListFilledUnseen() {
    // The list may have been destroyed while it was being refilled, so the handle is checked
    // again.
    if (!shown_ || !gui_window_valid(list_)) return;
    // The style has to come back before the frame and the repaint are requested, since a list
    // without it is not drawn.
    IncludeWindowStyle(list_, STYLE_VISIBLE);
    mg_SendMessage(list_, MSG_NCPAINT, 0, 0);
    mg_InvalidateRect(list_, nullptr, TRUE);
}

bool gui_shown_sheet_page_area(HWND page, HWND sheet, int index, Rect* out) {
    if (!gui_window_valid(sheet) || mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) != index) return false;
    const auto shown = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    if (!gui_window_valid(shown) || !mg_IsWindowVisible(shown)) return false;
    // Both rectangles are put in screen coordinates so they can be intersected; the part of the
    // page outside the sheet drops out.
    const Rect area = ClientOnScreen(shown), room = ClientOnScreen(sheet);
    if (!mg_IntersectRect(out, &area, &room)) return false;
    mg_ScreenToClient(page, &out->left, &out->top);
    mg_ScreenToClient(page, &out->right, &out->bottom);
    return true;
}

void gui_playback_fill_transparent(HDC hdc, const Rect* rect, HWND hwnd) {
    gui_fill_client(hdc, rect, hwnd, SysPixelIndex[0]);
}

void gui_draw_frame_box(const Rect* rect, DWORD exStyle, HDC hdc) {
    if (!rect) return;
    DrawCtrlRoundFrame(WinElementColors[23], rect, hdc, 0, exStyle & ~kNoFrameBits, 1);
}

int gui_draw_wide_line(HDC hdc, int x1, int y1, int x2, int y2, int refX, int refY) {
    MoveTo(hdc, x1, y1);
    mg_LineTo(hdc, x2, y2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    // Screen y grows downwards, so this is true for lines rising to the right and also for flat
    // and vertical ones. The 64-bit product keeps long lines from overflowing.
    const bool same = static_cast<int64_t>(y2 - y1) * (x2 - x1) <= 0;
    const bool horizontal = dx > dy;
    const Point ref{refX - 1, refY - 1};
    const Point s = WideLineEnd(x1, y1, horizontal, same, dx, dy, ref);
    const Point e = WideLineEnd(x2, y2, horizontal, same, dx, dy, ref);
    // The second path runs from the first end through both shifted ends to the second end, which
    // also closes the gap at each end.
    MoveTo(hdc, x1, y1);
    mg_LineTo(hdc, s.x, s.y);
    mg_LineTo(hdc, e.x, e.y);
    mg_LineTo(hdc, x2, y2);
    return 0;
}

int gui_draw_polyline_xy(HDC hdc, const int* xs, const int* ys, int count) {
    if (!xs || !ys || count < 2) return -1;
    MoveTo(hdc, xs[0], ys[0]);
    for (int i = 1; i < count; i++) mg_LineTo(hdc, xs[i], ys[i]);
    return 0;
}

int gui_draw_polyline_pts(int count, const uint16_t* points, HDC hdc) {
    if (!points || count < 2) return -1;
    MoveTo(hdc, points[0], points[1]);
    for (int i = 1; i < count; i++) mg_LineTo(hdc, points[2 * i], points[2 * i + 1]);
    return 0;
}

int gui_draw_shape_points(const uint16_t* points, int count, HDC hdc, int mode, int closed) {
    if (mode == 0) {
        if (gui_draw_polyline_pts(count, points, hdc) != 0) return -1;
        // The polyline leaves the pen at its last point, so one line to point 0 closes the shape.
        if (closed) mg_LineTo(hdc, points[0], points[1]);
        return 0;
    }
    if (!points) return 0;
    if (count == 2) {
        DrawWideLine(hdc, points[0], points[1], points[2], points[3]);
    } else {
        SetBrushColor(hdc, gui_screen_pixel(217, 13, 176));
        FillCircle(hdc, points[0], points[1], 3);
    }
    return 0;
}

uint32_t gui_schedule_type_color(int type) {
    const ScheduleColor* c = &kOtherSchedule;
    for (const ScheduleColor& row : kScheduleColors)
        if (row.type == type) c = &row;
    return gui_screen_pixel(c->r, c->g, c->b);
}

int gui_scale_to_output(int* x, int* y, int* w, int* h) {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    int resW = 0, resH = 0;
    GetCurResWandH(g_CurOutput, &resW, &resH);
    Scale(x, resW, screen.cx);
    Scale(y, resH, screen.cy);
    Scale(w, resW, screen.cx);
    Scale(h, resH, screen.cy);
    // The order of preference is h, w, y, x, skipping null pointers; 0 when all four are null.
    return h ? *h : w ? *w : y ? *y : x ? *x : 0;
}

int gui_scale_from_output(int* x, int* y, int* w, int* h) {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    int resW = 0, resH = 0;
    GetCurResWandH(g_CurOutput, &resW, &resH);
    // Both directions drop fractions, so a round trip can lose pixels: with widths 1920 and 704,
    // 100 becomes 36 and comes back as 98.
    Scale(x, screen.cx, resW);
    Scale(y, screen.cy, resH);
    Scale(w, screen.cx, resW);
    Scale(h, screen.cy, resH);
    return h ? *h : w ? *w : y ? *y : x ? *x : 0;
}

void gui_rect_align_8x2(HWND hwnd, int* x, int* y, int* w, int* h, int keepScreen) {
    int sx = x ? *x : 0, sy = y ? *y : 0;
    mg_ClientToScreen(hwnd, &sx, &sy);
    // Alignment is done on screen coordinates, because a client value would be off by the window's
    // own position. With the window at screen x 13, client x 10 is 23 on the screen, becomes 16,
    // and returns as 3.
    sx &= ~7;
    sy &= ~1;
    if (w) *w &= ~7;
    if (h) *h &= ~1;
    if (!keepScreen) mg_ScreenToClient(hwnd, &sx, &sy);
    if (x) *x = sx < 0 ? 0 : sx;
    if (y) *y = sy < 0 ? 0 : sy;
}

void gui_coords_align_8x2(uint16_t* a, uint16_t* b, uint16_t* c, uint16_t* d) {
    if (a) *a &= ~7u;
    if (b) *b &= ~7u;
    if (c) *c &= ~1u;
    if (d) *d &= ~1u;
}

int gui_points_to_float(const uint16_t* points, int count) {
    (void)points;
    (void)count;
    return -1;
}

int gui_point_near(float x1, float y1, float x2, float y2) {
    return std::fabs(x1 - x2) < kNear && std::fabs(y1 - y2) < kNear ? 1 : 0;
}

float gui_point_distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

int gui_point_in_box(float x1, float y1, float x2, float y2, float px, float py) {
    // The corners may come in either order, so both directions are tested on each axis.
    const bool inX = (px >= x1 && px <= x2) || (px >= x2 && px <= x1);
    const bool inY = (py >= y1 && py <= y2) || (py >= y2 && py <= y1);
    return inX && inY ? 1 : 0;
}

int gui_segments_intersect(FloatPoint a, FloatPoint b, FloatPoint c, FloatPoint d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Opposite signs in both products mean each segment's ends lie on different sides of the
    // other, a true crossing. For (0,0)-(1,1) and (0,1)-(1,0) the values are -1, 1, 1 and -1.
    if (d1 * d2 < 0 && d3 * d4 < 0) return 1;
    // A zero puts the end on the other segment's line, not necessarily on the segment; the box
    // test decides that. The four checks cover touching ends and overlapping segments on one line.
    if (d1 == 0 && gui_point_in_box(c.x, c.y, d.x, d.y, a.x, a.y)) return 1;
    if (d2 == 0 && gui_point_in_box(c.x, c.y, d.x, d.y, b.x, b.y)) return 1;
    if (d3 == 0 && gui_point_in_box(a.x, a.y, b.x, b.y, c.x, c.y)) return 1;
    if (d4 == 0 && gui_point_in_box(a.x, a.y, b.x, b.y, d.x, d.y)) return 1;
    return 0;
}

Rect* gui_rect_around_point(int a, Rect* out, int b, int c, int x, int y) {
    if (!out) return out;
    if (a <= 0 || b <= 0 || c <= 0) {
        *out = Rect{};
        return out;
    }
    // The half width is rounded down: a = 3 and b = 5 give 7, so the rectangle is 14 wide. c is
    // used whole, making the height 2c.
    const int half = static_cast<int>(static_cast<int64_t>(a) * b / 2);
    *out = Rect{x - half, y - c, x + half, y + c};
    return out;
}

void gui_label_rect_norm(float x, float y, FloatBox* out) {
    if (!out) return;
    out->w = 0.08f;
    out->h = 0.06f;
    if (x >= 0.9f) {
        // The box moves left by its own width so that it ends at the point: x 0.95 gives 0.87.
        out->x = x - 0.08f;
        out->y = y;
    } else {
        out->x = x;
        out->y = y >= 0.9f ? y - 0.04f : y;
    }
}

void gui_alarmout_list_get_mask(HWND list, uint64_t* mask, ChannelSet* channels, uint8_t record[16]) {
    // The outputs are cleared before the checks below, so an early return still leaves them empty.
    if (mask) *mask = 0;
    if (channels) big_bit_zero(channels);
    if (record) std::memset(record, 0, 16);
    const uint8_t* ability = AbilityBytes();
    if (!ability || !mask) return;
    const bool coaxial = ability[1396] & 1;
    // With the coaxial bit set, the coaxial outputs are taken off the total and share one extra
    // row. A total of 16 with 4 coaxial gives 12 local rows, 13 rows in all, and bit 12 for the
    // shared row.
    const int local = coaxial ? ability[1237] - ability[1240] : ability[1237];
    const int rows = coaxial ? local + 1 : local;
    // The mask has 64 bits, so rows past 63 are not asked; the shifted 1 must be 64 bits wide to
    // reach the upper half.
    for (int i = 0; i < rows && i < 64; i++)
        if (mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, static_cast<WPARAM>(i), 0) == 1) *mask |= uint64_t{1} << i;
}
