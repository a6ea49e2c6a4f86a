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
    int code;              // 0: accepted and stored
    const char* altdns = "";
};

inline const NetworkCheckCase kNetworkCheckCases[] = {
    {"an address beginning with 0", 0, "0.1.2.3", "192.168.1.1", "8.8.8.8", false, 0x2000d0},
    {"an empty address box", 0, "", "192.168.1.1", "8.8.8.8", false, 0},
    {"a gateway beginning with 0", 0, "192.168.1.64", "0.0.0.1", "8.8.8.8", false, 0x2000d6},
    {"no gateway", 0, "192.168.1.64", "0.0.0.0", "8.8.8.8", false, 0},
    {"a gateway beginning with 0 under PPPoE", 1, "192.168.1.64", "0.0.0.1", "8.8.8.8", false, 0},
    {"no preferred DNS", 0, "192.168.1.64", "192.168.1.1", "", false, 0x2000e4},
    {"a preferred DNS of 0.0.0.0", 0, "192.168.1.64", "192.168.1.1", "0.0.0.0", false, 0x2000e4},
    // The record holds address words: a text that is not an address is
    // refused, where it would be stored as none.
    {"a named DNS server", 0, "192.168.1.64", "192.168.1.1", "dns.example", false, 0x2000e4},
    {"a preferred DNS of 999.1.1.1", 0, "192.168.1.64", "192.168.1.1", "999.1.1.1", false, 0x2000e4},
    {"a preferred DNS of three numbers", 0, "192.168.1.64", "192.168.1.1", "10.1.2", false, 0x2000e4},
    {"a preferred DNS between spaces", 0, "192.168.1.64", "192.168.1.1", " 10.0.0.9 ", false, 0x2000e4},
    {"an alternate DNS that is a name", 0, "192.168.1.64", "192.168.1.1", "8.8.8.8", false, 0x2000e5, "dns.example"},
    {"no alternate DNS", 0, "192.168.1.64", "192.168.1.1", "8.8.8.8", false, 0, ""},
    {"a named DNS server by DHCP", 0, "", "", "dns.example", true, 0},
    {"no preferred DNS by DHCP", 0, "", "", "", true, 0},
    {"no preferred DNS under PPPoE", 1, "192.168.1.64", "192.168.1.1", "", false, 0},
    {"an address beginning with 0 by DHCP", 0, "0.1.2.3", "0.0.0.1", "8.8.8.8", true, 0},
};
