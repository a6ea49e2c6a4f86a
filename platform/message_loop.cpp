// Per-thread message queues and the host thread's message loop: posted
// messages, host input turned from SDL events into window messages, and
// WM_PAINT when a window needs painting.
#include "platform_internal.h"

#include <chrono>

namespace platform {
namespace {

thread_local std::shared_ptr<ThreadQueue> t_queue;

DWORD Now() {
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = Now();
    GetCursorPos(&m.pt);
    return m;
}

// Points travel as two 16-bit halves, y above x, as Windows packs them.
LPARAM PackPoint(LONG x, LONG y) { return LPARAM((uint32_t(uint16_t(y)) << 16) | uint16_t(x)); }

WPARAM MouseKeys() {
    WPARAM keys = 0;
    if (KeyIsDown(0x01)) keys |= MK_LBUTTON;
    if (KeyIsDown(0x02)) keys |= MK_RBUTTON;
    if (KeyIsDown(0x04)) keys |= MK_MBUTTON;
    if (KeyIsDown(0x10)) keys |= MK_SHIFT;
    if (KeyIsDown(0x11)) keys |= MK_CONTROL;
    return keys;
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (m.message == WM_QUIT) return true;
    if (hwnd && m.hwnd != hwnd) return false;
    return (lo == 0 && hi == 0) || (m.message >= lo && m.message <= hi);
}

// The window of this thread an SDL event is about (0: its first window).
std::shared_ptr<HostWindow> TargetWindow(uint32_t sdlId, ThreadQueue& q) {
    if (sdlId == 0) {
        auto all = WindowsOf(&q);
        return all.empty() ? nullptr : all.front();
    }
    auto w = FindHostWindowBySdlId(sdlId);
    return w && w->owner.get() == &q ? w : nullptr;
}

bool Inside(const HostWindow& w, int x, int y) {
    return x >= 0 && y >= 0 && x < w.width && y < w.height;
}

void QueueInput(ThreadQueue& q, const HostWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
    q.input.push_back(MakeMsg(w.handle, message, wParam, lParam));
    g_inputUnreturned.fetch_add(1);
}

void TranslateKey(const SDL_KeyboardEvent& e, ThreadQueue& q) {
    auto w = TargetWindow(e.windowID, q);
    KeyCode key = KeyForScancode(e.keysym.scancode);
    if (!w || !key.vk) return;
    bool down = e.type == SDL_KEYDOWN;
    bool repeat = down && e.repeat != 0;
    RecordKeyState(e.keysym.scancode, key, down, repeat);
    // Repeat count 1, scan code, extended flag, previous state, transition.
    uint32_t info = 1u | uint32_t(key.scan) << 16 | (key.extended ? 1u << 24 : 0u);
    if (!down)
        info |= 3u << 30;
    else if (repeat)
        info |= 1u << 30;
    QueueInput(q, *w, down ? WM_KEYDOWN : WM_KEYUP, key.vk, LPARAM(info));
}

void TranslateButton(const SDL_MouseButtonEvent& e, ThreadQueue& q) {
    auto w = TargetWindow(e.windowID, q);
    if (!w) return;
    static const struct {
        uint8_t sdl;
        int vk;
        UINT down, up;
    } kButtons[] = {{SDL_BUTTON_LEFT, 0x01, WM_LBUTTONDOWN, WM_LBUTTONUP},
                    {SDL_BUTTON_RIGHT, 0x02, WM_RBUTTONDOWN, WM_RBUTTONUP},
                    {SDL_BUTTON_MIDDLE, 0x04, WM_MBUTTONDOWN, WM_MBUTTONUP}};
    for (const auto& b : kButtons) {
        if (b.sdl != e.button) continue;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        SetCursorScreenPos(w->originX + e.x, w->originY + e.y);
        // A press counts only inside the client; a release always arrives,
        // so that a drag ending outside leaves no button held.
        if (down && !Inside(*w, e.x, e.y)) return;
        RecordButtonState(b.vk, down);
        QueueInput(q, *w, down ? b.down : b.up, MouseKeys(), PackPoint(e.x, e.y));
        return;
    }
}

void TranslateEvent(const SDL_Event& e, ThreadQueue& q) {
    if (e.type == HostRequestEventType()) {
        HandleHostRequest(e);
        return;
    }
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key, q); break;
    case SDL_MOUSEMOTION: {
        auto w = TargetWindow(e.motion.windowID, q);
        if (!w) break;
        SetCursorScreenPos(w->originX + e.motion.x, w->originY + e.motion.y);
        if (Inside(*w, e.motion.x, e.motion.y))
            QueueInput(q, *w, WM_MOUSEMOVE, MouseKeys(), PackPoint(e.motion.x, e.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button, q); break;
    case SDL_MOUSEWHEEL: {
        auto w = TargetWindow(e.wheel.windowID, q);
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (!w || notches == 0) break;
        // Away from the user is positive, WHEEL_DELTA a notch; the point is
        // in screen coordinates, as Windows gives it for the wheel.
        int delta = notches * WHEEL_DELTA;
        if (delta > 32767) delta = 32767;
        if (delta < -32768) delta = -32768;
        POINT pt;
        GetCursorPos(&pt);
        QueueInput(q, *w, WM_MOUSEWHEEL, WPARAM(uint16_t(int16_t(delta))) << 16 | MouseKeys(),
                   PackPoint(pt.x, pt.y));
        break;
    }
    case SDL_WINDOWEVENT: {
        auto w = TargetWindow(e.window.windowID, q);
        if (!w) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            QueueInput(q, *w, WM_CLOSE, 0, 0);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
            PresentWindow(*w, true);
        break;
    }
    case SDL_QUIT:
        for (auto& w : WindowsOf(&q)) QueueInput(q, *w, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
}

// WM_PAINT for a visible window of this thread with something to paint;
// once per change, so a procedure that never paints is not asked again.
bool NextPaint(ThreadQueue& q, HWND hwnd, UINT lo, UINT hi, MSG* out) {
    for (auto& w : WindowsOf(&q)) {
        MSG m = MakeMsg(w->handle, WM_PAINT, 0, 0);
        if (!w->visible || !Matches(m, hwnd, lo, hi)) continue;
        std::lock_guard<std::mutex> lock(w->mutex);
        if (!w->hasUpdate || w->paintQueued) continue;
        w->paintQueued = true;
        *out = m;
        return true;
    }
    return false;
}

std::atomic<bool> g_offscreen{false};
std::mutex g_pushMutex;
std::condition_variable g_pushed;
uint64_t g_pushCount = 0;  // guarded by g_pushMutex

}  // namespace

std::atomic<int> g_inputUnreturned{0};
std::atomic<int> g_tapReleasesDue{0};
std::atomic<int> g_inputTranslating{0};

ThreadQueue::~ThreadQueue() {
    g_inputUnreturned.fetch_sub(static_cast<int>(input.size()) + inputDispatching);
}

void SetOffscreen() { g_offscreen = true; }

int PushSdlEvent(SDL_Event& e) {
    int result = SDL_PushEvent(&e);
    {
        std::lock_guard<std::mutex> lock(g_pushMutex);
        ++g_pushCount;
    }
    g_pushed.notify_all();
    return result;
}

uint64_t PushedEventCount() {
    std::lock_guard<std::mutex> lock(g_pushMutex);
    return g_pushCount;
}

void WaitSdlEvent(uint64_t seen) {
    // The event is left in SDL's queue: it is taken by PollInput, which
    // counts it as input on its way until it is translated.
    if (!g_offscreen) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Offscreen every event from another thread is one of ours; SDL's own
    // arise from calls on this thread and are polled before waiting. The
    // time-out is only a safety net.
    std::unique_lock<std::mutex> lock(g_pushMutex);
    g_pushed.wait_for(lock, std::chrono::seconds(1), [&] { return g_pushCount != seen; });
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
    if (!t_queue) t_queue = std::make_shared<ThreadQueue>();
    return t_queue;
}

void PostToQueue(ThreadQueue& q, const MSG& msg) {
    bool pumps;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.posted.push_back(msg);
        pumps = q.pumpsSdl;
    }
    if (!pumps)
        q.wake.notify_all();
    else if (!q.wakePending.exchange(true))
        PushHostRequest(HostRequest::Wake, 0);
}

}  // namespace platform

using namespace platform;

namespace {

// Host input as HostInputPending looks for it in SDL's queue.
bool IsHostInput(uint32_t type) { return type >= SDL_KEYDOWN && type <= SDL_MOUSEWHEEL; }

// Takes one event from SDL's queue and translates it. Host input is counted
// as on its way from before it leaves the queue until it is translated, so
// that a loaded machine that stops this thread in between never makes a
// released key or button a held one; a poll that finds nothing, or another
// kind of event, is not input on its way. This thread alone takes events,
// so the one looked at is the one taken.
bool PollInput(ThreadQueue& q) {
    SDL_PumpEvents();
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
    const bool input = IsHostInput(e.type);
    if (input) g_inputTranslating.fetch_add(1);
    const bool got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    if (got) TranslateEvent(e, q);
    if (input) g_inputTranslating.fetch_sub(1);
    return got;
}

}  // namespace

bool HostInputPending() {
    // Asked in the order input goes, each stage counted before it leaves
    // the one before: a release due, then SDL's queue (safe to peek at from
    // any thread), then translation, then the thread's queue; input that
    // moves on while it is asked is so found at its next stage.
    if (g_tapReleasesDue.load() > 0) return true;
    if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL) > 0)
        return true;
    return g_inputTranslating.load() > 0 || g_inputUnreturned.load() > 0;
}

BOOL GetMessageW(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!out || (hwnd && !FindHostWindow(hwnd))) return -1;
    auto queue = CurrentQueue();
    ThreadQueue& q = *queue;
    // The input message returned last has been dispatched by now: it has
    // reached whoever reads it (the toolkit's hand-over), no longer on its way.
    if (q.inputDispatching) {
        g_inputUnreturned.fetch_sub(q.inputDispatching);
        q.inputDispatching = 0;
    }
    for (;;) {
        q.wakePending = false;
        {
            std::unique_lock<std::mutex> lock(q.mutex);
            for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
                if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
                *out = *it;
                q.posted.erase(it);
                return out->message == WM_QUIT ? FALSE : TRUE;
            }
            if (q.quit) {
                q.quit = false;
                *out = MakeMsg(0, WM_QUIT, WPARAM(q.quitCode), 0);
                return FALSE;
            }
            if (!q.pumpsSdl) {
                q.wake.wait(lock);
                continue;
            }
        }
        ApplyCursorVisibility();
        for (auto it = q.input.begin(); it != q.input.end(); ++it) {
            if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
            *out = *it;
            q.input.erase(it);
            // Still counted until it has been dispatched (the next call).
            q.inputDispatching++;
            return TRUE;
        }
        uint64_t seen = PushedEventCount();
        if (PollInput(q)) continue;
        if (NextPaint(q, hwnd, filterMin, filterMax, out)) return TRUE;
        WaitSdlEvent(seen);
    }
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadQueue> q;
    if (hwnd == 0) {
        q = CurrentQueue();
    } else {
        auto w = FindHostWindow(hwnd);
        if (!w) return FALSE;
        q = w->owner;
    }
    PostToQueue(*q, MakeMsg(hwnd, message, wParam, lParam));
    return TRUE;
}

// The host window reads keys, not characters, so no WM_CHAR is made.
BOOL TranslateMessage(const MSG* msg) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    auto w = FindHostWindow(msg->hwnd);
    if (!w) return 0;
    return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    auto q = CurrentQueue();
    std::lock_guard<std::mutex> lock(q->mutex);
    q->quit = true;
    q->quitCode = exitCode;
}
