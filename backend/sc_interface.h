// The back-end calls the menus make. The back end is simulated: every call
// answers at once on the caller's thread. A getter writes the caller's whole
// record (zeros and its canned fields) and never writes through a null
// pointer; most answer -1 even when they filled the record. Setters and
// commands keep nothing and answer -1. Records are caller-owned.
#pragma once

#include "backend/option_list.h"
#include "backend/records_camera.h"
#include "backend/records_channels.h"
#include "backend/records_device.h"
#include "backend/records_event.h"
#include "backend/records_play.h"
#include "backend/records_search.h"
#include "backend/records_network.h"
#include "backend/records_maintenance.h"
#include "backend/records_storage.h"
#include "backend/records_user.h"

#include <cstdint>

// ---- device, display and time --------------------------------------------
int sc_get_device_info(DeviceInfo* info);
int sc_if_get_vout_cfg(VoutCfg* cfg);
int sc_if_get_gui_cfg(GuiCfg* cfg);
int sc_if_get_time_cfg(TimeCfg* cfg);
int sc_if_get_preview_cfg(PreviewCfg* cfg);
int sc_get_dev_chan_set(ChannelSet* set);
ChannelSet* sc_get_rec_chan_set(ChannelSet* set);
enum { TYPE_TEXT_SIZE = 32 };
int sc_get_type_text(int id, char* text);
// Stores of the display page's records: accepted and forgotten (0); -1 for
// a null record.
int sc_if_set_time_cfg(const TimeCfg* cfg);
int sc_if_set_gui_cfg(const GuiCfg* cfg);
int sc_if_set_vout_cfg(const VoutCfg* cfg);
// The serial port's settings: the simulated device has none to give (the
// record zeroed, -1) and keeps none (-1); -1 for a null record.
int sc_if_get_rs232_cfg(Rs232Cfg* cfg);
int sc_if_set_rs232_cfg(const Rs232Cfg* cfg);

// ---- users and login -----------------------------------------------------
enum { LOGIN_NAME_MAX = 32, LOGIN_PASSWD_MAX = 16, RESET_CODE_MAX = 1024 };
int sc_if_get_user_cfg(UserTable* table);
int sc_if_set_user_cfg(const UserTable* table);
int sc_user_login(int32_t* handle, const char* name, const char* passwd);
int sc_get_passwd_level(const char* name, const char* passwd, int32_t* level);
int sc_check_user_name(const char* name);
int sc_get_default_rights(UserRecord* user);
int sc_check_reset_code(const char* code);
// Checks a drawn unlock pattern: 0 and a login handle when it is the user's,
// 3 when it is not, another value when it cannot be checked.
int sc_unlock_verify(const UnlockVerifyRequest* request, int32_t* handle);

// ---- cameras, channels, encoding, intelligent analysis -------------------
int sc_if_get_chan_cfg(CameraChannelConfig* cfg);
// Stores the configuration of camera channel 1..96 (the event pages'
// apply). The simulated device keeps no camera configuration: -1; -1 for
// a null record or a channel outside 1..96.
int sc_if_set_chan_cfg(int32_t channel, const CameraChannelConfig* cfg);
int sc_if_get_ipc_cfg(IpcChannelParam* param, int32_t* count);
int sc_get_ipc_proto_info(IpcProtoInfo* info);
int sc_if_get_custom_proto_cfg(CustomProtoCfg* cfg);
int sc_if_set_custom_proto_cfg(const CustomProtoCfg* all16);
// The channels whose camera uses the address in filter (IPC_FILTER_SIZE).
int sc_get_ipc_chans_by_ip(const char* filter, ChannelSet* set);
int sc_add_list_ipc(uint32_t* word);
int sc_ipc_activate(const IpcActivateList* list);
// The found devices that wait for activation. The simulated device finds
// none: the list zeroed and -1.
int sc_get_ipc_activate_list(IpcActivateList* list);
// Gives the cameras the device's new password: 0 when they took it. The
// simulated device has no camera to reach: -1.
int sc_ipc_update_passwd(const char* password);
// The protocols cameras are added with. The simulated device names none
// (the list zeroed, -1).
int sc_get_ipc_proto_list(IpcProtoList* list);
// Stores the IP camera of channel 1..16, or adds a camera on channel: 0,
// or a refusal: IPC_ERR_PORT, IPC_ERR_ADDRESS, IPC_ERR_DEVID for a record
// sc_ipc_param_check refuses (nothing kept), -1 for a null record or a
// channel outside 1..16. The simulated device keeps no camera: a record it
// accepts still answers -1.
int sc_if_set_ipc_cfg(int32_t channel, const IpcChannelParam* param);
int sc_add_ipc(const IpcChannelParam* param, int32_t channel);
// The LAN search: up to capacity found devices into list, their number into
// *count; 0, or -1 for a null argument. The simulated device finds none.
int sc_lan_search(TrovDeviceInfo* list, int32_t capacity, int32_t* count);
// Adds count found devices as IP cameras: 0, or an add code (the camera
// dialogs' codes). The simulated device adds none: -1.
int sc_add_trov_ipc(const TrovDeviceInfo* devices, int32_t count);
// Gives a found device new network settings: 0, or 0x2000D0 (address),
// 0x2000D4 (mask), -7 (password), -4 (port), -3, -2, -6. The simulated
// device reaches none: -2 after the checks.
int sc_trov_set_net(const TrovNetParam* param);
// The SIP server settings: read (the simulated device: zeros, -1) and
// saved (-1).
int sc_if_get_sip_cfg(SipServerCfg* cfg);
int sc_if_set_sip_cfg(const SipServerCfg* cfg);
// Makes the custom protocols last handed to sc_if_set_custom_proto_cfg
// permanent: 0, or a refusal code; the simulated device keeps none (-1).
int sc_save_custom_proto_cfg(void);
int sc_get_dev_type_name(char* name, int type);
int sc_if_get_encode_cfg(EncodeCfg* cfg);
int sc_get_encode_abi(EncodeAbility* ability, int channel);
int sc_get_bitrate_limit(uint32_t* first, uint32_t* second);
int sc_get_bitrate_range(const void* request, uint32_t* lower, uint32_t* upper);
int sc_get_framerate_list(OptionListEntry* list);      // OPTION_LIST_LONG entries
int sc_get_resolution_list(OptionListEntry* list);     // OPTION_LIST_LONG entries
int sc_get_picres_list(OptionListEntry* list);         // OPTION_LIST_SHORT entries
int sc_get_mirror_option_list(OptionListEntry* list);  // OPTION_LIST_LONG entries
int sc_get_image_option_list(OptionListEntry* list);   // OPTION_LIST_LONG entries
int sc_get_chan_resolution(char* text);                // CHAN_RESOLUTION_SIZE bytes
int sc_get_stream_info(StreamInfo* info);
int sc_if_get_osd_cfg(OsdConfig* cfg);
int sc_get_motion_abi(MotionAreaCaps* caps);
int sc_get_privacy_abi(PrivacyMaskCaps* caps);
int sc_if_get_zerochan_cfg(ZeroChanCfg* cfg);
int sc_if_get_alarmout_cfg(AlarmOutRecord* cfg);
int sc_get_vca_chan_abi(VcaChanAbility* ability);
int sc_get_smd_event_abi(SmdEventAbility* ability);
int sc_if_get_vca_crossline_cfg(VcaCrosslineCfg* cfg);
int sc_if_get_vca_region_cfg(VcaRegionCfg* cfg);
int sc_if_get_vca_vlpr_cfg(VcaVlprCfg* cfg);
int sc_if_get_vca_pir_cfg(VcaPirCfg* cfg);
int sc_if_get_vca_pir_ext_cfg(VcaPirExtCfg* cfg);
int sc_if_get_vca_face_cfg(VcaRuleCfg* cfg);
int sc_if_get_vca_defocus_cfg(VcaRuleCfg* cfg);
int sc_if_get_vca_scene_cfg(VcaRuleCfg* cfg);
int sc_if_get_vca_audio_cfg(VcaAudioCfg* cfg);
int sc_vlpr_query_list(const VlprQuery* query, VlprList* list, int32_t* count);
int sc_get_ptz_state(PtzState* state);
// PTZ of camera 1..16. The simulated device steers no camera: the ability
// comes back as -1 everywhere and each call answers -1.
int sc_get_ptz_abi(int32_t camera, PtzAbility* ability);
// Moves the camera in direction 1..8 (up, down, left, right, up-left,
// down-left, up-right, down-right) at speed 1..7; direction 0 stops it.
int sc_ptz_direction(int32_t camera, int32_t direction, int32_t speed);
int sc_ptz_preset_call(int32_t camera, int32_t preset);
// Stores the camera's position as preset with a name of at most 64 bytes.
int sc_ptz_preset_store(int32_t camera, int32_t preset, const char* name);

// ---- camera encoding and capture ------------------------------------------
// The stream mode of channel 1..16 (ENCODE_STREAM_NONE ...) and the event
// fields it lets differ; the simulated device knows none (0s, -1).
int sc_get_encode_stream_mode(int32_t channel, int32_t* mode);
int sc_get_encode_event_flags(int32_t channel, EncodeEventFlags* flags);
// The video encodings the camera offers (OPTION_LIST_LONG entries); none here.
int sc_get_video_encode_list(OptionListEntry* list);
// Stores the encoder settings of channel 1..16: 0, or a refusal code
// (0x200212 ... 0x20021F). The simulated device keeps none: -1.
int sc_if_set_encode_cfg(int32_t channel, const EncodeCfg* cfg);
// The picture capture of channel 1..16: none to give (zeros, -1), none kept (-1).
int sc_if_get_capture_pic_cfg(int32_t channel, CapturePicCfg* cfg);
int sc_if_set_capture_pic_cfg(int32_t channel, const CapturePicCfg* cfg);

// ---- network and services ------------------------------------------------
enum { NIC_NAME_SIZE = 16 };
int sc_if_get_net_cfg(NetCfg* cfg);
int sc_if_get_net_status(NetStatus* status);
int sc_if_get_email_cfg(EmailCfg* cfg);
int sc_if_get_snmp_cfg(SnmpCfg* cfg);
int sc_if_get_ntp_ddns_cfg(NtpDdnsCfg* cfg);
// Store the network configuration and the NTP and DDNS configuration: 0, or
// a result code the network tabs turn into a message. The simulated device
// keeps neither (-1).
int sc_if_set_net_cfg(const NetCfg* cfg);
int sc_if_set_ntp_ddns_cfg(const NtpDdnsCfg* cfg);
// The display name of an interface entry (or null) into NIC_NAME_SIZE bytes.
void sc_get_nic_name(const void* nic, char* name);
int sc_get_ipv6_addr(const char* ifname, char* address);
// Saves a network address, checks a VCA rule or adds a custom camera; the
// simulator ignores its arguments.
int sc_if_set_cfg(const void* record = nullptr, const void* extra = nullptr);

// ---- storage, recording, logs, analysis, playing --------------------------
// The record configuration of channel 1..16 and its holiday row; the
// simulated device has no schedule (zeros) and keeps none (-1).
int sc_if_get_record_cfg(int32_t channel, RecordScheduleConfig* cfg);
int sc_if_get_record_extra_cfg(int32_t channel, RecordHolidaySchedule* cfg);
int sc_if_set_record_cfg(int32_t channel, const RecordScheduleConfig* cfg);
int sc_if_set_record_extra_cfg(int32_t channel, const RecordHolidaySchedule* cfg);
// The capture schedule of channel 1..16: none to give (zeros, -1), none kept.
int sc_if_get_capture_cfg(int32_t channel, CaptureScheduleConfig* cfg);
int sc_if_set_capture_cfg(int32_t channel, const CaptureScheduleConfig* cfg);
int sc_if_get_holiday_cfg(HolidayTable* table);
// Stores the 32 holidays: 0, or 1 a name missing, 2 a name refused, 3 no
// mode, 4 a date that does not exist, 5 an end before its start; -1 here.
int sc_if_set_holiday_cfg(const HolidayTable* table);
int sc_get_hd_list(DiskList* list);
int sc_get_esata_info(EsataInfo* info);
int sc_get_hd_aes_cfg(HdAesCfg* cfg);
int sc_get_hd_smart_info(SmartInfo* info);
int sc_get_hd_badsector_data(BadSectorData* data, int disk, int block);
int sc_get_hd_badsector_status(BadSectorStatus* status);
int sc_remove_net_hd(NetHdRemoveReply* reply);
int sc_get_raid_cfg(uint32_t* word);
// Whether disk arrays are on (*enabled 1) or off (0); the simulated device
// has no RAID adapter to ask (0 and -1).
int sc_raid_get_enable(int32_t* enabled);
int sc_raid_get_vd_info(RaidVdInfo* info);
int sc_raid_get_pd_info(RaidPdInfo* info);
int sc_log_search(LogSearchCond* cond);
int sc_log_get_detail(const LogItem* item, LogDetail* detail);
int sc_gui_storage_read_traffic_info(const TrafficQuery* query, void* dest, int32_t* count,
                                     int32_t length);
int sc_gui_storage_read_has_info(const void* query, void* dest, int32_t* count, int32_t length);
int sc_export_heat_pic(uint8_t** picture, int32_t length);
int sc_play_start(const PlayStartRequest* request, int32_t* handle);
int sc_play_start_instant(const PlayStartRequest* request);
// Stops the playback sc_play_start gave handle for.
int sc_play_stop(int32_t handle);
int sc_play_get_time_range(uint32_t* begin, uint32_t* end);
// A JPEG of playback window 0..15 into buffer (capacity bytes), its length
// into *size: 0, or -1 with *size 0 (nothing here decodes a picture).
int sc_play_snapshot(int32_t window, uint8_t* buffer, int32_t capacity, int32_t* size);
// The USB devices: reply (size bytes) cleared and filled; 0, or an error
// code (-31 no device, -32 not supported, -33 read-only, -51 no folder).
// Here there is no USB device query: -1.
int sc_usbdev_query(uint8_t* reply, int32_t size);

// ---- record-file search results ------------------------------------------------
// Runs the record search of request: the number of groups it found.
int sc_search_record_files(const RecordSearchRequest* request, int32_t* groups);
// Group group (from 1) of the last search; zeros for a group it does not hold.
int sc_search_get_group(int32_t group, ResultGroupInfo* info);
// The entry of found item item (from 1) of the last search.
int sc_search_get_file(int32_t item, FileResultEntry* entry);
// Locks (lock 1) or unlocks (0) a found record file.
int sc_search_lock_file(const FileRecord* record, int32_t lock);
// Adds a found file to the export list.
int sc_export_add_file(const FileRecord* record);
// Runs a face or a plate search: the number of groups it found; its groups
// and items are then read as a record search's.
int sc_search_face_files(const FaceSearchRequest* request, int32_t* groups);
int sc_search_plate_files(const PlateSearchRequest* request, int32_t* groups);
// The JPEG of found item item (from 1) into buffer (capacity bytes), its
// length into *size: 0, or -1 with *size 0. Here no picture is kept: -1.
int sc_search_get_picture(int32_t item, uint8_t* buffer, int32_t capacity, int32_t* size);

// ---- download (backup) tasks ----------------------------------------------
int sc_backup_get_task_count(int32_t* count);
// The tasks first .. first + count - 1 (first counted from 1) into tasks;
// slots past the last task come back zeroed.
int sc_backup_get_tasks(int32_t first, int32_t count, DownloadTask* tasks);
// The bytes still to copy and the seconds left (-1: not known).
int sc_backup_get_summary(uint64_t* waiting, int32_t* seconds);
// The task being copied (0: none) and its progress 0..100.
int sc_backup_get_current(uint32_t* task, int32_t* progress);
int sc_backup_delete_task(uint32_t task);

// ---- disks: initialise, expand, format, load, their settings ---------------
// Disks go by the number the user sees (2a + b + 1 of the port word). The
// simulated device has no disk: every disk request fails (-1).
// Initialises (or expands) one disk; 0 done.
int sc_hd_init(uint32_t disk_no);
int sc_hd_expand(uint32_t disk_no);
// Formats (erase 0) or erases (non-zero) the export device: 0 done, 1 a
// device that cannot be formatted, below 0 failed. The simulated device
// reports 0.
int sc_format_export_dev(int32_t erase);
// How far the export device's format is, 0..100 into *percent; 0 known.
int sc_get_format_progress(int32_t* percent);
// Loads (load 1) or unloads (0) a removable disk; 0 done.
int sc_hd_load(uint32_t disk_no, int32_t load);
// 1 when a disk can be made a redundancy disk, else 0 (the simulated device).
int sc_get_hd_redundancy_abi(void);
// Stores a local disk's attribute (read_only, redundant: 0 or 1) and disk
// group (1..16, 0 for none); 0 stored.
int sc_set_local_hd(uint32_t disk_no, int32_t read_only, int32_t redundant, int32_t group);
// The disks' state byte into *state (3: the recovery switch is locked); 0 known.
int sc_get_hd_state(uint8_t* state);
// The clone under way: *count clones, of eSATA port *port (1-based); 0 known.
int sc_get_clone_state(int32_t* count, int32_t* port);
// Stores the disk mode: 0 stored; 110 and 2097702 stopped with the user told.
int sc_set_disk_mode(const DiskModeCfg* cfg);

// ---- local alarm inputs and outputs ---------------------------------------
// Numbers are 1-based. The simulated device has no alarm input or output:
// the read answers a zeroed record and -1, the stores -1.
int sc_if_get_alarmin_cfg(int32_t number, AlarmInReply* reply);
int sc_if_set_alarmin_cfg(int32_t number, const AlarmInRecord* cfg);
int sc_if_set_alarmout_cfg(int32_t number, const AlarmOutRecord* cfg);
// One output's record by number (the numberless read answers for none);
// an input's (kind 0) or output's (kind 1) holiday row.
int sc_if_get_alarmout_cfg_by_number(int32_t number, AlarmOutRecord* cfg);
int sc_if_get_alarm_holiday(int32_t kind, int32_t number, AlarmHolidayReply* reply);
// The exception configuration and the event selection of the alarm list:
// read zeroed and -1 on the simulated device, the stores -1.
int sc_if_get_exception_cfg(ExceptionCfg* cfg);
int sc_if_set_exception_cfg(const ExceptionCfg* cfg);
int sc_if_get_eventset_cfg(EventSelectCfg* cfg);
int sc_if_set_eventset_cfg(const EventSelectCfg* cfg);
// The storage mode and its settings; -1 and all zero on the simulated device.
int sc_get_storage_mode_cfg(StorageModeCfg* cfg);
// Stores the storage mode and the settings of that mode; 0 stored.
int sc_set_storage_mode_cfg(const StorageModeCfg* cfg);
// Fills the two recording times of the estimate for its shares and rate.
// The simulated device estimates nothing: both 0, and -1.
int sc_get_frame_estimate(FrameEstimate* estimate);

// ---- maintenance: states, record plans, S.M.A.R.T. ---------------------------
// The simulated device keeps none of these: each read answers a zeroed record
// and -1, each command -1.
// The record plan mode byte (3: plans are released to the cameras).
int sc_get_record_plan_mode(uint8_t* mode);
// A channel's (1-based) connection and detection states.
int sc_get_chan_state(int32_t channel, ChannelStateInfo* info);
// A channel's recording state and recorded byte count.
int sc_get_chan_record_state(int32_t channel, ChannelRecordState* state);
// An alarm input's or output's (1-based) state.
int sc_get_alarmin_state(int32_t number, AlarmInStateInfo* info);
int sc_get_alarmout_state(int32_t number, AlarmOutStateInfo* info);
// CPU and memory usage, fans and temperatures.
int sc_get_device_state(DeviceStateInfo* state);
// A channel's record plan state, and its day states in a month (1..12).
int sc_get_plan_state(int32_t channel, PlanStateInfo* state);
int sc_get_plan_day_states(int32_t channel, int32_t year, int32_t month, PlanDayStates* states);
// The disk (its number, 2a + b) that sc_get_hd_smart_info reports on.
int sc_hd_smart_select(uint32_t disk_no);
// Starts a self-test of type 1 short, 2 extended, 3 conveyance on a disk.
int sc_hd_smart_test(uint32_t disk_no, int32_t type);
// A disk's attribute tables and health figures.
int sc_get_hd_smart_data(uint32_t disk_no, SmartData* data, SmartHealth* health);
// Whether a disk whose self-assessment fails stops being used (on 1, off 0).
int sc_set_hd_smart_guard(uint32_t disk_no, int32_t on);
// ---- a camera's picture -------------------------------------------------------
// What the current channel's picture supports; the simulated device knows
// no camera's picture: a zeroed record and -1.
int sc_get_image_abi(ImageAbility* ability);
// Stores a channel's (1..96) picture settings, OSD and name from its whole
// record; 0 stored, -3 a day period that does not end after it starts,
// 0x200005 a bad camera name. The simulated device stores nothing: -1.
int sc_if_set_image_cfg(int32_t channel, const CameraChannelConfig* cfg);
// ---- the RAID controller's physical disks ------------------------------------
// Takes the hot-spare role from a physical disk (its controller index).
int sc_raid_remove_hotspare(uint32_t disk);
// Whether a physical disk may become a hot spare: non-zero when it may.
int sc_raid_get_hotspare_permit(uint32_t disk);
// Builds an array of every free disk under name (at most 16 characters);
// 0 built, else a RAID error code. The simulated device has no controller: -1.
int sc_raid_onetouch_create(const char* name);
// ---- restoring the device's configuration ---------------------------------------
enum : int32_t {
    RESTORE_DEFAULT_PARAMS = 1,  // the default parameters
    RESTORE_FACTORY = 2,         // the factory settings
    RESTORE_INACTIVE = 3,        // back to the not yet activated state
};
// Asks the device to restore kind at its next start; 0 accepted, -1 a kind
// it does not know. The simulated device restores what it keeps (the
// display, GUI and time settings) at once: the default parameters all but
// its clock, the factory settings and the not activated state its clock too.
int sc_restore_config(int32_t kind);

// ---- mail and SNMP ----------------------------------------------------------
// Store the mail account and the SNMP agent: 0, or a result code the tabs
// turn into a message. A test mail with the given account: 0 when sent. The
// simulated device keeps and sends nothing (-1).
int sc_if_set_email_cfg(const EmailCfg* cfg);
int sc_email_send_test(const EmailCfg* cfg);
int sc_if_set_snmp_cfg(const SnmpCfg* cfg);

// ---- the bad-sector test and the disk clone ------------------------------------
// Starts a bad-sector test of kind (BAD_KIND_WHOLE, BAD_KIND_KEY_AREA) on the
// disk at port and sub-index; 0 started. Pauses, resumes and cancels the test
// under way: 0 done. The simulated device tests nothing: -1.
int sc_hd_badsector_start(uint32_t port, uint32_t sub_index, int32_t kind);
int sc_hd_badsector_pause(void);
int sc_hd_badsector_resume(void);
int sc_hd_badsector_cancel(void);
// Clones the request's source disks to its eSATA port: 0 started. How far
// the clone under way is, 0..100 into *percent: 0 known. The simulated device
// clones nothing: -1.
int sc_hd_clone_start(const HdCloneRequest* request);
int sc_get_clone_progress(int32_t* percent);
// ---- the RAID controller's arrays and adapter ---------------------------------
// The capacity an array of the request would have (MB); 0, else a RAID error
// code. Builds the array of the request: 0, else a RAID error code.
int sc_raid_vd_capacity(const RaidCreateRequest* req, uint32_t* capacityMb);
int sc_raid_create_vd(const RaidCreateRequest* req);
// Stops or deletes array number (0-based): 0, else a RAID error code.
int sc_raid_stop_vd(uint32_t array);
int sc_raid_delete_vd(uint32_t array);
// The adapter's properties and settings; stores its settings: 0, else a
// RAID error code. The simulated device has no controller: -1.
int sc_raid_get_adapter_info(RaidAdapterInfo* info);
int sc_raid_set_adapter_cfg(const RaidAdapterCfg* cfg);
// ---- network interfaces: state, traffic and diagnosis --------------------------
// Interfaces are named as the device names them ("eth0", "bond0", "ppp0").
// An interface's status record. The simulated device reports no interface:
// a zeroed record and -1.
int sc_get_nic_status(const char* ifname, NicStatus* status);
// An interface's cumulative received and sent byte counts. The simulated
// device counts nothing: zeros and -1.
int sc_get_nic_traffic(const char* ifname, NicTraffic* traffic);
// The time the traffic rates are measured by. The simulated device answers
// its monotonic clock.
int sc_get_traffic_clock(TrafficClock* now);
// Sends test packets to address (a name or an address, at most 128
// characters) through interface ifname; 0 with the packets sent and
// answered, else -1. The simulated device sends nothing: zeros and -1.
int sc_net_connect_test(const char* ifname, const char* address, NetTestResult* result);
// ---- UPnP, platform access, address texts -------------------------------------
// The UPnP configuration and its store: 0, or a result code the tab turns
// into a message (0x200258 a port conflict, 0x200259 quiet, 0x20025a no
// route to the router). The simulated device has no router: a zero record
// and -1.
int sc_if_get_upnp_cfg(UpnpCfg* cfg);
int sc_if_set_upnp_cfg(const UpnpCfg* cfg);
// The mapping status (UpnpMapStatus) of a port kind; the simulated device
// maps nothing: UPNP_STATUS_INACTIVE.
int sc_get_upnp_map_status(int32_t kind);
// A port kind's new external port: 0 taken, 0x200258 another kind's port,
// 0x200259 outside 1..65535. The simulated device takes none: -1.
int sc_set_upnp_port(int32_t kind, int32_t port);
// The platform-access configuration and its store. The simulated device
// keeps none: a zero record and -1.
int sc_if_get_platform_cfg(PlatformCfg* cfg);
int sc_if_set_platform_cfg(const PlatformCfg* cfg);
// An address record as text (at most size bytes with the terminator), and a
// text back into a record: 0 done, -1 refused (the record left as it was).
// The simulated device converts nothing: an empty text and -1.
int sc_addr_to_text(const NetAddr* addr, char* text, int32_t size);
int sc_text_to_addr(const char* text, NetAddr* addr);
// The address of the PoE cameras' network as dotted text (at most size
// bytes with the terminator) and its store: 0 taken, -3 a loopback address,
// -4 the address of the first card, -5 a camera's address. The simulated
// device has no PoE port: an empty text and -1.
int sc_get_poe_addr(char* text, int32_t size);
int sc_set_poe_addr(const char* text);
// The DDNS registration status, 1..15 (the DDNS tab's status texts). The
// simulated device registers nothing: 0 and -1.
int sc_get_ddns_status(int32_t* status);

// ---- smart event records ----------------------------------------------------
enum { VCA_STORE_REPORT_WORDS = 96, VCA_STORE_MAX = 2936 };
// Stores the record of detection type 1..16 (size bytes, the type's layout)
// for the camera of the output's context: 0, a rule refusal 1..4 or a
// result code; with the memory-limit codes the camera reports per channel
// into report (VCA_STORE_REPORT_WORDS words, may be null). The simulated
// device keeps no smart event configuration (-1).
int sc_if_set_vca_cfg(int32_t type, const void* record, uint32_t size, int32_t* report);
