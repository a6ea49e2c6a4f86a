// Storage, recording, log and analysis records.
#pragma once

#include <cstdint>

#include "backend/records_log.h"

struct SmartInfo { uint8_t data[1108]; };

struct LogDetail {
    uint32_t word_0;
    uint32_t major_type;               // 4: 1 alarm, 2 exception, 3 operation, 4 information
    uint32_t minor_type;               // 8
    uint8_t reserved_12[40];
    uint32_t channel;                  // 52
    uint32_t word_56;
    uint32_t alarm_in;                 // 60
    uint32_t alarm_out;                // 64
    uint32_t word_68;
    uint32_t param_type;               // 72
    uint8_t rest[4392];                // time, user, host, disk, serial, firmware, model, text
};
static_assert(sizeof(LogDetail) == 4468, "LogDetail is 4,468 bytes");

struct LogItem { uint8_t data[1192]; };
struct RecordScheduleConfig { uint8_t data[504]; };
struct RecordHolidaySchedule { uint8_t data[68]; };
struct HolidayRecord { uint8_t data[72]; };
struct HolidayTable { HolidayRecord holiday[32]; };
struct DiskList { uint8_t data[3612]; };
struct EsataInfo { uint8_t data[652]; };
struct HdAesCfg {
    uint8_t enable;                    // "diskmode_aes_enable"
    uint8_t data[47];
};
struct BadSectorData { uint8_t data[16016]; };
struct BadSectorStatus { uint8_t data[848]; };
struct RaidVdInfo { uint8_t data[72]; };
struct RaidPdInfo { uint8_t data[112]; };
struct NetHdRemoveReply { uint8_t data[4096]; };
struct TrafficQuery { uint32_t word[6]; };

enum { TRAFFIC_INFO_MAX = 496, HEAT_INFO_MAX = 123932 };

static_assert(sizeof(HolidayTable) == 2304, "HolidayTable is 2,304 bytes");
static_assert(sizeof(HdAesCfg) == 48, "HdAesCfg is 48 bytes");
static_assert(sizeof(TrafficQuery) == 24, "TrafficQuery is 24 bytes");

// A download (backup) task as the download window lists it.
struct DownloadTask {
    uint32_t id;
    uint32_t state;     // 2 finished
    uint32_t channel;
    uint32_t progress;  // 0..100
    int64_t start;      // seconds since 1970
    int64_t end;
};
static_assert(sizeof(DownloadTask) == 32, "DownloadTask is 32 bytes");

enum { DOWNLOAD_STATE_FINISHED = 2 };
