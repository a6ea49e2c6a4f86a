// The system management page as a user reaches it (top bar, then the tree):
// its groups and pages, the tree's walk with the keys, the entry checks and
// their hints, and the left arrow that gives the tree the focus back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/settings/displayset_page.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "resource.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr int kKeyDown = 108, kKeyUp = 103;

// The helpers find their windows through g_allwin_hwnd, so they work only between the opening of
// the All Window and its EndSheet. Two property sheets are nested here: the container holds the
// top bar's pages, and the system management page holds a sheet of its own beside the tree.
class SysmanagePageTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
        // Tests change the device abilities in place through the global pointer, so a copy is kept
        // here and written back in TearDown. Without it a cleared serial port count would carry
        // over into the next test.
        saved_ = *g_device_ability;
    }
    void TearDown() override {
        *g_device_ability = saved_;
        FrameGuiSuite::TearDown();
    }

    // Presses top bar page button (0..7) as a click does, then lets it settle.
    static void PressTopBar(int button) {
        const int id = TOPBAR_PAGE_BUTTON + button;
        // The command carries the button's id in WPARAM, its high word zero, and the button's
        // handle in LPARAM.
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        Pump();
    }

    // Opens the All Window, shows the system management page from the top
    // bar, runs check inside and closes the window.
    static void OnPage(std::function<void(HWND page)> check) {
        // The steps are handed over before the window opens and run while it is up. Their EndSheet
        // lets gui_allwin_open return, so code after OnPage can already read what the check wrote
        // through its references.
        Inside([check] {
            PressTopBar(6);
            check(Page());
            // A check may leave a hint box open, as the refused smart event does. It is closed
            // before the window beneath it ends.
            if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static HWND Page() {
        // Page index 6 in the container matches top bar button 6, which OnPage presses.
        const HWND container = mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID);
        return static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 6, 0));
    }
    static HWND Tree(HWND page) { return mg_GetDlgItem(page, SYSMANAGE_TREE); }
    static HWND Sheet(HWND page) { return mg_GetDlgItem(page, SYSMANAGE_SHEET); }
    // The index doubles as the SYSMANAGE_ item number, because the sheet keeps a page for an item
    // even when the tree has no node for it.
    static int ShownItem(HWND page) {
        return static_cast<int>(mg_SendMessage(Sheet(page), PROPSHEET_GETACTIVEINDEX, 0, 0));
    }
    static std::string SelectedText(HWND page) {
        char text[128] = "";
        const LRESULT node = mg_SendMessage(Tree(page), TREEVIEW_GETSELECTED, 0, 0);
        // The message is given no buffer size, so a caption has to fit in the 128 bytes. The
        // buffer starts empty, so the result is an empty string if nothing is written.
        mg_SendMessage(Tree(page), TREEVIEW_GETTEXT, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Lists one level of the tree in display order: the first child, then sibling after sibling
    // until a zero handle ends the walk. Grandchildren are not entered.
    static std::vector<std::string> Children(HWND page, LRESULT parent) {
        std::vector<std::string> out;
        const HWND tree = Tree(page);
        // A zero parent stands for the root, whose children are the groups. A zero handle passed
        // on from a failed lookup would therefore list the groups as well.
        if (!parent) parent = mg_SendMessage(tree, TREEVIEW_GETROOT, 0, 0);
        for (LRESULT n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, parent); n;
             n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, n)) {
            char text[128] = "";
            mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Looks a node up by its caption, so callers must spell it exactly as the tree shows it.
    static LRESULT Node(HWND page, const char* text) {
        return mg_SendMessage(Tree(page), TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(text));
    }
    // Sends the key straight to the window's procedure, whatever has the focus. The tree's
    // selection reaches the page through the queue, so without Pump the next check could still
    // read the old page.
    static void Key(HWND window, int key) {
        mg_SendMessage(window, MSG_KEYDOWN, static_cast<WPARAM>(key), 0);
        Pump();
    }
    // Selects as a program would, without keys. The node selected afterwards can differ from the
    // one asked for: choosing "Live View" ends on "General", and a refused page puts the selection
    // back.
    static void Choose(HWND page, const char* text) {
        mg_SendMessage(Tree(page), TREEVIEW_SETSELECTED, static_cast<WPARAM>(Node(page, text)), 0);
        Pump();
    }

    DeviceAbility saved_{};
};

TEST_F(SysmanagePageTest, ShowsSevenGroupsAndElevenPagesOpeningOnTheDisplayPage) {
    bool ran = false;
    OnPage([&](HWND page) {
        ran = true;
        ASSERT_TRUE(gui_window_valid(Tree(page)));
        EXPECT_EQ(Children(page, 0), (std::vector<std::string>{"Display", "User", "Network", "Event", "Live View",
                                                               "RS-232", "Holiday"}));
        EXPECT_EQ(Children(page, Node(page, "Live View")),
                  (std::vector<std::string>{"General", "View", "Channel-zero"}));
        EXPECT_EQ(mg_SendMessage(Sheet(page), PROPSHEET_GETPAGECOUNT, 0, 0), SYSMANAGE_ITEMS);
        EXPECT_EQ(ShownItem(page), SYSMANAGE_DISPLAY);
        EXPECT_EQ(SelectedText(page), "Display");
        // GetFocusChild names the page's direct child on the focus path, here the tree itself.
        // When a control inside a hosted page has the focus, the answer is the sheet instead.
        EXPECT_EQ(GetFocusChild(page), Tree(page)) << "the tree has the focus";
    });
    EXPECT_TRUE(ran);
}

TEST_F(SysmanagePageTest, DeviceWithoutSerialPortOrChannelZeroLeavesTheirNodesOut) {
    g_device_ability->rs232_count = 0;
    // The mask clears bit 1 and keeps the other features: flags of 7 would become 5. Both
    // abilities are changed before the window opens.
    g_device_ability->live_feature_flags &= ~2u;
    OnPage([&](HWND page) {
        EXPECT_EQ(Children(page, 0),
                  (std::vector<std::string>{"Display", "User", "Network", "Event", "Live View", "Holiday"}));
        EXPECT_EQ(Children(page, Node(page, "Live View")), (std::vector<std::string>{"General", "View"}));
        EXPECT_EQ(mg_SendMessage(Sheet(page), PROPSHEET_GETPAGECOUNT, 0, 0), SYSMANAGE_ITEMS) << "indexes stay items";
        // With the serial port left out, "Holiday" is the sixth group instead of the seventh. It
        // must still open the holidays item, so a node may not be matched to its page by its
        // position in the tree.
        Choose(page, "Holiday");
        EXPECT_EQ(ShownItem(page), SYSMANAGE_HOLIDAYS);
    });
}

TEST_F(SysmanagePageTest, DownKeysWalkTheTreeAndAGroupOpensItsFirstPage) {
    OnPage([&](HWND page) {
        const HWND tree = Tree(page);
        Key(tree, kKeyDown);
        EXPECT_EQ(ShownItem(page), SYSMANAGE_USERS);
        EXPECT_EQ(SelectedText(page), "User");
        Key(tree, kKeyDown);  // the network group: its first page, its sub-node selected
        EXPECT_EQ(ShownItem(page), SYSMANAGE_NETWORK);
        EXPECT_EQ(SelectedText(page), "Basic settings");
        // This step starts from "Basic settings", since opening the group moved the selection onto
        // its sub-node. Had the selection stayed on the group node, Down would reach the first
        // page again and not the advanced one.
        Key(tree, kKeyDown);
        EXPECT_EQ(ShownItem(page), SYSMANAGE_NETWORK_ADVANCED);
        Key(tree, kKeyUp);
        EXPECT_EQ(ShownItem(page), SYSMANAGE_NETWORK);
        EXPECT_EQ(GetFocusChild(page), tree);
        Choose(page, "Live View");  // another group's node: its first page
        EXPECT_EQ(ShownItem(page), SYSMANAGE_PREVIEW_BASE);
        EXPECT_EQ(SelectedText(page), "General");
        // Groups count from zero in tree order: Display 0, User 1, Network 2, Event 3, Live View
        // 4.
        EXPECT_EQ(g_sysmanage_group, 4);
    });
}

TEST_F(SysmanagePageTest, SmartEventsAreRefusedWithTheirHintAndTheTreeGoesBack) {
    OnPage([&](HWND page) {
        // Choosing the group first puts a permitted page in front, which gives the refusal below
        // something to fall back to.
        Choose(page, "Event");
        EXPECT_EQ(ShownItem(page), SYSMANAGE_NORMAL_EVENTS);
        Choose(page, "Smart event");
        EXPECT_EQ(ShownItem(page), SYSMANAGE_NORMAL_EVENTS) << "a refused page is never shown";
        EXPECT_EQ(SelectedText(page), "Normal event");
        ASSERT_NE(g_hintbox_hwnd, HWND_INVALID);
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID), text, sizeof text);
        // The expected text comes from the resources by its key, so the test follows a change of
        // wording.
        EXPECT_STREQ(text, gui_res_caption("commons", "noipcconnected"));
    });
}

TEST_F(SysmanagePageTest, LeftArrowOnAPageGivesTheTreeTheFocusAndRightArrowIsSwallowed) {
    OnPage([&](HWND page) {
        const HWND display = static_cast<HWND>(mg_SendMessage(Sheet(page), PROPSHEET_GETPAGE, 0, 0));
        const HWND name = mg_GetDlgItem(display, DISPLAYSET_DEVICENAME);
        SetFocusChild(name);
        // The focus has to be inside the sheet before any arrow is sent, otherwise the final check
        // on the tree would prove nothing.
        ASSERT_EQ(GetFocusChild(page), Sheet(page));
        // The keys go to the hosted page's procedure and not to the name field. A result of 0
        // shows that the right arrow was handled there.
        EXPECT_EQ(mg_SendMessage(display, MSG_KEYDOWN, PAGE_KEY_RIGHT, 0), 0);
        EXPECT_EQ(GetFocusChild(page), Sheet(page)) << "right arrow does nothing";
        Key(display, PAGE_KEY_LEFT);
        EXPECT_EQ(GetFocusChild(page), Tree(page));
    });
}

// Loads of each hosted page (MSG_SHOWPAGE with the page shown), counted by
// a procedure put in front of the page's own.
std::map<HWND, WNDPROC> g_page_procs;
// Both maps are keyed by window handle. The procedures are shared with CountNetworkDraws further
// down, so each test empties that map when it has finished.
std::map<HWND, int> g_page_loads;

LRESULT CountLoads(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_SHOWPAGE && lParam == PAGE_SHOWN) g_page_loads[hwnd]++;
    // The window needs an entry before its first message arrives here: operator[] would add a null
    // procedure for an unknown handle, and calling it would crash. Counted messages are passed on
    // too, so the page behaves as usual.
    return g_page_procs[hwnd](hwnd, message, wParam, lParam);
}

// The tree's queued selection of the page the sheet shows already (a visit's
// start, a group's first page) leaves that page alone: each is loaded once.
TEST_F(SysmanagePageTest, AVisitAndAGroupChangeLoadTheirPageOnce) {
    // OnPage can't be used here, because it makes the first visit before its check runs. The
    // counting procedures must be in place before that visit for its load to be counted.
    Inside([] {
        const HWND sheet = Sheet(Page());
        auto hosted = [sheet](int item) { return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, item, 0)); };
        g_page_loads.clear();
        for (int item = 0; item < SYSMANAGE_ITEMS; item++)
            g_page_procs[hosted(item)] = SetWindowCallbackProc(hosted(item), CountLoads);
        PressTopBar(6);
        EXPECT_EQ(g_page_loads[hosted(SYSMANAGE_DISPLAY)], 1) << "the first visit";
        Choose(Page(), "Network");
        EXPECT_EQ(ShownItem(Page()), SYSMANAGE_NETWORK);
        EXPECT_EQ(g_page_loads[hosted(SYSMANAGE_NETWORK)], 1) << "a group change";
        // The group node leads to the page that is already in front, so the count has to stay at 1
        // from the group change above.
        Choose(Page(), "Network");  // the group node again: its shown first page
        EXPECT_EQ(g_page_loads[hosted(SYSMANAGE_NETWORK)], 1);
        PressTopBar(7);
        PressTopBar(6);  // back, the tree's group still the network's
        EXPECT_EQ(ShownItem(Page()), SYSMANAGE_DISPLAY);
        EXPECT_EQ(SelectedText(Page()), "Display");
        // The total is one load for each visit. Leaving through button 7 and the tree's move from
        // the network group back to "Display" must add none.
        EXPECT_EQ(g_page_loads[hosted(SYSMANAGE_DISPLAY)], 2) << "the second visit";
        // The pages get their own procedures back before the map is cleared. A CountLoads still
        // installed after that would find a null procedure at its next message.
        for (auto& [page, proc] : g_page_procs) SetWindowCallbackProc(page, proc);
        g_page_procs.clear();
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
}

int g_network_draws = 0;
// Counts erasing, painting and the shown notice together, so a single zero proves that the page
// was neither drawn nor told.
LRESULT CountNetworkDraws(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND || message == MSG_PAINT || (message == MSG_SHOWPAGE && lParam == PAGE_SHOWN))
        g_network_draws++;
    return g_page_procs[hwnd](hwnd, message, wParam, lParam);
}

// Built, and left from another page, the page has the one its next show
// opens on in front while it is hidden: that show neither draws the page
// shown last nor tells it it is shown.
TEST_F(SysmanagePageTest, WhileHiddenThePageTheNextVisitOpensOnIsInFront) {
    Inside([] {
        EXPECT_EQ(ShownItem(Page()), SYSMANAGE_DISPLAY) << "built";
        PressTopBar(6);
        Choose(Page(), "Network");
        ASSERT_EQ(ShownItem(Page()), SYSMANAGE_NETWORK);
        PressTopBar(7);
        EXPECT_EQ(ShownItem(Page()), SYSMANAGE_DISPLAY) << "left";
        const auto network = static_cast<HWND>(mg_SendMessage(Sheet(Page()), PROPSHEET_GETPAGE, SYSMANAGE_NETWORK, 0));
        // The counter is reset and the procedure installed after the page was left, so the draws
        // from choosing "Network" don't count. What remains is the return visit alone.
        g_network_draws = 0;
        g_page_procs[network] = SetWindowCallbackProc(network, CountNetworkDraws);
        PressTopBar(6);
        EXPECT_EQ(g_network_draws, 0);
        EXPECT_EQ(ShownItem(Page()), SYSMANAGE_DISPLAY);
        SetWindowCallbackProc(network, g_page_procs[network]);
        g_page_procs.clear();
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
}

TEST_F(SysmanagePageTest, EntryChecksAndGroupsByItem) {
    // Each row gives an item, its group, that group's first item and the result of the entry
    // check. Item 8 belongs to group 4, which starts at item 6. Outside 0 to 10 the check gives
    // -129, while group and first item come from the nearest end: -1 gives 0 and 0, 11 gives 6 and
    // 10.
    struct Case {
        int item, group, first, check;
    } cases[] = {
        {-1, 0, 0, -129}, {0, 0, 0, 0},  {1, 1, 1, 0},  {2, 2, 2, 0},  {3, 2, 2, 0},  {4, 3, 4, 0},     {5, 3, 4, -130},
        {6, 4, 6, 0},     {8, 4, 6, 0},  {9, 5, 9, 0},  {10, 6, 10, 0}, {11, 6, 10, -129},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gui_sheet_systemmanage_item_group(c.item), c.group) << c.item;
        EXPECT_EQ(gui_sheet_systemmanage_group_first_item(c.item), c.first) << c.item;
        EXPECT_EQ(gui_sheet_systemmanage_item_check(c.item), c.check) << c.item;
    }
    // The answer concerns the first page of the item's group, not the item. Item 5 itself is
    // refused with -130, but its group opens on item 4, which passes with 0. An item past the end,
    // such as 12, gives 0 too.
    EXPECT_EQ(gui_sheet_systemmanage_group_first_allowed(5), 0) << "normal events open first";
    EXPECT_EQ(gui_sheet_systemmanage_group_first_allowed(12), 0);
}

}  // namespace
