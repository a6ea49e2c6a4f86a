// The time-bar maps. The back end reports one recorded span for the
// selected output and no record types or smart-search hits per slot: the
// slots inside that span are normal records.
#include "app/playback/playback_time_maps.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "app/kit/channel_set.h"
#include "app/kit/output_context.h"
#include "backend/sc_interface.h"
#include "outputs.h"
#include "window_attributes.h"

namespace {

constexpr int kTimeBar = 16447;
constexpr uint8_t kNormalRecord = 1;

// The span query a refresh hands the back end: 72 bytes.
struct SpanQuery {
    // The other fields take 40 of the 72 bytes, leaving 32 for the set: 256 bits, one for each
    // channel number a refresh accepts.
    ChannelSet channels;
    uint8_t unused0[12];
    uint32_t start;
    uint32_t end;
    int32_t record_type;  // 255 any
    uint8_t unused1[4];
    int32_t kind;         // 2
    uint8_t unused2[8];
};
static_assert(sizeof(SpanQuery) == 72, "a span query is 72 bytes");

// The length stays as it was, so callers set it themselves. Clearing the pointer makes a second
// call harmless.
void FreeMap(TimeBarMap* map) {
    delete[] map->buffer;
    map->buffer = nullptr;
}

// Both ends are inclusive. The 0..0 span of an empty map contains no real visible span, so the
// next refresh fills it.
bool Inside(const TimeBarMap& map, int64_t start, int64_t end) {
    return start >= map.span_start && end <= map.span_end;
}

// Marks the slots of the span that lie inside the recorded span.
void FillRecordTypes(uint8_t* bytes, int length, const SpanQuery& query) {
    uint32_t begin = 0, end = 0;
    // The range query names no output, so the current one has to be selected first.
    gui_output_ctx_select(g_CurOutput);
    if (sc_play_get_time_range(&begin, &end) != 0 || begin > end) return;
    const int64_t s0 = query.start, s1 = query.end;
    if (s1 <= s0 || length <= 0) return;
    for (int i = 0; i < length; i++) {
        // Multiplying before dividing keeps fractions of a second per slot. For 1000..1600 in 300
        // slots each covers 2 seconds; records from 1100 to 1200 mark slots 50 to 100, as slot 49
        // ends at 1100 and slot 101 starts at 1202.
        const int64_t from = s0 + (s1 - s0) * i / length;
        const int64_t to = s0 + (s1 - s0) * (i + 1) / length;
        if (to > begin && from <= end) bytes[i] = kNormalRecord;
    }
}

}  // namespace

void gui_playback_timemaps_alloc(int size) {
    for (TimeBarMap* map : {&g_playback_state.map_a, &g_playback_state.map_b}) {
        FreeMap(map);
        map->span_start = map->span_end = 0;
        map->length = size > 0 ? size : 0;
        if (map->length == 0) continue;
        map->buffer = new (std::nothrow) uint8_t[map->length]();
        // The length is already set although the buffer is null, which is why users of a map test
        // the buffer too.
        if (!map->buffer && map == &g_playback_state.map_a) return;
    }
}

void gui_playback_timemaps_alloc_for_bar(HWND page) {
    const HWND timebar = gui_sheet_ctrl(gui_playback_bar(page, PLAYBACK_BTBAR), kTimeBar);
    if (!gui_window_valid(timebar)) return;
    Rect client{};
    mg_GetClientRect(timebar, &client);
    // A time bar 800 pixels wide gives 2400 bytes. A bar without width leaves the existing maps
    // alone.
    const int size = 3 * (client.right - client.left);
    if (size > 0) gui_playback_timemaps_alloc(size);
}

void gui_playback_timemaps_free(void) {
    for (TimeBarMap* map : {&g_playback_state.map_a, &g_playback_state.map_b}) {
        FreeMap(map);
        map->length = 0;
    }
}

// The slice points into the map's own buffer and is valid only until the next alloc or free.
// Callers must preset both outputs, since a miss leaves them unchanged.
void gui_playback_timemap_span(int mapA, int64_t start, int64_t end, int* count, uint8_t** bytes) {
    const TimeBarMap& map = mapA ? g_playback_state.map_a : g_playback_state.map_b;
    if (!count || !bytes || !map.buffer || !Inside(map, start, end)) return;
    const int64_t width = map.span_end - map.span_start;
    if (width <= 0) return;
    // With 2400 bytes caching 7200 seconds, a span from 2400 to 4800 seconds into it starts at
    // byte 800 and takes 800 bytes.
    const int64_t first = (start - map.span_start) * map.length / width;
    int64_t n = (end - start) * map.length / width;
    if (first + n > map.length) n = map.length - first;
    *count = static_cast<int>(n);
    *bytes = map.buffer + first;
}

int gui_playback_timemap_refresh(const TimeBarRefresh* record, int64_t margin, int force, int* endReached) {
    if (!record) return -1;
    if (endReached) *endReached = 0;
    TimeBarMap& map = record->map_a ? g_playback_state.map_a : g_playback_state.map_b;
    if (map.length <= 0 || !map.buffer) return -1;
    // Only the time span is compared, not the channels, so a caller whose channels changed must
    // pass force.
    if (!force && Inside(map, record->start, record->end)) return 0;

    SpanQuery query{};
    int channels = 0;
    for (int32_t channel : record->channels) {
        if (channel <= 0 || channel > 256) continue;
        // Channel numbers are 1-based and bits 0-based: channel 1 sets bit 0, channel 256 bit 255.
        big_bit_set(&query.channels, static_cast<uint32_t>(channel - 1));
        channels++;
    }
    // A margin as long as the visible span caches three visible spans, one for each width of the
    // time bar in the buffer.
    query.start = static_cast<uint32_t>(record->start - margin);
    query.end = static_cast<uint32_t>(record->end + margin);
    query.record_type = 255;
    query.kind = 2;
    if (channels == 0) {
        // The zero span keeps later calls from taking the cleared map as cached.
        map.span_start = map.span_end = 0;
        std::memset(map.buffer, 0, static_cast<size_t>(map.length));
        return -1;
    }
    // Built beside the map, so a failed allocation leaves the old contents and span in place.
    uint8_t* types = new (std::nothrow) uint8_t[map.length]();
    uint8_t* hits = record->merge ? new (std::nothrow) uint8_t[map.length]() : nullptr;
    if (!types || (record->merge && !hits)) {
        delete[] types;
        delete[] hits;
        return -1;
    }
    // If the range query fails, the types stay zero and the span is still cached as empty.
    FillRecordTypes(types, map.length, query);
    // The smart-search hits would come with a copy of the page's search; the
    // back end reports none, so the hits stay empty.
    for (int i = 0; i < map.length; i++) map.buffer[i] = hits && hits[i] ? hits[i] : types[i];
    map.span_start = record->start - margin;
    map.span_end = record->end + margin;
    // A negative last_probe in map A counts as the end of the records. A map A refresh also flags
    // its first channel, channel 5 at index 4, for gui_playback_end_reached.
    if (g_playback_state.map_a.last_probe < 0) {
        if (endReached) *endReached = 1;
        map.first_probe = map.last_probe = 0;
        if (record->map_a) {
            const int first = record->channels[0];
            if (first >= 1 && first <= PLAYBACK_RULES) g_playback_state.end_of_records[first - 1] = 1;
        }
    }
    delete[] types;
    delete[] hits;
    return 0;
}

int gui_playback_speed_period(void) {
    // Indexed by speed_index: row 9, normal speed, gives 10 seconds, and each row above it doubles
    // that up to 2560. Halves are cut to whole seconds, and PLAY_SPEED_NONE gives 0.
    static constexpr int kPeriods[] = {2560, 2560, 1280, 640, 320, 160, 80, 40, 20, 10, 5, 2, 1};
    const int index = g_playback_state.speed_index;
    return index >= 0 && index < static_cast<int>(sizeof kPeriods / sizeof kPeriods[0]) ? kPeriods[index] : 0;
}

int gui_playback_end_reached(int chanIndex, int64_t time) {
    PlaybackState& s = g_playback_state;
    const int64_t last = s.map_a.last_probe;
    // Past the last record the answer is 1 for any channel index, and no flag is used up.
    if (time > last) return 1;
    if (chanIndex < 0 || chanIndex >= PLAYBACK_WINDOWS || !s.end_of_records[chanIndex]) return 0;
    // With a period of 80 and the last record at 1000, time 930 counts as the end, while 900 does
    // not and keeps the flag.
    if (last - time > gui_playback_speed_period()) return 0;
    // The flag is used up, so one end of records is reported here once.
    s.end_of_records[chanIndex] = 0;
    return 1;
}
