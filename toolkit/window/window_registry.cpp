// The registry of window records: every record is entered when it is
// allocated and removed before it is freed, so a handle check never reads
// freed memory. Readers share the lock (each thread its own flag, see
// reader_slots.h); the set outlives static destruction.
#include "toolkit/window/window_registry.h"

#include <type_traits>

#include "toolkit/window/reader_slots.h"

HandleSet g_WindowHandles;
static_assert(std::is_trivially_destructible_v<HandleSet>, "the registry outlives static destruction");

void HandleSet::insert(HWND h) {
    if (contains(h)) return;
    if ((size() + 1) * 2 > capacity_) Grow();
    Place(h);
    count_.fetch_add(1, std::memory_order_relaxed);
}

bool HandleSet::insertInPlace(HWND h) {
    if (contains(h)) return true;
    if ((size() + 1) * 2 > capacity_) return false;
    Place(h);
    count_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void HandleSet::erase(HWND h) {
    if (capacity_ == 0) return;
    size_t i = Home(h);
    while (Load(i) != h) {
        if (Load(i) == 0) return;
        i = (i + 1) & mask_;
    }
    // Backward shift: later entries of the run move up so that no look-up
    // stops early at the hole.
    for (size_t j = (i + 1) & mask_; Load(j) != 0; j = (j + 1) & mask_) {
        const size_t home = Home(Load(j));
        if (((j - home) & mask_) >= ((j - i) & mask_)) {
            Store(i, Load(j));
            i = j;
        }
    }
    Store(i, 0);
    count_.fetch_sub(1, std::memory_order_relaxed);
}

void HandleSet::Place(HWND h) {
    size_t i = Home(h);
    while (Load(i) != 0) i = (i + 1) & mask_;
    Store(i, h);
}

void HandleSet::Grow() {
    const size_t capacity = capacity_ ? capacity_ * 2 : 64;
    HWND* grown = new HWND[capacity]();
    HWND* old = slots_;
    const size_t oldCapacity = capacity_;
    slots_ = grown;
    capacity_ = capacity;
    mask_ = capacity - 1;
    for (size_t i = 0; i < oldCapacity; i++)
        if (old[i] != 0) Place(old[i]);
    if (oldCapacity) delete[] old;
}

namespace {

// Read on every message, changed when a window comes or goes.
using RegistryLock = GuiRegistryLock;

bool MarkerIs(HWND hwnd, bool dyingToo) {
    if (hwnd == __mg_hwnd_desktop) return WindowMarkerIsHeld(hwnd, dyingToo);  // static: no lock
    RegistryLock::ReadLock();
    bool result = WindowMarkerIsHeld(hwnd, dyingToo);
    RegistryLock::ReadUnlock();
    return result;
}

}  // namespace

bool RegisterWindowRecord(HWND hwnd) {
    // Most insertions fit: only the other writers wait, and no reader is
    // fenced and waited for (a fence a window, thousands as a screen of
    // pages is built, each one a round of the process's CPUs).
    RegistryLock::LockWriters();
    const bool placed = g_WindowHandles.insertInPlace(hwnd);
    RegistryLock::UnlockWriters();
    if (placed) return true;
    RegistryLock::WriteLock();
    bool ok = true;
    try {
        g_WindowHandles.insert(hwnd);
    } catch (...) {
        ok = false;
    }
    RegistryLock::WriteUnlock();
    return ok;
}

void UnregisterWindowRecord(HWND hwnd) {
    RegistryLock::WriteLock();
    g_WindowHandles.erase(hwnd);
    RegistryLock::WriteUnlock();
}

bool IsRegisteredWindow(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop) return true;  // static, always there
    RegistryLock::ReadLock();
    bool found = hwnd != 0 && g_WindowHandles.contains(hwnd);
    RegistryLock::ReadUnlock();
    return found;
}

int CountRegisteredWindows(void) {
    RegistryLock::ReadLock();
    int n = static_cast<int>(g_WindowHandles.size());
    RegistryLock::ReadUnlock();
    return n;
}

bool IsValidHandle(HWND hwnd) { return MarkerIs(hwnd, false); }

bool IsLiveOrDyingHandle(HWND hwnd) { return MarkerIs(hwnd, true); }

void SetWindowMarker(HWND hwnd, uint16_t marker) {
    // Other threads read markers under the shared lock.
    RegistryLock::WriteLock();
    WinRecord(hwnd)->marker = marker;
    RegistryLock::WriteUnlock();
}
