// The zones of the area editor under the pointer: which part of a zone a
// press takes (eight handles and the body), the hover cursor, the drag step
// in the camera's coordinate steps kept inside the picture, the release
// that stores the dragged rectangle back into a zone, and the zone buttons.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/widgets/area_editor.h"
#include "cursor.h"
#include "outputs.h"
#include "paint.h"

namespace {

// Turns presses, moves and releases on the picture into new, moved, resized or cleared zones, all
// through the AreaEditorState passed in. A press finds the part of a zone it hit, hides that zone
// and copies it to st->selection; moves let gui_area_drag_rect change the selection; the release
// writes it back into the hidden zone. Resizing runs small edge helpers in a fixed order: step,
// minimum size, then the limits of the valid area. In grid mode the entry points at the end call
// the grid functions instead.
constexpr int kCursorArrow = 0, kCursorMove = 4, kCursorDiagDown = 5, kCursorDiagUp = 6, kCursorSides = 7,
              kCursorUpDown = 8;

// A far edge (right, bottom) one step toward p; true when it moved.
bool StepFar(int& e, int opp, int p, int s, int m, int vFar, int vSize) {
    if (e == p) return false;
    if (s <= 1) {
        e = p;
        return true;
    }
    // Within half a step nothing moves, and one call moves one step at most. With s 16 and e 100,
    // a pointer at 107 leaves the edge, one at 108 takes it to 116.
    if (std::abs(e - p) < s / 2) return false;
    // Near the valid area's edge a step lands on it even when the area is
    // not a whole number of steps.
    if (p > e) {
        // With a valid area of 0..100 and s 16 the remainder is 4: an edge at 64 goes to 80, and
        // from 80, with 100 - 16 - 80 under a step, it goes 20 to 100.
        e += std::abs(vFar - s - e) < s ? s + vSize % s : s;
    } else {
        // Only a size already under m stops the step. A size of 40 with m 32 and s 16 still steps
        // to 24, and KeepMin then brings it back to 32.
        if (e - opp < m) return false;
        e -= std::abs(vFar + s - e) < s ? s + vSize % s : s;
    }
    return true;
}

// A near edge (left, top) one step toward p.
bool StepNear(int& e, int opp, int p, int s, int m) {
    if (e == p) return false;
    // Without a step the edge jumps to the pointer and may pass the opposite edge; the release
    // swaps the sides back.
    if (s <= 1) {
        e = p;
        return true;
    }
    if (std::abs(e - p) < s / 2) return false;
    if (p < e) {
        e -= s;
    } else {
        if (opp - e < m) return false;
        e += s;
    }
    return true;
}

// Keeps the edge on the side of opp where it is. With opp 100 and m 20, 110 becomes 120 and 95
// becomes 80; an edge exactly on opp also goes to 80.
void KeepMin(int& moved, int opp, int m) {
    if (std::abs(moved - opp) < m) moved = moved > opp ? opp + m : opp - m;
}

// The two clamps of a moved far or near edge against the valid area lo..hi.
void ClampFarFirst(int& e, int& opp, int lo, int m) {
    // Too near the low side, both edges are set: with lo 0 and m 20, an edge at 12 becomes 20 and
    // its opposite 0. ClampFarSecond must come after, so that hi has the last word when the area
    // is narrower than m.
    if (e < lo + m) e = lo + m, opp = lo;
}
void ClampFarSecond(int& e, int hi) {
    if (e > hi) e = hi;
}
void ClampNearFirst(int& e, int& opp, int hi, int m) {
    if (e > hi - m) e = hi - m, opp = hi;
}
void ClampNearSecond(int& e, int lo) {
    if (e < lo) e = lo;
}

// The body: the near edge steps toward its target, the far edge follows.
bool StepBody(int& lo, int& hi, int p, int offLo, int offHi, int s, int vFar, int vSize) {
    if (s > 1) {
        // offLo is how far from the near edge the body was gripped, so the zone does not jump to
        // the pointer. With lo 64, offLo 10 and s 16, a pointer at 82 gives target 72 and lo steps
        // to 80.
        const int target = p - offLo;
        if (target == lo || std::abs(lo - target) < s / 2) return false;
        if (target > lo) {
            lo += s;
            hi += std::abs(vFar - s - hi) < s ? s + vSize % s : s;
        } else {
            lo -= s;
            hi -= std::abs(vFar + s - hi) < s ? s + vSize % s : s;
        }
        return true;
    }
    const int nlo = p - offLo, nhi = p + offHi;
    const bool changed = nlo != lo || nhi != hi;
    lo = nlo, hi = nhi;
    return changed;
}

}  // namespace

// Changes r in place. The result is 1 when the caller should repaint, and 0 for no movement, a
// null r or an unknown handle. The grip distances offL..offB matter for AREA_BODY only.
int gui_area_drag_rect(int handle, Rect* r, int x, int y, int sx, int sy, int mw, int mh, Rect v, int offL, int offT,
                       int offR, int offB) {
    if (!r) return 0;
    const int VL = v.left, VT = v.top, VR = v.right, VB = v.bottom, VW = VR - VL, VH = VB - VT;
    int& l = r->left;
    int& t = r->top;
    int& rt = r->right;
    int& b = r->bottom;
    switch (handle) {
    case AREA_NEW:
        // A new zone grows to the minimum in the direction it is drawn: with VL 0 and mw 20, l 50
        // and rt 45 give rt 30, while l 15 and rt 10 give 0, as 20 do not fit. The clamps come
        // after, so the area's edge wins over the minimum.
        if (std::abs(rt - l) < mw) rt = rt > l ? l + mw : l > VL + mw ? l - mw : VL;
        if (std::abs(b - t) < mh) b = b > t ? t + mh : t > VT + mh ? t - mh : VT;
        rt = std::clamp(rt, VL, VR), l = std::clamp(l, VL, VR);
        b = std::clamp(b, VT, VB), t = std::clamp(t, VT, VB);
        return 1;
    case AREA_RIGHT:
        if (!StepFar(rt, l, x, sx, mw, VR, VW)) return 0;
        KeepMin(rt, l, mw);
        ClampFarFirst(rt, l, VL, mw), ClampFarSecond(rt, VR);
        return 1;
    case AREA_LEFT:
        if (!StepNear(l, rt, x, sx, mw)) return 0;
        KeepMin(l, rt, mw);
        ClampNearFirst(l, rt, VR, mw), ClampNearSecond(l, VL);
        return 1;
    case AREA_BOTTOM:
        if (!StepFar(b, t, y, sy, mh, VB, VH)) return 0;
        KeepMin(b, t, mh);
        ClampFarFirst(b, t, VT, mh), ClampFarSecond(b, VB);
        return 1;
    case AREA_TOP:
        if (!StepNear(t, b, y, sy, mh)) return 0;
        KeepMin(t, b, mh);
        ClampNearFirst(t, b, VB, mh), ClampNearSecond(t, VT);
        return 1;
    case AREA_TOP_LEFT: {
        const bool cx = StepNear(l, rt, x, sx, mw), cy = StepNear(t, b, y, sy, mh);
        if (!cx && !cy) return 0;
        if (cx) KeepMin(l, rt, mw);
        if (cy) KeepMin(t, b, mh);
        ClampNearFirst(l, rt, VR, mw), ClampNearFirst(t, b, VB, mh);
        ClampNearSecond(l, VL), ClampNearSecond(t, VT);
        return 1;
    }
    case AREA_TOP_RIGHT: {
        const bool cx = StepFar(rt, l, x, sx, mw, VR, VW), cy = StepNear(t, b, y, sy, mh);
        if (!cx && !cy) return 0;
        // A top within a step of the valid area's top lands on it.
        if (std::abs(t - VT) < sy) t = VT;
        if (cx) KeepMin(rt, l, mw);
        if (cy) KeepMin(t, b, mh);
        ClampFarFirst(rt, l, VL, mw), ClampNearFirst(t, b, VB, mh);
        ClampFarSecond(rt, VR), ClampNearSecond(t, VT);
        return 1;
    }
    case AREA_BOTTOM_LEFT: {
        const int before = l;
        bool cx = StepNear(l, rt, x, sx, mw);
        // Landing on the left limit counts as movement, by the comparison with before, even when
        // neither axis has stepped.
        if (std::abs(l - VL) < sx) l = VL;
        cx = cx || l != before;
        const bool cy = StepFar(b, t, y, sy, mh, VB, VH);
        if (!cx && !cy) return 0;
        if (cx) KeepMin(l, rt, mw);
        if (cy) KeepMin(b, t, mh);
        ClampNearFirst(l, rt, VR, mw), ClampFarFirst(b, t, VT, mh);
        ClampNearSecond(l, VL), ClampFarSecond(b, VB);
        return 1;
    }
    case AREA_BOTTOM_RIGHT: {
        const bool cx = StepFar(rt, l, x, sx, mw, VR, VW), cy = StepFar(b, t, y, sy, mh, VB, VH);
        if (!cx && !cy) return 0;
        if (cx) KeepMin(rt, l, mw);
        if (cy) KeepMin(b, t, mh);
        ClampFarFirst(rt, l, VL, mw), ClampFarFirst(b, t, VT, mh);
        ClampFarSecond(rt, VR), ClampFarSecond(b, VB);
        return 1;
    }
    case AREA_BODY: {
        // Taken before the step, so a zone pushed against a limit keeps its size: with VR 100 and
        // keepW 30, 80..110 becomes 70..100.
        const int keepW = std::max(rt - l, mw), keepH = std::max(b - t, mh);
        const bool cx = StepBody(l, rt, x, offL, offR, sx, VR, VW);
        const bool cy = StepBody(t, b, y, offT, offB, sy, VB, VH);
        if (!cx && !cy) return 0;
        if (rt - l < mw) rt = l + mw;
        if (b - t < mh) b = t + mh;
        if (l < VL) l = VL, rt = VL + keepW;
        if (rt > VR) rt = VR, l = VR - keepW;
        if (t < VT) t = VT, b = VT + keepH;
        if (b > VB) b = VB, t = VB - keepH;
        return 1;
    }
    default: return 0;
    }
}

namespace {

bool InValid(const Rect& v, int x, int y) { return x >= v.left && x <= v.right && y >= v.top && y <= v.bottom; }

// What a point takes of zone z with tolerance t (0: nothing).
int Handle(const ZoneView& z, int x, int y, int t, bool step) {
    // The strips are tested left, right, top, bottom, then the body, and the first one hit
    // decides. For a zone with left 100, top 50, bottom 150 and t 8, x 104 is in the left strip: y
    // 58 gives the corner, 59 the side and 49 nothing, as corners end at the zone's top.
    const int l = z.left, tp = z.top, r = z.right, b = z.bottom;
    if (l - t < x && x < l + t) {
        if (tp + t < y && y < b - t) return AREA_LEFT;
        if (b - t <= y && y <= b) return AREA_BOTTOM_LEFT;
        if (tp <= y && y <= tp + t) return AREA_TOP_LEFT;
        return 0;
    }
    if (r - t < x && x < r + t) {
        if (tp + t < y && y < b - t) return AREA_RIGHT;
        if (b - t <= y && y <= b) return AREA_BOTTOM_RIGHT;
        if (tp <= y && y <= tp + t) return AREA_TOP_RIGHT;
        return 0;
    }
    if (tp - t < y && y < tp + t) {
        if (l + t < x && x < r - t) return AREA_TOP;
        if (r - t <= x && x <= r) return AREA_TOP_RIGHT;
        return 0;
    }
    if (b - t < y && y < b + t) {
        if (l + t < x && x < r - t) return AREA_BOTTOM;
        if (r - t <= x && x <= r) return AREA_BOTTOM_RIGHT;
        return 0;
    }
    // Without step the inside of a zone is no handle, so a press there can start a new zone.
    if (step && l + t < x && x < r - t && tp + t < y && y < b - t) return AREA_BODY;
    return 0;
}

bool Inside(const ZoneView& z, int x, int y, int t) {
    return z.left + t < x && x < z.right - t && z.top + t < y && y < z.bottom - t;
}

}  // namespace

void gui_area_zone_press(AreaEditorState* st, int x, int y) {
    if (gui_area_zone_count(st) == 0) return;
    // Half the font height, against a third in the hover, so the grip is wider than the cursor
    // shows.
    const int t = gui_output_font_height(g_CurOutput) / 2;
    if (!InValid(gui_area_valid(st), x, y)) return;
    st->press_x = x, st->press_y = y;
    // Begins as an empty new zone at the pointer; the loop replaces this when a shown zone is hit,
    // lowest index first.
    st->selection = Rect{x, y, x, y};
    st->pressed = 1;
    st->handle = AREA_NEW;
    st->press_zone = -1;
    const bool step = gui_area_has_step(st);
    for (int i = 0; i < gui_area_zone_count(st); i++) {
        ZoneView& z = st->zones[i];
        if (!z.shown) continue;
        const int h = Handle(z, x, y, t, step);
        if (!h) continue;
        st->handle = h;
        st->press_x = z.left, st->press_y = z.top;
        st->selection = Rect{z.left, z.top, z.right, z.bottom};
        if (h == AREA_BODY) {
            st->body_left = x - z.left, st->body_top = y - z.top;
            st->body_right = z.right - x, st->body_bottom = z.bottom - y;
        }
        // Drawn as the selection while it is dragged.
        z.shown = 0;
        // Tells the release which hidden zone gets the rectangle; -1 stands for a new one.
        st->press_zone = i;
        return;
    }
}

int gui_area_zone_hover(AreaEditorState* st, int x, int y) {
    // During a drag st->handle must stay the one the press took, so the hover leaves it alone.
    if (st->pressed || !InValid(gui_area_valid(st), x, y)) return -1;
    const int t = gui_output_font_height(g_CurOutput) / 3;
    const bool step = gui_area_has_step(st);
    int cursor = kCursorArrow, handle = AREA_NEW;
    // The loop counts on AREA_NEW being the 0 that Handle returns for a miss; the first hit ends
    // it.
    for (int i = 0; i < gui_area_zone_count(st) && handle == AREA_NEW; i++) {
        const ZoneView& z = st->zones[i];
        if (!z.shown) continue;
        if (step && Inside(z, x, y, t)) {
            handle = AREA_BODY;
            break;
        }
        handle = Handle(z, x, y, t, false);
    }
    switch (handle) {
    case AREA_BODY: cursor = kCursorMove; break;
    case AREA_TOP_LEFT:
    case AREA_BOTTOM_RIGHT: cursor = kCursorDiagDown; break;
    case AREA_TOP_RIGHT:
    case AREA_BOTTOM_LEFT: cursor = kCursorDiagUp; break;
    case AREA_LEFT:
    case AREA_RIGHT: cursor = kCursorSides; break;
    case AREA_TOP:
    case AREA_BOTTOM: cursor = kCursorUpDown; break;
    default: break;
    }
    st->handle = handle;
    SetCursorEx(GetSystemCursor(cursor), FALSE);
    return cursor;
}

void gui_area_zone_drag(AreaEditorState* st, HWND page, int x, int y) {
    if (!st->pressed) return;
    const Rect valid = gui_area_valid(st);
    if (!InValid(valid, x, y)) return;
    st->moved = 1;
    int mw, mh, sx, sy;
    gui_area_zone_metrics(st, &mw, &mh, &sx, &sy);
    if (st->handle == AREA_NEW) {
        // With a step, zones come from their buttons only.
        if (gui_area_has_step(st)) return;
        st->selection = Rect{st->press_x, st->press_y, x, y};
        gui_area_drag_rect(AREA_NEW, &st->selection, x, y, sx, sy, mw, mh, valid, 0, 0, 0, 0);
        // The selection follows each move, but the repaint waits for a point where x and y are
        // both even; the release repaints in any case.
        if (x % 2 == 0 && y % 2 == 0) gui_area_invalidate(st, page);
        return;
    }
    if (gui_area_drag_rect(st->handle, &st->selection, x, y, sx, sy, mw, mh, valid, st->body_left, st->body_top,
                           st->body_right, st->body_bottom))
        gui_area_invalidate(st, page);
}

int gui_area_zone_release(AreaEditorState* st, HWND page) {
    if (!st->pressed) return 0;
    st->pressed = 0;
    for (int i = 0; i < gui_area_zone_count(st); i++) {
        ZoneView& z = st->zones[i];
        // A moved or resized zone returns to its own slot. A new one takes the first slot not
        // shown, and is dropped when all are shown.
        if (z.shown || (st->press_zone != -1 && st->press_zone != i)) continue;
        Rect s = st->selection;
        // A zone drawn leftward or upward is kept the right way round.
        if (s.top > s.bottom) std::swap(s.top, s.bottom);
        if (s.left > s.right) std::swap(s.left, s.right);
        if (s.top == s.bottom || s.left == s.right) {
            // An empty rectangle, such as a press without a drag, empties the slot but keeps its
            // colour for the next zone.
            const uint32_t colour = z.colour;
            std::memset(&z, 0, sizeof z);
            z.colour = colour;
        } else {
            z.shown = 1;
            z.left = s.left, z.top = s.top, z.right = s.right, z.bottom = s.bottom;
        }
        break;
    }
    st->press_zone = -1;
    gui_area_invalidate(st, page);
    return 1;
}


void gui_area_zone_button(AreaEditorState* st, HWND page, int n) {
    if (n < 1 || n > AREA_ZONES || !st->area) return;
    const int i = n - 1;
    ZoneView& z = st->zones[i];
    const bool step = gui_area_has_step(st);
    // With a step the button toggles: a hidden zone is added at a preset size, a shown one
    // cleared. Without a step it only clears.
    if (step && !z.shown) {
        gui_area_zone_caption(st, page, i, "clear");
        const PrivacyMaskCaps& c = st->caps;
        const int stepx = std::max<int>(c.step[0], 1), stepy = std::max<int>(c.step[1], 1);
        const int refw = c.ref_size[0], refh = c.ref_size[1], minw = c.min_zone[0], minh = c.min_zone[1];
        AreaZone& a = st->area->zone[i];
        a.x1 = c.grid_size[0], a.y1 = c.grid_size[1];
        int x2, y2;
        // A tamper area gets the first size whichever button was pressed.
        const int zone = st->kind == AREA_TAMPER ? 1 : n;
        switch (zone) {
        // Without a minimum, an eighth of the reference in whole steps: refw 704 and stepx 16 give
        // 44 / 8 = 5 steps, so 80. Cases 2 and 3 take a quarter and a half, 176 and 352. With a
        // minimum of 64 the three are 64, 80 and 96.
        case 1: x2 = minw ? minw : stepx * ((refw / stepx) / 8), y2 = minh ? minh : stepy * ((refh / stepy) / 8); break;
        case 2: x2 = minw ? minw + stepx : stepx * ((refw / stepx) / 4), y2 = minh ? minh + stepy : stepy * ((refh / stepy) / 4); break;
        case 3:
            x2 = minw ? minw + 2 * stepx : stepx * ((refw / stepx) / 2);
            y2 = minh ? minh + 2 * stepy : stepy * ((refh / stepy) / 2);
            break;
        default: x2 = refw, y2 = refh; break;
        }
        a.x2 = static_cast<uint16_t>(x2), a.y2 = static_cast<uint16_t>(y2);
        gui_area_zones_to_screen(st, page, n);
        return;
    }
    if (step) gui_area_zone_caption(st, page, i, "add");
    z.shown = z.drawn = 0;
    std::memset(&st->area->zone[i], 0, sizeof st->area->zone[i]);
    st->selection = Rect{0, 0, 0, 0};
    gui_area_invalidate(st, page);
}

void gui_area_zone_clear_all(AreaEditorState* st, HWND page) {
    const bool step = gui_area_has_step(st);
    for (int i = 0; i < gui_area_zone_count(st); i++) {
        st->zones[i].shown = st->zones[i].drawn = 0;
        if (st->area) std::memset(&st->area->zone[i], 0, sizeof st->area->zone[i]);
        if (step) gui_area_zone_caption(st, page, i, "add");
    }
    st->selection = Rect{0, 0, 0, 0};
    // Ends a running drag, so the release that follows stores nothing.
    st->pressed = 0;
    gui_area_invalidate(st, page);
}

void gui_area_on_press(AreaEditorState* st, HWND page, int x, int y) {
    if (gui_area_grid_mode(st))
        gui_area_grid_press(st, page, x, y);
    else
        gui_area_zone_press(st, x, y);
}

void gui_area_on_move(AreaEditorState* st, HWND page, int x, int y) {
    if (gui_area_grid_mode(st))
        gui_area_grid_move(st, page, x, y);
    else if (st->pressed)
        gui_area_zone_drag(st, page, x, y);
    else
        gui_area_zone_hover(st, x, y);
}

// For zones the result is 1 whenever a press was pending, even if no zone was stored.
int gui_area_on_release(AreaEditorState* st, HWND page) {
    return gui_area_grid_mode(st) ? gui_area_grid_release(st, page) : gui_area_zone_release(st, page);
}
