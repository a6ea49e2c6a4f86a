// The tree view's records and the routines shared by treeview.cpp (nodes,
// messages, selection, folding) and treeview_draw.cpp (icons, painting,
// scroll bars, mouse and keys).
#pragma once

#include "bitmap.h"
#include "treeview.h"

struct TreeViewNode {
    char* text;  // fixed string, never empty
    DWORD flags;  // TVIF_*
    const Bitmap* bmp1;
    const Bitmap* bmp2;
    DWORD_PTR addData;
    DWORD depth;  // 0 for the root
    TreeViewNode* next;
    TreeViewNode* child;
    TreeViewNode* parent;
    int textWidth;
    int textHeight;
};

struct TreeViewRecord {
    DWORD style;
    int id;
    TreeViewStrCmp compare;
    DWORD lines;       // visible rows: client height / item height
    DWORD itemHeight;
    DWORD itemCount;   // nodes, the root included
    DWORD visibleCount;  // positions, the root included
    DWORD top;         // rows scrolled off the top
    DWORD hOffset;     // pixels scrolled off the left
    DWORD maxWidth;
    DWORD clientWidth;
    TreeViewNode* selected;
    TreeViewNode* root;
};

extern int g_TreeViewEdgeWidth;
extern int g_TreeViewIconWidth;
extern int g_TreeViewInterval;
extern int g_TreeViewItemHeight;  // the configuration's row height, read at each creation
extern const Bitmap* g_TreeViewFoldBitmap;
extern const Bitmap* g_TreeViewUnfoldBitmap;
extern Bitmap s_struTreeItemBmp;     // down chevron: unfolded parents
extern Bitmap s_struTreeSubItemBmp;  // right chevron: folded parents

TreeViewRecord* TreeRecord(HWND hwnd);
void TreeNotify(HWND hwnd, int code, DWORD_PTR data);

// ---- treeview.cpp ------------------------------------------------------------
// Pre-order positions over unfolded parts, the root being 1; 0: not shown.
int TreeNodePosition(TreeViewRecord* tv, const TreeViewNode* node);
TreeViewNode* TreeNodeAt(TreeViewRecord* tv, int position);
void TreeRecountVisible(TreeViewRecord* tv);
void TreeRecomputeMaxWidth(HWND hwnd, TreeViewRecord* tv);
void TreeViewSelectNode(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node);
void TreeViewFoldOthers(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node);
void TreeMeasureNode(HWND hwnd, TreeViewNode* node);

// ---- treeview_draw.cpp -------------------------------------------------------
// Where the slot of the first shown row starts, below the client top: the
// border and 15 pixels. A row's band is its slot less 5 pixels each side.
int TreeRowsTop(const TreeViewRecord* tv);
// The rows whose bands a client area of that height shows whole.
DWORD TreeLines(const TreeViewRecord* tv, int height);
void BuildTreeItemIcon(void);
void BuildTreeSubItemIcon(void);
void TreeUpdateScrollBars(HWND hwnd, TreeViewRecord* tv);
// Where a row's text starts; shown: the picture the row draws, if any.
int TreeTextLeft(const TreeViewRecord* tv, const TreeViewNode* node, const Bitmap* shown);
// The width a node's row needs to show its whole text; the horizontal bar
// shows only when one is wider than the client.
int TreeNodeWidth(const TreeViewRecord* tv, const TreeViewNode* node);
void TreeViewPaint(HWND hwnd, TreeViewRecord* tv);
LRESULT TreeViewVScroll(HWND hwnd, TreeViewRecord* tv, WPARAM code, LPARAM lParam);
LRESULT TreeViewHScroll(HWND hwnd, TreeViewRecord* tv, WPARAM code, LPARAM lParam);
LRESULT TreeViewMouse(HWND hwnd, TreeViewRecord* tv, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TreeViewKeyDown(HWND hwnd, TreeViewRecord* tv, WPARAM wParam, LPARAM lParam);
