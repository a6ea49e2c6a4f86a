// What a window remembers of the pointer, forgotten on request.
#include "toolkit/window/window_internal.h"
#include "input_hook.h"
#include "message.h"
#include "message_numbers.h"
#include "window_attributes.h"
#include "window_show_move.h"

void ForgetPointerWithin(HWND hwnd) {
    if (!hwnd || hwnd == HWND_INVALID || !IsValidHandle(hwnd)) return;
    WindowRecord* w = WinRecord(hwnd);
    const HWND hover = w->hoverChild;
    w->hoverChild = 0;
    // Told as a pointer that moves away tells it: the hovered look goes.
    if (hover && IsValidHandle(hover)) {
        mg_SendMessage(hover, MSG_MOUSELEAVE, 0, 0);
        if (IsValidHandle(hover)) mg_SendMessage(hover, MSG_NCMOUSEMOVE, HT_OUT, 0);
    }
    for (HWND child = GetNextChild(hwnd, 0); child && child != HWND_INVALID; child = GetNextChild(hwnd, child))
        ForgetPointerWithin(child);
}
