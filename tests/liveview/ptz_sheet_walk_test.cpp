// The PTZ window's sheets in the sheet walk: the window as it opens, with
// its preset strip, point set, side bar pages, quick help, a zoom rectangle
// being drawn and its tip; the patrol set and key point dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "app/kit/output_context.h"
#include "app/liveview/patrol_store.h"
#include "app/liveview/ptz_frame_popup.h"
#include "app/liveview/ptz_keypoint.h"
#include "app/liveview/ptz_patrolset.h"
#include "app/liveview/ptz_sidebar.h"
#include "app/liveview/ptz_tip.h"
#include "app/liveview/ptz_window.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window.h"

namespace {

// As the camera tool bar opens it: in the PTZ window's output mode.
int OpenPtz(HWND owner) {
    const int before = gui_output_mode_get(g_CurOutput);
    gui_output_mode_set(g_CurOutput, PTZ_OUTPUT_MODE);
    const int code = gui_ptzwin_open(owner, 1);
    gui_output_mode_set(g_CurOutput, before);
    return code;
}

HWND Page(HWND ptzwin, int sheet) {
    return static_cast<HWND>(mg_SendMessage(mg_GetDlgItem(ptzwin, sheet), PROPSHEET_GETPAGE, 0, 0));
}
void Command(HWND window, int id) { mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id), 0); }
HWND Bar(HWND ptzwin) { return Page(ptzwin, PTZWIN_SIDEBAR_SHEET); }
HWND SubPage(HWND ptzwin, int index) {
    return static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(Bar(ptzwin), PTZBAR_PLAY_SHEET), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
}
// A point given on the big screen, where the same gesture falls on the
// screen shown: the small screen's pages are 704x480.
int ScaledX(int x) { return IsCvbsOutput(g_CurOutput) ? x * 704 / 1920 : x; }
int ScaledY(int y) { return IsCvbsOutput(g_CurOutput) ? y * 480 / 1080 : y; }
LPARAM At(int x, int y) { return static_cast<LPARAM>(ScaledY(y) << 16 | ScaledX(x)); }

std::shared_ptr<void> NoTip() {
    g_ptztip_off = 1;
    return std::shared_ptr<void>(nullptr, [](void*) { g_ptztip_off = 0; });
}
// A device whose camera has presets: the point set's number list is filled.
std::shared_ptr<void> NoTipWithPtzCamera() {
    auto tip = NoTip();
    auto device = std::make_shared<FixtureBackend>();
    return std::shared_ptr<void>(nullptr, [tip, device](void*) {});
}
std::shared_ptr<void> WithTip() {
    g_ptztip_off = 0;
    return nullptr;
}
// The patrol dialogs as the PTZ window leaves them for a camera with 16
// presets and 8 patrols of 32 key points.
std::shared_ptr<void> PatrolCamera() {
    gui_patrol_tables_alloc();
    g_ptz_camera = 2;
    const PtzAbility saved = g_ptz_ability;
    g_ptz_ability = PtzAbility{16, 8, 32};
    return std::shared_ptr<void>(nullptr, [saved](void*) { g_ptz_ability = saved; });
}

// The key point dialog as the patrol set's Add opens it: for a new point,
// whatever an earlier edit of a row left behind.
std::shared_ptr<void> NewKeyPoint() {
    std::shared_ptr<void> camera = PatrolCamera();
    const int32_t mode = g_keypoint_mode;
    g_keypoint_mode = KEYPOINT_MODE_ADD;
    return std::shared_ptr<void>(nullptr, [camera, mode](void*) { g_keypoint_mode = mode; });
}

void StripShown(HWND w) { Command(w, PTZWIN_PRESETSHOW); }
void PointSetShown(HWND w) { Command(w, PTZWIN_PRESET); }
void PatrolPage(HWND w) { Command(Bar(w), PTZBAR_TAB_PATROL); }
void PatternRecording(HWND w) {
    Command(Bar(w), PTZBAR_TAB_PATTERN);
    Command(SubPage(w, 2), PTZPATTERN_RECORD);
}
void QuickHelp(HWND w) { Command(Bar(w), PTZBAR_QUICKSHOW); }
void ZoomRectangle(HWND w) {
    Command(SubPage(w, 0), PTZAUX_ZOOMIN);
    mg_SendMessage(w, MSG_LBUTTONDOWN, 0, At(420, 260));
    // The window follows a drag at even points only: this one is even on both screens.
    mg_SendMessage(w, MSG_MOUSEMOVE, 0, At(984, 640));
}
// The framed pop-up over the video, 100 x 100 round a point of it.
void FramePopup(HWND w) {
    const int x = ScaledX(650), y = ScaledY(450);
    const Rect at{x - 50, y - 50, x + 50, y + 50};
    gui_frame_popup_open(&at, w);
}
// As the window's loop would on its queued request.
void TipUp(HWND w) { mg_SendMessage(w, MSG_PTZ_SHOWTIP, 0, 0); }
void ThreePoints(HWND dialog) {
    PatrolTable* table = g_patrol_tables[g_ptz_camera - 1];
    const uint8_t presets[] = {3, 8, 12};
    for (int k = 0; k < 3; k++) table->point[PATROL_KEY_POINTS + k] = PatrolKeyPoint{{0, 0}, presets[k], 4, 10, 1};
    g_keypoint_count = 3;
    gui_patrolset_refresh(dialog);
}

const SheetRow kSheets[] = {
    {"ptz_window", OpenPtz, nullptr, NoTip},
    {"ptz_presets", OpenPtz, StripShown, NoTip},
    {"ptz_pointset", OpenPtz, PointSetShown, NoTipWithPtzCamera},
    {"ptz_patrol_page", OpenPtz, PatrolPage, NoTip},
    {"ptz_pattern_recording", OpenPtz, PatternRecording, NoTip},
    {"ptz_quick_help", OpenPtz, QuickHelp, NoTip},
    {"ptz_zoom_rectangle", OpenPtz, ZoomRectangle, NoTip},
    {"ptz_tip", OpenPtz, TipUp, WithTip},
    {"ptz_frame_popup", OpenPtz, FramePopup, NoTip},
    {"ptz_patrolset", [](HWND owner) { return gui_patrolset_open(2, owner); }, ThreePoints, PatrolCamera},
    {"ptz_keypoint", gui_keypoint_open, nullptr, NewKeyPoint},
};

class PtzSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(PtzSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, PtzSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PtzSweep : public SheetSweepTest {};

TEST_F(PtzSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
