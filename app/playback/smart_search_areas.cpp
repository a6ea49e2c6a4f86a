// Smart-search areas: the per-channel rules, the request they become, the
// drawing of lines and regions, and the motion grid.
#include "app/playback/smart_search_areas.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_windows.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "message.h"
#include "outputs.h"
#include "shapes.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Keeps a smart-search rule per channel in g_playback_state.rules, lets the user draw it over a
// playback window, and writes it into the record search request. gui_playback_draw_begin loads
// either g_shape_input (line or region) or g_motion_grid (cells), and presses then edit that
// global until gui_playback_draw_end. Completing a line or region stores the rule, paints it,
// updates the request and refreshes the time bar, in that order, because the later steps read what
// the earlier ones wrote. Vertices are kept as fractions of the window, so a saved rule can be
// redrawn at another window size.
ShapeInput g_shape_input;
// gui_playback_grid_begin must run before gui_playback_grid_apply, which divides by the cell size
// that begin keeps at 1 or more.
MotionGridEdit g_motion_grid;

namespace {

// The corners run round the rectangle from the top left, so joining them in order gives a polygon
// that does not cross itself.
constexpr float kDefaultRule[4][2] = {{0.01f, 0.01f}, {0.99f, 0.01f}, {0.99f, 0.99f}, {0.01f, 0.99f}};
// Vertices start at slot byte 128 and take 8 bytes each, so ten of them end at 208, exactly where
// the grid cells begin. A larger limit would run into the grid's place.
constexpr int kMaxSlotVertices = 10;
constexpr int kGridRowBytes = 12;
// The 768 grid bytes from here reach 976, the full size of a rule slot.
constexpr int kSlotGrid = 208;
constexpr uint32_t kSmartSearchFlag = 1u << 4;
constexpr int kCursorArrow = 0;
constexpr int kCursorDraw = 2;
constexpr int kCursorBusy = 12;
constexpr int kHintTicks = 30;

// Rule codes of the record search.
enum { kCodeNone = 0, kCodeLine = 1, kCodeRegion = 2, kCodeWhole = 3, kCodeGrid = 4 };

// Copying bytes allows any offset in the slot, whatever the alignment of T.
template <class T>
void Put(uint8_t* slot, size_t offset, T value) {
    std::memcpy(slot + offset, &value, sizeof value);
}

bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

void UseCursor(int index) { SetCursorEx(GetSystemCursor(index), FALSE); }

// The channel index (0..95) shown in window 0..15, or -1.
int WindowChannel(int window) {
    // The window table holds channel numbers from 1, the rules are indexed from 0: entry 1 gives
    // index 0. An entry of 0 or one above PLAYBACK_RULES counts as no channel.
    if (window < 0 || window >= PLAYBACK_WINDOWS) return -1;
    const int n = g_playback_state.window_chans[window];
    return n >= 1 && n <= PLAYBACK_RULES ? n - 1 : -1;
}

// Goes further than gui_search_area_default, which leaves the grid cells alone: a reset also
// forgets the motion cells kept under another kind of rule.
void DefaultRule(SmartSearchRule* rule) {
    gui_search_area_default(rule);
    std::memset(rule->grid, 0, sizeof rule->grid);
}

// The channel's code and slot of the record search from its rule.
void RuleToRequest(const SmartSearchRule& rule, int c, RecordSearchRequest* out) {
    uint8_t* slot = out->rule_slot[c];
    // Clearing first keeps vertices or cells of an earlier kind out of the slot, since each branch
    // writes only its own part.
    std::memset(slot, 0, SEARCH_RULE_SLOT_SIZE);
    switch (rule.kind) {
    case SEARCH_RULE_GRID:
        out->rule_code[c] = kCodeGrid;
        std::memcpy(slot + kSlotGrid, rule.grid, GRID_BYTES);
        break;
    case SEARCH_RULE_LINE:
        out->rule_code[c] = kCodeLine;
        gui_search_rule_to_slot(slot, rule.count, rule.vertices, SEARCH_RULE_LINE);
        break;
    case SEARCH_RULE_REGION:
        out->rule_code[c] = kCodeRegion;
        gui_search_rule_to_slot(slot, rule.count, rule.vertices, SEARCH_RULE_REGION);
        break;
    case SEARCH_RULE_WHOLE:
        out->rule_code[c] = kCodeWhole;
        gui_search_rule_to_slot(slot, rule.count, rule.vertices, SEARCH_RULE_WHOLE);
        break;
    default:
        out->rule_code[c] = kCodeNone;
        break;
    }
}

// Applied to a fresh request and to the state's existing one alike. The flag is added to those
// already set, while the time span is overwritten with 0 up to the largest signed 32-bit value, so
// any narrower span set earlier is lost.
void SetSearchDefaults(RecordSearchRequest* r) {
    r->flags[0] |= kSmartSearchFlag;
    r->start = 0;
    r->end = 0x7FFFFFFF;
    r->record_type = 255;
}

// The normal bar's record rows under the busy cursor: a search of the
// recordings may take a while.
void RefreshTimeBar(HWND page, int output) {
    UseCursor(kCursorBusy);
    gui_playback_timebar_refresh(gui_playback_bar(page, PLAYBACK_BTBAR), output, 1, 1);
    UseCursor(kCursorArrow);
}

// ---- geometry of the shape check -----------------------------------------------

struct IPoint {
    int64_t x, y;
};

// Positive, negative or zero as b lies on one side of the line o-a, on the other, or on it. The
// 64-bit coordinates matter: products of two 16-bit pixel values can exceed 32 signed bits.
int64_t Cross(IPoint o, IPoint a, IPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Tests only the bounding box of a-b, so it is right only for a p already known to lie on the line
// through a and b. SegmentsMeet calls it only where the cross product is 0.
bool OnSegment(IPoint a, IPoint b, IPoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Segments a-b and c-d cross or touch.
bool SegmentsMeet(IPoint a, IPoint b, IPoint c, IPoint d) {
    // Reducing the cross products to signs keeps the multiplications below within -1..1; the raw
    // values could overflow 64 bits when multiplied.
    const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
    // Each segment has its ends strictly on opposite sides of the other: a proper crossing. The
    // return after it handles an end lying on the other segment, including overlapping segments on
    // one line.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

// ---- the motion grid's cells -----------------------------------------------------

uint32_t RowWord(const uint8_t* cells, int row) {
    // Only the first 4 of a row's 12 bytes are read, which is enough for the 22 columns. Going
    // through memcpy avoids any alignment demand on cells.
    uint32_t word = 0;
    std::memcpy(&word, cells + row * kGridRowBytes, sizeof word);
    return word;
}

void SetRowWord(uint8_t* cells, int row, uint32_t word) { std::memcpy(cells + row * kGridRowBytes, &word, sizeof word); }

// Cell (row, column) of the edited grid: the last row and column take the
// rest, rounded down to even pixels.
Rect CellRect(int row, int column) {
    const MotionGridEdit& g = g_motion_grid;
    const int x = g.grid.left + column * g.cell_width, y = g.grid.top + row * g.cell_height;
    int w = g.cell_width, h = g.cell_height;
    // With a grid 700 pixels wide, cell_width is 31 and column 21 starts at 651; the remaining 49
    // pixels are rounded down to a width of 48.
    if (column == GRID_COLUMNS - 1) w = (g.grid.right - x) & ~1;
    if (row == GRID_ROWS - 1) h = (g.grid.bottom - y) & ~1;
    return Rect{x, y, x + w, y + h};
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The rectangle of the start point and (x, y) clamped to the grid, both
// pixels included.
Rect DragRect(int x, int y) {
    const MotionGridEdit& g = g_motion_grid;
    // Only the moving point needs clamping, because gui_playback_grid_press accepts a start point
    // only inside the grid. Limiting to right - 1 means that the + 1 below never passes the grid's
    // exclusive edge.
    x = Clamp(x, g.grid.left, g.grid.right - 1);
    y = Clamp(y, g.grid.top, g.grid.bottom - 1);
    return Rect{std::min(x, g.start_x), std::min(y, g.start_y), std::max(x, g.start_x) + 1,
                std::max(y, g.start_y) + 1};
}

}  // namespace

// ---- rules --------------------------------------------------------------------

void gui_search_area_reset_all(void) {
    for (SmartSearchRule& rule : g_playback_state.rules) DefaultRule(&rule);
}

void gui_search_area_reset_window(int window) {
    const int c = WindowChannel(window);
    if (c >= 0) DefaultRule(&g_playback_state.rules[c]);
}

// Leaves rule->grid as it is; DefaultRule clears that in addition.
void gui_search_area_default(SmartSearchRule* rule) {
    if (!rule) return;
    rule->kind = SEARCH_RULE_WHOLE;
    rule->count = 4;
    std::memset(rule->vertices, 0, sizeof rule->vertices);
    std::memcpy(rule->vertices, kDefaultRule, sizeof kDefaultRule);
}

// The rule's grid cells are not touched, so a motion grid opened later still shows them. Unused
// vertices are zeroed, and a count above 10 is cut to 10.
void gui_search_area_store(const float (*vertices)[2], int count, int chanIndex, int kind) {
    if (!vertices || chanIndex < 0 || chanIndex >= PLAYBACK_WINDOWS) return;
    SmartSearchRule& rule = g_playback_state.rules[chanIndex];
    count = Clamp(count, 0, kMaxSlotVertices);
    rule.kind = kind;
    rule.count = count;
    std::memset(rule.vertices, 0, sizeof rule.vertices);
    std::memcpy(rule.vertices, vertices, sizeof(float[2]) * static_cast<size_t>(count));
}

// Vertices and count stay as they were, but with the kind changed gui_playback_draw_begin no
// longer offers them when a line or region is drawn.
void gui_search_area_store_grid(const uint8_t* cells, int chanIndex) {
    if (!cells || chanIndex < 0 || chanIndex >= PLAYBACK_RULES) return;
    SmartSearchRule& rule = g_playback_state.rules[chanIndex];
    rule.kind = SEARCH_RULE_GRID;
    std::memcpy(rule.grid, cells, GRID_BYTES);
}

// The payload is complete even when -1 is returned: the result tells only whether chanIndex was
// among the windows' channels. gui_search_area_apply relies on that and takes the whole payload in
// the -1 case.
int gui_search_request_from_rules(int chanIndex, RecordSearchRequest* payload) {
    if (!payload) return -1;
    std::memset(static_cast<void*>(payload), 0, sizeof *payload);
    bool shown = false;
    for (int i = 0; i < PLAYBACK_WINDOWS; i++) {
        const int c = WindowChannel(i);
        if (c < 0) continue;
        if (c == chanIndex) shown = true;
        // One bit per channel, 32 to a word: index 37 sets bit 5 of word 1. A channel shown in two
        // windows just sets the same bit and writes the same slot again.
        payload->channels.word[c / 32] |= 1u << (c % 32);
        RuleToRequest(g_playback_state.rules[c], c, payload);
    }
    SetSearchDefaults(payload);
    return shown ? 0 : -1;
}

int gui_search_area_apply(int chanIndex) {
    // Built on the heap: a search request is some 94 kB.
    auto built = std::make_unique<RecordSearchRequest>();
    RecordSearchRequest& search = g_playback_state.search;
    // An out-of-range chanIndex is never reported as shown, so the indexing in the else branch
    // happens only with a valid channel.
    if (gui_search_request_from_rules(chanIndex, built.get()) != 0) {
        search = *built;
    } else {
        // Only this channel's code, slot and bit are renewed; the other channels' entries in the
        // state's request stay as they were.
        search.rule_code[chanIndex] = built->rule_code[chanIndex];
        std::memcpy(search.rule_slot[chanIndex], built->rule_slot[chanIndex], SEARCH_RULE_SLOT_SIZE);
        search.channels.word[chanIndex / 32] |= 1u << (chanIndex % 32);
        SetSearchDefaults(&search);
    }
    g_playback_state.rules_reset = 0;
    return 0;
}

// Writes only the listed fields and leaves the other bytes alone, so the caller clears the slot
// beforehand, as RuleToRequest does. A whole-picture rule gets the same bytes as a region; only a
// line differs, at offsets 26 and 28.
void gui_search_rule_to_slot(uint8_t* slot, int count, const float (*vertices)[2], int type) {
    if (!slot) return;
    count = Clamp(count, 0, kMaxSlotVertices);
    slot[24] = 1;
    slot[25] = 1;
    slot[26] = type == SEARCH_RULE_LINE ? 0 : 1;
    slot[27] = 0;
    Put<int32_t>(slot, 28, type == SEARCH_RULE_LINE ? 1 : 8);
    slot[32] = 0;
    slot[33] = 1;
    slot[34] = 0;
    Put<int32_t>(slot, 40, 99);
    Put<int32_t>(slot, 60, 0);
    Put<int32_t>(slot, 124, count);
    for (int i = 0; i < count && vertices; i++) {
        // x and y alternate as floats: vertex 3 has its x at byte 152 and its y at byte 156.
        Put<float>(slot, 128 + 8 * i, vertices[i][0]);
        Put<float>(slot, 132 + 8 * i, vertices[i][1]);
    }
}

// ---- drawing --------------------------------------------------------------------

int gui_playback_draw_begin(HWND page, int window, int mode) {
    PlaybackState& s = g_playback_state;
    const int c = WindowChannel(window);
    if (c < 0 || mode < SEARCH_RULE_LINE || mode > SEARCH_RULE_GRID) return -1;
    const HWND toolbar = gui_playback_bar(page, PLAYBACK_TOOLBAR);
    gui_playback_toolbar_hide(toolbar);
    UseCursor(kCursorDraw);
    s.drawing_mode = mode;
    gui_playback_single_view(window, c);
    // The drawing covers the window: the single-window view would make it
    // the whole video area, and the rule is kept as fractions of the window.
    Rect area{};
    gui_playback_window_rect(&area, window, page);
    const SmartSearchRule& rule = s.rules[c];
    if (mode == SEARCH_RULE_GRID) {
        gui_playback_toolbar_motion_show(toolbar, 1);
        // The channel's cells, kept by its rule also under a line or region
        // drawn since: the grid opens as it was last searched.
        gui_playback_grid_begin(&area, rule.grid);
    } else {
        const int max = mode == SEARCH_RULE_LINE ? 2 : 4;
        // A saved shape is loaded only if it is of the kind now being drawn; otherwise drawing
        // starts empty. A saved line thus opens complete with 2 of 2 vertices, and the next press
        // starts a new one.
        if (rule.kind == mode)
            gui_playback_shape_begin(&area, std::min<int>(rule.count, max), max, rule.vertices);
        else
            gui_playback_shape_begin(&area, 0, max, nullptr);
    }
    Rect video{};
    gui_playback_video_area_rect(page, &video);
    mg_InvalidateRect(page, &video, TRUE);
    // The window travels in the high half of the parameter and the tick count in the low half:
    // window 3 gives 3 * 65536 + 30 = 196638.
    mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, PLAYBACK_CODE_EXIT_SPACE_DRAW,
                         static_cast<LPARAM>(window << 16 | kHintTicks));
    return 0;
}

void gui_playback_draw_end(HWND page) {
    PlaybackState& s = g_playback_state;
    // The mode has to be read before it is reset below, as only the grid has a drag to cancel and
    // a motion tool bar to hide.
    if (s.drawing_mode == SEARCH_RULE_GRID) {
        g_motion_grid.active = 0;
        gui_playback_toolbar_motion_show(gui_playback_bar(page, PLAYBACK_TOOLBAR), 0);
    }
    s.drawing_mode = 0;
    if (gui_window_valid(page)) {
        Rect video{};
        gui_playback_video_area_rect(page, &video);
        mg_InvalidateRect(page, &video, TRUE);
    }
    UseCursor(kCursorArrow);
}

// The tests run from cheap to costly, and the first that fails decides the code. Points beyond
// SHAPE_MAX_VERTICES are ignored.
int gui_playback_shape_check(const uint16_t* points, int count) {
    if (!points || count < 2) return -1;
    IPoint p[SHAPE_MAX_VERTICES];
    count = std::min<int>(count, SHAPE_MAX_VERTICES);
    for (int i = 0; i < count; i++) p[i] = IPoint{points[2 * i], points[2 * i + 1]};
    if (count == 2) return p[0].x == p[1].x && p[0].y == p[1].y ? PLAYBACK_CODE_LINE_RULE : 0;
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++)
            if (p[i].x == p[j].x && p[i].y == p[j].y) return PLAYBACK_CODE_REGION_STRAIGHT;
    int64_t area2 = 0;
    // The shoelace sum gives twice the signed area. The square (0,0), (10,0), (10,10), (0,10)
    // yields 0 + 100 + 100 + 0 = 200; the opposite direction gives -200, so only zero is special.
    for (int i = 0; i < count; i++) area2 += p[i].x * p[(i + 1) % count].y - p[(i + 1) % count].x * p[i].y;
    if (area2 == 0) {
        // A zero area is a polygon folded onto one line, or one whose halves
        // cancel (a figure eight, which crosses itself).
        for (int i = 2; i < count; i++)
            if (Cross(p[0], p[1], p[i]) != 0) return PLAYBACK_CODE_REGION_POLY;
        return PLAYBACK_CODE_REGION_STRAIGHT;
    }
    for (int i = 0; i < count; i++) {
        // Edge i runs from point i to the next one. Starting at i + 2 skips the following edge,
        // which shares a point and would always count as meeting. Four points leave two pairs to
        // test, edges 0 and 2 and edges 1 and 3; a triangle leaves none.
        for (int j = i + 2; j < count; j++) {
            if (i == 0 && j == count - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % count])) return PLAYBACK_CODE_REGION_POLY;
        }
    }
    return 0;
}

// Everything from an earlier shape is wiped. Without an area the rectangle stays empty, and
// gui_playback_shape_add_vertex then refuses every point.
void gui_playback_shape_begin(const Rect* area, int count, int max, const float (*vertices)[2]) {
    ShapeInput& s = g_shape_input;
    std::memset(&s, 0, sizeof s);
    if (area) s.area = *area;
    s.max_count = Clamp(max, 0, SHAPE_MAX_VERTICES);
    s.count = vertices ? Clamp(count, 0, s.max_count) : 0;
    if (s.count) std::memcpy(s.vertices, vertices, sizeof(float[2]) * static_cast<size_t>(s.count));
}

// A refused point changes nothing, so the user can press again elsewhere and keep the vertices
// drawn so far.
int gui_playback_shape_add_vertex(int x, int y) {
    ShapeInput& s = g_shape_input;
    if (!Contains(s.area, x, y)) return PLAYBACK_CODE_VERTICES;
    const int w = s.area.right - s.area.left, h = s.area.bottom - s.area.top;
    // Only the point that would complete the shape triggers the check, made on pixels relative to
    // the area with the new point appended. Earlier points are accepted unchecked.
    if (s.count + 1 == s.max_count) {
        uint16_t points[2 * SHAPE_MAX_VERTICES];
        for (int i = 0; i < s.count; i++) {
            points[2 * i] = static_cast<uint16_t>(s.vertices[i][0] * static_cast<float>(w));
            points[2 * i + 1] = static_cast<uint16_t>(s.vertices[i][1] * static_cast<float>(h));
        }
        points[2 * s.count] = static_cast<uint16_t>(x - s.area.left);
        points[2 * s.count + 1] = static_cast<uint16_t>(y - s.area.top);
        const int check = gui_playback_shape_check(points, s.count + 1);
        if (check != 0) return check;
    }
    // A press on a complete shape starts a new one with this point as its first vertex.
    if (s.count >= s.max_count) s.count = 0;
    if (s.count >= SHAPE_MAX_VERTICES) return PLAYBACK_CODE_VERTICES;
    // With the area's left edge at 20 and a width of 400, x = 100 is stored as 80 / 400 = 0.2. w
    // and h cannot be 0 here, because Contains rejects every point of an empty area.
    s.vertices[s.count][0] = static_cast<float>(x - s.area.left) / static_cast<float>(w);
    s.vertices[s.count][1] = static_cast<float>(y - s.area.top) / static_cast<float>(h);
    s.count++;
    return 0;
}

void gui_playback_draw_add_vertex(int output, HWND page, int x, int y, int window, const Rect* rect) {
    const int result = gui_playback_shape_add_vertex(x, y);
    if (result != 0) {
        mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, static_cast<WPARAM>(static_cast<uint32_t>(result)),
                             static_cast<LPARAM>(window << 16 | kHintTicks));
        return;
    }
    const ShapeInput& s = g_shape_input;
    if (s.count == s.max_count) {
        const int c = gui_playback_window_chan(-1, window, g_play_mode);
        if (window < 0 || window >= PLAYBACK_WINDOWS || c < 0 || c >= PLAYBACK_RULES) return;
        // Stored first because both following calls read the rule. The shape is painted straight
        // onto the page so that it is visible before the refresh, which may take long.
        gui_search_area_store(s.vertices, s.count, c, g_playback_state.drawing_mode);
        gui_playback_rule_draw(c, rect, page);
        gui_search_area_apply(c);
        RefreshTimeBar(page, output);
        return;
    }
    if (rect) mg_InvalidateRect(page, rect, TRUE);
}

void gui_playback_shape_draw(const ShapeInput* shape, HDC hdc, uint32_t pixel) {
    const ShapeInput& s = shape ? *shape : g_shape_input;
    const int count = Clamp(s.count, 0, SHAPE_MAX_VERTICES);
    if (!hdc || count == 0) return;
    const int w = s.area.right - s.area.left, h = s.area.bottom - s.area.top;
    uint16_t points[2 * SHAPE_MAX_VERTICES];
    for (int i = 0; i < count; i++) {
        // Fractions are scaled to the given area and cut to whole pixels: 0.5 of a width of 401
        // gives 200 from the left edge.
        points[2 * i] = static_cast<uint16_t>(s.area.left + static_cast<int>(static_cast<float>(w) * s.vertices[i][0]));
        points[2 * i + 1] = static_cast<uint16_t>(s.area.top + static_cast<int>(static_cast<float>(h) * s.vertices[i][1]));
    }
    // One vertex has no line to draw, so a small dot marks the first press.
    if (count == 1) {
        SetBrushColor(hdc, pixel);
        FillCircle(hdc, points[0], points[1], 2);
        return;
    }
    SetPenColor(hdc, pixel);
    if (s.max_count == 2)
        gui_draw_shape_points(points, count, hdc, 1, 0);
    else
        gui_draw_shape_points(points, count, hdc, 0, count == 4 ? 1 : 0);
}

namespace {

// A saved line or region as a shape over rect.
bool RuleShape(int chanIndex, const Rect* rect, ShapeInput* out) {
    if (chanIndex < 0 || chanIndex >= PLAYBACK_RULES || !rect) return false;
    const SmartSearchRule& rule = g_playback_state.rules[chanIndex];
    if ((rule.kind != SEARCH_RULE_LINE && rule.kind != SEARCH_RULE_REGION) || rule.count < 1) return false;
    std::memset(out, 0, sizeof *out);
    out->area = *rect;
    out->max_count = rule.kind == SEARCH_RULE_LINE ? 2 : 4;
    out->count = std::min<int>(rule.count, kMaxSlotVertices);
    std::memcpy(out->vertices, rule.vertices, sizeof(float[2]) * static_cast<size_t>(out->count));
    return true;
}

}  // namespace

void gui_playback_rule_draw(int chanIndex, const Rect* rect, HWND page) {
    ShapeInput shape;
    if (!gui_window_valid(page) || !RuleShape(chanIndex, rect, &shape)) return;
    HDC hdc = GetClientDC(page);
    if (!hdc) return;
    gui_playback_shape_draw(&shape, hdc, gui_look_pixel(COLOR_SEARCH_AREA));
    mg_ReleaseDC(hdc);
}

void gui_playback_paint_areas(HWND page, HDC hdc) {
    if (g_play_mode != PLAY_MODE_NORMAL || !hdc) return;
    const PlaybackState& s = g_playback_state;
    const uint32_t red = gui_look_pixel(COLOR_SEARCH_AREA);
    // While something is being drawn only that is painted; the saved rules of the windows reappear
    // once the drawing mode is back to 0.
    switch (s.drawing_mode) {
    case SEARCH_RULE_LINE:
    case SEARCH_RULE_REGION:
        gui_playback_shape_draw(nullptr, hdc, red);
        return;
    case SEARCH_RULE_GRID:
        gui_playback_grid_draw(red, hdc, red, nullptr);
        return;
    default:
        break;
    }
    const uint32_t green = gui_look_pixel(COLOR_SEARCH_RULE);
    for (int i = 0; i < PLAYBACK_WINDOWS; i++) {
        Rect r{};
        ShapeInput shape;
        gui_playback_window_rect(&r, i, page);
        // Windows without an area in the current view are skipped, as are those whose channel has
        // no line or region.
        if (mg_IsRectEmpty(&r) || !RuleShape(WindowChannel(i), &r, &shape)) continue;
        gui_playback_shape_draw(&shape, hdc, green);
    }
}

// ---- the motion grid ----------------------------------------------------------

void gui_playback_grid_begin(const Rect* rect, const uint8_t* cells) {
    MotionGridEdit& g = g_motion_grid;
    std::memset(&g, 0, sizeof g);
    if (rect) g.grid = *rect;
    g.rows = GRID_ROWS;
    g.columns = GRID_COLUMNS;
    // A grid narrower than its cells still gets one pixel per cell, so that
    // the cell arithmetic never divides by zero.
    g.cell_width = std::max(1, (g.grid.right - g.grid.left) / GRID_COLUMNS);
    g.cell_height = std::max(1, (g.grid.bottom - g.grid.top) / GRID_ROWS);
    if (cells) std::memcpy(g.cells, cells, GRID_BYTES);
}

int gui_playback_grid_cell(const uint8_t* cells, int row, int column) {
    if (!cells || row < 0 || row >= GRID_ROWS || column < 0 || column >= GRID_COLUMNS) return 0;
    return (RowWord(cells, row) >> column) & 1u;
}

// Points outside the grid count as free. The last row and column also take the pixels left over by
// the division, matching CellRect.
int gui_playback_grid_cell_free(int x, int y, const uint8_t* cells) {
    const MotionGridEdit& g = g_motion_grid;
    if (!Contains(g.grid, x, y)) return 1;
    const int column = std::min((x - g.grid.left) / g.cell_width, GRID_COLUMNS - 1);
    const int row = std::min((y - g.grid.top) / g.cell_height, GRID_ROWS - 1);
    return gui_playback_grid_cell(cells, row, column) ? 0 : 1;
}

void gui_playback_grid_press(HWND page, int x, int y) {
    MotionGridEdit& g = g_motion_grid;
    const HWND bar = gui_playback_sheet(page, PLAYBACK_TOOLBAR_MOTION);
    // A press on the visible motion tool bar must not start painting the cells beneath it.
    if (Visible(bar)) {
        Rect r{};
        mg_GetWindowRect(bar, &r);
        if (Contains(r, x, y)) return;
    }
    if (!Contains(g.grid, x, y)) return;
    g.active = 1;
    g.start_x = x;
    g.start_y = y;
    // The first cell decides the whole drag: starting on a free cell sets every touched cell,
    // starting on a set one clears them.
    g.mode = gui_playback_grid_cell_free(x, y, g.cells);
    g.drag = DragRect(x, y);
    mg_InvalidateRect(page, &g.drag, TRUE);
}

void gui_playback_grid_drag(int x, int y, HWND page) {
    MotionGridEdit& g = g_motion_grid;
    if (!g.active) return;
    const Rect next = DragRect(x, y);
    Rect pieces[4];
    // Only the difference is repainted: first the parts the drag rectangle left, then those it
    // newly covers. The unchanged middle is not redrawn, and g.drag may be replaced only after
    // both subtractions.
    int n = mg_SubtractRect(pieces, &g.drag, &next);
    for (int i = 0; i < n; i++) mg_InvalidateRect(page, &pieces[i], TRUE);
    n = mg_SubtractRect(pieces, &next, &g.drag);
    for (int i = 0; i < n; i++) mg_InvalidateRect(page, &pieces[i], TRUE);
    g.drag = next;
}

void gui_playback_grid_release(int x, int y, HWND page) {
    MotionGridEdit& g = g_motion_grid;
    if (!g.active) return;
    // Cleared before the repaint so that the drag rectangle is no longer filled; g.drag itself
    // stays valid for gui_playback_grid_apply.
    g.active = 0;
    g.drag = DragRect(x, y);
    gui_playback_grid_apply(g.mode);
    mg_InvalidateRect(page, &g.grid, TRUE);
}

void gui_playback_grid_apply(int mode) {
    MotionGridEdit& g = g_motion_grid;
    // Pixels past the last whole cell belong to the last row and column.
    const int c0 = Clamp((g.drag.left - g.grid.left) / g.cell_width, 0, GRID_COLUMNS - 1);
    // Rounds the exclusive right edge up to a cell boundary. With cells 30 wide and the grid at 0,
    // a drag from 45 to 91 gives c0 = 1 and c1 = 120 / 30 = 4, so columns 1 to 3 change. The lower
    // limit c0 + 1 ensures that at least one column is hit.
    const int c1 = Clamp((g.drag.right + g.cell_width - g.grid.left - 1) / g.cell_width, c0 + 1, GRID_COLUMNS);
    const int r0 = Clamp((g.drag.top - g.grid.top) / g.cell_height, 0, GRID_ROWS - 1);
    const int r1 = Clamp((g.drag.bottom + g.cell_height - g.grid.top - 1) / g.cell_height, r0 + 1, GRID_ROWS);
    uint32_t mask = 0;
    for (int j = c0; j < c1; j++) mask |= 1u << j;
    for (int i = r0; i < r1; i++) {
        const uint32_t word = RowWord(g.cells, i);
        // Bits outside the mask keep their value, so cells beside the drag are not affected.
        SetRowWord(g.cells, i, mode ? word | mask : word & ~mask);
    }
}

void gui_playback_grid_draw(uint32_t pen, HDC hdc, uint32_t brush, const uint8_t* fill) {
    const MotionGridEdit& g = g_motion_grid;
    if (!hdc) return;
    SetPenColor(hdc, pen);
    SetBrushColor(hdc, brush);
    for (int i = 0; i < GRID_ROWS; i++) {
        for (int j = 0; j < GRID_COLUMNS; j++) {
            if (!gui_playback_grid_cell(g.cells, i, j)) continue;
            Rect cell = CellRect(i, j);
            // Cells of a grid smaller than 22 by 18 pixels can lie beyond its edge, since each is
            // at least one pixel wide and high; they are cut off or skipped here.
            if (!mg_IntersectRect(&cell, &cell, &g.grid)) continue;
            // The outline takes inclusive corners while the cell's right and bottom are exclusive,
            // hence the - 1. FillBox below takes a width and height and needs no such correction.
            mg_Rectangle(hdc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
            if (fill && gui_playback_grid_cell(fill, i, j))
                FillBox(hdc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
        }
    }
    if (g.active) {
        Rect drag{};
        if (mg_IntersectRect(&drag, &g.drag, &g.grid))
            FillBox(hdc, drag.left, drag.top, drag.right - drag.left, drag.bottom - drag.top);
    }
}
