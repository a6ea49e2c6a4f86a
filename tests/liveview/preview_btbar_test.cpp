// The live view's bottom tool bar: the layout menu the output allows,
// paging, video tour, the two layouts, the page number and manual recording.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_keys.h"
#include "app/liveview/preview_page.h"
#include "app_support/hand_walk.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "host_tools.h"
#include "liveview/live_view_support.h"
#include "window_attributes.h"
#include "menu.h"
#include "message_box.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "toolkit/window/window_internal.h"

namespace {

class BottomBarTest : public LiveViewSuite {
protected:
    // The picture a button shows in its normal state.
    static const Bitmap* NormalLook(HWND button) {
        return static_cast<const Bitmap*>(WinRecord(button)->stateBitmaps[0].bitmap);
    }
    static const uint8_t* Pixels(const char* key) {
        Bitmap bmp{};
        GetResBitmap("preview_btbar", key, &bmp);
        return bmp.bmBits;
    }
};

// More than 16 windows only where the device says so; every item carries
// its row's id, caption and two pictures.
TEST_F(BottomBarTest, LayoutMenuOffersTheLayoutsTheOutputAllows) {
    const uint32_t gui = g_device_ability->gui_flags, display = g_device_ability->display_flags;
    for (bool many : {false, true}) {
        SCOPED_TRACE(many);
        g_device_ability->gui_flags = many ? (gui | 1) : (gui & ~1u);
        g_device_ability->display_flags = many ? (display | 1) : (display & ~1u);
        InAllWindow([many] {
            const int rows = many ? 9 : 7;
            ASSERT_EQ(mg_GetMenuItemCount(g_btbar_screens_menu), rows);
            for (int r = 0; r < rows; r++) {
                MenuItemInfo info{};
                info.mask = MIIM_ID | MIIM_BITMAPS | MIIM_TYPE;
                ASSERT_EQ(mg_GetMenuItemInfo(g_btbar_screens_menu, r, TRUE, &info), 0);
                EXPECT_EQ(info.id, BTBAR_LAYOUT_ITEM + r);
                EXPECT_TRUE(info.type & MFT_MARKTEXT);
                // Mark-text items hand out their own text.
                EXPECT_STREQ(static_cast<const char*>(info.typeData),
                             gui_res_caption("preview_btbar", ScreenLayoutTable[r].key));
                const std::string n = std::to_string(ScreenLayoutTable[r].windows);
                ASSERT_TRUE(info.bmp1 && info.bmp2);
                EXPECT_EQ(info.bmp1->bmBits, Pixels(("btbar_screen" + n + "_bmp").c_str())) << n;
                EXPECT_EQ(info.bmp2->bmBits, Pixels(("btbar_screen" + n + "_hi_bmp").c_str())) << n;
            }
            // The button shows the four-window picture.
            EXPECT_EQ(NormalLook(BarControl(BTBAR_SCREENS))->bmBits, Pixels("btbar_screen4_bmp"));
            // A layout chosen is told the device does not change it; the
            // button keeps the four-window picture.
            Seen told;
            AnswerNext(&told, IDOK);
            Command(Bar(), BTBAR_LAYOUT_ITEM + 5);
            EXPECT_TRUE(told.Has(gui_res_caption("preview_btbar", "layout_not_sup")));
            EXPECT_EQ(NormalLook(BarControl(BTBAR_SCREENS))->bmBits, Pixels("btbar_screen4_bmp"));
        });
    }
    g_device_ability->gui_flags = gui;
    g_device_ability->display_flags = display;
}

TEST_F(BottomBarTest, PagingShowsPageOneAndFramesWindowZero) {
    FixtureBackend backend;
    InAllWindow([] {
        for (int id : {BTBAR_PREPAGE, BTBAR_NEXTPAGE}) {
            SCOPED_TRACE(id);
            mg_SendMessage(Bar(), BTBAR_SET_PAGE, 12, 0);
            EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "12");
            Click(Centre(3));
            Command(Bar(), id);
            EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "1");
            const Rect w0 = Window(0);
            EXPECT_TRUE(mg_EqualRect(&g_preview_frame, &w0));
            EXPECT_EQ(g_preview_sel_window, 0);
            EXPECT_EQ(g_preview_sel_channel, 1);
        }
        // A notification other than a click does nothing.
        mg_SendMessage(Bar(), BTBAR_SET_PAGE, 3, 0);
        Command(Bar(), BTBAR_NEXTPAGE, BUTTON_N_FOCUSIN);
        EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "3");
    });
}

// The tour keeps its stop picture; Enter puts back only the caption.
TEST_F(BottomBarTest, VideoTourKeepsItsStopPictureAndEnterRestoresTheCaption) {
    InAllWindow([] {
        const HWND tour = BarControl(BTBAR_VIDEOTURN);
        const std::string caption = gui_res_caption("preview_btbar", "prevbtbar_videoturn");
        EXPECT_EQ(NormalLook(tour)->bmBits, Pixels("btbar_videoturn_bmp"));
        Command(Bar(), BTBAR_VIDEOTURN);
        Command(Bar(), BTBAR_VIDEOTURN);
        EXPECT_EQ(NormalLook(tour)->bmBits, Pixels("btbar_videoturn_stop_bmp"));
        EXPECT_EQ(Text(tour), caption);
        const Rect w0 = Window(0);
        EXPECT_TRUE(mg_EqualRect(&g_preview_frame, &w0));
        mg_SetWindowText(tour, "touring");
        Key(PREVIEW_KEY_ENTER);
        EXPECT_EQ(Text(tour), caption);
        EXPECT_EQ(NormalLook(tour)->bmBits, Pixels("btbar_videoturn_stop_bmp"));
    });
}

// The shipped device, by the user's hand: Video Tour clicked takes its stop
// look and frames the first window, and that is all: no box, no hint, the
// caption and the layout as they were.
TEST_F(BottomBarTest, VideoTourClickedTakesItsStopLookAndDoesNothingElse) {
    InAllWindow([] {
        const HWND tour = BarControl(BTBAR_VIDEOTURN);
        ASSERT_TRUE(Shown(tour));
        const std::string caption = Text(tour);
        const Point w3 = Centre(3);
        ASSERT_TRUE(HostPlayInputScriptText(hand::Click({w3.x, w3.y}).c_str(), "window 4"));
        ASSERT_TRUE(PumpUntil([] { return !HostInputScriptPlaying() && g_preview_sel_window == 3; }))
            << "window 4 not framed";
        ASSERT_TRUE(HostPlayInputScriptText(hand::Click(hand::Middle(tour)).c_str(), "video tour"));
        EXPECT_TRUE(PumpUntil([tour] {
            return !HostInputScriptPlaying() && NormalLook(tour)->bmBits == Pixels("btbar_videoturn_stop_bmp");
        })) << "no stop look";
        EXPECT_EQ(g_preview_sel_window, 0);
        const Rect w0 = Window(0);
        EXPECT_TRUE(mg_EqualRect(&g_preview_frame, &w0));
        EXPECT_EQ(Text(tour), caption);
        EXPECT_EQ(NormalLook(BarControl(BTBAR_SCREENS))->bmBits, Pixels("btbar_screen4_bmp")) << "four windows";
        EXPECT_EQ(GetMsgBoxState(), 0);
        EXPECT_EQ(mg_GetActiveWindow(), g_allwin_hwnd);
        EXPECT_FALSE(Shown(g_hintbox_hwnd));
    });
}

TEST_F(BottomBarTest, ButtonsKeepTheirPlacesThroughFullScreenAndBack) {
    InAllWindow([] {
        std::vector<Rect> before;
        for (int id = BTBAR_PREPAGE; id <= BTBAR_CURPAGE; id++) before.push_back(RectOf(BarControl(id)));
        const Rect sheet = RectOf(Sheet(PREVIEW_BTBAR_SHEET));
        Command(Bar(), BTBAR_FULLSCR);
        // Leaving full screen takes the bar's pop-up effects 0x80004 away
        // (other bits stay).
        SetWindowEffectFlags(Sheet(PREVIEW_BTBAR_SHEET), 0x80004u | 0x1u);
        Command(Bar(), BTBAR_EXITFULLSCR);
        EXPECT_EQ(GetWindowEffectFlags(Sheet(PREVIEW_BTBAR_SHEET)), 0x1u);
        for (int id = BTBAR_PREPAGE; id <= BTBAR_CURPAGE; id++) {
            const Rect r = RectOf(BarControl(id));
            EXPECT_TRUE(mg_EqualRect(&r, &before[static_cast<size_t>(id - BTBAR_PREPAGE)])) << id;
        }
        const Rect after = RectOf(Sheet(PREVIEW_BTBAR_SHEET));
        EXPECT_TRUE(mg_EqualRect(&after, &sheet));
        // Object detection in full screen brings the side bar back with the
        // bar beside it.
        Command(Bar(), BTBAR_FULLSCR);
        Command(Bar(), BTBAR_OBJDETECT);
        EXPECT_TRUE(Shown(Sheet(PREVIEW_SIDEBAR_SHEET)));
        EXPECT_EQ(mg_SendMessage(Sheet(PREVIEW_SIDEBAR_SHEET), PROPSHEET_GETACTIVEINDEX, 0, 0), PREVIEW_SIDEBAR_OBJDETECT);
        EXPECT_EQ(RectOf(Sheet(PREVIEW_BTBAR_SHEET)).left, RectOf(Sheet(PREVIEW_SIDEBAR_SHEET)).right);
    });
}

// The record button offers to start while no channel records; a device
// without channels answers with the access hint instead of the question.
TEST_F(BottomBarTest, RecordAsksToStartOrExplainsWhyNot) {
    FixtureBackend backend;
    InAllWindow([&] {
        const HWND record = BarControl(BTBAR_STARTRECORD);
        mg_SetWindowText(record, "");
        Command(Bar(), BTBAR_STARTRECORD, BUTTON_N_FOCUSIN);
        EXPECT_EQ(Text(record), gui_res_caption("preview_btbar", "prevbtbar_startrecord"));

        Seen seen;
        AnswerNext(&seen, IDNO);
        Command(Bar(), BTBAR_STARTRECORD);
        EXPECT_TRUE(seen.Has(gui_res_caption("preview_btbar", "startrec_timing_hint")));
        // Yes is answered: the device takes no manual recording, and says so.
        Seen told;
        Inside([&] {
            AnswerNext(&told, IDOK);
            mg_SendMessage(mg_GetActiveWindow(), MSG_COMMAND, IDYES, 0);
        });
        Command(Bar(), BTBAR_STARTRECORD);
        EXPECT_TRUE(told.Has(gui_res_caption("preview_btbar", "record_not_sup")));
        EXPECT_EQ(told.caption, "Information");

        struct Case {
            const char* what;
            int nullAnswer;  // sc_get_dev_chan_set without a record
            const char* key;
        } cases[] = {{"no camera connected", -1, "noipcconnected"}, {"no channel of 1..16", 1, "noavailablechan"}};
        backend.records().dev_channels = ChannelSet{};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            backend.Override(sc_get_dev_chan_set, [&c](ChannelSet* set) {
                if (!set) return c.nullAnswer;
                *set = ChannelSet{};
                return 0;
            });
            Command(Bar(), BTBAR_STARTRECORD);
            ASSERT_NE(g_hintbox_hwnd, HWND_INVALID);
            char text[256] = "";
            mg_GetDlgItemText(g_hintbox_hwnd, HINTBOX_TEXT_ID, text, sizeof text);
            EXPECT_STREQ(text, gui_res_caption("commons", c.key));
            mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        }
    });
}

}  // namespace
