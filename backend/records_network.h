// Network and service records of the network tabs.
#pragma once

#include <cstdint>

struct EmailReceiver {
    char name[32];
    char address[64];
};

struct EmailCfg {
    char user[32];                     // 0
    char password[32];                 // 32
    char sender_name[32];              // 64
    char sender_address[64];           // 96
    EmailReceiver receiver[3];         // 160
    char server[64];                   // 448
    uint8_t reserved_512;
    uint8_t authentication;            // 513
    uint8_t attach_picture;            // 514
    uint8_t capture_interval;          // 515: index into the tab's list
    uint8_t ssl;                       // 516
    uint8_t reserved_517[3];
    int32_t port;                      // 520
};
static_assert(sizeof(EmailCfg) == 524, "EmailCfg is 524 bytes");

struct SnmpCfg {
    int32_t enable;                    // 0
    uint16_t version;                  // 4: "snmp_v1", "snmp_v2", "snmp_v3"
    uint16_t port;                     // 6
    char read_community[32];           // 8
    char write_community[32];          // 40
    char trap_address[64];             // 72
    uint16_t trap_port;                // 136
    uint8_t reserved_138[70];
};
static_assert(sizeof(SnmpCfg) == 208, "SnmpCfg is 208 bytes");

struct DdnsBlock {
    char user[32];                     // 0
    char password[16];                 // 32: not always terminated
    char domain[64];                   // 48
    char server[64];                   // 112
    uint8_t reserved_176[2];
    int16_t region;                    // 178: list values (type 4)
    int16_t country;                   // 180
    uint8_t reserved_182[6];
};
static_assert(sizeof(DdnsBlock) == 188, "a DDNS block is 188 bytes");

enum { DDNS_TYPES = 10 };

struct NtpDdnsCfg {
    char ntp_server[64];               // 0
    uint16_t ntp_port;                 // 64
    uint8_t ntp_enable;                // 66
    uint8_t reserved_67;
    uint16_t ntp_interval;             // 68: minutes
    uint8_t reserved_70[18];
    uint8_t ddns_enable;               // 88
    uint8_t ddns_type;                 // 89
    uint8_t reserved_90[2];
    DdnsBlock ddns[DDNS_TYPES];        // 92: one block per type
};
static_assert(sizeof(NtpDdnsCfg) == 1972, "NtpDdnsCfg is 1,972 bytes");

// An address record: the IPv4 address (network order, first octet in the
// low byte) and two words the network tabs do not use.
struct NetAddr {
    uint32_t ipv4;
    uint32_t data_4[2];
};
static_assert(sizeof(NetAddr) == 12, "an address record is 12 bytes");

struct NicBlock {
    int32_t mtu;                       // 0
    NetAddr ipv4;                      // 4
    NetAddr mask;                      // 16
    uint16_t service_port;             // 28: read from NIC 0's block
    uint8_t mac[6];                    // 30
    uint32_t link_type;                // 36: position in the link-type list
    uint8_t data_40[20];
};
static_assert(sizeof(NicBlock) == 60, "a NIC block is 60 bytes");

enum { NET_NICS = 4 };

struct NetCfg {
    NicBlock nic[NET_NICS];            // 0
    uint16_t alarm_host_port;          // 240
    uint16_t http_port;                // 242
    uint8_t fast_load;                 // 244
    uint8_t reserved_245[13];
    uint8_t dhcp[8];                   // 258: one per NIC
    uint8_t bandwidth_mode;            // 266
    uint8_t reserved_267;
    NetAddr gateway[NET_NICS];         // 268: one per NIC
    NetAddr pre_dns;                   // 316
    NetAddr alt_dns;                   // 328
    NetAddr alarm_host;                // 340: the alarm host the device reports to
    NetAddr multicast;                 // 352
    uint8_t reserved_364[16];
    int32_t pppoe_enable;              // 380
    char pppoe_user[32];               // 384
    char pppoe_password[16];           // 416: not always terminated
    uint8_t reserved_432[4];
    uint8_t work_mode;                 // 436: 0 failover, 1 balance, 2 alone
    uint8_t default_route;             // 437: the NIC of the default route (mode 2)
    uint8_t reserved_438[4];
    uint8_t bond_dhcp;                 // 442
    uint8_t bond_main_nic;             // 443: the bond's main NIC (mode 0)
    NicBlock bond;                     // 444
    NetAddr bond_gateway;              // 504
    uint16_t rtsp_port;                // 516
    uint8_t reserved_518[130];
};
static_assert(sizeof(NetCfg) == 648, "NetCfg is 648 bytes");

// The addresses in use. Per NIC three words, the address first; NICs 0, 2,
// 4, 6 then give the gateway and the mask, NICs 1, 3, 5, 7 the mask and the
// gateway (NetStatusMask, NetStatusGateway).
struct NetStatus {
    uint32_t nic[8][3];                // 0
    char pre_dns[64];                  // 96
    char alt_dns[64];                  // 160
    uint32_t bond[3];                  // 224: address, mask, gateway
    uint8_t reserved_236[588];
};
static_assert(sizeof(NetStatus) == 824, "NetStatus is 824 bytes");

inline uint32_t NetStatusMask(const NetStatus& s, int nic) { return s.nic[nic][nic % 2 ? 1 : 2]; }
inline uint32_t NetStatusGateway(const NetStatus& s, int nic) { return s.nic[nic][nic % 2 ? 2 : 1]; }

// ---- network interfaces: state, traffic and diagnosis --------------------------
// An interface's status as the device reports it; a non-zero first word: the
// interface is present.
struct NicStatus {
    uint32_t present;                  // 0
    uint32_t reserved_4[4];
};
static_assert(sizeof(NicStatus) == 20, "NicStatus is 20 bytes");

// An interface's cumulative byte counts since the device started.
struct NicTraffic {
    uint64_t rx_bytes;                 // 0: received
    uint64_t tx_bytes;                 // 8: sent
};
static_assert(sizeof(NicTraffic) == 16, "NicTraffic is 16 bytes");

// The clock the traffic rates are measured by: seconds and microseconds.
struct TrafficClock {
    int64_t sec;                       // 0
    int64_t usec;                      // 8: 0..999999
};
static_assert(sizeof(TrafficClock) == 16, "TrafficClock is 16 bytes");

// A connectivity test's outcome: the packets sent and those answered.
struct NetTestResult {
    int32_t sent;                      // 0
    int32_t received;                  // 4
};
static_assert(sizeof(NetTestResult) == 8, "NetTestResult is 8 bytes");
// ---- UPnP port mapping, platform access -----------------------------------
// Port kinds of the UPnP mapping, each with its external port on the router.
enum UpnpPortKind : int32_t { UPNP_PORT_WEB = 1, UPNP_PORT_ADMIN = 2, UPNP_PORT_RTSP = 3, UPNP_PORT_HTTPS = 4 };
enum { UPNP_PORT_KINDS = 4 };

struct UpnpPort {
    uint16_t reserved_0;
    uint16_t external_port;            // 2
};
static_assert(sizeof(UpnpPort) == 4, "a UPnP port entry is 4 bytes");

struct UpnpCfg {
    uint16_t enable;                   // 0: 1 on
    uint16_t mapping;                  // 2: bit 1 automatic mapping (else manual), bit 0 a copy of enable
    UpnpPort port[UPNP_PORT_KINDS];    // 4: by kind, kind 1 first
    uint8_t reserved_20[44];
};
static_assert(sizeof(UpnpCfg) == 64, "UpnpCfg is 64 bytes");

// A port's mapping on the router.
enum UpnpMapStatus : int32_t {
    UPNP_STATUS_INACTIVE = 0,
    UPNP_STATUS_SAMEVALUE = 1,
    UPNP_STATUS_CONFLICT = 2,
    UPNP_STATUS_ACTIVE = 3,
};

// Access to a remote management platform: the type in use (0 none, 1, 2 or
// 3) and the two switches of type 2, access being on when both are 1.
struct PlatformCfg {
    int32_t type;                      // 0
    int32_t national_switch[2];        // 4
    uint8_t reserved_12[52];
};
static_assert(sizeof(PlatformCfg) == 64, "PlatformCfg is 64 bytes");
