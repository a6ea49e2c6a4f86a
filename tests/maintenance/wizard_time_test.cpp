// The wizard's time page: what "next" stores, field by field, for a change
// of zone or date format, and nothing without a change.
#include <cstring>

#include "app/kit/value_formats.h"
#include "app/maintenance/wizard_time_page.h"
#include "app_services.h"
#include "maintenance/wizard_suite.h"
#include "support/backend_fixture.h"

namespace {

using WizardTimeTest = WizardTest;

// Each test builds a FixtureBackend holding chosen records, opens the wizard through Run and works
// the time page from inside the open sheet, with Choose to pick an entry and Command or
// PressAnswering to press next. The table test checks the recorded writes once Run has returned
// and the wizard has ended; the other two check the page while it is still open. Zones are handled
// as row numbers of g_timezone_table, and ZoneOf turns hours and minutes into the first matching
// row, or -1 when there is none.
int ZoneOf(int hours, int minutes) {
    for (int i = 0; i < TIMEZONE_ROWS; i++)
        if (g_timezone_table[i].hours == hours && g_timezone_table[i].minutes == minutes) return i;
    return -1;
}

TEST_F(WizardTimeTest, NextStoresAChangedZoneOrDateFormatOnce) {
    struct Case {
        const char* name;
        int zone;    // -1: unchanged
        int format;  // -1: unchanged
        bool autoDst;
        bool timeStored, voutStored;
        uint8_t dst[10];  // on, automatic, start and end month, week, weekday, hour
        int32_t bias;
    };
    // In the row with a rule the ten bytes read: on 1, automatic 1, start month 3, week 2, weekday
    // 0, hour 2, then end month 11, week 1, weekday 0, hour 2, with a bias of 60. The dst and bias
    // values are compared only where voutStored is true, so those of the first and last row are
    // not checked.
    const Case cases[] = {
        {"nothing changed", -1, -1, true, false, false, {0, 1}, 0},
        {"date format only", -1, 2, false, false, true, {0, 0}, 0},
        // The zone's daylight-saving rule changes the display record: stored.
        {"zone with a rule, automatic daylight saving", 3, -1, true, true, true, {1, 1, 3, 2, 0, 2, 11, 1, 0, 2}, 60},
        {"zone without a rule switches daylight saving off", 0, -1, true, true, true, {0, 1}, 0},
        {"zone without automatic daylight saving", 3, -1, false, true, false, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        backend.records().vout.date_format = 0;
        std::memset(backend.records().vout.daylight_saving, 0, sizeof backend.records().vout.daylight_saving);
        // These two bytes decide whether a zone change touches the display record. From 1, 1 a
        // zone without a rule must turn the first to 0, which is a change to write; from 0, 0 the
        // move to zone 3 leaves the record as it is and only the time is stored.
        backend.records().vout.daylight_saving[0] = c.autoDst ? 1 : 0;  // on before, from the old zone
        backend.records().vout.daylight_saving[1] = c.autoDst ? 1 : 0;
        backend.records().vout.dst_bias = 0;
        g_vout_cfg = backend.records().vout;
        const VoutCfg before = backend.records().vout;
        // A copy taken before the wizard opens: the conversion below needs the old clock and zone
        // after next has stored new ones.
        const TimeCfg now = backend.records().time;
        Run([&](HWND wizard) {
            const HWND page = Page(wizard, WIZARD_STEP_TIME);
            EXPECT_EQ(Chosen(page, WIZARD_TIME_ZONE), ZoneOf(now.zone_code, now.zone_value));
            if (c.zone >= 0) Choose(page, WIZARD_TIME_ZONE, c.zone);
            if (c.format >= 0) Choose(page, WIZARD_TIME_DATEFORMAT, c.format);
            Command(page, WIZARD_NEXT);
            EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_NETWORK);
        });
        EXPECT_EQ(backend.Calls(sc_if_set_time_cfg), c.timeStored ? 1u : 0u);
        EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), c.voutStored ? 1u : 0u);
        if (c.timeStored) {
            const auto time = backend.LastInput<TimeCfg>(sc_if_set_time_cfg);
            ASSERT_TRUE(time);
            EXPECT_EQ(time->zone_code, g_timezone_table[c.zone].hours);
            EXPECT_EQ(time->zone_value, g_timezone_table[c.zone].minutes);
            EXPECT_EQ(g_timezone_index, c.zone);
            // The clock shown is the old one moved into the new zone.
            int32_t dt[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
            // dt is converted in place; the new zone's row goes first, the old one's second.
            gui_timezone_convert(c.zone, ZoneOf(now.zone_code, now.zone_value), dt);
            const int32_t stored[6] = {time->year, time->month, time->day, time->hour, time->minute, time->second};
            for (int i = 0; i < 6; i++) EXPECT_EQ(stored[i], dt[i]) << "field " << i;
        }
        if (c.voutStored) {
            const auto vout = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
            ASSERT_TRUE(vout);
            EXPECT_EQ(vout->date_format, c.format >= 0 ? c.format : 0);
            for (int i = 0; i < 10; i++) EXPECT_EQ(vout->daylight_saving[i], c.dst[i]) << "daylight-saving byte " << i;
            EXPECT_EQ(vout->dst_bias, c.bias);
            // Nothing else of the record moves.
            EXPECT_EQ(std::memcmp(vout->device_name, before.device_name, sizeof before.device_name), 0);
            EXPECT_EQ(vout->language, before.language);
        }
    }
}

TEST_F(WizardTimeTest, AFailedWriteSaysSoAndThePageStays) {
    FixtureBackend backend;
    backend.records().vout.date_format = 0;
    g_vout_cfg = backend.records().vout;
    // The replacement refuses the write and stores nothing, so the record keeps format 0 although
    // 1 is chosen on the page.
    backend.Override(sc_if_set_vout_cfg, [](const VoutCfg*) { return -1; });
    Run([&](HWND wizard) {
        const HWND page = Page(wizard, WIZARD_STEP_TIME);
        Choose(page, WIZARD_TIME_DATEFORMAT, 1);
        EXPECT_TRUE(Said(PressAnswering(page, WIZARD_NEXT), "Saving failed (error -1)."));
        EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_TIME);
        EXPECT_EQ(g_vout_cfg.date_format, 0) << "read back from the back end";
    });
}

TEST_F(WizardTimeTest, TheDateFollowsTheChosenFormatAndTheTimeFieldsTheirRanges) {
    FixtureBackend backend;
    backend.records().vout.date_format = 0;
    Run([&](HWND wizard) {
        const HWND page = Page(wizard, WIZARD_STEP_TIME);
        EXPECT_EQ(Text(page, WIZARD_TIME_DATE), "2024-05-14");
        Choose(page, WIZARD_TIME_DATEFORMAT, 1);
        EXPECT_EQ(Text(page, WIZARD_TIME_DATE), "05-14-2024");
        Choose(page, WIZARD_TIME_DATEFORMAT, 2);
        EXPECT_EQ(Text(page, WIZARD_TIME_DATE), "14-05-2024") << "day, month, then the year";
        const HWND time = mg_GetDlgItem(page, WIZARD_TIME_TIME);
        // 99 is beyond the range of all three fields. The check is an upper bound, so it holds
        // whether the control clamps the value or ignores it.
        for (int field : {1, 2, 3}) {
            mg_SendMessage(time, COMBOBOX_SETFIELD, static_cast<WPARAM>(field), 99);
            EXPECT_LE(mg_SendMessage(time, COMBOBOX_GETFIELD, static_cast<WPARAM>(field), 0), field == 1 ? 23 : 59);
        }
    });
}

}  // namespace
