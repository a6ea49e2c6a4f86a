// Back-end calls for disks, arrays and record schedules: no disk, no array.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

// Answers the storage and schedule calls for a device without disks or arrays, keeping no state
// between calls. Most getters clear the caller's record and return -1, while the setters and array
// actions just return -1. The record schedule, the disk AES settings and the RAID word are instead
// reported as successfully read zeros, so callers carry on with an empty configuration.
int sc_if_get_record_cfg(int32_t channel, RecordScheduleConfig* cfg) {
    SC_ROUTE(sc_if_get_record_cfg, channel, cfg);
    // Null is refused here because ScReplyZeros would silently skip it, and the call would then
    // return 0 with nothing delivered.
    if (!cfg) return -1;
    ScReplyZeros(cfg);
    return 0;
}

// Fails even though the record is cleared, whereas sc_if_get_record_cfg succeeds for the same
// channel; a caller reading both must check each result separately.
int sc_if_get_record_extra_cfg(int32_t channel, RecordHolidaySchedule* cfg) {
    SC_ROUTE(sc_if_get_record_extra_cfg, channel, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_record_cfg(int32_t channel, const RecordScheduleConfig* cfg) {
    SC_ROUTE(sc_if_set_record_cfg, channel, cfg);
    return -1;
}

int sc_if_set_record_extra_cfg(int32_t channel, const RecordHolidaySchedule* cfg) {
    SC_ROUTE(sc_if_set_record_extra_cfg, channel, cfg);
    return -1;
}

int sc_if_get_capture_cfg(int32_t channel, CaptureScheduleConfig* cfg) {
    SC_ROUTE(sc_if_get_capture_cfg, channel, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_capture_cfg(int32_t channel, const CaptureScheduleConfig* cfg) {
    SC_ROUTE(sc_if_set_capture_cfg, channel, cfg);
    return -1;
}

int sc_if_get_holiday_cfg(HolidayTable* table) {
    SC_ROUTE(sc_if_get_holiday_cfg, table);
    ScReplyZeros(table);
    return -1;
}

int sc_if_set_holiday_cfg(const HolidayTable* table) {
    SC_ROUTE(sc_if_set_holiday_cfg, table);
    return -1;
}

int sc_get_hd_list(DiskList* list) {
    SC_ROUTE(sc_get_hd_list, list);
    ScReplyZeros(list);
    return -1;
}

int sc_get_esata_info(EsataInfo* info) {
    SC_ROUTE(sc_get_esata_info, info);
    ScReplyZeros(info);
    return -1;
}

int sc_get_hd_aes_cfg(HdAesCfg* cfg) {
    SC_ROUTE(sc_get_hd_aes_cfg, cfg);
    // As a successful answer promises a filled record, null has to fail before the clearing.
    if (!cfg) return -1;
    ScReplyZeros(cfg);
    return 0;
}

int sc_get_hd_smart_info(SmartInfo* info) {
    SC_ROUTE(sc_get_hd_smart_info, info);
    ScReplyZeros(info);
    return -1;
}

// The disk and block numbers do not affect the reply, so no range check is made on them: any pair
// gives a cleared record and -1.
int sc_get_hd_badsector_data(BadSectorData* data, int disk, int block) {
    SC_ROUTE(sc_get_hd_badsector_data, data, disk, block);
    ScReplyZeros(data);
    return -1;
}

int sc_get_hd_badsector_status(BadSectorStatus* status) {
    SC_ROUTE(sc_get_hd_badsector_status, status);
    ScReplyZeros(status);
    return -1;
}

// Although this is an action, it has a reply record, which is cleared so that the caller finds no
// leftovers in it after the failure.
int sc_remove_net_hd(NetHdRemoveReply* reply) {
    SC_ROUTE(sc_remove_net_hd, reply);
    ScReplyZeros(reply);
    return -1;
}

int sc_get_raid_cfg(uint32_t* word) {
    SC_ROUTE(sc_get_raid_cfg, word);
    // The word is written directly, without the null check ScReplyZeros would bring, so this test
    // also protects the write below.
    if (!word) return -1;
    *word = 0;  // arrays off
    return 0;
}

// Gives the same zero as sc_get_raid_cfg but with -1, so here the value arrives together with a
// failure. Null is tolerated and changes nothing in the result.
int sc_raid_get_enable(int32_t* enabled) {
    SC_ROUTE(sc_raid_get_enable, enabled);
    if (enabled) *enabled = 0;
    return -1;
}

int sc_raid_get_vd_info(RaidVdInfo* info) {
    SC_ROUTE(sc_raid_get_vd_info, info);
    ScReplyZeros(info);
    return -1;
}

int sc_raid_get_pd_info(RaidPdInfo* info) {
    SC_ROUTE(sc_raid_get_pd_info, info);
    ScReplyZeros(info);
    return -1;
}

// ---- the RAID controller's physical disks: no controller here ----------------
int sc_raid_remove_hotspare(uint32_t disk) {
    SC_ROUTE(sc_raid_remove_hotspare, disk);
    return -1;
}

// The answer is the return value, with no output parameter: 0 for any disk number, where the
// neighbouring disk actions return -1.
int sc_raid_get_hotspare_permit(uint32_t disk) {
    SC_ROUTE(sc_raid_get_hotspare_permit, disk);
    return 0;
}

int sc_raid_onetouch_create(const char* name) {
    SC_ROUTE(sc_raid_onetouch_create, name);
    return -1;
}

// ---- the RAID controller's arrays and adapter: no controller here ------------
int sc_raid_vd_capacity(const RaidCreateRequest* req, uint32_t* capacityMb) {
    SC_ROUTE(sc_raid_vd_capacity, req, capacityMb);
    // The capacity is cleared whatever the request holds, and req is not read here, so a null
    // request ends in the same 0 and -1.
    if (capacityMb) *capacityMb = 0;
    return -1;
}

int sc_raid_create_vd(const RaidCreateRequest* req) {
    SC_ROUTE(sc_raid_create_vd, req);
    return -1;
}

int sc_raid_stop_vd(uint32_t array) {
    SC_ROUTE(sc_raid_stop_vd, array);
    return -1;
}

int sc_raid_delete_vd(uint32_t array) {
    SC_ROUTE(sc_raid_delete_vd, array);
    return -1;
}

// The clearing covers sizeof(RaidAdapterInfo), taken from the pointer's type, so it follows the
// record when its layout changes.
int sc_raid_get_adapter_info(RaidAdapterInfo* info) {
    SC_ROUTE(sc_raid_get_adapter_info, info);
    ScReplyZeros(info);
    return -1;
}

int sc_raid_set_adapter_cfg(const RaidAdapterCfg* cfg) {
    SC_ROUTE(sc_raid_set_adapter_cfg, cfg);
    return -1;
}
