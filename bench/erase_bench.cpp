// Erasing a scroll window of picture tiles, as a page of camera tiles does
// when it is shown: the scroll window, its content and fifteen tiles over
// it invalidated whole, with the erase that runs at once. Beside it as the
// peer: one fill of the scroll window's client area, the least an erase of
// it can cost. Runs the whole GUI offscreen from build/ (the configuration
// names the resource tree as "../guiRes").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/peer_ratio.h"
#include "container.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "gui.h"
#include "input_hook.h"
#include "message.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr int kW = 1560, kH = 860, kTileW = 284, kTileH = 266, kTiles = 15;

LRESULT PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

// The GUI, a main window and on it the scroll window with its tiles, made
// once for the process.
struct Page {
    HWND main = HWND_INVALID, grid = HWND_INVALID;
    bool ok = false;
    Page() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (InitGUI() != 0) return;
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "erase";
        info.MainWindowProc = PageProc;
        info.rx = 1920;
        info.by = 1080;
        main = CreateMainWindow(&info);
        if (main == HWND_INVALID) return;
        grid = mg_CreateWindowEx("scrollwnd", "", STYLE_VISIBLE | SCROLLED_VSCROLLBAR, 0, 1, 20, 80, kW, kH, main, 0);
        if (grid == HWND_INVALID) return;
        std::vector<CtrlTemplate> tiles;
        for (int i = 0; i < kTiles; ++i)
            tiles.push_back({"button", STYLE_VISIBLE, (i % 5) * 300, (i / 5) * 290, kTileW, kTileH, 100 + i, "", 0,
                             EXSTYLE_TRANSPARENT});
        mg_SendMessage(grid, SCROLLWND_ADDCTRLS, tiles.size(), reinterpret_cast<LPARAM>(tiles.data()));
        Pump();
        ok = true;
    }
    // Paints what is waiting, so that each erase starts from a painted page.
    void Pump() const {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
};

Page& ThePage() {
    static Page page;
    return page;
}

void BM_EraseScrollWindowOfTiles(benchmark::State& state) {
    Page& page = ThePage();
    if (!page.ok) {
        state.SkipWithError("no GUI");
        return;
    }
    for (auto _ : state) {
        mg_InvalidateRect(page.grid, nullptr, TRUE);
        state.PauseTiming();
        page.Pump();
        state.ResumeTiming();
    }
}

void BM_OneFillOfTheScrollWindow(benchmark::State& state) {
    Page& page = ThePage();
    if (!page.ok) {
        state.SkipWithError("no GUI");
        return;
    }
    for (auto _ : state) {
        const HDC hdc = GetClientDC(page.grid);
        SetBrushColor(hdc, GetWindowBkColor(page.grid));
        FillBox(hdc, 0, 0, kW, kH);
        mg_ReleaseDC(hdc);
    }
}

}  // namespace

BENCHMARK(BM_EraseScrollWindowOfTiles);
BENCHMARK(BM_OneFillOfTheScrollWindow);
NVR_PEER(BM_EraseScrollWindowOfTiles, BM_OneFillOfTheScrollWindow);

NVR_PEER_MAIN();
