// Back-end calls for the local alarm inputs and outputs. The simulated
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
