/*
 * Checks how the sc_ calls answer while no call table is installed, which is when the simulated
 * device replies: mostly with -1, yet with the output cleared or given canned content. A table of
 * getters drives one shared check of size, content, overrun and null argument, and the single
 * tests cover what that table cannot express. Outputs are usually preset to a nonzero pattern, so
 * that a cleared field differs from one never written. Display, GUI and clock settings are kept
 * between calls, unlike the other settings tried here, and the tests of the clock pin the host's
 * time first because the device's time is derived from it.
 */
#include "backend/board_support.h"
#include "backend/local_time.h"
#include "backend/sc_call_table.h"
#include "crt_time.h"
#include "support/backend_fixture.h"

#include "record_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Gives a typed getter the uniform int(void*) shape that the table stores. The getter is a
// template argument, so each instantiation is a plain function with nothing to capture, and a null
// pointer stays null through the cast. Getters with further arguments are wrapped in lambdas
// instead.
template <class T, int (*F)(T*)>
int Call(void* p) {
    return F(static_cast<T*>(p));
}

// One getter: what it fills, its size as published, its answers and the
// fields it sets beside zeros.
struct Getter {
    const char* name;
    // Written as a literal in the table rather than taken from sizeof, so a record that changes
    // size no longer agrees with its getter's entry.
    size_t size;
    std::function<int(void*)> call;
    int result;
    // Kept apart from result because the two can differ: sc_get_type_text answers 0 for a buffer
    // but -1 for null, while sc_get_dev_chan_set answers 0 to both.
    int nullResult;
    // Each entry is offset, width in bytes and value. {148, 4, 0x04000000} puts a four-byte number
    // at offset 148, where DeviceInfo has its version.
    std::vector<FieldValue> fixed;
    std::vector<std::pair<size_t, const char*>> texts;
    // The byte expected wherever fixed and texts say nothing. The default of zero lets entries
    // leave it out; sc_get_dev_chan_set sets 0xFF because its answer has all 256 channel bits on.
    uint8_t fill = 0;
};

// Builds the list anew on each call. The order of the entries does not matter to the check, since
// each getter gets a buffer of its own.
std::vector<Getter> Getters() {
    std::vector<FieldValue> preview;
    // Expects sixteen one-byte window entries from offset 8, holding channels 1 to 16: w = 0 puts
    // 1 at offset 8 and w = 15 puts 16 at offset 23. The rest of the 1032 bytes must be zero.
    for (int w = 0; w < 16; ++w) preview.push_back({size_t(8 + w), 1, uint32_t(w + 1)});
    // Static because the lambdas below run after this function has returned. Objects with static
    // storage need no capture and are still alive then; ordinary locals would be gone.
    static const LogItem item{};
    static const VlprQuery query{};
    return {
        // Device, display and time.
        {"sc_get_device_info", 192, Call<DeviceInfo, sc_get_device_info>, -1, -1,
         {{148, 4, 0x04000000}},
         {{0, "Network Video Recorder"}, {36, "QX-40718N-K12/P"}, {100, "1720170101XQPT903815522MKZRA"}}},
        {"sc_if_get_vout_cfg", 292, Call<VoutCfg, sc_if_get_vout_cfg>, -1, -1, {{4, 4, 1}}, {}},
        {"sc_if_get_gui_cfg", 24, Call<GuiCfg, sc_if_get_gui_cfg>, -1, -1, {{0, 4, 1}}, {}},
        {"sc_if_get_rs232_cfg", 32, Call<Rs232Cfg, sc_if_get_rs232_cfg>, -1, -1, {}, {}},
        {"sc_if_get_preview_cfg", 1032, Call<PreviewCfg, sc_if_get_preview_cfg>, -1, -1, preview, {}},
        {"sc_get_dev_chan_set", 32, Call<ChannelSet, sc_get_dev_chan_set>, 0, 0, {}, {}, 0xFF},
        {"sc_get_type_text", 32, [](void* p) { return sc_get_type_text(3, static_cast<char*>(p)); }, 0, -1, {}, {}},
        // Users.
        {"sc_if_get_user_cfg", 12544, Call<UserTable, sc_if_get_user_cfg>, -1, -1, {{384, 1, 2}}, {{5, "admin"}}},
        // Cameras, channels, encoding, analysis.
        {"sc_if_get_chan_cfg", 3464, Call<CameraChannelConfig, sc_if_get_chan_cfg>, -1, -1, {}, {}},
        {"sc_if_get_ipc_cfg", 592, [](void* p) { return sc_if_get_ipc_cfg(static_cast<IpcChannelParam*>(p), nullptr); }, -1, -1, {}, {}},
        {"sc_get_ipc_proto_info", 56, Call<IpcProtoInfo, sc_get_ipc_proto_info>, -1, -1, {}, {}},
        {"sc_if_get_custom_proto_cfg", 680, Call<CustomProtoCfg, sc_if_get_custom_proto_cfg>, -1, -1, {}, {}},
        {"sc_get_ipc_chans_by_ip", 32, [](void* p) { return sc_get_ipc_chans_by_ip("10.0.0.1", static_cast<ChannelSet*>(p)); }, 0, 0, {}, {}},
        {"sc_add_list_ipc", 4, [](void* p) { return sc_add_list_ipc(static_cast<uint32_t*>(p)); }, -1, -1, {}, {}},
        {"sc_get_ipc_activate_list", 18432, Call<IpcActivateList, sc_get_ipc_activate_list>, -1, -1, {}, {}},
        {"sc_get_dev_type_name", 16, [](void* p) { return sc_get_dev_type_name(static_cast<char*>(p), 5); }, 0, -1, {}, {}},
        {"sc_if_get_encode_cfg", 112, Call<EncodeCfg, sc_if_get_encode_cfg>, -1, -1, {}, {}},
        {"sc_get_image_abi", 100, Call<ImageAbility, sc_get_image_abi>, -1, -1, {}, {}},
        {"sc_get_encode_abi", 7400, [](void* p) { return sc_get_encode_abi(static_cast<EncodeAbility*>(p), 2); }, -1, -1, {}, {}},
        {"sc_get_bitrate_limit", 8,
         [](void* p) {
             uint32_t* w = static_cast<uint32_t*>(p);
             // The eight-byte buffer serves as two output words. Null is handled apart because w +
             // 1 on a null pointer is not a valid address to form, and the call should see two
             // real nulls.
             return p ? sc_get_bitrate_limit(w, w + 1) : sc_get_bitrate_limit(nullptr, nullptr);
         }, 0, -1, {}, {}},
        {"sc_get_bitrate_range", 8,
         [](void* p) {
             // The request stays valid in the null case as well, so the -1 expected there comes
             // from the missing outputs alone.
             static const uint32_t request = 0;
             uint32_t* w = static_cast<uint32_t*>(p);
             return p ? sc_get_bitrate_range(&request, w, w + 1) : sc_get_bitrate_range(&request, nullptr, nullptr);
         }, 0, -1, {}, {}},
        {"sc_get_framerate_list", 1728, [](void* p) { return sc_get_framerate_list(static_cast<OptionListEntry*>(p)); }, 0, -1, {}, {}},
        {"sc_get_resolution_list", 1728, [](void* p) { return sc_get_resolution_list(static_cast<OptionListEntry*>(p)); }, 0, -1, {}, {}},
        {"sc_get_picres_list", 576, [](void* p) { return sc_get_picres_list(static_cast<OptionListEntry*>(p)); }, 0, -1, {}, {}},
        {"sc_get_mirror_option_list", 1728, [](void* p) { return sc_get_mirror_option_list(static_cast<OptionListEntry*>(p)); }, 0, -1, {}, {}},
        {"sc_get_image_option_list", 1728, [](void* p) { return sc_get_image_option_list(static_cast<OptionListEntry*>(p)); }, 0, 0, {}, {}},
        {"sc_get_chan_resolution", 40, [](void* p) { return sc_get_chan_resolution(static_cast<char*>(p)); }, 0, -1, {}, {}},
        {"sc_get_stream_info", 96, Call<StreamInfo, sc_get_stream_info>, -1, -1, {}, {}},
        {"sc_if_get_osd_cfg", 96, Call<OsdConfig, sc_if_get_osd_cfg>, 0, 0, {}, {}},
        {"sc_get_motion_abi", 32, Call<MotionAreaCaps, sc_get_motion_abi>, 0, -1, {}, {}},
        {"sc_get_privacy_abi", 28, Call<PrivacyMaskCaps, sc_get_privacy_abi>, 0, -1, {}, {}},
        {"sc_if_get_zerochan_cfg", 116, Call<ZeroChanCfg, sc_if_get_zerochan_cfg>, -1, -1, {}, {}},
        {"sc_if_get_alarmout_cfg", 272, Call<AlarmOutRecord, sc_if_get_alarmout_cfg>, -1, -1, {}, {}},
        {"sc_get_vca_chan_abi", 440, Call<VcaChanAbility, sc_get_vca_chan_abi>, -1, -1, {}, {}},
        {"sc_get_smd_event_abi", 128, Call<SmdEventAbility, sc_get_smd_event_abi>, -1, -1, {}, {}},
        {"sc_if_get_vca_crossline_cfg", 1392, Call<VcaCrosslineCfg, sc_if_get_vca_crossline_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_region_cfg", 1616, Call<VcaRegionCfg, sc_if_get_vca_region_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_vlpr_cfg", 2936, Call<VcaVlprCfg, sc_if_get_vca_vlpr_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_pir_cfg", 1200, Call<VcaPirCfg, sc_if_get_vca_pir_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_pir_ext_cfg", 32, Call<VcaPirExtCfg, sc_if_get_vca_pir_ext_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_face_cfg", 1232, Call<VcaRuleCfg, sc_if_get_vca_face_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_defocus_cfg", 1232, Call<VcaRuleCfg, sc_if_get_vca_defocus_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_scene_cfg", 1232, Call<VcaRuleCfg, sc_if_get_vca_scene_cfg>, -1, -1, {}, {}},
        {"sc_if_get_vca_audio_cfg", 1240, Call<VcaAudioCfg, sc_if_get_vca_audio_cfg>, -1, -1, {}, {}},
        {"sc_vlpr_query_list", 20480,
         [](void* p) {
             // Only the list is compared here; what becomes of the count is checked in
             // CountsComeBackZero.
             int32_t count = 5;
             return sc_vlpr_query_list(&query, static_cast<VlprList*>(p), &count);
         }, -1, -1, {}, {}},
        {"sc_get_ptz_state", 12, Call<PtzState, sc_get_ptz_state>, -1, -1, {}, {}},
        // Network.
        {"sc_if_get_net_cfg", 648, Call<NetCfg, sc_if_get_net_cfg>, -1, -1, {}, {}},
        {"sc_if_get_net_status", 824, Call<NetStatus, sc_if_get_net_status>, -1, -1, {}, {}},
        {"sc_if_get_email_cfg", 524, Call<EmailCfg, sc_if_get_email_cfg>, -1, -1, {}, {}},
        {"sc_if_get_snmp_cfg", 208, Call<SnmpCfg, sc_if_get_snmp_cfg>, -1, -1, {}, {}},
        {"sc_if_get_ntp_ddns_cfg", 1972, Call<NtpDdnsCfg, sc_if_get_ntp_ddns_cfg>, -1, -1, {}, {}},
        {"sc_if_get_upnp_cfg", 64, Call<UpnpCfg, sc_if_get_upnp_cfg>, -1, -1, {}, {}},
        {"sc_if_get_platform_cfg", 64, Call<PlatformCfg, sc_if_get_platform_cfg>, -1, -1, {}, {}},
        {"sc_get_ddns_status", 4, Call<int32_t, sc_get_ddns_status>, -1, -1, {}, {}},
        {"sc_get_nic_name", 16,
         [](void* p) {
             // The call's own result is not used, so the wrapper returns a constant 0 and the
             // entry tests two things: that sixteen zero bytes are written, and that a null buffer
             // is survived.
             sc_get_nic_name(nullptr, static_cast<char*>(p));
             return 0;
         }, 0, 0, {}, {}},
        // Storage, logs, playing.
        {"sc_if_get_record_cfg", 504,
         [](void* p) { return sc_if_get_record_cfg(1, static_cast<RecordScheduleConfig*>(p)); }, 0, -1, {}, {}},
        {"sc_if_get_record_extra_cfg", 68,
         [](void* p) { return sc_if_get_record_extra_cfg(1, static_cast<RecordHolidaySchedule*>(p)); }, -1, -1, {}, {}},
        {"sc_if_get_capture_cfg", 548,
         [](void* p) { return sc_if_get_capture_cfg(1, static_cast<CaptureScheduleConfig*>(p)); }, -1, -1, {}, {}},
        {"sc_if_get_holiday_cfg", 2304, Call<HolidayTable, sc_if_get_holiday_cfg>, -1, -1, {}, {}},
        {"sc_get_hd_list", 3612, Call<DiskList, sc_get_hd_list>, -1, -1, {}, {}},
        {"sc_get_esata_info", 652, Call<EsataInfo, sc_get_esata_info>, -1, -1, {}, {}},
        {"sc_get_hd_aes_cfg", 48, Call<HdAesCfg, sc_get_hd_aes_cfg>, 0, -1, {}, {}},
        {"sc_get_hd_smart_info", 1108, Call<SmartInfo, sc_get_hd_smart_info>, -1, -1, {}, {}},
        {"sc_get_hd_badsector_data", 16016, [](void* p) { return sc_get_hd_badsector_data(static_cast<BadSectorData*>(p), 1, 2); }, -1, -1, {}, {}},
        {"sc_get_hd_badsector_status", 848, Call<BadSectorStatus, sc_get_hd_badsector_status>, -1, -1, {}, {}},
        {"sc_remove_net_hd", 4096, Call<NetHdRemoveReply, sc_remove_net_hd>, -1, -1, {}, {}},
        {"sc_get_raid_cfg", 4, [](void* p) { return sc_get_raid_cfg(static_cast<uint32_t*>(p)); }, 0, -1, {}, {}},
        {"sc_raid_get_enable", 4, [](void* p) { return sc_raid_get_enable(static_cast<int32_t*>(p)); }, -1, -1, {}, {}},
        {"sc_raid_get_vd_info", 72, Call<RaidVdInfo, sc_raid_get_vd_info>, -1, -1, {}, {}},
        {"sc_raid_get_pd_info", 112, Call<RaidPdInfo, sc_raid_get_pd_info>, -1, -1, {}, {}},
        // The board's own state: idle, every fan slot "no such fan" (4).
        {"sc_get_device_state", 32, Call<DeviceStateInfo, sc_get_device_state>, 0, -1,
         {{8, 4, 4}, {12, 4, 4}, {16, 4, 4}, {20, 4, 4}}, {}},
        {"sc_log_get_detail", 4468, [](void* p) { return sc_log_get_detail(&item, static_cast<LogDetail*>(p)); }, -1, -1, {}, {}},
        {"sc_play_get_time_range", 8,
         [](void* p) {
             // Same split as for the bitrate limits: start and end are two words of one buffer,
             // with a separate branch so that null reaches both arguments.
             uint32_t* w = static_cast<uint32_t*>(p);
             return p ? sc_play_get_time_range(w, w + 1) : sc_play_get_time_range(nullptr, nullptr);
         }, -1, -1, {}, {}},
    };
}

// Runs each table entry against the simulator. It returns void because ASSERT_EQ leaves the
// function with a bare return; after a failed guard byte the remaining getters are not tried,
// though the calling test carries on.
void ExpectSimulatorGetters() {
    constexpr size_t kGuard = 16;
    for (const Getter& g : Getters()) {
        SCOPED_TRACE(g.name);
        // The record's bytes and sixteen guard bytes behind them start as 0xAA. A getter that
        // writes too little leaves 0xAA where the expected image has its fill byte, and one that
        // writes too much damages the guard.
        std::vector<uint8_t> buf(g.size + kGuard, 0xAA);
        EXPECT_EQ(g.call(buf.data()), g.result);
        ByteImage expected(g.size, g.fill);
        // Later writes win in the image: the fill byte first, then the numbers, then the texts.
        // What is left at the fill value is compared too, so stray nonzero bytes in a record fail
        // as well.
        for (const FieldValue& f : g.fixed) expected.Put(f);
        for (const auto& t : g.texts) expected.PutText(t.first, t.second);
        EXPECT_TRUE(SameBytes(buf.data(), expected));
        for (size_t i = g.size; i < buf.size(); ++i) {
            ASSERT_EQ(buf[i], 0xAA) << "written past the record at " << i;
        }
        EXPECT_EQ(g.call(nullptr), g.nullResult) << "null record";
    }
}

TEST(ScInterface, EveryGetterWritesItsWholeRecord) {
    // The expected answers are the simulator's, so an installed call table would make them
    // meaningless. ASSERT ends the test at once instead of reporting a mismatch for each getter.
    ASSERT_EQ(ScCallTableInUse(), nullptr);
    ExpectSimulatorGetters();
}

// The tests' back end switches off without a trace: the program's answers
// are the simulator's again.
TEST(ScInterface, SimulatorAnswersAgainAfterTheTestBackEnd) {
    {
        // The inner block bounds the fixture's life. Inside it the same call returns 0 and a
        // different name, which shows that the fixture really answered; the checks after the block
        // then run once its destructor is through.
        FixtureBackend backend;
        DeviceInfo info{};
        ASSERT_EQ(sc_get_device_info(&info), 0);
        ASSERT_STRNE(info.name, "Network Video Recorder");
    }
    EXPECT_EQ(ScCallTableInUse(), nullptr);
    ExpectSimulatorGetters();
    // Starts at a nonzero value to show that a refused login still writes 0 to the handle. Even
    // the fixture's own password is refused now.
    int32_t handle = 77;
    EXPECT_EQ(sc_user_login(&handle, "admin", FIXTURE_ADMIN_PASSWORD), -1);
    EXPECT_EQ(handle, 0);
    // UserTable is 12544 bytes, so the tests hold it on the heap.
    auto table = std::make_unique<UserTable>();
    EXPECT_EQ(sc_if_set_user_cfg(table.get()), -1);
    EXPECT_EQ(sc_check_user_name("newname"), -1);
}

TEST(ScInterface, CannedDeviceInformation) {
    DeviceInfo info;
    std::memset(&info, 0xAA, sizeof info);
    EXPECT_EQ(sc_get_device_info(&info), -1);
    EXPECT_STREQ(info.name, "Network Video Recorder");
    EXPECT_STREQ(info.model, "QX-40718N-K12/P");
    EXPECT_STREQ(info.serial, "1720170101XQPT903815522MKZRA");
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&info);
    // STREQ stops at the terminator, so the rest of each text field is checked byte by byte. The
    // name has 22 characters and its field ends at 35, the model has 15 of 64, and the serial has
    // 28 of 48; all the bytes behind them must have lost their 0xAA.
    for (int i = 22; i <= 35; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (int i = 15; i <= 63; ++i) EXPECT_EQ(bytes[36 + i], 0) << i;
    for (int i = 28; i <= 47; ++i) EXPECT_EQ(bytes[100 + i], 0) << i;
    char text[64];
    // Unpacks the version as the top byte, the next byte and the low 16 bits: 0x04000000 gives 4,
    // 0 and 0. The build date is three bytes printed with two digits each, so zero becomes 000000.
    std::snprintf(text, sizeof text, "V%d.%d.%d, Build %02d%02d%02d", info.version >> 24,
                  (info.version >> 16) & 0xFF, info.version & 0xFFFF, (info.build_date >> 16) & 0xFF,
                  (info.build_date >> 8) & 0xFF, info.build_date & 0xFF);
    EXPECT_STREQ(text, "V4.0.0, Build 000000");
}

TEST(ScInterface, CannedDisplayConfiguration) {
    VoutCfg vout;
    std::memset(&vout, 0xAA, sizeof vout);
    EXPECT_EQ(sc_if_get_vout_cfg(&vout), -1);
    // The call returned -1 and still filled the record, so the result alone does not tell whether
    // the content can be used. Language 1 is the one nonzero value in it.
    EXPECT_EQ(vout.language, 1);
    EXPECT_EQ(vout.operation_passwd, 0u);
    EXPECT_EQ(vout.date_format, 0);
    EXPECT_EQ(vout.display[0].video_standard, 0);
    EXPECT_EQ(vout.resolution[1].code, 0u);
    GuiCfg gui;
    EXPECT_EQ(sc_if_get_gui_cfg(&gui), -1);
    EXPECT_EQ(gui.startup_wizard, 1u);
}

TEST(ScInterface, CannedUserTable) {
    auto table = std::make_unique<UserTable>();
    std::memset(table.get(), 0xAA, sizeof *table);
    EXPECT_EQ(sc_if_get_user_cfg(table.get()), -1);
    // Only the first record is filled, with level 2 and no rights bits. The loop below makes sure
    // that the other names are empty strings and not left-over 0xAA bytes.
    const UserRecord& admin = table->user[0];
    EXPECT_STREQ(admin.name, "admin");
    EXPECT_STREQ(admin.password, "");
    EXPECT_EQ(admin.level, 2);
    EXPECT_EQ(admin.rights, 0u);
    EXPECT_EQ(admin.pattern_unlock, 0);
    for (int u = 1; u < USER_COUNT; ++u) EXPECT_STREQ(table->user[u].name, "") << u;
}

TEST(ScInterface, CannedLiveViewLayout) {
    PreviewCfg preview;
    std::memset(&preview, 0xAA, sizeof preview);
    EXPECT_EQ(sc_if_get_preview_cfg(&preview), -1);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&preview);
    // Looks at the same layout through raw bytes: layout begins at 8 with one byte per window, so
    // window 16 is byte 23 and byte 24 is the first empty one.
    EXPECT_EQ(bytes[23], 16);
    EXPECT_EQ(bytes[24], 0);
    for (int w = 0; w < 16; ++w) EXPECT_EQ(preview.layout[0][w], w + 1);
    EXPECT_EQ(preview.layout[1][0], 0);
}

TEST(ScInterface, ChannelSets) {
    ChannelSet set;
    std::memset(&set, 0, sizeof set);
    EXPECT_EQ(sc_get_dev_chan_set(&set), 0);
    // Channels count from 1 with 32 to a word, so channel 256 is index 255: word 255 / 32 = 7, bit
    // 255 % 32 = 31, hence the mask 0x80000000.
    EXPECT_TRUE(set.word[7] & 0x80000000u) << "channel 256";
    std::memset(&set, 0xAA, sizeof set);
    // Unlike its neighbour, this call returns the pointer it was given rather than a status, and
    // null for null. It clears all eight words, so no channel is in the set.
    EXPECT_EQ(sc_get_rec_chan_set(&set), &set);
    for (uint32_t w : set.word) EXPECT_EQ(w, 0u);
    EXPECT_EQ(sc_get_rec_chan_set(nullptr), nullptr);
}

TEST(ScInterface, DefaultRightsClearOnlyTheRightsPart) {
    UserRecord user;
    std::memset(&user, 0xAA, sizeof user);
    EXPECT_EQ(sc_get_default_rights(&user), -1);
    // The expected image keeps 0xAA up to USER_RIGHTS_OFFSET and is zero from there to the end of
    // the record. Name and password bytes lie in front and must survive, because a caller may ask
    // for default rights on a user already filled in.
    ByteImage expected(sizeof user, 0xAA);
    for (size_t i = USER_RIGHTS_OFFSET; i < sizeof user; ++i) expected.Put(i, 1, 0);
    EXPECT_TRUE(SameBytes(&user, expected));
    EXPECT_EQ(sc_get_default_rights(nullptr), -1);
}

TEST(ScInterface, LoginAndUserChecks) {
    int32_t handle = 77;
    // The 40-character name and the 20-digit password are longer than their fields in UserRecord,
    // which have 32 and 16 bytes. Overlong input must end in the ordinary refusal, with the handle
    // set to 0.
    const std::string longName(40, 'x');
    EXPECT_EQ(sc_user_login(&handle, longName.c_str(), "12345678901234567890"), -1);
    EXPECT_EQ(handle, 0);
    handle = 77;
    // A null name or password is refused before the handle is written, so 77 stays. A refused
    // login with real arguments sets it to 0; callers can't rely on the handle being cleared after
    // every failure.
    EXPECT_EQ(sc_user_login(&handle, nullptr, ""), -1);
    EXPECT_EQ(sc_user_login(&handle, "admin", nullptr), -1);
    EXPECT_EQ(handle, 77);
    EXPECT_EQ(sc_user_login(nullptr, "admin", ""), -1);

    int32_t level = 9;
    // Here the return value is 1, not 0, and the level is written through the pointer as well. If
    // any of the three pointers is null the answer is -1.
    EXPECT_EQ(sc_get_passwd_level("admin", "abc", &level), 1);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(sc_get_passwd_level(nullptr, "abc", &level), -1);
    EXPECT_EQ(sc_get_passwd_level("admin", nullptr, &level), -1);
    EXPECT_EQ(sc_get_passwd_level("admin", "abc", nullptr), -1);

    EXPECT_EQ(sc_check_user_name("newname"), -1);
    EXPECT_EQ(sc_check_user_name(nullptr), -1);
    EXPECT_EQ(sc_check_reset_code("ABCD"), 0);
    EXPECT_EQ(sc_check_reset_code(nullptr), -1);

    // No pattern can be checked.
    UnlockVerifyRequest request{};
    // Copies five bytes, the four digits and the terminator.
    std::memcpy(request.pattern, "1235", 5);
    handle = 77;
    EXPECT_EQ(sc_unlock_verify(&request, &handle), -1);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(sc_unlock_verify(nullptr, nullptr), -1);
}

// Nothing is being copied: no task, nothing waiting, no time left.
TEST(ScInterface, NoDownloadTasks) {
    int32_t count = 9, seconds = 9, progress = 9;
    uint64_t waiting = 9;
    uint32_t current = 9;
    EXPECT_EQ(sc_backup_get_task_count(&count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sc_backup_get_summary(&waiting, &seconds), -1);
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(sc_backup_get_current(&current, &progress), -1);
    EXPECT_EQ(current, 0u);
    EXPECT_EQ(progress, 0);
    DownloadTask tasks[2];
    std::memset(tasks, 0xAA, sizeof tasks);
    EXPECT_EQ(sc_backup_get_tasks(1, 2, tasks), -1);
    // Looks at the second of the two tasks asked for, so clearing just the first entry would not
    // pass.
    EXPECT_EQ(tasks[1].id, 0u);
    EXPECT_EQ(sc_backup_get_tasks(1, 2, nullptr), -1);
    EXPECT_EQ(sc_backup_delete_task(1), -1);
    EXPECT_EQ(sc_backup_get_task_count(nullptr), -1);
}

TEST(ScInterface, SettersAndCommandsKeepNothing) {
    auto table = std::make_unique<UserTable>();
    std::memset(table.get(), 0x11, sizeof *table);
    // A snapshot of the input, compared after the store: the setter must neither keep the table
    // nor alter the caller's copy.
    const UserTable copy = *table;
    EXPECT_EQ(sc_if_set_user_cfg(table.get()), -1);
    EXPECT_EQ(std::memcmp(table.get(), &copy, sizeof copy), 0);
    EXPECT_EQ(sc_if_set_user_cfg(nullptr), -1);
    // The table read back is the canned one again.
    EXPECT_EQ(sc_if_get_user_cfg(table.get()), -1);
    // The table just offered was full of 0x11 bytes, so reading "admin" back shows that none of it
    // was kept.
    EXPECT_STREQ(table->user[0].name, "admin");

    auto cam = std::make_unique<CameraChannelConfig>();
    EXPECT_EQ(sc_if_set_chan_cfg(1, cam.get()), -1);
    EXPECT_EQ(sc_if_set_chan_cfg(1, nullptr), -1);
    std::vector<CustomProtoCfg> protos(CUSTOM_PROTO_COUNT);
    EXPECT_EQ(sc_if_set_custom_proto_cfg(protos.data()), -1);
    EXPECT_EQ(sc_if_set_custom_proto_cfg(nullptr), -1);
    auto activate = std::make_unique<IpcActivateList>();
    EXPECT_EQ(sc_ipc_activate(activate.get()), -1);
    SipServerCfg sip{};
    EXPECT_EQ(sc_if_set_sip_cfg(&sip), -1);
    EXPECT_EQ(sc_save_custom_proto_cfg(), -1);
    TrovDeviceInfo found{};
    EXPECT_EQ(sc_add_trov_ipc(&found, 1), -1);
    EXPECT_EQ(sc_ipc_activate(nullptr), -1);
    NetCfg net{};
    EXPECT_EQ(sc_if_set_cfg(), -1);
    EXPECT_EQ(sc_if_set_cfg(&net.nic[0], &net.gateway[0]), -1);
    EXPECT_EQ(sc_if_set_net_cfg(&net), -1) << "the simulated device keeps no network settings";
    NtpDdnsCfg ntp{};
    EXPECT_EQ(sc_if_set_ntp_ddns_cfg(&ntp), -1);
    const EmailCfg mail{};
    EXPECT_EQ(sc_if_set_email_cfg(&mail), -1);
    EXPECT_EQ(sc_email_send_test(&mail), -1) << "the simulated device sends no mail";
    const SnmpCfg snmp{};
    EXPECT_EQ(sc_if_set_snmp_cfg(&snmp), -1);
    const UpnpCfg upnp{};
    EXPECT_EQ(sc_if_set_upnp_cfg(&upnp), -1) << "the simulated device has no router";
    EXPECT_EQ(sc_set_upnp_port(UPNP_PORT_WEB, 8080), -1);
    EXPECT_EQ(sc_get_upnp_map_status(UPNP_PORT_WEB), UPNP_STATUS_INACTIVE);
    const PlatformCfg platform{};
    EXPECT_EQ(sc_if_set_platform_cfg(&platform), -1);
    // No PoE port, no camera to give a password, no frame estimate.
    char poe[16] = "x";
    // The buffer starts as "x", so the empty string afterwards proves that the call wrote a
    // terminator despite returning -1.
    EXPECT_EQ(sc_get_poe_addr(poe, sizeof poe), -1);
    EXPECT_STREQ(poe, "");
    EXPECT_EQ(sc_set_poe_addr("192.168.254.1"), -1);
    EXPECT_EQ(sc_ipc_update_passwd("Camera123"), -1);
    FrameEstimate estimate{{30, 90}, 1792, 0, 5, 5};
    EXPECT_EQ(sc_get_frame_estimate(&estimate), -1);
    EXPECT_EQ(estimate.seconds_now, 0);
    EXPECT_EQ(estimate.seconds_plain, 0);
    // No address conversion: an empty text, every text refused.
    char text[16] = "x";
    EXPECT_EQ(sc_addr_to_text(&net.alarm_host, text, sizeof text), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(sc_text_to_addr("192.168.1.1", &net.alarm_host), -1);
    EXPECT_EQ(sc_text_to_addr("", &net.alarm_host), -1);
    const VcaRuleCfg face{};
    int32_t report[VCA_STORE_REPORT_WORDS];
    std::memset(report, 0xFF, sizeof report);
    EXPECT_EQ(sc_if_set_vca_cfg(1, &face, sizeof face, report), -1) << "the simulated device keeps no smart events";
    // The OR is 0 only if both words are 0. Taking the first and the last word, each preset to -1,
    // shows that the clearing reaches both ends of the report.
    EXPECT_EQ(report[0] | report[VCA_STORE_REPORT_WORDS - 1], 0) << "and reports no channel";

    // The display page's stores are kept (see DeviceKeepsTheDisplayRecordsAndMovesItsClock).
    const Rs232Cfg serial{9, 3, 0, 0, 0, 1, {}};
    EXPECT_EQ(sc_if_set_rs232_cfg(&serial), -1) << "the simulated device keeps no serial settings";
    // Nor schedules nor holidays.
    const RecordScheduleConfig record{};
    const RecordHolidaySchedule holiday{};
    const CaptureScheduleConfig capture{};
    auto holidays = std::make_unique<HolidayTable>();
    EXPECT_EQ(sc_if_set_record_cfg(1, &record), -1);
    EXPECT_EQ(sc_if_set_record_extra_cfg(1, &holiday), -1);
    EXPECT_EQ(sc_if_set_capture_cfg(1, &capture), -1);
    EXPECT_EQ(sc_if_set_holiday_cfg(holidays.get()), -1);
}

// The device answers the display and GUI records it was last given, and its
// clock is the host's moved by the last time set; a time that gives no date
// is refused and moves nothing.
TEST(ScInterface, DeviceKeepsTheDisplayRecordsAndMovesItsClock) {
    ASSERT_EQ(ScCallTableInUse(), nullptr);
    HoldWallClock(1700000000);  // 2023-11-14 in every zone but the far east
    VoutCfg was{};
    GuiCfg wasGui{};
    sc_if_get_vout_cfg(&was);
    sc_if_get_gui_cfg(&wasGui);
    // Starts from the record as read and changes one field, so the store is otherwise given what
    // the device already had.
    VoutCfg vout = was;
    vout.language = 5;
    GuiCfg gui = wasGui;
    gui.startup_wizard = 0;
    EXPECT_EQ(sc_if_set_vout_cfg(&vout), 0);
    EXPECT_EQ(sc_if_set_gui_cfg(&gui), 0);
    VoutCfg readVout{};
    GuiCfg readGui{};
    sc_if_get_vout_cfg(&readVout);
    sc_if_get_gui_cfg(&readGui);
    EXPECT_EQ(readVout.language, 5);
    EXPECT_EQ(readGui.startup_wizard, 0u);
    EXPECT_EQ(sc_if_set_vout_cfg(nullptr), -1);
    EXPECT_EQ(sc_if_set_gui_cfg(nullptr), -1);

    TimeCfg clock{};
    // Another getter that returns -1 while delivering usable data: the year comes from the pinned
    // host clock.
    EXPECT_EQ(sc_if_get_time_cfg(&clock), -1);
    EXPECT_EQ(clock.year, 2023);
    TimeCfg zero{};
    // An all-zero record has month 0 and day 0, which is no calendar date. It must be refused
    // without moving the clock.
    EXPECT_EQ(sc_if_set_time_cfg(&zero), -1) << "no date";
    EXPECT_EQ(sc_if_set_time_cfg(nullptr), -1);
    // The fields run year, month, day, hour, minute, second, then the zone code 8. Reading the
    // exact second back works because the host clock is held; a running one could already show 6.
    TimeCfg set{2030, 1, 2, 3, 4, 5, 8, 0, 0};
    EXPECT_EQ(sc_if_set_time_cfg(&set), 0);
    TimeCfg now{};
    sc_if_get_time_cfg(&now);
    EXPECT_EQ(now.year, 2030);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 2);
    EXPECT_EQ(now.hour, 3);
    EXPECT_EQ(now.minute, 4);
    EXPECT_EQ(now.second, 5);
    EXPECT_EQ(now.zone_code, 8);
    CurTime cur{};
    sc_get_cur_time(&cur);
    // The bound is 1700000000 + 189216000 = 1889216000, in mid-November 2029. The time set is
    // early January 2030, about seven weeks later, so the difference between time zones cannot tip
    // the comparison.
    EXPECT_GT(cur.sec, 1700000000u + 6u * 365u * 86400u) << "the device's current time moved with it";

    HoldWallClock(-1);
}

// A restore puts back what the device keeps: the default parameters all but
// the clock, the factory settings and the not activated state the clock too.
TEST(ScInterface, RestoreTakesTheKeptSettingsBackToTheDefaults) {
    ASSERT_EQ(ScCallTableInUse(), nullptr);
    HoldWallClock(1700000000);
    const struct {
        int32_t kind;
        bool clockKept;
    } cases[] = {{RESTORE_DEFAULT_PARAMS, true}, {RESTORE_FACTORY, false}, {RESTORE_INACTIVE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        VoutCfg vout{};
        vout.language = 2;
        std::strcpy(vout.device_name, "Gate house");
        // A zeroed record has startup_wizard 0, the opposite of the default 1, so the restore has
        // something visible to undo.
        GuiCfg gui{};
        const TimeCfg set{2030, 1, 2, 3, 4, 5, 8, 3, 0};
        ASSERT_EQ(sc_if_set_vout_cfg(&vout), 0);
        ASSERT_EQ(sc_if_set_gui_cfg(&gui), 0);
        ASSERT_EQ(sc_if_set_time_cfg(&set), 0);

        EXPECT_EQ(sc_restore_config(c.kind), 0);
        VoutCfg readVout{};
        GuiCfg readGui{};
        TimeCfg readTime{};
        sc_if_get_vout_cfg(&readVout);
        sc_if_get_gui_cfg(&readGui);
        sc_if_get_time_cfg(&readTime);
        VoutCfg defaultVout{};
        defaultVout.language = 1;
        // Compares the whole record, not single fields: apart from language 1 it must be zero, so
        // no byte of "Gate house" may remain behind an early terminator.
        EXPECT_EQ(std::memcmp(&readVout, &defaultVout, sizeof defaultVout), 0);
        EXPECT_EQ(readGui.startup_wizard, 1u);
        // The zone goes back to zero for all three kinds, including the one that keeps the clock.
        // Only the year differs: 2030 if kept, else 2023.
        EXPECT_EQ(readTime.zone_code, 0);
        EXPECT_EQ(readTime.zone_value, 0);
        EXPECT_EQ(readTime.year, c.clockKept ? 2030 : 2023);
        ScSimulatedSettingsForget();
    }
    // Tries a value on either side of the known kinds: 0 and the one just above RESTORE_INACTIVE.
    EXPECT_EQ(sc_restore_config(0), -1) << "a kind the device does not know";
    EXPECT_EQ(sc_restore_config(RESTORE_INACTIVE + 1), -1);
    HoldWallClock(-1);
}

TEST(ScInterface, CountsComeBackZero) {
    IpcChannelParam param;
    int32_t count = 9;
    EXPECT_EQ(sc_if_get_ipc_cfg(&param, &count), -1);
    EXPECT_EQ(count, 0);
    count = 9;
    // The count is cleared even when the record pointer is null, so the two outputs are handled
    // independently.
    EXPECT_EQ(sc_if_get_ipc_cfg(nullptr, &count), -1);
    EXPECT_EQ(count, 0);

    auto list = std::make_unique<VlprList>();
    std::memset(list.get(), 0xAA, sizeof *list);
    const VlprQuery query{};
    count = 9;
    EXPECT_EQ(sc_vlpr_query_list(&query, list.get(), &count), -1);
    EXPECT_EQ(count, 0);
    std::memset(list.get(), 0xAA, sizeof *list);
    // Without a query or without a count the list must not be touched, which the first byte still
    // being 0xAA shows. The refused call left the pattern in place, so the last case needs no new
    // fill.
    EXPECT_EQ(sc_vlpr_query_list(nullptr, list.get(), &count), -1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(list.get())[0], 0xAA);
    EXPECT_EQ(sc_vlpr_query_list(&query, list.get(), nullptr), -1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(list.get())[0], 0xAA);
}

TEST(ScInterface, LogSearchClearsTheResultWords) {
    auto cond = std::make_unique<LogSearchCond>();
    std::memset(cond->minor, 0x5A, sizeof cond->minor);
    // The words start as 7, 8 and 9 and are reached through the pointer in the condition. The
    // search must clear them, but leave the minor table, which is input, as it was; its first and
    // last entries are checked for that.
    LogSearchResult result{{7, 8, 9}};
    cond->result = &result;
    EXPECT_EQ(sc_log_search(cond.get()), -1);
    EXPECT_EQ(result.word[0], 0);
    EXPECT_EQ(result.word[1], 0);
    EXPECT_EQ(result.word[2], 0);
    EXPECT_EQ(cond->minor[0][0], 0x5A5A5A5Au);
    EXPECT_EQ(cond->minor[3][255], 0x5A5A5A5Au);
    // A condition without result words is allowed to arrive: the answer is the same -1 and nothing
    // is written.
    cond->result = nullptr;
    EXPECT_EQ(sc_log_search(cond.get()), -1);
    EXPECT_EQ(sc_log_search(nullptr), -1);

    LogDetail detail;
    EXPECT_EQ(sc_log_get_detail(nullptr, &detail), -1);
}

TEST(ScInterface, TrafficStatistics) {
    const TrafficQuery query{};
    const struct {
        int32_t length;
        size_t zeroed;
    } cases[] = {{1000, 496}, {496, 496}, {10, 10}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<uint8_t> dest(1000, 0xAA);
        int32_t count = 9;
        EXPECT_EQ(sc_gui_storage_read_traffic_info(&query, dest.data(), &count, c.length), -1);
        EXPECT_EQ(count, 0);
        for (size_t i = 0; i < dest.size(); ++i) ASSERT_EQ(dest[i], i < c.zeroed ? 0 : 0xAA) << i;
    }
    std::vector<uint8_t> dest(64, 0xAA);
    int32_t count = 9;
    // This reader takes the same arguments but clears only the count; the destination keeps its
    // pattern.
    EXPECT_EQ(sc_gui_storage_read_has_info(&query, dest.data(), &count, 64), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(dest[0], 0xAA);

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(sc_gui_storage_read_traffic_info(nullptr, dest.data(), &count, 10), -1);
    EXPECT_EQ(sc_gui_storage_read_traffic_info(&query, nullptr, &count, 10), -1);
    EXPECT_EQ(sc_gui_storage_read_has_info(&query, dest.data(), nullptr, 10), -1);
    // Each of the three calls lacks one pointer and must print the line exactly once. Fetching the
    // text also ends the capture, so later output goes to the console again.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "exist null pointer!\nexist null pointer!\nexist null pointer!\n");
}

TEST(ScInterface, PlayingAndPictures) {
    auto request = std::make_unique<PlayStartRequest>();
    int32_t handle = 5;
    EXPECT_EQ(sc_play_start(request.get(), &handle), -1);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(sc_play_start(nullptr, &handle), -1);
    EXPECT_EQ(sc_play_start(request.get(), nullptr), -1);
    EXPECT_EQ(sc_play_start_instant(request.get()), -1);
    EXPECT_EQ(sc_play_start_instant(nullptr), -1);
    EXPECT_EQ(sc_play_stop(1), -1);
    uint8_t jpeg[64];
    int32_t size = 7;
    EXPECT_EQ(sc_play_snapshot(0, jpeg, sizeof jpeg, &size), -1);
    EXPECT_EQ(size, 0);
    uint8_t reply[1025];
    std::memset(reply, 0xAB, sizeof reply);
    EXPECT_EQ(sc_usbdev_query(reply, sizeof reply), -1);
    // The first and last of the 1025 bytes are checked, so the clearing must cover the full length
    // passed in, including the byte at 1024.
    EXPECT_EQ(reply[0], 0);
    EXPECT_EQ(reply[1024], 0);
    // Face and plate searches find the one group of every search; no found
    // item has a picture.
    int32_t groups = 0;
    static const FaceSearchRequest faces{};
    static const PlateSearchRequest plates{};
    // Success with one group, in contrast to the -1 around it. The count is put back to 0 before
    // the plate search so that its 1 cannot be a leftover from the face search.
    EXPECT_EQ(sc_search_face_files(&faces, &groups), 0);
    EXPECT_EQ(groups, 1);
    groups = 0;
    EXPECT_EQ(sc_search_plate_files(&plates, &groups), 0);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(sc_search_face_files(nullptr, &groups), -1);
    size = 7;
    EXPECT_EQ(sc_search_get_picture(1, jpeg, sizeof jpeg, &size), -1);
    EXPECT_EQ(size, 0);

    uint8_t* picture = nullptr;
    EXPECT_EQ(sc_export_heat_pic(&picture, 100), -1);
    // The caller's pointer must be null after the failure, so there is no picture for it to
    // release.
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(sc_export_heat_pic(nullptr, 100), -1);

    char address[64] = "untouched";
    // Three answers are possible here: 1 means no address and leaves the text alone, and -1 is for
    // a null argument. A caller that tests only for -1 would take the old buffer content for an
    // address.
    EXPECT_EQ(sc_get_ipv6_addr("eth0", address), 1);
    EXPECT_STREQ(address, "untouched");
    EXPECT_EQ(sc_get_ipv6_addr(nullptr, address), -1);
    EXPECT_EQ(sc_get_ipv6_addr("eth0", nullptr), -1);
}

}  // namespace

// The simulated device has no disk: every disk request fails, but the export
// device formats at once.
TEST(ScInterface, NoDiskOperations) {
    // The progress and state calls below clear their outputs although they fail, so a page that
    // shows the number without testing the result shows 0. Null is refused with -1.
    EXPECT_EQ(sc_hd_init(1), -1);
    EXPECT_EQ(sc_hd_expand(1), -1);
    EXPECT_EQ(sc_hd_load(1, 1), -1);
    EXPECT_EQ(sc_set_local_hd(1, 0, 0, 1), -1);
    EXPECT_EQ(sc_get_hd_redundancy_abi(), 0);
    EXPECT_EQ(sc_format_export_dev(0), 0);
    int32_t percent = 9;
    EXPECT_EQ(sc_get_format_progress(&percent), -1);
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(sc_get_format_progress(nullptr), -1);
    uint8_t state = 9;
    EXPECT_EQ(sc_get_hd_state(&state), -1);
    EXPECT_EQ(state, 0);
    int32_t count = 9, port = 9;
    EXPECT_EQ(sc_get_clone_state(&count, &port), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(port, 0);
    DiskModeCfg mode{};
    EXPECT_EQ(sc_set_disk_mode(&mode), -1);
}

TEST(ScInterface, NoAlarmInputOrOutputIsReadOrStored) {
    auto reply = std::make_unique<AlarmInReply>();
    std::memset(static_cast<void*>(reply.get()), 0x5a, sizeof *reply);
    EXPECT_EQ(sc_if_get_alarmin_cfg(1, reply.get()), -1);
    // Both the reply's own number and the record nested in it must have lost the 0x5a pattern, so
    // the clearing has to go beyond the header.
    EXPECT_EQ(reply->number, 0);
    EXPECT_EQ(reply->record.name[0], 0);
    EXPECT_EQ(sc_if_get_alarmin_cfg(1, nullptr), -1);
    EXPECT_EQ(sc_if_set_alarmin_cfg(1, &reply->record), -1);
    AlarmOutRecord out;
    std::memset(static_cast<void*>(&out), 0x5a, sizeof out);
    EXPECT_EQ(sc_if_get_alarmout_cfg_by_number(1, &out), -1);
    EXPECT_EQ(out.delay, 0u);
    EXPECT_EQ(sc_if_set_alarmout_cfg(1, &out), -1);
    AlarmHolidayReply holiday;
    std::memset(static_cast<void*>(&holiday), 0x5a, sizeof holiday);
    EXPECT_EQ(sc_if_get_alarm_holiday(1, 1, &holiday), -1);
    // Checks a span at index 7, well into the reply, rather than the first one, so a partial
    // clearing would show.
    EXPECT_EQ(holiday.spans[7].end_minute, 0);
}

TEST(ScInterface, NoExceptionOrEventSelectionIsReadOrStored) {
    auto cfg = std::make_unique<ExceptionCfg>();
    std::memset(static_cast<void*>(cfg.get()), 0x5a, sizeof *cfg);
    EXPECT_EQ(sc_if_get_exception_cfg(cfg.get()), -1);
    // The last link entry stands for the whole array: if it is zero, the clearing reached the end
    // and did not stop after the first exception type.
    EXPECT_EQ(cfg->link[EXCEPTION_TYPES - 1].outputs, 0u);
    EXPECT_EQ(sc_if_set_exception_cfg(cfg.get()), -1);
    EventSelectCfg events;
    std::memset(static_cast<void*>(&events), 0x5a, sizeof events);
    EXPECT_EQ(sc_if_get_eventset_cfg(&events), -1);
    EXPECT_EQ(events.hidden[63], 0);
    EXPECT_EQ(sc_if_set_eventset_cfg(&events), -1);
}

TEST(ScInterface, NoPictureSettingIsStored) {
    auto cfg = std::make_unique<CameraChannelConfig>();
    EXPECT_EQ(sc_if_set_image_cfg(1, cfg.get()), -1);
}

TEST(ScInterface, NoBadSectorTestOrCloneStarts) {
    // A bad sector test that never started can't be paused, resumed or cancelled either, so all
    // four calls give the same -1.
    EXPECT_EQ(sc_hd_badsector_start(0, 0, BAD_KIND_WHOLE), -1);
    EXPECT_EQ(sc_hd_badsector_pause(), -1);
    EXPECT_EQ(sc_hd_badsector_resume(), -1);
    EXPECT_EQ(sc_hd_badsector_cancel(), -1);
    const HdCloneRequest request{1, 1, {1}};
    EXPECT_EQ(sc_hd_clone_start(&request), -1);
    int32_t percent = 9;
    // With no clone running the progress call fails but still sets the percentage to 0.
    EXPECT_EQ(sc_get_clone_progress(&percent), -1);
    EXPECT_EQ(percent, 0);
}
