// Records of the event pages that the camera configuration stores whole in
// each of its event blocks.
#pragma once

#include <cstdint>

#include "backend/records_channels.h"

// The actions linked to one event: a flag word, then the alarm outputs and
// the channels to trigger.
struct EventLinkage {
    uint32_t flags;
    uint8_t targets[68];
};
static_assert(sizeof(EventLinkage) == 72, "an event linkage is 72 bytes");

// One arming time span.
struct TimeSegment {
    uint8_t start_hour, start_minute, end_hour, end_minute;
};
static_assert(sizeof(TimeSegment) == 4, "a time segment is 4 bytes");

// An arming schedule: 7 days, Monday first, of 8 spans.
enum { SCHEDULE_DAYS = 7, SCHEDULE_SPANS = 8 };

// One local alarm input: its name, contact type (0 normally open, 1
// normally closed), arming switch, linked actions, the channels it
// triggers, nine blocks of 96 bytes (six hold its PTZ linkage) and its
// arming week.
struct AlarmInRecord {
    char name[32];                     // 0
    uint8_t type;                      // 32
    uint8_t armed;                     // 33
    uint8_t reserved_34[2];
    EventLinkage linkage;              // 36
    ChannelSet trigger;                // 108
    uint8_t ptz[9][96];                // 140
    TimeSegment schedule[SCHEDULE_DAYS][SCHEDULE_SPANS];  // 1004
    uint8_t reserved_1228[12];
};
static_assert(sizeof(AlarmInRecord) == 1240, "an alarm input record is 1240 bytes");

// The back end's answer for one alarm input: a header, then the record.
struct AlarmInReply {
    int32_t number;                    // 1-based, as asked
    uint8_t reserved_4[12];
    AlarmInRecord record;              // 16
};
static_assert(sizeof(AlarmInReply) == 1256, "an alarm input answer is 1256 bytes");

// The holiday row of an alarm input or output: a header, then 8 spans.
struct AlarmHolidayReply {
    int32_t number;                    // 1-based, as asked
    uint8_t reserved_4[4];
    TimeSegment spans[SCHEDULE_SPANS]; // 8
    uint8_t reserved_40[4];
};
static_assert(sizeof(AlarmHolidayReply) == 44, "a holiday answer is 44 bytes");

// What one exception sets off: flags (EXCEPTION_LINK_*), the local alarm
// outputs (bit i: output i + 1) and 64 bytes stored as zero.
enum : uint32_t {
    EXCEPTION_LINK_AUDIO = 1u << 1,
    EXCEPTION_LINK_CENTER = 1u << 2,
    EXCEPTION_LINK_OUTPUTS = 1u << 3,
    EXCEPTION_LINK_EMAIL = 1u << 4,
};
struct ExceptionLink {
    uint32_t flags;
    uint32_t outputs;
    uint8_t reserved_8[64];
};
static_assert(sizeof(ExceptionLink) == 72, "an exception linkage is 72 bytes");

// The exception configuration: exception types 1..43 in order.
enum { EXCEPTION_TYPES = 43 };
struct ExceptionCfg {
    uint8_t header[8];
    ExceptionLink link[EXCEPTION_TYPES];
};
static_assert(sizeof(ExceptionCfg) == 3104, "the exception configuration is 3104 bytes");

// Which event types the alarm and exception list shows: one byte per event
// value 0..63, 0 shown.
enum { EVENT_SELECT_COUNT = 64 };
struct EventSelectCfg {
    uint8_t header[8];
    uint8_t hidden[EVENT_SELECT_COUNT];
};
static_assert(sizeof(EventSelectCfg) == 72, "the event selection is 72 bytes");
