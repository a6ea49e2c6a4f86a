// The registry of window records (window_registry.cpp) as the per-message
// checks see it. A post or a take holds the registries' read lock
// (GuiRegistryRead, reader_slots.h) for its whole course; under it the
// window's check is a look at the table, inline, with no second lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "toolkit/window/window_internal.h"

// The set of registered handles: open addressing over a power-of-two
// table, as a handle check on every message should cost no division. It
// starts on a one-place empty table, so a look-up asks nothing but the
// table. Changed only by one writer at a time (the registry's writers'
// lock): a growth or a removal also keeps every reader out (the whole
// write lock), an insertion that fits does not. It fills one empty place
// and a reader passing it meanwhile answers as it would have on either
// side of it: a handle stands before the first empty place after its home,
// so the one filled ends no look-up of another handle early.
class HandleSet {
public:
    bool contains(HWND h) const {
        const HWND* slots = slots_;
        const size_t mask = mask_;
        for (size_t i = Home(h);; i = (i + 1) & mask) {
            const HWND at = __atomic_load_n(&slots[i], kSlotRead);
            if (at == 0) return false;
            if (at == h) {
#if !defined(__SANITIZE_THREAD__)
                // The record as it was filled before its handle was placed.
                __atomic_thread_fence(__ATOMIC_ACQUIRE);
#endif
                return true;
            }
        }
    }
    // Throws std::bad_alloc when the table cannot grow.
    void insert(HWND h);
    // Without growing: false (nothing done) when the table is full enough
    // to grow first.
    bool insertInPlace(HWND h);
    void erase(HWND h);
    size_t size() const { return count_.load(std::memory_order_relaxed); }

private:
    // A look-up reads the places it passes as they are and orders its reads
    // of a record after the place it found it in; ThreadSanitizer, which
    // follows no fence, sees each read ordered instead.
#if defined(__SANITIZE_THREAD__)
    static constexpr int kSlotRead = __ATOMIC_ACQUIRE;
#else
    static constexpr int kSlotRead = __ATOMIC_RELAXED;
#endif
    size_t Home(HWND h) const {
        return static_cast<size_t>((static_cast<uint64_t>(h) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    // A place is read and written whole: a reader that finds a handle there
    // finds its record as it was filled before the handle was placed.
    HWND Load(size_t i) const { return __atomic_load_n(&slots_[i], __ATOMIC_RELAXED); }
    void Store(size_t i, HWND h) { __atomic_store_n(&slots_[i], h, __ATOMIC_RELEASE); }
    void Place(HWND h);
    void Grow();

    static inline const HWND kNoSlots[1] = {0};
    HWND* slots_ = const_cast<HWND*>(kNoSlots);  // written only once grown
    size_t capacity_ = 0;
    size_t mask_ = 0;
    std::atomic<size_t> count_{0};
};

// Constant-initialised and never destroyed: usable before any constructor
// and after every destructor of static storage.
extern HandleSet g_WindowHandles;

// IsValidHandle (dyingToo false) and IsLiveOrDyingHandle for a caller that
// holds the registry's read lock: the record stays as checked until the
// caller lets go, so one look serves every read of it meanwhile.
inline bool WindowMarkerIsHeld(HWND hwnd, bool dyingToo) {
    uint16_t marker;
    if (IsRecordPlace(hwnd)) {
        marker = LoadWindowMarker(hwnd);
    } else {
        if (hwnd == 0 || hwnd == HWND_INVALID) return false;
        if (hwnd != __mg_hwnd_desktop && !g_WindowHandles.contains(hwnd)) return false;  // the desktop's is static
        marker = LoadWindowMarker(hwnd);
    }
    return marker == WINDOW_MARKER || (dyingToo && marker == WINDOW_MARKER_DESTROYED);
}

inline bool IsValidHandleHeld(HWND hwnd) { return WindowMarkerIsHeld(hwnd, false); }
inline bool IsLiveOrDyingHandleHeld(HWND hwnd) { return WindowMarkerIsHeld(hwnd, true); }

// Whether the window and every window it sits in are shown: an erase, a
// frame paint or an invalid region of any other draws nothing, as its DC
// shows nothing, and the show that brings it on screen paints it whole. A
// main window shows on its own, whatever hosts it. Under the registry's
// read lock.
inline bool WindowOnScreenHeld(HWND hwnd) {
    for (HWND w = hwnd; w && w != __mg_hwnd_desktop; w = WinRecord(w)->parent) {
        if (!IsValidHandleHeld(w) || !(WinRecord(w)->style & STYLE_VISIBLE)) return false;
        if (WinRecord(w)->kind == TYPE_MAINWIN) break;
    }
    return true;
}

// Whether the main window the window belongs to is shown. A window of a
// hidden main window (a dialog before its show) draws nothing, and the
// main window's show paints it whole. Under the registry's read lock.
inline bool MainWindowShownHeld(HWND hwnd) {
    const HWND main = WinRecord(hwnd)->mainWin;
    return main && IsValidHandleHeld(main) && (WinRecord(main)->style & STYLE_VISIBLE);
}
