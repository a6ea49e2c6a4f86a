// The single-line edit's record and the routines its three sources share:
// edit.cpp (messages, creation, focus), edit_draw.cpp (layout, drawing,
// range check) and edit_input.cpp (keys, characters, mouse, clipboard).
#pragma once

#include "bitmap.h"
#include "edit.h"
#include "mg_types.h"
#include "rect.h"

struct LogFont;

// Status bits.
#define EST_FOCUSED 0x1u
#define EST_IGNOREPRESS 0x4u  // the next left press is ignored
#define EST_OVERWRITE 0x8u    // toggled by Insert

#define EDIT_BLOCK_SIZE 32
#define EDIT_TIP_SIZE 64

struct SLEditData {
    HWND hwnd;
    DWORD status;
    int caret;      // byte offset
    int selStart;   // byte offsets, selStart <= selEnd; equal: nothing selected
    int selEnd;
    int scroll;     // horizontal scroll in pixels
    int contentWidth;
    Rect textRect;  // client coordinates
    int visibleWidth;
    int textOrigin;  // x of the first character inside the text rectangle
    int textY;
    int unused;
    int topMargin;
    int sideMargin;
    int bottomMargin;
    int blockSize;
    char* text;      // NUL-terminated
    int length;
    int bufBlockSize;
    int bufSize;
    char* tip;       // fixed string with ES_TIP, else null
    int maxLen;      // -1: none
    int rangeMin;    // -1: none
    int rangeMax;
    int pwdChar;
    int modified;
    int clipBoxOn;
    int levelMeter;
    int pwdLevel;
    char* levelCaption;  // fixed string with the level meter, else null
    DWORD colorValue;
    int imeSide;
    int showPassword;
    // Left text margin: 1 for IP fields and auto-select edits, else 16.
    int leftMargin;
};

// Stock bitmaps of the current output; a missing one is null and skipped.
struct EditBitmaps {
    const Bitmap* corner;
    const Bitmap* cornerDis;
    const Bitmap* search;
    const Bitmap* clear;
    const Bitmap* pwdVisible;
    const Bitmap* pwdInvisible;
    const Bitmap* bk;
    const Bitmap* bkDis;
    const Bitmap* circle;
    const Bitmap* circleHover;
    const Bitmap* circleDis;
};
extern EditBitmaps g_EditBitmaps;

inline SLEditData* EditData(HWND hwnd);

// ---- edit.cpp -------------------------------------------------------------------
// 0 plain, 1..5 inside a combo box of a kind, 2 inside an IP-address edit.
int GetEditHostKind(HWND hwnd);
bool IsStandaloneEdit(HWND hwnd);
bool IsIPField(HWND hwnd);  // style ES_IPFIELD inside an "ipedit"
void EditNotify(SLEditData* d, int code);
// Replaces the text (creation, MSG_SETTEXT, the clear button); false when
// the buffer could not be had (the edit is then empty without a buffer).
bool EditSetText(SLEditData* d, const char* text);
// Grows or shrinks the buffer for a length by the block rule; false on no memory.
bool EditResizeBuffer(SLEditData* d, int length);
void EditInvalidate(SLEditData* d, bool erase);
void EditInvalidateText(SLEditData* d);
bool EditReadOnly(const SLEditData* d);
bool EditIsPassword(const SLEditData* d);
DWORD EditStyle(const SLEditData* d);
// The byte offset of a character index: the length for index == count; -1
// beyond that or for a negative index.
int EditCharIndexToOffset(SLEditData* d, int index);
int EditOffsetToCharIndex(SLEditData* d, int offset);

// ---- edit_draw.cpp --------------------------------------------------------
void LoadEditBitmaps(void);
// The font text is drawn and measured in; the size of the caret's font.
LogFont* EditFont(void);
int EditCaretFontSize(void);
// Width of text in a font (null: the edit font).
int EditTextWidth(HWND hwnd, LogFont* font, const char* text, int len);
// client: the client rectangle to lay out in (null: the window's own).
void EditCalcTextRect(SLEditData* d, const Rect* client = nullptr);
void EditRelayout(SLEditData* d, bool reset, const Rect* client = nullptr);
void EditAlign(SLEditData* d);
int EditPosX(SLEditData* d, int offset);
bool EditScrollToPos(SLEditData* d, int offset);
void EditPlaceCaret(SLEditData* d, int x);
// Scroll-to-caret: true when the scroll changed (the edit was then redrawn).
bool EditScrollToCaret(SLEditData* d);
// Position from a client x: without selecting the caret moves there; with
// selecting the selection runs between the caret and there.
void EditPosFromPoint(SLEditData* d, int x, bool selecting);
LRESULT EditEraseBackground(SLEditData* d, HDC hdc, const Rect* clip);
void EditPaint(SLEditData* d);
void EditInvalidateMeter(SLEditData* d, bool withLeftMargin);
void EditRecreateCaret(SLEditData* d);

// ---- edit_input.cpp -------------------------------------------------------
// Inserts n bytes (n > 0) or deletes -n bytes before the caret (n < 0) as
// typing does, with the change tail.
void EditInsertDelete(SLEditData* d, const char* bytes, int n);
LRESULT EditKeyDown(SLEditData* d, int scancode, DWORD keyState);
LRESULT EditInputChar(SLEditData* d, WPARAM ch);
void EditPaste(SLEditData* d);
int EditCopy(SLEditData* d, bool cut);
void EditSelectAll(SLEditData* d);
LRESULT EditLButtonDown(SLEditData* d, int x, int y);
void EditLButtonUp(SLEditData* d, UINT message, int x, int y);
void EditMouseMove(SLEditData* d, int x, int y);
void EditDoubleClick(SLEditData* d);

// The pop-up windows the edit works with (null or HWND_INVALID: none).
extern HWND g_ImeWindow;
extern HWND g_ClipBoxWindow;
// The soft keyboard: whether it is on screen, and its input-busy word.
bool SoftKeyboardVisible(void);
void EditSetInputBusy(int busy);

#include "window_attributes.h"
inline SLEditData* EditData(HWND hwnd) { return reinterpret_cast<SLEditData*>(GetWindowAdditionalData2(hwnd)); }
