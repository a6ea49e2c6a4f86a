/*
 * Drives the "scrollview" control through window messages and direct scrollview_ calls, then reads
 * the control's own record to see the effect. Each test makes a fresh view, adds items of chosen
 * heights and checks how they stack, which one is hilighted or selected, and how large the
 * scrolled content becomes. Notifications sent to the owner are collected by the suite, so a test
 * clears them before the step it wants to judge. The paint test counts calls to an item-draw
 * callback instead of looking at pixels.
 */
#include "scroll_view.h"

#include "support/lists_gui_suite.h"

namespace {

class ScrollViewTest : public ListsGuiSuite {
protected:
    // Points into the control's live state, so a test fetches it once and sees later changes
    // through the same pointer.
    static ScrollViewRecord* Rec(HWND sv) { return reinterpret_cast<ScrollViewRecord*>(GetWindowAdditionalData2(sv)); }
    // The new item comes back through wParam, which carries the address of the local pointer. An
    // index of -1 appends, and a height of 0 takes the default of 50.
    static ItemListItem* AddItem(HWND sv, int height, int index = -1) {
        ScrollViewItemInfo info{index, height, 0};
        ItemListItem* item = nullptr;
        mg_SendMessage(sv, SCROLLVIEW_ADDITEM, reinterpret_cast<WPARAM>(&item), reinterpret_cast<LPARAM>(&info));
        return item;
    }
};

TEST_F(ScrollViewTest, ItemsStackTopToBottom) {
    HWND sv = Make("scrollview", 0, 10, 10, 300, 200);
    ASSERT_NE(sv, HWND_INVALID);
    ItemListItem* a = AddItem(sv, 30);
    ItemListItem* b = AddItem(sv, 20);
    ItemListItem* c = AddItem(sv, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->height, 50);
    ScrollViewRecord* rec = Rec(sv);
    ItemListItem* found = nullptr;
    EXPECT_EQ(scrollview_is_in_item(rec, 29, &found, nullptr), 0);
    EXPECT_EQ(found, a);
    int top = -1;
    EXPECT_EQ(scrollview_is_in_item(rec, 30, &found, &top), 1);
    EXPECT_EQ(found, b);
    EXPECT_EQ(top, 30);
    // The heights 30 + 20 + 50 end at 100, so 99 is the last position inside an item. Both output
    // pointers may be null.
    EXPECT_EQ(scrollview_is_in_item(rec, 100, nullptr, nullptr), -1);
    EXPECT_EQ(scrollview_is_in_item(rec, -1, nullptr, nullptr), -1);
    EXPECT_EQ(scrollview_get_item_ypos(rec, c), 50);
    // Setting the height an item already has answers -1; a real change answers the old height,
    // here 20, and moves the total from 100 to 105.
    EXPECT_EQ(scrollview_set_item_height(sv, b, 20), -1);
    EXPECT_EQ(scrollview_set_item_height(sv, b, 25), 20);
    EXPECT_EQ(rec->itemList.totalHeight, 105);
    mg_SendMessage(sv, SCROLLVIEW_DELITEM, 0, 0);
    EXPECT_EQ(rec->itemList.count, 2);
    EXPECT_EQ(rec->itemList.totalHeight, 75);
}

TEST_F(ScrollViewTest, DownFromTheLastItemWrapsAndNotifies) {
    HWND sv = Make("scrollview", 0, 10, 10, 300, 200);
    ItemListItem* first = AddItem(sv, 40);
    AddItem(sv, 0);
    ItemListItem* last = AddItem(sv, 40);
    ScrollViewRecord* rec = Rec(sv);
    scrollview_set_item_height(sv, rec->itemList.items.next->next, 0);  // not drawn, not chosen
    // Hilighting directly sets the starting point; the notices are cleared afterwards so that only
    // those caused by the key are counted.
    mglist_hilight_item(&rec->itemList, last);
    notices().clear();
    mg_SendMessage(sv, MSG_KEYDOWN, 108, 0);
    EXPECT_EQ(rec->itemList.hilight, first);
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_EQ(notices()[0].code, SCROLLVIEW_N_LEAVEITEM);
    EXPECT_EQ(notices()[0].data, reinterpret_cast<DWORD_PTR>(last));
    EXPECT_EQ(notices()[1].code, ITEMVIEW_N_HILIGHTED);
    EXPECT_EQ(notices()[1].data, reinterpret_cast<DWORD_PTR>(first));
    mg_SendMessage(sv, MSG_KEYDOWN, 108, 0);  // skips the empty item
    EXPECT_EQ(rec->itemList.hilight, last);
    // The empty item is skipped by the key but still counts in the index, so the last item is 2,
    // not 1.
    EXPECT_EQ(mg_SendMessage(sv, ITEMVIEW_GETHILIGHTINDEX, 0, 0), 2);
}

TEST_F(ScrollViewTest, AClickHilightsAndAClickOutsideClears) {
    HWND sv = Make("scrollview", 0, 10, 10, 300, 200);
    ItemListItem* a = AddItem(sv, 40);
    ItemListItem* b = AddItem(sv, 40);
    ScrollViewRecord* rec = Rec(sv);
    // Rows start 5 pixels below the top: 5 + 10 falls in the first item, 5 + 50 in the second (40
    // to 80), and 5 + 150 lies past both.
    mg_SendMessage(sv, MSG_LBUTTONDOWN, 1, Point(20, 5 + 10));
    mg_SendMessage(sv, MSG_LBUTTONDOWN, 1, Point(20, 5 + 50));
    EXPECT_EQ(rec->itemList.hilight, b);
    EXPECT_TRUE(scrollview_is_item_selected(a));
    EXPECT_TRUE(scrollview_is_item_selected(b));
    EXPECT_EQ(codes(), (std::vector<int>{ITEMVIEW_N_CLICKED, ITEMVIEW_N_HILIGHTED, ITEMVIEW_N_CLICKED,
                                         ITEMVIEW_N_HILIGHTED}));
    mg_SendMessage(sv, MSG_LBUTTONDOWN, 1, Point(20, 5 + 150));
    EXPECT_EQ(rec->itemList.hilight, nullptr);
    EXPECT_FALSE(scrollview_is_item_selected(a));
    EXPECT_EQ(rec->itemList.selected.next, nullptr);
    EXPECT_EQ(mg_SendMessage(sv, ITEMVIEW_GETHILIGHTINDEX, 0, 0), -1);
}

TEST_F(ScrollViewTest, ThawingSetsTheExactTotalAndAddingOneMore) {
    HWND sv = Make("scrollview", 0, 10, 10, 300, 200);
    ScrollViewRecord* rec = Rec(sv);
    mg_SendMessage(sv, MSG_FREEZECTRL, 1, 0);
    for (int i = 0; i < 6; ++i) AddItem(sv, 50);
    mg_SendMessage(sv, MSG_FREEZECTRL, 0, 0);
    EXPECT_EQ(rec->scrdata.nContHeight, 300);
    // Outside a freeze the content height after an add is the total plus one: 300 + 20 + 1 = 321.
    AddItem(sv, 20);
    EXPECT_EQ(rec->scrdata.nContHeight, 321);
    mg_SendMessage(sv, SCROLLVIEW_RESETCONTENT, 0, 0);
    EXPECT_EQ(rec->itemList.count, 0);
    EXPECT_EQ(rec->scrdata.nContHeight, rec->scrdata.visibleHeight);
    EXPECT_EQ(rec->scrdata.nContWidth, rec->scrdata.visibleWidth);
}

TEST_F(ScrollViewTest, PaintingDrawsOnlyTheVisibleRows) {
    HWND sv = Make("scrollview", 0, 10, 10, 300, 100);
    // Static so that the lambda can reach it without a capture; only a captureless lambda converts
    // to the plain function pointer the message carries.
    static std::vector<ItemListItem*> drawn;
    drawn.clear();
    mg_SendMessage(sv, ITEMVIEW_SETITEMDRAW, 0,
                   reinterpret_cast<LPARAM>(+[](HWND, ItemListItem* item, HDC, const Rect*) { drawn.push_back(item); }));
    for (int i = 0; i < 5; ++i) AddItem(sv, 40);
    mg_InvalidateRect(sv, nullptr, TRUE);
    UpdateWindowNow(sv);
    Pump();
    // A visible height of 90 shows the rows at 0, 40 and 80.
    EXPECT_EQ(drawn.size(), 3u);
}

}  // namespace

