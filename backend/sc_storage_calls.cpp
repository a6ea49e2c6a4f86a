// Back-end calls for disks, arrays and record schedules: no disk, no array.
#include "backend/sc_interface.h"
#include "backend/sc_reply.h"

int sc_if_get_record_cfg(RecordScheduleConfig* cfg) {
    if (!cfg) return -1;
    ScReplyZeros(cfg);
    return 0;
}

int sc_if_get_record_extra_cfg(RecordHolidaySchedule* cfg) {
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_holiday_cfg(HolidayTable* table) {
    ScReplyZeros(table);
    return -1;
}

int sc_get_hd_list(DiskList* list) {
    ScReplyZeros(list);
    return -1;
}

int sc_get_esata_info(EsataInfo* info) {
    ScReplyZeros(info);
    return -1;
}

int sc_get_hd_aes_cfg(HdAesCfg* cfg) {
    if (!cfg) return -1;
    ScReplyZeros(cfg);
    return 0;
}

int sc_get_hd_smart_info(SmartInfo* info) {
    ScReplyZeros(info);
    return -1;
}

int sc_get_hd_badsector_data(BadSectorData* data, int disk, int block) {
    (void)disk;
    (void)block;
    ScReplyZeros(data);
    return -1;
}

int sc_get_hd_badsector_status(BadSectorStatus* status) {
    ScReplyZeros(status);
    return -1;
}

int sc_remove_net_hd(NetHdRemoveReply* reply) {
    ScReplyZeros(reply);
    return -1;
}

int sc_get_raid_cfg(uint32_t* word) {
    if (!word) return -1;
    *word = 0;  // arrays off
    return 0;
}

int sc_raid_get_vd_info(RaidVdInfo* info) {
    ScReplyZeros(info);
    return -1;
}

int sc_raid_get_pd_info(RaidPdInfo* info) {
    ScReplyZeros(info);
    return -1;
}
