// What the record stream and sub stream pages share: the rows of one
// encoder setting, addressed by an id offset (the continuous column 0, the
// event column 10, the sub stream 62), their lists, the handlers that keep
// them following each other, and the save's error table.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "backend/records_storage.h"
#include "mg_types.h"

struct SheetDef;

enum {
    ENCODE_APPLY = 4098,
    ENCODE_CHAN = 0x4800,           // the record page's camera list (its caption 0x4900)
    ENCODE_TITLE_FIRST = 18433,     // videoparam .. videoencode titles
    ENCODE_HEAD_NORMAL = 18443,
    ENCODE_HEAD_EVENT = 18453,
    ENCODE_ROW_FIRST = 18444,       // + the section's offset + the row
    ENCODE_TYPED_NORMAL = 18494,
    ENCODE_TYPED_EVENT = 18495,
    ENCODE_TYPED_SUB = 18527,
    ENCODE_PLISO264 = 18465,
    ENCODE_PLISO265 = 18466,
    ENCODE_PLISO264_TITLE = 18721,
    ENCODE_PLISO265_TITLE = 18722,
    ENCODE_SUB_CHAN = 18496,        // the sub stream page's camera list
    ENCODE_SUB_TITLE_FIRST = 18497,
};
// Sections and their id offsets.
enum { ENCODE_SECTION_NORMAL = 1, ENCODE_SECTION_SUB = 2, ENCODE_SECTION_EVENT = 3 };
enum { ENCODE_OFFSET_NORMAL = 0, ENCODE_OFFSET_EVENT = 10, ENCODE_OFFSET_SUB = 62 };
// Rows of a section.
enum {
    ENCODE_ROW_STREAMTYPE,
    ENCODE_ROW_RESOLUTION,
    ENCODE_ROW_RATETYPE,
    ENCODE_ROW_QUALITY,
    ENCODE_ROW_FRAMERATE,
    ENCODE_ROW_RATEMODE,
    ENCODE_ROW_RATELIMIT,
    ENCODE_ROW_RANGE,
    ENCODE_ROW_ENCODE,
    ENCODE_ROWS
};
constexpr int ENCODE_CHANNELS = 16;
constexpr int ENCODE_DEFAULT_PRESET = 22;  // 1792 Kbps

// A page's form: the channel's encoder settings and, per section (normal,
// sub, event), the bit-rate mode, the preset and the typed Kbps that the
// setting's one bit-rate word packs.
struct EncodeForm {
    EncodeCfg cfg;
    int32_t ratemode[3];
    int32_t preset[3];
    int32_t typed[3];
};

// A channel's encoding as the record page holds it between its showings.
struct EncodeChanCache {
    int32_t loaded;
    int32_t stream_mode;
    EncodeCfg cfg;
    RecordScheduleConfig record;
    uint8_t flag;
    uint8_t enhanced;               // the enhanced-codec switch, 1 on
};
struct EncodeSubCache {
    int32_t loaded;
    EncodeCfg cfg;
};
// The enhanced-codec entry of the chosen video encoding.
struct CodecAbilityEntry {
    int32_t supported;
    int32_t value[4];
    int32_t const_rate;
    int32_t var_rate;
};
struct EncodeRateState {
    int32_t preset;
    int32_t typed;
    int32_t known;
};

extern EncodeChanCache g_encode_cache[ENCODE_CHANNELS + 1];
extern EncodeSubCache g_encode_sub_cache[ENCODE_CHANNELS + 1];
extern EncodeEventFlags g_encode_event_flags[ENCODE_CHANNELS + 1];
extern EncodeRateState g_encode_rate_state[3][ENCODE_CHANNELS + 1];
extern int32_t g_encode_custom_flags[3];
extern CodecAbilityEntry g_codec_ability;
extern int32_t g_encode_cur_chan;   // the record page's channel
extern int32_t g_encode_sub_chan;   // the sub stream page's
extern EncodeForm g_encode_form;    // the record page's form
extern EncodeForm g_encode_sub_form;

// The section of a control id (1 normal, 3 event, 2 sub), -1 for others.
int gui_encode_section_of(int id);
// The first row id of a section, and its typed-rate edit.
int gui_encode_section_base(int section);
int gui_encode_typed_id(int section);
// The section's setting in a form.
StreamParams* gui_encode_params(EncodeForm* form, int section);

// The lists of a section's rows (the bindings' fills): nothing while the
// section's page shows no channel.
void gui_encode_fill_row(HWND page, HWND combo);
// Reads the codec ability of video encoding encode for channel into g_codec_ability.
void gui_encode_codec_ability(int channel, int encode);
// The form of a shown channel from its cached setting (the bindings' read);
// -1 without a shown channel.
int gui_encode_form_from_cache(EncodeForm* form, const EncodeCfg& cfg, int channel, int sectionA, int sectionB);
// The part of a section the bindings do not show: quality by rate type,
// preset or typed input, the range text.
void gui_encode_show_section(HWND page, int channel, int section);
// Empties a section's lists and its range text, the preset list shown.
void gui_encode_clear_section(HWND page, int section);
void gui_encode_fill_ratetype(int id, HWND page, int section);
void gui_encode_show_rate_range(int channel, int offset, HWND page, int section);
void gui_encode_show_rate_input(int offset, int section, HWND page, int typed);
void gui_encode_rate_to_custom(HWND page, int channel, int section, int offset);
void gui_encode_rate_to_preset(HWND page, int section, int channel, int offset);
// The handlers of a section's rows (the command table's actions).
void gui_encode_on_resolution(HWND page, int id);
void gui_encode_on_ratemode(HWND page, int id);
void gui_encode_on_ratetype(HWND page, int id);
void gui_encode_on_quality(HWND page, int id);
void gui_encode_on_mirror(HWND page, int id);
// Packs each section's bit-rate mode, preset and typed Kbps into its setting.
void gui_encode_pack_rates(EncodeForm* form, int section);
// Shows a refused save by its code, the focus on the field it concerns.
void gui_encode_show_save_error(HWND page, int code);
// Whether the page shows a channel's lists (the channel, or -1).
extern int32_t g_encode_shown_chan;
extern int32_t g_encode_sub_shown_chan;
// A channel change is refused: "chan_not_sup", the shown channel selected again.
void gui_encode_refuse_channel(HWND page, int combo, int channel);
// Whether a camera list's notification code is a change of its choice.
bool gui_encode_is_choice(int code);
