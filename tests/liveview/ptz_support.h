// The PTZ window's tests run it the way the camera tool bar opens it: over
// an open full-screen window, for a camera, with the output mode of the PTZ
// window around the call. Pointer messages go to the window at points of
// its client area (the whole screen).
//
//   InPtzWindow(3, [] { Drag(100, 300, 140, 295); });
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/liveview/ptz_pointset.h"
#include "app/liveview/ptz_presets.h"
#include "app/liveview/ptz_sidebar.h"
#include "app/liveview/ptz_tip.h"
#include "app/liveview/ptz_window.h"
#include "app_support/hand_walk.h"
#include "host_tools.h"
#include "liveview/live_view_support.h"
#include "outputs.h"

class PtzSuite : public LiveViewSuite {
protected:
    void SetUp() override {
        LiveViewSuite::SetUp();
        g_ptztip_off = 1;  // the tip has its own tests
        g_ptz_mouse = PtzMouseState{};
    }
    void TearDown() override {
        g_ptztip_off = 0;
        LiveViewSuite::TearDown();
    }

    // body runs inside the PTZ window opened for camera; the window closes after.
    static void InPtzWindow(int camera, const std::function<void()>& body) {
        InAllWindow([&] {
            bool ran = false;
            const int before = gui_output_mode_get(g_CurOutput);
            gui_output_mode_set(g_CurOutput, PTZ_OUTPUT_MODE);
            Inside([&] {
                ran = true;
                body();
                if (g_ptzwin_hwnd != HWND_INVALID) mg_SendMessage(g_ptzwin_hwnd, MSG_CLOSE, 0, 0);
            });
            gui_ptzwin_open(g_allwin_hwnd, camera);
            gui_output_mode_set(g_CurOutput, before);
            EXPECT_TRUE(ran);
        });
    }

    // step, with the window, once the next modal window has come up over
    // the one active now (its activation may lag behind its creation).
    static void WhenUp(std::function<void(HWND)> step) {
        const HWND before = mg_GetActiveWindow();
        InsideWhen(
            [before] {
                const HWND a = mg_GetActiveWindow();
                return a && a != HWND_INVALID && a != before && a != g_hintbox_hwnd && a != g_ptztip_hwnd &&
                       a != g_allwin_hwnd && a != Owner();
            },
            [step] { step(mg_GetActiveWindow()); });
    }
    // What the next box shows; then answer (IDOK...) to it.
    static void AnswerBox(Seen* seen, int answer) {
        *seen = Seen{};
        WhenUp([seen, answer](HWND box) {
            seen->shown = true;
            for (HWND c = GetNextChild(box, 0); c && c != HWND_INVALID; c = GetNextChild(box, c))
                seen->texts.push_back(Text(c));
            mg_SendMessage(box, MSG_COMMAND, static_cast<WPARAM>(answer), 0);
        });
    }

    static HWND Ptz() { return g_ptzwin_hwnd; }
    static HWND PtzChild(int id) { return mg_GetDlgItem(Ptz(), id); }
    // The one page of a sheet of the PTZ window.
    static HWND PtzPage(int sheet) {
        return static_cast<HWND>(mg_SendMessage(PtzChild(sheet), PROPSHEET_GETPAGE, 0, 0));
    }
    static HWND SideBar() { return PtzPage(PTZWIN_SIDEBAR_SHEET); }
    // Page index of the side bar's inner sheet.
    static HWND SubPage(int index) {
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(SideBar(), PTZBAR_PLAY_SHEET), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    }
    // The side bar's speed dot n clicked through the host window's event
    // path, as a hand clicks it; whether the speed became n.
    static bool ClickSpeed(int n) {
        const HWND dot = mg_GetDlgItem(SideBar(), PTZBAR_SPEED_BUTTON + n);
        if (!HostPlayInputScriptText(hand::Click(hand::Middle(dot)).c_str(), "speed dot")) return false;
        return PumpUntil([n] { return !HostInputScriptPlaying() && g_ptz_speed == n; });
    }
    static LPARAM At(int x, int y) {
        return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
    }
    static LRESULT Mouse(UINT message, int x, int y) { return mg_SendMessage(Ptz(), message, 0, At(x, y)); }
    static void Drag(int x0, int y0, int x1, int y1) {
        Mouse(MSG_LBUTTONDOWN, x0, y0);
        Mouse(MSG_MOUSEMOVE, x1, y1);
        Mouse(MSG_LBUTTONUP, x1, y1);
    }
};
