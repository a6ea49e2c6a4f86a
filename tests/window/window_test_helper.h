// Window records and GUI threads for the window-system tests, built the way
// window creation builds them: the first main window of a thread creates the
// thread's queue, later ones share it.
#pragma once

#include <gtest/gtest.h>
#include <semaphore.h>

#include <functional>
#include <thread>

#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"

// Records of shown windows (STYLE_VISIBLE), linked as the toolkit links them.
HWND NewMainWindow(WNDPROC proc);
// Frees the record, and the thread's queue when this window created it.
void FreeMainWindow(HWND hwnd);
HWND NewControl(HWND parent, WNDPROC proc);
void FreeControl(HWND hwnd);
// Marks the window's whole client area as needing paint, or as painted.
void SetNeedsPaint(HWND hwnd, bool dirty);
// Spins (yielding) until the queue holds a waiting synchronous send.
void WaitForPendingSend(MessageQueue* queue);

// A thread map for each test, and no timer left behind.
class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A counting semaphore for handing turns between threads.
class Signal {
public:
    Signal() { sem_init(&sem_, 0, 0); }
    ~Signal() { sem_destroy(&sem_); }
    void Post() { sem_post(&sem_); }
    void Wait() {
        while (sem_wait(&sem_) != 0) {
        }
    }

private:
    sem_t sem_;
};
