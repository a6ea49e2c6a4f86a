// How the single-line edit changes its text, caret and selection: keys,
// whole characters, the mouse (click, clear button, password eye, drag,
// double click), the clipboard "text" and the ClipBox pop-up, the opening
// of the soft keyboard with Enter, and the hand-offs between IP fields.
#include <semaphore.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "caret.h"
#include "charset.h"
#include "clipboard.h"
#include "cursor.h"
#include "dialog.h"
#include "edit_internal.h"
#include "font.h"
#include "input_event.h"
#include "ip_edit.h"
#include "message.h"
#include "message_numbers.h"
#include "mg_string.h"
#include "outputs.h"
#include "toolkit/control_core/control_font.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Scan codes.
constexpr int kEsc = 1, kEnter = 28, kKeyA = 30, kKeyX = 45, kKeyC = 46, kKeyV = 47;
constexpr int kHome = 102, kLeft = 105, kRight = 106, kEnd = 107, kInsert = 110, kDelete = 111;
constexpr int kEnter2 = 147;

constexpr DWORD kShift = KS_LEFTSHIFT | KS_RIGHTSHIFT;  // 0x3
constexpr DWORD kCtrl = KS_LEFTCTRL | KS_RIGHTCTRL;     // 0x30

constexpr int kClipBoxWidth = CLIPBOX_WIDTH, kClipBoxHeight = CLIPBOX_HEIGHT;

LogFont* CharsetFont(const SLEditData* d) { return WindowFontOrSystem(d->hwnd); }

// Byte length of the character before / at an offset.
int PrevCharLen(const SLEditData* d, int offset) {
    // Falling back to 1 on an unusable answer keeps the caret moving over malformed bytes and
    // within the text. For a three-byte character ending at offset 5 the result is 3.
    if (offset <= 0) return 0;
    int n = GetLastMCharLen(CharsetFont(d), d->text, offset);
    return n > 0 && n <= offset ? n : 1;
}
int NextCharLen(const SLEditData* d, int offset) {
    if (offset >= d->length) return 0;
    int n = GetFirstMCharLen(CharsetFont(d), d->text + offset, d->length - offset);
    return n > 0 && n <= d->length - offset ? n : 1;
}

bool HasSelection(const SLEditData* d) { return d->selStart != d->selEnd; }

void ShowOrHideCaret(SLEditData* d, bool show) {
    if (show)
        mg_ShowCaret(d->hwnd);
    else
        mg_HideCaret(d->hwnd);
}

// Here 1 asks for the following field (a dot, a space or a full field) and 0 for the one before
// (backspace at the start).
void MoveToParentField(SLEditData* d, int next) {
    mg_SendMessage(mg_GetParent(d->hwnd), MSG_IPEDIT_MOVEFIELD, 0, next);
}

// Removes the selected bytes; the caret goes to where they were.
void RemoveSelection(SLEditData* d) {
    const int cut = d->selEnd - d->selStart;
    // The extra byte carries the terminator along. Cutting 1 to 3 from "abcdef" leaves "adef" with
    // the caret at 1. Buffer size, redraw and notifications are left to the caller, which ends in
    // ChangeTail.
    memmove(d->text + d->selStart, d->text + d->selEnd, static_cast<size_t>(d->length - d->selEnd) + 1);
    d->length -= cut;
    d->caret = d->selStart;
    d->selEnd = d->selStart;
    if (!EditReadOnly(d)) mg_ShowCaret(d->hwnd);
}

void ChangeTail(SLEditData* d, int n) {
    // Common end of an edit, with n the signed caret movement: 3 after inserting three bytes, -1
    // after a one-byte backspace, 0 when a selection was removed. Alignment must precede
    // scrolling, as caret positions depend on the text origin. The parent is notified last, when
    // text, caret and the modified flag are already settled.
    d->caret += n;
    if (d->caret < 0) d->caret = 0;
    if (d->caret > d->length) d->caret = d->length;
    d->selStart = d->selEnd = d->caret;
    d->text[d->length] = '\0';
    EditAlign(d);
    EditScrollToCaret(d);
    EditInvalidate(d, true);
    d->modified = 1;
    EditNotify(d, SLEDIT_N_CHANGE);
    EditNotify(d, SLEDIT_N_UPDATE);
}

// Shrinks n to what fits under the maximum length, with the beep; false
// when nothing is left to insert.
void CutToMax(SLEditData* d, int* n, bool overwrite) {
    const int max = d->maxLen;
    if (*n <= 0 || max < 0) return;
    // Overwriting counts room from the caret, inserting from the end of the text. With a maximum
    // of 10, length 8 and caret 3, five bytes are cut to 2 when inserting but fit when
    // overwriting. A negative maximum means no limit.
    const int room = overwrite ? max - d->caret : max - d->length;
    if (*n <= room) return;
    Ping();
    EditNotify(d, SLEDIT_N_MAXTEXT);
    *n = room > 0 ? room : 0;
}

}  // namespace

void EditInsertDelete(SLEditData* d, const char* bytes, int n) {
    // Positive n inserts bytes at the caret, and negative n deletes that many before it. A
    // selection is removed first, and with n of 0 or less that is the whole change. Read-only
    // state is not tested here, so callers must do it.
    if (!d->text) return;
    const bool rightAligned = EditStyle(d) & ES_RIGHT;
    const int kind = GetEditHostKind(d->hwnd);
    const bool overwrite = d->status & EST_OVERWRITE;

    char* masked = nullptr;
    if (n > 0 && EditIsPassword(d)) {
        masked = static_cast<char*>(malloc(static_cast<size_t>(n)));
        if (!masked) return;
        // Works on a copy, leaving the caller's bytes alone. The cast matters because isprint is
        // undefined for negative char values.
        for (int i = 0; i < n; ++i) masked[i] = isprint(static_cast<unsigned char>(bytes[i])) ? bytes[i] : '*';
        bytes = masked;
    }
    // Right-aligned edits cut an insertion that does not fit; typing over a
    // selection there takes the ordinary way, which refuses it.
    const bool cuts = rightAligned && !(n > 0 && HasSelection(d));
    bool removed = false;
    if (HasSelection(d)) {
        // This empties the selection, which is why cuts has to be worked out above.
        RemoveSelection(d);
        removed = true;
        // Otherwise backspace over a selection would remove it and the character before it as
        // well.
        if (n < 0 || !bytes) n = 0;
    }
    // A normal edit refuses an insertion that does not fit; IP fields and
    // right-aligned edits cut it instead. When a selection was replaced, its
    // removal stands and is shown and reported like any other change.
    if (!cuts && d->maxLen >= 0 && kind != 2 && n > 0 && d->length + n > d->maxLen) {
        free(masked);
        if (removed) {
            // The selection is already gone from the text, so the shorter length must still be
            // aligned, redrawn and reported although nothing is inserted.
            EditResizeBuffer(d, d->length);
            ChangeTail(d, 0);
        }
        return;
    }
    // May bring n down to 0; then neither branch below runs and ChangeTail just finishes off what
    // was removed.
    CutToMax(d, &n, overwrite);
    if (n > 0) {
        // Overwriting lengthens the text only where it runs past the end: with length 5, three
        // bytes at caret 4 give 7, while at caret 1 the length stays 5. ChangeTail writes the
        // terminator for the first case.
        const int newLength = overwrite ? (d->caret + n > d->length ? d->caret + n : d->length) : d->length + n;
        // The buffer has to be grown before the tail is moved up inside it. On failure nothing is
        // inserted.
        if (!EditResizeBuffer(d, newLength)) {
            free(masked);
            return;
        }
        if (!overwrite)
            memmove(d->text + d->caret + n, d->text + d->caret, static_cast<size_t>(d->length - d->caret) + 1);
        memcpy(d->text + d->caret, bytes, static_cast<size_t>(n));
        d->length = newLength;
    } else if (n < 0) {
        int del = -n;
        // A deletion cannot reach back past the start of the text, and n is set to what is really
        // removed so that the caret moves by the same amount.
        if (del > d->caret) del = d->caret;
        n = -del;
        const char before = d->caret > 0 ? d->text[d->caret - 1] : 0;
        // In host kind 1 a single '-' or ':' before the caret is kept and the caret stays:
        // backspace at offset 3 of "12:30" leaves the text unchanged.
        if (!rightAligned && kind == 1 && del == 1 && (before == '-' || before == ':')) {
            n = 0;
        } else {
            memmove(d->text + d->caret - del, d->text + d->caret, static_cast<size_t>(d->length - d->caret) + 1);
            d->length -= del;
            EditResizeBuffer(d, d->length);
        }
    }
    free(masked);
    ChangeTail(d, n);
}

// ---- clipboard ------------------------------------------------------------------

namespace {

const char kClipBoardName[] = "text";

// Paste takes the semaphore around each unlocked step; another thread may
// change the clipboard between them, so the read never exceeds the length
// read first.
int EditClipboardLength() {
    sem_wait(&g_ClipBoardSem);
    const uint32_t len = GetClipBoardDataLenNoLock(kClipBoardName);
    sem_post(&g_ClipBoardSem);
    return static_cast<int>(len);
}

int EditClipboardRead(char* buffer, int size) {
    sem_wait(&g_ClipBoardSem);
    const int got = GetClipBoardDataNoLock(kClipBoardName, buffer, static_cast<uint32_t>(size));
    sem_post(&g_ClipBoardSem);
    // Turns a failed read into 0 bytes and caps the count at the buffer. The bytes are handed on
    // with their count, not as a terminated string.
    return got < 0 ? 0 : got > size ? size : got;
}

}  // namespace

void EditPaste(SLEditData* d) {
    if (EditReadOnly(d)) return;
    const int len = EditClipboardLength();
    if (len <= 0) {
        // Pasting from an empty clipboard still replaces the selection, with nothing.
        if (HasSelection(d)) EditInsertDelete(d, nullptr, 0);
        return;
    }
    auto* buf = static_cast<char*>(malloc(static_cast<size_t>(len)));
    if (!buf) return;
    int got = EditClipboardRead(buf, len);
    if (got > len) got = len;
    if (got > 0 || HasSelection(d)) EditInsertDelete(d, buf, got > 0 ? got : 0);
    free(buf);
}

int EditCopy(SLEditData* d, bool cut) {
    if (!HasSelection(d)) return 0;
    const int n = d->selEnd - d->selStart;
    SetClipBoardData(kClipBoardName, d->text + d->selStart, static_cast<uint32_t>(n), 0);
    // Cutting in a read-only edit is thus just a copy. With a selection present, the null
    // insertion removes it.
    if (cut && !EditReadOnly(d)) EditInsertDelete(d, nullptr, 0);
    return n;
}

void EditSelectAll(SLEditData* d) {
    if (d->length == 0) return;
    d->selStart = 0;
    d->selEnd = d->length;
    // The caret is not drawn while a selection is shown, but d->caret keeps its offset.
    mg_HideCaret(d->hwnd);
    EditInvalidate(d, true);
}

// ---- keys -------------------------------------------------------------------------

namespace {

// Left and Right without Shift, after the caret moved.
void MoveTail(SLEditData* d) {
    bool need = false;
    if (HasSelection(d)) {
        if (!EditReadOnly(d)) {
            mg_ShowCaret(d->hwnd);
            ActiveCaret(d->hwnd);
        }
        need = true;
    }
    d->selStart = d->selEnd = d->caret;
    // When the current output is the auxiliary one, the text is redrawn on each such move.
    // Otherwise moving the caret without scrolling or dropping a selection needs no redraw.
    if (g_CurOutput == g_AuxOutput) need = true;
    // EditScrollToCaret invalidates the edit itself when it scrolls, so the text is invalidated
    // here only if it did not.
    if (!EditScrollToCaret(d) && need) EditInvalidateText(d);
}

void KeyEnd(SLEditData* d) {
    const bool ro = EditReadOnly(d);
    const bool dropped = HasSelection(d);
    if (dropped && !ro) mg_ShowCaret(d->hwnd);
    d->caret = d->length;
    if (!ro) d->selStart = d->selEnd = d->length;
    if (!EditScrollToCaret(d) && dropped) EditInvalidateText(d);
}

LRESULT KeyHandler(SLEditData* d, int key, DWORD state) {
    const bool shift = state & kShift;
    const bool ctrl = state & kCtrl;
    const bool ro = EditReadOnly(d);
    // Ctrl with any other key falls through to the plain switch, so Ctrl+Home acts as Home.
    if (ctrl) {
        switch (key) {
            case kKeyA:
                EditSelectAll(d);
                return 0;
            case kKeyX:
            case kKeyC:
                EditCopy(d, key == kKeyX);
                return 0;
            case kKeyV:
                EditPaste(d);
                return 0;
            default:
                break;
        }
    }
    switch (key) {
        case kEnter:
        case kEnter2:
            if (HasSelection(d)) KeyEnd(d);
            EditNotify(d, SLEDIT_N_ENTER);
            return 0;
        case kHome:
            if (!shift) {
                const bool dropped = HasSelection(d);
                if (dropped && !ro) mg_ShowCaret(d->hwnd);
                d->caret = 0;
                d->selStart = d->selEnd = 0;
                if (!EditScrollToCaret(d) && dropped) EditInvalidateText(d);
            } else {
                EditScrollToPos(d, 0);
                // The caret offset is the fixed end of the selection for the Shift keys; it does
                // not move while the selection grows or shrinks.
                d->selStart = 0;
                d->selEnd = d->caret;
                ShowOrHideCaret(d, d->caret == 0);
                EditInvalidate(d, true);
                EditNotify(d, SLEDIT_N_SELCHANGE);
            }
            return 0;
        case kEnd:
            if (!shift) {
                KeyEnd(d);
            } else {
                d->selStart = d->caret;
                d->selEnd = d->length;
                ShowOrHideCaret(d, !HasSelection(d));
                EditScrollToPos(d, d->length);
                EditInvalidate(d, true);
                EditNotify(d, SLEDIT_N_SELCHANGE);
            }
            return 0;
        case kLeft:
            if (!shift) {
                if (d->caret <= 0) {
                    MoveTail(d);
                    // -1 reports that the caret was already at the end it was asked to pass; a
                    // selection is still dropped first.
                    return -1;
                }
                d->caret -= PrevCharLen(d, d->caret);
                MoveTail(d);
                return 0;
            }
            // A selection to the right of the caret shrinks from its far end, otherwise it grows
            // to the left. With single-byte characters and the caret at 3, 3 to 5 becomes 3 to 4,
            // then empty, then 2 to 3.
            if (!HasSelection(d)) d->selStart = d->selEnd = d->caret;
            if (d->selStart >= d->caret && HasSelection(d))
                d->selEnd -= PrevCharLen(d, d->selEnd);
            else if (d->selStart > 0)
                d->selStart -= PrevCharLen(d, d->selStart);
            ShowOrHideCaret(d, !HasSelection(d));
            EditScrollToPos(d, d->selStart);
            EditInvalidate(d, true);
            EditNotify(d, SLEDIT_N_SELCHANGE);
            return 0;
        case kRight:
            if (!shift) {
                if (d->caret >= d->length) {
                    MoveTail(d);
                    return -1;
                }
                d->caret += NextCharLen(d, d->caret);
                MoveTail(d);
                return 0;
            }
            // Mirror of Shift+Left: with the caret at 3, 1 to 3 becomes 2 to 3, then empty, then 3
            // to 4.
            if (!HasSelection(d)) d->selStart = d->selEnd = d->caret;
            if (!HasSelection(d) || d->selEnd > d->caret) {
                if (d->selEnd < d->length) d->selEnd += NextCharLen(d, d->selEnd);
            } else {
                d->selStart += NextCharLen(d, d->selStart);
            }
            if (!ro) ShowOrHideCaret(d, !HasSelection(d));
            EditScrollToPos(d, d->caret);
            EditInvalidate(d, true);
            EditNotify(d, SLEDIT_N_SELCHANGE);
            return 0;
        case kInsert:
            d->status ^= EST_OVERWRITE;
            return 0;
        case kDelete:
            if (ro) return 0;
            if (HasSelection(d)) {
                EditInsertDelete(d, nullptr, 0);
            } else if (d->caret < d->length) {
                // Deletes forwards by stepping over the character and deleting backwards: in
                // "abcd" with the caret at 1, the caret goes to 2 and back to 1, leaving "acd". A
                // separator that EditInsertDelete keeps in host kind 1 is therefore just stepped
                // over.
                const int step = NextCharLen(d, d->caret);
                d->caret += step;
                EditInsertDelete(d, nullptr, -step);
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace

LRESULT EditKeyDown(SLEditData* d, int key, DWORD state) {
    HWND hwnd = d->hwnd;
    // The first Enter starts input rather than reporting SLEDIT_N_ENTER. Host kinds 1 and 3 skip
    // the keyboard and fall through to KeyHandler, which does report it.
    if ((key == kEnter || key == kEnter2) && !(g_EditDlgCode & DLGCODE_TYPING)) {
        g_EditDlgCode = EDIT_DLGCODE_INPUT;
        const int kind = GetEditHostKind(hwnd);
        if (kind != 1 && kind != 3) {
            if (EditReadOnly(d)) return 0;
            HWND ime = g_ImeWindow;
            if (ime && ime != HWND_INVALID && !SoftKeyboardVisible()) {
                const DWORD style = EditStyle(d);
                mg_SendNotifyMessage(ime, MSG_IME_SETMODE, 7, (style & (ES_DIGITSONLY | ES_NUMBERIME)) ? 1 : 0);
                EditSetInputBusy(0);
                // For an edit inside host kinds 2, 4 and 5 the parent is passed as the window to
                // place by, not the small field itself.
                const HWND place = (kind == 2 || kind == 4 || kind == 5) ? mg_GetParent(hwnd) : hwnd;
                mg_SendNotifyMessage(hwnd, MSG_IMETARGET, place, 1);
            }
            EditSetInputBusy(1);
            // Input starts at the end of the text with nothing selected, so the first key typed
            // does not replace what is there.
            d->caret = d->length;
            d->selStart = d->selEnd = d->length;
            ActiveCaret(hwnd);
            mg_ShowCaret(hwnd);
            EditScrollToCaret(d);
            EditInvalidate(d, true);
            return 0;
        }
    }
    // Drops the selection, ends the input state and closes the keyboard. KeyHandler has no case
    // for this key, so the call below then just returns 0.
    if (key == kEsc) {
        g_EditDlgCode = EDIT_DLGCODE_IDLE;
        if (HasSelection(d) && d->length > 0) {
            d->selStart = d->selEnd = 0;
            EditInvalidate(d, true);
        }
        mg_ShowCaret(hwnd);
        HideImeWindow();
    }
    return KeyHandler(d, key, state);
}

// ---- characters -----------------------------------------------------------------

LRESULT EditInputChar(SLEditData* d, WPARAM ch) {
    // One character arrives with its first byte lowest: the UTF-8 bytes C3 A9 come as 0xA9C3 and
    // give a count of 2.
    unsigned char b[3] = {static_cast<unsigned char>(ch & 0xFF), static_cast<unsigned char>((ch >> 8) & 0xFF),
                          static_cast<unsigned char>((ch >> 16) & 0xFF)};
    // Delete as a character (127) is treated as backspace (8).
    if ((ch & 0xFFFFFFFFu) == 127) {
        b[0] = 8;
        b[1] = b[2] = 0;
    }
    if (EditReadOnly(d)) return 0;
    const DWORD style = EditStyle(d);
    const int count = b[2] ? 3 : b[1] ? 2 : 1;
    if (style & ES_DIGITSONLY) {
        if (count != 1) return 0;
        if (b[0] == ' ' || b[0] == '.') {
            // Dots and spaces are not inserted but end the address field. At caret 0 they do
            // nothing, so a dot typed after a full field has already moved on does not skip an
            // empty one.
            if (d->caret != 0 && IsIPField(d->hwnd)) MoveToParentField(d, 1);
            return 0;
        }
        if (b[0] != 8 && (b[0] < '0' || b[0] > '9')) return 0;
    }
    if (count == 1) {
        if (style & ES_UPPERCASE)
            b[0] = static_cast<unsigned char>(toupper(b[0]));
        else if (style & ES_LOWERCASE)
            b[0] = static_cast<unsigned char>(tolower(b[0]));
        if (b[0] < 0x20 && b[0] != 8) return 0;
    }
    if (count == 1 && b[0] == 8) {
        if (d->caret == 0 && !HasSelection(d)) {
            // Backspace at the very start of an address field goes on in the field before it.
            if (IsIPField(d->hwnd)) MoveToParentField(d, 0);
            return 0;
        }
        // With a selection and the caret at 0 the length is 0, which still removes the selection.
        EditInsertDelete(d, nullptr, -PrevCharLen(d, d->caret));
        return 0;
    }
    EditInsertDelete(d, reinterpret_cast<const char*>(b), count);
    // A full field hands over by itself: with a maximum of 3, the third digit moves on. A negative
    // maximum can never match.
    if (IsIPField(d->hwnd) && d->caret == d->maxLen) MoveToParentField(d, 1);
    return 0;
}

// ---- mouse ------------------------------------------------------------------------

namespace {

int Width(const Bitmap* b) { return b ? static_cast<int>(b->bmWidth) : 0; }

const Bitmap* Eye(const SLEditData* d) {
    return d->showPassword ? g_EditBitmaps.pwdVisible : g_EditBitmaps.pwdInvisible;
}

bool HasIcons(const SLEditData* d) {
    return GetEditHostKind(d->hwnd) == 0 && !EditReadOnly(d) && g_EditBitmaps.clear;
}

void DragStep(SLEditData* d, int x, int y) {
    Rect k{};
    mg_GetClientRect(d->hwnd, &k);
    // Dragging above or below the edit selects to the start or the end at once. Past the left or
    // right edge a move usually extends by one character, and inside the edit the point decides.
    // The caret offset stays as the anchor throughout.
    const int oldStart = d->selStart, oldEnd = d->selEnd;
    if (y < 0) {
        d->scroll = 0;
        d->selStart = 0;
        d->selEnd = d->caret;
    } else if (y >= k.bottom) {
        d->selStart = d->caret;
        d->selEnd = d->length;
        d->scroll = d->contentWidth - d->visibleWidth;
    } else if (x >= 0 && x < k.right) {
        EditPosFromPoint(d, x, true);
        // Scrolls to the moving end of the selection, which is the one that differs from the
        // caret.
        EditScrollToPos(d, d->selStart == d->caret ? d->selEnd : d->selStart);
    } else if (x < 0) {
        if (d->selEnd == d->length)
            EditPosFromPoint(d, 0, true);
        else if (d->selStart > 0)
            d->selStart -= PrevCharLen(d, d->selStart);
        EditScrollToPos(d, d->selStart);
    } else if (d->selEnd != d->length) {
        d->selEnd += NextCharLen(d, d->selEnd);
        EditScrollToPos(d, d->selEnd);
    }
    ShowOrHideCaret(d, !HasSelection(d));
    if (d->selStart != oldStart || d->selEnd != oldEnd) EditInvalidateText(d);
}

void ShowClipBox(SLEditData* d) {
    HWND box = g_ClipBoxWindow;
    if (!box || box == HWND_INVALID || !IsMainWindow(box)) return;
    HWND hwnd = d->hwnd;
    const int offset = (HasSelection(d) && !EditIsPassword(d)) ? d->selStart : d->caret;
    int x = EditPosX(d, offset) - d->scroll + d->leftMargin;
    int y = 0;
    mg_ClientToScreen(hwnd, &x, &y);
    if (SoftKeyboardVisible()) {
        Rect kb{};
        mg_GetWindowRect(g_ImeWindow, &kb);
        // y is the bottom of the box, which normally stands on the top edge of the edit. If that
        // would overlap the keyboard, the box goes below: for an edit from 300 to 340 and a box 50
        // high, y becomes 390 and the box spans 340 to 390.
        const Rect boxRc{x, y - kClipBoxHeight, x + kClipBoxWidth, y};
        if (boxRc.left < kb.right && kb.left < boxRc.right && boxRc.top < kb.bottom && kb.top < boxRc.bottom) {
            Rect client{};
            mg_GetClientRect(hwnd, &client);
            int bx = 0, by = client.bottom;
            mg_ClientToScreen(hwnd, &bx, &by);
            y = by + kClipBoxHeight;
        }
    }
    Rect main{};
    if (mg_GetWindowRect(GetMainWindowOf(hwnd), &main)) {
        // The left edge is checked last, so it wins when the box is wider than the window.
        if (x + kClipBoxWidth > main.right) x = main.right - kClipBoxWidth;
        if (x < main.left) x = main.left;
    }
    const LPARAM where = static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    mg_SendNotifyMessage(box, MSG_CLIPBOX_HIDE, hwnd, where);
    // Counted before the send, since the box may handle the message before the call returns; a
    // nonzero result takes the count back.
    g_ClipBoxShowsOnTheWay++;
    if (mg_SendNotifyMessage(box, MSG_CLIPBOX_SHOW, hwnd, where) != 0) g_ClipBoxShowsOnTheWay--;
}

}  // namespace

LRESULT EditLButtonDown(SLEditData* d, int x, int y) {
    HWND hwnd = d->hwnd;
    g_RestoreArrowOnRelease = 1;  // the arrow comes back at the release
    if (d->status & EST_IGNOREPRESS) {
        // The flag swallows a single press, so it is cleared as soon as it has been used.
        d->status &= ~EST_IGNOREPRESS;
        return DefaultControlProc(hwnd, MSG_LBUTTONDOWN, 0, (y << 16) | (x & 0xFFFF));
    }
    const LPARAM lParam = static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    if (y < d->textRect.top || y > d->textRect.bottom) return DefaultControlProc(hwnd, MSG_LBUTTONDOWN, 0, lParam);
    const int kind = GetEditHostKind(hwnd);
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    if (HasIcons(d)) {
        const int clearLeft = client.right - Width(g_EditBitmaps.clear);
        if (x >= clearLeft && x < client.right && y >= d->textRect.top && y < d->textRect.bottom) {
            // Read before the text is emptied. The change is notified in either case, the update
            // only if there was text to clear.
            const bool had = d->length > 0;
            EditSetText(d, "");
            d->caret = d->selStart = d->selEnd = 0;
            EditAlign(d);
            EditScrollToCaret(d);
            EditInvalidate(d, true);
            d->modified = 1;
            EditNotify(d, SLEDIT_N_CHANGE);
            if (had) EditNotify(d, SLEDIT_N_UPDATE);
            return DefaultControlProc(hwnd, MSG_LBUTTONDOWN, 0, lParam);
        }
        EditPosFromPoint(d, x, false);
        if (EditIsPassword(d) && Eye(d)) {
            // Uses the eye shown at the time of the press, because the toggle below may bring in
            // one of another width.
            const int eyeLeft = clearLeft - Width(Eye(d));
            if (x >= eyeLeft && x < clearLeft && y >= d->textRect.top && y < d->textRect.bottom) {
                d->showPassword = !d->showPassword;
                // The toggle changes the icon width and the width of the drawn text. The
                // rectangle, the alignment and the caret position depend on each other in this
                // order.
                EditCalcTextRect(d);
                EditAlign(d);
                EditPosFromPoint(d, x, false);
            }
        }
    } else {
        d->showPassword = 0;
        EditPosFromPoint(d, x, false);
    }
    if (kind != 1 && kind != 3) {
        ActiveCaret(hwnd);
        mg_ShowCaret(hwnd);
        // With the capture held, EditMouseMove turns movement into selection until EditLButtonUp
        // releases it.
        mg_SetCapture(hwnd);
    }
    EditInvalidate(d, true);
    return DefaultControlProc(hwnd, MSG_LBUTTONDOWN, 0, lParam);
}

void EditMouseMove(SLEditData* d, int x, int y) {
    HWND hwnd = d->hwnd;
    if (HasIcons(d)) {
        Rect client{};
        mg_GetClientRect(hwnd, &client);
        int left = client.right - Width(g_EditBitmaps.clear);
        if (EditIsPassword(d)) left -= Width(Eye(d));
        if (x >= left && x < client.right && y >= d->textRect.top && y < d->textRect.bottom)
            SetCursorEx(GetSystemCursor(0), FALSE);
    }
    if (mg_GetCapture() == hwnd) {
        // While the edit holds the capture the point is in screen coordinates.
        mg_ScreenToClient(hwnd, &x, &y);
        DragStep(d, x, y);
    }
}

void EditLButtonUp(SLEditData* d, UINT message, int x, int y) {
    HWND hwnd = d->hwnd;
    bool released = false;
    const HWND capture = mg_GetCapture();
    // In an address field the parent may hold the capture instead of the edit.
    if (capture == hwnd || (IsIPField(hwnd) && capture == mg_GetParent(hwnd))) {
        mg_ReleaseCapture();
        released = true;
    }
    EditNotify(d, SLEDIT_N_CLICKED);
    const int kind = GetEditHostKind(hwnd);
    if (released && !EditIsPassword(d) && !EditReadOnly(d) && (kind == 0 || kind == 1 || kind == 3) && d->clipBoxOn)
        ShowClipBox(d);
    // DragStep does not notify while the selection changes, so the parent hears of it once, at the
    // release.
    if (HasSelection(d)) EditNotify(d, SLEDIT_N_SELCHANGE);
}

void EditDoubleClick(SLEditData* d) {
    SetFocusChild(d->hwnd);
    // The message is sent synchronously, so focus handling has finished before everything is
    // selected and cannot disturb the new selection.
    mg_SendMessage(d->hwnd, MSG_SETFOCUS, 0, 0);
    EditSelectAll(d);
    EditNotify(d, SLEDIT_N_DBLCLK);
}
