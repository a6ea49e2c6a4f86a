// The service threads that start-up starts after "DesktopMain" and
// "TimerEntry": "EventLoop", "KeyLoop", "RefreshLoop" and "ScrolledLoop".
// Each names itself and posts its start semaphore as its first act; each
// sleeps on its stop semaphore, so shut-down ends and joins it at once
// ("EventLoop" waits on the input engine, which shut-down wakes).
#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "cursor.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "toolkit/window/refresh_scale.h"
#include "toolkit/window/service_threads.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"

namespace {

struct ServiceThread {
    const char* name;
    void (*body)(ServiceThread*);
    void (*wake)(void);  // ends a wait the thread may be in; null when it sleeps on stop
    bool endsAtOnce;     // only signals its start: joined as soon as it has
    pthread_t tid;
    sem_t started;
    sem_t stop;
    bool running;
};

void WaitSem(sem_t* sem) {
    while (sem_wait(sem) != 0 && errno == EINTR) {
    }
}

// Sleeps ms milliseconds; false when the thread was asked to stop instead.
bool Sleep(ServiceThread* t, long ms) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_nsec += ms * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    while (sem_timedwait(&t->stop, &until) != 0) {
        if (errno != EINTR) return true;
    }
    return false;
}

void* Trampoline(void* arg) {
    auto* t = static_cast<ServiceThread*>(arg);
    pthread_setname_np(pthread_self(), t->name);
    sem_post(&t->started);
    t->body(t);
    return nullptr;
}

void EventLoop(ServiceThread* t) {
    while (CollectInputRound(&t->stop)) {
    }
}

void KeyLoop(ServiceThread*) {}

// Shows the main output's picture, scaled, in the host window's picture.
// It draws the way every screen DC draws: the main buffer is read under its
// screen buffer lock, and the auxiliary buffer (the host window's picture,
// which the GUI threads draw into and show under the cursor lock) is written
// and shown under its own screen buffer lock, the cursor lock and its blit
// lock, in that order.
void RefreshAuxOutput(RefreshScaler& scaler) {
    GalSurface* screen = g_ScreenSurface;
    if (!screen || !screen->pixels || !screen->aux_pixels || screen->format->BytesPerPixel != 4) return;
    RefreshBitmap src{screen->w, screen->h, static_cast<int>(screen->pitch), screen->pixels};
    pthread_mutex_lock(&g_ScreenBufferMutex[0]);
    pthread_mutex_lock(&g_ScreenBlitMutex[0]);
    int result = scaler.ScaleRows(src, screen->aux_w, screen->aux_h);
    pthread_mutex_unlock(&g_ScreenBlitMutex[0]);
    pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
    if (result != 0) return;
    pthread_mutex_lock(&g_ScreenBufferMutex[1]);
    pthread_mutex_lock(&g_CursorLock);
    pthread_mutex_lock(&g_ScreenBlitMutex[1]);
    scaler.ScaleColumns(screen->aux_pixels, static_cast<int>(screen->aux_pitch));
    pthread_mutex_unlock(&g_ScreenBlitMutex[1]);
    UpdateGalSurfaceRect(screen, 0, 0, screen->aux_w, screen->aux_h);
    pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(&g_ScreenBufferMutex[1]);
}

void RefreshLoop(ServiceThread* t) {
    RefreshScaler scaler;  // its buffers last from frame to frame
    if (!Sleep(t, 100)) return;
    for (;;) {
        HWND top = GetTopFullScreenWindow(g_CurOutput);
        if (top == __mg_hwnd_desktop || top == HWND_INVALID) {
            if (!Sleep(t, 100)) return;
            continue;
        }
        RefreshAuxOutput(scaler);
        if (!Sleep(t, 30)) return;
    }
}

void ScrolledLoop(ServiceThread* t) {
    g_ScrollState.position = 0;
    g_ScrollState.active = 0;
    g_ScrollState.busy = 0;
    g_ScrollState.started = 0;
    g_ScrollState.target = HWND_INVALID;
    for (;;) {
        HWND target = g_ScrollState.target;
        if (g_FastScrollPending == 0 && g_ScrollState.active == 1 && g_ScrollState.busy == 0 &&
            target != HWND_INVALID && target != 0) {
            mg_SendNotifyMessage(target, MSG_SCROLL_STEP, 0, 0);
        }
        if (!Sleep(t, 50)) return;
    }
}

ServiceThread g_Threads[] = {
    {"EventLoop", EventLoop, WakeInputRound, false, {}, {}, {}, false},
    {"KeyLoop", KeyLoop, nullptr, true, {}, {}, {}, false},
    {"RefreshLoop", RefreshLoop, nullptr, false, {}, {}, {}, false},
    {"ScrolledLoop", ScrolledLoop, nullptr, false, {}, {}, {}, false},
};

int g_StartCount;
const char* g_StartOrder[8];

void NoteStarted(const char* name) {
    if (g_StartCount < 8) g_StartOrder[g_StartCount++] = name;
}

bool StartOne(ServiceThread* t) {
    sem_init(&t->started, 0, 0);
    sem_init(&t->stop, 0, 0);
    if (pthread_create(&t->tid, nullptr, Trampoline, t) != 0) {
        sem_destroy(&t->started);
        sem_destroy(&t->stop);
        return false;
    }
    WaitSem(&t->started);
    NoteStarted(t->name);
    if (t->endsAtOnce) {
        // Nothing waits for it later: a thread that has ended but is never
        // joined would stay behind until the process ends.
        pthread_join(t->tid, nullptr);
        sem_destroy(&t->started);
        sem_destroy(&t->stop);
        return true;
    }
    t->running = true;
    return true;
}

void StopOne(ServiceThread* t) {
    if (!t->running) return;
    sem_post(&t->stop);
    if (t->wake) t->wake();
    pthread_join(t->tid, nullptr);
    sem_destroy(&t->started);
    sem_destroy(&t->stop);
    t->running = false;
}

}  // namespace

int StartServiceThreads(void) {
    g_StartCount = 0;
    if (!StartDesktopThread()) return 0;
    NoteStarted("DesktopMain");
    if (!StartTimerThread()) {
        StopServiceThreads();
        return 0;
    }
    NoteStarted("TimerEntry");
    for (ServiceThread& t : g_Threads) {
        if (!StartOne(&t)) {
            StopServiceThreads();
            return 0;
        }
    }
    return 1;
}

void StopServiceThreads(void) {
    for (int i = static_cast<int>(sizeof g_Threads / sizeof g_Threads[0]) - 1; i >= 0; i--) StopOne(&g_Threads[i]);
    StopTimerThread();
    StopDesktopThread();
}

int GetServiceThreadStartOrder(const char** names, int max) {
    int n = g_StartCount < max ? g_StartCount : max;
    for (int i = 0; i < n; i++) names[i] = g_StartOrder[i];
    return n;
}
