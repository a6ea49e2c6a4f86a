// The registry of window records: every record is entered when it is
// allocated and removed before it is freed, so a handle check never reads
// freed memory. Readers share the lock; the set outlives static destruction.
#include <pthread.h>

#include <unordered_set>

#include "toolkit/window/window_internal.h"

namespace {

pthread_rwlock_t g_RegistryLock = PTHREAD_RWLOCK_INITIALIZER;

std::unordered_set<HWND>& Registry() {
    static auto* set = new std::unordered_set<HWND>;
    return *set;
}

}  // namespace

bool RegisterWindowRecord(HWND hwnd) {
    pthread_rwlock_wrlock(&g_RegistryLock);
    bool ok = true;
    try {
        Registry().insert(hwnd);
    } catch (...) {
        ok = false;
    }
    pthread_rwlock_unlock(&g_RegistryLock);
    return ok;
}

void UnregisterWindowRecord(HWND hwnd) {
    pthread_rwlock_wrlock(&g_RegistryLock);
    Registry().erase(hwnd);
    pthread_rwlock_unlock(&g_RegistryLock);
}

bool IsRegisteredWindow(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop) return true;  // static, always there
    pthread_rwlock_rdlock(&g_RegistryLock);
    bool found = Registry().count(hwnd) != 0;
    pthread_rwlock_unlock(&g_RegistryLock);
    return found;
}

int CountRegisteredWindows(void) {
    pthread_rwlock_rdlock(&g_RegistryLock);
    int n = static_cast<int>(Registry().size());
    pthread_rwlock_unlock(&g_RegistryLock);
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
    pthread_rwlock_rdlock(&g_RegistryLock);
    bool result = Registry().count(hwnd) != 0 && ok();
    pthread_rwlock_unlock(&g_RegistryLock);
    return result;
}

}  // namespace

bool IsValidHandle(HWND hwnd) { return MarkerIs(hwnd, false); }

bool IsLiveOrDyingHandle(HWND hwnd) { return MarkerIs(hwnd, true); }

void SetWindowMarker(HWND hwnd, uint16_t marker) {
    // Other threads read markers under the shared lock.
    pthread_rwlock_wrlock(&g_RegistryLock);
    WinRecord(hwnd)->marker = marker;
    pthread_rwlock_unlock(&g_RegistryLock);
}
