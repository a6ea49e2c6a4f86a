// The list box's records, shared by its model (listbox.cpp) and its drawing
// and input (listbox_draw.cpp).
#pragma once

#include <cstdint>

#include "listbox.h"
#include "mg_types.h"
#include "rect.h"

struct Bitmap;

// Item flags.
#define LBIF_SELECTED 0x001u
#define LBIF_BITMAP 0x002u
#define LBIF_KIND_NORMAL 0x004u
#define LBIF_KIND_FILL1 0x008u
#define LBIF_CHECKED 0x010u
#define LBIF_THIRDSTATE 0x020u
#define LBIF_KIND_MANUAL 0x040u
#define LBIF_KIND_TEXT3 0x080u
#define LBIF_DISABLED 0x100u
#define LBIF_KIND_FILL1TEXT3 0x200u
#define LBIF_CHECKBITS (LBIF_CHECKED | LBIF_THIRDSTATE)

// Record flags.
#define LBF_FOCUS 0x1u
#define LBF_MANUALDRAWN 0x2u  // the number grid numbers from 0 once a manual cell was drawn

#define LB_POOL_SIZE 16

struct ListBoxItem {
    char* text;  // fixed string
    int32_t value;
    uint32_t flags;
    void* image;  // Bitmap* or HICON, only with LBSTYLE_IMAGES
    uint32_t addData;  // with LBSTYLE_COLORGRID the colour
    ListBoxItem* next;
    ListBoxItem* prev;  // the item before it in the list, null for the first
};

struct ListBoxRecord {
    uint32_t flags;
    LISTBOX_STRCMP compare;
    int32_t hoffset;
    int32_t contentWidth;  // client width + 32
    int32_t widest;        // horizontal scroll range
    int32_t count;
    int32_t top;      // always 0 in the grids
    int32_t visible;  // whole rows that fit
    int32_t current;  // -1 none
    int32_t itemHeight;
    ListBoxItem* items;
    int32_t poolSize;
    ListBoxItem* poolFirst;
    ListBoxItem* poolLast;
    ListBoxItem* freeNodes;
    int32_t scrollMode;  // 1 show and hide the bars, 0 enable and disable them
    ListBoxRecord* master;  // LBSTYLE_FILTERED: the full list behind the shown one
    // The item found last by index, where the next look-up starts (a
    // paint looks for the top row, a step later for the one next to it);
    // null once the chain changes.
    mutable ListBoxItem* mark;
    mutable int32_t markIndex;
    // While the pointer lights rows (hover selection), the item that was
    // selected before it began: a click compares with that one, so that a
    // click on the row the pointer lit still reports a new selection.
    // Any other change of the selection or of the items ends it.
    bool lit;
    int32_t litFrom;
};

enum class LbLayout { List, NumberGrid, ColorGrid, TextGrid };

// ---- listbox.cpp -------------------------------------------------------------
ListBoxRecord* LbRecord(HWND hwnd);
ListBoxItem* LbItemAt(const ListBoxRecord* rec, int index);
int LbFindText(const ListBoxRecord* rec, int start, const char* text, bool exactLength);
void LbNotify(HWND hwnd, int code);
// Makes the item the only selected one (single selection); the index of the
// item that was selected before, or -1.
int LbSelectOnly(ListBoxRecord* rec, int index);
int LbSelectedIndex(const ListBoxRecord* rec);
// Sets the check bits of the item and of the master item at the same index.
void LbSetCheckFlags(HWND hwnd, ListBoxRecord* rec, int index, uint32_t checkBits);

// ---- listbox_draw.cpp ------------------------------------------------------------
extern const Bitmap* g_ListBoxCheckmark;
LbLayout LbLayoutOf(DWORD style);
int LbColumns(DWORD style, const ListBoxRecord* rec);
int LbGridRows(DWORD style, const ListBoxRecord* rec);
// The width an item needs for the horizontal scroll range.
int LbItemWidth(DWORD style, const ListBoxItem* item);
// Visible rows and content width from the client rectangle.
void LbRecalcArea(HWND hwnd, ListBoxRecord* rec, const Rect* client);
void LbUpdateScrollBars(HWND hwnd, ListBoxRecord* rec);
void LbInvalidateRow(HWND hwnd, ListBoxRecord* rec, int index);
void LbInvalidateFrom(HWND hwnd, ListBoxRecord* rec, int index);
void LbInvalidateAll(HWND hwnd);
void LbPaint(HWND hwnd, ListBoxRecord* rec);
// Mouse, keys, characters, wheel, focus and scroll; true when the message
// was answered here (its result in *result) and must not go on.
bool LbHandleInput(HWND hwnd, ListBoxRecord* rec, UINT message, WPARAM wParam, LPARAM lParam,
                   LRESULT* result);
