// The live view's tests run inside an open full-screen window: the page is
// page 0 of its container, the bars its sheets. Pointer messages go to the
// page at screen points, as the window system hands them on.
//
//   InAllWindow([] { Key(28); EXPECT_EQ(g_preview_sel_window, 0); });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/liveview/digit_keys.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_page.h"
#include "app_support/frame_gui_support.h"
#include "app_services.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

class LiveViewSuite : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_preview_first_show = 0;
        g_topbar_warn_count = 0;
        g_output_mode[0] = 0;
        g_preview_frame = Rect{};
        g_preview_sel_window = 0;
        g_preview_frame_channel = -1;
        gui_digitkey_reset(HWND_INVALID);
    }

    // Runs body inside a full-screen window opened for it, then closes it.
    static void InAllWindow(const std::function<void()>& body) {
        bool ran = false;
        Inside([&] {
            ran = true;
            body();
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
        EXPECT_TRUE(ran);
    }

    static HWND Container() { return mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID); }
    static HWND Live() { return static_cast<HWND>(mg_SendMessage(Container(), PROPSHEET_GETPAGE, 0, 0)); }
    static HWND Sheet(int id) { return mg_GetDlgItem(Live(), id); }
    static HWND Bar() { return gui_preview_sheet_page(Live(), PREVIEW_BTBAR_SHEET); }
    static HWND BarControl(int id) { return mg_GetDlgItem(Bar(), id); }
    static bool Shown(HWND hwnd) { return hwnd && hwnd != HWND_INVALID && mg_IsWindowVisible(hwnd); }
    // Shown as far as the window itself goes, whatever its parents.
    static bool Flagged(HWND hwnd) { return hwnd && hwnd != HWND_INVALID && (GetWindowStyle(hwnd) & STYLE_VISIBLE); }
    static bool FullScreen() { return gui_preview_is_fullscreen(Live()) != 0; }

    static Rect RectOf(HWND hwnd) {
        Rect r{};
        mg_GetWindowRect(hwnd, &r);
        return r;
    }
    static Rect Window(int index) {
        Rect r{};
        gui_preview_win_rect(index, &r);
        return r;
    }
    static Point Centre(int index) {
        const Rect r = Window(index);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // A pointer message to the page at a screen point, in the page's
    // client coordinates unless it holds the capture.
    static LRESULT Pointer(UINT message, int sx, int sy) {
        int x = sx, y = sy;
        if (mg_GetCapture() != Live()) mg_ScreenToClient(Live(), &x, &y);
        const LPARAM at = static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
        return mg_SendMessage(Live(), message, 0, at);
    }
    static void Click(Point p) {
        Pointer(MSG_LBUTTONDOWN, p.x, p.y);
        Pointer(MSG_LBUTTONUP, p.x, p.y);
    }
    static void Key(int key) { mg_SendMessage(Live(), MSG_KEYDOWN, static_cast<WPARAM>(key), 0); }
    static void Command(HWND window, int id, int code = 0) {
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | (code << 16)), 0);
    }
    static std::string Text(HWND hwnd) {
        char text[256] = "";
        mg_GetWindowText(hwnd, text, sizeof text);
        return text;
    }

    // What a box or dialog opened next shows: its caption and its
    // controls' texts.
    struct Seen {
        bool shown = false;
        std::string caption;
        std::vector<std::string> texts;
        bool Has(const std::string& text) const {
            for (const std::string& t : texts)
                if (t == text) return true;
            return false;
        }
    };
    // Inside the next modal loop: notes what its window shows, then ends it
    // with the answer (IDOK, IDYES, IDNO) or closes it.
    static void AnswerNext(Seen* seen, int answer = 0) {
        *seen = Seen{};
        Inside([seen, answer] {
            const HWND box = mg_GetActiveWindow();
            if (!box || box == HWND_INVALID || box == g_allwin_hwnd || box == Owner()) return;
            seen->shown = true;
            seen->caption = GetWindowCaption(box) ? GetWindowCaption(box) : "";
            for (HWND c = GetNextChild(box, 0); c && c != HWND_INVALID; c = GetNextChild(box, c)) seen->texts.push_back(Text(c));
            if (answer)
                mg_SendMessage(box, MSG_COMMAND, static_cast<WPARAM>(answer), 0);
            else
                mg_SendMessage(box, MSG_CLOSE, 0, 0);
        });
    }
};
