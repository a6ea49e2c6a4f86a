// The interface records keep their published layouts: checked at compile
// time, field by field.
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"

#include <cstddef>

// offsetof is a constant expression, so a mismatch stops the build and there is nothing to run.
// The # operators build the message from the arguments: a wrong offset in AT(DeviceAbility, valid,
// 0x000) reports "DeviceAbility.valid". A field that is inserted or widened moves the fields
// behind it, so the failing line with the lowest offset in a record points closest to the change.
#define AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)

// DeviceAbility.
AT(DeviceAbility, valid, 0x000);
// The listed offsets ascend but do not touch: no line names a field between valid at 0x000 and
// this one at 0x00E. A new field may use such a gap only if the padding shrinks by the same amount
// and the next listed field stays where it is.
AT(DeviceAbility, const_00e, 0x00E);
AT(DeviceAbility, board_flag, 0x00F);
AT(DeviceAbility, main_vout_count, 0x010);
AT(DeviceAbility, aux_vout_count, 0x011);
AT(DeviceAbility, hdmi2_count, 0x012);
AT(DeviceAbility, lcd_present, 0x014);
AT(DeviceAbility, zero_chan_output, 0x015);
AT(DeviceAbility, word_020, 0x020);
AT(DeviceAbility, word_024, 0x024);
AT(DeviceAbility, vga_res_mask, 0x028);
AT(DeviceAbility, hdmi_res_mask, 0x02C);
AT(DeviceAbility, display_flags, 0x038);
AT(DeviceAbility, byte_03c, 0x03C);
AT(DeviceAbility, esata_count, 0x03D);
AT(DeviceAbility, first_net_disk, 0x03E);
AT(DeviceAbility, removable_port_count, 0x042);
AT(DeviceAbility, disk_size_unit, 0x044);
AT(DeviceAbility, const_04c, 0x04C);
AT(DeviceAbility, word_054, 0x054);
AT(DeviceAbility, const_05c, 0x05C);
AT(DeviceAbility, word_060, 0x060);
AT(DeviceAbility, capture_flags, 0x064);
AT(DeviceAbility, raid_ability, 0x068);
AT(DeviceAbility, storage_flags, 0x0B0);
AT(DeviceAbility, video_in_error, 0x0B8);
AT(DeviceAbility, board_vout_count, 0x0BA);
AT(DeviceAbility, disk_encryption, 0x0BC);
AT(DeviceAbility, const_0c0, 0x0C0);
AT(DeviceAbility, live_feature_flags, 0x0C4);
AT(DeviceAbility, nic_count, 0x0D0);
AT(DeviceAbility, const_0d2, 0x0D2);
AT(DeviceAbility, const_0d4, 0x0D4);
AT(DeviceAbility, const_0d8, 0x0D8);
AT(DeviceAbility, const_0de, 0x0DE);
AT(DeviceAbility, bandwidth, 0x0E0);
AT(DeviceAbility, band_mode, 0x0E2);
AT(DeviceAbility, nic_link_kind, 0x0F8);
AT(DeviceAbility, const_100, 0x100);
AT(DeviceAbility, net_flags, 0x104);
AT(DeviceAbility, mtu_min, 0x10C);
AT(DeviceAbility, mtu_max, 0x110);
AT(DeviceAbility, const_118, 0x118);
AT(DeviceAbility, const_11c, 0x11C);
AT(DeviceAbility, word_120, 0x120);
// The four chan_table fields are each given 0x80 bytes: 0x124 + 0x80 = 0x1A4, 0x1A4 + 0x80 =
// 0x224, then 0x228 + 0x80 = 0x2A8 and 0x2A8 + 0x80 = 0x328. Changing the length of one table
// therefore breaks the assertion on its neighbour, not its own.
AT(DeviceAbility, chan_table_124, 0x124);
AT(DeviceAbility, chan_table_1a4, 0x1A4);
AT(DeviceAbility, const_224, 0x224);
AT(DeviceAbility, chan_table_228, 0x228);
AT(DeviceAbility, chan_table_2a8, 0x2A8);
AT(DeviceAbility, const_328, 0x328);
AT(DeviceAbility, const_32a, 0x32A);
AT(DeviceAbility, const_330, 0x330);
AT(DeviceAbility, const_340, 0x340);
AT(DeviceAbility, gui_flags, 0x350);
AT(DeviceAbility, local_gui, 0x364);
AT(DeviceAbility, const_368, 0x368);
AT(DeviceAbility, play_chan_limit, 0x36E);
AT(DeviceAbility, board_word_w, 0x370);
AT(DeviceAbility, board_word_w_less1, 0x374);
AT(DeviceAbility, const_378, 0x378);
AT(DeviceAbility, play_flags, 0x388);
// The three tables follow each other at steps of 0x64, or 100 bytes: 0x38C, 0x3F0, 0x454, and
// const_4b8 closes the last one at 0x4B8.
AT(DeviceAbility, table_38c, 0x38C);
AT(DeviceAbility, table_3f0, 0x3F0);
AT(DeviceAbility, table_454, 0x454);
AT(DeviceAbility, const_4b8, 0x4B8);
AT(DeviceAbility, rs232_count, 0x4BC);
AT(DeviceAbility, baud_mask, 0x4C4);
AT(DeviceAbility, baud_mask2, 0x4C8);
AT(DeviceAbility, word_4cc, 0x4CC);
AT(DeviceAbility, alarm_in_count, 0x4D4);
AT(DeviceAbility, alarm_out_count, 0x4D5);
AT(DeviceAbility, coax_alarm_count, 0x4D8);
AT(DeviceAbility, vca_flags, 0x4DC);
AT(DeviceAbility, const_4e0, 0x4E0);
AT(DeviceAbility, const_4e8, 0x4E8);
AT(DeviceAbility, transport_mask, 0x4EE);
AT(DeviceAbility, ipc_flags, 0x4F0);
AT(DeviceAbility, poe_port_count, 0x4F4);
AT(DeviceAbility, word_4fe, 0x4FE);
AT(DeviceAbility, power_flags, 0x500);
AT(DeviceAbility, word_504, 0x504);
AT(DeviceAbility, feature_flags, 0x508);
AT(DeviceAbility, run_status, 0x518);
AT(DeviceAbility, word_52c, 0x52C);
AT(DeviceAbility, exception_mask, 0x55C);
AT(DeviceAbility, word_570, 0x570);
AT(DeviceAbility, coax_alarm_flags, 0x574);
AT(DeviceAbility, word_94c, 0x94C);

// HardDevInfo.
AT(HardDevInfo, board_88, 0x88);
// An odd offset such as 0x8B holds only while the field needs no alignment. Made a 16-bit member,
// vout_count would move to 0x8C under natural alignment and fail here.
AT(HardDevInfo, vout_count, 0x8B);
AT(HardDevInfo, device_type, 0x8E);
AT(HardDevInfo, const_90, 0x90);
AT(HardDevInfo, word_w, 0x94);
AT(HardDevInfo, board_class, 0x9C);
AT(HardDevInfo, board_a8, 0xA8);
AT(HardDevInfo, board_b4, 0xB4);
AT(HardDevInfo, board_b6, 0xB6);
AT(HardDevInfo, const_b8, 0xB8);
AT(HardDevInfo, rtc_year, 0xC0);
AT(HardDevInfo, rtc_msec, 0xCE);
AT(HardDevInfo, version, 0xD0);
AT(HardDevInfo, version_high, 0xD2);
AT(HardDevInfo, version_low, 0xD6);
AT(HardDevInfo, const_e0, 0xE0);
AT(HardDevInfo, const_e8, 0xE8);
AT(HardDevInfo, const_ee, 0xEE);
AT(HardDevInfo, const_f4, 0xF4);

// Device, display and time.
AT(DeviceInfo, model, 36);
// The text fields are bounded by their neighbours: model has 64 bytes (36 to 99) and serial 48
// (100 to 147), with version right behind at 148. The getter tests write their expected texts at
// these same offsets.
AT(DeviceInfo, serial, 100);
AT(DeviceInfo, version, 148);
AT(DeviceInfo, build_date, 156);
AT(VoutCfg, language, 4);
AT(VoutCfg, device_name, 8);
AT(VoutCfg, device_number, 40);
AT(VoutCfg, display, 44);
AT(VoutCfg, resolution, 172);
AT(VoutCfg, dst_bias, 252);
AT(VoutCfg, daylight_saving, 256);
AT(VoutCfg, mouse_speed, 276);
AT(VoutCfg, date_format, 280);
AT(VoutCfg, exception_display, 281);
AT(VoutCfg, encode_mode, 283);
AT(VoutCfg, menu_transparency, 286);
AT(Rs232Cfg, usage, 5);
AT(Rs232Cfg, reserved_6, 6);
// The row sizes explain the offsets above: display at 44 and resolution at 172 lie 128 bytes
// apart, room for four 32-byte rows, and the 80 bytes from 172 to dst_bias at 252 hold five
// 16-byte rows. A row that grows moves all that follows its array.
static_assert(sizeof(VoutDisplayRecord) == 32 && sizeof(VoutResolutionRecord) == 16, "VoutCfg rows");
AT(GuiCfg, homologous_output, 8);
AT(TimeCfg, zone_code, 24);
AT(TimeCfg, zone_value, 26);
AT(PreviewCfg, layout, 8);

// Users.
AT(UserRecord, pattern_unlock, 4);
// These byte fields are packed without padding: name has 32 bytes from 5, password 16 from 37,
// pattern 10 from 53, and mac starts at 63. Lengthening one by a single byte, say for a
// terminator, shifts the next.
AT(UserRecord, name, 5);
AT(UserRecord, password, 37);
AT(UserRecord, pattern, 53);
AT(UserRecord, mac, 63);
AT(UserRecord, rights_head, 88);
AT(UserRecord, rights, 92);
AT(UserRecord, camera_rights, 96);
AT(UserRecord, level, 384);

// Cameras.
AT(CameraChannelConfig, day_start_hour, 100);
AT(CameraChannelConfig, day_end_minute, 103);
AT(CameraChannelConfig, name, 132);
AT(CameraChannelConfig, vloss_enable, 220);
AT(CameraChannelConfig, vloss_linkage, 224);
AT(CameraChannelConfig, vloss_schedule, 296);
// Each area block takes 768 bytes: motion from 520 to 1288, tamper from 1624 to 2392, and privacy
// from 2696 to 3464, the size the getter test gives for the whole record. The three linkage blocks
// likewise take 72 bytes each, for example 1292 to 1364.
AT(CameraChannelConfig, motion_area, 520);
AT(CameraChannelConfig, motion_sensitivity, 1288);
AT(CameraChannelConfig, motion_enable, 1289);
AT(CameraChannelConfig, motion_linkage, 1292);
AT(CameraChannelConfig, motion_schedule, 1364);
AT(CameraChannelConfig, motion_trigger, 1592);
AT(CameraChannelConfig, tamper_area, 1624);
AT(CameraChannelConfig, tamper_enable, 2392);
AT(CameraChannelConfig, tamper_sensitivity, 2394);
AT(CameraChannelConfig, tamper_linkage, 2396);
AT(CameraChannelConfig, tamper_schedule, 2468);
AT(CameraChannelConfig, privacy_area, 2696);
AT(PrivacyMaskCaps, zone_count, 2);
AT(PrivacyMaskCaps, mode, 4);
AT(PrivacyMaskCaps, ref_size, 8);
AT(PrivacyMaskCaps, grid_size, 12);
AT(PrivacyMaskCaps, max_coord, 16);
AT(PrivacyMaskCaps, step, 20);
AT(PrivacyMaskCaps, min_zone, 24);
// Reaches into the nested caps member, which offsetof accepts as a field. The distance of 4 counts
// from the start of MotionAreaCaps and equals that of mode in PrivacyMaskCaps.
AT(MotionAreaCaps, caps.mode, 4);
AT(IpcChannelParam, protocol, 64);
AT(IpcChannelParam, port, 68);
AT(IpcChannelParam, user, 72);
AT(IpcChannelParam, password, 104);
AT(IpcChannelParam, channel, 121);
AT(IpcChannelParam, add_type, 128);
AT(IpcChannelParam, transport, 560);
// Several of these assertions share one message, so the text names only the group; the failing
// line tells which pair of records to look at. Where a record is also a getter's output, its size
// stands as a literal in the getter table of sc_interface_test.cpp and must change with it.
static_assert(sizeof(IpcProtoInfo) == 56 && sizeof(CustomProtoCfg) == 680, "camera sizes");
static_assert(sizeof(IpcActivateList) == 18432 && sizeof(EncodeCfg) == 112, "camera sizes");
static_assert(sizeof(EncodeAbility) == 7400 && sizeof(StreamInfo) == 96, "camera sizes");
static_assert(sizeof(OsdConfig) == 96 && sizeof(ZeroChanCfg) == 116, "camera sizes");
static_assert(sizeof(AlarmOutRecord) == 272 && sizeof(VcaChanAbility) == 440, "camera sizes");
static_assert(sizeof(SmdEventAbility) == 128 && sizeof(VcaCrosslineCfg) == 1392, "VCA sizes");
static_assert(sizeof(VcaRegionCfg) == 1616 && sizeof(VcaVlprCfg) == 2936, "VCA sizes");
static_assert(sizeof(VcaRuleCfg) == 1232 && sizeof(VcaAudioCfg) == 1240, "VCA sizes");
static_assert(sizeof(VcaPirCfg) == 1200 && sizeof(VcaPirExtCfg) == 32, "VCA sizes");
static_assert(sizeof(VlprQuery) == 28 && sizeof(VlprList) == 20480, "VCA sizes");
static_assert(sizeof(PtzState) == 12, "PTZ state");

// Network.
AT(EmailCfg, sender_address, 96);
AT(EmailCfg, receiver, 160);
AT(EmailCfg, server, 448);
// The odd offset follows from server: it starts at 448 and has 65 bytes, and the one-byte settings
// fill 513 to 516. The port at 520 then takes the end of the 524-byte record.
AT(EmailCfg, authentication, 513);
AT(EmailCfg, attach_picture, 514);
AT(EmailCfg, capture_interval, 515);
AT(EmailCfg, ssl, 516);
AT(EmailCfg, port, 520);
AT(SnmpCfg, version, 4);
AT(SnmpCfg, port, 6);
AT(SnmpCfg, read_community, 8);
AT(SnmpCfg, write_community, 40);
AT(SnmpCfg, trap_address, 72);
AT(SnmpCfg, trap_port, 136);
AT(NtpDdnsCfg, ntp_port, 64);
AT(NtpDdnsCfg, ntp_enable, 66);
AT(NtpDdnsCfg, ntp_interval, 68);
AT(NtpDdnsCfg, ddns_enable, 88);
AT(NtpDdnsCfg, ddns_type, 89);
AT(NtpDdnsCfg, ddns, 92);
// Offsets in DdnsBlock and NicBlock count from the start of the block itself, not from the
// configuration record that holds it.
AT(DdnsBlock, password, 32);
AT(DdnsBlock, domain, 48);
AT(DdnsBlock, server, 112);
AT(DdnsBlock, list_index, 178);
AT(NicBlock, link_type, 36);
AT(NetCfg, dhcp, 258);
AT(NetCfg, word_380, 380);
AT(NetCfg, work_mode, 436);
AT(NetCfg, bond_dhcp, 442);
static_assert(sizeof(NetStatus) == 824, "NetStatus is 824 bytes");

// Storage and logs.
AT(LogDetail, major_type, 4);
AT(LogDetail, minor_type, 8);
AT(LogDetail, channel, 52);
AT(LogDetail, alarm_in, 60);
AT(LogDetail, alarm_out, 64);
AT(LogDetail, param_type, 72);
// This member is a pointer to the caller's result words, not the words themselves. The offset 4120
// is a multiple of 8, so it suits 4-byte and 8-byte pointers alike.
AT(LogSearchCond, result, 4120);
static_assert(sizeof(SmartInfo) == 1108 && sizeof(LogItem) == 1192, "storage sizes");
static_assert(sizeof(RecordScheduleConfig) == 504 && sizeof(RecordHolidaySchedule) == 68, "record sizes");
static_assert(sizeof(DiskList) == 3612 && sizeof(EsataInfo) == 652, "disk sizes");
static_assert(sizeof(BadSectorData) == 16016 && sizeof(BadSectorStatus) == 848, "disk sizes");
static_assert(sizeof(RaidVdInfo) == 72 && sizeof(RaidPdInfo) == 112, "RAID sizes");
static_assert(sizeof(NetHdRemoveReply) == 4096, "removal reply");
static_assert(sizeof(LogSearchResult) == 12, "three result words");

// Lists and shared records.
AT(OptionListEntry, text, 4);
AT(DispWinRect, height, 12);
AT(EventLinkage, targets, 4);
AT(AreaZone, y2, 6);
