// What the simple drawn controls (progress bar, segmented rate bar, static)
// share: the client box, their record in additional data 2, registration.
#pragma once

#include <cstdlib>

#include "control_class.h"
#include "cursor.h"
#include "element_colors.h"
#include "rect.h"
#include "window.h"
#include "window_attributes.h"

namespace plain_control {

inline Rect ClientOf(HWND hwnd) {
    Rect rc{0, 0, 0, 0};
    mg_GetClientRect(hwnd, &rc);
    return rc;
}

// Frees the control's record (allocated with calloc) and clears the word.
inline void FreeRecord(HWND hwnd) {
    free(reinterpret_cast<void*>(GetWindowAdditionalData2(hwnd)));
    SetWindowAdditionalData2(hwnd, 0);
}

// Registers a class with the arrow cursor and the normal control background.
inline BOOL RegisterPlainControl(const char* name, WNDPROC proc) {
    WindowClassInfo info{};
    info.spClassName = name;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = proc;
    return AddNewControlClass(&info) == 0;
}

}  // namespace plain_control
