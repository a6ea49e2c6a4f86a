// The plate picture page and its overlay order dialog, reached through their
// openers with the test back end: rows hidden by the ability, the overlay
// items kept in the record's order list, the colours, the size refused
// outside the device's range, and the order edited in the dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "events/event_tab_host.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Drives the page from inside while its opener is still running. A test fills the ability words
// and the record first, then hands OnPage a step that clicks and checks the live controls and may
// store them with gui_vlpr_pic_read; the result in g_vca_vlpr_cfg is checked in the step or after
// OnPage returns. SetUp clears the ability and fetches the record again, so what one test leaves
// in them does not reach the next.
class VlprPicPageTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        // The back end has to be in place before gui_ruleset_fetch_cfg asks for the record. If the
        // fetch fails, the assertion ends the test before its body runs.
        backend_ = std::make_unique<FixtureBackend>();
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        g_vca_detect_type = 2;
        ASSERT_EQ(gui_ruleset_fetch_cfg(g_MainOutput, 1), 0);
    }
    void TearDown() override {
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    // The step is set up before the open call, because EventTabHostOpen does not come back until
    // the sheet has ended. EndSheet after the step is what lets it return, so a step must not
    // close the host itself. Ability words and record values that shape the page have to be set
    // before this call.
    static void OnPage(std::function<void(HWND)> step) {
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
                   [step] {
                       step(EventTabHostPage());
                       EndSheet(EventTabHost());
                   });
        EventTabHostOpen(Owner(), gui_vlpr_pic_proc, g_vlpr_pic_sheet.key);
    }
    static HWND C(HWND page, int id) { return mg_GetDlgItem(page, id); }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(C(page, id)); }
    static bool Shown(HWND page, int id) { return mg_IsWindowVisible(C(page, id)); }
    // The button's answer is masked first, so that other state bits cannot spoil the comparison.
    static bool Checked(HWND page, int id) {
        return (mg_SendMessage(C(page, id), BUTTON_GETCHECK, 0, 0) & BST_CHECKMASK) == BST_CHECKED;
    }
    // Meant to be compared with LayoutTop: layout top minus this top is how far the page has moved
    // a control up.
    static int Top(HWND page, int id) {
        Rect r{};
        mg_GetWindowRect(C(page, id), &r);
        return r.top;
    }
    static int LayoutTop(const char* key) {
        int x = 0, y = 0, w = 0, h = 0;
        gui_res_rect("ruleset", key, &x, &y, &w, &h);
        return y;
    }
    // The user clicks check box or radio button id.
    static void Click(HWND page, int id, bool check) {
        // The state is set before the command is sent, since the command by itself does not change
        // the button and the page's handler may read it. The id goes in the low 16 bits of the
        // first parameter and the notification code above them.
        mg_SendMessage(C(page, id), BUTTON_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | BUTTON_N_CLICKED << 16),
                       static_cast<LPARAM>(C(page, id)));
        Pump();
    }
    // Zero marks an empty slot and is skipped, so a gap does not show: 10, 8, 0, 27 and 10, 8, 27
    // both read as {10, 8, 27}. A test that cares about gaps has to look at the slot itself.
    static std::vector<uint8_t> Order() {
        std::vector<uint8_t> order;
        for (uint8_t code : g_vca_vlpr_cfg.order)
            if (code) order.push_back(code);
        return order;
    }
    std::unique_ptr<FixtureBackend> backend_;
};

TEST_F(VlprPicPageTest, AnAllZeroAbilityHidesBothPictureRowsAndOffersNoItem) {
    // The fetched record lists items, which would leave their boxes checked even with no ability.
    std::memset(g_vca_vlpr_cfg.order, 0, sizeof g_vca_vlpr_cfg.order);
    OnPage([](HWND page) {
        for (int id : {VLPR_QUALITY_RADIO, VLPR_QUALITY, VLPR_QUALITY_VALUE, VLPR_SIZE_RADIO, VLPR_SIZE})
            EXPECT_FALSE(Shown(page, id)) << id;
        // One step up, not two: the hidings do not add up.
        int x = 0, y = 0, w = 0, h = 0;
        gui_res_rect("ruleset", "picquality_radio", &x, &y, &w, &h);
        // The hidden row's height plus 22 is one step. The title and the button must have moved by
        // the same amount, or the overlay part would be torn apart.
        EXPECT_EQ(LayoutTop("overlay_title") - Top(page, VLPR_OVERLAY_TITLE), h + 22);
        EXPECT_EQ(LayoutTop("overlay_order") - Top(page, VLPR_ORDER_BUTTON), h + 22);
        for (int i = 0; i < VLPR_OVERLAY_ITEMS; ++i) {
            EXPECT_FALSE(Enabled(page, VLPR_ITEM_FIRST + i)) << i;
            EXPECT_FALSE(Checked(page, VLPR_ITEM_FIRST + i)) << i;
        }
    });
}

TEST_F(VlprPicPageTest, ItemsFollowTheOrderListAndTheAbility) {
    int32_t* w = g_smd_event_ability.word;
    w[25] = -1;  // every item offered
    w[28] = 1;   // but capture time, body colour, vehicle type and brand
    OnPage([](HWND page) {
        // The record lists plate number, capture time and device number.
        EXPECT_TRUE(Checked(page, VLPR_ITEM_FIRST + 3));
        EXPECT_TRUE(Checked(page, VLPR_ITEM_FIRST + 4));
        EXPECT_TRUE(Checked(page, VLPR_ITEM_FIRST + 2));
        EXPECT_FALSE(Checked(page, VLPR_ITEM_FIRST));
        // Items 4 to 7 are the ones switched off. Item 4 is checked above and yet disabled here:
        // the check mark follows the record, the enabling follows the ability.
        for (int i = 0; i < VLPR_OVERLAY_ITEMS; ++i) EXPECT_EQ(Enabled(page, VLPR_ITEM_FIRST + i), i < 4 || i > 7) << i;
        EXPECT_TRUE(Enabled(page, VLPR_ORDER_BUTTON));
        // Checking appends; unchecking removes and closes the gap.
        Click(page, VLPR_ITEM_FIRST, true);
        // Item 0 has code 27. It lands at the end although its box is the first one, because the
        // list keeps the order of checking and not that of the boxes.
        EXPECT_EQ(Order(), (std::vector<uint8_t>{10, 8, 3, 27}));
        Click(page, VLPR_ITEM_FIRST + 2, false);
        EXPECT_EQ(Order(), (std::vector<uint8_t>{10, 8, 27}));
        // Shows that the gap was closed: 10, 8, 3, 27 has become 10, 8, 27, 0. Had the slot of
        // code 3 just been zeroed, 27 would still be here.
        EXPECT_EQ(g_vca_vlpr_cfg.order[3], 0);
        // The switch off: nothing of the overlay can be changed.
        Click(page, VLPR_OVERLAY, false);
        // The unary plus makes the named constants plain int like VLPR_ITEM_FIRST + 9, since a
        // braced list in a range-for needs one element type.
        for (int id : {+VLPR_FCOLOR, +VLPR_BGCOLOR, +VLPR_ORDER_BUTTON, +VLPR_ITEM_FIRST, VLPR_ITEM_FIRST + 9})
            EXPECT_FALSE(Enabled(page, id)) << id;
    });
}

TEST_F(VlprPicPageTest, TheOrderListKeepsEachItemOnce) {
    // Covers appending, adding a code already listed, removing from the front and from the end,
    // and removing a code that is not there. The second and the last case must leave the list as
    // it was.
    const struct {
        bool add;
        uint8_t code;
        std::vector<uint8_t> before, after;
    } cases[] = {
        {true, 27, {10, 8}, {10, 8, 27}},
        {true, 8, {10, 8, 3}, {10, 8, 3}},
        {false, 10, {10, 8, 3}, {8, 3}},
        {false, 3, {10, 8, 3}, {10, 8}},
        {false, 12, {10, 8}, {10, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The record starts zeroed, so the slots behind the copied codes are empty.
        VcaVlprCfg cfg{};
        std::memcpy(cfg.order, c.before.data(), c.before.size());
        // The two functions take their arguments in opposite order: adding has the code first,
        // removing has the record first.
        if (c.add)
            gui_vlpr_overlay_item_add(c.code, &cfg);
        else
            gui_vlpr_overlay_item_remove(&cfg, c.code);
        std::vector<uint8_t> got;
        for (uint8_t code : cfg.order)
            if (code) got.push_back(code);
        EXPECT_EQ(got, c.after);
    }
    // A full list takes no more.
    VcaVlprCfg full{};
    // The slots are bytes, so this puts code 1 in each of them and leaves no zero to fill. The
    // last slot still holding 1 shows that 27 did not overwrite it.
    std::memset(full.order, 1, sizeof full.order);
    gui_vlpr_overlay_item_add(27, &full);
    EXPECT_EQ(full.order[VLPR_ORDER_ITEMS - 1], 1);
}

TEST_F(VlprPicPageTest, AColourOutsideTheTableIsItsOwnItemAndKept) {
    g_vca_vlpr_cfg.font_color = 0x123457;
    OnPage([](HWND page) {
        // The table has 112 colours, as the background list shows. The unknown font colour is
        // added behind them, which makes 113 entries and selects index 112.
        EXPECT_EQ(mg_SendMessage(C(page, VLPR_FCOLOR), COMBOBOX_GETCOUNT, 0, 0), 113);
        EXPECT_EQ(mg_SendMessage(C(page, VLPR_FCOLOR), COMBOBOX_GETSELECTED, 0, 0), 112);
        EXPECT_EQ(mg_SendMessage(C(page, VLPR_BGCOLOR), COMBOBOX_GETCOUNT, 0, 0), 112);
        // Reading the page back must return the added entry's own value, not the nearest table
        // colour.
        EXPECT_EQ(gui_vlpr_pic_read(page), 0);
    });
    EXPECT_EQ(g_vca_vlpr_cfg.font_color, 0x123457u);
    EXPECT_EQ(g_vca_vlpr_cfg.back_color, 0u);
}

TEST_F(VlprPicPageTest, ASizeOutsideTheRangeIsRefusedWithItsHint) {
    int32_t* w = g_smd_event_ability.word;
    // The size limits matter below: 50 lies under the 100 in word 9, while 300 lies between it and
    // the 500 in word 10.
    w[8] = 0x00010001, w[9] = 100, w[10] = 500, w[11] = 1, w[12] = 100;
    OnPage([this](HWND page) {
        EXPECT_EQ(mg_SendMessage(C(page, VLPR_QUALITY), TRACKBAR_GETPOS, 0, 0), 80);
        EXPECT_TRUE(Checked(page, VLPR_QUALITY_RADIO));
        EXPECT_FALSE(Enabled(page, VLPR_SIZE));
        Click(page, VLPR_SIZE_RADIO, true);
        EXPECT_FALSE(Checked(page, VLPR_QUALITY_RADIO));
        EXPECT_TRUE(Enabled(page, VLPR_SIZE));
        EXPECT_FALSE(Enabled(page, VLPR_QUALITY));
        mg_SetWindowText(C(page, VLPR_SIZE), "50");
        std::vector<std::string> shown;
        // The answer is set up before the read, because the read puts up the hint box and waits in
        // it. The box is recognised by the host no longer being the active window.
        InsideWhen([] { return mg_GetActiveWindow() != EventTabHost(); },
                   [&shown] { shown = AnswerActiveBox(IDOK); });
        // A value the page would not store itself, so a write by the refused read would show. It
        // is still 7 after the refusal and becomes 1 with the accepted read.
        g_vca_vlpr_cfg.overlay = 7;
        EXPECT_EQ(gui_vlpr_pic_read(page), -1);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(GetFocusChild(page), C(page, VLPR_SIZE));
        EXPECT_EQ(g_vca_vlpr_cfg.picture_mode, 0) << "nothing stored";
        // Still the fetched size: the check comes before the first store, so a refusal leaves no
        // half-written record.
        EXPECT_EQ(g_vca_vlpr_cfg.picture_size, 200u);
        EXPECT_EQ(g_vca_vlpr_cfg.overlay, 7);
        mg_SetWindowText(C(page, VLPR_SIZE), "300");
        EXPECT_EQ(gui_vlpr_pic_read(page), 0);
        (void)this;
    });
    EXPECT_EQ(g_vca_vlpr_cfg.picture_mode, 1);
    EXPECT_EQ(g_vca_vlpr_cfg.picture_size, 300u);
    EXPECT_EQ(g_vca_vlpr_cfg.picture_quality, 80) << "the quality is kept in size mode";
    EXPECT_EQ(g_vca_vlpr_cfg.overlay, 1);
}

// The dialog's list notified as a click on row number's arrow would.
void Arrow(HWND dialog, int number, int column) {
    const HWND list = mg_GetDlgItem(dialog, VLPR_ORDER_LIST);
    // The number is a position and is looked up again on each call, so after a move it means
    // whichever item stands there now.
    const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(number), 0);
    // The notification below carries no row, so the row has to be selected beforehand for the
    // dialog to know which one is meant. Column 1 is the up arrow and column 2 the down arrow.
    mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, row);
    GetNotificationCallback(list)(list, VLPR_ORDER_LIST, LISTVIEW_N_CELLCLICK + column, 0);
}

TEST_F(VlprPicPageTest, TheOrderDialogMovesItemsAndOkKeepsTheOrder) {
    // Both cases make the same moves and differ just in the closing button, so the different
    // results come from OK and Cancel alone.
    const struct {
        int button;
        std::vector<uint8_t> after;
    } cases[] = {{VLPR_ORDER_OK, {8, 3, 10}}, {VLPR_ORDER_CANCEL, {10, 8, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::memset(g_vca_vlpr_cfg.order, 0, sizeof g_vca_vlpr_cfg.order);
        const uint8_t start[] = {10, 8, 3};
        std::memcpy(g_vca_vlpr_cfg.order, start, sizeof start);
        std::vector<uint8_t> shown;
        InsideWhen([] { return gui_window_valid(mg_GetActiveWindow()) && gui_sheet_def_of(mg_GetActiveWindow()) == &g_overlayorder_sheet; },
                   [&c, &shown] {
                       const HWND dialog = mg_GetActiveWindow();
                       const HWND list = mg_GetDlgItem(dialog, VLPR_ORDER_LIST);
                       EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 3);
                       Arrow(dialog, 0, 1);  // up on the first row: nothing
                       Arrow(dialog, 2, 2);  // down on the last row: nothing
                       // From 10, 8, 3 this gives 8, 10, 3; the next call finds code 10 in row 1
                       // and gives 8, 3, 10.
                       Arrow(dialog, 0, 2);  // plate number down
                       Arrow(dialog, 1, 2);  // and down again
                       // The moves are made in a working copy, read here before the button is
                       // pressed. It must show the new order in both cases, while the record takes
                       // it over on OK and keeps 10, 8, 3 on Cancel.
                       for (uint8_t code : g_overlayorder_work)
                           if (code) shown.push_back(code);
                       mg_SendMessage(dialog, MSG_COMMAND, static_cast<WPARAM>(c.button), 0);
                   });
        gui_overlayorder_open(Owner());
        EXPECT_EQ(shown, (std::vector<uint8_t>{8, 3, 10}));
        EXPECT_EQ(Order(), c.after);
    }
}

}  // namespace
