/*
 * Checks the date and time popup through its messages and its internal data: its size, the round
 * trip of a timestamp, its children, the OK command and the layout without that button. Each test
 * that needs a window makes its own picker, checks the handle before using it and destroys it at
 * the end. Notices pile up in the suite's list until a test clears it.
 */
#include "datetime_picker.h"

#include <cstdlib>
#include <ctime>

#include "message.h"
#include "month_calendar.h"
#include "support/spins_gui_suite.h"
#include "time_spin.h"
#include "window_attributes.h"

namespace {

class DateTimePickerTest : public SpinsGuiSuite {
protected:
    static HWND MakePicker(DWORD style = 0) {
        int w = 0, h = 0;
        GetDateTimePopupSize(&w, &h);
        // The last argument is the control id, which comes back in notices: the OK test expects
        // 44.
        return Make(DATETIME_CLASS, style, 0, 0, w, h, 44);
    }
    static DateTimeData* Data(HWND picker) {
        return reinterpret_cast<DateTimeData*>(GetWindowAdditionalData2(picker));
    }
};

TEST_F(DateTimePickerTest, PopupSizeOnTheMainOutput) {
    int w = 0, h = 0;
    GetDateTimePopupSize(&w, &h);
    EXPECT_EQ(w, 368);
    // The calendar as tall as its bitmaps draw it (title 36, week days 30,
    // six rows of 32, 4 to spare) over the time row: no empty band between.
    EXPECT_EQ(h, 262 + 52);
}

TEST_F(DateTimePickerTest, SetThenGetGivesTheSameTimeInAnyZone) {
    HWND picker = MakePicker();
    ASSERT_NE(picker, HWND_INVALID);
    const char* oldTz = getenv("TZ");
    // Copied at once, because a later setenv may overwrite or free the string that getenv
    // returned.
    std::string saved = oldTz ? oldTz : "";
    for (const char* zone : {"UTC0", "EST5EDT", "JST-9"}) {
        // On this date the instant is 08:07:09 in EST5EDT and 22:07:09 in JST-9, yet the fields
        // must read 13:07:09, the UTC time. tzset makes the C library take up the new zone.
        setenv("TZ", zone, 1);
        tzset();
        const uint32_t t = 1709251200u + 13 * 3600 + 7 * 60 + 9;  // 2024-03-01 13:07:09 UTC
        mg_SendMessage(picker, DATETIME_SETDATE, t, 0);
        int64_t back = 0;
        mg_SendMessage(picker, DATETIME_GETDATE, reinterpret_cast<WPARAM>(&back), 0);
        EXPECT_EQ(back, static_cast<int64_t>(t)) << zone;
        const SpinTimeData* spin = GetSpinTimeData(Data(picker)->timeSpin);
        ASSERT_NE(spin, nullptr);
        EXPECT_STREQ(spin->fields[0].text, "13");
        EXPECT_STREQ(spin->fields[1].text, "07");
        EXPECT_STREQ(spin->fields[2].text, "09");
        EXPECT_EQ(mg_SendMessage(Data(picker)->calendar, MONTHCAL_GETDAY, 0, 0), 1);
    }
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    mg_SendMessage(picker, DATETIME_GETDATE, 0, 0);  // a null slot is ignored
    mg_DestroyWindow(picker);
}

TEST_F(DateTimePickerTest, ChildrenAndTheirRanges) {
    HWND picker = MakePicker();
    ASSERT_NE(picker, HWND_INVALID);
    const DateTimeData* d = Data(picker);
    EXPECT_TRUE(IsControlOfClass(d->calendar, MONTHCAL_CLASS));
    const SpinTimeData* spin = GetSpinTimeData(d->timeSpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->fieldCount, 3);
    EXPECT_EQ(spin->fields[0].max, 23);
    EXPECT_EQ(spin->fields[2].max, 59);
    mg_DestroyWindow(picker);
}

TEST_F(DateTimePickerTest, OkNotifiesAndHides) {
    HWND picker = MakePicker(0x08000000);
    ASSERT_NE(picker, HWND_INVALID);
    mg_SendMessage(picker, MSG_COMMAND, IDC_DATETIME_OK, 0);
    EXPECT_EQ(notices(), (std::vector<SpinsNotice>{{44, DTN_OK, 0}}));
    EXPECT_FALSE(GetWindowStyle(picker) & 0x08000000u);
    notices().clear();
    // The shift binds before the or, so the id stays in the low half and 1 lands in the upper
    // half.
    mg_SendMessage(picker, MSG_COMMAND, IDC_DATETIME_OK | 1 << 16, 0);  // another code
    EXPECT_TRUE(notices().empty());
    mg_DestroyWindow(picker);
}

TEST_F(DateTimePickerTest, WithoutOkButton) {
    HWND picker = MakePicker(DTS_NOOKBUTTON);
    ASSERT_NE(picker, HWND_INVALID);
    EXPECT_EQ(Data(picker)->okButton, 0u);
    Rect spin;
    mg_GetWindowRect(Data(picker)->timeSpin, &spin);
    // With no button beside it, the time spin ends 4 pixels short of the picker's right edge.
    EXPECT_EQ(spin.right, 368 - 4);
    mg_DestroyWindow(picker);
}

}  // namespace
