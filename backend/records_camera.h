// Camera, channel, encoding and intelligent-analysis records. The back end
// passes the inner layout of the size-only records through unchanged.
#pragma once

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

struct CameraChannelConfig {
    uint8_t picture_0[100];            // picture and OSD part (0-219)
    uint8_t day_start_hour, day_start_minute, day_end_hour, day_end_minute;  // 100
    uint8_t picture_104[28];
    char name[32];                     // 132
    uint8_t picture_164[56];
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
    uint8_t tamper_2392[4];
    EventLinkage tamper_linkage;       // 2396
    ArmingSchedule tamper_schedule;    // 2468
    uint8_t tamper_2692[4];
    DetectArea privacy_area;           // 2696
};
static_assert(sizeof(CameraChannelConfig) == 3464, "CameraChannelConfig is 3,464 bytes");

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
struct IpcProtoInfo { uint8_t data[56]; };
struct CustomProtoCfg { uint8_t data[680]; };
enum { CUSTOM_PROTO_COUNT = 16 };
struct IpcActivateList { uint8_t data[18432]; };
struct EncodeCfg { uint8_t data[112]; };
struct EncodeAbility { uint8_t data[7400]; };
struct StreamInfo { uint8_t data[96]; };
struct OsdConfig { uint32_t word[24]; };
struct ZeroChanCfg { uint8_t data[116]; };
struct AlarmOutRecord { uint8_t data[272]; };
struct VcaChanAbility { uint8_t data[440]; };
struct SmdEventAbility { int32_t word[32]; };
struct VcaCrosslineCfg { uint8_t data[1392]; };
struct VcaRegionCfg { uint8_t data[1616]; };
struct VcaVlprCfg { uint8_t data[2936]; };
// Face detection, defocus and scene change share one size.
struct VcaRuleCfg { uint8_t data[1232]; };
struct VcaAudioCfg { uint8_t data[1240]; };
struct VcaPirCfg { uint8_t data[1200]; };
struct VcaPirExtCfg { uint8_t data[32]; };
struct VlprQuery { uint8_t data[28]; };
struct VlprList { uint8_t data[20480]; };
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
