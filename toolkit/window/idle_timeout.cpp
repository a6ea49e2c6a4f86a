// The idle clocks of the desktop thread, the idle logout, the close before
// a language change and the output-mode tests. The idle state is touched by
// the desktop thread only.
#include "idle_timeout.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>

#include "app_services.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "dc.h"
#include "gal.h"
#include "paint.h"
#include "toolkit/window/idle_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/video_layer_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

int64_t SystemClock() { return static_cast<int64_t>(time(nullptr)); }

std::atomic<IdleClockFn> g_IdleClock{SystemClock};

int64_t g_IdleStamp;
int64_t g_IdleNoticeStamp;
int g_IdleNoticeSent;
int g_IdleLogoutDone;

constexpr int kNoCursorIndex = 12;

int OtherOutput(int output) { return output == g_MainOutput ? g_AuxOutput : g_MainOutput; }

// [0] the main output, [1] the other one; -1 for other indexes.
int ModeSlot(int output) {
    if (output == g_MainOutput) return 0;
    if (output == g_AuxOutput) return 1;
    return -1;
}

int ModeOf(int output) {
    int slot = ModeSlot(output);
    return slot < 0 ? 0 : g_output_mode[slot].load();
}

void SetMode(int output, int mode) {
    int slot = ModeSlot(output);
    if (slot >= 0) g_output_mode[slot] = mode;
}

bool HasQueue(HWND hwnd) {
    return hwnd && hwnd != HWND_INVALID && hwnd != __mg_hwnd_desktop && IsValidHandle(hwnd) &&
           WinRecord(hwnd)->kind == TYPE_MAINWIN && MainWinRecord(hwnd)->queue;
}

void Queue(HWND hwnd, UINT message, WPARAM wParam) {
    if (HasQueue(hwnd)) mg_PostMessage(hwnd, message, wParam, 0);
}

HWND ActiveOf(int output) { return output == g_AuxOutput ? g_ActiveAuxWin : g_ActiveMainWin; }

// The desktop's procedure on its own thread; from any other thread (the
// application's language switch) a synchronous request.
LRESULT AskDesktop(UINT message, WPARAM wParam) {
    if (pthread_equal(pthread_self(), g_DesktopThreadId)) return DesktopWinProc(__mg_hwnd_desktop, message, wParam, 0);
    return mg_SendMessage(__mg_hwnd_desktop, message, wParam, 0);
}

// Fills the other output's full-screen area with the transparent pixel, so
// that nothing of the closed windows stays over its video.
void ClearOutputPicture(int output) {
    HWND top = GetTopFullScreenWindow(output);
    if (top == HWND_INVALID || !top) return;
    Rect rc{};
    GetWindowRects(top, &rc, nullptr);
    const uint32_t old = SetBrushColor(HDC_SCREEN, SysPixelIndex[0]);
    FillBoxByVoIdx(HDC_SCREEN, 0, 0, rc.right - rc.left, rc.bottom - rc.top, output);
    SetBrushColor(HDC_SCREEN, old);
}

// The close shared by the idle logout and the language change: closes the
// current output's windows, repaints and activates its full-screen window,
// and clears the other output too when asked.
void CloseOutputs(bool logout, bool clearOther) {
    const int cur = g_CurOutput;
    const int other = OtherOutput(cur);
    HWND top = GetTopFullScreenWindow(cur);
    bool ptz = ModeOf(cur) == 2;
    AskDesktop(MSG_DESKTOP_CLOSE_ALL, 0);
    if (!ptz && top != __mg_hwnd_desktop) mg_InvalidateRect(top, nullptr, TRUE);
    if (top != HWND_INVALID && top != __mg_hwnd_desktop) AskDesktop(MSG_DESKTOP_SET_ACTIVE, top);
    if (logout) gui_app_services().gui_output_force_logout(cur);
    if (clearOther) {
        ClearOutputPicture(other);
        if (logout) gui_app_services().gui_output_force_logout(other);
    }
    ClearVideoLayerSet(cur);
    if (clearOther) ClearVideoLayerSet(other);
}

// Asks for a desktop tick when the idle clocks next have work: the notice
// (sent in the second after 60 idle seconds, since a pass after that one
// starts its count again, so its last second is looked at every tick) and
// the logout (looked at every 10 s once due, while something holds it).
// The desktop passes on every message anyway; this is for a quiet one.
void ArmIdleTick(int64_t now, int code, int timeout) {
    constexpr int64_t kHeldLogoutLookSeconds = 10;
    constexpr int64_t kLongestSleepSeconds = 60;  // in case the idle code changes meanwhile
    int64_t wait = kLongestSleepSeconds;
    if (!g_IdleNoticeSent) wait = std::min(wait, g_IdleNoticeStamp + 61 - now);
    if (!g_IdleLogoutDone && code != 0 && code != 0xFFFF && timeout >= 0) {
        const int64_t due = g_IdleStamp + timeout + 1 - now;
        wait = std::min(wait, due > 0 ? due : kHeldLogoutLookSeconds);
    }
    const uint64_t ticks = wait <= 1 ? 1 : static_cast<uint64_t>(wait - 1) * 10;
    ArmTimerTick(TimerTicksNow() + ticks);
}

}  // namespace

void SetIdleClock(IdleClockFn clock) { g_IdleClock = clock ? clock : SystemClock; }

int64_t IdleNow(void) { return g_IdleClock.load()(); }

int IdleTimeoutSeconds(int code) {
    static const int kSeconds[] = {60, 120, 300, 600, 1200, 1800};
    return code >= 1 && code <= 6 ? kSeconds[code - 1] : -1;
}

void IdleStart(void) {
    g_IdleStamp = g_IdleNoticeStamp = IdleNow();
    g_IdleNoticeSent = 0;
    g_IdleLogoutDone = 0;
}

void IdleLoopPass(void) {
    const int64_t now = IdleNow();
    const int cur = g_CurOutput;
    const int code = VoutCfgIdleCode(cur);
    const int timeout = IdleTimeoutSeconds(code);
    // A clock set back moves the stamps to the new time. The logout base is
    // otherwise kept, so a pass that comes late still logs out.
    if (now < g_IdleStamp) g_IdleStamp = now;
    if (now < g_IdleNoticeStamp || now - g_IdleNoticeStamp > 61) g_IdleNoticeStamp = now;

    if (!g_IdleNoticeSent && now - g_IdleNoticeStamp > 60) {
        g_IdleNoticeSent = 1;
        Queue(ActiveOf(cur), MSG_IDLE_NOTICE, static_cast<WPARAM>(cur));
        const int other = OtherOutput(cur);
        HWND otherActive = ActiveOf(other);
        if (otherActive && otherActive == GetTopFullScreenWindow(other))
            Queue(otherActive, MSG_IDLE_NOTICE, static_cast<WPARAM>(other));
    }

    if (!g_IdleLogoutDone && code != 0 && code != 0xFFFF && timeout >= 0 && now - g_IdleStamp > timeout &&
        GetCurrentCursorIndex() != kNoCursorIndex) {
        // The operation-password switch as the back end has it now. The
        // application's copy is left to the application's thread, its only
        // writer: while the back end answers with a failure (as the
        // simulated one always does) the copy is what the application set.
        gui_app_services().gui_output_ctx_select(g_MainOutput);
        VoutCfg fresh{};
        const uint32_t password = sc_if_get_vout_cfg(&fresh) == 0
                                      ? fresh.operation_passwd
                                      : VoutCfgOperationPasswd();
        if (IsOutputIdleable(g_MainOutput) && password != 0) {
            IdleAutoLogout();
            SetCursorEx(GetSystemCursor(0), FALSE);
            g_IdleLogoutDone = 1;
        }
    }
    ArmIdleTick(now, code, timeout);
}

int DesktopInputHook(uintptr_t data, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_IdleStamp = g_IdleNoticeStamp = IdleNow();
    if (g_IdleLogoutDone) {
        const int cur = g_CurOutput;
        const int other = OtherOutput(cur);
        if (ModeOf(cur) == 11) {
            SetMode(cur, 0);
            Queue(GetTopFullScreenWindow(cur), MSG_IDLE_LOGIN_AGAIN, 0);
        }
        if (ModeOf(other) == 11) {
            Queue(GetOtherOutputTopWindow(cur), MSG_IDLE_LOGIN_AGAIN, 0);
            SetMode(other, 0);
        }
        g_IdleLogoutDone = 0;
    }
    g_IdleNoticeSent = 0;
    return 0;
}

int IdleAutoLogout(void) {
    const int cur = g_CurOutput;
    const int other = OtherOutput(cur);
    g_SwitchDispDevFlag = 0;
    bool clearOther = cur != g_MainOutput && g_MainOutput != g_AuxOutput && g_modal_level[0] >= 0;
    bool ran = IsOutputIdleable(cur) != 0;
    if (ran) CloseOutputs(true, clearOther);
    g_SwitchDispDevFlag = 1;
    if (ran) {
        SetMode(cur, 11);
        if (clearOther) SetMode(other, 11);
    }
    return 11;
}

void CloseAllWinsByChangeLang(void) {
    const int cur = g_CurOutput;
    const int other = OtherOutput(cur);
    g_SwitchDispDevFlag = 0;
    bool clearOther = cur != g_MainOutput && g_MainOutput != g_AuxOutput;
    CloseOutputs(false, clearOther);
    g_SwitchDispDevFlag = 1;
    SetMode(cur, 0);
    if (clearOther) SetMode(other, 0);
}

uint64_t GetMainWinThread(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd) || WinRecord(hwnd)->kind != TYPE_MAINWIN) return 0;
    return static_cast<uint64_t>(MainWinRecord(hwnd)->ownerThread);
}

int IsOutputInVideoMode(int output) {
    switch (ModeOf(output)) {
        case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 13: case 22:
            return 1;
        default:
            return 0;
    }
}

int IsOutputBusyMode(void) {
    int mode = ModeOf(g_CurOutput);
    return mode != 0 && mode != 9 && mode != 2;
}

int IsInstantPlaybackMode(HWND hwnd) {
    int mode = ModeOf(g_CurOutput);
    return mode == 9 || (mode == 2 && hwnd == HWND_INVALID);
}

int IsOutputIdleable(int output) { return g_modal_level[output == g_MainOutput ? 0 : 1] >= 0; }

bool HasVisiblePlainWindow(int output) {
    struct Search {
        int output;
        bool found;
    } search{output, false};
    ForEachListedMainWindow(
        [](HWND hwnd, void* arg) {
            auto* s = static_cast<Search*>(arg);
            const WindowRecord* w = WinRecord(hwnd);
            if (w->zorderNode && w->zorderNode->list == s->output && (w->style & STYLE_VISIBLE) &&
                !(w->exStyle & EXSTYLE_FULLSCREEN))
                s->found = true;
        },
        &search);
    return search.found;
}

int IsNoWinsOnPreview(int output) {
    if (IsOutputInVideoMode(output)) return 0;
    if (output != g_MainOutput && output != g_AuxOutput) return 1;
    return HasVisiblePlainWindow(output) ? 0 : 1;
}
