// What the button and the button container share: their private record,
// the press / release / focus state machine and a few window-system names
// they use under the numbers the controls know them by.
#pragma once

#include "button.h"
#include "message_numbers.h"
#include "rect.h"
#include "toolkit/window/window_internal.h"

namespace button_detail {

// Scan codes the buttons react to.
constexpr WPARAM kKeyEnter = 28;
constexpr WPARAM kKeySpace = 57;
constexpr WPARAM kKeyToggle = 147;  // the toggling kinds' own key

inline ButtonData* Data(HWND hwnd) { return reinterpret_cast<ButtonData*>(WinRecord(hwnd)->addData2); }
inline DWORD Style(HWND hwnd) { return WinRecord(hwnd)->style; }
inline DWORD ExStyle(HWND hwnd) { return WinRecord(hwnd)->exStyle; }
inline bool IsDisabled(HWND hwnd) { return Style(hwnd) & STYLE_DISABLED; }
inline bool Notifies(HWND hwnd) { return Style(hwnd) & BS_NOTIFY; }

// The point of a mouse message in the parent's client coordinates: the
// message carries screen coordinates when bit 0x400 of wParam is set (the
// control holds the capture), otherwise the control's client coordinates.
void MousePointInParent(HWND hwnd, WPARAM wParam, LPARAM lParam, int* x, int* y);

// Sends a notification with the control's id; all but the clicked one only
// with the notify style.
void Notify(HWND hwnd, int code);

// Allocates the private record (image = the creation data, caption colour =
// entry 15 of SysPixelIndex) into the second additional data word; false
// when memory runs out.
bool AllocData(HWND hwnd, DWORD_PTR image);
void FreeData(HWND hwnd);

// Hands a new caption to the window record (fixed-string heap); 0 or -1.
int ReplaceCaption(HWND hwnd, const char* text);

}  // namespace button_detail

namespace button_detail {

bool HoldsCapture(HWND hwnd);
// The press by mouse or key: capture, pushed and focused, BUTTON_N_PUSHED.
void Press(HWND hwnd, bool redraw);
// The focus rules; redraw repaints the control as its class wants.
void FocusMouseMoveIn(HWND hwnd, WPARAM entered, void (*redraw)(HWND));
void FocusSet(HWND hwnd, void (*redraw)(HWND));
void FocusKill(HWND hwnd, void (*redraw)(HWND));
// MSG_ENABLE: the disabled and greyed bits, a repaint with erase; 0.
LRESULT EnableButton(HWND hwnd, WPARAM enable, LPARAM greyed);
// MSG_TIP_QUERY with a tip for a cut caption: 3 when the caption does not
// fit its rectangle, else 0.
LRESULT TipForCutCaption(HWND hwnd, const Rect& caption);
// MSG_TIP_GETTEXT: the caption into the request; the bytes copied.
LRESULT TipGetText(HWND hwnd, void* request);
// The mouse release of a press: false when the control holds no press or
// is disabled; otherwise the capture is given back and (x, y) is the point
// in the parent's client coordinates.
bool TakeRelease(HWND hwnd, WPARAM wParam, LPARAM lParam, int* x, int* y);
// A pushed control released elsewhere: unpushed and BUTTON_N_UNPUSHED;
// false when it was not pushed.
bool Unpush(HWND hwnd);
// A release that clicks: unpushed, BUTTON_N_UNPUSHED, BUTTON_N_CLICKED.
void ReleaseClicked(HWND hwnd);

// What a button class does its own way inside the control procedure both
// classes share (ButtonClassProc). Hooks marked "may be null" are skipped.
struct ButtonClass {
    LRESULT (*create)(HWND hwnd);  // 0, or -1 to refuse the creation
    void (*paint)(HWND hwnd);
    void (*erase)(HWND hwnd, HDC hdc, const Rect* rc);  // may be null
    LRESULT (*dialog_code)(HWND hwnd);                  // may be null: 0
    bool (*press_redraws)(HWND hwnd);  // whether a mouse press repaints at once
    void (*mouse_up)(HWND hwnd, WPARAM wParam, LPARAM lParam);
    bool mouse_up_goes_on;  // the release also reaches the default procedure
    bool (*is_press_key)(HWND hwnd, WPARAM key);
    void (*key_click)(HWND hwnd);    // the check change of a key click; may be null
    void (*click_check)(HWND hwnd);  // the check change of BUTTON_CLICK; may be null
    void (*redraw_focus)(HWND hwnd);
    LRESULT (*size_changing)(HWND hwnd, const Rect* proposal, Rect* result);
    LRESULT (*calc_client_rect)(HWND hwnd, const Rect* window, Rect* client);
    LRESULT (*tip_query)(HWND hwnd);
    LRESULT (*get_check)(HWND hwnd);
    LRESULT (*set_check)(HWND hwnd, WPARAM value);
    LRESULT (*set_state)(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // After keys, focus, caption, enabling and BUTTON_CLICK; may be null.
    void (*settle)(HWND hwnd);
    // The class's other messages: true with *result when handled; may be null.
    bool (*own_message)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

// The control procedure of a button class.
LRESULT ButtonClassProc(const ButtonClass& cls, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace button_detail
