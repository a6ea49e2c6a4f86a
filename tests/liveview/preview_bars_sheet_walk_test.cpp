// The camera tool bar and its three tabs, the side bar's channel list, the
// object-detection pane with pictures, instant playback and the small player
// in the sheet walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/frame/all_window.h"
#include "app/liveview/preview_cambar.h"
#include "app/liveview/preview_instplay.h"
#include "app/liveview/preview_objdetect.h"
#include "app/playback/small_player.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "button.h"
#include "liveview/preview_bars_support.h"
#include "message_numbers.h"
#include "support/backend_fixture.h"

namespace {

// The normal view (not the first showing's full screen) on a device that
// answers: channel names, recordings, layouts.
std::shared_ptr<void> NormalViewWithDevice() {
    g_preview_first_show = 0;
    return std::make_shared<FixtureBackend>();
}

HWND CambarPage(HWND allwin) { return gui_preview_sheet_page(LivePageOf(allwin), PREVIEW_CAMBAR_SHEET); }

std::function<void(HWND)> CambarWithTab(int button) {
    return [button](HWND allwin) {
        const HWND live = LivePageOf(allwin);
        ShowCambarOver(live, 1, 0);
        // As the pointer does: the button under it takes the focus.
        if (button) SetFocusChild(mg_GetDlgItem(CambarPage(allwin), button));
    };
}

void ChannelList(HWND allwin) {
    mg_SendMessage(mg_GetDlgItem(LivePageOf(allwin), PREVIEW_SIDEBAR_SHEET), PROPSHEET_SETACTIVEINDEX, 0, 0);
}

void PicturesArrive(HWND allwin) {
    const HWND pane = gui_preview_sheet_page(LivePageOf(allwin), PREVIEW_SIDEBAR_SHEET);
    const HWND sidebar = mg_GetDlgItem(LivePageOf(allwin), PREVIEW_SIDEBAR_SHEET);
    const HWND objdetect = static_cast<HWND>(mg_SendMessage(sidebar, PROPSHEET_GETACTIVEPAGE, 0, 0));
    (void)pane;
    mg_SendMessage(mg_GetDlgItem(objdetect, OBJDETECT_HUMANBOX), BUTTON_SETCHECK, 1, 0);
    const uint8_t shades[] = {0x40, 0x80, 0xC0};
    for (int i = 0; i < 3; i++) {
        PicRecvItem item = MakePicture(1 + i, g_pic_recv_ctx.width, g_pic_recv_ctx.height, shades[i], 2024, 5, 14, 10,
                                       20 + i, 5 * i);
        gui_preview_objdetect_on_picture(&item);
        FreePicture(&item);
    }
}

// Where the camera tool bar stands over a window, slid left on a screen too
// narrow for it, as the bar itself is.
int OpenInstantPlayback(HWND owner) {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    return gui_instplay_open(owner, std::min(352, screen.cx - 384), 560 - 48, 384, 48);
}

std::function<int(HWND)> SmallPlayer(int kind) {
    return [kind](HWND owner) {
        g_play_small_req = PlaySmallRequest{3, 1715682000, 1715682010};
        return gui_play_small_open(owner, kind, 0, 1);
    };
}

const SheetRow kSheets[] = {
    {"preview_cambar", gui_allwin_open, CambarWithTab(0), NormalViewWithDevice},
    {"preview_cambar_volume", gui_allwin_open, CambarWithTab(CAMBAR_AUDIO), NormalViewWithDevice},
    {"preview_cambar_strategy", gui_allwin_open, CambarWithTab(CAMBAR_STRATEGY), NormalViewWithDevice},
    {"preview_cambar_caminfo", gui_allwin_open, CambarWithTab(CAMBAR_CAMINFO), NormalViewWithDevice},
    {"preview_sidebar_channels", gui_allwin_open, ChannelList, NormalViewWithDevice},
    {"preview_objdetect", gui_allwin_open, PicturesArrive, NormalViewWithDevice},
    {"preview_objdetect_zh", gui_allwin_open, PicturesArrive, NormalViewWithDevice},
    {"preview_instplay", OpenInstantPlayback, nullptr, nullptr},
    {"play_small_object", SmallPlayer(PLAY_SMALL_OBJECT), nullptr, NormalViewWithDevice},
    {"play_small_file", SmallPlayer(PLAY_SMALL_FILE), nullptr, nullptr},
    {"play_small_moment", SmallPlayer(PLAY_SMALL_MOMENT), nullptr, NormalViewWithDevice},
};

class PreviewBarsSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(PreviewBarsSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, PreviewBarsSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PreviewBarsSweep : public SheetSweepTest {};

TEST_F(PreviewBarsSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
