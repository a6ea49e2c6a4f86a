// Key translation through the "default" layout: key messages in, the
// character notifications that reach the window out.
#include "keyboard_layout.h"

#include <string>
#include <thread>
#include <vector>

#include "toolkit/window/keyboard_layout_internal.h"
#include "window_test_helper.h"

namespace {

// Scan codes of the PC keyboard.
enum : int {
    // The keypad and the cursor block have codes of their own, though with Num Lock off they can
    // send the same text: keypad 7 (71) and Home (102) both give ESC [1~.
    kScanE = 18, kScanEnter = 28, kScanLCtrl = 29, kScanA = 30, kScanApostrophe = 40,
    kScanLShift = 42, kScanX = 45, kScanC = 46, kScanPeriod = 52, kScanLAlt = 56,
    kScanSpace = 57, kScanF1 = 59, kScanF6 = 64, kScanKp7 = 71, kScanKp8 = 72, kScanKp5 = 76,
    kScanKp6 = 77, kScanKp2 = 80, kScanKpPeriod = 83, kScanKpEnter = 96, kScanHome = 102,
    kScanPageUp = 104, kScanDown = 108, kScanDelete = 111,
};
// Shift-status bits.
enum : DWORD { kLShift = 0x02, kLAlt = 0x08, kRAlt = 0x04, kLCtrl = 0x20, kNum = 0x80, kCaps = 0x100 };

// One key message to feed in. Down and Up build the common kinds; the table spells out the others,
// such as MSG_KEYREPEAT, in braces.
struct Key {
    UINT message;
    int scan;
    // Set by hand for each key: pressing Shift in one entry does not carry over, so the next entry
    // must repeat kLShift.
    DWORD status;
};
Key Down(int scan, DWORD status = 0) { return {MSG_KEYDOWN, scan, status}; }
Key Up(int scan, DWORD status = 0) { return {MSG_KEYUP, scan, status}; }

// A notification as the window receives it.
struct Char {
    UINT message;
    WPARAM wParam;
    // The lParam is not part of the comparison; Type checks it against the key's status instead.
    bool operator==(const Char& o) const { return message == o.message && wParam == o.wParam; }
};
// GoogleTest prints values through this operator, so a failed comparison shows message names and
// hex codes rather than raw bytes.
std::ostream& operator<<(std::ostream& os, const Char& c) {
    return os << (c.message == MSG_KEYCHAR ? "KEYCHAR " : c.message == MSG_CHAR ? "CHAR " : "? ")
              << std::hex << c.wParam << std::dec;
}

// One byte as MSG_KEYCHAR, longer text as MSG_CHAR with its indexes.
std::vector<Char> Text(const std::string& s) {
    std::vector<Char> out;
    // The length alone picks the form; an empty string falls through to the loop and gives no
    // notifications.
    if (s.size() == 1) {
        // Going through unsigned char keeps a byte such as 0xe1 from being sign-extended where
        // char is signed.
        out.push_back({MSG_KEYCHAR, static_cast<unsigned char>(s[0])});
        return out;
    }
    // The low eight bits hold the byte, the bits above them its index: ESC [1~ becomes 0x01b,
    // 0x15b, 0x231, 0x37e.
    for (size_t i = 0; i < s.size(); ++i)
        out.push_back({MSG_CHAR, static_cast<unsigned char>(s[i]) | i << 8});
    return out;
}

// A window needs a procedure, but these tests peek at the messages and don't dispatch them, so its
// answer does not matter.
LRESULT NullProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

class KeyboardLayoutTest : public WindowSystemTest {
protected:
    void SetUp() override {
        // The base is set up before the window is made, and TearDown goes the other way round.
        WindowSystemTest::SetUp();
        window_ = NewMainWindow(NullProc);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body.
        ASSERT_NE(window_, HWND_INVALID);
    }
    void TearDown() override {
        FreeMainWindow(window_);
        WindowSystemTest::TearDown();
    }

    // Translates the keys as a message loop would and returns what the
    // window's queue then holds, checking the status each carries.
    std::vector<Char> Type(const std::vector<Key>& keys, HWND target = 0) {
        std::vector<Char> got;
        // The queue is emptied after each key rather than at the end, so each notification can be
        // matched with the key that caused it.
        for (const Key& k : keys) {
            MessageRecord msg{};
            // A target of 0 stands for the fixture's window. Whatever the target, it is window_'s
            // queue that is read below.
            msg.hwnd = target ? target : window_;
            msg.message = k.message;
            msg.wParam = static_cast<WPARAM>(k.scan);
            msg.lParam = static_cast<LPARAM>(k.status);
            // The result is 0 whether or not the key gave any text, so only the queue tells the
            // two apart.
            EXPECT_EQ(mg_TranslateMessage(&msg), 0);
            MessageRecord out;
            while (mg_PeekMessage(&out, window_, 0, 0, PM_REMOVE)) {
                got.push_back({out.message, out.wParam});
                // Text completed by a later key carries that key's status: both characters of "'x"
                // come with the status of x, not that of Ctrl+period.
                EXPECT_EQ(out.lParam, static_cast<LPARAM>(k.status));
            }
        }
        return got;
    }

    HWND window_ = 0;
};

TEST_F(KeyboardLayoutTest, TranslationCaseTable) {
    // A std::string, so that + can join it to a literal; two literals cannot be added.
    const std::string esc = "\x1b";
    struct Case {
        const char* what;
        std::vector<Key> keys;
        // Empty when nothing may reach the window.
        std::vector<Char> want;
    };
    // Ctrl+period makes the next key an accent, held back until another key follows: e merges with
    // it into 0xe9, space gives the bare accent, and x, having no merged form, gives both as 0x27
    // and 0x178. Alt with a sets the top bit, 0x61 to 0xe1. Alt with keypad digits builds a
    // decimal number sent on Alt's release: 6, 5 gives 65, 'A'; eleven sixes keep the low byte,
    // 170.
    const Case cases[] = {
        {"a", {Down(kScanA), Up(kScanA)}, Text("a")},
        {"Shift+a", {Down(kScanLShift, kLShift), Down(kScanA, kLShift)}, Text("A")},
        {"Caps Lock a", {Down(kScanA, kCaps)}, Text("A")},
        {"Caps Lock Shift+a", {Down(kScanA, kCaps | kLShift)}, Text("a")},
        {"Ctrl+c", {Down(kScanLCtrl, kLCtrl), Down(kScanC, kLCtrl)}, Text("\x03")},
        {"Enter", {Down(kScanEnter)}, Text("\r")},
        {"F1", {Down(kScanF1)}, Text(esc + "[[A")},
        {"F6", {Down(kScanF6)}, Text(esc + "[17~")},
        {"Home", {Down(kScanHome)}, Text(esc + "[1~")},
        // The cursor block types no digits, whatever Num Lock says.
        {"Down, Num Lock on", {Down(kScanDown, kNum)}, Text(esc + "[B")},
        {"Page Up, Num Lock on", {Down(kScanPageUp, kNum)}, Text(esc + "[5~")},
        {"Delete, Num Lock on", {Down(kScanDelete, kNum)}, Text(esc + "[3~")},
        {"keypad 7, Num Lock off", {Down(kScanKp7)}, Text(esc + "[1~")},
        {"keypad 7, Num Lock on", {Down(kScanKp7, kNum)}, Text("7")},
        {"keypad 8, Num Lock off", {Down(kScanKp8)}, Text(esc + "[A")},
        {"keypad 2, Num Lock off", {Down(kScanKp2)}, Text(esc + "[B")},
        {"keypad 5, Num Lock off", {Down(kScanKp5)}, Text(esc + "[G")},
        {"keypad 5, Num Lock on", {Down(kScanKp5, kNum)}, Text("5")},
        {"keypad period, Num Lock off", {Down(kScanKpPeriod)}, Text(esc + "[3~")},
        {"keypad period, Num Lock on", {Down(kScanKpPeriod, kNum)}, Text(".")},
        {"keypad Enter", {Down(kScanKpEnter)}, Text("\r")},
        {"Alt+a (meta)", {Down(kScanA, kLAlt)}, Text("\xe1")},
        {"dead key then e",
         {Down(kScanPeriod, kLCtrl), Down(kScanApostrophe), Down(kScanE)}, Text("\xe9")},
        {"dead key then space",
         {Down(kScanPeriod, kLCtrl), Down(kScanApostrophe), Down(kScanSpace)}, Text("'")},
        {"dead key then x",
         {Down(kScanPeriod, kLCtrl), Down(kScanApostrophe), Down(kScanX)}, Text("'x")},
        {"dead key then Enter",
         {Down(kScanPeriod, kLCtrl), Down(kScanApostrophe), Down(kScanEnter)}, Text("'\r")},
        {"Alt + keypad 6, 5, Alt released",
         {Down(kScanLAlt, kLAlt), Down(kScanKp6, kLAlt), Up(kScanKp6, kLAlt), Down(kScanKp5, kLAlt),
          Up(kScanKp5, kLAlt), Up(kScanLAlt, 0)},
         Text("A")},
        {"Alt released without digits", {Down(kScanLAlt, kLAlt), Up(kScanLAlt, 0)}, {}},
        {"Alt + many digits stays a byte",
         {Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt),
          Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt),
          Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt), Down(kScanKp6, kLAlt), Up(kScanLAlt, 0)},
         Text(std::string(1, static_cast<char>(66666666666LL % 256)))},
        {"AltGr has a map", {Down(kScanA, kRAlt)}, Text("a")},
        {"Shift+Alt has no map", {Down(kScanA, kLShift | kLAlt)}, {}},
        {"repeat is a release", {{MSG_KEYREPEAT, kScanA, 0}}, {}},
        {"menu key press", {{MSG_MENUKEYDOWN, kScanA, 0}}, Text("a")},
        {"scan code 128", {Down(128)}, {}},
        {"not a key message", {{MSG_PAINT, kScanA, 0}}, {}},
    };
    for (const Case& c : cases) {
        // Selecting the layout anew starts each case without a dead key left pending by the one
        // before.
        ASSERT_EQ(SetKeyboardLayout("default"), 1);
        EXPECT_EQ(Type(c.keys), c.want) << c.what;
    }
}

TEST_F(KeyboardLayoutTest, LayoutsAndTargets) {
    EXPECT_EQ(SetKeyboardLayout("dvorak"), 0);
    EXPECT_EQ(SetKeyboardLayout(nullptr), 0);
    ASSERT_EQ(SetKeyboardLayout("default"), 1);
    // A message to the desktop is left alone.
    HWND saved = __mg_hwnd_desktop;
    // The fixture's window plays the desktop for a moment, so that Type can look into its queue
    // and find nothing. The checks in between are EXPECTs, which do not return early, so the real
    // handle is put back even if one fails.
    __mg_hwnd_desktop = window_;
    EXPECT_TRUE(Type({Down(kScanA)}, window_).empty());
    __mg_hwnd_desktop = saved;
    EXPECT_EQ(mg_TranslateMessage(nullptr), 0);
    // Selecting the layout again drops a pending dead key.
    EXPECT_TRUE(Type({Down(kScanPeriod, kLCtrl), Down(kScanApostrophe)}).empty());
    ASSERT_EQ(SetKeyboardLayout("default"), 1);
    // Were the accent still pending, this would be the single byte 0xe9.
    EXPECT_EQ(Type({Down(kScanE)}), Text("e"));
}

// TranslateKeyMsgToChar needs no window or queue: it answers 1 with the byte when the key gives
// exactly one, otherwise 0.
TEST_F(KeyboardLayoutTest, SingleKeyTranslation) {
    ASSERT_EQ(SetKeyboardLayout("default"), 1);
    struct Case {
        int message, scan;
        DWORD status;
        int result;
        WORD byte;
    };
    const Case cases[] = {
        {MSG_KEYDOWN, kScanA, kLShift, 1, 'A'},
        {MSG_MENUKEYDOWN, kScanC, kLCtrl, 1, 3},
        {MSG_KEYDOWN, kScanF1, 0, 0, 0},             // four bytes
        {MSG_KEYDOWN, kScanKp7, kNum, 1, '7'},
        {MSG_KEYUP, kScanA, 0, 0, 0},                // a release gives nothing
        {MSG_KEYDOWN, kScanLAlt, kLAlt, 0, 0},
        {MSG_KEYREPEAT, kScanA, 0, 0, 0},
        {MSG_KEYDOWN, 200, 0, 0, 0},
        {MSG_KEYDOWN, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a byte left by the row before cannot pass for this one's.
        WORD out = 0;
        EXPECT_EQ(TranslateKeyMsgToChar(c.message, c.scan, c.status, &out), c.result) << c.scan;
        EXPECT_EQ(out, c.byte) << c.scan;
    }
    EXPECT_EQ(TranslateKeyMsgToChar(MSG_KEYDOWN, kScanA, 0, nullptr), 0);
    // A fresh state each call: a dead key announced in one call is gone in the next.
    WORD out = 0;
    EXPECT_EQ(TranslateKeyMsgToChar(MSG_KEYDOWN, kScanPeriod, kLCtrl, &out), 0);
    // Within one state the apostrophe would be held back as an accent; here it types itself.
    EXPECT_EQ(TranslateKeyMsgToChar(MSG_KEYDOWN, kScanApostrophe, 0, &out), 1);
    EXPECT_EQ(out, '\'');
}

// Two GUI threads translate at once; each window gets its own letters.
TEST_F(KeyboardLayoutTest, TwoThreadsTranslateAtOnce) {
    // Selected once, before the threads start; the typists share the layout and do not change it.
    ASSERT_EQ(SetKeyboardLayout("default"), 1);
    // Each thread makes, reads and frees its own window and counts into its own int, so the
    // counters need no lock.
    auto typist = [](int scan, DWORD status, char want, int* wrong) {
        HWND w = NewMainWindow(NullProc);
        for (int i = 0; i < 500; ++i) {
            MessageRecord msg{};
            msg.hwnd = w;
            msg.message = MSG_KEYDOWN;
            msg.wParam = static_cast<WPARAM>(scan);
            msg.lParam = static_cast<LPARAM>(status);
            mg_TranslateMessage(&msg);
            MessageRecord out;
            // Exactly one letter is due per key: a lost one adds 1 to the errors, an extra wrong
            // one adds 2.
            int got = 0;
            while (mg_PeekMessage(&out, w, 0, 0, PM_REMOVE)) {
                ++got;
                *wrong += out.message != MSG_KEYCHAR || out.wParam != static_cast<unsigned char>(want);
            }
            *wrong += got != 1;
        }
        FreeMainWindow(w);
    };
    int wrongA = 0, wrongC = 0;
    // One thread holds Shift and the other does not, so state leaking between them would show as
    // 'a' or 'C'.
    std::thread a(typist, kScanA, kLShift, 'A', &wrongA);
    std::thread c(typist, kScanC, 0, 'c', &wrongC);
    // Both joins come before the counters are read, which makes the plain ints safe to read here.
    a.join();
    c.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongC, 0);
}

// The layout's data: the accent table and the strings the keys rely on.
TEST(KeyboardLayoutTables, DefaultLayoutData) {
    // Counts the accents whose result lies in 0xc0 to 0xff, where Latin-1 keeps its accented
    // letters; an entry lost from that range changes the total.
    int latin1Results = 0;
    for (const KeyboardAccent& a : g_DefaultAccents)
        latin1Results += a.result >= 0xc0;
    EXPECT_EQ(latin1Results, 68);
    EXPECT_STREQ(g_DefaultFuncStrings[26], "\x1b[M");
    EXPECT_STREQ(g_DefaultFuncStrings[29], "\x1b[P");
    // A function key without text has a null entry, not an empty string, so users of the table
    // must check for it.
    EXPECT_EQ(g_DefaultFuncStrings[27], nullptr);
    for (int combo : {0, 1, 2, 4, 5, 8, 12})
        EXPECT_NE(g_DefaultKeymaps[combo], nullptr) << combo;
    // A modifier combination without a map is null too. Index 255 must be readable, so the table
    // has at least 256 entries.
    for (int combo : {3, 6, 7, 9, 10, 11, 13, 255})
        EXPECT_EQ(g_DefaultKeymaps[combo], nullptr) << combo;
}

}  // namespace
