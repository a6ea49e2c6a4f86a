// The text of a packed task state: every task of the table gets its
// caption, those from 256 on included, which the task byte cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app_support/frame_gui_support.h"

namespace {

class TaskStatusTest : public FrameGuiSuite {};

std::string Caption(const char* key) { return gui_res_caption("typecfg", key); }

TEST_F(TaskStatusTest, EveryTaskGetsItsText) {
    constexpr uint32_t kNoPercent = 0xFFFF0000u;
    const struct {
        uint32_t packed;
        std::string text;
    } cases[] = {
        {0, Caption("task_none")},
        {kNoPercent | 0x0101, Caption("task_rebuild") + "(" + Caption("task_status_running") + ")"},
        {50u << 16 | 0x0380, Caption("task_copyback") + "(" + Caption("task_status_paused") + ") 50%"},
        // The six tasks from 256 on, each its own bit of the low half of a
        // word whose task byte is 0: no state of their own.
        {kNoPercent | 0x0100, Caption("task_unknown") + "(" + Caption("task_status_none") + ")"},
        {kNoPercent | 0x0200, Caption("task_unknown") + "(" + Caption("task_status_none") + ")"},
        {40u << 16 | 0x0400, Caption("task_migrate") + "(" + Caption("task_status_none") + ") 40%"},
        {kNoPercent | 0x0800, Caption("task_cross_init") + "(" + Caption("task_status_none") + ")"},
        {kNoPercent | 0x1000, Caption("task_resync") + "(" + Caption("task_status_none") + ")"},
        {7u << 16 | 0x2000, Caption("task_hot_replace") + "(" + Caption("task_status_none") + ") 7%"},
        // No task byte and no single task bit: no task.
        {kNoPercent | 0x0300, Caption("task_none")},
        {kNoPercent | 0x8000, Caption("task_none")},
        {kNoPercent | 0x4000, Caption("task_none")},
    };
    for (const auto& c : cases) {
        char text[128];
        gui_task_status_text(text, c.packed);
        EXPECT_EQ(text, c.text) << std::hex << c.packed;
    }
    // Every row of the table is reached: the low ones with a state beside.
    for (const OptionRow& row : g_task_table) {
        const auto value = static_cast<uint32_t>(row.value);
        const uint32_t packed = value == 0 || value > 0xff ? value : value | 0x0100;
        EXPECT_EQ(gui_task_of_word(packed), row.value) << row.key;
    }
}

}  // namespace
