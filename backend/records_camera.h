// Camera, channel, encoding and intelligent-analysis records. The back end
// passes the inner layout of the size-only records through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_channels.h"
#include "backend/records_event.h"

// One zone of an area: 16-bit corners in the camera's reference
// coordinates; x2 == x1 or y2 == y1 is empty.
struct AreaZone {
    uint16_t x1, y1, x2, y2;
    uint8_t reserved[4];
};
static_assert(sizeof(AreaZone) == 12, "AreaZone is 12 bytes");

// One grid row: the first word holds one bit per column.
struct AreaGridRow {
    uint32_t columns;
    uint8_t reserved[8];
};

// Up to 4 zones or a 64-row grid; the capability record's mode says which.
union DetectArea {
    AreaZone zone[4];
    AreaGridRow row[64];
};
static_assert(sizeof(DetectArea) == 768, "DetectArea is 768 bytes");

typedef TimeSegment ArmingSchedule[SCHEDULE_DAYS][SCHEDULE_SPANS];
static_assert(sizeof(ArmingSchedule) == 224, "a schedule is 224 bytes");

// A camera's picture parameters are kept in sets: a day and a night set on
// devices that keep both, else set 0.
enum { IMAGE_SETS = 8 };
struct ImageColorSet {
    uint8_t brightness, contrast, hue, saturation;
};
struct ImageEnhanceSet {
    uint8_t sharpness, denoising, color_mode, defog_mode, defog_level;
    uint8_t reserved[3];
};
static_assert(sizeof(ImageColorSet) == 4 && sizeof(ImageEnhanceSet) == 8, "picture sets");

struct CameraChannelConfig {
    uint32_t picture_0;                // 0
    ImageColorSet color_sets[IMAGE_SETS];      // 4
    ImageEnhanceSet enhance_sets[IMAGE_SETS];  // 36
    uint8_t day_start_hour, day_start_min, day_end_hour, day_end_min;  // 100
    uint8_t picture_104[28];           // carried with the day period
    char name[32];                     // 132
    uint8_t picture_164[2];
    uint8_t rotate, mirror, wdr_mode, wdr_level;  // 166
    uint8_t picture_170;
    uint8_t daynight_mode;             // 171
    uint8_t picture_172;
    uint8_t sched_start_hour, sched_end_hour;     // 173
    uint8_t picture_175;
    uint8_t daynight_sensitivity, switch_time;    // 176
    uint8_t sched_start_min, sched_end_min, sched_start_sec, sched_end_sec;  // 178
    uint8_t alarm_status;              // 182
    uint8_t dnr_mode, dnr_normal_level, dnr_space_level, dnr_time_level;  // 183
    uint8_t picture_187;
    uint32_t exposure_time;            // 188: microseconds
    uint8_t picture_192[4];
    uint8_t osd_attrib, osd_name_on, osd_date_on, osd_week_on;  // 196
    uint8_t osd_date_type, osd_hour_type, osd_time_pos, osd_name_pos, osd_font_size;  // 200
    uint8_t picture_205[7];
    uint16_t osd_name_x, osd_name_y, osd_time_x, osd_time_y;  // 212: reference coordinates
    uint32_t vloss_enable;             // 220
    EventLinkage vloss_linkage;        // 224
    ArmingSchedule vloss_schedule;     // 296
    DetectArea motion_area;            // 520
    uint8_t motion_sensitivity;        // 1288: 1..6
    uint8_t motion_enable;             // 1289: non-zero armed
    uint8_t motion_1290[2];
    EventLinkage motion_linkage;       // 1292
    ArmingSchedule motion_schedule;    // 1364
    uint8_t motion_1588[4];
    ChannelSet motion_trigger;         // 1592
    DetectArea tamper_area;            // 1624
    uint16_t tamper_enable;            // 2392: non-zero armed
    uint16_t tamper_sensitivity;       // 2394: 1..3
    EventLinkage tamper_linkage;       // 2396
    ArmingSchedule tamper_schedule;    // 2468
    uint32_t privacy_enable;           // 2692: 1 masking on
    DetectArea privacy_area;           // 2696
};
static_assert(sizeof(CameraChannelConfig) == 3464, "CameraChannelConfig is 3,464 bytes");
static_assert(offsetof(CameraChannelConfig, rotate) == 166 && offsetof(CameraChannelConfig, daynight_mode) == 171 &&
                  offsetof(CameraChannelConfig, dnr_time_level) == 186 &&
                  offsetof(CameraChannelConfig, exposure_time) == 188 &&
                  offsetof(CameraChannelConfig, osd_font_size) == 204 &&
                  offsetof(CameraChannelConfig, osd_time_y) == 218 && offsetof(CameraChannelConfig, vloss_enable) == 220,
              "the picture part of CameraChannelConfig");

// Privacy capability of a camera. Each pair is two 16-bit values.
struct PrivacyMaskCaps {
    uint16_t word_0;
    uint16_t zone_count;               // 2
    uint32_t mode;                     // 4: 1 grid, else zones
    uint16_t ref_size[2];              // 8
    uint16_t grid_size[2];             // 12
    uint16_t max_coord[2];             // 16
    uint16_t step[2];                  // 20
    uint16_t min_zone[2];              // 24
};
static_assert(sizeof(PrivacyMaskCaps) == 28, "PrivacyMaskCaps is 28 bytes");

struct MotionAreaCaps {
    PrivacyMaskCaps caps;
    uint8_t reserved[4];
};
static_assert(sizeof(MotionAreaCaps) == 32, "MotionAreaCaps is 32 bytes");

struct IpcChannelParam {
    char address[64];                  // 0: or the GB/T 28181 device id
    uint16_t protocol;                 // 64
    uint8_t reserved_66[2];
    int32_t port;                      // 68
    char user[32];                     // 72
    char password[16];                 // 104
    uint8_t flag;                      // 120
    uint8_t channel;                   // 121
    uint8_t reserved_122[6];
    uint8_t add_type;                  // 128
    uint8_t reserved_129[431];
    uint8_t transport;                 // 560
    uint8_t reserved_561[31];
};
static_assert(sizeof(IpcChannelParam) == 592, "IpcChannelParam is 592 bytes");

// Records known to the sheets by size only.
// A protocol's defaults: the caller names the protocol, the back end
// answers its default user name and management port.
struct IpcProtoInfo {
    uint16_t protocol;                 // 0: in
    uint16_t port;                     // 2
    char user[32];                     // 4
    uint8_t reserved_36[20];
};
static_assert(sizeof(IpcProtoInfo) == 56, "IpcProtoInfo is 56 bytes");

// One custom camera protocol: a name, a main stream and an optional sub stream.
struct CustomProtoStream {
    char path[256];
    int32_t type;
    uint32_t port;
    uint8_t enabled;
    uint8_t transport;
    uint8_t reserved[2];
};
static_assert(sizeof(CustomProtoStream) == 268, "a custom protocol stream is 268 bytes");
struct CustomProtoCfg {
    char name[16];                     // 0
    CustomProtoStream main;            // 16
    CustomProtoStream sub;             // 284
    uint8_t reserved_552[128];
};
static_assert(sizeof(CustomProtoCfg) == 680, "CustomProtoCfg is 680 bytes");
enum { CUSTOM_PROTO_COUNT = 16, CUSTOM_PROTO_FIRST_ID = 128 };

// The protocols a camera may be added with: id and name; an empty name is a
// free entry.
struct IpcProtoEntry {
    int32_t id;
    char name[16];
};
enum { IPC_PROTO_LIST_SIZE = 48 };
struct IpcProtoList {
    IpcProtoEntry entry[IPC_PROTO_LIST_SIZE];
};
static_assert(sizeof(IpcProtoList) == 960, "IpcProtoList is 960 bytes");

// The recorder's GB/T 28181 SIP server settings.
struct SipServerCfg {
    char server_id[32];                // 0: at most 20 characters shown
    int32_t port;                      // 32
    char password[32];                 // 36: at most 31 characters
    int32_t heartbeat_period;          // 68: seconds
    int32_t heartbeat_count;           // 72
    uint32_t auto_add;                 // 76: cameras add themselves
};
static_assert(sizeof(SipServerCfg) == 80, "SipServerCfg is 80 bytes");

// One device the LAN search found.
struct TrovDeviceInfo {
    char serial[48];                   // 0
    uint8_t mac[6];                    // 48
    uint8_t reserved_54[2];
    int32_t port;                      // 56: management port
    uint32_t type_code;                // 60: named by sc_get_dev_type_name
    uint16_t channel_count;            // 64
    uint8_t reserved_66[2];
    char firmware[64];                 // 68
    uint16_t protocol;                 // 132: 37 GB/T 28181
    uint8_t custom_protocol;           // 134: 1 when protocol_name is the device's own
    uint8_t reserved_135;
    char type_name[32];                // 136
    char protocol_name[32];            // 168
    char name[64];                     // 200: empty: the type name is shown
    char devid[32];                    // 264: the GB/T 28181 device id
    int32_t activated;                 // 296: 1 activated, 0, 3 activating, 4 timed out, 7 twice
    uint32_t status;                   // 300: non-zero: a warning
    uint32_t ipv4;                     // 304: network order
    uint32_t mask;                     // 308: network order
};
static_assert(sizeof(TrovDeviceInfo) == 312, "TrovDeviceInfo is 312 bytes");
// The name the set-up wizard's pages give it.
using TrovDeviceRecord = TrovDeviceInfo;
enum { TROV_DEVICE_MAX = 256 };

// The network settings handed to a found device.
struct TrovNetParam {
    uint8_t mac[6];                    // 0: the device
    uint16_t protocol;                 // 6
    char address[64];                  // 8: dotted address, or the device id for protocol 37
    char mask[16];                     // 72
    int32_t port;                      // 88
    char password[16];                 // 92
};
static_assert(sizeof(TrovNetParam) == 108, "TrovNetParam is 108 bytes");

// Answers of the camera stores.
enum : int32_t {
    IPC_ERR_DEVID = 0x2001FF,          // a GB/T 28181 device id that is not 20 digits
    IPC_ERR_PORT = -8,                 // a port outside 1..65535
    IPC_ERR_ADDRESS = -7,              // an empty or malformed address
};
// One found device the recorder may activate; an entry with an empty MAC
// address is unused.
struct IpcActivateEntry {
    uint8_t mac[6];                    // 0
    uint16_t protocol;                 // 6
    char address[64];                  // 8: dotted address
};
static_assert(sizeof(IpcActivateEntry) == 72, "IpcActivateEntry is 72 bytes");
enum { IPC_ACTIVATE_ENTRIES = 256 };
struct IpcActivateList {
    IpcActivateEntry entry[IPC_ACTIVATE_ENTRIES];
};
static_assert(sizeof(IpcActivateList) == 18432, "IpcActivateList is 18,432 bytes");
// One encoder setting. bit_rate is a preset value (the bit-rate preset
// table's), or, with bit 31 set, a typed rate whose Kbps lie in bits 10..26.
struct StreamParams {
    uint8_t stream_type;               // 0: 1 video, 3 video and audio
    uint8_t reserved_1;
    uint8_t rate_type;                 // 2: 0 variable, 1 constant
    uint8_t quality;                   // 3: 0 best .. 5 worst
    int32_t bit_rate;                  // 4
    int32_t frame_rate;                // 8: 0 full rate
    uint8_t reserved_12[3];
    uint8_t video_encode;              // 15: 2 H.264, 10 H.265
    uint8_t reserved_16[8];
    int32_t resolution;                // 24
};
static_assert(sizeof(StreamParams) == 28, "StreamParams is 28 bytes");
enum : uint32_t { STREAM_RATE_TYPED = 0x80000000u, STREAM_RATE_SHIFT = 10, STREAM_RATE_MAX = 0x1FFFF };
enum : uint8_t { VIDEO_ENCODE_H264 = 2, VIDEO_ENCODE_H265 = 10 };

// A camera's encoder settings: the continuous recording stream, the event
// recording stream and the network (sub) stream.
struct EncodeCfg {
    StreamParams normal;               // 0
    uint8_t reserved_28[28];
    StreamParams event;                // 56
    StreamParams sub;                  // 84
};
static_assert(sizeof(EncodeCfg) == 112, "EncodeCfg is 112 bytes");

// What the enhanced mode of one codec allows.
struct CodecAbility {
    int32_t value[4];                  // the fourth non-zero: the quality is fixed while the mode is on
    uint32_t flags;                    // bit 0 constant rate allowed, bit 1 variable rate allowed
};
static_assert(sizeof(CodecAbility) == 20, "CodecAbility is 20 bytes");
enum : uint32_t { CODEC_CONST_RATE = 1u << 0, CODEC_VAR_RATE = 1u << 1 };
struct EncodeAbility {
    uint8_t enhanced;                  // 0: bit 0 H.264, bit 1 H.265 offer the enhanced mode
    uint8_t reserved_1[3];
    CodecAbility codec[2];             // 4: H.264, H.265
    uint8_t reserved_44[7356];
};
static_assert(sizeof(EncodeAbility) == 7400, "EncodeAbility is 7,400 bytes");

// What the bit-rate range is asked for (sc_get_bitrate_range's request).
struct BitrateRangeRequest {
    int32_t resolution;
    int32_t quality;
    int32_t frame_rate;
};

// A camera's picture capture: per kind (continuous, event) the picture
// (low byte the resolution, high byte the quality) and the interval in seconds.
struct CapturePicSetting {
    uint8_t resolution;
    uint8_t quality;                   // 80 high, 60 middle, 40 low
};
static_assert(sizeof(CapturePicSetting) == 2, "a capture picture setting is 16 bits");
struct CapturePicCfg {
    CapturePicSetting normal;          // 0
    uint8_t reserved_2[2];
    int32_t normal_interval;           // 4
    CapturePicSetting event;           // 8
    uint8_t reserved_10[2];
    int32_t event_interval;            // 12
};
static_assert(sizeof(CapturePicCfg) == 16, "CapturePicCfg is 16 bytes");
// How a channel's event recording stream follows the continuous one.
enum { ENCODE_STREAM_NONE, ENCODE_EVENT_FOLLOWS, ENCODE_NORMAL_FOLLOWS, ENCODE_INDEPENDENT };
// Which event fields may differ from the continuous ones (independent streams).
enum { ENCODE_EVENT_FLAGS = 7 };
struct EncodeEventFlags {
    int32_t flag[ENCODE_EVENT_FLAGS];  // stream type, resolution, rate type, quality, rate mode and limit, frame rate and range, video encode
};
struct StreamInfo { uint8_t data[96]; };
// What OSD a camera offers and where its texts may stand (word by word:
// app/camera/picture_osd.cpp).
struct OsdConfig { uint32_t word[24]; };
static_assert(sizeof(OsdConfig) == 96, "OsdConfig is 96 bytes");

// What a camera's picture supports: a parameter's entry says whether it is
// offered and its range.
struct ImageAbilityEntry {
    uint8_t supported;                 // 1: offered
    uint8_t max, min;
    uint8_t reserved[5];
};
enum { IMAGE_BRIGHTNESS, IMAGE_CONTRAST, IMAGE_SATURATION, IMAGE_SHARPNESS, IMAGE_HUE, IMAGE_DENOISING, IMAGE_DEFOG,
       IMAGE_PARAMS };
struct ImageAbility {
    ImageAbilityEntry param[IMAGE_PARAMS];  // 0
    uint32_t mirror_supported;         // 56: 1 offered
    uint32_t reserved_60;
    uint32_t rotate_supported;         // 64: 1 offered
    uint32_t reserved_68;
    ImageAbilityEntry wdr;             // 72
    uint32_t daynight_supported;       // 80: 1 offered
    uint32_t reserved_84;
    uint32_t dnr_supported;            // 88: 1 offered
    uint8_t reserved_92[8];
};
static_assert(sizeof(ImageAbility) == 100 && offsetof(ImageAbility, wdr) == 72 &&
                  offsetof(ImageAbility, dnr_supported) == 88,
              "ImageAbility is 100 bytes");
struct ZeroChanCfg { uint8_t data[116]; };
// One local alarm output: its name, hold delay (an index into the delay
// table, 7 held until cleared by hand), 12 bytes the menus keep as read, and
// its arming week.
struct AlarmOutRecord {
    char name[32];                     // 0
    uint32_t delay;                    // 32
    uint8_t reserved_36[12];
    TimeSegment schedule[SCHEDULE_DAYS][SCHEDULE_SPANS];  // 48
};
static_assert(sizeof(AlarmOutRecord) == 272, "an alarm output record is 272 bytes");
struct VcaChanAbility { uint8_t data[440]; };
struct SmdEventAbility { int32_t word[32]; };

// ---- smart event rule records ----------------------------------------------
// Coordinates are per-mille of the picture (0..1000).
struct VcaRulePoint {
    uint16_t x, y;
};
// The arming week, holiday row, linked actions, triggered channels and the
// six PTZ linkage arrays (96 cameras each) every rule record ends with.
enum { VCA_PTZ_ARRAYS = 6, VCA_PTZ_CAMERAS = 96 };
struct VcaArming {
    TimeSegment schedule[SCHEDULE_DAYS][SCHEDULE_SPANS];
    TimeSegment holidays[SCHEDULE_SPANS];
    EventLinkage linkage;
    ChannelSet trigger;
    uint8_t ptz[VCA_PTZ_ARRAYS][VCA_PTZ_CAMERAS];
};
static_assert(sizeof(VcaArming) == 936, "the arming block of a rule record is 936 bytes");

// One crossing line: point count, both ends, direction (0 both ways, 1 left
// to right, 2 right to left) and sensitivity.
struct VcaLineRecord {
    uint32_t count;
    VcaRulePoint a, b;
    uint32_t direction;
    uint8_t sensitivity;
    uint8_t reserved[3];
};
static_assert(sizeof(VcaLineRecord) == 20, "a line rule is 20 bytes");
struct VcaCrosslineCfg {
    uint32_t enable;                   // 0
    VcaLineRecord lines[8];            // 4
    uint8_t reserved_164[292];
    VcaArming arming;                  // 456
};
static_assert(sizeof(VcaCrosslineCfg) == 1392 && offsetof(VcaCrosslineCfg, arming) == 456,
              "the crossline record is 1392 bytes");

// One area rule: time, sensitivity, ratio, vertex count and 10 points.
struct VcaRegionRecord {
    uint16_t time;
    uint8_t sensitivity;
    uint8_t ratio;
    uint32_t count;
    VcaRulePoint points[10];
};
static_assert(sizeof(VcaRegionRecord) == 48, "a region rule is 48 bytes");
struct VcaRegionCfg {
    uint32_t enable;                   // 0
    VcaRegionRecord regions[8];        // 4
    uint8_t reserved_388[292];
    VcaArming arming;                  // 680
};
static_assert(sizeof(VcaRegionCfg) == 1616 && offsetof(VcaRegionCfg, arming) == 680,
              "a region record is 1616 bytes");

// Face detection, defocus and scene change share one shape.
struct VcaRuleCfg {
    uint32_t enable;                   // 0
    uint8_t sensitivity;               // 4
    uint8_t reserved_5[291];
    VcaArming arming;                  // 296
};
static_assert(sizeof(VcaRuleCfg) == 1232, "a face, defocus or scene record is 1232 bytes");
struct VcaAudioCfg {
    uint8_t input_exception;           // 0
    uint8_t rise_sensitivity;
    uint8_t rise_enable;
    uint8_t intensity;
    uint8_t drop_sensitivity;
    uint8_t drop_enable;               // 5
    uint8_t reserved_6[298];
    VcaArming arming;                  // 304
};
static_assert(sizeof(VcaAudioCfg) == 1240, "the audio exception record is 1240 bytes");
// The PIR record's holiday row stays empty: the second record holds it.
struct VcaPirCfg {
    uint32_t enable;                   // 0
    uint8_t reserved_4[260];
    VcaArming arming;                  // 264
};
static_assert(sizeof(VcaPirCfg) == 1200, "the PIR record is 1200 bytes");
struct VcaPirExtCfg {
    TimeSegment holidays[SCHEDULE_SPANS];
};
static_assert(sizeof(VcaPirExtCfg) == 32, "the PIR holiday record is 32 bytes");
struct VlprQuery { uint8_t data[28]; };

// ---- plate recognition -----------------------------------------------------
// One scene of the plate record: lane count, main line, province and four
// lanes (lane line, lane-region vertex count, 4 vertices), then its name. Up
// to the name it lies as the rule engine's plate scene does.
enum { VLPR_SCENES = 4, VLPR_LANES = 4, VLPR_LANE_VERTICES = 4, VLPR_NAME_BYTES = 32 };
struct VlprLaneRecord {
    VcaRulePoint a, b;
    uint32_t count;
    VcaRulePoint vertices[VLPR_LANE_VERTICES];
};
static_assert(sizeof(VlprLaneRecord) == 28, "a plate lane is 28 bytes");
struct VlprSceneRecord {
    uint8_t lanes;
    uint8_t reserved0;
    VcaRulePoint main_a, main_b;
    uint8_t province;
    uint8_t reserved1;
    VlprLaneRecord lane[VLPR_LANES];  // 12
    char name[VLPR_NAME_BYTES];       // 124
};
static_assert(sizeof(VlprSceneRecord) == 156 && offsetof(VlprSceneRecord, province) == 10 &&
                  offsetof(VlprSceneRecord, lane) == 12 && offsetof(VlprSceneRecord, name) == 124,
              "a plate scene is 156 bytes");

// An arming span of the other-plates class, with its flag byte.
struct VlprTimeSegment {
    uint8_t start_hour, start_minute, end_hour, end_minute, flag;
};
static_assert(sizeof(VlprTimeSegment) == 5, "a plate time span is 5 bytes");

// The arming of one plate class; the plate record keeps 48 cameras per PTZ
// linkage array.
enum { VLPR_PTZ_CAMERAS = 48 };
template <class Span>
struct VlprArmingOf {
    Span schedule[SCHEDULE_DAYS][SCHEDULE_SPANS];
    Span holidays[SCHEDULE_SPANS];
    EventLinkage linkage;
    ChannelSet trigger;
    uint8_t ptz[VCA_PTZ_ARRAYS][VLPR_PTZ_CAMERAS];
};
using VlprArmingOther = VlprArmingOf<VlprTimeSegment>;
using VlprArmingList = VlprArmingOf<TimeSegment>;
static_assert(sizeof(VlprArmingOther) == 712 && sizeof(VlprArmingList) == 648, "plate arming blocks");

enum { VLPR_ORDER_ITEMS = 50, VLPR_OVERLAY_TEXT = 48 };
struct VcaVlprCfg {
    uint8_t enable;
    uint8_t reserved0[3];
    VlprSceneRecord scenes[VLPR_SCENES];     // 4
    uint8_t overlay;                         // 628
    uint8_t order[VLPR_ORDER_ITEMS];         // 629: item codes, used entries first
    uint8_t reserved1;
    uint32_t font_color;                     // 680: red << 16 | green << 8 | blue
    uint32_t back_color;                     // 684
    char monitor_no[VLPR_OVERLAY_TEXT];      // 688
    char device_no[VLPR_OVERLAY_TEXT];       // 736
    char monitor_name[VLPR_OVERLAY_TEXT];    // 784
    uint8_t picture_mode;                    // 832: 0 quality, 1 size
    uint8_t picture_quality;                 // 833
    uint8_t reserved2[2];
    uint32_t picture_size;                   // 836
    VlprArmingOther other;                   // 840: class 2
    VlprArmingList lists[2];                 // 1552: class 0 black, class 1 white
    uint8_t reserved3[88];
};
static_assert(sizeof(VcaVlprCfg) == 2936 && offsetof(VcaVlprCfg, overlay) == 628 &&
                  offsetof(VcaVlprCfg, font_color) == 680 && offsetof(VcaVlprCfg, monitor_no) == 688 &&
                  offsetof(VcaVlprCfg, picture_size) == 836 && offsetof(VcaVlprCfg, other) == 840 &&
                  offsetof(VcaVlprCfg, lists) == 1552,
              "the plate record is 2,936 bytes");

// The plate list: up to 512 entries, the count beside it.
enum { VLPR_LIST_ENTRIES = 512, VLPR_PLATE_NO = 32 };
struct VlprListEntry {
    int32_t word;
    char plate[VLPR_PLATE_NO];
    int32_t type;  // 0 black, 1 white, 2 other
};
static_assert(sizeof(VlprListEntry) == 40, "a plate list entry is 40 bytes");
struct VlprList {
    VlprListEntry entries[VLPR_LIST_ENTRIES];
};
static_assert(sizeof(VlprList) == 20480, "the plate list is 20,480 bytes");
struct PtzState { uint32_t word[3]; };
// What a PTZ camera offers: its highest preset number, its patrol count and
// the key points a patrol holds; -1 where it offers none.
struct PtzAbility {
    int32_t preset_max;
    int32_t patrol_max;
    int32_t keypoint_max;
};
static_assert(sizeof(PtzAbility) == 12, "the PTZ ability record is 12 bytes");

enum { CHAN_RESOLUTION_SIZE = 40, DEV_TYPE_NAME_SIZE = 16, IPC_FILTER_SIZE = 128 };
enum { OPTION_LIST_LONG = 48, OPTION_LIST_SHORT = 16 };
