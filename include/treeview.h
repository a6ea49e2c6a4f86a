// The tree view, control class "TreeView": a tree of text nodes under one
// root, one row per visible node, with folding, one selected node and, with
// TVSTYLE_ICONS, two bitmaps per node. A root whose text is exactly "Root"
// (the default) is never drawn, so its children form the first level.
// Node handles are the addresses of TreeViewNode records.
#pragma once

#include "mg_types.h"

struct Bitmap;
struct TreeViewNode;

#define CTRL_TREEVIEW "TreeView"

// ---- style bits ----------------------------------------------------------------
#define TVSTYLE_ICONS 0x0002u
#define TVSTYLE_SORTED 0x0010u

// ---- node flags -------------------------------------------------------------------
#define TVIF_ROOT 0x1u
#define TVIF_FOLD 0x4u
#define TVIF_HILITE 0x8u

// What the application passes to add a node, and reads or changes of one.
struct TreeViewItemInfo {
    const char* text;  // add: null or empty means " " (and is set so); get: a buffer or null
    DWORD dwFlags;     // add: TVIF_FOLD starts the node folded; get: the node's flags
    const Bitmap* bmp1;  // folded parent, highlighted leaf (with TVSTYLE_ICONS)
    const Bitmap* bmp2;  // unfolded parent, normal leaf (with TVSTYLE_ICONS)
    DWORD_PTR dwAddData;
};

// Text comparison of the tree: (text, text, count), 0 when equal.
typedef int (*TreeViewStrCmp)(const char*, const char*, size_t);

// ---- private messages (wParam, lParam: result) --------------------------------
#define TREEVIEW_ADDITEM 0xF110       // parent (0 root), TreeViewItemInfo*: node or 0
#define TREEVIEW_ADDITEM2 0xF111      // handled as TREEVIEW_ADDITEM
#define TREEVIEW_GETROOT 0xF112
#define TREEVIEW_DELETEITEM 0xF113    // node: 0, -1
#define TREEVIEW_FINDITEM 0xF114      // start (0 root), text: node or 0
#define TREEVIEW_FINDCHILD 0xF115     // start (0 root), text: node or 0
#define TREEVIEW_GETSELECTED 0xF116
#define TREEVIEW_SETSELECTED 0xF117   // node: previous selection, -1
#define TREEVIEW_GETTEXTLEN 0xF118    // node: length, -1
#define TREEVIEW_GETTEXT 0xF119       // node, buffer: length, -1
#define TREEVIEW_GETITEMINFO 0xF11A   // node, TreeViewItemInfo*: 0, -1
#define TREEVIEW_SETITEMINFO 0xF11B   // node, TreeViewItemInfo*: 0, -1
#define TREEVIEW_GETRELATED 0xF11C    // TVR_*, node: node or 0
#define TREEVIEW_SETSTRCMPFUNC 0xF11D // -, TreeViewStrCmp: 0, -1

#define TVR_PARENT 1
#define TVR_FIRSTCHILD 2
#define TVR_NEXTSIBLING 3
#define TVR_PREVSIBLING 4

// ---- notification codes -------------------------------------------------------------
#define TREEVIEW_N_SELECTED 1
#define TREEVIEW_N_DBLCLK 2
#define TREEVIEW_N_SETFOCUS 4
#define TREEVIEW_N_KILLFOCUS 5
#define TREEVIEW_N_CLICKED 7
#define TREEVIEW_N_FOLDED 9     // data: the node
#define TREEVIEW_N_UNFOLDED 10  // data: the node
#define TREEVIEW_N_LEAVE 11     // data: 1 upward past the first row, 0 Right on a leaf
// The camera page's names of the same notifications.
#define TREEVIEW_N_SELCHANGED TREEVIEW_N_SELECTED
#define TREEVIEW_N_EDGE TREEVIEW_N_LEAVE
#define TREEVIEW_N_NOMEMORY 255

// The dialog code of every tree (0x1D).
extern DWORD g_TreeViewDlgCode;

LRESULT TreeViewCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Builds the two chevron icons and adds the class "TreeView"; TRUE when added.
BOOL RegisterTreeViewControl(void);
