// The soft keyboard in its own thread, typing into a plain test control on a
// main window of another GUI thread.
#include "soft_keyboard.h"
#include "toolkit/composite/soft_keyboard_internal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "edit.h"
#include "font.h"
#include "support/gui_window_support.h"
#include "support/window_thread.h"
#include "toolkit/window/startup_steps.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::mutex s_Lock;
std::condition_variable s_HeardMore;  // told when s_Heard grows
std::vector<Heard> s_Heard;
LRESULT s_QueryAnswer = 1;

// A control that takes text: it records what reaches it.
LRESULT TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_IME_QUERYINPUT:
            return s_QueryAnswer;
        case MSG_INPUTCHAR:
        case MSG_KEYDOWN:
        case 303: {  // the dialog code the keyboard sets
            std::lock_guard<std::mutex> lock(s_Lock);
            s_Heard.push_back({message, wParam, lParam});
            s_HeardMore.notify_all();
            return 0;
        }
        default:
            return DefaultControlProc(hwnd, message, wParam, lParam);
    }
}

class SoftKeyboardTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        WindowClassInfo info{"imetarget", 0, 0, 0, 0, 0, TargetProc, 0};
        ASSERT_TRUE(RegisterWindowClass(&info));
    }

    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "ime host";
        info.MainWindowProc = PlainProc;
        info.lx = 100, info.ty = 100, info.rx = 700, info.by = 500;
        host_ = std::make_unique<MainWindowThread>(info, [](HWND main, HWND* made) {
            made[0] = mg_CreateWindowEx("imetarget", "", STYLE_VISIBLE, 0, 1, 10, 10, 200, 30, main, 0);
        });
        target_ = host_->made_[0];
        ASSERT_NE(target_, HWND_INVALID);
        ime_ = StartSoftKeyboardThread();
        ASSERT_NE(ime_, HWND_INVALID);
        Clear();
    }
    void TearDown() override {
        StopSoftKeyboardThread();
        EXPECT_EQ(g_ImeWindow, 0u);
        host_.reset();
    }

    static void Clear() {
        std::lock_guard<std::mutex> lock(s_Lock);
        s_Heard.clear();
    }
    // What the target heard once count messages arrived (or two seconds passed).
    static std::vector<Heard> Wait(size_t count) {
        std::unique_lock<std::mutex> lock(s_Lock);
        s_HeardMore.wait_for(lock, std::chrono::seconds(2), [&] { return s_Heard.size() >= count; });
        return s_Heard;
    }
    static std::vector<Heard> Chars() {
        std::vector<Heard> out;
        std::lock_guard<std::mutex> lock(s_Lock);
        for (const Heard& h : s_Heard)
            if (h.message == MSG_INPUTCHAR) out.push_back(h);
        return out;
    }

    // Posted: the target comes after those the desktop notified at registration.
    void Settle() {
        mg_PostMessage(ime_, MSG_IME_SETTARGET, target_, 0);
        Sync();
    }
    void Open() {
        Settle();
        ASSERT_EQ(SetIMEStatus(1, 1), 0);
        Sync();
        ASSERT_EQ(GetIMEStatus(6), 1);
        Wait(1);  // the dialog code
    }
    // The keyboard's thread has handled everything queued before this: a
    // marker character posted behind it reaches the target.
    void Sync() {
        constexpr WPARAM kMarker = 0x7FFFFFF0;
        mg_PostMessage(ime_, MSG_INPUTCHAR, kMarker, 0);
        auto marker = [] {
            return std::find_if(s_Heard.begin(), s_Heard.end(), [](const Heard& h) {
                return h.message == MSG_INPUTCHAR && h.wParam == kMarker;
            });
        };
        std::unique_lock<std::mutex> lock(s_Lock);
        if (s_HeardMore.wait_for(lock, std::chrono::seconds(2), [&] { return marker() != s_Heard.end(); }))
            s_Heard.erase(marker());
        else
            ADD_FAILURE() << "the keyboard did not catch up";
    }
    void Click(int x, int y) {
        const LPARAM pt = static_cast<LPARAM>(y << 16 | x);
        mg_SendMessage(ime_, MSG_LBUTTONDOWN, 1, pt);
        mg_SendMessage(ime_, MSG_LBUTTONUP, 0, pt);
    }
    // The centre of the first key with that code on the current keyboard.
    void ClickKey(int code) {
        const SoftKeyboard* kbd = g_SoftKeyboards[GetIMEStatus(7)];
        for (int i = 0; i < kbd->keyWin->count; ++i) {
            const Rect& rc = kbd->keyWin->keys[i].rc;
            if (kbd->keyWin->keys[i].code == code)
                return Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        }
        ADD_FAILURE() << "no key " << code;
    }
    void ClickChar(char c) {
        const SoftKeyboard* kbd = g_SoftKeyboards[GetIMEStatus(7)];
        for (int i = 0; i < kbd->keyWin->count; ++i) {
            const Rect& rc = kbd->keyWin->keys[i].rc;
            if (kbd->keyWin->keys[i].ch == c) return Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        }
        ADD_FAILURE() << "no key " << c;
    }

    std::unique_ptr<MainWindowThread> host_;
    HWND target_ = HWND_INVALID;
    HWND ime_ = HWND_INVALID;
};

TEST_F(SoftKeyboardTest, RegistersHiddenAndAnswersStatus) {
    EXPECT_EQ(g_ImeWindow, ime_);
    EXPECT_FALSE(mg_IsWindowVisible(ime_));
    Rect rc{};
    mg_GetWindowRect(ime_, &rc);
    EXPECT_EQ(rc.left, (1920 - 304) / 2);
    EXPECT_EQ(rc.bottom - rc.top, 180);
    struct {
        int item, value;
    } const cases[] = {{3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};
    for (const auto& c : cases) EXPECT_EQ(mg_SendMessage(ime_, MSG_DESKTOP_IME_STATUS, c.item, 0), c.value) << c.item;
    EXPECT_EQ(mg_SendMessage(ime_, MSG_IME_SETTARGET, ime_, 0), 0);  // never its own target
    EXPECT_NE(mg_SendMessage(ime_, MSG_IME_GETTARGET, 0, 0), static_cast<LRESULT>(ime_));
}

// The images are read when the keyboard is shown, not as its window is
// made, every keyboard draws from the one decoded copy of each, and they
// are freed as it hides, leaving no record pointing at freed pixels.
TEST_F(SoftKeyboardTest, ImagesAreReadWhileShownAndShared) {
    Settle();
    EXPECT_EQ(SoftKbdImage(SKI_EN_BKG), nullptr);
    const int backgrounds[SKB_COUNT] = {SKI_EN_BKG, SKI_NUM_BKG, SKI_PUNCT_BKG, SKI_PINYIN_BKG};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Open();
        for (int k = 0; k < SKB_COUNT; ++k) {
            SCOPED_TRACE(k);
            const SoftKeyboard* kbd = g_SoftKeyboards[k];
            const Bitmap* bkg = SoftKbdImage(backgrounds[k]);
            ASSERT_NE(bkg, nullptr);
            EXPECT_EQ(kbd->background->bmBits, bkg->bmBits);
            EXPECT_EQ(kbd->background->bmWidth, 304);
            ASSERT_NE(SoftKbdImage(SKI_CHAR_MASK), nullptr);
            EXPECT_EQ(kbd->keyWin->images[0].bmBits, SoftKbdImage(SKI_CHAR_MASK)->bmBits);
            EXPECT_EQ(kbd->keyWin->images[1].bmBits, SoftKbdImage(SKI_FUNC_MASK)->bmBits);
        }
        const SoftKbdViewWindow* view = g_SoftKeyboards[SKB_PINYIN]->view;
        ASSERT_NE(SoftKbdImage(SKI_RIGHT_DISABLE), nullptr);
        EXPECT_EQ(view->arrows[3].bmBits, SoftKbdImage(SKI_RIGHT_DISABLE)->bmBits);

        ASSERT_EQ(SetIMEStatus(1, 0), 0);
        Sync();
        EXPECT_FALSE(mg_IsWindowVisible(ime_));
        EXPECT_EQ(SoftKbdImage(SKI_EN_BKG), nullptr);
        for (const SoftKeyboard* kbd : g_SoftKeyboards) {
            EXPECT_EQ(kbd->background->bmBits, nullptr);
            EXPECT_EQ(kbd->keyWin->images[0].bmBits, nullptr);
        }
        EXPECT_EQ(view->arrows[3].bmBits, nullptr);
    }
}

TEST_F(SoftKeyboardTest, TypesLettersCapsAndKeys) {
    Open();
    auto heard = Wait(1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].message, 303u);
    EXPECT_EQ(heard[0].lParam, 157);
    Clear();
    ClickChar('q');
    ClickKey(SKEY_SHIFT);
    EXPECT_EQ(GetIMEStatus(8), 1);
    ClickChar('q');
    ClickChar('1');
    ClickKey(SKEY_SPACE);
    ClickKey(SKEY_PAGEDOWN);
    ClickKey(SKEY_BACKSPACE);
    heard = Wait(6);
    ASSERT_EQ(heard.size(), 6u);
    const Heard want[] = {{MSG_INPUTCHAR, 'q', 0}, {MSG_INPUTCHAR, 'Q', 0}, {MSG_INPUTCHAR, '1', 0},
                          {MSG_INPUTCHAR, ' ', 0}, {MSG_KEYDOWN, 106, 0},  {MSG_INPUTCHAR, 127, 0}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(heard[i].message, want[i].message) << i;
        EXPECT_EQ(heard[i].wParam, want[i].wParam) << i;
    }
    // Characters sent to the keyboard go on to the target unchanged.
    Clear();
    mg_SendMessage(ime_, MSG_INPUTCHAR, 0xA4B8E4, 0);
    heard = Wait(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].wParam, 0xA4B8E4u);
    // Enter hides the keyboard, and the target hears the dialog code 153.
    Clear();
    ClickKey(SKEY_ENTER);
    heard = Wait(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, 303u);
    EXPECT_EQ(heard[0].lParam, 153);
    EXPECT_EQ(GetIMEStatus(6), 0);
    EXPECT_EQ(GetIMEStatus(8), 0);  // hiding resets caps
}

TEST_F(SoftKeyboardTest, PressingOneKeyAndReleasingOnAnotherTypesTheSecond) {
    Open();
    Clear();
    const SoftKeyboard* kbd = g_SoftKeyboards[SKB_ENGLISH];
    const Rect& w = kbd->keyWin->keys[11].rc;  // "w"
    const Rect& e = kbd->keyWin->keys[12].rc;  // "e"
    mg_SendMessage(ime_, MSG_LBUTTONDOWN, 1, (w.top + 5) << 16 | (w.left + 5));
    mg_SendMessage(ime_, MSG_MOUSEMOVE, 1, (e.top + 5) << 16 | (e.left + 5));
    mg_SendMessage(ime_, MSG_LBUTTONUP, 0, (e.top + 5) << 16 | (e.left + 5));
    const auto chars = (Wait(1), Chars());
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('e'));
}

TEST_F(SoftKeyboardTest, SwitchesKeyboards) {
    Open();
    ClickKey(SKEY_TO_NUMBER);
    EXPECT_EQ(GetIMEStatus(7), SKB_NUMBER);
    ClickKey(SKEY_TO_PUNCT);
    EXPECT_EQ(GetIMEStatus(7), SKB_PUNCT);
    ClickKey(SKEY_TEXT_WWW);  // text goes out byte by byte in the device's charset
    auto chars = (Wait(5), Chars());
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('w'));
    EXPECT_EQ(chars[3].wParam, static_cast<WPARAM>('.'));
    ClickKey(SKEY_TO_ENGLISH);
    EXPECT_EQ(GetIMEStatus(7), SKB_ENGLISH);
    // The front-panel switch key: English -> number -> punctuation -> English
    // (the device has no PinYin language).
    const int cycle[] = {SKB_NUMBER, SKB_PUNCT, SKB_ENGLISH};
    for (int want : cycle) {
        mg_SendMessage(ime_, MSG_KEYDOWN, SKEY_SWITCH, 0);
        EXPECT_EQ(GetIMEStatus(7), want);
    }
    // Mode items: 7 picks a keyboard, 3 picks the input mode.
    EXPECT_EQ(SetIMEStatus(7, 1), 0);
    EXPECT_EQ(GetIMEStatus(7), SKB_NUMBER);
    EXPECT_EQ(SetIMEStatus(7, 3), 0);  // not the PinYin language: ignored
    EXPECT_EQ(GetIMEStatus(7), SKB_NUMBER);
    EXPECT_EQ(SetIMEStatus(3, 2), 0);
    EXPECT_EQ(GetIMEStatus(7), SKB_PINYIN);
    EXPECT_EQ(GetIMEStatus(3), SKB_MODE_PINYIN);
    EXPECT_EQ(SetIMEStatus(3, 1), 0);
    EXPECT_EQ(GetIMEStatus(7), SKB_ENGLISH);
}

TEST_F(SoftKeyboardTest, DigitOnlyTargetStaysOnTheNumberKeyboard) {
    IncludeWindowStyle(target_, 0x200);
    Open();
    EXPECT_EQ(SetIMEStatus(7, 1), 0);
    mg_SendMessage(ime_, MSG_KEYDOWN, SKEY_SWITCH, 0);
    EXPECT_EQ(GetIMEStatus(7), SKB_NUMBER);
    ClickKey(SKEY_TO_ENGLISH);
    EXPECT_EQ(GetIMEStatus(7), SKB_NUMBER);
    ExcludeWindowStyle(target_, 0x200);
}

TEST_F(SoftKeyboardTest, FrontPanelNavigationAndEnter) {
    Open();
    EXPECT_EQ(SetIMEStatus(7, 1), 0);
    Clear();
    mg_SendMessage(ime_, MSG_KEYDOWN, 28, 0);  // no focused key: nothing
    mg_SendMessage(ime_, MSG_KEYDOWN, 106, 0);  // right: the first key, "1"
    mg_SendMessage(ime_, MSG_KEYDOWN, 28, 0);
    mg_SendMessage(ime_, MSG_KEYDOWN, 108, 0);  // down: "4"
    mg_SendMessage(ime_, MSG_KEYDOWN, 28, 0);
    // The thread's key translation also turns each Enter into character 13,
    // which the keyboard passes on like any typed character.
    auto chars = (Wait(5), Chars());  // three Enters, two keys
    chars.erase(std::remove_if(chars.begin(), chars.end(), [](const Heard& h) { return h.wParam == 13; }),
                chars.end());
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('1'));
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>('4'));
    Clear();
    ClickKey(SKEY_PAGEUP);  // the number keyboard's 104 moves the cursor left
    auto heard = Wait(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, static_cast<UINT>(MSG_KEYDOWN));
    EXPECT_EQ(heard[0].wParam, 105u);
    mg_SendMessage(ime_, MSG_KEYDOWN, 1, 0);  // Esc hides
    Sync();
    EXPECT_EQ(GetIMEStatus(6), 0);
}

TEST_F(SoftKeyboardTest, FollowsTheTargetOnShow) {
    Settle();
    EXPECT_EQ(SetIMEStatus(2, 1), 0);
    struct {
        Rect target;
        int left, top;
    } const cases[] = {
        {{100, 100, 300, 130}, 100, 132},
        {{100, 950, 300, 980}, 100, 950 - 182},      // no room below: above it
        {{1800, 100, 1900, 130}, 1920 - 304, 132},   // ends at the right edge
    };
    for (const auto& c : cases) {
        ImeTargetInfo info{};
        info.kind = 1;
        info.rcTarget = c.target;
        ASSERT_EQ(SetIMETargetInfo(&info), 0);
        mg_SendMessage(ime_, MSG_IME_SETTARGET, target_, 0);
        mg_SendMessage(ime_, MSG_IME_SHOW, 1, 0);
        Rect rc{};
        mg_GetWindowRect(ime_, &rc);
        EXPECT_EQ(rc.left, c.left);
        EXPECT_EQ(rc.top, c.top);
        EXPECT_EQ(g_InputBusy.load(), 1u);  // pages must not flip under the keyboard
    }
    // Shown already and not forced: nothing moves.
    ImeTargetInfo info{};
    info.rcTarget = {400, 400, 500, 430};
    ASSERT_EQ(SetIMETargetInfo(&info), 0);
    mg_SendMessage(ime_, MSG_IME_SHOW, 0, 0);
    Rect rc{};
    mg_GetWindowRect(ime_, &rc);
    EXPECT_EQ(rc.left, 1920 - 304);
    mg_SendMessage(ime_, MSG_IME_CLOSE, 0, 0);
    EXPECT_EQ(g_InputBusy.load(), 0u);
    HideImeWindowKeepTarget();
    EXPECT_EQ(g_InputBusy.load(), 1u);
    HideImeWindow();
    EXPECT_EQ(g_InputBusy.load(), 0u);
    EXPECT_EQ(SetIMEStatus(2, 0), 0);
}

TEST_F(SoftKeyboardTest, OpensNextToTheControlThatAskedForIt) {
    // The whole path: the control asks for the keyboard, the desktop records
    // its client rectangle on the screen, and the keyboard, 304 x 180, follows
    // it: below a plain control, on the side an edit names.
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.spCaption = "edits";
    info.MainWindowProc = PlainProc;
    info.lx = 500, info.ty = 300, info.rx = 1100, info.by = 700;
    MainWindowThread edits(info, [](HWND main, HWND* made) {
        made[0] = mg_CreateWindowEx("sledit", "", STYLE_VISIBLE, 0, 1, 20, 40, 240, 40, main, 0);
        made[1] = mg_CreateWindowEx("sledit", "", STYLE_VISIBLE, 0, 2, 20, 200, 240, 40, main, 0);
    });
    ASSERT_NE(edits.made_[0], HWND_INVALID);
    ASSERT_NE(edits.made_[1], HWND_INVALID);
    mg_SendMessage(edits.made_[0], SLEDIT_SETIMESIDE, 4, 0);
    mg_SendMessage(edits.made_[1], SLEDIT_SETIMESIDE, 2, 0);
    Settle();
    EXPECT_EQ(SetIMEStatus(2, 1), 0);
    struct Case {
        const char* what;
        HWND control;
        int side;  // 0 below, 2 above, 4 right
    } const cases[] = {
        {"plain control", target_, 0},
        {"edit keyboard on the right", edits.made_[0], 4},
        {"edit keyboard above", edits.made_[1], 2},
    };
    for (const Case& c : cases) {
        mg_SendMessage(c.control, MSG_IMETARGET, 0, 1);
        for (int i = 0; i < 2000 && GetIMEStatus(6) != 1; ++i) usleep(1000);
        ASSERT_EQ(GetIMEStatus(6), 1) << c.what;
        // The status may be answered while the keyboard is still moving; a
        // send of this thread waits until it has moved.
        mg_SendMessage(ime_, MSG_IME_GETTARGET, 0, 0);
        Rect client{}, rc{};
        mg_GetClientRect(c.control, &client);
        int left = 0, top = 0, right = client.right, bottom = client.bottom;
        mg_ClientToScreen(c.control, &left, &top);
        mg_ClientToScreen(c.control, &right, &bottom);
        mg_GetWindowRect(ime_, &rc);
        EXPECT_EQ(rc.right - rc.left, 304) << c.what;
        EXPECT_EQ(rc.bottom - rc.top, 180) << c.what;
        const int x = c.side == 4 ? right + 2 : left;
        const int y = c.side == 2 ? top - 180 - 2 : c.side == 4 ? top : bottom + 2;
        EXPECT_EQ(rc.left, x) << c.what;
        EXPECT_EQ(rc.top, y) << c.what;
        mg_SendMessage(ime_, MSG_IME_CLOSE, 0, 0);
    }
    EXPECT_EQ(SetIMEStatus(2, 0), 0);
}

// PinYin typing needs the input-method language; the tables are loaded here
// as the keyboard would load them on such a device.
TEST_F(SoftKeyboardTest, PinYinCandidatesGoOutAsText) {
    Open();
    EXPECT_EQ(SetIMEStatus(3, 2), 0);
    ASSERT_EQ(GetIMEStatus(7), SKB_PINYIN);
    testing::internal::CaptureStdout();
    const int loaded = LoadNamedIMETables();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(loaded, 1);
    Clear();
    for (char c : std::string("zhong")) ClickChar(c);
    const SoftKbdViewWindow* view = g_SoftKeyboards[SKB_PINYIN]->view;
    ASSERT_GE(view->count, 2);
    EXPECT_STREQ(view->items[0].text, "\xD6\xD0");
    EXPECT_TRUE(view->flags & SKV_HAS_NEXT);
    EXPECT_STREQ(g_SoftKeyboards[SKB_PINYIN]->stroke->letters, "zhong");
    // Output form 1: the candidate as one UTF-8 character.
    const Rect& item = view->items[0].rc;
    Click((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    auto chars = (Wait(1), Chars());
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 0xADB8E4u);  // U+4E2D, first byte lowest
    EXPECT_EQ(view->count, 0);
    EXPECT_STREQ(g_SoftKeyboards[SKB_PINYIN]->stroke->letters, "");
    // Output form 0: Space sends the first candidate as a two-byte code.
    EXPECT_EQ(SetIMEStatus(4, 0), 0);
    Clear();
    for (char c : std::string("zhong")) ClickChar(c);
    ClickKey(SKEY_PAGEDOWN);
    EXPECT_EQ(view->flags & SKV_HAS_PREV, static_cast<uint32_t>(SKV_HAS_PREV));
    ClickKey(SKEY_PAGEUP);
    EXPECT_EQ(view->flags & SKV_HAS_PREV, 0u);
    ClickKey(SKEY_SPACE);
    chars = (Wait(1), Chars());
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 0xD0D6u);
    // Enter with letters sends the letters, two to a code.
    Clear();
    for (char c : std::string("abc")) ClickChar(c);
    ClickKey(SKEY_ENTER);
    chars = (Wait(2), Chars());
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('b' << 8 | 'a'));
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>('c'));
    EXPECT_EQ(GetIMEStatus(6), 1);  // still shown
    // The 21st letter is ignored; Backspace takes the last one away.
    for (int i = 0; i < 21; ++i) ClickChar('a');
    EXPECT_EQ(strlen(g_SoftKeyboards[SKB_PINYIN]->stroke->letters), 20u);
    ClickKey(SKEY_BACKSPACE);
    EXPECT_EQ(strlen(g_SoftKeyboards[SKB_PINYIN]->stroke->letters), 19u);
}

TEST(SoftKeyboardStart, AKeyboardThatCannotBeBuiltGivesNoWindow) {
    GuiConfigTree tree;
    ASSERT_EQ(tree.Init(), 0);
    LogFont* saved = g_SysLogFont[13];
    g_SysLogFont[13] = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(StartSoftKeyboardThread(), HWND_INVALID);
    const std::string printed = testing::internal::GetCapturedStdout();
    g_SysLogFont[13] = saved;
    EXPECT_NE(printed.find("create logfont for view window error.\n"), std::string::npos);
    EXPECT_NE(printed.find("Soft Key Window init failed\n"), std::string::npos);
    EXPECT_EQ(g_ImeWindow, 0u);  // the registration was withdrawn
    TerminateGUI(0);
}

}  // namespace
