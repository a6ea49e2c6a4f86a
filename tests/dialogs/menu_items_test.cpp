// Menu records: building, editing, querying and destroying menus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "heap.h"
#include "menu.h"

namespace {

// There is no TearDown, so each test destroys the menus it made, and a submenu is destroyed
// separately only when no parent that still holds it will free it.
class MenuItemsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitFixStr(); }

    // Every field not set here stays zero, the mask included. Insertion works without a mask,
    // while the get and set calls in these tests first choose their fields with one. The text is
    // borrowed through a const_cast because typeData is not const.
    static MenuItemInfo Text(const char* text, int id, uint32_t type = MFT_STRING) {
        MenuItemInfo info{};
        info.type = type;
        info.id = id;
        info.typeData = const_cast<char*>(text);
        return info;
    }

    // Item ids start at 10, so Popup(4) holds ids 10 to 13 at positions 0 to 3, apart from the
    // small ids the tests insert themselves. Popup(0) is a head without items. The caller owns the
    // menu.
    HMENU Popup(int items) {
        MenuItemInfo head = Text("title", 1);
        HMENU popup = mg_CreatePopupMenu(&head);
        for (int i = 0; i < items; ++i) {
            MenuItemInfo info = Text("item", 10 + i);
            // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
            // function returning void.
            EXPECT_EQ(0, mg_InsertMenuItem(popup, i, TRUE, &info));
        }
        return popup;
    }

    static std::vector<int> Ids(HMENU menu) {
        std::vector<int> ids;
        const int n = mg_GetMenuItemCount(menu);
        for (int i = 0; i < n; ++i) ids.push_back(mg_GetMenuItemID(menu, i));
        return ids;
    }
};

TEST_F(MenuItemsTest, InsertsByPositionAndById) {
    HMENU popup = Popup(0);
    ASSERT_EQ(MENU_NODE_POPUP, mg_IsMenu(popup));
    MenuItemInfo a = Text("a", 1), b = Text("b", 2), c = Text("c", 3), d = Text("d", 4), e = Text("e", 5);
    EXPECT_EQ(0, mg_InsertMenuItem(popup, 0, TRUE, &a));   // empty: first
    EXPECT_EQ(0, mg_InsertMenuItem(popup, 5, TRUE, &b));   // past the end: appended
    EXPECT_EQ(0, mg_InsertMenuItem(popup, 1, TRUE, &c));   // at position 1
    EXPECT_EQ((std::vector<int>{1, 3, 2}), Ids(popup));
    // Id and position give different results here: position 3 would be the end and yield 1, 3, 2,
    // 4, while id 3 sits at position 1, so the new item lands there.
    EXPECT_EQ(0, mg_InsertMenuItem(popup, 3, FALSE, &d));  // before the item with id 3
    EXPECT_EQ(0, mg_InsertMenuItem(popup, 99, FALSE, &e)); // absent id: appended
    EXPECT_EQ((std::vector<int>{1, 4, 3, 2, 5}), Ids(popup));
    // Five items fill positions 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(MENU_ERR_PASTEND, mg_GetMenuItemID(popup, 5));
    EXPECT_EQ(0, mg_DestroyMenu(popup));
    EXPECT_EQ(0, mg_IsMenu(popup));
}

TEST_F(MenuItemsTest, RefusesBadDescriptionsAndHandles) {
    HMENU popup = Popup(1);
    MenuItemInfo noText = Text(nullptr, 1);
    MenuItemInfo markNoBitmap = Text("x", 2, MFT_MARKTEXT);
    EXPECT_EQ(MENU_ERR_BADITEM, mg_InsertMenuItem(popup, 0, TRUE, nullptr));
    EXPECT_EQ(MENU_ERR_BADITEM, mg_InsertMenuItem(popup, 0, TRUE, &noText));
    EXPECT_EQ(MENU_ERR_BADITEM, mg_InsertMenuItem(popup, 0, TRUE, &markNoBitmap));
    EXPECT_EQ(0u, mg_CreatePopupMenu(&noText));
    MenuItemInfo ok = Text("ok", 3);
    EXPECT_EQ(MENU_ERR_NOMENU, mg_InsertMenuItem(0, 0, TRUE, &ok));
    // Real, zeroed memory, so the handle check can read it and find no menu there.
    int junk[16] = {};
    EXPECT_EQ(MENU_ERR_NOTMENU, mg_InsertMenuItem(reinterpret_cast<HMENU>(junk), 0, TRUE, &ok));
    EXPECT_EQ(MENU_ERR_NOTMENU, mg_DestroyMenu(reinterpret_cast<HMENU>(junk)));
    // Destroying the null handle counts as success, unlike inserting into it.
    EXPECT_EQ(0, mg_DestroyMenu(0));

    // A stripped list takes no insertions and stays as it was.
    HMENU list = StripPopupHead(popup);
    // Stripping ends the popup handle's life as a menu; from here the item chain is reached, and
    // destroyed, through the returned list.
    EXPECT_EQ(0, mg_IsMenu(popup));
    ASSERT_EQ(MENU_NODE_ITEM, mg_IsMenu(list));
    EXPECT_EQ(MENU_ERR_NOMENU, mg_InsertMenuItem(list, 0, TRUE, &ok));
    EXPECT_EQ((std::vector<int>{10}), Ids(list));
    EXPECT_EQ(MENU_ERR_NOMENU, mg_RemoveMenu(list, 0, MF_BYPOSITION));
    EXPECT_EQ(0, mg_DestroyMenu(list));
    EXPECT_EQ(MENU_ERR_NOTMENU, mg_DestroyMenu(list));  // freed: not a menu any more
}

TEST_F(MenuItemsTest, SeparatorDropsSubMenuAndMarkTextDefaultsBitmap) {
    HMENU popup = Popup(0);
    HMENU sub = Popup(1);
    MenuItemInfo sep{};
    sep.type = MFT_SEPARATOR;
    sep.subMenu = sub;
    ASSERT_EQ(0, mg_InsertMenuItem(popup, 0, TRUE, &sep));
    // The separator never took the submenu, so destroying the popup leaves it alone and the test
    // destroys it itself.
    EXPECT_EQ(0u, mg_GetSubMenu(popup, 0));

    Bitmap mark{};
    MenuItemInfo marked = Text("marked", 7, MFT_MARKTEXT);
    marked.bmp1 = &mark;
    ASSERT_EQ(0, mg_InsertMenuItem(popup, 1, TRUE, &marked));
    MenuItemInfo got{};
    got.mask = MIIM_BITMAPS;
    // Only bmp1 was given, so both fields must come back as the same bitmap.
    ASSERT_EQ(0, mg_GetMenuItemInfo(popup, 7, FALSE, &got));
    EXPECT_EQ(&mark, got.bmp1);
    EXPECT_EQ(&mark, got.bmp2);
    EXPECT_EQ(MENU_ERR_BADITEM, mg_SetMenuItemBitmaps(popup, 7, 0, nullptr, nullptr, nullptr, nullptr));
    mg_DestroyMenu(popup);
    mg_DestroyMenu(sub);
}

TEST_F(MenuItemsTest, RemoveKeepsSubMenuDeleteFreesIt) {
    HMENU popup = Popup(0);
    HMENU sub1 = Popup(2), sub2 = Popup(2);
    MenuItemInfo a = Text("a", 1), b = Text("b", 2);
    a.subMenu = sub1;
    b.subMenu = sub2;
    mg_InsertMenuItem(popup, 0, TRUE, &a);
    mg_InsertMenuItem(popup, 1, TRUE, &b);
    // Id 1 is the item at position 0, so this detaches sub1 and moves the item holding sub2 from
    // position 1 to 0, where the delete below finds it.
    EXPECT_EQ(0, mg_RemoveMenu(popup, 1, 0));  // by id
    EXPECT_EQ(MENU_NODE_POPUP, mg_IsMenu(sub1));
    EXPECT_EQ(2, mg_GetMenuItemCount(sub1));
    EXPECT_EQ(0, mg_DeleteMenu(popup, 0, MF_BYPOSITION));
    EXPECT_EQ(0, mg_IsMenu(sub2));
    EXPECT_EQ(0, mg_GetMenuItemCount(popup));
    EXPECT_EQ(0, mg_RemoveMenu(popup, 5, MF_BYPOSITION));  // nothing there: unchanged
    mg_DestroyMenu(popup);
    mg_DestroyMenu(sub1);
}

TEST_F(MenuItemsTest, RadioItemsAndEnable) {
    HMENU popup = Popup(4);
    mg_EnableMenuItem(popup, 1, MF_BYPOSITION | MFS_DISABLED);
    ASSERT_EQ(0, mg_CheckMenuRadioItem(popup, 0, 2, 1, MF_BYPOSITION));
    MenuItemInfo info{};
    info.mask = MIIM_STATE | MIIM_TYPE;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(0, mg_GetMenuItemInfo(popup, i, TRUE, &info));
        EXPECT_EQ(i < 3, (info.type & MFT_RADIOCHECK) != 0) << i;
        // The whole state is compared, so the disabling of item 1 before the radio call must not
        // survive it. Item 3 lies outside the range 0 to 2 and keeps its plain type.
        EXPECT_EQ(i == 1 ? MFS_CHECKED : 0u, info.state) << i;
    }
    EXPECT_EQ(MENU_ERR_NOMENU, mg_CheckMenuRadioItem(popup, 9, 10, 9, MF_BYPOSITION));
    // The return value is the state before the change, here the check mark left by the radio call.
    EXPECT_EQ(MFS_CHECKED, mg_EnableMenuItem(popup, 1, MF_BYPOSITION | 1));
    EXPECT_EQ(MENU_ERR_NOTFOUND_ID, mg_EnableMenuItem(popup, 77, 0));
    mg_DestroyMenu(popup);
}

TEST_F(MenuItemsTest, ItemInfoTextCopiesAndReplacement) {
    HMENU popup = Popup(1);
    char buffer[8];
    // The filler shows which bytes the copy leaves alone: with cch 3 only "ite" is written and the
    // fourth byte stays 'z'.
    std::memset(buffer, 'z', sizeof buffer);
    MenuItemInfo info{};
    info.mask = MIIM_TYPE;
    info.typeData = buffer;
    info.cch = 3;
    ASSERT_EQ(0, mg_GetMenuItemInfo(popup, 0, TRUE, &info));
    EXPECT_EQ(std::string("itez"), std::string(buffer, 4));  // no terminator when full
    info.cch = sizeof buffer;
    mg_GetMenuItemInfo(popup, 0, TRUE, &info);
    EXPECT_STREQ("item", buffer);

    MenuItemInfo set = Text("longer text", 0);
    set.mask = MIIM_TYPE | MIIM_ID;
    set.id = 42;
    ASSERT_EQ(0, mg_SetMenuItemInfo(popup, 0, TRUE, &set));
    mg_GetMenuItemInfo(popup, 42, FALSE, &info);
    // The text is longer than the eight-byte buffer, so only the first seven characters are
    // compared, by length and without relying on a terminator.
    EXPECT_STREQ("longer ", std::string(buffer, 7).c_str());

    // A text type without text: refused, the old text released, an empty one kept.
    set.typeData = nullptr;
    EXPECT_EQ(MENU_ERR_BADITEM, mg_SetMenuItemInfo(popup, 42, FALSE, &set));
    mg_GetMenuItemInfo(popup, 42, FALSE, &info);
    EXPECT_STREQ("", buffer);
    // The description still lacks its text, yet the missing position is what gets reported.
    EXPECT_EQ(MENU_ERR_NOMENU, mg_SetMenuItemInfo(popup, 5, TRUE, &set));
    mg_DestroyMenu(popup);
}

TEST_F(MenuItemsTest, MenuBarHoldsItemsAndFreesThemWithSubMenus) {
    HMENU bar = mg_CreateMenu();
    ASSERT_EQ(MENU_NODE_BAR, mg_IsMenu(bar));
    HMENU sub = Popup(3);
    MenuItemInfo file = Text("File", 1);
    file.subMenu = sub;
    ASSERT_EQ(0, mg_InsertMenuItem(bar, 0, TRUE, &file));
    EXPECT_EQ(sub, mg_GetSubMenu(bar, 0));
    // For a popup this gives the first item behind the head; a bar has no such head and gives 0.
    EXPECT_EQ(MENU_NODE_ITEM, mg_IsMenu(GetPopupSubMenu(sub)));
    EXPECT_EQ(0u, GetPopupSubMenu(bar));
    EXPECT_EQ(0, mg_DestroyMenu(bar));
    // The submenu went with the bar, so it must not be destroyed again.
    EXPECT_EQ(0, mg_IsMenu(sub));
    HMENU other = mg_CreateMenu();
    EXPECT_EQ(0u, mg_SetMenu(0, other));  // not a main window
    mg_DestroyMenu(other);
}

}  // namespace
