// The network traffic page: page 13 of the maintenance page. The device's
// network interfaces in a list, and the chosen one's received and sent bit
// rates drawn over the last 60 seconds, sampled once a second while the
// page is shown. Creating the page builds the interface table that the
// network detection pages read.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_network.h"
#include "mg_types.h"
#include "rect.h"

enum NetTrafficId {
    NETTRAFFIC_CUR_NIC = 20301,         // the chosen interface's name
    NETTRAFFIC_UPLOAD_COLOR = 20302,    // the sent curve's colour key
    NETTRAFFIC_UPLOAD_SPEED = 20303,
    NETTRAFFIC_DOWNLOAD_COLOR = 20304,  // the received curve's colour key
    NETTRAFFIC_DOWNLOAD_SPEED = 20305,
    NETTRAFFIC_SCALE = 20306,           // the graph's top value, where a page has one (this one does not)
    NETTRAFFIC_LIST = 20310,
    NETTRAFFIC_TIMER = 8196,
};

enum {
    NIC_TABLE_SIZE = 12,
    TRAFFIC_SAMPLES = 61,         // 60 seconds: 61 points, sample 0 the newest
    TRAFFIC_SCALE_MIN = 1024,     // bit/s: the graph's top edge never goes lower
};

// What an interface of the table is.
enum NicKind : uint8_t { NIC_KIND_ETHERNET = 1, NIC_KIND_PPPOE = 2, NIC_KIND_LOOPBACK = 3, NIC_KIND_BOND = 4 };

// An interface: its device name ("eth0", "ppp0", "bond0"; empty for the
// third NIC on) and its kind.
struct NicEntry {
    char name[16];
    uint8_t kind;
};
extern NicEntry g_nic_table[NIC_TABLE_SIZE];
extern int g_nic_count;  // 1 until the page is first created

// What the list shows of an interface.
struct NicInfo {
    int32_t link;         // 1 up, 0 down
    int32_t unused_4;
    int32_t speed;        // Mbit/s: 10, 100, 1000
    int32_t duplex;       // 0 half, 1 full
    int32_t mtu;
    int32_t type;         // the entry's kind
    uint8_t mac[6];
    int32_t ipv6;         // 1: the device speaks IPv6 and ipv6_addr holds the address
    uint8_t unused[16];
    char ipv6_addr[32];
};

// ---- the sampling state, per interface of the table ----
extern uint64_t g_traffic_prev_rx[NIC_TABLE_SIZE], g_traffic_prev_tx[NIC_TABLE_SIZE];
extern uint64_t g_traffic_rx_history[NIC_TABLE_SIZE][TRAFFIC_SAMPLES];  // bit/s
extern uint64_t g_traffic_tx_history[NIC_TABLE_SIZE][TRAFFIC_SAMPLES];
extern TrafficClock g_traffic_last_time;   // the previous sample's time
extern uint8_t g_traffic_shown[NIC_TABLE_SIZE];  // the chosen interface's flag alone is set
extern int g_traffic_sel;                  // the chosen interface
extern uint64_t g_traffic_scale;           // the graph's top edge in bit/s
extern Rect g_traffic_box;                 // the graph grown by 2 on every side: what a sample redraws

extern const SheetDef g_nettraffic_sheet;
LRESULT gui_nettraffic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Resets the sampling state and builds the interface table.
void gui_nettraffic_init();
// Makes the list's columns and callback and colours the two keys.
void gui_nettraffic_create(HWND page);
// The chosen interface's name into "cur_nic", and the list anew.
void gui_nettraffic_refresh(HWND page);
// Fills g_nic_table from the network configuration and the device's NICs;
// the number of entries.
int gui_nettraffic_build_nic_table();
// An interface's information; 0, or -1 for a null out.
int gui_nettraffic_get_nic_info(NicEntry entry, NicInfo* out);
// The caption of a speed and duplex into 128 bytes; empty for a pair no row names.
void gui_nettraffic_speed_text(char* out, int speed, int duplex);
// Rebuilds the list's rows, the chosen one highlighted.
void gui_nettraffic_fill_list(HWND list);
// The list's notifications: a row highlighted makes its interface the chosen one.
void gui_nettraffic_list_notify(HWND list, int id, int code, DWORD_PTR data);
void gui_nettraffic_on_row_select(HWND list);
// Clears every interface's previous counters and histories.
void gui_nettraffic_reset_samples();
// The largest rate of a history, carried in 32 bits; 0 for null.
uint32_t gui_nettraffic_series_max(const uint64_t* history);
// The rate in bit/s of bytes counted between two clock readings; 0 when no
// time passed between them (or the clock went back).
uint64_t gui_nettraffic_rate(uint64_t bytes, const TrafficClock& now, const TrafficClock& last);
// One sample of every interface (timer NETTRAFFIC_TIMER only).
void gui_nettraffic_on_timer(HWND page, int id);
// Draws the grid, the axes, the list's frame and the chosen interface's curves.
void gui_nettraffic_paint(HWND page, HDC hdc);
