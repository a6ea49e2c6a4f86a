// A back end for tests: plausible records and success behind the back-end
// calls, so that lists fill, saves go through and success hints appear. The
// shipped program keeps the simulator's answers; only tests link this.
//
//   #include "support/backend_fixture.h"
//
//   FixtureBackend backend;              // on until it goes out of scope
//
//   // What it answers with: a recorder with 16 named IP cameras, users
//   // "admin" (administrator), "operator" and "guest", configured network
//   // services, a dozen log entries. Change a record before the sheet reads
//   // it (or with Edit() while other threads may call the back end).
//   backend.records().device.version = 0x05000000;
//   backend.records().channel = 3;       // the channel the per-channel calls
//                                        // answer for (the calls carry none)
//   backend.records().log_count = 40;    // a log search finds 40 entries
//
//   // One call answering otherwise: a result (its records still filled) or
//   // a whole answer of one's own; Restore() takes either back.
//   backend.SetResult(sc_user_login, 3); // wrong password
//   backend.Override(sc_log_search, [](LogSearchCond* c) { ...; return 0; });
//
//   // What the calls were handed: every call with its input records, by
//   // parameter position (0 = the first argument).
//   EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
//   std::optional<UserTable> saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
//   ASSERT_TRUE(saved);
//   EXPECT_STREQ(saved->user[1].name, "operator");
//   EXPECT_EQ(backend.LastText(sc_user_login, 1), "admin");
//
// Getters answer 0 and fill the whole record; setters answer 0 and keep what
// they were given, so a sheet that saves and reads back sees its save. Null
// records answer -1 and are never written. Records whose inner layout is not
// known here (EncodeCfg, DiskList and the like) come back as zeros with 0;
// the page that learns a layout fills it in backend_answers_helper.cpp.
// Arguments of type const void* are recorded as a pointer only, unless
// RecordSize() says how many bytes to keep.
//
// One FixtureBackend at a time. Threads that call the back end must be
// stopped before it is destroyed. Calls are recorded in the order they
// return.
//
// A new back-end call: list it in SC_INTERFACE_CALLS (backend/sc_call_table.h),
// start its body with SC_ROUTE, give it an answer in
// backend_answers_helper.cpp and a row in tests/backend/backend_fixture_test.cpp.
#pragma once

#include "backend/sc_interface.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The fixture's clock: "now" for its records, 2024-05-14 10:30:00.
enum : uint32_t { FIXTURE_NOW = 1715682600u };
enum { FIXTURE_ALARM_INPUTS = 16, FIXTURE_ALARM_OUTPUTS = 4 };
enum { FIXTURE_RAID_PDS = 4 };
enum { FIXTURE_RAID_VDS = 4 };
enum { FIXTURE_CHANNELS = 16, FIXTURE_LOG_ENTRIES = 12, FIXTURE_DOWNLOADS_MAX = 64, FIXTURE_FOUND_MAX = 8 };

// Passwords of the fixture's users.
#define FIXTURE_ADMIN_PASSWORD "Admin12345"
#define FIXTURE_OPERATOR_PASSWORD "Oper12345"
#define FIXTURE_GUEST_PASSWORD "Guest12345"

// One interface's byte counters by its name.
enum { FIXTURE_NIC_SLOTS = 16 };
struct FixtureNicCounters {
    char name[16];
    uint64_t rx_bytes, tx_bytes;
};

// The records the fixture answers with and keeps what setters hand it.
struct FixtureRecords {
    DeviceInfo device;
    VoutCfg vout;
    GuiCfg gui;
    TimeCfg time;
    Rs232Cfg rs232;                     // 9600 baud, 8N1, the parameter console
    PreviewCfg preview;
    ChannelSet dev_channels;            // channels that exist: 1..16
    ChannelSet rec_channels;            // channels recording: 1..16
    UserTable users;
    int channel;                        // 1..16: the channel of per-channel calls
    CameraChannelConfig camera[FIXTURE_CHANNELS];
    IpcChannelParam ipc[FIXTURE_CHANNELS];
    CustomProtoCfg custom_proto[CUSTOM_PROTO_COUNT];
    StreamInfo stream;
    ZeroChanCfg zero_chan;
    PrivacyMaskCaps privacy_caps;
    MotionAreaCaps motion_caps;
    NetCfg net;                         // LAN1 192.168.1.64 (default route), LAN2 by DHCP, mode 2
    NetStatus net_status;               // LAN2 leased 10.0.0.23
    EmailCfg email;
    SnmpCfg snmp;
    NtpDdnsCfg ntp_ddns;                // NTP on, DDNS on with type 1 (DynDns)
    int32_t log_count;                  // entries a log search finds
    uint32_t play_begin, play_end;      // the recorded span
    // A record-file search finds search_groups groups (channels 1, 2, ...)
    // of search_group_items record files each, every fifth one locked.
    int32_t search_groups;
    int32_t search_group_items;
    // What the last search was (0 record files, 1 faces, 2 plates) and the
    // grouping it asked for: face and plate searches find pictures in groups
    // of that grouping, group g with attribute value g (plate "PLT-00g",
    // brand 1024 + g: "Ac", "Alfa"...). Every found item's picture is a
    // 1920 x 1080 JPEG.
    int32_t search_kind;
    int32_t search_grouping;
    // Download tasks: three at the start, the second one being copied.
    DownloadTask downloads[FIXTURE_DOWNLOADS_MAX];
    int32_t download_count;
    uint64_t download_waiting;          // bytes still to copy
    int32_t download_seconds;           // time left, -1 unknown
    uint32_t download_current;          // the task being copied, 0 none
    int32_t download_progress;
    PtzAbility ptz;                     // every camera's PTZ: 16 presets, 8 patrols of 32 key points
    IpcProtoList ipc_protocols;         // ONVIF (1), private (14), GB/T 28181 (37), two custom ones
    SipServerCfg sip;
    // The LAN search finds found_count devices: an activated ONVIF camera,
    // a GB/T 28181 camera without a name and with a warning, and a camera
    // whose activation timed out.
    TrovDeviceInfo found[FIXTURE_FOUND_MAX];
    int32_t found_count;
    // The found devices the last sc_add_trov_ipc added.
    TrovDeviceInfo added[FIXTURE_FOUND_MAX];
    int32_t added_count;
    int32_t custom_proto_saves;         // sc_save_custom_proto_cfg calls that succeeded
    // Record schedules by channel (index channel - 1): every channel records
    // on time all day Monday to Friday and on motion 08:00-18:00 on
    // Saturday, on alarm in the morning of holidays; 10 s before, 30 s
    // after, kept 30 days, main stream.
    RecordScheduleConfig record[FIXTURE_CHANNELS];
    RecordHolidaySchedule record_holiday[FIXTURE_CHANNELS];
    // Capture schedules: all day Monday, Tuesday 09:00-17:00 on motion.
    CaptureScheduleConfig capture[FIXTURE_CHANNELS];
    // Three holidays: "New Year" by date, "Labour Day" by month, "Thanksgiving" by week.
    HolidayTable holidays;
    int32_t raid_enabled;               // 0: disk arrays off
    // The RAID controller's physical disks: four 2 TB SATA disks, the first
    // two in array 0, the fourth a global spare; each may become a spare.
    RaidPdInfo raid_pd[FIXTURE_RAID_PDS];
    int32_t raid_pd_count;
    int32_t raid_hotspare_permit;
    // The controller's arrays by slot: slot 0 "Array1", RAID 1 of disks 1
    // and 2 with disk 4 as its spare, optimal; the other slots empty.
    RaidVdInfo raid_vd[FIXTURE_RAID_VDS];
    uint8_t raid_vd_present[FIXTURE_RAID_VDS];
    // The adapter: firmware "2.130.403-4660", four disks, RAID 0/1/5/6/10
    // and JBOD, both spare kinds, rebuild and migration; automatic rebuild
    // on, normal speed.
    RaidAdapterInfo raid_adapter;
    // Encoding by channel: continuous 1920*1080 (3) H.264 at preset 22
    // (1792 Kbps), 25 fps, "very good"; event video and audio at 15 fps;
    // sub stream 1280*720 (4) at preset 19 (1024 Kbps), 15 fps, "good".
    EncodeCfg encode[FIXTURE_CHANNELS];
    // Every camera offers the enhanced mode for H.264 (either rate type)
    // and H.265 (constant rate only, the quality fixed while it is on).
    EncodeAbility encode_ability;
    int32_t encode_stream_mode;         // ENCODE_INDEPENDENT
    EncodeEventFlags encode_event_flags;  // every event field may differ
    int32_t bitrate_presets;            // what the frame-rate list answers: 1 a preset list exists (0)
    // Picture capture: 1920*1080 high every 5 s, on events 1280*720 middle every 3 s.
    CapturePicCfg capture_pic[FIXTURE_CHANNELS];
    // The disks sc_get_hd_list answers (disk_count of them, or its answer
    // when negative): two 4 TB local disks of group 1, numbers 1 and 2.
    // Initialising or expanding a listed disk succeeds, as does loading it
    // (state 13 unloaded, 0 loaded) and storing its attribute and group.
    DiskList disks;
    int32_t disk_count;
    int32_t hd_redundancy;              // 1: disks may be redundancy disks
    int32_t format_progress;            // the export device's format: 40 percent
    // The disk mode: recovery on, port 1 for backup and port 2 recording;
    // nothing cloned unless clone_count is set (of eSATA port clone_port).
    EsataInfo esata;
    uint8_t hd_state;
    int32_t clone_count, clone_port;
    DiskModeCfg disk_mode;              // what sc_set_disk_mode stored last
    // Alarm inputs and outputs 1..n as stored (outputs named "Alarm output
    // n", delays by number from the table); numbers beyond are accepted
    // and forgotten, and read back zeroed.
    AlarmInRecord alarm_in[FIXTURE_ALARM_INPUTS];
    AlarmOutRecord alarm_out[FIXTURE_ALARM_OUTPUTS];
    // The storage mode read (quota mode, 1 TB, groups 1 and 2, camera 1 in
    // group 1; frame extraction's shares 30 and 90); sc_set_storage_mode_cfg
    // stores into it. The frame estimate: the recording time of the normal
    // share at the rate asked for the 16 cameras, with extraction keeping a
    // frame in four of the extracted share's time (seconds_plain the time
    // of the capacity's normal share alone).
    StorageModeCfg storage_mode;
    // ---- maintenance ----
    uint8_t plan_mode;                  // 3: record plans are released (the plan state page shows)
    // Channels 1..15 online, 16 offline; motion detection on odd channels,
    // in progress on channel 1; tampering on channel 2; video loss on all.
    ChannelStateInfo chan_state[FIXTURE_CHANNELS];
    // Every channel records on time, main stream; each read adds
    // rec_bytes_step bytes (256 KiB: a rate of 2048 in 1024 bit/s units).
    ChannelRecordState rec_state[FIXTURE_CHANNELS];
    uint64_t rec_bytes_step;
    // Alarm inputs armed, input 2 alarming, triggering channels 1-4; output 1 active.
    AlarmInStateInfo alarmin_state[FIXTURE_ALARM_INPUTS];
    AlarmOutStateInfo alarmout_state[FIXTURE_ALARM_OUTPUTS];
    DeviceStateInfo dev_state;          // 23 % CPU, 41 % memory, fans low and medium, 52 and 38 degrees
    // Channel c's plan: released on odd channels, not released on even ones,
    // the latest an hour before FIXTURE_NOW.
    PlanStateInfo plan[FIXTURE_CHANNELS];
    PlanDayStates plan_days;            // every month: day d released when d % 3 == 1, not when 2
    // S.M.A.R.T.: the disk queries report on; a self-test started moves on
    // smart_step percent at each sc_get_hd_smart_info and ends passed (0).
    uint32_t smart_disk;
    int32_t smart_status;               // 255: never tested
    int32_t smart_progress;
    int32_t smart_step;                 // 50
    SmartData smart;                    // five attributes, the fifth failing its threshold
    SmartHealth smart_health;           // 35 degrees, passed, 12000 hours, good
    int32_t smart_guard;                // what sc_set_hd_smart_guard stored last (-1 none)
    // Holiday rows of the alarm inputs and outputs 1..n (outputs: 20:00 to
    // 24:00); numbers beyond read back zeroed.
    TimeSegment alarm_in_holiday[FIXTURE_ALARM_INPUTS][SCHEDULE_SPANS];
    TimeSegment alarm_out_holiday[FIXTURE_ALARM_OUTPUTS][SCHEDULE_SPANS];
    // Exceptions: a full disk sounds and sets off output 1, a broken
    // network sends an e-mail; sc_if_set_exception_cfg stores into it.
    ExceptionCfg exception;
    // The alarm list's event selection: every event shown but motion (11).
    EventSelectCfg eventset;
    // Every camera's picture: nothing offered (a test sets what it needs);
    // sc_if_set_image_cfg stores into camera[] as sc_if_set_chan_cfg does.
    ImageAbility image_ability;
    // ---- smart events ----
    // As the area types read it: sensitivity 1..100, time 5..600, ratio
    // 10..90, 4 rules of each kind.
    SmdEventAbility smd_ability;
    // Line 1 from (100, 200) to (900, 800), left to right, sensitivity 50;
    // armed Monday 08:00-18:00 and 10:00-12:00 on holidays, output 1.
    VcaCrosslineCfg vca_crossline;
    // Every area type: region 1 the square (200, 200)..(800, 800), time 30,
    // sensitivity 60, ratio 40; armed all day Tuesday.
    VcaRegionCfg vca_region;
    VcaAudioCfg vca_audio;              // rise on, sensitivity 20, intensity 70
    VcaPirExtCfg vca_pir_holidays;      // 06:00-07:00
    // ---- the bad-sector test and the disk clone ----
    // The test as sc_get_hd_badsector_status reports it: none at the start.
    // A start runs a test of the disk over its whole capacity (sector 0 up to
    // capacity x 2048), pause, resume and cancel move its state; a test
    // drives the run's current sector and errors through Edit().
    BadSectorStatus bad_status;
    // Known bad ranges by disk (2 x port + sub-index): disk 1 has one of
    // sectors 1,000,000,000 up to 1,100,000,000; disk 2 none.
    BadSectorData bad_data[2];
    // The last clone request: its sources go to state 16 (waiting), the
    // first to 17 (cloning), and clone_count and clone_port follow it; the
    // clone is clone_progress percent done (25). The disk on each eSATA port
    // has 1 TB free (free_mb of esata).
    HdCloneRequest clone;
    int32_t clone_progress;
    // ---- network interfaces ----
    // Every interface is present (status word nic_present, 1); each traffic
    // read of an interface adds nic_rx_step and nic_tx_step bytes to its
    // counters (125,000 and 62,500: 1 Mbit/s and 500 kbit/s at a read a
    // second), counted per name in the first FIXTURE_NIC_SLOTS names read.
    uint32_t nic_present;
    uint64_t nic_rx_step, nic_tx_step;
    FixtureNicCounters nics[FIXTURE_NIC_SLOTS];
    int32_t nic_slots;
    // The traffic clock: each read moves it clock_step_us on (1 s) from clock_us.
    int64_t clock_us, clock_step_us;
    // A connectivity test sends 4 packets, 3 of them answered.
    int32_t ping_sent, ping_received;
    // ---- UPnP, platform access, host and ports ----
    // UPnP on with manual mapping: web 8080, service 8000, RTSP 10554,
    // HTTPS 8443; each kind's mapping status in upnp_status (web and service
    // active, RTSP inactive, HTTPS in conflict). A new port already another
    // kind's is refused (0x200258), one outside 1..65535 too (0x200259).
    UpnpCfg upnp;
    int32_t upnp_status[UPNP_PORT_KINDS];
    // Type 2 access on (both switches).
    PlatformCfg platform;
    // The PoE cameras' network, "192.168.254.1"; a store takes any dotted
    // address but a loopback one (-3), the first card's (-4) or a camera's
    // (-5: 192.168.254.2 .. .17).
    char poe_addr[64];
    int32_t ddns_status;                // 9: registered
    // The cameras' password: what the last sc_ipc_update_passwd gave them,
    // and how many updates there were.
    char camera_password[17];
    int32_t camera_password_updates;
    // The alarm host 192.168.1.200:7200 and multicast 239.0.0.1 (in net);
    // the address conversion takes dotted IPv4 texts ("" and "::" as
    // 0.0.0.0) and refuses anything else.
    // ---- the smart event page ----
    // Face detection, defocus, scene change and PIR: zeros (a test sets them).
    VcaRuleCfg vca_face, vca_defocus, vca_scene;
    VcaPirCfg vca_pir;
    // What sc_if_set_vca_cfg stored last for type t (at t - 1) and its size
    // (0: nothing stored); the per-channel report it hands back.
    uint8_t vca_stored[16][VCA_STORE_MAX];
    uint32_t vca_stored_size[16];
    int32_t vca_store_report[VCA_STORE_REPORT_WORDS];
    // ---- plate recognition ----
    // Scene 1: two lanes, province 2, "Gate A"; overlay on with plate
    // number, capture time and device number in that order; white text on
    // black; overlay texts "M01", "D7", "North gate"; quality mode 80, size
    // 200; other plates armed Monday 08:00-18:00, black-listed plates
    // sound (linkage flag 1), white-listed plates Sunday 20:00-22:00.
    VcaVlprCfg vca_vlpr;
    // The plate list: three plates, one of each list type.
    VlprList vlpr_list;
    int32_t vlpr_count;
};

// One argument as a call received it.
struct FixtureArg {
    enum Kind { NONE, NUMBER, TEXT, BYTES } kind = NONE;
    bool null = false;
    int64_t number = 0;
    std::string text;
    std::vector<uint8_t> bytes;
};

// One call: its name, its arguments by position and what it answered
// (0 for calls that answer nothing or a pointer).
struct FixtureCall {
    const char* name = "";
    uintptr_t key = 0;
    std::vector<FixtureArg> args;
    int result = 0;
};

class FixtureBackend {
public:
    FixtureBackend();
    ~FixtureBackend();
    FixtureBackend(const FixtureBackend&) = delete;
    FixtureBackend& operator=(const FixtureBackend&) = delete;

    FixtureRecords& records() { return records_; }
    // Changes the records under the lock the answers take.
    void Edit(const std::function<void(FixtureRecords&)>& change);

    // call answers result instead (its plausible answer still runs).
    template <class... A>
    void SetResult(int (*call)(A...), int result) {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[Key(call)] = result;
    }
    // call answers with answer alone.
    template <class R, class... A>
    void Override(R (*call)(A...), typename std::common_type<std::function<R(A...)>>::type answer) {
        auto held = std::make_shared<std::function<R(A...)>>(std::move(answer));
        std::lock_guard<std::mutex> lock(mutex_);
        overrides_[Key(call)] = std::move(held);
    }
    // Takes back SetResult and Override of call.
    template <class R, class... A>
    void Restore(R (*call)(A...)) {
        std::lock_guard<std::mutex> lock(mutex_);
        results_.erase(Key(call));
        overrides_.erase(Key(call));
    }
    // Keep size bytes of the const void* argument at position of call.
    template <class R, class... A>
    void RecordSize(R (*call)(A...), size_t position, size_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        sizes_[{Key(call), position}] = size;
    }

    // ---- the recorder --------------------------------------------------
    template <class R, class... A>
    size_t Calls(R (*call)(A...)) const {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t n = 0;
        for (const FixtureCall& c : calls_) n += c.key == Key(call);
        return n;
    }
    // Every call so far, oldest first.
    std::vector<FixtureCall> History() const;
    // Their names, oldest first.
    std::vector<std::string> CallNames() const;
    void ClearCalls();
    // The argument at position of the last call of call; null when call
    // was not made.
    template <class R, class... A>
    std::optional<FixtureArg> LastArg(R (*call)(A...), size_t position) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
            if (it->key == Key(call) && position < it->args.size()) return it->args[position];
        }
        return std::nullopt;
    }
    // The record the last call of call was handed at position; empty when
    // there was no call, a null record or fewer bytes than a T.
    template <class T, class R, class... A>
    std::optional<T> LastInput(R (*call)(A...), size_t position = 0) const {
        static_assert(std::is_trivially_copyable<T>::value, "records are plain bytes");
        const std::optional<FixtureArg> arg = LastArg(call, position);
        if (!arg || arg->kind != FixtureArg::BYTES || arg->bytes.size() < sizeof(T)) return std::nullopt;
        T out;
        std::memcpy(static_cast<void*>(&out), arg->bytes.data(), sizeof(T));
        return out;
    }
    // The text the last call of call was handed at position ("" when none).
    template <class R, class... A>
    std::string LastText(R (*call)(A...), size_t position) const {
        const std::optional<FixtureArg> arg = LastArg(call, position);
        return arg ? arg->text : std::string();
    }

    // ---- used by the table behind the calls ----------------------------
    static FixtureBackend* Active();
    template <class R, class... A>
    static uintptr_t Key(R (*call)(A...)) {
        return reinterpret_cast<uintptr_t>(call);
    }
    template <class R, class... A>
    std::shared_ptr<const std::function<R(A...)>> FindOverride(uintptr_t key) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = overrides_.find(key);
        if (it == overrides_.end()) return nullptr;
        return std::static_pointer_cast<const std::function<R(A...)>>(it->second);
    }
    std::optional<int> ForcedResult(uintptr_t key) const;
    size_t RecordedSize(uintptr_t key, size_t position) const;
    void Append(FixtureCall call);
    std::mutex& answer_mutex() { return answer_mutex_; }

private:
    FixtureRecords records_;
    mutable std::mutex mutex_;   // settings and the recorder
    std::mutex answer_mutex_;    // the records while an answer reads or writes them
    std::map<uintptr_t, int> results_;
    std::map<uintptr_t, std::shared_ptr<const void>> overrides_;
    std::map<std::pair<uintptr_t, size_t>, size_t> sizes_;
    std::vector<FixtureCall> calls_;
};

// The plausible records the fixture starts with.
void FixtureDefaultRecords(FixtureRecords* records);
