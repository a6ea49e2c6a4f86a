// Building, editing, querying and destroying menus and their items.
//
// Menus are built and changed by the owner window's thread; the chains are
// not locked (the desktop thread only reads them while a popup is open).
#include <cstring>

#include "gui.h"
#include "heap.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "toolkit/window/menu_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"

namespace {

// Builds menus as linked lists of items and edits, queries and frees them. A bar keeps its list in
// first, while a popup header keeps it in its own subMenu field; ListSlot and MenuItemList hide
// that difference. A handle may also be a bare item, standing for the list from that item on,
// which can be queried and destroyed but takes no insertions or removals. Handles are checked with
// LiveMenuNodeType before use, and freeing recurses through FreeSubMenu, FreeItemChain and
// FreeMenuItemTree. Items own a copy of their text, but other type data stays the caller's.
bool NeedsText(uint32_t type) { return IsTextType(type) && !(type & MFT_PICTUREHEADER); }

// The item description is usable: texts where a text type needs one, and
// the mark picture of a mark-text item.
bool ValidDescription(const MenuItemInfo* info) {
    if (!info) return false;
    if (NeedsText(info->type) && !info->typeData) return false;
    if ((info->type & MFT_MARKTEXT) && !info->bmp1) return false;
    return true;
}

// Decides by the item's current type whether the string is its own, so it has to run before the
// type is changed. For other types the pointer is only forgotten.
void ReleaseText(MenuItem* item) {
    if (IsTextType(item->type)) FreeFixStr(static_cast<char*>(item->typeData));
    item->typeData = nullptr;
}

// Takes the text (a copy) or the caller's pointer; false when the copy failed.
bool TakeTypeData(MenuItem* item, uint32_t type, void* data) {
    item->type = type;
    if (IsTextType(type)) {
        // Null data becomes an empty copy, so a null result can only mean that the copy failed.
        char* copy = FixStrDup(data ? static_cast<const char*>(data) : "");
        item->typeData = copy;
        return copy != nullptr;
    }
    item->typeData = data;
    return true;
}

// Lets a description give just one picture: a missing bmp2 takes bmp1, so the checked state and
// the bar's width measurement have something to use. The overlays bmp3 and bmp4 stay null when not
// given.
void ApplyBitmapDefaults(MenuItem* item) {
    if (item->type & (MFT_BITMAP | MFT_PICTUREHEADER)) {
        if (!item->bmp1) item->bmp1 = static_cast<Bitmap*>(item->typeData);
        if (!item->bmp2) item->bmp2 = item->bmp1;
    } else if (item->type & MFT_MARKTEXT) {
        if (!item->bmp2) item->bmp2 = item->bmp1;
    }
}

// Leaves info->subMenu aside; mg_InsertMenuItem sets it, since in a header that field holds the
// item list.
MenuItem* NewItem(uint16_t nodeType, const MenuItemInfo* info) {
    MenuItem* item = AllocMenuItemRecord();
    if (!item) return nullptr;
    item->nodeType = nodeType;
    item->state = info->state;
    item->id = info->id;
    item->bmp1 = info->bmp1;
    item->bmp2 = info->bmp2;
    item->bmp3 = info->bmp3;
    item->bmp4 = info->bmp4;
    item->itemData = info->itemData;
    if (!TakeTypeData(item, info->type, info->typeData)) {
        FreeMenuItemNode(item);
        return nullptr;
    }
    ApplyBitmapDefaults(item);
    return item;
}

// The slot that holds the head of the item list of a bar or header; null
// for items and anything else.
MenuItem** ListSlot(HMENU menu) {
    // Returns the address of the head pointer, not the head, so that insertion and removal can
    // change the first item like any other.
    switch (LiveMenuNodeType(menu)) {
        case MENU_NODE_BAR: return &BarOf(menu)->first;
        case MENU_NODE_POPUP: return reinterpret_cast<MenuItem**>(&ItemOf(menu)->subMenu);
        default: return nullptr;
    }
}

bool Matches(const MenuItem* item, int index, int wanted, bool byPosition) {
    return byPosition ? index == wanted : item->id == wanted;
}

// Unlinks the addressed item of a bar or header: the item, or null when
// nothing matched (the list is then unchanged).
MenuItem* RemoveMenuNode(MenuItem** slot, int wanted, bool byPosition) {
    int index = 0;
    // link is the pointer that leads to the current item. Removing position 1 from A, B, C stops
    // with link at A's next, which is then set to C.
    for (MenuItem** link = slot; *link; link = &(*link)->next, ++index) {
        if (Matches(*link, index, wanted, byPosition)) {
            MenuItem* item = *link;
            *link = item->next;
            // Without this an item that outlives its removal would still lead into the old list.
            item->next = nullptr;
            return item;
        }
    }
    return nullptr;
}

// Links node in before the addressed item (at the end when none matches).
void InsertMenuNode(MenuItem** slot, MenuItem* node, int wanted, bool byPosition) {
    // In a list A, B, position 1 gives A, node, B, while position 9 stops at the end and appends.
    // A position of 0 or less puts the node first.
    MenuItem** link = slot;
    if (byPosition) {
        for (int i = 0; i < wanted && *link; ++i) link = &(*link)->next;
    } else {
        while (*link && (*link)->id != wanted) link = &(*link)->next;
    }
    node->next = *link;
    *link = node;
}

// Unlinks the addressed item and frees it with its sub-menus.
void DeleteMenuNode(MenuItem** slot, int wanted, bool byPosition) {
    // When nothing matched the argument is null, which FreeMenuItemTree ignores.
    FreeMenuItemTree(RemoveMenuNode(slot, wanted, byPosition));
}

// Frees a chain of items from item on, each with its sub-menus.
void FreeItemChain(MenuItem* item) {
    while (item && LiveMenuNodeType(HandleOf(item))) {
        // Read before the item is freed, as its record is gone afterwards.
        MenuItem* next = item->next;
        FreeMenuItemTree(item);
        item = next;
    }
}

// Frees a sub-menu: a popup header with its items, or an item list.
void FreeSubMenu(HMENU menu) {
    switch (LiveMenuNodeType(menu)) {
        case MENU_NODE_POPUP: {
            MenuItem* header = ItemOf(menu);
            MenuItem* items = reinterpret_cast<MenuItem*>(header->subMenu);
            // The list is detached from the header before its items are freed, so the header never
            // points at freed items.
            header->subMenu = 0;
            FreeItemChain(items);
            ReleaseText(header);
            FreeMenuItemNode(header);
            break;
        }
        case MENU_NODE_ITEM:
            // A bare item stands for its list: this frees it and the items after it, but not those
            // before it.
            FreeItemChain(ItemOf(menu));
            break;
        default:
            break;
    }
}

// Tells a null handle from one that is not a live menu, as the two have different error codes.
int CheckedMenu(HMENU menu) {
    if (!menu) return MENU_ERR_NOMENU;
    return LiveMenuNodeType(menu) ? 0 : MENU_ERR_NOTMENU;
}

}  // namespace

// Text is the default: a type with none of these three bits counts as text, and so does a
// mark-text item.
bool IsTextType(uint32_t type) { return !(type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR)); }

MenuItem* MenuItemList(HMENU menu) {
    switch (LiveMenuNodeType(menu)) {
        case MENU_NODE_BAR: return BarOf(menu)->first;
        case MENU_NODE_POPUP: return reinterpret_cast<MenuItem*>(ItemOf(menu)->subMenu);
        case MENU_NODE_ITEM: return ItemOf(menu);
        default: return nullptr;
    }
}

// Counting starts at the item itself when menu is a bare item. A negative position matches nothing
// and gives null.
MenuItem* FindMenuItem(HMENU menu, int item, bool byPosition) {
    int index = 0;
    for (MenuItem* it = MenuItemList(menu); it; it = it->next, ++index)
        if (Matches(it, index, item, byPosition)) return it;
    return nullptr;
}

void FreeMenuItemTree(MenuItem* item) {
    if (!item || !LiveMenuNodeType(HandleOf(item))) return;
    const HMENU sub = item->subMenu;
    // Cleared before the recursion, so the sub-menu can't be reached through this item while it is
    // being freed.
    item->subMenu = 0;
    // Only an item's subMenu is a sub-menu. In a header it is the header's own list, which
    // FreeSubMenu handles.
    if (item->nodeType == MENU_NODE_ITEM) FreeSubMenu(sub);
    ReleaseText(item);
    FreeMenuItemNode(item);
}

HMENU mg_CreateMenu(void) { return HandleOf(AllocMenuBarRecord()); }

// The description is for the header row itself, and its subMenu is not used. Items are added
// afterwards by passing the returned handle to mg_InsertMenuItem.
HMENU mg_CreatePopupMenu(const MenuItemInfo* info) {
    if (!ValidDescription(info)) return 0;
    MenuItem* header = NewItem(MENU_NODE_POPUP, info);
    if (!header) return 0;
    header->subMenu = 0;  // the header holds its items here
    return HandleOf(header);
}

// The description and the handle are checked before anything is allocated, and the node is linked
// in last, so on each error the menu is unchanged.
int mg_InsertMenuItem(HMENU menu, int item, BOOL byPosition, const MenuItemInfo* info) {
    if (!ValidDescription(info)) return MENU_ERR_BADITEM;
    if (int err = CheckedMenu(menu)) return err;
    MenuItem** slot = ListSlot(menu);
    if (!slot) return MENU_ERR_NOMENU;  // an item list cannot take insertions
    MenuItem* node = NewItem(MENU_NODE_ITEM, info);
    if (!node) return MENU_ERR_NOMEM;
    // From here on the sub-menu goes with the item: deleting the item or destroying the menu frees
    // it too. A separator drops the handle.
    node->subMenu = (info->type & MFT_SEPARATOR) ? 0 : info->subMenu;
    InsertMenuNode(slot, node, item, byPosition);
    return 0;
}

// Returns 0 even when no item matched. A null handle is reported as MENU_ERR_NOTMENU here, unlike
// in mg_InsertMenuItem.
int mg_RemoveMenu(HMENU menu, int item, UINT flags) {
    if (int err = CheckedMenu(menu)) return err == MENU_ERR_NOMENU ? MENU_ERR_NOTMENU : err;
    MenuItem** slot = ListSlot(menu);
    if (!slot) return MENU_ERR_NOMENU;
    MenuItem* removed = RemoveMenuNode(slot, item, (flags & MF_BYPOSITION) != 0);
    // The caller keeps the sub-menu's handle: an item with one stays allocated.
    if (removed && !removed->subMenu) FreeMenuItemTree(removed);
    return 0;
}

// In contrast to mg_RemoveMenu the item's sub-menu is freed as well, so handles to it are dead
// afterwards. No match also gives 0.
int mg_DeleteMenu(HMENU menu, int item, UINT flags) {
    if (int err = CheckedMenu(menu)) return err == MENU_ERR_NOMENU ? MENU_ERR_NOTMENU : err;
    MenuItem** slot = ListSlot(menu);
    if (!slot) return MENU_ERR_NOMENU;
    DeleteMenuNode(slot, item, (flags & MF_BYPOSITION) != 0);
    // The desktop ends any tracking and repaints the screen.
    if (LiveMenuNodeType(menu) == MENU_NODE_BAR && IsValidHandle(__mg_hwnd_desktop))
        mg_SendNotifyMessage(__mg_hwnd_desktop, MSG_PAINT, 0, 0);
    return 0;
}

// Destroying a null handle succeeds and does nothing, while a handle already destroyed gives
// MENU_ERR_NOTMENU.
int mg_DestroyMenu(HMENU menu) {
    if (!menu) return 0;
    switch (LiveMenuNodeType(menu)) {
        case MENU_NODE_BAR: {
            MenuBarRecord* bar = BarOf(menu);
            MenuItem* items = bar->first;
            bar->first = nullptr;
            FreeItemChain(items);
            FreeMenuBarRecord(bar);
            return 0;
        }
        case MENU_NODE_POPUP:
        case MENU_NODE_ITEM:
            FreeSubMenu(menu);
            return 0;
        default:
            return MENU_ERR_NOTMENU;
    }
}

// The result is the node type, not just 1, and 0 when the handle is not alive.
int mg_IsMenu(HMENU menu) { return LiveMenuNodeType(menu); }

// A popup's header row is not counted, and position 0 in the functions below is likewise the first
// item after it.
int mg_GetMenuItemCount(HMENU menu) {
    if (!LiveMenuNodeType(menu)) return MENU_ERR_NOTMENU;
    int count = 0;
    for (MenuItem* it = MenuItemList(menu); it; it = it->next) ++count;
    return count;
}

int mg_GetMenuItemID(HMENU menu, int position) {
    if (!LiveMenuNodeType(menu)) return MENU_ERR_NOTMENU;
    MenuItem* it = position < 0 ? nullptr : FindMenuItem(menu, position, true);
    return it ? it->id : MENU_ERR_PASTEND;
}

HMENU mg_GetSubMenu(HMENU menu, int position) {
    const int type = LiveMenuNodeType(menu);
    if (type != MENU_NODE_BAR && type != MENU_NODE_POPUP) return 0;
    MenuItem* it = FindMenuItem(menu, position, true);
    return it ? it->subMenu : 0;
}

HMENU GetPopupSubMenu(HMENU popup) {
    return LiveMenuNodeType(popup) == MENU_NODE_POPUP ? ItemOf(popup)->subMenu : 0;
}

// Frees the header alone and passes its list to the caller, who then has to destroy it. The result
// is a bare item handle, or 0 when the popup had no items, and the old popup handle is dead.
HMENU StripPopupHead(HMENU popup) {
    if (LiveMenuNodeType(popup) != MENU_NODE_POPUP) return 0;
    MenuItem* header = ItemOf(popup);
    const HMENU first = header->subMenu;
    header->subMenu = 0;
    ReleaseText(header);
    FreeMenuItemNode(header);
    return first;
}

int mg_GetMenuItemInfo(HMENU menu, int item, BOOL byPosition, MenuItemInfo* info) {
    MenuItem* it = FindMenuItem(menu, item, byPosition != 0);
    if (!it || !info) return MENU_ERR_NOMENU;
    if (info->mask & MIIM_STATE) info->state = it->state;
    if (info->mask & MIIM_ID) info->id = it->id;
    if (info->mask & MIIM_SUBMENU) info->subMenu = it->subMenu;
    if (info->mask & MIIM_BITMAPS) {
        info->bmp1 = it->bmp1;
        info->bmp2 = it->bmp2;
        info->bmp3 = it->bmp3;
        info->bmp4 = it->bmp4;
    }
    if (info->mask & MIIM_DATA) info->itemData = it->itemData;
    if (info->mask & MIIM_TYPE) {
        info->type = it->type;
        if (IsTextType(it->type) && !(it->type & (MFT_MARKTEXT | MFT_PICTUREHEADER))) {
            // At most cch bytes: no terminator when the text fills the buffer.
            if (info->typeData && info->cch) {
                const char* text = static_cast<const char*>(it->typeData);
                // Counts the terminator: "Open" needs 5 bytes, so a cch of 16 copies all 5, while
                // a cch of 4 copies the letters only.
                const size_t len = text ? std::strlen(text) + 1 : 1;
                const size_t n = len < info->cch ? len : info->cch;
                if (text)
                    std::memcpy(info->typeData, text, n);
                else
                    static_cast<char*>(info->typeData)[0] = '\0';
            }
        } else {
            // Here the caller gets the stored pointer, not a copy. For a mark-text item that is
            // the item's own string, valid only until the text is replaced or the item freed.
            info->typeData = it->typeData;
        }
    }
    return 0;
}

// Only fields named in mask are changed. The bitmap check comes before the first write, so its
// error leaves the item untouched; an error from the type part comes after the other fields have
// been set.
int mg_SetMenuItemInfo(HMENU menu, int item, BOOL byPosition, const MenuItemInfo* info) {
    MenuItem* it = FindMenuItem(menu, item, byPosition != 0);
    if (!it || !info) return MENU_ERR_NOMENU;
    if (info->mask & MIIM_BITMAPS) {
        if ((it->type & MFT_MARKTEXT) && !info->bmp1) return MENU_ERR_BADITEM;
        it->bmp1 = info->bmp1;
        it->bmp2 = info->bmp2;
        it->bmp3 = info->bmp3;
        it->bmp4 = info->bmp4;
    }
    if (info->mask & MIIM_DATA) it->itemData = info->itemData;
    if (info->mask & MIIM_ID) it->id = info->id;
    if (info->mask & MIIM_STATE) it->state = info->state;
    if (info->mask & MIIM_SUBMENU) it->subMenu = info->subMenu;
    if (info->mask & MIIM_TYPE) {
        // Has to come before TakeTypeData, which overwrites the old type that decides whether the
        // string is freed.
        ReleaseText(it);
        if (NeedsText(info->type) && !info->typeData) {
            // The old text is gone; the item is left with an empty one.
            it->typeData = FixStrAlloc(0);
            return MENU_ERR_BADITEM;
        }
        if (!TakeTypeData(it, info->type, info->typeData)) {
            it->typeData = FixStrAlloc(0);
            return MENU_ERR_NOMEM;
        }
    }
    ApplyBitmapDefaults(it);
    return 0;
}

int mg_EnableMenuItem(HMENU menu, int item, UINT flags) {
    MenuItem* it = FindMenuItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!it) return MENU_ERR_NOTFOUND_ID;
    // The old value of the low four state bits is the result, and the new flags replace them.
    // State 0x18 with state flags 0x3 becomes 0x13 and returns 8.
    const int old = static_cast<int>(it->state & 0xF);
    // The addressing bit is no state.
    it->state = (it->state & ~0xFu) | (flags & ~static_cast<UINT>(MF_BYPOSITION));
    return old;
}

// With first 1, last 3 and check 2, items 1 to 3 become radio items and only 2 ends up checked. If
// last is not met after first, the run goes on to the end of the list; if check lies outside the
// run, none of its items is checked.
int mg_CheckMenuRadioItem(HMENU menu, int first, int last, int check, UINT flags) {
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    int index = 0;
    MenuItem* it = MenuItemList(menu);
    // index carries over into the second loop, so positions there still count from the start of
    // the list.
    for (; it && !Matches(it, index, first, byPosition); it = it->next) ++index;
    if (!it) return MENU_ERR_NOMENU;
    for (; it; it = it->next, ++index) {
        it->type |= MFT_RADIOCHECK;
        if (Matches(it, index, check, byPosition))
            it->state = (it->state & ~0x7u) | MFS_CHECKED;
        else
            it->state &= ~0xFu;
        if (Matches(it, index, last, byPosition)) break;
    }
    return 0;
}

// A null bmp2 is filled from bmp1 at the end, and for a bitmap item a null bmp1 falls back to its
// type data.
int mg_SetMenuItemBitmaps(HMENU menu, int item, UINT flags, Bitmap* bmp1, Bitmap* bmp2, Bitmap* bmp3,
                          Bitmap* bmp4) {
    MenuItem* it = FindMenuItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!it) return MENU_ERR_NOMENU;
    if ((it->type & MFT_MARKTEXT) && !bmp1) return MENU_ERR_BADITEM;
    it->bmp1 = bmp1;
    it->bmp2 = bmp2;
    it->bmp3 = bmp3;
    it->bmp4 = bmp4;
    ApplyBitmapDefaults(it);
    return 0;
}

// Returns the previous bar, which is not destroyed and is left to the caller. 0 means either a
// refused call or that there was none before. A null menu is refused, so this can't take a bar
// away.
HMENU mg_SetMenu(HWND hwnd, HMENU menu) {
    if (!menu || !IsMainWindow(hwnd) || LiveMenuNodeType(menu) != MENU_NODE_BAR) return 0;
    WindowRecord* w = WinRecord(hwnd);
    const HMENU old = w->menu;
    w->menu = menu;
    BarOf(menu)->owner = hwnd;
    // Only a window's first bar changes the size of the client area. When one bar replaces another
    // the band is already there and redrawing it is enough.
    if (!old) {
        // The bar's band comes out of the client area.
        mg_SendMessage(hwnd, MSG_SIZECHANGED, 0, 0);
        mg_InvalidateRect(hwnd, nullptr, TRUE);
    }
    mg_DrawMenuBar(hwnd);
    return old;
}

HMENU mg_GetMenu(HWND hwnd) { return IsMainWindow(hwnd) ? WinRecord(hwnd)->menu : 0; }

HMENU mg_GetSystemMenu(HWND hwnd) { return IsMainWindow(hwnd) ? WinRecord(hwnd)->sysMenu : 0; }
