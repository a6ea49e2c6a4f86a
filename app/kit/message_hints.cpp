// Message boxes of the sheets, their texts taken from the layout resources.
#include "app/kit/message_hints.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/kit/output_context.h"
#include "backend/device_ability_query.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "message_box.h"

// Shows the sheets' message boxes, with texts looked up by section and key. A caption that takes
// values goes through gui_caption_format, which fills it without printf, and the result is shown
// by Box. The field hints differ in which "commons" format they pick and in the order of their
// values, which changes in a right-to-left language. Result codes are told from tables:
// gui_result_told looks up the caller's rows and picks one of these boxes, while
// gui_raid_err_msgbox has its own table. The boxes are modal, so each call returns after the user
// has answered.
static_assert(BOX_ERROR == MB_ICONSTOP && BOX_WARNING == MB_ICONEXCLAMATION && BOX_INFO == MB_ICONINFORMATION &&
                  BOX_QUESTION == (MB_ICONQUESTION | MB_YESNO),
              "the box kinds are the toolkit's style words");

int32_t g_confirm_pending;

// A caption used as a format comes from a translated configuration file, so
// it is never handed to printf.
std::string gui_caption_format(const char* format, const std::vector<std::string>& values, size_t limit) {
    // Copies the format and puts the next value in place of each accepted conversion. Values go in
    // as ready text, so flags, width and precision have no effect: "%04d" with "7" gives "7".
    std::string text;
    size_t next = 0;
    for (const char* p = format ? format : ""; *p; p++) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        if (p[1] == '%') {
            text += '%';
            p++;
            continue;
        }
        // The test of *q matters: strchr also finds the terminating zero, so without it a format
        // ending in "%" would be read past its end.
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0123456789.l", *q)) q++;
        if ((*q == 'd' || *q == 's' || *q == 'i' || *q == 'u') && next < values.size()) {
            text += values[next++];
            p = q;
        } else {
            // Just the percent sign is copied and p stays on it, so the rest of the conversion
            // follows as plain text. "%s, %s" with the one value "A" gives "A, %s".
            text += *p;
        }
    }
    // The limit counts a terminator, as a buffer size would: 128 leaves at most 127 bytes.
    if (limit && text.size() >= limit) text.resize(limit - 1);
    return text;
}

namespace {

std::string FillCaption(const char* format, const std::vector<std::string>& values, size_t limit) {
    return gui_caption_format(format, values, limit);
}

int Box(HWND owner, const std::string& text, DWORD style) {
    return mg_MessageBox(owner, text.c_str(), nullptr, style);
}

}  // namespace

int gui_msgbox_fmt_int(const char* section, const char* key, HWND owner, int number) {
    return Box(owner, FillCaption(gui_res_caption(section, key), {std::to_string(number)}, 128), 16);
}

int gui_msgbox_text(const char* text, HWND owner, DWORD style) { return Box(owner, text ? text : "", style); }

int gui_msgbox_key(const char* key, HWND owner, const char* section, DWORD style) {
    const char* text = gui_res_caption_found(section, key);
    if (!text) return 0;
    return mg_MessageBox(owner, text, nullptr, style);
}

int gui_msgbox_ask_key(const char* key, HWND owner, const char* section) {
    const char* text = gui_res_caption_found(section, key);
    // -1 differs from both answers, so a caller can tell a question that was not asked from a No.
    if (!text) return -1;
    return mg_MessageBox(owner, text, nullptr, 34);
}

namespace {

// The field's caption and values in a hint's format, the values before the
// caption in a right-to-left language.
std::string FieldHint(const char* format, const char* field, std::vector<std::string> values) {
    // Conversions are filled strictly in order, so the values themselves change places: "Port"
    // with 5 is passed as Port, 5, or as 5, Port from right to left. The vector is this function's
    // own copy.
    if (gui_lang_is_rtl())
        values.push_back(field);
    else
        values.insert(values.begin(), field);
    return FillCaption(format, values, 256);
}

}  // namespace

int gui_msgbox_range_hint(uint32_t max, const char* section, const char* key, HWND owner, uint32_t min) {
    // The largest word is no bound: a value from min up.
    gui_msgbox_value_range(section, key, owner, min, max == UINT32_MAX ? GUI_NO_UPPER_BOUND : int64_t{max});
    // Worked out here and not taken from the call above, which answers 0 when the field's caption
    // is missing, even for min 10 and max 5.
    return min > max ? -1 : 0;
}

int gui_msgbox_value_range(const char* section, const char* key, HWND owner, int64_t min, int64_t max) {
    const char* field = gui_res_caption_found(section, key);
    if (!field) return 0;
    // This test comes before the one for an open range; no min can be above GUI_NO_UPPER_BOUND, so
    // an open range is never taken for an empty one.
    if (min > max) {
        // No value passes: the device gives no range for the field.
        Box(owner, FieldHint(gui_res_caption("commons", "norange_hint"), field, {}), 64);
        return -1;
    }
    if (max == GUI_NO_UPPER_BOUND) {
        Box(owner, FieldHint(gui_res_caption("commons", "exceedmin_hint"), field, {std::to_string(min)}), 64);
        return 0;
    }
    // The temporary strings live until the call returns, so their c_str() pointers stay valid
    // throughout it.
    return gui_msgbox_exceed_range(section, owner, key, std::to_string(max).c_str(), std::to_string(min).c_str());
}

int gui_msgbox_length_hint(const char* section, const char* key, HWND owner, size_t max) {
    const char* field = gui_res_caption_found(section, key);
    if (!field) return 0;
    Box(owner, FieldHint(gui_res_caption("commons", "exceedlength_hint"), field, {std::to_string(max)}), 64);
    return 0;
}

int gui_msgbox_exceed_range(const char* section, HWND owner, const char* key, const char* max,
                            const char* min) {
    const char* field = gui_res_caption_found(section, key);
    if (!field) return 0;
    const char* format = gui_res_caption("commons", "exceedrange_hint");
    const std::string low = min ? min : "", high = max ? max : "";
    // From right to left the whole order is reversed: Port, 1, 10 becomes 10, 1, Port. FieldHint
    // would move the caption alone and leave 1 before 10.
    const std::vector<std::string> values =
        gui_lang_is_rtl() ? std::vector<std::string>{high, low, field}
                          : std::vector<std::string>{field, low, high};
    Box(owner, FillCaption(format, values, 256), 64);
    return 0;
}

void gui_msgbox_name_hint(const char* section, const char* key, HWND owner) {
    Box(owner, FillCaption(gui_res_caption("commons", "name_hint"), {gui_res_caption(section, key)}, 64),
        64);
}

void gui_msgbox_valid_wanted(const char* section, const char* key, HWND owner) {
    const char* format = gui_res_caption_found("commons", "validwanted");
    const char* field = gui_res_caption_found(section, key);
    // The caption is filled in only when both texts were found, as a std::string must not be built
    // from a null pointer. The box opens either way.
    Box(owner, format && field ? FillCaption(format, {field}, 128) : std::string(), 64);
}

int gui_msgbox_option_caption(const OptionRow* table, const char* section, int count, HWND owner,
                              int value) {
    char text[256];
    gui_option_caption(table, count, section, value, text, sizeof text);
    return mg_MessageBox(owner, text, nullptr, 64);
}

int gui_msgbox_shutdown_confirm(uintptr_t owner) {
    const char* text = gui_res_caption_found("commons", "shutdownhint");
    if (!text) return -1;
    return mg_MessageBox(static_cast<HWND>(owner), text, gui_res_caption("commons", "mb_info"), 34);
}

int gui_ask_param_reboot(const char* section, HWND owner) {
    const char* text = gui_res_caption_found(section, "param_reboot");
    if (!text) {
        g_confirm_pending = 0;
        return 0;
    }
    // Set before the box opens, because the call does not return until the user answers and code
    // running meanwhile must see 1. After a Yes this function leaves it set; a later call that
    // ends without a Yes clears it.
    g_confirm_pending = 1;
    if (mg_MessageBox(owner, text, nullptr, 34) == 6) return 1;
    g_confirm_pending = 0;
    return 0;
}

namespace {

// One result code with the caption key in "raid_errhandle" and the box style that tell it.
struct RaidKey {
    int code;
    const char* key;
    DWORD style;
};
// The codes have gaps, 105 among them; a code without a row is told by kRaidOther. The keys are
// looked up as spelled here, so a changed letter can lose the box.
constexpr RaidKey kRaidKeys[] = {
    {1, "raid_err_fail", 16},
    {101, "raid_ERR_NAME_NOT_ONLY", 64},
    {102, "raid_ERR_NAME_EMPTY", 64},
    {103, "raid_ERR_INPUT_PARAM", 64},
    {104, "raid_ERR_ARRAY_FUNCTIONAL", 64},
    {106, "raid_ERR_PD_NOT_AVAILABLE", 64},
    {107, "raid_ERR_ARRAY_NOT_AVAILABLE", 64},
    {108, "raid_ERR_PD_COUNT", 64},
    {109, "raid_ERR_VD_SMALL", 64},
    {110, "raid_ERR_NO_EXIST", 64},
    {111, "raid_ERR_NOT_SUPPORT", 64},
    {112, "raid_ERR_NOT_FUNCTIONAL", 64},
    {113, "raid_ERR_DEV_NODE_NOT_FOUND", 64},
    {114, "raid_ERR_ERR_SLOT_EXCEED", 64},
    {115, "raid_ERR_EXIST_VD", 64},
    {116, "raid_ERR_NO_VD_IN_ARRAY", 64},
    {117, "raid_ERR_VD_SLOT_INVALID", 64},
    {118, "raid_ERR_PD_NOT_FREE", 64},
    {119, "raid_ERR_PD_NO_ENOUGH_SPACE", 64},
    {120, "raid_ERR_EXIST_BGA", 64},
    {121, "raid_ERR_ARRAY_NONFUNCTION", 64},
    {122, "raid_ERR_ARRAY_NO_ENOUGH_SPACE", 64},
    {123, "raid_ERR_STOPPING_SCANNING_ARRAY", 64},
    {124, "raid_ERR_NOT_SUPPORT_16T", 64},
    {125, "raid_ERR_ARRAY_SLOT_EXCEED", 64},
    {126, "raid_ERR_VD_SLOT_EXCEED", 64},
    {127, "raid_ERR_HAS_MIGRATION", 64},
    {128, "raid_ERR_ARRAY_FORMATING", 64},
    {129, "raid_ERR_QUICK_SETUP_PD_COUNT", 64},
};
constexpr RaidKey kRaidOther{0, "raid_ERR_fail", 16};
// The two codes whose captions take a value; the other captions are shown unformatted.
constexpr int kVirtualDiskTooSmall = 109, kArrayTooLarge = 124;

}  // namespace

int gui_raid_err_msgbox(HWND owner, int code) {
    // Starts at the fallback row, so row is never null even when the search finds nothing.
    const RaidKey* row = &kRaidOther;
    for (const RaidKey& k : kRaidKeys)
        if (k.code == code) row = &k;
    constexpr const char* kSection = "raid_errhandle";
    if (code == kVirtualDiskTooSmall || code == kArrayTooLarge) {
        std::string value;
        if (code == kVirtualDiskTooSmall) {
            uint8_t block[72] = {};
            sc_get_raid_abi(block);
            uint32_t smallest = 0;
            // The value is the 32-bit word at byte 64 of the block; memcpy reads it without
            // alignment concerns. The division rounds down: 2048 is shown as 2 and 1536 as 1.
            std::memcpy(&smallest, block + 64, sizeof smallest);
            value = std::to_string(smallest / 1024);
        } else {
            char text[16];
            gui_raid_max_size_text(text);
            value = text;
        }
        return Box(owner, FillCaption(gui_res_caption(kSection, row->key), {value}, 256), row->style);
    }
    const char* text = gui_res_caption_found(kSection, row->key);
    return text ? mg_MessageBox(owner, text, nullptr, row->style) : 0;
}

bool gui_result_told(HWND sheet, const ResultRow* rows, size_t count, int code) {
    for (size_t i = 0; rows && i < count; i++) {
        const ResultRow& row = rows[i];
        // The first row with the code wins, so a later duplicate is never reached.
        if (row.code != code) continue;
        switch (row.say) {
            case SAY_BOX: gui_msgbox_key(row.key.name, sheet, row.key.section, row.box); break;
            case SAY_VALID_WANTED: gui_msgbox_valid_wanted(row.key.section, row.key.name, sheet); break;
            case SAY_RANGE: gui_msgbox_range_hint(row.max, row.key.section, row.key.name, sheet, row.min); break;
            case SAY_NOTHING: break;
        }
        // The box is modal: the sheet may be gone when it returns.
        if (row.emptied) gui_ctrl_set_text(sheet, row.emptied, "");
        // The focus comes after the emptying, so the user returns to a field already cleared.
        if (row.focused) gui_ctrl_focus(sheet, row.focused);
        // True means that a row was found, not that a box was shown: SAY_NOTHING and a missing
        // caption end here too.
        return true;
    }
    return false;
}

void gui_result_tell(HWND sheet, const ResultRow* rows, size_t count, int code) {
    if (!gui_result_told(sheet, rows, count, code)) gui_msgbox_fmt_int("commons", "savefailed_code", sheet, code);
}
