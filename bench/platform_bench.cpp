// Showing a full 1920x1080 frame on the host window: the copy from a DIB
// section into the window's picture on a drawing thread (none when the
// section is the window's lent picture), and the host thread's upload and
// present, against a plain memcpy of the same bytes.
#include "host_tools.h"
#include "win32.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/peer_ratio.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

HWND g_host = 0;
HANDLE g_ready = nullptr;

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

DWORD HostThread(void*) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = L"ZemGUI";
    RegisterClassW(&wc);
    g_host = CreateWindowExW(0, L"ZemGUI", L"ZemGUI", WS_VISIBLE | WS_CAPTION, 0, 0, 1926, 1108,
                             0, 0, nullptr, nullptr);
    SetEvent(g_ready);
    MSG msg;
    while (g_host && GetMessageW(&msg, 0, 0, 0)) DispatchMessageW(&msg);
    return 0;
}

// A top-down 32-bit picture of the whole screen.
BITMAPINFO FullFrameInfo() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

struct Frame {
    HDC dc = 0;
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
    Frame() {
        const BITMAPINFO info = FullFrameInfo();
        void* p = nullptr;
        bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        dc = CreateCompatibleDC(0);
        SelectObject(dc, bitmap);
    }
};

void BM_ShowFullFrame(benchmark::State& state) {
    static Frame frame;
    uint32_t colour = 0;
    for (auto _ : state) {
        frame.bits[0] = ++colour;
        HDC window = GetDC(g_host);
        BitBlt(window, 0, 0, kWidth, kHeight, frame.dc, 0, 0, SRCCOPY);
        ReleaseDC(g_host, window);
        if (!HostWaitShown(5000)) state.SkipWithError("frame not shown");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}
BENCHMARK(BM_ShowFullFrame)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same with the window's own picture lent to the section, as the
// screen's auxiliary buffer is: the copy to the same place copies nothing,
// and the frame is only shown.
void BM_ShowLentFullFrame(benchmark::State& state) {
    static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    BITMAPINFO info = FullFrameInfo();
    void* p = nullptr;
    HBITMAP lent = CreateWindowDIBSection(g_host, &info, &p, &lock);
    if (!lent) {
        state.SkipWithError("the window's picture cannot be lent");
        return;
    }
    auto* bits = static_cast<uint32_t*>(p);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, lent);
    uint32_t colour = 0;
    for (auto _ : state) {
        pthread_mutex_lock(&lock);
        bits[0] = ++colour;
        HDC window = GetDC(g_host);
        BitBlt(window, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
        ReleaseDC(g_host, window);
        pthread_mutex_unlock(&lock);
        if (!HostWaitShown(5000)) state.SkipWithError("frame not shown");
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(lent);
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}
BENCHMARK(BM_ShowLentFullFrame)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MemcpyFullFrame(benchmark::State& state) {
    std::vector<uint32_t> from(size_t(kWidth) * kHeight, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}
BENCHMARK(BM_MemcpyFullFrame)->Repetitions(5)->ReportAggregatesOnly(true);
NVR_PEER(BM_ShowFullFrame, BM_MemcpyFullFrame);
NVR_PEER(BM_ShowLentFullFrame, BM_MemcpyFullFrame);

}  // namespace

int main(int argc, char** argv) {
    g_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE host = CreateThread(nullptr, 0, HostThread, nullptr, 0, nullptr);
    WaitForMultipleObjects(1, &g_ready, FALSE, INFINITE);
    if (!g_host) {
        std::fprintf(stderr, "No host window\n");
        return 1;
    }
    const int result = peer_ratio::Main(argc, argv);
    PostMessageW(g_host, WM_CLOSE, 0, 0);
    WaitForMultipleObjects(1, &host, FALSE, INFINITE);
    CloseHandle(host);
    CloseHandle(g_ready);
    return result;
}
