// The privacy mask page with the test back end, reached through the camera
// page with the camera the test switches to (the camera list names none on
// this device): the buttons the camera's capability offers, masks kept in
// the picture on the camera's steps, edits kept across a switch and back,
// and Apply storing each camera through its channel record, field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_page.h"
#include "app/camera/privacy_page.h"
#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/liveview/preview_page.h"
#include "app/widgets/area_editor.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "message.h"
#include "message_box.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr int kStep = 16;

class PrivacyPageTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
        // Four zones in steps of 16 on a 704x576 reference.
        Caps(0, 4);
        for (auto& cam : backend_.records().camera) {
            cam.privacy_enable = 0;
            cam.privacy_area = DetectArea{};
            cam.privacy_area.zone[0] = AreaZone{64, 48, 320, 272, {}};
        }
        // The call carries no channel: the page's current camera says which.
        backend_.Override(sc_if_get_chan_cfg, [this](CameraChannelConfig* cfg) {
            if (!cfg || g_privacy_chan < 1 || g_privacy_chan > FIXTURE_CHANNELS) return -1;
            *cfg = backend_.records().camera[g_privacy_chan - 1];
            return 0;
        });
    }
    void Caps(uint32_t mode, uint16_t zones) {
        PrivacyMaskCaps& caps = backend_.records().privacy_caps;
        caps = PrivacyMaskCaps{};
        caps.mode = mode;
        caps.zone_count = zones;
        caps.ref_size[0] = 704, caps.ref_size[1] = 576;
        if (mode == 1) caps.grid_size[0] = 18, caps.grid_size[1] = 22;
        caps.max_coord[0] = 704, caps.max_coord[1] = 576;
        caps.step[0] = caps.step[1] = mode == 1 ? 0 : kStep;
    }
    // Opens the camera page on the privacy page, shows channel (when > 0)
    // and runs check on the page.
    static void OnPage(int channel, const std::function<void(HWND page)>& check) {
        Inside([channel, check] {
            const int id = TOPBAR_PAGE_BUTTON + 4;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
            mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, CAMERAWIN_PAGE_PRIVACY, 0);
            Pump();
            const auto page = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, CAMERAWIN_PAGE_PRIVACY, 0));
            if (channel > 0) gui_privacyset_open_channel(page, channel);
            Pump();
            check(page);
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static void Click(HWND page, int id) {
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | BUTTON_N_CLICKED << 16), 0);
        Pump();
    }
    static void Pointer(HWND page, UINT message, int x, int y) {
        mg_SendMessage(page, message, 0, static_cast<LPARAM>(y) << 16 | static_cast<LPARAM>(x));
    }
    // A drag from one point to another a pixel a move, as a hand makes it.
    static void Drag(HWND page, int x0, int y0, int x1, int y1) {
        Pointer(page, MSG_LBUTTONDOWN, x0, y0);
        const int n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
        for (int i = 1; i <= n; i++) Pointer(page, MSG_MOUSEMOVE, x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n);
        Pointer(page, MSG_LBUTTONUP, x1, y1);
        Pump();
    }
    static bool On(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    static bool Shown(HWND page, int id) { return mg_IsWindowVisible(mg_GetDlgItem(page, id)); }
    static bool Checked(HWND page, int id) {
        return mg_SendMessage(mg_GetDlgItem(page, id), BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static std::string Text(HWND page, int id) {
        char text[64] = "";
        mg_GetWindowText(mg_GetDlgItem(page, id), text, sizeof text);
        return text;
    }
    // Setters the page called (every call that stores something).
    std::vector<std::string> Stores() const {
        std::vector<std::string> out;
        for (const std::string& name : backend_.CallNames())
            if (name.find("_set_") != std::string::npos) out.push_back(name);
        return out;
    }
    static bool InSteps(const AreaZone& z) {
        return z.x1 % kStep == 0 && z.x2 % kStep == 0 && z.y1 % kStep == 0 && z.y2 % kStep == 0;
    }
    FixtureBackend backend_;
};

// The area buttons follow the camera's capability: zone buttons
// 1..min(count, 4) and "clear all" with zones, the grid's two in grid mode.
TEST_F(PrivacyPageTest, TheAreaButtonsFollowTheCapability) {
    const struct {
        uint32_t mode;
        uint16_t zones;
        int zoneButtons;
        bool clearAreas, grid;
    } cases[] = {
        {0, 0, 0, false, false},  // what the device answers: nothing to edit
        {0, 2, 2, true, false},
        {0, 6, 4, true, false},
        {1, 4, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " zones " << c.zones);
        Caps(c.mode, c.zones);
        OnPage(3, [&](HWND page) {
            for (int i = 0; i < AREA_ZONES; i++) EXPECT_EQ(Shown(page, PRIVACY_ZONE_1 + i), i < c.zoneButtons) << i;
            EXPECT_EQ(Shown(page, PRIVACY_CLEAR_ALL_AREAS), c.clearAreas);
            EXPECT_EQ(Shown(page, PRIVACY_FULL_SCREEN), c.grid);
            EXPECT_EQ(Shown(page, PRIVACY_CLEAR_ALL), c.grid);
            EXPECT_FALSE(Shown(page, PRIVACY_COPY));
            EXPECT_FALSE(Shown(page, PRIVACY_CLOSE));
            if (c.zoneButtons) {
                EXPECT_TRUE(g_privacy_area_state.zones[0].shown) << "the camera's stored zone";
                EXPECT_EQ(Text(page, PRIVACY_ZONE_1), "Clear zone 1");
                EXPECT_EQ(Text(page, PRIVACY_ZONE_1 + 1), "Add zone 2") << "an empty zone in steps is added by its button";
            }
        });
    }
}

// Zones are moved and resized in whole steps and never leave the picture,
// however far past its edges the pointer goes; what is stored lies on the
// camera's steps within its reference frame.
TEST_F(PrivacyPageTest, ZonesStayInsideThePictureOnTheCamerasSteps) {
    struct Move {
        const char* what;
        int zone;                  // 0: the stored zone 1, else the zone button's default
        bool corner;               // the bottom-right corner, else the body
        int towardX, towardY;      // -1 the picture's left or top edge, 1 its right or bottom, 0 stay
    };
    const Move drags[] = {
        {"body to the bottom right", 0, false, 1, 1},
        {"body to the top left", 0, false, -1, -1},
        {"corner to the bottom right", 0, true, 1, 1},
        {"zone 2's body to the right", 2, false, 1, 0},
        {"zone 3's corner to the bottom", 3, true, 0, 1},
    };
    for (const Move& d : drags) {
        SCOPED_TRACE(d.what);
        OnPage(2, [&](HWND page) {
            AreaEditorState& st = g_privacy_area_state;
            const int i = d.zone ? d.zone - 1 : 0;
            // Zone 1 is taken away first: on a picture this small its
            // handles reach over the others'.
            if (d.zone) Click(page, PRIVACY_ZONE_1);
            if (d.zone) Click(page, PRIVACY_ZONE_1 + i);
            ASSERT_TRUE(st.zones[i].shown);
            const ZoneView z = st.zones[i];
            const Rect valid = gui_area_valid(&st);
            const int x0 = d.corner ? z.right - 1 : (z.left + z.right) / 2;
            const int y0 = d.corner ? z.bottom - 1 : (z.top + z.bottom) / 2;
            const int x1 = d.towardX > 0 ? valid.right - 1 : d.towardX < 0 ? valid.left : x0;
            const int y1 = d.towardY > 0 ? valid.bottom - 1 : d.towardY < 0 ? valid.top : y0;
            Drag(page, x0, y0, x1, y1);
            const ZoneView& after = st.zones[i];
            EXPECT_GE(after.left, valid.left);
            EXPECT_GE(after.top, valid.top);
            EXPECT_LE(after.right, valid.right);
            EXPECT_LE(after.bottom, valid.bottom);
            EXPECT_TRUE(d.towardX == 0 || after.left != z.left || after.right != z.right) << "it moved";
            EXPECT_TRUE(On(page, PRIVACY_APPLY));
            Click(page, PRIVACY_APPLY);
            const auto saved = backend_.LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
            ASSERT_TRUE(saved);
            const AreaZone& a = saved->privacy_area.zone[i];
            EXPECT_TRUE(InSteps(a)) << a.x1 << "," << a.y1 << " " << a.x2 << "," << a.y2;
            EXPECT_LT(a.x1, a.x2);
            EXPECT_LT(a.y1, a.y2);
            EXPECT_LE(a.x2, 704);
            EXPECT_LE(a.y2, 576);
            if (d.towardX > 0) {
                EXPECT_EQ(a.x2, 704) << "up to the right edge";
            }
            if (d.towardY > 0) {
                EXPECT_EQ(a.y2, 576) << "down to the bottom edge";
            }
            if (d.towardX < 0) {
                EXPECT_EQ(a.x1, 0);
            }
            if (d.towardY < 0) {
                EXPECT_EQ(a.y1, 0);
            }
        });
    }
}

// Apply stores the current camera through its channel record: the enable
// box, the zones as edited, the rest of the record as read; nothing else
// is stored and Apply is off until the next change.
TEST_F(PrivacyPageTest, ApplyStoresTheCurrentCamerasRecordOnly) {
    const CameraChannelConfig read = backend_.records().camera[2];
    OnPage(3, [&](HWND page) {
        EXPECT_EQ(g_privacy_chan, 3);
        EXPECT_FALSE(Checked(page, PRIVACY_ENABLE));
        mg_SendMessage(mg_GetDlgItem(page, PRIVACY_ENABLE), BUTTON_SETCHECK, BST_CHECKED, 0);
        Click(page, PRIVACY_ENABLE);
        Click(page, PRIVACY_ZONE_1 + 1);  // zone 2 added
        Click(page, PRIVACY_ZONE_1 + 3);  // zone 4 added...
        Click(page, PRIVACY_ZONE_1 + 3);  // ...and cleared again
        EXPECT_EQ(Text(page, PRIVACY_ZONE_1 + 3), "Add zone 4");
        backend_.ClearCalls();
        Click(page, PRIVACY_APPLY);
        EXPECT_EQ(Stores(), std::vector<std::string>{"sc_if_set_chan_cfg"});
        EXPECT_EQ(backend_.LastArg(sc_if_set_chan_cfg, 0)->number, 3);
        const auto saved = backend_.LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->privacy_enable, 1u);
        const AreaZone& z1 = saved->privacy_area.zone[0];
        EXPECT_EQ(std::vector<int>({z1.x1, z1.y1, z1.x2, z1.y2}), std::vector<int>({64, 48, 320, 272}))
            << "an untouched zone is stored as read";
        const AreaZone& z2 = saved->privacy_area.zone[1];
        EXPECT_EQ(std::vector<int>({z2.x1, z2.y1, z2.x2, z2.y2}), std::vector<int>({0, 0, 176, 144}))
            << "zone 2's default: a quarter of the frame on the step";
        const AreaZone none{};
        EXPECT_EQ(std::memcmp(&saved->privacy_area.zone[2], &none, sizeof none), 0);
        EXPECT_EQ(std::memcmp(&saved->privacy_area.zone[3], &none, sizeof none), 0);
        CameraChannelConfig rest = *saved;
        rest.privacy_enable = read.privacy_enable;
        rest.privacy_area = read.privacy_area;
        EXPECT_EQ(std::memcmp(&rest, &read, sizeof rest), 0) << "the rest of the record as read";
        EXPECT_FALSE(On(page, PRIVACY_APPLY)) << "off until the next change";
        Click(page, PRIVACY_ENABLE);
        EXPECT_TRUE(On(page, PRIVACY_APPLY));
    });
}

// A grid camera: cells dragged over and the full-screen button go into the
// grid stored; a drag to the picture's right edge stops at the last column.
TEST_F(PrivacyPageTest, GridCellsAreStoredUpToTheLastColumn) {
    Caps(1, 0);
    for (auto& cam : backend_.records().camera) cam.privacy_area = DetectArea{};
    OnPage(4, [&](HWND page) {
        const AreaEditorState& st = g_privacy_area_state;
        const Rect& p = st.picture;
        ASSERT_GT(p.right - p.left, 0);
        Drag(page, p.right - 3, p.top + 1, p.right, p.top + 1);
        Click(page, PRIVACY_APPLY);
        auto saved = backend_.LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->privacy_area.row[0].columns, 1u << 21) << "column 21 alone";
        EXPECT_EQ(saved->privacy_area.row[1].columns, 0u);
        Click(page, PRIVACY_FULL_SCREEN);
        Click(page, PRIVACY_APPLY);
        saved = backend_.LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        for (int r = 0; r < 18; r++) EXPECT_EQ(saved->privacy_area.row[r].columns, 0x3FFFFFu) << r;
        EXPECT_EQ(saved->privacy_area.row[18].columns, 0u);
    });
}

// Edits of a camera switched away from come back when it is shown again
// and are stored with Apply; a refused store keeps them for the next one.
TEST_F(PrivacyPageTest, ASwitchAndBackKeepsTheEditsUntilApply) {
    OnPage(2, [&](HWND page) {
        Click(page, PRIVACY_ZONE_1);        // zone 1 cleared
        Click(page, PRIVACY_ZONE_1 + 2);    // zone 3 added
        const ZoneView zone3 = g_privacy_area_state.zones[2];
        gui_privacyset_change_channel(page, 5);
        EXPECT_TRUE(Stores().empty()) << "a switch stores nothing";
        EXPECT_TRUE(g_privacy_area_state.zones[0].shown) << "camera 5's own zone";
        EXPECT_FALSE(g_privacy_area_state.zones[2].shown);
        gui_privacyset_change_channel(page, 2);
        EXPECT_FALSE(g_privacy_area_state.zones[0].shown) << "camera 2's edit, from the cache";
        EXPECT_EQ(std::memcmp(&g_privacy_area_state.zones[2], &zone3, sizeof zone3), 0);
        EXPECT_EQ(Text(page, PRIVACY_ZONE_1), "Add zone 1");

        backend_.SetResult(sc_if_set_chan_cfg, -5);
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Click(page, PRIVACY_APPLY);
        EXPECT_NE(std::find(told.begin(), told.end(), "Saving failed (error -5)."), told.end());
        EXPECT_TRUE(On(page, PRIVACY_APPLY)) << "not stored: Apply stays on";
        backend_.Restore(sc_if_set_chan_cfg);
        backend_.ClearCalls();
        Click(page, PRIVACY_APPLY);
        ASSERT_EQ(backend_.Calls(sc_if_set_chan_cfg), 2u) << "the current camera and the one kept";
        const AreaZone& z1 = backend_.records().camera[1].privacy_area.zone[0];
        EXPECT_EQ(z1.x2, z1.x1) << "camera 2's zone 1 cleared";
        EXPECT_NE(backend_.records().camera[1].privacy_area.zone[2].x2, 0) << "and zone 3 added";
        EXPECT_EQ(backend_.records().camera[4].privacy_area.zone[0].x2, 320) << "camera 5 as read";
        backend_.ClearCalls();
        Click(page, PRIVACY_APPLY);
        EXPECT_EQ(backend_.Calls(sc_if_set_chan_cfg), 1u) << "nothing kept any more";
    });
}

// A camera whose record cannot be read is not taken on: the hint, and the
// camera before it stays current with its edits, so that Apply cannot
// write a cleared record over the unread one.
TEST_F(PrivacyPageTest, AnUnreadableCameraIsNotTakenOn) {
    backend_.Override(sc_if_get_chan_cfg, [this](CameraChannelConfig* cfg) {
        if (!cfg || g_privacy_chan < 1 || g_privacy_chan == 7) return -1;
        *cfg = backend_.records().camera[g_privacy_chan - 1];
        return 0;
    });
    OnPage(3, [&](HWND page) {
        mg_SendMessage(mg_GetDlgItem(page, PRIVACY_ENABLE), BUTTON_SETCHECK, BST_CHECKED, 0);
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        gui_privacyset_change_channel(page, 7);
        EXPECT_NE(std::find(told.begin(), told.end(), "The camera's settings could not be read."), told.end());
        EXPECT_EQ(g_privacy_chan, 3);
        EXPECT_TRUE(Checked(page, PRIVACY_ENABLE)) << "camera 3's edit";
        Click(page, PRIVACY_APPLY);
        ASSERT_EQ(backend_.Calls(sc_if_set_chan_cfg), 1u);
        EXPECT_EQ(backend_.LastArg(sc_if_set_chan_cfg, 0)->number, 3);
        EXPECT_EQ(backend_.records().camera[2].privacy_enable, 1u);
    });
}

// Over the simulated back end: no camera is named for this page, and the
// device keeps no camera's settings.
class PrivacySimulatedTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    static void OnPage(const std::function<void(HWND page)>& check) {
        Inside([check] {
            const int id = TOPBAR_PAGE_BUTTON + 4;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
            mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, CAMERAWIN_PAGE_PRIVACY, 0);
            Pump();
            check(static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, CAMERAWIN_PAGE_PRIVACY, 0)));
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static LRESULT Ask(HWND page, int id, UINT message, WPARAM w = 0) {
        return mg_SendMessage(mg_GetDlgItem(page, id), message, w, 0);
    }
};

// The page starts with no camera: the list offers the device's first
// sixteen, none chosen, the mask off; a camera chosen is refused, said,
// and the list goes back to none (it showed the camera while the page
// edited none, and Apply then stored nothing and said nothing).
TEST_F(PrivacySimulatedTest, NoCameraIsEditedAndAChosenOneIsRefused) {
    OnPage([&](HWND page) {
        EXPECT_EQ(Ask(page, PRIVACY_CAMSEL, COMBOBOX_GETCOUNT), 16);
        EXPECT_LT(Ask(page, PRIVACY_CAMSEL, COMBOBOX_GETSELECTED), 0);
        EXPECT_EQ(Ask(page, PRIVACY_ENABLE, BUTTON_GETCHECK), BST_UNCHECKED);
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Ask(page, PRIVACY_CAMSEL, COMBOBOX_SETSELECTED, 1);
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(PRIVACY_CAMSEL | COMBOBOX_N_SELECTED << 16), 0);
        Pump();
        EXPECT_NE(std::find(told.begin(), told.end(), "The channel does not support this."), told.end());
        EXPECT_LT(Ask(page, PRIVACY_CAMSEL, COMBOBOX_GETSELECTED), 0) << "back to none";
        EXPECT_LT(g_privacy_chan, 1);
        // The mask ticked arms Apply; its store does not look at the
        // device's answers, and without a camera there is nothing to store:
        // Apply goes off and says nothing (a box would hold this step).
        Ask(page, PRIVACY_ENABLE, BUTTON_SETCHECK, BST_CHECKED);
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(PRIVACY_ENABLE | BUTTON_N_CLICKED << 16), 0);
        Pump();
        ASSERT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, PRIVACY_APPLY)));
        mg_SendMessage(page, MSG_COMMAND, PRIVACY_APPLY, 0);
        Pump();
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(page, PRIVACY_APPLY)));
    });
}

}  // namespace
