// Back-end calls of the maintenance pages: the simulated device reports no
// channel, recording, alarm or health state, no record plan and no
// S.M.A.R.T. data, and starts no self-test; a restore puts back the
// settings it keeps. Its own state is an idle board without fans: 0 %
// usage, every fan slot "no such fan", 0 degrees.
#include "backend/local_time.h"
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_get_record_plan_mode(uint8_t* mode) {
    SC_ROUTE(sc_get_record_plan_mode, mode);
    ScReplyZeros(mode);
    return -1;
}

int sc_get_chan_state(int32_t channel, ChannelStateInfo* info) {
    SC_ROUTE(sc_get_chan_state, channel, info);
    ScReplyZeros(info);
    return -1;
}

int sc_get_chan_record_state(int32_t channel, ChannelRecordState* state) {
    SC_ROUTE(sc_get_chan_record_state, channel, state);
    ScReplyZeros(state);
    return -1;
}

int sc_get_alarmin_state(int32_t number, AlarmInStateInfo* info) {
    SC_ROUTE(sc_get_alarmin_state, number, info);
    ScReplyZeros(info);
    return -1;
}

int sc_get_alarmout_state(int32_t number, AlarmOutStateInfo* info) {
    SC_ROUTE(sc_get_alarmout_state, number, info);
    ScReplyZeros(info);
    return -1;
}

int sc_get_device_state(DeviceStateInfo* state) {
    SC_ROUTE(sc_get_device_state, state);
    if (!state) return -1;
    DeviceStateInfo reply{};
    for (int32_t& fan : reply.fan) fan = FAN_ABSENT;
    ScReply(state, reply);
    return 0;
}

int sc_get_plan_state(int32_t channel, PlanStateInfo* state) {
    SC_ROUTE(sc_get_plan_state, channel, state);
    ScReplyZeros(state);
    return -1;
}

int sc_get_plan_day_states(int32_t channel, int32_t year, int32_t month, PlanDayStates* states) {
    SC_ROUTE(sc_get_plan_day_states, channel, year, month, states);
    ScReplyZeros(states);
    return -1;
}

int sc_hd_smart_select(uint32_t disk_no) {
    SC_ROUTE(sc_hd_smart_select, disk_no);
    return -1;
}

int sc_hd_smart_test(uint32_t disk_no, int32_t type) {
    SC_ROUTE(sc_hd_smart_test, disk_no, type);
    return -1;
}

int sc_get_hd_smart_data(uint32_t disk_no, SmartData* data, SmartHealth* health) {
    SC_ROUTE(sc_get_hd_smart_data, disk_no, data, health);
    ScReplyZeros(data);
    ScReplyZeros(health);
    return -1;
}

int sc_set_hd_smart_guard(uint32_t disk_no, int32_t on) {
    SC_ROUTE(sc_set_hd_smart_guard, disk_no, on);
    return -1;
}

// What the simulated device keeps (the display, GUI and time settings) goes
// back to its defaults at once: the program runs on behind the rebooting
// window, and a restart would find them so. The default parameters keep the
// clock running as it was set; the factory settings and the not activated
// state take it back to the host's too.
int sc_restore_config(int32_t kind) {
    SC_ROUTE(sc_restore_config, kind);
    switch (kind) {
    case RESTORE_DEFAULT_PARAMS: ScSimulatedSettingsRestore(false); return 0;
    case RESTORE_FACTORY:
    case RESTORE_INACTIVE: ScSimulatedSettingsRestore(true); return 0;
    default: return -1;
    }
}

// ---- the bad-sector test and the disk clone: nothing to test or clone ------------
int sc_hd_badsector_start(uint32_t port, uint32_t sub_index, int32_t kind) {
    SC_ROUTE(sc_hd_badsector_start, port, sub_index, kind);
    return -1;
}

int sc_hd_badsector_pause(void) {
    SC_ROUTE(sc_hd_badsector_pause);
    return -1;
}

int sc_hd_badsector_resume(void) {
    SC_ROUTE(sc_hd_badsector_resume);
    return -1;
}

int sc_hd_badsector_cancel(void) {
    SC_ROUTE(sc_hd_badsector_cancel);
    return -1;
}

int sc_hd_clone_start(const HdCloneRequest* request) {
    SC_ROUTE(sc_hd_clone_start, request);
    return -1;
}

int sc_get_clone_progress(int32_t* percent) {
    SC_ROUTE(sc_get_clone_progress, percent);
    if (percent) *percent = 0;
    return -1;
}
