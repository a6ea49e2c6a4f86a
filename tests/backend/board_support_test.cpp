/*
 * Checks the board-support calls by their results, their output buffers and the call counters they
 * keep. Device-info structures are compared byte by byte with a golden image, so a field that
 * moves or changes width fails even if its value is right. Counter tests take a snapshot, make
 * calls and compare the difference, because the counts carry over from one test to the next. The
 * remaining tests cover the power-off rule, path and interface names, thread spawning and
 * local-time conversion.
 */
#include "backend/board_support.h"

#include "backend/device_ability.h"
#include "backend/local_time.h"
#include "record_bytes.h"

#include <gtest/gtest.h>
#include <semaphore.h>

#include <cerrno>
#include <ctime>

namespace {

// Subtracts an earlier snapshot from the row's current counts; name and spare are not differences
// but come from the current row.
CallCounterRow Delta(const CallCounterRow& before, int row) {
    const CallCounterRow now = CallCounterRead(row);
    return {now.name, now.calls - before.calls, now.returns - before.returns,
            now.failures - before.failures, now.spare};
}

// The head (0x00-0x87) keeps what the caller's buffer held: 0xAA here.
ByteImage GoldenHardDevInfo() {
    ByteImage g(246);
    // 0x88 is 136, so this covers offsets 0 to 135, and the caller must fill its structure with
    // 0xAA before the call for the images to match.
    for (int i = 0; i < 0x88; ++i) g.Put(i, 1, 0xAA);
    g.Put(0x8E, 2, 17927).Put(0x90, 4, 4).Put(0xB8, 4, 5).Put(0xC0, 2, 0xF830);
    g.Put(0xE0, 4, 5).Put(0xE8, 2, 2008).Put(0xEA, 2, 8).Put(0xEE, 2, 8);
    return g;
}

TEST(HardDevInfo, BoardFieldsWrittenWithTheSimulatedValuesTheHeadKept) {
    HardDevInfo info;
    std::memset(&info, 0xAA, sizeof info);
    EXPECT_EQ(xelto_get_hard_devinfo(&info), 0);
    EXPECT_TRUE(SameBytes(&info, GoldenHardDevInfo()));
}

TEST(HardDevInfo, BoardValuesLandInTheirFields) {
    BoardInputs board{};
    board.device_type = 0x4787;
    board.vout_count = 3;
    board.info_class = 2;
    board.word_w = 9;
    board.info_88 = 0x11;
    board.info_b6 = 0x22;
    board.version = 0x0102;
    board.version_pair = 0x1234;
    HardDevInfo info;
    std::memset(&info, 0xAA, sizeof info);
    ASSERT_EQ(xelto_fill_hard_devinfo(&info, &board), 0);
    // Starts from the golden image and overwrites only what the board inputs change; the second
    // Put at 0x8E replaces 17927.
    ByteImage expected = GoldenHardDevInfo();
    expected.Put(0x8E, 2, 0x4787).Put(0x8B, 1, 3).Put(0x9C, 4, 2).Put(0x94, 4, 9);
    expected.Put(0x88, 1, 0x11).Put(0xB6, 1, 0x22).Put(0xD0, 2, 0x0102);
    // The pair is split into bytes, each stored in a 16-bit field: 0x1234 gives 0x12 at 0xD2 and
    // 0x34 at 0xD6.
    expected.Put(0xD2, 2, 0x12).Put(0xD6, 2, 0x34);
    EXPECT_TRUE(SameBytes(&info, expected));
    EXPECT_EQ(xelto_fill_hard_devinfo(nullptr, &board), -1);
    EXPECT_EQ(xelto_fill_hard_devinfo(&info, nullptr), -1);
}

TEST(HardDevInfo, CountsCallsReturnsAndFailures) {
    CallCounterRow before = CallCounterRead(CALL_ROW_GET_HARD_DEVINFO);
    // A rejected null pointer still counts as a call and a return, as well as a failure.
    EXPECT_EQ(xelto_get_hard_devinfo(nullptr), -1);
    CallCounterRow d = Delta(before, CALL_ROW_GET_HARD_DEVINFO);
    EXPECT_STREQ(d.name, "xelto_get_hard_devinfo");
    EXPECT_EQ(d.calls, 1u);
    EXPECT_EQ(d.returns, 1u);
    EXPECT_EQ(d.failures, 1u);

    before = CallCounterRead(CALL_ROW_GET_HARD_DEVINFO);
    // Each read goes through xelto_get_hard_devinfo again, so two reads raise its row by two.
    EXPECT_EQ(sc_get_hw_dev_type(), 17927);
    EXPECT_EQ(sc_get_hw_dev_type(), 17927);
    d = Delta(before, CALL_ROW_GET_HARD_DEVINFO);
    EXPECT_EQ(d.calls, 2u);
    EXPECT_EQ(d.returns, 2u);
    EXPECT_EQ(d.failures, 0u);
}

TEST(BoardSupport, CounterRowsAreNamedInOrder) {
    EXPECT_STREQ(CallCounterRead(2).name, "xelto_get_bsp_ability");
    EXPECT_STREQ(CallCounterRead(CALL_ROW_GET_DIR_PATH).name, "xelto_get_dir_path");
    EXPECT_STREQ(CallCounterRead(CALL_ROW_GET_NETPORT_PATH).name, "xelto_get_netport_path");
    EXPECT_STREQ(CallCounterRead(56).name, "xelto_module_init");
    // Row 57 has an empty name while row 58 has a null one, so code that walks the rows must tell
    // the two apart.
    EXPECT_STREQ(CallCounterRead(57).name, "");
    EXPECT_EQ(CallCounterRead(58).name, nullptr);
}

TEST(BoardSupport, OneFieldReaders) {
    ASSERT_EQ(xelto_get_dev_ability(), 0);
    EXPECT_EQ(sc_get_hw_vout_num(), 0);
    EXPECT_EQ(sc_check_hw_class2(), 0);
    EXPECT_EQ(sc_check_poweroff_abi(), 1);

    // Starting from 0x10 and ending at 0x15 shows that 0x05 is merged in; a plain overwrite with
    // 0x05 would lose the caller's bit.
    uint8_t modes = 0x10;
    EXPECT_EQ(sc_get_net_workmode_abi(&modes), 0);
    EXPECT_EQ(modes, 0x15);
    EXPECT_EQ(sc_get_net_workmode_abi(nullptr), -1);
}

TEST(BoardSupport, PowerOffRule) {
    DeviceAbility with{}, without{};
    with.power_flags = 0x10;
    // 0xEF is every bit of the byte except 0x10, so the pair shows that this one bit decides.
    without.power_flags = 0xEF;
    // With the bit set, types 0x4480 to 0x449F and 0x4700 to 0x471F are still refused; 0x44A0 and
    // 0x4720 sit just past those ranges and pass. A null ability yields 0.
    const struct {
        const DeviceAbility* ability;
        uint16_t type;
        int expected;
    } cases[] = {
        {&with, 17927, 1},  {&with, 0x4787, 0}, {&with, 0x478F, 0},   {&with, 0x7B33, 0},
        {&with, 0x4480, 0}, {&with, 0x449F, 0}, {&with, 0x44A0, 1},   {&with, 0x4700, 0},
        {&with, 0x471F, 0}, {&with, 0x4720, 1}, {&without, 17927, 0}, {nullptr, 17927, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(sc_check_poweroff_for(c.ability, c.type), c.expected);
    }
}

TEST(BoardSupport, DirectoryPath) {
    char buf[DIR_PATH_SIZE];
    // The non-zero fill means the string's terminator has to come from the call itself.
    std::memset(buf, 0xAA, sizeof buf);
    CallCounterRow before = CallCounterRead(CALL_ROW_GET_DIR_PATH);
    EXPECT_EQ(xelto_get_dir_path(buf), 0);
    EXPECT_STREQ(buf, "/home/app/conf/");
    EXPECT_EQ(xelto_get_dir_path(nullptr), -1);
    const CallCounterRow d = Delta(before, CALL_ROW_GET_DIR_PATH);
    EXPECT_EQ(d.calls, 2u);
    EXPECT_EQ(d.returns, 2u);
    EXPECT_EQ(d.failures, 1u);
}

TEST(BoardSupport, InterfaceNames) {
    // The largest index gives the longest name here: "eth" plus ten digits plus the terminator
    // takes 14 bytes. A negative index fails and must leave the buffer as it was.
    const struct {
        int bond, index;
        int result;
        const char* name;
    } cases[] = {
        {0, 0, 0, "eth0"}, {0, 1, 0, "eth1"}, {1, 0, 0, "bond0"},
        {0, 2147483647, 0, "eth2147483647"}, {0, -1, -1, nullptr},
    };
    for (const auto& c : cases) {
        // Set afresh for each case, so a name left by the previous row cannot satisfy the
        // comparison.
        char buf[NETPORT_NAME_SIZE] = "untouched";
        EXPECT_EQ(xelto_get_netport_path(buf, c.bond, c.index), c.result);
        EXPECT_STREQ(buf, c.name ? c.name : "untouched");
    }
    EXPECT_EQ(xelto_get_netport_path(nullptr, 0, 0), -1);
}

// Global because pthreadSpawn takes only the routine, leaving no argument through which to hand
// the worker a semaphore.
sem_t g_workerDone;

void* Worker(void*) {
    sem_post(&g_workerDone);
    return nullptr;
}

TEST(BoardSupport, SpawnRunsADetachedWorker) {
    // Must come before the spawn, since the worker may post at once. The count starts at 0, so the
    // wait below returns only after the worker has run; nothing joins the thread.
    ASSERT_EQ(sem_init(&g_workerDone, 0, 0), 0);
    EXPECT_EQ(pthreadSpawn(Worker), 0);
    EXPECT_EQ(sem_wait(&g_workerDone), 0);
    sem_destroy(&g_workerDone);
}

// The error code is the return value itself, as with the pthread functions, so errno is not
// consulted.
TEST(BoardSupport, SpawnReportsAMissingRoutine) { EXPECT_EQ(pthreadSpawn(nullptr), EINVAL); }

TEST(BoardSupport, LocalTimeConversion) {
    SYSTEMTIME local{};
    local.wYear = 2026;
    local.wMonth = 3;
    local.wDay = 14;
    local.wHour = 15;
    local.wMinute = 9;
    local.wSecond = 26;
    local.wMilliseconds = 535;
    const CurTime t = CurTimeFromLocal(local);
    EXPECT_EQ(t.usec, 535000u);
    // Converting back with localtime_r keeps the expected fields the same whatever time zone the
    // machine uses. The tm fields count years from 1900 and months from 0, hence 126 and 2.
    std::time_t back = t.sec;
    std::tm tm{};
    ASSERT_NE(localtime_r(&back, &tm), nullptr);
    EXPECT_EQ(tm.tm_year, 126);
    EXPECT_EQ(tm.tm_mon, 2);
    EXPECT_EQ(tm.tm_mday, 14);
    EXPECT_EQ(tm.tm_hour, 15);
    EXPECT_EQ(tm.tm_min, 9);
    EXPECT_EQ(tm.tm_sec, 26);

    // Only 465 ms separate the two times, yet the seconds differ by one: milliseconds go to usec
    // alone and never round sec up.
    local.wSecond = 27;
    local.wMilliseconds = 0;
    const CurTime next = CurTimeFromLocal(local);
    EXPECT_EQ(next.sec - t.sec, 1u);
    EXPECT_EQ(next.usec, 0u);
}

}  // namespace
