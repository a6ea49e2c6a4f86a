// The single-line edit "sledit": its record, creation and destruction, the
// text buffer, the message table and the focus. Layout and drawing live in
// edit_draw.cpp, keys, characters, mouse and clipboard in edit_input.cpp.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "caret.h"
#include "charset.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dialog.h"
#include "edit_internal.h"
#include "element_colors.h"
#include "font.h"
#include "heap.h"
#include "ip_edit.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

// Runs a one-line text field as a window procedure over one heap record per window. MSG_CREATE
// allocates the record and attaches it to the window, later messages fetch it and act on it, and
// MSG_DESTROY frees it; a message that finds no record goes to the default procedure. The caret
// and both selection ends are byte offsets into the text buffer, while messages that take a
// position from outside give a character index, which is converted first. Handlers that change the
// text redraw the field and notify the parent. The dialog code below is shared by all edits
// instead of living in the record.
DWORD g_EditDlgCode = EDIT_DLGCODE_IDLE;

namespace {

LRESULT DefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

}  // namespace

// ---- small shared helpers ----------------------------------------------------

bool SoftKeyboardVisible(void) {
    // The handle can be null or HWND_INVALID, so both are ruled out before the window is asked
    // whether it is visible.
    HWND ime = g_ImeWindow;
    return ime && ime != HWND_INVALID && mg_IsWindowVisible(ime);
}

// The input-busy word is the first of the window system's target words,
// which the soft keyboard shares.
void EditSetInputBusy(int busy) { g_InputBusy = static_cast<uint32_t>(busy); }

// The style is read from the window each time, so a change made by SLEDIT_SETREADONLY or
// MSG_ENABLE counts from the next call on.
DWORD EditStyle(const SLEditData* d) { return GetWindowStyle(d->hwnd); }
bool EditReadOnly(const SLEditData* d) { return EditStyle(d) & ES_READONLY; }
bool EditIsPassword(const SLEditData* d) { return EditStyle(d) & ES_PASSWORD; }

// Tells what kind of control the edit sits in: 0 for none, 2 for an IP edit, 1, 3, 4 or 5 for a
// combobox. In a combobox, style bit 0x4 is tested first and wins over the rest. Without it, style
// 0x40 gives 5 when the extended bit is set, but 3 when it is not, since 0x40 is looked at only
// together with that bit.
int GetEditHostKind(HWND hwnd) {
    HWND parent = mg_GetParent(hwnd);
    if (!IsControl(parent)) return 0;
    if (IsControlOfClass(parent, "combobox")) {
        DWORD style = GetWindowStyle(parent);
        if (style & 0x4) return 1;
        if (GetWindowExStyle(parent) & 0x10000000u) return (style & 0x40) ? 5 : 4;
        return 3;
    }
    if (IsControlOfClass(parent, CTRL_IPEDIT)) return 2;
    return 0;
}

// A framed edit counts as standalone even inside a combobox or an IP edit; an unframed one only
// when its host kind is 0.
bool IsStandaloneEdit(HWND hwnd) { return (GetWindowStyle(hwnd) & ES_FRAMED) || GetEditHostKind(hwnd) == 0; }

// The style bit alone is not enough, the parent must be an IP edit too. OnKillFocus treats an edit
// with the bit but another parent differently.
bool IsIPField(HWND hwnd) {
    return (GetWindowStyle(hwnd) & ES_IPFIELD) && IsControlOfClass(mg_GetParent(hwnd), CTRL_IPEDIT);
}

void EditNotify(SLEditData* d, int code) {
    HWND hwnd = d->hwnd;
    NotifyParentEx(hwnd, mg_GetDlgCtrlID(hwnd), code, 0);
}

void EditInvalidate(SLEditData* d, bool erase) { mg_InvalidateRect(d->hwnd, nullptr, erase); }

void EditInvalidateText(SLEditData* d) { mg_InvalidateRect(d->hwnd, &d->textRect, TRUE); }

// Makes room for length bytes plus the terminator, in whole blocks. With a block of B bytes, a
// need of 2B + 5 gives 3B, and a need of exactly 2B also gives 3B, so 1 to B bytes stay spare. The
// length field is left to the caller.
bool EditResizeBuffer(SLEditData* d, int length) {
    const int want = ((length + 1) / EDIT_BLOCK_SIZE + 1) * EDIT_BLOCK_SIZE;
    // A buffer that fits with at most one block to spare is kept; a larger surplus goes on to
    // realloc and shrinks.
    if (d->text && length + 1 <= d->bufSize && d->bufSize - (length + 1) <= EDIT_BLOCK_SIZE) return true;
    auto* grown = static_cast<char*>(realloc(d->text, static_cast<size_t>(want)));
    // After a failed realloc the old buffer is still valid and still owned by the record, so text
    // and bufSize stay as they were.
    if (!grown) return false;
    d->text = grown;
    d->bufSize = want;
    return true;
}

// Replaces the whole text, cut to maxLen bytes when a limit is set; null counts as empty. The old
// buffer is freed before the new text is copied, so text must not point into it. Redrawing and
// notifying are left to the caller.
bool EditSetText(SLEditData* d, const char* text) {
    int len = text ? static_cast<int>(strlen(text)) : 0;
    // Empty text is sized as if it were one block long, which leaves room for the first typing.
    // Only the size uses n; the bytes copied follow len.
    int n = len ? len : EDIT_BLOCK_SIZE;
    if (d->maxLen >= 0) {
        if (n > d->maxLen) n = d->maxLen;
        if (len > d->maxLen) len = d->maxLen;
    }
    // The fields are cleared before the allocation, so a failure leaves a null buffer with length
    // 0, a state the offset helpers and OnGetText can handle.
    free(d->text);
    d->text = nullptr;
    d->bufSize = 0;
    d->length = 0;
    const int size = ((n + 1) / EDIT_BLOCK_SIZE + 1) * EDIT_BLOCK_SIZE;
    d->text = static_cast<char*>(malloc(static_cast<size_t>(size)));
    if (!d->text) return false;
    d->bufSize = size;
    if (len > size - 1) len = size - 1;
    if (len) memcpy(d->text, text, static_cast<size_t>(len));
    d->text[len] = '\0';
    d->length = len;
    // Shorter text can leave the caret or the selection past its end: with a caret at 9 and a new
    // length of 4, the caret moves to 4.
    if (d->caret > len) d->caret = len;
    if (d->selStart > len) d->selStart = len;
    if (d->selEnd > len) d->selEnd = len;
    return true;
}

// Turns a character index into a byte offset, or -1 when it is out of range or memory runs out.
// For a one-byte character followed by a two-byte one, length is 3 and count is 2: index 1 gives
// 1, index 2 gives 3 (the end of the text), index 3 gives -1.
int EditCharIndexToOffset(SLEditData* d, int index) {
    if (index < 0 || !d->text) return -1;
    LogFont* font = GetWindowFont(d->hwnd);
    // The first call, without an array, only counts the characters; the second fills an array of
    // that size with their start offsets.
    const int count = GetTextMCharInfo(font, d->text, d->length, nullptr);
    if (index == count) return d->length;
    if (index > count) return -1;
    int* pos = static_cast<int*>(malloc(sizeof(int) * static_cast<size_t>(count + 1)));
    if (!pos) return -1;
    GetTextMCharInfo(font, d->text, d->length, pos);
    const int offset = pos[index];
    free(pos);
    return offset;
}

// The reverse of EditCharIndexToOffset: counts the characters in the first offset bytes. Offsets
// outside the text are clamped to its ends instead of being refused.
int EditOffsetToCharIndex(SLEditData* d, int offset) {
    if (!d->text || offset <= 0) return 0;
    if (offset > d->length) offset = d->length;
    return GetTextMCharInfo(GetWindowFont(d->hwnd), d->text, offset, nullptr);
}

// ---- creation and destruction ----------------------------------------------

namespace {

int CaretFontSize() { return EditCaretFontSize(); }

// Builds the record and returns 0, or -1 when there is no memory for it. calloc leaves the caret,
// the selection, the status and the pointers at zero, so only fields with another starting value
// are set here.
LRESULT OnCreate(HWND hwnd, DWORD_PTR addData) {
    LoadEditBitmaps();
    g_EditDlgCode = EDIT_DLGCODE_IDLE;
    auto* d = static_cast<SLEditData*>(calloc(1, sizeof(SLEditData)));
    if (!d) return -1;
    const DWORD style = GetWindowStyle(hwnd);
    d->hwnd = hwnd;
    d->leftMargin = (style & (ES_IPFIELD | ES_AUTOSELECT)) ? 1 : 16;
    d->topMargin = 1;
    d->sideMargin = IsCvbsOutput(g_CurOutput) ? 8 : 2;
    d->bottomMargin = 1;
    d->pwdChar = '*';
    d->blockSize = EDIT_BLOCK_SIZE;
    d->bufBlockSize = EDIT_BLOCK_SIZE;
    // A negative maxLen means no limit, and -1 in both range fields means that no number range has
    // been set.
    d->maxLen = -1;
    d->rangeMin = -1;
    d->rangeMax = -1;
    d->clipBoxOn = 1;
    if (style & ES_TIP) {
        d->tip = FixStrAlloc(EDIT_TIP_SIZE);
        if (d->tip) d->tip[0] = '\0';
    }
    // The strength meter exists only for a password edit created with nonzero additional data.
    // HasLevelMeter tests this later, and the meter messages answer -1 without it.
    if ((style & ES_PASSWORD) && addData) {
        d->levelMeter = 1;
        d->levelCaption = FixStrAlloc(EDIT_TIP_SIZE);
        if (d->levelCaption) d->levelCaption[0] = '\0';
    }
    // The record must be attached before the font is set below, because messages reaching the
    // procedure find it through the window.
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    EditSetText(d, GetWindowCaption(hwnd));
    EditRelayout(d, true);

    // A password edit draws in system font 0 and refuses later font changes,
    // so its own font is set before the refusal can apply.
    d->unused = 1;
    if (style & ES_PASSWORD) {
        if (g_SysLogFont[0]) SetWindowFont(hwnd, g_SysLogFont[0]);
    } else if ((style & ES_READONLY) && IsControl(mg_GetParent(hwnd))) {
        if (LogFont* f = GetWindowFont(mg_GetParent(hwnd))) SetWindowFont(hwnd, f);
    }
    // From here on MSG_FONTCHANGING answers -1 for a password edit; while this field was 1 it
    // answered 0.
    d->unused = 0;
    mg_CreateCaret(hwnd, nullptr, 1, CaretFontSize() - 4);
    // The caret starts where its position (0) is drawn, at the text's start:
    // an edit focused by a key, not a click, shows it there, not at the
    // control's corner.
    EditPlaceCaret(d, EditPosX(d, d->caret));
    return 0;
}

// Frees what the record owns before the record itself, then clears the window's pointer so that
// later messages no longer find it.
void OnDestroy(HWND hwnd) {
    SLEditData* d = EditData(hwnd);
    if (!d) return;
    mg_DestroyCaret(hwnd);
    if (d->tip) FreeFixStr(d->tip);
    if (d->levelCaption) FreeFixStr(d->levelCaption);
    free(d->text);
    free(d);
    SetWindowAdditionalData2(hwnd, 0);
}

// ---- text messages -------------------------------------------------------------

LRESULT OnSetText(SLEditData* d, WPARAM wParam, const char* text) {
    if (!text) return -1;
    const DWORD style = EditStyle(d);
    char* masked = nullptr;
    // For a password, each byte that is not printable becomes '*', so a tab turns into one '*' and
    // the byte count stays the same. The caller's text is const, so this is done on a copy, which
    // can be freed once EditSetText has made its own.
    if ((style & ES_PASSWORD) && *text) {
        masked = strdup(text);
        if (!masked) return -1;
        for (char* p = masked; *p; ++p)
            if (!isprint(static_cast<unsigned char>(*p))) *p = '*';
        text = masked;
    }
    EditSetText(d, text);
    free(masked);
    d->selStart = 0;
    d->selEnd = (style & ES_AUTOSELECT) ? d->length : 0;
    // With wParam 1 an editable field gets its caret at the end and no selection, even under
    // ES_AUTOSELECT. Otherwise the caret goes to 0 and an ES_AUTOSELECT selection of the whole
    // text stays.
    if (wParam == 1 && !(style & ES_READONLY)) {
        d->caret = d->length;
        d->selStart = d->selEnd = d->length;
    } else {
        d->caret = 0;
    }
    EditAlign(d);
    EditScrollToCaret(d);
    // The text is drawn by the paint; only a strength meter is drawn with the
    // background. A field whose whole client already waits for its paint,
    // erased, gains nothing from another erase (a page filling its fields
    // as it is shown sets each one's text).
    if (!IsWholeClientWaitingForPaint(d->hwnd) || (EditIsPassword(d) && d->levelMeter)) EditInvalidate(d, true);
    // Text set by message counts as a change too, so the next loss of focus also sends
    // SLEDIT_N_CHANGED.
    d->modified = 1;
    EditNotify(d, SLEDIT_N_CHANGE);
    return 0;
}

// The text ends within the size given, always: a caller whose buffer the
// text fills must not read past it for the terminator. What does not fit
// is left out, and the count says how much was copied.
LRESULT OnGetText(SLEditData* d, WPARAM size, char* buffer) {
    if (!buffer) return -1;
    if (size == 0) return 0;
    // One byte is kept for the terminator: size 4 with a text of 10 bytes copies 3 and returns 3.
    // Size 0 has returned above, as size - 1 would wrap around.
    const size_t room = size - 1;
    const size_t n = room < static_cast<size_t>(d->length) ? room : static_cast<size_t>(d->length);
    if (n) memcpy(buffer, d->text, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Copies at most max bytes (63 for max out of 0..63) of src into a 64-byte
// fixed string and ends it; the copied length.
int CopyCapped(char* dst, const char* src, long max) {
    if (max < 0 || max > EDIT_TIP_SIZE - 1) max = EDIT_TIP_SIZE - 1;
    size_t n = strnlen(src, static_cast<size_t>(max));
    memcpy(dst, src, n);
    dst[n] = '\0';
    return static_cast<int>(n);
}

// Sets the limit in bytes and cuts a text that is already longer. Negative values are ignored, so
// a limit once set can be changed here but not lifted.
LRESULT OnSetMaxLen(SLEditData* d, WPARAM wParam) {
    const long max = static_cast<long>(static_cast<intptr_t>(wParam));
    if (max < 0) return 0;
    d->maxLen = static_cast<int>(max);
    // With length 10 and a new limit of 4, the terminator goes to byte 4 and a caret at 7 moves to
    // 4. Length is above zero here, so a buffer exists. The resize only gives back surplus blocks,
    // so its result does not matter.
    if (d->length > d->maxLen) {
        d->length = d->maxLen;
        d->text[d->length] = '\0';
        EditResizeBuffer(d, d->length);
        if (d->caret > d->length) d->caret = d->length;
        if (d->selStart > d->length) d->selStart = d->length;
        if (d->selEnd > d->length) d->selEnd = d->length;
        EditAlign(d);
        EditInvalidate(d, true);
        EditNotify(d, SLEDIT_N_MAXTEXT);
    }
    return 0;
}

// The anchor (or caret) position: byte offset, its character index at lParam.
LRESULT ReportPos(SLEditData* d, int offset, WPARAM wParam, LPARAM lParam) {
    // Both pointers are optional: the byte offset is returned either way, 0 is stored through
    // wParam and the character index through lParam.
    if (auto* zero = reinterpret_cast<int*>(wParam)) *zero = 0;
    if (auto* index = reinterpret_cast<int*>(lParam)) *index = EditOffsetToCharIndex(d, offset);
    return offset;
}

// Selects from the caret to the given character and returns the selected bytes; the caret itself
// stays put. With the caret at 5 and an index that lies at offset 2, the selection is 2 to 5 and
// the result 3. Empty text or an index past the end gives -1.
LRESULT OnSelectTo(SLEditData* d, LPARAM index) {
    if (index < 0) return -1;
    if (d->length == 0) return -1;
    const int offset = EditCharIndexToOffset(d, static_cast<int>(index));
    if (offset < 0) return -1;
    d->selStart = offset < d->caret ? offset : d->caret;
    d->selEnd = offset < d->caret ? d->caret : offset;
    EditInvalidateText(d);
    return d->selEnd - d->selStart;
}

LRESULT OnSetCaretPos(SLEditData* d, LPARAM index) {
    if (index < 0) return -1;
    const int offset = EditCharIndexToOffset(d, static_cast<int>(index));
    if (offset < 0) return -1;
    // Has to be read before the selection is collapsed. The old highlight needs a repaint of the
    // text only if there was one and EditScrollToCaret returned false.
    const bool hadSel = d->selStart != d->selEnd;
    d->caret = offset;
    d->selStart = d->selEnd = offset;
    if (!EditScrollToCaret(d) && hadSel) EditInvalidateText(d);
    return offset;
}

bool HasLevelMeter(SLEditData* d) { return EditIsPassword(d) && d->levelMeter; }

// ---- focus ---------------------------------------------------------------------------

void OnSetFocus(SLEditData* d) {
    // MSG_MOUSELEAVE also sends focus messages to this window, so one may arrive when the state is
    // already right. The flag stops a second selection and a second notification.
    if (d->status & EST_FOCUSED) return;
    HWND hwnd = d->hwnd;
    const DWORD style = EditStyle(d);
    d->status |= EST_FOCUSED;
    ActiveCaret(hwnd);
    if (!(style & ES_READONLY)) mg_ShowCaret(hwnd);
    bool sendRedraw = true;
    // Gaining focus selects the whole text, unless ES_NOSELFOCUS is set or the soft keyboard is
    // showing. An empty field with a tip is repainted without an erase, and that repaint takes the
    // place of MSG_FOCUSREDRAW.
    if (!(style & ES_NOSELFOCUS)) {
        if (!SoftKeyboardVisible()) {
            if (d->length > 0) {
                d->selStart = 0;
                d->selEnd = d->length;
                EditInvalidate(d, true);
            } else if (style & ES_TIP) {
                EditInvalidate(d, false);
                sendRedraw = false;
            }
        }
    } else {
        mg_ShowCaret(hwnd);
    }
    if (sendRedraw) mg_SendMessage(hwnd, MSG_FOCUSREDRAW, 1, 0);
    EditNotify(d, SLEDIT_N_SETFOCUS);
}

void OnKillFocus(SLEditData* d) {
    if (!(d->status & EST_FOCUSED)) return;
    HWND hwnd = d->hwnd;
    const DWORD style = EditStyle(d);
    d->status &= ~EST_FOCUSED;
    mg_HideCaret(hwnd);
    // Worked out before the selection is collapsed below. It is true when there is a highlight to
    // remove, when an empty field has the tip style, or when the current output is the auxiliary
    // one.
    const bool need = d->selStart != d->selEnd || ((style & ES_TIP) && d->length == 0) ||
                      g_CurOutput == g_AuxOutput;
    d->selStart = d->selEnd = d->caret;
    if (SoftKeyboardVisible()) {
        EditRelayout(d, false);
        if ((style & ES_IPFIELD) && !IsControlOfClass(mg_GetParent(hwnd), CTRL_IPEDIT)) EditSetInputBusy(0);
    }
    // The dialog code is shared, so a typing state left by this edit would otherwise be reported
    // by the next one as well.
    if (g_EditDlgCode & DLGCODE_TYPING) g_EditDlgCode = EDIT_DLGCODE_IDLE;
    // Only a framed edit with nothing to change skips the full repaint; it gets MSG_FOCUSREDRAW at
    // the end instead. An unframed edit is always repainted.
    const bool redraw = !((style & ES_FRAMED) && !need);
    if (redraw) EditInvalidate(d, true);
    EditNotify(d, SLEDIT_N_KILLFOCUS);
    // SLEDIT_N_CHANGED comes once per loss of focus, however many SLEDIT_N_CHANGE went before. The
    // flag is cleared first, so a change made while the parent handles the notification is kept
    // for the next time.
    if (d->modified) {
        d->modified = 0;
        EditNotify(d, SLEDIT_N_CHANGED);
    }
    if (!redraw) mg_SendMessage(hwnd, MSG_FOCUSREDRAW, 0, 0);
}

// Caret and selection return to the start before the layout is redone, and the caret is made again
// after it.
LRESULT OnFontChanged(SLEditData* d) {
    d->caret = 0;
    d->selStart = d->selEnd = 0;
    EditRelayout(d, false);
    EditRecreateCaret(d);
    EditInvalidate(d, true);
    return 0;
}

}  // namespace

// ---- the procedure --------------------------------------------------------------

LRESULT SLEditCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CREATE) return OnCreate(hwnd, static_cast<DWORD_PTR>(lParam));
    SLEditData* d = EditData(hwnd);
    if (!d) return DefProc(hwnd, message, wParam, lParam);
    const DWORD style = GetWindowStyle(hwnd);
    // The casts to 16 bits keep the sign: a low word of 0xFFFF is x = -1, a point left of the
    // window, and not 65535.
    const int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);

    switch (message) {
        case MSG_DESTROY:
            // The record is gone after this call, so d must not be used again; the default
            // procedure gets only the message's own arguments.
            OnDestroy(hwnd);
            return DefProc(hwnd, message, wParam, lParam);
        case MSG_LBUTTONDOWN:
            return EditLButtonDown(d, x, y);
        case MSG_LBUTTONUP:
        case MSG_NCLBUTTONUP:
            EditLButtonUp(d, message, x, y);
            return DefProc(hwnd, message, wParam, lParam);
        case MSG_LBUTTONDBLCLK:
            EditDoubleClick(d);
            return DefProc(hwnd, message, wParam, lParam);
        case MSG_MOUSEMOVE:
            EditMouseMove(d, x, y);
            return 0;
        case MSG_RBUTTONUP:
            if (mg_GetCapture() == hwnd) mg_ReleaseCapture();
            return DefProc(hwnd, message, wParam, lParam);
        case MSG_KEYDOWN:
            // These two key codes skip EditKeyDown and go to the default procedure.
            if ((wParam & 0xFFFF) == 127 || (wParam & 0xFFFF) == 154) break;
            return EditKeyDown(d, static_cast<int>(wParam & 0xFFFF), static_cast<DWORD>(lParam));
        case MSG_KEYCHAR:
            return EditInputChar(d, wParam);
        case MSG_SETCURSOR:
            if (style & (STYLE_DISABLED | ES_READONLY)) {
                SetCursorEx(GetSystemCursor(0), FALSE);
                return 0;
            }
            break;
        case MSG_ADJUSTCLIENTRECT:
            EditRelayout(d, true, reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_SETFOCUS:
            OnSetFocus(d);
            break;
        case MSG_KILLFOCUS:
            OnKillFocus(d);
            break;
        case MSG_MOUSELEAVE:
            // For an enabled edit, wParam 0 drops the focus state and any other value takes the
            // focus, through the same messages as a real focus change.
            if (style & STYLE_DISABLED) break;
            if (wParam == 0) {
                mg_SendMessage(hwnd, MSG_KILLFOCUS, 0, 0);
            } else {
                SetFocusChild(hwnd);
                mg_SendMessage(hwnd, MSG_SETFOCUS, 0, 0);
            }
            return 0;
        case MSG_ERASEBKGND:
            return EditEraseBackground(d, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        case MSG_PAINT:
            EditPaint(d);
            return 0;
        case MSG_GETDLGCODE:
            return g_EditDlgCode;
        case MSG_SETDLGCODE:
            g_EditDlgCode = static_cast<DWORD>(wParam);
            break;
        case MSG_FONTCHANGING:
            return (style & ES_PASSWORD) && !d->unused ? -1 : 0;
        case MSG_FONTCHANGED:
            return OnFontChanged(d);
        case MSG_GETTEXTLENGTH:
            return d->length;
        case MSG_GETTEXT:
            return OnGetText(d, wParam, reinterpret_cast<char*>(lParam));
        case MSG_SETTEXT:
            return OnSetText(d, wParam, reinterpret_cast<const char*>(lParam));
        case MSG_ENABLE:
            // The current style is checked first, so enabling an enabled edit, or disabling a
            // disabled one, causes no repaint.
            if (!wParam && !(style & STYLE_DISABLED)) {
                IncludeWindowStyle(hwnd, STYLE_DISABLED);
                HideImeWindow();
                EditInvalidate(d, true);
            } else if (wParam && (style & STYLE_DISABLED)) {
                ExcludeWindowStyle(hwnd, STYLE_DISABLED);
                EditInvalidate(d, true);
            }
            return 0;
        case MSG_WANTIME:
            // Read-only is tested first, so a read-only password field answers 2 and not 3.
            if (style & ES_READONLY) return 2;
            return (style & ES_PASSWORD) ? 3 : 1;
        case MSG_FOCUSREDRAW:
            if (IsStandaloneEdit(hwnd) && !(style & ES_FRAMED)) EditInvalidate(d, false);
            break;

        // Copies the selected bytes and returns their count; no terminator is written. A negative
        // wParam sets no cap: a selection from 2 to 8 gives 6 bytes, and with wParam 4 only the
        // first 4.
        case SLEDIT_GETSELECTION: {
            auto* out = reinterpret_cast<char*>(lParam);
            if (!out || d->selStart == d->selEnd) return 0;
            int n = d->selEnd - d->selStart;
            const intptr_t max = static_cast<intptr_t>(wParam);
            if (max >= 0 && max < n) n = static_cast<int>(max);
            memcpy(out, d->text + d->selStart, static_cast<size_t>(n));
            return n;
        }
        case SLEDIT_SELECTTO:
            return OnSelectTo(d, lParam);
        case SLEDIT_GETANCHORPOS:
            // The anchor is the selection end away from the caret. Without a selection both ends
            // are equal, and a caret at neither end reports selStart.
            return ReportPos(d, d->caret == d->selStart ? d->selEnd : d->selStart, wParam, lParam);
        case SLEDIT_PASTE:
            EditPaste(d);
            return 0;
        case SLEDIT_COPY:
            return EditCopy(d, false);
        case SLEDIT_CUT:
            return EditCopy(d, true);
        case SLEDIT_GETCARETPOS:
            return ReportPos(d, d->caret, wParam, lParam);
        case SLEDIT_SETCARETPOS:
            return OnSetCaretPos(d, lParam);
        case SLEDIT_INSERTTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            const intptr_t n = static_cast<intptr_t>(wParam);
            if (!(style & ES_READONLY) && text && n > 0) EditInsertDelete(d, text, static_cast<int>(n));
            return 0;
        }
        case SLEDIT_GETMAXLEN:
            return d->maxLen;
        case SLEDIT_SETMAXLEN:
            return OnSetMaxLen(d, wParam);
        case SLEDIT_SETPWDCHAR:
            if (d->pwdChar != static_cast<int>(wParam)) {
                d->pwdChar = static_cast<int>(wParam);
                if (style & ES_PASSWORD) EditInvalidate(d, true);
            }
            return 0;
        case SLEDIT_SETNUMRANGE: {
            const intptr_t lo = static_cast<intptr_t>(wParam), hi = lParam;
            // The range is taken only for a digits-only edit, with both bounds at least 0 and the
            // upper one larger: 0 to 255 is stored, while 5 to 5 leaves the old range. The result
            // is 0 either way.
            if ((style & ES_DIGITSONLY) && lo >= 0 && hi >= 0 && hi > lo) {
                d->rangeMin = static_cast<int>(lo);
                d->rangeMax = static_cast<int>(hi);
            }
            return 0;
        }
        case SLEDIT_SETREADONLY:
            if (wParam)
                IncludeWindowStyle(hwnd, ES_READONLY);
            else
                ExcludeWindowStyle(hwnd, ES_READONLY);
            return 0;
        case SLEDIT_GETPWDCHAR:
            if (auto* out = reinterpret_cast<int*>(lParam)) *out = d->pwdChar;
            return 0;
        case SLEDIT_SETTIP: {
            const char* tip = reinterpret_cast<const char*>(lParam);
            if (!(style & ES_TIP) || !tip || !d->tip) return -1;
            const int n = CopyCapped(d->tip, tip, static_cast<long>(static_cast<intptr_t>(wParam)));
            // Only an empty field needs the repaint for a new tip.
            if (d->length == 0) EditInvalidate(d, true);
            return n;
        }
        case SLEDIT_GETTIP: {
            if (!(style & ES_TIP) || !d->tip) return -1;
            if (auto* out = reinterpret_cast<char*>(lParam))
                CopyCapped(out, d->tip, static_cast<long>(static_cast<intptr_t>(wParam)));
            // Returns the full length of the tip, not the number of bytes copied: a 20-byte tip
            // read with wParam 5 copies 5 and returns 20, which tells the caller that it was cut.
            return static_cast<LRESULT>(strlen(d->tip));
        }
        case SLEDIT_GETCOLOR:
            return d->colorValue;
        case SLEDIT_SETCOLOR:
            // A new color value counts as an edit: it sets the modified flag and notifies the
            // parent just as new text does. Sending the same value again does nothing.
            if (static_cast<DWORD>(lParam) != d->colorValue) {
                d->colorValue = static_cast<DWORD>(lParam);
                EditInvalidate(d, true);
                d->modified = 1;
                EditNotify(d, SLEDIT_N_CHANGE);
            }
            return 0;
        case SLEDIT_SETPWDLEVEL:
            if (!HasLevelMeter(d)) return -1;
            if (static_cast<int>(lParam) != d->pwdLevel) {
                d->pwdLevel = static_cast<int>(lParam);
                EditInvalidateMeter(d, false);
            }
            return 0;
        case SLEDIT_GETPWDLEVEL:
            return HasLevelMeter(d) ? d->pwdLevel : -1;
        case SLEDIT_SETEXTRATEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (!HasLevelMeter(d) || !d->levelCaption) return -1;
            // Compared while still unsigned, so a huge wParam is capped at 63 before the cast to
            // long. Zero stays zero and empties the caption, as null text does.
            const long max = wParam > EDIT_TIP_SIZE - 1 ? EDIT_TIP_SIZE - 1 : static_cast<long>(wParam);
            const int n = CopyCapped(d->levelCaption, text ? text : "", max);
            EditInvalidateMeter(d, true);
            return n;
        }
        case SLEDIT_GETEXTRATEXT: {
            if (!HasLevelMeter(d) || !d->levelCaption) return -1;
            if (auto* out = reinterpret_cast<char*>(lParam)) {
                const long max = wParam > EDIT_TIP_SIZE - 1 ? EDIT_TIP_SIZE - 1 : static_cast<long>(wParam);
                CopyCapped(out, d->levelCaption, max);
            }
            return static_cast<LRESULT>(strlen(d->levelCaption));
        }
        case SLEDIT_ENABLECLIPBOX: {
            const int old = d->clipBoxOn;
            d->clipBoxOn = wParam != 0;
            return old;
        }
        case SLEDIT_SETIMESIDE:
            d->imeSide = static_cast<int>(wParam);
            return 0;
        case SLEDIT_GETIMESIDE:
            return d->imeSide;
        case SLEDIT_SETPWDVISIBLE:
            d->showPassword = static_cast<int>(wParam);
            return 0;
        default:
            break;
    }
    return DefProc(hwnd, message, wParam, lParam);
}

// Registers the window class and returns TRUE when AddNewControlClass reports 0. The control
// background color is read once, at this moment, into the class record.
BOOL RegisterSLEditControl(void) {
    LoadEditBitmaps();
    WindowClassInfo info{};
    info.spClassName = CTRL_SLEDIT;
    info.hCursor = GetSystemCursor(1);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = SLEditCtrlProc;
    return AddNewControlClass(&info) == 0;
}
