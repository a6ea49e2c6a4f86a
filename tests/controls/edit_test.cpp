// The single-line edit driven through its messages: typing, deleting,
// selecting, copy and paste by keys, and the text, length and focus rules.
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "caret.h"
#include "edit.h"
#include "host_tools.h"
#include "input_event.h"
#include "paint.h"
#include "support/edit_range_box.h"
#include "support/gui_window_support.h"
#include "toolkit/controls/edit_internal.h"
#include "window_attributes.h"

namespace {

// These equal the Linux input key codes and follow the keyboard's rows, not the alphabet: A is 30,
// X 45, C 46.
constexpr int kEsc = 1, kEnter = 28, kKeyA = 30, kKeyX = 45, kKeyC = 46, kKeyV = 47;
constexpr int kHome = 102, kLeft = 105, kRight = 106, kEnd = 107, kInsert = 110, kDelete = 111;
// Modifiers travel as state bits in the key message's lParam, so a chord such as Ctrl+C is one
// MSG_KEYDOWN with no separate press of Ctrl.
constexpr DWORD kShift = KS_LEFTSHIFT, kCtrl = KS_LEFTCTRL;

// Shared by the edits of a test: a code does not tell which edit sent it, so tests clear the list,
// or make a new edit, before the step they count.
std::vector<int> g_codes;

void Record(HWND, int, int code, DWORD_PTR) { g_codes.push_back(code); }

class EditTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewRangeBoxOwner("edit", 100, 100, 700, 400);
        ASSERT_NE(main_, HWND_INVALID);
        g_codes.clear();
    }
    void TearDown() override { DestroyAndCleanUp(main_); }

    // The callback is set after creation and the codes are cleared last, so counting starts at
    // zero from here. Making a second edit also wipes what the first one reported. The check is
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    HWND Make(DWORD style, const char* caption = "", DWORD_PTR addData = 0) {
        HWND e = mg_CreateWindowEx(CTRL_SLEDIT, caption, STYLE_VISIBLE | style, 0, 7, 10, 10, 300, 40, main_, addData);
        EXPECT_NE(e, HWND_INVALID);
        SetNotificationCallback(e, Record);
        g_codes.clear();
        return e;
    }
    // The size passed includes room for the terminator, so at most 255 characters come back. A
    // negative answer becomes an empty string instead of a huge length.
    static std::string Text(HWND e) {
        char buf[256] = {};
        const LRESULT n = mg_SendMessage(e, MSG_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
    }
    static std::string Selection(HWND e) {
        char buf[256] = {};
        const LRESULT n = mg_SendMessage(e, SLEDIT_GETSELECTION, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buf));
        return std::string(buf, static_cast<size_t>(n));
    }
    // Sends one character message per byte and no key press. The cast keeps bytes above 127 from
    // being sign-extended into a large wParam.
    static void Type(HWND e, const char* s) {
        for (; *s; ++s) mg_SendMessage(e, MSG_KEYCHAR, static_cast<unsigned char>(*s), 0);
    }
    // Returns the edit's own answer, which tells a move that happened (0) from one that could not
    // (-1, as Left at the start gives).
    static LRESULT Key(HWND e, int scancode, DWORD state = 0) {
        return mg_SendMessage(e, MSG_KEYDOWN, static_cast<WPARAM>(scancode), static_cast<LPARAM>(state));
    }
    static int Caret(HWND e) { return static_cast<int>(mg_SendMessage(e, SLEDIT_GETCARETPOS, 0, 0)); }
    static int Count(int code) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (int c : g_codes) n += c == code;
        return n;
    }

    HWND main_ = HWND_INVALID;
};

TEST_F(EditTest, TypingAndDeletingByKeyMessages) {
    HWND e = Make(0);
    Type(e, "hello");
    EXPECT_EQ(Text(e), "hello");
    EXPECT_EQ(Caret(e), 5);
    // Both notifications come once per character, not once per string: five letters, five of each.
    EXPECT_EQ(Count(SLEDIT_N_CHANGE), 5);
    EXPECT_EQ(Count(SLEDIT_N_UPDATE), 5);

    mg_SendMessage(e, MSG_KEYCHAR, 127, 0);  // the delete character deletes backwards
    EXPECT_EQ(Text(e), "hell");
    // Backspace proper; it acts as 127 did, taking the character before the caret.
    mg_SendMessage(e, MSG_KEYCHAR, 8, 0);
    EXPECT_EQ(Text(e), "hel");

    // The caret stands at 3 after "hel", so Home has somewhere to go and answers 0. Delete then
    // takes the character after the caret, the "h", and leaves the caret at 0.
    EXPECT_EQ(Key(e, kHome), 0);
    Key(e, kDelete);
    EXPECT_EQ(Text(e), "el");
    EXPECT_EQ(Caret(e), 0);
    EXPECT_EQ(Key(e, kLeft), -1);  // already at the start
    // The caret now stands between "e" and "l", so "XY" goes in there and does not replace
    // anything.
    Key(e, kRight);
    Type(e, "XY");
    EXPECT_EQ(Text(e), "eXYl");
    Key(e, kEnd);
    Key(e, kDelete);  // at the end: nothing
    EXPECT_EQ(Text(e), "eXYl");
    mg_SendMessage(e, MSG_KEYCHAR, 0x07, 0);  // control characters are not text
    EXPECT_EQ(Text(e), "eXYl");
}

TEST_F(EditTest, SelectingCopyingAndPastingByKeyMessages) {
    HWND e = Make(0, "abcdef");
    // Index 2 lies between "b" and "c" and becomes the fixed end of the selection. Two shifted
    // Rights move the other end to 4, giving "cd"; a shifted Left brings it back to 3, giving "c".
    mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 2);
    Key(e, kRight, kShift);
    Key(e, kRight, kShift);
    EXPECT_EQ(Selection(e), "cd");
    Key(e, kLeft, kShift);
    EXPECT_EQ(Selection(e), "c");
    // One for each of the three shifted moves; placing the caret while nothing was selected added
    // none.
    EXPECT_EQ(Count(SLEDIT_N_SELCHANGE), 3);

    Key(e, kKeyC, kCtrl);
    // End drops the selection before the paste. With "c" still selected the paste would replace it
    // by itself and the text would not change.
    Key(e, kEnd);
    EXPECT_EQ(Selection(e), "");
    Key(e, kKeyV, kCtrl);
    EXPECT_EQ(Text(e), "abcdefc");

    // Typing replaces the selection; Shift+Home selects back to the start.
    Key(e, kHome, kShift);
    // The paste left the caret after its last character, so Shift+Home reaches over all seven.
    EXPECT_EQ(Selection(e), "abcdefc");
    // The cut empties the edit but keeps the seven characters on the clipboard; two pastes in a
    // row then give fourteen.
    Key(e, kKeyX, kCtrl);
    EXPECT_EQ(Text(e), "");
    Key(e, kKeyV, kCtrl);
    Key(e, kKeyV, kCtrl);
    EXPECT_EQ(Text(e), "abcdefcabcdefc");

    Key(e, kKeyA, kCtrl);
    EXPECT_EQ(Selection(e), "abcdefcabcdefc");
    Type(e, "z");
    EXPECT_EQ(Text(e), "z");
    EXPECT_EQ(mg_SendMessage(e, SLEDIT_COPY, 0, 0), 0);  // nothing selected
}

TEST_F(EditTest, ShiftEndAndHomeSelectFromTheCaret) {
    HWND e = Make(0, "abcdef");
    // Index 3 is between "c" and "d", so only the second half gets selected.
    mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 3);
    Key(e, kEnd, kShift);
    EXPECT_EQ(Selection(e), "def");
    // With a selection, Delete removes the whole of it and not just the one character after the
    // caret.
    Key(e, kDelete);
    EXPECT_EQ(Text(e), "abc");
}

// An edit focused without a click shows its caret where the caret's
// position is drawn (the text's start), as Home puts it, not at the corner.
TEST_F(EditTest, CaretStartsAtTheTextsStart) {
    // The frame may shift where the text starts, so the plain and the framed edit are both tried.
    for (const DWORD style : {DWORD{0}, DWORD{ES_FRAMED}}) {
        SCOPED_TRACE(style);
        HWND e = Make(style, "admin");
        // The message is sent directly, with no mouse press that could place the caret first.
        mg_SendMessage(e, MSG_SETFOCUS, 0, 0);
        Point focused{}, home{};
        mg_GetCaretPos(e, &focused);
        Key(e, kHome);
        mg_GetCaretPos(e, &home);
        EXPECT_EQ(focused.x, home.x);
        EXPECT_EQ(focused.y, home.y);
        // Two equal positions at the left edge would pass the checks above, so the start must also
        // lie inside the edit.
        EXPECT_GT(focused.x, 0);
        mg_DestroyWindow(e);
    }
}

TEST_F(EditTest, ReadOnlyCopiesButNeverChanges) {
    HWND e = Make(ES_READONLY, "secret");
    Key(e, kKeyA, kCtrl);
    Key(e, kKeyX, kCtrl);  // copies without deleting
    EXPECT_EQ(Text(e), "secret");
    Type(e, "x");
    Key(e, kDelete);
    mg_SendMessage(e, SLEDIT_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "secret");

    // The clipboard is shared between edits, so a paste into a fresh writable one shows that
    // Ctrl+X did copy although the read-only text stayed.
    HWND target = Make(0);
    Key(target, kKeyV, kCtrl);
    EXPECT_EQ(Text(target), "secret");
    EXPECT_EQ(mg_SendMessage(e, MSG_WANTIME, 0, 0), 2);
}

TEST_F(EditTest, LetterCaseStyles) {
    // With both case styles set, uppercase wins: "a" becomes "A". The digits style drops what is
    // not a digit and keeps the rest in order, so "1a-2 .3" leaves "123".
    struct Case {
        DWORD style;
        const char* typed;
        const char* expect;
    } cases[] = {
        {ES_UPPERCASE, "aB1", "AB1"},
        {ES_LOWERCASE, "aB1", "ab1"},
        {ES_UPPERCASE | ES_LOWERCASE, "a", "A"},
        {ES_DIGITSONLY, "1a-2 .3", "123"},
    };
    for (const Case& c : cases) {
        HWND e = Make(c.style);
        Type(e, c.typed);
        EXPECT_EQ(Text(e), c.expect) << c.style;
        mg_DestroyWindow(e);
    }
}

TEST_F(EditTest, MaximumLengthRefusesOrCuts) {
    HWND e = Make(0, "1234");
    // The limit equals the text's length, so nothing is cut and the edit is exactly full.
    mg_SendMessage(e, SLEDIT_SETMAXLEN, 4, 0);
    mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 4);
    // Drops what the set-up steps may have reported, so the empty list below speaks for the typed
    // "5" alone.
    g_codes.clear();
    Type(e, "5");
    EXPECT_EQ(Text(e), "1234");
    EXPECT_TRUE(g_codes.empty());  // refused silently

    HWND f = Make(0, "123456789");
    // A limit below the present length cuts the text at once, from 9 characters to the first 5,
    // and reports it, unlike the refused key above.
    mg_SendMessage(f, SLEDIT_SETMAXLEN, 5, 0);
    EXPECT_EQ(Text(f), "12345");
    EXPECT_EQ(Count(SLEDIT_N_MAXTEXT), 1);
    EXPECT_EQ(mg_SendMessage(f, SLEDIT_GETMAXLEN, 0, 0), 5);
    mg_SendMessage(f, SLEDIT_SETMAXLEN, static_cast<WPARAM>(-3), 0);  // ignored
    EXPECT_EQ(mg_SendMessage(f, SLEDIT_GETMAXLEN, 0, 0), 5);
}

// A right-aligned field cuts what does not fit, with the beep; a paste over
// a selection there goes the ordinary way and is refused whole.
TEST_F(EditTest, RightAlignedCutsButAPasteOverASelectionIsRefused) {
    HWND e = Make(ES_RIGHT, "1234");
    mg_SendMessage(e, SLEDIT_SETMAXLEN, 4, 0);
    Key(e, kEnd);
    g_codes.clear();
    // The edit is full, so the text stays as it was, but here the maximum is reported once where a
    // left-aligned edit says nothing.
    Type(e, "5");
    EXPECT_EQ(Text(e), "1234");
    EXPECT_EQ(Count(SLEDIT_N_MAXTEXT), 1);

    HWND source = Make(0, "abc");
    Key(source, kKeyA, kCtrl);
    Key(source, kKeyC, kCtrl);
    // Home also puts the caret at 0, so the two shifted Rights select the first two characters.
    Key(e, kHome);
    Key(e, kRight, kShift);
    Key(e, kRight, kShift);
    ASSERT_EQ(Selection(e), "12");
    g_codes.clear();
    Key(e, kKeyV, kCtrl);
    // Removing "12" leaves two characters; two plus the three of "abc" is five, over the limit of
    // 4. The paste is not shortened to "ab" to fit.
    EXPECT_EQ(Text(e), "34");  // the selection's removal stands, the paste does not
    EXPECT_EQ(Count(SLEDIT_N_MAXTEXT), 0);
}

TEST_F(EditTest, OverwriteModeAfterInsert) {
    HWND e = Make(0, "abc");
    // Insert switches this edit from inserting to overwriting.
    Key(e, kInsert);
    mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 1);
    // The caret is before "b", so "x" takes its place and the length stays 3.
    Type(e, "x");
    EXPECT_EQ(Text(e), "axc");
    // "y" overwrites "c"; "z" finds nothing after the caret to overwrite and is appended, so the
    // text grows to four.
    Type(e, "yz");
    EXPECT_EQ(Text(e), "axyz");
}

TEST_F(EditTest, GetTextAlwaysEndsTheTextWithinTheSizeGiven) {
    HWND e = Make(0, "abc");
    char buf[16];
    // size: bytes copied, then what the buffer holds from its start.
    const struct {
        WPARAM size;
        LRESULT copied;
        const char* text;
    } kCases[] = {{8, 3, "abc"}, {4, 3, "abc"}, {3, 2, "ab"}, {1, 0, ""}};
    // The size counts the terminator: size 3 leaves room for "ab", and size 1 for the terminator
    // alone, with 0 characters copied.
    for (const auto& c : kCases) {
        // The filler shows a write past the limit. The largest size is 8, so the byte looked at
        // behind it is still inside the 16-byte buffer.
        memset(buf, 'Z', sizeof buf);
        EXPECT_EQ(mg_SendMessage(e, MSG_GETTEXT, c.size, reinterpret_cast<LPARAM>(buf)), c.copied) << c.size;
        EXPECT_STREQ(buf, c.text) << c.size;
        EXPECT_EQ(buf[c.size], 'Z') << "nothing written past the size " << c.size;
    }
    // Size 0 leaves no room even for a terminator, so the first byte must keep its filler.
    memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(mg_SendMessage(e, MSG_GETTEXT, 0, reinterpret_cast<LPARAM>(buf)), 0);
    EXPECT_EQ(buf[0], 'Z');
    EXPECT_EQ(mg_SendMessage(e, MSG_GETTEXTLENGTH, 0, 0), 3);
    EXPECT_EQ(mg_SendMessage(e, MSG_SETTEXT, 0, 0), -1);  // null text
    EXPECT_EQ(Text(e), "abc");
}

TEST_F(EditTest, SetTextRules) {
    HWND pwd = Make(ES_PASSWORD);
    // A password edit turns the tab, a control character, into "*", so the length stays 3.
    mg_SendMessage(pwd, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("a\tb"));
    EXPECT_EQ(Text(pwd), "a*b");
    EXPECT_EQ(mg_SendMessage(pwd, MSG_WANTIME, 0, 0), 3);

    HWND e = Make(0);
    // A wParam of 1 leaves the caret after the new text; 0, as in the second call, leaves it at
    // the start. Text set by message counts as one change, whatever its length.
    mg_SendMessage(e, MSG_SETTEXT, 1, reinterpret_cast<LPARAM>("four"));
    EXPECT_EQ(Caret(e), 4);
    EXPECT_EQ(Count(SLEDIT_N_CHANGE), 1);
    mg_SendMessage(e, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("four"));
    EXPECT_EQ(Caret(e), 0);

    HWND all = Make(ES_AUTOSELECT);
    mg_SendMessage(all, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("pick"));
    EXPECT_EQ(Selection(all), "pick");
}

TEST_F(EditTest, CaretPositionsByCharacterIndex) {
    HWND e = Make(0, "abc");
    EXPECT_EQ(mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 3), 3);   // one past the last character
    EXPECT_EQ(mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 4), -1);  // two past
    EXPECT_EQ(mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, -1), -1);
    // Both start at values the edit should not give, so the checks below prove that it wrote to
    // them.
    int zero = 9, index = -1;
    mg_SendMessage(e, SLEDIT_SETCARETPOS, 0, 1);
    EXPECT_EQ(mg_SendMessage(e, SLEDIT_GETCARETPOS, reinterpret_cast<WPARAM>(&zero), reinterpret_cast<LPARAM>(&index)),
              1);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(index, 1);
    // Selects from the caret at 1 up to index 3 and answers the number of characters selected, 2.
    EXPECT_EQ(mg_SendMessage(e, SLEDIT_SELECTTO, 0, 3), 2);
    EXPECT_EQ(Selection(e), "bc");

}

TEST_F(EditTest, FocusSelectsAndReportsChanges) {
    HWND e = Make(0, "text");
    mg_SendMessage(e, MSG_SETFOCUS, 0, 0);
    EXPECT_EQ(Selection(e), "text");
    EXPECT_EQ(Count(SLEDIT_N_SETFOCUS), 1);
    // Gaining the focus selected the whole text, so the first letter replaces it.
    Type(e, "new");
    g_codes.clear();
    mg_SendMessage(e, MSG_KILLFOCUS, 0, 0);
    // The whole list is compared, so the order counts: the loss of focus comes first, then the one
    // report that the text changed while focused.
    EXPECT_EQ(g_codes, (std::vector<int>{SLEDIT_N_KILLFOCUS, SLEDIT_N_CHANGED}));
    mg_SendMessage(e, MSG_SETFOCUS, 0, 0);
    g_codes.clear();
    mg_SendMessage(e, MSG_KILLFOCUS, 0, 0);
    // The earlier report used up the change. Nothing was typed since the edit got the focus back,
    // so only the loss of focus is reported.
    EXPECT_EQ(g_codes, (std::vector<int>{SLEDIT_N_KILLFOCUS}));

    HWND keep = Make(ES_NOSELFOCUS, "text");
    mg_SendMessage(keep, MSG_SETFOCUS, 0, 0);
    EXPECT_EQ(Selection(keep), "");
}

// What a script types reaches the focused edit as the PC's keys do: a
// chord the edit answers (Ctrl+A selects the old text, which the next
// character replaces) and a character typed with Shift.
TEST_F(EditTest, AScriptsChordSelectsTheOldTextAndItsKeysReplaceIt) {
    // Without this style the focus would select "0" by itself, and the test could not tell whether
    // Ctrl+A worked.
    HWND e = Make(ES_NOSELFOCUS, "0");
    SetFocusChild(e);
    // With the caret at the start, a chord that selected nothing would end in "8001@0" and fail
    // the check.
    mg_SendMessage(e, SLEDIT_SETCARETPOS, 1, 0);
    ASSERT_TRUE(HostPlayInputScriptText("key Ctrl+a\nkey 8\nkey 0\nkey 0\nkey 1\nkey @\n", "edit"));
    // The keys arrive while messages are pumped, so this waits up to 1000 rounds of 10 ms, about
    // ten seconds, and stops as soon as the text is right.
    for (int i = 0; i < 1000 && Text(e) != "8001@"; i++) {
        PumpWithoutTimers(main_);
        usleep(10000);
    }
    EXPECT_EQ(Text(e), "8001@");
    // Reached on a mismatch too, because the check above is an EXPECT and does not leave the test.
    HostStopInputScript();
}

TEST_F(EditTest, EnterStartsInputAndThenReportsEnter) {
    HWND e = Make(0, "abc");
    // Starts the edit outside input, the state in which Enter begins input instead of being
    // reported.
    mg_SendMessage(e, MSG_SETDLGCODE, EDIT_DLGCODE_IDLE, 0);
    // Starts the counter from zero, so that the 1 below comes from this Enter.
    g_InputBusy = 0;
    Key(e, kEnter);
    EXPECT_EQ(mg_SendMessage(e, MSG_GETDLGCODE, 0, 0), EDIT_DLGCODE_INPUT);
    EXPECT_EQ(g_InputBusy.load(), 1u);
    EXPECT_EQ(Caret(e), 3);
    EXPECT_EQ(Count(SLEDIT_N_ENTER), 0);
    // Now in input, the same key sends the notification, and Esc afterwards leads back to idle.
    Key(e, kEnter);
    EXPECT_EQ(Count(SLEDIT_N_ENTER), 1);
    Key(e, kEsc);
    EXPECT_EQ(mg_SendMessage(e, MSG_GETDLGCODE, 0, 0), EDIT_DLGCODE_IDLE);
}

TEST_F(EditTest, PasswordRefusesFontChangesAndMasksPaste) {
    HWND e = Make(ES_PASSWORD);
    EXPECT_EQ(mg_SendMessage(e, MSG_FONTCHANGING, 0, 0), -1);
    HWND src = Make(0);
    // The plain edit keeps the 0x01 byte and copies it as it is; the password edit turns it into
    // "*" when pasting.
    mg_SendMessage(src, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("x\x01y"));
    Key(src, kKeyA, kCtrl);
    Key(src, kKeyC, kCtrl);
    Key(e, kKeyV, kCtrl);
    EXPECT_EQ(Text(e), "x*y");
}

TEST_F(EditTest, TipAndLevelMessagesNeedTheirStyles) {
    HWND plain = Make(0);
    EXPECT_EQ(mg_SendMessage(plain, SLEDIT_SETTIP, 10, reinterpret_cast<LPARAM>("tip")), -1);
    EXPECT_EQ(mg_SendMessage(plain, SLEDIT_GETPWDLEVEL, 0, 0), -1);

    HWND tip = Make(ES_TIP);
    // With -1 the length is taken from the string itself: "type here" has 9 characters.
    EXPECT_EQ(mg_SendMessage(tip, SLEDIT_SETTIP, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("type here")), 9);
    char buf[64] = {};
    // The size limits what is copied, but the answer is the whole tip's length, 9 and not 4.
    EXPECT_EQ(mg_SendMessage(tip, SLEDIT_GETTIP, 4, reinterpret_cast<LPARAM>(buf)), 9);
    EXPECT_STREQ(buf, "type");
    EXPECT_EQ(mg_SendMessage(tip, SLEDIT_SETTIP, 5, 0), -1);

    // Made with the password style and additional data 1, this edit answers the level messages
    // that the plain one refused with -1.
    HWND meter = Make(ES_PASSWORD, "", 1);
    EXPECT_EQ(mg_SendMessage(meter, SLEDIT_SETPWDLEVEL, 0, 2), 0);
    EXPECT_EQ(mg_SendMessage(meter, SLEDIT_GETPWDLEVEL, 0, 0), 2);
    // The answer is the string's real length, 6, not the 100 passed.
    EXPECT_EQ(mg_SendMessage(meter, SLEDIT_SETEXTRATEXT, 100, reinterpret_cast<LPARAM>("strong")), 6);
    mg_UpdateWindow(meter, TRUE);  // draws the meter strip and its caption
}

TEST_F(EditTest, DigitsOnlyRangeCheckCorrectsOnPaint) {
    HWND e = Make(ES_DIGITSONLY, "300");
    mg_SendMessage(e, SLEDIT_SETNUMRANGE, 1, 255);
    g_rangeBoxesEnded = 0;
    mg_InvalidateRect(e, nullptr, TRUE);
    // The range is applied when the edit paints, not when the text is set, so the tests paint
    // before they read: 300 comes back as 255.
    PaintEndingRangeBox(main_, e);
    EXPECT_EQ(Text(e), "255");
    EXPECT_EQ(g_rangeBoxesEnded, 1);  // the user is told
    // Below the range the lower bound is taken, so "0" becomes "1" and a second box is shown.
    mg_SendMessage(e, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
    PaintEndingRangeBox(main_, e);
    EXPECT_EQ(Text(e), "1");
    // An empty edit is no number: it stays empty, and the box count stays at 2.
    mg_SendMessage(e, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    PaintEndingRangeBox(main_, e);
    EXPECT_EQ(Text(e), "");
    EXPECT_EQ(g_rangeBoxesEnded, 2);

    HWND same = Make(ES_DIGITSONLY, "50");
    mg_SendMessage(same, SLEDIT_SETNUMRANGE, 10, 10);  // not a range: ignored
    PaintEndingRangeBox(main_, same);
    // Had 10 to 10 been accepted as a range, 50 would have become 10.
    EXPECT_EQ(Text(same), "50");
}

}  // namespace

namespace {

// Stands in for "The ClipBox Window": records what the edits ask of it.
std::vector<std::pair<UINT, LPARAM>> g_boxCalls;
// Records only the two box messages, with their lParam, and then hands every message on to the
// default procedure.
LRESULT FakeClipBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLIPBOX_SHOW || message == MSG_CLIPBOX_HIDE) g_boxCalls.emplace_back(message, lParam);
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

class EditClipBoxTest : public EditTest {
protected:
    // The base set-up runs first because the edits are made inside its main window. The global box
    // window is then saved and replaced, so edits talk to the fake one.
    void SetUp() override {
        EditTest::SetUp();
        MainWindowCreateInfo info{};
        info.MainWindowProc = FakeClipBoxProc;
        info.lx = 0, info.ty = 0, info.rx = 180, info.by = 34;
        box_ = CreateMainWindow(&info);
        ASSERT_NE(box_, HWND_INVALID);
        saved_ = g_ClipBoxWindow;
        g_ClipBoxWindow = box_;
        g_boxCalls.clear();
    }
    // Undoes the set-up in reverse: the global gets its old window back before the fake one is
    // destroyed, so it never names a destroyed window.
    void TearDown() override {
        g_ClipBoxWindow = saved_;
        DestroyAndCleanUp(box_);
        EditTest::TearDown();
    }
    // Packs x into the low and y into the high 16 bits of lParam. Messages to the box are queued,
    // so its queue is emptied here; otherwise g_boxCalls would still lack them when the test
    // looks.
    void Click(HWND e, int x, int y) {
        const LPARAM at = (y << 16) | x;
        mg_SendMessage(e, MSG_LBUTTONDOWN, 0, at);
        mg_SendMessage(e, MSG_LBUTTONUP, 0, at);
        MessageRecord msg;
        while (PeekMessageEx(&msg, box_, 0, 0, FALSE, TRUE)) mg_DispatchMessage(&msg);
    }

    static int Shows() {
        int n = 0;
        for (const auto& c : g_boxCalls) n += c.first == MSG_CLIPBOX_SHOW;
        return n;
    }

    HWND box_ = HWND_INVALID;
    HWND saved_ = HWND_INVALID;
};

TEST_F(EditClipBoxTest, ReleaseShowsTheBoxAboveTheCaret) {
    HWND e = Make(0, "copy me");
    Click(e, 30, 20);
    ASSERT_EQ(Shows(), 1);
    // Needed before reading the last but one entry: with a single entry, size() - 2 would wrap
    // round to a huge index.
    ASSERT_GE(g_boxCalls.size(), 2u);
    const auto& show = g_boxCalls.back();
    EXPECT_EQ(show.first, static_cast<UINT>(MSG_CLIPBOX_SHOW));
    // The release hides the box before showing it, so the last two calls are a hide and a show, in
    // that order.
    EXPECT_EQ(g_boxCalls[g_boxCalls.size() - 2].first, static_cast<UINT>(MSG_CLIPBOX_HIDE));
    // The box's bottom-left corner sits on the edit's top edge.
    int x = 0, top = 0;
    mg_ClientToScreen(e, &x, &top);
    // The high half of the lParam carries the y position. It equals the edit's top on the screen,
    // not the height of 20 at which the click came.
    EXPECT_EQ((show.second >> 16) & 0xFFFF, top);
    EXPECT_EQ(Count(SLEDIT_N_CLICKED), 1);
}

TEST_F(EditClipBoxTest, PasswordsAndDisabledSwitchNeverShowIt) {
    // The text is not empty, so it is the password style that keeps the box away.
    Click(Make(ES_PASSWORD, "secret"), 30, 20);
    HWND off = Make(0, "text");
    EXPECT_EQ(mg_SendMessage(off, SLEDIT_ENABLECLIPBOX, 0, 0), 1);
    Click(off, 30, 20);
    // Counts over both clicks, on the password edit and on the one switched off.
    EXPECT_EQ(Shows(), 0);
}

}  // namespace
