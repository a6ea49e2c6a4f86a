// The platform access tab: the type list is the set-up wizard's; the type
// and the switch are bound to a small form over the stored configuration,
// whose two type-2 switches say whether access is on. The set-up wizard's
// platform page reads and stores the configuration with the same steps.
#include "app/settings/network_platform_tab.h"

#include <cstdio>

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/wizard_platform_page.h"
#include "app/settings/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"

int32_t g_netset_platform_type;
PlatformCfg g_netset_platform_cfg;

namespace {

using K = layout::systemmanagewin_netset_platform;

constexpr int kNational = 2;  // the type whose access the two switches hold

// The types in the order the first allowed one is taken, each with its bit
// of the device's network flags.
struct AllowedType {
    int type;
    uint32_t bit;
};
constexpr AllowedType kFirstAllowed[] = {{3, 0x400}, {1, 0x2000}, {2, 0x1000}};

const SheetCtrl kRows[] = {
    {K::pf_apply, PLATFORM_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_labelled_row(K::pf_enable_title, PLATFORM_ENABLE_TITLE,
                     gui_field(K::pf_enable, PLATFORM_ENABLE, "button", ST_CHECK, EX_NONE)),
    gui_labelled_row(K::pf_type_title, PLATFORM_TYPE_TITLE,
                     gui_field(K::pf_type, PLATFORM_TYPE, "combobox", ST_COMBO_LIST)),
};

struct PlatformForm {
    int32_t type;
    int32_t enable;
};
PlatformForm g_platform_form;

void FillTypes(HWND page, HWND) { gui_wizard_platform_fill_type(page); }

const SheetBinding kFields[] = {
    {PLATFORM_TYPE, SHEET_FIELD(PlatformForm, type), SHOW_ITEM_VALUE, {}, {}, SheetOptions(FillTypes)},
    {PLATFORM_ENABLE, SHEET_FIELD(PlatformForm, enable), SHOW_CHECK},
};

int ReadForm(PlatformForm* form) {
    g_netset_platform_cfg = PlatformCfg{};
    const int rc = sc_if_get_platform_cfg(&g_netset_platform_cfg);
    g_netset_platform_type = gui_platform_current_type(g_netset_platform_cfg);
    const bool on = gui_platform_access_on(g_netset_platform_cfg, g_netset_platform_type);
    *form = PlatformForm{g_netset_platform_type, on ? 1 : 0};
    return rc;
}

int WriteForm(const PlatformForm* form) {
    return gui_platform_store(&g_netset_platform_cfg, form->type, form->enable);
}

void OnType(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    gui_ctrl_set_check(page, PLATFORM_ENABLE,
                       gui_platform_access_on(g_netset_platform_cfg, gui_ctrl_selected(page, PLATFORM_TYPE)));
    gui_sheet_arm_apply(g_netset_platform_sheet, page, 1);
}

const SheetCommand kCommands[] = {
    {PLATFORM_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {PLATFORM_ENABLE, NOTIFY_ANY_CHANGE},
    {PLATFORM_TYPE, COMBOBOX_N_SELECTED, OnType},
};

}  // namespace

int gui_platform_current_type(const PlatformCfg& cfg) {
    if (cfg.national_switch[0] && cfg.national_switch[1]) return kNational;
    const uint32_t flags = g_device_ability ? g_device_ability->net_flags : 0;
    // A stored type the device still allows is the one chosen last.
    for (const AllowedType& t : kFirstAllowed)
        if (t.type == cfg.type && (flags & t.bit)) return t.type;
    for (const AllowedType& t : kFirstAllowed)
        if (flags & t.bit) return t.type;
    return 0;
}

bool gui_platform_access_on(const PlatformCfg& cfg, int type) {
    return type == kNational && cfg.national_switch[0] == 1 && cfg.national_switch[1] == 1;
}

int gui_platform_store(PlatformCfg* stored, int type, int enable) {
    PlatformCfg cfg = *stored;
    cfg.type = type;
    const int32_t on = type == kNational && enable ? 1 : 0;
    cfg.national_switch[0] = cfg.national_switch[1] = on;
    std::printf("\n ==== sc_if_set_platform_cfg start  === \n");
    const int rc = sc_if_set_platform_cfg(&cfg);
    std::printf("\n ==== sc_if_set_platform_cfg end  === \n");
    if (rc == 0) *stored = cfg;
    return rc;
}

const SheetDef g_netset_platform_sheet =
    SheetDef(layout::systemmanagewin_netset_advance::systemmanage_tab_netset_platform, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .apply_button(PLATFORM_APPLY)
        .rows(kRows)
        .commands(kCommands)
        .bindings(kFields)
        .form_record<ReadForm, WriteForm>(&g_platform_form)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_platform_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_platform_sheet, page, message, wParam, lParam);
}
