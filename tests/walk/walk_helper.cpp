// The walk's hand, its readings and its runner: see walk.h.
#include "walk/walk.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "bubble_tip.h"
#include "button.h"
#include "clipbox.h"
#include "combobox.h"
#include "element_colors.h"
#include "host_tools.h"
#include "item_list.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "month_calendar.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "scrollbar.h"
#include "soft_keyboard.h"
#include "support/backend_fixture.h"
#include "time_spin.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/controls/month_calendar_internal.h"
#include "toolkit/controls/treeview_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/startup_steps.h"
#include "trackbar.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace walk {

namespace {

using Clock = std::chrono::steady_clock;

// The shared GUI's pump, for the roads.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
    using FrameGuiSuite::EndSheet;
    using FrameGuiSuite::InsideWhen;
    using FrameGuiSuite::Owner;
};

// How long a step may take to show its state: the event path is quick,
// but a sanitized build on a loaded machine is not.
constexpr auto kStepTime = std::chrono::seconds(15);
// Two presses closer than the toolkit's double-click time (300 ms) make a
// double click: a step that presses after the last step's press waits out
// the rest of that time first, as a hand does between two single clicks.
constexpr auto kClickApart = std::chrono::milliseconds(350);

std::string Line(const char* word, Spot p) { return std::string(word) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

bool Presses(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("click ", 0) == 0 || line.rfind("down ", 0) == 0) return true;
    return false;
}

HWND ChildOfClass(HWND parent, const char* cls) {
    for (HWND c = GetNextChild(parent, 0); gui_window_valid(c); c = GetNextChild(parent, c))
        if (strcasecmp(mg_GetClassName(c), cls) == 0) return c;
    return HWND_INVALID;
}

// The sheets open over the owner are ended, innermost first, and the
// timed hint closed: the full-screen window's loop then returns.
void EndAll() {
    if (gui_window_valid(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    for (HWND active = mg_GetActiveWindow(); gui_window_valid(active) && active != Pumping::Owner();) {
        if (!mg_EndDialog(active, 2)) break;
        const HWND next = mg_GetActiveWindow();
        if (next == active) break;
        active = next;
    }
    if (mg_IsWindow(g_allwin_hwnd)) Pumping::EndSheet(g_allwin_hwnd);
}

// A case being played: its steps and where it stands.
struct CaseRun {
    const Case* c = nullptr;
    Steps steps;
    size_t next = 0;
    bool done = false;
};

FixtureBackend* g_device = nullptr;

// When the hand last pressed, whichever case it was for: a case's first
// click may follow the last one's by less than the double-click time.
Clock::time_point g_lastPress{};

void Fail(const CaseRun& run, const Step& s) {
    const std::string shown = s.shown ? s.shown() : std::string("(not said)");
    ADD_FAILURE() << run.c->control << " on " << run.c->page << ", " << run.c->gesture << ": step "
                  << run.next + 1 << " never showed " << s.what << "; found " << shown;
}

void PlayStep(const std::shared_ptr<CaseRun>& run) {
    if (run->next >= run->steps.size()) {
        run->done = true;
        EndAll();
        return;
    }
    const Step& s = run->steps[run->next];
    std::string script = s.hand ? s.hand() : std::string();
    if (Presses(script)) {
        const auto since = Clock::now() - g_lastPress;
        if (since < kClickApart) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(kClickApart - since).count();
            script = "wait " + std::to_string(rest) + "\n" + script;
        }
    }
    if (!script.empty() && !HostPlayInputScriptText(script.c_str(), run->c->control)) {
        ADD_FAILURE() << run->c->control << " on " << run->c->page << ": the script of step " << run->next + 1
                      << " could not be played";
        EndAll();
        return;
    }
    const bool pressed = Presses(script);
    const auto deadline = Clock::now() + kStepTime;
    const size_t index = run->next;
    Pumping::InsideWhen(
        [run, index, deadline] {
            if (HostInputScriptPlaying()) return false;
            return run->steps[index].reached() || Clock::now() > deadline;
        },
        [run, index, pressed] {
            if (pressed) g_lastPress = Clock::now();
            const Step& step = run->steps[index];
            if (!step.reached()) {
                Fail(*run, step);
                EndAll();
                return;
            }
            run->next = index + 1;
            PlayStep(run);
        },
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(kStepTime).count()) + 60);
}

}  // namespace

// ---- where a hand goes --------------------------------------------------

Rect ScreenRect(HWND window) {
    Rect r{};
    mg_GetWindowRect(window, &r);
    const HWND parent = mg_GetParent(window);
    int x = r.left, y = r.top;
    if (gui_window_valid(parent)) mg_ClientToScreen(parent, &x, &y);
    return Rect{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

Spot At(const Rect& r, double fx, double fy) {
    return Spot{r.left + static_cast<int>((r.right - r.left) * fx), r.top + static_cast<int>((r.bottom - r.top) * fy)};
}

// ---- what a hand does ---------------------------------------------------

std::string Move(Spot p) { return Line("move", p); }
std::string Click(Spot p) { return Line("click", p); }
std::string DoubleClick(Spot p) { return Line("click", p) + Line("click", p); }
std::string Press(Spot p) { return Line("move", p) + "down left\n"; }
std::string Release() { return "up left\n"; }

std::string Drag(Spot from, Spot to) {
    std::string s = Press(from);
    for (int i = 1; i <= 4; i++)
        s += Move(Spot{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    return s + Release();
}

std::string Wheel(Spot p, int notches) { return Move(p) + "wheel " + std::to_string(notches) + "\n"; }

std::string Key(const char* name, int times) {
    std::string s;
    for (int i = 0; i < times; i++) s += std::string("key ") + name + "\n";
    return s;
}

std::string Type(const std::string& text) {
    std::string s;
    for (char ch : text) {
        if (ch == ' ')
            s += "key Space\n";
        else if (ch >= 'A' && ch <= 'Z')
            s += std::string("key Shift+") + static_cast<char>(ch - 'A' + 'a') + "\n";
        else
            s += std::string("key ") + ch + "\n";
    }
    return s;
}

// ---- what the program shows ---------------------------------------------

FixtureBackend& Device() { return *g_device; }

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

std::string Text(HWND window) {
    char text[256] = "";
    if (gui_window_valid(window)) mg_GetWindowText(window, text, sizeof text);
    return text;
}

HWND Ctrl(HWND page, int id) {
    const HWND c = gui_sheet_ctrl(page, id);
    return gui_window_valid(c) ? c : mg_GetDlgItem(page, id);
}

HWND Active() { return mg_GetActiveWindow(); }
bool Visible(HWND window) { return gui_window_valid(window) && mg_IsWindowVisible(window); }
bool Enabled(HWND window) { return gui_window_valid(window) && mg_IsWindowEnabled(window); }

HWND ListOf(HWND combo) {
    // The picker, the time spin or the calendar before the list: a date-time
    // combo keeps a list that never shows beside its picker.
    for (const int id : {104, 103, 102, 101}) {
        const HWND c = mg_GetDlgItem(combo, id);
        if (gui_window_valid(c)) return c;
    }
    return HWND_INVALID;
}

bool ListShown(HWND combo) { return Visible(ListOf(combo)); }

int RowAt(HWND list, Spot p) {
    int x = 0, y = 0;
    mg_ClientToScreen(list, &x, &y);
    const int h = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    const int count = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMCOUNT, 0, 0));
    Rect client{};
    mg_GetClientRect(list, &client);
    if (h <= 0 || p.y < y || p.y >= y + client.bottom || p.x < x || p.x >= x + client.right) return -1;
    const int row = top + (p.y - y) / h;
    return row < count ? row : -1;
}

Spot RowPoint(HWND list, int row) {
    int x = 0, y = 0;
    mg_ClientToScreen(list, &x, &y);
    Rect client{};
    mg_GetClientRect(list, &client);
    const int h = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    return Spot{x + client.right / 2, y + (row - top) * h + h / 2};
}

int Selected(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTBOX_GETSELECTED, 0, 0)); }
int Rows(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMCOUNT, 0, 0)); }

std::string RowText(HWND list, int row) {
    char text[256] = "";
    if (row >= 0 && mg_SendMessage(list, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(row), 0) < LRESULT{sizeof text})
        mg_SendMessage(list, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}

int RowOf(HWND list, const std::string& text) {
    for (int i = 0, n = Rows(list); i < n; i++)
        if (RowText(list, i) == text) return i;
    return -1;
}

bool Checked(HWND button) { return mg_SendMessage(button, BUTTON_GETCHECK, 0, 0) != 0; }

HWND FocusOf(HWND page) {
    HWND at = page;
    for (HWND next = GetFocusChild(at); gui_window_valid(next); next = GetFocusChild(at)) at = next;
    return at;
}

HWND KeyTarget() { return FocusOf(mg_GetActiveWindow()); }

bool KeyboardShown() { return Visible(g_ImeWindow); }

Rect KeyboardRect() {
    Rect r{};
    if (gui_window_valid(g_ImeWindow)) mg_GetWindowRect(g_ImeWindow, &r);
    return r;
}

Spot KeyboardKey(char ch) {
    const int index = GetIMEStatus(7);
    const Rect window = KeyboardRect();
    if (index < 0 || index >= SKB_COUNT || !g_SoftKeyboards[index]) return Spot{-1, -1};
    const SoftKeyWindow* keys = g_SoftKeyboards[index]->keyWin;
    for (int i = 0; keys && i < keys->count; i++)
        if (keys->keys[i].ch == ch) {
            const Spot key = At(keys->keys[i].rc);
            return Spot{window.left + key.x, window.top + key.y};
        }
    return Spot{-1, -1};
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
    const auto* r = reinterpret_cast<const ListViewRow*>(mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0));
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
    return ClientSpot(list, rec->sv.scrdata.leftMargin + c->x + static_cast<int>(c->width * fx) - rec->sv.scrdata.nContX,
                      rec->headHeight / 2);
}

int ListHilight(HWND list) { return static_cast<int>(mg_SendMessage(list, ITEMVIEW_GETHILIGHTINDEX, 0, 0)); }

std::string ListText(HWND list, int row, int column) {
    char text[256] = "";
    ListViewSubItemInfo info{};
    info.nItem = row;
    info.subItem = column;
    info.pszText = text;
    if (mg_SendMessage(list, LISTVIEW_GETSUBITEMLEN, 0, reinterpret_cast<LPARAM>(&info)) >= LRESULT{sizeof text}) return "";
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

Spot ScrollThumb(HWND window) {
    int arrow = 0;
    const Rect bar = VerticalBar(window, &arrow);
    ScrollInfo info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    mg_GetScrollInfo(window, SB_VERT, &info);
    const int track = (bar.bottom - bar.top) - 2 * arrow, range = info.nMax - info.nMin + 1;
    if (track <= 0 || range <= 0) return Spot{-1, -1};
    const int length = info.nPage ? info.nPage * track / range : track / 4;
    const int at = (info.nPos - info.nMin) * track / range;
    return Spot{(bar.left + bar.right) / 2, bar.top + arrow + at + length / 2};
}

int SliderPos(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETPOS, 0, 0)); }
int SliderMin(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETMIN, 0, 0)); }
int SliderMax(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETMAX, 0, 0)); }

Spot SliderThumb(HWND slider) {
    const int min = SliderMin(slider), max = SliderMax(slider);
    const double at = max > min ? static_cast<double>(SliderPos(slider) - min) / (max - min) : 0;
    return At(ScreenRect(slider), 0.1 + 0.8 * at);
}

// ---- roads --------------------------------------------------------------

HWND TopPage(int slot) {
    const int id = TOPBAR_PAGE_BUTTON + slot;
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
    Pumping::Pump();
    return static_cast<HWND>(mg_SendMessage(gui_sheet_ctrl(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE,
                                            static_cast<WPARAM>(slot), 0));
}

std::function<HWND()> MenuPage(int slot, SheetKey item) {
    return [slot, item]() -> HWND {
        const HWND page = TopPage(slot);
        const HWND tree = ChildOfClass(page, "TreeView"), sheet = ChildOfClass(page, "propsheet");
        if (!gui_window_valid(tree) || !gui_window_valid(sheet)) return HWND_INVALID;
        const LRESULT node =
            mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption(item.section, item.name)));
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

std::function<HWND()> TabOf(std::function<HWND()> road, int sheetId, int index) {
    return [road, sheetId, index]() -> HWND {
        const HWND page = road();
        const HWND sheet = Ctrl(page, sheetId);
        if (!gui_window_valid(sheet)) return HWND_INVALID;
        const int pages = static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETPAGECOUNT, 0, 0));
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index < 0 ? pages + index : index), 0);
        Pumping::Pump();
        return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
    };
}

// ---- the runner ---------------------------------------------------------

void WalkTest::SetUpTestSuite() {
    FrameGuiSuite::SetUpTestSuite();
    if (::testing::Test::HasFatalFailure()) return;
    if (StartSoftKeyboardThread() != HWND_INVALID) {
        mg_SendMessage(__mg_hwnd_desktop, MSG_IME_SETMODE, 4, 0);
        mg_SendMessage(__mg_hwnd_desktop, MSG_IME_SETMODE, 2, 1);
    }
    if (g_BubbleTipWindow == HWND_INVALID) CreateBubbleTipWindow();
    if (g_ClipBoxWindow == HWND_INVALID) CreateClipBoxWindow();
}

void WalkTest::TearDownTestSuite() {
    StopSoftKeyboardThread();
    if (g_BubbleTipWindow != HWND_INVALID) DestroyBubbleTipWindow();
    DestroyClipBoxWindow();
    FrameGuiSuite::TearDownTestSuite();
}

void WalkTest::SetUp() {
    FrameGuiSuite::SetUp();
    gui_mainmenu_pages_init();
}

void WalkTest::TearDown() {
    HostStopInputScript();
    g_login_user[0] = 0;
    FrameGuiSuite::TearDown();
}

void WalkTest::Play(std::initializer_list<Case> cases) {
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        UseScreenOf(output);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(IsCvbsOutput(output) ? "on the 720x576 screen: " : "on the 1920x1080 screen: ") +
                         c.control + " on " + c.page + ", " + c.gesture);
            PlayOnThisScreen(c);
        }
    }
    UseScreenOf(g_MainOutput);
}

void WalkTest::PlayOnThisScreen(const Case& c) {
    FixtureBackend backend;
    g_device = &backend;
    // Each case starts where the program starts: the live view's first
    // window chosen, the top bar shown, the pointer away from every field.
    g_preview_sel_window = 0;
    g_preview_sel_channel = 0;
    g_preview_frame = Rect{};
    g_preview_frame_channel = -1;
    g_cambar_window = -1;
    g_preview_first_show = 0;
    g_allwin_reopen_pending = 0;
    g_login_user[0] = 0;
    auto run = std::make_shared<CaseRun>();
    run->c = &c;
    Inside([run] {
        const HWND page = run->c->road();
        if (!gui_window_valid(page)) {
            ADD_FAILURE() << run->c->control << ": the road never reached " << run->c->page;
            EndAll();
            return;
        }
        run->steps = run->c->steps(page);
        PlayStep(run);
    });
    gui_allwin_open(Owner());
    HostStopInputScript();
    // A case that failed while its hand held the button lets go of it, so
    // that the next case's first press is a press.
    if (HostPlayInputScriptText("up left\n", "walk")) PumpUntil([] { return !HostInputScriptPlaying(); }, 10);
    Pump();
    EXPECT_TRUE(run->done || HasFailure()) << c.control << " on " << c.page << ": the walk ended before its last step";
    g_device = nullptr;
}

}  // namespace walk
