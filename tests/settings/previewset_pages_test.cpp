// The live-view settings pages of the system management page: the general
// page's output list and per-output cache and its Apply (the device stores
// no layout record: -1 reported), and the channel-zero page's switch, rate
// modes and Apply's check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/channel_set.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/preview_page.h"
#include "app/liveview/previewset_base_page.h"
#include "app/liveview/previewset_view_page.h"
#include "app/liveview/previewset_zero_page.h"
#include "app_support/created_words.h"
#include "backend/device_ability.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combine.h"
#include "combobox.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Opens the live-view settings pages inside the running GUI and checks what they show, keep and
// refuse. A test prepares the test back end's records or the device's abilities first, because a
// page is judged by what it read on opening, then hands its checks to OnItem. OnItem goes from the
// top bar to the wanted page, runs the checks on that page's window and closes everything again.
// The checks act through window messages and direct calls, and read the results from the controls
// and from the pages' globals, which outlive a single page.
class PreviewsetTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    static void OnItem(int item, std::function<void(HWND page)> check) {
        // The step is handed over before gui_allwin_open is called at the end, and it closes the
        // window itself as its last act. A failed ASSERT in check returns from check alone, so
        // EndSheet is still reached and the window does not stay open. The lambda holds its own
        // copy of check.
        Inside([item, check] {
            // The 6 here and the 6 given to PROPSHEET_GETPAGE below belong together: the button's
            // offset in the top bar is also the page's index in the container. Change one and the
            // other must follow.
            const int id = TOPBAR_PAGE_BUTTON + 6;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            // Two property sheets are nested: the outer container's page 6 holds the inner sheet
            // SYSMANAGE_SHEET, whose pages are indexed by item. The inner page is made active and
            // the queue pumped before its window is passed to check.
            const auto menu = static_cast<HWND>(
                mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
            const HWND sheet = mg_GetDlgItem(menu, SYSMANAGE_SHEET);
            mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(item), 0);
            Pump();
            check(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(item), 0)));
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static LRESULT Ask(HWND page, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
        return mg_SendMessage(mg_GetDlgItem(page, id), message, w, l);
    }
    static std::vector<std::string> Items(HWND page, int id) {
        std::vector<std::string> out;
        const int count = static_cast<int>(Ask(page, id, COMBOBOX_GETCOUNT));
        for (int i = 0; i < count; i++) {
            char text[128] = "";
            Ask(page, id, COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    static void Command(HWND page, int id, int code) {
        // The control's id goes in the low word and the notification code in the high one; the
        // shift binds tighter than the or, so id 5 with code 1 gives 0x10005. Tests that set a
        // control by message send this afterwards, so that the page's own handler runs as it would
        // after a user's choice.
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
        Pump();
    }
};

TEST_F(PreviewsetTest, GeneralPageShowsTheOutputsRecordAndKeepsEditsPerOutput) {
    FixtureBackend backend;
    backend.records().preview.header[0] = 2;  // four windows
    OnItem(SYSMANAGE_PREVIEW_BASE, [&](HWND page) {
        EXPECT_EQ(Ask(page, PREVIEWSET_OUTPORT, COMBOBOX_GETSELECTED), g_MainOutput);
        EXPECT_EQ(Ask(page, PREVIEWSET_MODE, COMBOBOX_GETSELECTED), 2);
        EXPECT_EQ(Ask(page, PREVIEWSET_VOLUME, TRACKBAR_GETPOS), 5) << "50 kept within 1..5";
        EXPECT_FALSE(Enabled(page, PREVIEWSET_APPLY));
        // An edit on this output, a switch to another and back: the edit stays.
        Ask(page, PREVIEWSET_DWELL, COMBOBOX_SETSELECTED, 3);
        Command(page, PREVIEWSET_DWELL, COMBOBOX_N_SELECTED);
        EXPECT_TRUE(Enabled(page, PREVIEWSET_APPLY));
        const std::vector<std::string> outputs = Items(page, PREVIEWSET_OUTPORT);
        ASSERT_GE(outputs.size(), 2u);
        // The number is the output's own value and not its place in the list, which is only known
        // to hold at least two entries. The check below therefore compares g_previewset_output
        // with the same 3.
        Ask(page, PREVIEWSET_OUTPORT, COMBOBOX_SETSELECTED, 3);
        Command(page, PREVIEWSET_OUTPORT, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_previewset_output, 3);
        // Leaving an output is what files its edited settings in the cache. The return to the main
        // output below must then find dwell 3 there, although nothing was applied and the back
        // end's record still has its old value.
        EXPECT_TRUE(g_previewset_cache[g_MainOutput].cached);
        Ask(page, PREVIEWSET_OUTPORT, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_MainOutput));
        Command(page, PREVIEWSET_OUTPORT, COMBOBOX_N_SELECTED);
        EXPECT_EQ(Ask(page, PREVIEWSET_DWELL, COMBOBOX_GETSELECTED), 3) << "from the cache";
    });
}

TEST_F(PreviewsetTest, GeneralPageApplyReportsThatTheDeviceStoresNoLayout) {
    FixtureBackend backend;
    OnItem(SYSMANAGE_PREVIEW_BASE, [&](HWND page) {
        std::vector<std::string> shown;
        // The answer is queued before Apply is pressed, because the press opens a message box and
        // does not come back until that box is answered. The step fills shown by reference, so it
        // may be read only after Command has returned.
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        Command(page, PREVIEWSET_APPLY, BUTTON_N_CLICKED);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Saving failed (error -1)."), shown.end());
    });
}

// A record with channel zero off shows its rate controls greyed, as the
// switch would make them; on, they take input.
TEST_F(PreviewsetTest, ChannelZeroRatesFollowTheSwitchAsRead) {
    FixtureBackend backend;
    for (const uint8_t on : {uint8_t{0}, uint8_t{1}}) {
        // Written before each opening, so that the greying is tested as the page sets it from the
        // record, with no click on the switch. The window is opened and closed once for each of
        // the two values.
        backend.records().zero_chan.data[0] = on;
        OnItem(SYSMANAGE_PREVIEW_ZERO, [&](HWND page) {
            EXPECT_EQ(Ask(page, ZERO_ENABLE, BUTTON_GETCHECK), on ? BST_CHECKED : BST_UNCHECKED);
            for (int id = ZERO_FRAME; id <= ZERO_CUSTOM; id++) {
                EXPECT_EQ(Enabled(page, id), on != 0) << id;
                EXPECT_EQ(Enabled(page, gui_caption_id(id)), on != 0) << id;
            }
        });
    }
}

TEST_F(PreviewsetTest, ChannelZeroSwitchModesAndTheCustomRatesCheck) {
    FixtureBackend backend;
    OnItem(SYSMANAGE_PREVIEW_ZERO, [&](HWND page) {
        // The five titles are made with the printed extended style 0xF00000.
        for (int id = ZERO_ENABLE; id <= ZERO_CUSTOM; id++) {
            DWORD style = 0, ex = 0;
            ASSERT_TRUE(CreatedWords(mg_GetDlgItem(page, gui_caption_id(id)), &style, &ex)) << id;
            EXPECT_EQ(ex, 0xF00000u) << id;
        }
        EXPECT_EQ(g_zero_bitrate_mode, 0);
        // The two bitrate controls share one role: mode 0 shows the list and hides the box for a
        // custom rate.
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, ZERO_BITRATE)));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(page, ZERO_CUSTOM)));
        const std::vector<std::string> frames = Items(page, ZERO_FRAME);
        // With an empty list the text compared is "" and the count is 0, so the check fails
        // instead of reading an element that is not there.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), frames.empty() ? "" : frames[0]), 1) << "each rate once";
        // Unchecked: the rate controls and their captions go grey.
        Ask(page, ZERO_ENABLE, BUTTON_SETCHECK, BST_UNCHECKED);
        Command(page, ZERO_ENABLE, BUTTON_N_CLICKED);
        // This loop starts at ZERO_FRAME and not at ZERO_ENABLE as the one above does: the switch
        // itself is no part of what it greys. Both loops rely on the ids being consecutive and on
        // each control having a caption under gui_caption_id.
        for (int id = ZERO_FRAME; id <= ZERO_CUSTOM; id++) {
            EXPECT_FALSE(Enabled(page, id)) << id;
            EXPECT_FALSE(Enabled(page, gui_caption_id(id))) << id;
        }
        Ask(page, ZERO_ENABLE, BUTTON_SETCHECK, BST_CHECKED);
        Command(page, ZERO_ENABLE, BUTTON_N_CLICKED);
        // Custom mode: 1792 the first time; 31 is refused with its least value.
        g_zero_bitrate_mode = 1;
        // The mode is put in place by hand, in the global and on the page, without going through a
        // control. The custom box must then be filled already, before anything was typed.
        gui_zero_show_mode(page, nullptr, 1);
        char text[16] = "";
        mg_GetWindowText(mg_GetDlgItem(page, ZERO_CUSTOM), text, sizeof text);
        EXPECT_STREQ(text, "1792");
        mg_SetWindowText(mg_GetDlgItem(page, ZERO_CUSTOM), "31");
        std::vector<std::string> shown;
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        // The result is -1 here and again for 32 below, so it cannot tell a refused rate from a
        // failed store. Only the text of the box separates the two, which is why each call has its
        // own answer queued and its own text compared. A refused rate also moves the focus to the
        // box to be corrected.
        EXPECT_EQ(gui_zero_check(page, g_MainOutput), -1);
        // The rate has no upper bound: the hint says its least value alone.
        const std::string least =
            std::string(gui_res_caption("systemmanagewin_previewset_zero", "zerobitrate")) + ": enter a value of at least 32.";
        EXPECT_NE(std::find(shown.begin(), shown.end(), least), shown.end()) << ::testing::PrintToString(shown);
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, ZERO_CUSTOM));
        // 32 passes the check, which then says the device cannot store it.
        mg_SetWindowText(mg_GetDlgItem(page, ZERO_CUSTOM), "32");
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        EXPECT_EQ(gui_zero_check(page, g_MainOutput), -1);
        EXPECT_NE(std::find(shown.begin(), shown.end(),
                            std::string(gui_res_caption("systemmanagewin_previewset_zero", "chan0dec_err"))),
                  shown.end());
    });
}

}  // namespace

namespace {

// The layout page: a four-window layout, window 2 given channel 5 from the
// list (again: cleared), and Apply reporting that the device stores no
// layout record.
TEST_F(PreviewsetTest, LayoutPageEditsTheWindowOrderAndApplyReportsTheMissingStore) {
    FixtureBackend backend;
    OnItem(SYSMANAGE_PREVIEW_VIEW, [&](HWND page) {
        EXPECT_EQ(g_viewset_layout, 1) << "layout 0 reads as one window";
        // Layout numbers start at 1, so layout n has the button VIEW_LAYOUT_FIRST - 1 + n; layout
        // 2 is the second button.
        Command(page, VIEW_LAYOUT_FIRST - 1 + 2, BUTTON_N_CLICKED);  // 2 x 2
        EXPECT_EQ(g_viewset_layout, 2);
        for (int i = 0; i < 4; i++) EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, VIEW_CELL_FIRST + i))) << i;
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(page, VIEW_CELL_FIRST + 4)));
        // The click makes this cell the target: gui_view_assign_selected takes no cell and puts
        // the list's chosen row into the one held by g_viewset_cell. Cells count from 0, so cell 1
        // is window 2, and row 4 is channel 5.
        Command(page, VIEW_CELL_FIRST + 1, COMBINE_N_CLICKED);
        EXPECT_EQ(g_viewset_cell, 1);
        const HWND list = mg_GetDlgItem(page, VIEW_LIST);
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 4, 0);
        ASSERT_EQ(gui_view_assign_selected(page), 0);
        EXPECT_EQ(gui_view_order(g_viewset_cfg, 1), 4) << "channel 5, 0-based";
        char text[32] = "";
        mg_SendMessage(mg_GetDlgItem(page, VIEW_CELL_FIRST + 1), COMBINE_GETTEXT, sizeof text,
                       reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "D5");
        EXPECT_TRUE(Enabled(page, VIEW_APPLY));
        // Neither the chosen row nor the target cell has changed since the first call. The window
        // already holds channel 4, 0-based, so the same assignment now works as a toggle and takes
        // it out.
        ASSERT_EQ(gui_view_assign_selected(page), 0);
        EXPECT_EQ(gui_view_order(g_viewset_cfg, 1), VIEW_NO_CHANNEL) << "the same channel again clears the window";
        // The search box picks the first channel whose number or name holds the typed text.
        const HWND search = mg_GetDlgItem(page, VIEW_SEARCH);
        const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
        ASSERT_GE(rows, 3);
        int selected = -1;
        // The lower-case text must find "D3", so case does not count; channel 3 is row 2. The
        // search only moves the selection and removes no row, since the assignment above relies on
        // a row's number being its channel's place.
        mg_SetWindowText(search, "d3");
        Pump();
        mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected));
        EXPECT_EQ(selected, 2);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), rows) << "rows stay: a row is its channel's place";
        mg_SetWindowText(search, "");
        Pump();
        mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected));
        EXPECT_EQ(selected, 0);
        // The box takes no more than the search reads: 63 bytes.
        mg_SetWindowText(search, std::string(80, 'z').c_str());
        // The buffer is larger than both the 80 characters set and the 63 expected, so a shorter
        // text can only come from the box's own limit and not from reading it back.
        char typed[128] = "";
        mg_GetWindowText(search, typed, sizeof typed);
        EXPECT_EQ(std::string(typed), std::string(63, 'z'));
        mg_SetWindowText(search, "");
        Pump();
        std::vector<std::string> shown;
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        Command(page, VIEW_APPLY, BUTTON_N_CLICKED);
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(gui_res_caption("commons", "savefailed"))),
                  shown.end());
        EXPECT_TRUE(Enabled(page, VIEW_APPLY)) << "nothing was stored";
    });
}

// "Clear the windows" empties the cells on the screen only, "Show the
// order" shows the order again; both fill the channel list anew (its first
// row chosen). The list names each camera as the device does.
TEST_F(PreviewsetTest, LayoutPageOrderButtonsRefillTheChannelList) {
    FixtureBackend backend;
    OnItem(SYSMANAGE_PREVIEW_VIEW, [&](HWND page) {
        const HWND list = mg_GetDlgItem(page, VIEW_LIST);
        auto selected = [list] {
            // Starting at -1 keeps a message that fills in nothing from passing for row 0, the
            // very row the checks expect.
            int row = -1;
            mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row));
            return row;
        };
        auto cellText = [page](int cell) {
            char text[32] = "";
            mg_SendMessage(mg_GetDlgItem(page, VIEW_CELL_FIRST + cell), COMBINE_GETTEXT, sizeof text,
                           reinterpret_cast<LPARAM>(text));
            return std::string(text);
        };
        char name[64] = "", shown[64] = "";
        // The name is asked for by channel number, which counts from 1, while the list's rows
        // count from 0: channel 1 is compared with row 0. Column 1 holds the name, column 0 the
        // "D1" form.
        ASSERT_EQ(gui_chan_name_get(sizeof name, name, 1), 0);
        ListViewSubItemInfo cell{};
        cell.nItem = 0;
        cell.subItem = 1;
        cell.pszText = shown;
        cell.nTextMax = sizeof shown;
        mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
        EXPECT_STREQ(shown, name);

        Command(page, VIEW_LAYOUT_FIRST - 1 + 2, BUTTON_N_CLICKED);  // 2 x 2
        Command(page, VIEW_CELL_FIRST + 1, COMBINE_N_CLICKED);
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 4, 0);
        ASSERT_EQ(gui_view_assign_selected(page), 0);
        ASSERT_EQ(cellText(1), "D5");
        const std::string empty = std::string("+ ") + gui_res_caption("systemmanagewin_previewset_view", "channel_def_name");
        Command(page, VIEW_ORDER_STOP, BUTTON_N_CLICKED);
        EXPECT_EQ(cellText(1), empty);
        EXPECT_EQ(gui_view_order(g_viewset_cfg, 1), 4) << "the order stays";
        EXPECT_EQ(selected(), 0);
        // The selection is moved off row 0 on purpose. It was left there by the refill before, so
        // without this step the last check would pass even if the second button did not fill the
        // list anew.
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 4, 0);
        Command(page, VIEW_ORDER_PLAY, BUTTON_N_CLICKED);
        EXPECT_EQ(cellText(1), "D5");
        EXPECT_EQ(selected(), 0);
    });
}

// The channel list and the windows' channel entries name the device's
// channels as they are: its sixteenth, and only those it has.
TEST_F(PreviewsetTest, LayoutPageListsTheChannelsTheDeviceHas) {
    FixtureBackend backend;
    // The empty list stands for the back end's record left as it is, which has all sixteen
    // channels. The other case builds the set from nothing, so that no channel of the default
    // remains; bits count from 0, so channel 16 sets bit 15.
    for (const std::vector<int>& channels : {std::vector<int>{}, std::vector<int>{1, 2, 5, 16}}) {
        if (!channels.empty()) {
            backend.records().dev_channels = ChannelSet{};
            for (int n : channels) big_bit_set(&backend.records().dev_channels, static_cast<uint32_t>(n - 1));
        }
        const std::vector<int> expected =
            channels.empty() ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16} : channels;
        OnItem(SYSMANAGE_PREVIEW_VIEW, [&](HWND page) {
            const HWND list = mg_GetDlgItem(page, VIEW_LIST);
            std::vector<std::string> rows;
            const int count = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
            for (int r = 0; r < count; r++) {
                char text[32] = "";
                ListViewSubItemInfo cell{};
                cell.nItem = r;
                cell.pszText = text;
                cell.nTextMax = sizeof text;
                mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
                rows.push_back(text);
            }
            std::vector<std::string> named;
            for (int n : expected) named.push_back("D" + std::to_string(n));
            EXPECT_EQ(rows, named);
            // Each channel's entry: "D<n>" and its row, or no channel.
            uint32_t row = 0;
            for (int n = 1; n <= 16; n++) {
                const bool has = std::find(expected.begin(), expected.end(), n) != expected.end();
                // The row advances only for a channel the device has, as the other branch does not
                // evaluate row++. For channels 1, 2, 5 and 16 the values are 0, 1, 2 and 3 at
                // indexes 0, 1, 4 and 15, and 0xFFFF elsewhere.
                EXPECT_EQ(g_viewset_chans[n - 1].value, has ? row++ : 0xFFFFu) << n;
                if (has) {
                    EXPECT_STREQ(g_viewset_chans[n - 1].text, ("D" + std::to_string(n)).c_str());
                }
            }
        });
    }
}

// The order grid has 64 cells only where the device shows 64 windows (and
// the output is not output 1); a grid's windows are whole pixels, all of
// one size.
TEST_F(PreviewsetTest, LayoutPageCellsFollowTheDeviceAndLieOnWholePixels) {
    FixtureBackend backend;
    const uint32_t flags = g_device_ability->display_flags;
    for (const bool many : {false, true}) {
        // Bit 0 is forced both ways, so both cases are tested whatever the device had before. It
        // is set before the page opens, because the number of cells made depends on it.
        g_device_ability->display_flags = many ? (flags | 1u) : (flags & ~1u);
        OnItem(SYSMANAGE_PREVIEW_VIEW, [&](HWND page) {
            const HWND last = mg_GetDlgItem(page, VIEW_CELL_FIRST + VIEW_CELLS_MAX - 1);
            EXPECT_EQ(last != 0 && last != HWND_INVALID, many);
            const HWND sixteenth = mg_GetDlgItem(page, VIEW_CELL_FIRST + 15);
            EXPECT_TRUE(sixteenth != 0 && sixteenth != HWND_INVALID);
            Command(page, VIEW_LAYOUT_FIRST - 1 + 5, BUTTON_N_CLICKED);  // 3 x 3
            int x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(gui_res_rect("systemmanagewin_previewset_view", "rect_order", &x, &y, &w, &h));
            for (int i = 0; i < 9; i++) {
                Rect r{};
                mg_GetWindowRect(mg_GetDlgItem(page, VIEW_CELL_FIRST + i), &r);
                // The division drops the remainder: an area 100 pixels wide would give three cells
                // of 33 and leave one pixel over, rather than make one cell wider than the others.
                EXPECT_EQ(r.right - r.left, w / 3) << i;
                EXPECT_EQ(r.bottom - r.top, h / 3) << i;
            }
        });
    }
    // The ability record is shared with the tests that follow. A failed ASSERT inside the lambda
    // leaves only the lambda, so this line still runs.
    g_device_ability->display_flags = flags;
}

}  // namespace
