// The smart event rule engine's geometry: conversion, hit tests and the
// pointer editing of lines and regions.
#include <cstdio>
#include <cstring>

#include "app/events/vca_rules.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/area_editor.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "cursor.h"
#include "message_box.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

// Keeps the smart event rules under edit and turns mouse input on a rule page into their lines and
// regions. The shared point arrays are converted in place between per-mille and pixels from the
// picture's corner, so the picture must be placed first and the two conversions must alternate. A
// press adds a point to the current rule; the last point hands the rule to sc_if_set_cfg, and a
// nonzero answer empties the rule and selects a hint. Type 2 goes through the plate functions
// instead. Handlers change this state first and then invalidate the picture, which the paint code
// redraws from the same globals.
Rect g_vca_picture_rect;
int32_t g_vca_detect_type;
// Zero-based, while the combo and the painted labels show it plus one.
int32_t g_vca_rule_index;
VcaLineRule g_vca_lines[VCA_RULES];
// Runs parallel to g_vca_lines: each coordinate's remainder from the last conversion to pixels.
// Whoever replaces a point must reset its remainder too.
VcaLineRule g_vca_line_rems[VCA_RULES];
VcaRegionRule g_vca_regions[VCA_RULES];
VcaRegionRule g_vca_region_rems[VCA_RULES];
// Mouse input edits the rules while this is 1. Most types follow g_vca_draw_toggle; type 2 can
// start at 1 without a click on the draw button.
int32_t g_vca_draw_mode;
int32_t g_vca_draw_toggle;
int32_t g_vca_dragging;
int32_t g_vca_drag_moved;
SmdEventAbility g_smd_event_ability;

namespace {

// A point near another: both distances below 0.005 + 0.02.
const float kVertexSlack = 0.4f;
// How far the two distances to a segment's ends may together exceed its length, in fractions of
// the picture, for a point still to count as on it.
const float kSegmentSlack = 0.00003f + 0.001f;

int Width() { return g_vca_picture_rect.right - g_vca_picture_rect.left; }
int Height() { return g_vca_picture_rect.bottom - g_vca_picture_rect.top; }

// The pixel of v per-mille of s; the remainder keeps what the division drops
// so that the way back is exact.
uint16_t ToPixel(uint16_t v, int s, uint16_t* rem) {
    *rem = static_cast<uint16_t>((static_cast<int32_t>(v) * s) % 1000);
    // Truncates, matching the remainder above: 333 per-mille of 232 is 77256 / 1000, so pixel 77
    // with remainder 256.
    return static_cast<uint16_t>(static_cast<long double>(static_cast<float>(s)) * v / 1000.0L);
}

// Rebuilds the full product before dividing: (77 * 1000 + 256) / 232 gives 333 again, where the
// pixel alone would give 331. The remainder fits just the size it was made with, so s must be the
// same both ways.
uint16_t ToPermille(uint16_t pixel, int s, uint16_t rem) {
    return static_cast<uint16_t>((static_cast<long double>(pixel) * 1000 + rem) /
                                 static_cast<long double>(static_cast<float>(s)));
}

// Overwrites the point, so a second call without PointToPermille between them would scale a pixel
// as if it were per-mille.
void PointToScreen(VcaPoint* p, VcaPoint* rem, int w, int h) {
    p->x = ToPixel(p->x, w, &rem->x);
    p->y = ToPixel(p->y, h, &rem->y);
}

void PointToPermille(VcaPoint* p, const VcaPoint* rem, int w, int h) {
    p->x = ToPermille(p->x, w, rem->x);
    p->y = ToPermille(p->y, h, rem->y);
}

// Pairs every point of the type's rules with its remainder, whatever the rule's count says. Unset
// points are harmless, since zero with a zero remainder converts to zero both ways. A type that is
// neither line, region nor 2 visits nothing.
template <class Fn>
void EachPoint(int type, Fn fn) {
    if (gui_ruleset_is_line_type(type)) {
        for (int i = 0; i < VCA_RULES; ++i) {
            fn(&g_vca_lines[i].a, &g_vca_line_rems[i].a);
            fn(&g_vca_lines[i].b, &g_vca_line_rems[i].b);
        }
    } else if (gui_ruleset_is_region_type(type)) {
        for (int i = 0; i < VCA_RULES; ++i)
            for (int k = 0; k < VCA_REGION_POINTS; ++k)
                fn(&g_vca_regions[i].points[k], &g_vca_region_rems[i].points[k]);
    } else if (type == 2) {
        for (int i = 0; i < VCA_PLATE_SCENES; ++i) {
            VcaPlateScene &s = g_vca_plate_scenes[i], &r = g_vca_plate_rems[i];
            fn(&s.main_a, &r.main_a);
            fn(&s.main_b, &r.main_b);
            for (int j = 0; j < VCA_PLATE_LANES; ++j) {
                fn(&s.lane[j].a, &r.lane[j].a);
                fn(&s.lane[j].b, &r.lane[j].b);
                for (int k = 0; k < VCA_REGION_VERTICES; ++k) fn(&s.lane[j].vertices[k], &r.lane[j].vertices[k]);
            }
        }
    }
}

// Divides by the picture's size without subtracting its left edge, so x must already count from
// the picture's corner, as the stored points do. Callers check PictureUsable first to keep the
// divisor above zero.
float NormX(int x) { return static_cast<float>(x) / static_cast<float>(Width()); }
float NormY(int y) { return static_cast<float>(y) / static_cast<float>(Height()); }
bool PictureUsable() { return Width() > 0 && Height() > 0; }

bool CurrentIndexValid() { return g_vca_rule_index >= 0 && g_vca_rule_index < VCA_RULES; }

}  // namespace

int gui_ruleset_rule_count(int type) {
    // Maps a type to its word in the ability table; several types share one, such as 5, 6, 8 and 9
    // with word 3. A -1 means the type has no count and yields 0.
    static const int8_t kWord[VCA_TYPES + 1] = {-1, 4, 27, 10, 15, 3, 3, 6, 3, 3, 6, 6, 6, 8, 3, 3, -1};
    if (type < 1 || type > VCA_TYPES || kWord[type] < 0) return 0;
    return g_smd_event_ability.word[kWord[type]];
}

void gui_ruleset_to_screen(int left, int top, int right, int bottom) {
    int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    EachPoint(g_vca_detect_type, [w, h](VcaPoint* p, VcaPoint* rem) { PointToScreen(p, rem, w, h); });
}

void gui_ruleset_to_permille(int left, int top, int right, int bottom) {
    int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    EachPoint(g_vca_detect_type, [w, h](VcaPoint* p, VcaPoint* rem) { PointToPermille(p, rem, w, h); });
}

// Answers 1 near a, 2 near b, 3 on the line between them and -1 for a miss. The ends are tested
// first, because a point close to an end would also pass the test for the line. A segment of zero
// length is a miss.
int gui_ruleset_hit_segment(int x, int y, VcaPoint a, VcaPoint b) {
    if (!PictureUsable() || (a.x == b.x && a.y == b.y)) return -1;
    float px = NormX(x), py = NormY(y);
    float ax = NormX(a.x), ay = NormY(a.y), bx = NormX(b.x), by = NormY(b.y);
    if (gui_point_near(px, py, ax, ay)) return 1;
    if (gui_point_near(px, py, bx, by)) return 2;
    // On the segment the two distances add up to its length, and the sum grows as the point moves
    // away. With straight-line distances, the middle of a segment across the full width accepts
    // about 0.023 of the height to either side.
    if (gui_point_distance(px, py, ax, ay) + gui_point_distance(px, py, bx, by) <=
        gui_point_distance(ax, ay, bx, by) + kSegmentSlack)
        return 3;
    return -1;
}

int gui_ruleset_hit_vertex(const VcaPoint* vertices, int x, int y, int count) {
    if (!PictureUsable() || count < VCA_REGION_VERTICES) return -1;
    // Scales with the picture so that the reach stays a few pixels: at 232 by 192 it is about
    // 0.030, or 7 pixels across and nearly 6 down. The first vertex within reach wins, even if a
    // later one is nearer.
    float tolerance = kVertexSlack * (8.0f / static_cast<float>(Width()) + 8.0f / static_cast<float>(Height()));
    float px = NormX(x), py = NormY(y);
    for (int i = 0; i < count; ++i)
        if (gui_point_distance(px, py, NormX(vertices[i].x), NormY(vertices[i].y)) < tolerance) return i;
    return -1;
}

// Casts a ray from the point to the picture's left edge at the same height and counts the sides it
// crosses; an odd count means inside. It uses the first VCA_REGION_VERTICES vertices however large
// count is, and an unfinished region contains nothing.
int gui_ruleset_point_in_quad(int count, int x, int y, const VcaPoint* vertices) {
    if (!PictureUsable() || count < VCA_REGION_VERTICES) return 0;
    FloatPoint p{NormX(x), NormY(y)}, edge{0.0f, NormY(y)};
    int crossings = 0;
    for (int i = 0; i < VCA_REGION_VERTICES; ++i) {
        const VcaPoint& u = vertices[i];
        const VcaPoint& v = vertices[(i + 1) % VCA_REGION_VERTICES];
        if (gui_segments_intersect(FloatPoint{NormX(u.x), NormY(u.y)}, FloatPoint{NormX(v.x), NormY(v.y)}, p,
                                   edge))
            ++crossings;
    }
    return crossings % 2;
}

void gui_ruleset_select_type(int type) {
    if (type > VCA_TYPES) return;
    g_vca_draw_toggle = 0;
    // Type 2 has no draw button among the ruleno controls, so it becomes editable here as soon as
    // the device reports a rule for it.
    g_vca_draw_mode = (type == 2 && gui_ruleset_rule_count(type) > 0) ? 1 : 0;
}

// Zeroes the whole entry, count included, so that the next point becomes the first one. The
// remainders go with it, as a stale one would shift a later conversion. Type 2 is left alone.
void gui_ruleset_clear_current() {
    if (!CurrentIndexValid()) return;
    int i = g_vca_rule_index;
    if (gui_ruleset_is_line_type(g_vca_detect_type)) {
        std::memset(&g_vca_lines[i], 0, sizeof g_vca_lines[i]);
        std::memset(&g_vca_line_rems[i], 0, sizeof g_vca_line_rems[i]);
    } else if (gui_ruleset_is_region_type(g_vca_detect_type)) {
        std::memset(&g_vca_regions[i], 0, sizeof g_vca_regions[i]);
        std::memset(&g_vca_region_rems[i], 0, sizeof g_vca_region_rems[i]);
    }
}

// Returns 1 when leaving draw mode discarded an unfinished rule, so the caller knows to repaint. A
// rule with no points yet counts as unfinished too.
int gui_ruleset_toggle_draw() {
    g_vca_draw_toggle = !g_vca_draw_toggle;
    g_vca_draw_mode = g_vca_draw_toggle;
    if (g_vca_draw_toggle || !CurrentIndexValid()) return 0;
    int i = g_vca_rule_index;
    bool unfinished = (gui_ruleset_is_line_type(g_vca_detect_type) && g_vca_lines[i].count < 2) ||
                      (gui_ruleset_is_region_type(g_vca_detect_type) &&
                       g_vca_regions[i].count < VCA_REGION_VERTICES);
    if (!unfinished) return 0;
    gui_ruleset_clear_current();
    return 1;
}

// Returns -2 when the point is refused, 0 when it is taken, and otherwise the answer of
// sc_if_set_cfg to the completed rule.
int gui_ruleset_add_point(int x, int y) {
    const Rect& r = g_vca_picture_rect;
    if (x < r.left || x > r.right || y < r.top || y > r.bottom || g_vca_draw_mode != 1 || !CurrentIndexValid())
        return -2;
    // The bounds check keeps both differences from going negative before the unsigned cast. The
    // right and bottom edges are included, so an offset can equal the full width, which converts
    // to exactly 1000 per-mille.
    VcaPoint p{static_cast<uint16_t>(x - r.left), static_cast<uint16_t>(y - r.top)};
    int i = g_vca_rule_index;
    if (gui_ruleset_is_line_type(g_vca_detect_type)) {
        VcaLineRule& line = g_vca_lines[i];
        if (line.count >= 2) return -2;
        (line.count == 0 ? line.a : line.b) = p;
        (line.count == 0 ? g_vca_line_rems[i].a : g_vca_line_rems[i].b) = VcaPoint{0, 0};
        if (++line.count < 2) return 0;
        int answer = sc_if_set_cfg(&line);
        // A rejected rule loses all its points, not just the last one, and drawing starts over.
        if (answer != 0) gui_ruleset_clear_current();
        return answer;
    }
    if (gui_ruleset_is_region_type(g_vca_detect_type)) {
        VcaRegionRule& region = g_vca_regions[i];
        if (region.count >= VCA_REGION_VERTICES) return -2;
        region.points[region.count] = p;
        // A clicked pixel has no dropped part; a remainder left from an earlier point would
        // distort its per-mille value.
        g_vca_region_rems[i].points[region.count] = VcaPoint{0, 0};
        if (++region.count < VCA_REGION_VERTICES) return 0;
        int answer = sc_if_set_cfg(&region);
        if (answer != 0) gui_ruleset_clear_current();
        return answer;
    }
    return -2;
}

// ---- the rule pages' hooks ------------------------------------------------------------

namespace {

const char kSection[] = "ruleset";
enum { kCursorArrow = 0, kCursorDraw = 2 };
constexpr int kRuleCountMax = VCA_RULES;

// The halves are read as unsigned, so a packed -1 becomes 65535 and falls outside the picture.
int LowX(LPARAM position) { return static_cast<int>(static_cast<uint32_t>(position) & 0xFFFF); }
int HighY(LPARAM position) { return static_cast<int>((static_cast<uint32_t>(position) >> 16) & 0xFFFF); }

bool InPicture(int x, int y) {
    const Rect& r = g_vca_picture_rect;
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void InvalidatePicture(HWND page) {
    if (gui_window_valid(page)) mg_InvalidateRect(page, &g_vca_picture_rect, FALSE);
}

// An invalid index counts as complete, which keeps presses and the drawing cursor away from a rule
// that does not exist.
bool CurrentComplete() {
    if (!CurrentIndexValid()) return true;
    if (gui_ruleset_is_line_type(g_vca_detect_type)) return g_vca_lines[g_vca_rule_index].count >= 2;
    if (gui_ruleset_is_region_type(g_vca_detect_type))
        return g_vca_regions[g_vca_rule_index].count >= VCA_REGION_VERTICES;
    return false;
}

void ShowCursor(int index) { SetCursorEx(GetSystemCursor(index), FALSE); }

// The drawing cursor while the current rule takes another point.
void CursorForRule() {
    const int type = g_vca_detect_type;
    if (!gui_ruleset_is_line_type(type) && !gui_ruleset_is_region_type(type)) return;
    ShowCursor(CurrentComplete() ? kCursorArrow : kCursorDraw);
}

void SetDrawCaption(HWND page, const char* key) {
    const int base = gui_ruleset_ruleno_base(g_vca_detect_type);
    if (!base) return;
    const char* text = gui_res_caption_found(kSection, key);
    gui_ctrl_set_text(page, base + 2, text ? text : "");
}

}  // namespace

// The first of a type's control numbers: the caption, then the rule combo at +1 and the draw
// button at +2. Type 5 gives 19331, 19332 and 19333. Types outside 3 to 12 give 0, which callers
// take as having no such controls.
int gui_ruleset_ruleno_base(int type) {
    static const int kBase[] = {19253, 19273, 19331, 19347, 19366, 19379, 19395, 19414, 19430, 19446};
    return type >= 3 && type <= 12 ? kBase[type - 3] : 0;
}

void gui_ruleset_arm_apply(HWND page) {
    // The smart event page hosts the rule page a few property sheets up.
    for (HWND w = page; gui_window_valid(w); w = mg_GetParent(w)) {
        const HWND apply = gui_sheet_ctrl(w, VCA_APPLY_BUTTON);
        if (gui_window_valid(apply)) {
            mg_EnableWindow(apply, TRUE);
            return;
        }
    }
}

void gui_ruleset_place_picture(int output, HWND page) {
    // Emptied before anything can fail, so a missing "viewpos" leaves no picture and hit tests and
    // painting do nothing.
    g_vca_picture_rect = Rect{0, 0, 0, 0};
    g_vca_dragging = 0;
    g_vca_drag_moved = 0;
    int x, y, w, h;
    if (!gui_res_rect(kSection, "viewpos", &x, &y, &w, &h)) return;
    const bool wide = output == 2 || output == 3;
    const int bw = wide ? 640 : 232, bh = wide ? 360 : 192;
    ScreenSize screen{0, 0};
    GetScreenExtentEx(output, &screen);
    int uw = 0, uh = 0;
    GetCurResWandH(output, &uw, &uh);
    // Scales the base size from the output's resolution to the screen's extent: 232 wide with a
    // screen of 1280 on 1920 gives 154. An unknown resolution gives an empty picture.
    int pw = uw > 0 ? bw * screen.cx / uw : 0, ph = uh > 0 ? bh * screen.cy / uh : 0;
    // A picture larger than its place would lie under the page's controls.
    if (pw > w) pw = w;
    if (ph > h) ph = h;
    int left = x + (w - pw) / 2, top = y + (h - ph) / 2;
    // The video layer places pictures on 8-pixel columns and even lines of the screen.
    if (gui_window_valid(page)) mg_ClientToScreen(page, &left, &top);
    // Rounds down in screen coordinates, since the page itself may start at an unaligned position:
    // 123 becomes 120 and 45 becomes 44.
    left &= ~7, top &= ~1;
    if (gui_window_valid(page)) mg_ScreenToClient(page, &left, &top);
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    g_vca_picture_rect = Rect{left, top, left + pw, top + ph};
}

// Needs the picture already placed. The rule number is reset before the parameters are shown, so
// that both start from the first rule.
void gui_ruleset_on_page_shown(HWND page) {
    gui_ruleset_init_ruleno_for_type(g_vca_detect_type, page);
    gui_ruleset_show_params(g_vca_detect_type, page);
    gui_area_place_live_view(g_vca_picture_rect.left, g_vca_picture_rect.top, page);
    InvalidatePicture(page);
}

void gui_ruleset_on_lbutton_down(LPARAM position, HWND page) {
    const int x = LowX(position), y = HighY(position);
    if (!InPicture(x, y) || g_vca_draw_mode != 1) return;
    const int type = g_vca_detect_type;
    if (type == 2 && !gui_ruleset_plate_press(x, y)) return;
    if (gui_ruleset_is_line_type(type) || gui_ruleset_is_region_type(type)) {
        // A finished rule ignores further presses until it is cleared.
        if (CurrentComplete()) return;
        const int answer = gui_ruleset_add_point(x, y);
        // The apply button and the repaint below follow even a rejected point, because the
        // rejection has removed the rule's earlier points.
        if (answer != 0) gui_ruleset_show_hint(answer, page);
    }
    gui_ruleset_arm_apply(page);
    InvalidatePicture(page);
}

void gui_ruleset_on_mouse_move(LPARAM position, HWND page) {
    const int x = LowX(position), y = HighY(position);
    if (!InPicture(x, y) || g_vca_draw_mode != 1) {
        ShowCursor(kCursorArrow);
        return;
    }
    if (g_vca_detect_type == 2) {
        const VcaPlateScene* scene = gui_ruleset_plate_current();
        if (!scene || scene->lanes == 0) {
            ShowCursor(kCursorArrow);
            return;
        }
        ShowCursor(kCursorDraw);
        if (g_vca_dragging != 1) return;
        // Fast moves repaint on even points only; a refused move not at all.
        if (gui_ruleset_plate_drag(x, y) == 1 && x % 2 == 0 && y % 2 == 0) InvalidatePicture(page);
        return;
    }
    CursorForRule();
}

// Ends a plate drag wherever the button is released, even outside the picture, so the position is
// not needed.
void gui_ruleset_on_lbutton_up(LPARAM position, HWND page) {
    (void)position;
    if (g_vca_draw_mode != 1) {
        ShowCursor(kCursorArrow);
        return;
    }
    if (g_vca_detect_type == 2) {
        const VcaPlateScene* scene = gui_ruleset_plate_current();
        if (scene && scene->lanes != 0 && g_vca_dragging) {
            g_vca_dragging = 0;
            gui_ruleset_arm_apply(page);
            InvalidatePicture(page);
        } else {
            ShowCursor(kCursorArrow);
        }
        return;
    }
    CursorForRule();
}

// Catches up on drag moves that the mouse handler did not repaint, such as one to (101, 60). Once
// the drag is over the flag is just dropped, since releasing the button repaints by itself.
void gui_ruleset_on_autorepeat(HWND page) {
    if (!g_vca_drag_moved) return;
    if (g_vca_dragging) InvalidatePicture(page);
    g_vca_drag_moved = 0;
}

// An index out of range keeps the current rule, but the parameters are shown again either way.
void gui_ruleset_on_ruleno_change(int combo, HWND page) {
    const int index = gui_ctrl_selected(page, combo);
    if (index >= 0 && index < kRuleCountMax && index != g_vca_rule_index) {
        g_vca_rule_index = index;
        InvalidatePicture(page);
    }
    gui_ruleset_show_params(g_vca_detect_type, page);
}

void gui_ruleset_on_draw_click(int button, HWND page) {
    (void)button;
    // Toggles first, because the caption below is chosen by the new state.
    if (gui_ruleset_toggle_draw()) InvalidatePicture(page);
    SetDrawCaption(page, g_vca_draw_toggle ? "stop_drawrect" : "drawrect");
    gui_ruleset_arm_apply(page);
}

// Leaves draw mode as it is, so while drawing is on the next press sets the first point of the
// emptied rule.
void gui_ruleset_on_clear_click(HWND page) {
    if (gui_msgbox_ask_key("clearall_confirm_hint", page, kSection) == IDNO) return;
    gui_ruleset_clear_current();
    InvalidatePicture(page);
    gui_ruleset_arm_apply(page);
}

void gui_ruleset_show_hint(int code, HWND page) {
    static const char* const kKeys[] = {"vertices_num_hint", "line_rule_hint", "regionset_poly_hint",
                                        "regionset_straight_hint"};
    // Relies on the hint codes running from 1 in the order of the table. Any other code, including
    // the -2 of a refused point, gets the general hint.
    const char* key = code >= VCA_HINT_VERTICES && code <= VCA_HINT_STRAIGHT ? kKeys[code - 1] : "regionset_hint";
    gui_msgbox_key(key, page, kSection, MB_ICONINFORMATION);
}

void gui_ruleset_reset_draw_caption(HWND page) { SetDrawCaption(page, "drawrect"); }

void gui_ruleset_fill_ruleno_combo(HWND page, int combo, int type) {
    gui_ctrl_send(page, combo, COMBOBOX_REMOVEALL, 0, 0);
    int n = gui_ruleset_rule_count(type);
    // The reported count is capped at the size of the rule arrays, which the chosen index
    // addresses directly.
    if (n > kRuleCountMax) n = kRuleCountMax;
    for (int i = 0; i < n; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", i + 1);
        gui_ctrl_send(page, combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    }
}

void gui_ruleset_init_ruleno(HWND page, int caption, int combo, int type) {
    // Index 0 is set even when the type has no rules; the combo and its caption are then disabled.
    g_vca_rule_index = 0;
    gui_ruleset_fill_ruleno_combo(page, combo, type);
    gui_ctrl_select(page, combo, 0);
    const bool any = gui_ruleset_rule_count(type) >= 1;
    gui_ctrl_enable(page, combo, any);
    gui_ctrl_enable(page, caption, any);
}

void gui_ruleset_init_ruleno_for_type(int type, HWND page) {
    const int base = gui_ruleset_ruleno_base(type);
    if (base) gui_ruleset_init_ruleno(page, base, base + 1, type);
}
