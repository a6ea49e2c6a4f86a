// The device information page.
#include "app/maintenance/info_device_page.h"

#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "backend/sc_interface.h"
#include "outputs.h"

namespace {

using K = layout::systemmaintenance_sysinfo_dev;

// A fact and its caption, both one plain line each at its own key.
constexpr SheetCtrl Fact(SheetKey title, int titleId, SheetKey value, int id) {
    return gui_title_style(gui_labelled_row(title, titleId, gui_field(value, id, "static", ST_TEXT_NOFRAME, EX_FRAMED)),
                           ST_TEXT_NOFRAME, EX_FRAMED);
}

const SheetCtrl kRows[] = {
    Fact(K::dev_name_title, SYSINFO_DEV_NAME_TITLE, K::dev_name, SYSINFO_DEV_NAME),
    Fact(K::dev_model_title, SYSINFO_DEV_MODEL_TITLE, K::dev_model, SYSINFO_DEV_MODEL),
    Fact(K::dev_sn_title, SYSINFO_DEV_SN_TITLE, K::dev_sn, SYSINFO_DEV_SN),
    Fact(K::dev_ver_title, SYSINFO_DEV_VER_TITLE, K::dev_ver, SYSINFO_DEV_VER),
};
const SheetBinding kFields[] = {
    {SYSINFO_DEV_NAME, SHEET_FIELD(DeviceInfo, name), SHOW_TEXT},
    {SYSINFO_DEV_MODEL, SHEET_FIELD(DeviceInfo, model), SHOW_TEXT},
    {SYSINFO_DEV_SN, SHEET_FIELD(DeviceInfo, serial), SHOW_TEXT},
};

// The record is shown whatever the read answers: the device fills it even
// when the call reports a failure.
int ReadDevice(DeviceInfo* info) {
    gui_output_ctx_select(g_MainOutput);
    sc_get_device_info(info);
    return 0;
}

// The version is not a field of its own: it is made of two.
void ShowVersion(HWND page) {
    char text[1024];
    gui_version_to_text(g_device_info.build_date, g_device_info.version, text);
    gui_ctrl_set_text(page, SYSINFO_DEV_VER, text);
}

}  // namespace

const SheetDef g_sysinfo_dev_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_dev, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .rows(kRows)
        .bindings(kFields)
        .form_record<ReadDevice>(&g_device_info)
        .on_show(ShowVersion)
        .showpage_answer(0);

LRESULT gui_sysinfo_dev_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_dev_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_dev_load(HWND page, int output) {
    gui_output_ctx_select(output);
    gui_sheet_load_form(g_sysinfo_dev_sheet, page);
    ShowVersion(page);
}
