// Window element colours, extra colours, main-window metrics and the
// per-window override lists.
#include "element_colors.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "etc_file.h"
#include "font.h"
#include "gal.h"
#include "outputs.h"
#include "toolkit/window/resource_internal.h"
#include "toolkit/base/startup_cause.h"
#include "toolkit/window/window_internal.h"

// Loads the colours and main-window metrics from the configuration into global tables, and keeps
// lists of attribute values that override them for single windows. The three Read functions walk a
// key array and fill the table entry of the same index, stopping at the first missing key; the
// colour readers also stop at a bad value. They have to run before the tables are used, since
// until then the entries are zero. SystemFontSize supplies the base for relative metrics, so the
// fonts' sizes matter only at the time of reading. The overrides do not touch the tables: they
// hang on a slot of the window and are reached through the WindowElementAttr functions.
uint32_t WinElementColors[WEC_ITEM_NUMBER];
uint32_t szExtraColors[EXTRA_COLOR_NUMBER];
int32_t WinMainMetrics[MAIN_METRICS_NUMBER];

// The position of a key is the index of its colour, so the order must follow the WEC_ constants.
// For example, bkc_dlg_normal stands at index 18, and dialogs take their background from
// WEC_BKC_DLG_NORMAL; a key inserted here alone would shift the colours after it. Too few keys
// would leave null entries at the end, which the reader would still ask for.
const char* const WinElementColorKeys[WEC_ITEM_NUMBER] = {
    "fc_caption_normal", "fc_caption_hilite", "fc_caption_disabled", "fc_caption_selected",
    "fc_control_normal", "fc_control_hilite", "fc_control_disabled", "fc_control_selected",
    "fc_menuitem_normal", "fc_menuitem_hilite", "fc_menuitem_disabled", "fc_menuitem_selected",
    "fc_prop_normal", "fc_prop_hilite", "fc_prop_disabled", "fc_prop_selected", "bkc_win_normal",
    "bkc_tip_normal", "bkc_dlg_normal", "bkc_caption_normal", "bkc_caption_hilite",
    "bkc_caption_disabled", "bkc_caption_selected", "bkc_control_normal", "bkc_control_hilite",
    "bkc_control_disabled", "bkc_control_selected", "bkc_menuitem_normal", "bkc_menuitem_hilite",
    "bkc_menuitem_disabled", "bkc_menuitem_selected", "bkc_prop_normal", "bkc_prop_hilite",
    "bkc_prop_disabled", "bkc_prop_selected", "bkc_defcontrol_normal", "bkc_defcontrol_selected",
    "bkc_onerase_top", "bkc_onerase_bottom", "bkc_scroll_normal", "bkc_scroll_hilite",
    "bkc_scroll_spin", "bkc_scroll_spin1", "bkc_scroll_spin2", "bkc_recttrackbar_normal",
    "bkc_recttrackbar_hilite", "bkc_recttrackbar_disabled", "bkc_recttrackbar_selected",
    "bkc_timetagtrack_normal", "fgc_timetagtrack_normal", "bkc_lbsmatrix_normal_style1_top",
    "bkc_lbsmatrix_normal_style1_bottom", "bkc_lbsmatrix_normal_style2_top",
    "bkc_lbsmatrix_normal_style2_bottom", "bkc_lbsmatrix_normal_style3_top",
    "bkc_lbsmatrix_normal_style3_bottom", "bkc_lbsmatrix_selected_style1_top",
    "bkc_lbsmatrix_selected_style1_bottom", "bkc_lbsmatrix_selected_style2_top",
    "bkc_lbsmatrix_selected_style2_bottom", "bkc_lbsmatrix_selected_style3_top",
    "bkc_lbsmatrix_selected_style3_bottom", "wec_frame_win_normal", "wec_frame_win_hilite",
    "wec_frame_win_disabled", "wec_frame_control_normal", "wec_frame_control_hilite",
    "wec_frame_control_disabled", "wec_frame_menuitem_normal", "wec_frame_menuitem_hilite",
    "wec_frame_menuitem_disabled", "wec_frame_prop_normal", "wec_frame_prop_hilite",
    "wec_frame_prop_disabled", "wec_frame_border", "wec_frame_border_inner",
    "wec_frame_border_outer", "fgc_control_div_h", "fgc_control_div_v", "wec_3dbox_normal",
    "wec_3dbox_reverse", "wec_3dbox_light", "wec_3dbox_dark", "bkc_pushbutton_start_normal",
    "bkc_pushbutton_end_normal", "bkc_pushbutton_start_pushed", "bkc_pushbutton_end_pushed",
    "bkc_mcclr_df_title", "fc_mcclr_df_title", "bkc_mcclr_df_arrow", "bkc_mcclr_df_arrowhi",
    "bkc_mcclr_df_day", "bkc_mcclr_df_dayhi", "fc_mcclr_df_day", "fc_mcclr_df_trailing",
    "fc_mcclr_df_dayhi", "bkc_mcclr_df_weekcapt", "fc_mcclr_df_weekcapt",
};

// Parallel to szExtraColors in the same way: a key and its colour share one index.
const char* const ExtraColorKeys[EXTRA_COLOR_NUMBER] = {
    "fc_control_seldisable", "fc_lbif_style2", "fc_lbif_style3", "bkc_hint", "bkc_syswin",
    "bkc_syswin_divrect", "bkc_syswin_divline", "bkc_static", "bkc_control_hilight_lv",
    "bkc_control_selected_lv", "bkc_control_normal_lv", "bkc_control_fill0_lv",
    "bkc_control_fill1_lv", "bkc_record_normal", "bkc_record_event", "bkc_record_smart",
    "bkc_record_time", "bkc_record_motion", "bkc_record_alarm", "bkc_record_motionoralarm",
    "bkc_record_motionandalarm", "bkc_disk_normal", "bkc_disk_drawframe", "bkc_disk_picture",
    "bkc_disk_success", "bkc_disk_fail", "bkc_disk_untested", "bkc_vd_alloc", "bkc_vd_unalloc",
    "bkc_motion_fill", "bkc_selected_frame", "bkc_selected_smartframe", "fgc_motion_scope_color",
    "fgc_disk_detect_color", "fgc_vd_border_color", "fgc_netda_upload_color",
    "fgc_netda_download_color", "fgc_osd_datepos_color", "fgc_osd_titlepos_color",
    "fgc_preview_left_color", "fgc_preview_rect_color", "fgc_camera_shelter_color1",
    "fgc_camera_shelter_color2", "fgc_camera_shelter_color3", "fgc_camera_shelter_color4",
    "fgc_schedule_snapshot_color", "edit_fill_start", "edit_fill_end", "listbox_bkgnd_fill",
    "listbox_comm_fill0", "listbox_comm_fill1", "listbox_matrix_fill0_start",
    "listbox_matrix_fill0_end", "listbox_matrix_fill1_start", "listbox_matrix_fill1_end",
    "vscroll_fill_start", "vscroll_fill_end",
};

// The order also selects the base font: ReadMainWinMetrics uses one font up to WMM_ICONY and
// another after it, so moving a key across that point changes what its relative value means.
const char* const MainWinMetricKeys[MAIN_METRICS_NUMBER] = {
    "minwidth", "minheight", "border", "thickframe", "thinframe", "captiony", "iconx", "icony",
    "menubary", "menubaroffx", "menubaroffy", "menuitemy", "intermenuitemx", "intermenuitemy",
    "menuitemoffx", "menutopmargin", "menubottommargin", "menuleftmargin", "menurightmargin",
    "menuitemminx", "menuseparatory", "menuseparatorx", "sb_height", "sb_width", "sb_interx",
    "cxvscroll", "cyvscroll", "cxhscroll", "cyhscroll", "minbarlen", "defbarlen",
};

namespace {


// Returns 1 when the whole table is read, otherwise what the startup error function gives. Entries
// before the failing key have already been replaced by then.
int ReadColorTable(const char* section, const char* const* keys, int count, uint32_t* table)
{
    for (int i = 0; i < count; ++i) {
        char text[12];
        if (const int rc = GetMgEtcValue(section, keys[i], text, sizeof text); rc != ETC_OK)
            return StartupKeyMissing(rc, section, keys[i]);
        char* end = nullptr;
        // Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0. A negative number
        // wraps to a huge unsigned value and fails the range check below.
        const unsigned long value = std::strtoul(text, &end, 0);
        if (end == text || value > 0xFFFFFFul)
            return StartupBadValue(section, keys[i], text);
        // 0xBBGGRR: red in the low byte.
        table[i] = ScreenPixelOfRGB(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
    return 1;
}

// Every system font is created at this size, so it stands for a font that is
// not there yet.
constexpr int32_t kSystemFontSize = 18;

// The index is not checked, so it must be a valid position in g_SysLogFont.
int32_t SystemFontSize(int index)
{
    const LogFont* font = g_SysLogFont[index];
    return font ? font->size : kSystemFontSize;
}

// Saturates at the 32-bit limits, where a plain cast would change the value.
int32_t Clamp(long long v)
{
    return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// A leading operator makes the value relative to base: with base 18, "+6" gives 24, "*2" gives 36
// and "/4" gives 4, while a plain "24" stays 24. A leading minus therefore subtracts from base and
// does not give a negative number.
int32_t MetricOf(const char* text, int32_t base)
{
    // Limiting the operand to 32 bits keeps the sums and products below within 64 bits, so they
    // cannot overflow before Clamp sees them.
    const long long n = Clamp(std::strtoll(text + 1, nullptr, 10));
    switch (text[0]) {
    case '+': return Clamp(base + n);
    case '-': return Clamp(base - n);
    case '*': return Clamp(base * n);
    // A zero divisor leaves base unchanged, here and for the remainder.
    case '/': return n ? Clamp(base / n) : base;
    case '%': return n ? Clamp(base % n) : base;
    default: return Clamp(std::strtoll(text, nullptr, 10));
    }
}

}  // namespace


int ReadWindowElementColors(void)
{
    return ReadColorTable("windowelementcolors", WinElementColorKeys, WEC_ITEM_NUMBER, WinElementColors);
}

int ReadExtraColors(void)
{
    return ReadColorTable("extracolors", ExtraColorKeys, EXTRA_COLOR_NUMBER, szExtraColors);
}

int ReadMainWinMetrics(void)
{
    for (int i = 0; i < MAIN_METRICS_NUMBER; ++i) {
        char text[20];
        if (const int rc = GetMgEtcValue("mainwinmetrics", MainWinMetricKeys[i], text, sizeof text); rc != ETC_OK)
            return StartupKeyMissing(rc, "mainwinmetrics", MainWinMetricKeys[i]);
        // The value is worked out once with the font size of this moment; a later font change does
        // not alter the stored metric.
        WinMainMetrics[i] = MetricOf(text, SystemFontSize(i <= WMM_ICONY ? 3 : 4));
    }
    return 1;
}

// An index outside the table gives 0. On a CVBS output the scroll bar sizes are fixed and the
// configured ones are passed over, so code that reads WinMainMetrics directly misses this. The
// output is tested on every call, so the answer can change with g_CurOutput.
int32_t GetMainWinMetric(int index)
{
    if (index < 0 || index >= MAIN_METRICS_NUMBER)
        return 0;
    if (IsCvbsOutput(g_CurOutput)) {
        switch (index) {
        case WMM_SB_HEIGHT: return 14;
        case WMM_SB_WIDTH:
        case WMM_CXVSCROLL:
        case WMM_CYVSCROLL:
        case WMM_CXHSCROLL:
        case WMM_CYHSCROLL: return 16;
        default: break;
        }
    }
    return WinMainMetrics[index];
}

// ---- per-window overrides ---------------------------------------------------

int GetElementAttrInList(WindowElementAttr* head, int kind, int index, uint32_t* value)
{
    if (!head)
        return -2;
    // The list is a ring whose head node holds no attribute; the walk starts after it and ends on
    // coming back to it. An empty list is a head linked to itself and gives -3, while no list at
    // all gives -2.
    for (WindowElementAttr* node = head->next; node != head; node = node->next) {
        if (node->kind == kind && node->index == index) {
            // A null value pointer makes this a mere test for presence.
            if (value)
                *value = node->value;
            return 0;
        }
    }
    return -3;
}

// Returns 1 for a new entry, 0 for a changed one, 2 when the value was already set and -4 when
// memory runs out. The old value is written only if the entry existed, so after a 1 the caller's
// variable is unchanged.
int SetElementAttrInList(WindowElementAttr** head, int kind, int index, uint32_t value,
                         uint32_t* old_value)
{
    if (!*head) {
        auto* first = static_cast<WindowElementAttr*>(std::calloc(1, sizeof(WindowElementAttr)));
        if (!first)
            return -4;
        // Linking the head to itself lets the insertion below work on an empty list without a
        // special case.
        first->next = first->prev = first;
        *head = first;
    }
    WindowElementAttr* list = *head;
    for (WindowElementAttr* node = list->next; node != list; node = node->next) {
        if (node->kind == kind && node->index == index) {
            if (old_value)
                *old_value = node->value;
            if (node->value == value)
                return 2;
            node->value = value;
            return 0;
        }
    }
    auto* node = static_cast<WindowElementAttr*>(std::calloc(1, sizeof(WindowElementAttr)));
    if (!node)
        return -4;
    // Both numbers are stored in 16 bits, while the searches compare them with whole ints: they
    // must lie in 0 to 65535 to be found again.
    node->kind = static_cast<uint16_t>(kind);
    node->index = static_cast<uint16_t>(index);
    node->value = value;
    // The new node goes in just before the head, which is the end of the ring, so the entries keep
    // the order in which they were added.
    node->next = list;
    node->prev = list->prev;
    list->prev->next = node;
    list->prev = node;
    return 1;
}

void FreeElementAttrList(WindowElementAttr** head)
{
    WindowElementAttr* list = *head;
    if (!list)
        return;
    for (WindowElementAttr* node = list->next; node != list;) {
        // The link is read before the node is freed.
        WindowElementAttr* next = node->next;
        std::free(node);
        node = next;
    }
    // The head goes last because the loop compares against its address. Clearing the caller's
    // pointer makes a second call harmless and lets a later set start a new list.
    std::free(list);
    *head = nullptr;
}

// Gives -1 for a null window or one without a slot, apart from the list's own -2 and -3.
int GetWindowElementAttr(HWND hwnd, int kind, int index, uint32_t* value)
{
    WindowElementAttr** slot = hwnd ? GetWindowElementAttrSlot(hwnd) : nullptr;
    if (!slot)
        return -1;
    return GetElementAttrInList(*slot, kind, index, value);
}

int SetWindowElementAttr(HWND hwnd, int kind, int index, uint32_t value, uint32_t* old_value)
{
    WindowElementAttr** slot = hwnd ? GetWindowElementAttrSlot(hwnd) : nullptr;
    if (!slot)
        return -1;
    return SetElementAttrInList(slot, kind, index, value, old_value);
}

// Returns 0 even when the window had no overrides; -1 means only that there is no slot.
int FreeWindowElementAttrs(HWND hwnd)
{
    WindowElementAttr** slot = hwnd ? GetWindowElementAttrSlot(hwnd) : nullptr;
    if (!slot)
        return -1;
    FreeElementAttrList(slot);
    return 0;
}

// The class is read only after the handle and the kind are checked, so a main window gives 0.
// Letter case does not matter.
int IsControlOfClass(HWND hwnd, const char* class_name)
{
    if (!class_name || !IsValidHandle(hwnd) || WinRecord(hwnd)->kind != TYPE_CONTROL)
        return 0;
    // A class record starts with its name.
    const auto* name = reinterpret_cast<const char*>(WinRecord(hwnd)->controlClass);
    return name && strcasecmp(name, class_name) == 0 ? 1 : 0;
}
