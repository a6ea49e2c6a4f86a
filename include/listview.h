// The "ListView" control: a header row of titled columns over rows of cells
// (texts, colours, images, check boxes, progress bars, combo boxes), with
// optional parent rows that fold their children, sorting by column,
// check-all and a keyboard cell mode. It is built on the scroll view: each
// row is an item of the item list, and messages it does not handle go on to
// ScrollViewCtrlProc.
#pragma once

#include <cstdint>

#include "item_list.h"
#include "mg_types.h"
#include "rect.h"

struct ListViewRow;

// Sort information handed to a column's comparison.
struct ListViewSortInfo {
    int32_t column;
    int32_t reserved;  // 0
    HWND hwnd;
};
// Negative, 0 or positive, as row a sorts before, with or after row b.
typedef int (*PFNLVCOMPARE)(HWND hwnd, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
// Text comparison (text a, text b, length) as strncmp.
typedef int (*PFNLVSTRCMP)(const char* a, const char* b, size_t n);

// ---- what the application fills ------------------------------------------------
struct ListViewColumnInfo {
    int32_t nCols;       // column index; on adding, outside 0..count appends
    int32_t width;       // 0 or less: 62; below 10: 10
    char* pszHeadText;   // copied; LISTVIEW_GETCOLUMN: a buffer
    int32_t nTextMax;    // bytes LISTVIEW_GETCOLUMN may copy
    DWORD_PTR image;     // a word kept with the column
    PFNLVCOMPARE pfnCompare;  // null: no sorting on header clicks
    DWORD colFlags;      // LVCF_*
};
#define LVCF_RIGHTALIGN 0x01u   // cell texts right-aligned, images at the right end
#define LVCF_CENTERALIGN 0x02u
#define LVCF_HEADRIGHT 0x04u
#define LVCF_HEADCENTER 0x08u
#define LVCF_CHECKBOX 0x10u     // the header shows the check-all box
#define LVCF_HEADINDENT 0x20u   // a whole title drawn from 4 pixels in
#define LVCF_TEXTCENTER 0x40u
#define LVCF_TITLECUT 0x80u     // set while the title does not fit

struct ListViewItemInfo {
    int32_t nItem;        // the row's number
    int32_t nItemHeight;  // below 1: the window font's size + 6
    DWORD_PTR itemData;
    DWORD dwFlags;        // LVIF_*
};
#define LVIF_FOLD 0x01u
#define LVIF_CHECKBOX 0x04u
#define LVIF_DISABLE 0x20u

struct ListViewSubItemInfo {
    DWORD flags;       // LVFLAG_*
    int32_t nItem;     // the row by display index when wParam gives none
    int32_t subItem;   // column
    char* pszText;     // copied (null: empty); LISTVIEW_GETSUBITEMTEXT: a buffer
    int32_t nTextMax;  // not read
    DWORD swatchColor;
    DWORD_PTR word1, word2;
    DWORD nTextColor;
    DWORD nSelTextColor;
    void* image;         // Bitmap* or HICON
    void* hilightImage;  // used on the hilighted row when not null
};
#define LVFLAG_BITMAP 0x01u
#define LVFLAG_ICON 0x02u
#define LVFLAG_CHECKBOX 0x04u
#define LVFLAG_COMBOBOX 0x08u
#define LVFLAG_SWATCH 0x10u
#define LVFLAG_DBLCLK 0x40u    // key 127 in cell mode sends LISTVIEW_N_DBLCLK
#define LVFLAG_PROGRESS 0x80u  // the text is a percentage

struct ListViewFindInfo {
    DWORD flags;  // LVFF_TEXT, LVFF_ADDDATA
    int32_t iStart;
    int32_t nCols;
    char** pszInfo;  // one text per column from column 0
    DWORD_PTR addData;
};
#define LVFF_TEXT 0x1u
#define LVFF_ADDDATA 0x2u

// ---- styles ----------------------------------------------------------------------
#define LVSTYLE_RELEASENOTIFY 0x0001u
#define LVSTYLE_CARET 0x0004u
#define LVSTYLE_TIPS 0x0008u
#define LVSTYLE_STRIPED 0x0010u
#define LVSTYLE_TREE 0x4000u
#define LVSTYLE_NOHILIGHT 0x8000u

// ---- messages --------------------------------------------------------------------
#define LISTVIEW_ADDITEM 0xF110
#define LISTVIEW_FILLSUBITEM2 0xF111  // the same as LISTVIEW_FILLSUBITEM
#define LISTVIEW_ADDCOLUMN 0xF112
#define LISTVIEW_DELITEM 0xF113
#define LISTVIEW_DELCOLUMN 0xF115
#define LISTVIEW_SORTITEMS 0xF116
#define LISTVIEW_SETSUBITEMCOLOR 0xF117
#define LISTVIEW_FINDITEMEX 0xF118
#define LISTVIEW_GETSUBITEMTEXT 0xF119
#define LISTVIEW_GETITEMCOUNT 0xF11A
#define LISTVIEW_GETCOLUMNCOUNT 0xF11B
#define LISTVIEW_GETSELECTED 0xF11C
#define LISTVIEW_DELALLITEM 0xF11D
#define LISTVIEW_SETHEADTEXT 0xF11E
#define LISTVIEW_SELECTITEM 0xF11F
#define LISTVIEW_SHOWITEM 0xF120
#define LISTVIEW_GETSUBITEMLEN 0xF121
#define LISTVIEW_SETCOLUMN 0xF122
#define LISTVIEW_SETSUBITEMTEXT 0xF123
#define LISTVIEW_FILLSUBITEM 0xF124
#define LISTVIEW_GETCOLUMN 0xF125
#define LISTVIEW_GETCOLUMNWIDTH 0xF126
#define LISTVIEW_GETITEMINFO 0xF127
#define LISTVIEW_ISITEMCHECKED 0xF12A
#define LISTVIEW_CHECKITEM 0xF12B
#define LISTVIEW_UNCHECKITEM 0xF12C
#define LISTVIEW_SETCARETPOS 0xF12D
#define LISTVIEW_GETCARETPOS 0xF12E
#define LISTVIEW_GETITEM 0xF12F
#define LISTVIEW_DISABLEITEM 0xF132
#define LISTVIEW_ENABLEITEM 0xF133
#define LISTVIEW_SORTITEMSEX 0xF134
#define LISTVIEW_SETITEMHEIGHT 0xF135
#define LISTVIEW_SETHEADHEIGHT 0xF136
#define LISTVIEW_GETITEMADDDATA 0xF137
#define LISTVIEW_SETITEMADDDATA 0xF138
#define LISTVIEW_CHOOSEITEM 0xF139
#define LISTVIEW_FREEZE 0xF13A
#define LISTVIEW_THAW 0xF13B
#define LISTVIEW_GETCHECKBYINDEX 0xF13D
#define LISTVIEW_CHECKBYINDEX 0xF13E
#define LISTVIEW_UNCHECKBYINDEX 0xF13F
#define LISTVIEW_SETSTRCMPFUNC 0xF140
#define LISTVIEW_GETRELATEDITEM 0xF141
#define LISTVIEW_FOLDITEM 0xF142
#define LISTVIEW_SETHEADPAINTERS 0xF143
#define LISTVIEW_GETITEMNUMBER 0xF144
#define LISTVIEW_SETHEADVALUE 0xF145
#define LISTVIEW_GETHEADVALUE 0xF146
#define LISTVIEW_FINDITEM 0xF147
#define LISTVIEW_SETCHECKALLLOCK 0xFF43
#define LISTVIEW_VSCROLL 0xFF44
#define LISTVIEW_TOGGLECHECKALL 0xFF46
#define LISTVIEW_SETCHECKLOCK 0xFF47
// Other names of the same messages: the number a row was added with, a
// row's check by its place in the list, the head's check-all toggle (the
// head's box and with it every row's: 1 when it checked them, 0 when it
// cleared them).
#define LISTVIEW_GETITEMKEY LISTVIEW_GETITEMNUMBER
#define LISTVIEW_GETCHECK LISTVIEW_ISITEMCHECKED
#define LISTVIEW_REDRAWHEAD LISTVIEW_TOGGLECHECKALL
// A row's check box given back (the row enabled) or taken away (the row
// disabled), by the row's number; -1 when no row has it.
#define LISTVIEW_SETITEMFLAG LISTVIEW_ENABLEITEM
#define LISTVIEW_CLEARITEMFLAG LISTVIEW_DISABLEITEM

// LISTVIEW_GETRELATEDITEM kinds.
#define LVREL_PARENT 1
#define LVREL_FIRSTCHILD 2
#define LVREL_NEXTSIBLING 3
#define LVREL_PREVSIBLING 4

// ---- notification codes ----------------------------------------------------------
#define LISTVIEW_N_RELEASE 1
#define LISTVIEW_N_EMPTYCLICK 3
#define LISTVIEW_N_RBUTTONDOWN 4
#define LISTVIEW_N_RBUTTONUP 5
#define LISTVIEW_N_HEADRBUTTONDOWN 6
#define LISTVIEW_N_HEADRBUTTONUP 7
#define LISTVIEW_N_KEYDOWN 8
#define LISTVIEW_N_DBLCLK 9
#define LISTVIEW_N_FOLDED 12
#define LISTVIEW_N_UNFOLDED 13
#define LISTVIEW_N_CHECKED 14
#define LISTVIEW_N_UNCHECKED 15
#define LISTVIEW_N_CHECKALL 16
#define LISTVIEW_N_UNCHECKALL 17
#define LISTVIEW_N_CELLCLICK 20  // + column
// A row's box or the head's box changed by a click.
#define LISTVIEW_N_ROWCHECKED LISTVIEW_N_CHECKED
#define LISTVIEW_N_ROWUNCHECKED LISTVIEW_N_UNCHECKED
#define LISTVIEW_N_HEADCHECKED LISTVIEW_N_CHECKALL
#define LISTVIEW_N_HEADUNCHECKED LISTVIEW_N_UNCHECKALL

// A header painter: (window, column index or 0 for the whole strip, DC, rectangle).
typedef void (*LVHEADPAINTER)(HWND hwnd, int column, HDC hdc, const Rect* rc);

// The dialog code every list view answers (0x19, 0x1D in cell mode).
extern DWORD g_ListViewDlgCode;

// The horizontal step of Left (side 0) and Right (side non-zero) in cell
// mode: the neighbour column's width in *width, 0 outside cell mode.
int GetListViewNeighbourColumnWidth(HWND hwnd, int* width, int side);

// The two colours of the selected row: while the list view is its parent's
// focus child, and otherwise (pixels; "bkc_control_hilight_lv" and
// "bkc_control_selected_lv" at creation). Nothing for anything but a list view.
void SetListViewSelColors(HWND hwnd, DWORD focused, DWORD unfocused);

BOOL RegisterListViewControl(void);
LRESULT ListViewCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
