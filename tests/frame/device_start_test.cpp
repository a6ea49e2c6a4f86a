/*
 * Checks that one start-up call succeeds, prints one line and leaves its result in a global
 * record.
 */
#include "app/frame/device_start.h"

#include "backend/device_ability.h"

#include <gtest/gtest.h>

TEST(DeviceStart, BuildsTheAbilityRecordAndPrintsTheMainOutputCount) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(gui_start_device_ability(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), ":0\n");
    // Fatal on null, because the checks below dereference the pointer.
    ASSERT_NE(g_device_ability, nullptr);
    EXPECT_EQ(g_device_ability->valid, 1);
    EXPECT_EQ(g_device_ability->local_gui, 1);
}
