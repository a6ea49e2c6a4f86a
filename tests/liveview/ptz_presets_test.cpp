// The preset strip and the point set: tiles, their numbers and pictures,
// calls and stores with the device's preset count and without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/kit/hint_box.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "dc.h"
#include "dialog.h"
#include "message_box.h"
#include "app/kit/app_messages.h"
#include "liveview/ptz_support.h"
#include "keyboard_layout.h"
#include "message.h"
#include "scrolled_window.h"
#include "support/backend_fixture.h"

namespace {

class PtzPresetsTest : public PtzSuite {
protected:
    static HWND PointSet() { return PtzPage(PTZWIN_POINTSET_SHEET); }
    static HWND Strip() { return PtzPage(PTZWIN_PRESET_SHEET); }
    static HWND NumberBox() { return mg_GetDlgItem(PointSet(), PTZPOINT_NUMBER); }
    static HWND Tile(int i) {
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(Strip(), PTZPRESET_SCROLL), SCROLLWND_GETCTRL, PTZPRESET_TILE + i, 0));
    }
    static std::string HintText() {
        if (g_hintbox_hwnd == HWND_INVALID) return "";
        return Text(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID));
    }
    // The store's result, queued to the PTZ window, handled now: the hint
    // lives for 3 ticks, which a slow run could let pass unseen.
    static int StoreResult() {
        MessageRecord msg{};
        for (int i = 0; i < 1000 && PeekMessageEx(&msg, Ptz(), 0, 0, FALSE, PM_REMOVE); i++) {
            if (msg.hwnd == Ptz() && msg.message == MSG_PTZ_NOTIFY) {
                mg_SendMessage(Ptz(), MSG_PTZ_NOTIFY, msg.wParam, msg.lParam);
                return static_cast<int>(static_cast<intptr_t>(msg.wParam));
            }
            mg_TranslateMessage(&msg);
            mg_DispatchMessage(&msg);
        }
        return 1;
    }
    static void ClickTile(int i) {
        mg_SendMessage(Strip(), MSG_CONTAINER_COMMAND, static_cast<WPARAM>(PTZPRESET_TILE + i), 0);
    }
    static std::string RangeHint(const char* section, const char* key, const char* low, const char* high) {
        return gui_caption_format(gui_res_caption("commons", "exceedrange_hint"),
                                  {gui_res_caption(section, key), low, high}, 256);
    }
};

// Without the device's preset count no number is one: call and store say
// that the device offers none.
TEST_F(PtzPresetsTest, WithoutThePresetCountCallAndStoreSayTheDeviceOffersNone) {
    InPtzWindow(3, [] {
        EXPECT_EQ(g_ptz_ability.preset_max, -1);
        EXPECT_EQ(mg_SendMessage(NumberBox(), COMBOBOX_GETCOUNT, 0, 0), 0);
        const std::string hint = "Preset No.: the device offers none.";
        Command(Ptz(), PTZWIN_PRESET);
        for (int id : {PTZPOINT_CALL, PTZPOINT_STORE}) {
            // Under the hint: a call keeps the point set for the number to be
            // put right; a store has put the preset button back first.
            const bool store = id == PTZPOINT_STORE;
            bool pointSetUnder = !store, presetButtonUnder = store;
            WhenUp([&](HWND box) {
                pointSetUnder = Shown(PtzChild(PTZWIN_POINTSET_SHEET));
                presetButtonUnder = Shown(PtzChild(PTZWIN_PRESET));
                std::vector<std::string> texts;
                for (HWND c = GetNextChild(box, 0); c && c != HWND_INVALID; c = GetNextChild(box, c))
                    texts.push_back(Text(c));
                EXPECT_NE(std::find(texts.begin(), texts.end(), hint), texts.end()) << id;
                mg_SendMessage(box, MSG_COMMAND, IDOK, 0);
            });
            Command(PointSet(), id);
            EXPECT_EQ(pointSetUnder, !store) << id;
            EXPECT_EQ(presetButtonUnder, store) << id;
            EXPECT_EQ(Shown(PtzChild(PTZWIN_POINTSET_SHEET)), !store) << id;
        }
        Pump();
        EXPECT_NE(HintText(), gui_res_caption("ptzwin", "ptz_preview_presetresult")) << "no store went through";
        EXPECT_NE(HintText(), gui_res_caption("ptzwin", "ptz_set_error")) << "no store went through";
    });
}

// With the device's count (16 in the test back end) numbers inside reach
// it; one past it gets the hint and reaches nothing.
TEST_F(PtzPresetsTest, WithThePresetCountNumbersInsideReachTheDevice) {
    FixtureBackend backend;
    InPtzWindow(3, [&] {
        EXPECT_EQ(mg_SendMessage(NumberBox(), COMBOBOX_GETCOUNT, 0, 0), 16);
        Command(Ptz(), PTZWIN_PRESET);
        for (int n : {1, 16}) {
            backend.ClearCalls();
            mg_SendMessage(NumberBox(), COMBOBOX_SETSELECTED, static_cast<WPARAM>(n), 0);
            Command(PointSet(), PTZPOINT_CALL);
            ASSERT_EQ(backend.Calls(sc_ptz_preset_call), 1u) << n;
            EXPECT_EQ(backend.LastArg(sc_ptz_preset_call, 0)->number, 3);
            EXPECT_EQ(backend.LastArg(sc_ptz_preset_call, 1)->number, n);
        }
        // A store with a name: the point set goes, the result shows.
        mg_SetWindowText(mg_GetDlgItem(PointSet(), PTZPOINT_NAME), "Gate");
        Command(PointSet(), PTZPOINT_STORE);
        EXPECT_EQ(backend.Calls(sc_ptz_preset_store), 1u);
        EXPECT_EQ(backend.LastArg(sc_ptz_preset_store, 1)->number, 16);
        EXPECT_EQ(backend.LastText(sc_ptz_preset_store, 2), "Gate");
        EXPECT_FALSE(Shown(PtzChild(PTZWIN_POINTSET_SHEET)));
        EXPECT_TRUE(Shown(PtzChild(PTZWIN_PRESET)));
        EXPECT_EQ(StoreResult(), 0);
        EXPECT_EQ(HintText(), gui_res_caption("ptzwin", "ptz_preview_presetresult"));
        // Without a name the store names it after the camera and number; a
        // refused store shows the error.
        backend.SetResult(sc_ptz_preset_store, -1);
        Command(Ptz(), PTZWIN_PRESET);
        mg_SetWindowText(mg_GetDlgItem(PointSet(), PTZPOINT_NAME), "");
        mg_SendMessage(NumberBox(), COMBOBOX_SETSELECTED, 5, 0);
        Command(PointSet(), PTZPOINT_STORE);
        EXPECT_EQ(backend.LastText(sc_ptz_preset_store, 2), "Camera3Preset5");
        EXPECT_EQ(StoreResult(), -1);
        EXPECT_EQ(HintText(), gui_res_caption("ptzwin", "ptz_set_error"));

        // One past the count.
        mg_SendMessage(NumberBox(), COMBOBOX_ADDITEM, 17, reinterpret_cast<LPARAM>("17"));
        mg_SendMessage(NumberBox(), COMBOBOX_SETSELECTED, 17, 0);
        Command(Ptz(), PTZWIN_PRESET);
        for (int id : {PTZPOINT_CALL, PTZPOINT_STORE}) {
            backend.ClearCalls();
            Seen seen;
            AnswerBox(&seen, IDOK);
            Command(PointSet(), id);
            EXPECT_TRUE(seen.Has(RangeHint("ptz_pointset", "ptz_preview_presetno", "1", "16"))) << id;
            EXPECT_TRUE(backend.CallNames().empty()) << id;
        }
    });
}

TEST_F(PtzPresetsTest, TilesNumbersAndCalls) {
    InPtzWindow(2, [] {
        // 1424 pixels of strip over tiles of 246: 5 columns, 15 tiles.
        EXPECT_EQ(g_preset_list.row_count, 15);
        EXPECT_EQ(g_preset_list.column_pitch, 284);
        EXPECT_EQ(g_preset_list.total, -1);
        EXPECT_EQ(g_preset_list.page, Strip());
        for (int i = 0; i < 15; i++) {
            EXPECT_EQ(g_preset_list.rows[i], i + 1);
            EXPECT_EQ(Text(Tile(i)), gui_res_caption("ptz_preset", "no_ptz_point"));
        }
        EXPECT_TRUE(Tile(15) == 0 || Tile(15) == HWND_INVALID);
        // The simulated device calls no preset: the error over the video.
        Command(Ptz(), PTZWIN_PRESETSHOW);
        ClickTile(2);
        EXPECT_EQ(HintText(), gui_res_caption("ptz_preset", "ptz_point_set_error"));
        // Scrolled to the end the tiles count back from -1.
        mg_SendMessage(Strip(), MSG_COMMAND, static_cast<WPARAM>(PTZPRESET_SCROLL | SCROLLED_STEP_AT_END << 16), 0);
        EXPECT_EQ(g_preset_list.rows[0], -15);
        EXPECT_EQ(g_preset_list.rows[14], -1);
        mg_SendMessage(Strip(), MSG_COMMAND, static_cast<WPARAM>(PTZPRESET_SCROLL | SCROLLED_STEP_AT_START << 16), 0);
        EXPECT_EQ(g_preset_list.rows[0], 1);
        // With the count unknown any other step shows 1.. again.
        mg_SendMessage(Strip(), MSG_COMMAND, static_cast<WPARAM>(PTZPRESET_SCROLL | 20 << 16), 500);
        EXPECT_EQ(g_preset_list.rows[0], 1);
        // The arrows scroll without error.
        Command(Strip(), PTZPRESET_NEXT);
        Command(Strip(), PTZPRESET_PREV);
    });
    EXPECT_EQ(g_preset_list.page, HWND_INVALID) << "the closed window's page is forgotten";
}

TEST_F(PtzPresetsTest, PicturesFillTheirTilesAndACachedPresetNeedsNoCall) {
    FixtureBackend backend;
    InPtzWindow(3, [&] {
        Bitmap picture{};
        ASSERT_TRUE(InitBitmap(HDC_SCREEN, 236, 108, 0, nullptr, &picture));
        PicRecvItem item{};
        item.picture = picture;
        item.number = 3;
        gui_ptz_preset_picture_recv(&item);
        gui_ptz_preset_picture_recv(&item);
        int slots = 0;
        for (const PresetSlot& s : g_preset_list.slots) slots += s.in_use && s.number == 3;
        EXPECT_EQ(slots, 2) << "a second picture of a preset takes a second slot";
        EXPECT_NE(g_preset_list.slots[0].picture.bmBits, picture.bmBits) << "the slot keeps its own copy";
        EXPECT_TRUE(PumpUntil([] { return Text(Tile(2)) == "3.Camera3Preset3"; }));
        EXPECT_TRUE(mg_SendMessage(Tile(2), BUTTON_GETSTATE, 0, 0) & 0x100);
        EXPECT_FALSE(mg_SendMessage(Tile(1), BUTTON_GETSTATE, 0, 0) & 0x100);
        backend.ClearCalls();
        ClickTile(2);
        EXPECT_EQ(backend.Calls(sc_ptz_preset_call), 0u);
        ClickTile(4);
        ASSERT_EQ(backend.Calls(sc_ptz_preset_call), 1u);
        EXPECT_EQ(backend.LastArg(sc_ptz_preset_call, 1)->number, 5);
        EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID) << "the device went there";
        UnloadBitmap(&picture);
    });
    // The close freed the pictures; one that comes later finds no page to
    // announce itself to and no slot to fill.
    PicRecvItem late{};
    late.number = 4;
    gui_ptz_preset_picture_recv(&late);
    for (const PresetSlot& s : g_preset_list.slots) EXPECT_FALSE(s.in_use);
    EXPECT_EQ(g_preset_list.page, HWND_INVALID);
}

// The back end hands pictures over from its own thread while the window
// runs: each reaches its tile through the page's queue.
TEST_F(PtzPresetsTest, PicturesFromTheBackEndsThreadReachTheirTiles) {
    InPtzWindow(6, [] {
        std::vector<Bitmap> pictures(5);
        for (Bitmap& b : pictures) ASSERT_TRUE(InitBitmap(HDC_SCREEN, 236, 108, 0, nullptr, &b));
        std::thread backEnd([&pictures] {
            for (int n = 1; n <= 5; n++) {
                PicRecvItem item{};
                item.picture = pictures[n - 1];
                item.number = n;
                gui_ptz_preset_picture_recv(&item);
            }
        });
        const bool all = PumpUntil([] {
            for (int i = 0; i < 5; i++)
                if (Text(Tile(i)) != std::to_string(i + 1) + ".Camera6Preset" + std::to_string(i + 1)) return false;
            return true;
        });
        backEnd.join();
        EXPECT_TRUE(all);
        EXPECT_EQ(Text(Tile(5)), gui_res_caption("ptz_preset", "no_ptz_point"));
        for (Bitmap& b : pictures) UnloadBitmap(&b);
    });
}

}  // namespace
