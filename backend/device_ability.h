// The device ability record: what the recorder can do. Built once at start
// by xelto_get_dev_ability and read through g_device_ability by the toolkit
// and the application. Its layout is an interface format shared with every
// reader: offsets and widths are fixed, unnamed stretches are reserved (0).
#pragma once

#include <cstddef>
#include <cstdint>

struct BoardInputs;

// One row of the three 5-row tables near the end of the record.
struct AbilityTableRow {
    uint32_t v[5];
};
static_assert(sizeof(AbilityTableRow) == 20, "ability table row is 20 bytes");

struct DeviceAbility {
    uint8_t valid;                 // 0x000: 1 once built (written last)
    uint8_t const_001;             // 9
    uint8_t const_002;             // 11
    uint8_t const_003;             // 1
    uint8_t reserved_004[10];
    uint8_t const_00e;             // 1
    uint8_t board_flag;            // 0x00F: board byte; non-zero sets bit 3 of 0x020 and 0x024
    uint8_t main_vout_count;       // 0x010: first output-presence byte
    uint8_t aux_vout_count;        // 0x011
    uint8_t hdmi2_count;           // 0x012: second HDMI
    uint8_t extra_hdmi_count;      // 0x013
    uint8_t lcd_present;           // 0x014
    uint8_t zero_chan_output;      // 0x015
    uint8_t reserved_016[10];
    uint32_t word_020;             // 0x020: bit 2, bit 3 from the board byte
    uint32_t word_024;             // 0x024: bits 0 and 2, bit 3 from the board byte
    uint32_t vga_res_mask;         // 0x028
    uint32_t hdmi_res_mask;        // 0x02C
    uint8_t reserved_030[8];
    uint32_t display_flags;        // 0x038
    uint8_t byte_03c;              // 8, 16 on family B
    uint8_t esata_count;           // 0x03D
    uint8_t first_net_disk;        // 0x03E: 17
    uint8_t net_disk_count_a;      // 0x03F
    uint8_t net_disk_count_b;      // 0x040
    uint8_t byte_041;              // 8
    uint16_t removable_port_count; // 0x042
    uint32_t disk_size_unit;       // 0x044: 0x100000
    uint8_t reserved_048[4];
    uint32_t const_04c;            // 4000
    uint32_t const_050;            // 2000
    uint32_t word_054;             // 0x27F, 0x249 for board kinds 13 and 23
    uint32_t word_058;             // as 0x054
    uint32_t const_05c;            // 134
    uint32_t word_060;             // 0, 1033 for board kinds 13 and 23
    uint32_t capture_flags;        // 0x064: copy of 0x060; bit 0 timed capture
    uint8_t raid_ability[72];      // 0x068: RAID ability block
    uint32_t storage_flags;        // 0x0B0
    uint8_t reserved_0b4[4];
    uint8_t video_in_error;        // 0x0B8: 4
    uint8_t talk_chan_count;       // 0x0B9: 3
    uint8_t board_vout_count;      // 0x0BA
    uint8_t const_0bb;             // 1
    uint8_t disk_encryption;       // 0x0BC
    uint8_t reserved_0bd[3];
    uint32_t const_0c0;            // 0x1011
    uint32_t live_feature_flags;   // 0x0C4: bit 1 main/auxiliary output choice
    uint32_t ddns_type_mask;       // 0x0C8: DDNS types offered (0x1 type 4, 0x2 type 0, 0x4 1, 0x8 2, 0x10 3)
    uint8_t reserved_0cc[4];
    uint8_t nic_count;             // 0x0D0
    uint8_t reserved_0d1;
    uint8_t const_0d2;             // 2
    uint8_t reserved_0d3;
    uint16_t const_0d4;            // 50
    uint8_t reserved_0d6[2];
    uint16_t const_0d8;            // 240
    uint8_t reserved_0da[4];
    uint16_t const_0de;            // 240
    uint8_t bandwidth;             // 0x0E0
    uint8_t reserved_0e1;
    uint8_t band_mode[20];         // 0x0E2: five unaligned 32-bit words, read with DeviceAbilityBandMode
    uint8_t reserved_0f6[2];
    uint32_t nic_link_kind[2];     // 0x0F8: link kind of NIC 0 and NIC 1
    uint8_t const_100;             // 2
    uint8_t const_101;             // 2
    uint8_t reserved_102[2];
    uint32_t net_flags;            // 0x104
    uint32_t const_108;            // 3
    uint32_t mtu_min;              // 0x10C
    uint32_t mtu_max;              // 0x110
    uint32_t const_114;            // 7
    int32_t const_118;             // -1
    uint8_t const_11c;             // 1
    uint8_t const_11d;             // 8
    uint8_t reserved_11e[2];
    uint32_t word_120;             // 27; 16 for board kind 1; 283 on family E
    uint32_t chan_table_124[32];
    uint32_t chan_table_1a4[32];
    uint32_t const_224;            // 3
    uint32_t chan_table_228[32];
    uint32_t chan_table_2a8[32];
    uint8_t const_328;             // 5
    uint8_t reserved_329;
    uint16_t const_32a;            // 19
    uint16_t const_32c;            // 128
    uint8_t reserved_32e[2];
    uint32_t const_330;            // 4
    uint8_t reserved_334[12];
    uint32_t const_340;            // 109
    uint8_t reserved_344[12];
    uint32_t gui_flags;            // 0x350
    uint8_t reserved_354[16];
    uint8_t local_gui;             // 0x364: local GUI present
    uint8_t reserved_365[3];
    uint32_t const_368;            // 1
    uint16_t const_36c;            // 16
    uint16_t play_chan_limit;      // 0x36E: 16
    uint32_t board_word_w;         // 0x370
    uint32_t board_word_w_less1;   // 0x374: min(W - 1, 4), 0 when W is 0
    uint32_t const_378;            // 1
    uint32_t const_37c;            // 5
    uint32_t const_380;            // 1
    uint8_t reserved_384[4];
    uint32_t play_flags;           // 0x388
    AbilityTableRow table_38c[5];
    AbilityTableRow table_3f0[5];
    AbilityTableRow table_454[5];
    uint16_t const_4b8;            // 1
    uint16_t const_4ba;            // 32
    uint16_t rs232_count;          // 0x4BC: 1
    uint16_t const_4be;            // 1
    uint8_t reserved_4c0[4];
    uint32_t baud_mask;            // 0x4C4: RS-232 baud rates
    uint32_t baud_mask2;           // 0x4C8
    uint32_t word_4cc;             // 3, 0 for board kinds 13 and 23
    uint8_t reserved_4d0[4];
    uint8_t alarm_in_count;        // 0x4D4
    uint8_t alarm_out_count;       // 0x4D5
    uint8_t reserved_4d6[2];
    uint8_t coax_alarm_count;      // 0x4D8
    uint8_t reserved_4d9[3];
    uint8_t vca_flags;             // 0x4DC
    uint8_t reserved_4dd[3];
    uint32_t const_4e0;            // 1
    uint8_t reserved_4e4[4];
    uint32_t const_4e8;            // 0x79C5E7F
    uint16_t const_4ec;            // 8
    uint16_t transport_mask;       // 0x4EE: custom camera protocol transports
    uint32_t ipc_flags;            // 0x4F0: bit 1 PoE ports
    uint16_t poe_port_count;       // 0x4F4
    uint8_t reserved_4f6[2];
    uint16_t const_4f8;            // 128
    uint16_t const_4fa;            // 32
    uint16_t const_4fc;            // 128
    uint16_t word_4fe;             // bit 0 for board kinds 13 and 23
    uint32_t power_flags;          // 0x500: bit 4 power-off supported
    uint32_t word_504;             // 26
    uint32_t feature_flags;        // 0x508
    uint8_t reserved_50c[12];
    uint8_t run_status;            // 0x518: 1
    uint8_t reserved_519[19];
    uint32_t word_52c;
    uint8_t reserved_530[44];
    uint32_t exception_mask;       // 0x55C
    uint8_t reserved_560[16];
    uint32_t word_570;
    uint32_t coax_alarm_flags;     // 0x574
    uint32_t record_analysis;      // 0x578: non-zero offers the smart analysis records
    uint8_t reserved_57c[976];
    uint32_t word_94c;
};
static_assert(sizeof(DeviceAbility) == 2384, "DeviceAbility is 2,384 bytes");

// The record; null until xelto_get_dev_ability has built it.
extern DeviceAbility* g_device_ability;

// Builds the record from the simulated board (all board inputs 0, device
// type 17927) and points g_device_ability at it. Always 0.
int xelto_get_dev_ability(void);

// The builder itself, over any board inputs, into any record. 0, or -1 for a
// null argument. Does not touch g_device_ability or the call counters.
int xelto_build_dev_ability(DeviceAbility* ability, const BoardInputs* board);

// Device-type families: 1 or 0.
int xelto_is_family_a(uint16_t devType);
int xelto_is_family_b(uint16_t devType);
int xelto_is_family_c(uint16_t devType);
int xelto_is_family_d(uint16_t devType);
int xelto_is_family_e(uint16_t devType);

// Clears five rows and writes {1,1,0,1,7}, {1,1,0,2,13}, {1,0,0,9,6}; a null
// pointer does nothing.
void xelto_fill_ability_table(AbilityTableRow* rows);

// Bandwidth mode value i (0..4) of the record's unaligned words; 0 for a bad
// index or a null record.
uint32_t DeviceAbilityBandMode(const DeviceAbility* ability, int i);
