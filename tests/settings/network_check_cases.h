// The network form's own rules as a table of cases: the boxes of the card
// shown and the result of its check. The basic tab and the set-up wizard's
// network page run the same table.
#pragma once

struct NetworkCheckCase {
    const char* name;
    int pppoe;
    const char* address;
    const char* gateway;
    const char* dns;
    bool dhcp;
    int code;  // 0: accepted and stored
};

inline const NetworkCheckCase kNetworkCheckCases[] = {
    {"an address beginning with 0", 0, "0.1.2.3", "192.168.1.1", "8.8.8.8", false, 0x2000d0},
    {"an empty address box", 0, "", "192.168.1.1", "8.8.8.8", false, 0},
    {"a gateway beginning with 0", 0, "192.168.1.64", "0.0.0.1", "8.8.8.8", false, 0x2000d6},
    {"no gateway", 0, "192.168.1.64", "0.0.0.0", "8.8.8.8", false, 0},
    {"a gateway beginning with 0 under PPPoE", 1, "192.168.1.64", "0.0.0.1", "8.8.8.8", false, 0},
    {"no preferred DNS", 0, "192.168.1.64", "192.168.1.1", "", false, 0x2000e4},
    {"a preferred DNS of 0.0.0.0", 0, "192.168.1.64", "192.168.1.1", "0.0.0.0", false, 0x2000e4},
    {"a named DNS server", 0, "192.168.1.64", "192.168.1.1", "dns.example", false, 0},
    {"no preferred DNS by DHCP", 0, "", "", "", true, 0},
    {"no preferred DNS under PPPoE", 1, "192.168.1.64", "192.168.1.1", "", false, 0},
    {"an address beginning with 0 by DHCP", 0, "0.1.2.3", "0.0.0.1", "8.8.8.8", true, 0},
};
