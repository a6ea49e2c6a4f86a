// A host thread with a recording window procedure, driven like the
// toolkit's host window: created by CreateWindowExW on its own thread,
// pumped with GetMessageW, ended by WM_CLOSE -> WM_DESTROY -> quit.
#pragma once

#include "win32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

struct Recorded {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class HostFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts the host thread with a window of the given outer size; the
    // window exists when this returns.
    void StartHost(int outerWidth = 1926, int outerHeight = 1108);
    // Closes the window (if still open) and waits for the host thread.
    void StopHost();

    // Waits up to 10 s until the predicate holds over the messages so far.
    bool WaitUntil(const std::function<bool(const std::vector<Recorded>&)>& done);
    bool WaitForMessage(UINT message, size_t count = 1);
    std::vector<Recorded> Messages(UINT first, UINT last);

    static HWND hwnd_;
    static std::mutex mutex_;
    static std::condition_variable changed_;
    static std::vector<Recorded> log_;
    static RECT firstPaint_;
    // Called by the host thread with each message once it is recorded; set
    // it before StartHost, clear it after StopHost.
    static std::function<void(UINT)> after_;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static DWORD HostThread(void* param);
    HANDLE thread_ = nullptr;
};
