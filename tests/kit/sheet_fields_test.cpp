// A form on the kit: its lists filled before the record is loaded, a list
// with nothing chosen keeping the record's value, and the store step of
// Apply (refusals, its own rule, a failed write, Apply disarmed).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "kit_form_test";
constexpr SheetKey Key(const char* name, SheetPlace place = PLACE_KEY) { return {kSection, name, place}; }

enum { kSpeed = 100, kMode = 101, kPort = 102, kApply = 4098 };

struct Port {
    uint8_t speed;
    uint8_t mode;
    int32_t port;
};

// g_port is the record the form edits and g_device plays the device. Keeping them apart lets a
// test see whether a change stayed in the form or was written.
Port g_port, g_device;
// The counters record what the form called, and the two answers are set by a test to make the
// write fail or the rule refuse.
int g_reads, g_writes, g_writeAnswer, g_ruleAnswer, g_afterStores;
int g_countAtInit, g_selectedAtInit;

const SheetCtrl kRows[] = {
    {Key("speed"), kSpeed, "combobox", ST_COMBO_LIST, EX_NONE},
    {Key("mode"), kMode, "combobox", ST_COMBO_LIST, EX_NONE},
    {Key("port"), kPort, "sledit", ST_EDIT, EX_NONE},
    {Key("apply", PLACE_BUTTON_ROW), kApply, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

// Plain texts carry no values of their own, so an item's value is its position: a speed of 2
// selects "7", and choosing the last item stores 3.
const char* const kSpeeds[] = {"5", "6", "7", "8"};
// The layout below has no caption for mode_missing, so the list ends up with two of these three
// rows.
const OptionRow kModes[] = {{"mode_a", 1}, {"mode_b", 2}, {"mode_missing", 3}};

// The port is limited to 1 to 9999 and brings its own hint, whose two %s receive these bounds. The
// speed list takes bare texts, the mode list values paired with caption keys.
const SheetBinding kFields[] = {
    {kSpeed, SHEET_FIELD(Port, speed), SHOW_ITEM_VALUE, {}, {}, kSpeeds},
    {kMode, SHEET_FIELD(Port, mode), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kModes, kSection)},
    {kPort, SHEET_FIELD(Port, port), SHOW_NUMBER, {1, 9999}, {}, {}, Key("port_hint")},
};

const SheetCommand kCommands[] = {
    {kApply, BUTTON_N_CLICKED, gui_sheet_apply},
    {kSpeed, NOTIFY_ANY_CHANGE, SheetAction{}, kPort},
};

int ReadPort(void* r) {
    g_reads++;
    std::memcpy(r, &g_device, sizeof g_device);
    return 0;
}
// Counts the attempt even when it is told to fail, but changes the device on answer 0 alone. A
// test can thus tell a refused store (no write) from a failed one (one write, device unchanged).
int WritePort(const void* r) {
    g_writes++;
    if (g_writeAnswer == 0) std::memcpy(&g_device, r, sizeof g_device);
    return g_writeAnswer;
}

// On opening, the lists are filled and the record is loaded before on_init runs. On Apply the
// bounds are checked first, then before_store may refuse, then the record is written, and
// after_store follows a write that succeeded.
const SheetDef kForm = SheetDef(Key("win"), SHEET_MODAL, SHEET_CENTRED)
                           .styled(ST_DIALOG, EX_DIALOG)
                           .apply_button(kApply)
                           .rows(kRows)
                           .commands(kCommands)
                           .bindings(kFields)
                           .form_record(&g_port, ReadPort, WritePort)
                           .before_store([](HWND) { return g_ruleAnswer; })
                           .after_store([](HWND) { g_afterStores++; })
                           .on_init([](HWND sheet) {
                               // Measured here and not after opening, because the order is what
                               // matters: a list filled after on_init would look the same later
                               // on.
                               g_countAtInit = static_cast<int>(mg_SendDlgItemMessage(sheet, kSpeed, COMBOBOX_GETCOUNT, 0, 0));
                               g_selectedAtInit = static_cast<int>(mg_SendDlgItemMessage(sheet, kSpeed, COMBOBOX_GETSELECTED, 0, 0));
                           });

// A window procedure has no parameter for the definition, so each form needs a small one that
// names its own.
LRESULT FormProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kForm, h, m, w, l); }

// ---- a form whose write asks and reports on its own
// Its speed list offers the record's speed alone (rows that follow the
// record); its write is given the sheet; a failed write is reported by the
// sheet's own step.
int g_speedAtFill = -1, g_failedCode, g_failedReports;
HWND g_writtenOn;
// Adds a single item whose value is the record's speed. The selection is then reported as 2
// although the item stands at position 0, so the combo box answers with values and not positions.
void FillFromRecord(HWND, HWND combo) {
    g_speedAtFill = g_port.speed;
    mg_SendMessage(combo, COMBOBOX_ADDITEM, g_port.speed, reinterpret_cast<LPARAM>("only"));
}
const SheetBinding kAskingFields[] = {{kSpeed, SHEET_FIELD(Port, speed), SHOW_ITEM_VALUE, {}, {}, FillFromRecord}};
// kForm is constant, so these calls yield a new definition and leave it unchanged. It has to be
// defined above this one, since objects in a file are initialised from top to bottom.
const SheetDef kAskingForm = kForm.bindings(kAskingFields)
                                 .options_after_read()
                                 .write_asking([](HWND sheet, const void* r) {
                                     g_writtenOn = sheet;
                                     return WritePort(r);
                                 })
                                 .store_failed([](HWND, int code) { g_failedCode = code, g_failedReports++; });
LRESULT AskingProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kAskingForm, h, m, w, l); }

// The layout overlay is shared by the whole suite, while the records, counters and answers are
// reset before each test.
class KitFormTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        // A fatal failure in the base set-up leaves that function alone, so it has to be checked
        // here before the overlay is built.
        if (HasFatalFailure()) return;
        overlay_ = new LayoutOverlay(LayoutSection(kSection,
                                                   {
                                                       {"win", 100, 100, 600, 400, "Port"},
                                                       {"speed", 20, 20, 300, 36, "Speed"},
                                                       {"mode", 20, 64, 300, 36, "Mode"},
                                                       {"port", 20, 108, 300, 36, "Port"},
                                                       {"apply", 440, 0, 120, 40, "Apply"},
                                                       {"mode_a", 0, 0, 0, 0, "Mode A"},
                                                       {"mode_b", 0, 0, 0, 0, "Mode B"},
                                                       {"port_hint", 0, 0, 0, 0, "Port from %s to %s"},
                                                   }),
                                     1);
        ASSERT_TRUE(overlay_->ok());
    }
    static void TearDownTestSuite() {
        // Removed before the base class takes down what the overlay was laid over, in the reverse
        // order of the set-up.
        delete overlay_;
        overlay_ = nullptr;
        FrameGuiSuite::TearDownTestSuite();
    }
    void SetUp() override {
        FrameGuiSuite::SetUp();
        // Speed 2 is offered by its list, mode 7 by no row, and port 8000 lies within its bounds.
        // The record starts at zero, so any of these values in it must come from a read.
        g_device = Port{2, 7, 8000};
        g_port = Port{};
        g_reads = g_writes = g_writeAnswer = g_ruleAnswer = g_afterStores = 0;
        // -9 is neither a count nor a selection, so it would show that on_init did not run.
        g_countAtInit = g_selectedAtInit = -9;
    }
    // Runs step on the open form, then closes it.
    static void OnForm(std::function<void(HWND)> step) {
        // The step is handed over before the form opens, because opening a modal sheet returns
        // only once it is closed. For the same reason a step may refer to the caller's local
        // variables.
        Inside([step] {
            const HWND sheet = mg_GetActiveWindow();
            // An ASSERT that fails in the step leaves just the step, so the close below is still
            // sent and the modal form does not stay open.
            step(sheet);
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        });
        gui_sheet_open(kForm, FormProc, Owner());
    }
    // Plays the edit field's change notice: the shift binds tighter than the or, which puts the
    // control's id in the low word and the notice code in the high word.
    static void Change(HWND sheet) { mg_SendMessage(sheet, MSG_COMMAND, kPort | SLEDIT_N_CHANGE << 16, 0); }
    static bool ApplyOn(HWND sheet) { return mg_IsWindowEnabled(mg_GetDlgItem(sheet, kApply)); }
    static inline LayoutOverlay* overlay_ = nullptr;
};

// A page shown again after its frame turned a refused tab switch back to
// it keeps what the user changed and did not apply: no read over it, the
// field as typed, Apply armed. The mark holds for one show; a page with
// nothing unsaved reads as always.
const SheetDef kPortPage = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT)
                               .apply_button(kApply)
                               .rows(kRows)
                               .commands(kCommands)
                               .bindings(kFields)
                               .form_record(&g_port, ReadPort, WritePort);

TEST_F(KitFormTest, APageMarkedToKeepItsUnsavedChangesIsNotReadOver) {
    // The window was opened with kForm and is then driven with the page definition by calling the
    // procedure directly. This works because what is unsaved is kept with the window and not with
    // the definition.
    OnForm([](HWND sheet) {
        const auto show = [sheet] { gui_sheet_proc(kPortPage, sheet, MSG_SHOWPAGE, 0, PAGE_SHOWN); };
        const auto port = [sheet] {
            char text[32] = "";
            mg_GetDlgItemText(sheet, kPort, text, sizeof text);
            return std::string(text);
        };
        mg_SetDlgItemText(sheet, kPort, "1234");
        Change(sheet);
        ASSERT_TRUE(ApplyOn(sheet));
        // Opening the form has already read once, so later reads are counted from here.
        const int reads = g_reads;
        gui_sheet_keep_unsaved_next_show(sheet);
        show();
        EXPECT_EQ(g_reads, reads) << "nothing read over the change";
        EXPECT_EQ(port(), "1234");
        EXPECT_TRUE(ApplyOn(sheet));
        show();
        EXPECT_EQ(g_reads, reads + 1) << "the mark held for one show";
        // The typed 1234 was not applied, so an ordinary show brings back the device's 8000 and
        // disarms Apply.
        EXPECT_EQ(port(), "8000");
        EXPECT_FALSE(ApplyOn(sheet));
        // The mark alone is not enough: with Apply disarmed there is nothing to keep, and the show
        // reads a third time, counting the one at opening.
        gui_sheet_keep_unsaved_next_show(sheet);
        show();
        EXPECT_EQ(g_reads, reads + 2) << "nothing unsaved: read as always";
        gui_sheet_proc(kPortPage, sheet, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
    });
}

TEST_F(KitFormTest, ListsAreFilledBeforeTheLoadAndNothingChosenKeepsTheValue) {
    int modes = 0, modeSelected = 0, result = -9;
    bool armedBefore = false, armedAfter = true;
    OnForm([&](HWND sheet) {
        modes = static_cast<int>(mg_SendDlgItemMessage(sheet, kMode, COMBOBOX_GETCOUNT, 0, 0));
        modeSelected = static_cast<int>(mg_SendDlgItemMessage(sheet, kMode, COMBOBOX_GETSELECTED, 0, 0));
        mg_SendDlgItemMessage(sheet, kSpeed, COMBOBOX_SETSELECTED, 3, 0);
        // The notice names the port although the speed was changed. It arms Apply, and the store
        // then collects the bound fields, the speed among them.
        Change(sheet);
        armedBefore = ApplyOn(sheet);
        result = gui_sheet_apply(sheet);
        armedAfter = ApplyOn(sheet);
    });
    // The read at opening is the only one, so Apply does not load the record again after writing
    // it.
    EXPECT_EQ(g_reads, 1);
    EXPECT_EQ(g_countAtInit, 4) << "the texts were there before on_init";
    EXPECT_EQ(g_selectedAtInit, 2) << "and the record's value selected among them";
    EXPECT_EQ(modes, 2) << "a row without a caption is left out";
    EXPECT_LT(modeSelected, 0) << "7 is offered by no row";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_writes, 1);
    EXPECT_EQ(g_device.speed, 3);
    EXPECT_EQ(g_device.mode, 7) << "nothing chosen: the record's value is written back";
    EXPECT_TRUE(armedBefore);
    EXPECT_FALSE(armedAfter);
    EXPECT_EQ(g_afterStores, 1);
}

// Each refusal leaves the device alone and Apply armed.
TEST_F(KitFormTest, ApplyRefusesBadInputItsOwnRuleAndReportsAFailedWrite) {
    // A case sets the typed port and the two answers, then states what Apply returns, how often
    // the device was written and which words the box shows.
    struct Case {
        const char* what;
        const char* port;
        int rule, writeAnswer;
        int result, writes;
        const char* hintPart;  // null: no box
    };
    // Port 0 lies below 1 and stops Apply before the write. A rule answering 1 also stops it, but
    // Apply returns -1 and not the rule's value. A failed write is different: its 5 is returned as
    // it is and appears in the box.
    const Case kCases[] = {
        {"port out of range: its own hint", "0", 0, 0, -1, 0, "Port from 1 to 9999"},
        {"the sheet's rule refuses", "80", 1, 0, -1, 0, nullptr},
        {"the write fails", "80", 0, 5, 5, 1, "5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Called again by hand because the cases share one test: counters and device must start
        // afresh for each.
        SetUp();
        g_ruleAnswer = c.rule;
        g_writeAnswer = c.writeAnswer;
        int result = 0;
        bool armed = false;
        HWND focus = HWND_INVALID, field = HWND_INVALID;
        std::vector<std::string> hint;
        OnForm([&](HWND sheet) {
            field = mg_GetDlgItem(sheet, kPort);
            mg_SetWindowText(field, c.port);
            Change(sheet);
            // Puts the focus on another control first, so that finding it on the port later proves
            // the refusal moved it there.
            SetFocusChild(mg_GetDlgItem(sheet, kSpeed));
            // Apply waits for its box, so the answer is arranged beforehand, and just in the cases
            // that expect a box.
            if (c.hintPart) Inside([&] { hint = AnswerActiveBox(IDOK); });
            result = gui_sheet_apply(sheet);
            focus = GetFocusChild(sheet);
            armed = ApplyOn(sheet);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(g_writes, c.writes);
        EXPECT_EQ(g_device.port, 8000) << "nothing reached the device";
        EXPECT_TRUE(armed);
        EXPECT_EQ(g_afterStores, 0);
        // The focus is checked for the refused port alone. The other two cases are not about one
        // field.
        if (c.result == -1 && c.hintPart) {
            EXPECT_EQ(focus, field);
        }
        std::string all;
        for (const std::string& t : hint) all += t + "|";
        if (c.hintPart) {
            EXPECT_NE(all.find(c.hintPart), std::string::npos) << all;
        }
    }
}

// ---- a form whose write asks and reports on its own
TEST_F(KitFormTest, ListsFilledAfterTheReadAndAWriteThatReportsItsOwnFailure) {
    // One round with a write that succeeds and one that fails with 7, to show that exactly one of
    // after_store and store_failed runs.
    for (int answer : {0, 7}) {
        SCOPED_TRACE(answer);
        SetUp();
        g_speedAtFill = -1, g_failedCode = 0, g_failedReports = 0, g_writtenOn = HWND_INVALID;
        g_writeAnswer = answer;
        int result = -9, selected = -9;
        HWND sheetSeen = HWND_INVALID;
        // Opens its own form here, since OnForm is tied to kForm.
        Inside([&] {
            const HWND sheet = mg_GetActiveWindow();
            sheetSeen = sheet;
            selected = static_cast<int>(mg_SendDlgItemMessage(sheet, kSpeed, COMBOBOX_GETSELECTED, 0, 0));
            result = gui_sheet_apply(sheet);
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        });
        gui_sheet_open(kAskingForm, AskingProc, Owner());
        // SetUp zeroed the record, so a fill that ran before the read would have noted 0.
        EXPECT_EQ(g_speedAtFill, 2) << "the fill saw the record as read";
        EXPECT_EQ(selected, 2);
        EXPECT_EQ(g_writtenOn, sheetSeen);
        EXPECT_EQ(result, answer);
        // No answer to a box is arranged in this test, because the sheet's own report takes the
        // place of the usual one.
        EXPECT_EQ(g_failedReports, answer ? 1 : 0) << "no savefailed box: the sheet's report";
        EXPECT_EQ(g_failedCode, answer);
        EXPECT_EQ(g_afterStores, answer ? 0 : 1);
    }
}

}  // namespace
