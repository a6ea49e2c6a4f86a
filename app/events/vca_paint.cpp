// The rules painted over the rule pages' live picture.
#include "app/events/vca_paint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/events/vca_storage.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "backend/device_ability.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "gal.h"
#include "outputs.h"
#include "paint.h"
#include "shapes.h"
#include "text.h"
#include "video_layer.h"
#include "window_attributes.h"

namespace {

// Entries of the system palette the rules are drawn in.
enum { kRuleInk = 9, kLabelInk = 12, kLaneInk = 14, kLaneRegionInk = 10 };
constexpr uint32_t kGuiOwnVideoArea = 0x8;
constexpr uint32_t kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kDotRadius = 3;
constexpr int kBand = 4;          // half the crossing line's band
constexpr double kArrowLength = 30.0;
constexpr float kFlatSlope = 0.007f;  // a flatter line is tilted this much so that its arrows have a side

int g_label_font = 0;  // the font height of the output being painted

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }
bool Empty(const Rect* r) { return !r || Width(*r) <= 0 || Height(*r) <= 0; }

Point ToPixel(VcaFraction f, const Rect& r) {
    return Point{r.left + static_cast<int>(Width(r) * f.x), r.top + static_cast<int>(Height(r) * f.y)};
}

// A label's text centred at a point of the DC.
void LabelAt(HDC hdc, const char* text, int x, int y) {
    Rect box;
    const int len = static_cast<int>(std::strlen(text));
    gui_rect_around_point(g_label_font, &box, len, g_label_font, x, y);
    const uint32_t pen = GetDCAttr(hdc, DC_ATTR_TEXT_COLOR);
    SetTextColor(hdc, SysPixelIndex[kLabelInk]);
    SetBkMode(hdc, BM_TRANSPARENT);
    DrawTextEx2(hdc, text, len, &box, 0, kLabelFormat, nullptr);
    SetTextColor(hdc, pen);
}

// A label of a line, at point (x, y) of the line from a to b: beside the
// line rather than on it (a line through its text strikes it out), moved
// along the line's normal until the text's box clears the line by a few
// pixels: to the right of a steep line, above a flat one, and to the
// other side when that side leaves the picture.
void LabelBeside(HDC hdc, const char* text, Point a, Point b, int x, int y, const Rect& picture) {
    constexpr int kClear = 8;  // past the crossing line's band of 4
    Size extent{};
    GetTextExtent(hdc, text, static_cast<int>(std::strlen(text)), &extent);
    double nx = -(b.y - a.y), ny = b.x - a.x;
    const double length = std::hypot(nx, ny);
    if (length > 0) {
        nx /= length, ny /= length;
    } else {
        nx = 0, ny = 1;
    }
    if (std::fabs(ny) >= std::fabs(nx) ? ny > 0 : nx < 0) nx = -nx, ny = -ny;
    const double d = extent.cx / 2.0 * std::fabs(nx) + extent.cy / 2.0 * std::fabs(ny) + kClear;
    int lx = x + static_cast<int>(std::lround(d * nx)), ly = y + static_cast<int>(std::lround(d * ny));
    const bool inside = lx + extent.cx / 2 < picture.right && ly - extent.cy / 2 >= picture.top;
    if (!inside) lx = x - static_cast<int>(std::lround(d * nx)), ly = y - static_cast<int>(std::lround(d * ny));
    LabelAt(hdc, text, lx, ly);
}

// A region vertex on the picture: one on the right or bottom edge is drawn
// a pixel inside.
Point Vertex(VcaPoint v, const Rect& r) {
    Point p{r.left + v.x, r.top + v.y};
    if (p.x == r.right) p.x = r.right - 1;
    if (p.y == r.bottom) p.y = r.bottom - 1;
    return p;
}

void PaintLine(HDC hdc, const Rect& r) {
    const VcaLineRule& line = g_vca_lines[g_vca_rule_index];
    if (line.count == 0) return;
    if (line.count == 1) {
        FillCircle(hdc, r.left + line.a.x, r.top + line.a.y, kDotRadius);
        return;
    }
    const float w = static_cast<float>(Width(r)), h = static_cast<float>(Height(r));
    const int direction = static_cast<int>(g_vca_crossline_cfg.lines[g_vca_rule_index].direction);
    const int mode = g_smd_event_ability.word[14] == 1 ? 1 : 0;
    gui_ruleset_draw_crossline(hdc, direction, mode, VcaFraction{line.a.x / w, line.a.y / h},
                               VcaFraction{line.b.x / w, line.b.y / h}, &r);
    char text[16];
    std::snprintf(text, sizeof text, "#%d#", g_vca_rule_index + 1);
    LabelBeside(hdc, text, Point{r.left + line.a.x, r.top + line.a.y}, Point{r.left + line.b.x, r.top + line.b.y},
                r.left + line.a.x, r.top + line.a.y, r);
}

void PaintRegion(HDC hdc, const Rect& r) {
    const VcaRegionRule& region = g_vca_regions[g_vca_rule_index];
    const int n = region.count > VCA_REGION_VERTICES ? VCA_REGION_VERTICES : static_cast<int>(region.count);
    if (n == 0) return;
    int xs[VCA_REGION_VERTICES], ys[VCA_REGION_VERTICES];
    for (int i = 0; i < n; ++i) {
        const Point p = Vertex(region.points[i], r);
        xs[i] = p.x, ys[i] = p.y;
    }
    if (n == 1) {
        FillCircle(hdc, xs[0], ys[0], kDotRadius);
        return;
    }
    const bool drawn = gui_draw_polyline_xy(hdc, xs, ys, n) == 0;
    if (n < VCA_REGION_VERTICES) return;
    if (drawn) mg_LineTo(hdc, xs[0], ys[0]);
    char text[16];
    std::snprintf(text, sizeof text, "#%d#", g_vca_rule_index + 1);
    LabelAt(hdc, text, (xs[0] + xs[1] + xs[2] + xs[3]) / 4, (ys[0] + ys[1] + ys[2] + ys[3]) / 4);
}

void Ink(HDC hdc, int entry) {
    SetPenColor(hdc, SysPixelIndex[entry]);
    SetBrushColor(hdc, SysPixelIndex[entry]);
}

// A plate line two pixels wide, its ends marked while it is selected, its
// label beside its middle.
void PlateLine(HDC hdc, const Rect& r, VcaPoint a, VcaPoint b, bool selected, int number) {
    const int ax = r.left + a.x, ay = r.top + a.y, bx = r.left + b.x, by = r.top + b.y;
    gui_draw_wide_line(hdc, ax, ay, bx, by, r.left, r.top);
    if (selected) {
        FillCircle(hdc, ax, ay, kDotRadius);
        FillCircle(hdc, bx, by, kDotRadius);
    }
    char text[16];
    std::snprintf(text, sizeof text, "#%d#", number);
    LabelBeside(hdc, text, Point{ax, ay}, Point{bx, by}, (ax + bx) / 2, (ay + by) / 2, r);
}

void PaintPlateScene(HDC hdc, const Rect& r) {
    const VcaPlateScene* scene = gui_ruleset_plate_current();
    if (g_smd_event_ability.word[1] != 0 || !scene || scene->lanes == 0) return;
    Ink(hdc, kLaneInk);
    PlateLine(hdc, r, scene->main_a, scene->main_b, scene->main_selected != 0, 0);
    for (int j = 0; j < gui_ruleset_plate_lanes(*scene); ++j) {
        const VcaPlateLane& lane = scene->lane[j];
        Ink(hdc, kLaneInk);
        PlateLine(hdc, r, lane.a, lane.b, scene->line_selected[j] != 0, j + 1);
        if (lane.count == 0) continue;
        Ink(hdc, kLaneRegionInk);
        if (lane.count != VCA_REGION_VERTICES) continue;
        Point v[VCA_REGION_VERTICES];
        for (int i = 0; i < VCA_REGION_VERTICES; ++i) v[i] = Vertex(lane.vertices[i], r);
        MoveTo(hdc, v[0].x, v[0].y);
        for (int i = 1; i <= VCA_REGION_VERTICES; ++i) mg_LineTo(hdc, v[i % 4].x, v[i % 4].y);
        if (scene->region_selected[j])
            for (const Point& p : v) FillCircle(hdc, p.x, p.y, kDotRadius);
        char text[16];
        std::snprintf(text, sizeof text, "*%d*", j + 1);
        LabelAt(hdc, text, (v[0].x + v[1].x + v[2].x + v[3].x) / 4, (v[0].y + v[1].y + v[2].y + v[3].y) / 4);
    }
}

}  // namespace

void gui_ruleset_draw_arrow(HDC hdc, VcaFraction s, VcaFraction e, const Rect* picture) {
    if (Empty(picture)) return;
    const Point ps = ToPixel(s, *picture), pe = ToPixel(e, *picture);
    if (ps.x == pe.x && ps.y == pe.y) return;
    const double dx = pe.x - ps.x, dy = pe.y - ps.y;
    const double a = std::atan2(dy, dx) + M_PI / 2;
    const double ca = std::cos(a), sa = std::sin(a);
    const int px = static_cast<int>(4 * ca), py = static_cast<int>(4 * sa);
    // The head's base, 18 pixels back from the tip towards the start.
    const double hx = pe.x - std::copysign(std::fabs(18 * sa), dx) * (dx != 0);
    const double hy = pe.y - std::copysign(std::fabs(18 * ca), dy) * (dy != 0);
    const int bx = static_cast<int>(hx), by = static_cast<int>(hy);
    const int w1x = static_cast<int>(hx + 12 * ca), w1y = static_cast<int>(hy + 12 * sa);
    const int w2x = static_cast<int>(hx - 12 * ca), w2y = static_cast<int>(hy - 12 * sa);
    MoveTo(hdc, ps.x, ps.y);
    mg_LineTo(hdc, ps.x + px, ps.y + py);
    mg_LineTo(hdc, bx + px, by + py);
    mg_LineTo(hdc, w1x, w1y);
    mg_LineTo(hdc, pe.x, pe.y);
    mg_LineTo(hdc, w2x, w2y);
    mg_LineTo(hdc, bx - px, by - py);
    mg_LineTo(hdc, ps.x - px, ps.y - py);
    mg_LineTo(hdc, ps.x, ps.y);
}

void gui_ruleset_draw_label(const char* text, HDC hdc, float fx, float fy, const Rect* picture) {
    if (!text || !*text || Empty(picture)) return;
    const Point at = ToPixel(VcaFraction{fx, fy}, *picture);
    LabelAt(hdc, text, at.x, at.y);
}

void gui_ruleset_draw_crossline(HDC hdc, int direction, int mode, VcaFraction a, VcaFraction b,
                                const Rect* picture) {
    if (Empty(picture)) return;
    const Rect& r = *picture;
    const bool aFirst = a.x <= b.x;
    VcaFraction p = aFirst ? a : b, q = aFirst ? b : a;
    if (std::fabs(p.y - q.y) < kFlatSlope) q.y = q.y >= p.y ? p.y + kFlatSlope : p.y - kFlatSlope;

    const Point pp = ToPixel(p, r), pq = ToPixel(q, r);
    MoveTo(hdc, pp.x, pp.y - kBand);
    mg_LineTo(hdc, pq.x, pq.y - kBand);
    mg_LineTo(hdc, pq.x, pq.y + kBand);
    mg_LineTo(hdc, pp.x, pp.y + kBand);
    mg_LineTo(hdc, pp.x, pp.y - kBand);

    // The normal towards larger x (upwards for a flat line), in pixels.
    const double beta = std::atan2(std::fabs(q.y - p.y), std::fabs(q.x - p.x));
    const double nx = std::sin(beta), ny = p.y <= q.y ? -std::cos(beta) : std::cos(beta);
    const double k = static_cast<int>(8 * std::sin(beta)) / 2.0;
    const double w = Width(r), h = Height(r);
    const VcaFraction m{(p.x + q.x) / 2, (p.y + q.y) / 2};
    auto along = [&](double d) {
        return VcaFraction{static_cast<float>(m.x + d * nx / w), static_cast<float>(m.y + d * ny / h)};
    };
    const VcaFraction rightStart = along(k), rightTip = along(kArrowLength);
    const VcaFraction leftStart = along(-k), leftTip = along(-kArrowLength);

    // Mode 1 names the sides by the walk from a to b (y downwards): the
    // arrow of direction 1 is the one on its right-hand side.
    bool rFirst = true;  // arrow R is direction 1's
    if (mode == 1) {
        const VcaFraction from = aFirst ? p : q, to = aFirst ? q : p;
        const double wx = (to.x - from.x) * w, wy = (to.y - from.y) * h;
        rFirst = -wy * nx + wx * ny > 0;
    }
    const bool drawFirst = direction == 0 || direction == 1, drawSecond = direction == 0 || direction == 2;
    if (rFirst ? drawFirst : drawSecond) gui_ruleset_draw_arrow(hdc, rightStart, rightTip, &r);
    if (rFirst ? drawSecond : drawFirst) gui_ruleset_draw_arrow(hdc, leftStart, leftTip, &r);

    FloatBox box;
    gui_label_rect_norm(rightTip.x, rightTip.y, &box);
    gui_ruleset_draw_label(rFirst ? "B" : "A", hdc, box.x, box.y, &r);
    gui_label_rect_norm(leftTip.x, leftTip.y, &box);
    gui_ruleset_draw_label(rFirst ? "A" : "B", hdc, box.x, box.y, &r);
}

void gui_ruleset_paint_on(int output, HWND page, HDC hdc) {
    (void)page;
    const Rect r = g_vca_picture_rect;
    if (Width(r) > 0 && Height(r) > 0) SetPreviewVideoRect(r.left, r.top, Width(r), Height(r), hdc);
    if (g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea) && GetMsgBoxState())
        mg_InvalidateRect(mg_GetActiveWindow(), nullptr, TRUE);
    if (Width(r) <= 0 || Height(r) <= 0) return;
    if (g_vca_detect_type != 2 && (g_vca_rule_index < 0 || g_vca_rule_index >= VCA_RULES)) return;

    SelectClipRect(hdc, &r);
    SetPenColor(hdc, SysPixelIndex[kRuleInk]);
    SetBrushColor(hdc, SysPixelIndex[kRuleInk]);
    g_label_font = gui_output_font_height(output);
    if (gui_ruleset_is_line_type(g_vca_detect_type))
        PaintLine(hdc, r);
    else if (gui_ruleset_is_region_type(g_vca_detect_type))
        PaintRegion(hdc, r);
    else if (g_vca_detect_type == 2)
        PaintPlateScene(hdc, r);
    SelectClipRect(hdc, nullptr);
}

void gui_ruleset_paint(int output, HWND page) {
    const HDC hdc = mg_BeginPaint(page);
    gui_ruleset_paint_on(output, page, hdc);
    EndPaint(page, hdc);
}
