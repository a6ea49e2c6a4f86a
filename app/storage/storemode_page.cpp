// The storage mode page.
#include "app/storage/storemode_page.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame/main_window.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/channel_lists.h"
#include "app/kit/channel_set.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/storemanage_page.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "edit.h"
#include "gui.h"
#include "outputs.h"
#include "paint.h"
#include "segrate.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int g_diskadv_mode = -1;  // no view until the page shows one
StorageModeCfg g_storemode_cfg;
QuotaTable g_quota_table;
GroupSets g_group_sets;
int g_quota_camera;
int g_group_current;

namespace {

using K = layout::disk_advance;

constexpr uint32_t kPictureQuotaBits = 0x80u | 0x2000u;
constexpr uint32_t kDiskGroupBit = 0x2u;
constexpr int kCheckColumns = 4;  // "D16" and its box fit four to a row on the small screen
constexpr int kAnswerYes = 6;
constexpr int kQuotaDigits = 16;
constexpr int32_t kQuotaMaxGb = INT32_MAX;
constexpr int kRateDigits = 8;
constexpr const char* kDefaultRate = "1792";  // Kbps, the main stream's usual rate
constexpr int kLegendIndent = 22;  // the legend's text stands right of its colour box
constexpr int kLegendBox = 16;
constexpr int kSecondsPerDay = 86400;
// The shares' dividers: normal recording ends at 20..50 % of the capacity,
// extracted frames (before the pictures) at 80..100 %.
constexpr int kRecordShareMin = 20, kRecordShareMax = 50;
constexpr int kFrameShareMin = 80, kFrameShareMax = 100;

// The trackbar's three faces and the quota warning's picture.
enum { kTrackGroove, kTrackThumb, kTrackScale, kQuotaWarn, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::store_mode_trackbar_bmp, K::store_mode_trackbar_slider_bmp,
                                                  K::store_mode_trackbar_scale_bmp, K::quota_warn_bmp};
Bitmap g_storemode_pictures[kPictureCount];
constexpr SheetFaces kTrackFaces{kTrackGroove, kTrackScale, kTrackThumb};

StorageModeCfg g_storemode_stored;  // as read at the last show or stored since
// The page's form: what its bound controls show of the working copy (the
// shown camera's quotas in GB, the shown group, the planning share), and
// the mode Apply stores.
struct StoreModeForm {
    int32_t camera;
    uint32_t total_gb;
    uint32_t record_gb, picture_gb;
    int32_t group;
    int32_t plan_share;
    int32_t mode;
};
StoreModeForm g_storemode_form;
StorageModeCfg g_storemode_saving;  // what Apply hands the back end
bool g_storemode_reboot;            // Apply's reboot, agreed to
int g_quota_shift;  // how far the rows below the picture quotas moved up
int g_group_list_bottom;        // the camera check list's bottom edge, the group warning below it
uint64_t g_total_capacity_gb;   // the device's capacity the quotas share, read at each show

const OptionRow kErrorsWithPictures[] = {
    {"quotaerr_maxrec", -1}, {"quotaerr_maxpic", -2}, {"quotaerr_maxcap", -3},
    {"quotaerr_maxtotal", -4}, {"quotaerr_allmaxtotal", -5},
};
const OptionRow kErrorsWithoutPictures[] = {{"quotaerr_maxrec", -1}, {"quotaerr_allmaxtotal_nopic", -5}};

uint32_t StorageFlags() { return g_device_ability ? g_device_ability->storage_flags : 0; }
bool Pictures() { return (StorageFlags() & kPictureQuotaBits) != 0; }
bool GroupsOffered() { return (StorageFlags() & kDiskGroupBit) != 0; }

// ---- the controls ----------------------------------------------------------------------------
enum Part { kCommon, kQuota, kQuotaPictures, kGroup, kPlan, kFrame, kFramePictures };
struct Row {
    SheetCtrl ctrl;
    Part part;
};
const Row kRowTable[] = {
    {{K::quota_apply, STOREMODE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY}, kCommon},
    {{K::quota_copy, STOREMODE_COPY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY}, kQuota},
    {{K::stor_mode, STOREMODE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAMED}, kCommon},
    {{K::quota_mode_title, STOREMODE_QUOTA_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED}, kCommon},
    {{K::group_mode_title, STOREMODE_GROUP_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED}, kCommon},
    {{K::planing_mode_title, STOREMODE_PLAN_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED}, kCommon},
    {gui_field(K::quota_mode, STOREMODE_QUOTA_BUTTON, "button", ST_RADIO_MANUAL, EX_FRAMED), kCommon},
    {gui_field(K::group_mode, STOREMODE_GROUP_BUTTON, "button", ST_RADIO_MANUAL, EX_FRAMED), kCommon},
    {gui_field(K::planing_mode, STOREMODE_PLAN_BUTTON, "button", ST_RADIO_MANUAL, EX_FRAMED), kCommon},
    {{K::camera_title, STOREMODE_CAMERA + 256, "static", ST_TEXT_VCENTER, EX_FRAMED}, kQuota},
    {{K::camera, STOREMODE_CAMERA, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE}, kQuota},
    {{K::rec_capacity_title, STOREMODE_REC_USED + 256, "static", ST_TEXT_VCENTER, EX_FRAMED}, kQuota},
    {gui_field(K::rec_capacity, STOREMODE_REC_USED, "static", ST_FRAMED_TEXT), kQuota},
    {{K::pic_capacity_title, STOREMODE_PIC_USED + 256, "static", ST_TEXT_VCENTER, EX_FRAMED}, kQuotaPictures},
    {gui_field(K::pic_capacity, STOREMODE_PIC_USED, "static", ST_FRAMED_TEXT), kQuotaPictures},
    {{K::totalcap_title, STOREMODE_TOTAL + 256, "static", ST_TEXT_VCENTER, EX_FRAMED}, kQuota},
    {gui_field(K::totalcap, STOREMODE_TOTAL, "static", ST_FRAMED_TEXT), kQuota},
    {{K::maxreccap_title, STOREMODE_REC_QUOTA + 256, "static", ST_TEXT_VCENTER, EX_FRAMED}, kQuota},
    {gui_limited({K::maxreccap, STOREMODE_REC_QUOTA, "sledit", ST_EDIT_DIGITS_ALT, EX_FRAME}, kQuotaDigits), kQuota},
    {{K::maxpiccap_title, STOREMODE_PIC_QUOTA + 256, "static", ST_TEXT_VCENTER, EX_FRAMED}, kQuotaPictures},
    {gui_limited({K::maxpiccap, STOREMODE_PIC_QUOTA, "sledit", ST_EDIT_DIGITS_ALT, EX_FRAME}, kQuotaDigits),
     kQuotaPictures},
    {gui_field(K::warn, STOREMODE_QUOTA_WARN, "static", ST_TEXT, EX_TRANSPARENT), kQuota},
    {gui_split_row({K::group_group, STOREMODE_GROUP, "combobox", ST_COMBO_LIST, EX_FRAME}), kGroup},
    {{K::planing_qutoas, STOREMODE_PLAN_CAPTION, "static", ST_TEXT_VCENTER, EX_FRAMED}, kPlan},
    {{K::planing_tips, STOREMODE_PLAN_TIPS, "static", ST_TEXT_VCENTER, EX_FRAMED}, kPlan},
    {{K::planing_qutoas_track, STOREMODE_PLAN_TRACK, "trackbar", ST_SLIDER, EX_FRAMED, LOOK_PLAIN, kTrackFaces, {1, 99}},
     kPlan},
    {gui_field(K::planing_qutoas_nor, STOREMODE_PLAN_NORMAL, "static", ST_TEXT_VCENTER, EX_FRAMED), kPlan},
    {{K::planing_qutoas_colon, STOREMODE_PLAN_COLON, "static", ST_TEXT_VCENTER, EX_FRAMED}, kPlan},
    {gui_field(K::planing_qutoas_event, STOREMODE_PLAN_EVENT, "static", ST_TEXT_VCENTER, EX_FRAMED), kPlan},
    {{K::planing_qutoas_tip, STOREMODE_PLAN_TIP, "static", ST_TEXT_VCENTER, EX_FRAMED}, kPlan},
    {gui_field(K::planing_nor_savedays, STOREMODE_PLAN_NORMAL_DAYS, "static", ST_TEXT_VCENTER, EX_FRAMED), kPlan},
    {gui_field(K::planing_event_savedays, STOREMODE_PLAN_EVENT_DAYS, "static", ST_TEXT_VCENTER, EX_FRAMED), kPlan},
    {{K::planing_warning_tips, STOREMODE_PLAN_WARNING, "static", ST_TEXT_VCENTER, EX_FRAMED}, kPlan},
    {gui_split_row({K::drawframe_ratio_cap, STOREMODE_FRAME_SHARES, "segrate", ST_SHARE_BAR, EX_NONE}, 5), kFrame},
    {{K::color_rec_normal, STOREMODE_LEGEND_RECORD, "static", ST_TEXT, EX_TRANSPARENT}, kFrame},
    {{K::color_rec_drawframe, STOREMODE_LEGEND_FRAMES, "static", ST_TEXT, EX_TRANSPARENT}, kFrame},
    {{K::color_pic, STOREMODE_LEGEND_PICTURES, "static", ST_TEXT, EX_TRANSPARENT}, kFramePictures},
    {{K::rec_estimation, STOREMODE_ESTIMATE, "static", ST_TEXT, EX_TRANSPARENT}, kFrame},
    {gui_split_row(gui_limited({K::rec_rate, STOREMODE_RATE, "sledit", ST_EDIT_DIGITS, EX_FRAME}, kRateDigits), 5), kFrame},
    {gui_split_row(gui_field(K::rec_time_now, STOREMODE_DAYS_NOW, "static", ST_FRAMED_TEXT), 5), kFrame},
    {gui_split_row(gui_field(K::rec_time_extend, STOREMODE_DAYS_ADDED, "static", ST_FRAMED_TEXT), 5), kFrame},
};
constexpr int kRowCount = static_cast<int>(sizeof kRowTable / sizeof kRowTable[0]);

int KeyHeight(const SheetKey& key) {
    int h = 0;
    gui_res_rect(key.section, key.name, nullptr, nullptr, nullptr, &h);
    return h;
}

void MoveBy(HWND page, int id, int dy) {
    const HWND c = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(c)) return;
    Rect r;
    mg_GetWindowRect(c, &r);
    mg_MoveWindow(c, r.left, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
}

// A legend's text stands right of its colour box, as high as the font and
// centred on its row.
void PlaceLegend(HWND page, int id) {
    const HWND c = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(c)) return;
    Rect r;
    mg_GetWindowRect(c, &r);
    const int h = std::min<int>(gui_output_font_height(g_CurOutput), r.bottom - r.top);
    mg_MoveWindow(c, r.left + kLegendIndent, r.top + (r.bottom - r.top - h) / 2,
                  std::max<int>(r.right - r.left - kLegendIndent, 0), h, FALSE);
}

// Without picture quotas their rows are left out and the quota rows below
// move up by the picture fields' heights. The frame extraction rows stand
// in the place of the tip's row, which is not made, and without picture
// quotas in that of the picture legend as well.
void gui_storemode_create_ctrlwin(HWND page) {
    const bool pictures = Pictures();
    int shift = 0;
    int frameShift = KeyHeight(K::drawframe_tip) + (pictures ? 0 : KeyHeight(K::color_pic));
    for (const Row& row : kRowTable) {
        if ((row.part == kQuotaPictures || row.part == kFramePictures) && !pictures) {
            if (row.part == kQuotaPictures && row.ctrl.id < 19792 + 256)
                shift += KeyHeight(row.ctrl.key);  // a field, not its caption
            continue;
        }
        gui_sheet_create_row(page, row.ctrl, g_storemode_pictures);
        if (row.part == kQuota && shift && row.ctrl.id != STOREMODE_COPY) MoveBy(page, row.ctrl.id, -shift);
        if ((row.part == kFrame || row.part == kFramePictures) && row.ctrl.id != STOREMODE_FRAME_SHARES) {
            if (row.ctrl.id >= STOREMODE_LEGEND_RECORD && row.ctrl.id <= STOREMODE_LEGEND_PICTURES)
                PlaceLegend(page, row.ctrl.id);
            MoveBy(page, row.ctrl.id, -frameShift);
            if (row.ctrl.split) MoveBy(page, row.ctrl.id + 256, -frameShift);
        }
    }
    g_quota_shift = shift;
    gui_chanchk_create(page, K::SECTION, K::group_all_ipc.name, K::group_chkbox_rect.name, K::group_camera.name,
                       EX_FRAME, kCheckColumns, 0);
    const HWND list = gui_sheet_ctrl(page, CHANCHK_SCROLL_ID);
    if (gui_window_valid(list)) SetWindowBkColor(list, gui_look_pixel(COLOR_PAGE));
    // The group's warning stands 16 pixels below the check list.
    Rect r{};
    if (gui_window_valid(list)) mg_GetWindowRect(list, &r);
    g_group_list_bottom = r.bottom;
    const SheetCtrl warn = gui_field(K::warn, STOREMODE_GROUP_WARN, "static", ST_TEXT, EX_TRANSPARENT);
    const HWND groupWarn = gui_sheet_create_row(page, warn, nullptr);
    if (gui_window_valid(groupWarn)) {
        Rect w;
        mg_GetWindowRect(groupWarn, &w);
        mg_MoveWindow(groupWarn, w.left, g_group_list_bottom + 16, w.right - w.left, w.bottom - w.top, FALSE);
    }
}

// ---- views --------------------------------------------------------------------------------------
void ShowPart(HWND page, Part part, bool shown) {
    for (const Row& row : kRowTable) {
        const bool pictures = (part == kQuota && row.part == kQuotaPictures) || (part == kFrame && row.part == kFramePictures);
        if (row.part != part && !pictures) continue;
        gui_ctrl_show(page, row.ctrl.id, shown);
        if (row.ctrl.split) gui_ctrl_show(page, row.ctrl.id + 256, shown);
    }
    if (part == kGroup) {
        gui_ctrl_show(page, CHANCHK_SCROLL_ID, shown);
        gui_ctrl_show(page, STOREMODE_GROUP_WARN, shown);
    }
}

// Outside quota mode Apply stands where Copy does.
void PlaceApply(HWND page, bool quota) {
    const SheetKey& key = quota ? K::quota_apply : K::quota_copy;
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(key.section, key.name, &x, &y, &w, &h)) return;
    const HWND apply = gui_sheet_ctrl(page, STOREMODE_APPLY);
    if (gui_window_valid(apply)) mg_MoveWindow(apply, x, y, w, h, TRUE);
}

void ShowView(HWND page, int mode) {
    ShowPart(page, kQuota, mode == STORAGE_MODE_QUOTA);
    ShowPart(page, kGroup, mode == STORAGE_MODE_GROUP);
    ShowPart(page, kPlan, mode == STORAGE_MODE_PLAN);
    ShowPart(page, kFrame, mode == STORAGE_MODE_FRAMES);
    gui_ctrl_set_check(page, STOREMODE_QUOTA_BUTTON, mode == STORAGE_MODE_QUOTA);
    gui_ctrl_set_check(page, STOREMODE_GROUP_BUTTON, mode == STORAGE_MODE_GROUP);
    gui_ctrl_set_check(page, STOREMODE_PLAN_BUTTON, mode == STORAGE_MODE_PLAN);
    PlaceApply(page, mode == STORAGE_MODE_QUOTA);
}

void ArmApply(HWND page) { gui_sheet_arm_apply(g_storemode_sheet, page, 1); }

// ---- quotas -------------------------------------------------------------------------------------
// What is typed in a quota field, for the warning shown while typing (the
// form takes the fields on a switch, Copy and Apply).
uint64_t FieldGb(HWND page, int id) {
    char text[kQuotaDigits + 1] = {};
    gui_ctrl_get_text(page, id, text, sizeof text);
    return std::strtoull(text, nullptr, 10);
}

bool CameraOk(int camera) { return camera >= 1 && camera <= STOREMODE_CAMERAS; }

// The quotas of all cameras, camera's given as record and picture (GB).
uint64_t QuotaSum(int camera, uint64_t record, uint64_t picture) {
    uint64_t sum = 0;
    for (int c = 0; c < STOREMODE_CAMERAS; c++) {
        if (c == camera - 1) continue;
        sum += (g_quota_table.record_mb[c] >> 10) + (g_quota_table.picture_mb[c] >> 10);
    }
    return CameraOk(camera) ? sum + record + picture : sum;
}

void KeepQuotas(int camera, uint64_t record, uint64_t picture) {
    if (!CameraOk(camera)) return;
    g_quota_table.record_mb[camera - 1] = record << 10;
    g_quota_table.picture_mb[camera - 1] = picture << 10;
    g_quota_table.changed[camera - 1] = 1;
}

// The quota rule for camera's quotas, and with sum the total of all cameras.
int QuotaResult(int camera, uint64_t record, uint64_t picture, bool sum) {
    const uint64_t total = g_total_capacity_gb;
    const int result = gui_quota_check(total, record, picture, Pictures());
    if (result != 0) return result;
    return sum && QuotaSum(camera, record, picture) > total ? -5 : 0;
}

const OptionRow* ErrorTable(int* count) {
    if (Pictures()) {
        *count = static_cast<int>(sizeof kErrorsWithPictures / sizeof kErrorsWithPictures[0]);
        return kErrorsWithPictures;
    }
    *count = static_cast<int>(sizeof kErrorsWithoutPictures / sizeof kErrorsWithoutPictures[0]);
    return kErrorsWithoutPictures;
}

const char* ErrorCaption(int result) {
    int count = 0;
    const OptionRow* table = ErrorTable(&count);
    for (int i = 0; i < count; i++)
        if (table[i].value == result) return gui_res_caption(K::SECTION, table[i].key);
    return "";
}

// The warning picture's place, moved by dy.
Rect WarnPictureRect(int dy) {
    Rect r{};
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(K::warn_bmp_pos.section, K::warn_bmp_pos.name, &x, &y, &w, &h)) return r;
    const Bitmap& b = g_storemode_pictures[kQuotaWarn];
    if (gui_sheet_picture_found(&b)) w = static_cast<int>(b.bmWidth), h = static_cast<int>(b.bmHeight);
    return Rect{x, y + dy, x + w, y + dy + h};
}

void RedrawWarnPicture(HWND page, int dy) {
    const Rect r = WarnPictureRect(dy);
    if (r.right > r.left) mg_InvalidateRect(page, &r, TRUE);
}

// While typing: the refusal, or the quota left, under the fields.
void QuotaWarn(HWND page) {
    const uint64_t record = FieldGb(page, STOREMODE_REC_QUOTA);
    const uint64_t picture = Pictures() ? FieldGb(page, STOREMODE_PIC_QUOTA) : 0;
    const int result = QuotaResult(g_quota_camera, record, picture, true);
    if (result == 0) {
        char text[256];
        const char* format = gui_res_caption(K::SECTION, K::quota_tip_free.name);
        std::snprintf(text, sizeof text, format,
                      static_cast<unsigned>(g_total_capacity_gb - QuotaSum(g_quota_camera, record, picture)));
        gui_ctrl_set_text(page, STOREMODE_QUOTA_WARN, text);
    } else {
        gui_ctrl_set_text(page, STOREMODE_QUOTA_WARN, ErrorCaption(result));
    }
    RedrawWarnPicture(page, -g_quota_shift);
}

// On Apply and Copy, with the form's quotas: a refusal is shown in a box,
// the record quota field takes the focus back, and nothing is kept.
int gui_quota_store(HWND page, int camera, bool sum) {
    const uint64_t record = g_storemode_form.record_gb;
    const uint64_t picture = Pictures() ? g_storemode_form.picture_gb : 0;
    const int result = QuotaResult(camera, record, picture, sum);
    if (result == 0) {
        KeepQuotas(camera, record, picture);
        return 0;
    }
    int count = 0;
    const OptionRow* table = ErrorTable(&count);
    gui_msgbox_option_caption(table, K::SECTION, count, page, result);
    gui_ctrl_focus(page, STOREMODE_REC_QUOTA);
    return result;
}

int g_plan_shown;  // the share the trackbar was last set to or moved to

int PlanShare() {
    const uint64_t n = g_storemode_cfg.plan_normal, e = g_storemode_cfg.plan_event;
    return n + e ? static_cast<int>(n * 100 / (n + e)) : 1;
}

// The form of the working copy: the shown camera's quotas, the shown group,
// the planning share.
int ReadForm(StoreModeForm* f) {
    const int c = CameraOk(g_quota_camera) ? g_quota_camera - 1 : 0;
    f->camera = g_quota_camera;
    f->total_gb = static_cast<uint32_t>(std::min<uint64_t>(g_total_capacity_gb, UINT32_MAX));
    f->record_gb = static_cast<uint32_t>(std::min<uint64_t>(g_quota_table.record_mb[c] >> 10, kQuotaMaxGb));
    f->picture_gb = static_cast<uint32_t>(std::min<uint64_t>(g_quota_table.picture_mb[c] >> 10, kQuotaMaxGb));
    f->group = g_group_current;
    f->plan_share = PlanShare();
    g_plan_shown = f->plan_share;
    f->mode = g_diskadv_mode;
    return 0;
}

// Shows the working copy in the bound controls.
void LoadForm(HWND page) {
    ReadForm(&g_storemode_form);
    gui_sheet_load(g_storemode_sheet, page, &g_storemode_form);
}

// The cameras 1..16; the first one listed is shown when none is.
void FillCameras(HWND page, HWND) {
    const int first = gui_chan_combo_fill(page, STOREMODE_CAMERA, 11);
    if (!CameraOk(g_quota_camera)) g_quota_camera = first;
}

bool GroupOk(int group) { return group >= 1 && group <= STOREMODE_GROUPS; }

// The device's disk groups; the first one listed is shown when none is.
void FillGroups(HWND, HWND combo) {
    int first = -1;
    for (int g = 1; g <= STOREMODE_GROUPS; g++) {
        if (!(g_storemode_cfg.group_mask & (1u << (g - 1)))) continue;
        char text[8];
        std::snprintf(text, sizeof text, "%d", g);
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(g), reinterpret_cast<LPARAM>(text));
        if (first < 0) first = g;
    }
    if (!GroupOk(g_group_current) || !(g_storemode_cfg.group_mask & (1u << (g_group_current - 1))))
        g_group_current = first;
}

void QuotaFill(HWND page) {
    LoadForm(page);
    // The back end reports no used space: a dash says so, where an empty
    // field would look like a figure that failed to load.
    gui_ctrl_set_text(page, STOREMODE_REC_USED, "-");
    gui_ctrl_set_text(page, STOREMODE_PIC_USED, "-");
    QuotaWarn(page);
}

// The typed quotas kept for the shown camera, unchecked; the form takes the
// other fields (the lists' choices) with them. False on a refused field:
// its hint is shown and the focus is back on it.
bool KeepTyped(HWND page) {
    const int shown = g_quota_camera;
    if (gui_sheet_store(g_storemode_sheet, page, &g_storemode_form) != 0) return false;
    KeepQuotas(shown, g_storemode_form.record_gb, Pictures() ? g_storemode_form.picture_gb : 0);
    return true;
}

void OnCamera(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    if (!KeepTyped(page)) {
        // The camera whose quota was refused stays shown.
        gui_ctrl_select(page, STOREMODE_CAMERA, g_quota_camera);
        return;
    }
    g_quota_camera = g_storemode_form.camera;
    QuotaFill(page);
    ArmApply(page);
}

void OnQuotaText(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    QuotaWarn(page);
    ArmApply(page);
}

void OnCopy(HWND page, int) {
    gui_copychan_open(page, g_quota_camera);
    if (!KeepTyped(page)) return;
    if (big_bit_empty(&g_copychan_result)) {
        QuotaFill(page);
        return;
    }
    if (gui_quota_store(page, g_quota_camera, false) != 0 || !CameraOk(g_quota_camera)) return;
    for (int c = 1; c <= STOREMODE_CAMERAS; c++) {
        if (!big_bit_check(&g_copychan_result, static_cast<uint32_t>(c - 1))) continue;
        g_quota_table.record_mb[c - 1] = g_quota_table.record_mb[g_quota_camera - 1];
        g_quota_table.picture_mb[c - 1] = g_quota_table.picture_mb[g_quota_camera - 1];
        g_quota_table.changed[c - 1] = 1;
    }
    QuotaFill(page);
    ArmApply(page);
}

// ---- disk groups ---------------------------------------------------------------------------------
// The group list already shows g_group_current (the show's load, or the user's choice).
void GroupFill(HWND page) {
    if (!GroupOk(g_group_current)) return;
    gui_chanchk_clear(page);
    gui_chanchk_set(page, g_group_sets.sets[g_group_current - 1]);
    gui_ctrl_set_text(page, STOREMODE_GROUP_WARN, "");
    int y = 0;
    gui_res_rect(K::warn_bmp_pos.section, K::warn_bmp_pos.name, nullptr, &y, nullptr, nullptr);
    RedrawWarnPicture(page, g_group_list_bottom + 16 - y);
}

void GroupRead(HWND page, int group) {
    if (!GroupOk(group)) return;
    ChannelSet& set = g_group_sets.sets[group - 1];
    gui_chanchk_get(page, &set);
    g_group_sets.changed[group - 1] = big_bit_cmp(&set, &g_storemode_stored.groups[group - 1]) != 0 ? 1 : 0;
}

void OnGroup(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const int shown = g_group_current;
    if (gui_sheet_store(g_storemode_sheet, page, &g_storemode_form) != 0) {
        gui_ctrl_select(page, STOREMODE_GROUP, shown);
        return;
    }
    GroupRead(page, shown);
    g_group_current = g_storemode_form.group;
    GroupFill(page);
    ArmApply(page);
}

void OnAll(HWND page, int id) {
    gui_chanchk_on_all_click(page, static_cast<WPARAM>(id));
    ArmApply(page);
}
void OnBox(HWND page, int id) {
    gui_chanchk_on_item_click(page, static_cast<WPARAM>(id));
    ArmApply(page);
}

// ---- planning --------------------------------------------------------------------------------------
void SetShareTexts(HWND page, int share) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", share);
    gui_ctrl_set_text(page, STOREMODE_PLAN_NORMAL, text);
    std::snprintf(text, sizeof text, "%d", 100 - share);
    gui_ctrl_set_text(page, STOREMODE_PLAN_EVENT, text);
}

// The back end estimates no days: each text shows 0.
void SetDays(HWND page) {
    char text[256];
    std::snprintf(text, sizeof text, gui_res_caption(K::SECTION, K::planing_nor_savedays.name), 0);
    gui_ctrl_set_text(page, STOREMODE_PLAN_NORMAL_DAYS, text);
    std::snprintf(text, sizeof text, gui_res_caption(K::SECTION, K::planing_event_savedays.name), 0);
    gui_ctrl_set_text(page, STOREMODE_PLAN_EVENT_DAYS, text);
    gui_ctrl_show(page, STOREMODE_PLAN_WARNING, false);
}

void PlanFill(HWND page) {
    LoadForm(page);
    SetShareTexts(page, g_storemode_form.plan_share);
    SetDays(page);
}

// The share texts follow the trackbar as it moves. Its notices of the
// position a load set come after the load: only a new position arms Apply.
void OnTrack(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const int share = static_cast<int>(gui_ctrl_send(page, STOREMODE_PLAN_TRACK, TRACKBAR_GETPOS, 0, 0));
    SetShareTexts(page, share);
    if (share == g_plan_shown) return;
    g_plan_shown = share;
    ArmApply(page);
}

// ---- frame extraction -----------------------------------------------------------------------------
LRESULT Bar(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_ctrl_send(page, STOREMODE_FRAME_SHARES, message, wParam, lParam);
}

// A divider at value within its limits. The bar writes its segments' texts
// only when a divider moves: it is moved to its limits first, so the texts
// are the value's whatever the bar showed before.
void SetShare(HWND page, int divider, int value, int lower, int upper) {
    Bar(page, SEGRATE_SETLIMITS, static_cast<WPARAM>(upper << 16 | lower), divider);
    for (const int v : {lower, upper, value}) Bar(page, SEGRATE_SETPOS, static_cast<WPARAM>(v), divider);
}

// The shares the bar shows, as the record keeps them (without picture
// quotas the extracted frames take the rest: 100).
void ReadShares(HWND page, uint32_t shares[2]) {
    shares[0] = static_cast<uint32_t>(std::max<LRESULT>(Bar(page, SEGRATE_GETPOS, 0, 0), 0));
    shares[1] = Pictures() ? static_cast<uint32_t>(std::max<LRESULT>(Bar(page, SEGRATE_GETPOS, 1, 0), 0)) : 100;
}

void SetDays(HWND page, int id, int64_t days) {
    char text[24];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(days));
    gui_ctrl_set_text(page, id, text);
}

// The recording time the device estimates for the shares shown and the rate
// typed, with extraction and the days it adds (0 when it estimates none).
void gui_storemode_frame_estimate(HWND page) {
    FrameEstimate estimate{};
    ReadShares(page, estimate.shares);
    char rate[kRateDigits + 1] = "";
    gui_ctrl_get_text(page, STOREMODE_RATE, rate, sizeof rate);
    estimate.rate_kbps = static_cast<uint32_t>(std::strtoul(rate, nullptr, 10));
    gui_output_ctx_select(g_MainOutput);
    if (sc_get_frame_estimate(&estimate) != 0) estimate.seconds_now = estimate.seconds_plain = 0;
    SetDays(page, STOREMODE_DAYS_NOW, estimate.seconds_now / kSecondsPerDay);
    SetDays(page, STOREMODE_DAYS_ADDED,
            estimate.seconds_now / kSecondsPerDay - estimate.seconds_plain / kSecondsPerDay);
}

// Two segments, three with picture quotas, at the stored shares.
void FrameFill(HWND page) {
    const bool pictures = Pictures();
    Bar(page, SEGRATE_SETCOUNT, pictures ? 3 : 2, 0);
    const LookColor colors[] = {COLOR_SHARE_RECORD, COLOR_SHARE_FRAMES, COLOR_SHARE_PICTURES};
    for (int i = 0; i < (pictures ? 3 : 2); i++) Bar(page, SEGRATE_SETCOLOR, gui_look_pixel(colors[i]), i);
    if (pictures)
        SetShare(page, 1, static_cast<int>(g_storemode_cfg.frame_shares[1]), kFrameShareMin, kFrameShareMax);
    SetShare(page, 0, static_cast<int>(g_storemode_cfg.frame_shares[0]), kRecordShareMin, kRecordShareMax);
    gui_ctrl_set_text(page, STOREMODE_RATE, kDefaultRate);
    gui_storemode_frame_estimate(page);
}

void OnShares(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    gui_storemode_frame_estimate(page);
    ArmApply(page);
}

void OnRate(HWND page, int) {
    if (!gui_sheet_loading(page)) gui_storemode_frame_estimate(page);
}

// ---- the mode -----------------------------------------------------------------------------------
void FillView(HWND page, int mode) {
    ShowView(page, mode);
    if (mode == STORAGE_MODE_QUOTA) QuotaFill(page);
    if (mode == STORAGE_MODE_GROUP) GroupFill(page);
    if (mode == STORAGE_MODE_FRAMES) FrameFill(page);
    if (mode == STORAGE_MODE_PLAN) PlanFill(page);
}

int CheckedMode(HWND page) {
    if (gui_ctrl_checked(page, STOREMODE_QUOTA_BUTTON)) return STORAGE_MODE_QUOTA;
    if (gui_ctrl_checked(page, STOREMODE_GROUP_BUTTON)) return STORAGE_MODE_GROUP;
    if (gui_ctrl_checked(page, STOREMODE_PLAN_BUTTON)) return STORAGE_MODE_PLAN;
    return g_diskadv_mode;
}

void OnModeButton(HWND page, int id) {
    // Leaving the quotas, the typed ones are kept for the camera shown.
    if (g_diskadv_mode == STORAGE_MODE_QUOTA && !KeepTyped(page)) {
        ShowView(page, g_diskadv_mode);
        return;
    }
    for (const int b : {STOREMODE_QUOTA_BUTTON, STOREMODE_GROUP_BUTTON, STOREMODE_PLAN_BUTTON})
        gui_ctrl_set_check(page, b, b == id);
    g_diskadv_mode = CheckedMode(page);
    FillView(page, g_diskadv_mode);
    mg_InvalidateRect(page, nullptr, TRUE);
    ArmApply(page);
}

// ---- show and apply --------------------------------------------------------------------------------
// The view goes with the page: the next page's first erase, before its show
// picks its view, would otherwise paint the frame view's legend boxes left
// of legends that its show then hides, and nothing erases them again.
constexpr int kNoView = -1;
void gui_storemode_on_release(HWND) { g_diskadv_mode = kNoView; }

void gui_storemode_on_show(HWND page) {
    g_quota_table = QuotaTable{};
    g_group_sets = GroupSets{};
    g_storemode_cfg = StorageModeCfg{};
    gui_output_ctx_select(g_MainOutput);
    sc_get_storage_mode_cfg(&g_storemode_cfg);
    g_storemode_stored = g_storemode_cfg;
    g_total_capacity_gb = g_storemode_cfg.total_gb;
    std::memcpy(g_quota_table.record_mb, g_storemode_cfg.record_mb, sizeof g_quota_table.record_mb);
    std::memcpy(g_quota_table.picture_mb, g_storemode_cfg.picture_mb, sizeof g_quota_table.picture_mb);
    std::memcpy(g_group_sets.sets, g_storemode_cfg.groups, sizeof g_group_sets.sets);
    g_diskadv_mode = g_storemode_cfg.mode;
    // The lists are filled anew: each shows the first camera and group it lists.
    g_quota_camera = 0;
    g_group_current = 0;
    gui_sheet_load_form(g_storemode_sheet, page);
    gui_ctrl_enable(page, STOREMODE_GROUP_BUTTON, GroupsOffered());
    FillView(page, g_diskadv_mode);
    gui_sheet_arm_apply(g_storemode_sheet, page, 0);
}

// Before the store: the quotas' rule (with its own box), and a change of
// mode agreed to with a reboot; then what the mode stores is put together.
int BeforeStore(HWND page) {
    StoreModeForm& form = g_storemode_form;
    form.mode = CheckedMode(page);
    const bool changed = form.mode != g_storemode_stored.mode;
    if (form.mode == STORAGE_MODE_QUOTA && gui_quota_store(page, form.camera, true) != 0) return -1;
    g_storemode_reboot = false;
    if (changed) {
        g_power_key_down = 1;
        const int answer = gui_msgbox_ask_key(K::stormode_param_reboot.name, page, K::SECTION);
        g_power_key_down = 0;
        if (answer != kAnswerYes) return -1;
        g_storemode_reboot = true;
    }
    StorageModeCfg& cfg = g_storemode_saving;
    cfg = g_storemode_stored;
    cfg.mode = form.mode;
    if (form.mode == STORAGE_MODE_QUOTA) {
        for (int c = 0; c < STOREMODE_CAMERAS; c++) {
            if (!g_quota_table.changed[c]) continue;
            cfg.record_mb[c] = g_quota_table.record_mb[c];
            if (Pictures()) cfg.picture_mb[c] = g_quota_table.picture_mb[c];
        }
    } else if (form.mode == STORAGE_MODE_GROUP) {
        GroupRead(page, form.group);
        for (int g = 0; g < STOREMODE_GROUPS; g++) {
            if (g_group_sets.changed[g] == 1) cfg.groups[g] = g_group_sets.sets[g];
            g_group_sets.changed[g] = 0;
        }
    } else if (form.mode == STORAGE_MODE_FRAMES) {
        uint32_t shown[2];
        ReadShares(page, shown);
        cfg.frame_shares[0] = shown[0];
        if (Pictures()) cfg.frame_shares[1] = shown[1];
    } else if (form.mode == STORAGE_MODE_PLAN) {
        if (changed) sc_if_get_user_cfg(&g_user_table);
        cfg.plan_normal = static_cast<uint32_t>(form.plan_share);
        cfg.plan_event = static_cast<uint32_t>(100 - form.plan_share);
        g_storemode_cfg.plan_normal = cfg.plan_normal;
        g_storemode_cfg.plan_event = cfg.plan_event;
        SetDays(page);
    }
    return 0;
}

// A refused store keeps Apply armed: nothing is taken as saved.
int WriteCfg(const StoreModeForm*) {
    gui_output_ctx_select(g_MainOutput);
    return sc_set_storage_mode_cfg(&g_storemode_saving);
}

void AfterStore(HWND page) {
    g_storemode_stored = g_storemode_saving;
    if (g_storemode_reboot) gui_shutdownhint_open(page, SHUTDOWN_MODE_REBOOT);
    g_storemode_reboot = false;
}

// The page's white, and in the frame extraction view each legend's colour
// box beside its text.
void gui_storemode_erase_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_sheet_page_paint_bk(hdc, rect, page);
    if (g_diskadv_mode != STORAGE_MODE_FRAMES) return;
    HDC dc = hdc ? hdc : GetClientDC(page);
    const struct {
        int id;
        LookColor color;
    } legends[] = {{STOREMODE_LEGEND_RECORD, COLOR_SHARE_RECORD},
                   {STOREMODE_LEGEND_FRAMES, COLOR_SHARE_FRAMES},
                   {STOREMODE_LEGEND_PICTURES, COLOR_SHARE_PICTURES}};
    for (const auto& legend : legends) {
        const HWND text = gui_sheet_ctrl(page, legend.id);
        if (!gui_window_valid(text) || !mg_IsWindowVisible(text)) continue;
        Rect r;
        mg_GetWindowRect(text, &r);
        SetBrushColor(dc, gui_look_pixel(legend.color));
        FillBox(dc, r.left - kLegendIndent, (r.top + r.bottom - kLegendBox) / 2, kLegendBox, kLegendBox);
    }
    if (!hdc) mg_ReleaseDC(dc);
}

// The quota view's warning picture beside its text.
void gui_storemode_paint(HWND, HDC hdc) {
    if (g_diskadv_mode != STORAGE_MODE_QUOTA) return;
    const Bitmap& picture = g_storemode_pictures[kQuotaWarn];
    if (!gui_sheet_picture_found(&picture)) return;
    const Rect r = WarnPictureRect(-g_quota_shift);
    FillBoxWithBitmapEx(hdc, r.left, r.top, 0, 0, &picture, 0);
}

const SheetCommand kCommands[] = {
    {STOREMODE_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {STOREMODE_COPY, NOTIFY_ANY, OnCopy},
    {STOREMODE_CAMERA, COMBOBOX_N_SELECTED, OnCamera},
    {STOREMODE_REC_QUOTA, SLEDIT_N_UPDATE, OnQuotaText, STOREMODE_PIC_QUOTA},
    {STOREMODE_QUOTA_BUTTON, BUTTON_N_CLICKED, OnModeButton, STOREMODE_PLAN_BUTTON},
    {STOREMODE_GROUP, COMBOBOX_N_SELECTED, OnGroup},
    {STOREMODE_PLAN_TRACK, NOTIFY_ANY, OnTrack},
    {STOREMODE_FRAME_SHARES, SEGRATE_N_MOVED, OnShares},
    {STOREMODE_FRAME_SHARES, SEGRATE_N_RELEASED, OnShares},
    {STOREMODE_RATE, SLEDIT_N_UPDATE, OnRate},
    {CHANCHK_ALL2_ID, 0, OnAll, CHANCHK_ALL_ID},
    {CHANCHK_FIRST2_ID, 0, OnBox, CHANCHK_FIRST_ID + STOREMODE_CAMERAS - 1},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_storemanage_page_key_proc}};

// The quotas are whole GB of 31 bits; the lists name a camera and a group.
const SheetBinding kFields[] = {
    {STOREMODE_CAMERA, SHEET_FIELD(StoreModeForm, camera), SHOW_ITEM_VALUE, {}, {}, FillCameras},
    {STOREMODE_TOTAL, SHEET_FIELD(StoreModeForm, total_gb), SHOW_NUMBER},
    gui_empty_zero({STOREMODE_REC_QUOTA, SHEET_FIELD(StoreModeForm, record_gb), SHOW_NUMBER, {0, kQuotaMaxGb},
                    K::maxreccap_title}),
    gui_empty_zero({STOREMODE_PIC_QUOTA, SHEET_FIELD(StoreModeForm, picture_gb), SHOW_NUMBER, {0, kQuotaMaxGb},
                    K::maxpiccap_title}),
    {STOREMODE_GROUP, SHEET_FIELD(StoreModeForm, group), SHOW_ITEM_VALUE, {}, {}, FillGroups},
    {STOREMODE_PLAN_TRACK, SHEET_FIELD(StoreModeForm, plan_share), SHOW_POSITION, {1, 99}},
};

}  // namespace

int gui_quota_check(uint64_t total, uint64_t record, uint64_t picture, bool pictures) {
    if (!pictures) return record > total ? -1 : 0;
    if (record > total) {
        if (picture > total) return -3;
        if (picture < total) return -1;
        return -4;
    }
    if (record < total && picture > total) return -2;
    if (record + picture > total) return -4;
    return 0;
}

const SheetDef g_storemode_sheet = SheetDef(layout::storemanagewin::store_storemode, SHEET_PAGE, SHEET_AT_LAYOUT)
                                       .on_erase(gui_storemode_erase_bk)
                                       .on_paint(gui_storemode_paint)
                                       .bitmaps(kPictureKeys, g_storemode_pictures)
                                       .apply_button(STOREMODE_APPLY)
                                       .rows_by_step()
                                       .commands(kCommands)
                                       .bindings(kFields)
                                       .form_record<ReadForm, WriteCfg>(&g_storemode_form)
                                       .before_store(BeforeStore)
                                       .after_store(AfterStore)
                                       .create_controls(gui_storemode_create_ctrlwin)
                                       .on_show(gui_storemode_on_show)
                                       .on_release(gui_storemode_on_release)
                                       .answers_showpage()
                                       .keys(kKeys);

LRESULT gui_sheet_disk_advance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_storemode_sheet, page, message, wParam, lParam);
}
