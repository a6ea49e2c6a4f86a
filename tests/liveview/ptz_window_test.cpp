// The PTZ window: opened from the camera tool bar's place in full screen
// with its output mode, the drag gestures and what reaches the back end, the
// zoom rectangle, the click frame, the buttons over the video, the keys,
// and the side bar's buttons and pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/tab_head.h"
#include "app/liveview/ptz_frame_popup.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "cursor.h"
#include "gal.h"
#include "app/liveview/preview_cambar.h"
#include "liveview/preview_bars_support.h"
#include "liveview/ptz_support.h"
#include "resource.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "support/gui_window_support.h"
#include "timer.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

class PtzWindowTest : public PtzSuite {};

// What the back end was told about drags: (camera, direction, speed) each.
std::vector<std::vector<int64_t>> DirectionCalls(const FixtureBackend& backend) {
    std::vector<std::vector<int64_t>> out;
    for (const FixtureCall& c : backend.History()) {
        if (std::string(c.name) != "sc_ptz_direction") continue;
        std::vector<int64_t> args;
        for (const FixtureArg& a : c.args) args.push_back(a.number);
        out.push_back(args);
    }
    return out;
}

// From the camera tool bar's PTZ button over channel 5.
TEST_F(PtzWindowTest, OpensFullScreenInItsModeAndTheCloseRestoresTheModeAndPage) {
    InAllWindow([] {
        const HWND page = Live();
        ASSERT_EQ(gui_output_mode_get(g_CurOutput), 0);
        ShowCambarOver(page, 5, 2);
        const HWND bar = gui_preview_sheet_page(page, PREVIEW_CAMBAR_SHEET);
        ASSERT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(bar, CAMBAR_PTZ)));
        bool ran = false;
        Inside([&ran] {
            ran = true;
            ASSERT_NE(Ptz(), HWND_INVALID);
            EXPECT_EQ(mg_GetActiveWindow(), Ptz());
            EXPECT_EQ(gui_output_mode_get(g_CurOutput), PTZ_OUTPUT_MODE);
            EXPECT_EQ(g_ptz_camera, 5);
            const Rect r = RectOf(Ptz());
            EXPECT_EQ(r.left, 0);
            EXPECT_EQ(r.top, 0);
            EXPECT_EQ(r.right, 1920);
            EXPECT_EQ(r.bottom, 1080);
            // The side bar and the buttons; the strip and the point set hidden.
            EXPECT_TRUE(Shown(PtzChild(PTZWIN_SIDEBAR_SHEET)));
            EXPECT_FALSE(Shown(PtzChild(PTZWIN_PRESET_SHEET)));
            EXPECT_FALSE(Shown(PtzChild(PTZWIN_POINTSET_SHEET)));
            for (int id : {PTZWIN_VOICE, PTZWIN_FOCUSADD, PTZWIN_FOCUSDUCE, PTZWIN_PRESET, PTZWIN_PRESETSHOW})
                EXPECT_TRUE(Shown(PtzChild(id))) << id;
            EXPECT_FALSE(Flagged(PtzChild(PTZWIN_PRESETRESULT)));
            EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_DRAG);
            EXPECT_EQ(g_ptz_speed, 4);
            // The point set lies where the preset button is.
            EXPECT_EQ(RectOf(PtzChild(PTZWIN_POINTSET_SHEET)).top, RectOf(PtzChild(PTZWIN_PRESET)).top);
            // The right button in the drag mode leaves the window.
            Mouse(MSG_RBUTTONUP, 600, 500);
        });
        Command(bar, CAMBAR_PTZ);
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_ptzwin_hwnd, HWND_INVALID);
        EXPECT_EQ(gui_output_mode_get(g_CurOutput), 0);
        EXPECT_EQ(static_cast<HWND>(mg_SendMessage(Container(), PROPSHEET_GETACTIVEPAGE, 0, 0)), page);
        EXPECT_TRUE(Shown(page));
        EXPECT_NE(g_allwin_hwnd, HWND_INVALID);
    });
}

TEST_F(PtzWindowTest, VideoAreaKeepsTheScreenShapeLeftOfTheSideBar) {
    Rect area{};
    gui_ptzwin_video_area(&area);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 1520);
    EXPECT_EQ(area.bottom - area.top, 855);
    EXPECT_EQ(area.top, 112);
}

TEST_F(PtzWindowTest, DragDirections) {
    struct Case {
        int x0, y0, x1, y1, direction;
    };
    const Case cases[] = {
        {100, 300, 140, 295, PTZ_DIR_RIGHT}, {100, 300, 104, 250, PTZ_DIR_UP},     {100, 300, 150, 250, PTZ_DIR_UPRIGHT},
        {500, 500, 500, 560, PTZ_DIR_DOWN},  {500, 500, 440, 500, PTZ_DIR_LEFT},   {500, 500, 440, 440, PTZ_DIR_UPLEFT},
        {500, 500, 440, 560, PTZ_DIR_DOWNLEFT}, {500, 500, 560, 560, PTZ_DIR_DOWNRIGHT}, {500, 500, 505, 560, PTZ_DIR_DOWN},
        {500, 500, 500, 500, PTZ_DIR_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui_ptz_drag_direction(c.x0, c.y0, c.x1, c.y1), c.direction)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
}

// Each drag reaches the back end: its direction with the side bar's speed
// once it is 15 pixels long, direction 0 at its release.
TEST_F(PtzWindowTest, DragsGiveTheirDirectionAndSpeedThenStop) {
    FixtureBackend backend;
    struct Drag {
        int x0, y0, x1, y1, speedButton;
        std::vector<std::vector<int64_t>> calls;
    };
    const Drag drags[] = {
        {100, 300, 140, 295, 0, {{3, PTZ_DIR_RIGHT, 4}, {3, 0, 4}}},
        {100, 300, 104, 250, 0, {{3, PTZ_DIR_UP, 4}, {3, 0, 4}}},
        {100, 300, 150, 250, 7, {{3, PTZ_DIR_UPRIGHT, 7}, {3, 0, 7}}},
        {800, 600, 740, 660, 1, {{3, PTZ_DIR_DOWNLEFT, 1}, {3, 0, 1}}},
        // Shorter than 15 pixels on both axes: no direction, nothing sent.
        {800, 600, 814, 586, 0, {}},
    };
    InPtzWindow(3, [&] {
        for (const Drag& d : drags) {
            SCOPED_TRACE(std::to_string(d.x1) + "," + std::to_string(d.y1));
            if (d.speedButton) {
                EXPECT_TRUE(ClickSpeed(d.speedButton)) << "speed " << d.speedButton;
            }
            backend.ClearCalls();
            Mouse(MSG_LBUTTONDOWN, d.x0, d.y0);
            EXPECT_EQ(g_ptz_mouse.button_down, 1);
            Mouse(MSG_MOUSEMOVE, d.x1, d.y1);
            if (!d.calls.empty()) {
                EXPECT_EQ(g_ptz_mouse.direction, d.calls[0][1]);
                EXPECT_EQ(g_ptz_mouse.direction_drag, 1);
            }
            Mouse(MSG_LBUTTONUP, d.x1, d.y1);
            EXPECT_EQ(g_ptz_mouse.direction, PTZ_DIR_NONE);
            EXPECT_EQ(g_ptz_mouse.direction_drag, 0);
            EXPECT_EQ(g_ptz_mouse.button_down, 0);
            EXPECT_EQ(DirectionCalls(backend), d.calls);
        }
        // A drag that turns sends each new direction once.
        backend.ClearCalls();
        Mouse(MSG_LBUTTONDOWN, 700, 500);
        Mouse(MSG_MOUSEMOVE, 760, 500);
        Mouse(MSG_MOUSEMOVE, 790, 502);
        Mouse(MSG_MOUSEMOVE, 700, 440);
        // Released over the side bar: outside the video area, still a stop.
        Mouse(MSG_LBUTTONUP, 1700, 440);
        const std::vector<std::vector<int64_t>> turned{{3, PTZ_DIR_RIGHT, 1}, {3, PTZ_DIR_UP, 1}, {3, 0, 1}};
        EXPECT_EQ(DirectionCalls(backend), turned);
        // A drag cut short by Esc stops the camera as the window closes.
        backend.ClearCalls();
        Mouse(MSG_LBUTTONDOWN, 700, 500);
        Mouse(MSG_MOUSEMOVE, 700, 560);
        mg_SendMessage(Ptz(), MSG_KEYDOWN, 1, 0);
        const std::vector<std::vector<int64_t>> cut{{3, PTZ_DIR_DOWN, 1}, {3, 0, 1}};
        EXPECT_EQ(DirectionCalls(backend), cut);
    });
    EXPECT_EQ(g_ptzwin_hwnd, HWND_INVALID);
}

TEST_F(PtzWindowTest, PressesOnButtonsStripOrOutsideTheVideoAreNoGesture) {
    InPtzWindow(2, [] {
        for (int id : {PTZWIN_VOICE, PTZWIN_FOCUSADD, PTZWIN_FOCUSDUCE, PTZWIN_PRESET, PTZWIN_PRESETSHOW}) {
            const Rect r = RectOf(PtzChild(id));
            Mouse(MSG_LBUTTONDOWN, r.left + 2, r.top + 2);
            EXPECT_EQ(g_ptz_mouse.button_down, 0) << id;
        }
        Mouse(MSG_LBUTTONDOWN, 600, 50);  // above the video area
        EXPECT_EQ(g_ptz_mouse.button_down, 0);
        Command(Ptz(), PTZWIN_PRESETSHOW);
        const Rect strip = RectOf(PtzChild(PTZWIN_PRESET_SHEET));
        Mouse(MSG_LBUTTONDOWN, 700, strip.top + 10);
        EXPECT_EQ(g_ptz_mouse.button_down, 0);
        Command(Ptz(), PTZWIN_PRESETSHOW);
        Mouse(MSG_LBUTTONDOWN, 700, strip.top + 10);
        EXPECT_EQ(g_ptz_mouse.button_down, 1);
        Mouse(MSG_LBUTTONUP, 700, strip.top + 10);
    });
}

// The wheel passes the gate and no further: no state, no back-end call.
TEST_F(PtzWindowTest, TheWheelOnlyPassesTheGate) {
    FixtureBackend backend;
    InPtzWindow(2, [&] {
        backend.ClearCalls();
        const PtzMouseState before = g_ptz_mouse;
        Mouse(MSG_WHEELFORWARD, 700, 500);
        Mouse(MSG_WHEELBACK, 700, 500);
        EXPECT_EQ(std::memcmp(&before, &g_ptz_mouse, sizeof before), 0);
        EXPECT_TRUE(backend.CallNames().empty());
    });
}

// A press and release on one pixel flashes the 100 x 100 frame centred on
// it; one pixel away does not. A second frame replaces the first.
TEST_F(PtzWindowTest, AClickFlashesTheFrameCentredOnIt) {
    InPtzWindow(2, [] {
        Mouse(MSG_LBUTTONDOWN, 600, 400);
        Mouse(MSG_LBUTTONUP, 601, 400);
        EXPECT_EQ(g_framepopup_hwnd, HWND_INVALID);
        Mouse(MSG_LBUTTONDOWN, 600, 400);
        Mouse(MSG_LBUTTONUP, 600, 400);
        const HWND first = g_framepopup_hwnd;
        ASSERT_NE(first, HWND_INVALID);
        const Rect r = RectOf(first);
        EXPECT_EQ(r.left, 550);
        EXPECT_EQ(r.top, 350);
        // The toolkit may make a main window wider than asked; the frame
        // keeps 100 x 100.
        EXPECT_GE(r.right - r.left, 100);
        EXPECT_EQ(r.bottom - r.top, 100);
        // Held while its picture is read: it lives one tick only.
        mg_KillTimer(first, FRAMEPOPUP_TIMER);
        Pump();
        uint8_t red, green, blue;
        GalPixel2RGB(g_ScreenSurface->format, ScreenAt(550, 400), &red, &green, &blue);
        EXPECT_EQ(red, 3);
        EXPECT_EQ(blue, 255);
        GalPixel2RGB(g_ScreenSurface->format, ScreenAt(649, 400), &red, &green, &blue);
        EXPECT_EQ(green, 175);
        EXPECT_EQ(g_framepopup_ticks, 1);
        Mouse(MSG_LBUTTONDOWN, 900, 700);
        Mouse(MSG_LBUTTONUP, 900, 700);
        ASSERT_NE(g_framepopup_hwnd, HWND_INVALID);
        EXPECT_EQ(RectOf(g_framepopup_hwnd).left, 850);
        EXPECT_EQ(GetFirstHosted(Ptz()) != 0, true);
        // It closes itself on its timer tick.
        EXPECT_TRUE(PumpUntil([] { return g_framepopup_hwnd == HWND_INVALID; }));
        // Closed by its own timer it keeps its effect 0x100000 up to its
        // end; closed from outside it loses it (seen as it is destroyed).
        static DWORD atDestroy;
        for (const WPARAM how : {WPARAM{1}, WPARAM{0}}) {
            Mouse(MSG_LBUTTONDOWN, 600, 400);
            Mouse(MSG_LBUTTONUP, 600, 400);
            const HWND popup = g_framepopup_hwnd;
            ASSERT_NE(popup, HWND_INVALID);
            mg_KillTimer(popup, FRAMEPOPUP_TIMER);
            SetWindowEffectFlags(popup, 0x100000u | 0x1u);
            SetWindowCallbackProc(popup, [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                if (m == MSG_DESTROY) atDestroy = GetWindowEffectFlags(w);
                return gui_frame_popup_proc(w, m, wp, lp);
            });
            atDestroy = 0;
            mg_SendMessage(popup, MSG_CLOSE, how, 0);
            EXPECT_EQ(atDestroy, how == 1 ? 0x100001u : 0x1u) << how;
        }
        Mouse(MSG_LBUTTONDOWN, 600, 400);
        Mouse(MSG_LBUTTONUP, 600, 400);
        EXPECT_NE(g_framepopup_hwnd, HWND_INVALID);
    });
    // The window's close takes it along.
    EXPECT_EQ(g_framepopup_hwnd, HWND_INVALID);
}

TEST_F(PtzWindowTest, ZoomRectangleDrawsAndEndsAsARectangleOrAClick) {
    InPtzWindow(2, [] {
        Command(SubPage(0), PTZAUX_ZOOMIN);
        EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_RECT);
        EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(9));
        Mouse(MSG_LBUTTONDOWN, 400, 300);
        Mouse(MSG_MOUSEMOVE, 700, 600);
        EXPECT_EQ(g_ptz_mouse.end_x, 700);
        EXPECT_EQ(g_ptz_mouse.end_y, 600);
        // Odd coordinates repaint nothing and keep the end.
        Mouse(MSG_MOUSEMOVE, 701, 603);
        EXPECT_EQ(g_ptz_mouse.end_x, 700);
        EXPECT_EQ(g_ptz_mouse.last_x, 701);
        Pump();
        // The red band, 2 pixels wide, along the rectangle's edges.
        uint8_t r, g, b;
        GalPixel2RGB(g_ScreenSurface->format, ScreenAt(550, 300), &r, &g, &b);
        EXPECT_GT(r, 200);
        EXPECT_LT(g, 60);
        GalPixel2RGB(g_ScreenSurface->format, ScreenAt(400, 450), &r, &g, &b);
        EXPECT_GT(r, 200);
        Mouse(MSG_LBUTTONUP, 700, 600);
        EXPECT_EQ(g_ptz_mouse.start_x, -1);
        EXPECT_EQ(g_ptz_mouse.end_y, -1);
        EXPECT_EQ(g_ptz_mouse.button_down, 0);
        EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_RECT);
        Pump();
        GalPixel2RGB(g_ScreenSurface->format, ScreenAt(550, 300), &r, &g, &b);
        EXPECT_LT(r, 100) << "the band goes at the release";

        // 7 pixels wide and 100 high: a click, the band gone, the zoom cursor.
        Mouse(MSG_LBUTTONDOWN, 400, 300);
        Mouse(MSG_MOUSEMOVE, 406, 400);
        Mouse(MSG_LBUTTONUP, 407, 400);
        EXPECT_EQ(g_ptz_mouse.start_x, -1);
        EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(9));
        // The right button in this mode only goes back to the drag mode.
        Mouse(MSG_RBUTTONUP, 500, 500);
        EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_DRAG);
        EXPECT_NE(g_ptzwin_hwnd, HWND_INVALID);
        // So does it from the click tool, which leaves the strip alone.
        Command(Ptz(), PTZWIN_PRESETSHOW);
        Command(SubPage(0), PTZAUX_LOCK);
        EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_CLICK);
        EXPECT_TRUE(Shown(PtzChild(PTZWIN_PRESET_SHEET)));
        Mouse(MSG_LBUTTONDOWN, 450, 350);
        Mouse(MSG_LBUTTONUP, 450, 350);
        EXPECT_EQ(g_ptz_mouse.start_x, 450);
        Mouse(MSG_RBUTTONUP, 500, 500);
        EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_DRAG);
        // The zoom tool takes the strip away.
        Command(SubPage(0), PTZAUX_ZOOMIN);
        EXPECT_FALSE(Shown(PtzChild(PTZWIN_PRESET_SHEET)));
    });
    EXPECT_EQ(g_ptz_mouse.mode, PTZ_MODE_DRAG);
}

TEST_F(PtzWindowTest, VoicePresetStripAndPointSetButtons) {
    InPtzWindow(2, [] {
        const HWND voice = PtzChild(PTZWIN_VOICE);
        EXPECT_EQ(g_ptz_voice, 1);
        EXPECT_EQ(Text(voice), gui_res_caption("ptzwin", "ptz_preview_voice_off"));
        Command(Ptz(), PTZWIN_VOICE);
        EXPECT_EQ(g_ptz_voice, 0);
        EXPECT_EQ(Text(voice), gui_res_caption("ptzwin", "ptz_preview_voice_on"));
        Command(Ptz(), PTZWIN_VOICE);
        EXPECT_EQ(g_ptz_voice, 1);

        // The strip pushes the buttons up by its height and back.
        const HWND show = PtzChild(PTZWIN_PRESETSHOW);
        const int y = RectOf(show).top, voiceY = RectOf(PtzChild(PTZWIN_VOICE)).top;
        const Rect strip = RectOf(PtzChild(PTZWIN_PRESET_SHEET));
        Command(Ptz(), PTZWIN_PRESETSHOW);
        EXPECT_TRUE(Shown(PtzChild(PTZWIN_PRESET_SHEET)));
        for (int id : {PTZWIN_FOCUSADD, PTZWIN_FOCUSDUCE, PTZWIN_PRESET, PTZWIN_PRESETSHOW, PTZWIN_PRESETRESULT})
            EXPECT_EQ(RectOf(PtzChild(id)).bottom - RectOf(PtzChild(id)).top > 0, true);
        EXPECT_EQ(RectOf(show).top, y - (strip.bottom - strip.top));
        EXPECT_EQ(RectOf(PtzChild(PTZWIN_VOICE)).top, voiceY) << "the voice button stays";
        EXPECT_EQ(Text(show), gui_res_caption("ptzwin", "ptz_preview_presethide"));
        EXPECT_EQ(RectOf(PtzChild(PTZWIN_POINTSET_SHEET)).top, RectOf(PtzChild(PTZWIN_PRESET)).top);
        Command(Ptz(), PTZWIN_PRESETSHOW);
        EXPECT_FALSE(Shown(PtzChild(PTZWIN_PRESET_SHEET)));
        EXPECT_EQ(RectOf(show).top, y);
        EXPECT_EQ(Text(show), gui_res_caption("ptzwin", "ptz_preview_presetshow"));

        // The preset button gives way to the point set; its cancel brings it back.
        Command(Ptz(), PTZWIN_PRESET);
        EXPECT_TRUE(Shown(PtzChild(PTZWIN_POINTSET_SHEET)));
        EXPECT_FALSE(Shown(PtzChild(PTZWIN_PRESET)));
        Command(PtzPage(PTZWIN_POINTSET_SHEET), PTZPOINT_CANCEL);
        EXPECT_FALSE(Shown(PtzChild(PTZWIN_POINTSET_SHEET)));
        EXPECT_TRUE(Shown(PtzChild(PTZWIN_PRESET)));
        // The focus buttons have nothing to do.
        Command(Ptz(), PTZWIN_FOCUSADD);
        Command(Ptz(), PTZWIN_FOCUSDUCE);
        EXPECT_NE(g_ptzwin_hwnd, HWND_INVALID);
    });
}

TEST_F(PtzWindowTest, KeysAreConsumedOrPassedOn) {
    InPtzWindow(2, [] {
        for (int key : {103, 105, 106, 108, 147, 152, 157, 158, 176, 180, 186, 190, 193})
            EXPECT_EQ(mg_SendMessage(Ptz(), MSG_KEYDOWN, static_cast<WPARAM>(key), 0), 0) << key;
        EXPECT_NE(g_ptzwin_hwnd, HWND_INVALID);
        mg_SendMessage(Ptz(), MSG_KEYDOWN, 1, 0);
        EXPECT_EQ(g_ptzwin_hwnd, HWND_INVALID) << "Esc closes";
    });
}

// The pad, zoom, focus and iris buttons send nothing and change nothing;
// the speed, auto, tabs and quick help do what the bar keeps.
TEST_F(PtzWindowTest, SideBarButtons) {
    FixtureBackend backend;
    InPtzWindow(4, [&] {
        const HWND bar = SideBar();
        backend.ClearCalls();
        const PtzMouseState before = g_ptz_mouse;
        for (int id = PTZBAR_TOP; id <= PTZBAR_IRISDUCE; id++) {
            if (id == PTZBAR_AUTO) continue;
            for (int code : {0, 2}) Command(bar, id, code);
        }
        EXPECT_TRUE(backend.CallNames().empty());
        EXPECT_EQ(std::memcmp(&before, &g_ptz_mouse, sizeof before), 0);
        EXPECT_EQ(g_ptz_speed, 4);

        // Each speed dot clicked by the hand, though the speed picture lies
        // under them, chooses its speed and its picture; reopening gives 4
        // again.
        const HWND speed = mg_GetDlgItem(bar, PTZBAR_SPEED);
        EXPECT_TRUE(Shown(speed));
        Bitmap four{};
        ASSERT_EQ(GetResBitmap("ptz_sidebar", "speed4_bmp", &four), 1);
        const auto* shown = reinterpret_cast<const Bitmap*>(mg_SendMessage(speed, STATIC_GETIMAGE, 0, 0));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->bmBits, four.bmBits);
        for (int n : {7, 1, 5}) {
            EXPECT_TRUE(ClickSpeed(n)) << "speed " << n << " clicked, the speed is " << g_ptz_speed;
            Bitmap picture{};
            GetResBitmap("ptz_sidebar", ("speed" + std::to_string(n) + "_bmp").c_str(), &picture);
            shown = reinterpret_cast<const Bitmap*>(mg_SendMessage(speed, STATIC_GETIMAGE, 0, 0));
            EXPECT_EQ(shown->bmBits, picture.bmBits) << n;
        }

        // "auto" toggles on the press, not on the click.
        const int autoBefore = gui_ptz_switch_get(g_ptz_auto_set, 4);
        Command(bar, PTZBAR_AUTO, 0);
        EXPECT_EQ(gui_ptz_switch_get(g_ptz_auto_set, 4), autoBefore);
        Command(bar, PTZBAR_AUTO, 2);
        EXPECT_NE(gui_ptz_switch_get(g_ptz_auto_set, 4), autoBefore);
        Command(bar, PTZBAR_AUTO, 2);
        EXPECT_EQ(gui_ptz_switch_get(g_ptz_auto_set, 4), autoBefore);
        const int light = gui_ptz_switch_get(g_ptz_light_set, 4);
        Command(SubPage(0), PTZAUX_LIGHT);
        EXPECT_NE(gui_ptz_switch_get(g_ptz_light_set, 4), light);
        Command(SubPage(0), PTZAUX_LIGHT);

        // Keep-watch, area scan and restore stay disabled.
        for (int id = PTZBAR_KEEPWATCH; id <= PTZBAR_RESTORE; id++)
            EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(bar, id))) << id;
        EXPECT_TRUE(Flagged(mg_GetDlgItem(bar, PTZBAR_KEEPWATCH)));
        EXPECT_FALSE(Flagged(mg_GetDlgItem(bar, PTZBAR_KEEPWATCH + 1)));

        // The tab heads keep their printed word, flat tab heads, and wear the
        // tab look; they pick the inner page.
        for (int id = PTZBAR_TAB_AUXFUNC; id <= PTZBAR_TAB_PATTERN; id++) {
            EXPECT_EQ(GetWindowStyle(mg_GetDlgItem(bar, id)) & ~STYLE_DISABLED, 0x48000E71u) << id;
            EXPECT_TRUE(gui_tab_head_is(mg_GetDlgItem(bar, id))) << id;
        }
        const HWND sheet = mg_GetDlgItem(bar, PTZBAR_PLAY_SHEET);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(bar, PTZBAR_TAB_AUXFUNC)));
        Command(bar, PTZBAR_TAB_PATTERN);
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 2);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(bar, PTZBAR_TAB_PATTERN)));
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(bar, PTZBAR_TAB_AUXFUNC)));
        Command(bar, PTZBAR_TAB_AUXFUNC);
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);

        // The quick help opens above its buttons and folds back.
        const HWND tip = mg_GetDlgItem(bar, PTZBAR_QUICKTIP), show = mg_GetDlgItem(bar, PTZBAR_QUICKSHOW);
        const int tipY = RectOf(tip).top, showY = RectOf(show).top;
        Command(bar, PTZBAR_QUICKSHOW);
        EXPECT_TRUE(Shown(mg_GetDlgItem(bar, PTZBAR_QUICKCONTENT)));
        EXPECT_LT(RectOf(tip).top, tipY);
        EXPECT_EQ(Text(show), gui_res_caption("ptz_sidebar", "quickhide"));
        Command(bar, PTZBAR_QUICKSHOW);
        EXPECT_EQ(RectOf(tip).top, tipY);
        EXPECT_EQ(RectOf(show).top, showY);
        for (int i = 0; i < 4; i++) EXPECT_FALSE(Shown(mg_GetDlgItem(bar, PTZBAR_QUICKCONTENT + i)));
        EXPECT_EQ(Text(show), gui_res_caption("ptz_sidebar", "quickshow"));
    });
    InPtzWindow(4, [] { EXPECT_EQ(g_ptz_speed, 4); });
}

TEST_F(PtzWindowTest, PatternRecordingAndItsStopAndTheCloseClearIt) {
    InPtzWindow(2, [] {
        Command(SideBar(), PTZBAR_TAB_PATTERN);
        const HWND page = SubPage(2);
        EXPECT_TRUE(Flagged(mg_GetDlgItem(page, PTZPATTERN_RECORD)));
        EXPECT_FALSE(Flagged(mg_GetDlgItem(page, PTZPATTERN_RECORD_TIP)));
        Command(page, PTZPATTERN_RECORD);
        EXPECT_EQ(g_ptz_pattern_recording, 1);
        EXPECT_FALSE(Flagged(mg_GetDlgItem(page, PTZPATTERN_RECORD)));
        EXPECT_TRUE(Flagged(mg_GetDlgItem(page, PTZPATTERN_RECORD_TIP)));
        Command(page, PTZPATTERN_STOP);
        EXPECT_EQ(g_ptz_pattern_recording, 0);
        EXPECT_TRUE(Flagged(mg_GetDlgItem(page, PTZPATTERN_RECORD)));
        EXPECT_TRUE(Flagged(mg_GetDlgItem(page, PTZPATTERN_CALL)));
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, PTZPATTERN_LIST)));
        Command(page, PTZPATTERN_RECORD);
    });
    EXPECT_EQ(g_ptz_pattern_recording, 0);
    InPtzWindow(2, [] {
        Command(SideBar(), PTZBAR_TAB_PATTERN);
        EXPECT_TRUE(Flagged(mg_GetDlgItem(SubPage(2), PTZPATTERN_RECORD)));
    });
}

// The tip shows once the window runs and disables it; "notip" and "ok"
// enable it again, and the next window shows no tip.
TEST_F(PtzWindowTest, TipWindowAndItsSwitch) {
    g_ptztip_off = 0;
    InPtzWindow(2, [] {
        EXPECT_TRUE(PumpUntil([] { return g_ptztip_hwnd != HWND_INVALID && Shown(g_ptztip_hwnd); }));
        EXPECT_FALSE(mg_IsWindowEnabled(Ptz()));
        const HWND box = mg_GetDlgItem(g_ptztip_hwnd, PTZTIP_NOTIP);
        mg_SendMessage(box, BUTTON_SETCHECK, 1, 0);
        Command(g_ptztip_hwnd, PTZTIP_NOTIP);
        EXPECT_EQ(g_ptztip_off, 1);
        Command(g_ptztip_hwnd, PTZTIP_OK);
        EXPECT_EQ(g_ptztip_hwnd, HWND_INVALID);
        EXPECT_TRUE(mg_IsWindowEnabled(Ptz()));
    });
    InPtzWindow(2, [] {
        Pump();
        EXPECT_TRUE(mg_IsWindowEnabled(Ptz()));
        EXPECT_FALSE(Shown(g_ptztip_hwnd));
    });
}

TEST_F(PtzWindowTest, ZoomStepRectangles) {
    const Rect screen{0, 0, 1920, 1080};
    struct Case {
        int x, y, counter;
        int code;
        Rect out;
        int counterAfter;
    };
    const Case cases[] = {
        {960, 540, 0, 0, {0, 0, 1920, 1080}, 1},
        {960, 540, 1, 0, {60, 33, 1860, 1047}, 2},
        {960, 540, 16, -2, {0, 0, 0, 0}, 16},
        {1800, 540, 2, -4, {0, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        Rect out{9, 9, 9, 9};
        int32_t counter = c.counter;
        EXPECT_EQ(gui_zoom_step_rect(c.y, c.x, &out, &screen, &screen, &counter), c.code) << c.x << " " << c.counter;
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
        EXPECT_EQ(counter, c.counterAfter);
    }
    int32_t counter = 0;
    EXPECT_EQ(gui_zoom_step_rect(540, 960, nullptr, &screen, &screen, &counter), -1);
    // An empty source would divide by zero: the pointer counts as outside.
    const Rect empty{0, 0, 0, 0};
    Rect out{};
    EXPECT_EQ(gui_zoom_step_rect(0, 0, &out, &empty, &screen, &counter), -4);
}

}  // namespace
