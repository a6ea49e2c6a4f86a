// The kit's worked example, built and run: app/kit/README.md quotes the part
// between the marks below, word for word (checked here), so that the example
// a new sheet is written from is one that builds and works.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "combobox.h"
#include "host_tools.h"
#include "message.h"
#include "support/source_tree.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The section's keys, as tools/gen_layout.py writes them into a folder's
// layout_keys.h from its layout.txt.
struct K {
    static constexpr const char* SECTION = "kit_example";
    static constexpr SheetKey win_serial{SECTION, "win_serial", PLACE_KEY};
    static constexpr SheetKey serial{SECTION, "serial", PLACE_KEY};
    static constexpr SheetKey speed_title{SECTION, "speed_title", PLACE_KEY};
    static constexpr SheetKey speed{SECTION, "speed", PLACE_KEY};
    static constexpr SheetKey usage_title{SECTION, "usage_title", PLACE_KEY};
    static constexpr SheetKey usage{SECTION, "usage", PLACE_KEY};
    static constexpr SheetKey port_title{SECTION, "port_title", PLACE_KEY};
    static constexpr SheetKey port{SECTION, "port", PLACE_KEY};
    static constexpr SheetKey port_hint{SECTION, "port_hint", PLACE_KEY};
    static constexpr SheetKey tip{SECTION, "tip", PLACE_KEY};
    static constexpr SheetKey apply{SECTION, "apply", PLACE_BUTTON_ROW};
};

// ---- the example: a form of lists and a number bound to a record, with Apply ----
enum SerialId {
    SERIAL_APPLY = 4098,
    SERIAL_GROUP = 300,
    SERIAL_SPEED,
    SERIAL_USAGE,
    SERIAL_PORT,
    SERIAL_TIP,
    SERIAL_REFUSED = 0x200226,  // the user declined: nothing more to say
};

struct SerialPort {
    int32_t speed;  // 0..2
    int32_t usage;  // 1 or 2
    int32_t port;   // 1..99
};
SerialPort g_serial;  // the sheet's copy: read at each load, stored by Apply

// The device's calls (a sheet calls the back end's).
int ReadSerial(SerialPort* port);
int WriteSerial(const SerialPort* port);

const char* const kSpeeds[] = {"9600", "19200", "115200"};  // plain texts: values 0..2
const OptionRow kUsages[] = {{"usage_param", 1}, {"usage_transparent", 2}};

const SheetCtrl kRows[] = {
    {K::apply, SERIAL_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_title_row(K::serial, SERIAL_GROUP),
    gui_field_row(K::speed_title, K::speed, SERIAL_SPEED, "combobox", ST_COMBO_LIST),
    gui_field_row(K::usage_title, K::usage, SERIAL_USAGE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::port_title, K::port, SERIAL_PORT, "sledit", ST_EDIT),
    // Placed by the sheet's key, worded by the shared section's.
    gui_caption_of({K::tip, SERIAL_TIP, "static", ST_TEXT, EX_FRAMED, LOOK_TIP}, layout::commons::param_reboot),
};

// A value no list offers selects nothing and is written back as read; a
// bad number is refused with the field's hint, its range filled in.
const SheetBinding kFields[] = {
    {SERIAL_SPEED, SHEET_FIELD(SerialPort, speed), SHOW_ITEM_VALUE, {}, {}, kSpeeds},
    {SERIAL_USAGE, SHEET_FIELD(SerialPort, usage), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kUsages, K::SECTION)},
    {SERIAL_PORT, SHEET_FIELD(SerialPort, port), SHOW_NUMBER, {1, 99}, {}, {}, K::port_hint},
};

const SheetCommand kCommands[] = {
    {SERIAL_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {SERIAL_SPEED, NOTIFY_ANY_CHANGE, SheetAction{}, SERIAL_PORT},  // any change arms Apply
};

// A new usage takes effect after a restart: the user agrees first, or
// nothing is handed over.
int WriteAsking(HWND sheet, const SerialPort* port) {
    SerialPort stored{};
    ReadSerial(&stored);
    if (port->usage != stored.usage && !gui_ask_param_reboot(K::SECTION, sheet)) return SERIAL_REFUSED;
    return WriteSerial(port);
}

// Any other failure is told as "savefailed_code" of "commons" with its code.
const ResultRow kResults[] = {gui_result_quiet(SERIAL_REFUSED)};
void ReportFailed(HWND sheet, int code) { gui_result_tell(sheet, kResults, code); }

const SheetDef kSerialSheet = SheetDef(K::win_serial, SHEET_MODAL, SHEET_CENTRED)
                                  .styled(ST_DIALOG, EX_DIALOG)
                                  .painted(BACK_DIALOG)
                                  .apply_button(SERIAL_APPLY)
                                  .rows(kRows)
                                  .commands(kCommands)
                                  .bindings(kFields)
                                  .form_record<ReadSerial>(&g_serial)
                                  .write_asking<WriteAsking>()
                                  .store_failed(ReportFailed);

LRESULT gui_serial_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSerialSheet, sheet, message, wParam, lParam);
}
int gui_serial_open(HWND owner) { return gui_sheet_open(kSerialSheet, gui_serial_proc, owner); }
// ---- end of the example ----

SerialPort g_device;
int g_writes, g_writeAnswer;

int ReadSerial(SerialPort* port) {
    *port = g_device;
    return 0;
}

int WriteSerial(const SerialPort* port) {
    g_writes++;
    if (g_writeAnswer == 0) g_device = *port;
    return g_writeAnswer;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines between two marks (exclusive), trailing blanks cut.
std::vector<std::string> Between(const std::string& text, const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line.rfind(from, 0) == 0;
            continue;
        }
        if (line.rfind(to, 0) == 0) break;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class KitExampleTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        if (HasFatalFailure()) return;
        overlay_ = new LayoutOverlay(LayoutSection(K::SECTION,
                                                   {
                                                       {"win_serial", 0, 0, 640, 420, "Serial port"},
                                                       {"serial", 24, 20, 300, 32, "RS-232"},
                                                       {"speed_title", 24, 64, 180, 36, "Speed"},
                                                       {"speed", 220, 64, 300, 36, ""},
                                                       {"usage_title", 24, 108, 180, 36, "Usage"},
                                                       {"usage", 220, 108, 300, 36, ""},
                                                       {"port_title", 24, 152, 180, 36, "Port"},
                                                       {"port", 220, 152, 300, 36, ""},
                                                       {"tip", 24, 200, 580, 36, "Tip"},
                                                       {"apply", 480, 60, 120, 40, "Apply"},
                                                       {"usage_param", 0, 0, 0, 0, "Settings"},
                                                       {"usage_transparent", 0, 0, 0, 0, "Transparent"},
                                                       {"port_hint", 0, 0, 0, 0, "Port: from %s to %s."},
                                                       {"param_reboot", 0, 0, 0, 0, "Restart for the new usage?"},
                                                   }),
                                     1);
        ASSERT_TRUE(overlay_->ok());
    }
    static void TearDownTestSuite() {
        delete overlay_;
        overlay_ = nullptr;
        FrameGuiSuite::TearDownTestSuite();
    }
    void SetUp() override {
        FrameGuiSuite::SetUp();
        g_device = SerialPort{1, 1, 5};
        g_serial = SerialPort{};
        g_writes = g_writeAnswer = 0;
    }
    void TearDown() override {
        HostStopInputScript();
        FrameGuiSuite::TearDown();
    }
    // The middle of a control, on the screen.
    static std::string At(HWND sheet, int id, int dx = 0) {
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(sheet, id), &r);
        int x = (r.left + r.right) / 2 + dx, y = (r.top + r.bottom) / 2;
        mg_ClientToScreen(mg_GetParent(mg_GetDlgItem(sheet, id)), &x, &y);
        return std::to_string(x) + " " + std::to_string(y);
    }
    // The user clicks Apply; what the box that it opened says, answered.
    static std::vector<std::string> ClickApplyAndAnswer(HWND sheet, int button) {
        std::vector<std::string> said;
        InsideWhen(
            [sheet] {
                const HWND box = mg_GetActiveWindow();
                return box != sheet && GetHosting(box) == sheet;
            },
            [&] { said = AnswerActiveBox(button); });
        // Each click lands at its own spot of Apply: two clicks at one spot
        // within the double-click time are a double click, and a pointer
        // moved away in between is not always seen on a loaded machine (the
        // moves may reach the toolkit as one).
        static int clicks = 0;
        const int dx = 12 * (clicks++ % 3) - 12;
        EXPECT_TRUE(HostPlayInputScriptText(("click " + At(sheet, SERIAL_APPLY, dx) + "\n").c_str(), "apply"));
        PumpUntil([&] { return !said.empty() && !HostInputScriptPlaying(); });
        return said;
    }
    static inline LayoutOverlay* overlay_ = nullptr;
};

std::string Text(HWND sheet, int id) {
    char text[128] = "";
    gui_ctrl_get_text(sheet, id, text, sizeof text);
    return text;
}

bool Says(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(KitExampleTest, TheReadmeQuotesTheExampleAsItIsBuilt) {
    const std::vector<std::string> example = Between(FileText(SourcePath("tests/kit/kit_example_test.cpp")),
                                                     "// ---- the example:", "// ---- end of the example");
    const std::vector<std::string> quoted = Between(FileText(SourcePath("app/kit/README.md")),
                                                    "// ---- the example:", "// ---- end of the example");
    ASSERT_GT(example.size(), 50u);
    EXPECT_EQ(quoted, example) << "app/kit/README.md quotes tests/kit/kit_example_test.cpp's example: copy it again";
}

// The record loads into the lists and the number, the tip reads the shared
// section's words; a typed number the user applies is written, and a write
// the device refuses is told with its code, Apply left on.
TEST_F(KitExampleTest, ATypedPortIsAppliedAndARefusedWriteIsTold) {
    g_writeAnswer = -1;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_EQ(gui_ctrl_selected(sheet, SERIAL_SPEED), 1) << "the lists are keyed by value";
        EXPECT_EQ(gui_ctrl_selected(sheet, SERIAL_USAGE), 1);
        EXPECT_EQ(Text(sheet, SERIAL_PORT), "5");
        EXPECT_EQ(Text(sheet, SERIAL_TIP), gui_res_caption("commons", "param_reboot"));
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(sheet, SERIAL_APPLY))) << "nothing changed yet";
        gui_ctrl_focus(sheet, SERIAL_PORT);
        ASSERT_TRUE(HostPlayInputScriptText("key Ctrl+a\nkey 7\n", "port"));
        PumpUntil([&] { return !HostInputScriptPlaying() && Text(sheet, SERIAL_PORT) == "7"; });
        const std::vector<std::string> said = ClickApplyAndAnswer(sheet, IDOK);
        EXPECT_TRUE(Says(said, "-1")) << "the failed write's code";
        EXPECT_EQ(g_serial.port, 7);
        EXPECT_EQ(g_writes, 1);
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(sheet, SERIAL_APPLY))) << "a failed write leaves Apply on";
        EndSheet(sheet);
    });
    gui_serial_open(Owner());
}

// A new usage asks first: No hands nothing over and says nothing more; Yes
// writes it, and Apply goes off.
TEST_F(KitExampleTest, ANewUsageAsksBeforeItIsWritten) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        // The user's choice of the other usage in its list.
        gui_ctrl_select(sheet, SERIAL_USAGE, 2);
        mg_SendMessage(sheet, MSG_COMMAND, SERIAL_USAGE | (COMBOBOX_N_SELECTED << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(sheet, SERIAL_USAGE)));
        const std::vector<std::string> declined = ClickApplyAndAnswer(sheet, IDNO);
        EXPECT_TRUE(Says(declined, "Restart for the new usage?"));
        EXPECT_EQ(g_writes, 0);
        Pump();
        EXPECT_EQ(mg_GetActiveWindow(), sheet) << "no further box after the user's no";
        const std::vector<std::string> agreed = ClickApplyAndAnswer(sheet, IDYES);
        EXPECT_TRUE(Says(agreed, "Restart for the new usage?"));
        PumpUntil([] { return g_writes == 1; });
        EXPECT_EQ(g_device.usage, 2);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(sheet, SERIAL_APPLY)));
        EndSheet(sheet);
    });
    gui_serial_open(Owner());
}

}  // namespace
