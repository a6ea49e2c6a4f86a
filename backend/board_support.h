// The board-support layer under the back end, simulated: the board inputs
// (never filled, so all zero), the call counters, the hardware information
// and its small readers, the configuration directory, interface names,
// detached worker threads and the local time.
#pragma once

#include <cstdint>

// The values the board reports. The simulated board holds zero everywhere
// but the device type; tests hand the builders other boards.
struct BoardInputs {
    uint32_t kind;            // board kind (1, 13, 23 change the ability record)
    uint16_t device_type;     // classified by the family tests
    uint8_t flag_byte;        // copied into DeviceAbility 0x00F
    uint8_t vout_count;       // video outputs
    uint8_t alarm_in_count;
    uint8_t alarm_out_count;
    uint16_t poe_word;        // PoE ports: 0 none, 7 sixteen, else eight
    uint16_t word_w;
    uint8_t info_88, info_8a, info_8c, info_b6;
    uint16_t info_b4;
    uint32_t info_98, info_class, info_a0, info_a4, info_a8, info_ac, info_b0;
    uint16_t version;         // HardDevInfo 0xD0
    uint16_t version_pair;    // high byte to 0xD2, low byte to 0xD6
};

// The simulated board: device type 17927, everything else 0.
extern const BoardInputs g_board_inputs;

enum { SIMULATED_DEVICE_TYPE = 17927 };

// The hardware information. Packed to 2 so that it keeps its 246 bytes.
#pragma pack(push, 2)
struct HardDevInfo {
    uint8_t head[0x88];
    uint8_t board_88;
    uint8_t zero_89;
    uint8_t board_8a;
    uint8_t vout_count;       // 0x8B
    uint8_t board_8c;
    uint8_t reserved_8d;
    uint16_t device_type;     // 0x8E
    uint32_t const_90;        // 4
    uint32_t word_w;          // 0x94
    uint32_t board_98;
    uint32_t board_class;     // 0x9C: 2 offers the summary and black/white list features
    uint32_t board_a0, board_a4;
    uint32_t board_a8, board_ac, board_b0;
    uint16_t board_b4;
    uint8_t board_b6;
    uint8_t reserved_b7;
    uint32_t const_b8;        // 5
    uint32_t const_bc;        // 0
    int16_t rtc_year;         // 0xC0: RTC year minus 2000
    uint16_t rtc_month, rtc_wday, rtc_day, rtc_hour, rtc_minute, rtc_second, rtc_msec;
    uint16_t version;         // 0xD0
    uint16_t version_high;    // 0xD2
    uint8_t reserved_d4[2];
    uint16_t version_low;     // 0xD6
    uint8_t reserved_d8[8];
    uint32_t const_e0;        // 5
    uint32_t const_e4;        // 0
    uint16_t const_e8;        // 2008
    uint16_t const_ea;        // 8
    uint16_t const_ec;        // 0
    uint16_t const_ee;        // 8
    uint16_t const_f0, const_f2, const_f4;
};
#pragma pack(pop)
static_assert(sizeof(HardDevInfo) == 246, "HardDevInfo is 246 bytes");

// One row of the call counters: calls + 1 on entry, failures + 1 on a
// failure, returns + 1 on every way out. Nothing reads them.
struct CallCounterRow {
    const char* name;
    uint32_t calls;
    uint32_t returns;
    uint32_t failures;
    uint32_t spare;
};
enum {
    CALL_ROW_GET_DEV_ABILITY = 0,
    CALL_ROW_GET_HARD_DEVINFO = 1,
    CALL_ROW_GET_DIR_PATH = 33,
    CALL_ROW_GET_NETPORT_PATH = 39,
    CALL_COUNTER_ROWS = 58
};
extern CallCounterRow g_call_counters[CALL_COUNTER_ROWS];
// A snapshot of one row, safe against concurrent counting.
CallCounterRow CallCounterRead(int row);

// Fills the hardware information from the simulated board; 0, or -1 for a
// null record. The whole record is written.
int xelto_get_hard_devinfo(HardDevInfo* info);
// The same from any board; no counting.
int xelto_fill_hard_devinfo(HardDevInfo* info, const BoardInputs* board);

uint16_t sc_get_hw_dev_type(void);
uint8_t sc_get_hw_vout_num(void);
int sc_check_hw_class2(void);
// ORs the offered network work modes into *modes (bit n: mode n); 0, or -1
// for a null pointer.
int sc_get_net_workmode_abi(uint8_t* modes);
int sc_check_poweroff_abi(void);
// The power-off rule for a given record and device type.
int sc_check_poweroff_for(const struct DeviceAbility* ability, uint16_t devType);

enum { DIR_PATH_SIZE = 64, NETPORT_NAME_SIZE = 16 };
// Writes "/home/app/conf/" into a buffer of DIR_PATH_SIZE bytes; 0, or -1
// for a null buffer.
int xelto_get_dir_path(char* buf);
// Writes "eth<index>" (bond 0) or "bond<index>" (bond non-zero) into a buffer
// of NETPORT_NAME_SIZE bytes; 0, or -1 for a null buffer or a negative index.
int xelto_get_netport_path(char* buf, int bond, int index);

// Starts the routine on a new detached thread with a null argument. 0, or
// the error number when no thread could be started (EINVAL for a null
// routine).
int pthreadSpawn(void* (*routine)(void*));

// The current time as seconds since 1970 and microseconds.
struct CurTime {
    uint32_t sec;
    uint32_t usec;
};
// The host's local time; 0, or -1 for a null record.
int sc_get_cur_time(CurTime* now);
