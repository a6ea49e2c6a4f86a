// Accelerator tables: matching keys and modifiers, and the command a match sends.
#include "accelerator.h"

#include <gtest/gtest.h>

#include "message_numbers.h"
#include "support/gui_window_support.h"

namespace {

// Supplies a window that owns the tables. Its queue is drained before each test, so that a command
// found later comes from the translation under test.
class AcceleratorTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        hwnd_ = NewPlainWindow("accel", {10, 10, 200, 200});
        ASSERT_NE(HWND_INVALID, hwnd_);
        Drain();
    }
    void TearDown() override { DestroyAndCleanUp(hwnd_); }

    void Drain() {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, hwnd_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    // The first command-like message waiting for the window: message, wParam.
    std::pair<UINT, WPARAM> NextCommand() {
        // Other messages met on the way are dispatched, not lost. An empty queue gives {0, 0},
        // which equals no expected command.
        MessageRecord msg;
        while (mg_PeekMessage(&msg, hwnd_, 0, 0, PM_REMOVE))
            if (msg.message == MSG_COMMAND || msg.message == MSG_SYSCOMMAND)
                return {msg.message, msg.wParam};
            else
                mg_DispatchMessage(&msg);
        return {0, 0};
    }
    // The record is never posted; it goes straight to mg_TranslateAccelerator, as if just taken
    // from the queue.
    MessageRecord Key(UINT message, WPARAM code, LPARAM state) {
        MessageRecord msg{};
        msg.hwnd = hwnd_;
        msg.message = message;
        msg.wParam = code;
        msg.lParam = state;
        return msg;
    }
    HWND hwnd_ = HWND_INVALID;
};

// The bits work in pairs, and each pair must match by itself. A pair of 3 accepts either key or
// both but not none; any other value must match exactly. So mask 0x0C with state 0x05 fails: 0x04
// satisfies its pair, but 0x01 falls into a pair that wants no key.
TEST(AcceleratorModifiers, GroupsMatchExactlyOrEitherKeyWithThree) {
    struct Case {
        uint32_t mask, state;
        bool match;
    } cases[] = {
        {0x3, 0x1, true}, {0x3, 0x2, true}, {0x3, 0x3, true}, {0x3, 0x0, false},
        {0x1, 0x1, true}, {0x1, 0x3, false}, {0x0, 0x4, false}, {0x30, 0x20, true},
        {0x0, 0x0, true}, {0x0C, 0x04 | 0x01, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, AccelModifiersMatch(c.mask, c.state)) << std::hex << c.mask << " " << c.state;
}

TEST_F(AcceleratorTest, KeyDownAndCharacterEntriesDoNotClash) {
    HACCEL table = mg_CreateAcceleratorTable(hwnd_);
    ASSERT_NE(0u, table);
    // The added bit ties the entry to key-down messages, so the character message with the same
    // code 28 finds nothing.
    ASSERT_EQ(0, AddAccelerators(table, 28 | ACCEL_KEYDOWN_BIT, 0, 101, 0));
    MessageRecord ch = Key(MSG_KEYCHAR, 28, 0);
    EXPECT_EQ(ACCEL_ERR_NONE, mg_TranslateAccelerator(table, &ch));
    MessageRecord down = Key(MSG_KEYDOWN, 28, 0);
    EXPECT_GE(mg_TranslateAccelerator(table, &down), 0);
    EXPECT_EQ((std::pair<UINT, WPARAM>{MSG_COMMAND, 101}), NextCommand());
    // The same entry also matches this message, but the command then goes out as MSG_SYSCOMMAND.
    MessageRecord sys = Key(MSG_MENUKEYDOWN, 28, 0);
    EXPECT_GE(mg_TranslateAccelerator(table, &sys), 0);
    EXPECT_EQ((std::pair<UINT, WPARAM>{MSG_SYSCOMMAND, 101}), NextCommand());
    MessageRecord up = Key(MSG_KEYUP, 28, 0);
    EXPECT_EQ(ACCEL_ERR_NONE, mg_TranslateAccelerator(table, &up));
    MessageRecord other = Key(MSG_KEYDOWN, 28, 0);
    // A message for another window is turned away even though its key would match.
    other.hwnd = __mg_hwnd_desktop;
    EXPECT_EQ(ACCEL_ERR_OTHERWINDOW, mg_TranslateAccelerator(table, &other));
    EXPECT_EQ(0, mg_DestroyAcceleratorTable(table));
    EXPECT_EQ(ACCEL_ERR_NOTTABLE, mg_DestroyAcceleratorTable(table));
}

TEST_F(AcceleratorTest, DuplicatesDeletionAndCopies) {
    HACCEL table = mg_CreateAcceleratorTable(hwnd_);
    ASSERT_EQ(0, AddAccelerators(table, 'a', 0x3, 1, 0));
    EXPECT_EQ(ACCEL_ERR_PRESENT, AddAccelerators(table, 'a', 0x1, 2, 0));  // the first accepts state 1
    ASSERT_EQ(0, AddAccelerators(table, 'b', 0x0, 3, 0));
    HACCEL copy = mg_CopyAcceleratorTable(table);
    ASSERT_NE(0u, copy);
    // State 0x2 is the other key of the pair, which the copied mask 0x3 accepts too.
    MessageRecord a = Key(MSG_KEYCHAR, 'a', 0x2);
    EXPECT_GE(mg_TranslateAccelerator(copy, &a), 0);
    EXPECT_EQ((std::pair<UINT, WPARAM>{MSG_COMMAND, 1}), NextCommand());
    // The entry for 'b' takes state 0 only, so deleting with state 1 finds nothing and leaves it
    // in place.
    EXPECT_EQ(ACCEL_ERR_NONE, DeleteAccelerators(table, 'b', 0x1));
    EXPECT_EQ(0, DeleteAccelerators(table, 'b', 0x0));
    MessageRecord b = Key(MSG_KEYCHAR, 'b', 0);
    EXPECT_EQ(ACCEL_ERR_NONE, mg_TranslateAccelerator(table, &b));
    EXPECT_GE(mg_TranslateAccelerator(copy, &b), 0);  // the copy kept its own entry
    EXPECT_EQ((std::pair<UINT, WPARAM>{MSG_COMMAND, 3}), NextCommand());
    mg_DestroyAcceleratorTable(table);
    mg_DestroyAcceleratorTable(copy);
}

}  // namespace
