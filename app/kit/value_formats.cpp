// Value tables and text formats shared by the sheets.
#include "app/kit/value_formats.h"

#include <cctype>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "input_event.h"
#include "outputs.h"

// Turns the device's codes, sizes, rates, dates and addresses into text in the caller's buffer,
// and a few texts and codes back into values. Coded settings are found by value in the tables
// below through FindRow, and an unknown code still yields a readable text. Most texts go out
// through Print, which cuts them to the given size; functions without a size parameter assume a
// fixed one, so the caller's buffer must be that large. This index is shared state that
// gui_timezone_set_index moves; it starts on the +8:00 row. Hardware facts are read by offset from
// the ability record and count as 0 until it exists.
int32_t g_timezone_index = 27;

// clang-format off
const ColorIndexRow g_color_table[COLOR_ROWS] = {
    {240,0,0,0,0}, {255,255,0,0,1}, {0,255,0,0,2}, {0,255,255,0,3}, {0,0,255,0,4}, {255,0,255,0,5}, {255,255,255,0,6}, {235,235,235,0,7},
    {225,225,225,0,8}, {215,215,215,0,9}, {204,204,204,0,10}, {194,194,194,0,11}, {183,183,183,0,12}, {172,172,172,0,13}, {160,160,160,0,14}, {149,149,149,0,15},
    {238,29,36,0,16}, {255,241,0,0,17}, {0,166,80,0,18}, {0,174,239,0,19}, {47,49,146,0,20}, {237,0,140,0,21}, {137,137,137,0,22}, {125,125,125,0,23},
    {112,112,112,0,24}, {98,98,98,0,25}, {85,85,85,0,26}, {70,70,70,0,27}, {54,54,54,0,28}, {38,38,38,0,29}, {17,17,17,0,30}, {0,0,0,0,31},
    {247,151,122,0,32}, {251,173,130,0,33}, {253,198,140,0,34}, {255,247,153,0,35}, {198,223,156,0,36}, {164,212,157,0,37}, {129,202,157,0,38}, {123,205,201,0,39},
    {108,207,247,0,40}, {124,166,216,0,41}, {130,147,202,0,42}, {136,129,190,0,43}, {162,134,189,0,44}, {188,140,191,0,45}, {244,155,193,0,46}, {245,153,157,0,47},
    {241,108,77,0,48}, {246,142,84,0,49}, {251,175,90,0,50}, {255,244,103,0,51}, {172,211,114,0,52}, {125,196,115,0,53}, {57,183,120,0,54}, {22,188,180,0,55},
    {0,191,243,0,56}, {67,140,203,0,57}, {85,115,183,0,58}, {94,92,167,0,59}, {133,95,168,0,60}, {167,99,169,0,61}, {239,110,168,0,62}, {241,109,126,0,63},
    {238,29,36,0,64}, {241,101,34,0,65}, {247,148,29,0,66}, {255,241,0,0,67}, {143,198,61,0,68}, {55,180,74,0,69}, {0,166,80,0,70}, {0,169,158,0,71},
    {0,174,239,0,72}, {0,114,188,0,73}, {0,84,165,0,74}, {47,49,146,0,75}, {101,44,145,0,76}, {145,39,143,0,77}, {237,0,140,0,78}, {238,16,90,0,79},
    {157,10,15,0,80}, {161,65,13,0,81}, {163,98,9,0,82}, {171,160,0,0,83}, {88,133,40,0,84}, {25,123,48,0,85}, {0,114,54,0,86}, {0,115,106,0,87},
    {0,118,164,0,88}, {0,74,128,0,89}, {0,51,112,0,90}, {29,19,99,0,91}, {69,14,97,0,92}, {98,5,95,0,93}, {158,0,92,0,94}, {157,0,57,0,95},
    {121,0,0,0,96}, {123,48,0,0,97}, {124,73,0,0,98}, {130,122,0,0,99}, {62,102,23,0,100}, {4,95,32,0,101}, {0,88,36,0,102}, {0,89,81,0,103},
    {0,91,126,0,104}, {0,53,98,0,105}, {0,32,86,0,106}, {12,0,75,0,107}, {48,0,74,0,108}, {75,0,72,0,109}, {122,0,69,0,110}, {122,0,38,0,111},
};

// Every offset once, in ascending order: a zone's index is its place.
const TimeZoneRow g_timezone_table[TIMEZONE_ROWS] = {
    {-12, 0, 0}, {-11, 0, 1}, {-10, 0, 2}, {-9, 0, 3},  {-8, 0, 4},   {-7, 0, 5},  {-6, 0, 6},
    {-5, 0, 7},  {-4, 30, 8}, {-4, 0, 9},  {-3, 30, 10}, {-3, 0, 11}, {-2, 0, 12}, {-1, 0, 13},
    {0, 0, 14},  {1, 0, 15},  {2, 0, 16},  {3, 0, 17},  {3, 30, 18},  {4, 0, 19},  {4, 30, 20},
    {5, 0, 21},  {5, 30, 22}, {5, 45, 23}, {6, 0, 24},  {6, 30, 25},  {7, 0, 26},  {8, 0, 27},
    {9, 0, 28},  {9, 30, 29}, {10, 0, 30}, {11, 0, 31}, {12, 0, 32},  {13, 0, 33},
};

// The second number is the code a setting carries, and rows are found by it. Codes do not rise
// with the rate: 16384 has code 27 and 6144 has 28, so comparing codes does not compare rates.
const OptionRow g_bitrate_presets[BITRATE_PRESET_ROWS] = {
    {"32", 2}, {"48", 3}, {"64", 4}, {"80", 5}, {"96", 6}, {"128", 7}, {"160", 8}, {"192", 9},
    {"224", 10}, {"256", 11}, {"320", 12}, {"384", 13}, {"448", 14}, {"512", 15}, {"640", 16},
    {"768", 17}, {"896", 18}, {"1024", 19}, {"1280", 20}, {"1536", 21}, {"1792", 22}, {"2048", 23},
    {"3072", 24}, {"4096", 25}, {"8192", 26}, {"16384", 27}, {"6144", 28}, {"10240", 29},
    {"12288", 30}, {"", 0},
};

// Apart from 0, the codes are single bits, but a look-up needs an exact match: two bits together,
// such as 3, find no row. Codes from 256 on do not fit in a byte, which is why gui_task_of_word
// treats them apart.
const OptionRow g_task_table[TASK_ROWS] = {
    {"task_none", 0}, {"task_rebuild", 1}, {"task_consistency_fix", 2}, {"task_consistency_check", 4},
    {"task_init_fast", 8}, {"task_init_back", 16}, {"task_migrate", 32}, {"task_init_fore", 64},
    {"task_copyback", 128}, {"task_unknown", 256}, {"task_unknown", 512}, {"task_migrate", 1024},
    {"task_cross_init", 2048}, {"task_resync", 4096}, {"task_hot_replace", 8192},
};

const OptionRow g_task_state_table[TASK_STATE_ROWS] = {
    {"task_status_none", 0}, {"task_status_running", 1}, {"task_status_aborted", 2},
    {"task_status_paused", 3}, {"task_status_autopaused", 4}, {"task_status_interrupted", 5},
    {"task_status_pending", 128},
};

// The captions are shared with g_task_table but the codes are not: task_init_fore is 1 here and 64
// there, so a code must stay with its own table.
const OptionRow g_init_mode_table[INIT_MODE_ROWS] = {
    {"task_init_fast", 0}, {"task_init_fore", 1}, {"task_init_back", 2},
};

const OptionRow g_passwd_strength_table[PASSWD_STRENGTH_ROWS] = {
    {"risk", 0}, {"weak", 1}, {"fair", 2}, {"strong", 3},
};

// Codes are not row positions: 21 stands between 6 and 7, and 8, 14 and 41 have no row. Look rows
// up by value, never by subscript.
const OptionRow g_warning_event_table[WARNING_EVENT_ROWS] = {
    {"event_hdfull", 0},
    {"event_hderror", 1},
    {"event_netbroken", 2},
    {"event_ipconflict", 3},
    {"event_illegalaccess", 4},
    {"event_viexception", 5},
    {"event_vidismatch", 6},
    {"event_viresdismatch", 21},
    {"event_loss", 7},
    {"event_alarmin", 9},
    {"event_tamper", 10},
    {"event_motion", 11},
    {"event_record_except", 12},
    {"event_ipcconflict", 13},
    {"event_array_except", 15},
    {"event_temperature", 16},
    {"event_spareclient_except", 17},
    {"event_vqd_except", 18},
    {"event_vca_except", 19},
    {"event_ipc_sub_except", 20},
    {"event_vca_crossline_except", 22},
    {"event_vca_invade_except", 23},
    {"event_vca_audioinexp_except", 24},
    {"event_vca_soundintensity_except", 25},
    {"event_vca_face_except", 26},
    {"event_vca_virtualfocus_except", 27},
    {"event_vca_scenechange_except", 28},
    {"event_vca_pir_alarm_except", 29},
    {"event_vca_enter_except", 30},
    {"event_vca_exit_except", 31},
    {"event_vca_loiter_except", 32},
    {"event_vca_park_except", 33},
    {"event_vca_move_except", 34},
    {"event_vca_left_except", 35},
    {"event_vca_take_except", 36},
    {"event_vca_assemble_except", 37},
    {"event_vca_vlpr_except", 38},
    {"event_vca_bvlpr_except", 39},
    {"event_vca_wvlpr_except", 40},
    {"event_exboard_except", 42},
};

const OptionRow g_logtype_table[LOGTYPE_ROWS] = {
    {"logtype_all", 65535}, {"logtype_main_alarm", 1}, {"logtype_main_exception", 2},
    {"logtype_main_operation", 3}, {"logtype_main_inform", 4},
};
// clang-format on

namespace {

// The default SMTP server of the e-mail page.
constexpr const char* kDefaultSmtpHost = "smtp.gmail.com";

// snprintf into a caller's buffer: cut to fit, always terminated, nothing
// for a null or empty buffer.
void Print(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// A cut text is not reported, so callers that return a status return success for it too.
void Print(char* out, int size, const char* format, ...) {
    if (!out || size <= 0) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, static_cast<size_t>(size), format, args);
    va_end(args);
}

// The first row with the value wins. A null table or a count of 0 finds nothing, which callers
// turn into the unknown text.
const OptionRow* FindRow(const OptionRow* table, int count, int value) {
    if (!table) return nullptr;
    for (int i = 0; i < count; i++)
        if (table[i].value == value) return &table[i];
    return nullptr;
}

// A byte or word of the device ability record at its place; 0 before the
// record exists.
const uint8_t* Ability() { return reinterpret_cast<const uint8_t*>(g_device_ability); }
// Only the record's presence is checked, so the offset must lie inside the record.
uint8_t AbilityByte(size_t offset) { return Ability() ? Ability()[offset] : 0; }
uint32_t AbilityWord(size_t offset) {
    uint32_t word = 0;
    // Copied instead of read through a pointer cast, so the offset needs no alignment; the word is
    // taken in the machine's own byte order.
    if (Ability()) std::memcpy(&word, Ability() + offset, sizeof word);
    return word;
}

// value with thousands separators: the highest group plain, the others
// with three digits.
std::string Grouped(uint64_t value) {
    // The largest 64-bit value has 20 digits, which makes seven groups of three, so eight are
    // enough.
    uint64_t groups[8];
    int count = 0;
    // Groups are collected lowest first, and the body runs once even for 0, so there is a top
    // group to print. 1234005 gives 5, 234, 1 and is written back as 1,234,005.
    do {
        groups[count++] = value % 1000;
        value /= 1000;
    } while (value);
    char part[32];
    std::snprintf(part, sizeof part, "%" PRIu64, groups[count - 1]);
    std::string text = part;
    for (int i = count - 2; i >= 0; i--) {
        std::snprintf(part, sizeof part, ",%03" PRIu64, groups[i]);
        text += part;
    }
    return text;
}

int ZoneMinutes(const TimeZoneRow& row) {
    // The minutes carry no sign and follow that of the hours: {-4, 30} is -270 minutes, {5, 45} is
    // 345. Adding the minutes to negative hours would give -210 for the first.
    return row.hours >= 0 ? row.hours * 60 + row.minutes : row.hours * 60 - row.minutes;
}

}  // namespace

// ---- option texts ----------------------------------------------------------

void gui_option_unknown_text(int value, char* out, int size) {
    char text[256];
    // Right-to-left text puts the number first: 7 gives "7 :Value Type Unknown" instead of
    // "Unknown Type Value: 7".
    if (gui_lang_is_rtl())
        std::snprintf(text, sizeof text, "%d :%s", value, "Value Type Unknown");
    else
        std::snprintf(text, sizeof text, "%s: %d", "Unknown Type Value", value);
    Print(out, size, "%s", text);
}

// Writes the row's key itself, with no caption look-up, which suits tables whose keys are already
// display text, such as the bitrates. On -1 the buffer still holds the unknown text and can be
// shown.
int gui_option_text(const OptionRow* table, int count, int value, char* out, int size) {
    const OptionRow* row = FindRow(table, count, value);
    if (!row) {
        gui_option_unknown_text(value, out, size);
        return -1;
    }
    Print(out, size, "%s", row->key);
    return 0;
}

// Like gui_option_text, but the key is looked up as a caption in the given resource section.
int gui_option_caption(const OptionRow* table, int count, const char* section, int value, char* out,
                       int size) {
    const OptionRow* row = FindRow(table, count, value);
    if (!row) {
        gui_option_unknown_text(value, out, size);
        return -1;
    }
    Print(out, size, "%s", gui_res_caption(section, row->key));
    return 0;
}

int gui_ipc_protocol_name(int protocol, char* out, int size) {
    char name[33] = {};
    // Any status but 0 counts as an unknown protocol: its number is shown in the unknown text and
    // -1 is returned.
    if (sc_get_type_text(protocol, name) != 0) {
        gui_option_unknown_text(protocol, out, size);
        return -1;
    }
    Print(out, size, "%s", name);
    return 0;
}

// ---- colours ---------------------------------------------------------------

int gui_color_index_find(uint32_t rgb) {
    // Some colours occur twice and the lowest index wins: {238,29,36} is at 16 and 64, so a trip
    // from index 64 to its colour and back ends at 16.
    for (const ColorIndexRow& row : g_color_table) {
        // Packed as 0xRRGGBB, so yellow in row 1 is 0xFFFF00; an rgb with anything in its top byte
        // matches no row.
        const uint32_t packed = static_cast<uint32_t>(row.red) << 16 | row.green << 8 | row.blue;
        if (packed == rgb) return row.index;
    }
    return -1;
}

int32_t gui_color_index_rgb(uint32_t index) {
    // The index is used directly as the row number, so the table must stay in index order. Being
    // unsigned, a -1 from gui_color_index_find arrives as a huge number and is refused here.
    if (index >= COLOR_ROWS) return -1;
    const ColorIndexRow& row = g_color_table[index];
    return static_cast<int32_t>(row.red << 16 | row.green << 8 | row.blue);
}

// ---- names -----------------------------------------------------------------

int gui_chan_name_get(int size, char* out, int channel) {
    if (!out || channel < 1) return -1;
    gui_output_ctx_select(g_CurOutput);
    auto* cfg = new CameraChannelConfig{};
    if (sc_if_get_chan_cfg(cfg) == 0) {
        // The precision stops the read at the end of the name field, even if the name fills it and
        // has no terminator.
        Print(out, size, "%.*s", static_cast<int>(sizeof cfg->name), cfg->name);
    } else {
        // When the configuration cannot be read, a made-up name with the channel number takes its
        // place, and the result is still 0.
        const char* caption = gui_res_caption_found("commons", "chan_ipc");
        if (caption)
            Print(out, size, "%s %d", caption, channel);
        else
            Print(out, size, "IPCamera %d", channel);
    }
    delete cfg;
    return 0;
}

// The sign picks the letter: 3 gives D3 and -3 gives A3, while 0 has no label and returns -1. The
// buffer must hold 16 bytes; the longest label takes 11 characters and a terminator.
int gui_chan_label(int channel, char* out) {
    if (!out || channel == 0) return -1;
    if (channel > 0)
        Print(out, 16, "D%d", channel);
    else
        Print(out, 16, "A%lld", -static_cast<long long>(channel));  // INT_MIN has no int negation
    return 0;
}

void gui_alarmio_name(int kind, int number, char* out, int size) {
    char suffix[128] = "";
    const char* nameKey = "local";
    // With this bit set the numbers run on from the local ones into a second group. Without it
    // they are all local, and a kind other than 0 or 1 gives the bare name.
    if (AbilityByte(1396) & 1) {
        if (kind != 0 && kind != 1) {
            Print(out, size, "%s", "");
            return;
        }
        // The last local number is one ability byte less another: with 16 and 4 it is 12, so input
        // 10 gives "<-10", while 14 is marked as number 2 of the second group.
        const int local = AbilityByte(kind == 0 ? 1236 : 1237) - AbilityByte(1240);
        if (number <= local) {
            std::snprintf(suffix, sizeof suffix, kind == 0 ? "<-%d" : "->%d", number);
        } else {
            std::snprintf(suffix, sizeof suffix, "<-%d(%s%d)", number,
                          gui_res_caption("commons", "all_analog"), number - local);
            nameKey = "Coaxitron";
        }
    } else if (kind == 0 || kind == 1) {
        std::snprintf(suffix, sizeof suffix, kind == 0 ? "<-%d" : "->%d", number);
    }
    const char* name = gui_res_caption_found("commons", nameKey);
    // Without a caption the text stays empty, since an arrow and a number alone would not say what
    // they belong to.
    if (!name) {
        Print(out, size, "%s", "");
        return;
    }
    Print(out, size, "%s%s", name, suffix);
}

void gui_ipc_alarmio_name(int kind, IpcChannelParam camera, int number, char* out, int size) {
    // Kind 0 points in and kind 1 points out; another kind leaves the suffix empty. Port 8000 with
    // input 2 ends in ":8000<-2".
    char suffix[32] = "";
    if (kind == 0) std::snprintf(suffix, sizeof suffix, "<-%d", number);
    if (kind == 1) std::snprintf(suffix, sizeof suffix, "->%d", number);
    Print(out, size, "%.*s:%d%s", static_cast<int>(sizeof camera.address), camera.address,
          camera.port, suffix);
}

// Returns 1 only when a name was written. Otherwise out is left untouched, so the caller must look
// at the result before using it. The buffer must hold 16 bytes.
int gui_bond_name_get(char* out, int asked) {
    gui_output_ctx_select(g_CurOutput);
    // Zeroed first, so a record that the call leaves unfilled reads as not bonded.
    auto* cfg = new NetCfg{};
    sc_if_get_net_cfg(cfg);
    const bool bonded = reinterpret_cast<const uint8_t*>(cfg)[442] != 0;
    delete cfg;
    if (!asked || !bonded) return 0;
    Print(out, 16, "bond%d", 0);
    return 1;
}

// ---- sizes and rates -------------------------------------------------------

void gui_size_to_text(char* out, int size, uint64_t value, const char* unit) {
    if (!unit) unit = "";
    if (value == 0) {
        Print(out, size, "0%s", unit);
        return;
    }
    // Steps up from the unit: (threshold, shift, bigger unit), the largest first.
    struct Step {
        uint64_t threshold;
        int shift;
        const char* unit;
    };
    // A unit is left only from ten of the bigger one on: 9999KB stays in KB, while 10240KB becomes
    // 10.00MB. The steps run from the largest down, and the first threshold reached decides.
    static const struct {
        const char* unit;
        Step steps[4];
        int count;
    } kUnits[] = {
        {"B", {{10ull << 40, 40, "TB"}, {10ull << 30, 30, "GB"}, {10ull << 20, 20, "MB"}, {10240, 10, "KB"}}, 4},
        {"KB", {{10ull << 30, 30, "TB"}, {10ull << 20, 20, "GB"}, {10240, 10, "MB"}, {}}, 3},
        {"MB", {{10ull << 20, 20, "TB"}, {10240, 10, "GB"}, {}, {}}, 2},
        {"GB", {{10240, 10, "TB"}, {}, {}, {}}, 1},
    };
    for (const auto& u : kUnits) {
        if (std::strcmp(u.unit, unit) != 0) continue;
        for (int i = 0; i < u.count; i++) {
            const Step& step = u.steps[i];
            if (value < step.threshold) continue;
            // Both shifts are on 64-bit numbers; the TB step from bytes shifts by 40, which a
            // 32-bit one could not hold.
            double x = static_cast<double>(value) / static_cast<double>(1ull << step.shift);
            if (value & ((1ull << step.shift) - 1)) x = (x * 100 + 0.5) / 100;
            Print(out, size, "%.2f%s", x, step.unit);
            return;
        }
        // The unit is known but the value is below its thresholds, so it is printed below in the
        // unit it came in. A unit outside the table gets there too.
        break;
    }
    if (value < 1000) {
        Print(out, size, "%d%s", static_cast<int>(value), unit);
        return;
    }
    // A listed unit has less than 10240 left here, so one separator is enough: 9999 gives 9,999.
    // The padding keeps zeros, as in 1,005.
    Print(out, size, "%" PRIu64 ",%03d%s", value / 1000, static_cast<int>(value % 1000), unit);
}

// The buffer must hold 64 bytes. The unit changes much later than in gui_size_to_text, which is
// why the numbers need grouping.
void gui_size_to_text_grouped(char* out, uint64_t bytes) {
    constexpr int kSize = 64;
    if (bytes == 0) {
        Print(out, kSize, "0MB");
        return;
    }
    // Whole KB, rounded down: anything from 1 to 1023 bytes shows as 0KB.
    const uint64_t kilo = bytes / 1024;
    if (kilo <= 100000) {
        Print(out, kSize, "%sKB", Grouped(kilo).c_str());
    } else if (kilo <= 100000000 && bytes < (1ull << 42)) {
        // Reached up to 100000000KB, so the largest figure in this unit is 97,656MB; the rest
        // below a whole MB is dropped.
        Print(out, kSize, "%sMB", Grouped(bytes >> 20).c_str());
    } else {
        const uint64_t giga = bytes >> 30;
        // Two decimals only below 1000GB and only when there is a remainder; exact or larger sizes
        // are grouped whole numbers.
        if (giga < 1000 && (bytes & ((1ull << 30) - 1)))
            Print(out, kSize, "%.2f%s", static_cast<double>(bytes) / (1ull << 30), "GB");
        else
            Print(out, kSize, "%sGB", Grouped(giga).c_str());
    }
}

void gui_bitrate_bps_to_text(char* out, int size, uint64_t bps) {
    if (bps == 0) {
        Print(out, size, "0bps");
        return;
    }
    // The units are powers of 1024. Gbps starts at 2 to the 30th, but Mbps only at ten of them
    // (0x9FFFFF is one less), so 5000000 shows as 4,882Kbps rather than as a coarse 4Mbps.
    if (bps > 0x3FFFFFFF) {
        const uint64_t giga = bps >> 30;
        if (giga < 1000 && (bps & ((1ull << 30) - 1)))
            Print(out, size, "%.2f%s", static_cast<double>(bps) / (1ull << 30), "Gbps");
        else
            Print(out, size, "%sGbps", Grouped(giga).c_str());
    } else if (bps > 0x9FFFFF) {
        Print(out, size, "%sMbps", Grouped(bps >> 20).c_str());
    } else if (bps > 1023) {
        Print(out, size, "%sKbps", Grouped(bps >> 10).c_str());
    } else {
        Print(out, size, "%sbps", Grouped(bps).c_str());
    }
}

int gui_bitrate_to_text(char* out, int size, uint32_t setting) {
    // The top bit marks a rate given as a number instead of a preset code. The number sits in 17
    // bits from bit 10 on: 0x80080000 gives 512. The result tells the two forms apart, 1 for a
    // number and 0 for a preset, even an unknown one.
    if (setting & 0x80000000u) {
        Print(out, size, "%d", static_cast<int>((setting >> 10) & 0x1ffff));
        return 1;
    }
    gui_option_text(g_bitrate_presets, BITRATE_PRESET_ROWS, static_cast<int>(setting), out, size);
    return 0;
}

void gui_numlist_to_text(int count, char* out, const uint16_t* numbers) {
    constexpr int kSize = 128;
    if (!out) return;
    out[0] = 0;
    std::string text;
    // Stored numbers count from 0 and shown ones from 1, with two spaces after each: {0, 4} gives
    // "1  5  ". A null list gives an empty text.
    for (int i = 0; numbers && i < count; i++) text += std::to_string(numbers[i] + 1) + "  ";
    Print(out, kSize, "%s", text.c_str());
}

int gui_task_of_word(uint32_t packed) {
    const uint32_t byte = packed & 0xff;
    if (byte) return static_cast<int>(byte);
    // The task byte holds the tasks 1..128; the six from 256 on cannot be in
    // it: a word without a task byte carries them as their own bit (8..13)
    // of its low half.
    const uint32_t high = packed & 0xff00;
    // Clearing the lowest set bit leaves 0 only if there was just one. So 0x0400 gives task 1024,
    // 0x0600 gives 0, and the limit shuts out bits 14 and 15, which no task uses.
    const bool oneTaskBit = high && (high & (high - 1)) == 0 && high <= 0x2000;
    return oneTaskBit ? static_cast<int>(high) : 0;
}

// The word holds the task in bits 0 to 7, the state in 8 to 15 and the percentage above.
// 0x00320101 is task 1 in state 1 at 50, shown as "task(state) 50%". The buffer must hold 128
// bytes.
void gui_task_status_text(char* out, uint32_t packed) {
    constexpr int kSize = 128;
    char task[kSize], state[kSize];
    const int code = gui_task_of_word(packed);
    gui_option_caption(g_task_table, TASK_ROWS, "typecfg", code, task, kSize);
    // Without a task, state and percentage mean nothing, so the task caption stands alone.
    if (code == 0) {
        Print(out, kSize, "%s", task);
        return;
    }
    // A task from 256 on takes the state byte's place: no state is told.
    const int stateCode = code > 0xff ? 0 : static_cast<int>((packed >> 8) & 0xff);
    gui_option_caption(g_task_state_table, TASK_STATE_ROWS, "typecfg", stateCode, state, kSize);
    const unsigned percent = packed >> 16;
    const bool rtl = gui_lang_is_rtl() != 0;
    // 0xffff means that there is no percentage, so it is left out rather than shown as 65535%.
    if (percent != 0xffff) {
        if (rtl)
            Print(out, kSize, "%u%% (%s)%s", percent, state, task);
        else
            Print(out, kSize, "%s(%s) %u%%", task, state, percent);
    } else if (rtl) {
        Print(out, kSize, "(%s)%s", state, task);
    } else {
        Print(out, kSize, "%s(%s)", task, state);
    }
}

// Only channels 1 to 16 are told, and runs are joined: bits 0, 1, 2 and 4 give "D1~D3 D5 ". The
// buffer must hold 128 bytes.
void gui_chanset_to_ranges(char* out, ChannelSet set) {
    constexpr int kSize = 128;
    if (!out) return;
    out[0] = 0;
    if (big_bit_empty(&set)) return;
    std::string text;
    for (int channel = 1; channel <= 16; channel++) {
        // Bits count from 0 and channels from 1. In the run search below, bit number last
        // therefore stands for the channel after last.
        if (!big_bit_check(&set, static_cast<uint32_t>(channel - 1))) continue;
        int last = channel;
        while (last < 16 && big_bit_check(&set, static_cast<uint32_t>(last))) last++;
        char run[32];
        if (last > channel)
            std::snprintf(run, sizeof run, "D%d~D%d ", channel, last);
        else
            std::snprintf(run, sizeof run, "D%d ", channel);
        text += run;
        // Goes on from the end of the run; otherwise its later channels would be listed again as
        // runs of their own.
        channel = last;
    }
    Print(out, kSize, "%s", text.c_str());
}

void gui_raid_max_size_text(char* out) {
    const uint32_t gb = AbilityWord(68);
    // The tenth is cut, not rounded: 1536 gives 1.5TB and 2047 gives 1.9TB. Before the ability
    // record exists the text is 0.0TB.
    Print(out, 16, "%u.%u%s", gb / 1024, (gb % 1024) * 10 / 1024, "TB");
}

// ---- dates and time --------------------------------------------------------

int gui_is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int gui_days_in_month(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Checked before the table is read; months count from 1, and another number returns -1.
    if (month < 1 || month > 12) return -1;
    return month == 2 && gui_is_leap_year(year) ? 29 : kDays[month - 1];
}

// Returns the length written. With a format other than 0, 1 or 2 it returns 0 and leaves the
// buffer as it was. The buffer must hold 32 bytes.
int gui_date_to_text(char* out, int year, int month, int day) {
    constexpr int kSize = 32;
    if (!out) return 0;
    switch (g_date_format) {
    case 0: Print(out, kSize, "%4d-%02d-%02d", year, month, day); break;
    case 1: Print(out, kSize, "%02d-%02d-%4d", month, day, year); break;
    case 2: Print(out, kSize, "%02d-%02d-%4d", day, month, year); break;
    default: return 0;
    }
    return static_cast<int>(std::strlen(out));
}

int gui_time64_to_text(char* out, int64_t seconds) {
    if (!out) return 0;
    out[0] = 0;
    const time_t t = static_cast<time_t>(seconds);
    struct tm tm {};
    // The seconds are split as UTC with no zone shift, so a caller wanting local time must add the
    // offset first.
    if (!gmtime_r(&t, &tm)) return 0;
    // Starts terminated because gui_date_to_text writes nothing for an unknown date format; the
    // time is then shown alone.
    char date[32] = "";
    gui_date_to_text(date, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    Print(out, 256, "%s %02d:%02d:%02d", date, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return static_cast<int>(std::strlen(out));
}

// Hours and minutes must both match a row; if none does, the previous index stays.
void gui_timezone_set_index(TimeCfg cfg) {
    for (const TimeZoneRow& row : g_timezone_table)
        if (row.hours == cfg.zone_code && row.minutes == cfg.zone_value) g_timezone_index = row.index;
}

int gui_timezone_convert(int to, int from, int32_t datetime[6]) {
    // The zones are table indexes, not hours. All checks come before the first write, so a refused
    // call leaves datetime unchanged.
    if (!datetime || to < 0 || to >= TIMEZONE_ROWS || from < 0 || from >= TIMEZONE_ROWS) return -1;
    struct tm tm {};
    // struct tm counts years from 1900 and months from 0, while the array holds them as people
    // write them; the way back undoes both.
    tm.tm_year = datetime[0] - 1900;
    tm.tm_mon = datetime[1] - 1;
    tm.tm_mday = datetime[2];
    tm.tm_hour = datetime[3];
    tm.tm_min = datetime[4];
    tm.tm_sec = datetime[5];
    // UTC both ways, so the shift does not depend on the process's own zone.
    time_t t = timegm(&tm);
    // The shift is the difference of the two offsets: from index 14 (0:00) to 27 (+8:00) it is 480
    // minutes, so 20:00 becomes 04:00. Going through seconds lets the day, month and year carry
    // over by themselves.
    t += static_cast<time_t>(ZoneMinutes(g_timezone_table[to]) - ZoneMinutes(g_timezone_table[from])) * 60;
    if (!gmtime_r(&t, &tm)) return -1;
    datetime[0] = tm.tm_year + 1900;
    datetime[1] = tm.tm_mon + 1;
    datetime[2] = tm.tm_mday;
    datetime[3] = tm.tm_hour;
    datetime[4] = tm.tm_min;
    datetime[5] = tm.tm_sec;
    return 0;
}

void gui_version_to_text(uint32_t build, uint32_t version, char* out) {
    // The version splits into 8, 8 and 16 bits: 0x04010005 gives V4.1.5. The build's three low
    // bytes are printed in decimal, so 0x18 shows as 24. The buffer must hold 1024 bytes.
    Print(out, 1024, "V%u.%u.%u, Build %02u%02u%02u", version >> 24, (version >> 16) & 0xff,
          version & 0xffff, (build >> 16) & 0xff, (build >> 8) & 0xff, build & 0xff);
}

// ---- addresses and checks --------------------------------------------------

void gui_ipv4_to_text(char* out, size_t size, uint32_t address) {
    if (!out || !size) return;
    // The lowest byte is the first number of the address. The shift binds tighter than the mask,
    // so no parentheses are needed.
    std::snprintf(out, size, "%u.%u.%u.%u", address & 0xFF, address >> 8 & 0xFF, address >> 16 & 0xFF, address >> 24);
}

std::string gui_ipv4_text(uint32_t address) {
    // Four three-digit numbers, three dots and the terminator make exactly 16.
    char text[16];
    gui_ipv4_to_text(text, sizeof text, address);
    return text;
}

std::string gui_trov_address_text(const TrovDeviceInfo& device) {
    constexpr int kGb28181 = 37;  // the protocol whose devices go by an id
    if (device.protocol != kGb28181) return gui_ipv4_text(device.ipv4);
    // strnlen keeps the read inside the id field when the id fills it without a terminator.
    return std::string(device.devid, strnlen(device.devid, sizeof device.devid)) + "(" + gui_ipv4_text(device.ipv4) + ")";
}

void gui_mac_to_text(char* out, const uint8_t mac[6], int size) {
    if (!mac) return;
    Print(out, size, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

void gui_text_to_mac(const char* text, uint8_t mac[6]) {
    if (!text || !mac) return;
    int digits = 0;
    // Stops after the 12 digits that fill six bytes and skips whatever is not a hex digit, so any
    // separator will do. A shorter text leaves the remaining bytes as they were.
    for (const char* p = text; *p && digits < 12; p++) {
        const int c = static_cast<unsigned char>(*p);
        if (!std::isxdigit(c)) continue;
        const int v = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        uint8_t& byte = mac[digits / 2];
        // The first digit of a pair sets the high half and clears the low one, and the second
        // fills the low half: "1a" goes from 0x10 to 0x1a.
        byte = digits % 2 ? static_cast<uint8_t>((byte & 0xf0) | v) : static_cast<uint8_t>(v << 4);
        digits++;
    }
}

int gui_email_addr_check(const char* text) {
    // An empty or null address passes, so a field that must be filled needs its own check.
    if (!text || !*text) return 1;
    const size_t length = std::strlen(text);
    if (text[0] == '@' || text[length - 1] == '@' || !std::strchr(text, '@')) return 0;
    for (const char* p = text; *p; p++) {
        // Made unsigned first, because the character tests are undefined for negative values other
        // than EOF, which bytes above 127 would be where char is signed.
        const int c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c) && c != '@' && c != '-' && c != '.' && c != '_') return 0;
    }
    return 1;
}

int gui_smtp_is_default_host(char* host) {
    if (!host || !*host) return 0;
    // Lowers the caller's own text in place, so host must be writable and stays in lower case
    // after the call.
    for (char* p = host; *p; p++) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return std::strcmp(host, kDefaultSmtpHost) == 0 ? 1 : 0;
}

int gui_ip_default_text(char* out) {
    if (!out) return -1;
    // Writes 8 bytes with the terminator, without asking for a size.
    std::strcpy(out, "0.0.0.0");
    return 0;
}

// An empty text counts as digits and a null one does not; a sign, a space or a point makes it
// fail.
int gui_str_is_digits(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; p++)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    return 1;
}

// ---- other look-ups --------------------------------------------------------

int gui_disk_index_by_no(const void* entries, int count, int number) {
    if (!entries) return -1;
    const uint8_t* bytes = static_cast<const uint8_t*>(entries);
    for (int i = 0; i < count; i++) {
        uint16_t low, high;
        std::memcpy(&low, bytes + i * 28, 2);
        std::memcpy(&high, bytes + i * 28 + 2, 2);
        // An entry is 28 bytes long and its number comes from its first two 16-bit words: 3 and 1
        // make 7. The result is the place in the list, not the number.
        if (low * 2 + high == number) return i;
    }
    return -1;
}

int gui_lang_charset_id(int language_id) {
    switch (language_id) {
    case 1: return 17;
    case 17: return 21;
    case 22: return 19;
    case 23: return 18;
    // Languages without a case of their own share this id.
    default: return 22;
    }
}

int gui_plate_province_enabled(void) {
    return sc_check_hw_class2() == 1 && g_vout_cfg.language == 2 ? 1 : 0;
}

int gui_ability_timed_snap(void) { return AbilityByte(100) & 1; }

int gui_ability_ipc_addtype_max(void) {
    // The count only holds if this flag bit is set; without it, or without an ability record, the
    // answer is 0.
    if (!(AbilityWord(1264) & 2)) return 0;
    uint16_t count = 0;  // a 16-bit count
    if (Ability()) std::memcpy(&count, Ability() + 1268, sizeof count);
    return count;
}

void gui_cfg_reload(int output) {
    gui_output_ctx_select(output);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    SetMouseSpeed(1, 0);
    // The same fixed pair just given to the live mouse goes into the record before it is stored,
    // so the speed that was loaded is not kept and the two agree.
    cfg.mouse_speed[0] = 1;
    cfg.mouse_speed[1] = 0;
    VoutCfgStore(cfg);
    gui_output_ctx_select(output);
}
