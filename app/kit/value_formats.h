// The application's value vocabulary: option tables, the colour and
// time-zone tables, bit-rate presets, task and log-type tables, and every
// shared formatter and parser. Formatters write into the caller's buffer
// of the stated size, cut the text to fit and always terminate it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/kit/channel_set.h"
#include "app_services.h"  // g_date_format
#include "backend/records_camera.h"
#include "backend/records_device.h"

// A row of an option table: the layout key (also the row's fixed text) and
// its value. Tables are searched by value; the first match wins.
struct OptionRow {
    char key[64];
    int32_t value;
};
static_assert(sizeof(OptionRow) == 68, "an option row is 68 bytes");

// The shared section of the option tables' captions.
inline constexpr char OPTION_CAPTION_SECTION[] = "typecfg";

struct ColorIndexRow {
    uint8_t red, green, blue, pad;
    int32_t index;
};
static_assert(sizeof(ColorIndexRow) == 8, "a colour row is 8 bytes");

struct TimeZoneRow {
    int16_t hours;     // negative west of UTC
    uint16_t minutes;  // always positive: -3:30 is -3, 30
    int32_t index;
};
static_assert(sizeof(TimeZoneRow) == 8, "a time-zone row is 8 bytes");

enum {
    COLOR_ROWS = 112,
    TIMEZONE_ROWS = 34,
    BITRATE_PRESET_ROWS = 30,
    TASK_ROWS = 15,
    TASK_STATE_ROWS = 7,
    INIT_MODE_ROWS = 3,
    LOGTYPE_ROWS = 5,
    PASSWD_STRENGTH_ROWS = 4,
    WARNING_EVENT_ROWS = 40,
};

extern const ColorIndexRow g_color_table[COLOR_ROWS];
extern const TimeZoneRow g_timezone_table[TIMEZONE_ROWS];
// Key = the rate in Kbps as text; the empty key has value 0.
extern const OptionRow g_bitrate_presets[BITRATE_PRESET_ROWS];
// Section "typecfg".
extern const OptionRow g_task_table[TASK_ROWS];
extern const OptionRow g_task_state_table[TASK_STATE_ROWS];
extern const OptionRow g_init_mode_table[INIT_MODE_ROWS];
// Section "systemmaintenance_sysinfo_log".
extern const OptionRow g_logtype_table[LOGTYPE_ROWS];
// Section "warnlistwin": the warning and exception event types, in the
// order the warning list and the event selection show them.
extern const OptionRow g_warning_event_table[WARNING_EVENT_ROWS];
// Section "commons": the password strength levels 0..3.
extern const OptionRow g_passwd_strength_table[PASSWD_STRENGTH_ROWS];

// The current time-zone index (row of the time-zone table), 27 at load.
extern int32_t g_timezone_index;

// ---- option texts ----------------------------------------------------------
// The key of the row with value: 0; else the unknown-value text, -1.
int gui_option_text(const OptionRow* table, int count, int value, char* out, int size);
// The layout caption of the row's key in section ("" without one): 0;
// else the unknown-value text, -1.
int gui_option_caption(const OptionRow* table, int count, const char* section, int value, char* out,
                       int size);
// "Unknown Type Value: <value>" ("<value> :Value Type Unknown" right to left).
void gui_option_unknown_text(int value, char* out, int size);
// The protocol's name from the back end: 0; else the unknown-value text, -1.
int gui_ipc_protocol_name(int protocol, char* out, int size);

// ---- colours ---------------------------------------------------------------
// Index of the first row with red << 16 | green << 8 | blue; -1 when none.
int gui_color_index_find(uint32_t rgb);
// red << 16 | green << 8 | blue of row index; -1 above 111.
int32_t gui_color_index_rgb(uint32_t index);

// ---- names -----------------------------------------------------------------
// The channel's camera name, or "<chan_ipc caption> <n>" ("IPCamera <n>"
// without the caption): 0; -1 for a null buffer or a channel below 1.
int gui_chan_name_get(int size, char* out, int channel);
// "D<n>" for a positive channel, "A<-n>" for a negative one (16 bytes);
// -1 for 0 or a null buffer.
int gui_chan_label(int channel, char* out);
// Name of local alarm input (kind 0) or output (kind 1) number.
void gui_alarmio_name(int kind, int number, char* out, int size);
// "<address>:<port><-n" (input) or "...->n" (output) of a camera's alarm.
void gui_ipc_alarmio_name(int kind, IpcChannelParam camera, int number, char* out, int size);
// When asked and the network bonds its ports: "bond0" into 16 bytes, 1;
// else 0.
int gui_bond_name_get(char* out, int asked);

// ---- sizes and rates -------------------------------------------------------
// value in unit "TB", "GB", "MB", "KB" or "B": large values move up a unit
// with two decimals, others are written with one thousands separator.
void gui_size_to_text(char* out, int size, uint64_t value, const char* unit);
// Byte count for the download window (64 bytes): KB, MB or GB with
// thousands separators.
void gui_size_to_text_grouped(char* out, uint64_t bytes);
void gui_bitrate_bps_to_text(char* out, int size, uint64_t bps);
// A custom setting (bit 31) as its rate, result 1; else the preset's text,
// result 0.
int gui_bitrate_to_text(char* out, int size, uint32_t setting);
// count numbers as "n+1  " each (128 bytes).
void gui_numlist_to_text(int count, char* out, const uint16_t* numbers);
// Task, state and percentage of a packed task state (128 bytes): byte 0
// the task, byte 1 the state, the high half the percentage (0xffff none).
void gui_task_status_text(char* out, uint32_t packed);
// The task code of a packed task state: its task byte (1..128), or, with
// that byte 0, a single bit of 256..8192 in the low half (that word has no
// state); 0 for none.
int gui_task_of_word(uint32_t packed);
// Runs of channels 1..16 as "D1~D3 D5 " (128 bytes); "" for an empty set.
void gui_chanset_to_ranges(char* out, ChannelSet set);
// The device's largest array size as "<n>.<d>TB" (16 bytes).
void gui_raid_max_size_text(char* out);

// ---- dates and time --------------------------------------------------------
// Non-zero for a Gregorian leap year.
int gui_is_leap_year(int year);
// Days of month 1..12 of the year; -1 for another month.
int gui_days_in_month(int month, int year);
// The date in g_date_format (out of 32 bytes); its length.
int gui_date_to_text(char* out, int year, int month, int day);
// UTC date and time of seconds since 1970 (256 bytes); its length.
int gui_time64_to_text(char* out, int64_t seconds);
// Sets g_timezone_index to the row whose offset equals the zone of cfg
// (hours at byte 24, minutes at byte 26); unchanged when none does.
void gui_timezone_set_index(TimeCfg cfg);
// Moves datetime (year, month, day, hour, minute, second) from zone row
// from to zone row to, in place; 0, -1 for a zone outside the table.
int gui_timezone_convert(int to, int from, int32_t datetime[6]);
// "V<a>.<b>.<c>, Build <yymmdd>" (1024 bytes).
void gui_version_to_text(uint32_t build, uint32_t version, char* out);

// ---- addresses and checks --------------------------------------------------
// An IPv4 address word (first octet in the low byte) as dotted text.
void gui_ipv4_to_text(char* out, size_t size, uint32_t address);
std::string gui_ipv4_text(uint32_t address);
// A found camera's address as its lists show it: a GB28181 device's id with
// its address in brackets, else the address.
std::string gui_trov_address_text(const TrovDeviceInfo& device);
void gui_mac_to_text(char* out, const uint8_t mac[6], int size);
// Pairs the first 12 hexadecimal digits of text into mac; other characters
// are skipped, bytes without digits stay as they were.
void gui_text_to_mac(const char* text, uint8_t mac[6]);
int gui_email_addr_check(const char* text);
// Lower-cases host in place; 1 when it is the e-mail page's default SMTP host.
int gui_smtp_is_default_host(char* host);
int gui_ip_default_text(char* out);
int gui_str_is_digits(const char* text);

// ---- other look-ups --------------------------------------------------------
// Index of the first 28-byte entry whose first word (u16 low, u16 high)
// gives low * 2 + high == number; -1 when none.
int gui_disk_index_by_no(const void* entries, int count, int number);
// The charset id of the UTF-8 conversion for a toolkit language id.
int gui_lang_charset_id(int language_id);
int gui_plate_province_enabled(void);
int gui_ability_timed_snap(void);
int gui_ability_ipc_addtype_max(void);
// Re-reads g_vout_cfg for the output and resets the mouse speed to (1, 0).
void gui_cfg_reload(int output);
