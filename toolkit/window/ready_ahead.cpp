// The idle driver: work made ready ahead of a burst and read ahead after
// it, a step at a time on the thread of the window that asked. State under
// g_Lock; the steps run outside it, on that thread only. The driver holds
// one window at a time; a timer of that window paces it.
#include "ready_ahead.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "gui.h"
#include "platform/host_tools.h"
#include "resource.h"
#include "timer.h"
#include "toolkit/window/ready_ahead_internal.h"
#include "window.h"

namespace {

// 100-ms timer steps. The wait before the first step lets the window that
// asked draw and its user look at it; the steps after the build follow its
// first picture.
constexpr unsigned kFirstTicksBefore = 3;
constexpr unsigned kFirstTicksAfter = 2, kTicksAfter = 1;
// Each step's share of the thread: a tenth of a frame at 60 Hz.
constexpr int kStepBudgetUs = 1500;

enum class Phase {
    kIdle,     // nothing to do, or waiting for the build
    kReserve,  // the heap and the control records next
    kAfter,    // the read ahead after the build
};

struct Driver {
    HWND window = HWND_INVALID;
    Phase phase = Phase::kIdle;
    BurstNeeds needs{};
    bool reserved = false;  // the heap is kept for the burst
};

std::mutex g_Lock;
Driver g_Driver;
std::vector<std::pair<std::string, std::string>> g_Pictures;
std::vector<void (*)(void)> g_Calls;
std::vector<bool (*)(int)> g_Steps;
std::vector<bool (*)(int)> g_StepsLeft;  // of g_Steps, those with work left
unsigned g_PicturesTables;  // the resource tables g_Pictures and g_Calls were noted from

// Pictures and calls noted from tables since freed (a GUI ended and started
// again) are not looked up in the new ones. Under g_Lock.
void ForgetNotesOfOldTables() {
    const unsigned tables = ResourceTablesGeneration();
    if (tables == g_PicturesTables) return;
    g_PicturesTables = tables;
    g_Pictures.clear();
    g_Calls.clear();
}

// Moves the driver to window and phase, its timer first due after ticks (0:
// none). The window it held before loses its timer.
void Drive(HWND window, Phase phase, unsigned ticks) {
    HWND before = HWND_INVALID;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        before = g_Driver.window;
        g_Driver.window = ticks ? window : HWND_INVALID;
        g_Driver.phase = phase;
    }
    if (before != HWND_INVALID && before != window) mg_KillTimer(before, kReadyAheadTimer);
    if (!ticks) {
        if (window != HWND_INVALID) mg_KillTimer(window, kReadyAheadTimer);
        return;
    }
    if (IsTimerInstalled(window, kReadyAheadTimer))
        ResetTimer(window, kReadyAheadTimer, ticks);
    else if (!mg_SetTimer(window, kReadyAheadTimer, ticks))
        Drive(HWND_INVALID, Phase::kIdle, 0);  // no timer free: nothing is made ready
}

// What the burst left of the heap goes back.
void GiveBackHeap() {
    bool reserved = false;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        std::swap(reserved, g_Driver.reserved);
    }
    if (reserved) HostReleaseHeapReserve();
}

// The next piece of work after a build: a step owner with work left, else a
// picture, else a call. False when none is left.
bool NextPiece() {
    bool (*step)(int) = nullptr;
    std::string window, name;
    void (*call)(void) = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        ForgetNotesOfOldTables();
        if (!g_StepsLeft.empty()) {
            step = g_StepsLeft.front();
        } else if (!g_Pictures.empty()) {
            window = std::move(g_Pictures.front().first);
            name = std::move(g_Pictures.front().second);
            g_Pictures.erase(g_Pictures.begin());
        } else if (!g_Calls.empty()) {
            call = g_Calls.front();
            g_Calls.erase(g_Calls.begin());
        } else {
            return false;
        }
    }
    if (step) {
        // One piece of the step's own work: it answers whether more is left.
        if (!step(0)) {
            std::lock_guard<std::mutex> lock(g_Lock);
            g_StepsLeft.erase(std::remove(g_StepsLeft.begin(), g_StepsLeft.end(), step), g_StepsLeft.end());
        }
    } else if (call) {
        call();
    } else {
        PrepareResBitmap(window.c_str(), name.c_str());
    }
    return true;
}

}  // namespace

void ReadyAheadOfBurst(HWND window, const BurstNeeds& needs) {
    if (!mg_IsWindow(window)) return;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Driver.needs = needs;
    }
    Drive(window, Phase::kReserve, kFirstTicksBefore);
}

void ReadAheadAfterBuild(HWND window) {
    if (!mg_IsWindow(window)) return;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_StepsLeft = g_Steps;  // each owner says again whether it has work
    }
    Drive(window, Phase::kAfter, kFirstTicksAfter);
}

void ReadAheadPicture(const char* window, const char* name) {
    if (!window || !name) return;
    std::lock_guard<std::mutex> lock(g_Lock);
    ForgetNotesOfOldTables();
    for (const auto& p : g_Pictures)
        if (p.first == window && p.second == name) return;
    g_Pictures.emplace_back(window, name);
}

void ReadAheadCall(void (*read)(void)) {
    if (!read) return;
    std::lock_guard<std::mutex> lock(g_Lock);
    ForgetNotesOfOldTables();
    if (std::find(g_Calls.begin(), g_Calls.end(), read) == g_Calls.end()) g_Calls.push_back(read);
}

void ReadAheadSteps(bool (*step)(int budgetUs)) {
    if (!step) return;
    std::lock_guard<std::mutex> lock(g_Lock);
    if (std::find(g_Steps.begin(), g_Steps.end(), step) == g_Steps.end()) g_Steps.push_back(step);
    if (std::find(g_StepsLeft.begin(), g_StepsLeft.end(), step) == g_StepsLeft.end()) g_StepsLeft.push_back(step);
}

bool ReadAheadStep(int budgetUs) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [start] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    do {
        if (!NextPiece()) return false;
    } while (spent() < budgetUs);
    std::lock_guard<std::mutex> lock(g_Lock);
    ForgetNotesOfOldTables();
    return !g_StepsLeft.empty() || !g_Pictures.empty() || !g_Calls.empty();
}

bool ReadyAheadTimer(HWND window, int id) {
    if (id != kReadyAheadTimer) return false;
    Phase phase;
    BurstNeeds needs;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        if (window != g_Driver.window) phase = Phase::kIdle;  // a timer left behind
        else phase = g_Driver.phase;
        needs = g_Driver.needs;
    }
    switch (phase) {
        case Phase::kReserve:
            HostReserveHeap(needs.heapBytes);
            ReadyControlRecords(needs.controls);
            {
                std::lock_guard<std::mutex> lock(g_Lock);
                g_Driver.reserved = true;
            }
            // Then the driver waits for the build, its timer off.
            Drive(window, Phase::kIdle, 0);
            break;
        case Phase::kAfter:
            if (ReadAheadStep(kStepBudgetUs)) {
                ResetTimer(window, kReadyAheadTimer, kTicksAfter);
            } else {
                Drive(window, Phase::kIdle, 0);
                GiveBackHeap();
            }
            break;
        case Phase::kIdle:
            mg_KillTimer(window, kReadyAheadTimer);
            break;
    }
    return true;
}

void ReadyAheadWindowGone(HWND window) {
    bool after = false;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        if (window == HWND_INVALID || window != g_Driver.window) return;
        after = g_Driver.phase == Phase::kAfter;
        g_Driver.window = HWND_INVALID;
        g_Driver.phase = Phase::kIdle;
    }
    // Closed before its read ahead ended: the heap kept for it goes back.
    if (after) GiveBackHeap();
}
