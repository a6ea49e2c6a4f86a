// Back-end calls of playing and its devices: nothing is recorded, so nothing
// plays and no picture can be taken; no USB device is attached.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_play_start(const PlayStartRequest* request, int32_t* handle) {
    SC_ROUTE(sc_play_start, request, handle);
    if (!request || !handle) return -1;
    *handle = 0;
    return -1;
}

int sc_play_start_instant(const PlayStartRequest* request) {
    SC_ROUTE(sc_play_start_instant, request);
    return -1;
}

int sc_play_stop(int32_t handle) {
    SC_ROUTE(sc_play_stop, handle);
    return -1;
}

int sc_play_get_time_range(uint32_t* begin, uint32_t* end) {
    SC_ROUTE(sc_play_get_time_range, begin, end);
    if (begin) *begin = 0;
    if (end) *end = 0;
    return -1;
}

int sc_play_snapshot(int32_t window, uint8_t* buffer, int32_t capacity, int32_t* size) {
    SC_ROUTE(sc_play_snapshot, window, buffer, capacity, size);
    if (size) *size = 0;
    return -1;
}

int sc_usbdev_query(uint8_t* reply, int32_t size) {
    SC_ROUTE(sc_usbdev_query, reply, size);
    if (reply && size > 0) ScReplyZeros(reply, static_cast<size_t>(size));
    return -1;
}
