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
    char password[16];                 // 32
    char domain[64];                   // 48
    char server[64];                   // 112
    uint8_t reserved_176[2];
    uint16_t list_index[2];            // 178: country and region (type 4)
    uint8_t reserved_182[6];
};
static_assert(sizeof(DdnsBlock) == 188, "a DDNS block is 188 bytes");

enum { DDNS_TYPES = 6 };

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
    DdnsBlock ddns[DDNS_TYPES];        // 92
    uint8_t reserved_1220[752];
};
static_assert(sizeof(NtpDdnsCfg) == 1972, "NtpDdnsCfg is 1,972 bytes");

struct NicBlock {
    uint32_t mtu;                      // 0
    uint8_t data_4[32];
    uint32_t link_type;                // 36: the link types of the NIC page
    uint8_t data_40[20];
};
static_assert(sizeof(NicBlock) == 60, "a NIC block is 60 bytes");

struct NetCfg {
    NicBlock nic[4];                   // 0
    uint8_t reserved_240[18];
    uint8_t dhcp[8];                   // 258
    uint8_t reserved_266[114];
    int32_t word_380;                  // 380
    uint8_t reserved_384[52];
    uint8_t work_mode;                 // 436: 0 failover, 1 balance, 2 alone
    uint8_t reserved_437[5];
    uint8_t bond_dhcp;                 // 442
    uint8_t reserved_443[205];
};
static_assert(sizeof(NetCfg) == 648, "NetCfg is 648 bytes");

struct NetStatus {
    uint8_t data[824];
};
