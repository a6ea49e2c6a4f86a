// The simulated board-support layer: board inputs, call counters, the
// hardware information and its readers, paths and worker threads.
#include "backend/board_support.h"

#include "backend/call_counter.h"
#include "backend/device_ability.h"
#include "backend/local_time.h"

#include <pthread.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

// Constant-initialised, so that it is ready before any static constructor
// could ask for the ability record.
namespace {
// Value-initialisation zeroes the whole board and only the device type is set afterwards, so a
// field added to BoardInputs starts at zero without a change here.
constexpr BoardInputs SimulatedBoard() {
    BoardInputs board{};
    board.device_type = SIMULATED_DEVICE_TYPE;
    return board;
}
}  // namespace
// A namespace-scope constexpr object would normally be local to its source file. The extern
// declaration in the header, seen first, gives this one external linkage, so the header must stay
// included above it.
constexpr BoardInputs g_board_inputs = SimulatedBoard();

// The position of a row is its identity: the CALL_ROW_ values index this array, so 33 must stay
// xelto_get_dir_path and 39 xelto_get_netport_path. A row inserted in the middle shifts those
// after it and needs the enum changed to match. The numbers are calls, returns, failures and
// spare.
CallCounterRow g_call_counters[CALL_COUNTER_ROWS] = {
    {"xelto_get_dev_ability", 0, 0, 0, 0},
    {"xelto_get_hard_devinfo", 0, 0, 0, 0},
    {"xelto_get_bsp_ability", 0, 0, 0, 0},
    {"xelto_beep", 0, 0, 0, 0},
    {"xelto_add_thread_info", 0, 0, 0, 0},
    {"xelto_del_thread_info", 0, 0, 0, 0},
    {"xelto_get_device_temperature", 0, 0, 0, 0},
    {"xelto_write_rtc", 0, 0, 0, 0},
    {"xelto_read_rtc", 0, 0, 0, 0},
    {"xelto_open_panel_port", 0, 0, 0, 0},
    {"xelto_close_panel_port", 0, 0, 0, 0},
    {"xelto_open_keyBoard_port", 0, 0, 0, 0},
    {"xelto_close_keyBoard_port", 0, 0, 0, 0},
    {"xelto_open_irkey_port", 0, 0, 0, 0},
    {"xelto_close_irkey_port", 0, 0, 0, 0},
    {"xelto_set_resetkey_mode", 0, 0, 0, 0},
    {"xelto_get_resetkey_status", 0, 0, 0, 0},
    {"xelto_rs485_init", 0, 0, 0, 0},
    {"xelto_rs485_open", 0, 0, 0, 0},
    {"xelto_rs485_close", 0, 0, 0, 0},
    {"xelto_rs485_send", 0, 0, 0, 0},
    {"xelto_rs485_recv", 0, 0, 0, 0},
    {"xelto_rs232_init", 0, 0, 0, 0},
    {"xelto_rs232_open", 0, 0, 0, 0},
    {"xelto_rs232_close", 0, 0, 0, 0},
    {"xelto_rs232_send", 0, 0, 0, 0},
    {"xelto_rs232_recv", 0, 0, 0, 0},
    {"xelto_set_alarmIn_mode", 0, 0, 0, 0},
    {"xelto_get_alarmIn_status", 0, 0, 0, 0},
    {"xelto_set_alarmOut_status", 0, 0, 0, 0},
    {"xelto_cache_writeback", 0, 0, 0, 0},
    {"xelto_cache_writeback_invalidate", 0, 0, 0, 0},
    {"xelto_cache_invalidate", 0, 0, 0, 0},
    {"xelto_get_dir_path", 0, 0, 0, 0},
    {"xelto_get_file_path", 0, 0, 0, 0},
    {"xelto_erase_fw_block", 0, 0, 0, 0},
    {"xelto_get_poe_status", 0, 0, 0, 0},
    {"xelto_get_poe_port_byMac", 0, 0, 0, 0},
    {"xelto_get_pse_link_status", 0, 0, 0, 0},
    {"xelto_get_netport_path", 0, 0, 0, 0},
    {"xelto_get_net_link_status", 0, 0, 0, 0},
    {"xelto_set_eth_mode", 0, 0, 0, 0},
    {"xelto_get_eth_mode", 0, 0, 0, 0},
    {"xelto_get_devpath", 0, 0, 0, 0},
    {"xelto_set_hd_idle", 0, 0, 0, 0},
    {"xelto_flush_hd_cache", 0, 0, 0, 0},
    {"xelto_get_hdexc", 0, 0, 0, 0},
    {"xelto_get_hd_identify", 0, 0, 0, 0},
    {"xelto_get_smart_info", 0, 0, 0, 0},
    {"xelto_smart_self_test", 0, 0, 0, 0},
    {"xelto_enable_smart", 0, 0, 0, 0},
    {"xelto_disable_smart", 0, 0, 0, 0},
    {"xelto_read_smart_log", 0, 0, 0, 0},
    {"xelto_write_smart_log", 0, 0, 0, 0},
    {"xelto_clear_nas_rpc", 0, 0, 0, 0},
    {"xelto_bsp_function_init", 0, 0, 0, 0},
    {"xelto_module_init", 0, 0, 0, 0},
    {"", 0, 0, 0, 0},
};

// An index outside 0 to 57 gives an empty row with a null name. The three counters are loaded one
// after another, so a row read while a call is running can show one more call than returns. The
// name and spare are read plainly because counting never changes them.
CallCounterRow CallCounterRead(int row) {
    if (row < 0 || row >= CALL_COUNTER_ROWS) return CallCounterRow{};
    const CallCounterRow& r = g_call_counters[row];
    return {r.name, __atomic_load_n(&r.calls, __ATOMIC_RELAXED),
            __atomic_load_n(&r.returns, __ATOMIC_RELAXED),
            __atomic_load_n(&r.failures, __ATOMIC_RELAXED), r.spare};
}

// Uncounted, so a caller can pass any board without moving the counters. A null argument returns
// -1 before anything is written. The clearing covers the 110 bytes after the head (246 - 136), and
// the fields not assigned below, such as const_bc and const_e4, get their zero from it.
int xelto_fill_hard_devinfo(HardDevInfo* info, const BoardInputs* board) {
    if (!info || !board) return -1;
    // The board's RTC record is read afresh (and the simulated board never
    // sets it), so the year always reads 2000 less than 0.
    const SYSTEMTIME rtc{};
    // The head of the record is the caller's: only the fields from 0x88 on
    // are the board's answer.
    std::memset(reinterpret_cast<uint8_t*>(info) + sizeof info->head, 0, sizeof *info - sizeof info->head);
    info->board_88 = board->info_88;
    info->board_8a = board->info_8a;
    info->vout_count = board->vout_count;
    info->board_8c = board->info_8c;
    info->device_type = board->device_type;
    info->const_90 = 4;
    info->word_w = board->word_w;
    info->board_98 = board->info_98;
    info->board_class = board->info_class;
    info->board_a0 = board->info_a0;
    info->board_a4 = board->info_a4;
    info->board_a8 = board->info_a8;
    info->board_ac = board->info_ac;
    info->board_b0 = board->info_b0;
    info->board_b4 = board->info_b4;
    info->board_b6 = board->info_b6;
    info->const_b8 = 5;
    // The subtraction is done in int and can go negative, which is why the field is signed: a year
    // of 0 is stored as -2000.
    info->rtc_year = static_cast<int16_t>(rtc.wYear - 2000);
    info->rtc_month = rtc.wMonth;
    info->rtc_wday = rtc.wDayOfWeek;
    info->rtc_day = rtc.wDay;
    info->rtc_hour = rtc.wHour;
    info->rtc_minute = rtc.wMinute;
    info->rtc_second = rtc.wSecond;
    info->rtc_msec = rtc.wMilliseconds;
    info->version = board->version;
    // One 16-bit word carries both halves: 0x0203 gives 2 here and 3 in version_low.
    info->version_high = board->version_pair >> 8;
    info->version_low = board->version_pair & 0xFF;
    info->const_e0 = 5;
    info->const_e8 = 2008;
    info->const_ea = 8;
    info->const_ee = 8;
    return 0;
}

// The scope object counts the call before the null check, so a rejected call still shows up as a
// call, a failure and a return.
int xelto_get_hard_devinfo(HardDevInfo* info) {
    CallCounterScope count(CALL_ROW_GET_HARD_DEVINFO);
    if (!info) return count.Fail();
    return xelto_fill_hard_devinfo(info, &g_board_inputs);
}

namespace {
// The head of the returned record is left unset, so callers may use only the fields from 0x88 on.
// Each use refills a whole record and adds one to the xelto_get_hard_devinfo counters.
HardDevInfo ReadHardDevInfo() {
    HardDevInfo info;
    xelto_get_hard_devinfo(&info);
    return info;
}
}  // namespace

uint16_t sc_get_hw_dev_type(void) { return ReadHardDevInfo().device_type; }

uint8_t sc_get_hw_vout_num(void) { return ReadHardDevInfo().vout_count; }

int sc_check_hw_class2(void) { return ReadHardDevInfo().board_class == 2 ? 1 : 0; }

// The value 5 is binary 101, hence modes 0 and 2. Bits already in *modes survive, so a caller
// wanting only the offered modes must clear the byte first.
int sc_get_net_workmode_abi(uint8_t* modes) {
    if (!modes) return -1;
    *modes |= 5;  // mode 0 "mode_failover" and mode 2 "mode_alone"
    return 0;
}

// Returns 1 only when the record has bit 0x10 in power_flags and the type is not excluded; a null
// record gives 0. Both ends of the ranges are excluded types too: 0x449F gives 0 and 0x44A0 gives
// 1. The simulated type 17927 is 0x4607, so it passes.
int sc_check_poweroff_for(const DeviceAbility* ability, uint16_t t) {
    if (!ability || !(ability->power_flags & 0x10)) return 0;
    const bool excluded = (t >= 0x4480 && t <= 0x449F) || (t >= 0x4700 && t <= 0x471F) ||
                          t == 0x4787 || t == 0x478F || t == 0x7B33;
    return excluded ? 0 : 1;
}

// Depends on xelto_get_dev_ability having run: until then g_device_ability is null and the answer
// is 0.
int sc_check_poweroff_abi(void) {
    return sc_check_poweroff_for(g_device_ability, sc_get_hw_dev_type());
}

int xelto_get_dir_path(char* buf) {
    CallCounterScope count(CALL_ROW_GET_DIR_PATH);
    if (!buf) return count.Fail();
    std::snprintf(buf, DIR_PATH_SIZE, "%s", "/home/app/conf/");
    return 0;
}

// A negative index is refused rather than printed as a name. The longest result, "bond2147483647",
// takes 15 bytes with its terminator, so an int index always fits in NETPORT_NAME_SIZE.
int xelto_get_netport_path(char* buf, int bond, int index) {
    CallCounterScope count(CALL_ROW_GET_NETPORT_PATH);
    if (!buf || index < 0) return count.Fail();
    std::snprintf(buf, NETPORT_NAME_SIZE, bond ? "bond%d" : "eth%d", index);
    return 0;
}

int pthreadSpawn(void* (*routine)(void*)) {
    if (!routine) return EINVAL;
    pthread_attr_t attr;
    int err = pthread_attr_init(&attr);
    // A failed init leaves no attribute object to destroy, so this path returns at once. From here
    // on every path must reach pthread_attr_destroy.
    if (err) return err;
    // Workers report back to their windows by messages; nobody joins them.
    err = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    // Skipped when the detached state could not be set, so a joinable thread that nobody joins is
    // never started. The pthread calls return their error number directly, and that number is
    // passed on instead of errno.
    if (!err) err = pthread_create(&thread, &attr, routine, nullptr);
    pthread_attr_destroy(&attr);
    return err;
}

// SYSTEMTIME counts months from 1 and holds the full year, while tm counts months from 0 and years
// from 1900, so June 2024 becomes 5 and 124. The result has no clock offset; sc_get_cur_time adds
// that afterwards.
CurTime CurTimeFromLocal(const SYSTEMTIME& local) {
    std::tm tm{};
    tm.tm_year = local.wYear - 1900;
    tm.tm_mon = local.wMonth - 1;
    tm.tm_mday = local.wDay;
    tm.tm_hour = local.wHour;
    tm.tm_min = local.wMinute;
    tm.tm_sec = local.wSecond;
    // The negative value makes mktime work out whether daylight saving applies; a fixed 0 could
    // shift summer times by an hour.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // A time mktime cannot represent comes back as -1 and is stored as 0xFFFFFFFF seconds.
    // Milliseconds are scaled up, so 250 becomes 250000.
    return {static_cast<uint32_t>(t), static_cast<uint32_t>(local.wMilliseconds) * 1000u};
}
