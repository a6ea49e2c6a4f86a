// Records of the event pages that the camera configuration stores whole in
// each of its event blocks.
#pragma once

#include <cstdint>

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
