// Records describing the device as a whole, its outputs, its time and the
// live-view layout. Interface formats shared with every sheet.
#pragma once

#include <cstdint>

struct DeviceInfo {
    char name[32];             // 0
    uint8_t reserved_32[4];
    char model[64];            // 36
    char serial[48];           // 100
    uint32_t version;          // 148: byte 3 major, byte 2 minor, low 16 bits revision
    uint8_t reserved_152[4];
    uint32_t build_date;       // 156: bytes 2, 1, 0 year, month, day
    uint8_t reserved_160[32];
};
static_assert(sizeof(DeviceInfo) == 192, "DeviceInfo is 192 bytes");

// One output's display record inside VoutCfg.
struct VoutDisplayRecord {
    uint8_t video_standard;    // 1 NTSC, else PAL
    uint8_t data[31];
};
// One output's resolution record inside VoutCfg.
struct VoutResolutionRecord {
    uint32_t code;             // a resolution code of the resolution lists
    uint8_t data[12];
};

struct VoutCfg {
    uint32_t operation_passwd;         // 0: non-zero asks a login for every operation
    int32_t language;                  // 4
    char device_name[32];              // 8
    int32_t device_number;             // 40
    VoutDisplayRecord display[4];      // 44
    VoutResolutionRecord resolution[4];// 172
    uint8_t reserved_236[16];
    int32_t dst_bias;                  // 252: daylight-saving bias in minutes
    uint8_t daylight_saving[16];       // 256: on, automatic, start and end month, week, weekday, hour
    uint8_t reserved_272[4];
    uint16_t mouse_speed[2];           // 276
    uint8_t date_format;               // 280: 0 Y-M-D, 1 and 2 day/month orders, year last
    uint8_t exception_display;         // 281
    uint8_t reserved_282;
    uint8_t encode_mode;               // 283: 0 smooth, 1 real time
    uint8_t reserved_284[2];
    uint8_t menu_transparency;         // 286
    uint8_t reserved_287[5];
};
static_assert(sizeof(VoutCfg) == 292, "VoutCfg is 292 bytes");

struct GuiCfg {
    uint32_t startup_wizard;   // 1: run the set-up wizard at start-up
    uint32_t word_1;
    uint32_t homologous_output;// compared by the display settings save
    uint32_t word_3[3];
};
static_assert(sizeof(GuiCfg) == 24, "GuiCfg is 24 bytes");

struct TimeCfg {
    int32_t year, month, day, hour, minute, second;
    int16_t zone_code;         // 24
    uint8_t zone_value;        // 26: from the time-zone table
    uint8_t reserved_27;
};
static_assert(sizeof(TimeCfg) == 28, "TimeCfg is 28 bytes");

enum { PREVIEW_LAYOUTS = 16, PREVIEW_LAYOUT_WINDOWS = 64 };

// The live-view layout of one output: the channel shown in each window of
// each layout (0 none). Layout 0 is the one-window view, 1 the four-window.
struct PreviewCfg {
    uint8_t header[8];
    uint8_t layout[PREVIEW_LAYOUTS][PREVIEW_LAYOUT_WINDOWS];
};
static_assert(sizeof(PreviewCfg) == 1032, "PreviewCfg is 1,032 bytes");

// The serial port's settings. The RS-232 page edits the first six bytes;
// the rest belongs to the back end and goes back as it was read.
struct Rs232Cfg {
    uint8_t baud;          // index into the baud-rate table (0 = 50 .. 14 = 115200)
    uint8_t data_bits;     // 0..3: 5..8 bits
    uint8_t stop_bits;     // 0: 1, 1: 2 stop bits
    uint8_t parity;        // 0 none, 1 odd, 2 even
    uint8_t flow_control;  // 0 none, 1 software, 2 hardware
    uint8_t usage;         // 1 parameter console, 2 transparent channel
    uint8_t reserved_6[26];
};
static_assert(sizeof(Rs232Cfg) == 32, "Rs232Cfg is 32 bytes");
