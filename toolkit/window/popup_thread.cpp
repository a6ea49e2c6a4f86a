/*
 * Runs a window's creation and message loop on one new thread while the starter blocks on a
 * semaphore. The handle returns through a record on the starter's stack, so the thread touches
 * that record only before posting. Stopping posts a close message, then joins the thread once its
 * loop and cleanup finish.
 */
#include "toolkit/window/popup_thread.h"

#include <semaphore.h>

#include <cerrno>

#include "message.h"
#include "keyboard_layout.h"
#include "window.h"

namespace {

// On the starter's stack until the thread has posted started.
struct StartRecord {
    sem_t started;
    PopupCreateProc create;
    bool translate;
    const char* name;
    HWND hwnd;
};

void* PopupThreadMain(void* arg) {
    auto* start = static_cast<StartRecord*>(arg);
    if (start->name) pthread_setname_np(pthread_self(), start->name);
    // Copied now because the loop needs it after the record is gone.
    const bool translate = start->translate;
    HWND hwnd = start->create();
    start->hwnd = hwnd;
    sem_post(&start->started);  // the record is gone after this
    if (hwnd == HWND_INVALID) return nullptr;
    MessageRecord msg;
    while (mg_GetMessage(&msg, hwnd)) {
        if (translate) mg_TranslateMessage(&msg);
        mg_DispatchMessage(&msg);
    }
    MainWindowThreadCleanup(hwnd);
    return nullptr;
}

}  // namespace

HWND StartPopupThread(pthread_t* thread, PopupCreateProc create, bool translate, const char* name) {
    StartRecord start{};
    if (sem_init(&start.started, 0, 0) != 0) return HWND_INVALID;
    start.create = create;
    start.translate = translate;
    start.name = name;
    start.hwnd = HWND_INVALID;
    if (pthread_create(thread, nullptr, PopupThreadMain, &start) != 0) {
        sem_destroy(&start.started);
        return HWND_INVALID;
    }
    // A signal can interrupt the wait; returning then would destroy the record while the thread
    // still uses it.
    while (sem_wait(&start.started) != 0 && errno == EINTR) {
    }
    sem_destroy(&start.started);
    // Without a window the thread ends by itself, so this join cannot wait on a message loop.
    if (start.hwnd == HWND_INVALID) pthread_join(*thread, nullptr);
    return start.hwnd;
}

void StopPopupThread(pthread_t thread, HWND hwnd) {
    mg_PostMessage(hwnd, MSG_CLOSE, 0, 0);  // refused once the window closed by itself
    pthread_join(thread, nullptr);
}
