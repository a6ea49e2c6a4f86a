// The list view's own records, shared by its messages (listview.cpp), its
// input (listview_input.cpp) and its drawing (listview_draw.cpp).
#pragma once

#include <cstdint>

#include "listview.h"
#include "scroll_view.h"

struct Bitmap;

struct ListViewColumn {
    ListViewColumn* next;
    ListViewColumn* prev;
    int32_t x;      // sum of the widths before it
    int32_t width;
    int32_t sortState;   // 2 at creation; 1 descending, 2 ascending after a header click
    char* title;         // heap copy
    PFNLVCOMPARE compare;
    int32_t headCheck;   // first column: 1 all rows checked, 0 none, 2 mixed
    DWORD_PTR extra;
    uint32_t flags;      // LVCF_*
};

// Cell flags: as ListViewSubItemInfo's, with the progress flag moved.
#define LVCELL_PROGRESS 0x100u
#define LVCELL_TEXTCUT 0x80u  // set while the text does not fit

struct ListViewCell {
    ListViewCell* next;
    ListViewCell* prev;
    int32_t column;
    uint32_t flags;
    char* text;  // heap copy, never null
    DWORD swatchColor;
    DWORD_PTR word1, word2;
    DWORD textColor;
    DWORD selTextColor;
    void* image;
    void* hilightImage;
    HWND combo;  // the "combobox" child of a combo-box cell, or 0
};

struct ListViewRow {
    ListViewCell* cellsFirst;  // one cell per column, in column order
    ListViewCell* cellsLast;
    uint32_t flags;   // LVIF_*
    int32_t height;   // the height to restore when unfolded
    int32_t depth;    // the root row has 0
    int32_t checked;
    int32_t enabled;
    int32_t number;
    ListViewRow* nextSibling;
    ListViewRow* firstChild;
    ListViewRow* parent;
    int32_t descendants;
    DWORD_PTR addData;
    ItemListItem* item;  // its additional data points back to the row
};

// Mouse flags.
#define LVMF_RESIZING 0x01u
#define LVMF_HEADPRESSED 0x02u
#define LVMF_HEADINSIDE 0x04u
#define LVMF_ROWPRESSED 0x08u
#define LVMF_BUTTONDOWN 0x10u
#define LVMF_FOCUSEMPTY 0x20u
// A row pressed by the pointer: the list is in use and keeps its keys (its
// arrows move the hilight, not the page's focus) until Esc or the focus goes.
#define LVMF_INUSE 0x40u

// Whether a list in pointer use keeps key (a scan code; 0, asked without
// one, counts as kept): the keys that move or open its rows and Esc that
// ends the use. The rest go where its page sends them.
bool LvKeepsKey(int key);

struct ListViewRecord {
    ScrollViewRecord sv;  // first: the scroll view's functions work on it
    int32_t headHeight;   // also the top margin of the scrolled area
    int32_t totalWidth;
    DWORD selColor;
    int32_t columnCount;
    int32_t cellColumn;   // 0 outside cell mode, else column + 1
    int32_t resizeColumn; // -1
    int32_t pressedColumn;
    uint32_t mouseFlags;
    ListViewColumn* columnsFirst;
    ListViewColumn* columnsLast;
    HWND owner;
    PFNLVSTRCMP strCompare;
    PFNLVCOMPARE sortCompare;
    int32_t sortDirection;
    int32_t sortColumn;
    ListViewRow root;
    LVHEADPAINTER headPainters[2];
    int32_t checkAllLock;
    int32_t checkLock;
    int32_t caretColumn;
    int32_t caretX;
    int32_t caretDrag;
    DWORD focusColor;    // "bkc_control_hilight_lv"
    DWORD unfocusColor;  // "bkc_control_selected_lv"
};

// ---- listview.cpp -----------------------------------------------------------------
ListViewRecord* LvRecord(HWND hwnd);
ListViewColumn* LvColumnAt(const ListViewRecord* rec, int index);
ListViewCell* LvCellAt(const ListViewRow* row, int column);
ListViewRow* LvRowAt(ListViewRecord* rec, int index);  // by display index
int LvRowIndex(ListViewRecord* rec, const ListViewRow* row);
inline ListViewRow* LvRowOf(ItemListItem* item) {
    return item ? reinterpret_cast<ListViewRow*>(item->addData) : nullptr;
}
void LvNotify(HWND hwnd, int code, DWORD_PTR data);
void LvSetContentWidth(HWND hwnd, ListViewRecord* rec);
void LvMoveColumnsFrom(ListViewRecord* rec, ListViewColumn* col);  // x of the later columns
bool LvCheckRow(ListViewRecord* rec, ListViewRow* row, bool check);  // true when it changed
void LvHeadCheckClick(HWND hwnd, ListViewRecord* rec);
int LvFold(HWND hwnd, ListViewRecord* rec, ListViewRow* row, bool fold);
void LvSort(HWND hwnd, ListViewRecord* rec, PFNLVCOMPARE compare, int column, int direction);
void LvEnterCellMode(HWND hwnd, ListViewRecord* rec, bool enter);

// ---- listview_input.cpp ---------------------------------------------------------------
// true when the message was answered here (result in *result).
bool LvHandleInput(HWND hwnd, ListViewRecord* rec, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
LRESULT LvTipText(HWND hwnd, ListViewRecord* rec, WPARAM request);

// ---- listview_draw.cpp ------------------------------------------------------------------
extern const Bitmap* g_LvFold;
extern const Bitmap* g_LvUnfold;
extern const Bitmap* g_LvProgressBk;
extern const Bitmap* g_LvProgressSel;
void LvChooseSelColor(HWND hwnd, ListViewRecord* rec);
void LvPaint(HWND hwnd, ListViewRecord* rec);
void LvDrawHeader(HWND hwnd, ListViewRecord* rec, HDC hdc);
void LvDrawRow(HWND hwnd, ItemListItem* item, HDC hdc, const Rect* rc);
void LvInvalidateHeader(HWND hwnd, ListViewRecord* rec);
int LvTextWidth(const char* text);
const Bitmap* LvCheckboxBitmap(void);
