// The camera management page from the top bar: its tree and pages, the IP
// camera list's tiles with the states MSG_IPC_STATUS reports, the filter,
// the selection and the deletion question; the LAN discovery window with
// the test back end's found devices; the picture grid's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_page.h"
#include "app/camera/ipc_list_page.h"
#include "app/camera/ipc_pic_grid.h"
#include "app/camera/trovwin.h"
#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/app_messages.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/search/export_window.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "container.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "property_sheet.h"
#include "scrollbar.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Runs each test body while the full-screen window is open. OnCameraPage queues the work through
// Inside and then calls gui_allwin_open, which returns once the queued work has ended the sheet.
// The body gets the camera page and its IP camera list. The static helpers read tiles, send
// control commands as messages and answer the message boxes that a command raises. The state
// checked lives in globals of the page, the list and the discovery window, so a body must look at
// them before the window closes.
class CameraPage : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        // The live view goes full screen on its first showing. Clearing the flag keeps the top bar
        // up, and OnCameraPage needs it to press the camera button.
        g_preview_first_show = 0;
    }
    // Opens the full-screen window, shows the camera page from the top bar,
    // runs body on it and its IP camera list, then closes the window.
    void OnCameraPage(const std::function<void(HWND page, HWND list)>& body) {
        // Shows that the queued work got as far as the body. Without it, a callback that never ran
        // would leave the test passing with nothing checked.
        bool ran = false;
        Inside([&] {
            const int id = TOPBAR_PAGE_BUTTON + 4;
            // Imitates a click on the camera button by sending its command straight to the top
            // bar, with the button's handle as a real notification would carry. No pointer
            // position is involved.
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            ASSERT_NE(g_camerawin_page, HWND_INVALID);
            const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
            // Page 0 of the tab is the IP camera list. The tab owns the page, so its handle is
            // asked for on each opening and not kept between tests.
            const auto list = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 0, 0));
            ran = true;
            body(g_camerawin_page, list);
            Pump();
            // Some bodies leave the discovery window open, so it is closed here before its sheet
            // goes away. The check after gui_allwin_open relies on this.
            gui_trovwin_close();
            EndSheet(g_allwin_hwnd);
        });
        // Blocks until the queued work calls EndSheet, which is why that work may hold ran and
        // body by reference.
        gui_allwin_open(Owner());
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_trov_hwnd, HWND_INVALID);
    }
    // Positions count from 1 and are places in the list as filtered, not channels: with only
    // camera 3 matching, position 1 shows D3.
    static HWND Tile(HWND list, int position) { return gui_ipc_list_tile_of(list, position); }
    // A dead window or a null caption both give an empty string, so a missing tile fails a
    // comparison instead of building a string from a null pointer.
    static std::string Caption(HWND w) {
        const char* c = gui_window_valid(w) ? GetWindowCaption(w) : nullptr;
        return c ? c : "";
    }
    // Tests the window's own style bit only. A hidden parent does not make this false.
    static bool Visible(HWND w) { return gui_window_valid(w) && (GetWindowStyle(w) & STYLE_VISIBLE); }
    // Packs the notification code into the bits above the low 16 and the control id below them.
    // With the default code 0 the parameter is simply the id.
    static void Command(HWND window, int id, int code = 0) {
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
    }
    // Runs an action expected to raise a message box, answers the box with the given button and
    // returns the texts it showed. If no box was answered the result is empty, so a following Says
    // fails.
    static std::vector<std::string> Told(HWND active, const std::function<void()>& action, int button = IDOK) {
        std::vector<std::string> told;
        // Armed before the action because the box holds the action up until it is answered. The
        // box is recognised by the active window no longer being the one passed in, so callers
        // must pass the window active before the action.
        InsideWhen([active] { return mg_GetActiveWindow() != active; },
                   [&told, button] { told = AnswerActiveBox(button); }, 3, false);
        action();
        return told;
    }
    // Compares whole texts with the resource caption, so the expectation follows the language in
    // use and needs no wording in the test.
    static bool Says(const std::vector<std::string>& texts, const char* section, const char* key) {
        return std::find(texts.begin(), texts.end(), std::string(gui_res_caption(section, key))) != texts.end();
    }
    // Accepts either the plain check state or the selected state, since the same helper is used on
    // the select-all box and on the camera tiles.
    static bool Ticked(HWND w) { return mg_SendMessage(w, BUTTON_GETCHECK, 0, 0) & (BST_CHECKED | CBTS_SELECTED); }
};

TEST_F(CameraPage, TheTopBarOpensTheTreeOnTheIpCameraList) {
    OnCameraPage([](HWND page, HWND list) {
        const HWND tree = mg_GetDlgItem(page, CAMERAWIN_TREE);
        const HWND tab = mg_GetDlgItem(page, CAMERAWIN_TAB);
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETPAGECOUNT, 0, 0), CAMERAWIN_PAGE_COUNT);
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
        // Showing the page has already picked a tree item. Zero would mean that none is current.
        EXPECT_NE(g_camerawin_cur_item, 0);
        EXPECT_EQ(GetFocusChild(page), tree);
        // Items are looked up by their resource caption, and a result of 0 means the tree has no
        // such item. The key is printed on failure because the loop shares one expectation.
        for (const char* key : {"camerasetwin_cameramset", "camerasetwin_displayset", "camerasetwin_privacyset",
                                "camerasetwin_encodeset", "camerasetwin_tab_record", "camerasetwin_tab_sub"})
            EXPECT_NE(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0,
                                     reinterpret_cast<LPARAM>(gui_res_caption("camerawin", key))),
                      0)
                << key;
        // This device has no capture ability: its page exists, its item does not.
        EXPECT_EQ(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0,
                                 reinterpret_cast<LPARAM>(gui_res_caption("camerawin", "camerasetwin_tab_capture"))),
                  0);
        // Sixteen tiles, each showing its channel.
        for (int p = 1; p <= 16; p++) EXPECT_EQ(Caption(Tile(list, p)), "D" + std::to_string(p));
        // Left on the page gives the focus back to the tree.
        SetFocusChild(mg_GetDlgItem(list, IPCLIST_FILTER));
        // The focus was moved to the filter just before. Had it stayed on the tree, the next check
        // would hold even if the key did nothing.
        mg_SendMessage(list, MSG_KEYDOWN, 105, 0);
        EXPECT_EQ(GetFocusChild(page), tree);
    });
}

// The page's, the list's and the discovery window's controls carry the
// style words they are made with.
TEST_F(CameraPage, ControlsCarryTheirPrintedStyles) {
    OnCameraPage([](HWND page, HWND list) {
        ExpectPrintedStyles(page, {{CAMERAWIN_TREE, 0x480C0002, 0}, {CAMERAWIN_TAB, 0x08000040, 0}});
        ExpectPrintedStyles(list, {{12560, 0x48000003, 0},
                                   {12561, 0x4800006A, 0},
                                   {12562, 0x4800006A, 0},
                                   {12563, 0x4800006A, 0},
                                   {12564, 0x4800006A, 0},
                                   {12565, 0x4800006A, 0},
                                   {12566, 0x48008080, 0x500000},
                                   {12567, 0x48098000, 0},
                                   {12568, 0x48004C7A, 0},
                                   {12569, 0x48000D0A, 0}});
        // No GB/T 28181 on this device: its button is not made.
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(list, 12570)));
        // The discovery window does not exist until this command, so its controls can only be
        // checked afterwards. It is there as soon as the command returns, with no pumping needed.
        Command(list, IPCLIST_ONLINE);
        ASSERT_NE(g_trov_hwnd, HWND_INVALID);
        ExpectPrintedStyles(g_trov_hwnd, {{13328, 0x48004C7A, 0},
                                          {13329, 0x40000D0A, 0},
                                          {13330, 0x48000D0A, 0},
                                          {13331, 0x4800006A, 0},
                                          {13332, 0x4800006A, 0},
                                          {13333, 0x4800006A, 0},
                                          {13334, 0x48008080, 0},
                                          {13335, 0x480C0010, 0x500000, LVSTYLE_TIPS}});
    });
}

// What each camera page answers its property sheet when it is shown and
// hidden.
TEST_F(CameraPage, EachPageAnswersItsShowAndHide) {
    // Declared outside OnCameraPage so that the back end outlives the whole run of the window, its
    // opening and closing included.
    FixtureBackend backend;
    const struct {
        int index;
        // Expected results of MSG_SHOWPAGE for showing and for hiding. The first three pages
        // answer 1 to both and the last three answer 0.
        LRESULT shown, hidden;
    } pages[] = {{CAMERAWIN_PAGE_IPC, 1, 1},    {CAMERAWIN_PAGE_PICTURE, 1, 1}, {CAMERAWIN_PAGE_PRIVACY, 1, 1},
                 {CAMERAWIN_PAGE_RECORD, 0, 0}, {CAMERAWIN_PAGE_SUB, 0, 0},     {CAMERAWIN_PAGE_CAPTURE, 0, 0}};
    OnCameraPage([&](HWND page, HWND) {
        const HWND tab = mg_GetDlgItem(page, CAMERAWIN_TAB);
        for (const auto& p : pages) {
            mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(p.index), 0);
            Pump();
            const auto shown = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, static_cast<WPARAM>(p.index), 0));
            ASSERT_TRUE(gui_window_valid(shown)) << p.index;
            // The message is sent by hand because the tab's own switch does not hand the page's
            // answer to the test. PAGE_SHOWN in the last parameter means shown, and 0 means
            // hidden.
            EXPECT_EQ(mg_SendMessage(shown, MSG_SHOWPAGE, 0, PAGE_SHOWN), p.shown) << "page " << p.index << " shown";
            EXPECT_EQ(mg_SendMessage(shown, MSG_SHOWPAGE, 0, 0), p.hidden) << "page " << p.index << " hidden";
        }
        mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, CAMERAWIN_PAGE_IPC, 0);
    });
}

TEST_F(CameraPage, TreeItemsSwitchPagesOnceAndCloseTheDiscoveryWindow) {
    OnCameraPage([](HWND page, HWND list) {
        const HWND tree = mg_GetDlgItem(page, CAMERAWIN_TREE);
        const HWND tab = mg_GetDlgItem(page, CAMERAWIN_TAB);
        // Despite the variable's name, this is the item of the sub stream page, matching
        // CAMERAWIN_PAGE_SUB in the calls below.
        const auto record = static_cast<intptr_t>(mg_SendMessage(
            tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption("camerawin", "camerasetwin_tab_sub"))));
        ASSERT_NE(record, 0);
        gui_camerawin_select_page(tree, record, CAMERAWIN_PAGE_SUB);
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), CAMERAWIN_PAGE_SUB);
        // The same item again sends no switch, and still closes the window.
        mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, 0);
        Command(list, IPCLIST_ONLINE);
        ASSERT_NE(g_trov_hwnd, HWND_INVALID);
        // The tab was put back to page 0 behind the tree's back, while the tree's current item
        // stayed the same. An index still at 0 afterwards proves that no switch was sent.
        gui_camerawin_select_page(tree, record, CAMERAWIN_PAGE_SUB);
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
        EXPECT_EQ(g_trov_hwnd, HWND_INVALID);
        // Up past the first item: the top bar's camera button.
        gui_camerawin_tree_notify(tree, CAMERAWIN_TREE, TREEVIEW_N_EDGE, 1);
        // The edge notification came from the tree, yet the focus lands in another window, the top
        // bar, on the button that opened this page.
        EXPECT_EQ(GetFocusChild(g_topbar_hwnd), mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 4));
    });
}

TEST_F(CameraPage, TilesShowTheStatesCamerasReport) {
    FixtureBackend backend;
    OnCameraPage([](HWND, HWND list) {
        const struct {
            int channel, status;
            const char* part;  // of the tile's text
        } cases[] = {
            {1, 1, "Port: 80"},
            {2, 16, "Network unreachable"},
            {3, 15, "Wrong user name or password"},
            {4, 99, "Unknown Type Value: 99"},
        };
        // The last case uses a status without a text of its own, which must still show its number.
        // Only part of the caption is compared, as a tile may carry more than the state.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.status);
            // The status goes above the low 16 bits and the channel below: status 16 for channel 2
            // is 16 * 65536 + 2 = 1048578.
            mg_SendMessage(list, MSG_IPC_STATUS, static_cast<WPARAM>(c.status) << 16 | c.channel, 0);
            const std::string text = Caption(Tile(list, c.channel));
            EXPECT_NE(text.find(c.part), std::string::npos) << text;
            EXPECT_NE(text.find("D" + std::to_string(c.channel)), std::string::npos) << text;
        }
        // The online camera's tile carries its name, address and port.
        const std::string online = Caption(Tile(list, 1));
        EXPECT_NE(online.find("IP:192.168.1.101"), std::string::npos) << online;
        // Channels outside 1..16 are not the list's.
        mg_SendMessage(list, MSG_IPC_STATUS, 1u << 16 | 17u, 0);
    });
}

TEST_F(CameraPage, APictureStaysWhileTheAddressIsSetAndGoesOnAnError) {
    OnCameraPage([](HWND, HWND list) {
        Bitmap picture{};
        uint32_t pixels[4] = {1, 2, 3, 4};
        picture.bmBitsPerPixel = 32;
        picture.bmBytesPerPixel = 4;
        picture.bmWidth = picture.bmHeight = 2;
        // Two pixels of 4 bytes make a row of 8 bytes, so the two rows fill exactly the 16 bytes
        // of the pixels array.
        picture.bmPitch = 8;
        picture.bmBits = reinterpret_cast<uint8_t*>(pixels);
        PicRecvItem item{};
        item.picture = picture;
        item.number = 2;
        gui_ipc_list_picture_cb(&item);
        // The callback's picture reaches the grid only through the message queue, so the queue is
        // emptied before the grid is searched.
        Pump();
        Bitmap* kept = nullptr;
        // The search returns 0 when the position holds a picture and -1 when it does not. The
        // number given in the item, 2, is the position searched for.
        ASSERT_EQ(gui_ipc_grid_find_item(&g_ipc_pic_grid, 2, &kept), 0);
        // Same packing as a reported state: 27 is the status and 2 the channel. The picture must
        // survive this one but not status 2, sent next.
        mg_SendMessage(list, MSG_IPC_STATUS, 27u << 16 | 2u, 0);
        EXPECT_EQ(gui_ipc_grid_find_item(&g_ipc_pic_grid, 2, &kept), 0) << "setting the address keeps it";
        mg_SendMessage(list, MSG_IPC_STATUS, 2u << 16 | 2u, 0);
        EXPECT_EQ(gui_ipc_grid_find_item(&g_ipc_pic_grid, 2, &kept), -1) << "an error replaces it";
    });
}

TEST_F(CameraPage, TheFilterShowsTheCamerasOfAnAddress) {
    FixtureBackend backend;
    OnCameraPage([](HWND, HWND list) {
        const HWND filter = mg_GetDlgItem(list, IPCLIST_FILTER);
        mg_SetWindowText(filter, "10.9.9.9");
        // The list filters again on the edit's update notification, so it is sent explicitly after
        // the text is set.
        Command(list, IPCLIST_FILTER, SLEDIT_N_UPDATE);
        EXPECT_EQ(g_ipc_list_count, 0);
        for (int p = 1; p <= 16; p++) EXPECT_FALSE(Visible(Tile(list, p))) << p;
        mg_SetWindowText(filter, "192.168.1.103");
        Command(list, IPCLIST_FILTER, SLEDIT_N_UPDATE);
        EXPECT_EQ(g_ipc_list_count, 1);
        // Matching cameras close up from the first position: camera 3 moves to tile 1, and tile 2,
        // now without a camera, is hidden.
        EXPECT_EQ(Caption(Tile(list, 1)), "D3");
        EXPECT_FALSE(Visible(Tile(list, 2)));
        mg_SetWindowText(filter, "");
        Command(list, IPCLIST_FILTER, SLEDIT_N_UPDATE);
        EXPECT_EQ(g_ipc_list_count, 16);
        EXPECT_TRUE(Visible(Tile(list, 16)));
    });
}

// Follows the selection through g_ipc_list_sel, where channel n is entry n - 1, and checks that
// the ticks on the tiles and on the select-all box agree with it.
TEST_F(CameraPage, SelectingTilesAndDeletionAsksFirst) {
    FixtureBackend backend;
    OnCameraPage([this](HWND page, HWND list) {
        const HWND all = mg_GetDlgItem(list, IPCLIST_ALL);
        // Nothing selected: told so.
        std::vector<std::string> told = Told(mg_GetActiveWindow(), [list] { Command(list, IPCLIST_DELETE); });
        EXPECT_TRUE(Says(told, "cameraset_ipc", "noipcselected"));
        mg_SendMessage(all, BUTTON_SETCHECK, BST_CHECKED, 0);
        // Setting the tick and sending the command are the two halves of a click. The command is
        // what spreads the box's state over all sixteen channels.
        Command(list, IPCLIST_ALL);
        for (int p = 1; p <= 16; p++) EXPECT_EQ(g_ipc_list_sel[p - 1], 1) << p;
        EXPECT_TRUE(Ticked(Tile(list, 7)));
        // Unticking one tile unticks the select-all box.
        mg_SendMessage(Tile(list, 4), BUTTON_SETCHECK, 0, 0);
        const int id = mg_GetDlgCtrlID(Tile(list, 4));
        // Tiles sit inside a container, so their clicks reach the list as MSG_CONTAINER_COMMAND
        // with the tile's control id, not as MSG_COMMAND.
        mg_SendMessage(list, MSG_CONTAINER_COMMAND, static_cast<WPARAM>(id), 0);
        EXPECT_EQ(g_ipc_list_sel[3], 0);
        EXPECT_FALSE(Ticked(all));
        // Deletion asks first; No keeps the selection, Yes clears it.
        told = Told(mg_GetActiveWindow(), [list] { Command(list, IPCLIST_DELETE); }, IDNO);
        EXPECT_TRUE(Says(told, "cameraset_ipc", "deleteipc_single"));
        // Channel 1 is checked because channel 4 was unticked above and would read 0 whatever the
        // answer.
        EXPECT_EQ(g_ipc_list_sel[0], 1);
        told = Told(mg_GetActiveWindow(), [list] { Command(list, IPCLIST_DELETE); }, IDYES);
        EXPECT_TRUE(Says(told, "cameraset_ipc", "deleteipc_single"));
        for (int p = 1; p <= 16; p++) EXPECT_EQ(g_ipc_list_sel[p - 1], 0) << p;
        EXPECT_FALSE(Ticked(Tile(list, 7)));
        (void)page;
    });
}

TEST_F(CameraPage, TheDiscoveryWindowListsAndAddsTheFoundCameras) {
    FixtureBackend backend;
    OnCameraPage([this, &backend](HWND, HWND list) {
        Command(list, IPCLIST_ONLINE);
        ASSERT_NE(g_trov_hwnd, HWND_INVALID);
        const HWND win = g_trov_hwnd;
        const HWND devices = mg_GetDlgItem(win, TROV_LIST);
        // Typing with nothing found changes nothing; activating shows nothing.
        Command(win, TROV_ACTIVE);
        EXPECT_EQ(mg_SendMessage(devices, LISTVIEW_GETITEMCOUNT, 0, 0), 0);
        Command(win, TROV_REFRESH);
        // Found devices arrive as messages after the refresh, so they must be handled before the
        // count and the rows are read.
        Pump();
        ASSERT_EQ(g_trov_device_count, 3);
        ASSERT_EQ(mg_SendMessage(devices, LISTVIEW_GETITEMCOUNT, 0, 0), 3);
        // Reads one cell by device number. The number is first turned into a row, so the checks do
        // not depend on the order of the rows, and the text starts empty so that an unanswered
        // read yields an empty string.
        auto cell = [devices](int number, int column) {
            ListViewSubItemInfo info{};
            char text[128] = "";
            info.subItem = column;
            info.pszText = text;
            const LRESULT row = mg_SendMessage(devices, LISTVIEW_FINDITEM, static_cast<WPARAM>(number), 0);
            mg_SendMessage(devices, LISTVIEW_GETSUBITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info));
            return std::string(text);
        };
        EXPECT_EQ(cell(0, TROV_COL_ADDRESS), "192.168.1.64");
        EXPECT_EQ(cell(0, TROV_COL_TYPE), "Gate camera");
        // This device shows an identifier with its address in brackets, where device 0 shows the
        // address alone.
        EXPECT_EQ(cell(1, TROV_COL_ADDRESS), "34020000001320000007(192.168.1.65)");
        EXPECT_NE(cell(1, TROV_COL_TYPE), "") << "a device without a name shows its type name";
        EXPECT_EQ(cell(2, TROV_COL_PORT), "8000");
        EXPECT_EQ(cell(0, TROV_COL_MAC), "44:19:b6:01:02:40");
        // Nothing ticked: told so.
        std::vector<std::string> told = Told(win, [win] { Command(win, TROV_ADD); });
        EXPECT_TRUE(Says(told, "trovwin", "noipcselected"));
        // Activation is not offered by this recorder: it says so.
        told = Told(win, [win] { Command(win, TROV_ACTIVE); });
        EXPECT_TRUE(Says(told, "trovwin", "noipcactive"));
        mg_SendMessage(devices, LISTVIEW_CHECKBYINDEX, 0, 0);
        mg_SendMessage(devices, LISTVIEW_CHECKBYINDEX, 2, 0);
        Command(win, TROV_ADD);
        // Stops here on a wrong count, so the entries read next are ones the back end really
        // recorded. Rows 0 and 2 were ticked, so the device between them must not appear.
        ASSERT_EQ(backend.records().added_count, 2);
        EXPECT_STREQ(backend.records().added[0].serial, "IPC2043G2I20240101AAWR01");
        EXPECT_STREQ(backend.records().added[1].serial, "IPC2347G2P20230815AAWR03");
        EXPECT_EQ(g_trov_device_count, 0) << "an add that went through empties the list";
        EXPECT_EQ(mg_SendMessage(devices, LISTVIEW_GETITEMCOUNT, 0, 0), 0);
        // Pinning disables the close button and the grid's scroll bars behind.
        Command(win, TROV_UNLOCK);
        // The two buttons take turns: the command of one hides it and shows the other, so just one
        // of them is visible at a time.
        EXPECT_TRUE(Visible(mg_GetDlgItem(win, TROV_LOCK)));
        EXPECT_FALSE(Visible(mg_GetDlgItem(win, TROV_UNLOCK)));
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(win, TROV_ONLINE)));
        Command(win, TROV_LOCK);
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(win, TROV_ONLINE)));
    });
}

TEST_F(CameraPage, UpgradeAndImportExportGoThroughTheExportWindow) {
    OnCameraPage([this](HWND, HWND list) {
        // The device reports no IP camera channel: the upgrade says so first.
        std::vector<std::string> told = Told(mg_GetActiveWindow(), [list] { Command(list, IPCLIST_UPGRADE); });
        EXPECT_TRUE(Says(told, "cameraset_ipc", "addipc_hint"));
        // Starts at a value that no opened export window should leave, so the check below fails if
        // the callback never ran.
        int mode = -1;
        HWND main = HWND_INVALID;
        bool mainDisabled = false;
        InsideWhen([] { return gui_window_valid(mg_GetActiveWindow()) && mg_GetActiveWindow() != g_allwin_hwnd; },
                   [&] {
                       mode = g_export_win_mode;
                       main = g_allwin_hwnd;
                       mainDisabled = !mg_IsWindowEnabled(main);
                       // The import and export command returns only after the export window ends,
                       // so the callback must close it. Mode and main window state are read before
                       // that, while the window is still up.
                       EndSheet(mg_GetActiveWindow());
                   });
        Command(list, IPCLIST_IMPORT_EXPORT);
        EXPECT_EQ(mode, EXPORTWIN_MODE_CAMERA_LIST);
        EXPECT_TRUE(mainDisabled) << "the page's main window waits while the export window runs";
        EXPECT_TRUE(mg_IsWindowEnabled(g_allwin_hwnd));
    });
}

// Calls the add function directly, with no page or discovery window open, on a device table set up
// by hand: one device, ticked. A result of -1 means the add failed.
TEST_F(CameraPage, AddErrorsOfTheSimulatedDeviceAreShown) {
    // The set-up wizard's path: the simulated device adds nothing.
    std::memset(g_trov_ticked, 0, sizeof g_trov_ticked);
    g_trov_device_count = 1;
    g_trov_ticked[0] = 1;
    EXPECT_EQ(gui_trovwin_add_ipc(g_MainOutput), -1);
    // The count is shared by the whole program, so it is reset to keep the made-up device out of
    // later tests.
    g_trov_device_count = 0;
}

// The model alone: an "ipcinfo" area 1200 wide.
TEST(IpcPicGrid, LaysRowsOutOverSixteenPositions) {
    // The pitches are the tile size plus the gap of 20: a row takes 212 + 54 + 20 = 286 and a
    // column 284 + 20 = 304.
    g_ipc_tile_geometry = IpcTileGeometry{20, 284, 212, 54};
    EXPECT_EQ(g_ipc_tile_geometry.text_height + g_ipc_tile_geometry.pic_height, 266);
    EXPECT_EQ(gui_ipc_row_pitch(), 286);
    EXPECT_EQ(gui_ipc_column_pitch(), 304);
    IpcPicGridModel m{};
    m.owner = HWND_INVALID;
    m.item_count = 16;
    // Whole tiles only: three columns take 912 of the 1200, and a fourth would need 1216.
    m.per_row = 1200 / gui_ipc_column_pitch();
    // Rounds up so that a part-filled last row counts: (16 + 2) / 3 gives 6 rows, starting at
    // positions 1, 4, 7, 10, 13 and 16.
    m.row_count = (16 + m.per_row - 1) / m.per_row;
    m.rows_in_view = 3;
    m.content_height = m.row_count * gui_ipc_row_pitch();
    EXPECT_EQ(m.per_row, 3);
    EXPECT_EQ(m.row_count, 6);
    gui_ipc_grid_layout(&m, IPC_GRID_FROM_TOP, 0);
    EXPECT_EQ(m.rows[0].first, 1);
    EXPECT_EQ(m.rows[2].first, 7);
    // Laid out from the bottom, the three rows in view are the last three, starting at 10, 13 and
    // 16.
    gui_ipc_grid_layout(&m, IPC_GRID_FROM_BOTTOM, 0);
    EXPECT_EQ(m.rows[2].first, 16);
    EXPECT_EQ(m.rows[2].count, 1) << "the last row holds one tile";
    EXPECT_EQ(m.rows[1].first, 13);
    // The last argument is a distance in pixels. Two row pitches, 572, skip two rows of three
    // tiles, so the first row then starts at position 7.
    const int skipped = gui_ipc_grid_layout(&m, 19, 2 * gui_ipc_row_pitch());
    EXPECT_EQ(skipped, 2 * gui_ipc_row_pitch());
    EXPECT_EQ(m.rows[0].first, 7);
    // A picture stored for a live position is found; one for a position
    // that scrolls away is freed.
    Bitmap b{};
    // Position 8 lies in the row that starts at 7, which the layout above made live. A result of 1
    // means the picture was stored.
    EXPECT_EQ(gui_ipc_grid_store_picture(&m, 8, &b), 1);
    Bitmap* found = nullptr;
    EXPECT_EQ(gui_ipc_grid_find_item(&m, 8, &found), 0);
    gui_ipc_grid_layout(&m, IPC_GRID_FROM_TOP, 0);
    // Three pitches down, the first row starts at 10, so position 8 has left the view and its
    // picture goes with it.
    gui_ipc_grid_layout(&m, 19, 3 * gui_ipc_row_pitch());
    EXPECT_EQ(gui_ipc_grid_find_item(&m, 8, &found), -1);
    gui_ipc_grid_clear(&m);
}

TEST(IpcList, ChannelTextsRunTogether) {
    ChannelSet set{};
    // Channels count from 1 and bits from 0, hence the shift by one. Channels 1 to 3 form a run
    // and are written with a dash; 5 and 7 stand alone.
    for (int c : {1, 2, 3, 5, 7}) big_bit_set(&set, static_cast<uint32_t>(c - 1));
    char text[512] = "untouched";
    gui_chanset_to_text(&set, text, sizeof text);
    EXPECT_STREQ(text, "D1-D3 D5 D7 ");
    ChannelSet empty{};
    char kept[16] = "untouched";
    // An empty set leaves the buffer as it was, without even ending it, so a caller has to put its
    // own text there first.
    gui_chanset_to_text(&empty, kept, sizeof kept);
    EXPECT_STREQ(kept, "untouched");
    // Little room: the listing stops with "...".
    ChannelSet odd{};
    // The full list, D1 to D15 by twos, needs 27 characters and a terminator, more than the 24
    // bytes given. The listing breaks off after a whole entry, well before the buffer is full.
    for (int c = 1; c <= 16; c += 2) big_bit_set(&odd, static_cast<uint32_t>(c - 1));
    char small[24];
    gui_chanset_to_text(&odd, small, sizeof small);
    EXPECT_STREQ(small, "D1 D3 D5 ...");
}

}  // namespace
