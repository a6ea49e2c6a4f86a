// Lists that use their room: see list_room.h.
#include "support/list_room.h"

#include <strings.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "dialog.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "outputs.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/controls/treeview_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

bool ClassIs(HWND w, const char* name) {
    const char* cls = mg_GetClassName(w);
    return cls && strcasecmp(cls, name) == 0;
}

std::string Describe(HWND control) {
    char text[128] = "";
    mg_GetWindowText(control, text, sizeof text);
    std::ostringstream out;
    const char* cls = mg_GetClassName(control);
    out << (cls ? cls : "?") << " " << mg_GetDlgCtrlID(control) << " \"" << text << "\"";
    return out.str();
}

void Descendants(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetNextChild(parent, 0); c && c != HWND_INVALID; c = GetNextChild(parent, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        out.push_back(c);
        Descendants(c, out);
    }
}

bool InScrolledWindow(HWND c, HWND top) {
    for (HWND a = mg_GetParent(c); a && a != HWND_INVALID && a != top; a = mg_GetParent(a))
        if (ClassIs(a, "scrollwnd") || ClassIs(a, "scrollview")) return true;
    return false;
}

// The window's rectangle in its parent's client coordinates.
Rect Placed(HWND w) {
    Rect r{};
    mg_GetWindowRect(w, &r);
    return r;
}

// A page's margin under its controls: the grid's M on either screen.
int Margin() { return IsCvbsOutput(g_CurOutput) ? 9 : 24; }

// A list's rows: how many it holds, how high one is, how high its head is.
struct Rows {
    int count = 0, height = 0, head = 0;
};
bool RowsOf(HWND c, Rows* rows) {
    if (ClassIs(c, "ListView")) {
        const ListViewRecord* rec = LvRecord(c);
        if (!rec || !rec->root.firstChild) return false;
        rows->count = static_cast<int>(mg_SendMessage(c, LISTVIEW_GETITEMCOUNT, 0, 0));
        rows->height = static_cast<int>(rec->root.firstChild->height);
        rows->head = rec->headHeight;
        return rows->height > 0;
    }
    if (ClassIs(c, "listbox")) {
        rows->count = static_cast<int>(mg_SendMessage(c, LISTBOX_GETITEMCOUNT, 0, 0));
        rows->height = static_cast<int>(mg_SendMessage(c, LISTBOX_GETITEMHEIGHT, 0, 0));
        return rows->height > 0;
    }
    return false;
}

// A list whose rows run past its view, with room left empty under it on
// its page: down to the page's next row of controls (the first control whose
// top lies below the list, wherever across) or the page's margin.
void RowsInTheirRoom(HWND c, std::ostream& out) {
    Rows rows;
    if (!RowsOf(c, &rows)) return;
    Rect client{};
    mg_GetClientRect(c, &client);
    const int view = client.bottom - client.top - rows.head;
    if (view <= 0 || rows.count * rows.height <= view) return;
    const HWND parent = mg_GetParent(c);
    Rect page{};
    mg_GetClientRect(parent, &page);
    const Rect list = Placed(c);
    int limit = page.bottom - Margin();
    for (HWND s = GetNextChild(parent, 0); s && s != HWND_INVALID; s = GetNextChild(parent, s)) {
        if (s == c || !mg_IsWindowVisible(s)) continue;
        const Rect r = Placed(s);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        // The next row of the page, wherever across it starts.
        if (r.top >= list.bottom - 1) limit = std::min(limit, r.top - Margin() / 2);
        // A control over the list's columns that reaches lower holds it
        // (a frame it stands in): their room is that control's.
        else if (r.right > list.left && r.left < list.right && r.bottom > list.bottom) return;
    }
    const int empty = limit - list.bottom;
    if (empty >= 2 * rows.height)
        out << " " << Describe(c) << " scrolls " << rows.count << " rows in " << view / rows.height
            << " rows' height and leaves " << empty << " pixels (" << empty / rows.height
            << " rows) empty under it;";
}

// Tiles of a grid: a scrolled list of button containers and nothing else,
// the one size most of them share (a row of choices, or a delete button
// beside each row of a list, is no grid).
void TilesInTheirRoom(HWND holder, std::ostream& out) {
    const HWND parent = mg_GetParent(holder);
    const bool scrolled = ClassIs(holder, "scrollwnd") || ClassIs(holder, "scrollview") ||
                          (parent && parent != HWND_INVALID && (ClassIs(parent, "scrollwnd") || ClassIs(parent, "scrollview")));
    if (!scrolled) return;
    std::map<std::pair<int, int>, std::vector<Rect>> bySize;
    for (HWND t = GetNextChild(holder, 0); t && t != HWND_INVALID; t = GetNextChild(holder, t)) {
        if (!mg_IsWindowVisible(t)) continue;
        if (!ClassIs(t, "containerbts")) return;
        const Rect r = Placed(t);
        bySize[{r.right - r.left, r.bottom - r.top}].push_back(r);
    }
    const auto most = std::max_element(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
    });
    if (most == bySize.end() || most->second.size() < 2) return;
    const int w = most->first.first;
    std::vector<Rect> tiles = most->second;
    std::sort(tiles.begin(), tiles.end(), [](const Rect& a, const Rect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    // Rows by their top; the gap between tiles across a row, or down a
    // column where each row holds one.
    std::vector<std::vector<Rect>> grid;
    for (const Rect& r : tiles) {
        if (grid.empty() || r.top != grid.back().front().top) grid.emplace_back();
        grid.back().push_back(r);
    }
    if (grid.size() < 2 || w <= 0) return;
    int gap = -1;
    for (const auto& row : grid)
        for (size_t i = 1; i < row.size(); i++) gap = gap < 0 ? row[i].left - row[i - 1].right
                                                             : std::min(gap, row[i].left - row[i - 1].right);
    if (gap < 0) gap = grid[1].front().top - grid[0].front().bottom;
    gap = std::max(gap, 0);
    // The view is what shows of the holder: a scrolled window's view, not
    // its whole content.
    Rect view{};
    mg_GetClientRect(holder, &view);
    mg_ClientToScreen(holder, &view.left, &view.top);
    mg_ClientToScreen(holder, &view.right, &view.bottom);
    ClipRectToAncestors(holder, &view);
    const int width = view.right - view.left;
    const int fit = (width + gap) / (w + gap);
    const int laid = static_cast<int>(grid.front().size());
    if (laid < fit)
        out << " " << Describe(holder) << " lays " << laid << " of its " << tiles.size() << " tiles ("
            << w << " wide, " << gap << " apart) in a row where its " << width << "-pixel view takes " << fit
            << ";";
}

}  // namespace

namespace {

// A list (a list view, a list box, a tree) whose rows run past its view
// without a vertical scroll bar to reach them by.
void RowsReachable(HWND c, std::ostream& out) {
    int count = 0, shown = 0;
    if (ClassIs(c, "TreeView")) {
        const auto* tv = reinterpret_cast<const TreeViewRecord*>(GetWindowAdditionalData2(c));
        if (!tv) return;
        count = static_cast<int>(tv->visibleCount) - 1;  // the root has no row
        shown = static_cast<int>(tv->lines);
    } else {
        Rows rows;
        if (!RowsOf(c, &rows)) return;
        Rect client{};
        mg_GetClientRect(c, &client);
        count = rows.count;
        shown = (client.bottom - client.top - rows.head) / rows.height;
    }
    if (count <= shown) return;
    const ScrollBarInfo& bar = WinRecord(c)->vscroll;
    const bool usable = (GetWindowStyle(c) & STYLE_VSCROLL) && !(bar.status & (SBS_HIDE | SBS_DISABLED));
    if (!usable)
        out << " " << Describe(c) << " shows " << shown << " of its " << count << " rows without a scroll bar;";
}

}  // namespace

::testing::AssertionResult ListsReachTheirRows(HWND top, const SkipControl& skip) {
    std::vector<HWND> all{top};
    Descendants(top, all);
    std::ostringstream out;
    for (HWND c : all)
        if (!(skip && skip(c)) && (ClassIs(c, "ListView") || ClassIs(c, "listbox") || ClassIs(c, "TreeView")))
            RowsReachable(c, out);
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "lists whose rows cannot all be reached:" << bad;
}

::testing::AssertionResult ListsFillTheirRoom(HWND top, const SkipControl& skip) {
    std::vector<HWND> all{top};
    Descendants(top, all);
    std::ostringstream out;
    for (HWND c : all) {
        if (skip && skip(c)) continue;
        if ((ClassIs(c, "ListView") || ClassIs(c, "listbox")) && !InScrolledWindow(c, top)) RowsInTheirRoom(c, out);
        TilesInTheirRoom(c, out);
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "lists that leave their room empty:" << bad;
}
