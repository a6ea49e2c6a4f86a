#include "listview.h"

#include <string>
#include <vector>

#include "bitmap.h"
#include "caret.h"
#include "dialog.h"
#include "element_colors.h"
#include "gal.h"
#include "scrollbar.h"
#include "text.h"
#include "support/gui_window_support.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "support/lists_gui_suite.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

class ListViewTest : public ListsGuiSuite {
protected:
    static LRESULT Send(HWND lv, UINT msg, WPARAM w = 0, LPARAM l = 0) { return mg_SendMessage(lv, msg, w, l); }
    static HWND MakeView(DWORD style = 0) { return Make("ListView", style, 10, 10, 600, 400); }
    static void AddColumn(HWND lv, const char* title, int width, PFNLVCOMPARE cmp = nullptr, DWORD flags = 0) {
        ListViewColumnInfo info{-1, width, const_cast<char*>(title), 0, 0, cmp, flags};
        ASSERT_EQ(Send(lv, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&info)), 0);
    }
    static ListViewRow* AddRow(HWND lv, int number, ListViewRow* parent = nullptr, DWORD flags = 0, int height = 30) {
        ListViewItemInfo info{number, height, static_cast<DWORD_PTR>(number), flags};
        return reinterpret_cast<ListViewRow*>(
            Send(lv, LISTVIEW_ADDITEM, reinterpret_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(&info)));
    }
    static void Fill(HWND lv, ListViewRow* row, int column, const char* text, DWORD flags = 0) {
        ListViewSubItemInfo info{};
        info.flags = flags;
        info.subItem = column;
        info.pszText = const_cast<char*>(text);
        Send(lv, LISTVIEW_FILLSUBITEM, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info));
    }
    static std::string Cell(HWND lv, int index, int column) {
        char buf[128] = {};
        ListViewSubItemInfo info{};
        info.nItem = index;
        info.subItem = column;
        info.pszText = buf;
        if (Send(lv, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&info)) != 0) return "<none>";
        return buf;
    }
    static std::vector<int> Numbers(HWND lv) {
        std::vector<int> out;
        int n = static_cast<int>(Send(lv, LISTVIEW_GETITEMCOUNT));
        for (int i = 0; i < n; ++i) out.push_back(static_cast<int>(Send(lv, LISTVIEW_GETITEMNUMBER, i)));
        return out;
    }
    static int ItemHeight(ListViewRow* row) { return row->item->height; }
    // A press and a release; the release comes in screen coordinates, as
    // the window system sends it to a control holding the capture.
    static void Click(HWND lv, int x, int y) {
        Send(lv, MSG_LBUTTONDOWN, 1, Point(x, y));
        int sx = x, sy = y;
        mg_ClientToScreen(lv, &sx, &sy);
        Send(lv, MSG_LBUTTONUP, 0, Point(sx, sy));
    }
    static int HeadHeight(HWND lv) { return reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(lv))->headHeight; }
};

TEST_F(ListViewTest, RowsNeedAColumnAndKeepTheirCells) {
    HWND lv = MakeView();
    ASSERT_NE(lv, HWND_INVALID);
    EXPECT_EQ(AddRow(lv, 0), reinterpret_cast<ListViewRow*>(-1));
    AddColumn(lv, "Name", 100);
    AddColumn(lv, "Size", 0);
    EXPECT_EQ(Send(lv, LISTVIEW_GETCOLUMNWIDTH, 1), 62);
    EXPECT_EQ(Send(lv, LISTVIEW_GETCOLUMNCOUNT), 2);
    ListViewRow* row = AddRow(lv, 0);
    ASSERT_NE(row, reinterpret_cast<ListViewRow*>(-1));
    Fill(lv, row, 1, "12 MB");
    EXPECT_EQ(Cell(lv, 0, 1), "12 MB");
    EXPECT_EQ(Cell(lv, 0, 0), "");
    EXPECT_EQ(Cell(lv, 0, 5), "<none>");
    // A column added in front moves the cells along.
    ListViewColumnInfo front{0, 40, const_cast<char*>("#"), 0, 0, nullptr, 0};
    Send(lv, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&front));
    EXPECT_EQ(Cell(lv, 0, 2), "12 MB");
    EXPECT_EQ(Send(lv, LISTVIEW_DELCOLUMN, 0), 0);
    EXPECT_EQ(Cell(lv, 0, 1), "12 MB");
    EXPECT_EQ(Send(lv, LISTVIEW_DELCOLUMN, 5), -1);
    Send(lv, LISTVIEW_DELCOLUMN, 0);
    Send(lv, LISTVIEW_DELCOLUMN, 0);  // the last column takes every row with it
    EXPECT_EQ(Send(lv, LISTVIEW_GETITEMCOUNT), 0);
}

TEST_F(ListViewTest, ChildrenArePlacedByTheirNumbers) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 100);
    ListViewRow* parent = AddRow(lv, 0);
    AddRow(lv, 0, parent);
    AddRow(lv, 1, parent);
    AddRow(lv, 2, parent);
    EXPECT_EQ(Numbers(lv), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_TRUE(GetWindowStyle(lv) & LVSTYLE_TREE);
    // Numbers 0 and 1 both follow the first child.
    AddRow(lv, 0, parent);
    EXPECT_EQ(Numbers(lv), (std::vector<int>{0, 0, 0, 1, 2}));
    EXPECT_EQ(parent->descendants, 4);
    ListViewRow* first = parent->firstChild;
    EXPECT_EQ(reinterpret_cast<ListViewRow*>(Send(lv, LISTVIEW_GETRELATEDITEM, LVREL_PARENT, reinterpret_cast<LPARAM>(first))),
              parent);
    EXPECT_EQ(Send(lv, LISTVIEW_GETRELATEDITEM, LVREL_PARENT, reinterpret_cast<LPARAM>(parent)), 0);
    EXPECT_EQ(Send(lv, LISTVIEW_SORTITEMS, 0), -1);  // a tree does not sort
    // Deleting the parent takes its children with it.
    EXPECT_EQ(Send(lv, LISTVIEW_DELITEM, 0, reinterpret_cast<LPARAM>(parent)), 0);
    EXPECT_EQ(Send(lv, LISTVIEW_GETITEMCOUNT), 0);
}

TEST_F(ListViewTest, FoldingHidesDescendantsAndKeepsFoldedChildrenFolded) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 100);
    ListViewRow* parent = AddRow(lv, 0, nullptr, LVIF_FOLD);
    ListViewRow* child = AddRow(lv, 0, parent, LVIF_FOLD);
    EXPECT_EQ(ItemHeight(child), 0);
    ListViewRow* grandchild = AddRow(lv, 0, child);
    EXPECT_EQ(ItemHeight(grandchild), 0);
    EXPECT_EQ(Send(lv, LISTVIEW_FOLDITEM, 1, reinterpret_cast<LPARAM>(parent)), -1);  // already folded
    EXPECT_EQ(Send(lv, LISTVIEW_FOLDITEM, 0, reinterpret_cast<LPARAM>(parent)), 0);
    EXPECT_EQ(ItemHeight(child), 30);
    EXPECT_EQ(ItemHeight(grandchild), 0);
    Send(lv, LISTVIEW_FOLDITEM, 0, reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(ItemHeight(grandchild), 30);
    Send(lv, LISTVIEW_FOLDITEM, 1, reinterpret_cast<LPARAM>(parent));
    EXPECT_EQ(ItemHeight(child), 0);
    EXPECT_EQ(ItemHeight(grandchild), 0);
}

int ByText(HWND, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    return strcmp(LvCellAt(a, info->column)->text, LvCellAt(b, info->column)->text);
}

TEST_F(ListViewTest, HeaderClicksSortDescendingThenAscending) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 100, ByText);
    const char* names[] = {"b", "c", "a"};
    for (int i = 0; i < 3; ++i) Fill(lv, AddRow(lv, i), 0, names[i]);
    int y = HeadHeight(lv) / 2;
    ASSERT_GT(y, 0);
    Click(lv, 50, y);
    EXPECT_EQ(Cell(lv, 0, 0) + Cell(lv, 1, 0) + Cell(lv, 2, 0), "cba");
    Click(lv, 50, y);
    EXPECT_EQ(Cell(lv, 0, 0) + Cell(lv, 1, 0) + Cell(lv, 2, 0), "abc");
    EXPECT_EQ(Send(lv, LISTVIEW_SORTITEMS, 3), -1);
}

TEST_F(ListViewTest, CheckLockStopsCheckingButNotClearing) {
    HWND lv = MakeView(0);
    AddColumn(lv, "On", 100, nullptr, LVCF_CHECKBOX);
    ListViewRow* a = AddRow(lv, 0, nullptr, LVIF_CHECKBOX);
    ListViewRow* b = AddRow(lv, 1, nullptr, LVIF_CHECKBOX);
    Send(lv, LISTVIEW_CHECKITEM, 0, reinterpret_cast<LPARAM>(b));
    Send(lv, LISTVIEW_SETCHECKLOCK, 1);
    int top = HeadHeight(lv);
    Click(lv, 20, top + 10);
    EXPECT_EQ(Send(lv, LISTVIEW_ISITEMCHECKED, 0, reinterpret_cast<LPARAM>(a)), 0);
    notices().clear();
    Click(lv, 20, top + 40);
    EXPECT_EQ(Send(lv, LISTVIEW_ISITEMCHECKED, 0, reinterpret_cast<LPARAM>(b)), 0);
    EXPECT_EQ(codes().front(), LISTVIEW_N_UNCHECKED);
    Send(lv, LISTVIEW_SETCHECKLOCK, 0);
    Click(lv, 20, top + 10);
    EXPECT_EQ(Send(lv, LISTVIEW_ISITEMCHECKED, 0, reinterpret_cast<LPARAM>(a)), 1);
}

TEST_F(ListViewTest, ToggleCheckAllReachesDisabledRowsAndTheHeadBoxDoesNot) {
    HWND lv = MakeView();
    AddColumn(lv, "On", 100, nullptr, LVCF_CHECKBOX);
    ListViewRow* on = AddRow(lv, 0);
    ListViewRow* off = AddRow(lv, 1, nullptr, LVIF_DISABLE);
    EXPECT_EQ(Send(lv, LISTVIEW_TOGGLECHECKALL), 1);
    EXPECT_EQ(off->checked, 1);
    EXPECT_EQ(Send(lv, LISTVIEW_ISITEMCHECKED, 1), 0);  // disabled rows answer 0
    EXPECT_EQ(Send(lv, LISTVIEW_TOGGLECHECKALL), 0);
    EXPECT_EQ(off->checked, 0);
    notices().clear();
    Click(lv, 20, HeadHeight(lv) / 2);  // the head check box
    EXPECT_EQ(on->checked, 1);
    EXPECT_EQ(off->checked, 0);
    EXPECT_EQ(Send(lv, LISTVIEW_GETHEADVALUE), 1);
    EXPECT_EQ(codes().front(), LISTVIEW_N_CHECKALL);
}

TEST_F(ListViewTest, ColumnsResizeNoNarrowerThanElevenAndFitNeverNarrows) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 100);
    AddColumn(lv, "Size", 80);
    int y = HeadHeight(lv) / 2;
    Send(lv, MSG_LBUTTONDOWN, 1, Point(99, y));  // the divider
    int sx = 5, sy = y;
    mg_ClientToScreen(lv, &sx, &sy);
    Send(lv, MSG_MOUSEMOVE, 1, Point(sx, sy));
    EXPECT_EQ(Send(lv, LISTVIEW_GETCOLUMNWIDTH, 0), 100);
    sx = 11;
    sy = y;
    mg_ClientToScreen(lv, &sx, &sy);
    Send(lv, MSG_MOUSEMOVE, 1, Point(sx, sy));
    Send(lv, MSG_LBUTTONUP, 0, Point(sx, sy));
    EXPECT_EQ(Send(lv, LISTVIEW_GETCOLUMNWIDTH, 0), 11);
    ListViewColumnInfo info{};
    info.nCols = 0;
    info.width = 300;
    info.pszHeadText = const_cast<char*>("Name");
    Send(lv, LISTVIEW_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&info));
    Send(lv, MSG_LBUTTONDBLCLK, 1, Point(299, y));
    EXPECT_EQ(Send(lv, LISTVIEW_GETCOLUMNWIDTH, 0), 300);
}

TEST_F(ListViewTest, EnterTogglesCellMode) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 100);
    AddColumn(lv, "Size", 80);
    AddColumn(lv, "Kind", 80);
    EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19);
    g_InputBusy = 0;
    Send(lv, MSG_KEYDOWN, 28);
    EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x1D);
    EXPECT_EQ(g_InputBusy.load(), 1u);
    // Focus leaving and coming back in cell mode drops and restores it.
    Send(lv, MSG_KILLFOCUS);
    EXPECT_EQ(g_InputBusy.load(), 0u);
    Send(lv, MSG_SETFOCUS);
    EXPECT_EQ(g_InputBusy.load(), 1u);
    int width = -1;
    GetListViewNeighbourColumnWidth(lv, &width, 1);
    EXPECT_EQ(width, 80);
    GetListViewNeighbourColumnWidth(lv, &width, 0);
    EXPECT_EQ(width, 0);
    Send(lv, MSG_KEYDOWN, 106);
    GetListViewNeighbourColumnWidth(lv, &width, 0);
    EXPECT_EQ(width, 100);
    Send(lv, MSG_KEYDOWN, 28);
    EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19);
    EXPECT_EQ(g_InputBusy.load(), 0u);
    GetListViewNeighbourColumnWidth(lv, &width, 1);
    EXPECT_EQ(width, 0);
}

// A row pressed by the pointer puts the list in use: the page leaves it its
// arrows (DLGCODE_ACTIVE) until Esc or the focus going elsewhere gives the
// page back its navigation; a press on the header or below the rows does not.
TEST_F(ListViewTest, APressedRowKeepsTheKeysUntilEscOrTheFocusGoes) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 100);
    for (int i = 0; i < 3; i++) AddRow(lv, i);
    const int rowY = HeadHeight(lv) + 40;
    struct Ending {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    for (const Ending& e : {Ending{"Esc", MSG_KEYDOWN, 1}, Ending{"the focus gone", MSG_KILLFOCUS, 0}}) {
        SCOPED_TRACE(e.what);
        Click(lv, 50, HeadHeight(lv) / 2);
        Click(lv, 50, 380);
        EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19);
        Click(lv, 50, rowY);
        EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19 | DLGCODE_ACTIVE);
        Send(lv, MSG_KEYDOWN, 108);
        EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19 | DLGCODE_ACTIVE);
        // Asked about a key it does not use (Left, Right, Tab), it leaves
        // it to its page; its own keys (Down, Enter, End) it keeps.
        for (WPARAM key : {105, 106, 15}) EXPECT_EQ(Send(lv, MSG_GETDLGCODE, key), 0x19) << key;
        for (WPARAM key : {108, 28, 107}) EXPECT_EQ(Send(lv, MSG_GETDLGCODE, key), 0x19 | DLGCODE_ACTIVE) << key;
        Send(lv, e.message, e.wParam);
        EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19);
    }
}

TEST_F(ListViewTest, LeftAndRightScrollByTheNeighbourColumnOnlyInCellMode) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 400);
    AddColumn(lv, "Size", 300);
    AddColumn(lv, "Kind", 500);
    AddRow(lv, 0);
    auto* rec = reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(lv));
    Send(lv, MSG_KEYDOWN, 106);
    EXPECT_EQ(rec->sv.scrdata.nContX, 0);
    Send(lv, MSG_KEYDOWN, 28);
    // The cell column moves first; the step is then the column beyond it.
    Send(lv, MSG_KEYDOWN, 106);
    EXPECT_EQ(rec->sv.scrdata.nContX, 500);
    Send(lv, MSG_KEYDOWN, 106);  // the last column: nothing further
    EXPECT_EQ(rec->sv.scrdata.nContX, 500);
    Send(lv, MSG_KEYDOWN, 105);
    EXPECT_EQ(rec->sv.scrdata.nContX, 100);
}

TEST_F(ListViewTest, CaretShowsAtItsPositionOrScrollsThereWhenBeyondTheClientArea) {
    HWND lv = MakeView(LVSTYLE_CARET);
    AddColumn(lv, "Name", 400);
    AddColumn(lv, "Size", 400);
    AddColumn(lv, "Kind", 400);
    AddRow(lv, 0);
    auto* rec = reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(lv));
    EXPECT_EQ(mg_HideCaret(lv), 0);  // created hidden
    Send(lv, LISTVIEW_SETCARETPOS, 1, 50);
    ::Point pt{};
    ASSERT_TRUE(mg_GetCaretPos(lv, &pt));
    EXPECT_NEAR(pt.x, 50, 1);
    EXPECT_EQ(mg_HideCaret(lv), 1);  // it was showing
    mg_ShowCaret(lv);
    int column = -1;
    EXPECT_EQ(Send(lv, LISTVIEW_GETCARETPOS, reinterpret_cast<WPARAM>(&column)), 50);
    EXPECT_EQ(column, 1);
    Send(lv, LISTVIEW_SETCARETPOS, 2, 900);
    EXPECT_EQ(mg_HideCaret(lv), 0);  // hidden while the list scrolls there
    EXPECT_GT(rec->sv.scrdata.nContX, 0);
}

TEST_F(ListViewTest, FindAndPaint) {
    HWND lv = MakeView(LVSTYLE_STRIPED);
    AddColumn(lv, "Name", 100, nullptr, LVCF_CHECKBOX);
    AddColumn(lv, "Done", 120);
    for (int i = 0; i < 30; ++i) {
        ListViewRow* row = AddRow(lv, i, nullptr, i == 3 ? LVIF_DISABLE : LVIF_CHECKBOX);
        Fill(lv, row, 0, ("camera " + std::to_string(i)).c_str());
        Fill(lv, row, 1, "45", LVFLAG_PROGRESS);
    }
    char* texts[] = {const_cast<char*>("CAMERA 7")};
    ListViewFindInfo find{LVFF_TEXT, 0, 1, texts, 0};
    Send(lv, LISTVIEW_SETSTRCMPFUNC, 0, reinterpret_cast<LPARAM>(strncasecmp));
    auto* row = reinterpret_cast<ListViewRow*>(Send(lv, LISTVIEW_FINDITEMEX, 0, reinterpret_cast<LPARAM>(&find)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->number, 7);
    ListViewFindInfo byData{LVFF_ADDDATA, 0, 0, nullptr, 12};
    row = reinterpret_cast<ListViewRow*>(Send(lv, LISTVIEW_FINDITEMEX, 0, reinterpret_cast<LPARAM>(&byData)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->number, 12);
    EXPECT_EQ(Send(lv, LISTVIEW_FINDITEM, 99), 0);
    Send(lv, LISTVIEW_CHOOSEITEM, 20);
    int number = -1;
    EXPECT_NE(Send(lv, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)), 0);
    EXPECT_EQ(number, 20);
    mg_InvalidateRect(lv, nullptr, TRUE);
    UpdateWindowNow(lv);
    Pump();
    Send(lv, LISTVIEW_DELALLITEM);
    EXPECT_EQ(Send(lv, LISTVIEW_GETITEMCOUNT), 0);
    EXPECT_EQ(Send(lv, LISTVIEW_GETCOLUMNCOUNT), 2);
}

WNDPROC g_ListProc = nullptr;
int g_ListErases = 0;
LRESULT CountingListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) ++g_ListErases;
    return g_ListProc(hwnd, message, wParam, lParam);
}

// A view shown (so erased whole and waiting for its paint) and then emptied
// and refilled, its bar going and coming back, is erased no more before that
// paint; the paint then shows the rows as a view filled at rest does.
TEST_F(ListViewTest, EmptiedAndRefilledWhileWaitingForItsPaintErasesOnce) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 200);
    auto fill = [&] {
        for (int i = 0; i < 30; ++i) Fill(lv, AddRow(lv, i), 0, ("row " + std::to_string(i)).c_str());
    };
    fill();
    UpdateWindowNow(lv);
    Pump();
    auto shot = [] {
        std::vector<uint32_t> v;
        for (int y = 10; y < 410; y += 3)
            for (int x = 10; x < 610; x += 2) v.push_back(ScreenAt(x, y));
        return v;
    };
    const std::vector<uint32_t> atRest = shot();
    g_ListProc = SetWindowCallbackProc(lv, CountingListProc);
    g_ListErases = 0;
    mg_InvalidateRect(lv, nullptr, TRUE);
    Send(lv, LISTVIEW_DELALLITEM);
    fill();
    EXPECT_EQ(g_ListErases, 1);
    UpdateWindowNow(lv);
    Pump();
    EXPECT_TRUE(shot() == atRest);
    SetWindowCallbackProc(lv, g_ListProc);
}

// Paints the view now; its client origin is (10, 10) on the screen.
void PaintNow(HWND lv) {
    mg_InvalidateRect(lv, nullptr, TRUE);
    UpdateWindowNow(lv);
}

uint32_t Rgb(int r, int g, int b) {
    return GalRGB2Pixel(g_ScreenSurface->format, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                        static_cast<uint8_t>(b));
}

TEST_F(ListViewTest, DisabledRowsCarryABottomLineAndHilightedRowsTheSelectionColour) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 200);
    AddRow(lv, 0);
    AddRow(lv, 1, nullptr, LVIF_DISABLE);
    Send(lv, LISTVIEW_SELECTITEM, 0);
    PaintNow(lv);
    int top = 10 + HeadHeight(lv);
    ListViewRecord* rec = reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(lv));
    EXPECT_EQ(ScreenAt(10 + 5, top + 15), rec->selColor);
    // The one column is narrower than the view: the selection still runs to its edge.
    EXPECT_EQ(ScreenAt(10 + 500, top + 15), rec->selColor);
    EXPECT_EQ(ScreenAt(10 + 500, top + 30 + 10), GetWindowBkColor(lv));
    EXPECT_EQ(ScreenAt(10 + 5, top + 30 + 10), GetWindowBkColor(lv));
    EXPECT_EQ(ScreenAt(10 + 5, top + 30 + 29), GetWindowElementColorEx(lv, WEC_WEC_FRAME_CONTROL_DISABLED));
    EXPECT_EQ(ScreenAt(10 + 5, top + 30 + 28), GetWindowElementColorEx(lv, WEC_WEC_FRAME_CONTROL_DISABLED));
    EXPECT_EQ(ScreenAt(10 + 5, top + 30 + 27), GetWindowBkColor(lv));
}

// A checked box is the selection's own blue: on a selected row it shows as
// a white box with the tick in the selection's colour, not as a bare tick.
TEST_F(ListViewTest, ACheckedBoxOnASelectedRowKeepsItsBox) {
    HWND lv = MakeView();
    AddColumn(lv, "Name", 300);
    for (int i = 0; i < 2; i++) {
        ListViewRow* row = AddRow(lv, i, nullptr, LVIF_CHECKBOX);
        Fill(lv, row, 0, "Disk full", LVFLAG_CHECKBOX);
        Send(lv, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(i), 0);
    }
    Send(lv, LISTVIEW_SELECTITEM, 0);
    PaintNow(lv);
    const ListViewRecord* rec = reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(lv));
    const uint32_t white = Rgb(255, 255, 255);
    // The box's pixels on each row: the selected one's white face and blue
    // tick, the other's blue face and white tick.
    auto count = [&](int row, uint32_t colour) {
        const int top = 10 + HeadHeight(lv) + row * 30;
        int n = 0;
        for (int y = top + 5; y < top + 25; y++)
            for (int x = 10 + 32; x < 10 + 52; x++) n += ScreenAt(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(0, white), 150);
    EXPECT_GT(count(0, rec->selColor), 4);
    EXPECT_LT(count(1, white), 100);
}

// A cell's picture for the selection (white, made to show on the accent)
// is drawn only where the selection is: a selected row that is disabled
// draws no selection and shows the plain picture.
TEST_F(ListViewTest, ASelectedCellsPictureIsTheSelectionsOnlyWhereTheRowShowsIt) {
    const uint32_t plain = Rgb(96, 98, 110), onSelection = Rgb(255, 255, 255);
    std::vector<uint32_t> pixels[2] = {std::vector<uint32_t>(16 * 16, plain), std::vector<uint32_t>(16 * 16, onSelection)};
    Bitmap faces[2]{};
    for (int i = 0; i < 2; i++)
        ASSERT_TRUE(InitBitmap(HDC_SCREEN, 16, 16, 16 * 4, reinterpret_cast<uint8_t*>(pixels[i].data()), &faces[i]));
    ASSERT_EQ(g_ScreenSurface->format->BytesPerPixel, 4);
    const struct {
        DWORD rowFlags;
        uint32_t shown;
    } kRows[] = {{0, onSelection}, {LVIF_DISABLE, plain}};
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.rowFlags ? "a disabled row" : "an enabled row");
        HWND lv = MakeView();
        AddColumn(lv, "Edit", 200);
        ListViewRow* row = AddRow(lv, 0, nullptr, r.rowFlags);
        ListViewSubItemInfo cell{};
        cell.flags = LVFLAG_BITMAP;
        cell.image = &faces[0];
        cell.hilightImage = &faces[1];
        cell.pszText = const_cast<char*>("");
        Send(lv, LISTVIEW_FILLSUBITEM, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        Send(lv, LISTVIEW_SELECTITEM, 0);
        PaintNow(lv);
        // The picture's middle: 16 pixels into the cell, the row centred.
        EXPECT_EQ(ScreenAt(10 + 16 + 8, 10 + HeadHeight(lv) + 15), r.shown);
        mg_DestroyWindow(lv);
        made().pop_back();
    }
}

// The line belongs to a row disabled on its own: a disabled list dims its
// rows and draws them as the enabled list does, without lines.
TEST_F(ListViewTest, ADisabledListDrawsItsRowsWithoutTheDisabledRowLine) {
    HWND lv = MakeView(STYLE_DISABLED);
    AddColumn(lv, "Name", 200);
    AddRow(lv, 0);
    AddRow(lv, 1);
    PaintNow(lv);
    const int top = 10 + HeadHeight(lv);
    for (int y : {top + 28, top + 29, top + 30 + 29}) EXPECT_EQ(ScreenAt(10 + 5, y), GetWindowBkColor(lv)) << y;
}

TEST_F(ListViewTest, ProgressCellsFillTheirBarToThePercentage) {
    HWND lv = MakeView();
    AddColumn(lv, "Done", 300);
    ListViewRow* row = AddRow(lv, 0, nullptr, 0, 40);
    Fill(lv, row, 0, "45", LVFLAG_PROGRESS);
    PaintNow(lv);
    const Bitmap* bk = g_LvProgressBk;
    const Bitmap* sel = g_LvProgressSel;
    ASSERT_NE(bk, nullptr);
    ASSERT_NE(sel, nullptr);
    // The bar starts 16 pixels into the cell; find where the filled part ends.
    int y = 10 + HeadHeight(lv) + 20;
    uint32_t filled = ScreenAt(10 + 16, y);
    int end = 16;
    while (end < 300 && ScreenAt(10 + end, y) == filled) ++end;
    uint32_t empty = ScreenAt(10 + end, y);
    EXPECT_NE(filled, empty);
    int barEnd = end;
    while (barEnd < 300 && ScreenAt(10 + barEnd, y) == empty) ++barEnd;
    int width = barEnd - 16;
    EXPECT_NEAR(end - 16, width * 45 / 100, 1);
}

TEST_F(ListViewTest, StripedRowsUseTheFixedTextColour) {
    HWND lv = MakeView(LVSTYLE_STRIPED);
    AddColumn(lv, "Name", 300);
    AddRow(lv, 0, nullptr, 0, 40);
    ListViewSubItemInfo info{};
    info.nItem = 0;  // by index: a row filled by pointer would become the hilight
    info.subItem = 0;
    info.pszText = const_cast<char*>("WWWWWWWW");
    info.nTextColor = SysPixelIndex[12];  // red, not used on a stripe
    Send(lv, LISTVIEW_FILLSUBITEM, 0, reinterpret_cast<LPARAM>(&info));
    PaintNow(lv);
    const uint32_t ink = Rgb(58, 59, 67);
    int top = 10 + HeadHeight(lv);
    int inked = 0, red = 0;
    for (int y = top; y < top + 40; ++y) {
        for (int x = 10 + 16; x < 10 + 200; ++x) {
            uint32_t p = ScreenAt(x, y);
            inked += p == ink;
            red += p == SysPixelIndex[12];
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(red, 0);
}

TEST_F(ListViewTest, MouseOnRowsFoldsClicksCellsAndReleases) {
    HWND lv = MakeView(LVSTYLE_RELEASENOTIFY);
    AddColumn(lv, "Name", 100);
    AddColumn(lv, "Size", 100);
    ListViewRow* parent = AddRow(lv, 0);
    AddRow(lv, 0, parent);
    int top = HeadHeight(lv);
    // The fold button of a depth-1 row lies between 2 w and 4 w + 4 (w = 12).
    notices().clear();
    Click(lv, 30, top + 10);
    EXPECT_TRUE(parent->flags & LVIF_FOLD);
    // The scroll view hilights the row; its own click notice is off with
    // LVSTYLE_RELEASENOTIFY.
    std::vector<int> expected{LISTVIEW_N_FOLDED, ITEMVIEW_N_HILIGHTED, LISTVIEW_N_RELEASE, LISTVIEW_N_CELLCLICK + 0};
    EXPECT_EQ(codes(), expected);
    notices().clear();
    Click(lv, 150, top + 10);
    expected = {LISTVIEW_N_RELEASE, LISTVIEW_N_CELLCLICK + 1};
    EXPECT_EQ(codes(), expected);
    notices().clear();
    Click(lv, 150, top + 200);  // below the rows
    EXPECT_EQ(codes(), std::vector<int>{LISTVIEW_N_EMPTYCLICK});
}

TEST_F(ListViewTest, KeyActivateInCellModeTogglesChecksAndClicksCells) {
    HWND lv = MakeView();
    AddColumn(lv, "On", 100);
    AddColumn(lv, "Name", 100);
    ListViewRow* row = AddRow(lv, 5);
    Fill(lv, row, 0, "", LVFLAG_CHECKBOX);  // filled by pointer: the row becomes the hilight
    Send(lv, MSG_KEYDOWN, 28);
    notices().clear();
    Send(lv, MSG_KEYDOWN, 127);
    EXPECT_EQ(row->checked, 1);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices()[0].code, LISTVIEW_N_CHECKED);
    EXPECT_EQ(notices()[0].data, 5u);
    notices().clear();
    Send(lv, MSG_KEYDOWN, 106);
    Send(lv, MSG_KEYDOWN, 127);
    ASSERT_GE(notices().size(), 2u);
    EXPECT_EQ(notices()[0].code, LISTVIEW_N_KEYDOWN);
    EXPECT_EQ(notices()[1].code, LISTVIEW_N_CELLCLICK + 1);
    EXPECT_EQ(notices()[1].data, 5u);
    Send(lv, MSG_KEYDOWN, 1);
    EXPECT_EQ(Send(lv, MSG_GETDLGCODE), 0x19);
}

}  // namespace


TEST_F(ListViewTest, LastRowStaysReachableAboveTheHorizontalBar) {
    // Rows that just fit until a wider column brings the horizontal bar:
    // the area shrinks under them, the vertical bar appears and the last row
    // scrolls into view above the horizontal one.
    for (int rows : {2, 3, 6}) {
        HWND lv = Make("ListView", STYLE_VSCROLL | STYLE_HSCROLL, 10, 10, 300, 150);
        AddColumn(lv, "No.", 80);
        AddColumn(lv, "Name", 150);
        const int head = HeadHeight(lv);
        // The list's height leaves the rows 2 pixels to spare until the bar comes.
        mg_MoveWindow(lv, 10, 10, 300, head + rows * 36 + 2, FALSE);
        for (int r = 0; r < rows; ++r) AddRow(lv, r, nullptr, 0, 36);
        EXPECT_TRUE(WinRecord(lv)->hscroll.status & SBS_HIDE) << rows;
        AddColumn(lv, "Status", 140);
        EXPECT_FALSE(WinRecord(lv)->hscroll.status & SBS_HIDE) << rows;
        EXPECT_FALSE(WinRecord(lv)->vscroll.status & SBS_HIDE) << rows << ": no bar to reach the last row";
        Send(lv, LISTVIEW_SHOWITEM, rows - 1, 0);
        const ScrollData& sd = reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(lv))->sv.scrdata;
        Rect client;
        mg_GetClientRect(lv, &client);
        EXPECT_LE(head + rows * 36 - sd.nContY, client.bottom) << rows << ": the last row lies under the bar";
    }
}

namespace {

// A column that runs past the view's right edge shortens its cells' and its
// head's texts there with "..." (drawn whole, the edge would cut them
// without a mark: "MAC addres"); a column inside the view draws them whole.
struct Shortening {
    std::string text;
    int width;
};
std::vector<Shortening> g_shortened;

}  // namespace

TEST_F(ListViewTest, AColumnPastTheViewsEdgeShortensItsTextsThere) {
    HWND lv = Make("ListView", 0, 10, 10, 300, 200);
    AddColumn(lv, "Interface", 200);
    AddColumn(lv, "MAC address", 200);
    ListViewRow* row = AddRow(lv, 0);
    Fill(lv, row, 0, "eth0");
    Fill(lv, row, 1, "00:1b:2c:3d:4e:01");
    g_shortened.clear();
    const TextOmittedHook before = SetTextOmittedHook([](HWND, const char* text, int len, int width, int) {
        g_shortened.push_back({std::string(text, static_cast<size_t>(len)), width});
    });
    mg_InvalidateRect(lv, nullptr, TRUE);
    UpdateWindowNow(lv);
    SetTextOmittedHook(before);
    Rect client{};
    mg_GetClientRect(lv, &client);
    std::vector<std::string> cut;
    for (const Shortening& s : g_shortened) {
        cut.push_back(s.text);
        EXPECT_LE(200 + 16 + s.width, client.right + 1) << s.text << " shortened past the view's edge";
    }
    EXPECT_EQ(cut, (std::vector<std::string>{"MAC address", "00:1b:2c:3d:4e:01"}));
    mg_DestroyWindow(lv);
}
