// Menus: menu bars of main windows and popup menus.
//
// A menu handle is the address of a menu-bar record or of a MenuItem; every
// record starts with a marker (2 alive, 255 freed) and a node type. A popup
// menu is a popup header (its title row, holding the item list) or, after
// StripPopupHead, a bare item list known by its first item. Popups on screen
// are not windows: the desktop thread lays them out, draws them and routes
// input to them while they are open; the owner learns the outcome from
// queued messages (MSG_COMMAND with the chosen item's id).
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "dc.h"
#include "mg_types.h"
#include "rect.h"

// ---- record markers and node types ------------------------------------------
#define MENU_MARKER 2
#define MENU_MARKER_FREED 255
#define MENU_NODE_BAR 33
#define MENU_NODE_POPUP 34
#define MENU_NODE_ITEM 35

// ---- item type bits (several combine) ----------------------------------------
#define MFT_STRING 0x0
#define MFT_BITMAP 0x4              // the type data is a Bitmap
#define MFT_OWNERDRAW 0x100         // neither measured nor drawn
#define MFT_RADIOCHECK 0x200        // check mark drawn as a dot
#define MFT_SEPARATOR 0x800
#define MFT_MARKTEXT 0x10000        // text with a mark picture (bitmap 1; bitmap 2 when hilited)
#define MFT_LONGMENU 0x20000        // text; on a header of more than 16 items: 16 rows and a scroll bar
#define MFT_TWOCOLUMNS 0x40000      // set by the layout
#define MFT_THREECOLUMNS 0x80000    // set by the layout
#define MFT_PICTUREHEADER 0x100000  // title and body are pictures

// ---- item state bits --------------------------------------------------------
#define MFS_DISABLED 0x3  // either bit
#define MFS_CHECKED 0x8
#define MFS_HILITE 0x80

// Items are addressed by position with this flag, else by id.
#define MF_BYPOSITION 0x400

// ---- MenuItemInfo mask bits (mg_GetMenuItemInfo, mg_SetMenuItemInfo) -------
#define MIIM_STATE 0x1
#define MIIM_ID 0x2
#define MIIM_SUBMENU 0x4
#define MIIM_BITMAPS 0x8
#define MIIM_TYPE 0x10
#define MIIM_DATA 0x20

// ---- popup tracking flags -----------------------------------------------------
#define TPM_CENTERALIGN 0x4    // centred on x
#define TPM_RIGHTALIGN 0x8     // right edge at x
#define TPM_VCENTERALIGN 0x10  // centred on y
#define TPM_BOTTOMALIGN 0x20   // ends on the row above y
#define TPM_DESTROY 0x1000     // destroy the menu when tracking ends
#define TPM_SYSCMD 0x2000      // report the choice with MSG_SYSCOMMAND

// ---- menu messages -------------------------------------------------------------
// MSG_INITMENUPOPUP (64): sent to the owner before a first popup opens
//   (bar item index or 0, the menu).
// MSG_ACTIVEMENU (65): notified to the first popup's owner when tracking
//   ends (menu bar or 0, the first popup's menu).
// MSG_DESKTOP_CLOSEMENU (250): close one popup (lParam its record); then
//   notified to that popup's owner (its menu, the menu bar).
// MSG_DESKTOP_TRACKMENU (251): open a popup (lParam its record).
// MSG_DESKTOP_ENDTRACKMENU (252): end tracking.
// MSG_MENUCLOSED (361): posted to a popup's owner once that popup closed.
#define MSG_MENUTRACKEND MSG_ACTIVEMENU

// ---- error results ---------------------------------------------------------------
#define MENU_ERR_NOTFOUND_ID -1    // mg_EnableMenuItem: no such item
#define MENU_ERR_NOTMENU -3        // not a menu (marker not 2)
#define MENU_ERR_NOMENU -4         // no menu, item not found, or a bar or header was needed
#define MENU_ERR_PASTEND -5        // position past the end
#define MENU_ERR_NOMEM -7          // no record for a new item
#define MENU_ERR_BADITEM -23       // missing text or required bitmap

// ---- records ------------------------------------------------------------------------
struct MenuItem {
    uint16_t marker;    // MENU_MARKER alive, MENU_MARKER_FREED freed
    uint16_t nodeType;  // MENU_NODE_POPUP or MENU_NODE_ITEM
    uint32_t type;      // MFT_* bits
    uint32_t state;     // MFS_* bits
    int32_t id;
    Bitmap* bmp1;       // see MenuItemInfo
    Bitmap* bmp2;
    Bitmap* bmp3;
    Bitmap* bmp4;
    uintptr_t itemData;  // a picture header: the body picture (a Bitmap*)
    void* typeData;      // text types: the item's own fixed-string copy; else the caller's pointer
    int32_t height;      // row height (popups) or width (menu bars), set by the layout
    HMENU subMenu;       // items: the popup opened from it; headers: the first item
    MenuItem* next;
};

struct MenuBarRecord {
    uint16_t marker;
    uint16_t nodeType;  // MENU_NODE_BAR
    HWND owner;         // set by mg_SetMenu
    int32_t hoverIndex;  // kept by the window manager's non-client handling
    int32_t hoverFlag;
    MenuItem* first;
};

// The application's description of an item.
struct MenuItemInfo {
    uint32_t mask;   // MIIM_* (mg_GetMenuItemInfo, mg_SetMenuItemInfo only)
    uint32_t type;   // MFT_*
    uint32_t state;  // MFS_*
    int32_t id;
    HMENU subMenu;
    // Bitmap items: 1 the bar picture (default the type data), 2 the checked
    // picture (default bitmap 1), 3 and 4 overlays of 1 and 2 on a bar.
    // MFT_MARKTEXT: 1 the mark (required), 2 the mark when hilited (default 1).
    // Picture headers: 1 the title picture, 3 the title background.
    Bitmap* bmp1;
    Bitmap* bmp2;
    Bitmap* bmp3;
    Bitmap* bmp4;
    uintptr_t itemData;
    void* typeData;  // text types: the text; mg_GetMenuItemInfo: the buffer for it
    uint32_t cch;    // mg_GetMenuItemInfo: the buffer's length
};

// One open popup; the desktop keeps the chain of them (first popup, child
// links to the innermost).
struct TrackMenuRecord {
    int32_t left, top, right, bottom;  // on the output; left, top first the requested position
    Rect topStrip;     // shown at the top while a tall popup is scrolled
    Rect bottomStrip;  // shown at the bottom while rows of a tall popup are hidden below
    Rect drawRect;     // where rows are drawn
    Rect pointerRow;   // the row found by the last hit test
    MenuItem* firstShown;  // the first row drawn
    HMENU menu;            // popup header or stripped item list
    HMENU menuBar;         // the bar the chain was opened from, or 0
    int32_t hiddenBelow;
    int32_t hiddenAbove;
    int32_t pointerLeft;
    int32_t barIndex;  // -1 for mg_TrackPopupMenu
    MenuItem* hilited;
    HWND owner;
    uint32_t flags;  // TPM_*
    TrackMenuRecord* parent;
    TrackMenuRecord* child;
    int32_t layerSlot;  // video-layer slot, -1 none
};

// ---- start-up ---------------------------------------------------------------------------
int InitMenuHeaps(void);  // non-zero, or 0 when the mark bitmap cannot be had
void TerminateMenuHeaps(void);

// ---- creating, editing and destroying -----------------------------------------------------
HMENU mg_CreateMenu(void);
HMENU mg_CreatePopupMenu(const MenuItemInfo* info);
int mg_InsertMenuItem(HMENU menu, int item, BOOL byPosition, const MenuItemInfo* info);
int mg_RemoveMenu(HMENU menu, int item, UINT flags);
int mg_DeleteMenu(HMENU menu, int item, UINT flags);
int mg_DestroyMenu(HMENU menu);
int mg_IsMenu(HMENU menu);  // the node type, or 0
int mg_GetMenuItemCount(HMENU menu);
int mg_GetMenuItemID(HMENU menu, int position);
HMENU mg_GetSubMenu(HMENU menu, int position);
HMENU GetPopupSubMenu(HMENU popup);
HMENU StripPopupHead(HMENU popup);
int mg_GetMenuItemInfo(HMENU menu, int item, BOOL byPosition, MenuItemInfo* info);
int mg_SetMenuItemInfo(HMENU menu, int item, BOOL byPosition, const MenuItemInfo* info);
int mg_EnableMenuItem(HMENU menu, int item, UINT flags);
int mg_CheckMenuRadioItem(HMENU menu, int first, int last, int check, UINT flags);
int mg_SetMenuItemBitmaps(HMENU menu, int item, UINT flags, Bitmap* bmp1, Bitmap* bmp2, Bitmap* bmp3,
                          Bitmap* bmp4);
HMENU mg_SetMenu(HWND hwnd, HMENU menu);
HMENU mg_GetMenu(HWND hwnd);
HMENU mg_GetSystemMenu(HWND hwnd);
void SetMenuItemHilight(HMENU menu, int id);

// ---- menu bar -------------------------------------------------------------------------------
// Rectangles in window coordinates, right and bottom inclusive.
MenuItem* GetMenuBarItemRect(HWND hwnd, int index, Rect* rc);
int HiliteMenuBarItem(HWND hwnd, int index, int kind);  // kind 0 normal, 1 raised, 2 pressed
int mg_DrawMenuBar(HWND hwnd);
int TrackMenuBar(HWND hwnd, int index);
int MenuBarHitTest(HWND hwnd, int x, int y);  // screen coordinates; -1 none
void PaintMenuBar(HWND hwnd, HDC hdc, const Rect* rc);

// ---- popup tracking ----------------------------------------------------------------------------
int mg_TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
// Called by the desktop with every input event while popups are open: 0 when
// the menu took it, 1 when the desktop should route it as usual.
int PopupMenuTrackProc(TrackMenuRecord* first, UINT message, WPARAM wParam, LPARAM lParam);
void AllocPopupMenuArea(TrackMenuRecord* rec);
void FreePopupMenuArea(TrackMenuRecord* rec);
// The desktop's handlers of requests 251 (0, or -1 refused), 250 (1 when
// the closed popup was the first) and 252 (1 when a chain was open); the
// chain of open popups. Desktop thread only.
int DesktopOpenPopupMenu(TrackMenuRecord* rec);
int DesktopEndPopupMenu(TrackMenuRecord* rec);
int DesktopCloseAllMenus(void);
extern TrackMenuRecord* g_MenuChain;
// The same chain as the popup menus' own code names it.
inline TrackMenuRecord*& g_TrackMenuChain = g_MenuChain;
// 1 when a popup is open and the output is the current one.
int IsMenuPopup(int output);
// The menu of the first open popup, 0 when none is open.
HMENU GetMenuPopup(void);
