// Storage, recording, log and analysis records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_channels.h"

#include "backend/records_log.h"

struct SmartInfo { uint8_t data[1108]; };

// ---- record and capture schedules -------------------------------------------
enum { RECORD_DAYS = 7, RECORD_SPANS = 8 };

// One span of a day: empty when its start is not before its end; type is a
// record type (0 time, 1 motion, 2 alarm, 3 motion or alarm, 4 motion and
// alarm, 9 event).
struct RecordSpan {
    uint8_t start_hour, start_min, end_hour, end_min;
    uint8_t type;
    uint8_t reserved[3];
};
static_assert(sizeof(RecordSpan) == 8, "a span is 8 bytes");

// A day of a record schedule: all day of one type, or its spans.
struct RecordDayHeader {
    uint16_t all_day;
    uint8_t all_day_type;
    uint8_t reserved;
};
static_assert(sizeof(RecordDayHeader) == 4, "a day header is 4 bytes");

// A channel's record configuration.
struct RecordScheduleConfig {
    int32_t enable;                               // 0 or 1
    RecordDayHeader day[RECORD_DAYS];             // 4: Monday..Sunday
    RecordSpan span[RECORD_DAYS][RECORD_SPANS];   // 32
    uint32_t post_record;                         // 480: choice 0..6 (5 s .. 600 s)
    uint32_t pre_record;                          // 484: choice 0..7 (0 s .. as long as possible)
    uint32_t expire_days;                         // 488: 0 never
    uint8_t byte_492;
    uint8_t redundant;                            // 493
    uint8_t audio;                                // 494
    uint8_t unused_495[4];
    uint8_t stream;                               // 499: 0 main, 1 sub
    uint8_t unused_500[4];
};
static_assert(sizeof(RecordScheduleConfig) == 504, "RecordScheduleConfig is 504 bytes");
static_assert(offsetof(RecordScheduleConfig, span) == 32 && offsetof(RecordScheduleConfig, post_record) == 480,
              "spans, then the advanced parameters");
static_assert(offsetof(RecordScheduleConfig, audio) == 494 && offsetof(RecordScheduleConfig, stream) == 499,
              "audio and stream bytes");

// The holiday row the back end keeps beside a channel's record configuration.
struct RecordHolidaySchedule {
    RecordDayHeader header;
    RecordSpan span[RECORD_SPANS];
};
static_assert(sizeof(RecordHolidaySchedule) == 68, "RecordHolidaySchedule is 68 bytes");

struct CaptureDayHeader {
    uint8_t all_day;
    uint8_t all_day_type;
    uint8_t reserved[2];
};
static_assert(sizeof(CaptureDayHeader) == 4, "a capture day header is 4 bytes");

// A channel's capture schedule, its holiday row included.
struct CaptureScheduleConfig {
    uint8_t enable;                               // 0 or 1
    uint8_t reserved[3];
    CaptureDayHeader day[RECORD_DAYS];            // 4
    RecordSpan span[RECORD_DAYS][RECORD_SPANS];   // 32
    CaptureDayHeader holiday;                     // 480
    RecordSpan holiday_span[RECORD_SPANS];        // 484
};
static_assert(sizeof(CaptureScheduleConfig) == 548, "CaptureScheduleConfig is 548 bytes");
static_assert(offsetof(CaptureScheduleConfig, holiday) == 480, "the holiday row after the week");

// ---- holidays ----------------------------------------------------------------
enum { HOLIDAY_COUNT = 32, HOLIDAY_NAME_SIZE = 32 };
enum { HOLIDAY_BY_MONTH = 1, HOLIDAY_BY_WEEK = 2, HOLIDAY_BY_DATE = 3 };

// One holiday slot. Months count from 0 (January); weeks of a month 1..4, 5
// the last; weekdays 0 (Sunday) .. 6.
struct HolidayRecord {
    uint8_t state;                                // not 0: on
    uint8_t mode;                                 // HOLIDAY_BY_...; others: none
    uint8_t mon_start_month, mon_start_day;       // 2
    uint8_t mon_end_month, mon_end_day;
    uint8_t week_start_month, week_start_week, week_start_weekday;  // 6
    uint8_t week_end_month, week_end_week, week_end_weekday;
    uint16_t date_start_year;                     // 12
    uint8_t date_start_month, date_start_day;
    uint16_t date_end_year;                       // 16
    uint8_t date_end_month, date_end_day;
    char name[HOLIDAY_NAME_SIZE];                 // 20, zero-terminated
    uint8_t reserved_52[20];
};
static_assert(sizeof(HolidayRecord) == 72, "HolidayRecord is 72 bytes");
static_assert(offsetof(HolidayRecord, date_start_year) == 12 && offsetof(HolidayRecord, name) == 20,
              "dates, then the name");

struct HolidayTable { HolidayRecord holiday[HOLIDAY_COUNT]; };
// One disk as the back end reports it. Its number shown to the user is
// 2a + b + 1 of the port word's low (a) and high (b) halves; notifications
// and look-ups use 2a + b.
struct DiskEntry {
    uint32_t port;
    uint32_t capacity;   // MB
    uint32_t free;       // MB
    uint32_t state;      // DISK_STATE_*
    uint16_t reserved;
    uint16_t read_only;  // non-zero: read-only
    uint16_t redundant;  // non-zero: a redundancy disk
    uint16_t group;      // disk group 1..16
    uint32_t type;       // DISK_TYPE_*
};
enum { DISK_LIST_MAX = 129 };
enum : uint32_t {
    DISK_TYPE_LOCAL = 1, DISK_TYPE_NFS = 4, DISK_TYPE_ISCSI = 5, DISK_TYPE_VD = 6, DISK_TYPE_ESATA = 7,
    DISK_TYPE_MINISAS = 8,
};
enum : uint32_t {
    DISK_STATE_NORMAL = 0, DISK_STATE_FORMATTING = 11, DISK_STATE_WAITING_FORMAT = 12, DISK_STATE_UNLOADED = 13,
    DISK_STATE_WAITING_CLONE = 16, DISK_STATE_CLONING = 17,
};
// The back end's disk list: up to 129 disks, as many valid as its call answers.
struct DiskList { DiskEntry disk[DISK_LIST_MAX]; };
static_assert(sizeof(DiskEntry) == 28 && offsetof(DiskEntry, reserved) == 16 && offsetof(DiskEntry, type) == 24,
              "DiskEntry is 28 bytes: four words, four halves, the type");
static_assert(sizeof(DiskList) == 3612, "DiskList is 3,612 bytes");
// The eSATA ports' settings: recovery on, the usage of ports 0 and 1 (0
// backup, 1 recording), and what else the device keeps with them.
struct EsataInfo {
    uint8_t recovery;
    uint8_t usage[2];
    uint8_t reserved;
    uint32_t free_mb[2];  // the free space of the disk on ports 1 and 2
    uint8_t data[640];
};
struct HdAesCfg {
    uint8_t enable;                    // "diskmode_aes_enable"
    uint8_t data[47];
};
// A physical disk of the RAID controller; the caller names the disk in
// number before the read.
struct RaidPdInfo {
    uint16_t number;        // the disk's index on the controller
    uint8_t type;           // 0 SATA, 1 SAS
    uint8_t hotspare;       // 0 none, 1 global spare, 2 an array's spare
    uint32_t capacity;      // MB
    uint16_t array;         // the array it belongs to (0-based), 0xffff none
    uint8_t state;          // as an array's state (the RAID state table)
    uint8_t reserved0;
    char model[32];
    uint32_t task;          // packed task state, as an array's
    uint8_t reserved[64];
};
static_assert(sizeof(RaidPdInfo) == 112, "the controller's physical disk record");
struct NetHdRemoveReply { uint8_t data[4096]; };
struct TrafficQuery { uint32_t word[6]; };
// One period of a people-counting answer.
struct TrafficEntry {
    uint32_t time;   // the period, seconds since 1970
    uint32_t unused;
    uint32_t enter;
    uint32_t exit;
};
// A heat map request: 0, camera, report type, year - 1900, month - 1, day, 2.
struct HeatmapQuery { uint32_t word[7]; };

enum { TRAFFIC_INFO_MAX = 496, HEAT_INFO_MAX = 123932 };

static_assert(sizeof(HolidayTable) == 2304, "HolidayTable is 2,304 bytes");
static_assert(sizeof(HdAesCfg) == 48, "HdAesCfg is 48 bytes");
static_assert(sizeof(EsataInfo) == 652, "EsataInfo is 652 bytes");

// What the disk mode page stores: recovery, dormancy, the usage of each
// eSATA port and, when aes_set, the disk encryption.
struct DiskModeCfg {
    uint8_t recovery;
    uint8_t dormancy;
    uint8_t aes_set;
    uint8_t reserved;
    uint8_t usage[2];
    uint8_t pad[2];
    HdAesCfg aes;
};
static_assert(sizeof(DiskModeCfg) == 56, "DiskModeCfg is 56 bytes");
// The storage mode and its settings: the mode (0 quota, 1 disk group,
// 2 frame extraction, 3 planning), the total capacity, the disk groups the
// device has (bit n-1 = group n), each group's cameras, each camera's
// record and picture quotas in MB, and the planning quotas.
struct StorageModeCfg {
    int32_t mode;
    uint32_t group_mask;
    uint64_t total_gb;
    uint64_t record_mb[16];
    uint64_t picture_mb[16];
    ChannelSet groups[16];
    uint32_t plan_normal, plan_event;
    // Frame extraction (mode 2): where the shares of normal recording,
    // extracted frames and (with picture quotas) pictures end, in percent of
    // the capacity; 0 when none is stored.
    uint32_t frame_shares[2];
};
static_assert(sizeof(StorageModeCfg) == 800, "StorageModeCfg is 800 bytes");

// What the device estimates of frame extraction: for the shares and the
// record rate asked (in), the recording time it keeps with extraction and
// without it (out, seconds).
struct FrameEstimate {
    uint32_t shares[2];                // 0: as StorageModeCfg::frame_shares
    uint32_t rate_kbps;                // 8
    uint32_t reserved_12;
    int64_t seconds_now;               // 16: with frame extraction
    int64_t seconds_plain;             // 24: without it
};
static_assert(sizeof(FrameEstimate) == 32, "FrameEstimate is 32 bytes");
static_assert(sizeof(TrafficQuery) == 24, "TrafficQuery is 24 bytes");
static_assert(sizeof(TrafficEntry) == 16 && TRAFFIC_INFO_MAX % sizeof(TrafficEntry) == 0, "TrafficEntry is 16 bytes");
static_assert(sizeof(HeatmapQuery) == 28, "HeatmapQuery is 28 bytes");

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

// ---- the bad-sector test and the disk clone ------------------------------------
enum { BAD_SECTOR_ERRORS = 100, BAD_SECTOR_RANGES = 1000, BAD_SECTOR_BYTES = 512 };
enum : uint32_t {
    BAD_STATE_NONE = 0, BAD_STATE_RUNNING = 1, BAD_STATE_PAUSED = 2, BAD_STATE_COMPLETE = 3,
    BAD_STATE_EXCEED = 4, BAD_STATE_ABORT = 5,
};
enum : uint8_t { BAD_KIND_WHOLE = 1, BAD_KIND_KEY_AREA = 2 };
// The bad-sector test under way (or the last one): its disk by port and
// sub-index, the errors found (the first BAD_SECTOR_ERRORS of them kept),
// its state and kind, and the run's sectors of 512 bytes.
struct BadSectorStatus {
    uint32_t port;
    uint32_t sub_index;
    uint32_t error_count;
    uint32_t state;       // BAD_STATE_*
    uint8_t kind;         // BAD_KIND_*
    uint8_t reserved[7];
    uint64_t start, end, current;
    uint64_t error[BAD_SECTOR_ERRORS];
};
static_assert(sizeof(BadSectorStatus) == 848 && offsetof(BadSectorStatus, kind) == 16 &&
                  offsetof(BadSectorStatus, start) == 24 && offsetof(BadSectorStatus, error) == 48,
              "BadSectorStatus: the disk, the count, the state and kind, the run, the errors");
// A known bad range of a disk: its sectors from first up to second.
struct BadSectorRange {
    uint64_t first, second;
};
// A disk's known bad ranges (the first BAD_SECTOR_RANGES of count kept).
struct BadSectorData {
    uint32_t count;
    uint8_t reserved[12];
    BadSectorRange range[BAD_SECTOR_RANGES];
};
static_assert(sizeof(BadSectorData) == 16016 && offsetof(BadSectorData, range) == 16,
              "BadSectorData: the count, then the ranges");
// A clone request: the source disks by number (2a + b + 1) and the eSATA
// port (1-based) that takes them.
struct HdCloneRequest {
    uint32_t target_port;
    uint32_t count;
    uint32_t disk[DISK_LIST_MAX];
};
static_assert(sizeof(HdCloneRequest) == 8 + 4 * DISK_LIST_MAX, "HdCloneRequest: the target, the sources");
// ---- the RAID controller's arrays and adapter ------------------------------------
enum { RAID_VD_MEMBERS = 8, RAID_VD_SPARES = 10, RAID_CREATE_DISKS = 16 };
// An array (virtual disk) of the RAID controller; the caller names the
// array in number before the read.
struct RaidVdInfo {
    uint16_t number;        // 0-based
    uint8_t level;          // the RAID level table's value
    uint8_t state;          // the RAID state table's value
    uint32_t totalMb;
    uint32_t freeMb;
    char name[16];
    uint16_t memberCount;
    uint16_t spareCount;
    uint16_t member[RAID_VD_MEMBERS];  // physical disk indexes
    uint16_t spare[RAID_VD_SPARES];
    uint32_t task;          // task byte, state byte, percentage in the high half
};
static_assert(sizeof(RaidVdInfo) == 72, "the controller's array record");
static_assert(offsetof(RaidVdInfo, name) == 12 && offsetof(RaidVdInfo, task) == 68, "the array record's fields");
// A new array: its name, level, initialisation type and member disks
// (physical disk indexes, ascending).
struct RaidCreateRequest {
    char name[17];
    uint8_t level;
    uint8_t initType;
    uint8_t reserved;
    uint16_t diskCount;
    uint16_t disk[RAID_CREATE_DISKS];
};
// The adapter's settings: automatic rebuild (0 off, 1 on) and the
// background task speed (0 normal, 1 fast).
struct RaidAdapterCfg {
    uint8_t autoRebuild;
    uint8_t speed;
    uint8_t reserved[2];
};
// What the adapter tells of itself, with its settings.
struct RaidAdapterInfo {
    char version[32];       // firmware
    uint16_t pdCount;       // physical disks it holds
    uint16_t arrayCount;    // arrays it holds
    uint16_t vdCount;       // virtual disks it holds
    uint16_t levelMask;     // bit i: row i of the RAID level table is offered
    uint8_t spareType;      // 0 none, 1 global spares, 2 global and array spares
    uint8_t rebuild;        // non-zero: arrays can be rebuilt
    uint8_t migration;      // non-zero: arrays can be migrated
    uint8_t reserved;
    RaidAdapterCfg cfg;
};
