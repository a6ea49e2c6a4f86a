// One scroll step of a long list, drawn: a list view (the log's, the users'
// and the disks' lists) and a list box, scrolled to their last rows and
// stepped one row up and down again, each step painted at once. The peer
// is the same list with 1,000 rows, so ours ÷ peer is what a step costs at
// n rows against 1,000: flat is 1.
//
// Runs offscreen from build/ (the configuration names the resource tree as
// "../guiRes").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/peer_ratio.h"
#include "control_class.h"
#include "gui.h"
#include "listbox.h"
#include "listview.h"
#include "paint.h"
#include "window.h"
#include "window_show_move.h"
#include "scrollbar.h"
#include "toolkit/window/window_internal.h"

namespace {

LRESULT PlainMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

struct Screen {
    HWND main = HWND_INVALID;
    Screen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (InitGUI() != 0) return;
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "lists";
        info.MainWindowProc = PlainMainProc;
        info.rx = 1200;
        info.by = 800;
        main = CreateMainWindow(&info);
        Pump();
    }
    void Pump() const {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

// A list view of three columns and n rows of log-like texts. Rows are
// added in reverse order, each right after the first (number 1), so that
// making a long list costs no walk to its end.
HWND MakeListView(int n) {
    Screen& s = TheScreen();
    HWND lv = mg_CreateWindowEx("ListView", "", 0, 0, 300, 10, 10, 900, 600, s.main, 0);
    if (lv == HWND_INVALID) return lv;
    const char* titles[] = {"No.", "Time", "Event"};
    for (int c = 0; c < 3; ++c) {
        ListViewColumnInfo column{c, c == 2 ? 500 : 150, const_cast<char*>(titles[c]), 0, 0, nullptr, 0};
        mg_SendMessage(lv, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    }
    mg_SendMessage(lv, LISTVIEW_FREEZE, TRUE, 0);
    auto add = [lv](int i) {
        ListViewItemInfo item{i == 0 ? 0 : 1, 30, static_cast<DWORD_PTR>(i), 0};
        auto row = static_cast<WPARAM>(mg_SendMessage(lv, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)));
        char text[3][48];
        std::snprintf(text[0], sizeof text[0], "%d", i + 1);
        std::snprintf(text[1], sizeof text[1], "2026-12-14 %02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
        std::snprintf(text[2], sizeof text[2], "Motion detection on camera %d", i % 64 + 1);
        for (int c = 0; c < 3; ++c) {
            ListViewSubItemInfo cell{};
            cell.subItem = c;
            cell.pszText = text[c];
            mg_SendMessage(lv, LISTVIEW_FILLSUBITEM, row, reinterpret_cast<LPARAM>(&cell));
        }
    };
    add(0);
    for (int i = n - 1; i >= 1; --i) add(i);
    mg_SendMessage(lv, LISTVIEW_FREEZE, FALSE, 0);
    mg_SendMessage(lv, MSG_VSCROLL, SB_THUMBPOSITION, 1 << 30);
    s.Pump();
    return lv;
}

HWND MakeListBox(int n) {
    Screen& s = TheScreen();
    HWND lb = mg_CreateWindowEx("listbox", "", 0, 0, 301, 10, 10, 400, 600, s.main, 0);
    if (lb == HWND_INVALID) return lb;
    char text[48];
    for (int i = 0; i < n; ++i) {
        std::snprintf(text, sizeof text, "Disk %d", i + 1);
        mg_SendMessage(lb, LISTBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
    }
    mg_SendMessage(lb, MSG_VSCROLL, SB_THUMBPOSITION, 1 << 30);
    s.Pump();
    return lb;
}

// Each list is made once, on its first run, and kept for the later ones.
template <HWND (*Make)(int)>
HWND Kept(int n) {
    static std::map<int, HWND> lists;
    auto it = lists.find(n);
    if (it == lists.end()) it = lists.emplace(n, Make(n)).first;
    return it->second;
}

// One step up and one down, each painted, per iteration.
void StepAndPaint(benchmark::State& state, HWND list) {
    if (list == HWND_INVALID) {
        state.SkipWithError("no list");
        return;
    }
    // Only the list stepped shows: the others are kept hidden.
    mg_ShowWindow(list, MG_SW_SHOW);
    UpdateWindowNow(list);
    for (auto _ : state) {
        mg_SendMessage(list, MSG_VSCROLL, SB_LINEUP, 0);
        UpdateWindowNow(list);
        mg_SendMessage(list, MSG_VSCROLL, SB_LINEDOWN, 0);
        UpdateWindowNow(list);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    mg_ShowWindow(list, MG_SW_HIDE);
    TheScreen().Pump();
}

void BM_ListViewScrollStep(benchmark::State& state) { StepAndPaint(state, Kept<MakeListView>(int(state.range(0)))); }
BENCHMARK(BM_ListViewScrollStep)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ListViewScrollStepAt1000(benchmark::State& state) { StepAndPaint(state, Kept<MakeListView>(1000)); }
BENCHMARK(BM_ListViewScrollStepAt1000)->Arg(1000)->Arg(10000)->Arg(100000);
NVR_PEER(BM_ListViewScrollStep, BM_ListViewScrollStepAt1000);

void BM_ListBoxScrollStep(benchmark::State& state) { StepAndPaint(state, Kept<MakeListBox>(int(state.range(0)))); }
BENCHMARK(BM_ListBoxScrollStep)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ListBoxScrollStepAt1000(benchmark::State& state) { StepAndPaint(state, Kept<MakeListBox>(1000)); }
BENCHMARK(BM_ListBoxScrollStepAt1000)->Arg(1000)->Arg(10000)->Arg(100000);
NVR_PEER(BM_ListBoxScrollStep, BM_ListBoxScrollStepAt1000);

}  // namespace

NVR_PEER_MAIN();
