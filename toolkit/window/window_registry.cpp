// The registry of window records: every record is entered when it is
// allocated and removed before it is freed, so a handle check never reads
// freed memory. Readers share the lock (each thread its own flag, see
// reader_slots.h); the set outlives static destruction.
#include <pthread.h>

#include <cstdint>
#include <vector>

#include "toolkit/window/reader_slots.h"
#include "toolkit/window/window_internal.h"

namespace {

// Read on every message, changed when a window comes or goes.
using RegistryLock = GuiRegistryLock;

// The set of registered handles: open addressing over a power-of-two
// table, as a handle check on every message should cost no division.
class HandleSet {
public:
    size_t count(HWND h) const {
        if (slots_.empty()) return 0;
        for (size_t i = Home(h);; i = (i + 1) & mask_) {
            if (slots_[i] == h) return 1;
            if (slots_[i] == 0) return 0;
        }
    }

    // Throws std::bad_alloc when the table cannot grow.
    void insert(HWND h) {
        if (count(h)) return;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(h);
        count_++;
    }

    void erase(HWND h) {
        if (slots_.empty()) return;
        size_t i = Home(h);
        while (slots_[i] != h) {
            if (slots_[i] == 0) return;
            i = (i + 1) & mask_;
        }
        // Backward shift: later entries of the run move up so that no
        // look-up stops early at the hole.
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

    size_t size() const { return count_; }

private:
    size_t Home(HWND h) const { return static_cast<size_t>((static_cast<uint64_t>(h) * 0x9E3779B97F4A7C15ull) >> 32) & mask_; }

    void Place(HWND h) {
        size_t i = Home(h);
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = h;
    }

    void Grow() {
        std::vector<HWND> old(slots_.size() ? slots_.size() * 2 : 64, 0);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (HWND h : old)
            if (h != 0) Place(h);
    }

    std::vector<HWND> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

HandleSet& Registry() {
    static auto* set = new HandleSet;
    return *set;
}

}  // namespace

bool RegisterWindowRecord(HWND hwnd) {
    RegistryLock::WriteLock();
    bool ok = true;
    try {
        Registry().insert(hwnd);
    } catch (...) {
        ok = false;
    }
    RegistryLock::WriteUnlock();
    return ok;
}

void UnregisterWindowRecord(HWND hwnd) {
    RegistryLock::WriteLock();
    Registry().erase(hwnd);
    RegistryLock::WriteUnlock();
}

bool IsRegisteredWindow(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop) return true;  // static, always there
    RegistryLock::ReadLock();
    bool found = Registry().count(hwnd) != 0;
    RegistryLock::ReadUnlock();
    return found;
}

int CountRegisteredWindows(void) {
    RegistryLock::ReadLock();
    int n = static_cast<int>(Registry().size());
    RegistryLock::ReadUnlock();
    return n;
}

namespace {

bool MarkerIs(HWND hwnd, bool dyingToo) {
    if (hwnd == 0 || hwnd == HWND_INVALID) return false;
    auto ok = [&] {
        uint16_t marker = WinRecord(hwnd)->marker;
        return marker == WINDOW_MARKER || (dyingToo && marker == WINDOW_MARKER_DESTROYED);
    };
    if (hwnd == __mg_hwnd_desktop) return ok();
    RegistryLock::ReadLock();
    bool result = Registry().count(hwnd) != 0 && ok();
    RegistryLock::ReadUnlock();
    return result;
}

}  // namespace

bool IsValidHandle(HWND hwnd) { return MarkerIs(hwnd, false); }

bool ReadValidWindow(HWND hwnd, void (*read)(HWND hwnd, void* context), void* context) {
    if (hwnd == 0 || hwnd == HWND_INVALID) return false;
    if (hwnd == __mg_hwnd_desktop) {
        if (WinRecord(hwnd)->marker != WINDOW_MARKER) return false;
        read(hwnd, context);
        return true;
    }
    RegistryLock::ReadLock();
    bool ok = Registry().count(hwnd) != 0 && WinRecord(hwnd)->marker == WINDOW_MARKER;
    if (ok) read(hwnd, context);
    RegistryLock::ReadUnlock();
    return ok;
}

bool IsLiveOrDyingHandle(HWND hwnd) { return MarkerIs(hwnd, true); }

void SetWindowMarker(HWND hwnd, uint16_t marker) {
    // Other threads read markers under the shared lock.
    RegistryLock::WriteLock();
    WinRecord(hwnd)->marker = marker;
    RegistryLock::WriteUnlock();
}
