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
