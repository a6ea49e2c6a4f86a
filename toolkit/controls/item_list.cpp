// The item list model (mglist_*): items, the hilight, the selection and the
// total height of an item view. Everything visual goes through the owner's
// operations; the model never allocates or frees an item.

#include "item_list.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "dc.h"
#include "paint.h"
#include "scrolled_window.h"
#include "window_attributes.h"

// Keeps the items of a view in a doubly linked chain, and the selected ones in a second chain
// through selNext and selPrev. Look-ups by index, by item or by vertical position walk from a
// known place and keep the result, so that the next look-up nearby takes few steps. Whatever
// relinks items or changes a height has to drop the kept place. The total height is not summed
// from the items: callers report changes through mglist_adjust_items_height. While the frozen flag
// is set refreshes are held back, and thawing hands the gathered height to the scroller and
// repaints.
int g_ItemRefreshEnabled = 1;

namespace {

// The chain or a height changed: the kept place may be wrong.
void ForgetMark(ItemList* list) { list->mark = nullptr; }

// A null next appends: the old tail becomes prev and the list's tail moves to item. The item must
// not be in the chain already, and count is left to the caller.
void LinkBefore(ItemList* list, ItemListItem* item, ItemListItem* next) {
    ForgetMark(list);
    ItemListItem* prev = next ? next->prev : list->items.prev;
    item->next = next;
    item->prev = prev;
    if (prev)
        prev->next = item;
    else
        list->items.next = item;
    if (next)
        next->prev = item;
    else
        list->items.prev = item;
}

// Clears the item's own links at the end, so a caller walking the chain must read item->next
// before it calls this. Count, hilight and selection are not touched.
void Unlink(ItemList* list, ItemListItem* item) {
    ForgetMark(list);
    if (item->prev)
        item->prev->next = item->next;
    else
        list->items.next = item->next;
    if (item->next)
        item->next->prev = item->prev;
    else
        list->items.prev = item->prev;
    item->next = item->prev = nullptr;
}

void InvalidateVisibleArea(HWND owner, const ScrollData* data) {
    if (!data) return;
    // The area inside the margins, in client coordinates; the margins themselves are not
    // repainted.
    Rect rc{data->leftMargin, data->topMargin, data->leftMargin + data->visibleWidth,
            data->topMargin + data->visibleHeight};
    mg_InvalidateRect(owner, &rc, TRUE);
}

ScrollData* OwnerScrollData(HWND owner) { return reinterpret_cast<ScrollData*>(GetWindowAdditionalData2(owner)); }

}  // namespace

void mglist_select_item(ItemList* list, ItemListItem* item) {
    // The flag tells whether the item is in the selection chain. Linking it a second time would
    // break that chain, so a selected item is left alone.
    if (!item || (item->flags & ITEMLIST_SELECTED)) return;
    item->flags |= ITEMLIST_SELECTED;
    item->selNext = nullptr;
    // Appended at the tail: the selection chain runs in the order of selecting, not in display
    // order.
    item->selPrev = list->selected.prev;
    if (list->selected.prev)
        list->selected.prev->selNext = item;
    else
        list->selected.next = item;
    list->selected.prev = item;
}

void mglist_unselect_item(ItemList* list, ItemListItem* item) {
    // An item that is not selected has null selection links, and unlinking it would empty both
    // ends of the chain and lose the whole selection.
    if (!item || !(item->flags & ITEMLIST_SELECTED)) return;
    if (item->selPrev)
        item->selPrev->selNext = item->selNext;
    else
        list->selected.next = item->selNext;
    if (item->selNext)
        item->selNext->selPrev = item->selPrev;
    else
        list->selected.prev = item->selPrev;
    item->selNext = item->selPrev = nullptr;
    item->flags &= ~ITEMLIST_SELECTED;
}

void mglist_init(ItemList* list, HWND owner) {
    // The default height outlives the reset. The operations do not, so they have to be set after
    // this call.
    int defaultHeight = list->defaultHeight;
    *list = ItemList{};
    list->owner = owner;
    list->defaultHeight = defaultHeight;
}

void mglist_set_itemops(ItemList* list, const ItemListOps* ops) {
    if (ops) list->ops = *ops;
}

ITEM_DRAW mglist_set_itemdraw(ItemList* list, ITEM_DRAW draw) {
    ITEM_DRAW old = list->ops.draw;
    list->ops.draw = draw;
    return old;
}

int mglist_add_item(ItemList* list, ItemListItem* item, ItemListItem* after, ItemListItem* before, int index,
                    int* indexOut) {
    if (!list || !item) return -1;
    item->flags = 0;
    item->next = item->prev = item->selNext = item->selPrev = nullptr;
    // The owner may refuse the item with a negative answer. It is not linked yet, so the chain and
    // the count stay as they were.
    if (list->ops.init && list->ops.init(list->owner, item) < 0) return -1;
    int position = 0;
    // A sorted list with a compare function ignores after, before and index. Without the function
    // the flag has no effect and the caller's place counts.
    if ((list->flags & ITEMLIST_SORTED) && list->compare) {
        // Before the first item that sorts after it: equals keep their order.
        ItemListItem* at = list->items.next;
        while (at && list->compare(item, at) >= 0) {
            at = at->next;
            ++position;
        }
        LinkBefore(list, item, at);
    } else if (after) {
        LinkBefore(list, item, after->next);
        position = list->count;
    } else if (before) {
        LinkBefore(list, item, before);
        position = list->count;
    } else if (index < 0 || index >= list->count) {
        LinkBefore(list, item, nullptr);  // at the end, without walking there
        position = list->count;
    } else {
        ItemListItem* at = list->items.next;
        // Walks index steps from the head: with 5 items and index 2 the new item goes before the
        // third one and position ends as 2.
        for (; position < index && at; ++position) at = at->next;
        LinkBefore(list, item, at);
    }
    ++list->count;
    if (indexOut) *indexOut = position;
    return 0;
}

int mglist_del_item(ItemList* list, ItemListItem* item) {
    if (!list || !item) return -1;
    // Runs while the item is still linked and counted. The callback must leave the item's own
    // memory in place, since its links and flags are read below.
    if (list->ops.destroy) list->ops.destroy(list->owner, item);
    Unlink(list, item);
    --list->count;
    // A hilight left on a removed item would be refreshed by the next mglist_hilight_item.
    if (list->hilight == item) list->hilight = nullptr;
    mglist_unselect_item(list, item);
    return 0;
}

int mglist_move_item(ItemList* list, ItemListItem* item, ItemListItem* next) {
    // An item cannot go before itself: Unlink would take it out and LinkBefore would then link it
    // to itself. A null next moves it to the end.
    if (!list || !item || item == next) return -1;
    Unlink(list, item);
    LinkBefore(list, item, next);
    return 0;
}

int mglist_adjust_items_height(HWND owner, ItemList* list, ScrollData* data, int delta) {
    ForgetMark(list);
    // The sum is kept up to date while frozen too; mglist_freeze passes it on when the list thaws.
    list->totalHeight += delta;
    if (!(list->flags & ITEMLIST_FROZEN) && data) {
        scrolled_set_cont_height(owner, data, list->totalHeight + 1);
        InvalidateVisibleArea(owner, data);
    }
    return 0;
}

namespace {

// A negative height counts as 0, so tops never fall along the chain. ItemListFirstEndingBelow
// depends on that.
int HeightOf(const ItemListItem* item) { return item->height > 0 ? item->height : 0; }

// A place in the chain: an item, its index and its top (-1: not known).
struct Place {
    ItemListItem* item;
    int index;
    int top;
};

Place Kept(const ItemList* list) { return Place{list->mark, list->markIndex, list->markTop}; }

// An empty place leaves the old mark as it is, so a failed look-up costs the next one nothing.
ItemListItem* Keep(ItemList* list, const Place& p) {
    if (p.item) {
        list->mark = p.item;
        list->markIndex = p.index;
        list->markTop = p.top;
    }
    return p.item;
}

void StepForward(Place* p) {
    // Adds the height of the item being left, so this must come before the move: top 40 and height
    // 20 give 60 for the next item. An unknown top stays -1.
    if (p->top >= 0) p->top += HeightOf(p->item);
    p->item = p->item->next;
    ++p->index;
}

void StepBack(Place* p) {
    p->item = p->item->prev;
    --p->index;
    // Takes off the height of the item arrived at: from top 60 back over an item of height 20
    // gives 40. Stepping back from the head leaves a null item.
    if (p->item && p->top >= 0) p->top -= HeightOf(p->item);
}

}  // namespace

ItemListItem* mglist_getitem_byindex(ItemList* list, int index) {
    if (!list || index < 0 || index >= list->count || !list->items.next) return nullptr;
    // From the nearest of the first item, the last and the kept place.
    Place p{list->items.next, 0, 0};
    int distance = index;
    if (list->count - 1 - index < distance) {
        // Coming from the tail the heights above are not known, so the place is kept without a
        // top. The next search that wants a top then starts from the head.
        p = Place{list->items.prev, list->count - 1, -1};
        distance = list->count - 1 - index;
    }
    const Place kept = Kept(list);
    // With 100 items, index 90 and a kept index of 85, the head is 90 steps away, the tail 9 and
    // the kept place 5, so the walk starts at the kept place.
    if (kept.item && std::abs(kept.index - index) < distance) p = kept;
    while (p.item && p.index < index) StepForward(&p);
    while (p.item && p.index > index) StepBack(&p);
    return Keep(list, p);
}

namespace {

// The place of item, searched outwards from the kept place, a step each way
// in turn (from the head when none is kept, or when its height above is
// wanted and not known), and kept for the next look-up; an empty place when
// item is not in the list.
Place Find(ItemList* list, ItemListItem* item, bool wantTop) {
    const Place kept = Kept(list);
    if (!kept.item || (wantTop && kept.top < 0)) {
        for (Place p{list->items.next, 0, 0}; p.item; StepForward(&p))
            if (p.item == item) return Keep(list, p) ? p : Place{};
        return Place{};
    }
    Place ahead = kept, back = kept;
    // A null item marks a direction that has run off its end; when both have, the item is not in
    // this list.
    while (ahead.item || back.item) {
        if (ahead.item == item) return Keep(list, ahead) ? ahead : Place{};
        if (back.item == item) return Keep(list, back) ? back : Place{};
        if (ahead.item) StepForward(&ahead);
        if (back.item) {
            if (back.item->prev)
                StepBack(&back);
            else
                back.item = nullptr;
        }
    }
    return Place{};
}

}  // namespace

int mglist_get_item_index(ItemList* list, ItemListItem* item) {
    if (!list || !item) return -1;
    const Place p = Find(list, item, false);
    return p.item ? p.index : -1;
}

int ItemListTopOf(ItemList* list, ItemListItem* item) {
    if (!list || !item) return -1;
    // An unknown top costs one walk from the head, after which the mark carries a top and later
    // searches start from it.
    const Place p = Find(list, item, true);
    return p.item ? p.top : -1;
}

ItemListItem* ItemListFirstEndingBelow(ItemList* list, int y, int* index, int* top) {
    if (!list || !list->items.next) return nullptr;
    Place p{list->items.next, 0, 0};
    const Place kept = Kept(list);
    // The head is y pixels away, so the kept place is used when its top is nearer than that. For y
    // of 0 or less the walk starts at the head.
    if (kept.item && kept.top >= 0 && std::abs(kept.top - y) < (y > 0 ? y : 0)) p = kept;
    // Bottoms never fall along the chain: back while the one before still
    // ends below y, on while this one does not.
    while (p.item->prev && p.top > y) StepBack(&p);
    while (p.item && p.top + HeightOf(p.item) <= y) StepForward(&p);
    // With three items of height 20, y = 40 gives the third (40 to 60), because the second ends at
    // 40 and not below it. From y = 60 on there is none, and the mark stays.
    if (!p.item) return nullptr;
    if (index) *index = p.index;
    if (top) *top = p.top;
    return Keep(list, p);
}

ItemListItem* mglist_get_next_item(ItemList* list, ItemListItem* item) {
    // A null item gives the first one, so a loop can start from null.
    return item ? item->next : list->items.next;
}

ItemListItem* mglist_get_prev_item(ItemList* list, ItemListItem* item) {
    return item ? item->prev : list->items.prev;
}

int mglist_hilight_item(ItemList* list, ItemListItem* item) {
    if (!list || !item) return 0;
    ItemListItem* old = list->hilight;
    list->hilight = item;
    // The earlier hilighted item stays selected; a caller that wants a single selection has to
    // unselect it.
    mglist_select_item(list, item);
    if (old && old != item) mglist_refresh_item(list, old);
    mglist_refresh_item(list, item);
    return 0;
}

DWORD_PTR mglist_get_item_adddata(ItemListItem* item) { return item ? item->addData : 0; }

DWORD_PTR mglist_set_item_adddata(ItemListItem* item, DWORD_PTR data) {
    if (!item) return 0;
    DWORD_PTR old = item->addData;
    item->addData = data;
    return old;
}

int mglist_freeze(HWND owner, ItemList* list, int flag) {
    // One bit, not a counter: a single call with 0 thaws the list however many calls froze it.
    if (flag) {
        list->flags |= ITEMLIST_FROZEN;
        return 0;
    }
    list->flags &= ~ITEMLIST_FROZEN;
    ScrollData* data = OwnerScrollData(owner);
    if (data) {
        scrolled_set_cont_height(owner, data, list->totalHeight);
        InvalidateVisibleArea(owner, data);
    }
    return 0;
}

int mglist_sort_items(ItemList* list, void* compare, int mode) {
    if (!list || !compare || (mode != 0 && mode != 1)) return -1;
    auto less = [&](ItemListItem* a, ItemListItem* b) {
        // Strictly less, so equal items compare false both ways and keep their order.
        if (mode == 0) return reinterpret_cast<ITEM_CMP>(compare)(a, b) < 0;
        return reinterpret_cast<ITEM_LISTCMP>(compare)(list, a, b) < 0;
    };
    mglist_freeze(list->owner, list, 1);
    // A merge sort over the items' addresses, then the chain relinked in the
    // new order: the order of the insertion below, equal items kept in the
    // order they had, at n log n.
    std::vector<ItemListItem*> order;
    try {
        for (ItemListItem* it = list->items.next; it; it = it->next) order.push_back(it);
        std::stable_sort(order.begin(), order.end(), less);
    } catch (const std::bad_alloc&) {
        // Only the list of addresses was being changed, so the chain is still whole in its old
        // order.
        order.clear();  // no room for the list of addresses: sorted in place below
    }
    // Also false for an empty list, for which the code below does nothing but thaw.
    if (!order.empty()) {
        ItemListItem* prev = nullptr;
        for (ItemListItem* it : order) {
            it->prev = prev;
            if (prev) prev->next = it;
            prev = it;
        }
        order.front()->prev = nullptr;
        // The last item still holds its next link from the old order, which could lead back into
        // the chain and make walks endless.
        order.back()->next = nullptr;
        list->items.next = order.front();
        list->items.prev = order.back();
        ForgetMark(list);
        mglist_freeze(list->owner, list, 0);
        return 0;
    }
    // Items before this one are in order already. For 3, 1, 2: the 1 goes before 3, then the 2
    // goes before 3, giving 1, 2, 3.
    ItemListItem* item = list->items.next ? list->items.next->next : nullptr;
    while (item) {
        // Read now, because Unlink clears item->next.
        ItemListItem* following = item->next;
        for (ItemListItem* earlier = list->items.next; earlier != item; earlier = earlier->next) {
            if (less(item, earlier)) {
                Unlink(list, item);
                LinkBefore(list, item, earlier);
                break;
            }
        }
        item = following;
    }
    mglist_freeze(list->owner, list, 0);
    return 0;
}

void mglist_refresh_item(ItemList* list, ItemListItem* item) {
    if (!list || !item || (list->flags & ITEMLIST_FROZEN) || !list->ops.getRect) return;
    Rect rc;
    if (list->ops.getRect(list->owner, item, &rc, 1) < 0) return;
    // When the whole client area is waiting to be painted, one more rectangle would add nothing.
    if (g_ItemRefreshEnabled && !IsWholeClientWaitingForPaint(list->owner)) mg_InvalidateRect(list->owner, &rc, TRUE);
}

void mglist_refresh_item_ex(ItemList* list, ItemListItem* item, const Rect* part) {
    if (!list || !item || (list->flags & ITEMLIST_FROZEN) || !list->ops.getRect) return;
    Rect rc;
    if (list->ops.getRect(list->owner, item, &rc, 1) < 0) return;
    Rect area = rc;
    if (part) {
        // The part is given relative to the item's corner. For an item from x 10 to 110, a part
        // from 90 to 130 becomes 100 to 140 and is cut to 100 to 110, so neighbours are not
        // repainted.
        area = Rect{rc.left + part->left, rc.top + part->top, rc.left + part->right, rc.top + part->bottom};
        if (area.left < rc.left) area.left = rc.left;
        if (area.top < rc.top) area.top = rc.top;
        if (area.right > rc.right) area.right = rc.right;
        if (area.bottom > rc.bottom) area.bottom = rc.bottom;
    }
    if (area.left < area.right && area.top < area.bottom && !IsWholeClientWaitingForPaint(list->owner))
        mg_InvalidateRect(list->owner, &area, TRUE);
}

void mglist_redraw_item(ItemList* list, ItemListItem* item) {
    // Draws at once through a client DC instead of waiting for a paint message, and does so in a
    // frozen list too.
    if (!list || !item || !list->ops.getRect || !list->ops.draw) return;
    Rect rc;
    if (list->ops.getRect(list->owner, item, &rc, 1) < 0) return;
    HDC dc = GetClientDC(list->owner);
    if (!dc) return;
    list->ops.draw(list->owner, item, dc, &rc);
    mg_ReleaseDC(dc);
}

int mglist_make_item_visible(ItemList* list, ScrollData* data, ItemListItem* item) {
    if (!list || !data || !item || !list->ops.getRect) return 0;
    Rect rc;
    int r = list->ops.getRect(list->owner, item, &rc, 0);
    if (r < 0) return 0;
    // The last pixel row (column) of the item, not the one after it: an item
    // already in full view must not scroll the content by a pixel.
    int x = r == 1 ? -1 : (rc.left < data->nContX ? rc.left : rc.right - 1);
    // With nContY = 100, an item from 40 to 60 gives 40, its top, and one from 180 to 200 gives
    // 199, its last row.
    int y = rc.top < data->nContY ? rc.top : rc.bottom - 1;
    return scrolled_make_pos_visible(list->owner, data, x, y);
}

