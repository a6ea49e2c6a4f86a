/*
 * Exercises the linked item list without a window: where items are inserted, how sorting treats
 * equal keys, hilight and selection, the init and destroy hooks, and look-ups by index and by
 * height. The fixture owns the items in a vector and the list only links them, so an item's number
 * in the vector identifies it wherever the list moves it. The last test stands apart from the
 * fixture and compares the look-ups with a plain walk over the links while pseudo-random changes
 * are made.
 */
#include "item_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Items carry their key in the additional data; the model has no owner
// window, so refreshes and content-height updates have nothing to do.
struct ItemListTest : ::testing::Test {
    ItemList list{};
    // Never resized, since the list holds pointers into it.
    std::vector<ItemListItem> items = std::vector<ItemListItem>(8);

    void SetUp() override { mglist_init(&list, 0); }
    // The key is stored before the insertion because a sorted list compares it while placing the
    // item. With index -1 and no neighbour, an unsorted list appends.
    ItemListItem* Add(int i, DWORD_PTR key, int index = -1, ItemListItem* after = nullptr,
                      ItemListItem* before = nullptr, int* out = nullptr) {
        items[i].addData = key;
        EXPECT_EQ(mglist_add_item(&list, &items[i], after, before, index, out), 0);
        return &items[i];
    }
    // Subtracting the vector's start from an item's address gives its number, so the result reads
    // as the items' order.
    std::vector<int> Order() {
        std::vector<int> out;
        for (ItemListItem* it = mglist_get_next_item(&list, nullptr); it; it = mglist_get_next_item(&list, it))
            out.push_back(static_cast<int>(it - items.data()));
        return out;
    }
    // Negative puts a first. The keys used here are small, so the subtraction cannot overflow.
    static int ByKey(ItemListItem* a, ItemListItem* b) {
        return static_cast<int>(a->addData) - static_cast<int>(b->addData);
    }
};

TEST_F(ItemListTest, PositionalAndNeighbourInsertion) {
    int index = -1;
    Add(0, 0);
    Add(1, 0, 0, nullptr, nullptr, &index);  // first
    EXPECT_EQ(index, 0);
    Add(2, 0, 99, nullptr, nullptr, &index);  // beyond the end: last
    EXPECT_EQ(index, 2);
    // The list was 1, 0, 2, so item 3 really lands at position 1, although the reported index is
    // 3.
    Add(3, 0, -1, &items[1], nullptr, &index);  // after item 1: reported as count - 1
    EXPECT_EQ(index, 3);
    Add(4, 0, -1, nullptr, &items[1], &index);
    EXPECT_EQ(Order(), (std::vector<int>{4, 1, 3, 0, 2}));
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(mglist_get_item_index(&list, &items[3]), 2);
    // Five items make 4 the last valid index; 5 answers null.
    EXPECT_EQ(mglist_getitem_byindex(&list, 4), &items[2]);
    EXPECT_EQ(mglist_getitem_byindex(&list, 5), nullptr);
    // With no item given, the walk backwards starts at the last one.
    EXPECT_EQ(mglist_get_prev_item(&list, nullptr), &items[2]);
    EXPECT_EQ(mglist_get_prev_item(&list, &items[4]), nullptr);
    // With no item to follow, the moved one goes to the end.
    mglist_move_item(&list, &items[4], nullptr);
    EXPECT_EQ(Order(), (std::vector<int>{1, 3, 0, 2, 4}));
}

TEST_F(ItemListTest, EqualKeysKeepTheirOrderWhenAddedSortedAndWhenSorted) {
    list.flags |= ITEMLIST_SORTED;
    list.compare = ByKey;
    int index = -1;
    Add(0, 5);
    Add(1, 5);
    // Key 1 sorts before both fives and lands at 0. The next five goes behind its equals, at 3.
    Add(2, 1, -1, nullptr, nullptr, &index);
    EXPECT_EQ(index, 0);
    Add(3, 5, -1, nullptr, nullptr, &index);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1, 3}));

    // With sorting off, index 0 is obeyed and the list becomes 5, 4, 2, 0, 1, 3. Item 5 has key 5
    // and stands before 0, 1 and 3, so the sort must keep it ahead of them.
    list.flags = 0;
    Add(4, 3, 0);
    Add(5, 5, 0);
    EXPECT_EQ(mglist_sort_items(&list, reinterpret_cast<void*>(ByKey), 0), 0);
    EXPECT_EQ(Order(), (std::vector<int>{2, 4, 5, 0, 1, 3}));
    EXPECT_EQ(mglist_sort_items(&list, reinterpret_cast<void*>(ByKey), 2), -1);
    EXPECT_EQ(mglist_sort_items(&list, nullptr, 0), -1);
}

TEST_F(ItemListTest, HilightKeepsEarlierItemsSelected) {
    Add(0, 0);
    Add(1, 0);
    Add(2, 0);
    EXPECT_EQ(mglist_hilight_item(&list, nullptr), 0);
    mglist_hilight_item(&list, &items[0]);
    mglist_hilight_item(&list, &items[1]);
    EXPECT_EQ(list.hilight, &items[1]);
    EXPECT_TRUE(items[0].flags & ITEMLIST_SELECTED);
    EXPECT_TRUE(items[1].flags & ITEMLIST_SELECTED);
    // The selection is a chain of its own: the head's next is its first item, its prev the last.
    EXPECT_EQ(list.selected.next, &items[0]);
    EXPECT_EQ(list.selected.prev, &items[1]);
    // Deleting the hilighted item clears the hilight and its selection.
    mglist_del_item(&list, &items[1]);
    EXPECT_EQ(list.hilight, nullptr);
    EXPECT_EQ(list.selected.next, &items[0]);
    // With one item left selected, both ends name it.
    EXPECT_EQ(list.selected.prev, &items[0]);
    EXPECT_EQ(list.count, 2);
}

TEST_F(ItemListTest, ARefusingInitLeavesTheItemOut) {
    ItemListOps ops{};
    ops.init = [](HWND, ItemListItem* item) { return item->height < 0 ? -1 : 0; };
    // The mark shows that the hook ran; it can be read after the deletion because the vector owns
    // the item.
    ops.destroy = [](HWND, ItemListItem* item) { item->height = 1234; };
    mglist_set_itemops(&list, &ops);
    items[0].height = -1;
    EXPECT_EQ(mglist_add_item(&list, &items[0], nullptr, nullptr, -1, nullptr), -1);
    EXPECT_EQ(list.count, 0);
    items[1].height = 3;
    EXPECT_EQ(mglist_add_item(&list, &items[1], nullptr, nullptr, -1, nullptr), 0);
    mglist_del_item(&list, &items[1]);
    EXPECT_EQ(items[1].height, 1234);
    // Answers the value it replaces, here the initial 0.
    EXPECT_EQ(mglist_set_item_adddata(&items[1], 9), 0u);
    EXPECT_EQ(mglist_get_item_adddata(&items[1]), 9u);
    EXPECT_EQ(mglist_get_item_adddata(nullptr), 0u);
}

// Look-ups start from the place found last: after every kind of change, in
// both directions and from both ends, they must answer what a walk from the
// first item answers (heights of 0 and below counting as nothing).
TEST(ItemListPlaces, LookUpsAgreeWithAWalkFromTheFirstItemAfterEveryChange) {
    ItemList list{};
    mglist_init(&list, 0);
    std::vector<ItemListItem> items(64);
    // A fixed seed makes a failing run repeatable.
    uint32_t seed = 7;
    // The shift drops the generator's weak low bits and leaves 24, so the value is never negative
    // and the result lies in 0 to range - 1. The range must not be 0.
    auto next = [&](int range) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 8) % range; };
    // Follows the raw links and uses none of the functions under test. The item's top is the sum
    // of the positive heights before it.
    auto walk = [&](int index, ItemListItem** item, int* top) {
        int at = 0, y = 0;
        for (ItemListItem* it = list.items.next; it; it = it->next, ++at) {
            if (at == index) {
                *item = it;
                *top = y;
                return;
            }
            y += it->height > 0 ? it->height : 0;
        }
        *item = nullptr;
    };
    auto check = [&](int index) {
        ItemListItem* item = nullptr;
        int top = 0;
        walk(index, &item, &top);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(mglist_getitem_byindex(&list, index), item) << index;
        EXPECT_EQ(mglist_get_item_index(&list, item), index) << index;
        EXPECT_EQ(ItemListTopOf(&list, item), top) << index;
        // An item without height covers no pixel and cannot be found this way. For others the last
        // pixel is asked for: top 20 and height 10 give 29.
        if (item->height > 0) {
            int foundIndex = -1, foundTop = -1;
            EXPECT_EQ(ItemListFirstEndingBelow(&list, top + item->height - 1, &foundIndex, &foundTop), item) << index;
            EXPECT_EQ(foundIndex, index);
            EXPECT_EQ(foundTop, top);
        }
    };
    int used = 0;
    for (; used < 40; ++used) {
        // Items 0, 5, 10 and so on have no height; the others have 10 to 16.
        items[used].height = used % 5 == 0 ? 0 : 10 + used % 7;
        mglist_add_item(&list, &items[used], nullptr, nullptr, -1, nullptr);
    }
    for (int round = 0; round < 300; ++round) {
        // A few look-ups near each other and far apart leave a kept place...
        const int at = next(list.count);
        check(at);
        // Held inside the list at both ends, so a neighbour always exists.
        check(std::min(at + 1, list.count - 1));
        check(std::max(at - 2, 0));
        check(list.count - 1);
        check(next(list.count));
        // ...then the list changes under it.
        switch (next(4)) {
            case 0:
                if (used < static_cast<int>(items.size())) {
                    items[used].height = next(3) == 0 ? 0 : 5 + next(20);
                    // The range is count + 1, so the position behind the last item can be drawn
                    // too.
                    mglist_add_item(&list, &items[used], nullptr, nullptr, next(list.count + 1), nullptr);
                    ++used;
                }
                break;
            case 1:
                // Never goes below five items, so next() is never called with a count of 0.
                if (list.count > 5) mglist_del_item(&list, mglist_getitem_byindex(&list, next(list.count)));
                break;
            case 2: {
                ItemListItem* item = mglist_getitem_byindex(&list, next(list.count));
                // Read before the change, because the list is told only the difference: 12 to 5 is
                // reported as -7.
                const int old = item->height;
                item->height = next(30);
                mglist_adjust_items_height(0, &list, nullptr, item->height - old);
                break;
            }
            default:
                // Both draws can give the same item, so a move behind itself is covered too.
                mglist_move_item(&list, mglist_getitem_byindex(&list, next(list.count)),
                                 mglist_getitem_byindex(&list, next(list.count)));
                break;
        }
    }
    // Far below the last item: 64 items of at most 29 reach 1856. The two results may be null.
    EXPECT_EQ(ItemListFirstEndingBelow(&list, 1 << 30, nullptr, nullptr), nullptr);
}

}  // namespace
