// The area editor: reference and screen coordinates, the picture's place,
// the grid of cells and the painting of grid and zones.
#include "app/widgets/area_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "window_show_move.h"

// Edits a camera's detection or masking area, either as a grid of cells or as up to AREA_ZONES
// rectangles, and converts between the device's reference coordinates and page pixels. An
// AreaEditorState carries everything: the device's limits, the picture's place, the working copy
// and the drag in progress. The picture must be placed before loading, because loading settles the
// reference size and then converts zones relative to that picture. Grid edits go straight into
// both the working grid and the attached area, while zones reach the area only when
// gui_area_screen_to_zones runs. Edits invalidate the picture, and gui_area_paint draws from the
// state alone.
AreaEditorState g_privacy_area_state;

namespace {

constexpr int kDefaultWidth = 704, kDefaultHeightNtsc = 480, kDefaultHeightPal = 576;
// With the default sizes a cell is 32 by 32 reference units in both standards: 704 / 22, 480 / 15
// and 576 / 18 all give 32.
constexpr int kDefaultCols = 22, kDefaultRowsNtsc = 15, kDefaultRowsPal = 18;
constexpr int kPrivacyFullBits = 22;  // privacy and tampering grids: columns 0..21
constexpr uint32_t kGuiOwnVideoArea = 0x8;
constexpr int kZoneMinScreen = 32;    // the smallest zone: 32 screen pixels of the output
const LookColor kZoneColours[AREA_ZONES] = {COLOR_ZONE_1, COLOR_ZONE_2, COLOR_ZONE_3, COLOR_ZONE_4};

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// The size starts as zeros, and callers that divide by it test for zero first. It is the GUI's
// coordinate extent, which can differ from the output resolution that GetCurResWandH reports.
ScreenSize Screen() {
    ScreenSize s{};
    GetScreenExtentEx(g_CurOutput, &s);
    return s;
}

// Bit c of a row's mask stands for column c, so a row holds at most 32 columns.
uint32_t& GridRow(DetectArea* area, int r) { return area->row[r].columns; }

// The ranges are half open: r1 and c1 are not touched, and equal bounds change nothing. The
// working grid and the attached area are changed together so that they cannot drift apart; without
// an area only the working grid changes.
void SetCells(AreaEditorState* st, int r0, int r1, int c0, int c1, bool on) {
    for (int r = r0; r < r1; r++) {
        for (int c = c0; c < c1; c++) {
            const uint32_t bit = 1u << c;
            if (on) {
                GridRow(&st->grid, r) |= bit;
                if (st->area) GridRow(st->area, r) |= bit;
            } else {
                GridRow(&st->grid, r) &= ~bit;
                if (st->area) GridRow(st->area, r) &= ~bit;
            }
        }
    }
}

}  // namespace

AreaCapsGeometry gui_area_caps_geometry(const PrivacyMaskCaps& caps) {
    // The first value goes into the low 16 bits and the second into the high 16 bits, where
    // gui_area_lo and gui_area_hi pick them up. The casts come before the shift so that a second
    // value of 32768 or more does not overflow a signed int.
    auto pack = [](const uint16_t (&pair)[2]) { return static_cast<uint32_t>(pair[0]) | static_cast<uint32_t>(pair[1]) << 16; };
    return AreaCapsGeometry{pack(caps.ref_size), pack(caps.grid_size), pack(caps.max_coord), pack(caps.min_zone),
                            pack(caps.step)};
}

// Tampering has a single zone however many the device reports; the other kinds stop at AREA_ZONES,
// the size of the zone arrays.
int gui_area_zone_count(const AreaEditorState* st) {
    const int limit = st->kind == AREA_TAMPER ? 1 : AREA_ZONES;
    return std::min(static_cast<int>(st->caps.zone_count), limit);
}
int gui_area_grid_mode(const AreaEditorState* st) { return st->caps.mode == 1; }
int gui_area_has_step(const AreaEditorState* st) { return st->caps.step[0] > 1 || st->caps.step[1] > 1; }

// ---- the five helpers ---------------------------------------------------------------

void gui_area_ref_to_screen(AreaCapsGeometry geo, int* left, int* top, int* width, int* height) {
    // The four values are both input and output: the picture's rectangle goes in, the part of it
    // between min_coord and max_coord comes out. With a null pointer or a zero reference size they
    // stay as they were.
    if (!left || !top || !width || !height) return;
    const int refw = gui_area_lo(geo.ref_size), refh = gui_area_hi(geo.ref_size);
    if (refw == 0 || refh == 0) return;
    // Copies are taken because both edges must be worked out from the original rectangle, while
    // the outputs are overwritten one by one.
    const int L = *left, T = *top, W = *width, H = *height;
    const int nl = L + gui_area_lo(geo.min_coord) * W / refw;
    const int nt = T + gui_area_hi(geo.min_coord) * H / refh;
    *width = std::abs(L + gui_area_lo(geo.max_coord) * W / refw - nl);
    *height = std::abs(T + gui_area_hi(geo.max_coord) * H / refh - nt);
    *left = nl, *top = nt;
}

// Converts the device's step to whole pixels, rounding down: a step of 16 in a 704 wide reference
// on a 640 pixel picture gives 640 * 16 / 704 = 14. A step of 0 or 1 gives 1, meaning no step. A
// real step on a very small picture can come out as 0, so callers must test before dividing by it.
void gui_area_step_pixels(AreaCapsGeometry geo, Rect picture, int* step_x, int* step_y) {
    const int refw = gui_area_lo(geo.ref_size), refh = gui_area_hi(geo.ref_size);
    const int sx = gui_area_lo(geo.step), sy = gui_area_hi(geo.step);
    if (step_x) *step_x = sx > 1 && refw > 0 ? Width(picture) * sx / refw : 1;
    if (step_y) *step_y = sy > 1 && refh > 0 ? Height(picture) * sy / refh : 1;
}

namespace {
// Raises a pixel size to the device's minimum, and a size already above it up to the minimum plus
// whole steps. Example: extent 640, reference 704, minimum 32 and step 16 give m = 29 and s = 14,
// so 40 becomes 29 + 1 * 14 = 43. Without a minimum the value is left alone, even if there is a
// step.
void RaiseToMin(int* v, int extent, int minRef, int ref, int stepRef) {
    const int m = minRef && ref ? extent * minRef / ref : 0;
    if (m <= 0) return;
    if (m >= *v) {
        *v = m;
        return;
    }
    if (stepRef > 1 && ref > 0) {
        const int s = extent * stepRef / ref;
        if (s > 1) *v = m + ((*v - m + s - 1) / s) * s;
    }
}
}  // namespace

// Both sizes are raised in place, so the caller must set them to its own minimum first.
void gui_area_min_size_pixels(AreaCapsGeometry geo, Rect picture, int* w, int* h) {
    if (!w || !h) return;
    RaiseToMin(w, Width(picture), gui_area_lo(geo.min_size), gui_area_lo(geo.ref_size), gui_area_lo(geo.step));
    RaiseToMin(h, Height(picture), gui_area_hi(geo.min_size), gui_area_hi(geo.ref_size), gui_area_hi(geo.step));
}

// Takes a point in page coordinates, or in screen coordinates when the page is not valid. The
// resulting rectangle is in pixels of the output, not of the page.
int gui_area_place_live_view(int x, int y, HWND page, Rect* out) {
    if (gui_window_valid(page)) mg_ClientToScreen(page, &x, &y);
    const ScreenSize screen = Screen();
    int ow = 0, oh = 0;
    GetCurResWandH(g_CurOutput, &ow, &oh);
    // Scales from the GUI's extent to the output's resolution: x = 640 on a 1280 wide screen
    // becomes 960 on a 1920 wide output.
    if (screen.cx > 0 && screen.cy > 0) {
        x = x * ow / screen.cx;
        y = y * oh / screen.cy;
    }
    const bool wide = g_CurOutput == 2 || g_CurOutput == 3;
    int w = wide ? 640 : 232, h = wide ? 360 : 192;
    // The position and size are passed by address and may be adjusted, so the rectangle is built
    // only after this call.
    const int shown = AlignRectToScreen(g_CurOutput, &x, &y, &w, &h, 2, 0);
    if (out) *out = Rect{x, y, x + w, y + h};
    // Where the live picture of the channel actually lies is the video
    // layer's business; this system hands the place to none.
    return shown;
}

// ---- the editor's steps ---------------------------------------------------------------

void gui_area_set_defaults(AreaEditorState* st) {
    const bool ntsc = gui_video_std_is(1) != 0;
    st->ref_width = kDefaultWidth;
    st->ref_height = ntsc ? kDefaultHeightNtsc : kDefaultHeightPal;
    st->cols = kDefaultCols;
    st->rows = ntsc ? kDefaultRowsNtsc : kDefaultRowsPal;
}

// Defaults go in first and the device's values replace them only in complete pairs, so a device
// that reports a zero still leaves usable divisors.
void gui_area_set_sizes(AreaEditorState* st) {
    gui_area_set_defaults(st);
    if (st->caps.ref_size[0] && st->caps.ref_size[1])
        st->ref_width = st->caps.ref_size[0], st->ref_height = st->caps.ref_size[1];
    // The order differs between the pairs: grid_size holds rows first and then columns, whereas
    // ref_size holds width first and then height.
    if (gui_area_grid_mode(st) && st->caps.grid_size[0] && st->caps.grid_size[1]) {
        // More rows or columns than a grid row holds cannot be shown.
        st->rows = std::min<int>(st->caps.grid_size[0], AREA_GRID_ROWS_MAX);
        st->cols = std::min<int>(st->caps.grid_size[1], 32);
    }
}

void gui_area_place_picture(AreaEditorState* st, HWND page, const char* section) {
    // Emptied first, so that a section without a "viewpos" entry leaves a picture of no size, for
    // which gui_area_invalidate does nothing.
    st->picture = Rect{0, 0, 0, 0};
    int x, y, w, h;
    if (!gui_res_rect(section, "viewpos", &x, &y, &w, &h)) return;
    const bool wide = g_CurOutput == 2 || g_CurOutput == 3;
    const int vw = wide ? 640 : 232, vh = wide ? 360 : 192;
    const ScreenSize screen = Screen();
    int ow = 0, oh = 0;
    GetCurResWandH(g_CurOutput, &ow, &oh);
    // The live view's size is fixed in output pixels and has to be brought to GUI pixels: 640 on a
    // 1920 wide output with a 1280 wide screen gives 1280 * 640 / 1920 = 426. The result is then
    // centred in the resource rectangle.
    const int pw = ow > 0 ? screen.cx * vw / ow : 0, ph = oh > 0 ? screen.cy * vh / oh : 0;
    int left = x + (w - pw) / 2, top = y + (h - ph) / 2;
    // The video layer places pictures on 8-pixel columns and even lines of the screen.
    if (gui_window_valid(page)) mg_ClientToScreen(page, &left, &top);
    // Done in screen coordinates, between the two conversions, since a page's own origin need not
    // lie on a multiple of 8. Example: 107 becomes 104.
    left &= ~7, top &= ~1;
    if (gui_window_valid(page)) mg_ScreenToClient(page, &left, &top);
    left = std::max(left, 0), top = std::max(top, 0);
    st->picture = Rect{left, top, left + pw, top + ph};
}

// The part of the picture where zones may lie, in page coordinates. With a zero reference size in
// the capabilities it is the whole picture.
Rect gui_area_valid(const AreaEditorState* st) {
    int l = st->picture.left, t = st->picture.top, w = Width(st->picture), h = Height(st->picture);
    gui_area_ref_to_screen(gui_area_caps_geometry(st->caps), &l, &t, &w, &h);
    return Rect{l, t, l + w, t + h};
}

void gui_area_zone_metrics(const AreaEditorState* st, int* min_w, int* min_h, int* step_x, int* step_y) {
    const ScreenSize screen = Screen();
    const AreaCapsGeometry geo = gui_area_caps_geometry(st->caps);
    *min_w = screen.cx > 0 ? Width(st->picture) * kZoneMinScreen / screen.cx : 0;
    *min_h = screen.cy > 0 ? Height(st->picture) * kZoneMinScreen / screen.cy : 0;
    // The two minimums must already hold the size scaled from the screen, for example 320 * 32 /
    // 1280 = 8 pixels, because this call only raises them to the device's minimum.
    gui_area_min_size_pixels(geo, st->picture, min_w, min_h);
    gui_area_step_pixels(geo, st->picture, step_x, step_y);
}

void gui_area_zone_caption(const AreaEditorState* st, HWND page, int i, const char* what) {
    if (!gui_window_valid(page) || !st->section || !st->zone_button) return;
    // The zone buttons must have consecutive ids starting at zone_button, in zone order.
    const HWND button = gui_sheet_ctrl(page, st->zone_button + i);
    if (!gui_window_valid(button)) return;
    // The index counts from 0 and the resource keys from 1: "clear" with i = 0 gives "clearzone1".
    // Tampering has one key for its single zone, "clearallarea".
    char key[24];
    if (st->kind == AREA_TAMPER)
        std::snprintf(key, sizeof key, "%sallarea", what);
    else
        std::snprintf(key, sizeof key, "%szone%d", what, i + 1);
    mg_SetWindowText(button, gui_res_caption(st->section, key));
}

namespace {
// Rounds an edge to the step's grid of the valid area.
int Snap(int v, int origin, int step) { return origin + step * ((step / 2 + v - origin) / step); }
}  // namespace

// Converts stored zones to page pixels. A zone of 0 converts all of them, otherwise it is a number
// counted from 1. Picture and reference size must be set beforehand, since the reference size is a
// divisor here.
void gui_area_zones_to_screen(AreaEditorState* st, HWND page, int zone) {
    if (!st->area) return;
    const int L = st->picture.left, T = st->picture.top, W = Width(st->picture), H = Height(st->picture);
    const Rect valid = gui_area_valid(st);
    int minW, minH, sx, sy;
    gui_area_zone_metrics(st, &minW, &minH, &sx, &sy);
    const int refw = st->ref_width, refh = st->ref_height;
    const int count = gui_area_zone_count(st);
    for (int i = 0; i < count; i++) {
        if (zone && i != zone - 1) continue;
        ZoneView& z = st->zones[i];
        const AreaZone& a = st->area->zone[i];
        // A zone without width or height counts as empty; gui_area_screen_to_zones stores a hidden
        // zone as all zeros, which this test recognises.
        if (a.x1 == a.x2 || a.y1 == a.y2) {
            z.shown = z.drawn = 0;
            gui_area_zone_caption(st, page, i, sx <= 1 && sy <= 1 ? "clear" : "add");
            continue;
        }
        z.shown = z.drawn = 1;
        z.left = L + a.x1 * W / refw;
        z.top = T + a.y1 * H / refh;
        // A far edge at the device's maximum takes the valid area's border directly, so that the
        // test against that border below recognises it and leaves it unsnapped.
        z.right = a.x2 == st->caps.max_coord[0] ? valid.right : L + a.x2 * W / refw;
        z.bottom = a.y2 == st->caps.max_coord[1] ? valid.bottom : T + a.y2 * H / refh;
        gui_area_zone_caption(st, page, i, "clear");
        if (st->caps.step[0] > 1 && sx > 0) {
            z.left = Snap(z.left, valid.left, sx);
            // An edge on the border must not be snapped, as it could land outside. With valid.left
            // 100, valid.right 740 and a step of 14, 740 would become 100 + 14 * 46 = 744.
            if (z.right < valid.right) z.right = Snap(z.right, valid.left, sx);
        }
        if (st->caps.step[1] > 1 && sy > 0) {
            z.top = Snap(z.top, valid.top, sy);
            if (z.bottom < valid.bottom) z.bottom = Snap(z.bottom, valid.top, sy);
        }
        // Comes after the snapping, which can pull two close edges together onto the same grid
        // line. The left and top edges stay in place and the far ones move.
        if (st->caps.min_zone[0] && z.right - z.left < minW) z.right = z.left + minW;
        if (st->caps.min_zone[1] && z.bottom - z.top < minH) z.bottom = z.top + minH;
    }
    // Colours are set for hidden zones too, so a zone shown later already has one. Tampering uses
    // the first colour throughout.
    for (int i = 0; i < AREA_ZONES; i++) st->zones[i].colour = gui_look_pixel(kZoneColours[st->kind == AREA_TAMPER ? 0 : i]);
    // Any drag under way is dropped, because its rectangle belongs to the zones as they were
    // before.
    st->pressed = 0;
    st->selection = Rect{0, 0, 0, 0};
    gui_area_invalidate(st, page);
}

// The way back from page pixels to reference units, writing straight into the attached area.
// Nothing is written without an area or with an empty picture, whose width and height are divisors
// here.
void gui_area_screen_to_zones(AreaEditorState* st) {
    if (!st->area) return;
    const int L = st->picture.left, T = st->picture.top, W = Width(st->picture), H = Height(st->picture);
    const int refw = st->ref_width, refh = st->ref_height;
    if (W <= 0 || H <= 0) return;
    const int stepx = st->caps.step[0], stepy = st->caps.step[1];
    const int count = gui_area_zone_count(st);
    for (int i = 0; i < count; i++) {
        ZoneView& z = st->zones[i];
        AreaZone& a = st->area->zone[i];
        if (!z.shown) {
            std::memset(&a, 0, sizeof a);
            continue;
        }
        z.drawn = 1;
        // A stored value that still maps to the shown pixel is kept, so a
        // load and save without edits changes nothing.
        auto keep = [](uint16_t& v, int origin, int extent, int ref, int pixel) {
            // Both directions round down, so converting back blindly would shift values: with a
            // reference of 704 and a picture of 640, 100 shows at offset 90, and 90 * 704 / 640
            // gives 99.
            if (v * extent / ref + origin != pixel) v = static_cast<uint16_t>((pixel - origin) * ref / extent);
        };
        keep(a.x1, L, W, refw, z.left);
        keep(a.y1, T, H, refh, z.top);
        keep(a.x2, L, W, refw, z.right);
        keep(a.y2, T, H, refh, z.bottom);
        if (stepx > 1 && stepy > 1) {
            // Rounds to the nearest multiple of the step: with a step of 16, 100 becomes 96 and
            // 104 becomes 112.
            auto round = [](uint16_t& v, int step) { v = static_cast<uint16_t>(step * ((v + step / 2) / step)); };
            round(a.x1, stepx), round(a.x2, stepx), round(a.y1, stepy), round(a.y2, stepy);
            // Rounding can shrink a zone below the device's minimum, so the minimum is applied
            // afterwards, by moving the far edge.
            if (st->caps.min_zone[0] && a.x2 - a.x1 < st->caps.min_zone[0]) a.x2 = static_cast<uint16_t>(a.x1 + st->caps.min_zone[0]);
            if (st->caps.min_zone[1] && a.y2 - a.y1 < st->caps.min_zone[1]) a.y2 = static_cast<uint16_t>(a.y1 + st->caps.min_zone[1]);
        } else if (st->channel < 1) {
            // Taken unless both steps exceed 1, and only for channels below 1: x values drop to
            // multiples of 8 and y values to even numbers, so 99 becomes 96 in x and 98 in y.
            a.x1 &= ~7, a.x2 &= ~7, a.y1 &= ~1, a.y2 &= ~1;
        }
    }
}

// Sizes are settled before anything else, because the grid's rows and columns and the zones'
// conversion depend on them. In grid mode the stored cells are copied to the working grid; without
// an area the working grid keeps what it had.
void gui_area_load(AreaEditorState* st, HWND page) {
    gui_area_set_sizes(st);
    if (gui_area_grid_mode(st)) {
        if (st->area) st->grid = *st->area;
        st->selection = Rect{0, 0, 0, 0};
        st->pressed = 0;
        gui_area_invalidate(st, page);
    } else {
        gui_area_zones_to_screen(st, page, 0);
    }
}

// ---- grid ---------------------------------------------------------------------------------

void gui_area_grid_cell(const AreaEditorState* st, int r, int c, Rect* cell) {
    const int W = Width(st->picture), H = Height(st->picture);
    const int cw = st->cols > 0 ? W / st->cols : 0, ch = st->rows > 0 ? H / st->rows : 0;
    // Cell sizes are rounded down, so the last column takes the spare pixels, less one and made
    // even. With a width of 640 and 22 columns, cells are 29 wide and the last one is (639 - 21 *
    // 29) & ~1 = 30. The last row works the same way.
    const int w = c == st->cols - 1 ? ((W - 1) - c * cw) & ~1 : cw;
    const int h = r == st->rows - 1 ? ((H - 1) - r * ch) & ~1 : ch;
    const int x = st->picture.left + c * cw, y = st->picture.top + r * ch;
    *cell = Rect{x, y, x + w, y + h};
}

// Tells whether the point lies on a cell that is set; clear cells are passed over. Right and
// bottom edges belong to the next cell, so a point matches one cell at most.
int gui_area_grid_hit(const AreaEditorState* st, int x, int y) {
    for (int r = 0; r < st->rows; r++) {
        for (int c = 0; c < st->cols; c++) {
            if (!(st->grid.row[r].columns & (1u << c))) continue;
            Rect cell;
            gui_area_grid_cell(st, r, c, &cell);
            if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return 1;
        }
    }
    return 0;
}

namespace {
bool InPicture(const AreaEditorState* st, int x, int y) {
    return x >= st->picture.left && x <= st->picture.right && y >= st->picture.top && y <= st->picture.bottom;
}
}  // namespace

void gui_area_grid_press(AreaEditorState* st, HWND, int x, int y) {
    if (!InPicture(st, x, y)) return;
    // The cell under the press decides for the whole drag: starting on a set cell clears the
    // selected cells, starting elsewhere sets them.
    st->erase = gui_area_grid_hit(st, x, y);
    st->press_x = x, st->press_y = y;
    st->selection = Rect{x, y, x, y};
    st->pressed = 1;
}

void gui_area_grid_move(AreaEditorState* st, HWND page, int x, int y) {
    // Moves outside the picture are ignored, so the selection keeps its last position inside.
    if (!st->pressed || !InPicture(st, x, y)) return;
    const int cw = st->cols > 0 ? Width(st->picture) / st->cols : 0;
    const int ch = st->rows > 0 ? Height(st->picture) / st->rows : 0;
    // The press point stays in left and top, so a drag up or to the left gives a reversed
    // rectangle. Release sorts the edges, and the fill used in painting copes with either order.
    Rect s{st->press_x, st->press_y, x, y};
    // Beyond the last whole cell the selection is stretched to the picture's edge. With a width of
    // 640 and 22 columns of 29 pixels, this begins past offset 638.
    if (x > st->picture.left + st->cols * cw) s.right = st->picture.right;
    if (y > st->picture.top + st->rows * ch) s.bottom = st->picture.bottom;
    s.left = std::max(s.left, st->picture.left);
    s.top = std::max(s.top, st->picture.top);
    st->selection = s;
    st->moved = 1;
    if (st->kind == AREA_MOTION) st->full_redraw = 1;
    // Half the moves repaint: enough to follow the pointer.
    if (x % 2 == 0 && y % 2 == 0) gui_area_invalidate(st, page);
}

// Ends the drag and applies it to the grid. Returns 1 once the selection has been applied, 0 when
// no drag was under way or the picture is too small to have cells.
int gui_area_grid_release(AreaEditorState* st, HWND page) {
    if (!st->pressed) return 0;
    st->pressed = 0;
    Rect s = st->selection;
    if (s.left > s.right) std::swap(s.left, s.right);
    if (s.top > s.bottom) std::swap(s.top, s.bottom);
    const int cw = st->cols > 0 ? Width(st->picture) / st->cols : 0;
    const int ch = st->rows > 0 ? Height(st->picture) / st->rows : 0;
    if (cw <= 0 || ch <= 0) return 0;
    const int L = st->picture.left, T = st->picture.top;
    // The start is rounded down and the end up, so partly covered cells count. With 29 pixel
    // cells, offsets 30 to 59 give c0 = 1 and c1 = (59 + 28) / 29 = 3, that is columns 1 and 2.
    int c0 = (s.left - L) / cw, r0 = (s.top - T) / ch;
    int c1 = (s.right - L + cw - 1) / cw, r1 = (s.bottom - T + ch - 1) / ch;
    // Held only past the last column (the wider last cell's spare pixels):
    // a selection that starts on its left edge and ends there sets none.
    if (c0 > st->cols - 1) c0 = st->cols - 1, c1 = st->cols;
    if (r0 > st->rows - 1) r0 = st->rows - 1, r1 = st->rows;
    // The spare pixels at the far edge can count as an extra cell: offset 640 gives (640 + 28) /
    // 29 = 23, which is cut to 22 columns. Without this, bits outside the grid would be set.
    c1 = std::min(c1, st->cols), r1 = std::min(r1, st->rows);
    SetCells(st, r0, r1, c0, c1, !st->erase);
    st->full_redraw = 1;
    gui_area_invalidate(st, page);
    return 1;
}

void gui_area_grid_full(AreaEditorState* st, HWND page) {
    const int bits = st->kind == AREA_MOTION ? st->cols : kPrivacyFullBits;
    // Shifting a 32-bit value by 32 is undefined, so a full row of 32 columns has its own case.
    // For 22 columns the mask is 0x3FFFFF.
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    for (int r = 0; r < st->rows; r++) {
        GridRow(&st->grid, r) = mask;
        if (st->area) GridRow(st->area, r) = mask;
    }
    st->selection = Rect{0, 0, 0, 0};
    st->pressed = 0;
    st->full_redraw = 1;
    gui_area_invalidate(st, page);
}

void gui_area_grid_clear(AreaEditorState* st, HWND page) {
    // Clears at least 18 rows even if fewer are shown, so a 15 row grid leaves no cells behind in
    // rows 15 to 17. The upper limit keeps the loop inside the row array.
    const int rows = std::min(std::max(st->rows, 18), static_cast<int>(AREA_GRID_ROWS_MAX));
    for (int r = 0; r < rows; r++) {
        GridRow(&st->grid, r) = 0;
        if (st->area) GridRow(st->area, r) = 0;
    }
    st->selection = Rect{0, 0, 0, 0};
    st->pressed = 0;
    st->full_redraw = 1;
    // Asks for the background to be erased as well, unlike gui_area_invalidate, so that the
    // outlines of the removed cells disappear.
    if (gui_window_valid(page)) mg_InvalidateRect(page, &st->picture, TRUE);
}

// ---- paint ----------------------------------------------------------------------------------

void gui_area_invalidate(const AreaEditorState* st, HWND page) {
    if (gui_window_valid(page) && Width(st->picture) > 0) mg_InvalidateRect(page, &st->picture, FALSE);
}

// Makes up for the repaints that gui_area_grid_move skips at odd coordinates; otherwise a pointer
// that stops there would leave the selection drawn at an older place. The moved flag limits this
// to one repaint per batch of moves.
void gui_area_on_autorepeat(AreaEditorState* st, HWND page) {
    if (!st->moved) return;
    if (st->pressed) {
        if (st->kind == AREA_MOTION) st->full_redraw = 1;
        gui_area_invalidate(st, page);
    }
    st->moved = 0;
}

namespace {
// Edges are sorted here because the selection may be reversed while a drag is under way.
void Frame(HDC hdc, const Rect& r, uint32_t pen) {
    SetPenColor(hdc, pen);
    SetBrushColor(hdc, pen);
    Rectangle2(hdc, std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom));
}
void Fill(HDC hdc, const Rect& r, uint32_t pixel) {
    SetBrushColor(hdc, pixel);
    FillBox(hdc, std::min(r.left, r.right), std::min(r.top, r.bottom), std::abs(r.right - r.left),
            std::abs(r.bottom - r.top));
}
}  // namespace

void gui_area_paint(AreaEditorState* st, HWND page, HDC hdc) {
    const Rect& pic = st->picture;
    SetPreviewVideoRect(pic.left, pic.top, Width(pic), Height(pic), hdc);
    if (g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea) && GetMsgBoxState()) {
        const HWND active = mg_GetActiveWindow();
        if (gui_window_valid(active)) mg_InvalidateRect(active, nullptr, TRUE);
    }
    (void)page;
    // From here on drawing is confined to the picture, so nothing spills onto the controls around
    // it.
    ClipRectIntersect(hdc, &pic);
    const uint32_t back = SystemInfo.bkcolor;
    const uint32_t red = gui_look_dc_pixel(hdc, COLOR_AREA_MARK);
    const bool motion = st->kind == AREA_MOTION;
    if (!gui_area_grid_mode(st)) {
        // Drawn from last to first, so where zones overlap the lower numbered one ends up on top.
        for (int i = AREA_ZONES - 1; i >= 0; i--) {
            const ZoneView& z = st->zones[i];
            if (!z.shown) continue;
            const Rect r{z.left, z.top, z.right, z.bottom};
            // Motion zones get a frame only, which leaves the picture inside them visible; the
            // other kinds are filled first.
            if (!motion) Fill(hdc, r, back);
            Frame(hdc, r, z.colour);
        }
        if (st->pressed) {
            if (!motion) Fill(hdc, st->selection, back);
            Frame(hdc, st->selection, red);
        }
        return;
    }
    // For motion, outlines are drawn only on a full redraw or while live cells were showing.
    // live_shown is read before it is lowered below, so the paint that finds the live cells gone
    // still draws the outlines.
    const bool outlines = !motion || st->full_redraw || st->live_shown;
    bool liveFilled = false;
    for (int r = 0; r < st->rows; r++) {
        for (int c = 0; c < st->cols; c++) {
            Rect cell;
            gui_area_grid_cell(st, r, c, &cell);
            // A live cell is filled and its outline skipped, whether or not the cell is set in the
            // grid. The row test keeps the index inside the live array.
            if (motion && r < AREA_LIVE_ROWS && (st->live[r] & (1u << c))) {
                Fill(hdc, cell, red);
                liveFilled = true;
                continue;
            }
            if (!(st->grid.row[r].columns & (1u << c))) continue;
            if (!motion) Fill(hdc, cell, back);
            if (outlines) {
                SetPenColor(hdc, red);
                mg_Rectangle(hdc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
            }
        }
    }
    if (motion) {
        // The full redraw request serves one paint, so whoever needs the outlines again must set
        // it anew.
        st->full_redraw = 0;
        if (!liveFilled) st->live_shown = 0;
    }
    // Drawn last, so that the selection covers the cells beneath it.
    if (st->pressed) Fill(hdc, st->selection, gui_look_dc_pixel(hdc, COLOR_AREA_DRAG));
}

// A press is dropped while the combo box reports the cursor in its list, so choosing an entry that
// lies over the picture does not also start a drag. Without a valid combo box the press goes
// straight through.
void gui_area_on_press_below_list(AreaEditorState* st, HWND page, HWND combo, int x, int y) {
    if (gui_window_valid(combo) && mg_SendMessage(combo, COMBOBOX_CURSORINLIST, 0, 0) != 0) return;
    gui_area_on_press(st, page, x, y);
}

