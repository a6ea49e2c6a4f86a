// Small pieces shared by the time spin, the month calendar, the date-time
// picker and the track bars.
#pragma once

#include <cstdint>
#include <cstring>

#include "mg_types.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace spins {

// The point of a mouse message: x in the low 16 bits, y in the high 16 bits.
inline int PointX(LPARAM lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
inline int PointY(LPARAM lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

// Forgets the soft keyboard's input target, as a press on a control does;
// the input-busy word is part of that state.
inline void ResetImeInputTarget() { ResetImeTargetState(); }

// The input-busy word: set while a control is in an input state, so that
// pages refuse to flip.
inline void SetInputBusy(uint32_t value) { g_InputBusy = value; }
inline uint32_t InputBusy() { return g_InputBusy; }

// The control id that notifications carry.
inline int ControlId(HWND hwnd) { return IsControl(hwnd) ? WinRecord(hwnd)->id : -1; }

inline bool IsDisabled(HWND hwnd) { return (GetWindowStyle(hwnd) & 0x04000000u) != 0; }

// A value format is handed to printf and scanf: it must hold exactly one
// integer conversion.
inline bool IsSingleIntFormat(const char* format) {
    int conversions = 0;
    for (const char* p = format; *p; p++) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            p++;
            continue;
        }
        p++;
        while (*p == '0' || *p == '-' || *p == '+' || *p == ' ') p++;
        while (*p >= '0' && *p <= '9') p++;
        if (*p != 'd' && *p != 'i') return false;
        conversions++;
    }
    return conversions == 1;
}

}  // namespace spins
