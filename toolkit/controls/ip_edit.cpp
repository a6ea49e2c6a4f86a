// The IP-address edit "ipedit": fields and separators made of single-line
// edits, the routing of mouse, keys and characters to the current field,
// the moves between fields, and the whole address as text.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "caret.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "edit.h"
#include "edit_internal.h"
#include "element_colors.h"
#include "ip_edit.h"
#include "keyboard_layout.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "text.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"

// Presents one IPv4 or MAC address as a row of child edits and makes them act as a single control.
// IPEditCtrlProc takes the control's messages and passes input on to the field that
// g_IPEditCurField selects; that value is a slot number, so it moves in steps of two. Creation
// builds the record that the other handlers read back from the window's additional data, and
// destruction frees it. Text goes in and out whole: setting it splits the address over the fields,
// getting it reads the fields and joins them again. The three globals are shared by all controls
// of this class, so they describe the one used last.
int g_IPEditCurField = 0;
// Counts fields, not slots: 2 here means slot 4. It keeps its value between clicks, and -1 means
// no field was clicked yet.
int g_IPEditClickedField = -1;
// Each creation sets this back to 17, also for controls that already exist, because there is one
// value for them all.
DWORD g_IPEditDlgCode = 17;

namespace {

// Child ids are this base plus the slot: fields get 100, 102, 104 and so on, separators 101, 103
// and so on. The MSG_COMMAND handler tells the two apart by the parity of the id.
constexpr int kFieldIdBase = 100;
constexpr DWORD kChildStyle = 0x48011400u;  // visible child, IP field, framed, no select on focus

// One record per control, owned by the window through its additional data 2. All three arrays are
// indexed by slot: field k sits at 2k and the separator after it at 2k + 1. The record is
// zero-filled when allocated, so a slot the kind doesn't use holds a null handle and an empty
// rectangle.
struct IPEditData {
    uint16_t state;  // 0x10: the control has the focus
    uint32_t unused[2];
    HWND children[IPS_SLOTS];
    Rect sepRects[IPS_SLOTS];
    Rect fieldRects[IPS_SLOTS];
};
constexpr uint16_t kFocused = 0x10;

// Null before OnCreate has attached the record and after OnDestroy has released it.
IPEditData* Data(HWND hwnd) { return reinterpret_cast<IPEditData*>(GetWindowAdditionalData2(hwnd)); }

int Kind(HWND hwnd) { return static_cast<int>(GetWindowStyle(hwnd) & IPS_KIND_MASK); }
// Any kind other than IPv4 or MAC has 0 fields. Code that indexes by the field count must rule
// that out first, as LastSlot then gives -2.
int FieldCount(HWND hwnd) { return Kind(hwnd) == IPS_IPV4 ? 4 : Kind(hwnd) == IPS_MAC ? 6 : 0; }
int LastSlot(HWND hwnd) { return (FieldCount(hwnd) - 1) * 2; }
bool ReadOnly(HWND hwnd) { return GetWindowStyle(hwnd) & IPS_READONLY; }
char Separator(HWND hwnd) { return Kind(hwnd) == IPS_MAC ? ':' : '.'; }
int FieldMax(HWND hwnd) { return Kind(hwnd) == IPS_MAC ? 2 : 3; }

// Turns both a slot out of range and an empty one into HWND_INVALID, so callers have a single
// value to test.
HWND Field(IPEditData* d, int slot) {
    if (slot < 0 || slot >= IPS_SLOTS) return HWND_INVALID;
    HWND f = d->children[slot];
    return f ? f : HWND_INVALID;
}
// The slot is global but the record belongs to hwnd: if a MAC control left it at 10, an IPv4
// control has no child there and gets HWND_INVALID.
HWND CurrentField(HWND hwnd) { return Field(Data(hwnd), g_IPEditCurField); }

void Notify(HWND hwnd, int code) { NotifyParentEx(hwnd, mg_GetDlgCtrlID(hwnd), code, 0); }

// Splits an address at its separator: each field takes the text up to the
// next separator; the last takes at most its width of what is left. A text
// with too few separators leaves the later middle fields the part read
// before, as the fields of the original did.
void SplitAddress(HWND hwnd, const char* text, std::string* parts) {
    const int n = FieldCount(hwnd);
    const char sep = Separator(hwnd);
    const char* p = text;
    std::string last;
    for (int k = 0; k < n - 1; ++k) {
        const char* end = strchr(p, sep);
        if (end) {
            last.assign(p, static_cast<size_t>(end - p));
            p = end + 1;
        }
        parts[k] = last;
    }
    parts[n - 1].assign(p, strnlen(p, static_cast<size_t>(FieldMax(hwnd))));
}

// Visits the even slots only, so separators are left alone. With killFocus the current field loses
// its focus too, which is why callers send MSG_SETFOCUS to their chosen field after this call.
void HideAllCarets(HWND hwnd, IPEditData* d, bool killFocus) {
    const int n = FieldCount(hwnd);
    for (int k = 0; k < n; ++k) {
        HWND f = Field(d, k * 2);
        if (f == HWND_INVALID) continue;
        mg_HideCaret(f);
        if (killFocus) mg_SendMessage(f, MSG_KILLFOCUS, 0, 0);
    }
}

void TargetSoftKeyboard(HWND field) {
    HWND ime = g_ImeWindow;
    if (ime && ime != HWND_INVALID) mg_SendNotifyMessage(ime, MSG_IME_OPEN, field, 0);
}

// Keeps hexadecimal digits (and the delete character) from a MAC field's input.
LRESULT HexFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure replaced in OnCreate is kept in the field's own additional data. Other code
    // must not reuse that value, or the field loses its edit behaviour.
    auto saved = reinterpret_cast<WNDPROC>(GetWindowAdditionalData(hwnd));
    if (message == MSG_KEYCHAR) {
        const unsigned c = static_cast<unsigned>(wParam & 0xFFFFFFFFu);
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 127;
        // Returning here swallows the character before the edit sees it; messages other than
        // MSG_KEYCHAR pass through unfiltered.
        if (!hex) return 0;
    }
    return saved ? saved(hwnd, message, wParam, lParam) : DefaultControlProc(hwnd, message, wParam, lParam);
}

// A field's text starts at its left margin and may run to its right edge:
// the room an edit keeps on the right for its icons would hide a narrow
// field's last digit.
void SetFieldMargins(HWND field, int left) {
    if (SLEditData* e = EditData(field)) {
        e->leftMargin = left;
        e->sideMargin = 0;
        EditRelayout(e, true);
    }
}

// Does nothing without a record, so a second call is harmless. The children go first, while the
// record is still attached, because messages they cause in this control look it up.
void OnDestroy(HWND hwnd) {
    IPEditData* d = Data(hwnd);
    if (!d) return;
    for (HWND& c : d->children) {
        if (c && c != HWND_INVALID) mg_DestroyWindow(c);
        c = 0;
    }
    free(d);
    SetWindowAdditionalData2(hwnd, 0);
}

// A refused creation gets no MSG_DESTROY: the fields made so far and the
// record go here.
LRESULT FailCreate(HWND hwnd) {
    OnDestroy(hwnd);
    return -1;
}

LRESULT OnCreate(HWND hwnd) {
    g_IPEditDlgCode = 17;
    auto* d = static_cast<IPEditData*>(calloc(1, sizeof(IPEditData)));
    if (!d) return -1;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    if (HDC dc = GetClientDC(hwnd)) {
        SelectCtrlFontByStyle(hwnd, dc);
        mg_ReleaseDC(dc);
    }
    const int kind = Kind(hwnd);
    const int n = FieldCount(hwnd);
    // An unknown kind still succeeds, with a record but no children. The window procedure's usable
    // flag keeps such a control away from the field handlers.
    if (n == 0) return 0;
    const DWORD style = GetWindowStyle(hwnd);
    const bool mac = kind == IPS_MAC;
    Size wide{}, sepSize{};
    GetTextExtent(HDC_SCREEN, mac ? "991" : "999", 3, &wide);
    GetTextExtent(HDC_SCREEN, mac ? ":" : ".", 1, &sepSize);
    const int g = (style & IPS_JOINED) ? 0 : mac ? 4 : GetMainWinMetric(WMM_BORDER);
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    if (mac) {
        client.top += 1;
        client.bottom -= 1;
    }
    const int H = client.bottom - client.top;
    const int cw = client.right - client.left;
    // Fields and separators keep their roomy widths where the control has
    // room for them. A narrower control shares its width among them: the
    // separators close up to what their character needs, the fields split
    // the rest, so that every field lies inside the control and the address
    // shows whole wherever the control can hold it at all.
    const int seps = n - 1;
    // Width lost at the two ends. A MAC control has g on the left and 1 pixel on the right,
    // matching the cw - 1 edge of its last field; an IPv4 control has g on both sides.
    const int ends = mac ? g + 1 : 2 * g;
    const int roomyW = wide.cx + (mac ? 4 : 16);
    int W = roomyW;
    int sepW = mac ? sepSize.cx + 2 : 2 * (sepSize.cx + 2);
    int fieldLeft = mac ? 4 : 1, sepLeft = 2;
    // Suppose an IPv4 control with g = 1, "999" 24 wide and "." 4 wide. The roomy layout needs 4 *
    // 40 + 3 * 12 + 2 = 198. With cw = 150 the separators shrink to 5 and each field gets (150 -
    // 15 - 2) / 4 = 33.
    if (n * W + seps * sepW + ends > cw) {
        fieldLeft = sepLeft = 1;
        sepW = sepSize.cx + sepLeft;
        // The upper limit matters because closing up the separators can free more than the fields
        // need: in the same example cw = 190 would give 43 and is held at 40. The lower limit
        // keeps widths positive in a control too narrow even for its separators.
        W = std::clamp((cw - seps * sepW - ends) / n, 1, roomyW);
    }

    std::string parts[IPS_MAX_FIELDS];
    SplitAddress(hwnd, GetWindowCaption(hwnd) ? GetWindowCaption(hwnd) : "", parts);

    // The rectangles are stored as well as used for the child windows, because OnLButtonDown
    // hit-tests against them. Field and separator share an edge, so no gap lies between them.
    for (int k = 0; k < n; ++k) {
        Rect& fr = d->fieldRects[k * 2];
        const int x = k * (W + sepW) + g;
        if (k < n - 1) {
            fr = mac ? Rect{x, 1, x + W, 1 + H} : Rect{x, g, x + W, H - g};
            Rect& sr = d->sepRects[k * 2 + 1];
            sr = mac ? Rect{x + W, 1, x + W + sepW, 1 + H} : Rect{x + W, g, x + W + sepW, H - g};
        } else {
            // The last field runs to the right end instead of being W wide, so it takes up the
            // remainder of the division and any spare room.
            fr = mac ? Rect{x, 1, cw - 1, 1 + H} : Rect{x, g, cw - g, H - g};
        }
    }

    // Fields and separators take over the control's disabled and read-only state at creation;
    // separators are read-only in any case.
    const DWORD base = kChildStyle | (style & STYLE_DISABLED) | (ReadOnly(hwnd) ? ES_READONLY : 0);
    for (int k = 0; k < n; ++k) {
        const int slot = k * 2;
        const Rect& fr = d->fieldRects[slot];
        DWORD ex = 0;
        if (style & IPS_JOINED) ex = k == 0 ? 0x1u : k == n - 1 ? 0x80000u : 0;
        const DWORD extra = mac ? (ES_LOWERCASE | 0x40u) : (ES_DIGITSONLY | 0x40u);
        HWND f = mg_CreateWindowEx(CTRL_SLEDIT, parts[k].c_str(), base | extra, ex, kFieldIdBase + slot, fr.left,
                                   fr.top, fr.right - fr.left, fr.bottom - fr.top, hwnd, 0);
        // Each child is stored as soon as it exists, so a failure at any later one lets FailCreate
        // find and destroy those made before.
        if (f == HWND_INVALID) return FailCreate(hwnd);
        d->children[slot] = f;
        mg_SendMessage(f, SLEDIT_SETMAXLEN, static_cast<WPARAM>(FieldMax(hwnd)), 0);
        if (!mac) {
            const DWORD first = style & IPS_FIRST_MASK;
            // Only the first IPv4 field can be narrowed, and only for these two style values: it
            // then accepts 1 to 223 instead of 0 to 255.
            const bool narrow = k == 0 && (first == 0x20 || first == 0x80);
            mg_SendMessage(f, SLEDIT_SETNUMRANGE, narrow ? 1 : 0, narrow ? 223 : 255);
            SetFieldMargins(f, fieldLeft);
        } else {
            SetWindowAdditionalData(f, reinterpret_cast<DWORD_PTR>(SetWindowCallbackProc(f, HexFieldProc)));
            SetFieldMargins(f, fieldLeft);
        }
        if (k < n - 1) {
            const Rect& sr = d->sepRects[slot + 1];
            HWND s = mg_CreateWindowEx(CTRL_SLEDIT, mac ? ":" : ".", base | ES_READONLY | ES_DIGITSONLY, 0,
                                       kFieldIdBase + slot + 1, sr.left, sr.top, sr.right - sr.left,
                                       sr.bottom - sr.top, hwnd, 0);
            if (s == HWND_INVALID) return FailCreate(hwnd);
            d->children[slot + 1] = s;
            SetFieldMargins(s, sepLeft);
        }
    }
    return 0;
}

// Makes slot the current field and gives it the focus.
void FocusField(HWND hwnd, IPEditData* d, int slot) {
    HideAllCarets(hwnd, d, true);
    g_IPEditCurField = slot;
    HWND f = Field(d, slot);
    mg_SendMessage(f, MSG_SETFOCUS, 0, 0);
    TargetSoftKeyboard(f);
}

LRESULT OnLButtonDown(HWND hwnd, IPEditData* d, WPARAM wParam, LPARAM lParam) {
    SetFocusChild(hwnd);
    if (Kind(hwnd) == IPS_MAC) {
        if (HWND ime = g_ImeWindow; ime && ime != HWND_INVALID) mg_SendNotifyMessage(ime, MSG_IME_SETMODE, 7, 0);
    } else {
        DefaultControlProc(hwnd, MSG_LBUTTONDOWN, wParam, lParam);
    }
    // The casts to 16 bits keep the sign, so a point left of or above the control stays negative.
    const int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    const int n = FieldCount(hwnd);
    int hit = -1;
    for (int k = 0; k < n && hit < 0; ++k) {
        // A click on a separator counts for the field after it: the one between fields 0 and 1
        // chooses field 1.
        if (k < n - 1 && PtInRectXY(&d->sepRects[k * 2 + 1], x, y)) hit = k + 1;
        else if (PtInRectXY(&d->fieldRects[k * 2], x, y)) hit = k;
    }
    if (hit >= 0) g_IPEditClickedField = hit;
    // A click that hits nothing falls back on the field clicked last. That index may be -1, or
    // come from another control: 5 is valid for a MAC address but not for the four IPv4 fields.
    if (g_IPEditClickedField < 0 || g_IPEditClickedField >= n) return 0;
    const int slot = 2 * g_IPEditClickedField;
    g_IPEditCurField = slot;
    HWND chosen = Field(d, slot);
    for (int k = 0; k < n; ++k)
        if (k * 2 != slot) mg_SendMessage(Field(d, k * 2), MSG_KILLFOCUS, 0, 0);
    // The field expects x from its own left edge: with the edge at 39, a click at 50 becomes 11. A
    // click on the separator before it gives a negative value, and the mask below keeps its sign
    // bits out of the half that holds y.
    const int fx = x - d->fieldRects[slot].left;
    mg_SendMessage(chosen, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (fx & 0xFFFF)));
    mg_SetCapture(chosen);
    TargetSoftKeyboard(chosen);
    // This also takes the focus from the chosen field, so the MSG_SETFOCUS to it has to come
    // afterwards.
    HideAllCarets(hwnd, d, true);
    mg_SendMessage(chosen, MSG_SETFOCUS, 0, 0);
    mg_SendMessage(chosen, MSG_ACTIVATECHILD, 12, d->fieldRects[slot].left);
    return 0;
}

// Handles a key while typing is on. Left and right go to the field first and may lead to its
// neighbour, digits and hexadecimal letters become characters, 103 and 108 are dropped, and the
// rest reaches the field as a plain key press.
LRESULT ForwardIPEditKey(HWND hwnd, IPEditData* d, int key, LPARAM lParam) {
    HWND cur = CurrentField(hwnd);
    const int last = LastSlot(hwnd);
    if (key == 105 || key == 106) {
        const LRESULT r = mg_SendMessage(cur, MSG_KEYDOWN, static_cast<WPARAM>(key), lParam);
        const bool left = key == 105;
        // The field answers -1 when it has no use for the arrow; only then does the control move
        // on, and only if there is a neighbour. From slot 2 the left key leads to slot 0, where
        // another one stays put.
        if (r == -1 && (left ? g_IPEditCurField > 0 : g_IPEditCurField < last)) {
            mg_HideCaret(cur);
            FocusField(hwnd, d, g_IPEditCurField + (left ? -2 : 2));
            mg_SendMessage(CurrentField(hwnd), MSG_KEYDOWN, left ? 107 : 102, 0);
        }
        return 0;
    }
    if (key == 103 || key == 108) return 0;
    const bool digitRow = (key >= 2 && key <= 11) || key == 14;
    const bool hexLetter = Kind(hwnd) == IPS_MAC && (key == 30 || key == 48 || key == 46 || key == 32 ||
                                                      key == 18 || key == 33);
    if (digitRow || hexLetter) {
        WORD ch = 0;
        // Characters are made here because the field gets no MSG_KEYDOWN for these keys. In a MAC
        // field the result still passes through HexFieldProc.
        if (TranslateKeyMsgToChar(MSG_KEYDOWN, key, static_cast<DWORD>(lParam), &ch) == 1)
            mg_SendMessage(cur, MSG_KEYCHAR, ch & 0xFF, 0);
        return 0;
    }
    return mg_SendMessage(cur, MSG_KEYDOWN, static_cast<WPARAM>(key), lParam);
}

LRESULT OnKeyDown(HWND hwnd, IPEditData* d, WPARAM wParam, LPARAM lParam) {
    const int key = static_cast<int>(wParam & 0xFFFF);
    if (key == 28 || key == 147) {
        // Without the typing flag the press only switches the mode and ends here. With it, the
        // parent is notified and the key carries on to the checks below, so the current field can
        // receive it as well.
        if (g_IPEditDlgCode & DLGCODE_TYPING) {
            Notify(hwnd, IPEDIT_N_ENTER);
        } else {
            g_IPEditDlgCode = EDIT_DLGCODE_INPUT;
            if (ReadOnly(hwnd)) return 0;
            HWND ime = g_ImeWindow;
            if (ime && ime != HWND_INVALID && !SoftKeyboardVisible()) {
                SetFocusChild(hwnd);
                const int last = LastSlot(hwnd);
                g_IPEditCurField = last;
                HWND lastField = Field(d, last);
                // The other fields lose the focus before the last one gets the key, and it gets
                // the focus itself only after the key was sent.
                for (int k = 0; k < FieldCount(hwnd); ++k)
                    if (k * 2 != last) mg_SendMessage(Field(d, k * 2), MSG_KILLFOCUS, 0, 0);
                mg_SendMessage(lastField, MSG_KEYDOWN, wParam, lParam);
                HideAllCarets(hwnd, d, true);
                mg_SendMessage(lastField, MSG_SETFOCUS, 0, 0);
            }
            return 0;
        }
    }
    if (key == 127 || key == 154) return DefaultControlProc(hwnd, MSG_KEYDOWN, wParam, lParam);
    if (key == 1) {
        g_IPEditDlgCode = EDIT_DLGCODE_IDLE;
        HideImeWindow();
    }
    // Tested after the branch for key 1, so it already sees the value set there.
    if (g_IPEditDlgCode & DLGCODE_TYPING) return ForwardIPEditKey(hwnd, d, key, lParam);
    return 0;
}

LRESULT OnMoveField(HWND hwnd, IPEditData* d, LPARAM next) {
    const int last = LastSlot(hwnd);
    // A non-zero next moves forward, zero moves back. At either end the request is ignored and the
    // current field keeps its focus.
    if ((next && g_IPEditCurField >= last) || (!next && g_IPEditCurField <= 0)) return 0;
    HideAllCarets(hwnd, d, true);
    g_IPEditCurField += next ? 2 : -2;
    HWND f = CurrentField(hwnd);
    char text[6] = {};
    const LRESULT len = mg_SendMessage(f, MSG_GETTEXT, 5, reinterpret_cast<LPARAM>(text));
    // Puts the caret behind the existing text: a field holding "192" returns 3. A negative result
    // counts as 0.
    mg_SendMessage(f, SLEDIT_SETCARETPOS, 0, len > 0 ? len : 0);
    mg_SendMessage(f, SLEDIT_SELECTTO, 0, 0);
    mg_SendMessage(f, MSG_SETFOCUS, 0, 0);
    TargetSoftKeyboard(f);
    mg_ShowCaret(f);
    return 0;
}

void OnSetFocus(HWND hwnd, IPEditData* d) {
    // The flag lets only the first of several focus messages act; otherwise each repeat would set
    // the current field back to 0.
    if (d->state & kFocused) return;
    HWND first = Field(d, 0);
    if (Kind(hwnd) == IPS_IPV4 && g_RangeBoxShown) {
        // Coming back from the range box keeps the user's place instead of starting at the first
        // field. The current slot goes back by one field, say from 4 to 2, unless the field before
        // it is already the focus child.
        if (g_IPEditCurField > 0 && GetFocusChild(hwnd) != Field(d, g_IPEditCurField - 2)) g_IPEditCurField -= 2;
        d->state |= kFocused;
        g_RangeBoxShown = 0;
    } else {
        // Inside the control only: a notice that arrives after the focus has
        // moved on must not take the parent's focus back.
        if (GetFocusChild(hwnd) != first && first != HWND_INVALID) SetFocusChildInParent(first);
        d->state |= kFocused;
        g_IPEditCurField = 0;
    }
    // Sent after the state was changed, because painting reads the flag to decide about the frame.
    mg_SendMessage(hwnd, MSG_FOCUSREDRAW, 1, 0);
}

void OnKillFocus(HWND hwnd, IPEditData* d) {
    if (!(d->state & kFocused)) return;
    // While the range box is up on an IPv4 control the busy word stays as it is, since OnSetFocus
    // treats the return from that box as a continuation.
    if (!(Kind(hwnd) == IPS_IPV4 && g_RangeBoxShown)) EditSetInputBusy(0);
    HideAllCarets(hwnd, d, true);
    if (HWND first = Field(d, 0); first != HWND_INVALID) mg_SendMessage(first, MSG_KILLFOCUS, 0, 0);
    d->state &= static_cast<uint16_t>(~kFocused);
    mg_SendMessage(hwnd, MSG_FOCUSREDRAW, 0, 0);
}

LRESULT OnGetText(HWND hwnd, IPEditData* d, WPARAM size, char* out) {
    if (!out) return -1;
    const int n = FieldCount(hwnd);
    if (n == 0) return -1;
    std::string whole;
    for (int k = 0; k < n; ++k) {
        char text[6] = {};
        mg_SendMessage(Field(d, k * 2), MSG_GETTEXT, 5, reinterpret_cast<LPARAM>(text));
        if (k) whole += Separator(hwnd);
        // The result is normalised, not copied: in an IPv4 address "007" becomes 7 and an empty
        // field 0, in a MAC address "a" becomes "0a" and an empty field "00".
        if (Kind(hwnd) == IPS_IPV4) {
            whole += std::to_string(atoi(text));
        } else {
            const size_t len = strlen(text);
            whole += len == 0 ? std::string("00") : len == 1 ? std::string("0") + text : std::string(text, 2);
        }
    }
    // The size is honoured when given; 0 keeps the old contract of a buffer
    // long enough for any address.
    size_t copy = whole.size();
    if (size > 0 && copy >= size) copy = size - 1;
    memcpy(out, whole.data(), copy);
    out[copy] = '\0';
    return static_cast<LRESULT>(copy);
}

// Rewrites every field, so parts missing from the text replace what was there. Returns -1 for a
// null text or a control without fields.
LRESULT OnSetText(HWND hwnd, IPEditData* d, const char* text) {
    if (!text) return -1;
    const int n = FieldCount(hwnd);
    if (n == 0) return -1;
    std::string parts[IPS_MAX_FIELDS];
    SplitAddress(hwnd, text, parts);
    for (int k = 0; k < n; ++k)
        mg_SendMessage(Field(d, k * 2), MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(parts[k].c_str()));
    return 0;
}

void PaintFocusFrame(HWND hwnd, IPEditData* d) {
    // Begin and end of painting have to be paired even when no frame is drawn.
    HDC hdc = mg_BeginPaint(hwnd);
    if ((d->state & kFocused) && !(GetWindowStyle(hwnd) & IPS_JOINED)) {
        Rect rc{};
        mg_GetClientRect(hwnd, &rc);
        SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_HILITE));
        if (GetMainWinMetric(WMM_BORDER) > 1)
            Rectangle2(hdc, rc.left, rc.top, rc.right, rc.bottom);
        else
            mg_Rectangle(hdc, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
    }
    EndPaint(hwnd, hdc);
}

}  // namespace

LRESULT IPEditCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Must precede the record lookup, since the record doesn't exist until OnCreate has run.
    if (message == MSG_CREATE) return OnCreate(hwnd);
    IPEditData* d = Data(hwnd);
    if (!d) return DefaultControlProc(hwnd, message, wParam, lParam);
    const DWORD style = GetWindowStyle(hwnd);
    const bool usable = FieldCount(hwnd) > 0;
    // Cases that break also get the default handling at the end; cases that return have replaced
    // it.
    switch (message) {
        case MSG_DESTROY:
            OnDestroy(hwnd);
            return 0;
        case MSG_LBUTTONDOWN:
            return usable ? OnLButtonDown(hwnd, d, wParam, lParam) : 0;
        case MSG_LBUTTONUP:
            if (usable) mg_SendMessage(CurrentField(hwnd), MSG_LBUTTONUP, wParam, lParam);
            break;
        case MSG_MOUSEMOVE:
            return 0;
        case MSG_KEYDOWN:
            return usable ? OnKeyDown(hwnd, d, wParam, lParam) : 0;
        case MSG_KEYCHAR:
            if (usable) mg_SendMessage(CurrentField(hwnd), MSG_KEYCHAR, wParam, lParam);
            return 0;
        case MSG_SETFOCUS:
            if (usable) OnSetFocus(hwnd, d);
            break;
        case MSG_KILLFOCUS:
            if (usable) OnKillFocus(hwnd, d);
            break;
        case MSG_MOUSELEAVE:
            if (!(style & STYLE_DISABLED)) {
                // Here wParam decides the direction: non-zero takes the focus, zero gives it up. A
                // disabled control does neither.
                if (wParam) {
                    SetFocusChild(hwnd);
                    mg_SendMessage(hwnd, MSG_SETFOCUS, 0, 0);
                } else {
                    mg_SendMessage(hwnd, MSG_KILLFOCUS, 0, 0);
                }
            }
            break;
        case MSG_ERASEBKGND:
            if (!(style & IPS_JOINED))
                FillCtrlBackgroundFramed(hwnd, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_PAINT:
            PaintFocusFrame(hwnd, d);
            return 0;
        case MSG_IPEDIT_MOVEFIELD:
            if (usable) OnMoveField(hwnd, d, lParam);
            break;
        case MSG_COMMAND: {
            const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
            // Only even offsets are fields: id 104 is the third field, while 103 is a separator
            // and goes to the default handling. Clicks are reported without IPS_NOTIFY, double
            // clicks and changes only with it.
            if (id >= kFieldIdBase && id < kFieldIdBase + IPS_SLOTS && (id - kFieldIdBase) % 2 == 0) {
                if (code == SLEDIT_N_CLICKED) {
                    Notify(hwnd, IPEDIT_N_CLICKED);
                    return 0;
                }
                if ((style & IPS_NOTIFY) && code == SLEDIT_N_DBLCLK) {
                    Notify(hwnd, IPEDIT_N_DBLCLK);
                    return 0;
                }
                if ((style & IPS_NOTIFY) && code == SLEDIT_N_UPDATE) {
                    Notify(hwnd, IPEDIT_N_CHANGE);
                    return 0;
                }
            }
            break;
        }
        case MSG_GETDLGCODE:
            return g_IPEditDlgCode;
        case MSG_SETDLGCODE:
            g_IPEditDlgCode = static_cast<DWORD>(wParam);
            break;
        case MSG_GETTEXTLENGTH:
            return usable ? mg_SendMessage(CurrentField(hwnd), MSG_GETTEXTLENGTH, 0, 0) : 0;
        case MSG_GETTEXT:
            return OnGetText(hwnd, d, wParam, reinterpret_cast<char*>(lParam));
        case MSG_SETTEXT:
            return OnSetText(hwnd, d, reinterpret_cast<const char*>(lParam));
        case MSG_ENABLE:
            // Walks all slots, so the separators change their state along with the fields.
            for (HWND c : d->children)
                if (c && c != HWND_INVALID) mg_SendMessage(c, MSG_ENABLE, wParam, 0);
            ShowEnabledState(hwnd, wParam, TRUE);
            return 0;
        case MSG_WANTIME:
            return ReadOnly(hwnd) ? 2 : 1;
        case MSG_FOCUSREDRAW:
            if (!(style & IPS_JOINED)) mg_InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case SLEDIT_SELECTTO:
        case SLEDIT_GETCARETPOS:
        case SLEDIT_SETCARETPOS:
        case SLEDIT_GETMAXLEN:
            // Positions here count within the current field, not within the whole address.
            return usable ? mg_SendMessage(CurrentField(hwnd), message, wParam, lParam) : -1;
        case IPEDIT_GETLASTFIELD:
            return usable ? static_cast<LRESULT>(Field(d, LastSlot(hwnd))) : -1;
        case IPEDIT_GETFIELDTEXT:
            // wParam is a slot, so 2 means the second field and 1 the first separator. The
            // caller's buffer has to match the 5 requested here; the code above uses six bytes for
            // it.
            if (wParam < IPS_SLOTS && d->children[wParam] && lParam)
                mg_SendMessage(d->children[wParam], MSG_GETTEXT, 5, lParam);
            break;
        case IPEDIT_SHOWCARET:
            if (usable) mg_ShowCaret(CurrentField(hwnd));
            return 0;
        default:
            break;
    }
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

BOOL RegisterIPEditControl(void) {
    WindowClassInfo info{};
    info.spClassName = CTRL_IPEDIT;
    info.hCursor = GetSystemCursor(1);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = IPEditCtrlProc;
    // AddNewControlClass reports success as 0, which is turned into TRUE here.
    return AddNewControlClass(&info) == 0;
}
