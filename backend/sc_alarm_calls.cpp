// Back-end calls for the local alarm inputs and outputs, the exception
// configuration and the alarm list's event selection. The simulated
// device has none: nothing is read and nothing is stored.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_if_get_alarmin_cfg(int32_t number, AlarmInReply* reply) {
    SC_ROUTE(sc_if_get_alarmin_cfg, number, reply);
    ScReplyZeros(reply);
    return -1;
}

int sc_if_set_alarmin_cfg(int32_t number, const AlarmInRecord* cfg) {
    SC_ROUTE(sc_if_set_alarmin_cfg, number, cfg);
    return -1;
}

int sc_if_set_alarmout_cfg(int32_t number, const AlarmOutRecord* cfg) {
    SC_ROUTE(sc_if_set_alarmout_cfg, number, cfg);
    return -1;
}

int sc_if_get_alarmout_cfg_by_number(int32_t number, AlarmOutRecord* cfg) {
    SC_ROUTE(sc_if_get_alarmout_cfg_by_number, number, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_alarm_holiday(int32_t kind, int32_t number, AlarmHolidayReply* reply) {
    SC_ROUTE(sc_if_get_alarm_holiday, kind, number, reply);
    ScReplyZeros(reply);
    return -1;
}

int sc_if_get_exception_cfg(ExceptionCfg* cfg) {
    SC_ROUTE(sc_if_get_exception_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_exception_cfg(const ExceptionCfg* cfg) {
    SC_ROUTE(sc_if_set_exception_cfg, cfg);
    return -1;
}

int sc_if_get_eventset_cfg(EventSelectCfg* cfg) {
    SC_ROUTE(sc_if_get_eventset_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_eventset_cfg(const EventSelectCfg* cfg) {
    SC_ROUTE(sc_if_set_eventset_cfg, cfg);
    return -1;
}
