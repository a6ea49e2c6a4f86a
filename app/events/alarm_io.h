// What the alarm input and output pages share: how many of each the device
// offers, which of them are analog (carried over the camera cable), and the
// edit dialogs' cache of unsaved edits, one entry a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "mg_types.h"
#include "rect.h"

enum { ALARMIO_INPUTS = 0, ALARMIO_OUTPUTS = 1 };
// At most this many analog inputs or outputs are offered past the local ones.
enum { ALARMIO_ANALOG_MAX = 32, ALARMIO_ANALOG_NUMBERS = 256 };

// The inputs (kind 0) or outputs (kind 1) the device offers: the local ones
// and up to 32 analog ones beyond them.
int gui_alarmio_count(int kind);
// The local ones alone (all of them without analog alarms).
int gui_alarmio_local_count(int kind);
// Whether number is one of the device's analog inputs or outputs.
bool gui_alarmio_is_analog(int kind, int number);

// The cache of an edit dialog: N pointers into one block of N entries,
// each with a used flag and its number - 1 (fields used and index). A block
// that cannot be had leaves every pointer null: switching then keeps nothing.
template <class Entry, size_t N>
struct AlarmIoCache {
    Entry* (&slots)[N];
    Entry* block = nullptr;

    void Free() {
        delete[] block;
        block = nullptr;
        for (auto& e : slots) e = nullptr;
    }
    void Alloc() {
        Free();
        block = new (std::nothrow) Entry[N]();
        if (block)
            for (size_t i = 0; i < N; i++) slots[i] = &block[i];
    }
    // The used entry of number, or (claim) the first unused one, marked used
    // and given the number; null when neither is there.
    Entry* Find(int number, bool claim) {
        for (auto* e : slots)
            if (e && e->used && e->index == static_cast<uint32_t>(number - 1)) return e;
        if (!claim) return nullptr;
        for (auto* e : slots) {
            if (e && !e->used) {
                e->used = 1;
                e->index = static_cast<uint32_t>(number - 1);
                return e;
            }
        }
        return nullptr;
    }
    // Every entry back to unused (after a store of them all).
    void Clear() {
        for (auto* e : slots)
            if (e) *e = Entry{};
    }
};

// The alarm edit dialogs' background: white with a grey rule (204, 204,
// 204) above the button row.
void gui_alarm_dialog_erase_bk(HWND dialog, HDC hdc, const Rect* rect);
