// Back-end calls of the smart analysis pages: no statistics, no heat map.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_gui_storage_read_traffic_info(const TrafficQuery* query, void* dest, int32_t* count,
                                     int32_t length) {
    // Routing comes before the null check, so a table that is set also receives null pointers.
    SC_ROUTE(sc_gui_storage_read_traffic_info, query, dest, count, length);
    if (!query || !dest || !count) {
        std::printf("exist null pointer!\n");
        return -1;
    }
    // The clamp precedes the cast because a negative length would become a huge size_t: -1 gives
    // 0, and 1000 gives 496, room for 31 entries.
    const int32_t n = length < 0 ? 0 : length < TRAFFIC_INFO_MAX ? length : TRAFFIC_INFO_MAX;
    ScReplyZeros(dest, static_cast<size_t>(n));
    *count = 0;
    return -1;
}

// Without a table, dest must not be null yet is left as it was; only the count is zeroed.
int sc_gui_storage_read_has_info(const void* query, void* dest, int32_t* count, int32_t length) {
    SC_ROUTE(sc_gui_storage_read_has_info, query, dest, count, length);
    if (!query || !dest || !count) {
        std::printf("exist null pointer!\n");
        return -1;
    }
    *count = 0;
    return -1;
}

int sc_export_heat_pic(uint8_t** picture, int32_t length) {
    SC_ROUTE(sc_export_heat_pic, picture, length);
    return -1;  // nothing kept
}
