// A sheet's slots in place of an own message hook: key rows (Esc closes),
// the application's messages, a page's hide, the parameter before the rows,
// a drawn surface's painter and pointer; labelled rows; the verbs on
// controls by id; backgrounds as data; placement at a point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/kit/app_messages.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "ip_edit.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr const char* kSection = "slots_test";
constexpr SheetKey Key(const char* name) { return {kSection, name, PLACE_KEY}; }

// A caption's id is its control's id plus 256: 100 gives 356. Split rows follow the same rule, and
// the tests find their caption as kSplit + 256.
enum { kName = 100, kNameTitle = 356, kCheck = 101, kCombo = 102, kSplit = 103, kKeyA = 30 };

// The slots are captureless functions in constant definitions, so they leave what they saw in this
// one global, which SetUp resets.
struct Seen {
    int keys = 0, lastKey = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    LPARAM param = -1;
    // Starts as true, and param as -1, so that the test fails if before_rows does not run at all.
    bool rowsMadeBefore = true;
    int hides = 0, paints = 0, loaded = 0;
    bool paintHadDc = false;
    std::vector<std::vector<int>> pointer;  // message, x, y
} g_seen;

// A labelled row has a layout key for its caption and another for its control, while a split row
// has one key whose rectangle the two share.
const SheetCtrl kRows[] = {
    gui_labelled_row(Key("name_title"), kNameTitle, {Key("name"), kName, "sledit", ST_EDIT, EX_NONE}),
    {Key("check"), kCheck, "button", ST_CHECK, EX_NONE},
    {Key("combo"), kCombo, "combobox", ST_COMBO_LIST, EX_NONE},
    gui_split_row({Key("split"), kSplit, "combobox", ST_COMBO_LIST, EX_NONE}),
};

// The handler gets the key code, so one function could serve several rows. Esc needs no function
// because KEY_CLOSES is an action of the sheet itself.
const SheetKeyRow kKeys[] = {
    {kKeyA, KEY_CALLS, [](HWND, int key) { g_seen.keys++, g_seen.lastKey = key; }},
    {SHEET_KEY_ESC, KEY_CLOSES},
};

// 77 is an arbitrary answer that no default would give, which lets the test see it come back to
// the sender.
const SheetMessage kMessages[] = {
    {MSG_PAGE_REFRESH, [](HWND, WPARAM w, LPARAM l) -> LRESULT {
         g_seen.w = w, g_seen.l = l;
         return 77;
     }},
};

const SheetDef kSheet = SheetDef(Key("win"), SHEET_MODELESS, SHEET_AT_POINT)
                            .styled(ST_SHEET, EX_NONE)
                            .painted_fill(COLOR_PANEL)
                            .rows(kRows)
                            .keys(kKeys)
                            .messages(kMessages)
                            .before_rows([](HWND sheet, LPARAM param) {
                                g_seen.param = param;
                                // Looks for a control that has a row, so an invalid handle here
                                // means that the rows are still to be made.
                                g_seen.rowsMadeBefore = gui_window_valid(gui_sheet_ctrl(sheet, kName));
                            })
                            .on_loaded([](HWND) { g_seen.loaded++; })
                            .on_paint([](HWND, HDC hdc) { g_seen.paints++, g_seen.paintHadDc = hdc != 0; })
                            .on_pointer([](HWND, UINT m, int x, int y, WPARAM) {
                                g_seen.pointer.push_back({static_cast<int>(m), x, y});
                            });
LRESULT SheetProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kSheet, h, m, w, l); }

const SheetDef kPage = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).on_hide([](HWND) { g_seen.hides++; });

// A page that asks its own key procedure first (it takes only even keys),
// then closes on Esc; right clicks go nowhere; its hide is answered.
int g_asked = 0;
// An ask that answers 0 has taken the key, and any other answer passes it on to the rows below.
// Key 4 gives 4 % 2 = 0 and stops, an odd key gives 1 and goes on. The ANY row must therefore
// stand first. The Esc row here counts the key in g_seen.keys.
const SheetKeyRow kAskingKeys[] = {
    {SHEET_KEY_ANY, KEY_ASKS, nullptr, [](HWND, int key) { return g_asked++, key % 2; }},
    {SHEET_KEY_ESC, KEY_CALLS, [](HWND, int) { g_seen.keys++; }},
};
// Handled as a message row, so it is settled before on_pointer, which would otherwise note the
// click.
const SheetMessage kSwallowed[] = {{MSG_RBUTTONUP, gui_sheet_swallow}};
const SheetDef kAskingPage = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT)
                                 .keys(kAskingKeys)
                                 .messages(kSwallowed)
                                 .on_pointer([](HWND, UINT m, int x, int y, WPARAM) {
                                     g_seen.pointer.push_back({static_cast<int>(m), x, y});
                                 });

// Gives each test a fresh host window and a cleared g_seen, while the layout is shared by the
// suite. Tests open kSheet on the host, or pass messages for a page definition straight to the
// sheet procedure.
class SheetSlotsTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        // Without this check the overlay would be built even when the graphics set-up had failed.
        if (HasFatalFailure()) return;
        overlay_ = new LayoutOverlay(LayoutSection(kSection,
                                                   {
                                                       {"win", 0, 0, 400, 300, "Slots"},
                                                       {"name_title", 20, 20, 120, 36, "Name"},
                                                       {"name", 140, 20, 200, 36, ""},
                                                       {"check", 20, 64, 200, 32, "On"},
                                                       {"combo", 20, 110, 200, 36, ""},
                                                       {"split", 20, 150, 300, 36, "Mode"},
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
        g_seen = Seen{};
        // The host stands at the origin and is larger than the 400 by 300 sheet, so the points
        // used in the tests read the same on the host and on the screen.
        host_ = NewPlainWindow("host", Rect{0, 0, 800, 600});
    }
    void TearDown() override {
        DestroyAndCleanUp(host_);
        // Lets messages left by the destroyed host run out before the base class takes its own
        // part down.
        Pump();
        FrameGuiSuite::TearDown();
    }
    HWND Open(int x = 50, int y = 60, LPARAM param = 0) {
        return gui_sheet_open_modeless_at(kSheet, SheetProc, host_, x, y, param);
    }
    HWND host_ = HWND_INVALID;
    static inline LayoutOverlay* overlay_ = nullptr;
};

TEST_F(SheetSlotsTest, BeforeRowsSeesTheOpenersParameterAndRunsBeforeTheRows) {
    // 4242 differs from both the default argument 0 and the initial -1, so it can have come from
    // this call alone.
    const HWND sheet = Open(50, 60, 4242);
    ASSERT_TRUE(gui_window_valid(sheet));
    EXPECT_EQ(g_seen.param, 4242);
    EXPECT_FALSE(g_seen.rowsMadeBefore);
    mg_DestroyWindow(sheet);
}

// A sheet's own loads nest: it counts as loading until the last one's end
// has come through the queue, and on_loaded runs then, once.
TEST_F(SheetSlotsTest, OwnLoadsNestAndTheLastEndRunsOnLoaded) {
    const HWND sheet = Open();
    // Lets anything still queued from opening come through, so that the counting below starts with
    // no load under way.
    Pump();
    ASSERT_FALSE(gui_sheet_loading(sheet));
    gui_sheet_loading_begin(sheet);
    gui_sheet_loading_begin(sheet);
    // The count goes to 2 with the two begins. This end is queued and brings it to 1 when pumped,
    // so the sheet still counts as loading. The second end brings it to 0 and runs on_loaded.
    gui_sheet_loading_end(sheet);
    EXPECT_TRUE(gui_sheet_loading(sheet)) << "an end counts once it has come through the queue";
    Pump();
    EXPECT_TRUE(gui_sheet_loading(sheet));
    EXPECT_EQ(g_seen.loaded, 0);
    gui_sheet_loading_end(sheet);
    Pump();
    EXPECT_FALSE(gui_sheet_loading(sheet));
    EXPECT_EQ(g_seen.loaded, 1);
    // An end without a begin (a load forgotten) changes nothing.
    gui_sheet_loading_end(sheet);
    // The count stays at 0 here instead of falling below it, where the next begin would no longer
    // mark the sheet as loading.
    Pump();
    EXPECT_FALSE(gui_sheet_loading(sheet));
    EXPECT_EQ(g_seen.loaded, 1);
}

TEST_F(SheetSlotsTest, LabelledRowMakesItsCaptionJustBeforeItsControl) {
    const HWND sheet = Open();
    // Passing 0 asks for the first child, and passing a child asks for the one after it. The order
    // shows that the caption was made directly before its control.
    const HWND first = GetNextChild(sheet, 0);
    ASSERT_TRUE(gui_window_valid(first));
    EXPECT_EQ(mg_GetDlgCtrlID(first), kNameTitle);
    // Compared with the whole flag and not just tested for non-zero, so a style holding part of
    // its bits would fail.
    EXPECT_EQ(GetWindowStyle(first) & ST_FIELD_TITLE, ST_FIELD_TITLE);
    EXPECT_EQ(GetWindowExStyle(first) & EX_FRAMED, static_cast<DWORD>(EX_FRAMED));
    EXPECT_EQ(mg_GetDlgCtrlID(GetNextChild(sheet, first)), kName);
    char caption[16];
    // The result is the number of characters without the terminator, 4 for Name.
    EXPECT_EQ(gui_ctrl_get_text(sheet, kNameTitle, caption, sizeof caption), 4);
    EXPECT_STREQ(caption, "Name");
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, KeyRowsRunTheirActionAndEscClosesTheSheet) {
    const HWND sheet = Open();
    mg_SendMessage(sheet, MSG_KEYDOWN, kKeyA, 0);
    mg_SendMessage(sheet, MSG_KEYDOWN, kKeyA + 1, 0);  // no row: not ours
    EXPECT_EQ(g_seen.keys, 1);
    EXPECT_EQ(g_seen.lastKey, kKeyA);
    EXPECT_TRUE(mg_IsWindow(sheet));
    mg_SendMessage(sheet, MSG_KEYDOWN, SHEET_KEY_ESC, 0);
    EXPECT_FALSE(mg_IsWindow(sheet));
    // The handle is stale by now, and looking up its definition must answer null and not the entry
    // of the closed sheet.
    EXPECT_EQ(gui_sheet_def_of(sheet), nullptr);
}

TEST_F(SheetSlotsTest, AskingKeyRowTakesWhatItAnswersAndPassesTheRestOn) {
    // A plain window is enough here, because the messages go to the sheet procedure by a direct
    // call with the definition to test.
    const HWND page = NewPlainWindow("page", Rect{0, 0, 200, 100});
    g_asked = 0;
    gui_sheet_proc(kAskingPage, page, MSG_KEYDOWN, 4, 0);  // taken by the ask
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(g_seen.keys, 0);
    // The ANY row is asked a second time before the Esc row gets its turn, so both counters go up.
    gui_sheet_proc(kAskingPage, page, MSG_KEYDOWN, SHEET_KEY_ESC, 0);  // odd: on to the Esc row
    EXPECT_EQ(g_asked, 2);
    EXPECT_EQ(g_seen.keys, 1);
    // Swallowed: the pointer slot (and the default procedure) never see it.
    EXPECT_EQ(gui_sheet_proc(kAskingPage, page, MSG_RBUTTONUP, 0, 0), 0);
    EXPECT_TRUE(g_seen.pointer.empty());
    gui_sheet_proc(kAskingPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN);
    // The hide is answered with 1 although this definition has no on_hide slot.
    EXPECT_EQ(gui_sheet_proc(kAskingPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN), 1);
    DestroyAndCleanUp(page);
}

TEST_F(SheetSlotsTest, AppMessageRowAnswersWithItsHandlersResult) {
    const HWND sheet = Open();
    EXPECT_EQ(mg_SendMessage(sheet, MSG_PAGE_REFRESH, 5, 6), 77);
    EXPECT_EQ(g_seen.w, 5u);
    EXPECT_EQ(g_seen.l, 6);
    // The neighbouring number shows that a row matches one message and not a range that starts
    // there.
    EXPECT_EQ(mg_SendMessage(sheet, MSG_PAGE_REFRESH + 1, 5, 6), 0) << "a number without a row";
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, PainterAndPointerOfADrawnSurface) {
    const HWND sheet = Open();
    mg_SendMessage(sheet, MSG_PAINT, 0, 0);
    EXPECT_EQ(g_seen.paints, 1);
    // The painter is given a ready device context, so it does not have to begin or end the
    // painting itself.
    EXPECT_TRUE(g_seen.paintHadDc);
    // The low word of the parameter is x and the high word y: 40 << 16 | 30 arrives as x 30, y 40.
    mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(40 << 16 | 30));
    // The high word 0xFFFF has to be read as a signed 16-bit number, giving -1. Read as unsigned
    // it would be 65535, far below the sheet and not just above it.
    mg_SendMessage(sheet, MSG_MOUSEMOVE, 0, static_cast<LPARAM>(0xFFFF << 16 | 31));  // y -1: signed
    const std::vector<std::vector<int>> want = {{MSG_LBUTTONDOWN, 30, 40}, {MSG_MOUSEMOVE, 31, -1}};
    EXPECT_EQ(g_seen.pointer, want);
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, OnHideRunsOnlyForAPageThatWasShown) {
    const HWND page = NewPlainWindow("page", Rect{0, 0, 200, 100});
    gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN);  // never shown
    EXPECT_EQ(g_seen.hides, 0);
    gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN);
    // The sheet remembers that it was shown and forgets it with this hide, which is why repeating
    // the hide does not run the slot again.
    gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
    EXPECT_EQ(g_seen.hides, 1);
    gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN);  // hidden already
    EXPECT_EQ(g_seen.hides, 1);
    // Put in front inside a hidden window is no show: its hide is none either.
    mg_ShowWindow(page, MG_SW_HIDE);
    gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN);
    gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
    EXPECT_EQ(g_seen.hides, 1);
    DestroyAndCleanUp(page);
}

TEST_F(SheetSlotsTest, TextVerbReadsAnAddressBoxWhole) {
    // An address box answers the length of the part being typed, not of its
    // whole text: the verb must not take that for the text's length.
    const HWND sheet = Open();
    constexpr int kAddress = 120;
    // Made by hand with an id that no row uses, as kSheet has no address box among its rows.
    const HWND box = mg_CreateWindowEx(CTRL_IPEDIT, "", STYLE_VISIBLE | IPS_IPV4, 0, kAddress, 20, 200, 240, 36, sheet, 0);
    ASSERT_TRUE(gui_window_valid(box));
    mg_SetWindowText(box, "192.168.1.64");
    g_IPEditCurField = 1;  // the second part ("168") being typed
    char text[64] = "";
    // The whole text has 12 characters. Trusting the box's length answer would give 3, for the
    // part 168, and cut the text to 192.
    EXPECT_EQ(gui_ctrl_get_text(sheet, kAddress, text, sizeof text), 12);
    EXPECT_STREQ(text, "192.168.1.64");
    // A binding stores it whole too.
    struct Address {
        // The longest IPv4 text has 15 characters, so 16 bytes hold it with its terminator.
        char text[16];
    } stored{};
    const SheetBinding fields[] = {{kAddress, SHEET_FIELD(Address, text), SHOW_TEXT}};
    const SheetDef form = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bindings(fields);
    EXPECT_EQ(gui_sheet_store(form, sheet, &stored), 0);
    EXPECT_STREQ(stored.text, "192.168.1.64");
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, VerbsActOnTheirControlAndAreSafeOnAMissingOne) {
    const HWND sheet = Open();
    gui_ctrl_set_text(sheet, kName, "camera-front");
    char buf[5] = "xxxx";
    // Returns the number of characters copied, 4, and not the 12 of the full text. A caller cannot
    // use it to learn how large a buffer would be needed.
    EXPECT_EQ(gui_ctrl_get_text(sheet, kName, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "came") << "cut and terminated within its size";
    gui_ctrl_set_check(sheet, kCheck, true);
    EXPECT_TRUE(gui_ctrl_checked(sheet, kCheck));
    EXPECT_EQ(gui_ctrl_check_state(sheet, kCheck), BST_CHECKED);
    gui_ctrl_send(sheet, kCombo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>("a"));
    gui_ctrl_send(sheet, kCombo, COMBOBOX_ADDITEM, 1, reinterpret_cast<LPARAM>("b"));
    gui_ctrl_select(sheet, kCombo, 1);
    EXPECT_EQ(gui_ctrl_selected(sheet, kCombo), 1);
    gui_ctrl_enable(sheet, kCheck, false);
    EXPECT_FALSE(mg_IsWindowEnabled(gui_sheet_ctrl(sheet, kCheck)));
    gui_ctrl_show(sheet, kCheck, false);
    EXPECT_FALSE(mg_IsWindowVisible(gui_sheet_ctrl(sheet, kCheck)));

    // Covers a live sheet without that control, an invalid handle and a null one. The verbs that
    // return nothing pass simply by coming back.
    for (HWND where : {sheet, HWND_INVALID, static_cast<HWND>(0)}) {
        SCOPED_TRACE(where == sheet ? "missing id" : "missing sheet");
        // The last two rounds use an id that exists in the sheet, so the window is the one thing
        // missing.
        const int id = where == sheet ? 999 : kName;
        gui_ctrl_show(where, id, true);
        gui_ctrl_enable(where, id, true);
        gui_ctrl_focus(where, id);
        gui_ctrl_set_text(where, id, "x");
        gui_ctrl_set_check(where, id, true);
        gui_ctrl_select(where, id, 0);
        // Filled beforehand to show that a failed read still empties the buffer, so a caller does
        // not go on with old text.
        char text[8] = "left";
        EXPECT_EQ(gui_ctrl_get_text(where, id, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
        EXPECT_FALSE(gui_ctrl_checked(where, id));
        // The state separates a missing control (-1) from one that is not ticked, which the
        // yes-or-no verb above answers alike.
        EXPECT_EQ(gui_ctrl_check_state(where, id), -1);
        EXPECT_EQ(gui_ctrl_selected(where, id), -1);
        EXPECT_EQ(gui_ctrl_send(where, id, MSG_GETTEXTLENGTH, 0, 0), 0);
    }
    EXPECT_EQ(gui_ctrl_get_text(sheet, kName, nullptr, 8), 0);
    // With a size of 0 there is no room even for a terminator, so the result is 0 for this as for
    // the null buffer.
    EXPECT_EQ(gui_ctrl_get_text(sheet, kName, buf, 0), 0);
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, SplitRowSharesItsKeyBetweenCaptionAndControlByTheLabelRatio) {
    // Opened at the origin so that positions on the screen equal those of the layout.
    const HWND sheet = Open(0, 0);
    const HWND caption = gui_sheet_ctrl(sheet, kSplit + 256), control = gui_sheet_ctrl(sheet, kSplit);
    ASSERT_TRUE(gui_window_valid(caption));
    ASSERT_TRUE(gui_window_valid(control));
    EXPECT_EQ(GetNextChild(sheet, caption), control);
    Rect c{}, k{};
    mg_GetWindowRect(caption, &c);
    mg_GetWindowRect(control, &k);
    EXPECT_EQ(c.left, 20);
    // The ratio counts tenths of the row's width. A ratio of 4 would give the caption 300 * 4 / 10
    // = 120, from 20 to 140, and leave the control 140 to 320.
    EXPECT_EQ(c.right - c.left, 300 * g_label_ratio / 10);
    EXPECT_EQ(k.left, c.right);
    EXPECT_EQ(k.right, 320);
    char text[16];
    gui_ctrl_get_text(sheet, kSplit + 256, text, sizeof text);
    EXPECT_STREQ(text, "Mode");
    mg_DestroyWindow(sheet);
}

// ---- a split row's own ratio on the small screen
// The row's ratio holds on the small screen alone; the kit's ratio is left
// as it was either way.
TEST_F(SheetSlotsTest, SplitRowTakesItsOwnRatioOnTheSmallScreenOnly) {
    const int kitRatio = g_label_ratio;
    // The current output is a shared atomic value, so a plain copy is kept for putting it back.
    const int was = g_CurOutput.load();
    // The second argument is the row's own ratio, again in tenths.
    const SheetCtrl row = gui_split_row({Key("split"), kSplit, "combobox", ST_COMBO_LIST, EX_NONE}, 4);
    for (int output : {was, 1}) {
        SCOPED_TRACE(output);
        g_CurOutput = output;
        const HWND control = gui_sheet_create_row(host_, row, nullptr);
        // Put back right after the row is made, and before the ASSERT, which could leave the test
        // early with the wrong output selected. The ratio is settled while the row is created, so
        // the checks below do not need the switch.
        g_CurOutput = was;
        ASSERT_TRUE(gui_window_valid(control));
        Rect c{};
        mg_GetWindowRect(gui_sheet_ctrl(host_, kSplit + 256), &c);
        // On the small screen the caption is 300 * 4 / 10 = 120 wide, elsewhere it follows the
        // kit's ratio.
        EXPECT_EQ(c.right - c.left, 300 * (IsCvbsOutput(output) ? 4 : kitRatio) / 10);
        EXPECT_EQ(g_label_ratio, kitRatio);
        // Both parts are removed, since the next round creates the same ids in the same host and a
        // lookup must not find the old ones.
        mg_DestroyWindow(gui_sheet_ctrl(host_, kSplit + 256));
        mg_DestroyWindow(control);
    }
}

TEST_F(SheetSlotsTest, SheetInARectangleTakesItAsGiven) {
    // The definition asks for placement at a point and the layout for 400 by 300. The given
    // rectangle overrides both and makes the sheet 200 by 100.
    const HWND sheet = gui_sheet_open_modeless_in(kSheet, SheetProc, host_, Rect{30, 40, 230, 140});
    Rect r{};
    mg_GetWindowRect(sheet, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 230);
    EXPECT_EQ(r.bottom, 140);
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, FillBackgroundPaintsItsColourRole) {
    const HWND sheet = Open(50, 60);
    mg_SendMessage(sheet, MSG_ERASEBKGND, 0, 0);
    // The sheet covers 50 to 450 across and 60 to 360 down, so this pixel, 440 by 350, lies 10
    // inside its lower right corner. No row reaches that far, and the colour read is the
    // background's.
    EXPECT_EQ(ScreenAt(50 + 390, 60 + 290), gui_look_pixel(COLOR_PANEL));
    mg_DestroyWindow(sheet);
}

TEST_F(SheetSlotsTest, SheetAtAPointStandsThereAndIsKeptOnTheScreen) {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    struct Case {
        int x, y;
    };
    // The first point fits and must be kept exactly. The second would put the sheet beyond the
    // right and bottom edges, the third beyond the left and top.
    for (const Case& c : {Case{50, 60}, Case{100000, 100000}, Case{-500, -20}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const HWND sheet = Open(c.x, c.y);
        Rect r{};
        mg_GetWindowRect(sheet, &r);
        // The sheet is moved and not shrunk to fit, so its width is still the layout's 400 in
        // every case.
        EXPECT_EQ(r.right - r.left, 400);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, static_cast<int>(screen.cx));
        EXPECT_LE(r.bottom, static_cast<int>(screen.cy));
        if (c.x == 50) {
            EXPECT_EQ(r.left, 50);
            EXPECT_EQ(r.top, 60);
        }
        mg_DestroyWindow(sheet);
    }
}

}  // namespace
