// The registry of window records: every record is entered when it is
// allocated and removed before it is freed, so a handle check never reads
// freed memory. Readers share the lock (each thread its own flag, see
// reader_slots.h); the set outlives static destruction.
#include "toolkit/window/window_registry.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/host_tools.h"
#include "toolkit/window/reader_slots.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

HandleSet g_WindowHandles;
WindowRecordRange g_WindowRecordRange{};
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

// ---- the records' range ------------------------------------------------------

namespace {

// A freed place keeps its first bytes readable under AddressSanitizer: the
// marker, read by every check, and the link of the free list.
constexpr uintptr_t kPlaceHeadBytes = 16;
// The range is made ready in steps as it is used: its pages are made real
// a step at once (a page fault each would cost as much again as filling the
// records of a screen of pages), and under LeakSanitizer the step is
// scanned for pointers, so that what live records point to is not taken
// for a leak.
// A step holds 32 controls or 4 main windows.
constexpr uintptr_t kReadyStepPlaces[2] = {32, 4};

// A place given back goes to a list of the thread that gave it back, and
// only that thread takes it again, after this many others it gave back: a
// handle that another thread keeps past its window's end names no new
// window of a third, as the general heap's blocks (whose caches are the
// freeing thread's own) did not either. A thread that ends leaves its list
// to any thread.
constexpr size_t kPlacesResting = 16;

// Places given back, oldest first, each linked (at byte 8) to the one after it.
struct PlaceList {
    uintptr_t first = 0, last = 0;
    size_t count = 0;

    void Append(uintptr_t place) {
        const uintptr_t none = 0;
        std::memcpy(reinterpret_cast<char*>(place) + 8, &none, sizeof none);
        if (last)
            std::memcpy(reinterpret_cast<char*>(last) + 8, &place, sizeof place);
        else
            first = place;
        last = place;
        count++;
    }
    void AppendAll(PlaceList& other) {
        if (!other.count) return;
        if (last)
            std::memcpy(reinterpret_cast<char*>(last) + 8, &other.first, sizeof other.first);
        else
            first = other.first;
        last = other.last;
        count += other.count;
        other = PlaceList{};
    }
    uintptr_t Take() {
        const uintptr_t place = first;
        std::memcpy(&first, reinterpret_cast<char*>(place) + 8, sizeof first);
        if (--count == 0) last = 0;
        return place;
    }
};

struct PlacePart {
    uintptr_t next;       // the first place never used
    uintptr_t end;
    uintptr_t bytes;      // a place
    uintptr_t readyTo;    // the steps made ready end here
    uintptr_t stepBytes;
    PlaceList left;       // given back by threads that ended
};

pthread_mutex_t g_PlaceLock = PTHREAD_MUTEX_INITIALIZER;
PlacePart g_ControlPlaces{}, g_MainPlaces{};
// Places cut and not given back: the records of the range that exist.
std::atomic<int> g_RangeRecords{0};

// The places a thread gave back, per part. Plain, so that it stays usable
// through the process's end; a thread that ends leaves them to all through
// its key's destructor, which runs while its thread-local storage is there.
struct ThreadPlaces {
    PlaceList lists[2];
    bool keyed;
};
thread_local ThreadPlaces t_places;
static_assert(std::is_trivially_destructible_v<ThreadPlaces>, "usable to the process's end");

pthread_key_t g_PlacesKey;
pthread_once_t g_PlacesKeyOnce = PTHREAD_ONCE_INIT;

void LeavePlaces(void* value) {
    auto* places = static_cast<ThreadPlaces*>(value);
    pthread_mutex_lock(&g_PlaceLock);
    g_ControlPlaces.left.AppendAll(places->lists[0]);
    g_MainPlaces.left.AppendAll(places->lists[1]);
    pthread_mutex_unlock(&g_PlaceLock);
    places->keyed = false;  // a record freed by a later destructor keys the thread again
}

void MakePlacesKey() { pthread_key_create(&g_PlacesKey, LeavePlaces); }

ThreadPlaces& MyPlaces() {
    ThreadPlaces& places = t_places;
    if (!places.keyed) {
        places.keyed = true;
        pthread_once(&g_PlacesKeyOnce, MakePlacesKey);
        pthread_setspecific(g_PlacesKey, &places);
    }
    return places;
}

bool ReserveRange() {
    const uintptr_t total = kControlRangeBytes + kMainRangeBytes;
    void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    madvise(p, total, MADV_NOHUGEPAGE);  // a record's page, not two megabytes, as it is first used
    const uintptr_t base = reinterpret_cast<uintptr_t>(p);
    g_ControlPlaces = PlacePart{base, base + kControlRangeBytes, kControlPlaceBytes, base,
                                kReadyStepPlaces[0] * kControlPlaceBytes, PlaceList{}};
    g_MainPlaces = PlacePart{base + kControlRangeBytes, base + total, kMainPlaceBytes, base + kControlRangeBytes,
                             kReadyStepPlaces[1] * kMainPlaceBytes, PlaceList{}};
    g_WindowRecordRange.base.store(base, std::memory_order_relaxed);
    g_WindowRecordRange.size.store(total, std::memory_order_release);
    return true;
}

// A place given back, made as a fresh one is.
void* Reused(uintptr_t at, uintptr_t bytes) {
    void* place = reinterpret_cast<void*>(at);
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(place) + kPlaceHeadBytes, bytes - kPlaceHeadBytes);
#endif
    // Zeroed past the marker, which is 0 already and may be read meanwhile
    // by a check of a dead handle.
    std::memset(static_cast<char*>(place) + sizeof(uint16_t), 0, bytes - sizeof(uint16_t));
    return place;
}

// The range reserved, once. Under g_PlaceLock.
bool RangeReserved() { return g_WindowRecordRange.size.load(std::memory_order_relaxed) != 0 || ReserveRange(); }

// Makes the places of a part ready up to `end`, in whole steps; `ahead` when
// they are made ready before they are needed, and touched too (see
// MakePagesReady). Under g_PlaceLock: none of these places is in use.
void ReadyPlacesTo(PlacePart& part, uintptr_t end, bool ahead) {
    if (end <= part.readyTo) return;
    const uintptr_t bytes = (end - part.readyTo + part.stepBytes - 1) / part.stepBytes * part.stepBytes;
    void* from = reinterpret_cast<void*>(part.readyTo);
    if (ahead)
        MakePagesReady(from, bytes);
    else
        madvise(from, bytes, MADV_POPULATE_WRITE);  // where refused, each page faults in
#if defined(__SANITIZE_ADDRESS__)
    __lsan_register_root_region(from, bytes);
#endif
    part.readyTo += bytes;
}

void* CutPlace(PlacePart& part, PlaceList& mine) {
    void* place = nullptr;
    if (mine.count > kPlacesResting) {
        place = Reused(mine.Take(), part.bytes);
    } else {
        pthread_mutex_lock(&g_PlaceLock);
        if (RangeReserved()) {
            if (part.left.count) {
                place = Reused(part.left.Take(), part.bytes);
            } else if (part.next < part.end) {
                place = reinterpret_cast<void*>(part.next);
                part.next += part.bytes;
                ReadyPlacesTo(part, part.next, false);
            }
        }
        pthread_mutex_unlock(&g_PlaceLock);
        if (!place && mine.count) place = Reused(mine.Take(), part.bytes);  // the range is used up
    }
    if (place) g_RangeRecords.fetch_add(1, std::memory_order_relaxed);
    return place;
}

}  // namespace

void ReadyControlRecords(int count) {
    if (count <= 0) return;
    pthread_mutex_lock(&g_PlaceLock);
    PlacePart& part = g_ControlPlaces;
    if (RangeReserved()) {
        const uintptr_t room = (part.end - part.next) / part.bytes;
        ReadyPlacesTo(part, part.next + std::min(uintptr_t(count), room) * part.bytes, true);
    }
    pthread_mutex_unlock(&g_PlaceLock);
}

WindowRecord* AllocControlRecord(void) {
    return static_cast<WindowRecord*>(CutPlace(g_ControlPlaces, t_places.lists[0]));
}

MainWindowRecord* AllocMainWindowRecord(void) {
    return static_cast<MainWindowRecord*>(CutPlace(g_MainPlaces, t_places.lists[1]));
}

void FreeWindowRecordPlace(void* record) {
    if (!record) return;
    const HWND h = reinterpret_cast<HWND>(record);
    if (!IsRecordPlace(h)) return;  // not cut from the range: not ours to take back
    const bool control = h - g_WindowRecordRange.base.load(std::memory_order_relaxed) < kControlRangeBytes;
    const uintptr_t bytes = control ? kControlPlaceBytes : kMainPlaceBytes;
    StoreWindowMarker(WinRecord(h), 0);
    MyPlaces().lists[control ? 0 : 1].Append(h);
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(record) + kPlaceHeadBytes, bytes - kPlaceHeadBytes);
#else
    (void)bytes;
#endif
    g_RangeRecords.fetch_sub(1, std::memory_order_relaxed);
}

// ---- the registry -------------------------------------------------------------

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
    if (IsRecordPlace(hwnd)) return true;  // its marker tells whether it is alive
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
    if (!IsRecordPlace(hwnd)) {
        g_WindowHandles.erase(hwnd);
    } else {
        StoreWindowMarker(WinRecord(hwnd), 0);
    }
    RegistryLock::WriteUnlock();
}

bool IsRegisteredWindow(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop) return true;  // static, always there
    if (IsRecordPlace(hwnd)) return LoadWindowMarker(hwnd) != 0;
    RegistryLock::ReadLock();
    bool found = hwnd != 0 && g_WindowHandles.contains(hwnd);
    RegistryLock::ReadUnlock();
    return found;
}

int CountRegisteredWindows(void) {
    RegistryLock::ReadLock();
    int n = static_cast<int>(g_WindowHandles.size());
    RegistryLock::ReadUnlock();
    return n + g_RangeRecords.load(std::memory_order_relaxed);
}

bool IsValidHandle(HWND hwnd) {
    if (IsRecordPlace(hwnd)) return LoadWindowMarker(hwnd) == WINDOW_MARKER;
    return MarkerIs(hwnd, false);
}

bool IsLiveOrDyingHandle(HWND hwnd) {
    if (IsRecordPlace(hwnd)) {
        const uint16_t marker = LoadWindowMarker(hwnd);
        return marker == WINDOW_MARKER || marker == WINDOW_MARKER_DESTROYED;
    }
    return MarkerIs(hwnd, true);
}

bool IsValidHandleOutsideRange(HWND hwnd) { return MarkerIs(hwnd, false); }

bool IsLiveOrDyingHandleOutsideRange(HWND hwnd) { return MarkerIs(hwnd, true); }

void SetWindowMarker(HWND hwnd, uint16_t marker) {
    // Readers holding the shared lock keep what they found until they let go.
    RegistryLock::WriteLock();
    StoreWindowMarker(WinRecord(hwnd), marker);
    RegistryLock::WriteUnlock();
}
