// The pattern engine of the unlock sheets. The sheets run on the main
// thread, one at a time, so the engine keeps one state.
#include "app/frame/pattern_engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "static.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"

// Turns pointer input on a sheet into an ordered list of grid nodes and draws the lines between
// them. gui_pattern_init comes first, since hit tests need the boxes it reads and picture changes
// need its binding. A press starts tracking, moves append nodes and invalidate the changed box,
// and the resulting paint redraws the lines from g_pattern. Release drops the loose line but keeps
// the nodes, so gui_pattern_text can still read them until the timer or gui_pattern_reset clears
// them.
PatternNode g_pattern_nodes[PATTERN_NODES];
PatternState g_pattern;

namespace {

constexpr int kGrow = 4;  // invalidated boxes take in the 4-pixel line

// Both pictures are held by pointer, so the bitmaps must outlive the binding.
struct Binding {
    HWND sheet = HWND_INVALID;
    int firstId = 0;
    const Bitmap* normal = nullptr;
    const Bitmap* drawn = nullptr;
};
Binding g_bound;

// Only the first length entries count; the zeros behind them would otherwise read as node 0.
bool Drawn(int node) {
    return std::find(g_pattern.nodes, g_pattern.nodes + g_pattern.length, node) != g_pattern.nodes + g_pattern.length;
}

int NodeAt(int x, int y) {
    for (const PatternNode& n : g_pattern_nodes)
        if (x >= n.left && x < n.right && y >= n.top && y < n.bottom) return n.index;
    return -1;
}

// Callers check for space and duplicates; nothing is checked here.
void Append(int node) {
    g_pattern.nodes[g_pattern.length++] = node;
    gui_ctrl_send(g_bound.sheet, g_bound.firstId + node, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(g_bound.drawn), 0);
}

// The box of two points, grown to take in the line's width.
Rect Span(int x1, int y1, int x2, int y2) {
    // Taking min and max makes the direction irrelevant: (100, 50) to (40, 90) gives left 36, top
    // 46, right 104, bottom 94.
    return Rect{std::min(x1, x2) - kGrow, std::min(y1, y2) - kGrow, std::max(x1, x2) + kGrow, std::max(y1, y2) + kGrow};
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect HitBox(int node) {
    const PatternNode& n = g_pattern_nodes[node];
    return Rect{n.left, n.top, n.right, n.bottom};
}

void Invalidate(const Rect& box) { mg_InvalidateRect(g_bound.sheet, &box, TRUE); }

// Needs a non-empty pattern: with length 0 the index would be -1.
const PatternNode& Last() { return g_pattern_nodes[g_pattern.nodes[g_pattern.length - 1]]; }

}  // namespace

void gui_pattern_init(HWND sheet, int firstId, const Bitmap* normal, const Bitmap* drawn) {
    g_bound = Binding{sheet, firstId, normal, drawn};
    gui_pattern_node_boxes(sheet, firstId);
    gui_pattern_nodes_normal(sheet, firstId);
}

void gui_pattern_node_boxes(HWND sheet, int firstId) {
    for (int i = 0; i < PATTERN_NODES; i++) {
        Rect r{};
        const HWND node = gui_sheet_ctrl(sheet, firstId + i);
        // A missing control leaves r at zero, so its box gets left 4 and right -4 and no point can
        // hit it.
        if (gui_window_valid(node)) mg_GetWindowRect(node, &r);
        g_pattern_nodes[i] = PatternNode{i,
                                         (r.left + r.right) / 2,
                                         (r.top + r.bottom) / 2,
                                         r.left + PATTERN_HIT_INSET,
                                         r.top + PATTERN_HIT_INSET,
                                         r.right - PATTERN_HIT_INSET,
                                         r.bottom - PATTERN_HIT_INSET};
    }
}

void gui_pattern_nodes_normal(HWND sheet, int firstId) {
    for (int i = 0; i < PATTERN_NODES; i++)
        gui_ctrl_send(sheet, firstId + i, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(g_bound.normal), 0);
}

void gui_pattern_add_node(int x, int y) {
    if (!g_pattern.tracking || g_pattern.length >= PATTERN_NODES) return;
    const int node = NodeAt(x, y);
    if (node < 0 || Drawn(node)) return;
    if (g_pattern.length > 0) {
        const int last = g_pattern.nodes[g_pattern.length - 1];
        // A node midway between two others has the mean of their indexes, so an odd sum rules one
        // out. The mean alone is not enough: 0 and 2 give 1, which lies between them, but 0 and 4
        // give 2, a corner off the line. The centres decide, with one pixel of tolerance for the
        // halves lost in integer division.
        if ((last + node) % 2 == 0) {
            const int middle = (last + node) / 2;
            const PatternNode &a = g_pattern_nodes[last], &b = g_pattern_nodes[node], &m = g_pattern_nodes[middle];
            const int mx = (a.cx + b.cx) / 2, my = (a.cy + b.cy) / 2;
            if (std::abs(m.cx - mx) <= 1 && std::abs(m.cy - my) <= 1 && !Drawn(middle)) Append(middle);
        }
    }
    // The list cannot overflow even when two nodes are added: both are undrawn and distinct, so at
    // most seven were in it before.
    Append(node);
}

void gui_pattern_track_start(int x, int y) {
    g_pattern.x = x;
    g_pattern.y = y;
    g_pattern.tracking = 1;
    // A new drawing counts its moves afresh: moves left over from the last
    // one would make where the line follows the hand depend on that drawing.
    g_pattern.moves = 0;
    // Nodes already in the list stay, and drawing goes on from them unless gui_pattern_reset ran
    // before.
    gui_pattern_add_node(x, y);
    if (g_pattern.length) Invalidate(Span(Last().cx, Last().cy, x, y));
}

void gui_pattern_track_move(int x, int y) {
    if (!g_pattern.tracking) return;
    // Pointers report many small moves; one in PATTERN_MOVE_STEP is enough
    // to follow the hand and keeps the repainting light.
    if (++g_pattern.moves < PATTERN_MOVE_STEP) return;
    g_pattern.moves = 0;
    const int oldX = g_pattern.x, oldY = g_pattern.y;
    // Taken before the add, because the old loose line ended at this node and must be erased from
    // there even when a new node becomes the last.
    const int previous = g_pattern.length ? g_pattern.nodes[g_pattern.length - 1] : -1;
    g_pattern.x = x;
    g_pattern.y = y;
    gui_pattern_add_node(x, y);
    if (!g_pattern.length) return;
    Rect box = Span(oldX, oldY, x, y);
    if (previous >= 0) box = Union(box, HitBox(previous));
    box = Union(box, HitBox(g_pattern.nodes[g_pattern.length - 1]));
    // Hit boxes lie 4 pixels inside their controls, so growing by 4 brings in the whole picture of
    // both nodes. A node passed over lies between them and is covered too.
    box = Rect{box.left - kGrow, box.top - kGrow, box.right + kGrow, box.bottom + kGrow};
    g_pattern.dirty = box;
    Invalidate(box);
}

void gui_pattern_track_end(void) {
    // Cleared before the repaint so that gui_pattern_paint leaves out the loose line. The stored x
    // and y are those of the last handled move, which is where that line was drawn to.
    g_pattern.tracking = 0;
    if (!g_pattern.length) return;
    g_pattern.dirty = Span(Last().cx, Last().cy, g_pattern.x, g_pattern.y);
    Invalidate(g_pattern.dirty);
}

void gui_pattern_paint(HDC hdc) {
    if (!hdc || !g_pattern.length) return;
    // The paint DC is clipped to all that was invalidated since the last
    // paint; the last box alone would leave out the segments of moves whose
    // repaints merged into this one.
    g_pattern.dirty = Rect{};
    SetPenColor(hdc, gui_look_pixel(COLOR_PATTERN_LINE));
    for (int i = 1; i < g_pattern.length; i++) {
        const PatternNode &a = g_pattern_nodes[g_pattern.nodes[i - 1]], &b = g_pattern_nodes[g_pattern.nodes[i]];
        DrawWideLine(hdc, a.cx, a.cy, b.cx, b.cy);
    }
    if (g_pattern.tracking) DrawWideLine(hdc, Last().cx, Last().cy, g_pattern.x, g_pattern.y);
}

// Changes the state only: the pictures and the screen stay as they are until the caller restores
// and invalidates them, as gui_pattern_on_timer does.
void gui_pattern_reset(void) {
    std::memset(g_pattern.nodes, 0, sizeof g_pattern.nodes);
    g_pattern.length = 0;
    g_pattern.tracking = 0;
}

void gui_pattern_on_timer(HWND sheet, int firstId, int timerId, int finished) {
    if (timerId != PATTERN_TIMER) return;
    // A timer repeats until killed, so this makes it a single pause.
    mg_KillTimer(sheet, PATTERN_TIMER);
    if (!g_pattern.length) return;
    if (finished) {
        // The nodes are not cleared on this path, so the pattern stays readable while the sheet
        // closes.
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        return;
    }
    gui_pattern_reset();
    gui_pattern_nodes_normal(sheet, firstId);
    const Rect area = gui_pattern_area_rect();
    mg_InvalidateRect(sheet, &area, TRUE);
}

Rect gui_pattern_area_rect(void) {
    const PatternNode &first = g_pattern_nodes[0], &last = g_pattern_nodes[PATTERN_NODES - 1];
    return Rect{first.left, first.top, last.right, last.bottom};
}

void gui_pattern_text(char out[PATTERN_TEXT_SIZE]) {
    std::memset(out, 0, PATTERN_TEXT_SIZE);
    // Nodes 0, 4, 8 become "159"; the bound keeps the last byte zero.
    for (int i = 0; i < g_pattern.length && i < PATTERN_TEXT_SIZE - 1; i++)
        out[i] = static_cast<char>('1' + g_pattern.nodes[i]);
}
