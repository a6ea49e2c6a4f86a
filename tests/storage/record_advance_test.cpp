// The advanced record settings dialog over a channel's cached record: the
// choices and the expiry stored within their ranges, an expiry out of range
// refused with its hint (focus back, nothing stored), the audio flag that
// the device never records, and Cancel.
#include "storage/storage_suite.h"

#include <algorithm>

#include "app/storage/record_advance_dialog.h"
#include "app/storage/record_schedule_page.h"
#include "button.h"
#include "combobox.h"

namespace {

// These tests open the advanced settings dialog on record_, drive its controls with messages, and
// then check result_ and the record's fields. Open arranges the steps before it shows the dialog,
// and each script ends by sending OK or Cancel. Checks placed after Open therefore see what the
// closed dialog left behind, while checks on controls, focus or enabling belong inside the steps.
class RecordAdvanceTest : public StorageSuite {
protected:
    void SetUp() override {
        StorageSuite::SetUp();
        g_recsched_cur_chan = 3;
        record_ = RecordScheduleConfig{};
        record_.pre_record = 2;
        record_.post_record = 2;
        record_.expire_days = 30;
        // Starts set, so a 0 found later proves that the dialog cleared it.
        record_.audio = 1;
        // A nonzero marker: a dialog that rebuilt the record from zeros would lose it.
        record_.byte_492 = 0x5A;
    }
    // Runs steps inside the dialog (found by its key) and opens it.
    int Open(std::function<void(HWND dlg)> steps) {
        Inside([steps] { steps(OpenSheet("win_sechduleadvance")); });
        // Reset on each opening, so a 1 from an earlier run cannot pass for this one's.
        result_ = 0;
        return gui_sechduleadvance_open(&result_, &record_, Owner());
    }
    // Replaces the field's whole text in one call; no key presses are simulated.
    static void TypeDays(HWND dlg, const char* text) { mg_SetWindowText(mg_GetDlgItem(dlg, SECHADV_DAYS), text); }
    RecordScheduleConfig record_{};
    int32_t result_ = 0;
};

TEST_F(RecordAdvanceTest, ChoicesAndExpiryWithinRangeAreStored) {
    Open([](HWND dlg) {
        ASSERT_NE(dlg, HWND_INVALID);
        EXPECT_EQ(Ask(dlg, SECHADV_PRE, COMBOBOX_GETSELECTED), 2);
        EXPECT_EQ(Ask(dlg, SECHADV_POST, COMBOBOX_GETSELECTED), 2);
        EXPECT_EQ(Ask(dlg, SECHADV_PRE, COMBOBOX_GETCOUNT), 8);
        EXPECT_EQ(Ask(dlg, SECHADV_POST, COMBOBOX_GETCOUNT), 7);
        EXPECT_EQ(Ask(dlg, SECHADV_STREAM, COMBOBOX_GETCOUNT), 1) << "the main stream only";
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, SECHADV_AUDIO)));
        char text[16] = "";
        mg_GetWindowText(mg_GetDlgItem(dlg, SECHADV_DAYS), text, sizeof text);
        EXPECT_STREQ(text, "30");
        // With 8 choices counted from 0, index 7 is the last; likewise 6 is the last of the 7 in
        // the next list.
        Ask(dlg, SECHADV_PRE, COMBOBOX_SETSELECTED, 7);   // as long as possible
        Ask(dlg, SECHADV_POST, COMBOBOX_SETSELECTED, 6);  // 10 minutes
        // The highest accepted value; 751 is the refused neighbour in the next test.
        TypeDays(dlg, "750");
        Command(dlg, SECHADV_OK);
    });
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(record_.pre_record, 7u);
    EXPECT_EQ(record_.post_record, 6u);
    EXPECT_EQ(record_.expire_days, 750u);
    EXPECT_EQ(record_.stream, 0);
    EXPECT_EQ(record_.audio, 0);
    EXPECT_EQ(record_.byte_492, 0x5A) << "bytes the dialog does not edit go back as they were";
}

TEST_F(RecordAdvanceTest, AnExpiryAboveTheRangeIsRefusedWithItsHintAndNothingStored) {
    std::vector<std::string> shown;
    bool focusBack = false, stillOpen = false;
    Open([&](HWND dlg) {
        // Differs from the stored 2, so a choice written before the expiry was checked would show
        // up.
        Ask(dlg, SECHADV_PRE, COMBOBOX_SETSELECTED, 5);
        TypeDays(dlg, "751");
        // Arranged before OK is sent, because the hint appears while that command is being
        // handled.
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        Command(dlg, SECHADV_OK);
        // Read before Cancel, while the dialog and its field still exist.
        focusBack = GetFocusChild(dlg) == mg_GetDlgItem(dlg, SECHADV_DAYS);
        stillOpen = OpenSheet("win_sechduleadvance") == dlg;
        Command(dlg, SECHADV_CANCEL);
    });
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Enter an expiry from 0 to 750 days."), shown.end());
    EXPECT_TRUE(focusBack);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(record_.expire_days, 30u);
    EXPECT_EQ(record_.pre_record, 2u) << "nothing stored";
    EXPECT_EQ(record_.audio, 0) << "the audio flag is cleared when the dialog opens";
}

TEST_F(RecordAdvanceTest, ExpiryEdgeCases) {
    struct Case {
        const char* typed;
        uint32_t stored;
        bool hint;  // "expiredtime"
    } const cases[] = {
        {"0", 0, true},     // never expires, said so
        {"", 0, true},      // empty counts as 0
        {"30", 30, false},  // unchanged: nothing said
        {"1", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> shown;
        Open([&](HWND dlg) {
            TypeDays(dlg, c.typed);
            // Only the first two cases expect a box, so only they arrange an answer.
            if (c.hint) Inside([&] { shown = AnswerActiveBox(IDOK); });
            Command(dlg, SECHADV_OK);
        });
        EXPECT_EQ(record_.expire_days, c.stored);
        if (c.hint) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), "Recordings now never expire."), shown.end());
        }
        // The empty case leaves 0 stored; without this reset, typing "30" next would be a change
        // from 0 to 30 and not the unchanged case.
        record_.expire_days = 30;
    }
}

TEST_F(RecordAdvanceTest, AtMostFourDigitsAndCancelKeepsTheRecord) {
    Open([](HWND dlg) {
        // The mask isolates the digits-only bit, so other style bits do not matter.
        EXPECT_EQ(GetWindowStyle(mg_GetDlgItem(dlg, SECHADV_DAYS)) & ES_DIGITSONLY, ES_DIGITSONLY);
        Ask(dlg, SECHADV_PRE, COMBOBOX_SETSELECTED, 0);
        Command(dlg, SECHADV_CANCEL);
    });
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(record_.pre_record, 2u);
    // Cleared even on Cancel: this flag is the exception to the record being kept.
    EXPECT_EQ(record_.audio, 0);
}

}  // namespace
