// The sheet walk of the camera management page (app_support/sheet_walk.h),
// at both screens: the page from the top bar over the simulated back end
// and over the test back end with camera states reported, the LAN
// discovery window with the test back end's found devices, and each camera
// dialog.
#include <gtest/gtest.h>

#include <memory>

#include "app/camera/addipc_dialog.h"
#include "app/camera/camera_page.h"
#include "app/camera/capture_page.h"
#include "app/camera/channo_dialog.h"
#include "app/camera/encode_record_page.h"
#include "app/camera/encode_sections.h"
#include "app/camera/encode_sub_page.h"
#include "app/camera/ipc_list_page.h"
#include "app/camera/ipcameraset_dialog.h"
#include "app/camera/ipctrovset_dialog.h"
#include "app/camera/picture_page.h"
#include "app/camera/managefac_dialog.h"
#include "app/camera/privacy_page.h"
#include "app/camera/sip_server_dialog.h"
#include "app/camera/trovwin.h"
#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/app_messages.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "message.h"
#include "paint.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"

namespace {

void PressCameraButton() {
    const int id = TOPBAR_PAGE_BUTTON + 4;
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                   static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
}

HWND IpcList() {
    const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
    return static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 0, 0));
}

void ShowPage(HWND) { PressCameraButton(); }

// Cameras 1 online, 2 unreachable, 3 with a wrong password.
void States(HWND owner) {
    ShowPage(owner);
    const HWND list = IpcList();
    mg_SendMessage(list, MSG_IPC_STATUS, 1u << 16 | 1u, 0);
    mg_SendMessage(list, MSG_IPC_STATUS, 16u << 16 | 2u, 0);
    mg_SendMessage(list, MSG_IPC_STATUS, 15u << 16 | 3u, 0);
}

// The messages waiting for window (the page shown, the devices found).
void Settle(HWND window) {
    MessageRecord msg;
    while (mg_PeekMessage(&msg, window, 0, 0, PM_REMOVE)) {
        mg_DispatchMessage(&msg);
    }
}

void Found(HWND owner) {
    ShowPage(owner);
    Settle(owner);
    mg_SendMessage(IpcList(), MSG_COMMAND, IPCLIST_ONLINE, 0);
    mg_SendMessage(g_trov_hwnd, MSG_COMMAND, TROV_REFRESH, 0);
    Settle(g_trov_hwnd);
    mg_UpdateWindow(g_trov_hwnd, TRUE);
}

// The tree item of a camera page, by its caption.
const char* ItemKey(int index) {
    switch (index) {
        case CAMERAWIN_PAGE_PICTURE: return "camerasetwin_displayset";
        case CAMERAWIN_PAGE_PRIVACY: return "camerasetwin_privacyset";
        case CAMERAWIN_PAGE_RECORD: return "camerasetwin_tab_record";
        case CAMERAWIN_PAGE_SUB: return "camerasetwin_tab_sub";
        case CAMERAWIN_PAGE_CAPTURE: return "camerasetwin_tab_capture";
        default: return "camerasetwin_cameramset";
    }
}

// The page as a user opens it: its item picked in the tree once the camera
// page has shown (its showing selects the first item); the tree then
// highlights the page shown.
HWND OpenByTree(HWND owner, int index) {
    const HWND tree = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TREE);
    const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
    Settle(owner);
    Settle(tree);
    const auto item = static_cast<intptr_t>(mg_SendMessage(
        tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption("camerawin", ItemKey(index)))));
    EXPECT_NE(item, 0) << ItemKey(index);
    mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
    EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), index);
    EXPECT_EQ(static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0)), item);
    return static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
}

// A page of the camera page with channel 2 shown, as a camera list that
// names channels would show it (none on the simulated back end).
template <int Index, bool Named = true>
void EncodingPage(HWND owner) {
    ShowPage(owner);
    const HWND page = OpenByTree(owner, Index);
    if (Index == CAMERAWIN_PAGE_RECORD) gui_encode_record_open_channel(page, 2);
    if (Index == CAMERAWIN_PAGE_SUB) gui_encode_sub_open_channel(page, 2);
    if (Index == CAMERAWIN_PAGE_CAPTURE) gui_capture_open_channel(page, 2);
    if (Index == CAMERAWIN_PAGE_PRIVACY && Named) gui_privacyset_open_channel(page, 2);
    Settle(page);
    mg_UpdateWindow(page, TRUE);
}

// The picture page with camera 2 shown and its colour section open.
void PicturePage(HWND owner) {
    ShowPage(owner);
    const HWND page = OpenByTree(owner, CAMERAWIN_PAGE_PICTURE);
    Settle(page);
    gui_displayset_open_channel(page, 2);
    gui_displayset_toggle(page, SECTION_COLOR);
    Settle(page);
    mg_UpdateWindow(page, TRUE);
}
void PicturePageSimulated(HWND owner) {
    ShowPage(owner);
    const HWND page = OpenByTree(owner, CAMERAWIN_PAGE_PICTURE);
    Settle(page);
    mg_UpdateWindow(page, TRUE);
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// A recorder with four PoE camera ports: channels 1..4 are PoE channels,
// whose edit dialog offers the add type.
std::shared_ptr<void> PoePorts() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() {
            g_device_ability->ipc_flags |= 0x2;
            g_device_ability->poe_port_count = 4;
        }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}
// A camera whose picture offers every parameter, from 0 to 100.
std::shared_ptr<void> PictureBackEnd() {
    auto backend = std::make_shared<FixtureBackend>();
    FixtureRecords& r = backend->records();
    r.channel = 2;
    for (ImageAbilityEntry& e : r.image_ability.param) e = ImageAbilityEntry{1, 100, 0, {}};
    r.image_ability.rotate_supported = r.image_ability.mirror_supported = 1;
    r.image_ability.wdr = ImageAbilityEntry{1, 100, 0, {}};
    r.image_ability.daynight_supported = r.image_ability.dnr_supported = 1;
    ImageColorSet& c = r.camera[1].color_sets[0];
    c.brightness = 50, c.contrast = 60, c.hue = 40, c.saturation = 55;
    r.camera[1].enhance_sets[0].sharpness = 30;
    r.camera[1].exposure_time = 40000;
    return backend;
}
// Presets offered, the event stream following the continuous one.
std::shared_ptr<void> EncodingBackEnd() {
    auto backend = std::make_shared<FixtureBackend>();
    backend->records().channel = 2;
    backend->records().bitrate_presets = 1;
    backend->records().encode_stream_mode = ENCODE_EVENT_FOLLOWS;
    return backend;
}
// As above, on a device that captures pictures: the capture page has its
// item in the tree.
std::shared_ptr<void> CaptureBackEnd() {
    struct State {
        std::shared_ptr<void> backend = EncodingBackEnd();
        uint32_t flags = g_device_ability ? g_device_ability->storage_flags : 0;
        ~State() {
            if (g_device_ability) g_device_ability->storage_flags = flags;
        }
    };
    auto state = std::make_shared<State>();
    if (g_device_ability) g_device_ability->storage_flags |= 1u << 24;
    return state;
}
// Camera 2's masks: zones 1 and 3 on a camera of four zones in steps of
// 8, or a band of cells on a grid camera.
std::shared_ptr<void> PrivacyBackEnd(bool grid) {
    auto backend = std::make_shared<FixtureBackend>();
    FixtureRecords& r = backend->records();
    r.channel = 2;
    PrivacyMaskCaps& caps = r.privacy_caps;
    caps = PrivacyMaskCaps{};
    caps.mode = grid ? 1 : 0;
    caps.zone_count = 4;
    caps.ref_size[0] = caps.max_coord[0] = 704;
    caps.ref_size[1] = caps.max_coord[1] = 576;
    if (grid) caps.grid_size[0] = 18, caps.grid_size[1] = 22;
    if (!grid) caps.step[0] = caps.step[1] = 8;
    CameraChannelConfig& cam = r.camera[1];
    cam.privacy_enable = 1;
    cam.privacy_area = DetectArea{};
    if (grid) {
        for (int row = 4; row < 9; row++) cam.privacy_area.row[row].columns = 0x3F0u;
    } else {
        cam.privacy_area.zone[0] = AreaZone{64, 48, 320, 272, {}};
        cam.privacy_area.zone[2] = AreaZone{400, 320, 640, 512, {}};
    }
    return backend;
}
std::shared_ptr<void> FoundDevices() {
    auto backend = std::make_shared<FixtureBackend>();
    gui_trov_search_run();
    return backend;
}
std::shared_ptr<void> SevenChannels() {
    g_channo_count = 7;
    g_channo_used_mask = 0x5;  // channels 1 and 3 in use
    return nullptr;
}

const SheetRow kSheets[] = {
    {"page_camera_simulated", gui_allwin_open, ShowPage, nullptr},
    {"page_camera_states", gui_allwin_open, States, TestBackEnd},
    {"page_camera_states_zh", gui_allwin_open, States, TestBackEnd},
    {"window_camera_found", gui_allwin_open, Found, TestBackEnd},
    {"page_camera_record_stream", gui_allwin_open, EncodingPage<CAMERAWIN_PAGE_RECORD>, EncodingBackEnd},
    {"page_camera_sub_stream", gui_allwin_open, EncodingPage<CAMERAWIN_PAGE_SUB>, EncodingBackEnd},
    {"page_camera_capture", gui_allwin_open, EncodingPage<CAMERAWIN_PAGE_CAPTURE>, CaptureBackEnd},
    {"page_camera_privacy_simulated", gui_allwin_open, EncodingPage<CAMERAWIN_PAGE_PRIVACY, false>, nullptr},
    {"page_camera_privacy_zones", gui_allwin_open, EncodingPage<CAMERAWIN_PAGE_PRIVACY>, [] { return PrivacyBackEnd(false); }},
    {"page_camera_privacy_grid", gui_allwin_open, EncodingPage<CAMERAWIN_PAGE_PRIVACY>, [] { return PrivacyBackEnd(true); }},
    {"page_camera_picture_simulated", gui_allwin_open, PicturePageSimulated, nullptr},
    {"page_camera_picture", gui_allwin_open, PicturePage, PictureBackEnd},
    {"dialog_camera_edit", [](HWND owner) { return gui_ipcameraset_open(2, owner); }, nullptr, TestBackEnd},
    {"dialog_camera_edit_poe", [](HWND owner) { return gui_ipcameraset_open(2, owner); }, nullptr, PoePorts},
    {"dialog_camera_add", gui_addipccustomwin_open, nullptr, TestBackEnd},
    {"dialog_camera_found_network", [](HWND owner) { return gui_ipctrovset_open(0, owner); }, nullptr, FoundDevices},
    {"dialog_camera_sip_server", gui_sip_server_open, nullptr, TestBackEnd},
    {"dialog_camera_protocols", gui_managefac_open, nullptr, TestBackEnd},
    {"dialog_camera_channels", [](HWND owner) { return gui_channoset_open(0, 1, owner); }, nullptr, SevenChannels},
};

class CameraSheetWalkGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    // The live view opens in full screen only on its first showing: the
    // walk starts from the top bar. No search made yet: the devices an
    // earlier row found would show in the camera page's count (it is
    // refreshed by a timer, after the picture).
    void SetUp() override {
        SheetWalkTest::SetUp();
        g_preview_first_show = 0;
        g_trov_device_count = 0;
    }
};

TEST_P(CameraSheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) {
    Walk(GetParam());
    EXPECT_EQ(g_trov_hwnd, HWND_INVALID);
    EXPECT_EQ(g_addipc_hwnd, HWND_INVALID);
}

INSTANTIATE_TEST_SUITE_P(Sheets, CameraSheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class CameraSweep : public SheetSweepTest {};

TEST_F(CameraSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets, "", [] { g_trov_device_count = 0; });
}

}  // namespace
