// A main window created on a GUI thread of its own, which runs the window's
// message loop until the helper is destroyed. `populate` runs on that thread
// right after creation, to add controls or set scroll ranges; the handles
// it stores in `made` are kept in made_.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "message.h"
#include "window.h"

class MainWindowThread {
public:
    MainWindowThread(const MainWindowCreateInfo& info, const std::function<void(HWND, HWND* made)>& populate) {
        std::mutex lock;
        std::condition_variable created;
        bool ready = false;
        thread_ = std::thread([&] {
            MainWindowCreateInfo copy = info;
            main_ = CreateMainWindow(&copy);
            if (main_ != HWND_INVALID && populate) populate(main_, made_);
            {
                // Told under the lock: the constructor cannot return (and
                // take the three with it) before the notification is done.
                std::lock_guard<std::mutex> hold(lock);
                ready = true;
                created.notify_one();
            }
            if (main_ == HWND_INVALID) return;
            MessageRecord msg;
            while (mg_GetMessage(&msg, main_)) {
                if (msg.message == kStop && msg.hwnd == main_) break;
                mg_DispatchMessage(&msg);
            }
            DestroyMainWindow(main_);
            MainWindowThreadCleanup(main_);
        });
        std::unique_lock<std::mutex> wait(lock);
        created.wait(wait, [&] { return ready; });
    }
    ~MainWindowThread() {
        if (main_ != HWND_INVALID) mg_PostMessage(main_, kStop, 0, 0);
        thread_.join();
    }
    MainWindowThread(const MainWindowThread&) = delete;
    MainWindowThread& operator=(const MainWindowThread&) = delete;

    HWND main_ = HWND_INVALID;
    HWND made_[2] = {HWND_INVALID, HWND_INVALID};

private:
    // Posted by the destructor: ends the loop on the window's thread.
    static constexpr UINT kStop = 0x5100;
    std::thread thread_;
};
