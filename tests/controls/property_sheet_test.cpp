// The property sheet: adding pages and their messages, switching pages by
// index, click and key, hidden tabs, removal, broadcast and tab widths.
#include "property_sheet.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap.h"
#include "button.h"
#include "dc.h"
#include "dialog.h"
#include "font.h"
#include "message.h"
#include "page_proc.h"
#include "support/gui_window_support.h"
#include "text.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

LRESULT PlainMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// What the pages were told, in order: "init 3", "shown 2", "hidden 0" ...
std::vector<std::string> g_pageLog;
int g_answerBroadcast = -1;  // the page index that answers PROPSHEET_BROADCAST

int PageIndex(HWND page) {
    return static_cast<int>(mg_SendMessage(WinRecord(page)->parent, PROPSHEET_GETPAGEINDEX, page, 0));
}

// Whether each answer dying pages got when they asked their sheet for its
// active page and its first page was none or a live page (noted while the
// flag is set).
bool g_askWhileDying = false;
std::vector<bool> g_dyingAnswers;

LRESULT TestPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_DESTROY:
            if (g_askWhileDying) {
                const HWND sheet = WinRecord(page)->parent;
                for (const UINT ask : {PROPSHEET_GETACTIVEPAGE, PROPSHEET_GETPAGE}) {
                    const auto answer = static_cast<HWND>(mg_SendMessage(sheet, ask, 0, 0));
                    g_dyingAnswers.push_back(answer == HWND_INVALID || mg_IsWindow(answer));
                }
            }
            return DefaultPageProc(page, message, wParam, lParam);
        case MSG_INITPAGE:
            g_pageLog.push_back("init " + std::to_string(lParam));
            return 0;
        case MSG_SHOWPAGE:
            g_pageLog.push_back((lParam == PAGE_SHOWN ? "shown " : "hidden ") + std::to_string(PageIndex(page)));
            return 0;
        case MSG_PAGE_COMMAND:
            return PageIndex(page) == g_answerBroadcast ? 1 : 0;
        default:
            return DefaultPageProc(page, message, wParam, lParam);
    }
}

std::vector<int> g_activeChanges;
void RecordSheet(HWND, int, int code, DWORD_PTR) { g_activeChanges.push_back(code); }

class PropSheetTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "sheet";
        info.MainWindowProc = PlainMainProc;
        info.lx = 100, info.ty = 100, info.rx = 900, info.by = 700;
        main_ = CreateMainWindow(&info);
        ASSERT_NE(main_, HWND_INVALID);
        g_pageLog.clear();
        g_activeChanges.clear();
        g_answerBroadcast = -1;
    }
    void TearDown() override {
        Pump();
        ASSERT_EQ(DestroyMainWindow(main_), 1);
        MainWindowThreadCleanup(main_);
    }
    HWND Sheet(DWORD style, int width = 600, int height = 400) {
        HWND s = mg_CreateWindowEx("propsheet", "", STYLE_VISIBLE | style, 0, 50, 10, 10, width, height, main_, 0);
        EXPECT_NE(s, HWND_INVALID);
        SetNotificationCallback(s, RecordSheet);
        return s;
    }
    LRESULT Add(HWND sheet, int index, const char* title = "Page", HICON icon = 0) {
        controls_[0] = CtrlTemplate{"button", STYLE_VISIBLE | WS_TABSTOP, 10, 10, 100, 30, 1, "OK", 0, 0};
        controls_[1] = CtrlTemplate{"button", STYLE_VISIBLE | WS_TABSTOP, 120, 10, 100, 30, 2, "Cancel", 0, 0};
        DialogTemplate t{};
        t.caption = title;
        t.controlnr = 2;
        t.controls = controls_;
        t.dwAddData = static_cast<DWORD_PTR>(index);
        t.hIcon = icon;
        return mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&t), reinterpret_cast<LPARAM>(TestPageProc));
    }
    void Pump() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    HWND Page(HWND sheet, int i) { return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, i, 0)); }
    bool Shown(HWND sheet, int i) { return GetWindowStyle(Page(sheet, i)) & STYLE_VISIBLE; }
    HWND main_ = HWND_INVALID;
    CtrlTemplate controls_[2];
};

TEST_F(PropSheetTest, EightPagesWithoutTabsSwitchByIndex) {
    HWND sheet = Sheet(PSS_NOTAB);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Add(sheet, i), i);
    // Each add made the new page active and notified.
    EXPECT_EQ(g_activeChanges.size(), 8u);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 7);
    EXPECT_EQ(g_pageLog.size(), 8u);  // the inits, nothing shown yet
    EXPECT_EQ(g_pageLog[3], "init 3");
    EXPECT_TRUE(Shown(sheet, 7));
    EXPECT_FALSE(Shown(sheet, 6));
    // The pages fill the sheet.
    Rect rc;
    mg_GetWindowRect(Page(sheet, 0), &rc);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right - rc.left, 600);
    EXPECT_EQ(rc.bottom - rc.top, 400);

    g_pageLog.clear();
    g_activeChanges.clear();
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0), 0);
    EXPECT_EQ(g_pageLog, (std::vector<std::string>{"hidden 7", "shown 0"}));
    EXPECT_EQ(g_activeChanges, (std::vector<int>{PROPSHEET_N_ACTIVECHANGED}));
    EXPECT_TRUE(Shown(sheet, 0));
    EXPECT_FALSE(Shown(sheet, 7));
    EXPECT_EQ(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0)), Page(sheet, 0));
    // The page's first navigable control has the focus; a search from no
    // control looks at the first child last.
    EXPECT_EQ(GetFocusChild(Page(sheet, 0)), mg_GetDlgItem(Page(sheet, 0), 2));
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETPAGEINDEX, Page(sheet, 5), 0), 5);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 8, 0), -1);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 8, 0), -1);
}

// Put in front quietly, a page is shown and the one before hidden as by
// the next-page key: the pages are told nothing, the sheet's owner is.
// A page's icon word names a system bitmap by index; a word past the
// bitmaps (an icon handle, whose low half may look like an index) is none.
TEST_F(PropSheetTest, TheIconWordIsASystemBitmapIndexOrNone) {
    HWND sheet = Sheet(0);
    const HICON icons[] = {3, (HICON{1} << 32) | 3, SYSBMP_NUMBER};
    for (HICON icon : icons) Add(sheet, 0, "Page", icon);
    std::vector<int> indexes;
    for (PropSheetPage* p = reinterpret_cast<PropSheetData*>(WinRecord(sheet)->addData2)->head; p; p = p->next)
        indexes.push_back(p->iconIndex);
    EXPECT_EQ(indexes, (std::vector<int>{3, 0, 0}));
}

TEST_F(PropSheetTest, AQuietSwitchTellsThePagesNothing) {
    HWND sheet = Sheet(PSS_NOTAB);
    for (int i = 0; i < 3; ++i) Add(sheet, i);
    g_pageLog.clear();
    g_activeChanges.clear();
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, PROPSHEET_QUIETLY), 0);
    EXPECT_TRUE(g_pageLog.empty());
    EXPECT_EQ(g_activeChanges, (std::vector<int>{PROPSHEET_N_ACTIVECHANGED}));
    EXPECT_TRUE(Shown(sheet, 0));
    EXPECT_FALSE(Shown(sheet, 2));
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 3, PROPSHEET_QUIETLY), -1);
    // A later show of the page in front tells it alone.
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0), 0);
    EXPECT_EQ(g_pageLog, (std::vector<std::string>{"shown 0"}));
}

TEST_F(PropSheetTest, HiddenTabsBroadcastAndRemoval) {
    HWND sheet = Sheet(0);
    for (int i = 0; i < 3; ++i) Add(sheet, i);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SHOWTAB, 1, 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SHOWTAB, 1, 0), -1);  // already hidden
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 1, 0), -1);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 2);
    // Hiding the active last page makes the first page active.
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SHOWTAB, 2, 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SHOWTAB, 1, 1), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SHOWTAB, 1, 5), -1);

    g_answerBroadcast = 1;
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_BROADCAST, 1, 2), 2);
    g_answerBroadcast = -1;
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_BROADCAST, 1, 2), 0);

    char title[16];
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETTITLE, 0, reinterpret_cast<LPARAM>("Network")), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETTITLELEN, 0, 0), 7);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETTITLE, 0, reinterpret_cast<LPARAM>(title)), 0);
    EXPECT_STREQ(title, "Network");

    // Removing the active page of a fixed row activates the first one and notifies.
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 1, 0);
    g_activeChanges.clear();
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_REMOVEPAGE, 1, 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETPAGECOUNT, 0, 0), 2);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
    EXPECT_EQ(g_activeChanges.size(), 1u);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_REMOVEPAGE, 5, 0), -1);
}

// A sheet destroyed with its pages: a page that asks the sheet while it
// goes (its windows' erases do) is answered with pages still alive, never
// with one already freed.
TEST_F(PropSheetTest, APageGoingWithItsSheetIsAnsweredWithLivePagesOnly) {
    HWND sheet = Sheet(0);
    for (int i = 0; i < 3; ++i) Add(sheet, i);
    g_dyingAnswers.clear();
    g_askWhileDying = true;
    mg_DestroyWindow(sheet);
    g_askWhileDying = false;
    EXPECT_EQ(g_dyingAnswers, std::vector<bool>(6, true));
}

TEST_F(PropSheetTest, ScrollingRowActivatesOnlyOnRequest) {
    HWND sheet = Sheet(PSS_SCROLLABLE);
    for (int i = 0; i < 3; ++i) Add(sheet, i, "A rather long page title");
    EXPECT_TRUE(g_activeChanges.empty());
    EXPECT_FALSE(Shown(sheet, 0));
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 1, 0);
    g_activeChanges.clear();
    // Removing the active page of a scrolling row activates its neighbour silently.
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_REMOVEPAGE, 1, 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 1);
    EXPECT_TRUE(g_activeChanges.empty());
}

TEST_F(PropSheetTest, ATabBitmapWidensItsTabWithinTheScrollingRowsRoom) {
    HWND sheet = Sheet(PSS_SCROLLABLE, 200, 200);
    Add(sheet, 0, "A page title far too long for a sheet two hundred pixels wide");
    Add(sheet, 1, "B");
    auto* d = reinterpret_cast<PropSheetData*>(WinRecord(sheet)->addData2);
    PropSheetPage* wide = d->head;
    PropSheetPage* narrow = wide->next;
    const int room = wide->width;  // already cut to the room between the arrows
    const int small = narrow->width;
    Bitmap bmp{};
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 50, 10, 0, nullptr, &bmp));
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETTABBITMAP, reinterpret_cast<WPARAM>(&bmp), 0), 0);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETTABBITMAP, reinterpret_cast<WPARAM>(&bmp), 1), 0);
    EXPECT_EQ(wide->width, room);
    EXPECT_EQ(narrow->width, small + 52);
    mg_DestroyWindow(sheet);
    UnloadBitmap(&bmp);
}

// A scrolling row measures its titles in the font it paints them with: a
// sheet given the small font has narrower tabs, and one whose font changes
// after its pages were added takes the new font's room.
TEST_F(PropSheetTest, TabsAreMeasuredInTheSheetsOwnFont) {
    const char* const titles[] = {"Area", "Arming schedule", "Linkage action"};
    auto widths = [&](HWND sheet) {
        std::vector<int> w;
        for (PropSheetPage* p = reinterpret_cast<PropSheetData*>(WinRecord(sheet)->addData2)->head; p; p = p->next)
            w.push_back(p->width);
        return w;
    };
    HWND plain = Sheet(PSS_SCROLLABLE, 1200, 200);
    HWND small = Sheet(PSS_SCROLLABLE, 1200, 200);
    ASSERT_NE(g_SysLogFont[13], GetWindowFont(small));
    SetWindowFont(small, g_SysLogFont[13]);
    for (int i = 0; i < 3; ++i) Add(plain, i, titles[i]), Add(small, i, titles[i]);
    const std::vector<int> big = widths(plain), little = widths(small);
    ASSERT_EQ(little.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        HDC hdc = GetClientDC(small);
        SelectFont(hdc, g_SysLogFont[13]);
        Size size{0, 0};
        GetTextExtent(hdc, titles[i], -1, &size);
        mg_ReleaseDC(hdc);
        EXPECT_LT(little[i], big[i]) << titles[i];
        EXPECT_GE(little[i], size.cx) << titles[i];
    }
    // The font changed afterwards: the plain sheet's tabs shrink to the same room.
    SetWindowFont(plain, g_SysLogFont[13]);
    Pump();
    EXPECT_EQ(widths(plain), little);
    mg_DestroyWindow(plain);
    mg_DestroyWindow(small);
}

TEST_F(PropSheetTest, FixedRowWidthsAndLimit) {
    HWND narrow = Sheet(PSS_NOTABBITMAP, 100, 200);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Add(narrow, i), i) << i;
    EXPECT_EQ(Add(narrow, 10), -1);  // 100 / 11 is below 10
    mg_DestroyWindow(narrow);

    HWND sheet = Sheet(PSS_NOTABBITMAP, 400, 200);
    for (int i = 0; i < 4; ++i) Add(sheet, i);
    auto* d = reinterpret_cast<PropSheetData*>(WinRecord(sheet)->addData2);
    EXPECT_EQ(d->totalWidth, 320);
    for (PropSheetPage* p = d->head; p; p = p->next) EXPECT_EQ(p->width, 80);
    // The pages start below the tab row.
    Rect rc;
    mg_GetWindowRect(Page(sheet, 0), &rc);
    EXPECT_EQ(rc.top, d->rowBottom);
    EXPECT_GT(d->rowBottom, 0);
}

TEST_F(PropSheetTest, ClicksAndTheNextPageKeySwitchPages) {
    HWND sheet = Sheet(PSS_NOTABBITMAP, 400, 200);
    for (int i = 0; i < 4; ++i) Add(sheet, i);
    auto* d = reinterpret_cast<PropSheetData*>(WinRecord(sheet)->addData2);
    // Without the bitmaps the tabs are right-aligned: 80 + 4 x 80.
    g_pageLog.clear();
    const int y = (d->rowTop + d->rowBottom) / 2;
    mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, (y << 16) | (80 + 80 + 10));
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 1);
    EXPECT_EQ(g_pageLog, (std::vector<std::string>{"hidden 3", "shown 1"}));
    // A click left of the tabs changes nothing.
    mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, (y << 16) | 20);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 1);
    // The next-page key goes round.
    for (int expected : {2, 3, 0}) {
        mg_SendMessage(sheet, MSG_KEYDOWN, 156, 0);
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), expected);
    }
    EXPECT_EQ(mg_SendMessage(sheet, MSG_GETDLGCODE, 0, 0), 7);
    Pump();  // paints the tab row
}

// A tab head's rectangle is where a click takes its page; a page that has
// none in the row's view (a sheet too narrow for its titles, scrolled to
// its first) answers -1 and leaves the rectangle alone.
TEST_F(PropSheetTest, ATabsRectIsWhereAClickTakesItsPage) {
    HWND sheet = Sheet(PSS_NOTABBITMAP, 400, 200);
    for (int i = 0; i < 4; ++i) Add(sheet, i);
    auto* d = reinterpret_cast<PropSheetData*>(WinRecord(sheet)->addData2);
    for (int i = 0; i < 4; ++i) {
        Rect r{};
        ASSERT_EQ(mg_SendMessage(sheet, PROPSHEET_GETTABRECT, i, reinterpret_cast<LPARAM>(&r)), 0) << i;
        EXPECT_EQ(r.left, 80 + 80 * i) << i;  // right-aligned, 80 wide
        EXPECT_EQ(r.right, r.left + 80) << i;
        EXPECT_EQ(r.top, d->rowTop);
        EXPECT_EQ(r.bottom, d->rowBottom);
        mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, (((r.top + r.bottom) / 2) << 16) | ((r.left + r.right) / 2));
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), i);
    }
    Rect kept{1, 2, 3, 4};
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETTABRECT, 4, reinterpret_cast<LPARAM>(&kept)), -1);
    EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETTABRECT, 0, 0), -1);

    HWND narrow = Sheet(PSS_SCROLLABLE, 200, 200);
    for (int i = 0; i < 3; ++i) Add(narrow, i, "A rather long page title");
    mg_SendMessage(narrow, PROPSHEET_SETACTIVEINDEX, 0, 0);
    ASSERT_TRUE(reinterpret_cast<PropSheetData*>(WinRecord(narrow)->addData2)->overflow);
    EXPECT_EQ(mg_SendMessage(narrow, PROPSHEET_GETTABRECT, 0, reinterpret_cast<LPARAM>(&kept)), 0);
    EXPECT_EQ(mg_SendMessage(narrow, PROPSHEET_GETTABRECT, 2, reinterpret_cast<LPARAM>(&kept)), -1);
    EXPECT_GT(kept.right, kept.left);
    mg_DestroyWindow(narrow);
}

}  // namespace
