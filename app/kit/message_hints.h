// Message boxes whose texts are captions of layout keys. Styles: 16 error
// (OK), 34 question (Yes 6 / No 7), 64 information (OK). Captions used as
// formats take only their "%d"/"%s" conversions, filled in order with the
// given values; any other conversion is shown as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/kit/sheet_key.h"
#include "app/kit/value_formats.h"
#include "mg_types.h"

// Message-box kinds by name: the style word of a box (its icon and buttons).
enum : DWORD {
    BOX_ERROR = 0x10,     // the stop icon, OK
    BOX_QUESTION = 0x22,  // the question icon, Yes (6) and No (7)
    BOX_WARNING = 0x30,   // the attention icon, OK
    BOX_INFO = 0x40,      // the information icon, OK
};

// ---- result codes told as data
// How a result code is told (ResultRow).
enum ResultSay : uint8_t {
    SAY_BOX,           // the key's caption in a box of the row's kind
    SAY_VALID_WANTED,  // "validwanted" of "commons" with the key's caption (a field's)
    SAY_RANGE,         // the range hint of the key's field, from min to max
    SAY_NOTHING,       // no word: the user's own answer, a refusal told on its way
};
// A result code and what the user is told of it: the text, then a field
// emptied and a field given the focus (0 none).
struct ResultRow {
    int code;
    SheetKey key = {};
    DWORD box = BOX_INFO;
    int emptied = 0;
    int focused = 0;
    ResultSay say = SAY_BOX;
    uint32_t min = 0, max = 0;  // SAY_RANGE
};
// A code told with the field's caption in "validwanted", the field focused.
constexpr ResultRow gui_result_wanted(int code, SheetKey field, int focused) {
    return ResultRow{code, field, BOX_INFO, 0, focused, SAY_VALID_WANTED};
}
// A code told as the range of the field's caption key, the field (0 none) focused.
constexpr ResultRow gui_result_range(int code, SheetKey field, uint32_t min, uint32_t max, int focused) {
    return ResultRow{code, field, BOX_INFO, 0, focused, SAY_RANGE, min, max};
}
// A code that needs no word.
constexpr ResultRow gui_result_quiet(int code) { return ResultRow{code, {}, BOX_INFO, 0, 0, SAY_NOTHING}; }
// Tells code as its row says over sheet: true; false, and nothing shown,
// when no row lists it.
bool gui_result_told(HWND sheet, const ResultRow* rows, size_t count, int code);
// The same, a code no row lists told as "savefailed_code" of "commons" with the code.
void gui_result_tell(HWND sheet, const ResultRow* rows, size_t count, int code);
template <size_t N>
bool gui_result_told(HWND sheet, const ResultRow (&rows)[N], int code) {
    return gui_result_told(sheet, rows, N, code);
}
template <size_t N>
void gui_result_tell(HWND sheet, const ResultRow (&rows)[N], int code) {
    gui_result_tell(sheet, rows, N, code);
}

// A caption used as a format: each "%d"/"%s" (flags and width allowed)
// takes the next of values, "%%" is a percent sign, any other conversion or
// one without a value stays as written; cut below limit bytes (0: no cut).
std::string gui_caption_format(const char* format, const std::vector<std::string>& values, size_t limit);

// 1 while the reboot question is open, left at 1 after a Yes.
extern int32_t g_confirm_pending;

// The key's caption as a format with number (128 bytes), style 16; a
// missing key shows an empty box. The box's answer.
int gui_msgbox_fmt_int(const char* section, const char* key, HWND owner, int number);
// text in a box of the style; the box's answer.
int gui_msgbox_text(const char* text, HWND owner, DWORD style);
// The key's caption in a box of the style; the box's answer, or 0 and no
// box when the key is missing.
int gui_msgbox_key(const char* key, HWND owner, const char* section, DWORD style);
// The key's caption as a Yes/No question: 6 or 7; -1 and no box when the key
// is missing.
int gui_msgbox_ask_key(const char* key, HWND owner, const char* section);
// The range of the field key: "exceedrange_hint" from min to max, or, with
// max the largest word (no bound), "exceedmin_hint" from min up; 0. When min
// is above max (unsigned) no value passes: "norange_hint", the device gives
// no range for the field, and -1.
int gui_msgbox_range_hint(uint32_t max, const char* section, const char* key, HWND owner, uint32_t min);
// The same for any range: max GUI_NO_UPPER_BOUND has no bound; -1 when min
// is above max ("norange_hint"), else 0. Nothing when the field key is missing.
constexpr int64_t GUI_NO_UPPER_BOUND = INT64_MAX;
int gui_msgbox_value_range(const char* section, const char* key, HWND owner, int64_t min, int64_t max);
// "exceedlength_hint" of "commons": the field's caption and the longest text
// it takes; nothing when the field key is missing. 0.
int gui_msgbox_length_hint(const char* section, const char* key, HWND owner, size_t max);
// "exceedrange_hint" of "commons" with the field's caption and the bounds;
// nothing when the field key is missing. 0.
int gui_msgbox_exceed_range(const char* section, HWND owner, const char* key, const char* max,
                            const char* min);
// "name_hint" of "commons" with the field's caption.
void gui_msgbox_name_hint(const char* section, const char* key, HWND owner);
// "validwanted" of "commons" with the field's caption; empty when either
// key is missing.
void gui_msgbox_valid_wanted(const char* section, const char* key, HWND owner);
// The caption of the option row of value, style 64; the box's answer.
int gui_msgbox_option_caption(const OptionRow* table, const char* section, int count, HWND owner,
                              int value);
// The shutdown question ("shutdownhint" under the title "mb_info"): 6 or 7;
// -1 and no box when the text is missing.
int gui_msgbox_shutdown_confirm(uintptr_t owner);
// "param_reboot" of the section as a question: 1 on Yes (g_confirm_pending
// stays 1), else 0 (flag 0).
int gui_ask_param_reboot(const char* section, HWND owner);
// The box of a RAID operation's result code (section "raid_errhandle"); the
// box's answer, 0 and no box when the code's key is missing.
int gui_raid_err_msgbox(HWND owner, int code);
