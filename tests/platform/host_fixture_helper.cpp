/*
 * Runs a real window on its own thread and lets the test thread follow what it receives. StartHost
 * clears the record, starts the thread and waits for its event; Proc then logs each message under
 * mutex_ and signals changed_, on which WaitUntil sleeps. The state is static because the window
 * procedure has no fixture object to reach, so one host can run at a time.
 */
#include "host_fixture_helper.h"

HWND HostFixture::hwnd_ = 0;
std::mutex HostFixture::mutex_;
std::condition_variable HostFixture::changed_;
std::vector<Recorded> HostFixture::log_;
RECT HostFixture::firstPaint_{};
std::function<void(UINT)> HostFixture::after_;

namespace {
// Lives on StartHost's stack, so the host thread must not touch it after setting ready.
struct HostStart {
    int width, height;
    HANDLE ready;
};
}  // namespace

LRESULT HostFixture::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    // Painting begins before the lock so that the update rectangle is known when the message is
    // logged.
    if (message == WM_PAINT) BeginPaint(hwnd, &ps);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(Recorded{message, wParam, lParam});
        if (message == WM_PAINT && firstPaint_.right == 0) firstPaint_ = ps.rcPaint;
    }
    changed_.notify_all();
    // Called without mutex_, so the hook may itself read the log; while it blocks, the host thread
    // handles nothing else.
    if (after_) after_(message);
    switch (message) {
    case WM_PAINT: EndPaint(hwnd, &ps); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

DWORD HostFixture::HostThread(void* param) {
    auto* start = static_cast<HostStart*>(param);
    // The class is registered once per process, however often StartHost runs, as a second
    // registration of the name would fail.
    static ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"ZemGUI";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    HWND hwnd = CreateWindowExW(0, L"ZemGUI", L"ZemGUI",
                                WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                start->width, start->height, 0, 0, GetModuleHandleW(nullptr),
                                nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hwnd_ = hwnd;
    }
    // Set even when creation failed, so that StartHost fails on the zero hwnd_ at once instead of
    // timing out.
    SetEvent(start->ready);
    if (!hwnd) return DWORD(-1);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return DWORD(msg.wParam);
}

void HostFixture::StartHost(int outerWidth, int outerHeight) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.clear();
        hwnd_ = 0;
        firstPaint_ = RECT{};
    }
    HostStart start{outerWidth, outerHeight, CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    thread_ = CreateThread(nullptr, 0, HostThread, &start, 0, nullptr);
    ASSERT_NE(thread_, nullptr);
    ASSERT_EQ(WaitForMultipleObjects(1, &start.ready, FALSE, 10000), WAIT_OBJECT_0);
    CloseHandle(start.ready);
    ASSERT_NE(hwnd_, 0u);
}

void HostFixture::StopHost() {
    // Lets TearDown follow a test that has already stopped the host.
    if (!thread_) return;
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForMultipleObjects(1, &thread_, FALSE, 10000), WAIT_OBJECT_0);
    CloseHandle(thread_);
    thread_ = nullptr;
}

void HostFixture::TearDown() { StopHost(); }

bool HostFixture::WaitUntil(const std::function<bool(const std::vector<Recorded>&)>& done) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate runs with mutex_ held, so it must not call Messages, which would lock it
    // again.
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return done(log_); });
}

bool HostFixture::WaitForMessage(UINT message, size_t count) {
    return WaitUntil([&](const std::vector<Recorded>& log) {
        size_t n = 0;
        for (const Recorded& r : log) n += r.message == message;
        return n >= count;
    });
}

std::vector<Recorded> HostFixture::Messages(UINT first, UINT last) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Recorded> out;
    for (const Recorded& r : log_)
        if (r.message >= first && r.message <= last) out.push_back(r);
    return out;
}
