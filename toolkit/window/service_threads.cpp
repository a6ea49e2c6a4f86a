// The service threads that start-up starts after "DesktopMain" and
// "TimerEntry": "EventLoop", "KeyLoop", "RefreshLoop" and "ScrolledLoop".
// Each names itself and posts its start semaphore as its first act; each
// sleeps on its stop semaphore, so shut-down ends and joins it at once
// ("EventLoop" waits on the input engine, which shut-down wakes).
#include <pthread.h>
#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "cursor.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "platform/host_tools.h"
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
// screen buffer lock and its blit lock, and the auxiliary buffer (the host
// window's picture, which the GUI threads draw into and show under the
// cursor lock) is written and shown under its own screen buffer lock, the
// cursor lock and its blit lock. Each band is scaled from the one buffer
// straight into the other, all of those locks held, in the order the
// drawings take them: the buffer locks (main first), the cursor lock, the
// blit locks (main first). Only what was drawn since the last frame is
// redone (a write straight into the host picture is covered again, as the
// whole frame would); with nothing drawn the frame costs nothing. The work
// goes in bands of rows, so the GUI threads wait on the locks one band at
// most. While the main buffer is the host picture itself there is nothing
// to copy: the pass only shows what was drawn, at the same moments.
struct RefreshState {
    RefreshScaler scaler;
    const uint8_t* auxPixels = nullptr;
    int auxW = 0, auxH = 0;
    bool whole = true;  // the whole picture is due
};

constexpr int kRefreshBandRows = 64;

bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// Widens into by r (an empty one leaves it).
void Unite(Rect& into, const Rect& r) {
    if (IsEmpty(r)) return;
    if (IsEmpty(into))
        into = r;
    else
        GetBoundRect(&into, &into, &r);
}

// The areas drawn since the last take, added to what the refresh already
// holds (taken while it waited for the drawing to pause).
struct Drawn {
    Rect main{0, 0, 0, 0}, other{0, 0, 0, 0};
    void Take() {
        Rect m, o;
        TakeScreenDrawn(&m, &o);
        Unite(main, m);
        Unite(other, o);
    }
    bool Any() const { return !IsEmpty(main) || !IsEmpty(other); }
};

void RefreshAuxOutput(RefreshState& st, Drawn& held) {
    GalSurface* screen = g_ScreenSurface;
    held.Take();
    const Rect drawn = held.main, other = held.other;
    held = Drawn{};
    if (!screen) return;
    // The main buffer changes (the host picture, then one of its own) only
    // with the buffer locks held.
    pthread_mutex_lock(&g_ScreenBufferMutex[0]);
    uint8_t* const mainPixels = screen->pixels;
    const bool shared = GalMainPictureIsHostPicture() != 0;
    pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
    if (!mainPixels || !screen->aux_pixels || screen->format->BytesPerPixel != 4) return;
    // A main buffer of its own is made as a copy of the host picture: only
    // a new host picture is shown whole.
    if (screen->aux_pixels != st.auxPixels || screen->aux_w != st.auxW || screen->aux_h != st.auxH) {
        st.auxPixels = screen->aux_pixels;
        st.auxW = screen->aux_w;
        st.auxH = screen->aux_h;
        st.whole = true;
    }
    if (st.scaler.Prepare(screen->w, screen->h, screen->aux_w, screen->aux_h) != 0) return;
    int x0 = 0, y0 = 0, x1 = st.scaler.width(), y1 = st.scaler.height();
    if (!st.whole) {
        Rect area{0, 0, 0, 0};
        if (!IsEmpty(drawn)) {
            st.scaler.TargetArea(drawn.left, drawn.top, drawn.right, drawn.bottom, &area.left, &area.top,
                                 &area.right, &area.bottom);
        }
        if (!IsEmpty(other)) {
            if (IsEmpty(area))
                area = other;
            else
                GetBoundRect(&area, &area, &other);
        }
        x0 = std::max(area.left, 0);
        y0 = std::max(area.top, 0);
        x1 = std::min(area.right, x1);
        y1 = std::min(area.bottom, y1);
    }
    if (x0 >= x1 || y0 >= y1) return;
    st.whole = false;
    RefreshBitmap src{screen->w, screen->h, static_cast<int>(screen->pitch), mainPixels};
    for (int y = y0; !shared && y < y1; y += kRefreshBandRows) {
        const int end = std::min(y + kRefreshBandRows, y1);
        pthread_mutex_lock(&g_ScreenBufferMutex[0]);
        pthread_mutex_lock(&g_ScreenBufferMutex[1]);
        pthread_mutex_lock(&g_CursorLock);
        pthread_mutex_lock(&g_ScreenBlitMutex[0]);
        pthread_mutex_lock(&g_ScreenBlitMutex[1]);
        st.scaler.ScaleArea(src, x0, y, x1, end,
                            screen->aux_pixels + static_cast<size_t>(y) * screen->aux_pitch + static_cast<size_t>(x0) * 4,
                            screen->aux_pitch);
        pthread_mutex_unlock(&g_ScreenBlitMutex[1]);
        pthread_mutex_unlock(&g_ScreenBlitMutex[0]);
        pthread_mutex_unlock(&g_CursorLock);
        pthread_mutex_unlock(&g_ScreenBufferMutex[1]);
        pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
    }
    pthread_mutex_lock(&g_ScreenBufferMutex[1]);
    pthread_mutex_lock(&g_CursorLock);
    UpdateGalSurfaceRect(screen, x0, y0, x1 - x0, y1 - y0);
    pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(&g_ScreenBufferMutex[1]);
}

// How long a new full-screen window's whole picture may wait for its
// drawing to pause.
constexpr int kWholeWaitMs = 30;
// How often the refresh looks for a full-screen window while there is none:
// every 100 ms, and while something draws as soon as the GUI threads have
// handled their messages (a new full-screen window draws as it appears),
// 10 ms after the drawing began at the latest and 1 ms at the soonest.
constexpr int kNoFullScreenLookMs = 100;
constexpr int kNoFullScreenDrawnLookMs = 10;
constexpr int kNoFullScreenLeastLookMs = 1;
// A whole picture is made once the GUI threads have handled their
// messages, or the drawing pauses this long, or kWholeWaitMs after it was
// due, so that a full-screen window that has just come up is shown painted
// rather than half done.
constexpr int kPaintPauseMs = 10;
// What a message started is shown as soon as every GUI thread waits for
// its next message: the drawing is done then, so a click's picture is on
// screen at once. A drawing from elsewhere, or a thread that stays busy,
// is shown once the drawing pauses this long.
constexpr int kDrawnPauseMs = 8;
// While the drawing goes on it is shown at least once a frame (60 Hz) and,
// so that a stream of small drawings costs no more than a frame rate's
// worth of passes, at most once every kLeastFrameGapMs.
constexpr int kFrameMs = 16;
// With nothing drawn the refresh looks for a new top window or host picture
// this often.
constexpr int kQuietLookMs = 5000;
constexpr int kLeastFrameGapMs = 8;

using Clock = std::chrono::steady_clock;

Clock::time_point LastDrawn() { return Clock::time_point(std::chrono::nanoseconds(LastScreenDrawnNs())); }

// Sleeps until `until`, or with untilIdle until no GUI thread is busy,
// unless the thread is asked to stop (false).
bool SleepUntil(ServiceThread* t, Clock::time_point until, bool untilIdle) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    return SleepScreenUntil(ns, untilIdle ? 1 : 0) || sem_trywait(&t->stop) != 0;
}

// Waits until every GUI thread waits for a message or the drawing has
// paused for `pause` (counted from the last drawing, by the clock: a
// drawing wakes nobody), but no sooner than `earliest` and no later than
// `latest`; false when the thread is to stop instead.
bool WaitForPause(ServiceThread* t, Clock::duration pause, Clock::time_point earliest, Clock::time_point latest) {
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= latest) return true;
        if (now < earliest) {
            if (!SleepUntil(t, earliest, false)) return false;
            continue;
        }
        if (GuiThreadsIdle()) return true;
        const Clock::time_point paused = LastDrawn() + pause;
        if (now >= paused) return true;
        if (!SleepUntil(t, std::min(paused, latest), true)) return false;
    }
}

// Waits for the pause before a whole picture; false when the thread is to
// stop instead.
bool WaitForPaintPause(ServiceThread* t) {
    const Clock::time_point now = Clock::now();
    if (!WaitForPause(t, std::chrono::milliseconds(kPaintPauseMs), now, now + std::chrono::milliseconds(kWholeWaitMs)))
        return false;
    TakeScreenDrawn(nullptr, nullptr);  // the whole picture covers it
    return true;
}

// Something was drawn at `first`: waits until the drawing pauses for
// kDrawnPauseMs, a frame after `first` at most, and no sooner than
// kLeastFrameGapMs after the last pass began (`shown`). What is drawn
// meanwhile gathers until the pass takes it. False when the thread is to
// stop instead.
bool WaitForDrawnPause(ServiceThread* t, Clock::time_point first, Clock::time_point shown) {
    using std::chrono::milliseconds;
    const Clock::time_point latest = first + milliseconds(kFrameMs);
    const Clock::time_point earliest = std::min(latest, shown + milliseconds(kLeastFrameGapMs));
    return WaitForPause(t, milliseconds(kDrawnPauseMs), earliest, latest);
}

// Taken around each mirror pass and by a hold, which then waits for the
// pass to end.
pthread_mutex_t g_MirrorHoldLock = PTHREAD_MUTEX_INITIALIZER;
std::atomic<bool> g_MirrorHeld{false};

// What an input script asks before it takes a picture: whether the host
// picture shows all that was drawn, which it does once a pass that began
// after the last drawing has ended, or while nothing is mirrored; and, with
// quietMs, whether the GUI threads wait for messages and nothing was drawn
// for that long.
std::atomic<bool> g_Mirroring{false};
std::atomic<bool> g_MirrorPassing{false};
std::atomic<int64_t> g_MirrorBeganNs{0};

bool MirrorSettled(int quietMs) {
    const int64_t drawn = LastScreenDrawnNs();
    if (quietMs > 0) {
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
        if (!GuiThreadsIdle() || now - drawn < int64_t{quietMs} * 1000000) return false;
    }
    if (!g_Mirroring.load()) return true;
    return !g_MirrorPassing.load() && g_MirrorBeganNs.load() >= drawn;
}

// One pass of the mirror unless it is held; whether it ran.
bool MirrorUnlessHeld(RefreshState& state, Drawn& held) {
    pthread_mutex_lock(&g_MirrorHoldLock);
    const bool run = !g_MirrorHeld;
    if (run) {
        g_MirrorPassing = true;
        g_MirrorBeganNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        RefreshAuxOutput(state, held);
        g_MirrorPassing = false;
    }
    pthread_mutex_unlock(&g_MirrorHoldLock);
    return run;
}

void RefreshLoopBody(ServiceThread* t) {
    using Clock = std::chrono::steady_clock;
    RefreshState state;
    Drawn held;
    Clock::time_point shown = Clock::now();
    for (;;) {
        HWND top = GetTopFullScreenWindow(g_CurOutput);
        const bool idle = top == __mg_hwnd_desktop || top == HWND_INVALID || g_MirrorHeld;
        g_Mirroring = !idle;
        if (idle) {
            state.whole = true;  // whatever was shown meanwhile is covered again
            held = Drawn{};
            TakeScreenDrawn(nullptr, nullptr);  // and so is whatever is drawn until then
            if (WaitScreenDrawn(kNoFullScreenLookMs)) {
                const Clock::time_point now = Clock::now();
                if (!WaitForPause(t, std::chrono::milliseconds(kNoFullScreenDrawnLookMs),
                                  now + std::chrono::milliseconds(kNoFullScreenLeastLookMs),
                                  now + std::chrono::milliseconds(kNoFullScreenDrawnLookMs)))
                    return;
            } else if (sem_trywait(&t->stop) == 0) {
                return;
            }
            continue;
        }
        if (state.whole && !WaitForPaintPause(t)) return;
        shown = Clock::now();
        if (!MirrorUnlessHeld(state, held)) {
            state.whole = true;
            continue;
        }
        // Nothing drawn meanwhile: sleep until something is (a few seconds
        // at most, for a change of the top window or of the host picture
        // that draws nothing).
        if (!WaitScreenDrawn(kQuietLookMs)) {
            if (sem_trywait(&t->stop) == 0) return;
            continue;
        }
        if (!WaitForDrawnPause(t, Clock::now(), shown)) return;
    }
}

void RefreshLoop(ServiceThread* t) {
    HostSetScriptSettled(MirrorSettled);
    RefreshLoopBody(t);
    g_Mirroring = false;
    HostSetScriptSettled(nullptr);
}

// Posted by WakeScrolledLoop: a scroll became active. Made on first use and
// kept for the process, since any thread may post it.
struct WakeSem {
    sem_t sem;
    WakeSem() { sem_init(&sem, 0, 0); }
};
sem_t* ScrollWake() {
    static WakeSem wake;
    return &wake.sem;
}

// Sleeps until a scroll becomes active (every start wakes it, and so does
// the stop request); false when the thread is to stop instead.
bool SleepUntilScrollActive(ServiceThread* t) {
    while (sem_wait(ScrollWake()) != 0 && errno == EINTR) {
    }
    while (sem_trywait(ScrollWake()) == 0) {
    }
    return sem_trywait(&t->stop) != 0;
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
        // No scroll going on: nothing to step until one starts.
        if (g_ScrollState.active == 0 && !SleepUntilScrollActive(t)) return;
        if (!Sleep(t, 50)) return;
    }
}

void WakeScrollWaiter() { sem_post(ScrollWake()); }

ServiceThread g_Threads[] = {
    {"EventLoop", EventLoop, WakeInputRound, false, {}, {}, {}, false},
    {"KeyLoop", KeyLoop, nullptr, true, {}, {}, {}, false},
    {"RefreshLoop", RefreshLoop, WakeScreenDrawnWaiter, false, {}, {}, {}, false},
    {"ScrolledLoop", ScrolledLoop, WakeScrollWaiter, false, {}, {}, {}, false},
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

void WakeScrolledLoop(void) { WakeScrollWaiter(); }

void HoldMainOutputMirror(int held) {
    pthread_mutex_lock(&g_MirrorHoldLock);
    g_MirrorHeld = held != 0;
    pthread_mutex_unlock(&g_MirrorHoldLock);
}

int GetServiceThreadStartOrder(const char** names, int max) {
    int n = g_StartCount < max ? g_StartCount : max;
    for (int i = 0; i < n; i++) names[i] = g_StartOrder[i];
    return n;
}
