// The tab look's painter: see tab_head.h.
#include "app/kit/tab_head.h"

#include <mutex>
#include <unordered_map>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "bitmap.h"
#include "button.h"
#include "control_helpers.h"
#include "dc.h"
#include "element_colors.h"
#include "input_hook.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The class procedure each tab head had before it wore the look; the
// look's procedure hands it every message but the painting.
std::mutex g_class_procs_mutex;
std::unordered_map<HWND, WNDPROC> g_class_procs;  // guarded by g_class_procs_mutex

WNDPROC ClassProc(HWND hwnd) {
    std::lock_guard<std::mutex> lock(g_class_procs_mutex);
    const auto it = g_class_procs.find(hwnd);
    return it == g_class_procs.end() ? nullptr : it->second;
}

// The face: the face's full height from the top; on the small screen
// stretched to the button; a button lower than its face keeps the face's
// upper half at its top and its lower half at its bottom, so both edges
// (the outline, the accent bar) stay. Returns the height drawn.
int DrawFace(HDC hdc, const Bitmap& face, const Rect& client) {
    const int faceH = static_cast<int>(face.bmHeight);
    if (faceH > client.bottom && client.bottom > 0) {
        const int upper = client.bottom / 2;
        const Rect top{0, 0, client.right, upper}, bottom{0, upper, client.right, client.bottom};
        SelectClipRect(hdc, &top);
        FillBoxWithBitampCombineEx(hdc, 0, 0, client.right, faceH, &face, TRUE, TRUE, FALSE, 0);
        SelectClipRect(hdc, &bottom);
        FillBoxWithBitampCombineEx(hdc, 0, client.bottom - faceH, client.right, faceH, &face, TRUE, TRUE, FALSE, 0);
        SelectClipRect(hdc, nullptr);
        return client.bottom;
    }
    const int h = g_CurOutput != g_MainOutput ? client.bottom : faceH;
    FillBoxWithBitampCombineEx(hdc, 0, 0, client.right, h, &face, TRUE, TRUE, FALSE, 0);
    return h;
}

// The face of the state and the caption centred on it, pressed or focused
// one pixel down and right, as a push button's.
void Paint(HWND hwnd, WNDPROC cls) {
    const HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const auto status = static_cast<DWORD>(cls(hwnd, BUTTON_GETSTATE, 0, 0));
    const bool pushed = status & BST_PUSHED, focused = status & BST_FOCUS;
    const bool shown = GetWindowStyle(hwnd) & STYLE_DISABLED;
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    LogFont* oldFont = SelectCtrlFontByStyle(hwnd, hdc);
    const Bitmap* faces = gui_tab_faces();
    const Bitmap& face = faces[shown ? TAB_FACE_SHOWN : focused && !pushed ? TAB_FACE_HILITE : TAB_FACE_NORMAL];
    const int faceHeight = face.bmHeight ? DrawFace(hdc, face, client) : client.bottom;
    const char* caption = GetWindowCaption(hwnd);
    if (caption && *caption) {
        Rect rc{2, 2, client.right - 1, client.bottom - 1};
        if (faceHeight < client.bottom) rc.bottom = faceHeight - 1;
        if (pushed || focused) rc.left += 1, rc.top += 1, rc.right += 1, rc.bottom += 1;
        SetBkMode(hdc, BM_TRANSPARENT);
        SetBkColor(hdc, GetWindowBkColor(hwnd));
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, shown     ? WEC_FC_CONTROL_DISABLED
                                                        : focused ? WEC_FC_CONTROL_HILITE
                                                                  : WEC_FC_CONTROL_NORMAL));
        const bool multi = GetWindowStyle(hwnd) & BS_MULTLINE;
        DrawTextOmitted(hdc, caption, -1, &rc, multi ? 21 : 37, rc.right - rc.left);
    }
    if (oldFont) SelectFont(hdc, oldFont);
    EndPaint(hwnd, hdc);
}

LRESULT TabHeadProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC cls = ClassProc(hwnd);
    if (!cls) return DefaultWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case MSG_PAINT:
            Paint(hwnd, cls);
            return 0;
        case MSG_DESTROY: {
            const LRESULT result = cls(hwnd, message, wParam, lParam);
            std::lock_guard<std::mutex> lock(g_class_procs_mutex);
            g_class_procs.erase(hwnd);
            return result;
        }
        case MSG_LBUTTONDOWN:
        case MSG_KEYDOWN: {
            // A press shows at once on every kind, as on a push button.
            const DWORD before = static_cast<DWORD>(cls(hwnd, BUTTON_GETSTATE, 0, 0));
            const LRESULT result = cls(hwnd, message, wParam, lParam);
            if (static_cast<DWORD>(cls(hwnd, BUTTON_GETSTATE, 0, 0)) != before) mg_InvalidateRect(hwnd, nullptr, FALSE);
            return result;
        }
        default:
            return cls(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void gui_tab_head_wear(HWND control) {
    if (!gui_window_valid(control) || gui_tab_head_is(control)) return;
    const WNDPROC cls = GetWindowCallbackProc(control);
    if (!cls) return;
    {
        std::lock_guard<std::mutex> lock(g_class_procs_mutex);
        g_class_procs[control] = cls;
    }
    SetWindowCallbackProc(control, TabHeadProc);
    mg_InvalidateRect(control, nullptr, FALSE);
}

bool gui_tab_head_is(HWND control) {
    return gui_window_valid(control) && GetWindowCallbackProc(control) == TabHeadProc;
}
