// Dialog items: controls of a dialog reached by id, their text and numbers,
// check states, the default push button and the navigation order. Children
// are searched from the first child along the sibling links.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialog.h"
#include "toolkit/window/window_internal.h"

namespace {

// Finds a dialog's controls by id or by their answer to MSG_GETDLGCODE, and exchanges text,
// numbers and check states with them through messages. The item calls go through mg_GetDlgItem, so
// a bad dialog handle and an unknown id fail in the same way. NextCandidate does the walk for
// group and tab moves, which differ in their test and in how they treat a null control. No result
// is cached: a search follows the current sibling links again.
bool UsableDialog(HWND hDlg) { return hDlg && hDlg != HWND_INVALID && IsValidHandle(hDlg); }

HWND LastChild(HWND parent) {
    HWND last = 0;
    for (HWND c = WinRecord(parent)->firstChild; c; c = WinRecord(c)->nextSibling) last = c;
    return last;
}

// The first match in sibling order wins. The children are asked by message, so the answer is the
// control's own and not read from its style bits.
HWND FirstChildAnswering(HWND hDlg, LRESULT bit) {
    if (!UsableDialog(hDlg)) return 0;
    for (HWND c = WinRecord(hDlg)->firstChild; c; c = WinRecord(c)->nextSibling)
        if (mg_SendMessage(c, MSG_GETDLGCODE, 0, 0) & bit) return c;
    return 0;
}

bool Enabled(HWND c) { return !(WinRecord(c)->style & STYLE_DISABLED); }
// Only the control's own bit counts, not the dialog's: InitDialog looks for the first tab stop
// while the dialog is still hidden.
bool Visible(HWND c) { return WinRecord(c)->style & STYLE_VISIBLE; }

// Walks the children after (forward) or before (backward) the control, then
// wraps from the first or the last child; a null control starts at the
// first (last) child, which is then examined after all the others.
template <typename Pred>
HWND NextCandidate(HWND hDlg, HWND ctl, bool previous, Pred ok) {
    if (!UsableDialog(hDlg) || !WinRecord(hDlg)->firstChild) return 0;
    auto step = [&](HWND c) { return previous ? WinRecord(c)->prevSibling : WinRecord(c)->nextSibling; };
    const HWND start = previous ? LastChild(hDlg) : WinRecord(hDlg)->firstChild;
    const bool valid = ctl && IsValidHandle(ctl) && WinRecord(ctl)->parent == hDlg;
    if (valid)
        for (HWND c = step(ctl); c; c = step(c))
            if (ok(c)) return c;
    // After a valid control this pass runs over the whole list, the control included. Forward from
    // B among A, B, C the order is C, A, B, so B itself comes back when it alone fits;
    // MoveDialogFocus checks for that.
    for (HWND c = valid ? start : step(start); c; c = step(c))
        if (ok(c)) return c;
    if (!valid && ok(start)) return start;
    return 0;
}

}  // namespace

int mg_GetDlgCtrlID(HWND hwndCtl) {
    if (!hwndCtl || hwndCtl == HWND_INVALID || !IsValidHandle(hwndCtl)) return -1;
    return WinRecord(hwndCtl)->id;
}

HWND mg_GetDlgItem(HWND hDlg, int id) {
    if (!UsableDialog(hDlg)) return 0;
    for (HWND c = WinRecord(hDlg)->firstChild; c; c = WinRecord(c)->nextSibling)
        if (WinRecord(c)->id == id) return c;
    return 0;
}

// A missing item gives -1, which a control may also answer itself.
LRESULT mg_SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = mg_GetDlgItem(hDlg, id);
    return c ? mg_SendMessage(c, message, wParam, lParam) : -1;
}

int mg_GetDlgItemText(HWND hDlg, int id, char* buffer, int size) {
    HWND c = mg_GetDlgItem(hDlg, id);
    if (!c || !buffer || size <= 0) return 0;
    return static_cast<int>(mg_SendMessage(c, MSG_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

// The text comes back in a malloc block that the caller must free. An empty text gives null with
// the length still stored; a missing control leaves lenPtr untouched.
char* GetDlgItemText2(HWND hDlg, int id, int* lenPtr) {
    HWND c = mg_GetDlgItem(hDlg, id);
    if (!c) return nullptr;
    const int len = static_cast<int>(mg_SendMessage(c, MSG_GETTEXTLENGTH, 0, 0));
    if (lenPtr) *lenPtr = len;
    if (len <= 0) return nullptr;
    auto* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(len) + 1));
    if (!buffer) return nullptr;
    buffer[0] = 0;
    // The size passed counts the terminator, hence one more than the length.
    mg_SendMessage(c, MSG_GETTEXT, static_cast<WPARAM>(len) + 1, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

BOOL mg_SetDlgItemText(HWND hDlg, int id, const char* text) {
    HWND c = mg_GetDlgItem(hDlg, id);
    return c && mg_SendMessage(c, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) == 0;
}

UINT mg_GetDlgItemInt(HWND hDlg, int id, BOOL* lpTranslated, BOOL isSigned) {
    // Cleared first, so the early return for a missing control or empty text already reports
    // failure.
    if (lpTranslated) *lpTranslated = 0;
    char buffer[100] = {0};
    if (mg_GetDlgItemText(hDlg, id, buffer, sizeof buffer) <= 0 || !buffer[0]) return 0;
    char* end = nullptr;
    // The conversion sets errno on overflow but does not clear it on success, so an old error
    // would look like a failure here.
    errno = 0;
    const UINT value = isSigned ? static_cast<UINT>(std::strtoul(buffer, &end, 0))
                                : static_cast<UINT>(std::strtol(buffer, &end, 0));
    // Text that is not a number is not a success.
    if (lpTranslated) *lpTranslated = end != buffer && errno == 0;
    return value;
}

// The sign matters only for the upper half of the range: 0xFFFFFFFF is written as -1 when signed,
// else as 4294967295.
BOOL mg_SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned) {
    char buffer[100];
    if (isSigned)
        std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(static_cast<int>(value)));
    else
        std::snprintf(buffer, sizeof buffer, "%u", value);
    return mg_SetDlgItemText(hDlg, id, buffer);
}

LRESULT mg_CheckDlgButton(HWND hDlg, int id, int checkCode) {
    HWND c = mg_GetDlgItem(hDlg, id);
    if (!c) return 0;
    const LRESULT code = mg_SendMessage(c, MSG_GETDLGCODE, 0, 0);
    // A radio button takes only 0 or 1, so other non-zero codes become 1; a check box gets the
    // code unchanged.
    if (code & DLGCODE_RADIO) return mg_SendMessage(c, BUTTON_SETCHECK, checkCode ? 1 : 0, 0);
    if (code & DLGCODE_CHECKBOX) return mg_SendMessage(c, BUTTON_SETCHECK, static_cast<WPARAM>(checkCode), 0);
    return 0;
}

// The two unnamed ids are ignored: only idCheck gets a message, and no other button is cleared
// from here.
LRESULT mg_CheckRadioButton(HWND hDlg, int, int, int idCheck) {
    HWND c = mg_GetDlgItem(hDlg, idCheck);
    return c ? mg_SendMessage(c, BUTTON_SETCHECK, 1, 0) : 0;
}

// Gives -1 for a missing control, to tell it from an unchecked one.
int mg_IsDlgButtonChecked(HWND hDlg, int id) {
    HWND c = mg_GetDlgItem(hDlg, id);
    return c ? static_cast<int>(mg_SendMessage(c, BUTTON_GETCHECK, 0, 0)) : -1;
}

HWND GetDlgDefPushButton(HWND hDlg) { return FirstChildAnswering(hDlg, DLGCODE_DEFPUSHBUTTON); }

HWND GetFirstPushButton(HWND hDlg) { return FirstChildAnswering(hDlg, DLGCODE_PUSHBUTTON); }

HWND mg_GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous) {
    return NextCandidate(hDlg, hCtl, previous, [](HWND c) {
        return Visible(c) && Enabled(c) && !(mg_SendMessage(c, MSG_GETDLGCODE, 0, 0) & DLGCODE_STATIC);
    });
}

// Falls back to hCtl when no tab stop fits, so a null control can still give 0, which InitDialog
// checks for.
HWND mg_GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous) {
    if (!UsableDialog(hDlg) || !WinRecord(hDlg)->firstChild) return hCtl;
    auto ok = [](HWND c) { return (WinRecord(c)->style & WS_TABSTOP) && Visible(c) && Enabled(c); };
    const bool valid = hCtl && IsValidHandle(hCtl) && WinRecord(hCtl)->parent == hDlg;
    HWND found;
    if (valid) {
        found = NextCandidate(hDlg, hCtl, previous, ok);
    } else {
        // A null control starts with the first (last) child itself.
        found = 0;
        for (HWND c = previous ? LastChild(hDlg) : WinRecord(hDlg)->firstChild; c && !found;
             c = previous ? WinRecord(c)->prevSibling : WinRecord(c)->nextSibling)
            if (ok(c)) found = c;
    }
    return found ? found : hCtl;
}
