// The records of a record-file search's results: the groups the found files
// fall into and one found file. Back-end formats: offsets are pinned below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_channels.h"

// One group of the found set.
struct ResultGroupInfo {
    int32_t first_item;  // 1-based number of the group's first item
    int32_t kind;        // record files: 0 a record-file span, 1 a day
    uint8_t unused0[4];
    uint32_t start;      // seconds since 1970
    uint32_t end;
    int32_t item_count;
    int32_t channel;     // 1-based
    uint8_t unused1[36];
};
static_assert(sizeof(ResultGroupInfo) == 64, "a group is 64 bytes");
static_assert(offsetof(ResultGroupInfo, start) == 12, "start at 12");
static_assert(offsetof(ResultGroupInfo, item_count) == 20, "item count at 20");
static_assert(offsetof(ResultGroupInfo, channel) == 24, "channel at 24");

enum {
    FILE_RECORD_SIZE = 232,
    FILE_RESULT_ENTRY_SIZE = 296,
};

// One found record file or picture.
struct FileRecord {
    int32_t kind;         // 0 and 2 record files, 1 picture, others pictures without viewer
    uint8_t unused0[4];
    int32_t pic_channel;  // pictures: 1-based
    uint8_t unused1[20];
    int64_t pic_time;     // pictures: capture time
    uint8_t unused2[28];
    uint32_t start;       // record files: seconds since 1970
    uint32_t end;
    uint8_t unused3[16];
    int32_t channel;      // record files: 1-based
    uint8_t unused4;
    char lock;            // record files: '0' unlocked, any other character locked
    uint8_t unused5[14];
    int64_t span_start;   // the small player's 64-bit span
    int64_t span_end;
    uint8_t unused6[104];
};
static_assert(sizeof(FileRecord) == FILE_RECORD_SIZE, "a file record is 232 bytes");
static_assert(offsetof(FileRecord, pic_channel) == 8, "picture channel at 8");
static_assert(offsetof(FileRecord, pic_time) == 32, "capture time at 32");
static_assert(offsetof(FileRecord, start) == 68, "start at 68");
static_assert(offsetof(FileRecord, end) == 72, "end at 72");
static_assert(offsetof(FileRecord, channel) == 92, "channel at 92");
static_assert(offsetof(FileRecord, lock) == 97, "lock character at 97");
static_assert(offsetof(FileRecord, span_start) == 112, "span start at 112");
static_assert(offsetof(FileRecord, span_end) == 120, "span end at 120");

// The back end's entry of one found item: a type word, then the file record
// at a place the type chooses (gui_file_entry_record).
struct FileResultEntry {
    int32_t type;
    uint8_t body[FILE_RESULT_ENTRY_SIZE - 4];
};
static_assert(sizeof(FileResultEntry) == FILE_RESULT_ENTRY_SIZE, "an entry is 296 bytes");

// Where an entry of type holds its file record: byte 64 for type 2, 24 for
// type 4, else 8.
inline size_t FileEntryRecordOffset(int32_t type) { return type == 2 ? 64 : type == 4 ? 24 : 8; }

// A face search (request type 1): 2,000 bytes.
struct FaceSearchRequest {
    ChannelSet channels;
    int32_t media;       // 0 video, 1 pictures, 2 all
    int32_t grouping;    // 4 gender, 5 age, 6 glasses, 7 coat colour, 8 bicycle, 9 backpack
    int32_t one;         // always 1
    int32_t start;       // seconds since 1970
    int32_t end;
    int32_t person[6];   // age, gender, glasses, coat colour, bicycle, backpack; 0 any
    uint8_t unused0[1920];
    int32_t carried;     // the condition's carried word
};
static_assert(sizeof(FaceSearchRequest) == 2000, "a face search is 2,000 bytes");
static_assert(offsetof(FaceSearchRequest, grouping) == 36, "grouping at 36");
static_assert(offsetof(FaceSearchRequest, start) == 44, "start at 44");
static_assert(offsetof(FaceSearchRequest, person) == 52, "person at 52");
static_assert(offsetof(FaceSearchRequest, carried) == 1996, "carried word at 1996");

// A plate search (request type 2): 2,016 bytes.
struct PlateSearchRequest {
    ChannelSet channels;
    int32_t media;
    int32_t grouping;    // 2 plate number, 3 vehicle type
    int32_t one;         // always 1
    int32_t start;
    int32_t end;
    uint8_t unused0[4];
    int32_t brand;       // 0 any
    char plate[32];      // UTF-8; empty: any
    uint8_t unused1[1920];
    int32_t carried;
};
static_assert(sizeof(PlateSearchRequest) == 2016, "a plate search is 2,016 bytes");
static_assert(offsetof(PlateSearchRequest, brand) == 56, "brand at 56");
static_assert(offsetof(PlateSearchRequest, plate) == 60, "plate number at 60");
static_assert(offsetof(PlateSearchRequest, carried) == 2012, "carried word at 2012");

// Where a face or plate group keeps its attributes (ResultGroupInfo bytes):
// faces the age, gender, glasses, coat colour, bicycle and backpack values
// at 24..44; plates the brand value at 28 and the plate number (32 bytes of
// text) at 32.
enum {
    GROUP_FACE_AGE = 24,
    GROUP_FACE_GENDER = 28,
    GROUP_FACE_GLASSES = 32,
    GROUP_FACE_COAT = 36,
    GROUP_FACE_BICYCLE = 40,
    GROUP_FACE_BACKPACK = 44,
    GROUP_PLATE_BRAND = 28,
    GROUP_PLATE_NUMBER = 32,
    GROUP_PLATE_NUMBER_SIZE = 32,
};
