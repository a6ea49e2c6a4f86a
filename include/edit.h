// The single-line edit, control class "sledit": a one-line text field driven
// by keys, whole characters (also from the soft keyboard), the mouse and the
// clipboard "text". Text is a byte string in the charset of the edit's font;
// positions the messages take and give are byte offsets unless they say
// "character index".
#pragma once

#include "message_numbers.h"
#include "mg_types.h"

#define CTRL_SLEDIT "sledit"

// ---- style bits of the window style word ------------------------------------
#define ES_CENTER 0x0001u       // text centred while narrower than the field
#define ES_RIGHT 0x0002u        // text aligned right while narrower than the field
#define ES_NUMBERIME 0x0004u    // soft keyboard in number mode, no PinYin
#define ES_UPPERCASE 0x0008u    // typed one-byte letters upper case
#define ES_LOWERCASE 0x0010u    // typed one-byte letters lower case (upper case wins)
#define ES_PASSWORD 0x0020u     // shown as the password character
#define ES_SEARCHICON 0x0080u   // a search icon at the right end
#define ES_NOPINYIN 0x0100u     // soft keyboard without PinYin
#define ES_DIGITSONLY 0x0200u   // digits only, numeric range check
#define ES_NOSELFOCUS 0x0400u   // getting the focus does not select the text
#define ES_READONLY 0x0800u     // no typing, pasting or cutting; no caret
#define ES_FRAMED 0x1000u       // draws its own framed background; standalone
#define ES_ROUNDCORNER 0x4000u  // round-corner background bitmaps, no focus frame
#define ES_TIP 0x8000u          // a grey tip while the text is empty
#define ES_IPFIELD 0x10000u     // a field of an IP-address edit
#define ES_AUTOSELECT 0x20000u  // setting the text selects it all

// Extended style: the field shows a colour swatch of its colour value.
#define ES_EX_COLORSWATCH 0x20000u

// ---- dialog codes ------------------------------------------------------------
#define EDIT_DLGCODE_IDLE 153   // 0x99: keys do not type
#define EDIT_DLGCODE_INPUT 157  // 0x9D: the soft keyboard is open for an edit

// The size of the copy/paste pop-up (clipbox.h) the edit places by its caret.
#define CLIPBOX_WIDTH 180
#define CLIPBOX_HEIGHT 34

// ---- private messages (wParam, lParam) ---------------------------------------
#define SLEDIT_GETSELECTION 0xF0B0  // max bytes (< 0 all), buffer: bytes copied, no NUL
#define SLEDIT_SELECTTO 0xF0B1      // -, character index: bytes selected, -1
#define SLEDIT_GETANCHORPOS 0xF0B3  // int* 0, int* character index: byte offset
#define SLEDIT_PASTE 0xF0B4
#define SLEDIT_COPY 0xF0B5          // bytes copied
#define SLEDIT_CUT 0xF0B6
#define SLEDIT_GETCARETPOS 0xF0B9   // as SLEDIT_GETANCHORPOS for the caret
#define SLEDIT_SETCARETPOS 0xF0BA   // -, character index: byte offset, -1
#define SLEDIT_INSERTTEXT 0xF0C0    // byte count, text
#define SLEDIT_GETMAXLEN 0xF0C3
#define SLEDIT_SETMAXLEN 0xF0C5     // bytes (>= 0)
#define SLEDIT_SETPWDCHAR 0xF0CC
#define SLEDIT_SETNUMRANGE 0xF0CD   // minimum, maximum
#define SLEDIT_SETREADONLY 0xF0CF
#define SLEDIT_GETPWDCHAR 0xF0D2    // -, int*
#define SLEDIT_SETTIP 0xF0DE        // max bytes, text: tip length, -1
#define SLEDIT_GETTIP 0xF0DF        // max bytes, buffer: tip length, -1
#define SLEDIT_GETCOLOR 0xF0E0
#define SLEDIT_SETCOLOR 0xF0E1      // -, colour
#define SLEDIT_SETPWDLEVEL 0xF0E2   // -, level
#define SLEDIT_SETEXTRAPTR SLEDIT_SETPWDLEVEL  // the private word: the password level
#define SLEDIT_GETPWDLEVEL 0xF0E3
#define SLEDIT_SETEXTRATEXT 0xF0E4  // max bytes, text
#define SLEDIT_GETEXTRATEXT 0xF0E5  // max bytes, buffer
#define SLEDIT_ENABLECLIPBOX 0xF0E6 // on: the old setting
#define SLEDIT_SETIMESIDE 0xF0E8    // 1 left, 2 above, 4 right, other below
#define SLEDIT_GETIMESIDE 0xF0E9
#define SLEDIT_SETUSERWORD SLEDIT_SETIMESIDE  // the private mode word: where the soft keyboard opens
#define SLEDIT_SETPWDVISIBLE 0xF0EA

// ---- notification codes --------------------------------------------------------
#define SLEDIT_N_CLICKED 1
#define SLEDIT_N_DBLCLK 2
#define SLEDIT_N_UPDATE 3
#define SLEDIT_N_SETFOCUS 256
#define SLEDIT_N_KILLFOCUS 512
#define SLEDIT_N_CHANGE 768
#define SLEDIT_N_MAXTEXT 1281
#define SLEDIT_N_SELCHANGE 1539
#define SLEDIT_N_CHANGED 1540
#define SLEDIT_N_ENTER 1792

// The dialog code every edit answers to MSG_GETDLGCODE (one word for all).
extern DWORD g_EditDlgCode;
// Set while a digits-only edit shows its out-of-range message box.
extern int g_RangeBoxShown;

LRESULT SLEditCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Adds the class "sledit"; TRUE when it was added.
BOOL RegisterSLEditControl(void);
