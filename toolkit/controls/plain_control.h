// What the simple drawn controls (progress bar, segmented rate bar, static)
// share: the client box, their record in additional data 2, registration;
// the progress and segmented rate bars also their control procedure.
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

// What a bar class does its own way inside the procedure the progress and
// segmented rate bars share (PlainControlProc).
struct PlainClass {
    LRESULT (*create)(HWND hwnd);  // makes the record: 0, or -1 to refuse the creation
    bool create_goes_on;           // a created control's MSG_CREATE also reaches the default procedure
    void (*erase)(HWND hwnd, HDC hdc, const Rect* rc);
    void (*paint)(HWND hwnd);
    LRESULT dialog_code;
    bool font_change_goes_on;  // MSG_FONTCHANGED, after the repaint asked, reaches the default procedure
    // The class's own messages: true with *result when the message ends
    // there, false when it goes on to the default procedure.
    bool (*own_message)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

// The control procedure of a bar class: the record freed at MSG_DESTROY,
// no frame painted, no text kept (the text messages answer -1).
LRESULT PlainControlProc(const PlainClass& cls, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plain_control
