// The tree view: adding, ordering, finding, selecting, folding and deleting
// nodes, and the rows, mouse and keys over a two-level side menu.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bitmap.h"
#include "paint.h"
#include "scrollbar.h"
#include "support/gallery_picture.h"
#include "support/gui_window_support.h"
#include "treeview.h"
#include "window_attributes.h"

namespace {

// (code, data) of every notification, in order.
std::vector<std::pair<int, DWORD_PTR>> g_treeCodes;
// The callback gets no pointer to the test, so the record is a global shared by all the trees of a
// test. The data is kept raw: a node handle for folding and unfolding, a plain number for leaving.
void RecordTree(HWND, int, int code, DWORD_PTR data) { g_treeCodes.emplace_back(code, data); }

using Node = LRESULT;

// Gives each test one main window on which it creates its trees; TearDown destroys that window.
// Nodes are handled as the plain results of messages, where 0 means no node or, as a parent to add
// under, the root.
class TreeViewTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewPlainWindow("tree", Rect{100, 100, 700, 700});
        ASSERT_NE(main_, HWND_INVALID);
    }
    void TearDown() override { DestroyAndCleanUp(main_); }

    HWND Make(DWORD style, int height = 500) {
        HWND t = mg_CreateWindowEx(CTRL_TREEVIEW, "", STYLE_VISIBLE | style, 0, 5, 0, 0, 400, height, main_, 0);
        EXPECT_NE(t, HWND_INVALID);
        // The callback is set only after creation and the list is then cleared, so a test starts
        // with no codes. Making a second tree also wipes what the first one recorded.
        SetNotificationCallback(t, RecordTree);
        g_treeCodes.clear();
        return t;
    }
    // Returns the new node, or 0 when the tree refuses it. A parent of 0 hangs the node directly
    // under the hidden root.
    static Node Add(HWND t, Node parent, const char* text, DWORD flags = 0, DWORD_PTR data = 0) {
        TreeViewItemInfo info{text, flags, nullptr, nullptr, data};
        return mg_SendMessage(t, TREEVIEW_ADDITEM, static_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(&info));
    }
    // The message carries no buffer length, so node texts in these tests must fit 63 characters
    // and the terminator.
    static std::string Text(HWND t, Node n) {
        char buf[64] = {};
        mg_SendMessage(t, TREEVIEW_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // Lists the direct children in sibling order by walking from the first child until a link
    // gives 0. Folding makes no difference, as the links are followed and not the drawn rows.
    static std::vector<std::string> Children(HWND t, Node parent) {
        std::vector<std::string> out;
        if (!parent) parent = mg_SendMessage(t, TREEVIEW_GETROOT, 0, 0);
        // This message takes the kind of relation in wParam and the node in lParam, unlike the
        // others here, which take the node in wParam.
        for (Node c = mg_SendMessage(t, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, parent); c;
             c = mg_SendMessage(t, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, c))
            out.push_back(Text(t, c));
        return out;
    }
    static Node Selected(HWND t) { return mg_SendMessage(t, TREEVIEW_GETSELECTED, 0, 0); }
    // The record is zeroed first, so a query that fills in nothing reads as no flags set.
    static DWORD Flags(HWND t, Node n) {
        TreeViewItemInfo info{};
        mg_SendMessage(t, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&info));
        return info.dwFlags;
    }
    static int CountCode(int code) {
        int k = 0;
        for (auto& c : g_treeCodes) k += c.first == code;
        return k;
    }

    // A side menu: three folded groups of two pages each under a hidden root.
    void BuildMenu(HWND t) {
        // The groups start folded, so only three rows are drawn until a test opens one. The
        // handles are kept in group_ and page_ for the last tree built.
        const char* groups[] = {"Display", "Network", "Users"};
        for (int g = 0; g < 3; ++g) {
            group_[g] = Add(t, 0, groups[g], TVIF_FOLD);
            for (int p = 0; p < 2; ++p) {
                const std::string name = std::string(groups[g]) + " page " + std::to_string(p + 1);
                // The data tells the pages apart: the second page of Network gets 100 + 10 + 1 =
                // 111.
                page_[g][p] = Add(t, group_[g], name.c_str(), 0, static_cast<DWORD_PTR>(100 + g * 10 + p));
            }
        }
        // Whatever adding the nodes raised is dropped, so that tests see only the codes of their
        // own actions.
        g_treeCodes.clear();
    }

    HWND main_ = HWND_INVALID;
    Node group_[3] = {};
    Node page_[3][2] = {};
};

TEST_F(TreeViewTest, HiddenRootIsTheFirstSelection) {
    HWND t = Make(0);
    const Node root = mg_SendMessage(t, TREEVIEW_GETROOT, 0, 0);
    EXPECT_NE(root, 0);
    EXPECT_EQ(Text(t, root), "Root");
    // The root counts as selected from the start, before any node is added, so the selection is
    // not 0 even in an empty tree.
    EXPECT_EQ(Selected(t), root);
    // The root has no parent, which is what ends a walk upwards.
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_GETRELATED, TVR_PARENT, root), 0);
    // The window has no text of its own to give; node texts are read with TREEVIEW_GETTEXT.
    EXPECT_EQ(mg_SendMessage(t, MSG_GETTEXT, 0, 0), -1);
    EXPECT_EQ(mg_SendMessage(t, MSG_GETDLGCODE, 0, 0), 0x1D);
    const Node blank = Add(t, 0, "");
    EXPECT_EQ(Text(t, blank), " ");  // an empty text becomes a space
    EXPECT_EQ(Add(t, 0, "x") != 0, true);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_ADDITEM, 0, 0), 0);  // no record
}

TEST_F(TreeViewTest, SortedAndUnsortedOrder) {
    HWND plain = Make(0);
    // Without the sorted style nodes keep the order of adding, and equal texts may stand side by
    // side.
    Add(plain, 0, "b");
    Add(plain, 0, "a");
    Add(plain, 0, "b");
    EXPECT_EQ(Children(plain, 0), (std::vector<std::string>{"b", "a", "b"}));

    HWND sorted = Make(TVSTYLE_SORTED);
    const Node first = Add(sorted, 0, "b");
    Add(sorted, 0, "a");
    const Node later = Add(sorted, 0, "b");
    // The texts alone cannot tell the two "b" nodes apart, so the handles are compared next.
    EXPECT_EQ(Children(sorted, 0), (std::vector<std::string>{"a", "b", "b"}));
    // The later "b" stands before the earlier one.
    EXPECT_EQ(mg_SendMessage(sorted, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, later), first);
    const Node root = mg_SendMessage(sorted, TREEVIEW_GETROOT, 0, 0);
    // The first child has nothing before it, so the link gives 0 and does not wrap round to the
    // last.
    EXPECT_EQ(mg_SendMessage(sorted, TREEVIEW_GETRELATED, TVR_PREVSIBLING,
                             mg_SendMessage(sorted, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, root)),
              0);
    EXPECT_EQ(mg_SendMessage(sorted, TREEVIEW_GETRELATED, TVR_PARENT, root), 0);
}

TEST_F(TreeViewTest, FindSearchesFoldedGroupsAndWholeTexts) {
    HWND t = Make(0);
    BuildMenu(t);
    // A start of 0 searches the whole tree, folded groups included. TREEVIEW_FINDCHILD looks one
    // level down only: it misses this page, which lies two levels below the root, but finds the
    // group "Users".
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Network page 2")), page_[1][1]);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_FINDCHILD, 0, reinterpret_cast<LPARAM>("Network page 2")), 0);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_FINDCHILD, 0, reinterpret_cast<LPARAM>("Users")), group_[2]);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Network page")), 0);  // a prefix
    // A null text finds nothing; it does not match the first node.
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_FINDITEM, 0, 0), 0);

    HWND other = Make(0);
    // A valid handle from another tree must be refused by each message. Those that return a node
    // answer 0, the others -1.
    const Node stranger = Add(other, 0, "Display");
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_FINDITEM, static_cast<WPARAM>(stranger), reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_GETTEXTLEN, static_cast<WPARAM>(stranger), 0), -1);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_DELETEITEM, static_cast<WPARAM>(stranger), 0), -1);
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(stranger), 0), -1);
    EXPECT_EQ(Add(t, stranger, "lost"), 0);  // not under another tree's node
    // The refused add must not have touched the other tree either.
    EXPECT_EQ(Children(other, stranger).size(), 0u);
}

TEST_F(TreeViewTest, SetSelectedOpensTheWayAndFoldsOtherGroups) {
    HWND t = Make(0);
    BuildMenu(t);
    // Leaves one group open, so that the next selection has something to fold.
    mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(page_[0][0]), 0);  // opens Display
    g_treeCodes.clear();
    const Node before = Selected(t);
    // Setting the selection returns the node that was selected before, here the first page of
    // Display.
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(page_[1][1]), 0), before);
    EXPECT_EQ(Selected(t), page_[1][1]);
    EXPECT_TRUE(Flags(t, page_[1][1]) & TVIF_HILITE);
    EXPECT_FALSE(Flags(t, group_[1]) & TVIF_FOLD);
    EXPECT_TRUE(Flags(t, group_[0]) & TVIF_FOLD);
    // Ancestors unfolded (group, root), then Display folded, then the selection.
    ASSERT_GE(g_treeCodes.size(), 4u);
    // The size check above keeps these indexes inside the list, and the order is part of what is
    // tested: first the way to the new node opens, then the other group folds, and the selection
    // is reported last.
    EXPECT_EQ(g_treeCodes[0], std::make_pair(TREEVIEW_N_UNFOLDED, static_cast<DWORD_PTR>(group_[1])));
    EXPECT_EQ(g_treeCodes[1].first, TREEVIEW_N_UNFOLDED);
    EXPECT_EQ(g_treeCodes[2], std::make_pair(TREEVIEW_N_FOLDED, static_cast<DWORD_PTR>(group_[0])));
    EXPECT_EQ(g_treeCodes.back().first, TREEVIEW_N_SELECTED);

    // A group selects its first child and highlights both.
    mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(group_[2]), 0);
    EXPECT_EQ(Selected(t), page_[2][0]);
    EXPECT_TRUE(Flags(t, group_[2]) & TVIF_HILITE);
    EXPECT_TRUE(Flags(t, page_[2][0]) & TVIF_HILITE);
    TreeViewItemInfo info{};
    mg_SendMessage(t, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(Selected(t)), reinterpret_cast<LPARAM>(&info));
    // The data shows which page was chosen: 100 + 2 * 10 + 0 = 120, the first page of Users.
    EXPECT_EQ(info.dwAddData, 120u);
}

TEST_F(TreeViewTest, DeletingNodesAndTheRoot) {
    HWND t = Make(0);
    BuildMenu(t);
    // The test has selected nothing itself, yet the deletion puts the selection on the page's
    // parent. It rests on the group itself here, whereas TREEVIEW_SETSELECTED on a group goes on
    // to its first child.
    mg_SendMessage(t, TREEVIEW_DELETEITEM, static_cast<WPARAM>(page_[2][1]), 0);
    EXPECT_EQ(Selected(t), group_[2]);  // the parent, without a notification
    EXPECT_TRUE(g_treeCodes.empty());
    EXPECT_EQ(Children(t, group_[2]), (std::vector<std::string>{"Users page 1"}));

    g_treeCodes.clear();
    const Node root = mg_SendMessage(t, TREEVIEW_GETROOT, 0, 0);
    // Deleting the root only empties the tree: the root keeps its handle and stays selected.
    // Unlike the deletion of a page, this one reports the selection, exactly once.
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_DELETEITEM, static_cast<WPARAM>(root), 0), 0);
    EXPECT_TRUE(Children(t, 0).empty());
    EXPECT_EQ(Selected(t), root);
    EXPECT_EQ(CountCode(TREEVIEW_N_SELECTED), 1);
    // The comparison function can be set only while the tree holds no nodes besides the root,
    // since nodes already placed follow the old order. The same call is therefore refused once
    // "again" is added.
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_SETSTRCMPFUNC, 0, reinterpret_cast<LPARAM>(strncmp)), 0);
    Add(t, 0, "again");
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_SETSTRCMPFUNC, 0, reinterpret_cast<LPARAM>(strncmp)), -1);
}

TEST_F(TreeViewTest, SetItemInfoKeepsBitmapsAndReplacesData) {
    HWND t = Make(TVSTYLE_ICONS);
    Bitmap picture{};
    TreeViewItemInfo add{"page", 0, &picture, &picture, 1};
    const Node n = mg_SendMessage(t, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&add));
    // Null bitmaps in a change mean keep the present ones, while text and data are replaced.
    TreeViewItemInfo change{"renamed", 0, nullptr, nullptr, 42};
    EXPECT_EQ(mg_SendMessage(t, TREEVIEW_SETITEMINFO, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&change)), 0);
    TreeViewItemInfo got{};
    mg_SendMessage(t, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.bmp1, &picture);
    EXPECT_EQ(got.bmp2, &picture);
    EXPECT_EQ(got.dwAddData, 42u);
    EXPECT_EQ(Text(t, n), "renamed");
    // The tree holds the bare pointer, as the comparison with &picture shows, and the tree lives
    // on until TearDown while the picture ends with this function. The node that points to it
    // therefore goes first.
    mg_SendMessage(t, TREEVIEW_DELETEITEM, static_cast<WPARAM>(n), 0);
}

TEST_F(TreeViewTest, ANodeWithoutTextIsNamedASpaceAndTheRecordSaysSo) {
    HWND t = Make(0);
    // A null text and an empty one must come out the same.
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        TreeViewItemInfo add{text, 0, nullptr, nullptr, 0};
        const Node n = mg_SendMessage(t, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&add));
        ASSERT_NE(n, 0);
        EXPECT_EQ(Text(t, n), " ");
        // Adding writes back into the caller's record: its text now points to the single space. A
        // record passed in must therefore be writable.
        ASSERT_NE(add.text, nullptr);
        EXPECT_STREQ(add.text, " ");
    }
}

TEST_F(TreeViewTest, ClickOnAGroupRowOpensIt) {
    HWND t = Make(0);  // 500 / 55: nine lines
    BuildMenu(t);
    // Rows: 0 Display, 1 Network, 2 Users (all folded); row r is y in [55r, 55r + 55).
    mg_SendMessage(t, MSG_LBUTTONDOWN, 0, (55 + 20) << 16 | 100);
    // The click packs y into the high half and x into the low one: y 75 lies in 55 to 110, so row
    // 1, Network. Clicking a group opens it and selects its first page.
    EXPECT_EQ(Selected(t), page_[1][0]);
    EXPECT_FALSE(Flags(t, group_[1]) & TVIF_FOLD);
    EXPECT_EQ(CountCode(TREEVIEW_N_FOLDED), 0);  // the others were folded already
    ASSERT_FALSE(g_treeCodes.empty());
    // The click is reported last, after the folding and selecting it caused.
    EXPECT_EQ(g_treeCodes.back().first, TREEVIEW_N_CLICKED);
    EXPECT_EQ(CountCode(TREEVIEW_N_UNFOLDED), 1);

    g_treeCodes.clear();
    mg_SendMessage(t, MSG_LBUTTONDOWN, 0, (55 + 20) << 16 | 3);  // left of x 6: nothing
    mg_SendMessage(t, MSG_LBUTTONDOWN, 0, (55 * 8 + 20) << 16 | 100);  // below the last row
    EXPECT_TRUE(g_treeCodes.empty());
    mg_UpdateWindow(t, TRUE);  // paints groups, open pages and the highlight
}

TEST_F(TreeViewTest, KeysMoveThroughTheMenuAndLeaveIt) {
    HWND t = Make(0);
    BuildMenu(t);
    mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(page_[0][0]), 0);
    g_treeCodes.clear();
    mg_SendMessage(t, MSG_KEYDOWN, 103, 0);  // Up from the first page: out of the tree
    ASSERT_EQ(g_treeCodes.size(), 1u);
    // Leaving carries a direction of its own: 1 here for Up at the top, 0 further down for Right
    // on a leaf.
    EXPECT_EQ(g_treeCodes[0], std::make_pair(TREEVIEW_N_LEAVE, static_cast<DWORD_PTR>(1)));

    mg_SendMessage(t, MSG_KEYDOWN, 108, 0);
    EXPECT_EQ(Selected(t), page_[0][1]);
    g_treeCodes.clear();
    mg_SendMessage(t, MSG_KEYDOWN, 108, 0);  // onto the next group: it opens, Display folds
    EXPECT_EQ(Selected(t), page_[1][0]);
    EXPECT_FALSE(Flags(t, group_[1]) & TVIF_FOLD);
    EXPECT_TRUE(Flags(t, group_[0]) & TVIF_FOLD);
    EXPECT_EQ(CountCode(TREEVIEW_N_UNFOLDED), 1);
    EXPECT_EQ(CountCode(TREEVIEW_N_FOLDED), 1);

    g_treeCodes.clear();
    mg_SendMessage(t, MSG_KEYDOWN, 106, 0);  // Right on a leaf
    ASSERT_EQ(g_treeCodes.size(), 1u);
    EXPECT_EQ(g_treeCodes[0], std::make_pair(TREEVIEW_N_LEAVE, static_cast<DWORD_PTR>(0)));

    // With Network open five rows stand in nine lines, so nothing scrolls. The first drawn node is
    // the group Display, and selecting a group ends on its first page.
    mg_SendMessage(t, MSG_KEYDOWN, 107, 0);  // End: every row fits, so the first drawn node
    EXPECT_EQ(Selected(t), page_[0][0]);
}

TEST_F(TreeViewTest, ScrollBarsFollowTheRows) {
    HWND t = Make(STYLE_VSCROLL | STYLE_HSCROLL, 120);  // two lines
    BuildMenu(t);
    // Opening Users makes five rows for two lines, so there is something to scroll.
    mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(page_[2][1]), 0);
    // Starts at -1, so a query that writes nothing fails the check below.
    int pos = -1;
    EXPECT_EQ(mg_SendMessage(t, MSG_VSCROLL, SB_LINEUP, 0), 0);
    mg_GetScrollPos(t, SB_VERT, &pos);
    EXPECT_GE(pos, 0);
    // The lParam of 0 is the position dragged to, so the view returns to the top.
    mg_SendMessage(t, MSG_VSCROLL, SB_THUMBTRACK, 0);
    mg_GetScrollPos(t, SB_VERT, &pos);
    EXPECT_EQ(pos, 0);
    mg_UpdateWindow(t, TRUE);
}

// The side menu as the pages build it: pictures beside the groups, pages
// under them, the tree as wide as each screen's layout makes it. Its rows
// all fit, so no horizontal bar may take a row's room; a row that does not
// fit brings the bar.
class TreeViewWidth : public GuiSuiteTest {};

TEST_F(TreeViewWidth, TheHorizontalBarShowsOnlyForARowWiderThanTheTree) {
    struct Screen {
        int output, width;
    };
    for (const Screen screen : {Screen{g_MainOutput.load(), 320}, Screen{g_AuxOutput.load(), 240}}) {
        SCOPED_TRACE(screen.width);
        const OnScreenOf on(screen.output);
        HWND main = NewPlainWindow("tree", Rect{0, 0, 600, 500});
        Bitmap picture{};
        ASSERT_TRUE(InitBitmap(HDC_SCREEN, 16, 16, 0, nullptr, &picture));
        const int height = 400;
        HWND t = mg_CreateWindowEx(CTRL_TREEVIEW, "", STYLE_VISIBLE | STYLE_VSCROLL | STYLE_HSCROLL | TVSTYLE_ICONS, 0,
                                   5, 0, 0, screen.width, height, main, 0);
        ASSERT_NE(t, HWND_INVALID);
        auto add = [t](LRESULT parent, const char* text, const Bitmap* bmp) {
            // The pages get the fold flag as well, though they have no children to hide.
            TreeViewItemInfo info{text, TVIF_FOLD, bmp, bmp, 0};
            return mg_SendMessage(t, TREEVIEW_ADDITEM, static_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(&info));
        };
        add(0, "Display", &picture);
        const LRESULT network = add(0, "Network", &picture);
        const LRESULT basic = add(network, "Basic settings", nullptr);
        const LRESULT live = add(0, "Live View", &picture);
        add(live, "Channel-zero", nullptr);
        // Opens Network, so its page is among the drawn rows; Live View keeps its page folded
        // away.
        mg_SendMessage(t, TREEVIEW_SETSELECTED, static_cast<WPARAM>(basic), 0);
        // A horizontal bar takes its room from the height and a vertical one from the width, so a
        // client area lower than the tree means that the horizontal bar is shown.
        auto barShown = [t, height] {
            Rect client{};
            mg_GetClientRect(t, &client);
            return client.bottom - client.top < height;
        };
        EXPECT_FALSE(barShown());
        // Network is open, so the long row is drawn at once and its width counts.
        add(network, "Advanced settings of every network interface", nullptr);
        EXPECT_TRUE(barShown());
        DestroyAndCleanUp(main);
        // Released only after the window is gone, because the tree's nodes still refer to this
        // picture until then.
        UnloadBitmap(&picture);
    }
}

}  // namespace
