// The records of the log pages: the search condition, the result words the
// search writes, the cursor handed to every entry fetch and one entry.
#pragma once

#include <cstddef>
#include <cstdint>

// The three result words of a search; the third is the number of entries.
struct LogSearchResult {
    int32_t word[3];
};

enum { LOG_SEARCH_COND_READ = 4096 };
enum { LOG_MAJOR_GROUPS = 4, LOG_MINOR_WORDS = 256 };
enum : uint32_t { LOG_ALL_TYPES = 0xFFFF };

// What a search asks for: per major type (alarm, exception, operation,
// information) its chosen minor codes from the first word on, 0 ending
// them; LOG_ALL_TYPES in the first word asks for every minor type of it.
struct LogSearchCond {
    uint32_t minor[LOG_MAJOR_GROUPS][LOG_MINOR_WORDS];  // 0
    int64_t start;                                      // 4,096: seconds since 1970
    int64_t end;                                        // 4,104
    uint32_t word_4112;                                 // always 0
    uint32_t max_entries;                               // 4,116
    LogSearchResult* result;                            // 4,120; pointer-sized
};
static_assert(offsetof(LogSearchCond, start) == LOG_SEARCH_COND_READ, "the minor codes fill the first 4,096 bytes");
static_assert(offsetof(LogSearchCond, max_entries) == 4116, "the maximum at 4,116");
static_assert(offsetof(LogSearchCond, result) == 4120, "result pointer at 4,120");
static_assert(sizeof(LogSearchCond) == 4120 + sizeof(void*), "nothing after the pointer");

// The cursor of the entry fetches: which entry of the last search's result
// the next fetch returns (0-based). The rest is the back end's.
struct LogItem {
    int32_t index;
    uint8_t data[1188];
};
static_assert(sizeof(LogItem) == 1192, "LogItem is 1,192 bytes");

enum { LOG_USER_SIZE = 16, LOG_TEXT_SIZE = 4392 };

// One log entry.
struct LogDetail {
    uint32_t time;                     // 0: seconds since 1970 (UTC)
    uint32_t major_type;               // 4: 1 alarm, 2 exception, 3 operation, 4 information
    uint32_t minor_type;               // 8
    char local_user[LOG_USER_SIZE];    // 12
    char remote_user[LOG_USER_SIZE];   // 28
    int32_t remote;                    // 44: non-zero from a remote client
    uint32_t param_type;               // 48: what an operation changed
    int32_t channel;                   // 52: camera (0 none), voice channel or transfer type
    int32_t disk;                      // 56
    uint32_t alarm_in;                 // 60: bits 0-7 the input, 8 and up the IP camera (0 local)
    uint32_t alarm_out;                // 64: as alarm_in
    int32_t has_text;                  // 68
    uint32_t detail_code;              // 72
    char text[LOG_TEXT_SIZE];          // 76
};
static_assert(sizeof(LogDetail) == 4468, "LogDetail is 4,468 bytes");
static_assert(offsetof(LogDetail, channel) == 52 && offsetof(LogDetail, alarm_in) == 60 &&
                  offsetof(LogDetail, alarm_out) == 64 && offsetof(LogDetail, detail_code) == 72,
              "the words the back end names keep their places");
