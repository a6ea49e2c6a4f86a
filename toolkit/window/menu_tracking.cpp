// Popup menu tracking: opening popups, the desktop's chain of open popups,
// the mouse and key rules while they are open, ending tracking, and the
// video-layer slot each popup takes so that it shows above live video.
//
// The chain is owned by the desktop thread: the desktop calls
// PopupMenuTrackProc with each input event and the handlers of requests
// 250-252 run there. Owners are told with queued messages only, so the
// desktop never waits for an owner's thread.
#include <algorithm>
#include <vector>

#include "app_services.h"
#include "cursor.h"
#include "message.h"
#include <pthread.h>

#include "message_numbers.h"
#include "resource.h"
#include "toolkit/window/menu_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/window_internal.h"
#include "video_layer.h"

// The chain is changed only by the desktop thread, each time under
// g_MenuChainLock; other threads read it under the same lock, which is a
// leaf: nothing else is taken while it is held. A record leaves the chain
// before it is freed, so a reader under the lock never meets a freed one.
TrackMenuRecord* g_MenuChain;

namespace {

pthread_mutex_t g_MenuChainLock = PTHREAD_MUTEX_INITIALIZER;

void SetChain(TrackMenuRecord* first) {
    pthread_mutex_lock(&g_MenuChainLock);
    g_MenuChain = first;
    pthread_mutex_unlock(&g_MenuChainLock);
}

#define SCANCODE_ESC 1
#define SCANCODE_ENTER 28
#define SCANCODE_LALT 56
#define SCANCODE_RALT 100
#define SCANCODE_UP 103
#define SCANCODE_LEFT 105
#define SCANCODE_RIGHT 106
#define SCANCODE_DOWN 108

// The long menu's scroll bar while its button is held.
struct {
    int part;      // 0 none, else the hit part pressed
    int pressY;
    TrackMenuRecord* rec;
} g_ScrollPress;

TrackMenuRecord* Innermost() {
    TrackMenuRecord* r = g_MenuChain;
    while (r && r->child) r = r->child;
    return r;
}

bool InPopup(const TrackMenuRecord* r, int x, int y) {
    return x >= r->left && x < r->right && y >= r->top && y < r->bottom;
}

TrackMenuRecord* PopupAt(int x, int y) {
    for (TrackMenuRecord* r = Innermost(); r; r = r->parent)
        if (InPopup(r, x, y)) return r;
    return nullptr;
}

bool IsTitleRow(const MenuItem* item) { return item && item->nodeType == MENU_NODE_POPUP; }

bool CanOpen(const MenuItem* item) {
    return item && !IsSeparator(item) && !IsDisabled(item) && item->subMenu && LiveMenuNodeType(item->subMenu);
}

// Posted or notified without waiting: the owner may be on any thread.
void Notify(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) {
    if (owner && owner != HWND_INVALID && owner != __mg_hwnd_desktop && mg_IsWindow(owner))
        mg_SendNotifyMessage(owner, message, wParam, lParam);
}

// Cuts the popup out of every visible main window's region and the desktop's.
void ExcludePopupRect(const Rect& rc) {
    struct Arg {
        Rect rc;
        int current;
    } arg{rc, g_CurOutput.load()};
    ForEachListedMainWindow(
        [](HWND w, void* a) {
            auto* arg = static_cast<Arg*>(a);
            WindowRecord* rec = WinRecord(w);
            if (!(rec->style & STYLE_VISIBLE) || !rec->clipRecord || !rec->zorderNode) return;
            if (rec->zorderNode->list != TOPMOST_OUTPUT && rec->zorderNode->list != arg->current) return;
            pthread_mutex_lock(&rec->clipRecord->lock);
            SubtractClipRect(&rec->clipRecord->rgn, &arg->rc);
            rec->clipRecord->counter++;
            pthread_mutex_unlock(&rec->clipRecord->lock);
        },
        &arg);
    pthread_mutex_lock(&g_DesktopClip.lock);
    SubtractClipRect(&g_DesktopClip.rgn, &rc);
    g_DesktopClip.counter++;
    pthread_mutex_unlock(&g_DesktopClip.lock);
}

void UnhiliteMenuItems(TrackMenuRecord* rec) {
    MenuItem* first = PopupFirstRow(rec->menu);
    if (!first) return;
    first->state &= ~MFS_HILITE;
    for (MenuItem* it = PopupItemsAfterFirst(rec->menu); it; it = it->next) it->state &= ~MFS_HILITE;
}

void CloseBelow(TrackMenuRecord* keep) {
    // Innermost first, up to (not including) keep.
    for (TrackMenuRecord* r = Innermost(); r && r != keep;) {
        TrackMenuRecord* parent = r->parent;
        DesktopEndPopupMenu(r);
        r = parent;
    }
}

void OpenSubMenuPopup(TrackMenuRecord* parent, MenuItem* item) {
    PopupRowPlace place;
    if (!CanOpen(item) || !FindPopupRow(parent, item, &place)) return;
    TrackMenuRecord* rec = AllocTrackMenuRecord();
    if (!rec) return;
    rec->left = parent->right;
    rec->top = place.row.top;
    rec->menu = item->subMenu;
    rec->menuBar = parent->menuBar;
    rec->barIndex = parent->barIndex;
    rec->owner = parent->owner;
    // The alignment of the first popup is not for its sub-popups: they open
    // beside the row of their item.
    rec->flags = parent->flags & (TPM_DESTROY | TPM_SYSCMD);
    rec->parent = parent;
    if (DesktopOpenPopupMenu(rec) < 0) FreeTrackMenuRecord(rec);
}

void SetHilite(TrackMenuRecord* p, MenuItem* item) {
    if (p->hilited == item) return;
    if (p->hilited) DrawMenuItemHilite(p, p->hilited, false);
    p->hilited = item;
    if (item && !IsTitleRow(item)) DrawMenuItemHilite(p, item, true);
}

// The rows that keys move over: every item of the popup (title row apart).
std::vector<MenuItem*> KeyRows(const TrackMenuRecord* p) {
    std::vector<MenuItem*> rows;
    MenuItem* first = PopupFirstRow(p->menu);
    if (first && !IsTitleRow(first)) rows.push_back(first);
    for (MenuItem* it = PopupItemsAfterFirst(p->menu); it; it = it->next) rows.push_back(it);
    return rows;
}

void MoveHilite(TrackMenuRecord* p, int direction) {
    std::vector<MenuItem*> rows = KeyRows(p);
    if (rows.empty()) return;
    const int n = static_cast<int>(rows.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (rows[i] == p->hilited) at = i;
    if (at < 0) {
        if (direction < 0) return;  // Up needs a hilited item
        at = n - 1;                  // so that the next is the first
    }
    for (int step = 1; step <= n; ++step) {
        MenuItem* cand = rows[((at + direction * step) % n + n) % n];
        if (IsSeparator(cand)) continue;
        // A long menu scrolls the hilite into view.
        if (IsLongMenu(p)) {
            PopupRowPlace place;
            if (!FindPopupRow(p, cand, &place)) {
                // Row 0 is the title row.
                const int index = static_cast<int>(std::find(rows.begin(), rows.end(), cand) - rows.begin()) + 1;
                g_LongMenuScroll.first =
                    std::clamp(direction > 0 ? index - LONG_MENU_ROWS + 1 : index, 0, g_LongMenuScroll.maxFirst);
                g_LongMenuScroll.thumbOffset = g_LongMenuScroll.first * g_LongMenuScroll.step;
                if (p->hilited) p->hilited->state &= ~MFS_HILITE;
                p->hilited = nullptr;
                DrawPopupMenu(p);
            }
        }
        SetHilite(p, cand);
        return;
    }
}

// Up: the previous item that is no separator, wrapping to the last.
void MenuKeyUp(TrackMenuRecord* p) { MoveHilite(p, -1); }
// Down: the next one, the first when none is hilited, wrapping to the first.
void MenuKeyDown(TrackMenuRecord* p) { MoveHilite(p, 1); }

// Ends tracking and reports the chosen item to the first popup's owner.
void ChooseItem(MenuItem* item) {
    TrackMenuRecord* first = g_MenuChain;
    const HWND owner = first->owner;
    const uint32_t flags = first->flags;
    const HMENU menu = first->menu;
    const int id = item->id;
    DesktopCloseAllMenus();
    Notify(owner, (flags & TPM_SYSCMD) ? MSG_SYSCOMMAND : MSG_COMMAND, static_cast<WPARAM>(static_cast<uint32_t>(id)), 0);
    if (flags & TPM_DESTROY) mg_DestroyMenu(menu);
}

void EndAndMaybeDestroy() {
    const uint32_t flags = g_MenuChain->flags;
    const HMENU menu = g_MenuChain->menu;
    DesktopCloseAllMenus();
    if (flags & TPM_DESTROY) mg_DestroyMenu(menu);
}

// A bar popup's neighbour: tracking ends and the bar item's popup opens.
void SwitchBarItem(int index) {
    const HWND owner = g_MenuChain->owner;
    DesktopCloseAllMenus();
    TrackMenuBar(owner, index);
}

bool InRect(const Rect& rc, int x, int y) { return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom; }

// The pointer on a tall popup's strips scrolls it by one row: down while
// rows are hidden below, up (back to the plain drawing at the first row)
// while rows are hidden above. The hilite and any sub-popup go.
bool ScrollTallMenu(TrackMenuRecord* p, int x, int y) {
    const bool down = p->hiddenBelow && InRect(p->bottomStrip, x, y);
    const bool up = p->hiddenAbove && InRect(p->topStrip, x, y);
    if (!down && !up) return false;
    MenuItem* first = PopupFirstRow(p->menu);
    MenuItem* from = p->firstShown ? p->firstShown : first;
    MenuItem* to = from;
    do {
        to = down ? NextPopupRow(p, to) : PreviousPopupRow(p, to);
    } while (to && to != first && IsSeparator(to));
    if (!to) return true;
    if (p->child) CloseBelow(p);
    if (p->hilited) p->hilited->state &= ~MFS_HILITE;
    p->hilited = nullptr;
    p->firstShown = to;
    p->hiddenAbove = to != first;
    DrawPopupMenu(p);
    return true;
}

void MenuMouseMove(int x, int y) {
    TrackMenuRecord* p = PopupAt(x, y);
    if (!p) {
        TrackMenuRecord* inner = Innermost();
        if (inner->hilited) {
            DrawMenuItemHilite(inner, inner->hilited, false);
            inner->hilited = nullptr;
        }
        inner->pointerLeft = 1;
        if (g_MenuChain->menuBar) {
            const int index = MenuBarHitTest(g_MenuChain->owner, x, y);
            if (index >= 0 && index != g_MenuChain->barIndex) SwitchBarItem(index);
        }
        return;
    }
    if (ScrollTallMenu(p, x, y)) return;
    Rect row{};
    MenuItem* item = MenuItemAtPoint(p, x, y, &row);
    if (item) p->pointerRow = row;
    // Back on a parent popup: the popups below its child close and the
    // child's own hilite goes out; the child stays open.
    if (p->child) {
        CloseBelow(p->child);
        if (p->child->hilited) {
            DrawMenuItemHilite(p->child, p->child->hilited, false);
            p->child->hilited = nullptr;
        }
    }
    if (item == p->hilited && !p->pointerLeft) return;
    p->pointerLeft = 0;
    if (p->hilited) {
        if (p->child) CloseBelow(p);
        DrawMenuItemHilite(p, p->hilited, false);
    }
    p->hilited = item;
    if (!item || IsTitleRow(item)) return;
    DrawMenuItemHilite(p, item, true);
    if (CanOpen(item)) OpenSubMenuPopup(p, item);
}

// 0 when the press was inside the chain (taken), 1 when it ended tracking.
int MenuButtonDown(int x, int y) {
    if (PopupAt(x, y)) return 0;
    if (g_MenuChain->menuBar && MenuBarHitTest(g_MenuChain->owner, x, y) == g_MenuChain->barIndex)
        return 0;
    EndAndMaybeDestroy();
    return 1;
}

// 0 when the release was over the chain (taken: a release that chose an
// item must not also reach the window under the closed menu), else 1.
int MenuButtonUp(int x, int y) {
    TrackMenuRecord* p = PopupAt(x, y);
    if (!p) return 1;
    if (!p->hilited) return 0;
    MenuItem* item = MenuItemAtPoint(p, x, y, nullptr);
    if (!item || IsSeparator(item) || IsDisabled(item) || IsTitleRow(item) || item->subMenu) return 0;
    ChooseItem(item);
    return 0;
}

void MenuKeyHandler(UINT message, int key) {
    TrackMenuRecord* p = Innermost();
    if (!p) return;
    if (message == MSG_KEYUP) {
        if (key == SCANCODE_LALT || key == SCANCODE_RALT) EndAndMaybeDestroy();
        return;
    }
    if (message != MSG_KEYDOWN) return;
    MenuItem* h = p->hilited;
    switch (key) {
        case SCANCODE_ENTER:
            if (!h || IsSeparator(h) || IsDisabled(h)) return;
            if (h->subMenu)
                OpenSubMenuPopup(p, h);
            else if (!IsTitleRow(h))
                ChooseItem(h);
            return;
        case SCANCODE_UP:
            MenuKeyUp(p);
            return;
        case SCANCODE_DOWN:
            MenuKeyDown(p);
            return;
        case SCANCODE_LEFT:
            if (!h || IsDisabled(h)) return;
            if (p->parent) {
                DesktopEndPopupMenu(p);
            } else if (p->menuBar) {
                const int count = mg_GetMenuItemCount(p->menuBar);
                if (count > 0) SwitchBarItem((p->barIndex + count - 1) % count);
            }
            return;
        case SCANCODE_RIGHT:
            if (!h || IsDisabled(h)) return;
            if (h->subMenu) {
                OpenSubMenuPopup(p, h);
            } else if (p->menuBar) {
                const int count = mg_GetMenuItemCount(p->menuBar);
                if (count > 0) SwitchBarItem((p->barIndex + 1) % count);
            }
            return;
        case SCANCODE_ESC:
            DesktopEndPopupMenu(p);
            return;
        default:
            return;
    }
}

bool MenuTakesKey(int key) {
    switch (key) {
        case SCANCODE_ENTER:
        case SCANCODE_UP:
        case SCANCODE_DOWN:
        case SCANCODE_LEFT:
        case SCANCODE_RIGHT:
        case SCANCODE_ESC:
            return true;
        default:
            return false;
    }
}

int Wheel(UINT message, int x, int y) {
    TrackMenuRecord* p = PopupAt(x, y);
    if (p && IsLongMenu(p)) {
        LongMenuScrollState& s = g_LongMenuScroll;
        s.first = std::clamp(s.first + (message == MSG_WHEELBACK ? 1 : -1), 0, s.maxFirst);
        s.thumbOffset = s.first * s.step;
        DrawPopupMenu(p);
        if (p->hilited) DrawMenuItemHilite(p, p->hilited, true);
        return 0;
    }
    MenuKeyHandler(MSG_KEYDOWN, message == MSG_WHEELBACK ? SCANCODE_DOWN : SCANCODE_UP);
    return 0;
}

// The long menu's scroll bar under the point, with its part.
TrackMenuRecord* ScrollBarAt(int x, int y, int* part) {
    TrackMenuRecord* p = PopupAt(x, y);
    *part = p ? LongMenuScrollHitTest(p, x, y) : 128;
    return *part != 128 ? p : nullptr;
}

}  // namespace

// ---- the desktop's side -------------------------------------------------------------

int DesktopOpenPopupMenu(TrackMenuRecord* rec) {
    if (!rec || !PopupFirstRow(rec->menu)) return -1;
    if (!g_MenuChain) {
        rec->parent = nullptr;
        rec->child = nullptr;
        SetChain(rec);
    } else {
        TrackMenuRecord* last = Innermost();
        last->child = rec;
        rec->parent = last;
    }
    rec->child = nullptr;
    rec->hilited = nullptr;
    rec->layerSlot = -1;
    GetStockBitmap("caption", -1, -1);
    CalcPopupMenuSize(rec);
    ExcludePopupRect({rec->left, rec->top, rec->right, rec->bottom});
    if (GetCurrentCursor() != GetSystemCursor(0)) SetCursorEx(GetSystemCursor(0), FALSE);
    DrawPopupMenu(rec);
    AllocPopupMenuArea(rec);
    return 0;
}

int DesktopEndPopupMenu(TrackMenuRecord* rec) {
    if (!rec) return 0;
    const bool wasFirst = rec == g_MenuChain;
    // Whatever was opened from it goes first.
    if (rec->child) CloseBelow(rec);
    if (wasFirst)
        SetChain(nullptr);
    else if (rec->parent)
        rec->parent->child = nullptr;
    if (g_ScrollPress.rec == rec) g_ScrollPress = {};
    RecomputeAllClips();
    const Rect rc{rec->left, rec->top, rec->right, rec->bottom};
    RedrawPopupMenusInRect(g_MenuChain, &rc);
    UnhiliteMenuItems(rec);
    FreePopupMenuArea(rec);
    if (rec->owner != HWND_INVALID && rec->owner && mg_IsWindow(rec->owner))
        mg_PostMessage(rec->owner, MSG_MENUCLOSED, 0, 0);
    RepaintScreenRect(&rc);
    PopupMenuTrackProc(rec, MSG_DESKTOP_CLOSEMENU, 0, reinterpret_cast<LPARAM>(rec));
    return wasFirst ? 1 : 0;
}

int DesktopCloseAllMenus(void) {
    TrackMenuRecord* first = g_MenuChain;
    if (!first) return 0;
    Notify(first->owner, MSG_ACTIVEMENU, static_cast<WPARAM>(first->menuBar), static_cast<LPARAM>(first->menu));
    PopupMenuTrackProc(first, MSG_DESKTOP_ENDTRACKMENU, 0, 0);
    SetChain(nullptr);
    RecomputeAllClips();
    return 1;
}

int IsMenuPopup(int output) {
    pthread_mutex_lock(&g_MenuChainLock);
    const bool open = g_MenuChain != nullptr;
    pthread_mutex_unlock(&g_MenuChainLock);
    return open && output == g_CurOutput.load() ? 1 : 0;
}

HMENU GetMenuPopup(void) {
    pthread_mutex_lock(&g_MenuChainLock);
    const HMENU menu = g_MenuChain ? g_MenuChain->menu : 0;
    pthread_mutex_unlock(&g_MenuChainLock);
    return menu;
}

// ---- tracking ---------------------------------------------------------------------

namespace {

// The end of tracking: every popup closed from the innermost outward, the
// opening bar item drawn normally, the menu destroyed when asked; 0.
int CloseMenuChain(TrackMenuRecord* first) {
    // Innermost outward; each close frees its record.
    const HMENU bar = first->menuBar;
    const int barIndex = first->barIndex;
    const HWND owner = first->owner;
    const uint32_t flags = first->flags;
    const HMENU menu = first->menu;
    for (TrackMenuRecord* r = Innermost(); r;) {
        TrackMenuRecord* parent = r->parent;
        UnhiliteMenuItems(r);
        DesktopEndPopupMenu(r);
        r = parent;
    }
    if (bar && mg_IsWindow(owner)) HiliteMenuBarItem(owner, barIndex, 0);
    if (flags & TPM_DESTROY) mg_DestroyMenu(menu);
    SetChain(nullptr);
    return 0;
}

}  // namespace

int PopupMenuTrackProc(TrackMenuRecord* first, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!first) return 1;
    const int x = static_cast<int>(static_cast<intptr_t>(wParam));
    const int y = static_cast<int>(lParam);
    switch (message) {
        case MSG_LBUTTONDOWN: {
            int part = 128;
            if (TrackMenuRecord* p = ScrollBarAt(x, y, &part)) {
                g_ScrollPress = {part, y, p};
                ScrollLongMenu(p, LongMenuHitToScrollCode(part), 0);
                return 0;
            }
            return MenuButtonDown(x, y);
        }
        case MSG_LBUTTONUP: {
            if (g_ScrollPress.part == 137 && g_ScrollPress.rec) {
                ScrollLongMenu(g_ScrollPress.rec, 9, y - g_ScrollPress.pressY);
                g_ScrollPress = {};
                return 0;
            }
            const bool onBar = g_ScrollPress.part != 0;
            g_ScrollPress = {};
            int part = 128;
            if (onBar || ScrollBarAt(x, y, &part)) return 0;
            return MenuButtonUp(x, y);
        }
        case MSG_LBUTTONDBLCLK:
        case MSG_RBUTTONDBLCLK:
            return 0;
        case MSG_MOUSEMOVE: {
            int part = 128;
            if (g_ScrollPress.part == 137 || ScrollBarAt(x, y, &part)) return 0;
            MenuMouseMove(x, y);
            // Over a popup the pointer is the menu's: the window under it
            // would otherwise act on a hover it cannot be seen to have.
            return PopupAt(x, y) ? 0 : 1;
        }
        case MSG_RBUTTONDOWN:
            return MenuButtonDown(x, y);
        case MSG_RBUTTONUP:
            return 1;
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            return Wheel(message, x, y);
        case MSG_KEYDOWN:
        case MSG_KEYUP:
            MenuKeyHandler(message, static_cast<int>(wParam));
            // The keys that walk the menu are the menu's: passed on, Down
            // would also move the focus of the window under it and Enter
            // press the control focused there.
            return MenuTakesKey(static_cast<int>(wParam)) ? 0 : 1;
        case MSG_AUTOREPEAT:
            if (g_ScrollPress.rec && (g_ScrollPress.part == 133 || g_ScrollPress.part == 134)) {
                const int code = LongMenuHitToScrollCode(g_ScrollPress.part);
                if (code == 1 || code == 2) ScrollLongMenu(g_ScrollPress.rec, code, 0);
            }
            return 0;
        case MSG_DESKTOP_CLOSEMENU:
            // The desktop has closed the popup: tell its owner, free the record.
            Notify(first->owner, MSG_DESKTOP_CLOSEMENU, static_cast<WPARAM>(first->menu),
                   static_cast<LPARAM>(first->menuBar));
            FreeTrackMenuRecord(first);
            return 0;
        case MSG_DESKTOP_ENDTRACKMENU:
            return CloseMenuChain(first);
        default:
            return 1;
    }
}

int mg_TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) {
    if (g_BubbleTipWindow != HWND_INVALID && mg_IsWindow(g_BubbleTipWindow))
        mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ENDTRACKMENU, 0, 0);
    const int type = LiveMenuNodeType(menu);
    if (type != MENU_NODE_POPUP && type != MENU_NODE_ITEM) return MENU_ERR_NOTMENU;
    TrackMenuRecord* rec = AllocTrackMenuRecord();
    if (!rec) return MENU_ERR_NOTMENU;
    rec->left = x;
    rec->top = y;
    rec->menu = menu;
    rec->barIndex = -1;
    rec->owner = owner;
    rec->flags = flags;
    if (owner && owner != HWND_INVALID && mg_IsWindow(owner)) mg_SendMessage(owner, MSG_INITMENUPOPUP, 0, menu);
    if (mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_TRACKMENU, 0, reinterpret_cast<LPARAM>(rec)) < 0) {
        FreeTrackMenuRecord(rec);
        return -1;
    }
    return 0;
}

void SetMenuItemHilight(HMENU menu, int id) {
    TrackMenuRecord* first = g_MenuChain;
    if (!first || !menu) return;
    MenuItem* item = nullptr;
    for (MenuItem* it = PopupItemsAfterFirst(first->menu); it && !item; it = it->next)
        if (it->id == id) item = it;
    if (!item || item == first->hilited) return;
    SetHilite(first, item);
}

// ---- video-layer slots ----------------------------------------------------------------

void AllocPopupMenuArea(TrackMenuRecord* rec) {
    VideoLayerSet* set = CurrentVideoLayerSet();
    if (!rec || !set) return;
    const int output = g_CurOutput.load();
    const int setIndex = set == &g_VideoLayerSets[0] ? 0 : 1;
    const Rect popup{rec->left, rec->top, rec->right, rec->bottom};
    for (int i = 0; i < VIDEO_LAYER_COUNT; ++i) {
        const int* r = set->rect[i];
        if (r[2] <= 0 || r[3] <= 0) continue;
        if (r[0] <= popup.left && r[1] <= popup.top && r[0] + r[2] >= popup.right && r[1] + r[3] >= popup.bottom)
            return;  // already shown above the video
    }
    const HWND top = GetTopFullScreenWindow(output);
    const int topSlot = top != __mg_hwnd_desktop ? MainWinRecord(top)->videoLayer : -1;
    int slot = -1;
    for (int i = 0; i < VIDEO_LAYER_COUNT && slot < 0; ++i)
        if (set->rect[i][2] <= 0 || set->rect[i][3] <= 0) slot = i;
    for (int i = 0; i < VIDEO_LAYER_COUNT && slot < 0; ++i) {
        if (g_PreviewClaimed[setIndex][i] && i != topSlot) {
            g_PreviewClaimed[setIndex][i] = 0;
            slot = i;
        }
    }
    if (slot < 0) {
        if (topSlot < 0) return;
        slot = topSlot;
        MainWinRecord(top)->videoLayer = -1;
    }
    int x = popup.left, y = popup.top, w = popup.right - popup.left, h = popup.bottom - popup.top;
    AlignRectToScreen(output, &x, &y, &w, &h, 8, 1);
    const int alpha = VoutCfgDisplayByte(output, 1);
    set->active[slot] = 1;
    set->alpha[slot] = alpha;
    set->changed = 1;
    if (w <= 8 || h <= 4) {
        set->active[slot] = 0;
        set->rect[slot][0] = set->rect[slot][1] = set->rect[slot][2] = set->rect[slot][3] = 0;
        return;
    }
    set->rect[slot][0] = x;
    set->rect[slot][1] = y;
    set->rect[slot][2] = w;
    set->rect[slot][3] = h;
    rec->layerSlot = slot;
}

void FreePopupMenuArea(TrackMenuRecord* rec) {
    VideoLayerSet* set = CurrentVideoLayerSet();
    if (!rec || rec->layerSlot < 0) return;
    if (set && rec->layerSlot < VIDEO_LAYER_COUNT) {
        set->active[rec->layerSlot] = 0;
        int* r = set->rect[rec->layerSlot];
        r[0] = r[1] = r[2] = r[3] = 0;
        set->changed = 1;
    }
    rec->layerSlot = -1;
}
