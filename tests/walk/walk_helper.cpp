// The walk's hand besides the one it shares: see walk.h.
#include "walk/walk.h"

#include <strings.h>

#include <cstdlib>
#include <vector>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "element_colors.h"
#include "item_list.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "month_calendar.h"
#include "outputs.h"
#include "property_sheet.h"
#include "scrollbar.h"
#include "soft_keyboard.h"
#include "time_spin.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/controls/month_calendar_internal.h"
#include "toolkit/controls/trackbar_internal.h"
#include "toolkit/controls/treeview_internal.h"
#include "toolkit/window/startup_steps.h"
#include "trackbar.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace walk {

namespace {

std::string Line(const char* word, Spot p) {
    return std::string(word) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

HWND ChildOfClass(HWND parent, const char* cls) {
    for (HWND c = GetNextChild(parent, 0); gui_window_valid(c); c = GetNextChild(parent, c))
        if (strcasecmp(mg_GetClassName(c), cls) == 0) return c;
    return HWND_INVALID;
}

// The shared GUI's pump, for the roads.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

HWND FocusOf(HWND window) {
    HWND at = window;
    for (HWND next = GetFocusChild(at); gui_window_valid(next); next = GetFocusChild(at)) at = next;
    return at;
}

}  // namespace

std::string DoubleClick(Spot p) { return Line("click", p) + Line("click", p); }
std::string Press(Spot p) { return Line("move", p) + "down left\n"; }
std::string Release() { return "up left\n"; }

std::string Drag(Spot from, Spot to) {
    std::string s = Press(from);
    for (int i = 1; i <= 4; i++) s += Move(Spot{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    return s + Release();
}

HWND Find(HWND root, const std::function<bool(HWND)>& test) {
    for (HWND c = GetNextChild(root, 0); gui_window_valid(c); c = GetNextChild(root, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        if (test(c)) return c;
        const HWND inner = Find(c, test);
        if (gui_window_valid(inner)) return inner;
    }
    return HWND_INVALID;
}

HWND FindClass(HWND root, const char* cls) {
    return Find(root, [cls](HWND c) { return strcasecmp(mg_GetClassName(c), cls) == 0; });
}

HWND Active() { return mg_GetActiveWindow(); }

HWND PopupOf(HWND combo) {
    // The picker, the time spin or the calendar before the list: a date-time
    // combo keeps a list that never shows beside its picker.
    for (const int id : {104, 103, 102, 101}) {
        const HWND c = mg_GetDlgItem(combo, id);
        if (gui_window_valid(c)) return c;
    }
    return HWND_INVALID;
}

int RowOf(HWND list, const std::string& text) {
    for (int i = 0, n = Rows(list); i < n; i++)
        if (RowText(list, i) == text) return i;
    return -1;
}

bool Checked(HWND button) { return mg_SendMessage(button, BUTTON_GETCHECK, 0, 0) != 0; }

namespace {

Spot KeyWhere(const std::function<bool(const SoftKey&)>& test) {
    const int index = GetIMEStatus(7);
    const Rect window = KeyboardRect();
    if (index < 0 || index >= SKB_COUNT || !g_SoftKeyboards[index]) return Spot{-1, -1};
    const SoftKeyWindow* keys = g_SoftKeyboards[index]->keyWin;
    for (int i = 0; keys && i < keys->count; i++)
        if (test(keys->keys[i])) {
            const Spot key = At(keys->keys[i].rc);
            return Spot{window.left + key.x, window.top + key.y};
        }
    return Spot{-1, -1};
}

}  // namespace

Spot KeyboardKey(char ch) {
    return KeyWhere([ch](const SoftKey& k) { return k.ch == ch; });
}

Spot KeyboardCodeKey(int code) {
    return KeyWhere([code](const SoftKey& k) { return k.code == code; });
}

Spot DayCell(HWND calendar, int day) {
    auto* d = reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(calendar));
    if (!d) return Spot{-1, -1};
    monthcal::Geometry g{};
    monthcal::ComputeGeometry(calendar, d, &g);
    const Spot cell = At(monthcal::DayCell(d, g, day));
    int x = cell.x, y = cell.y;
    mg_ClientToScreen(calendar, &x, &y);
    return Spot{x, y};
}

Spot NextMonthArrow(HWND calendar) {
    auto* d = reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(calendar));
    if (!d) return Spot{-1, -1};
    monthcal::Geometry g{};
    monthcal::ComputeGeometry(calendar, d, &g);
    if (g.nextMonth.right <= g.nextMonth.left) return Spot{-1, -1};
    const Spot arrow = At(g.nextMonth);
    int x = arrow.x, y = arrow.y;
    mg_ClientToScreen(calendar, &x, &y);
    return Spot{x, y};
}

Spot SpinArrow(HWND spin, int field, bool up) {
    const SpinTimeData* d = GetSpinTimeData(spin);
    if (!d || field >= d->fieldCount) return Spot{-1, -1};
    const Spot arrow = At(up ? d->fields[field].upRect : d->fields[field].downRect);
    int x = arrow.x, y = arrow.y;
    mg_ClientToScreen(spin, &x, &y);
    return Spot{x, y};
}

int SpinField(HWND spin, int field) {
    const SpinTimeData* d = GetSpinTimeData(spin);
    return d && field < d->fieldCount ? std::atoi(d->fields[field].text) : -1;
}

namespace {

ListViewRecord* ListRecord(HWND list) {
    return gui_window_valid(list) ? reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(list)) : nullptr;
}

const ListViewColumn* ListColumn(const ListViewRecord* rec, int column) {
    const ListViewColumn* c = rec->columnsFirst;
    for (int i = 0; c && i < column; i++) c = c->next;
    return c;
}

Spot ClientSpot(HWND window, int x, int y) {
    mg_ClientToScreen(window, &x, &y);
    return Spot{x, y};
}

}  // namespace

Spot ListCell(HWND list, int row, int column, double fx) {
    ListViewRecord* rec = ListRecord(list);
    const auto* r =
        reinterpret_cast<const ListViewRow*>(mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0));
    const ListViewColumn* c = rec ? ListColumn(rec, column) : nullptr;
    if (!r || !c || !r->item) return Spot{-1, -1};
    const ScrollData& sd = rec->sv.scrdata;
    const int top = scrollview_get_item_ypos(&rec->sv, r->item);
    return ClientSpot(list, sd.leftMargin + c->x + static_cast<int>(c->width * fx) - sd.nContX,
                      sd.topMargin + top + r->item->height / 2 - sd.nContY);
}

Spot ListHead(HWND list, int column, double fx) {
    ListViewRecord* rec = ListRecord(list);
    const ListViewColumn* c = rec ? ListColumn(rec, column) : nullptr;
    if (!c) return Spot{-1, -1};
    return ClientSpot(list,
                      rec->sv.scrdata.leftMargin + c->x + static_cast<int>(c->width * fx) - rec->sv.scrdata.nContX,
                      rec->headHeight / 2);
}

int ListHilight(HWND list) { return static_cast<int>(mg_SendMessage(list, ITEMVIEW_GETHILIGHTINDEX, 0, 0)); }

std::string ListText(HWND list, int row, int column) {
    char text[256] = "";
    ListViewSubItemInfo info{};
    info.nItem = row;
    info.subItem = column;
    info.pszText = text;
    if (mg_SendMessage(list, LISTVIEW_GETSUBITEMLEN, 0, reinterpret_cast<LPARAM>(&info)) >= LRESULT{sizeof text})
        return "";
    mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&info));
    return text;
}

bool ListChecked(HWND list, int row) {
    return mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, static_cast<WPARAM>(row), 0) == 1;
}

int ListScrolled(HWND list) {
    const ListViewRecord* rec = ListRecord(list);
    return rec ? rec->sv.scrdata.nContY : -1;
}

Spot TreeRow(HWND tree, const std::string& text) {
    TreeViewRecord* tv = TreeRecord(tree);
    const auto* node = reinterpret_cast<const TreeViewNode*>(
        mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (!tv || !node) return Spot{-1, -1};
    const int row = TreeNodePosition(tv, node) - 2 - static_cast<int>(tv->top);
    const int border = (GetWindowStyle(tree) & 0x00400000u) ? 2 : 0;
    const int h = static_cast<int>(tv->itemHeight);
    Rect client{};
    mg_GetClientRect(tree, &client);
    // Where the row is drawn.
    return ClientSpot(tree, client.right / 2, border + h / 2 + 15 + h * row);
}

std::string TreeSelected(HWND tree) {
    const LRESULT node = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
    char text[256] = "";
    if (node && mg_SendMessage(tree, TREEVIEW_GETTEXTLEN, static_cast<WPARAM>(node), 0) < LRESULT{sizeof text})
        mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(text));
    return text;
}

Spot TabOfPage(HWND sheet, int index) {
    const auto* d = reinterpret_cast<const PropSheetData*>(GetWindowAdditionalData2(sheet));
    if (!d) return Spot{-1, -1};
    const int arrow = IsCvbsOutput(g_CurOutput) ? 16 : GetWindowElementMetricsEx(sheet, WMM_SB_WIDTH);
    int x = d->overflow ? arrow : 0, i = 0;
    const PropSheetPage* first = d->overflow && d->firstShown ? d->firstShown : d->head;
    for (const PropSheetPage* p = d->head; p && p != first; p = p->next) i++;
    for (const PropSheetPage* p = first; p; p = p->next, i++) {
        if (i == index) return ClientSpot(sheet, x + p->width / 2, (d->rowTop + d->rowBottom) / 2);
        x += p->width;
    }
    return Spot{-1, -1};
}

namespace {

// The vertical bar: its rectangle on the screen and its arrows' size. It
// runs beside the client area, from its top to its bottom (above the
// horizontal bar when there is one).
Rect VerticalBar(HWND window, int* arrow) {
    Rect win = ScreenRect(window), client{};
    mg_GetClientRect(window, &client);
    int right = client.right, top = 0, bottom = client.bottom;
    mg_ClientToScreen(window, &right, &top);
    int left = 0;
    mg_ClientToScreen(window, &left, &bottom);
    *arrow = win.right - right;
    return Rect{right, top, win.right, bottom};
}

}  // namespace

Spot ScrollArrow(HWND window, bool down) {
    int arrow = 0;
    const Rect bar = VerticalBar(window, &arrow);
    return Spot{(bar.left + bar.right) / 2, down ? bar.bottom - arrow / 2 - 1 : bar.top + arrow / 2};
}

namespace {

// The thumb of the window's vertical bar: its top and length on the
// screen, false when the bar has no track or range.
bool Thumb(HWND window, Rect* bar, int* arrow, int* top, int* length) {
    *bar = VerticalBar(window, arrow);
    ScrollInfo info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    mg_GetScrollInfo(window, SB_VERT, &info);
    const int track = (bar->bottom - bar->top) - 2 * *arrow, range = info.nMax - info.nMin + 1;
    if (track <= 0 || range <= 0) return false;
    *length = info.nPage ? info.nPage * track / range : track / 4;
    *top = bar->top + *arrow + (info.nPos - info.nMin) * track / range;
    return true;
}

}  // namespace

Spot ScrollThumb(HWND window) {
    Rect bar{};
    int arrow = 0, top = 0, length = 0;
    if (!Thumb(window, &bar, &arrow, &top, &length)) return Spot{-1, -1};
    return Spot{(bar.left + bar.right) / 2, top + length / 2};
}

Spot ScrollTrackBelow(HWND window) {
    Rect bar{};
    int arrow = 0, top = 0, length = 0;
    if (!Thumb(window, &bar, &arrow, &top, &length)) return Spot{-1, -1};
    const int end = top + length, bottom = bar.bottom - arrow;
    return end + 2 < bottom ? Spot{(bar.left + bar.right) / 2, (end + bottom) / 2} : Spot{-1, -1};
}

int SliderPos(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETPOS, 0, 0)); }
int SliderMin(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETMIN, 0, 0)); }
int SliderMax(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETMAX, 0, 0)); }

Spot SliderThumb(HWND slider) {
    trackbar::Layout l{};
    const TrackBarData* d = trackbar::Data(slider);
    if (!d) return Spot{-1, -1};
    trackbar::TrackBarLayout(slider, d, &l);
    return ClientSpot(slider, (l.thumb.left + l.thumb.right) / 2, (l.thumb.top + l.thumb.bottom) / 2);
}

// The point a press turns into value: the class's own point-to-value rule
// turned round (the thumb's half width, or half height, at either end).
Spot SliderSpot(HWND slider, int value) {
    const TrackBarData* d = trackbar::Data(slider);
    if (!d || d->max <= d->min) return Spot{-1, -1};
    Rect c{};
    mg_GetClientRect(slider, &c);
    const double at = static_cast<double>(value - d->min) / (d->max - d->min);
    if (GetWindowStyle(slider) & TBS_VERTICAL) {
        const int h = trackbar::BitmapHeight(trackbar::ClassBitmap("trackbar_vslider"));
        const int e = c.bottom - h - c.top;
        return ClientSpot(slider, (c.left + c.right) / 2, c.bottom - c.top - h / 2 - static_cast<int>(at * e + 0.5));
    }
    const int w = trackbar::BitmapWidth(trackbar::ClassBitmap("trackbar_hslider"));
    const int e = c.right - w - c.left;
    return ClientSpot(slider, w / 2 + static_cast<int>(at * e + 0.5), (c.top + c.bottom) / 2);
}

std::vector<HWND> Sliders(HWND root) {
    std::vector<HWND> found;
    for (HWND c = GetNextChild(root, 0); gui_window_valid(c); c = GetNextChild(root, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        const DWORD style = GetWindowStyle(c);
        if (strcasecmp(mg_GetClassName(c), "trackbar") == 0) {
            if (!(style & (TBS_STRENGTH | TBS_CELLS | TBS_DAYBAR | TBS_DAYBAR_TOP | TBS_TIMELINE)) && Enabled(c))
                found.push_back(c);
            continue;
        }
        for (HWND inner : Sliders(c)) found.push_back(inner);
    }
    return found;
}

// ---- roads --------------------------------------------------------------

std::function<HWND()> MenuPage(int slot, SheetKey item) {
    return [slot, item]() -> HWND {
        const HWND page = TopPage(slot);
        const HWND tree = ChildOfClass(page, "TreeView"), sheet = ChildOfClass(page, "propsheet");
        if (!gui_window_valid(tree) || !gui_window_valid(sheet)) return HWND_INVALID;
        const LRESULT node = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0,
                                            reinterpret_cast<LPARAM>(gui_res_caption(item.section, item.name)));
        if (!node) return HWND_INVALID;
        // Twice: the first choice of a folded group's item unfolds the
        // group onto its first item, as a click on the group does.
        for (int i = 0; i < 2; i++) {
            mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
            Pumping::Pump();
        }
        SetFocusChild(tree);
        Pumping::Pump();
        return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
    };
}

HWND KeyTarget() { return FocusOf(mg_GetActiveWindow()); }

}  // namespace walk
