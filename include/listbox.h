// The "listbox" control: a list of text items with a current item, single or
// multiple selection, check marks, images and per-item values, shown as a
// plain list of rows or as one of three grids (numbered cells, text cells,
// colour swatches). The combo box uses it as its drop-down list.
//
// Indexes count from 0 in display order; -3 is the general failure result.
#pragma once

#include "mg_types.h"

// ---- styles (the control's style word) --------------------------------------
#define LBSTYLE_NOTIFY 0x0001u
#define LBSTYLE_SORTED 0x0002u
#define LBSTYLE_MULTISELECT 0x0008u
#define LBSTYLE_VGRADIENT 0x0010u   // number-grid cells in a vertical gradient
#define LBSTYLE_TEXTGRID 0x0040u    // 6 text cells per row
#define LBSTYLE_LANGFONTS 0x0100u   // each item in the language font of its value
#define LBSTYLE_COLORGRID 0x0200u   // colour swatches
#define LBSTYLE_FILTERED 0x0400u    // a master list beside the shown one
#define LBSTYLE_NUMBERGRID 0x0800u  // 6 numbered cells per row
#define LBSTYLE_CHECKMARKS 0x1000u
#define LBSTYLE_IMAGES 0x2000u
#define LBSTYLE_AUTOCHECK 0x4000u   // a click or space toggles the check mark
#define LBSTYLE_FIXEDSCROLLBAR 0x8000u  // bars stay shown, enabled and disabled instead

// ---- messages -------------------------------------------------------------------
#define LISTBOX_ADDITEM 0xF180
#define LISTBOX_INSERTITEM 0xF181
#define LISTBOX_DELETEITEM 0xF182
#define LISTBOX_REMOVEALL 0xF184
#define LISTBOX_SETSEL 0xF185
#define LISTBOX_SETSELECTED 0xF186
#define LISTBOX_GETSEL 0xF187
#define LISTBOX_GETSELECTED 0xF188
#define LISTBOX_GETITEMTEXT 0xF189
#define LISTBOX_GETITEMTEXTLEN 0xF18A
#define LISTBOX_GETITEMCOUNT 0xF18B
#define LISTBOX_GETTOPINDEX 0xF18E
#define LISTBOX_FINDITEM 0xF18F
#define LISTBOX_GETSELCOUNT 0xF190
#define LISTBOX_GETSELITEMS 0xF191
#define LISTBOX_SETTOPINDEX 0xF197
#define LISTBOX_GETITEMRECT 0xF198
#define LISTBOX_GETITEMDATA 0xF199
#define LISTBOX_SETITEMDATA 0xF19A
#define LISTBOX_SETSELECTED2 0xF19E  // the same as LISTBOX_SETSELECTED
#define LISTBOX_GETCURSEL 0xF19F
#define LISTBOX_SETITEMHEIGHT 0xF1A0
#define LISTBOX_GETITEMHEIGHT 0xF1A1
#define LISTBOX_FINDITEMEXACT 0xF1A2
#define LISTBOX_SETITEMTEXT 0xF1AA
#define LISTBOX_GETCHECKMARK 0xF1AB
#define LISTBOX_SETCHECKMARK 0xF1AC
#define LISTBOX_GETITEMADDDATA 0xF1AD
#define LISTBOX_SETITEMADDDATA 0xF1AE
#define LISTBOX_SETSTRCMPFUNC 0xF1AF
#define LISTBOX_ADDDISABLEDITEM 0xF1B0
#define LISTBOX_ADDMANUALITEM 0xF1B1
#define LISTBOX_ADDITEM_FILL1 0xF1B2
#define LISTBOX_GETSELVALUE 0xF1B3
#define LISTBOX_SELECTBYVALUE 0xF1B4
#define LISTBOX_ADDITEM_TEXT3 0xF1B8
#define LISTBOX_ADDITEM_FILL1TEXT3 0xF1B9
#define LISTBOX_RESETCONTENT 0xF1BA
#define LISTBOX_ADDSHOWNITEM 0xF1BB
#define LISTBOX_DELETESHOWNITEM 0xF1BC
#define LISTBOX_RESETSHOWN 0xF1BD
#define LISTBOX_FILTER 0xF1BE

// ---- notification codes (MSG_COMMAND high word), only with LBSTYLE_NOTIFY --------
#define LISTBOX_N_SELECTED 1
#define LISTBOX_N_DBLCLK 2
#define LISTBOX_N_CANCEL 3
#define LISTBOX_N_SETFOCUS 4
#define LISTBOX_N_KILLFOCUS 5
#define LISTBOX_N_CHECKCLICK 6
#define LISTBOX_N_CLICKED 7
#define LISTBOX_N_ENTER 8
#define LISTBOX_N_RESELECT 9
#define LISTBOX_N_NOMEMORY 255

// ---- ListBoxItemInfo flags ------------------------------------------------------
#define LBIIF_CHECKED 0x01u
#define LBIIF_THIRDSTATE 0x02u
#define LBIIF_BITMAP 0x10u  // the image is a Bitmap (else an icon)

// Replaces the text pointer of the add messages when the list has
// LBSTYLE_CHECKMARKS or LBSTYLE_IMAGES; also read and written by
// LISTBOX_GETITEMDATA / LISTBOX_SETITEMDATA.
struct ListBoxItemInfo {
    const char* string;
    DWORD flags;  // LBIIF_*
    void* image;  // a Bitmap* or an HICON, by LBIIF_BITMAP
};

// Sort comparison: (new text, existing text, length) as strncmp.
typedef int (*LISTBOX_STRCMP)(const char* s1, const char* s2, size_t n);

// Loads the "checkmark" stock bitmap and registers "listbox"; 0 when the
// bitmap cannot be loaded or the class not registered.
BOOL RegisterListBoxControl(void);
LRESULT ListBoxCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
