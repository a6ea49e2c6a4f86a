// The records of playing and of searching recordings: the request to start
// playing that instant playback, the playback page and the small player hand
// to the back end, and the record-file search that the playback page keeps
// and embeds in a summary start. Both are back-end formats: every offset is
// pinned below. Only the fields a start names are set; the rest stays zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_channels.h"

enum {
    SEARCH_RULE_CHANNELS = 96,    // one smart-search rule slot per channel
    SEARCH_RULE_SLOT_SIZE = 976,
    PLAY_CHANNELS = 16,
    PLAY_FILE_RECORD_SIZE = 232,
    PLAY_PATH_SIZE = 128,
};

// The record-file search: the type-7 payload of a search request.
struct RecordSearchRequest {
    ChannelSet channels;
    uint32_t flags[8];       // a 256-bit set by bit number; bit 4 smart search
    int32_t file_kind;       // of the result page: 0 video, 1 pictures, 2 all
    int32_t grouping;        // of the result page: 0 by channel, 1 by time
    int32_t by_channel;      // 1 when grouped by channel
    uint32_t start;          // seconds since 1970, low 32 bits
    uint32_t end;            // 0x7FFFFFFF: the end of today
    int32_t record_type;     // 255 any
    int32_t default_condition;
    int32_t person[6];       // 0 any
    uint8_t unused0[4];
    int32_t vehicle_brand;   // 0 any
    char plate[32];
    char text[40];
    int32_t value_word;
    int32_t condition_word;  // the condition's word after its kind
    uint8_t unused1[8];
    int32_t rule_code[SEARCH_RULE_CHANNELS];  // per channel: 0 none, 1 line, 2 region, 3 whole picture, 4 grid
    uint8_t rule_slot[SEARCH_RULE_CHANNELS][SEARCH_RULE_SLOT_SIZE];
    uint8_t unused2[36];
};
static_assert(sizeof(RecordSearchRequest) == 94328, "a record search is 94,328 bytes");
static_assert(offsetof(RecordSearchRequest, flags) == 32, "flags at 32");
static_assert(offsetof(RecordSearchRequest, file_kind) == 64, "file kind at 64");
static_assert(offsetof(RecordSearchRequest, start) == 76, "start at 76");
static_assert(offsetof(RecordSearchRequest, record_type) == 84, "record type at 84");
static_assert(offsetof(RecordSearchRequest, default_condition) == 88, "default condition at 88");
static_assert(offsetof(RecordSearchRequest, person) == 92, "person attributes at 92");
static_assert(offsetof(RecordSearchRequest, vehicle_brand) == 120, "brand at 120");
static_assert(offsetof(RecordSearchRequest, plate) == 124, "plate at 124");
static_assert(offsetof(RecordSearchRequest, text) == 156, "text at 156");
static_assert(offsetof(RecordSearchRequest, value_word) == 196, "value word at 196");
static_assert(offsetof(RecordSearchRequest, condition_word) == 200, "condition word at 200");
static_assert(offsetof(RecordSearchRequest, rule_code) == 212, "rule codes at 212");
static_assert(offsetof(RecordSearchRequest, rule_slot) == 596, "rule slots at 596");

// Play types of a start request.
enum {
    PLAY_TYPE_INSTANT = 5,
    PLAY_TYPE_MULTI = 15,
    PLAY_TYPE_NORMAL = 21,
    PLAY_TYPE_SMALL_FILE = 22,
    PLAY_TYPE_SMALL_OBJECT = 23,
    PLAY_TYPE_SMALL_LOG = 24,
    PLAY_TYPE_SMALL_PATH = 25,
    PLAY_TYPE_SUMMARY = 26,
    PLAY_TYPE_SMALL_MOMENT = 27,
};

// The request to start playing. The body from offset 112 depends on the
// play type.
struct PlayStartRequest {
    uint32_t login_handle;    // of the output's user
    int32_t output;
    uint8_t main_output;      // see the play types' rules
    uint8_t enabled;          // 1
    uint8_t unused0[6];
    int32_t play_type;        // PLAY_TYPE_*
    int32_t given_count;      // normal: the parameters' channel count
    int32_t channel_count;    // normal: non-zero channels; multi: windows; instant: channels; others 1
    int32_t channels[PLAY_CHANNELS];
    uint8_t unused1[4];
    int32_t target[4];        // x, y, width, height on the output (UI resolution)
    union Body {
        // Normal and multi-channel: a flag per channel n at entry n - 1.
        struct Windows {
            int32_t channel_flags[PLAY_CHANNELS];
            uint8_t unused[192];
            union Times {
                struct Normal {
                    int64_t start;
                    uint8_t unused[4];
                    int32_t option;
                    int32_t record_type;
                } normal;
                struct Multi {
                    uint32_t zero;
                    uint32_t start;
                    uint32_t end;
                    uint8_t unused[4];
                    int32_t option;
                } multi;
            } times;
        } windows;
        // Instant playback and the small player's moments (23, 24, 27).
        struct Span {
            int64_t start;
            int64_t end;
        } span;
        uint8_t file_record[PLAY_FILE_RECORD_SIZE];  // small player type 22
        char path[PLAY_PATH_SIZE];                   // small player type 25
        struct Summary {
            int32_t channel;
            uint8_t unused0[4];
            int64_t start;
            int64_t end;
            int32_t search_type;  // 7: the record search that follows
            uint8_t unused1[4];
            RecordSearchRequest search;
        } summary;
    } body;
};
static_assert(sizeof(PlayStartRequest) == 94472, "a play request is 94,472 bytes");
static_assert(offsetof(PlayStartRequest, play_type) == 16, "play type at 16");
static_assert(offsetof(PlayStartRequest, given_count) == 20, "given count at 20");
static_assert(offsetof(PlayStartRequest, channel_count) == 24, "channel count at 24");
static_assert(offsetof(PlayStartRequest, channels) == 28, "channels at 28");
static_assert(offsetof(PlayStartRequest, target) == 96, "target at 96");
static_assert(offsetof(PlayStartRequest, body) == 112, "body at 112");
static_assert(offsetof(PlayStartRequest, body.windows.times.normal.start) == 368, "normal start at 368");
static_assert(offsetof(PlayStartRequest, body.windows.times.normal.option) == 380, "normal option at 380");
static_assert(offsetof(PlayStartRequest, body.windows.times.normal.record_type) == 384, "record type at 384");
static_assert(offsetof(PlayStartRequest, body.windows.times.multi.start) == 372, "multi start at 372");
static_assert(offsetof(PlayStartRequest, body.windows.times.multi.option) == 384, "multi option at 384");
static_assert(offsetof(PlayStartRequest, body.summary.start) == 120, "summary start at 120");
static_assert(offsetof(PlayStartRequest, body.summary.search_type) == 136, "summary search type at 136");
static_assert(offsetof(PlayStartRequest, body.summary.search) == 144, "summary search at 144");
