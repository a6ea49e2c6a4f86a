// Records of the maintenance pages: the channels', recordings' and alarm
// contacts' states, the device's health, the record plans' states and a
// disk's S.M.A.R.T. tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_channels.h"

struct ChannelStateInfo {
    uint32_t word_0;
    char name[32];                     // 4
    uint8_t connected;                 // 36
    uint8_t motion_enabled;
    uint8_t motion_on;
    uint8_t tamper_enabled;
    uint8_t tamper_on;                 // 40
    uint8_t videoloss_enabled;
    uint8_t videoloss_on;
    uint8_t flag;
    uint32_t word_44;
};
static_assert(sizeof(ChannelStateInfo) == 48 && offsetof(ChannelStateInfo, connected) == 36, "ChannelStateInfo");

struct ChannelRecordState {
    uint8_t recording;
    uint8_t byte_1;
    uint8_t stream_type;               // 1 main stream, 3 sub-stream
    uint8_t record_type;               // the record-type codes
    int32_t bitrate;                   // 4: as gui_bitrate_to_text reads it
    uint32_t word_8;
    uint32_t frame_rate;               // 12: 0 full frame rate
    uint8_t compress;                  // 16
    uint8_t redundant;                 // 0 no, 1 yes
    uint8_t reserved_18[6];
    uint64_t bytes;                    // 24: recorded so far, growing
};
static_assert(sizeof(ChannelRecordState) == 32 && offsetof(ChannelRecordState, bytes) == 24, "ChannelRecordState");

struct AlarmInStateInfo {
    char name[32];
    uint8_t contact_type;              // 0 normally open, 1 normally closed
    uint8_t enabled;
    uint8_t alarm_on;
    uint8_t reserved_35;
    ChannelSet channels;               // 36: the channels it triggers
};
static_assert(offsetof(AlarmInStateInfo, channels) == 36, "AlarmInStateInfo");

struct AlarmOutStateInfo {
    char name[32];
    uint8_t active;
    uint8_t reserved_33[3];
};
static_assert(sizeof(AlarmOutStateInfo) == 36, "AlarmOutStateInfo");

// Fan states: 1 low, 2 medium, 3 high, 4 no such fan.
enum { DEVICE_FANS = 4, FAN_ABSENT = 4 };
struct DeviceStateInfo {
    int32_t cpu_usage;                 // percent
    int32_t memory_usage;              // percent
    int32_t fan[DEVICE_FANS];
    int32_t cpu_temp;                  // degrees Celsius
    int32_t dev_temp;
};
static_assert(sizeof(DeviceStateInfo) == 32, "DeviceStateInfo");

// A channel's record plan: its state (0 no plan, 1 released, 3 not released)
// and when the latest plan came (seconds since 1970, 0 never).
enum { PLAN_NONE = 0, PLAN_RELEASED = 1, PLAN_UNRELEASED = 3 };
struct PlanStateInfo {
    int32_t state;
    uint32_t latest_time;
};
// The plan state of each day of a month, day d at index d - 1.
struct PlanDayStates {
    int32_t day[31];
};

// A disk's S.M.A.R.T. tables as the drive keeps them: 30 attribute entries
// and 30 threshold entries, threshold i belonging to attribute i.
enum { SMART_ATTRIBUTES = 30 };
struct SmartAttribute {
    uint8_t id;                        // 0: an empty entry
    uint8_t flags[2];                  // least significant byte first
    uint8_t value;
    uint8_t worst;
    uint8_t raw[6];                    // least significant byte first
    uint8_t reserved;
};
struct SmartThreshold {
    uint8_t id;
    uint8_t threshold;
    uint8_t reserved[10];
};
struct SmartData {
    uint8_t revision[2];
    SmartAttribute attr[SMART_ATTRIBUTES];
    uint8_t rest[150];
    uint8_t threshold_revision[2];
    SmartThreshold threshold[SMART_ATTRIBUTES];
    uint8_t threshold_rest[150];
};
static_assert(sizeof(SmartAttribute) == 12 && sizeof(SmartThreshold) == 12 && sizeof(SmartData) == 1024,
              "SmartData is two 512-byte tables");
// A disk's health figures: its temperature, the drive's own verdict (0
// passed, 1 failed), its power-on hours and the overall verdict (0 good,
// 1 watch, 2 bad).
struct SmartHealth {
    int32_t temperature;
    int32_t assessment;
    uint32_t power_on_hours;
    int32_t overall;
};
// The head of SmartInfo: the running self-test's progress and state
// (0 passed ... 15 running, 255 never run).
enum { SMART_INFO_PROGRESS = 0, SMART_INFO_STATUS = 2, SMART_STATUS_RUNNING = 15 };
