// Popup menus on a running GUI: layout in rows and columns, drawing on the
// screen (checked pixel by pixel), and tracking with the mouse and the keys
// until the owner is told the chosen item.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "element_colors.h"
#include "heap.h"
#include "input_hook.h"
#include "menu.h"
#include "message_numbers.h"
#include "text.h"
#include "support/gui_window_support.h"
#include "toolkit/window/menu_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

// The popup as the screen shows it, for a look at the picture.
void SaveScreenPart(const char* path, const TrackMenuRecord& rec) {
    const GalSurface* s = g_ScreenSurface;
    const int bpp = s->format->BytesPerPixel;
    Bitmap part{};
    uint8_t* origin = s->pixels + static_cast<size_t>(rec.top) * s->pitch + static_cast<size_t>(rec.left) * bpp;
    if (InitBitmap(HDC_SCREEN, rec.right - rec.left, rec.bottom - rec.top, s->pitch, origin, &part))
        SaveBitmapToFile(HDC_SCREEN, &part, path);
}

LPARAM At(int x, int y) { return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x)); }

class MenuPopupTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        owner_ = NewPlainWindow("owner", {0, 0, 1920, 1080});
        ASSERT_NE(HWND_INVALID, owner_);
        Pump();
    }
    void TearDown() override {
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ENDTRACKMENU, 0, 0);
        Pump();
        DestroyAndCleanUp(owner_);
    }

    // Dispatches the owner's queue and keeps what the menus told it.
    std::vector<MessageRecord> Pump() {
        std::vector<MessageRecord> told;
        MessageRecord msg;
        for (int round = 0; round < 3; ++round) {
            while (mg_PeekMessage(&msg, owner_, 0, 0, PM_REMOVE)) {
                switch (msg.message) {
                    case MSG_COMMAND: case MSG_SYSCOMMAND: case MSG_ACTIVEMENU: case MSG_MENUCLOSED:
                    case MSG_DESKTOP_CLOSEMENU:
                        told.push_back(msg);
                        break;
                    default:
                        mg_DispatchMessage(&msg);
                }
            }
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_ACTIVE, 0, 0);
        }
        return told;
    }
    static std::vector<int> Commands(const std::vector<MessageRecord>& told, UINT message = MSG_COMMAND) {
        std::vector<int> ids;
        for (const MessageRecord& m : told)
            if (m.message == message) ids.push_back(static_cast<int>(m.wParam));
        return ids;
    }

    // A popup header with count items, ids 100, 101, ...; separators where asked.
    static HMENU BuildPopup(int count, uint32_t headerType = MFT_STRING, std::vector<int> separators = {}) {
        MenuItemInfo head{};
        head.type = headerType;
        head.typeData = const_cast<char*>("Title");
        HMENU popup = mg_CreatePopupMenu(&head);
        for (int i = 0; i < count; ++i) {
            static std::vector<std::string> texts;
            MenuItemInfo info{};
            info.id = 100 + i;
            const bool sep = std::find(separators.begin(), separators.end(), i) != separators.end();
            info.type = sep ? MFT_SEPARATOR : MFT_STRING;
            std::string text = "Item " + std::to_string(i);
            info.typeData = const_cast<char*>(text.c_str());
            EXPECT_EQ(0, mg_InsertMenuItem(popup, i, TRUE, &info));
        }
        return popup;
    }
    static void Send(UINT message, int x, int y) { mg_SendMessage(__mg_hwnd_desktop, message, 0, At(x, y)); }
    static void Key(int code) { mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, static_cast<WPARAM>(code), 0); }

    // The centre of an item's row in the open first popup.
    static Point RowCentre(HMENU popup, int position) {
        MenuItem* item = FindMenuItem(popup, position, true);
        PopupRowPlace place{};
        EXPECT_TRUE(g_MenuChain && FindPopupRow(g_MenuChain, item, &place));
        return {(place.row.left + place.row.right) / 2, (place.row.top + place.row.bottom) / 2};
    }

    HWND owner_ = HWND_INVALID;
};

TEST_F(MenuPopupTest, ColumnsFollowTheItemCount) {
    struct Case {
        int items;
        uint32_t headerType;
        int columns;
        int rows;
        bool longMenu;
    } cases[] = {
        {16, MFT_STRING, 1, 17, false},   {17, MFT_STRING, 2, 9, false},  {33, MFT_STRING, 3, 11, false},
        {20, MFT_LONGMENU, 1, 16, true}, {10, MFT_LONGMENU, 1, 11, false},
    };
    for (const Case& c : cases) {
        HMENU popup = BuildPopup(c.items, c.headerType);
        TrackMenuRecord rec{};
        rec.left = 100;
        rec.top = 100;
        rec.menu = popup;
        rec.barIndex = -1;
        CalcPopupMenuSize(&rec);
        EXPECT_EQ(c.columns, PopupColumns(&rec)) << c.items;
        EXPECT_EQ(c.rows, g_PopupRowCount) << c.items;
        EXPECT_EQ(c.longMenu, IsLongMenu(&rec)) << c.items;
        EXPECT_EQ(c.longMenu, (ItemOf(popup)->type & MFT_LONGMENU) != 0) << c.items;
        mg_DestroyMenu(popup);
    }
}

// A text with a mark picture starts two mark columns in and is cut at the
// row's width less twice that: the row is made wide enough for the text.
TEST_F(MenuPopupTest, MarkTextRowsHoldTheirWholeText) {
    for (uint32_t side : {16u, 40u}) {
        SCOPED_TRACE(side);
        Bitmap mark{};
        mark.bmWidth = side;
        mark.bmHeight = side;
        MenuItemInfo head{};
        head.typeData = const_cast<char*>("Title");
        HMENU popup = mg_CreatePopupMenu(&head);
        MenuItemInfo info{};
        info.type = MFT_MARKTEXT;
        info.id = 100;
        info.bmp1 = &mark;
        const char* text = "16 Windows";
        info.typeData = const_cast<char*>(text);
        ASSERT_EQ(0, mg_InsertMenuItem(popup, 0, TRUE, &info));
        HMENU list = StripPopupHead(popup);
        TrackMenuRecord rec{};
        rec.left = 100;
        rec.top = 100;
        rec.menu = list;
        rec.barIndex = -1;
        CalcPopupMenuSize(&rec);
        PopupRowPlace place{};
        ASSERT_TRUE(FindPopupRow(&rec, ItemOf(list), &place));
        const PopupMetrics m = GetPopupMetrics();
        const int e = std::max(m.markColumn, static_cast<int>(side));
        LogFont* old = SelectMenuFont(HDC_SCREEN);
        Size size{};
        GetTextExtent(HDC_SCREEN, text, static_cast<int>(std::strlen(text)), &size);
        SelectFont(HDC_SCREEN, old);
        EXPECT_GE((place.column.right - place.column.left) - 4 * e - m.leftMargin, size.cx);
        mg_DestroyMenu(list);
    }
}

TEST_F(MenuPopupTest, PlacedInsideTheOutputAndAboveThePointWithBottomAlign) {
    HMENU popup = BuildPopup(4);
    TrackMenuRecord rec{};
    rec.left = 1915;
    rec.top = 301;
    rec.menu = popup;
    CalcPopupMenuSize(&rec);
    EXPECT_EQ(1920, rec.right);
    EXPECT_GT(rec.right - rec.left, 20);
    EXPECT_EQ(300, rec.top);  // rounded down to even

    TrackMenuRecord above{};
    above.left = 500;
    above.top = 701;
    above.menu = popup;
    above.flags = TPM_BOTTOMALIGN;
    CalcPopupMenuSize(&above);
    EXPECT_EQ(700, above.bottom);  // 701 - 1, even
    EXPECT_EQ(500, above.left);
    mg_DestroyMenu(popup);
}

TEST_F(MenuPopupTest, TwoColumnPopupIsDrawnWithFrameDividerSeparatorAndHilite) {
    HMENU popup = BuildPopup(20, MFT_STRING, {3});
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 400, 200, owner_));
    ASSERT_NE(nullptr, g_MenuChain);
    const TrackMenuRecord rec = *g_MenuChain;
    EXPECT_EQ(2, PopupColumns(&rec));
    const PopupMetrics m = GetPopupMetrics();

    // Hilite item 5 (second column starts at item 10).
    const Point p5 = RowCentre(popup, 5);
    Send(MSG_MOUSEMOVE, p5.x, p5.y);
    SaveScreenPart("menu_popup_two_columns.png", rec);

    // Inside the frame, away from text: the popup's background.
    EXPECT_EQ(WinElementColors[WEC_BKC_MENUITEM_NORMAL], ScreenAt(rec.left + m.border + 1, (rec.top + rec.bottom) / 2));
    // The frame's outer ring and the column divider.
    EXPECT_EQ(WinElementColors[WEC_WEC_FRAME_BORDER], ScreenAt((rec.left + rec.right) / 2 - 40, rec.top));
    EXPECT_EQ(WinElementColors[WEC_WEC_FRAME_BORDER], ScreenAt(rec.left + (rec.right - rec.left) / 2, rec.top + 60));
    // The separator's two lines across its row.
    PopupRowPlace sep{};
    ASSERT_TRUE(FindPopupRow(g_MenuChain, FindMenuItem(popup, 3, true), &sep));
    const int sy = sep.row.top + (sep.row.bottom - sep.row.top) / 2 - m.interItemY + 1;
    const int sx = sep.column.left + m.leftMargin + 5;
    EXPECT_EQ(WinElementColors[WEC_WEC_FRAME_MENUITEM_HILITE], ScreenAt(sx, sy));
    EXPECT_EQ(WinElementColors[WEC_WEC_FRAME_MENUITEM_NORMAL], ScreenAt(sx, sy + 1));
    // The hilited row no longer shows the plain background at its left part,
    // an unhilited one does.
    PopupRowPlace row5{}, row6{};
    ASSERT_TRUE(FindPopupRow(g_MenuChain, FindMenuItem(popup, 5, true), &row5));
    ASSERT_TRUE(FindPopupRow(g_MenuChain, FindMenuItem(popup, 6, true), &row6));
    const int hx = row5.column.left + m.markColumn / 4 + m.leftMargin + 2;
    EXPECT_NE(WinElementColors[WEC_BKC_MENUITEM_NORMAL], ScreenAt(hx, row5.row.top + m.interItemY + 2));
    EXPECT_EQ(WinElementColors[WEC_BKC_MENUITEM_NORMAL], ScreenAt(hx, row6.row.top + m.interItemY + 2));
    EXPECT_EQ(0u, MFS_HILITE & FindMenuItem(popup, 6, true)->state);
    EXPECT_NE(0u, MFS_HILITE & FindMenuItem(popup, 5, true)->state);
    // Item 12 sits in the second column.
    PopupRowPlace row12{};
    ASSERT_TRUE(FindPopupRow(g_MenuChain, FindMenuItem(popup, 12, true), &row12));
    EXPECT_GT(row12.column.left, rec.left + (rec.right - rec.left) / 2);

    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ENDTRACKMENU, 0, 0);
    EXPECT_EQ(nullptr, g_MenuChain);
    mg_DestroyMenu(popup);
}

TEST_F(MenuPopupTest, MouseReleaseOnAnItemTellsTheOwnerOnce) {
    HMENU popup = BuildPopup(6, MFT_STRING, {2});
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 300, owner_));
    Pump();
    const Point sepPt = RowCentre(popup, 2), p4 = RowCentre(popup, 4);
    // A right release and a release on a separator choose nothing.
    Send(MSG_MOUSEMOVE, p4.x, p4.y);
    Send(MSG_RBUTTONUP, p4.x, p4.y);
    Send(MSG_MOUSEMOVE, sepPt.x, sepPt.y);
    Send(MSG_LBUTTONUP, sepPt.x, sepPt.y);
    ASSERT_NE(nullptr, g_MenuChain);
    EXPECT_TRUE(Commands(Pump()).empty());

    Send(MSG_MOUSEMOVE, p4.x, p4.y);
    Send(MSG_LBUTTONDOWN, p4.x, p4.y);
    Send(MSG_LBUTTONUP, p4.x, p4.y);
    EXPECT_EQ(nullptr, g_MenuChain);
    std::vector<MessageRecord> told = Pump();
    EXPECT_EQ(std::vector<int>{104}, Commands(told));
    // Tracking end, the popup's close, the command, then the posted close.
    ASSERT_GE(told.size(), 4u);
    EXPECT_EQ(static_cast<UINT>(MSG_ACTIVEMENU), told.front().message);
    EXPECT_EQ(static_cast<UINT>(MSG_MENUCLOSED), told.back().message);
    mg_DestroyMenu(popup);
}

// The pointer over the menu is the menu's: the window under it gets neither
// the moves (a live-view window would show its camera bar under the menu)
// nor the release that chose an item.
TEST_F(MenuPopupTest, TheReleaseThatChoosesDoesNotReachTheWindowBelow) {
    HMENU popup = BuildPopup(4);
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 300, owner_));
    Pump();
    const Point p1 = RowCentre(popup, 1);
    EXPECT_EQ(0, PopupMenuTrackProc(g_MenuChain, MSG_MOUSEMOVE, static_cast<WPARAM>(p1.x), p1.y))
        << "a move over the menu is the menu's";
    Send(MSG_LBUTTONDOWN, p1.x, p1.y);
    EXPECT_EQ(0, PopupMenuTrackProc(g_MenuChain, MSG_LBUTTONUP, static_cast<WPARAM>(p1.x), p1.y))
        << "the release is taken";
    EXPECT_EQ(nullptr, g_MenuChain);
    EXPECT_EQ(std::vector<int>{101}, Commands(Pump()));
    // Outside the menu a move and a release go on to the windows as usual.
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 300, owner_));
    EXPECT_EQ(1, PopupMenuTrackProc(g_MenuChain, MSG_MOUSEMOVE, 5, 5));
    EXPECT_EQ(1, PopupMenuTrackProc(g_MenuChain, MSG_LBUTTONUP, 5, 5));
    mg_DestroyMenu(popup);
}

// Another thread asks for the open menu while presses outside it end it on
// the desktop's thread, over and over, so that the two meet (a run under
// the thread sanitizer tells of any access to the chain left unguarded).
TEST_F(MenuPopupTest, TheOpenMenuIsAskedForWhilePressesEndIt) {
    HMENU popup = BuildPopup(3);
    std::atomic<bool> done{false};
    std::atomic<int> seen{0};
    std::thread asker([&] {
        while (!done.load()) {
            if (GetMenuPopup() == popup) seen++;
            IsMenuPopup(g_CurOutput);
        }
    });
    for (int round = 0; round < 300; ++round) {
        ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 300, owner_));
        Send(MSG_LBUTTONDOWN, 5, 5);
        Send(MSG_LBUTTONUP, 5, 5);
        Pump();
    }
    done = true;
    asker.join();
    EXPECT_EQ(HMENU{0}, GetMenuPopup());
    mg_DestroyMenu(popup);
}

TEST_F(MenuPopupTest, KeysMoveOverSeparatorsWrapAndChoose) {
    HMENU popup = BuildPopup(4, MFT_STRING, {1});
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, TPM_SYSCMD | TPM_DESTROY, 300, 300, owner_));
    Key(103);  // Up without a hilite: nothing
    EXPECT_EQ(nullptr, g_MenuChain->hilited);
    Key(108);  // Down: the first item
    EXPECT_EQ(100, g_MenuChain->hilited->id);
    Key(108);  // skips the separator
    EXPECT_EQ(102, g_MenuChain->hilited->id);
    Key(108);
    Key(108);  // wraps round
    EXPECT_EQ(100, g_MenuChain->hilited->id);
    Key(103);  // and back to the last
    EXPECT_EQ(103, g_MenuChain->hilited->id);
    Key(28);   // Enter chooses it
    EXPECT_EQ(nullptr, g_MenuChain);
    EXPECT_EQ(std::vector<int>{103}, Commands(Pump(), MSG_SYSCOMMAND));
    EXPECT_EQ(0, mg_IsMenu(popup));  // destroyed with the chain
}

TEST_F(MenuPopupTest, SubPopupsOpenOnHoverAndCloseWithEscOrAnotherItem) {
    HMENU sub = BuildPopup(3);
    HMENU popup = BuildPopup(3);
    MenuItemInfo info{};
    info.mask = MIIM_SUBMENU;
    info.subMenu = sub;
    ASSERT_EQ(0, mg_SetMenuItemInfo(popup, 1, TRUE, &info));
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 300, owner_));
    const Point p1 = RowCentre(popup, 1), p0 = RowCentre(popup, 0);
    Send(MSG_MOUSEMOVE, p1.x, p1.y);
    ASSERT_NE(nullptr, g_MenuChain->child);
    EXPECT_EQ(g_MenuChain->right, g_MenuChain->child->left);
    Send(MSG_MOUSEMOVE, p0.x, p0.y);  // another item of the parent closes it
    EXPECT_EQ(nullptr, g_MenuChain->child);
    Send(MSG_MOUSEMOVE, p1.x, p1.y);
    ASSERT_NE(nullptr, g_MenuChain->child);
    Key(1);  // Esc closes only the sub-popup
    ASSERT_NE(nullptr, g_MenuChain);
    EXPECT_EQ(nullptr, g_MenuChain->child);
    // A press outside ends tracking and goes on to the window under it.
    Send(MSG_RBUTTONDOWN, 1500, 900);
    EXPECT_EQ(nullptr, g_MenuChain);
    EXPECT_TRUE(Commands(Pump()).empty());
    mg_DestroyMenu(popup);
}

}  // namespace

namespace {

TEST_F(MenuPopupTest, BackOnTheOpeningItemTheSubPopupStaysOpenWithItsHiliteOut) {
    HMENU sub = BuildPopup(3);
    HMENU popup = BuildPopup(3);
    MenuItemInfo info{};
    info.mask = MIIM_SUBMENU;
    info.subMenu = sub;
    ASSERT_EQ(0, mg_SetMenuItemInfo(popup, 1, TRUE, &info));
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 300, owner_));
    const Point p1 = RowCentre(popup, 1);
    Send(MSG_MOUSEMOVE, p1.x, p1.y);
    TrackMenuRecord* child = g_MenuChain->child;
    ASSERT_NE(nullptr, child);
    MenuItem* subItem = FindMenuItem(sub, 0, true);
    PopupRowPlace place{};
    ASSERT_TRUE(FindPopupRow(child, subItem, &place));
    Send(MSG_MOUSEMOVE, (place.row.left + place.row.right) / 2, (place.row.top + place.row.bottom) / 2);
    ASSERT_EQ(subItem, child->hilited);
    Send(MSG_MOUSEMOVE, p1.x, p1.y);  // back on the item that opened it
    ASSERT_EQ(child, g_MenuChain->child);
    EXPECT_EQ(nullptr, child->hilited);
    EXPECT_EQ(0u, subItem->state & MFS_HILITE);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ENDTRACKMENU, 0, 0);
    mg_DestroyMenu(popup);
}

TEST_F(MenuPopupTest, MenuBarItemsSitInARowAndOpenTheirPopups) {
    HMENU bar = mg_CreateMenu();
    HMENU sub = BuildPopup(3);
    MenuItemInfo file{}, sep{}, plain{};
    file.typeData = const_cast<char*>("File");
    file.subMenu = sub;
    sep.type = MFT_SEPARATOR;
    plain.typeData = const_cast<char*>("Help");
    mg_InsertMenuItem(bar, 0, TRUE, &file);
    mg_InsertMenuItem(bar, 1, TRUE, &sep);
    mg_InsertMenuItem(bar, 2, TRUE, &plain);
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE | STYLE_CAPTION | STYLE_BORDER;
    info.spCaption = "bar";
    info.hMenu = bar;
    info.MainWindowProc = PlainProc;
    info.lx = 200;
    info.ty = 200;
    info.rx = 800;
    info.by = 600;
    HWND hwnd = CreateMainWindow(&info);
    ASSERT_NE(HWND_INVALID, hwnd);
    ASSERT_EQ(bar, mg_GetMenu(hwnd));
    Pump();

    const WindowRecord* w = WinRecord(hwnd);
    Rect r0{}, r1{}, r2{};
    ASSERT_NE(nullptr, GetMenuBarItemRect(hwnd, 0, &r0));
    ASSERT_NE(nullptr, GetMenuBarItemRect(hwnd, 1, &r1));
    ASSERT_NE(nullptr, GetMenuBarItemRect(hwnd, 2, &r2));
    EXPECT_EQ(nullptr, GetMenuBarItemRect(hwnd, 3, nullptr));
    EXPECT_EQ(w->rcClient.left - w->rcWindow.left + WinMainMetrics[WMM_MENUBAROFFX], r0.left);
    EXPECT_EQ(r0.right + 1 + WinMainMetrics[WMM_INTERMENUITEMX], r1.left);
    EXPECT_EQ(w->rcClient.top - w->rcWindow.top - 1, r0.bottom);
    EXPECT_EQ(1, HiliteMenuBarItem(hwnd, 1, 1));  // a separator is left alone
    EXPECT_EQ(0, HiliteMenuBarItem(hwnd, 7, 1));

    // Hit tests in screen coordinates; the gap between items hits nothing.
    const int sy = w->rcWindow.top + (r0.top + r0.bottom) / 2;
    EXPECT_EQ(0, MenuBarHitTest(hwnd, w->rcWindow.left + r0.left + 1, sy));
    EXPECT_EQ(-1, MenuBarHitTest(hwnd, w->rcWindow.left + r1.left - 1, sy));

    EXPECT_EQ(MENU_ERR_NOTMENU, TrackMenuBar(hwnd, 2));  // no sub-menu
    EXPECT_EQ(nullptr, g_MenuChain);
    ASSERT_EQ(0, TrackMenuBar(hwnd, 0));
    ASSERT_NE(nullptr, g_MenuChain);
    EXPECT_EQ(sub, g_MenuChain->menu);
    EXPECT_EQ(bar, g_MenuChain->menuBar);
    EXPECT_EQ((w->rcWindow.top + r0.bottom) / 2 * 2, g_MenuChain->top);  // even
    Key(108);
    Key(28);
    EXPECT_EQ(nullptr, g_MenuChain);
    MessageRecord msg;
    std::vector<int> commands;
    for (int round = 0; round < 3; ++round) {
        while (mg_PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE))
            if (msg.message == MSG_COMMAND) commands.push_back(static_cast<int>(msg.wParam));
            else mg_DispatchMessage(&msg);
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_ACTIVE, 0, 0);
    }
    EXPECT_EQ(std::vector<int>{100}, commands);
    DestroyAndCleanUp(hwnd);  // frees the bar with its popups
    EXPECT_EQ(0, mg_IsMenu(sub));
}

}  // namespace

namespace {

TEST_F(MenuPopupTest, LongMenuScrollsByWheelArrowAndThumbWithoutEndingTracking) {
    HMENU popup = BuildPopup(40, MFT_LONGMENU);
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 100, owner_));
    ASSERT_TRUE(g_MenuChain && IsLongMenu(g_MenuChain));
    const TrackMenuRecord rec = *g_MenuChain;
    const PopupMetrics m = GetPopupMetrics();
    LongMenuScrollState& s = g_LongMenuScroll;
    EXPECT_EQ(40, s.count);
    EXPECT_EQ(0, s.first);
    EXPECT_GT(s.thumbLength, 24);
    // Every item can be brought into view: the last row shows the last item.
    EXPECT_EQ(40 + 1 - LONG_MENU_ROWS, s.maxFirst);

    const int barX = rec.right - m.border - m.scrollWidth / 2;
    Send(MSG_WHEELBACK, (rec.left + rec.right) / 2, (rec.top + rec.bottom) / 2);
    EXPECT_EQ(1, s.first);
    EXPECT_EQ(s.step, s.thumbOffset);
    // The down arrow scrolls one line. The desktop's input tick (every
    // 300 ms without input) repeats a held arrow, and these presses do not
    // pass the input collection that would put the tick off: a press a tick
    // falls into (a slow run) scrolls more and is undone by the wheel, and
    // the arrow pressed again.
    for (int attempt = 0; attempt < 5 && s.first != 2; ++attempt) {
        for (int extra = s.first - 1; extra > 0; --extra)
            Send(MSG_WHEELFORWARD, (rec.left + rec.right) / 2, (rec.top + rec.bottom) / 2);
        ASSERT_EQ(1, s.first);
        Send(MSG_LBUTTONDOWN, barX, rec.bottom - m.border - 2);
        Send(MSG_LBUTTONUP, barX, rec.bottom - m.border - 2);
        ASSERT_GE(s.first, 2);
    }
    EXPECT_EQ(2, s.first);
    ASSERT_NE(nullptr, g_MenuChain);

    // A thumb drag moves the list by the rounded number of steps: 1.5 steps
    // give two items, a little less one.
    const int thumbY = rec.top + m.border + m.arrowHeight + s.thumbOffset + s.thumbLength / 2;
    const int drag = s.step % 2 ? s.step * 3 / 2 + 1 : s.step * 3 / 2;
    Send(MSG_LBUTTONDOWN, barX, thumbY);
    Send(MSG_MOUSEMOVE, barX, thumbY + drag);
    Send(MSG_LBUTTONUP, barX, thumbY + drag);
    EXPECT_EQ(4, s.first);
    const int thumbY2 = rec.top + m.border + m.arrowHeight + s.thumbOffset + s.thumbLength / 2;
    Send(MSG_LBUTTONDOWN, barX, thumbY2);
    Send(MSG_LBUTTONUP, barX, thumbY2 + drag - 2);
    EXPECT_EQ(5, s.first);
    ASSERT_NE(nullptr, g_MenuChain);

    // The row under the pointer stands for the item it shows.
    const Point p = RowCentre(popup, 10);
    Send(MSG_MOUSEMOVE, p.x, p.y);
    Send(MSG_LBUTTONUP, p.x, p.y);
    EXPECT_EQ(std::vector<int>{110}, Commands(Pump()));
    mg_DestroyMenu(popup);
}

TEST_F(MenuPopupTest, TallPopupScrollsThroughItsStripsAndStillChooses) {
    Bitmap tall{};
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 120, 100, 0, nullptr, &tall));
    HMENU popup = BuildPopup(0);
    for (int i = 0; i < 12; ++i) {  // 1200 pixels of rows on a 1080-line output
        MenuItemInfo info{};
        info.id = 100 + i;
        info.type = MFT_BITMAP;
        info.typeData = &tall;
        ASSERT_EQ(0, mg_InsertMenuItem(popup, i, TRUE, &info));
    }
    ASSERT_EQ(0, mg_TrackPopupMenu(popup, 0, 300, 0, owner_));
    Pump();
    TrackMenuRecord* rec = g_MenuChain;
    ASSERT_NE(nullptr, rec);
    ASSERT_EQ(1, rec->hiddenBelow);
    EXPECT_EQ(0, rec->hiddenAbove);
    auto centre = [](const Rect& rc) { return Point{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; };
    MenuItem* item0 = FindMenuItem(popup, 0, true);
    MenuItem* item1 = FindMenuItem(popup, 1, true);
    // Down through the bottom strip: one row per move; the top strip shows.
    Point down = centre(rec->bottomStrip);
    Send(MSG_MOUSEMOVE, down.x, down.y);
    EXPECT_EQ(1, rec->hiddenAbove);
    EXPECT_EQ(item0, rec->firstShown);
    ASSERT_GT(rec->topStrip.bottom, rec->topStrip.top);
    Send(MSG_MOUSEMOVE, down.x, down.y + 1);
    EXPECT_EQ(item1, rec->firstShown);
    PopupRowPlace place{};
    EXPECT_FALSE(FindPopupRow(rec, item0, &place));  // scrolled out above
    ASSERT_TRUE(FindPopupRow(rec, item1, &place));
    EXPECT_EQ(rec->topStrip.bottom, place.row.top);
    // Back up through the top strip, to the plain drawing at the first row.
    const Point up = centre(rec->topStrip);
    Send(MSG_MOUSEMOVE, up.x, up.y);
    EXPECT_EQ(item0, rec->firstShown);
    Send(MSG_MOUSEMOVE, up.x, up.y + 1);
    EXPECT_EQ(0, rec->hiddenAbove);
    EXPECT_EQ(1, rec->hiddenBelow);
    // Scrolled again, the rows as drawn still choose their items.
    down = centre(rec->bottomStrip);
    Send(MSG_MOUSEMOVE, down.x, down.y);
    Send(MSG_MOUSEMOVE, down.x, down.y + 1);
    ASSERT_TRUE(FindPopupRow(rec, item1, &place));
    const Point p1 = centre(place.row);
    Send(MSG_MOUSEMOVE, p1.x, p1.y);
    Send(MSG_LBUTTONDOWN, p1.x, p1.y);
    Send(MSG_LBUTTONUP, p1.x, p1.y);
    EXPECT_EQ(nullptr, g_MenuChain);
    EXPECT_EQ(std::vector<int>{101}, Commands(Pump()));
    mg_DestroyMenu(popup);
    UnloadBitmap(&tall);
}

TEST_F(MenuPopupTest, SystemMenuBoxAndCaptionRightReleaseTrackTheSystemMenu) {
    HMENU sys = BuildPopup(3);
    WinRecord(owner_)->sysMenu = sys;  // the window frees it when destroyed
    struct {
        UINT down, up;
        WPARAM code;
    } const cases[] = {{MSG_NCLBUTTONDOWN, MSG_NCLBUTTONUP, HT_ICON}, {0, 18, HT_CAPTION}};
    for (const auto& c : cases) {
        if (c.down) mg_SendMessage(owner_, c.down, c.code, At(40, 10));
        mg_SendMessage(owner_, c.up, c.code, At(40, 10));
        ASSERT_NE(nullptr, g_MenuChain);
        EXPECT_EQ(sys, g_MenuChain->menu);
        EXPECT_TRUE(g_MenuChain->flags & TPM_SYSCMD);
        const Point p1 = RowCentre(sys, 1);
        Send(MSG_MOUSEMOVE, p1.x, p1.y);
        Send(MSG_LBUTTONUP, p1.x, p1.y);
        EXPECT_EQ(std::vector<int>{101}, Commands(Pump(), MSG_SYSCOMMAND));
    }
    // A release on the box without its press opens nothing.
    mg_SendMessage(owner_, MSG_NCLBUTTONUP, HT_ICON, At(40, 10));
    EXPECT_EQ(nullptr, g_MenuChain);
}

}  // namespace
