// The tests' back end: every call succeeds with plausible records, answers
// can be changed one call at a time, and the recorder keeps what saves were
// handed.
#include "backend/sc_call_table.h"
#include "support/backend_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// One call: fills out (sized by the row) and answers.
struct Row {
    // Must be the interface function's own name, letter for letter: the test compares it with the
    // name the recorder reports for the call.
    const char* name;
    // Sizes the vector it is given and answers the call's result. A call that leaves the vector
    // empty has no record to check and runs once; the others run three times on the same back end,
    // so they must bear being repeated.
    std::function<int(std::vector<uint8_t>&)> call;
    // The answer expected of the first run; the two runs over the fillings drop theirs. Mostly 0,
    // but some calls answer something else when they succeed, such as the disk list, which answers
    // 2.
    int result;
    // Compared exactly, so a record that starts or stops being all zeros in the fixture needs its
    // row changed. Not looked at for a call whose out stays empty.
    bool filled;        // the record holds something besides zeros
    // Set to false where the two fillings may rightly differ: a text or picture shorter than its
    // buffer, a record that also carries the caller's input, or a value that moves on between two
    // reads.
    bool whole = true;  // the call writes all of it
};

// The called function is a template argument, so an instance such as Record<DeviceInfo,
// sc_get_device_info> is a plain function that fits Row::call with nothing to capture. It serves
// calls whose single argument is the record.
template <class T, int (*F)(T*)>
int Record(std::vector<uint8_t>& out) {
    // On the empty vector of the first run this gives a record of zeros. On the later runs the
    // vector already has this size, so the resize changes nothing and the filling of 0x00 or 0xFF
    // stays for the call to overwrite.
    out.resize(sizeof(T));
    return F(reinterpret_cast<T*>(out.data()));
}

// For calls that take more than the record, or several outputs: N is the size in bytes and fn lays
// its own types over the raw bytes. N has to cover all that fn lets the call write, since nothing
// checks it here.
template <size_t N, class Fn>
std::function<int(std::vector<uint8_t>&)> Buffer(Fn fn) {
    // fn is captured by copy because the returned function is run long after Buffer has returned.
    return [fn](std::vector<uint8_t>& out) {
        out.resize(N);
        return fn(out.data());
    };
}

// A call handed a record of its own; out stays empty.
template <class Fn>
std::function<int(std::vector<uint8_t>&)> Input(Fn fn) {
    // The vector is left unnamed and unsized on purpose: an empty out is what tells the test to
    // stop after the result and the name.
    return [fn](std::vector<uint8_t>&) { return fn(); };
}

// The table runs from top to bottom against one back end, so what a row stores is still there for
// the rows below it. The lambdas look up FixtureBackend::Active() when they run, not while the
// table is built.
std::vector<Row> Rows() {
    // These inputs are static for two reasons: the lambdas below use them without capturing them,
    // which is allowed only for static storage, and they run after Rows() has returned, when
    // ordinary locals would be gone.
    static const LogItem item{};
    static const VlprQuery query{};
    static const TrafficQuery traffic{};
    static const PlayStartRequest* request = new PlayStartRequest{};
    return {
        {"sc_get_device_info", Record<DeviceInfo, sc_get_device_info>, 0, true},
        {"sc_if_get_vout_cfg", Record<VoutCfg, sc_if_get_vout_cfg>, 0, true},
        {"sc_if_get_gui_cfg", Record<GuiCfg, sc_if_get_gui_cfg>, 0, false},  // wizard done: all 0
        {"sc_if_get_time_cfg", Record<TimeCfg, sc_if_get_time_cfg>, 0, true},
        {"sc_if_get_preview_cfg", Record<PreviewCfg, sc_if_get_preview_cfg>, 0, true},
        {"sc_get_dev_chan_set", Record<ChannelSet, sc_get_dev_chan_set>, 0, true},
        {"sc_get_rec_chan_set", Buffer<32>([](uint8_t* p) {
             // This call answers a pointer, not a status. Getting back the very pointer handed in
             // counts as success and becomes 0, so that the row can be checked like the others.
             auto* set = reinterpret_cast<ChannelSet*>(p);
             return sc_get_rec_chan_set(set) == set ? 0 : -1;
         }), 0, true},
        {"sc_get_type_text", Buffer<TYPE_TEXT_SIZE>([](uint8_t* p) { return sc_get_type_text(1, reinterpret_cast<char*>(p)); }), 0, true},
        // Setters store what they are handed: each saves what it read.
        {"sc_if_set_time_cfg", Input([] { return sc_if_set_time_cfg(&FixtureBackend::Active()->records().time); }), 0, false},
        {"sc_if_set_gui_cfg", Input([] { return sc_if_set_gui_cfg(&FixtureBackend::Active()->records().gui); }), 0, false},
        {"sc_if_set_vout_cfg", Input([] { return sc_if_set_vout_cfg(&FixtureBackend::Active()->records().vout); }), 0, false},
        {"sc_if_get_rs232_cfg", Record<Rs232Cfg, sc_if_get_rs232_cfg>, 0, true},
        {"sc_if_set_rs232_cfg", Input([] { return sc_if_set_rs232_cfg(&FixtureBackend::Active()->records().rs232); }), 0, false},
        {"sc_if_get_user_cfg", Record<UserTable, sc_if_get_user_cfg>, 0, true},
        {"sc_if_set_user_cfg", Input([] { return sc_if_set_user_cfg(&FixtureBackend::Active()->records().users); }), 0, false},
        {"sc_user_login", Buffer<4>([](uint8_t* p) {
             // The four bytes are the login handle. The fixture gives admin the handle 100 (see
             // LoginAndPasswordStrength), so the row can expect bytes other than zero.
             return sc_user_login(reinterpret_cast<int32_t*>(p), "admin", FIXTURE_ADMIN_PASSWORD);
         }), 0, true},
        {"sc_get_passwd_level", Buffer<4>([](uint8_t* p) {
             return sc_get_passwd_level("admin", FIXTURE_ADMIN_PASSWORD, reinterpret_cast<int32_t*>(p));
         }), 0, true},
        {"sc_check_user_name", Input([] { return sc_check_user_name("newname"); }), 0, false},
        {"sc_get_default_rights", Record<UserRecord, sc_get_default_rights>, 0, true, false},  // from the rights on
        {"sc_check_reset_code", Input([] { return sc_check_reset_code("A1B2C3"); }), 0, false},
        // Nobody has a pattern stored: every drawing is refused.
        {"sc_unlock_verify", Input([] {
             // The zeroed request asks for user 0. Five bytes are copied, the four digits and
             // their terminator. The refusal answers 3, the same number as a wrong password at
             // login, and that is the result this row expects.
             UnlockVerifyRequest request{};
             std::memcpy(request.pattern, "1235", 5);
             int32_t handle = 0;
             return sc_unlock_verify(&request, &handle);
         }), 3, false},
        {"sc_if_get_chan_cfg", Record<CameraChannelConfig, sc_if_get_chan_cfg>, 0, true},
        {"sc_if_set_chan_cfg", Input([] {
             // Channels count from 1 and the records from 0, so channel 3 is camera[2]. The call
             // gets a copy on the heap, not a pointer into the back end's own records.
             auto cfg = std::make_unique<CameraChannelConfig>(FixtureBackend::Active()->records().camera[2]);
             return sc_if_set_chan_cfg(3, cfg.get());
         }), 0, false},
        {"sc_if_get_ipc_cfg", Buffer<sizeof(IpcChannelParam)>([](uint8_t* p) {
             // The count lies outside the compared buffer, so it is checked here: anything but 1
             // turns the answer into -2, which fails the row's expected 0.
             int32_t count = 0;
             const int r = sc_if_get_ipc_cfg(reinterpret_cast<IpcChannelParam*>(p), &count);
             return count == 1 ? r : -2;
         }), 0, true},
        // The caller names the protocol in the record.
        {"sc_get_ipc_proto_info", Record<IpcProtoInfo, sc_get_ipc_proto_info>, 0, true, false},
        {"sc_if_get_custom_proto_cfg", Record<CustomProtoCfg, sc_if_get_custom_proto_cfg>, 0, true},
        {"sc_if_set_custom_proto_cfg", Input([] {
             // The setter takes the whole table and no count, so it must be handed
             // CUSTOM_PROTO_COUNT records; a single one would be read past its end.
             std::vector<CustomProtoCfg> all(CUSTOM_PROTO_COUNT);
             return sc_if_set_custom_proto_cfg(all.data());
         }), 0, false},
        {"sc_get_ipc_chans_by_ip", Buffer<32>([](uint8_t* p) {
             return sc_get_ipc_chans_by_ip("192.168.1.103", reinterpret_cast<ChannelSet*>(p));
         }), 0, true},
        {"sc_add_list_ipc", Buffer<4>([](uint8_t* p) { return sc_add_list_ipc(reinterpret_cast<uint32_t*>(p)); }), 0, false},
        {"sc_ipc_activate", Input([] { auto l = std::make_unique<IpcActivateList>(); return sc_ipc_activate(l.get()); }), 0, false},
        {"sc_get_ipc_activate_list", Record<IpcActivateList, sc_get_ipc_activate_list>, 0, true, false},
        {"sc_ipc_update_passwd", Input([] { return sc_ipc_update_passwd("Camera123"); }), 0, false},
        {"sc_get_ipc_proto_list", Record<IpcProtoList, sc_get_ipc_proto_list>, 0, true},
        {"sc_if_set_ipc_cfg", Input([] {
             IpcChannelParam p{};
             std::memcpy(p.address, "192.168.1.30", 13);
             p.protocol = 1;
             p.port = 80;
             return sc_if_set_ipc_cfg(3, &p);
         }), 0, false},
        {"sc_add_ipc", Input([] {
             IpcChannelParam p{};
             std::memcpy(p.address, "cam.example.com", 16);
             p.protocol = 1;
             p.port = 8000;
             return sc_add_ipc(&p, 4);
         }), 0, false},
        {"sc_lan_search", Buffer<sizeof(TrovDeviceInfo) * 4>([](uint8_t* p) {
             // There is room for four devices and the search must report three. Any other count
             // fails the row through -2, and the fourth place, which no device fills, is why the
             // row does not ask for a whole record.
             int32_t count = 0;
             const int r = sc_lan_search(reinterpret_cast<TrovDeviceInfo*>(p), 4, &count);
             return count == 3 ? r : -2;
         }), 0, true, false},
        {"sc_add_trov_ipc", Input([] {
             TrovDeviceInfo d{};
             return sc_add_trov_ipc(&d, 1);
         }), 0, false},
        {"sc_trov_set_net", Input([] {
             TrovNetParam n{};
             n.protocol = 1;
             std::memcpy(n.address, "192.168.1.70", 13);
             std::memcpy(n.mask, "255.255.255.0", 14);
             n.port = 8000;
             return sc_trov_set_net(&n);
         }), 0, false},
        {"sc_if_get_sip_cfg", Record<SipServerCfg, sc_if_get_sip_cfg>, 0, true},
        {"sc_if_set_sip_cfg", Input([] {
             SipServerCfg c{};
             return sc_if_set_sip_cfg(&c);
         }), 0, false},
        {"sc_save_custom_proto_cfg", Input([] { return sc_save_custom_proto_cfg(); }), 0, false},
        {"sc_get_dev_type_name", Buffer<DEV_TYPE_NAME_SIZE>([](uint8_t* p) { return sc_get_dev_type_name(reinterpret_cast<char*>(p), 3); }), 0, true},
        {"sc_if_get_encode_cfg", Record<EncodeCfg, sc_if_get_encode_cfg>, 0, true},
        {"sc_get_encode_abi", Buffer<sizeof(EncodeAbility)>([](uint8_t* p) { return sc_get_encode_abi(reinterpret_cast<EncodeAbility*>(p), 1); }), 0, true},
        {"sc_get_bitrate_limit", Buffer<8>([](uint8_t* p) {
             // Two outputs of four bytes laid side by side in the eight-byte buffer: w is the
             // first, w + 1 the second. Kept together like this, both are covered by the
             // comparison of the two fillings.
             auto* w = reinterpret_cast<uint32_t*>(p);
             return sc_get_bitrate_limit(w, w + 1);
         }), 0, true},
        {"sc_get_bitrate_range", Buffer<8>([](uint8_t* p) {
             static const uint32_t req = 0;
             auto* w = reinterpret_cast<uint32_t*>(p);
             return sc_get_bitrate_range(&req, w, w + 1);
         }), 0, true},
        {"sc_get_framerate_list", Buffer<OPTION_LIST_LONG * 36>([](uint8_t* p) { return sc_get_framerate_list(reinterpret_cast<OptionListEntry*>(p)); }), 0, true},
        {"sc_get_resolution_list", Buffer<OPTION_LIST_LONG * 36>([](uint8_t* p) { return sc_get_resolution_list(reinterpret_cast<OptionListEntry*>(p)); }), 0, true},
        {"sc_get_picres_list", Buffer<OPTION_LIST_SHORT * 36>([](uint8_t* p) { return sc_get_picres_list(reinterpret_cast<OptionListEntry*>(p)); }), 0, true},
        {"sc_get_mirror_option_list", Buffer<OPTION_LIST_LONG * 36>([](uint8_t* p) { return sc_get_mirror_option_list(reinterpret_cast<OptionListEntry*>(p)); }), 0, true},
        {"sc_get_image_option_list", Buffer<OPTION_LIST_LONG * 36>([](uint8_t* p) { return sc_get_image_option_list(reinterpret_cast<OptionListEntry*>(p)); }), 0, true},
        {"sc_get_chan_resolution", Buffer<CHAN_RESOLUTION_SIZE>([](uint8_t* p) { return sc_get_chan_resolution(reinterpret_cast<char*>(p)); }), 0, true},
        {"sc_get_stream_info", Record<StreamInfo, sc_get_stream_info>, 0, true},
        {"sc_if_get_osd_cfg", Record<OsdConfig, sc_if_get_osd_cfg>, 0, false},
        {"sc_get_motion_abi", Record<MotionAreaCaps, sc_get_motion_abi>, 0, true},
        {"sc_get_privacy_abi", Record<PrivacyMaskCaps, sc_get_privacy_abi>, 0, true},
        {"sc_if_get_zerochan_cfg", Record<ZeroChanCfg, sc_if_get_zerochan_cfg>, 0, true},
        {"sc_if_get_alarmout_cfg", Record<AlarmOutRecord, sc_if_get_alarmout_cfg>, 0, false},
        {"sc_get_vca_chan_abi", Record<VcaChanAbility, sc_get_vca_chan_abi>, 0, false},
        {"sc_get_smd_event_abi", Record<SmdEventAbility, sc_get_smd_event_abi>, 0, true},
        {"sc_if_get_vca_crossline_cfg", Record<VcaCrosslineCfg, sc_if_get_vca_crossline_cfg>, 0, true},
        {"sc_if_get_vca_region_cfg", Record<VcaRegionCfg, sc_if_get_vca_region_cfg>, 0, true},
        {"sc_if_get_vca_vlpr_cfg", Record<VcaVlprCfg, sc_if_get_vca_vlpr_cfg>, 0, true},
        {"sc_if_get_vca_pir_cfg", Record<VcaPirCfg, sc_if_get_vca_pir_cfg>, 0, false},
        {"sc_if_get_vca_pir_ext_cfg", Record<VcaPirExtCfg, sc_if_get_vca_pir_ext_cfg>, 0, true},
        {"sc_if_get_vca_face_cfg", Record<VcaRuleCfg, sc_if_get_vca_face_cfg>, 0, false},
        {"sc_if_get_vca_defocus_cfg", Record<VcaRuleCfg, sc_if_get_vca_defocus_cfg>, 0, false},
        {"sc_if_get_vca_scene_cfg", Record<VcaRuleCfg, sc_if_get_vca_scene_cfg>, 0, false},
        {"sc_if_get_vca_audio_cfg", Record<VcaAudioCfg, sc_if_get_vca_audio_cfg>, 0, true},
        {"sc_vlpr_query_list", Buffer<sizeof(VlprList)>([](uint8_t* p) {
             int32_t count = 5;
             return sc_vlpr_query_list(&query, reinterpret_cast<VlprList*>(p), &count);
         }), 0, true},
        {"sc_get_ptz_state", Record<PtzState, sc_get_ptz_state>, 0, false},
        {"sc_get_ptz_abi", Buffer<sizeof(PtzAbility)>([](uint8_t* p) { return sc_get_ptz_abi(3, reinterpret_cast<PtzAbility*>(p)); }), 0, true},
        {"sc_ptz_direction", Input([] { return sc_ptz_direction(3, 7, 4); }), 0, false},
        {"sc_ptz_preset_call", Input([] { return sc_ptz_preset_call(3, 2); }), 0, false},
        {"sc_ptz_preset_store", Input([] { return sc_ptz_preset_store(3, 2, "Gate"); }), 0, false},
        {"sc_if_get_net_cfg", Record<NetCfg, sc_if_get_net_cfg>, 0, true},
        {"sc_if_get_net_status", Record<NetStatus, sc_if_get_net_status>, 0, true},
        {"sc_if_get_email_cfg", Record<EmailCfg, sc_if_get_email_cfg>, 0, true},
        {"sc_if_get_snmp_cfg", Record<SnmpCfg, sc_if_get_snmp_cfg>, 0, true},
        {"sc_if_get_ntp_ddns_cfg", Record<NtpDdnsCfg, sc_if_get_ntp_ddns_cfg>, 0, true},
        {"sc_if_set_net_cfg", Input([] { return sc_if_set_net_cfg(&FixtureBackend::Active()->records().net); }), 0, false},
        {"sc_if_set_ntp_ddns_cfg", Input([] { return sc_if_set_ntp_ddns_cfg(&FixtureBackend::Active()->records().ntp_ddns); }), 0, false},
        {"sc_get_nic_name", Buffer<NIC_NAME_SIZE>([](uint8_t* p) {
             // The call answers nothing, so the row supplies the 0 itself; only the name it writes
             // is really tested.
             sc_get_nic_name(nullptr, reinterpret_cast<char*>(p));
             return 0;
         }), 0, true},
        {"sc_get_ipv6_addr", Buffer<64>([](uint8_t* p) { return sc_get_ipv6_addr("eth0", reinterpret_cast<char*>(p)); }), 0, true, false},  // a text
        {"sc_if_set_cfg", Input([] { NetCfg net{}; return sc_if_set_cfg(&net); }), 0, false},
        {"sc_if_get_record_cfg", Buffer<sizeof(RecordScheduleConfig)>([](uint8_t* p) {
             return sc_if_get_record_cfg(3, reinterpret_cast<RecordScheduleConfig*>(p));
         }), 0, true},
        {"sc_if_get_record_extra_cfg", Buffer<sizeof(RecordHolidaySchedule)>([](uint8_t* p) {
             return sc_if_get_record_extra_cfg(3, reinterpret_cast<RecordHolidaySchedule*>(p));
         }), 0, true},
        {"sc_if_set_record_cfg", Input([] { return sc_if_set_record_cfg(3, &FixtureBackend::Active()->records().record[2]); }), 0, false},
        {"sc_if_set_record_extra_cfg", Input([] {
             // The holiday schedule of channel 3 is at index 2, as for its weekly schedule. The
             // record handed in is the stored one itself, so the save leaves the fixture's
             // schedule as it was.
             return sc_if_set_record_extra_cfg(3, &FixtureBackend::Active()->records().record_holiday[2]);
         }), 0, false},
        {"sc_if_get_capture_cfg", Buffer<sizeof(CaptureScheduleConfig)>([](uint8_t* p) {
             return sc_if_get_capture_cfg(3, reinterpret_cast<CaptureScheduleConfig*>(p));
         }), 0, true},
        {"sc_if_set_capture_cfg", Input([] { return sc_if_set_capture_cfg(3, &FixtureBackend::Active()->records().capture[2]); }), 0, false},
        {"sc_if_get_holiday_cfg", Record<HolidayTable, sc_if_get_holiday_cfg>, 0, true},
        {"sc_if_set_holiday_cfg", Input([] { return sc_if_set_holiday_cfg(&FixtureBackend::Active()->records().holidays); }), 0, false},
        {"sc_get_hd_list", Record<DiskList, sc_get_hd_list>, 2, true},  // the number of disks
        {"sc_get_esata_info", Record<EsataInfo, sc_get_esata_info>, 0, true},
        {"sc_get_hd_aes_cfg", Record<HdAesCfg, sc_get_hd_aes_cfg>, 0, false},
        {"sc_get_hd_smart_info", Record<SmartInfo, sc_get_hd_smart_info>, 0, true},  // never tested (status 255)
        {"sc_get_hd_badsector_data", Buffer<sizeof(BadSectorData)>([](uint8_t* p) {
             return sc_get_hd_badsector_data(reinterpret_cast<BadSectorData*>(p), 0, 0);
         }), 0, true},  // disk 1's known range
        {"sc_get_hd_badsector_status", Record<BadSectorStatus, sc_get_hd_badsector_status>, 0, false},  // no test
        {"sc_remove_net_hd", Record<NetHdRemoveReply, sc_remove_net_hd>, 0, false},
        {"sc_get_raid_cfg", Buffer<4>([](uint8_t* p) { return sc_get_raid_cfg(reinterpret_cast<uint32_t*>(p)); }), 0, false},
        {"sc_raid_get_enable", Buffer<4>([](uint8_t* p) { return sc_raid_get_enable(reinterpret_cast<int32_t*>(p)); }), 0, false},
        {"sc_raid_get_vd_info", Buffer<sizeof(RaidVdInfo)>([](uint8_t* p) {
             auto* vd = reinterpret_cast<RaidVdInfo*>(p);
             // The number is an input inside the record that also takes the answer. It is set on
             // each run, because over the 0xFF filling the call would otherwise be asked for a
             // different array than over the zeros.
             vd->number = 0;  // the array asked for
             return sc_raid_get_vd_info(vd);
         }), 0, true},
        {"sc_raid_get_pd_info", Buffer<sizeof(RaidPdInfo)>([](uint8_t* p) {
             auto* pd = reinterpret_cast<RaidPdInfo*>(p);
             // Set before each call for the same reason as the array number above: the fillings
             // would otherwise decide which disk is asked for.
             pd->number = 1;  // the disk asked for
             return sc_raid_get_pd_info(pd);
         }), 0, true},
        {"sc_log_search", Buffer<sizeof(LogSearchResult)>([](uint8_t* p) {
             // A search that names no minor type is refused with -3, so one is set. The result
             // pointer leads into the test's buffer, which makes the search result the record
             // compared. The call answers the number of entries found; the row maps the expected
             // number to 0.
             auto cond = std::make_unique<LogSearchCond>();
             cond->minor[0][0] = LOG_ALL_TYPES;
             cond->result = reinterpret_cast<LogSearchResult*>(p);
             return sc_log_search(cond.get()) == FIXTURE_LOG_ENTRIES ? 0 : -1;
         }), 0, true},
        {"sc_log_get_detail", Buffer<sizeof(LogDetail)>([](uint8_t* p) { return sc_log_get_detail(&item, reinterpret_cast<LogDetail*>(p)); }), 0, true},
        {"sc_gui_storage_read_traffic_info", Buffer<TRAFFIC_INFO_MAX>([](uint8_t* p) {
             int32_t count = 9;
             return sc_gui_storage_read_traffic_info(&traffic, p, &count, TRAFFIC_INFO_MAX);
         }), 0, true},
        {"sc_gui_storage_read_has_info", Buffer<HEAT_INFO_MAX>([](uint8_t* p) {
             int32_t count = 9;
             return sc_gui_storage_read_has_info(&traffic, p, &count, HEAT_INFO_MAX);
         }), 0, true, false},  // the picture's bytes only
        {"sc_export_heat_pic", Input([] {
             uint8_t* picture = nullptr;
             return sc_export_heat_pic(&picture, 0);
         }), 0, false},
        {"sc_play_start", Buffer<4>([](uint8_t* p) { return sc_play_start(request, reinterpret_cast<int32_t*>(p)); }), 0, true},
        {"sc_play_start_instant", Input([] { return sc_play_start_instant(request); }), 0, false},
        {"sc_play_stop", Input([] { return sc_play_stop(1); }), 0, false},
        {"sc_play_get_time_range", Buffer<8>([](uint8_t* p) {
             auto* w = reinterpret_cast<uint32_t*>(p);
             return sc_play_get_time_range(w, w + 1);
         }), 0, true},
        {"sc_play_snapshot", Buffer<4096>([](uint8_t* p) {
             // The capacity passed on repeats the size given to Buffer, 4096 bytes. The two have
             // to be changed together, or the call would be told of more room than the vector has.
             int32_t size = 0;
             return sc_play_snapshot(0, p, 4096, &size);
         }), 0, true, false},  // a JPEG shorter than the buffer
        {"sc_usbdev_query", Buffer<1025>([](uint8_t* p) { return sc_usbdev_query(p, 1025); }), 0, false},
        {"sc_search_record_files", Buffer<4>([](uint8_t* p) {
             static const RecordSearchRequest search{};
             return sc_search_record_files(&search, reinterpret_cast<int32_t*>(p));
         }), 0, true},
        {"sc_search_get_group", Buffer<sizeof(ResultGroupInfo)>([](uint8_t* p) {
             return sc_search_get_group(1, reinterpret_cast<ResultGroupInfo*>(p));
         }), 0, true},
        {"sc_search_get_file", Buffer<sizeof(FileResultEntry)>([](uint8_t* p) {
             return sc_search_get_file(1, reinterpret_cast<FileResultEntry*>(p));
         }), 0, true},
        {"sc_search_lock_file", Input([] { FileRecord file{}; return sc_search_lock_file(&file, 1); }), 0, false},
        {"sc_export_add_file", Input([] { FileRecord file{}; return sc_export_add_file(&file); }), 0, false},
        {"sc_search_face_files", Buffer<4>([](uint8_t* p) {
             static const FaceSearchRequest search{};
             return sc_search_face_files(&search, reinterpret_cast<int32_t*>(p));
         }), 0, true},
        {"sc_search_plate_files", Buffer<4>([](uint8_t* p) {
             static const PlateSearchRequest search{};
             return sc_search_plate_files(&search, reinterpret_cast<int32_t*>(p));
         }), 0, true},
        {"sc_search_get_picture", Buffer<1 << 18>([](uint8_t* p) {
             // Again the capacity must equal the Buffer size, here 1 << 18 or 262144 bytes. The
             // JPEG's size goes to a local and is not checked by this row.
             int32_t size = 0;
             return sc_search_get_picture(1, p, 1 << 18, &size);
         }), 0, true, false},  // a JPEG shorter than the buffer
        {"sc_backup_get_task_count", Buffer<4>([](uint8_t* p) {
             return sc_backup_get_task_count(reinterpret_cast<int32_t*>(p));
         }), 0, true},
        {"sc_backup_get_tasks", Buffer<4 * sizeof(DownloadTask)>([](uint8_t* p) {
             // Four places are asked for from task 1 on, though the fixture holds three tasks. The
             // row can still ask for a whole record because the call clears the places past the
             // last task, as DownloadTasksCanBeReadAndDeleted shows.
             return sc_backup_get_tasks(1, 4, reinterpret_cast<DownloadTask*>(p));
         }), 0, true},
        {"sc_backup_get_summary", Buffer<12>([](uint8_t* p) {
             // Two outputs in twelve bytes: the 64-bit one takes bytes 0 to 7 and the 32-bit one
             // bytes 8 to 11.
             return sc_backup_get_summary(reinterpret_cast<uint64_t*>(p), reinterpret_cast<int32_t*>(p + 8));
         }), 0, true},
        {"sc_backup_get_current", Buffer<8>([](uint8_t* p) {
             return sc_backup_get_current(reinterpret_cast<uint32_t*>(p), reinterpret_cast<int32_t*>(p + 4));
         }), 0, true},
        {"sc_backup_delete_task", Input([] { return sc_backup_delete_task(3); }), 0, false},
        {"sc_get_encode_stream_mode", Buffer<4>([](uint8_t* p) {
             return sc_get_encode_stream_mode(2, reinterpret_cast<int32_t*>(p));
         }), 0, true},
        {"sc_get_encode_event_flags", Buffer<sizeof(EncodeEventFlags)>([](uint8_t* p) {
             return sc_get_encode_event_flags(2, reinterpret_cast<EncodeEventFlags*>(p));
         }), 0, true},
        {"sc_get_video_encode_list", Buffer<OPTION_LIST_LONG * sizeof(OptionListEntry)>([](uint8_t* p) {
             return sc_get_video_encode_list(reinterpret_cast<OptionListEntry*>(p));
         }), 0, true},
        {"sc_if_set_encode_cfg", Input([] {
             EncodeCfg c{};
             return sc_if_set_encode_cfg(2, &c);
         }), 0, false},
        {"sc_if_get_capture_pic_cfg", Buffer<sizeof(CapturePicCfg)>([](uint8_t* p) {
             return sc_if_get_capture_pic_cfg(2, reinterpret_cast<CapturePicCfg*>(p));
         }), 0, true},
        {"sc_if_set_capture_pic_cfg", Input([] {
             CapturePicCfg c{};
             return sc_if_set_capture_pic_cfg(2, &c);
         }), 0, false},
        {"sc_hd_init", Input([] { return sc_hd_init(1); }), 0, false},
        {"sc_hd_expand", Input([] { return sc_hd_expand(2); }), 0, false},
        {"sc_format_export_dev", Input([] { return sc_format_export_dev(0); }), 0, false},
        {"sc_get_format_progress", Buffer<4>([](uint8_t* p) { return sc_get_format_progress(reinterpret_cast<int32_t*>(p)); }), 0, true},
        {"sc_hd_load", Input([] { return sc_hd_load(2, 1); }), 0, false},
        {"sc_get_hd_redundancy_abi", Input([] { return sc_get_hd_redundancy_abi(); }), 1, false},
        {"sc_set_local_hd", Input([] { return sc_set_local_hd(1, 0, 0, 3); }), 0, false},
        {"sc_get_hd_state", Buffer<1>([](uint8_t* p) { return sc_get_hd_state(p); }), 0, false},
        {"sc_get_clone_state", Buffer<8>([](uint8_t* p) {
             return sc_get_clone_state(reinterpret_cast<int32_t*>(p), reinterpret_cast<int32_t*>(p + 4));
         }), 0, false},
        {"sc_set_disk_mode", Input([] { DiskModeCfg cfg{}; return sc_set_disk_mode(&cfg); }), 0, false},
        {"sc_if_get_alarmin_cfg", Buffer<sizeof(AlarmInReply)>([](uint8_t* p) {
             return sc_if_get_alarmin_cfg(2, reinterpret_cast<AlarmInReply*>(p));
         }), 0, true},
        {"sc_if_set_alarmin_cfg", Input([] {
             // Alarm inputs are numbered from 1, so input 2 is saved from alarm_in[1]. The copy
             // keeps the argument apart from the stored record that the save writes to.
             auto cfg = std::make_unique<AlarmInRecord>(FixtureBackend::Active()->records().alarm_in[1]);
             return sc_if_set_alarmin_cfg(2, cfg.get());
         }), 0, false},
        {"sc_if_set_alarmout_cfg", Input([] {
             const AlarmOutRecord cfg = FixtureBackend::Active()->records().alarm_out[0];
             return sc_if_set_alarmout_cfg(1, &cfg);
         }), 0, false},
        {"sc_get_storage_mode_cfg", Buffer<sizeof(StorageModeCfg)>([](uint8_t* p) {
             return sc_get_storage_mode_cfg(reinterpret_cast<StorageModeCfg*>(p));
         }), 0, true},
        {"sc_set_storage_mode_cfg", Input([] { StorageModeCfg cfg{}; return sc_set_storage_mode_cfg(&cfg); }), 0, false},
        {"sc_get_frame_estimate", Buffer<sizeof(FrameEstimate)>([](uint8_t* p) {
             auto* e = reinterpret_cast<FrameEstimate*>(p);
             // Question and answer share one record. The shares and the rate are written before
             // each call, so that both reruns ask the same thing whatever the filling was.
             e->shares[0] = 30, e->shares[1] = 90, e->rate_kbps = 1792;
             return sc_get_frame_estimate(e);
         }), 0, true, false},  // its input stays
        {"sc_get_record_plan_mode", Buffer<1>([](uint8_t* p) { return sc_get_record_plan_mode(p); }), 0, true},
        {"sc_get_chan_state", Buffer<sizeof(ChannelStateInfo)>([](uint8_t* p) {
             return sc_get_chan_state(1, reinterpret_cast<ChannelStateInfo*>(p));
         }), 0, true},
        // The recorded byte count grows at every read.
        {"sc_get_chan_record_state", Buffer<sizeof(ChannelRecordState)>([](uint8_t* p) {
             return sc_get_chan_record_state(1, reinterpret_cast<ChannelRecordState*>(p));
         }), 0, true, false},
        {"sc_get_alarmin_state", Buffer<sizeof(AlarmInStateInfo)>([](uint8_t* p) {
             return sc_get_alarmin_state(1, reinterpret_cast<AlarmInStateInfo*>(p));
         }), 0, true},
        {"sc_get_alarmout_state", Buffer<sizeof(AlarmOutStateInfo)>([](uint8_t* p) {
             return sc_get_alarmout_state(1, reinterpret_cast<AlarmOutStateInfo*>(p));
         }), 0, true},
        {"sc_get_device_state", Record<DeviceStateInfo, sc_get_device_state>, 0, true},
        {"sc_get_plan_state", Buffer<sizeof(PlanStateInfo)>([](uint8_t* p) {
             return sc_get_plan_state(1, reinterpret_cast<PlanStateInfo*>(p));
         }), 0, true},
        {"sc_get_plan_day_states", Buffer<sizeof(PlanDayStates)>([](uint8_t* p) {
             return sc_get_plan_day_states(1, 2024, 5, reinterpret_cast<PlanDayStates*>(p));
         }), 0, true},
        {"sc_hd_smart_select", Input([] { return sc_hd_smart_select(0); }), 0, false},
        {"sc_hd_smart_test", Input([] { return sc_hd_smart_test(0, 1); }), 0, false},
        {"sc_get_hd_smart_data", Buffer<sizeof(SmartData)>([](uint8_t* p) {
             SmartHealth health{};
             return sc_get_hd_smart_data(0, reinterpret_cast<SmartData*>(p), &health);
         }), 0, true},
        {"sc_set_hd_smart_guard", Input([] { return sc_set_hd_smart_guard(0, 1); }), 0, false},
        {"sc_if_get_alarmout_cfg_by_number", Buffer<sizeof(AlarmOutRecord)>([](uint8_t* p) {
             return sc_if_get_alarmout_cfg_by_number(2, reinterpret_cast<AlarmOutRecord*>(p));
         }), 0, true},
        {"sc_if_get_alarm_holiday", Buffer<sizeof(AlarmHolidayReply)>([](uint8_t* p) {
             return sc_if_get_alarm_holiday(1, 1, reinterpret_cast<AlarmHolidayReply*>(p));
         }), 0, true},
        {"sc_if_get_exception_cfg", Record<ExceptionCfg, sc_if_get_exception_cfg>, 0, true},
        {"sc_if_set_exception_cfg", Input([] {
             auto cfg = std::make_unique<ExceptionCfg>(FixtureBackend::Active()->records().exception);
             return sc_if_set_exception_cfg(cfg.get());
         }), 0, false},
        {"sc_if_get_eventset_cfg", Record<EventSelectCfg, sc_if_get_eventset_cfg>, 0, true},
        {"sc_if_set_eventset_cfg", Input([] {
             const EventSelectCfg cfg = FixtureBackend::Active()->records().eventset;
             return sc_if_set_eventset_cfg(&cfg);
         }), 0, false},
        {"sc_get_image_abi", Buffer<sizeof(ImageAbility)>([](uint8_t* p) {
             return sc_get_image_abi(reinterpret_cast<ImageAbility*>(p));
         }), 0, false},
        {"sc_if_set_image_cfg", Input([] {
             const CameraChannelConfig cfg = FixtureBackend::Active()->records().camera[1];
             return sc_if_set_image_cfg(2, &cfg);
         }), 0, false},
        {"sc_raid_remove_hotspare", Input([] { return sc_raid_remove_hotspare(3); }), 0, false},
        {"sc_raid_get_hotspare_permit", Input([] { return sc_raid_get_hotspare_permit(1); }), 1, false},
        {"sc_raid_onetouch_create", Input([] { return sc_raid_onetouch_create("Array1"); }), 0, false},
        {"sc_restore_config", Input([] { return sc_restore_config(RESTORE_FACTORY); }), 0, false},
        {"sc_if_set_email_cfg", Input([] { return sc_if_set_email_cfg(&FixtureBackend::Active()->records().email); }), 0, false},
        {"sc_email_send_test", Input([] { return sc_email_send_test(&FixtureBackend::Active()->records().email); }), 0, false},
        {"sc_if_set_snmp_cfg", Input([] { return sc_if_set_snmp_cfg(&FixtureBackend::Active()->records().snmp); }), 0, false},
        {"sc_hd_badsector_start", Input([] { return sc_hd_badsector_start(0, 1, BAD_KIND_WHOLE); }), 0, false},
        {"sc_hd_badsector_pause", Input([] {
             // The row puts the state it needs into the records itself, running before a pause or
             // a cancel and paused before a resume, so it does not depend on what the rows above
             // left behind.
             FixtureBackend::Active()->records().bad_status.state = BAD_STATE_RUNNING;
             return sc_hd_badsector_pause();
         }), 0, false},
        {"sc_hd_badsector_resume", Input([] {
             FixtureBackend::Active()->records().bad_status.state = BAD_STATE_PAUSED;
             return sc_hd_badsector_resume();
         }), 0, false},
        {"sc_hd_badsector_cancel", Input([] {
             FixtureBackend::Active()->records().bad_status.state = BAD_STATE_RUNNING;
             return sc_hd_badsector_cancel();
         }), 0, false},
        {"sc_hd_clone_start", Input([] {
             const HdCloneRequest request{1, 1, {2}};
             return sc_hd_clone_start(&request);
         }), 0, false},
        {"sc_get_clone_progress", Buffer<4>([](uint8_t* p) { return sc_get_clone_progress(reinterpret_cast<int32_t*>(p)); }), 0, true},
        {"sc_raid_vd_capacity", Buffer<4>([](uint8_t* p) {
             RaidCreateRequest req{"Array2", 0, 0, 0, 1, {2}};
             return sc_raid_vd_capacity(&req, reinterpret_cast<uint32_t*>(p));
         }), 0, true},
        {"sc_raid_create_vd", Input([] {
             const RaidCreateRequest req{"Array2", 0, 0, 0, 1, {2}};
             return sc_raid_create_vd(&req);
         }), 0, false},
        {"sc_raid_stop_vd", Input([] { return sc_raid_stop_vd(0); }), 0, false},
        {"sc_raid_delete_vd", Input([] { return sc_raid_delete_vd(0); }), 0, false},
        {"sc_raid_get_adapter_info", Record<RaidAdapterInfo, sc_raid_get_adapter_info>, 0, true},
        {"sc_raid_set_adapter_cfg", Input([] { return sc_raid_set_adapter_cfg(&FixtureBackend::Active()->records().raid_adapter.cfg); }), 0, false},
        {"sc_get_nic_status", Buffer<sizeof(NicStatus)>([](uint8_t* p) {
             return sc_get_nic_status("eth0", reinterpret_cast<NicStatus*>(p));
         }), 0, true},
        {"sc_get_nic_traffic", Buffer<sizeof(NicTraffic)>([](uint8_t* p) {
             return sc_get_nic_traffic("eth0", reinterpret_cast<NicTraffic*>(p));
         }), 0, true, false},  // the counters grow at each read
        {"sc_get_traffic_clock", Record<TrafficClock, sc_get_traffic_clock>, 0, true, false},  // and the clock moves
        {"sc_net_connect_test", Buffer<sizeof(NetTestResult)>([](uint8_t* p) {
             return sc_net_connect_test("eth0", "192.168.1.1", reinterpret_cast<NetTestResult*>(p));
         }), 0, true},
        {"sc_if_get_upnp_cfg", Record<UpnpCfg, sc_if_get_upnp_cfg>, 0, true},
        {"sc_if_set_upnp_cfg", Input([] { return sc_if_set_upnp_cfg(&FixtureBackend::Active()->records().upnp); }), 0, false},
        {"sc_get_upnp_map_status", Input([] { return sc_get_upnp_map_status(UPNP_PORT_HTTPS); }), UPNP_STATUS_CONFLICT, false},
        {"sc_set_upnp_port", Input([] { return sc_set_upnp_port(UPNP_PORT_WEB, 8000); }), 0x200258, false},
        {"sc_if_get_platform_cfg", Record<PlatformCfg, sc_if_get_platform_cfg>, 0, true},
        {"sc_if_set_platform_cfg", Input([] { return sc_if_set_platform_cfg(&FixtureBackend::Active()->records().platform); }), 0, false},
        {"sc_addr_to_text", Buffer<16>([](uint8_t* p) {
             return sc_addr_to_text(&FixtureBackend::Active()->records().net.alarm_host, reinterpret_cast<char*>(p), 16);
         }), 0, true, false},  // a text
        {"sc_text_to_addr", Buffer<sizeof(NetAddr)>([](uint8_t* p) {
             return sc_text_to_addr("10.1.2.3", reinterpret_cast<NetAddr*>(p));
         }), 0, true},
        {"sc_get_poe_addr", Buffer<64>([](uint8_t* p) { return sc_get_poe_addr(reinterpret_cast<char*>(p), 64); }), 0,
         true, false},  // a text
        {"sc_set_poe_addr", Input([] { return sc_set_poe_addr("192.168.254.1"); }), 0, false},
        {"sc_get_ddns_status", Buffer<4>([](uint8_t* p) { return sc_get_ddns_status(reinterpret_cast<int32_t*>(p)); }), 0,
         true},
        {"sc_if_set_vca_cfg", Input([] {
             // The settings record goes in with its size beside it, taken from the record itself
             // so that the two cannot drift apart if the type grows.
             const VcaRuleCfg face{};
             return sc_if_set_vca_cfg(1, &face, sizeof face, nullptr);
         }), 0, false},
    };
}

// Meant for the run over the zero filling, where any other byte must have been written by the
// call. An empty vector gives false.
bool AnyNonZero(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) {
        if (b) return true;
    }
    return false;
}

// Every call reaches the fixture and succeeds; a getter writes its whole
// record (two runs over different fillings agree) and, where the fixture
// knows the layout, something plausible.
TEST(BackendFixture, EveryCallSucceedsWithItsRecord) {
    // Must be built before the first row runs: the rows reach their records through
    // FixtureBackend::Active(). One back end serves the whole loop, so changes add up from row to
    // row.
    FixtureBackend backend;
    std::set<std::string> called;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> out;
        // Without this the recorder would still hold the calls of the rows before, the two reruns
        // among them, and the check for exactly one call would fail from the second row on.
        backend.ClearCalls();
        EXPECT_EQ(row.call(out), row.result);
        const std::vector<std::string> names = backend.CallNames();
        // An assertion that ends the test, not just the check, because names[0] is read right
        // after it and an empty list has no first element.
        ASSERT_EQ(names.size(), 1u) << "the call does not reach the test back end";
        EXPECT_EQ(names[0], row.name);
        called.insert(names[0]);
        // Rows made with Input end here. They were called once, and their filled and whole values
        // are not used.
        if (out.empty()) continue;
        // Again over two fillings: the answer must not depend on them.
        std::vector<uint8_t> a(out.size(), 0x00), b(out.size(), 0xFF);
        (void)row.call(a);
        (void)row.call(b);
        // A byte the call does not write keeps its filling. If it wrote four bytes of an
        // eight-byte record, the last four would be 00 in a and FF in b, and the comparison would
        // fail. This also covers records that are rightly all zeros, since the 0xFF must have been
        // overwritten.
        if (row.whole) {
            EXPECT_EQ(a, b) << "part of the record is left unwritten";
        }
        // Looks at a and not b: in b an unwritten byte is 0xFF and would pass for an answer.
        EXPECT_EQ(AnyNonZero(a), row.filled);
    }
    // The full list comes from the interface's own call table, each entry turned into its name by
    // the macro. A call added to that table without a row here makes the two sets differ, and so
    // does a row whose call is not in the table.
    std::set<std::string> all;
#define FIXTURE_TEST_NAME(name) all.insert(#name);
    SC_INTERFACE_CALLS(FIXTURE_TEST_NAME)
#undef FIXTURE_TEST_NAME
    EXPECT_EQ(called, all) << "every call of the interface has a row";
}

// Fixes a sample of the fixture's default records by value. Changing one of these names, rights or
// addresses in the fixture means changing it here too.
TEST(BackendFixture, PlausibleRecords) {
    FixtureBackend backend;
    DeviceInfo info{};
    ASSERT_EQ(sc_get_device_info(&info), 0);
    EXPECT_STREQ(info.name, "Warehouse NVR");
    // Only the top byte of the version is looked at: any value from 0x04000000 to 0x04FFFFFF gives
    // 4, so the lower parts may change freely.
    EXPECT_EQ(info.version >> 24, 4u);

    auto users = std::make_unique<UserTable>();
    ASSERT_EQ(sc_if_get_user_cfg(users.get()), 0);
    EXPECT_STREQ(users->user[0].name, "admin");
    EXPECT_EQ(users->user[0].level, 2);
    EXPECT_STREQ(users->user[1].name, "operator");
    EXPECT_EQ(users->user[1].camera_rights[0].word[0], 0xFFFFu) << "rights on channels 1-16";

    // The per-channel calls answer for the channel the test selects.
    auto cam = std::make_unique<CameraChannelConfig>();
    ASSERT_EQ(sc_if_get_chan_cfg(cam.get()), 0);
    EXPECT_STREQ(cam->name, "Front Door");
    // Neither of the two calls below takes a channel number; this field is what moves them from
    // the first camera to the sixteenth.
    backend.records().channel = 16;
    ASSERT_EQ(sc_if_get_chan_cfg(cam.get()), 0);
    EXPECT_STREQ(cam->name, "Roof");
    IpcChannelParam ipc{};
    // The channel is still 16, and the fixture's camera addresses end in 100 plus the channel,
    // hence 116. The null count shows that a caller who does not want the number may leave it out.
    ASSERT_EQ(sc_if_get_ipc_cfg(&ipc, nullptr), 0);
    EXPECT_STREQ(ipc.address, "192.168.1.116");

    ChannelSet set{};
    ASSERT_EQ(sc_get_ipc_chans_by_ip("192.168.1.10", &set), 0);
    EXPECT_EQ(set.word[0], 0x1FFu) << "cameras 101 to 109";
    ASSERT_EQ(sc_get_ipc_chans_by_ip("", &set), 0);
    // The set still held 0x1FF from the search before, so a zero here shows that the call clears
    // the old answer instead of adding to it.
    EXPECT_EQ(set.word[0], 0u);

    uint32_t begin = 0, end = 0;
    ASSERT_EQ(sc_play_get_time_range(&begin, &end), 0);
    EXPECT_LT(begin, end);
    EXPECT_LE(end, static_cast<uint32_t>(FIXTURE_NOW));
    // The range must begin within the last seven days, 7 * 86400 = 604800 seconds before the
    // fixture's fixed time. Together with the two checks above this keeps begin < end <= now.
    EXPECT_GE(begin, static_cast<uint32_t>(FIXTURE_NOW) - 7 * 86400);

    // Left without values on purpose: the -1 expected in the last entry can then only come from
    // the call, which has to fill the list to its end.
    OptionListEntry rates[OPTION_LIST_LONG];
    ASSERT_EQ(sc_get_framerate_list(rates), 0);
    EXPECT_EQ(rates[0].value, 1);
    EXPECT_STREQ(rates[0].text, "1fps");
    EXPECT_EQ(rates[OPTION_LIST_LONG - 1].value, -1) << "unused entries say no entry";
}

// A login checks the user table, so a wrong password takes the sheet's
// failure road without an override.
TEST(BackendFixture, LoginAndPasswordStrength) {
    FixtureBackend backend;
    const struct {
        const char* name;
        const char* password;
        int result;
        // The handle expected after the call. A login gives 100 plus the user's place in the
        // table: admin is user 0 and gets 100, operator is user 1 and gets 101. A refusal leaves
        // the -1 that the caller put there.
        int32_t handle;
    } cases[] = {
        {"admin", FIXTURE_ADMIN_PASSWORD, 0, 100},
        {"operator", FIXTURE_OPERATOR_PASSWORD, 0, 101},
        {"admin", "wrong", 3, -1},
        {"nobody", "whatever", 3, -1},
        {"admin", "", 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        // Set anew for each case, so that the handle of an earlier login cannot be taken for the
        // answer to this one.
        int32_t handle = -1;
        EXPECT_EQ(sc_user_login(&handle, c.name, c.password), c.result);
        EXPECT_EQ(handle, c.handle);
    }
    // Name and password are right here; the call fails only for want of a place to put the handle,
    // and says so with -1 where a wrong password gives 3.
    EXPECT_EQ(sc_user_login(nullptr, "admin", FIXTURE_ADMIN_PASSWORD), -1);

    const struct {
        const char* password;
        // The expected strength grows with length and with the kinds of characters. Three letters
        // give 0 and eight give 1; letters with digits give 2; a capital as well gives 3. The last
        // case reaches 3 without a capital, by lower case, digits and signs.
        int32_t level;
    } levels[] = {{"abc", 0}, {"abcdefgh", 1}, {"abcd1234", 2}, {"Abcd1234", 3}, {"ab_cd-12", 3}};
    for (const auto& l : levels) {
        int32_t level = -1;
        // The call answers 0 for a weak password as well: the strength comes only through the
        // pointer, and a low level is not a failure.
        EXPECT_EQ(sc_get_passwd_level("admin", l.password, &level), 0);
        EXPECT_EQ(level, l.level) << l.password;
    }

    EXPECT_EQ(sc_check_user_name("newname"), 0);
    // The name is refused because the default user table already holds it, as user 1.
    EXPECT_EQ(sc_check_user_name("operator"), -1) << "taken";
    EXPECT_EQ(sc_check_user_name(""), -1);
}

// The stored pattern unlocks (also a full one of nine nodes, kept without
// its terminator); any other drawing is refused.
TEST(BackendFixture, UnlockPatternIsCheckedAgainstTheStoredOne) {
    FixtureBackend backend;
    // Copies exactly the nine digits, with no terminator after them. A check that read the stored
    // pattern as an ordinary string would run on into the bytes behind it, which is the case this
    // test is for.
    std::memcpy(backend.records().users.user[0].pattern, "123698745", 9);
    // Three outcomes are told apart: 0 with a handle for the right drawing, 3 for a drawing that
    // does not match, and -1 for user number 32, which is turned down before any drawing could
    // match. The drawing one digit short makes sure that a matching beginning is not enough.
    const struct {
        int user;
        const char* drawn;
        int result;
        int32_t handle;
    } cases[] = {
        {0, "123698745", 0, 100}, {0, "12369874", 3, -1}, {0, "1236", 3, -1},
        {1, "123698745", 3, -1},  // nobody else has one
        {32, "123698745", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drawn) + " of user " + std::to_string(c.user));
        UnlockVerifyRequest request{};
        request.user = c.user;
        // Unlike the stored pattern, the drawn one is written with its terminator, so a shorter
        // drawing has a clear end within the zeroed request.
        std::snprintf(request.pattern, sizeof request.pattern, "%s", c.drawn);
        int32_t handle = -1;
        EXPECT_EQ(sc_unlock_verify(&request, &handle), c.result);
        EXPECT_EQ(handle, c.handle);
    }
}

TEST(BackendFixture, DownloadTasksCanBeReadAndDeleted) {
    FixtureBackend backend;
    DownloadTask tasks[4];
    // Asks for up to four tasks from number 2 on. The fixture holds tasks 1 to 3, so two are found
    // and the next place must be cleared by the call: the array was not initialised, so the 0
    // checked below cannot have been there by design.
    ASSERT_EQ(sc_backup_get_tasks(2, 4, tasks), 0);
    EXPECT_EQ(tasks[0].id, 2u);
    EXPECT_EQ(tasks[1].id, 3u);
    EXPECT_EQ(tasks[2].id, 0u) << "past the last task";
    ASSERT_EQ(sc_backup_delete_task(2), 0);
    // Deleting the same task again fails, so a caller can tell that it is gone. The failed attempt
    // must not lower the count either: three tasks less one leaves the 2 expected below.
    EXPECT_EQ(sc_backup_delete_task(2), -1);
    int32_t count = 0;
    ASSERT_EQ(sc_backup_get_task_count(&count), 0);
    EXPECT_EQ(count, 2);
    // Starts at a value that is neither a task of the fixture nor the expected 0, so the 0 below
    // must have been written by the call.
    uint32_t current = 9;
    int32_t progress = 0;
    ASSERT_EQ(sc_backup_get_current(&current, &progress), 0);
    EXPECT_EQ(current, 0u) << "the deleted task was the one being copied";
}

// A save is recorded field by field and read back by the next get.
TEST(BackendFixture, SavesAreRecordedAndKept) {
    FixtureBackend backend;
    auto table = std::make_unique<UserTable>();
    // The whole table is read first because a save replaces the whole table. Saving one with only
    // the new user in it would drop admin and operator; the check on user 0 further down watches
    // for that.
    ASSERT_EQ(sc_if_get_user_cfg(table.get()), 0);
    std::snprintf(table->user[3].name, sizeof table->user[3].name, "%s", "nightshift");
    std::snprintf(table->user[3].password, sizeof table->user[3].password, "%s", "Night1234");
    table->user[3].level = 1;
    ASSERT_EQ(sc_if_set_user_cfg(table.get()), 0);
    std::memset(table.get(), 0, sizeof *table);  // the caller's buffer is gone

    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
    // The template type says how the recorded bytes are to be read, and the optional is empty when
    // there is nothing to give. It is asserted before use because the lines below look inside it.
    const std::optional<UserTable> saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    EXPECT_STREQ(saved->user[3].name, "nightshift");
    EXPECT_STREQ(saved->user[3].password, "Night1234");
    EXPECT_STREQ(saved->user[0].name, "admin");

    // Reads into the table that was just wiped, so the name found below comes from the back end
    // and not from the caller's old copy.
    ASSERT_EQ(sc_if_get_user_cfg(table.get()), 0);
    EXPECT_STREQ(table->user[3].name, "nightshift") << "the save is kept";
    int32_t handle = 0;
    // The login looks at the table as last saved, so a user added a moment ago can log in at once,
    // with no step between the save and the login.
    EXPECT_EQ(sc_user_login(&handle, "nightshift", "Night1234"), 0);
    // Arguments are counted from 0 in the order of the call: the handle pointer is 0, the name 1
    // and the password 2.
    EXPECT_EQ(backend.LastText(sc_user_login, 1), "nightshift");
    EXPECT_EQ(backend.LastText(sc_user_login, 2), "Night1234");

    // Numbers and null records are kept as they came.
    EncodeAbility ability;
    sc_get_encode_abi(&ability, 7);
    // The second argument is a plain number, so it is read through LastArg, which gives the
    // recorded argument itself, rather than through LastInput, which gives a record.
    EXPECT_EQ(backend.LastArg(sc_get_encode_abi, 1)->number, 7);
    // A save handed null fails but is still recorded, with the argument marked as null. LastInput
    // then has no record to give, which is why a test that wants to know whether a call was made
    // must not ask LastInput.
    EXPECT_EQ(sc_if_set_time_cfg(nullptr), -1);
    EXPECT_TRUE(backend.LastArg(sc_if_set_time_cfg, 0)->null);
    EXPECT_FALSE(backend.LastInput<TimeCfg>(sc_if_set_time_cfg));
    EXPECT_FALSE(backend.LastInput<GuiCfg>(sc_if_set_gui_cfg)) << "never called";

    // A record behind const void* is kept once its size is known.
    NetCfg net{};
    net.nic[0].mtu = 9000;
    sc_if_set_cfg(&net);
    EXPECT_FALSE(backend.LastInput<NetCfg>(sc_if_set_cfg));
    // Names the size of argument 0 for the calls that follow. It does not reach back to the save
    // already made, whose bytes were not kept, so the record is sent a second time before it is
    // looked for.
    backend.RecordSize(sc_if_set_cfg, 0, sizeof net);
    sc_if_set_cfg(&net);
    const std::optional<NetCfg> sent = backend.LastInput<NetCfg>(sc_if_set_cfg);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->nic[0].mtu, 9000u);

    // All sixteen custom protocol records are kept.
    std::vector<CustomProtoCfg> protos(CUSTOM_PROTO_COUNT);
    // The mark goes into the last of the records: a recorder that kept only the first one, or
    // stopped one short, would lose it.
    protos[15].name[0] = 0x5A;
    ASSERT_EQ(sc_if_set_custom_proto_cfg(protos.data()), 0);
    // Asking for the array type instead of a single CustomProtoCfg gets the whole table back in
    // one piece.
    const auto all = backend.LastInput<std::array<CustomProtoCfg, CUSTOM_PROTO_COUNT>>(sc_if_set_custom_proto_cfg);
    ASSERT_TRUE(all);
    EXPECT_EQ((*all)[15].name[0], 0x5A);

    const std::vector<std::string> names = backend.CallNames();
    // The names are in the order of the calls, oldest first, and include calls that failed or were
    // handed null. The first get of this test is therefore at the front and the protocol save at
    // the back.
    EXPECT_EQ(names.front(), "sc_if_get_user_cfg");
    EXPECT_EQ(names.back(), "sc_if_set_custom_proto_cfg");
    backend.ClearCalls();
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

TEST(BackendFixture, OverridesAndResults) {
    FixtureBackend backend;
    int32_t handle = -1;

    // A result of its own; the plausible answer still runs.
    backend.SetResult(sc_user_login, 31);
    // Name and password are right, so the fixture's own answer would be 0; the 31 can only come
    // from SetResult. This is the way to try a caller's failure road without writing a whole
    // answer.
    EXPECT_EQ(sc_user_login(&handle, "admin", FIXTURE_ADMIN_PASSWORD), 31);
    EXPECT_EQ(backend.LastArg(sc_user_login, 0)->null, false);
    // The history keeps the result the caller was given, 31, and not the one the fixture worked
    // out.
    EXPECT_EQ(backend.History().back().result, 31);

    // A whole answer of its own, here a log search finding 40 entries.
    backend.Override(sc_log_search, [](LogSearchCond* cond) {
        // In this result word[2] carries the number of entries found. The override answers 0 where
        // the fixture's own search would answer the number, which shows that both the record and
        // the result are the test's.
        cond->result->word[2] = 40;
        return 0;
    });
    auto cond = std::make_unique<LogSearchCond>();
    cond->minor[2][0] = 3;  // a minor type asked for
    LogSearchResult result{};
    cond->result = &result;
    EXPECT_EQ(sc_log_search(cond.get()), 0);
    EXPECT_EQ(result.word[2], 40);
    // Calls with an override are recorded like any others, so a test can replace the answer and
    // still look at what was asked.
    const auto asked = backend.LastInput<LogSearchCond>(sc_log_search);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->minor[2][0], 3u) << "the condition is recorded as handed in";

    // Restore takes both back.
    backend.Restore(sc_user_login);
    backend.Restore(sc_log_search);
    EXPECT_EQ(sc_user_login(&handle, "admin", FIXTURE_ADMIN_PASSWORD), 0);
    // The same condition is used again, with its minor type and its result pointer still set, so
    // the restored search is not refused. It answers the default number of entries, in place of
    // the override's 0 and 40.
    EXPECT_EQ(sc_log_search(cond.get()), FIXTURE_LOG_ENTRIES);
    EXPECT_EQ(result.word[2], FIXTURE_LOG_ENTRIES);

    // Records changed by the test are answered.
    backend.Edit([](FixtureRecords& r) { r.log_count = 0; });
    // An empty log is no failure: the search answers 0, and the count in the result is written
    // too, taking the place of the number left by the search before.
    EXPECT_EQ(sc_log_search(cond.get()), 0);
    EXPECT_EQ(result.word[2], 0);

    // The answers of calls that answer nothing or a pointer can be replaced too.
    backend.Override(sc_get_nic_name, [](const void*, char* name) { std::strcpy(name, "bond0"); });
    char nic[NIC_NAME_SIZE] = "";
    sc_get_nic_name(nullptr, nic);
    EXPECT_STREQ(nic, "bond0");
}

// The back end is called from other threads too (the picture receiver):
// calls and the recorder must hold up.
TEST(BackendFixture, CallsFromSeveralThreads) {
    FixtureBackend backend;
    // Four threads of 200 rounds make 800 saves and 800 reads. A recorder that lost an entry when
    // two threads wrote at once would come out below that.
    constexpr int kThreads = 4, kCalls = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kCalls; ++i) {
                // Each round has a record of its own, so the threads share nothing but the back
                // end.
                TimeCfg time{};
                time.second = i % 60;
                sc_if_set_time_cfg(&time);
                // What is read back is not compared: another thread may have saved its own time
                // between these two calls, so the seconds need not be the ones just set.
                sc_if_get_time_cfg(&time);
            }
        });
    }
    // All threads must have ended before the calls are counted, and before the back end they call
    // goes out of scope.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(backend.Calls(sc_if_set_time_cfg), size_t(kThreads * kCalls));
    EXPECT_EQ(backend.Calls(sc_if_get_time_cfg), size_t(kThreads * kCalls));
}

}  // namespace

// The log: a search with no minor type is refused, one finding more than
// the maximum says so, and the entries answer by the cursor's position.
TEST(BackendFixtureLog, SearchRefusalsAndEntriesByPosition) {
    FixtureBackend backend;
    // Above the limit of 2000 set below, so that the search with a minor type runs into the
    // maximum.
    backend.records().log_count = 2500;
    auto cond = std::make_unique<LogSearchCond>();
    LogSearchResult result{};
    cond->result = &result;
    cond->max_entries = 2000;
    // The condition is still all zeros in its minor types. That is checked before the number of
    // entries, since this search would also go over the limit and yet answers -3, not -2.
    EXPECT_EQ(sc_log_search(cond.get()), -3);
    // One entry in one row of the minor types is enough to lift the refusal; the other tests use
    // other rows for the same purpose.
    cond->minor[3][0] = 161;
    EXPECT_EQ(sc_log_search(cond.get()), -2);
    // Even when the search answers -2, the result tells how many entries there were, 2500 and not
    // the limit of 2000, so the caller can show the real number.
    EXPECT_EQ(result.word[2], 2500);
    backend.records().log_count = 7;
    // With 7 entries the same condition stays under its limit, and the answer is the number found.
    // The positions asked for below are those of this log, 0 to 6.
    EXPECT_EQ(sc_log_search(cond.get()), 7);

    LogItem item{};
    LogDetail first{}, again{}, last{};
    EXPECT_EQ(sc_log_get_detail(&item, &first), 0);
    item.index = 6;
    EXPECT_EQ(sc_log_get_detail(&item, &last), 0);
    // Position 0 is read again after position 6. If the entries came in the order of the calls
    // instead of by index, this third read would bring a different one than the first.
    item.index = 0;
    sc_log_get_detail(&item, &again);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0) << "the same position, the same entry";
    EXPECT_EQ(first.major_type, 1u);
    // Entries are one minute apart, oldest first, so from position 0 to position 6 it is 6 * 60 =
    // 360 seconds.
    EXPECT_EQ(last.time - first.time, 6u * 60u);
    EXPECT_LT(last.time, FIXTURE_NOW);
    // With 7 entries the last position is 6, so 7 is the first one outside.
    item.index = 7;
    EXPECT_EQ(sc_log_get_detail(&item, &last), -1) << "past the last entry";
    // The record still held the entry at position 6 from before, so the 0 shows that a refused
    // read clears the caller's record and leaves no old entry to be taken for an answer.
    EXPECT_EQ(last.major_type, 0u);
}
