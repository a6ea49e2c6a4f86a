// What the button and the container button share: their private record,
// the press, release and focus state machine, the caption tip, and one
// control procedure that each class fills with what it does its own way.
#include <cstdlib>
#include <cstring>

#include "bubble_tip.h"
#include "control_helpers.h"
#include "dc.h"
#include "heap.h"
#include "paint.h"
#include "text.h"
#include "toolkit/controls/button_internal.h"
#include "window_attributes.h"

namespace button_detail {

// Turns window messages into press, focus, caption and tip behaviour for two control classes.
// ButtonClassProc screens each message and hands it to Handle, which calls the shared helpers or
// the hooks in the class's ButtonClass table, then either ends the message or passes it to
// DefaultControlProc. The state lives in the ButtonData hung on the window record's addData2,
// above all its status bits, and in the mouse capture, which marks a press in progress. A class's
// create hook has to run AllocData first, because until addData2 is set the other messages bypass
// Handle; MSG_DESTROY frees the record and restores that bypass.
void MousePointInParent(HWND hwnd, WPARAM wParam, LPARAM lParam, int* x, int* y) {
    // The 16-bit halves are sign-extended, since under capture the pointer can lie left of or
    // above the control: a low half of 0xFFFB becomes -5, not 65531.
    int px = static_cast<int16_t>(lParam & 0xFFFF);
    int py = static_cast<int16_t>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF);
    // With this bit set the point is taken as screen coordinates and converted through the parent;
    // without it the point is relative to the client area and rcClient's corner is added, so x 5
    // with rcClient.left 100 gives 105. Both ways end in the coordinates that rcWindow is tested
    // in.
    if (wParam & 0x400) {
        HWND parent = WinRecord(hwnd)->parent;
        mg_ScreenToClient(parent, &px, &py);
    } else {
        const Rect& rc = WinRecord(hwnd)->rcClient;
        px += rc.left;
        py += rc.top;
    }
    *x = px;
    *y = py;
}

void Notify(HWND hwnd, int code) {
    // A click is reported whatever the control's style; the other codes go out only when Notifies
    // allows them.
    if (code != BUTTON_N_CLICKED && !Notifies(hwnd)) return;
    NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, 0);
}

bool AllocData(HWND hwnd, DWORD_PTR image) {
    // Zeroed memory starts the control with no status bits: not pushed, not focused, not greyed.
    auto* data = static_cast<ButtonData*>(std::calloc(1, sizeof(ButtonData)));
    if (!data) return false;
    data->image = reinterpret_cast<const Bitmap*>(image);
    data->captionColor = SysPixelIndex[15];
    WinRecord(hwnd)->addData2 = reinterpret_cast<DWORD_PTR>(data);
    return true;
}

// Clearing addData2 matters as much as the free: ButtonClassProc tests it and sends any later
// message straight to the default procedure instead of into freed memory.
void FreeData(HWND hwnd) {
    std::free(Data(hwnd));
    WinRecord(hwnd)->addData2 = 0;
}

int ReplaceCaption(HWND hwnd, const char* text) {
    // The copy is made before the old caption is freed, so a failed allocation keeps the old text,
    // and a text pointing into the old caption is still readable. Null is stored as an empty
    // string.
    char* copy = FixStrDup(text ? text : "");
    if (!copy) return -1;
    char* old = WinRecord(hwnd)->caption;
    WinRecord(hwnd)->caption = copy;
    if (old) FreeFixStr(old);
    return 0;
}

// Doubles as the test for a press under way: Press takes the capture, and the release paths act
// only while it is held.
bool HoldsCapture(HWND hwnd) { return mg_GetCapture() == hwnd; }

void Press(HWND hwnd, bool redraw) {
    mg_SetCapture(hwnd);
    // The status is updated before the parent is told, so a handler that asks for the state
    // already sees the control pushed and focused.
    Data(hwnd)->status |= BST_PUSHED | BST_FOCUS;
    Notify(hwnd, BUTTON_N_PUSHED);
    if (redraw) mg_InvalidateRect(hwnd, nullptr, FALSE);
}

// The pointer entering or leaving moves the focus look. BST_FOCUSMARK, set at the end, tells
// FocusSet or FocusKill that the next matching focus message was already dealt with here.
void FocusMouseMoveIn(HWND hwnd, WPARAM entered, void (*redraw)(HWND)) {
    if (IsDisabled(hwnd)) return;
    ButtonData* d = Data(hwnd);
    int code;
    if (entered == 1) {
        d->status |= BST_FOCUS;
        SetFocusChild(hwnd);
        code = BUTTON_N_FOCUSIN;
    } else {
        d->status &= ~BST_FOCUS;
        // BST_FOCUS is already clear at this point, so if the mark is still set from the entry,
        // FocusKill only drops the mark and returns.
        mg_SendMessage(hwnd, MSG_KILLFOCUS, 0, 0);
        code = BUTTON_N_FOCUSOUT;
    }
    Notify(hwnd, code);
    d->status |= BST_FOCUSMARK;
    redraw(hwnd);
}

void FocusSet(HWND hwnd, void (*redraw)(HWND)) {
    if (IsDisabled(hwnd)) return;
    ButtonData* d = Data(hwnd);
    // Focus and mark together mean FocusMouseMoveIn has already notified and redrawn; the mark is
    // used up so that a later focus message counts in full.
    if ((d->status & BST_FOCUS) && (d->status & BST_FOCUSMARK)) {
        d->status &= ~BST_FOCUSMARK;
        return;
    }
    d->status |= BST_FOCUS;
    Notify(hwnd, BUTTON_N_FOCUSIN);
    redraw(hwnd);
}

void FocusKill(HWND hwnd, void (*redraw)(HWND)) {
    ButtonData* d = Data(hwnd);
    // The mirror of the test in FocusSet: focus already gone with the mark set means the pointer's
    // leaving was reported before.
    if (!(d->status & BST_FOCUS) && (d->status & BST_FOCUSMARK)) {
        d->status &= ~BST_FOCUSMARK;
        return;
    }
    d->status &= ~BST_FOCUS;
    // Losing the focus abandons a press. With the capture gone, the later button or key release
    // finds nothing to finish and sends no click, and no unpushed notice is sent here either.
    if (HoldsCapture(hwnd)) {
        mg_ReleaseCapture();
        d->status &= ~BST_PUSHED;
    }
    Notify(hwnd, BUTTON_N_FOCUSOUT);
    redraw(hwnd);
}

// Acts only on a real change: enabling an enabled control, or disabling a disabled one, returns
// without a redraw and leaves the greyed bit as it was.
LRESULT EnableButton(HWND hwnd, WPARAM enable, LPARAM greyed) {
    WindowRecord* w = WinRecord(hwnd);
    ButtonData* d = Data(hwnd);
    if (enable && (w->style & STYLE_DISABLED)) {
        w->style &= ~STYLE_DISABLED;
        d->status &= ~BST_GREYED;
    } else if (!enable && !(w->style & STYLE_DISABLED)) {
        w->style |= STYLE_DISABLED;
        // The focus bit is dropped silently, without a focus-out notice.
        d->status &= ~BST_FOCUS;
        if (greyed)
            d->status |= BST_GREYED;
        else
            d->status &= ~BST_GREYED;
    } else {
        return 0;
    }
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Returns 3 when the caption does not fit the given rectangle and the control has BS_EX_TIPONCUT,
// otherwise 0, which also covers an empty caption or no DC.
LRESULT TipForCutCaption(HWND hwnd, const Rect& caption) {
    const char* text = WinRecord(hwnd)->caption;
    if (!(ExStyle(hwnd) & BS_EX_TIPONCUT) || !text || !*text) return 0;
    // Asked from the desktop's thread: measure in a DC of its own.
    HDC hdc = GetClientDC(hwnd);
    if (!hdc) return 0;
    LogFont* old = SelectCtrlFontByStyle(hwnd, hdc);
    const int width = caption.right - caption.left, height = caption.bottom - caption.top;
    bool cut;
    if (Style(hwnd) & BS_MULTLINE) {
        // The height starts at 0 and is read back after the call as the height the text needs at
        // this width. For a place 80 by 20, a result of 80 by 32 counts as cut because 32 exceeds
        // 20.
        Rect rc{0, 0, width, 0};
        DrawTextEx2(hdc, text, -1, &rc, 0, 1104, nullptr);
        cut = rc.bottom - rc.top > height || rc.right - rc.left > width;
    } else {
        Size size{0, 0};
        GetTextExtent(hdc, text, -1, &size);
        // A single line is judged by width alone; the height of its place is not considered.
        cut = size.cx > width;
    }
    if (old) SelectFont(hdc, old);
    mg_ReleaseDC(hdc);
    return cut ? 3 : 0;
}

LRESULT TipGetText(HWND hwnd, void* raw) {
    auto* request = static_cast<TipTextRequest*>(raw);
    const char* caption = WinRecord(hwnd)->caption;
    if (!request || !caption || !*caption || request->capacity < 1) return 0;
    size_t n = std::strlen(caption);
    // The capacity includes the terminator, and the request's own buffer sets a second limit. With
    // capacity 8 and a caption of 12 bytes, 7 bytes are copied and the zero goes to index 7.
    const size_t room = static_cast<size_t>(request->capacity - 1);
    if (n > room) n = room;
    if (n > sizeof request->text - 1) n = sizeof request->text - 1;
    std::memcpy(request->text, caption, n);
    request->text[n] = 0;
    // Clears bits 2 and 3 and sets bits 0 and 1, leaving the rest: 0x1C becomes 0x13.
    if (ExStyle(hwnd) & BS_EX_TIPONCUT) request->flags = (request->flags & ~0xCu) | 3u;
    return static_cast<LRESULT>(n);
}


// Claims a mouse release for a press that began here. On true the capture is already released and
// the caller still has to end the press, with Unpush outside the control or ReleaseClicked on it;
// on false x and y are not written.
bool TakeRelease(HWND hwnd, WPARAM wParam, LPARAM lParam, int* x, int* y) {
    if (!HoldsCapture(hwnd) || IsDisabled(hwnd)) return false;
    mg_ReleaseCapture();
    MousePointInParent(hwnd, wParam, lParam, x, y);
    return true;
}

// Ends a press without a click; returns false, and notifies nobody, when the control was not
// pushed.
bool Unpush(HWND hwnd) {
    ButtonData* d = Data(hwnd);
    if (!(d->status & BST_PUSHED)) return false;
    d->status &= ~BST_PUSHED;
    Notify(hwnd, BUTTON_N_UNPUSHED);
    return true;
}

void ReleaseClicked(HWND hwnd) {
    Data(hwnd)->status &= ~BST_PUSHED;
    Notify(hwnd, BUTTON_N_UNPUSHED);
    Notify(hwnd, BUTTON_N_CLICKED);
}

namespace {

void RedrawNoErase(HWND hwnd) { mg_InvalidateRect(hwnd, nullptr, FALSE); }

// The key release of a press: the click behaviour, then clicked before
// unpushed (the mouse path sends them the other way round).
void KeyRelease(const ButtonClass& cls, HWND hwnd) {
    Data(hwnd)->status &= ~BST_PUSHED;
    mg_ReleaseCapture();
    RedrawNoErase(hwnd);
    // Runs before the notices, so whatever the hook changes is in place when the parent hears of
    // the click.
    if (cls.key_click) cls.key_click(hwnd);
    Notify(hwnd, BUTTON_N_CLICKED);
    Notify(hwnd, BUTTON_N_UNPUSHED);
}

// Messages after which a class may settle its look (the container's tile
// transparency).
bool Settles(UINT message) {
    switch (message) {
        case MSG_KEYDOWN:
        case MSG_KEYUP:
        case MSG_SETFOCUS:
        case MSG_KILLFOCUS:
        case MSG_MOUSEMOVEIN:
        case MSG_SETTEXT:
        case MSG_ENABLE:
        case BUTTON_CLICK:
            return true;
        default:
            return false;
    }
}

// The message handling itself; true with *result when the message ends
// here, false when it goes on to the default control procedure.
bool Handle(const ButtonClass& cls, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
        case MSG_CREATE:
            // Any non-zero result from the hook is reported as -1; on success the default
            // procedure still sees the message.
            if (cls.create(hwnd) != 0) {
                *result = -1;
                return true;
            }
            return false;
        case MSG_DESTROY:
            FreeData(hwnd);
            return false;
        case MSG_ERASEBKGND:
            // The message ends here even without a hook, so the default erase does not run; a
            // class that passes null erases nothing.
            if (cls.erase) cls.erase(hwnd, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return true;
        case MSG_GETDLGCODE:
            *result = cls.dialog_code ? cls.dialog_code(hwnd) : 0;
            return true;
        case MSG_PAINT:
            cls.paint(hwnd);
            return true;
        case MSG_LBUTTONDOWN:
            if (!HoldsCapture(hwnd) && !IsDisabled(hwnd)) Press(hwnd, cls.press_redraws(hwnd));
            return false;
        case MSG_LBUTTONUP:
            cls.mouse_up(hwnd, wParam, lParam);
            // The default procedure's return value is dropped; the release answers 0 in either
            // case.
            if (cls.mouse_up_goes_on) DefaultControlProc(hwnd, message, wParam, lParam);
            return true;
        case MSG_LBUTTONDBLCLK:
            Notify(hwnd, BUTTON_N_DOUBLECLICK);
            return false;
        case MSG_KEYDOWN:
            // A held key repeats its key-down message; the capture taken by the first one keeps
            // the repeats from pressing again.
            if (cls.is_press_key(hwnd, wParam) && !HoldsCapture(hwnd) && !IsDisabled(hwnd)) Press(hwnd, true);
            return false;
        case MSG_KEYUP:
            if (cls.is_press_key(hwnd, wParam) && HoldsCapture(hwnd)) KeyRelease(cls, hwnd);
            return false;
        case MSG_HITTEST:
            *result = PtInRectXY(&WinRecord(hwnd)->rcWindow, static_cast<int>(wParam), static_cast<int>(lParam)) ? 12 : 1;
            return true;
        case MSG_SIZECHANGING:
            *result = cls.size_changing(hwnd, reinterpret_cast<const Rect*>(wParam), reinterpret_cast<Rect*>(lParam));
            return true;
        case MSG_CALCCLIENTRECT:
            *result = cls.calc_client_rect(hwnd, reinterpret_cast<const Rect*>(wParam), reinterpret_cast<Rect*>(lParam));
            return true;
        case MSG_SETFOCUS:
            FocusSet(hwnd, cls.redraw_focus);
            return false;
        case MSG_KILLFOCUS:
            FocusKill(hwnd, cls.redraw_focus);
            return false;
        case MSG_MOUSEMOVEIN:
            FocusMouseMoveIn(hwnd, wParam, cls.redraw_focus);
            return false;
        case MSG_TIP_QUERY:
            *result = cls.tip_query(hwnd);
            return true;
        case MSG_TIP_GETTEXT:
            *result = TipGetText(hwnd, reinterpret_cast<void*>(wParam));
            return true;
        case MSG_SETTEXT:
            // If the copy fails, the old caption stays and no redraw is asked for.
            if (ReplaceCaption(hwnd, reinterpret_cast<const char*>(lParam)) == 0) RedrawNoErase(hwnd);
            return false;
        case MSG_ENABLE:
            *result = EnableButton(hwnd, wParam, lParam);
            return true;
        case BUTTON_GETCHECK:
            *result = cls.get_check(hwnd);
            return true;
        case BUTTON_SETCHECK:
            *result = cls.set_check(hwnd, wParam);
            return true;
        case BUTTON_GETSTATE:
            *result = Data(hwnd)->status;
            return true;
        case BUTTON_SETSTATE:
            *result = cls.set_state(hwnd, wParam, lParam);
            return true;
        case BUTTON_SETSTYLE:
            // Only the low 16 style bits are replaced: 0x08001234 with wParam 5 becomes
            // 0x08000005. The high half, which this message cannot change, is kept.
            WinRecord(hwnd)->style = (WinRecord(hwnd)->style & 0xFFFF0000u) | static_cast<DWORD>(wParam & 0xFFFF);
            if (lParam & 0xFFFF) RedrawNoErase(hwnd);
            return false;
        case BUTTON_CLICK:
            // A click by message sends the clicked notice alone; the pushed bit and the capture
            // are not touched.
            if (cls.click_check) cls.click_check(hwnd);
            Notify(hwnd, BUTTON_N_CLICKED);
            RedrawNoErase(hwnd);
            return false;
        default:
            return cls.own_message && cls.own_message(hwnd, message, wParam, lParam, result);
    }
}

}  // namespace

LRESULT ButtonClassProc(const ButtonClass& cls, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // MSG_CREATE must pass, since it is what allocates the record; everything else needs a valid
    // handle and that record, because Handle uses it without checking.
    if (message != MSG_CREATE && (!IsValidHandle(hwnd) || !Data(hwnd)))
        return DefaultControlProc(hwnd, message, wParam, lParam);
    LRESULT result;
    const bool settles = cls.settle && Settles(message);
    // A hidden control settles first as well, so that the redraw the message
    // asks for goes by the look it settles to: a new tile's first caption
    // would otherwise repaint its parent under it as if it were transparent.
    if (settles && !(Style(hwnd) & STYLE_VISIBLE)) cls.settle(hwnd);
    const bool done = Handle(cls, hwnd, message, wParam, lParam, &result);
    // Runs after the handler, so it sees the state the message left. Settles leaves out MSG_CREATE
    // and MSG_DESTROY, so the hook does not run around the making or freeing of the record.
    if (settles) cls.settle(hwnd);
    return done ? result : DefaultControlProc(hwnd, message, wParam, lParam);
}

}  // namespace button_detail
