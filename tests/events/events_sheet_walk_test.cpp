// The event pages' sheets in the sheet walk: the segment edit dialog (in
// record mode, with its type list) and the copy-week dialog, each opened
// over a week with a segment selected; the video loss and motion tabs
// armed for a camera; each pictured and surveyed.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "app/events/alarmin_page.h"
#include "app/events/alarmout_page.h"
#include "app/events/eventset_dialog.h"
#include "app/events/exceptionset_tab.h"
#include "app/events/layout_keys.h"
#include "app/events/motionset_tab.h"
#include "app/events/normal_event_frame.h"
#include "app/events/vca_detection_page.h"
#include "app/events/vca_sub_pages.h"
#include "app/events/videoloss_tab.h"
#include "app/events/videotamper_tab.h"
#include "app/kit/sheet.h"
#include "app/widgets/copy_week_dialog.h"
#include "app/widgets/schedule_edit_dialog.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "events/event_tab_host.h"
#include "message.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

// Monday 08:00-17:30 selected; the mode as given.
std::function<std::shared_ptr<void>()> Week(int mode) {
    return [mode] {
        ScheduleWeek w{};
        for (auto& row : w.seg)
            for (auto& s : row) s.type = 255;
        w.seg[0][0] = ScheduleSegment{8, 0, 17, 30, static_cast<uint8_t>(mode ? 1 : 0), {}};
        for (int r = 0; r < SCHEDULE_ROWS; r++) g_scheduletab_rows[r] = Rect{0, r * 40, 1152, r * 40 + 28};
        gui_scheduletab_load(&w);
        g_scheduletab_sel_row = 0, g_scheduletab_sel_seg = 0;
        g_scheduletab_mode = mode;
        return std::shared_ptr<void>();
    };
}

// The point at x, y of the 1920x1080 screen, at the same share of the
// screen in use: where the click that opens a pop-up lands there.
int ScreenX(int x) {
    int w = 0, h = 0;
    GetCurResWandH(g_CurOutput, &w, &h);
    return x * w / 1920;
}
int ScreenY(int y) {
    int w = 0, h = 0;
    GetCurResWandH(g_CurOutput, &w, &h);
    return y * h / 1080;
}

// The edit dialog's linkage tab shown.
void LinkageTab(HWND dialog) { mg_SendDlgItemMessage(dialog, ALARMIN_SHEET, PROPSHEET_SETACTIVEINDEX, 1, 0); }

std::shared_ptr<void> AlarmInputs();
std::shared_ptr<void> AlarmInputsWithFtp();
const SheetRow kSheets[] = {
    {"alarmin_edit", [](HWND owner) { return gui_alarminedit_open(owner, 1); }, nullptr, [] { return AlarmInputs(); }},
    {"alarmin_edit_linkage", [](HWND owner) { return gui_alarminedit_open(owner, 1); }, LinkageTab,
     [] { return AlarmInputs(); }},
    {"alarmin_edit_linkage_ftp", [](HWND owner) { return gui_alarminedit_open(owner, 1); }, LinkageTab,
     AlarmInputsWithFtp},
    {"alarmin_edit_zh", [](HWND owner) { return gui_alarminedit_open(owner, 1); }, nullptr, [] { return AlarmInputs(); }},
    {"alarmout_edit", [](HWND owner) { return gui_alarmoutedit_open(owner, 1); }, nullptr, [] { return AlarmInputs(); }},
    {"eventset_exceptions", [](HWND owner) { return gui_eventset_open(owner, EVENTSET_MODE_EXCEPTIONS); }, nullptr,
     [] { return AlarmInputs(); }},
    {"schedule_edit_record", [](HWND owner) { return gui_scheduleedit_open(owner, ScreenX(960), ScreenY(600)); },
     nullptr, Week(1)},
    {"schedule_edit_event", [](HWND owner) { return gui_scheduleedit_open(owner, ScreenX(960), ScreenY(600)); },
     nullptr, Week(0)},
    {"schedule_copy_week",
     [](HWND owner) { return static_cast<int>(gui_copyweek_open(owner, 2, ScreenX(700), ScreenY(300))); }, nullptr,
     Week(0)},
};

class EventSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(EventSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, EventSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

}  // namespace

namespace {

// The camera tabs reached by their openers in the test host (the frame
// refuses them on every device this system knows), with the camera the
// test sets.

// Video loss armed for camera 1 on Monday and Wednesday.
void VlossArmed(HWND) {
    const HWND page = EventTabHostPage();
    g_vloss_chan = 1;
    mg_SendDlgItemMessage(page, VLOSS_CAMSEL, COMBOBOX_SETSELECTED, 1, 0);
    g_vloss_cfg.vloss_enable = 1;
    std::memset(g_vloss_cfg.vloss_schedule, 0, sizeof g_vloss_cfg.vloss_schedule);
    g_vloss_cfg.vloss_schedule[0][0] = TimeSegment{8, 0, 18, 0};
    g_vloss_cfg.vloss_schedule[2][0] = TimeSegment{0, 0, 24, 0};
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_vloss_cfg.vloss_schedule, g_vloss_holiday);
    gui_scheduletab_load(&week);
    mg_SendDlgItemMessage(page, VLOSS_ENABLE, BUTTON_SETCHECK, BST_CHECKED, 0);
    mg_InvalidateRect(EventTabHost(), nullptr, TRUE);
}

// Camera 3 answers with a motion grid (a block of cells) or four zones in
// steps of 16, armed all week.
std::shared_ptr<void> MotionCamera(bool grid) {
    auto backend = std::make_shared<FixtureBackend>();
    FixtureRecords& r = backend->records();
    r.channel = 3;
    PrivacyMaskCaps& caps = r.motion_caps.caps;
    caps = PrivacyMaskCaps{};
    caps.ref_size[0] = 704, caps.ref_size[1] = 576;
    CameraChannelConfig& cam = r.camera[2];
    if (grid) {
        caps.mode = 1;
        caps.grid_size[0] = 18, caps.grid_size[1] = 22;
        for (int row = 4; row < 11; row++) cam.motion_area.row[row].columns = 0x3F0u;
    } else {
        caps.zone_count = 4;
        caps.max_coord[0] = 704, caps.max_coord[1] = 576;
        caps.step[0] = caps.step[1] = 16;
        cam.motion_area.zone[0] = AreaZone{64, 48, 320, 272, {}};
        cam.motion_area.zone[2] = AreaZone{400, 304, 640, 528, {}};
    }
    return backend;
}

void MotionArmed(HWND) {
    gui_motionset_change_channel(EventTabHostPage(), 3);
    mg_SendDlgItemMessage(EventTabHostPage(), MOTION_CAMSEL, COMBOBOX_SETSELECTED, 3, 0);
    mg_InvalidateRect(EventTabHost(), nullptr, TRUE);
}

// Its linkage: camera 3's triggered channel and the header strips.
void MotionLinkage(HWND host) {
    MotionArmed(host);
    mg_SendDlgItemMessage(EventTabHostPage(), MOTION_SHEET, PROPSHEET_SETACTIVEINDEX, 2, 0);
}

// Camera 3 answers with one tamper zone in steps of 16, on a device that
// edits areas; the flag comes back with the row.
struct TamperCamera {
    FixtureBackend backend;
    uint32_t flags = g_device_ability ? g_device_ability->gui_flags : 0;
    TamperCamera() {
        FixtureRecords& r = backend.records();
        r.channel = 3;
        PrivacyMaskCaps& caps = r.privacy_caps;
        caps = PrivacyMaskCaps{};
        caps.zone_count = 1;
        caps.ref_size[0] = 704, caps.ref_size[1] = 576;
        caps.max_coord[0] = 704, caps.max_coord[1] = 576;
        caps.step[0] = caps.step[1] = 16;
        CameraChannelConfig& cam = r.camera[2];
        cam.tamper_enable = 1;
        cam.tamper_sensitivity = 2;
        cam.tamper_area.zone[0] = AreaZone{128, 96, 448, 368, {}};
        if (g_device_ability) g_device_ability->gui_flags |= 1u;
    }
    ~TamperCamera() {
        if (g_device_ability) g_device_ability->gui_flags = flags;
    }
};

void TamperArmed(HWND) {
    gui_videotamperset_change_channel(EventTabHostPage(), 3);
    mg_SendDlgItemMessage(EventTabHostPage(), TAMPER_CAMSEL, COMBOBOX_SETSELECTED, 3, 0);
    mg_InvalidateRect(EventTabHost(), nullptr, TRUE);
}

// A device with 16 alarm inputs and 4 outputs, their records in the test
// back end.
struct AlarmDevice {
    FixtureBackend backend;
    uint8_t inputs = 0, outputs = 0, analog = 0;
    uint32_t flags = 0;
    AlarmDevice() {
        backend.records().alarm_in[1].armed = 1;
        if (!g_device_ability) return;
        inputs = g_device_ability->alarm_in_count, analog = g_device_ability->coax_alarm_count;
        outputs = g_device_ability->alarm_out_count;
        flags = g_device_ability->coax_alarm_flags;
        g_device_ability->alarm_in_count = 16, g_device_ability->coax_alarm_count = 0;
        g_device_ability->alarm_out_count = 4;
        g_device_ability->coax_alarm_flags = 0;
    }
    ~AlarmDevice() {
        if (!g_device_ability) return;
        g_device_ability->alarm_in_count = inputs, g_device_ability->coax_alarm_count = analog;
        g_device_ability->alarm_out_count = outputs;
        g_device_ability->coax_alarm_flags = flags;
    }
};
std::shared_ptr<void> Alarms() { return std::shared_ptr<void>(std::make_shared<AlarmDevice>()); }
// The same with pictures sent to FTP: the linkage tab's FTP switch.
std::shared_ptr<void> AlarmInputsWithFtp() {
    struct FtpDevice {
        AlarmDevice alarms;
        uint32_t net = g_device_ability ? g_device_ability->net_flags : 0;
        FtpDevice() {
            if (g_device_ability) g_device_ability->net_flags |= 0x10;
        }
        ~FtpDevice() {
            if (g_device_ability) g_device_ability->net_flags = net;
        }
    };
    return std::shared_ptr<void>(std::make_shared<FtpDevice>());
}

// Each where the system management page shows the normal-event frame.
const SheetRow kTabs[] = {
    {"alarmout_list",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_alarmout_proc, layout::normalevent::normalset_tab_alarmset_output);
     },
     nullptr, Alarms},
    {"exceptionset",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_exceptionset_proc, layout::normalevent::normalset_tab_exceptionset);
     },
     nullptr, Alarms},
    {"alarmin_list",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_alarmin_proc, layout::normalevent::normalset_tab_alarmset_input);
     },
     nullptr, Alarms},
    {"videotamper_armed",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_videotamperset_proc,
                                 layout::normalevent::normalset_tab_videotamperset);
     },
     TamperArmed, [] { return std::shared_ptr<void>(std::make_shared<TamperCamera>()); }},
    {"videoloss_armed",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_videolossset_proc, layout::normalevent::normalset_tab_videolossset);
     },
     VlossArmed, [] { return std::shared_ptr<void>(std::make_shared<FixtureBackend>()); }},
    {"motion_armed",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_motionset_proc, layout::normalevent::normalset_tab_motionset);
     },
     MotionArmed, [] { return MotionCamera(true); }},
    {"motion_zones",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_motionset_proc, layout::normalevent::normalset_tab_motionset);
     },
     MotionArmed, [] { return MotionCamera(false); }},
    {"motion_linkage",
     [](HWND owner) {
         return EventFrameHostOpen(owner, gui_sheet_motionset_proc, layout::normalevent::normalset_tab_motionset);
     },
     MotionLinkage, [] { return MotionCamera(true); }},
};

class EventTabGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};
TEST_P(EventTabGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tabs, EventTabGallery, ::testing::ValuesIn(kTabs), SheetRowName);

std::shared_ptr<void> AlarmInputs() { return Alarms(); }

}  // namespace

// ---- the smart event rule pages ---------------------------------------------------------------

#include "app/events/vca_rule_pages.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"

namespace {

// A detection type on a device that offers its rules and every parameter
// (ranges 1..100, durations 5..600); rule 1 with values of its own.
struct RuleDevice {
    FixtureBackend backend;
    explicit RuleDevice(int type, int direction = 0) {
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        int32_t* w = g_smd_event_ability.word;
        switch (type) {
        case 3: w[0] = 1, w[1] = 1, w[2] = 1, w[3] = 100, w[10] = 8; break;
        case 4: w[5] = 1, w[6] = 5, w[7] = 600, w[0] = 1, w[1] = 1, w[2] = 100, w[10] = 1, w[11] = 1, w[12] = 100,
                w[15] = 8; break;
        case 7: case 10: case 11: case 12:
            w[3] = 1, w[4] = 5, w[5] = 600, w[0] = 1, w[1] = 1, w[2] = 100, w[6] = 4; break;
        case 13: w[0] = 1, w[1] = 1, w[2] = 1, w[3] = 1, w[4] = 10, w[5] = 1, w[6] = 0, w[7] = 100; break;
        default: w[0] = 1, w[1] = 1, w[2] = 100, w[3] = 4; break;
        }
        w[14] = 1;  // crossing directions by the drawing order
        std::memset(&g_vca_crossline_cfg, 0, sizeof g_vca_crossline_cfg);
        std::memset(g_vca_region_cfg, 0, sizeof g_vca_region_cfg);
        std::memset(&g_vca_audio_cfg, 0, sizeof g_vca_audio_cfg);
        g_vca_crossline_cfg.lines[0] = VcaLineRecord{2, {}, {}, static_cast<uint32_t>(direction), 60, {}};
        for (VcaRegionCfg& cfg : g_vca_region_cfg) cfg.regions[0].time = 30, cfg.regions[0].sensitivity = 60,
                                                   cfg.regions[0].ratio = 40;
        g_vca_audio_cfg = VcaAudioCfg{};
        g_vca_audio_cfg.input_exception = 1, g_vca_audio_cfg.rise_enable = 1;
        g_vca_audio_cfg.rise_sensitivity = 5, g_vca_audio_cfg.intensity = 60;
        g_vca_detect_type = type;
        g_vca_rule_index = 0;
        gui_ruleset_select_type(type);
    }
};

// The rule drawn over the picture, placed by fractions of it so that both
// screens show the same rule.
void DrawnRule(HWND) {
    const Rect pic = g_vca_picture_rect;
    const int w = pic.right - pic.left, h = pic.bottom - pic.top;
    auto at = [w, h](float fx, float fy) {
        return VcaPoint{static_cast<uint16_t>(w * fx), static_cast<uint16_t>(h * fy)};
    };
    if (gui_ruleset_is_line_type(g_vca_detect_type)) {
        g_vca_lines[0] = VcaLineRule{2, at(0.2f, 0.7f), at(0.75f, 0.35f)};
    } else {
        g_vca_regions[0] = VcaRegionRule{};
        g_vca_regions[0].count = 4;
        const VcaPoint quad[] = {at(0.15f, 0.2f), at(0.8f, 0.25f), at(0.7f, 0.8f), at(0.2f, 0.7f)};
        std::memcpy(g_vca_regions[0].points, quad, sizeof quad);
    }
    mg_InvalidateRect(EventTabHost(), nullptr, TRUE);
}

template <int Type, int Direction = 0>
std::shared_ptr<void> Rules() {
    return std::shared_ptr<void>(std::make_shared<RuleDevice>(Type, Direction));
}
template <int Type>
int OpenRulePage(HWND owner) {
    return EventTabHostOpen(owner, gui_vca_rule_page_proc(Type), gui_vca_rule_page_def(Type)->key);
}

const SheetRow kRulePages[] = {
    {"vca_rule_crossline", OpenRulePage<3>, DrawnRule, Rules<3, 0>},
    {"vca_rule_crossline_one_way", OpenRulePage<3>, DrawnRule, Rules<3, 1>},
    {"vca_rule_intrusion", OpenRulePage<4>, DrawnRule, Rules<4>},
    {"vca_rule_enter", OpenRulePage<5>, DrawnRule, Rules<5>},
    {"vca_rule_exit", OpenRulePage<6>, DrawnRule, Rules<6>},
    {"vca_rule_loiter", OpenRulePage<7>, DrawnRule, Rules<7>},
    {"vca_rule_density", OpenRulePage<8>, DrawnRule, Rules<8>},
    {"vca_rule_run", OpenRulePage<9>, DrawnRule, Rules<9>},
    {"vca_rule_park", OpenRulePage<10>, DrawnRule, Rules<10>},
    {"vca_rule_left", OpenRulePage<11>, DrawnRule, Rules<11>},
    {"vca_rule_take", OpenRulePage<12>, DrawnRule, Rules<12>},
    {"vca_audioexp", OpenRulePage<13>, nullptr, Rules<13>},
};

class VcaRulePageGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};
TEST_P(VcaRulePageGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
INSTANTIATE_TEST_SUITE_P(RulePages, VcaRulePageGallery, ::testing::ValuesIn(kRulePages), SheetRowName);

}  // namespace

namespace {

// The smart event page in the test host, its opening refusal answered (the
// camera list names no camera for smart events), then the type the row
// shows chosen for camera 1, which the test back end lets do every type.
LRESULT QuietVcaPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == NORMALEVENT_CHAN_NOT_SUP) return 0;  // the hint box is pictured by its own tests
    return gui_sheet_systemmanage_vcadetectionset_proc(page, message, wParam, lParam);
}

struct VcaCamera {
    FixtureBackend backend;
    VcaCamera() {
        backend.Override(sc_get_vca_chan_abi, [](VcaChanAbility* a) {
            *a = VcaChanAbility{};
            for (int t = 0; t < VCADET_TYPES; t++) a->data[t] = 1;
            return 0;
        });
        backend.records().vca_scene.enable = 1;
        backend.records().vca_scene.sensitivity = 40;
        // Plate recognition and line crossing offer their enable box: a
        // box the device does not offer stays unchecked and disabled, and
        // cannot take a value.
        backend.records().smd_ability.word[13] = 1;
        backend.records().smd_ability.word[31] = 1;
    }
};

std::function<void(HWND)> VcaType(int type, int innerPage = 0) {
    return [type, innerPage](HWND) {
        const HWND page = EventTabHostPage();
        g_vca_camera = 1;
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(VCADET_TYPE_BUTTON + type), 0);
        const auto sub = static_cast<HWND>(
            mg_SendDlgItemMessage(page, VCADET_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(type - 1), 0));
        mg_SendDlgItemMessage(sub, gui_vcasub_sheet_id(type), PROPSHEET_SETACTIVEINDEX,
                              static_cast<WPARAM>(innerPage), 0);
        mg_InvalidateRect(EventTabHost(), nullptr, TRUE);
    };
}

// Where the system management page shows it.
int OpenVcaPage(HWND owner) {
    return SystemPageHostOpen(owner, QuietVcaPage, layout::vcadetectionset::vcadetectionset_);
}
std::shared_ptr<void> VcaGiven() { return std::shared_ptr<void>(std::make_shared<VcaCamera>()); }
// The audio exception page on a device that offers both alarms, sensitivity
// 1..10 and intensity 0..100.
std::shared_ptr<void> VcaAudioGiven() {
    auto camera = std::make_shared<VcaCamera>();
    const int32_t kAudio[] = {1, 1, 1, 1, 10, 1, 0, 100};
    std::memcpy(camera->backend.records().smd_ability.word, kAudio, sizeof kAudio);
    return std::shared_ptr<void>(camera);
}

const SheetRow kVcaPages[] = {
    {"vcadetection_face", OpenVcaPage, VcaType(1), VcaGiven},
    {"vcadetection_plate", OpenVcaPage, VcaType(2), VcaGiven},
    {"vcadetection_crossline_schedule", OpenVcaPage, VcaType(3, 1), VcaGiven},
    {"vcadetection_audio", OpenVcaPage, VcaType(13), VcaAudioGiven},
    {"vcadetection_scene", OpenVcaPage, VcaType(15), VcaGiven},
    {"vcadetection_pir_linkage", OpenVcaPage, VcaType(16, 1), VcaGiven},
};

// Swept only, their look being the rows' above: the line crossing rule
// page and the plate schedule page where the smart event page's Apply holds
// what their editors change (the line drawn, the plate class's week).
const SheetRow kVcaEditorPages[] = {
    {"vcadetection_crossline", OpenVcaPage, VcaType(3), VcaGiven},
    {"vcadetection_plate_schedule", OpenVcaPage, VcaType(2, 1), VcaGiven},
};

class VcaPageGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};
TEST_P(VcaPageGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
INSTANTIATE_TEST_SUITE_P(SmartEvents, VcaPageGallery, ::testing::ValuesIn(kVcaPages), SheetRowName);

}  // namespace

// ---- the plate recognition pages ------------------------------------------------------------

#include "app/events/vlpr_pages.h"

namespace {

// A plate device with scene names and 1..4 lanes, its record and list the
// test back end's.
struct PlateDevice {
    FixtureBackend backend;
    PlateDevice() {
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        int32_t* w = g_smd_event_ability.word;
        w[0] = 1, w[3] = 1, w[4] = 4, w[17] = 16, w[19] = 16, w[21] = 32;
        g_vca_detect_type = 2;
        g_vca_plate_scene = 0;
        gui_ruleset_fetch_cfg(g_MainOutput, 1);
        gui_ruleset_select_type(2);
    }
};

std::shared_ptr<void> Plates() { return std::make_shared<PlateDevice>(); }
// The same offering picture quality 1..100 and sizes 64..1024k, and every
// overlay item.
std::shared_ptr<void> PicturePlates() {
    auto device = std::make_shared<PlateDevice>();
    int32_t* w = g_smd_event_ability.word;
    w[8] = 0x00010001, w[9] = 64, w[10] = 1024, w[11] = 1, w[12] = 100, w[25] = -1;
    return device;
}

// Two lanes laid out over the picture.
void PlateLanes(HWND) {
    gui_ruleset_plate_default_lanes(2);
    mg_InvalidateRect(EventTabHost(), nullptr, TRUE);
}

template <int Index>
int OpenPlatePage(HWND owner) {
    return EventTabHostOpen(owner, gui_vlpr_page_proc(Index), gui_vlpr_page_def(Index)->key);
}

const SheetRow kPlatePages[] = {
    {"vlpr_scene", OpenPlatePage<0>, PlateLanes, Plates},
    {"vlpr_schedule", OpenPlatePage<1>, nullptr, Plates},
    {"vlpr_linkage", OpenPlatePage<2>, nullptr, Plates},
    {"vlpr_pic", OpenPlatePage<3>, nullptr, PicturePlates},
    {"vlpr_overlay", OpenPlatePage<4>, nullptr, Plates},
    {"vlpr_overlay_order", gui_overlayorder_open, nullptr, Plates},
    {"vlpr_bw_list", OpenPlatePage<5>, nullptr, Plates},
};

class VlprPageGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};
TEST_P(VlprPageGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
INSTANTIATE_TEST_SUITE_P(PlatePages, VlprPageGallery, ::testing::ValuesIn(kPlatePages), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class EventsSweep : public SheetSweepTest {};

TEST_F(EventsSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
    Sweep(kTabs);
    Sweep(kRulePages);
    // One sweep, so that the page's controls met in the gallery's rows are
    // not swept again in the editors' rows.
    std::vector<SheetRow> vca(std::begin(kVcaPages), std::end(kVcaPages));
    vca.insert(vca.end(), std::begin(kVcaEditorPages), std::end(kVcaEditorPages));
    Sweep(vca);
    Sweep(kPlatePages);
}

}  // namespace
