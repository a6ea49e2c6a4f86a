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
    if ((count_ + 1) * 2 > capacity_) Grow();
    Place(h);
    count_++;
}

void HandleSet::erase(HWND h) {
    if (capacity_ == 0) return;
    size_t i = Home(h);
    while (slots_[i] != h) {
        if (slots_[i] == 0) return;
        i = (i + 1) & mask_;
    }
    // Backward shift: later entries of the run move up so that no look-up
    // stops early at the hole.
    for (size_t j = (i + 1) & mask_; slots_[j] != 0; j = (j + 1) & mask_) {
        const size_t home = Home(slots_[j]);
        if (((j - home) & mask_) >= ((j - i) & mask_)) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = 0;
    count_--;
}

void HandleSet::Place(HWND h) {
    size_t i = Home(h);
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = h;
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
