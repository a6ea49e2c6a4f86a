// Declarations shared by the menu sources (records, layout, drawing and
// tracking). Layout, drawing and tracking run on the desktop thread.
#pragma once

#include "menu.h"

// ---- records (menu_heaps.cpp) ------------------------------------------------
// Every record is registered from allocation to release, so a handle is
// checked against the registry before its marker is read: a freed handle
// never leads into freed memory.
MenuItem* AllocMenuItemRecord(void);
MenuBarRecord* AllocMenuBarRecord(void);
TrackMenuRecord* AllocTrackMenuRecord(void);
// Mark the record freed (255) and return it to its heap.
void FreeMenuItemNode(MenuItem* item);
void FreeMenuBarRecord(MenuBarRecord* bar);
void FreeTrackMenuRecord(TrackMenuRecord* rec);
// The record's node type when it is registered and alive, else 0.
int LiveMenuNodeType(HMENU menu);
// The 16 x 12 mark bitmap in the screen's pixel format.
Bitmap* MenuMarkBitmapRecord(void);

inline MenuItem* ItemOf(HMENU menu) { return reinterpret_cast<MenuItem*>(menu); }
inline MenuBarRecord* BarOf(HMENU menu) { return reinterpret_cast<MenuBarRecord*>(menu); }
inline HMENU HandleOf(const void* rec) { return reinterpret_cast<HMENU>(rec); }

// ---- items (menu_items.cpp) ------------------------------------------------------
// The head of the item list: the bar's items, the header's items, or the item
// itself for an item; null for anything else.
MenuItem* MenuItemList(HMENU menu);
// By position (0 = first) or by id over that list; null when not found.
MenuItem* FindMenuItem(HMENU menu, int item, bool byPosition);
// Frees an item, its sub-menu chain recursively and its text copy.
void FreeMenuItemTree(MenuItem* item);
bool IsTextType(uint32_t type);
inline bool IsDisabled(const MenuItem* item) { return (item->state & MFS_DISABLED) != 0; }
inline bool IsSeparator(const MenuItem* item) { return (item->type & MFT_SEPARATOR) != 0; }

// ---- popup layout (menu_popup_layout.cpp) -----------------------------------------
struct LongMenuScrollState {
    int count;      // items
    int step;       // thumb pixels per item
    int minFirst;   // 0
    int maxFirst;   // count - 16
    int first;      // first visible item
    int page;       // 8
    int thumbOffset;
    int thumbLength;
    int flags;      // always 0
};
extern LongMenuScrollState g_LongMenuScroll;
#define LONG_MENU_ROWS 16

// The look of popups on the current output.
struct PopupMetrics {
    int border, topMargin, bottomMargin, leftMargin, rightMargin;
    int itemY, interItemY, markColumn, minSeparatorX, separatorY;
    int scrollWidth, arrowHeight;
    int textHeight;  // the height of a text row's content
};
PopupMetrics GetPopupMetrics(void);
// Selects the menu font into the DC; the previous font.
LogFont* SelectMenuFont(HDC hdc);
// The first row of a popup (header, or first item of a stripped list).
MenuItem* PopupFirstRow(HMENU menu);
// The items after the first row.
MenuItem* PopupItemsAfterFirst(HMENU menu);
bool IsPopupHeader(const MenuItem* row);
// Number of columns (1, 2, 3) of a laid-out popup, and whether it is a long menu.
int PopupColumns(const TrackMenuRecord* rec);
bool IsLongMenu(const TrackMenuRecord* rec);
// The rows per column found by the last layout.
extern int g_PopupRowCount;
void CalcPopupMenuSize(TrackMenuRecord* rec);
int OutputWidth(void);
int OutputHeight(void);

// Where a popup row sits on screen.
struct PopupRowPlace {
    Rect column;  // the column's x range (top and bottom: the popup's)
    Rect row;     // the row's rectangle
};
// Row of an item as drawn now; false for an item with no visible row.
bool FindPopupRow(const TrackMenuRecord* rec, const MenuItem* item, PopupRowPlace* place);
// The item whose row holds the point (screen coordinates), null for none;
// fills the row rectangle when found.
MenuItem* MenuItemAtPoint(const TrackMenuRecord* rec, int x, int y, Rect* row);
// A tall popup scrolled through its strips (rows start at firstShown).
bool IsScrolledTallMenu(const TrackMenuRecord* rec);
// The rows of a popup in order (first row, then its items); null past either end.
MenuItem* NextPopupRow(const TrackMenuRecord* rec, const MenuItem* row);
MenuItem* PreviousPopupRow(const TrackMenuRecord* rec, const MenuItem* row);
// Calls fn for each row drawn now; fn returns false to stop.
void ForEachPopupRow(const TrackMenuRecord* rec, bool (*fn)(MenuItem*, const PopupRowPlace&, void*), void* arg);

// ---- popup drawing (menu_popup_draw.cpp) -------------------------------------------
void DrawPopupMenu(TrackMenuRecord* rec);
// Redraws a tall popup from its first displayed row: a 3D-box frame, the top
// strip and, while rows are hidden below, the bottom strip.
void DrawScrolledTallMenu(TrackMenuRecord* rec);
void DrawMenuItemHilite(TrackMenuRecord* rec, MenuItem* item, bool on);
void RedrawPopupMenusInRect(TrackMenuRecord* first, const Rect* rc);
void DrawLongMenuScrollBar(TrackMenuRecord* rec);
// Fills the mark bitmap from pattern 1 (dot), 2 (check) or 3 (arrow).
Bitmap* GetMenuMarkBitmap(int pattern, bool hilited);
// Long-menu scroll bar hit parts and scrolling.
int LongMenuScrollHitTest(const TrackMenuRecord* rec, int x, int y);
int LongMenuHitToScrollCode(int part);
void ScrollLongMenu(TrackMenuRecord* rec, int code, int delta);
void SetupLongMenuScroll(TrackMenuRecord* rec, int lastRowHeight);

// ---- the chain (menu_tracking.cpp) -----------------------------------------------------
extern TrackMenuRecord* g_MenuChain;
