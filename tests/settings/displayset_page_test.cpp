// The display settings page with the test back end: the values it loads,
// Apply's records handed to the back end in order and field by field, the
// refusals and the back end's codes reported, and the language switch that
// takes the logout road and comes back in the new language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/login_sheet.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/frame/resolution_confirm.h"
#include "app/kit/output_context.h"
#include "app/kit/value_formats.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/settings/displayset_page.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "button.h"
#include "combobox.h"
#include "etc_file.h"
#include "listbox.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "support/gallery_picture.h"
#include "static.h"
#include "text.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class DisplaysetTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
        g_login_user[0] = 0;
    }
    void TearDown() override {
        g_login_user[0] = 0;
        FrameGuiSuite::TearDown();
    }
    static HWND Menu() {
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
    }
    static HWND Display() {
        return static_cast<HWND>(mg_SendMessage(mg_GetDlgItem(Menu(), SYSMANAGE_SHEET), PROPSHEET_GETPAGE, 0, 0));
    }
    static void ShowMenu() {
        const int id = TOPBAR_PAGE_BUTTON + 6;
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        Pump();
    }
    // The display page shown from the top bar; check runs on it, then the
    // window closes.
    static void OnDisplay(std::function<void(HWND page)> check) {
        Inside([check] {
            ShowMenu();
            check(Display());
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static std::string Text(HWND page, int id) {
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(page, id), text, sizeof text);
        return text;
    }
    static LRESULT Ask(HWND page, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
        return mg_SendMessage(mg_GetDlgItem(page, id), message, w, l);
    }
    static bool ApplyOn(HWND page) { return mg_IsWindowEnabled(mg_GetDlgItem(page, DISPLAYSET_APPLY)); }
    static void Apply(HWND page) {
        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_APPLY, 0);
        Pump();
    }
    static std::vector<std::string> Sets(const FixtureBackend& backend) {
        std::vector<std::string> out;
        for (const std::string& name : backend.CallNames())
            if (name.rfind("sc_if_set_", 0) == 0) out.push_back(name);
        return out;
    }
};

TEST_F(DisplaysetTest, ShowsTheLoadedValuesWithApplyOff) {
    FixtureBackend backend;
    OnDisplay([&](HWND page) {
        EXPECT_EQ(Text(page, DISPLAYSET_DEVICENAME), "Warehouse NVR");
        EXPECT_EQ(Text(page, DISPLAYSET_DEVICENUM), "255");
        EXPECT_EQ(Text(page, DISPLAYSET_DATE), "2024-05-14");
        EXPECT_EQ(Ask(page, DISPLAYSET_TIME, COMBOBOX_GETFIELD, 1), 10);
        EXPECT_EQ(Ask(page, DISPLAYSET_TIME, COMBOBOX_GETFIELD, 2), 30);
        EXPECT_EQ(Ask(page, DISPLAYSET_LANGUAGE, COMBOBOX_GETCOUNT), 1) << "one language row";
        EXPECT_EQ(Ask(page, DISPLAYSET_LANGUAGE, COMBOBOX_GETSELECTED), LanguageCodeToId(1) + 1);
        EXPECT_EQ(Ask(page, DISPLAYSET_TIMEZONE, COMBOBOX_GETSELECTED), g_timezone_index);
        EXPECT_EQ(Ask(page, DISPLAYSET_LOCKTIME, COMBOBOX_GETSELECTED), 65535) << "lock time 0 shows never";
        EXPECT_EQ(Ask(page, DISPLAYSET_WIZARD, BUTTON_GETCHECK), BST_UNCHECKED);
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, DISPLAYSET_OPPASSWD))) << "the administrator's";
        EXPECT_FALSE(ApplyOn(page));
    });
}

// The one language row is the record's language, shown by its name for
// Chinese and as English for any other.
TEST_F(DisplaysetTest, TheLanguageRowIsTheRecordsLanguage) {
    struct Case {
        int code;
        const char* key;
    };
    const Case cases[] = {{1, "lang_english"}, {2, "lang_simp_cn"}, {3, "lang_english"}, {0, "lang_english"}};
    for (const Case& c : cases) {
        FixtureBackend backend;
        backend.records().vout.language = c.code;
        OnDisplay([&](HWND page) {
            EXPECT_EQ(Ask(page, DISPLAYSET_LANGUAGE, COMBOBOX_GETCOUNT), 1) << c.code;
            EXPECT_EQ(Ask(page, DISPLAYSET_LANGUAGE, COMBOBOX_GETSELECTED), LanguageCodeToId(c.code) + 1) << c.code;
            EXPECT_EQ(Text(page, DISPLAYSET_LANGUAGE), gui_res_caption("displayset", c.key)) << c.code;
        });
    }
}

// A later load leaves a list that holds its rows as they are, but each
// selection follows the device; a list whose drop-down was used since is
// filled afresh (no row current, the first at the top).
// The controls' style words as made, on a device with every optional row
// (the output switches, brightness, a second HDMI output). Left aside: the
// bits the controls set on themselves when made (a one-line text's click and
// cut, a button's tip and see-through background, a spin box's wrap) and
// disabling.
TEST_F(DisplaysetTest, ControlsCarryTheirStyleWords) {
    const DeviceAbility saved = *g_device_ability;
    g_device_ability->display_flags |= 1u << 2;
    g_device_ability->main_vout_count = 2;
    g_device_ability->hdmi2_count = 1;
    enum Kind { TEXT, BOX, SPIN, OTHER };
    struct Case {
        int id;
        Kind kind;
        DWORD style, ex;
    };
    constexpr int t = DISPLAYSET_TITLE;
    const Case cases[] = {
        {DISPLAYSET_DEVICENAME, OTHER, 0x48000000, 0xF00000},    {DISPLAYSET_DEVICENAME + t, TEXT, 0x48008400, 0xF00000},
        {DISPLAYSET_DEVICENUM, OTHER, 0x48000200, 0xF00000},     {DISPLAYSET_LANGUAGE, OTHER, 0x4800000B, 0xF00000},
        {DISPLAYSET_LANGUAGE + t, TEXT, 0x48008400, 0xF00000},   {DISPLAYSET_DATE, OTHER, 0x4800000C, 0xF00000},
        {DISPLAYSET_TIME, OTHER, 0x4800000E, 0xF00000},          {DISPLAYSET_WIZARD, BOX, 0x48000003, 0xF00000},
        {DISPLAYSET_HOMOLOGOUS, BOX, 0x4800400A, 0xF00000},    {DISPLAYSET_RES_HDMI2, OTHER, 0x4800000B, 0xF00000},
        {DISPLAYSET_RES_HDMI2 + t, TEXT, 0x48008400, 0xF00020},  {DISPLAYSET_MOUSESPEED, OTHER, 0x48000081, 0xF00020},
        {DISPLAYSET_MOUSE_SLOW, TEXT, 0x48008400, 0xF00000},     {DISPLAYSET_MOUSE_FAST, TEXT, 0x48008402, 0xF00000},
        {DISPLAYSET_BRIGHTNESS, OTHER, 0x48000081, 0xF00000},    {DISPLAYSET_MAINOUT, BOX, 0x48000003, 0xF00000},
        {DISPLAYSET_VIDEOOUT, BOX, 0x48000003, 0xF00000},        {DISPLAYSET_DST_AUTO, BOX, 0x48004009, 0xF00000},
        {DISPLAYSET_DST_AUTO + t, TEXT, 0x48008400, 0xF00000},   {DISPLAYSET_DST_START_HOUR, SPIN, 0x48000009, 0xF00000},
        {DISPLAYSET_DST_START_MINUTE, TEXT, 0x48000400, 0xF00020},
        {DISPLAYSET_DST_START_MONTH + t, TEXT, 0x48008400, 0xF00000},
    };
    OnDisplay([&](HWND page) {
        for (const Case& c : cases) {
            const HWND control = mg_GetDlgItem(page, c.id);
            ASSERT_TRUE(control && control != HWND_INVALID) << c.id;
            const DWORD ownStyle = STYLE_DISABLED | (c.kind == TEXT ? SS_NOTIFY : c.kind == SPIN ? CBS_AUTOWRAP : 0);
            const DWORD ownEx = c.kind == TEXT ? SS_EX_ELLIPSIS : c.kind == BOX ? BS_EX_TIPONCUT | EXSTYLE_TRANSPARENT : 0;
            EXPECT_EQ(GetWindowStyle(control) & ~ownStyle, c.style) << c.id;
            EXPECT_EQ(GetWindowExStyle(control) & ~ownEx, c.ex) << c.id;
        }
        // The output switches' checks follow their states.
        EXPECT_EQ(Ask(page, DISPLAYSET_MAINOUT, BUTTON_GETCHECK),
                  g_displayset_switch_state[SWITCH_MAINOUT] ? BST_CHECKED : BST_UNCHECKED);
        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_MAINOUT, static_cast<LPARAM>(mg_GetDlgItem(page, DISPLAYSET_MAINOUT)));
        EXPECT_EQ(Ask(page, DISPLAYSET_MAINOUT, BUTTON_GETCHECK),
                  g_displayset_switch_state[SWITCH_MAINOUT] ? BST_CHECKED : BST_UNCHECKED);
    });
    *g_device_ability = saved;
}

TEST_F(DisplaysetTest, ALoadAgainSelectsTheNewValuesAndAUsedListStartsAfresh) {
    FixtureBackend backend;
    OnDisplay([&](HWND page) {
        auto listOf = [&](int id) {
            HWND list = 0;
            Ask(page, id, COMBOBOX_GETCHILDREN, 0, reinterpret_cast<LPARAM>(&list));
            return list;
        };
        const HWND zones = listOf(DISPLAYSET_TIMEZONE);
        const LRESULT zoneRows = Ask(page, DISPLAYSET_TIMEZONE, COMBOBOX_GETCOUNT);
        ASSERT_GT(zoneRows, 20);
        mg_SendMessage(zones, LISTBOX_SETSELECTED, static_cast<WPARAM>(zoneRows - 1), 0);
        ASSERT_GT(mg_SendMessage(zones, LISTBOX_GETTOPINDEX, 0, 0), 0) << "scrolled to the last row";

        backend.records().vout.date_format = 2;
        gui_sheet_systemmanage_displayset_load(page, g_CurOutput);
        Pump();
        EXPECT_EQ(Ask(page, DISPLAYSET_DATEFORMAT, COMBOBOX_GETSELECTED), 2);
        EXPECT_EQ(Ask(page, DISPLAYSET_DATEFORMAT, COMBOBOX_GETCOUNT), 3);
        char row[64] = "";
        Ask(page, DISPLAYSET_DATEFORMAT, COMBOBOX_GETITEMTEXT, 2, reinterpret_cast<LPARAM>(row));
        EXPECT_EQ(Text(page, DISPLAYSET_DATEFORMAT), row);
        EXPECT_EQ(mg_SendMessage(zones, LISTBOX_GETTOPINDEX, 0, 0), 0);
        EXPECT_EQ(mg_SendMessage(zones, LISTBOX_GETCURSEL, 0, 0), -1);
        EXPECT_EQ(Ask(page, DISPLAYSET_TIMEZONE, COMBOBOX_GETCOUNT), zoneRows);
        EXPECT_EQ(Ask(page, DISPLAYSET_TIMEZONE, COMBOBOX_GETSELECTED), g_timezone_index);
    });
}

// The device name's record holds 31 characters and a terminator: the field
// takes no more, and all of them are stored.
TEST_F(DisplaysetTest, TheDeviceNameFieldTakesWhatTheRecordHolds) {
    FixtureBackend backend;
    const std::string longest(sizeof(VoutCfg::device_name) - 1, 'd');
    OnDisplay([&](HWND page) {
        const HWND name = mg_GetDlgItem(page, DISPLAYSET_DEVICENAME);
        mg_SetWindowText(name, "");
        for (size_t i = 0; i < sizeof(VoutCfg::device_name) + 8; i++) mg_SendMessage(name, MSG_KEYCHAR, 'd', 0);
        EXPECT_EQ(Text(page, DISPLAYSET_DEVICENAME), longest);
        Apply(page);
        const auto vout = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
        ASSERT_TRUE(vout);
        EXPECT_EQ(std::string(vout->device_name, strnlen(vout->device_name, sizeof vout->device_name)), longest);
    });
}

TEST_F(DisplaysetTest, ApplySetsTimeGuiAndVideoOutputInOrderFieldByField) {
    FixtureBackend backend;
    OnDisplay([&](HWND page) {
        mg_SetWindowText(mg_GetDlgItem(page, DISPLAYSET_DEVICENAME), "Depot 7");
        mg_SetWindowText(mg_GetDlgItem(page, DISPLAYSET_DATE), "2024-06-01");
        Ask(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 1, 8);
        mg_SendMessage(mg_GetDlgItem(page, DISPLAYSET_WIZARD), BUTTON_SETCHECK, BST_CHECKED, 0);
        Ask(page, DISPLAYSET_LOCKTIME, COMBOBOX_SETSELECTED, 3);
        Ask(page, DISPLAYSET_DATEFORMAT, COMBOBOX_SETSELECTED, 2);
        backend.ClearCalls();
        Apply(page);
        EXPECT_EQ(Sets(backend),
                  (std::vector<std::string>{"sc_if_set_time_cfg", "sc_if_set_gui_cfg", "sc_if_set_vout_cfg"}));
        const auto time = backend.LastInput<TimeCfg>(sc_if_set_time_cfg);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->year, 2024);
        EXPECT_EQ(time->month, 6);
        EXPECT_EQ(time->day, 1);
        EXPECT_EQ(time->hour, 8);
        EXPECT_EQ(time->minute, 30);
        EXPECT_EQ(time->second, 0);
        EXPECT_EQ(time->zone_code, 1);
        EXPECT_EQ(time->zone_value, 0);
        const auto gui = backend.LastInput<GuiCfg>(sc_if_set_gui_cfg);
        ASSERT_TRUE(gui);
        EXPECT_EQ(gui->startup_wizard, 1u);
        EXPECT_EQ(gui->homologous_output, 0u);
        const auto vout = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
        ASSERT_TRUE(vout);
        EXPECT_STREQ(vout->device_name, "Depot 7");
        EXPECT_EQ(vout->device_number, 255);
        EXPECT_EQ(vout->language, 1);
        EXPECT_EQ(vout->date_format, 2);
        EXPECT_EQ(gui_vout_display_u16(*vout, 1, VOUT_DISPLAY_LOCKTIME), 3);
        EXPECT_EQ(vout->operation_passwd, 0u);
        EXPECT_EQ(vout->mouse_speed[0], 3) << "untouched fields go back as read";
        EXPECT_FALSE(ApplyOn(page)) << "a save the back end took turns Apply off";
        EXPECT_EQ(g_displayset_time.month, 6);
        EXPECT_EQ(g_vout_cfg.date_format, 2) << "re-read";
    });
}

// The values the lists show otherwise than the record holds them: a lock
// time of 0 is "never", a weekday of 0 is Sunday (7), a bias of 45 minutes
// is the first row; Apply hands back the record's own words.
TEST_F(DisplaysetTest, ListsShowTheRecordsWordsTheirOwnWayAndApplyHandsThemBack) {
    FixtureBackend backend;
    uint8_t* dst = backend.records().vout.daylight_saving;
    dst[DST_ON] = 1, dst[DST_AUTO] = 0;
    dst[DST_START_MONTH] = 3, dst[DST_START_TURN] = 2, dst[DST_START_WEEKDAY] = 0, dst[DST_START_HOUR] = 2;
    dst[DST_END_MONTH] = 10, dst[DST_END_TURN] = 5, dst[DST_END_WEEKDAY] = 6, dst[DST_END_HOUR] = 3;
    backend.records().vout.dst_bias = 45;
    OnDisplay([&](HWND page) {
        EXPECT_EQ(Ask(page, DISPLAYSET_LOCKTIME, COMBOBOX_GETSELECTED), 65535);
        EXPECT_EQ(Ask(page, DISPLAYSET_DST_START_WEEK, COMBOBOX_GETSELECTED), 7);
        EXPECT_EQ(Ask(page, DISPLAYSET_DST_END_WEEK, COMBOBOX_GETSELECTED), 6);
        EXPECT_EQ(Ask(page, DISPLAYSET_DST_START_MONTH, COMBOBOX_GETSELECTED), 3);
        EXPECT_EQ(Ask(page, DISPLAYSET_DST_BIAS, COMBOBOX_GETSELECTED), 0);
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, DISPLAYSET_DST_START_MONTH))) << "set by hand";
        Ask(page, DISPLAYSET_DST_END_TURN, COMBOBOX_SETSELECTED, 4);
        Apply(page);
        const auto vout = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
        ASSERT_TRUE(vout);
        EXPECT_EQ(gui_vout_display_u16(*vout, 1, VOUT_DISPLAY_LOCKTIME), 65535);
        const uint8_t* out = vout->daylight_saving;
        EXPECT_EQ(out[DST_START_WEEKDAY], 0) << "Sunday is the record's day 0";
        EXPECT_EQ(out[DST_END_WEEKDAY], 6);
        EXPECT_EQ(out[DST_START_MONTH], 3);
        EXPECT_EQ(out[DST_END_TURN], 4);
        EXPECT_EQ(out[DST_START_HOUR], 2);
        EXPECT_EQ(vout->dst_bias, 30) << "the first row is 30 minutes";
    });
}

TEST_F(DisplaysetTest, NothingChangedSetsNoTimeButTheOtherTwoRecords) {
    FixtureBackend backend;
    OnDisplay([&](HWND page) {
        backend.ClearCalls();
        Apply(page);
        EXPECT_EQ(Sets(backend), (std::vector<std::string>{"sc_if_set_gui_cfg", "sc_if_set_vout_cfg"}));
    });
}

// A device clock at zero shows as the date box's nearest date: an Apply the
// user changed nothing in sets no time from it.
TEST_F(DisplaysetTest, AClockTheDateBoxCannotShowIsNotSetByAnApplyThatChangedNothing) {
    FixtureBackend backend;
    backend.records().time = TimeCfg{};
    backend.records().vout.device_number = 0;  // out of the back end's range: the page does not judge it
    OnDisplay([&](HWND page) {
        mg_SetWindowText(mg_GetDlgItem(page, DISPLAYSET_DEVICENAME), "Depot 8");
        backend.ClearCalls();
        Apply(page);
        EXPECT_EQ(Sets(backend), (std::vector<std::string>{"sc_if_set_gui_cfg", "sc_if_set_vout_cfg"}));
        const auto vout = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
        ASSERT_TRUE(vout);
        EXPECT_STREQ(vout->device_name, "Depot 8");
        EXPECT_EQ(vout->device_number, 0);
    });
}

// A page closed while its load was still on its way (a language switch
// logs out at once) leaves nothing pending for the next page: it notes
// the time it shows, so an Apply that changed nothing sets no time.
TEST_F(DisplaysetTest, APageClosedWhileLoadingLeavesTheNextOneComparingWithItsOwnTime) {
    FixtureBackend backend;
    OnDisplay([](HWND page) { gui_sheet_systemmanage_displayset_load(page, g_CurOutput); });
    backend.records().time.year = 2031;
    OnDisplay([&](HWND page) {
        backend.ClearCalls();
        Apply(page);
        EXPECT_EQ(backend.Calls(sc_if_set_time_cfg), 0u);
    });
}

// On the simulated device: its clock reads as a date, an Apply that
// changed nothing hands over the GUI and video-output records and sets no
// time, and the page reads back what was stored.
TEST_F(DisplaysetTest, SimulatedDeviceApplyHandsOverBothRecordsAndReadsBackWhatItStored) {
    TimeCfg clock{};
    sc_if_get_time_cfg(&clock);
    EXPECT_GE(clock.year, 2020) << "the device clock runs";
    OnDisplay([&](HWND page) {
        EXPECT_NE(Text(page, DISPLAYSET_DATE).find(std::to_string(clock.year)), std::string::npos);
        mg_SetWindowText(mg_GetDlgItem(page, DISPLAYSET_DEVICENAME), "Yard");
        Apply(page);
        EXPECT_FALSE(ApplyOn(page)) << "the device took both records";
    });
    VoutCfg stored{};
    sc_if_get_vout_cfg(&stored);
    EXPECT_STREQ(stored.device_name, "Yard");
    TimeCfg after{};
    sc_if_get_time_cfg(&after);
    EXPECT_LE(std::abs(after.year - clock.year), 1) << "no time was set from the shown date";
}

// Where the page opens with empty boxes on the simulated device: its
// display record reads back as zeros, and 0 is no resolution code its
// ability offers (800*600 is 1), no month (1 to 12) and no week (1 to 5):
// the lists are there, with nothing chosen until the user picks one.
TEST_F(DisplaysetTest, OnTheSimulatedDeviceTheRecordsZerosChooseNoResolutionAndNoDaylightSavingMonth) {
    OnDisplay([&](HWND page) {
        for (int id : {DISPLAYSET_RES_VGA, DISPLAYSET_RES_HDMI, DISPLAYSET_DST_START_MONTH, DISPLAYSET_DST_END_MONTH,
                       DISPLAYSET_DST_START_TURN, DISPLAYSET_DST_END_TURN}) {
            EXPECT_GE(Ask(page, id, COMBOBOX_GETCOUNT), 5) << id;
            EXPECT_EQ(Text(page, id), "") << id;
        }
        EXPECT_EQ(Text(page, DISPLAYSET_DST_START_WEEK), "Sun") << "weekday 0 is shown as 7";
    });
}

TEST_F(DisplaysetTest, RefusalsAndTheBackEndsCodesAreReportedAndNothingMoreIsStored) {
    struct Case {
        const char* what;
        const char* number;  // typed into the device number
        int answer;          // the video-output set's answer
        std::string shown;   // in the box
        int focus;           // the control that has the focus after
        size_t voutSets;
    };
    const std::string range =
        std::string(gui_res_caption("displayset", "devicenum")) + ": enter a value from 1 to 255.";
    const Case cases[] = {
        // No number: refused on the page with the device's range, nothing handed over.
        {"no device number", "", 0, range, DISPLAYSET_DEVICENUM, 0},
        {"device number refused", "0", DISPLAYSET_ERR_NUMBER, range, DISPLAYSET_DEVICENUM, 1},
        {"same month", "12", DISPLAYSET_ERR_SAMEMONTH, gui_res_caption("displayset", "samemonth"),
         DISPLAYSET_DST_START_MONTH, 1},
        {"resolution", "12", DISPLAYSET_ERR_RESOLUTION, gui_res_caption("displayset", "err_not_sup_resolution"), 0, 1},
        {"other failure", "12", -1, "Saving failed (error -1).", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureBackend backend;
        if (c.answer) backend.SetResult(sc_if_set_vout_cfg, c.answer);
        OnDisplay([&](HWND page) {
            // Typed by the user: the field has the focus.
            SetFocusChild(mg_GetDlgItem(page, DISPLAYSET_DEVICENUM));
            mg_SetWindowText(mg_GetDlgItem(page, DISPLAYSET_DEVICENUM), c.number);
            mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_DEVICENUM | 768 << 16, 0);
            EXPECT_TRUE(ApplyOn(page));
            backend.ClearCalls();
            std::vector<std::string> shown;
            Inside([&] { shown = AnswerActiveBox(IDOK); });
            Apply(page);
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << c.shown;
            EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), c.voutSets);
            if (c.focus) {
                EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
            }
            if (c.answer) {
                EXPECT_TRUE(ApplyOn(page)) << "a failed save leaves Apply on";
            }
        });
    }
}

TEST_F(DisplaysetTest, OnlyTheAdministratorChangesTheOperationPassword) {
    FixtureBackend backend;
    backend.records().vout.operation_passwd = 1;
    g_login_user[0] = 1;  // the operator
    OnDisplay([&](HWND page) {
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(page, DISPLAYSET_OPPASSWD)));
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(page, DISPLAYSET_OPPASSWD + DISPLAYSET_TITLE)));
        mg_SendMessage(mg_GetDlgItem(page, DISPLAYSET_OPPASSWD), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        Apply(page);
        const auto vout = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
        ASSERT_TRUE(vout);
        EXPECT_EQ(vout->operation_passwd, 1u) << "whatever the box shows";
    });
}

// The switch asks first; its quiet save failing leaves the back end's word
// behind the switch, so the next Apply asks for the reboot.
TEST_F(DisplaysetTest, HomologousSwitchWhoseQuietSaveFailedMakesApplyAskForTheReboot) {
    FixtureBackend backend;
    backend.SetResult(sc_if_set_gui_cfg, -1);
    backend.Override(sc_if_set_gui_cfg, [](const GuiCfg*) { return -1; });  // the word is not kept
    backend.SetResult(sc_if_set_vout_cfg, -1);
    OnDisplay([&](HWND page) {
        std::vector<std::string> asked;
        Inside([&] { asked = AnswerActiveBox(IDYES); });
        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_HOMOLOGOUS | BUTTON_N_CLICKED << 16, 0);
        Pump();
        EXPECT_NE(std::find(asked.begin(), asked.end(), std::string(gui_res_caption("commons", "param_reboot"))),
                  asked.end());
        EXPECT_EQ(g_displayset_switch_state[SWITCH_HOMOLOGOUS], 1);
        EXPECT_TRUE(ApplyOn(page));
        backend.Restore(sc_if_set_vout_cfg);
        std::vector<std::string> reboot;
        Inside([&] { reboot = AnswerActiveBox(IDNO); });
        backend.ClearCalls();
        Apply(page);
        EXPECT_NE(std::find(reboot.begin(), reboot.end(), std::string(gui_res_caption("displayset", "param_reboot"))),
                  reboot.end());
        EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), 0u) << "declined: nothing after the question";
    });
}

TEST_F(DisplaysetTest, BusyVgaOutputKeepsItsResolution) {
    FixtureBackend backend;
    const int aux = g_AuxOutput;
    g_AuxOutput = 3;
    gui_output_mode_set(3, 9);
    ResolutionList list{};
    sc_get_vout_resolution_list(&list, VOUT_KIND_VGA);
    OnDisplay([&](HWND page) {
        ASSERT_NE(list.entry[0].value, -1);
        Ask(page, DISPLAYSET_RES_VGA, COMBOBOX_SETSELECTED, static_cast<WPARAM>(list.entry[0].value));
        backend.ClearCalls();
        std::vector<std::string> shown;
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        Apply(page);
        const std::string hint = gui_res_caption("displayset", "resolution_vga_hint");
        EXPECT_NE(std::find(shown.begin(), shown.end(), hint), shown.end());
        EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), 0u);
        EXPECT_EQ(backend.Calls(sc_if_set_gui_cfg), 0u);
    });
    gui_output_mode_set(3, 0);
    g_AuxOutput = aux;
}

TEST_F(DisplaysetTest, ResolutionClassesDecideWhatTheReopenReloads) {
    EXPECT_EQ(gui_sheet_systemmanage_displayset_res_small_differs(111, 107), 1);
    EXPECT_EQ(gui_sheet_systemmanage_displayset_res_class_differs(107, 111), 0);
    EXPECT_EQ(gui_sheet_systemmanage_displayset_res_class_differs(111, 127), 1);
    EXPECT_EQ(gui_sheet_systemmanage_displayset_res_small_differs(127, 111), 0);
    EXPECT_EQ(gui_sheet_systemmanage_displayset_res_class_differs(127, 128), 0);
    EXPECT_EQ(gui_sheet_systemmanage_displayset_res_class_differs(128, 131), 1);
}

TEST_F(DisplaysetTest, ResolutionFlagsAreTheAllWindowsReloadFlags) {
    g_res_reload_cfg = 1;
    EXPECT_EQ(g_vout_reload_pending, 1);
    g_res_reload_bitmaps = 1;
    EXPECT_EQ(g_ui_reload_pending, 1);
    g_vout_reload_pending = g_ui_reload_pending = 0;
    EXPECT_EQ(g_res_reload_cfg, 0);
    EXPECT_EQ(&g_resolution_restore[0], &g_prev_resolution[0]);
}

// The device comes back with another language after the save: every window
// closes, the login sheet asks in that language, and the pages return in it.
TEST_F(DisplaysetTest, LanguageSwitchTakesTheLogoutRoadAndReturnsInTheNewLanguage) {
    FixtureBackend backend;
    backend.Override(sc_if_set_vout_cfg, [&](const VoutCfg* cfg) {
        backend.records().vout = *cfg;
        backend.records().vout.language = 2;  // the device now speaks Chinese
        return 0;
    });
    const std::string english = gui_res_caption("systemmanagewin", "systemmanage_tab_displayset");
    const std::string loginEnglish = gui_res_caption("login", "login_title");
    int steps = 0;
    const HoldGalleryClock clock;
    Inside([&] {
        ShowMenu();
        const HWND first = g_allwin_hwnd;
        InsideWhen([] { return g_login_hwnd[0] != HWND_INVALID; }, [&] {
            steps++;
            EXPECT_EQ(g_allwin_hwnd, HWND_INVALID) << "the All Window closed";
            EXPECT_EQ(SystemInfo.language, 2);
            EXPECT_EQ(g_LangSwitchState, 0) << "the login takes input";
            EXPECT_NE(std::string(gui_res_caption("login", "login_title")), loginEnglish) << "asked in Chinese";
            mg_SetDlgItemText(g_login_hwnd[0], LOGIN_PASSWORD, FIXTURE_ADMIN_PASSWORD);
            mg_SendMessage(g_login_hwnd[0], MSG_COMMAND, LOGIN_OK, 0);
            InsideWhen([first] { return g_allwin_hwnd != HWND_INVALID; }, [&] {
                steps++;
                ShowMenu();
                const HWND tree = mg_GetDlgItem(Menu(), SYSMANAGE_TREE);
                char text[128] = "";
                const LRESULT node = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
                mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(text));
                EXPECT_NE(std::string(text), english);
                EXPECT_EQ(std::string(text), gui_res_caption("systemmanagewin", "systemmanage_tab_displayset"));
                Rect area{};
                mg_GetWindowRect(g_allwin_hwnd, &area);
                EXPECT_TRUE(MatchesReference("sheet_sysmanage_display_chinese", ScreenPicture(area)));
                EndSheet(g_allwin_hwnd);
            });
        });
        Apply(Display());
    });
    gui_allwin_open(Owner());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(g_modal_level[0], 0);
    // Back to English for the suites after.
    SetValueToMgEtc("menuinfo", "language", "1");
    SetLangSwitchState(0);
    backend.Restore(sc_if_set_vout_cfg);
    backend.records().vout.language = 1;
    VoutCfg english_cfg = g_vout_cfg;
    english_cfg.language = 1;
    VoutCfgStore(english_cfg);
    EXPECT_EQ(std::string(gui_res_caption("systemmanagewin", "systemmanage_tab_displayset")), english);
}

}  // namespace
