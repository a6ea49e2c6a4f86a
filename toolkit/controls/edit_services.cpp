// What the edits ask of the caret, the named clipboard "text", the message
// box and the window record, gathered in one place.
//
// To be grown: the caret and the message box are not in the toolkit yet.
// Until they are, an edit has no caret image and the range check corrects
// the text without showing its box.
#include <semaphore.h>

#include "clipboard.h"
#include "edit_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

const char kClipBoardName[] = "text";

}  // namespace

int EditCreateCaret(HWND hwnd, int height) { return 1; }
int EditDestroyCaret(HWND hwnd) { return 1; }
int EditShowCaret(HWND hwnd) { return 0; }
int EditHideCaret(HWND hwnd) { return 0; }
int EditActiveCaret(HWND hwnd) { return 1; }
int EditSetCaretPos(HWND hwnd, int x, int y) { return 1; }

// Paste takes the semaphore around each unlocked step; another thread may
// change the clipboard between them, so the read never exceeds the length
// read first.
int EditClipboardLength(void) {
    sem_wait(&g_ClipBoardSem);
    const uint32_t len = GetClipBoardDataLenNoLock(kClipBoardName);
    sem_post(&g_ClipBoardSem);
    return static_cast<int>(len);
}

int EditClipboardRead(char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    sem_wait(&g_ClipBoardSem);
    const int got = GetClipBoardDataNoLock(kClipBoardName, buffer, static_cast<uint32_t>(size));
    sem_post(&g_ClipBoardSem);
    return got < 0 ? 0 : got > size ? size : got;
}

void EditClipboardStore(const char* bytes, int n) {
    if (n > 0) SetClipBoardData(kClipBoardName, bytes, static_cast<uint32_t>(n), 0);
}

int EditMessageBox(HWND owner, const char* text, const char* caption, DWORD type) { return 0; }

int ControlIdOf(HWND hwnd) { return IsValidHandle(hwnd) ? WinRecord(hwnd)->id : -1; }
