// Back-end calls for the network tabs: every record answers empty.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

#include <ctime>

// Answers the network settings calls with a fixed reply for a device that has nothing configured.
// A typical getter hands its arguments to SC_ROUTE, clears the caller's record through
// ScReplyZeros and returns -1, so the caller gets zeros rather than stale bytes along with the
// failure. The setters have no store behind them here and return -1. The monotonic clock is the
// exception: it gives a real reading and returns 0.
int sc_if_get_net_cfg(NetCfg* cfg) {
    SC_ROUTE(sc_if_get_net_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_net_status(NetStatus* status) {
    SC_ROUTE(sc_if_get_net_status, status);
    ScReplyZeros(status);
    return -1;
}

int sc_if_get_email_cfg(EmailCfg* cfg) {
    SC_ROUTE(sc_if_get_email_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_snmp_cfg(SnmpCfg* cfg) {
    SC_ROUTE(sc_if_get_snmp_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_ntp_ddns_cfg(NtpDdnsCfg* cfg) {
    SC_ROUTE(sc_if_get_ntp_ddns_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_net_cfg(const NetCfg* cfg) {
    SC_ROUTE(sc_if_set_net_cfg, cfg);
    return -1;
}

int sc_if_set_ntp_ddns_cfg(const NtpDdnsCfg* cfg) {
    SC_ROUTE(sc_if_set_ntp_ddns_cfg, cfg);
    return -1;
}

// With no return value, the cleared buffer is the only answer the caller gets.
void sc_get_nic_name(const void* nic, char* name) {
    SC_ROUTE(sc_get_nic_name, nic, name);
    // The size has to be passed: the one-argument form would take it from char and clear a single
    // byte. The caller's buffer must therefore hold at least NIC_NAME_SIZE bytes.
    ScReplyZeros(name, NIC_NAME_SIZE);
}

// Has two different non-zero results: -1 for a null argument, 1 for a valid question without an
// address. After either one the buffer still holds what the caller put there.
int sc_get_ipv6_addr(const char* ifname, char* address) {
    SC_ROUTE(sc_get_ipv6_addr, ifname, address);
    if (!ifname || !address) return -1;
    return 1;  // no IPv6 address; nothing written
}

int sc_if_set_cfg(const void* record, const void* extra) {
    SC_ROUTE(sc_if_set_cfg, record, extra);
    return -1;
}

int sc_if_set_email_cfg(const EmailCfg* cfg) {
    SC_ROUTE(sc_if_set_email_cfg, cfg);
    return -1;
}

int sc_email_send_test(const EmailCfg* cfg) {
    SC_ROUTE(sc_email_send_test, cfg);
    return -1;
}

int sc_if_set_snmp_cfg(const SnmpCfg* cfg) {
    SC_ROUTE(sc_if_set_snmp_cfg, cfg);
    return -1;
}

// ---- network interfaces: state, traffic and diagnosis --------------------------
int sc_get_nic_status(const char* ifname, NicStatus* status) {
    SC_ROUTE(sc_get_nic_status, ifname, status);
    ScReplyZeros(status);
    return -1;
}

int sc_get_nic_traffic(const char* ifname, NicTraffic* traffic) {
    SC_ROUTE(sc_get_nic_traffic, ifname, traffic);
    ScReplyZeros(traffic);
    return -1;
}

int sc_get_traffic_clock(TrafficClock* now) {
    SC_ROUTE(sc_get_traffic_clock, now);
    if (!now) return -1;
    timespec ts{};
    // The monotonic clock does not jump when the wall clock is set, so the difference of two
    // readings is a usable interval; a single reading is not a time of day.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    now->sec = ts.tv_sec;
    // Whole microseconds, rounded down: 1999 ns gives 1, and 999999999 ns gives 999999, so the
    // value stays below one second.
    now->usec = ts.tv_nsec / 1000;
    return 0;
}

int sc_net_connect_test(const char* ifname, const char* address, NetTestResult* result) {
    SC_ROUTE(sc_net_connect_test, ifname, address, result);
    ScReplyZeros(result);
    return -1;
}

int sc_if_get_upnp_cfg(UpnpCfg* cfg) {
    SC_ROUTE(sc_if_get_upnp_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_upnp_cfg(const UpnpCfg* cfg) {
    SC_ROUTE(sc_if_set_upnp_cfg, cfg);
    return -1;
}

// The status is the return value itself, the same for any kind, so there is no separate failure
// code.
int sc_get_upnp_map_status(int32_t kind) {
    SC_ROUTE(sc_get_upnp_map_status, kind);
    return UPNP_STATUS_INACTIVE;
}

int sc_set_upnp_port(int32_t kind, int32_t port) {
    SC_ROUTE(sc_set_upnp_port, kind, port);
    return -1;
}

int sc_if_get_platform_cfg(PlatformCfg* cfg) {
    SC_ROUTE(sc_if_get_platform_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_platform_cfg(const PlatformCfg* cfg) {
    SC_ROUTE(sc_if_set_platform_cfg, cfg);
    return -1;
}

int sc_addr_to_text(const NetAddr* addr, char* text, int32_t size) {
    SC_ROUTE(sc_addr_to_text, addr, text, size);
    // An empty string needs one byte for its terminator, hence the size check; the rest of the
    // buffer is left as it was.
    if (text && size > 0) text[0] = '\0';
    return -1;
}

// Unlike the getters that clear their record, this leaves addr untouched, so the caller must look
// at the result before using it.
int sc_text_to_addr(const char* text, NetAddr* addr) {
    SC_ROUTE(sc_text_to_addr, text, addr);
    return -1;
}

int sc_get_poe_addr(char* text, int32_t size) {
    SC_ROUTE(sc_get_poe_addr, text, size);
    if (text && size > 0) text[0] = '\0';
    return -1;
}

int sc_set_poe_addr(const char* text) {
    SC_ROUTE(sc_set_poe_addr, text);
    return -1;
}

int sc_get_ddns_status(int32_t* status) {
    SC_ROUTE(sc_get_ddns_status, status);
    if (status) *status = 0;
    return -1;
}
