// The tree view's look and input: the two chevron icons, the rows, the
// scroll bars and scrolling, the mouse and the keys.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "memdc.h"
#include "message_numbers.h"
#include "paint.h"
#include "scrollbar.h"
#include "text.h"
#include "treeview_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

// Draws the tree as a column of equal slots and turns scroll, mouse and key messages into changes
// of the TreeViewRecord. Painting walks the unfolded nodes from the root and gives each a row
// number less tv->top; the mouse goes the other way, from a row to a position and then through
// TreeNodeAt to a node. Positions count the root as 1, so row r, counted from 0 below the root, is
// position r + 2. After a fold or unfold, the visible count and widest row must be fresh before
// TreeUpdateScrollBars, which reads both.
Bitmap s_struTreeItemBmp;
Bitmap s_struTreeSubItemBmp;

namespace {

// Pattern rows are declared one char wider than kIconW because each string literal brings its
// terminating zero, which C++ does not let the array drop.
constexpr int kIconW = 20, kIconH = 12;

// "+" transparent, "." the chevron's grey.
const char kItemPattern[kIconH][kIconW + 1] = {
    "++++++++++++++++++++", "++....+++++++++....+", "+++....+++++++....++", "++++....+++++....+++",
    "+++++....+++....++++", "++++++....+....+++++", "+++++++.......++++++", "++++++++.....+++++++",
    "+++++++++...++++++++", "++++++++++.+++++++++", "++++++++++++++++++++", "++++++++++++++++++++",
};
const char kSubItemPattern[kIconH][kIconW + 1] = {
    "++++++++++++++++++++", "++++....++++++++++++", "+++++....+++++++++++", "++++++....++++++++++",
    "+++++++....+++++++++", "++++++++....++++++++", "++++++++....++++++++", "+++++++....+++++++++",
    "++++++....++++++++++", "+++++....+++++++++++", "++++....++++++++++++", "++++++++++++++++++++",
};

// Turns a pattern into a colour-keyed picture in the screen's pixel format. The record is emptied
// before the first check, so without a screen or memory bmBits stays null; the painter and
// TreeNodeWidth test for that.
void BuildIcon(Bitmap* bmp, const char (&pattern)[kIconH][kIconW + 1]) {
    // Built again at every start-up of the GUI: the pixels of the last one go.
    free(bmp->bmBits);
    *bmp = Bitmap{};
    const GalSurface* screen = g_ScreenSurface;
    if (!screen || !screen->format) return;
    const GalPixelFormat* fmt = screen->format;
    uint32_t pitch = 0;
    const size_t size = CalcBitmapPitchAndSize(screen, &pitch, kIconW, kIconH);
    auto* bits = static_cast<uint8_t*>(malloc(size));
    if (!bits) return;
    const uint32_t key = SysPixelIndex[0];
    const uint32_t grey = GalRGB2Pixel(fmt, 178, 178, 180);
    const int bpp = fmt->BytesPerPixel;
    for (int y = 0; y < kIconH; ++y)
        for (int x = 0; x < kIconW; ++x) {
            const uint32_t v = pattern[y][x] == '.' ? grey : key;
            // Copies the first bpp bytes of v, which are its low-order ones on a little-endian
            // machine: with 2 bytes per pixel, 0x00001234 is stored as 34 12.
            memcpy(bits + static_cast<size_t>(y) * pitch + static_cast<size_t>(x * bpp), &v,
                   static_cast<size_t>(bpp));
        }
    bmp->bmType = BMP_TYPE_COLORKEY;
    bmp->bmBitsPerPixel = fmt->BitsPerPixel;
    bmp->bmBytesPerPixel = fmt->BytesPerPixel;
    // Must be the same pixel value the '+' cells were filled with, or the icon's background would
    // be drawn as well.
    bmp->bmColorKey = key;
    bmp->bmWidth = kIconW;
    bmp->bmHeight = kIconH;
    bmp->bmPitch = pitch;
    bmp->bmBits = bits;
}

// Compares the text, not the address with tv->root. A null node gives false, so the parent of a
// parentless node can be passed as it is.
bool IsRootText(const TreeViewNode* n) { return n && strcmp(n->text, "Root") == 0; }

int E() { return g_TreeViewEdgeWidth; }
int I() { return g_TreeViewIconWidth; }
int G() { return g_TreeViewInterval; }

// Where a row's text must end: inside its band, clear of the window's
// edge. The rows are not drawn scrolled sideways, so a longer name is cut
// with "..." rather than run out of sight.
int TextEnd(const TreeViewRecord* tv) { return static_cast<int>(tv->clientWidth) - 2 * E() - 4; }

// y is the centre of the row's slot and h its height. With y 100, h 40 and a picture 12 high the
// top is 100 - 20 + 14 = 94, which leaves 14 pixels above and below.
void DrawCentred(HDC hdc, const Bitmap* bmp, int x, int y, int h) {
    FillBoxWithBitmapEx(hdc, x, y - h / 2 + (h - static_cast<int>(bmp->bmHeight)) / 2, 0, 0, bmp, 0);
}

void TreeViewPaintNode(HWND hwnd, TreeViewRecord* tv, HDC hdc, const TreeViewNode* node, int y) {
    if (IsRootText(node)) return;
    const int h = static_cast<int>(tv->itemHeight);
    // W grows with hOffset while the left edges stay put. Taken as a width from E(), it ends the
    // band 2 * E() short of clientWidth + hOffset.
    const int W = static_cast<int>(tv->clientWidth + tv->hOffset) - 3 * E();
    // For y 35 and h 40 the slot is 15 to 55, top is 20 and the band, 30 high, ends at 50.
    const int top = y - h / 2 + 5;
    const bool icons = tv->style & TVSTYLE_ICONS;
    const bool disabled = (GetWindowStyle(hwnd) & STYLE_DISABLED) != 0;
    if (!icons && !node->bmp1) {
        SetBkColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_NORMAL));
        SetPenColor(hdc, RGB2Pixel(hdc, 53, 54, 56));
        mg_Rectangle(hdc, 2 * E(), top, W, y + h / 2 - 5);
    }
    SetBkMode(hdc, BM_TRANSPARENT);
    if (node->child) {
        const bool folded = node->flags & TVIF_FOLD;
        const Bitmap* chevron = folded ? &s_struTreeSubItemBmp : &s_struTreeItemBmp;
        const bool haveChevron = chevron->bmBits != nullptr;
        if (!haveChevron) printf(folded ? "s_struTreeSubItemBmp is wrong\n" : "s_struTreeItemBmp is wrong\n");
        // A group shows bmp1 while folded and bmp2 while open; a leaf, further down, shows bmp1
        // when hilited and bmp2 otherwise. A group with no picture to show gets the coloured band
        // instead.
        const Bitmap* state = icons ? (folded ? node->bmp1 : node->bmp2) : nullptr;
        if (state) DrawCentred(hdc, state, 2 * E(), y, h);
        if (haveChevron) {
            if (!state) {
                // A disabled tree shows its group bands in the dimmed colour.
                const uint32_t dimmed = static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED));
                SetBrushColor(hdc, disabled ? dimmed : RGB2Pixel(hdc, 2, 63, 108));
                FillBox(hdc, 2 * E(), top, I(), h - 10);
                SetBrushColor(hdc, disabled ? dimmed : RGB2Pixel(hdc, 0, 93, 163));
                // Starts where the first part ends and reaches the same right end as a leaf's
                // band. With E() 2, I() 20, a client of 200 and no offset, W is 194 and the two
                // parts are 4 to 24 and 24 to 196.
                FillBox(hdc, 2 * E() + I(), top, W - I() - E(), h - 10);
            }
            DrawCentred(hdc, chevron, static_cast<int>(tv->clientWidth) - kIconW - E(), y, h);
        }
        // Without a chevron no band was painted above, so near-white text would have nothing dark
        // behind it.
        SetTextColor(hdc, node->bmp1 ? RGB2Pixel(hdc, 62, 62, 63)
                          : haveChevron ? RGB2Pixel(hdc, 247, 251, 254)
                                        : RGB2Pixel(hdc, 62, 62, 63));
        // The picture can be null here: TreeTextLeft does not look at it for a node with children.
        const int x = TreeTextLeft(tv, node, nullptr);
        const LogFont* f = GetCurFont(hdc);
        // The group's name stops short of its chevron (or of its band's end).
        const int right = haveChevron ? static_cast<int>(tv->clientWidth) - kIconW - E() - 4 : TextEnd(tv);
        TextOutOmitted(hdc, x, y - h / 2 + (h - (f ? f->size : 0)) / 2, node->text, -1, right - x);
        return;
    }
    const bool hilite = node->flags & TVIF_HILITE;
    const bool parentRoot = IsRootText(node->parent);
    // The selection colour of the configuration: white text must read on it
    // (a light orange would leave it at under 2:1). A disabled tree keeps its
    // selection, dimmed, as a disabled list box does.
    const int selection = disabled ? WEC_FC_CONTROL_DISABLED : WEC_BKC_CONTROL_SELECTED;
    SetBrushColor(hdc, hilite ? GetWindowElementColorEx(hwnd, selection) : GetWindowBkColor(hwnd));
    FillBox(hdc, E(), top, W, h - 10);
    const Bitmap* bmp = icons ? (hilite ? node->bmp1 : node->bmp2) : nullptr;
    // Below the root's own children the picture moves right by I(); TreeTextLeft moves the text to
    // make room for it.
    if (bmp) DrawCentred(hdc, bmp, parentRoot ? 2 * E() : 2 * E() + I(), y, h);
    SetTextColor(hdc, hilite ? RGB2Pixel(hdc, 255, 255, 255)
                      : disabled ? static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED))
                                 : RGB2Pixel(hdc, 62, 62, 63));
    const int x = TreeTextLeft(tv, node, bmp);
    TextOutOmitted(hdc, x, y - h / 2 + (h - GetFontHeight(hdc)) / 2, node->text, -1, TextEnd(tv) - x);
}

// Walks the shown rows from the root; returns false to stop.
struct PaintWalk {
    HWND hwnd;
    TreeViewRecord* tv;
    HDC hdc;
    int base;  // centre of row 0
    // Counts the rows passed so far, those above tv->top included. Less tv->top it gives the slot:
    // 0 is the first shown row, and negative ones lie above it.
    int drawn = 0;

    // Handles one list of siblings and calls itself for the children of an open node, the same
    // order in which positions are counted.
    bool Visit(const TreeViewNode* n) {
        for (; n; n = n->next) {
            const int row = drawn - static_cast<int>(tv->top);
            TreeViewPaintNode(hwnd, tv, hdc, n, base + static_cast<int>(tv->itemHeight) * row);
            if (!IsRootText(n)) ++drawn;
            if (!(n->flags & TVIF_FOLD) && n->child) {
                if (!Visit(n->child)) return false;
                if (drawn > static_cast<int>(tv->top + tv->lines)) return false;
            }
        }
        return true;
    }
};

// The results go into DWORD fields, where a negative value would wrap to a huge offset.
int Clamp0(long v) { return v < 0 ? 0 : static_cast<int>(v); }

void SelectAtTopPlus2(HWND hwnd, TreeViewRecord* tv) {
    // With fewer than two rows no node may stand there: nothing is selected.
    if (TreeViewNode* n = TreeNodeAt(tv, static_cast<int>(tv->top) + 2)) TreeViewSelectNode(hwnd, tv, n);
}

// Selects position t for the keys, opening it first if it is a folded group, and moves top to
// follow. A group hands the selection on to its first child. Repainting and the scroll bars are
// left to the caller.
void OpenAndSelect(HWND hwnd, TreeViewRecord* tv, int t) {
    TreeViewNode* node = TreeNodeAt(tv, t);
    if (!node) return;
    if (node->child && (node->flags & TVIF_FOLD)) {
        node->flags &= ~TVIF_FOLD;
        TreeNotify(hwnd, TREEVIEW_N_UNFOLDED, reinterpret_cast<DWORD_PTR>(node));
        TreeViewFoldOthers(hwnd, tv, node);
        TreeRecountVisible(tv);
        TreeRecomputeMaxWidth(hwnd, tv);
        // Folds changed above the node move it, so its position is taken again; the scrolling
        // below would otherwise work from a stale t.
        t = TreeNodePosition(tv, node);
    }
    TreeViewSelectNode(hwnd, tv, node->child ? node->child : node);
    // Past T + L, top becomes t - L. With T 4, L 5 and a group at t 10, top becomes 5, positions 7
    // to 11 are shown whole, and the group's first child at 11 still fits.
    const int T = static_cast<int>(tv->top), L = static_cast<int>(tv->lines);
    if (t <= T)
        tv->top = static_cast<DWORD>(Clamp0(t - 1));
    else if (t > T + L)
        tv->top = static_cast<DWORD>(t - L);
}

}  // namespace

int TreeRowsTop(const TreeViewRecord* tv) { return ((tv->style & STYLE_BORDER) ? 2 : 0) + 15; }

DWORD TreeLines(const TreeViewRecord* tv, int height) {
    // A row counts once its band (to 5 pixels short of its slot's end) is in.
    const int room = height - TreeRowsTop(tv) + 5;
    // For rows of 40 without a border, a height of 170 gives room 160 and 4 rows, while 169 gives
    // 159 and 3: the fourth band ends at 15 + 160 - 5 = 170. An item height of 0 gives 0 rows
    // instead of a division by zero.
    return tv->itemHeight && room > 0 ? static_cast<DWORD>(room) / tv->itemHeight : 0;
}

// With E() 2, I() 20 and G() 5, a group's text starts at 29 with icons and a picture, else at 9. A
// leaf drawn with a picture starts at 29 under the root and at 54 deeper down. A leaf without one
// starts at 9 if it is under the root and has no pictures at all, else at 29, so a root child with
// a picture for one state only keeps its text in place when the selection changes.
int TreeTextLeft(const TreeViewRecord* tv, const TreeViewNode* node, const Bitmap* shown) {
    const bool icons = tv->style & TVSTYLE_ICONS;
    if (node->child) return (icons && (node->bmp1 || node->bmp2)) ? G() + 2 * E() + I() : G() + 2 * E();
    const bool parentRoot = IsRootText(node->parent);
    if (shown) return parentRoot ? G() + 2 * E() + I() : 2 * (G() + I() + E());
    return (parentRoot && !node->bmp1 && !node->bmp2) ? G() + 2 * E() : G() + 2 * E() + I();
}

int TreeNodeWidth(const TreeViewRecord* tv, const TreeViewNode* node) {
    if (IsRootText(node)) return 0;  // never drawn: it takes no room
    // The row as drawn: its text's start (indent, picture and gap), the
    // text, and the room kept after it (a group's chevron, or the band's
    // end). A picture shown in one state only still takes its room.
    const bool icons = tv->style & TVSTYLE_ICONS;
    const Bitmap* picture = icons ? (node->bmp1 ? node->bmp1 : node->bmp2) : nullptr;
    // Both pictures must exist, since the fold state decides which one is drawn.
    const bool chevron = node->child && s_struTreeItemBmp.bmBits && s_struTreeSubItemBmp.bmBits;
    // Matches the limits the painter puts on the text. With E() 2 and text starting at 9, a
    // group's text of 100 needs 9 + 100 + 26 = 135; in a client of 135 the painter stops at 135 -
    // 20 - 2 - 4 = 109, just enough.
    const int after = chevron ? kIconW + E() + 4 : 2 * E() + 4;
    int w = TreeTextLeft(tv, node, picture) + node->textWidth + after;
    if (tv->style & STYLE_BORDER) w += 4;
    return w;
}

void BuildTreeItemIcon(void) { BuildIcon(&s_struTreeItemBmp, kItemPattern); }
void BuildTreeSubItemIcon(void) { BuildIcon(&s_struTreeSubItemBmp, kSubItemPattern); }

void TreeUpdateScrollBars(HWND hwnd, TreeViewRecord* tv) {
    const DWORD L = tv->lines, N = tv->visibleCount;
    // N includes the root, which takes no row, so 10 rows (N 11) fit in 10 lines without a bar.
    // Adding to L instead of subtracting from N keeps an N of 0 from wrapping.
    if (L + 1 < N) {
        ScrollInfo si{sizeof(ScrollInfo), SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int32_t>(N - 1),
                      static_cast<int32_t>(L > N ? N : L), static_cast<int32_t>(tv->top)};
        mg_SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        mg_ShowScrollBar(hwnd, SB_VERT, TRUE);
    } else {
        // Everything fits, so an offset left from a longer list must go, or the first rows would
        // stay out of reach with no bar to bring them back.
        tv->top = 0;
        mg_SetScrollPos(hwnd, SB_VERT, 0);
        mg_ShowScrollBar(hwnd, SB_VERT, FALSE);
    }
    if (tv->clientWidth < tv->maxWidth) {
        ScrollInfo si{sizeof(ScrollInfo), SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int32_t>(tv->maxWidth - 1),
                      static_cast<int32_t>(tv->clientWidth), static_cast<int32_t>(tv->hOffset)};
        mg_SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
        mg_ShowScrollBar(hwnd, SB_HORZ, TRUE);
    } else {
        tv->hOffset = 0;
        mg_SetScrollPos(hwnd, SB_HORZ, 0);
        mg_ShowScrollBar(hwnd, SB_HORZ, FALSE);
    }
}

void TreeViewPaint(HWND hwnd, TreeViewRecord* tv) {
    HDC hdc = mg_BeginPaint(hwnd);
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    const int h = static_cast<int>(tv->itemHeight);
    // The centre of row 0. Without a border and with rows of 40 it lies 15 + 20 = 35 pixels below
    // client.top, and row 1 at 75.
    PaintWalk walk{hwnd, tv, hdc, client.top + TreeRowsTop(tv) + h / 2};
    walk.Visit(tv->root);
    EndPaint(hwnd, hdc);
}

LRESULT TreeViewVScroll(HWND hwnd, TreeViewRecord* tv, WPARAM code, LPARAM lParam) {
    // Signed copies, so that N - L can fall below zero and be caught.
    const long T = tv->top, L = tv->lines, N = tv->visibleCount;
    long next = T;
    switch (code) {
        case SB_LINEUP: if (T > 0) next = T - 1; break;
        case SB_LINEDOWN: if (T + L < N) next = T + 1; break;
        case SB_PAGEUP: next = T >= L ? T - L : 0; break;
        case SB_PAGEDOWN:
            // With N 20 and L 6, a page from 6 goes to 12, and from 12 to 14 because 12 + 12
            // passes 20.
            next = T + 2 * L > N ? N - L : T + L;
            if (next < 0) return 0;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: next = lParam < N - L ? lParam : N - L; break;
        default: break;
    }
    // The thumb cases give a negative value when there are fewer positions than lines.
    if (next < 0) next = 0;
    // Nothing moved, so no repaint is asked for and the message goes to the default procedure; a
    // real move returns 0 without it.
    if (next == T) return DefaultControlProc(hwnd, MSG_VSCROLL, code, lParam);
    tv->top = static_cast<DWORD>(next);
    TreeUpdateScrollBars(hwnd, tv);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Works as TreeViewVScroll does, but in pixels: a line is one system character width and a page is
// the client's width.
LRESULT TreeViewHScroll(HWND hwnd, TreeViewRecord* tv, WPARAM code, LPARAM lParam) {
    const long X = tv->hOffset, M = tv->maxWidth, Wc = tv->clientWidth;
    long next = X;
    switch (code) {
        case SB_LINELEFT:
            if (X > 0) next = X - GetSysCharWidth() < 0 ? 0 : X - GetSysCharWidth();
            break;
        case SB_LINERIGHT:
            if (Wc + X < M) next = X + GetSysCharWidth() > M ? M : X + GetSysCharWidth();
            break;
        case SB_PAGELEFT: next = X >= Wc ? X - Wc : 0; break;
        case SB_PAGERIGHT:
            // With M 500 and Wc 200, a page from 0 goes to 200, and from 200 to 300, where the
            // last 200 pixels begin.
            next = X + 2 * Wc > M ? M - Wc : X + Wc;
            if (next < 0) return 0;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: next = lParam < M - Wc ? lParam : M - Wc; break;
        default: break;
    }
    if (next < 0) next = 0;
    if (next == X) return DefaultControlProc(hwnd, MSG_HSCROLL, code, lParam);
    tv->hOffset = static_cast<DWORD>(next);
    TreeUpdateScrollBars(hwnd, tv);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT TreeViewMouse(HWND hwnd, TreeViewRecord* tv, UINT message, WPARAM wParam, LPARAM lParam) {
    // The halves are read as signed 16-bit values, so a point left of or above the client comes
    // out negative and is turned away below; unsigned, -1 would read as 65535.
    const int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    const int h = static_cast<int>(tv->itemHeight);
    if (h <= 0) return DefaultControlProc(hwnd, message, wParam, lParam);
    // The row drawn under the point: the rows start below the tree's top
    // margin (counted from the top edge a press on a row's lower part chose
    // the row below it, and on rows of 30 pixels or less a press on its
    // middle did).
    const int inRows = y - TreeRowsTop(tv);
    // Division rounds toward zero, so without this test a point in the top margin would count as
    // the first row: -10 / 40 is 0.
    if (inRows < 0) return DefaultControlProc(hwnd, message, wParam, lParam);
    const unsigned r = static_cast<unsigned>(inRows / h) + tv->top;
    if (r > tv->visibleCount) return DefaultControlProc(hwnd, message, wParam, lParam);
    // Without a border, with rows of 40, top 3 and y 100: inRows is 85, 85 / 40 is 2, r is 5 and
    // the position is 7, the third shown row.
    TreeViewNode* node = TreeNodeAt(tv, static_cast<int>(r) + 2);
    // A press on the row already selected goes straight to the default procedure: it neither
    // toggles the fold nor notifies.
    if (!node || x < 6 || x > static_cast<int>(tv->clientWidth) || node == tv->selected)
        return DefaultControlProc(hwnd, message, wParam, lParam);
    TreeViewSelectNode(hwnd, tv, node);
    const DWORD oldCount = tv->visibleCount;
    if (node->flags & TVIF_FOLD) {
        node->flags &= ~TVIF_FOLD;
        TreeNotify(hwnd, TREEVIEW_N_UNFOLDED, reinterpret_cast<DWORD_PTR>(node));
        TreeRecountVisible(tv);
        TreeViewFoldOthers(hwnd, tv, node);
    } else {
        node->flags |= TVIF_FOLD;
        TreeNotify(hwnd, TREEVIEW_N_FOLDED, reinterpret_cast<DWORD_PTR>(node));
    }
    // Width and count come before the scroll bars, which are set from both.
    TreeRecomputeMaxWidth(hwnd, tv);
    TreeRecountVisible(tv);
    TreeUpdateScrollBars(hwnd, tv);
    // The larger of the two counts, so that after folding the rows that are gone are erased too.
    const DWORD rows = tv->visibleCount > oldCount ? tv->visibleCount : oldCount;
    Rect rc{6, 0, static_cast<int>(tv->clientWidth), TreeRowsTop(tv) + h * static_cast<int>(rows)};
    mg_InvalidateRect(hwnd, &rc, TRUE);
    TreeNotify(hwnd, message == MSG_LBUTTONDOWN ? TREEVIEW_N_CLICKED : TREEVIEW_N_DBLCLK, 0);
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

LRESULT TreeViewKeyDown(HWND hwnd, TreeViewRecord* tv, WPARAM wParam, LPARAM lParam) {
    const int key = static_cast<int>(wParam & 0xFFFF);
    TreeViewNode* sel = tv->selected;
    const int p = TreeNodePosition(tv, sel);
    const int L = static_cast<int>(tv->lines), N = static_cast<int>(tv->visibleCount);
    int T = static_cast<int>(tv->top);
    switch (key) {
        case 103: {  // Up
            if (p <= 2) {
                TreeNotify(hwnd, TREEVIEW_N_LEAVE, 1);
                break;
            }
            // The position above a first child is its own group, and OpenAndSelect would hand the
            // selection back to that child. Two up passes the group: with a leaf at 2, a group at
            // 3 and its child at 4, Up goes from 4 to 2. If the group is the root's first child,
            // the target is the root and the tree is left.
            const bool skipGroup = sel->child || (sel->parent && sel->parent->child == sel);
            const int t = skipGroup ? p - 2 : p - 1;
            TreeViewNode* target = TreeNodeAt(tv, t);
            if (!target) break;
            if (IsRootText(target))
                TreeNotify(hwnd, TREEVIEW_N_LEAVE, 1);
            else
                OpenAndSelect(hwnd, tv, t);
            break;
        }
        case 108:  // Down
            if (p >= N || !TreeNodeAt(tv, p + 1)) break;
            OpenAndSelect(hwnd, tv, p + 1);
            break;
        case 106:  // Right
            // On a leaf the owner is told with data 0, where Up sends 1, and the key ends here,
            // with no repaint and no default handling.
            if (!sel->child) {
                TreeNotify(hwnd, TREEVIEW_N_LEAVE, 0);
                return 0;
            }
            return DefaultControlProc(hwnd, MSG_KEYDOWN, wParam, lParam);
        case 102:  // Home
            tv->top = 0;
            TreeViewSelectNode(hwnd, tv, tv->root);
            break;
        case 107:  // End
            // Clamped because N - L is negative when there are fewer positions than lines.
            tv->top = static_cast<DWORD>(Clamp0(N - L));
            SelectAtTopPlus2(hwnd, tv);
            break;
        case 104: {  // Page Up
            // With L 6, top 10 and the selection at 14, t is 8. That is above top but not a full
            // page above it, so top goes to 4 and position 6 is selected.
            int t = p - L < 1 ? 1 : p - L;
            if (T < L || t <= T - L)
                T = t - 1;
            else if (t <= T)
                T = T - L;
            else if (t > T + L)
                T = t - L;
            tv->top = static_cast<DWORD>(Clamp0(T));
            SelectAtTopPlus2(hwnd, tv);
            break;
        }
        case 109: {  // Page Down
            // With N 30, L 6, top 10 and the selection at 14, t is 20. That lies past 16 but not
            // past 22, so top goes to 16 and position 18 is selected.
            int t = p + L > N ? N : p + L;
            if (t <= T)
                T = t - 1;
            else if (t > T + 2 * L)
                T = t - L;
            else if (t > T + L)
                T = T + L > N - L ? N - L : T + L;
            tv->top = static_cast<DWORD>(Clamp0(T));
            SelectAtTopPlus2(hwnd, tv);
            break;
        }
        default:
            return DefaultControlProc(hwnd, MSG_KEYDOWN, wParam, lParam);
    }
    // Reached by the handled keys even if nothing moved; Right and keys not listed have returned
    // before this.
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    TreeUpdateScrollBars(hwnd, tv);
    return DefaultControlProc(hwnd, MSG_KEYDOWN, wParam, lParam);
}
