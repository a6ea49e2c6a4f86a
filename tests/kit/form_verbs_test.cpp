// The kit's verbs for what forms repeated: bound edits limited by their
// stores, the house field row, typed record calls, filling a list from its
// options, a page told shown or hidden, messages ignored by name, a
// control's rectangle and move, and result codes told as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "rect.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Opens one form built from tables of rows and bindings and drives it as a user would: typing,
// storing, refusing, filling its list, moving controls and answering message boxes. Opening the
// form reads the pretend device into the working record and shows it in the edits; applying takes
// the edits back through the bindings and writes the record to the device. Read and write counts,
// page events and pointer events land in globals that are reset before each test. The page test
// skips the form and sends messages straight to the sheet procedure. Layout places and captions
// come from an overlay shared by the whole suite.
constexpr const char* kSection = "form_verbs_test";
constexpr SheetKey Key(const char* name) { return {kSection, name, PLACE_KEY}; }

// Titles take their field's id plus 256, so field ids must stay within a span of 256 to keep the
// two sets from meeting.
enum { kName = 100, kNote, kPort, kOffset, kFree, kOwnLimit, kList, kOk = 1 };

// The array sizes matter to the tests: an edit bound to name takes 15 characters, and one bound to
// free takes 39, since a byte is kept for the terminator.
struct Record {
    char name[16];
    char note[64];
    int32_t port;
    int16_t offset;
    char free[40];
    char own[40];
};

// g_record is the form's working copy, and g_device plays the back end it is read from and written
// to.
Record g_record, g_device;
int g_reads, g_writes;

// The back end's calls take the record's own type.
int ReadRecord(Record* r) {
    // Counted so that a test can tell that opening the form reads exactly once.
    g_reads++;
    *r = g_device;
    return 0;
}
int WriteRecord(const Record* r) {
    g_writes++;
    g_device = *r;
    return 0;
}

// The name row makes its title and field together. The port has its title as a separate row under
// the caption id, and the offset has no title row at all, so between them they cover the ways a
// refusal can find a field's name.
const SheetCtrl kRows[] = {
    gui_field_row(Key("name_title"), Key("name"), kName, "sledit", ST_EDIT),
    gui_field(Key("note"), kNote, "sledit", ST_EDIT),
    gui_field(Key("port"), kPort, "sledit", ST_EDIT),
    {Key("port_title"), gui_caption_id(kPort), "static", ST_TEXT, EX_NONE},
    gui_field(Key("offset"), kOffset, "sledit", ST_EDIT),
    gui_field(Key("free"), kFree, "sledit", ST_EDIT),
    gui_limited(gui_field(Key("own"), kOwnLimit, "sledit", ST_EDIT), 7),
    gui_field(Key("list"), kList, "combobox", ST_COMBO_LIST),
};
// The braces hold the lowest and highest value of a number, or for text the shortest and longest
// length. Offset carries its own caption key because no row gives it a title. The last field has
// no range, which leaves its row's limit of 7 to decide.
const SheetBinding kFields[] = {
    {kName, SHEET_FIELD(Record, name), SHOW_NAME},
    {kNote, SHEET_FIELD(Record, note), SHOW_TEXT, {0, 20}},
    {kPort, SHEET_FIELD(Record, port), SHOW_NUMBER, {1, 65535}},
    {kOffset, SHEET_FIELD(Record, offset), SHOW_NUMBER, {-720, 720}, Key("offset_title")},
    {kFree, SHEET_FIELD(Record, free), SHOW_TEXT, {0, 40}},
    {kOwnLimit, SHEET_FIELD(Record, own), SHOW_TEXT},
};
// Binding the record's address here means every sheet opened from this definition works on the one
// g_record, so two of them open at once would share it.
const SheetDef kForm = SheetDef(Key("win"), SHEET_MODELESS, SHEET_AT_LAYOUT)
                           .styled(ST_SHEET, EX_NONE)
                           .rows(kRows)
                           .bindings(kFields)
                           .form_record<ReadRecord, WriteRecord>(&g_record);
LRESULT FormProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kForm, h, m, w, l); }
// Bindings alone, which a sheet loads and stores besides its own.
const SheetBinding kPortAlone[] = {{kPort, SHEET_FIELD(Record, port), SHOW_NUMBER, {1, 65535}}};
// It has no rows, so the name in a refusal has to be looked up in the sheet that is open.
const SheetDef kPortDef = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kPortAlone);

// A page told of each show and hide, answered as pages answer them, that
// ignores right clicks and double clicks on its caption; and a page that
// answers them 0.
std::vector<int> g_shows;  // 1 shown, 0 hidden
// Counts the messages that reach the page's pointer slot; an ignored one must leave it as it was.
int g_pointer;
const SheetDef kPage = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT)
                           .on_show([](HWND, bool shown) { g_shows.push_back(shown ? 1 : 0); })
                           .ignores(IGNORE_RIGHT_CLICK | IGNORE_CAPTION_DOUBLE_CLICK)
                           .on_pointer([](HWND, UINT, int, int, WPARAM) { g_pointer++; });
// Differs from kPage in the answer to the show message; on_show has to run all the same.
const SheetDef kPageAnsweringZero = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT)
                                        .on_show([](HWND, bool shown) { g_shows.push_back(shown ? 1 : 0); })
                                        .showpage_answer(0);

// Keeps one overlay for the suite and gives each test a fresh host window and fresh globals. Tests
// open their own sheet on the host and destroy it before TearDown removes the host.
class FormVerbsTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        // A fatal failure in the base setup only returns from that function, so it is checked here
        // before anything is built on it.
        if (HasFatalFailure()) return;
        // The entries sized 0 by 0 are never placed as controls; they only supply text, such as
        // option captions, the offset's name and the refusal message. The name field's caption is
        // deliberately unlike its title, so a message that used the wrong one would show.
        overlay_ = new LayoutOverlay(LayoutSection(kSection,
                                                   {
                                                       {"win", 0, 0, 600, 500, "Form"},
                                                       {"name_title", 20, 20, 120, 36, "Name"},
                                                       {"name", 140, 20, 200, 36, "typed tip"},
                                                       {"note", 140, 60, 200, 36, ""},
                                                       {"port", 140, 100, 200, 36, ""},
                                                       {"port_title", 20, 100, 120, 36, "Port"},
                                                       {"offset_title", 0, 0, 0, 0, "Offset"},
                                                       {"offset", 140, 140, 200, 36, ""},
                                                       {"free", 140, 180, 200, 36, ""},
                                                       {"own", 140, 220, 200, 36, ""},
                                                       {"list", 140, 260, 200, 36, ""},
                                                       {"opt_a", 0, 0, 0, 0, "Option A"},
                                                       {"opt_c", 0, 0, 0, 0, "Option C"},
                                                       {"wrong_name", 0, 0, 0, 0, "Name refused"},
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
        // The device is filled before any sheet opens, since opening copies it into g_record. The
        // port and offset lie inside their ranges, so a store fails only over what a test types.
        g_device = Record{"front", "", 8000, -60, "", ""};
        g_record = Record{};
        g_reads = g_writes = 0;
        g_shows.clear();
        g_pointer = 0;
        host_ = NewPlainWindow("host", Rect{0, 0, 800, 600});
    }
    void TearDown() override {
        // The host goes first and the queue is pumped after it, while the GUI the base class runs
        // is still up.
        DestroyAndCleanUp(host_);
        Pump();
        FrameGuiSuite::TearDown();
    }
    // The sheet is modeless, so the call returns with it open and the test goes on using the
    // handle. The caller destroys it.
    HWND Open() { return gui_sheet_open_modeless(kForm, FormProc, host_); }
    // Asks the edit itself for its limit, so the checks see what typing will meet and not what the
    // tables say.
    static LRESULT Limit(HWND sheet, int id) { return gui_ctrl_send(sheet, id, SLEDIT_GETMAXLEN, 0, 0); }
    HWND host_ = HWND_INVALID;
    static inline LayoutOverlay* overlay_ = nullptr;
};

TEST_F(FormVerbsTest, BoundEditsTakeWhatTheirStoreKeepsAndARowsOwnLimitStands) {
    const HWND sheet = Open();
    ASSERT_TRUE(gui_window_valid(sheet));
    struct Case {
        int id;
        LRESULT limit;
        const char* why;
    };
    // Where two limits compete the tighter one holds: note has 64 bytes but a range ending at 20,
    // and free has a range of 40 but room for only 39 and a terminator. For numbers the longest
    // text counts, so -720 needs 4 characters.
    const Case kCases[] = {
        {kName, 15, "the field less its terminator"},
        {kNote, 20, "the range's max"},
        {kPort, 5, "the digits of 65535"},
        {kOffset, 4, "a sign and three digits"},
        {kFree, 39, "a range as long as the field: the field less its terminator"},
        {kOwnLimit, 7, "the row's own limit"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Limit(sheet, c.id), c.limit) << c.why;
    // Typing stops at the limit.
    gui_ctrl_set_text(sheet, kName, "");
    // The field was emptied first, because the loaded "front" would use up 5 of the 15 places. Of
    // the 20 keys sent, the last 5 must be dropped.
    for (int i = 0; i < 20; i++) gui_ctrl_send(sheet, kName, MSG_KEYCHAR, 'a', 0);
    char text[32];
    gui_ctrl_get_text(sheet, kName, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(15, 'a'));
    mg_DestroyWindow(sheet);
}

// A refusal names its field: its binding's caption key, else its title (a
// labelled row's, the row of its caption id, found in the sheet's own rows
// for a def of bindings alone), never its key's tip; and the range it takes.
TEST_F(FormVerbsTest, ARefusalNamesItsFieldAndTheRangeItTakes) {
    const HWND sheet = Open();
    struct Case {
        const SheetDef* def;
        int id;
        const char* typed;
        const char* said;
    };
    // Each value is just outside what is allowed: empty, 0 under a minimum of 1, and -721 under
    // -720. The third case stores through the definition without rows and must still say "Port".
    const Case kCases[] = {
        {&kForm, kName, "", "Name may not be empty or hold special characters."},
        {&kForm, kPort, "", "Port: enter a value from 1 to 65535."},
        {&kPortDef, kPort, "0", "Port: enter a value from 1 to 65535."},
        {&kForm, kOffset, "-721", "Offset: enter a value from -720 to 720."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.said);
        gui_ctrl_set_text(sheet, c.id, c.typed);
        // Focus is parked on the list, so finding it on the refused field afterwards shows that
        // the refusal moved it.
        gui_ctrl_focus(sheet, kList);
        Record record = g_record;
        std::vector<std::string> texts;
        // The answer is arranged before the store, because the store does not return until its
        // message box has been closed.
        Inside([&] { texts = AnswerActiveBox(IDOK); });
        EXPECT_EQ(gui_sheet_store(*c.def, sheet, &record), -1);
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.said), texts.end()) << ::testing::PrintToString(texts);
        EXPECT_EQ(GetFocusChild(sheet), gui_sheet_ctrl(sheet, c.id));
        EXPECT_EQ(std::memcmp(&record, &g_record, sizeof record), 0) << "nothing stored";
        // Puts good text back. Otherwise the name emptied by the first case would be refused again
        // before the port was reached. The form's own definition is used whichever one the case
        // stored through.
        gui_sheet_load(kForm, sheet, &g_record);
    }
    mg_DestroyWindow(sheet);
}

TEST_F(FormVerbsTest, TypedReadAndWriteGoThroughTheRecordsOwnCalls) {
    const HWND sheet = Open();
    EXPECT_EQ(g_reads, 1);
    char text[16];
    gui_ctrl_get_text(sheet, kPort, text, sizeof text);
    EXPECT_STREQ(text, "8000");
    gui_ctrl_set_text(sheet, kPort, "554");
    EXPECT_EQ(gui_sheet_apply(sheet), 0);
    EXPECT_EQ(g_writes, 1);
    // Only the port was typed over, yet the whole record is written; the name comes through
    // unchanged because the form loaded it on opening.
    EXPECT_EQ(g_device.port, 554);
    EXPECT_STREQ(g_device.name, "front");
    mg_DestroyWindow(sheet);
}

TEST_F(FormVerbsTest, FieldRowMakesItsTitleWithTheCaptionIdJustBeforeTheField) {
    const HWND sheet = Open();
    const HWND title = gui_sheet_ctrl(sheet, gui_caption_id(kName));
    ASSERT_TRUE(gui_window_valid(title));
    EXPECT_EQ(gui_caption_id(kName), kName + 256);
    // The title must come directly before its field in the order of the sheet's children, not
    // merely exist.
    EXPECT_EQ(GetNextChild(sheet, title), gui_sheet_ctrl(sheet, kName));
    // The style may hold several bits, so the mask is compared with itself and not just tested for
    // nonzero.
    EXPECT_EQ(GetWindowStyle(title) & ST_FIELD_TITLE, ST_FIELD_TITLE);
    char text[16];
    gui_ctrl_get_text(sheet, gui_caption_id(kName), text, sizeof text);
    EXPECT_STREQ(text, "Name");
    gui_ctrl_get_text(sheet, kName, text, sizeof text);
    EXPECT_STREQ(text, "front") << "the field shows its record, not its key's caption";
    mg_DestroyWindow(sheet);
}

TEST_F(FormVerbsTest, FillAddsTheOptionsAListHolds) {
    const HWND sheet = Open();
    // Values differ from positions on purpose: Option C ends up second in the list but has the
    // value 3, so selecting by index would not find it. The middle key has no caption in the
    // layout.
    const OptionRow kOptions[] = {{"opt_a", 1}, {"opt_missing", 2}, {"opt_c", 3}};
    const OptionRow kPlain[] = {{"H.264", 0}, {"H.265", 1}};
    const char* const kTexts[] = {"5", "6"};
    auto items = [&] {
        std::vector<std::string> out;
        const int n = static_cast<int>(gui_ctrl_send(sheet, kList, COMBOBOX_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++) {
            char text[32] = "";
            gui_ctrl_send(sheet, kList, COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    };
    // Whether an item has the value (the lists select by value).
    auto offers = [&](int value) {
        gui_ctrl_select(sheet, kList, value);
        return gui_ctrl_selected(sheet, kList) == value;
    };
    gui_ctrl_fill(sheet, kList, SheetOptions(kOptions, kSection));
    EXPECT_EQ(items(), (std::vector<std::string>{"Option A", "Option C"})) << "a key without a caption is left out";
    EXPECT_TRUE(offers(3));
    EXPECT_FALSE(offers(2));
    // Filling again replaces what the list held, as the exact comparison after each fill shows.
    gui_ctrl_fill(sheet, kList, SheetOptions(kPlain, nullptr));
    EXPECT_EQ(items(), (std::vector<std::string>{"H.264", "H.265"})) << "no section: the keys are the texts";
    gui_ctrl_fill(sheet, kList, kTexts);
    EXPECT_EQ(items(), (std::vector<std::string>{"5", "6"}));
    EXPECT_TRUE(offers(1)) << "plain texts: their indexes";
    // Two things thin the list here: the test drops value 1, and value 2 has no caption, which
    // leaves Option C alone.
    gui_ctrl_fill_if(sheet, kList, SheetOptions(kOptions, kSection), [](int value) { return value != 1; });
    EXPECT_EQ(items(), (std::vector<std::string>{"Option C"}));
    EXPECT_EQ(gui_ctrl_fill(sheet, 999, kTexts), HWND_INVALID);
    mg_DestroyWindow(sheet);
}

TEST_F(FormVerbsTest, PageIsToldOfEachShowAndHideAndIgnoresWhatItNames) {
    const HWND page = NewPlainWindow("page", Rect{0, 0, 200, 100});
    // The page is a plain window and the procedure is called directly, so the return value is
    // exactly what the definition answers: 1 by default, or the 0 it was given.
    EXPECT_EQ(gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN), 1);
    EXPECT_EQ(gui_sheet_proc(kPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN), 1);
    EXPECT_EQ(gui_sheet_proc(kPageAnsweringZero, page, MSG_SHOWPAGE, 0, PAGE_SHOWN), 0);
    EXPECT_EQ(gui_sheet_proc(kPageAnsweringZero, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN), 0);
    // Both pages add to the same vector, so four entries show that the answer of 0 did not stop
    // the second page from being told.
    EXPECT_EQ(g_shows, (std::vector<int>{1, 0, 1, 0}));
    // An ignored message is answered 0 and goes no further.
    EXPECT_EQ(gui_sheet_proc(kPage, page, MSG_RBUTTONUP, 0, 0), 0);
    EXPECT_EQ(gui_sheet_proc(kPage, page, MSG_NCLBUTTONDBLCLK, 0, 0), 0);
    EXPECT_EQ(g_pointer, 0) << "ignored: the pointer slot never saw the right click";
    // Ignoring right clicks covers the button's release, not its press, so the press still reaches
    // the pointer slot.
    gui_sheet_proc(kPage, page, MSG_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(g_pointer, 1) << "what it does not name goes on";
    EXPECT_EQ(gui_sheet_proc(kPage, page, MSG_PAGE_COMMAND, 1, 2), 0);
    DestroyAndCleanUp(page);
}

TEST_F(FormVerbsTest, RectAndMoveActOnTheControlAndAreSafeOnAMissingOne) {
    const HWND sheet = Open();
    Rect r{};
    ASSERT_TRUE(gui_ctrl_rect(sheet, kPort, &r));
    // The rectangle is relative to the sheet, so it matches the layout entry of 140, 100 directly.
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 200);
    // The last two arguments are a width and a height, not a far corner: 10 + 90 puts the right
    // edge at 100 and 12 + 30 the bottom at 42.
    gui_ctrl_move(sheet, kPort, 10, 12, 90, 30);
    ASSERT_TRUE(gui_ctrl_rect(sheet, kPort, &r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 42);
    gui_ctrl_move_by(sheet, kPort, 5, -2);
    ASSERT_TRUE(gui_ctrl_rect(sheet, kPort, &r));
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, 90) << "its size kept";
    // Given nonzero values first, so the 0 read below shows that a failed call clears the
    // rectangle and does not leave old numbers in it.
    r = Rect{1, 2, 3, 4};
    EXPECT_FALSE(gui_ctrl_rect(sheet, 999, &r));
    EXPECT_EQ(r.right, 0);
    EXPECT_FALSE(gui_ctrl_rect(HWND_INVALID, kPort, &r));
    // Nothing is returned to check; a missing sheet or control must simply make these calls do
    // nothing.
    gui_ctrl_move(HWND_INVALID, kPort, 0, 0, 1, 1);
    gui_ctrl_move(sheet, 999, 0, 0, 1, 1);
    gui_ctrl_move_by(sheet, 999, 1, 1);
    mg_DestroyWindow(sheet);
}

TEST_F(FormVerbsTest, ResultRowsTellTheirTextEmptyAndFocusTheirFields) {
    const HWND sheet = Open();
    // The first row holds the code, the message, its icon, the field to empty and the field to
    // focus. The quiet row marks its code as dealt with while showing nothing.
    const ResultRow kResults[] = {
        {0x2000ec, Key("wrong_name"), BOX_INFO, kNote, kName},
        gui_result_quiet(0x200001),
    };
    struct Case {
        int code;
        const char* text;  // null: no box
        bool told;
    };
    // The last code has no row, so the call answers false and leaves it to the caller; the quiet
    // code answers true although no box appears.
    const Case kCases[] = {
        {0x2000ec, "Name refused", true},
        {0x200001, nullptr, true},
        {-3, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        // Note gets text and the focus goes to the port, so emptying and refocusing both show as
        // changes, and so does their absence.
        gui_ctrl_set_text(sheet, kNote, "kept");
        gui_ctrl_focus(sheet, kPort);
        std::vector<std::string> texts;
        // An answer is arranged only where a box is expected, since the other codes open none to
        // be answered.
        if (c.text) Inside([&] { texts = AnswerActiveBox(IDOK); });
        EXPECT_EQ(gui_result_told(sheet, kResults, c.code), c.told);
        if (c.text) {
            ASSERT_FALSE(texts.empty());
            EXPECT_NE(texts.back().find(c.text), std::string::npos);
            // Starts as "x", so the empty string below must have been read from the control.
            char note[8] = "x";
            gui_ctrl_get_text(sheet, kNote, note, sizeof note);
            EXPECT_STREQ(note, "") << "emptied";
            EXPECT_EQ(GetFocusChild(sheet), gui_sheet_ctrl(sheet, kName));
        } else {
            EXPECT_EQ(GetFocusChild(sheet), gui_sheet_ctrl(sheet, kPort)) << "nothing done";
        }
    }
    mg_DestroyWindow(sheet);
}

}  // namespace
