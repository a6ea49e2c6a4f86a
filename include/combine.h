// The "combine" control: a caption joined with one child, either a "static"
// that shows a value text (a selectable cell with a caption label and a
// close box, as in the live-view layout editor) or a "combobox" whose list
// messages it passes on.
#pragma once

#include <cstdint>

#include "mg_types.h"

#define COMBINE_CLASS "combine"

// Style bits.
#define COMBINE_STATIC 0x1u
#define COMBINE_NOTIFY 0x8u
// Extended style bit: no close box.
#define COMBINE_EX_NOCLOSE 0x20000000u

// State bits.
#define COMBINE_SELECTED 0x400u
#define COMBINE_FOCUSED 0x800u

// Child ids.
#define IDC_COMBINE_COMBOBOX 200
#define IDC_COMBINE_STATIC 201

// Messages.
#define COMBINE_GETCHILD 0xF250      // lParam HWND* receiving the child
#define COMBINE_ADDITEM 0xF251
#define COMBINE_SETVALUE 0xF252
#define COMBINE_SETCAPTION 0xF253    // lParam the text; -1 for null
#define COMBINE_FINDCURRENT 0xF254
#define COMBINE_GETCAPTION 0xF255    // wParam at most this many characters, lParam the buffer
#define COMBINE_GETVALUE 0xF256
#define COMBINE_REMOVEALL 0xF257
#define COMBINE_DELETEINDEX 0xF258
#define COMBINE_DELETEITEM 0xF259
#define COMBINE_SETVALUETEXT 0xF25A  // static mode: wParam the value, lParam its text
#define COMBINE_GETTEXT 0xF25B
#define COMBINE_SELECT 0xF25C        // wParam non-zero selects
#define COMBINE_ISSELECTED 0xF25D

// Notification codes (only with COMBINE_NOTIFY).
#define COMBINE_N_CHANGED 2
#define COMBINE_N_FOCUSIN 3
#define COMBINE_N_FOCUSOUT 4
#define COMBINE_N_CLOSE 5
#define COMBINE_N_CLICKED 6

struct CombineData {
    uint32_t state;  // COMBINE_SELECTED, COMBINE_FOCUSED
    int32_t value;
    char caption[256];
    HWND child;
};

// The dialog code every combine control answers: 0x11, or 0x4015 while a
// combo-box mode control has the keys.
extern int g_CombineDlgCode;

BOOL RegisterCombineControl(void);
LRESULT CombineCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
