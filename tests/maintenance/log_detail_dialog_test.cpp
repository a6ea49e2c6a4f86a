// The log detail dialog: stepping through the result and stopping at its
// ends, the user and host rows of local and remote entries, the object row
// by major and minor type, a disk entry's disk, and what a zero-filled
// entry shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/log_detail_dialog.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "backend/device_ability.h"
#include "button.h"
#include "listview.h"
#include "maintenance/log_suite.h"
#include "support/backend_fixture.h"

namespace {

// Fixture for the log detail dialog. OnDetail opens the real dialog and runs a check inside it,
// and the small readers below turn its list and captions into plain values. Object and Entry need
// no window: they build an entry by hand and put it straight to the function that words the object
// row.
class LogDetailTest : public LogSuite {
protected:
    // The dialog on entry index of a result of total entries.
    static void OnDetail(int total, int index, std::function<void(HWND dlg)> check) {
        // The dialog takes its range and starting entry from these two globals, so they must be
        // set before it is opened. The index counts from 0, while g_logdetail_pos counts from 1.
        g_log_total = total;
        g_log_index = index;
        // The check is handed over before the open call, since it has to run while the dialog is
        // up.
        Inside([check] {
            const HWND dlg = OpenSheet("win_logdetail");
            check(dlg);
            // The sheet is ended here and not in the checks. A failed ASSERT inside a check
            // returns from that lambda only, so the dialog is still closed.
            EndSheet(dlg);
        });
        gui_logdetail_open(Owner());
    }
    static int Rows(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)); }
    static std::string Cell(HWND list, int row, int column) {
        // Starts empty, so a cell the list does not fill in reads as "" and not as stray bytes.
        char text[256] = "";
        ListViewSubItemInfo info{};
        info.nItem = row;
        info.subItem = column;
        info.pszText = text;
        info.nTextMax = sizeof text;
        mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&info));
        return text;
    }
    static std::string Caption(const char* key) { return gui_res_caption("logdetail", key); }
    // Returns the row's value and passes the caption's key out through key. A null key becomes "",
    // because a std::string cannot be assigned from a null pointer.
    static std::string Object(const LogDetail& e, std::string* key) {
        char out[LOGDETAIL_TEXT_SIZE] = "";
        const char* k = nullptr;
        gui_logdetail_object_text(out, &e, &k);
        *key = k ? k : "";
        return out;
    }
    // Everything but the two types is zero, so a test sets just the fields its case depends on.
    static LogDetail Entry(uint32_t major, uint32_t minor) {
        LogDetail e{};
        e.major_type = major;
        e.minor_type = minor;
        return e;
    }
};

// From the first of three: previous off, next on; two nexts reach the
// third and turn next off, previous on after the first; back to the first.
TEST_F(LogDetailTest, StepsThroughTheResultAndStopsAtItsEnds) {
    FixtureBackend backend;
    // Set to the same count as the total given to OnDetail, so that each position stepped to has a
    // record behind it.
    backend.records().log_count = 3;
    OnDetail(3, 0, [&](HWND dlg) {
        EXPECT_EQ(g_logdetail_pos, 1);
        EXPECT_FALSE(Enabled(dlg, LOGDETAIL_PREV));
        EXPECT_TRUE(Enabled(dlg, LOGDETAIL_NEXT));
        const std::string first = Text(dlg, LOGDETAIL_TIME);
        Command(dlg, LOGDETAIL_NEXT);
        EXPECT_TRUE(Enabled(dlg, LOGDETAIL_PREV));
        EXPECT_NE(Text(dlg, LOGDETAIL_TIME), first) << "the next entry is shown";
        Command(dlg, LOGDETAIL_NEXT);
        EXPECT_EQ(g_logdetail_pos, 3);
        EXPECT_FALSE(Enabled(dlg, LOGDETAIL_NEXT));
        // Sent although the button is off: the position must hold at 3 by the handler's own limit,
        // not just by the button's state.
        Command(dlg, LOGDETAIL_NEXT);
        EXPECT_EQ(g_logdetail_pos, 3);
        Command(dlg, LOGDETAIL_PREV);
        Command(dlg, LOGDETAIL_PREV);
        EXPECT_EQ(g_logdetail_pos, 1);
        EXPECT_EQ(Text(dlg, LOGDETAIL_TIME), first);
        EXPECT_FALSE(Enabled(dlg, LOGDETAIL_PREV));
        EXPECT_EQ(g_log_index, 0) << "the result's choice is left as it was";
    });
    // With a single entry the first is also the last, so both buttons are off at once.
    OnDetail(1, 0, [](HWND dlg) {
        EXPECT_FALSE(Enabled(dlg, LOGDETAIL_PREV));
        EXPECT_FALSE(Enabled(dlg, LOGDETAIL_NEXT));
    });
}

// A remote entry names its remote user and the host address; a local one
// its local user and "N/A"; a text shows in the text box.
TEST_F(LogDetailTest, LocalAndRemoteEntries) {
    FixtureBackend backend;
    // Entry 0 is remote and entry 1 local. Both carry both user names, so a row that read the
    // wrong field would show the other name instead of passing by luck.
    backend.Override(sc_log_get_detail, [](const LogItem* item, LogDetail* d) {
        *d = LogDetail{};
        d->major_type = 3;
        d->minor_type = item->index == 0 ? 112 : 80;
        d->remote = item->index == 0;
        std::strcpy(d->remote_user, "guest");
        std::strcpy(d->local_user, "admin");
        d->has_text = item->index == 1;
        std::strcpy(d->text, "Changed the encoding.");
        return 0;
    });
    OnDetail(2, 0, [&](HWND dlg) {
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER + LOGDETAIL_CAPTION), Caption("remoteuser"));
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER), "guest");
        // The address was left zero by the reset above. A remote entry still prints it as an
        // address; "N/A" is kept for the local one.
        EXPECT_EQ(Text(dlg, LOGDETAIL_HOST), "0.0.0.0");
        Command(dlg, LOGDETAIL_NEXT);
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER + LOGDETAIL_CAPTION), Caption("localuser"));
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER), "admin");
        EXPECT_EQ(Text(dlg, LOGDETAIL_HOST), "N/A");
        EXPECT_EQ(Text(dlg, LOGDETAIL_TYPE), std::string(gui_res_caption("systemmaintenance_sysinfo_log",
                                                                         "logtype_main_operation")) +
                                                 "--" + gui_res_caption("systemmaintenance_sysinfo_log",
                                                                       "logtype_minor_local_login"));
    });
}

// A disk information entry carries its disk in its text: serial, firmware
// and model in the rows, its attributes in the list under the page's eight
// columns; one without text shows empty rows and an empty list, not the
// disk of the entry shown before; an ordinary entry brings the text back.
TEST_F(LogDetailTest, ADiskEntryShowsTheDiskItCarries) {
    FixtureBackend backend;
    backend.Override(sc_log_get_detail, [](const LogItem* item, LogDetail* d) {
        *d = LogDetail{};
        d->major_type = 4;
        d->minor_type = 161;
        // Entries 0 and 1 get codes 19 and 50, which both show the disk view. Entry 2 gets 0 and
        // is an ordinary entry, although all three share the types 4 and 161.
        d->detail_code = item->index == 2 ? 0 : item->index == 0 ? 19 : 50;
        d->has_text = item->index != 1;
        if (item->index == 0) {
            LogDiskInfo info{};
            // Slots 3 and 7 are filled and the rest stay zero, so the list must skip unused slots
            // to end up with two rows. Each threshold sits in the same slot as its attribute.
            info.smart.attr[3] = {0xC2, {0x22, 0}, 40, 35, {0x28, 0, 0, 0, 0, 0}, 0};
            info.smart.threshold[3] = {0xC2, 0, {}};
            info.smart.attr[7] = {0x05, {0x33, 0}, 90, 90, {0, 1, 0, 0, 0, 0}, 0};
            info.smart.threshold[7] = {0x05, 95, {}};
            std::memcpy(info.firmware, "FW1.0.2AB", sizeof info.firmware);  // fills it: no terminator
            std::strcpy(info.model, "ST4000VX007");
            std::strcpy(info.serial, "ZDH1A2B3");
            // The structure travels as raw bytes in the text field. It contains zero bytes, so a
            // string copy would stop early.
            std::memcpy(d->text, &info, sizeof info);
        }
        return 0;
    });
    // This global outlives a dialog, so it is cleared to keep a disk left by an earlier test out
    // of the rows.
    g_log_disk_info = LogDiskInfo{};
    OnDetail(3, 0, [&](HWND dlg) {
        const HWND list = mg_GetDlgItem(dlg, LOGDETAIL_SMART);
        EXPECT_TRUE(mg_IsWindowVisible(list));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(dlg, LOGDETAIL_TEXT)));
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCOLUMNCOUNT, 0, 0), 8);
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER + LOGDETAIL_CAPTION), Caption("serial"));
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER), "ZDH1A2B3");
        EXPECT_EQ(Text(dlg, LOGDETAIL_HOST + LOGDETAIL_CAPTION), Caption("firmware"));
        EXPECT_EQ(Text(dlg, LOGDETAIL_HOST), "FW1.0.2A") << "cut to its field";
        EXPECT_EQ(Text(dlg, LOGDETAIL_PARAM + LOGDETAIL_CAPTION), Caption("model"));
        EXPECT_EQ(Text(dlg, LOGDETAIL_PARAM), "ST4000VX007");
        ASSERT_EQ(Rows(list), 2);
        // Identifiers print in lower-case hex without padding, so 0x05 below reads "0x5".
        EXPECT_EQ(Cell(list, 0, 0), "0xc2");
        EXPECT_EQ(Cell(list, 0, 2), "OK");
        EXPECT_EQ(Cell(list, 1, 0), "0x5");
        // The value 90 is below its threshold of 95, hence "ILL"; in the first row 40 is above 0,
        // hence "OK".
        EXPECT_EQ(Cell(list, 1, 2), "ILL");
        // The raw bytes are read lowest first: 0 + 1 * 256 = 256.
        EXPECT_EQ(Cell(list, 1, 7), "256");

        Command(dlg, LOGDETAIL_NEXT);
        EXPECT_TRUE(mg_IsWindowVisible(list));
        EXPECT_EQ(Rows(list), 0) << "no text: a zeroed disk";
        // Disk rows without data are blank, unlike the "N/A" of an ordinary entry.
        for (int id : {LOGDETAIL_USER, LOGDETAIL_HOST, LOGDETAIL_PARAM}) EXPECT_EQ(Text(dlg, id), "") << id;

        Command(dlg, LOGDETAIL_NEXT);
        EXPECT_FALSE(mg_IsWindowVisible(list));
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(dlg, LOGDETAIL_TEXT)));
        EXPECT_EQ(Text(dlg, LOGDETAIL_USER + LOGDETAIL_CAPTION), Caption("localuser"));
    });
}

// The simulated device's zero-filled entry: the epoch, an unknown major
// type, "N/A" in every row and as the text.
TEST_F(LogDetailTest, AZeroEntryShowsNotApplicable) {
    OnDetail(1, 0, [](HWND dlg) {
        // Only the time of day is looked for, so the test does not depend on how the date is
        // written.
        EXPECT_NE(Text(dlg, LOGDETAIL_TIME).find("00:00:00"), std::string::npos) << Text(dlg, LOGDETAIL_TIME);
        // The major and minor parts are joined by "--"; here the minor part is empty, so the
        // separator ends the text.
        EXPECT_EQ(Text(dlg, LOGDETAIL_TYPE), "Unknown Type Value: 0--");
        for (int id : {LOGDETAIL_USER, LOGDETAIL_HOST, LOGDETAIL_PARAM, LOGDETAIL_OBJECT})
            EXPECT_EQ(Text(dlg, id), "N/A") << id;
        const HWND box = mg_GetDlgItem(dlg, LOGDETAIL_TEXT);
        EXPECT_TRUE(mg_IsWindowVisible(box));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(dlg, LOGDETAIL_SMART)));
    });
}

// The object row by major and minor type.
TEST_F(LogDetailTest, TheObjectRowNamesWhatTheEntryConcerns) {
    // The channel numbers below are chosen around a talk channel count of 3, so another count
    // would make the expected captions wrong.
    ASSERT_NE(g_device_ability, nullptr);
    ASSERT_EQ(g_device_ability->talk_chan_count, 3);
    std::string key;
    LogDetail e = Entry(3, 124);
    e.channel = 5;
    // Channel 5 is past the 3 talk channels and is numbered on from them: 5 - 3 = 2. Channel 2 is
    // within them and keeps its number, under the other caption.
    EXPECT_EQ(Object(e, &key), Caption("voicechan_type1") + " 2");
    EXPECT_EQ(key, "voicechan");
    e.channel = 2;
    EXPECT_EQ(Object(e, &key), Caption("voicechan_type0") + " 2");
    e = Entry(3, 116);
    EXPECT_EQ(Object(e, &key), Caption("voicechan_type1")) << "not trans_type1";
    EXPECT_EQ(key, "transchan");
    e.channel = 2;
    EXPECT_EQ(Object(e, &key), Caption("trans_type2"));

    char name[LOGDETAIL_TEXT_SIZE];
    e = Entry(1, 1);
    // The low byte is the input and the high byte the IP camera, 0 meaning the device's own input.
    // So 0x0003 is local input 3, and 0x0203 is input 3 of camera 2.
    e.alarm_in = 0x0003;
    gui_alarmio_name(0, 3, name, sizeof name);
    EXPECT_EQ(Object(e, &key), name);
    EXPECT_EQ(key, "alarminno");
    e.alarm_in = 0x0203;
    IpcChannelParam camera{};
    int32_t count = 0;
    sc_if_get_ipc_cfg(&camera, &count);
    gui_ipc_alarmio_name(0, camera, 3, name, sizeof name);
    EXPECT_EQ(Object(e, &key), name) << "input 3 of IP camera 2";

    // The caption key expected for each pair of types. The pair 3/82 appears twice because there
    // the detail code decides between an alarm input and an alarm output.
    const struct {
        uint32_t major, minor, detail;
        const char* key;
    } rows[] = {
        {2, 36, 0, "harddiskno"}, {2, 33, 0, "camno"},       {3, 92, 0, "harddiskno"}, {3, 98, 0, "alarmoutno"},
        {3, 82, 151, "alarminno"}, {3, 82, 0x20000028, "alarmoutno"}, {4, 162, 0, "harddiskno"}, {4, 163, 0, "camno"},
        {7, 1, 0, "camno"},
    };
    for (const auto& r : rows) {
        e = Entry(r.major, r.minor);
        e.detail_code = r.detail;
        // Each row gets disk 4 and channel 0, so the value tells which field was read: "4" from
        // the disk, "N/A" from a channel of 0.
        e.disk = 4;
        e.channel = 0;
        const std::string value = Object(e, &key);
        EXPECT_EQ(key, r.key) << r.major << "/" << r.minor;
        if (key == "harddiskno") {
            EXPECT_EQ(value, "4");
        } else if (key == "camno") {
            EXPECT_EQ(value, "N/A");
        }
    }
}

TEST_F(LogDetailTest, LongTextsGetATallerBox) {
    LogDetail e = Entry(3, 82);
    e.param_type = 4;
    EXPECT_EQ(gui_logdetail_text_factor(&e), 6);
    // Cleared so that the next factor can come from the detail code alone; with both at 0 the
    // factor falls back to 1.
    e.param_type = 0;
    e.detail_code = 25;
    EXPECT_EQ(gui_logdetail_text_factor(&e), 10);
    e.detail_code = 0;
    EXPECT_EQ(gui_logdetail_text_factor(&e), 1);
    e.detail_code = 19;
    // Code 19 marks a disk entry here under 3/82 as well, not only under the 4/161 used in the
    // dialog test.
    EXPECT_TRUE(gui_logdetail_is_disk_entry(&e));
}

}  // namespace
