// Back-end calls of the disk operations: the simulated device has no disk to
// initialise, expand, load or set, and formats its export device at once.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_hd_init(uint32_t disk_no) {
    SC_ROUTE(sc_hd_init, disk_no);
    return -1;
}

int sc_hd_expand(uint32_t disk_no) {
    SC_ROUTE(sc_hd_expand, disk_no);
    return -1;
}

int sc_format_export_dev(int32_t erase) {
    SC_ROUTE(sc_format_export_dev, erase);
    return 0;
}

int sc_get_format_progress(int32_t* percent) {
    SC_ROUTE(sc_get_format_progress, percent);
    if (percent) *percent = 0;
    return -1;
}

int sc_hd_load(uint32_t disk_no, int32_t load) {
    SC_ROUTE(sc_hd_load, disk_no, load);
    return -1;
}

int sc_get_hd_redundancy_abi(void) {
    SC_ROUTE(sc_get_hd_redundancy_abi);
    return 0;
}

int sc_set_local_hd(uint32_t disk_no, int32_t read_only, int32_t redundant, int32_t group) {
    SC_ROUTE(sc_set_local_hd, disk_no, read_only, redundant, group);
    return -1;
}

int sc_get_hd_state(uint8_t* state) {
    SC_ROUTE(sc_get_hd_state, state);
    if (state) *state = 0;
    return -1;
}

int sc_get_clone_state(int32_t* count, int32_t* port) {
    SC_ROUTE(sc_get_clone_state, count, port);
    if (count) *count = 0;
    if (port) *port = 0;
    return -1;
}

int sc_set_disk_mode(const DiskModeCfg* cfg) {
    SC_ROUTE(sc_set_disk_mode, cfg);
    return -1;
}

int sc_get_storage_mode_cfg(StorageModeCfg* cfg) {
    SC_ROUTE(sc_get_storage_mode_cfg, cfg);
    if (cfg) *cfg = StorageModeCfg{};
    return -1;
}

int sc_set_storage_mode_cfg(const StorageModeCfg* cfg) {
    SC_ROUTE(sc_set_storage_mode_cfg, cfg);
    return -1;
}

int sc_get_frame_estimate(FrameEstimate* estimate) {
    SC_ROUTE(sc_get_frame_estimate, estimate);
    if (estimate) estimate->seconds_now = estimate->seconds_plain = 0;
    return -1;
}
