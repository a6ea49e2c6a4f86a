#include "host_fixture_helper.h"
#include "host_tools.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

bool ReadPng(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

std::string TempPath(const char* name) {
    return "/tmp/nvr_platform_" + std::to_string(getpid()) + "_" + name;
}

// A 32-bpp top-down DIB section of w x h filled with colour, in a memory DC.
struct MemoryPicture {
    HDC dc = 0;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint32_t* bits = nullptr;
    MemoryPicture(int w, int h, uint32_t colour) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        for (int i = 0; i < w * h; ++i) bits[i] = colour;
        dc = CreateCompatibleDC(0);
        previous = SelectObject(dc, bitmap);
    }
    ~MemoryPicture() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// Copies w x h of a memory picture to the window at (x, y) from this thread.
void BlitToWindow(HWND hwnd, const MemoryPicture& from, int x, int y, int w, int h) {
    HDC window = GetDC(hwnd);
    EXPECT_TRUE(BitBlt(window, x, y, w, h, from.dc, 0, 0, SRCCOPY));
    ReleaseDC(hwnd, window);
}

class HostWindowTest : public HostFixture {};

TEST_F(HostWindowTest, CreatesPaintsAndClosesLikeTheHostWindow) {
    StartHost();
    RECT client;
    ASSERT_TRUE(GetClientRect(hwnd_, &client));
    EXPECT_EQ(client.right, 1920);
    EXPECT_EQ(client.bottom, 1080);
    ASSERT_TRUE(WaitForMessage(WM_PAINT));
    EXPECT_EQ(firstPaint_.right, 1920);
    EXPECT_EQ(firstPaint_.bottom, 1080);

    ASSERT_TRUE(PostMessageW(hwnd_, 0x8001, 7, -9));
    ASSERT_TRUE(WaitForMessage(0x8001));
    auto posted = Messages(0x8001, 0x8001);
    EXPECT_EQ(posted[0].wParam, 7u);
    EXPECT_EQ(posted[0].lParam, -9);

    StopHost();
    auto life = Messages(WM_CREATE, WM_CLOSE);
    ASSERT_GE(life.size(), 3u);
    EXPECT_EQ(life.front().message, UINT(WM_CREATE));
    EXPECT_EQ(life[life.size() - 2].message, UINT(WM_CLOSE));
    EXPECT_EQ(life.back().message, UINT(WM_DESTROY));
    EXPECT_FALSE(GetClientRect(hwnd_, &client));  // gone
}

TEST_F(HostWindowTest, HostSizeVariableAsksForASmallerClient) {
    const struct {
        const char* value;
        LONG width, height;
    } cases[] = {{"640x360", 640, 360}, {"4x4", 4, 4},           {"abc", 1920, 1080},
                 {"4000x100", 1920, 1080}, {"1x1", 1920, 1080}, {"3x3", 1920, 1080},
                 {"1x100", 1920, 1080},   {"100x2", 1920, 1080}, {"0x0", 1920, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setenv("NVR_HOST_SIZE", c.value, 1);
        StartHost();
        RECT client;
        ASSERT_TRUE(GetClientRect(hwnd_, &client));
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
        StopHost();
    }
    unsetenv("NVR_HOST_SIZE");
}

TEST_F(HostWindowTest, KeysCarryTheSetOneScanCode) {
    StartHost();
    ASSERT_TRUE(HostPlayInputScriptText("key Escape\nkey Left\nkeydown a\nkeyup a\n", "keys"));
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 3));
    auto keys = Messages(WM_KEYDOWN, WM_KEYUP);
    const struct {
        UINT message;
        WPARAM vk;
        int scan;
        bool extended;
    } expected[] = {{WM_KEYDOWN, 0x1B, 1, false},  {WM_KEYUP, 0x1B, 1, false},
                    {WM_KEYDOWN, 0x25, 75, true},  {WM_KEYUP, 0x25, 75, true},
                    {WM_KEYDOWN, 'A', 0x1E, false}, {WM_KEYUP, 'A', 0x1E, false}};
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& k = keys[i];
        EXPECT_EQ(k.message, expected[i].message);
        EXPECT_EQ(k.wParam, expected[i].vk);
        EXPECT_EQ(k.lParam & 0xFFFF, 1);
        EXPECT_EQ((k.lParam >> 16) & 0xFF, expected[i].scan);
        EXPECT_EQ(((k.lParam >> 24) & 1) != 0, expected[i].extended);
        // Released keys carry the previous-state and transition bits.
        EXPECT_EQ((k.lParam >> 30) & 3, k.message == WM_KEYUP ? 3 : 0);
    }
}

// Host input is on its way from the moment the system has it until the
// window procedure does, and a script's typed key until its release is
// pushed: a release behind a press the host thread is still busy with
// counts, so that the toolkit never takes the delay for a key held long
// enough to repeat.
TEST_F(HostWindowTest, ATapsReleaseIsOnItsWayUntilTheWindowHasIt) {
    std::atomic<bool> letGo{false};
    after_ = [&](UINT message) {
        while (message == WM_KEYDOWN && !letGo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // However the test ends, the host thread is let go and gone before
    // letGo is.
    struct AtEnd {
        std::function<void()> run;
        ~AtEnd() { run(); }
    } release{[&] {
        letGo = true;
        StopHost();
        after_ = nullptr;
    }};
    StartHost();
    EXPECT_FALSE(HostInputPending());
    ASSERT_TRUE(HostPlayInputScriptText("key a\n", "tap"));
    ASSERT_TRUE(WaitForMessage(WM_KEYDOWN));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!HostInputPending() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(HostInputPending()) << "the release behind the press the host is busy with";
    letGo = true;
    ASSERT_TRUE(WaitForMessage(WM_KEYUP));
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HostInputPending() && std::chrono::steady_clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(HostInputPending()) << "nothing left on its way";
}

// Only input is on its way: the host thread taking any other event, or
// finding none, is not, however long a loaded machine keeps it at that.
TEST_F(HostWindowTest, OtherEventsTheHostTakesAreNoInputOnItsWay) {
    StartHost();
    const Uint32 type = SDL_RegisterEvents(1);
    ASSERT_NE(type, Uint32(-1));
    for (int i = 0; i < 20000; ++i) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    ASSERT_TRUE(PostMessageW(hwnd_, 0x8007, 0, 0));  // wakes the host thread, which takes them all
    int onItsWay = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0 && std::chrono::steady_clock::now() < until)
        onItsWay += HostInputPending();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type), 0);
    EXPECT_EQ(onItsWay, 0);
}

// A character typed with Shift, and a chord: the held keys go down first
// and up last, through the same road as the PC's keys.
TEST_F(HostWindowTest, ShiftedCharactersAndChordsHoldTheirKeys) {
    StartHost();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPlayInputScriptText("key @\nkey Ctrl+a\nkey ctrl + shift + End\nkey Keypad +\nkey Hyper+a\n"
                                        "key Ctrl+\n",
                                        "chords"));
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 8));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("chords:5: unknown key 'Hyper+a'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("chords:6: unknown key 'Ctrl+'"), std::string::npos) << errors;
    auto keys = Messages(WM_KEYDOWN, WM_KEYUP);
    const struct {
        UINT message;
        WPARAM vk;
    } expected[] = {{WM_KEYDOWN, 0x10}, {WM_KEYDOWN, '2'}, {WM_KEYUP, '2'}, {WM_KEYUP, 0x10},
                    {WM_KEYDOWN, 0x11}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYUP, 0x11},
                    {WM_KEYDOWN, 0x11}, {WM_KEYDOWN, 0x10}, {WM_KEYDOWN, 0x23}, {WM_KEYUP, 0x23},
                    {WM_KEYUP, 0x10},   {WM_KEYUP, 0x11},   {WM_KEYDOWN, 0x6B}, {WM_KEYUP, 0x6B}};
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[i].message, expected[i].message);
        EXPECT_EQ(keys[i].wParam, expected[i].vk);
    }
}

TEST_F(HostWindowTest, ButtonsWheelAndCursor) {
    StartHost();
    ASSERT_TRUE(HostPlayInputScriptText("move 100 200\n"
                                        "down left\ndown right\nup right\nup left\n"
                                        "click 7 8\n"
                                        "move 5000 10\n"
                                        "wheel -1\nwheel 2\n",
                                        "mouse"));
    ASSERT_TRUE(WaitForMessage(WM_MOUSEWHEEL, 3));
    auto buttons = Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK);
    const struct {
        UINT message;
        WPARAM keys;
        LPARAM point;
    } expected[] = {{WM_LBUTTONDOWN, MK_LBUTTON, 200 << 16 | 100},
                    {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 200 << 16 | 100},
                    {WM_RBUTTONUP, MK_LBUTTON, 200 << 16 | 100},
                    {WM_LBUTTONUP, 0, 200 << 16 | 100},
                    {WM_LBUTTONDOWN, MK_LBUTTON, 8 << 16 | 7},
                    {WM_LBUTTONUP, 0, 8 << 16 | 7}};
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i].message, expected[i].message);
        EXPECT_EQ(buttons[i].wParam, expected[i].keys);
        EXPECT_EQ(buttons[i].lParam, expected[i].point);
    }
    // A move outside the client moves the cursor but sends nothing.
    for (const Recorded& m : Messages(WM_MOUSEMOVE, WM_MOUSEMOVE))
        EXPECT_NE(m.lParam & 0xFFFF, 5000);
    POINT pt;
    ASSERT_TRUE(GetCursorPos(&pt));
    ASSERT_TRUE(ScreenToClient(hwnd_, &pt));
    EXPECT_EQ(pt.x, 5000);
    EXPECT_EQ(pt.y, 10);

    auto wheel = Messages(WM_MOUSEWHEEL, WM_MOUSEWHEEL);
    const int deltas[] = {-120, 120, 120};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(int16_t(wheel[i].wParam >> 16), deltas[i]);
}

TEST_F(HostWindowTest, QuitClosesTheWindowAsAUserWould) {
    StartHost();
    ASSERT_TRUE(HostPlayInputScriptText("quit\n", "quit"));
    ASSERT_TRUE(WaitForMessage(WM_DESTROY));
    std::vector<Recorded> life;
    for (const Recorded& m : Messages(WM_DESTROY, WM_CLOSE))
        if (m.message != WM_PAINT) life.push_back(m);
    ASSERT_EQ(life.size(), 2u);
    EXPECT_EQ(life[0].message, UINT(WM_CLOSE));
    EXPECT_EQ(life[1].message, UINT(WM_DESTROY));
}

TEST_F(HostWindowTest, BadScriptLinesAreReportedAndSkipped) {
    StartHost();
    std::string shot = TempPath("script_shot.png");
    // Line 7: escapes and control bytes on a line too long to echo whole.
    const std::string noise = "\x1b[31m\x07" + std::string(3000, 'x');
    std::string script = "jump 3\n\nshot " + shot + "\nwait -5\nkey NoSuchKey\nkey Escape\n" + noise +
                         "\nwait 5 until dawn\nwait 5 until pixel 1 2 red\nwait 5 until window\nwait 5 until no window\n" +
                         "wait abc\nwheel x\nclick 5 1e3\nwait 99999999999999999999\n";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPlayInputScriptText(script.c_str(), "bad.txt"));
    std::string errors = testing::internal::GetCapturedStderr();
    for (int line : {1, 4, 5, 7, 8, 9, 10, 11})
        EXPECT_NE(errors.find("bad.txt:" + std::to_string(line) + ":"), std::string::npos) << line << errors;
    // What is no number is told as such; a number is out of range however
    // long it is written.
    for (const char* said : {"bad.txt:4: number out of range 0..3600000", "bad.txt:12: 'abc' is not a number",
                             "bad.txt:13: 'x' is not a number", "bad.txt:14: '1e3' is not a number",
                             "bad.txt:15: number out of range 0..3600000"})
        EXPECT_NE(errors.find(said), std::string::npos) << said << "\n" << errors;
    EXPECT_EQ(errors.find("bad.txt:6:"), std::string::npos) << errors;
    EXPECT_LT(errors.size(), 2000u);
    EXPECT_EQ(errors.find_first_of("\x1b\x07"), std::string::npos);
    EXPECT_NE(errors.find("\\x1B[31m\\x07xxx"), std::string::npos) << errors;
    EXPECT_NE(errors.find("control byte \\x1B at column 1"), std::string::npos) << errors;
    EXPECT_NE(errors.find("(3006 bytes)"), std::string::npos) << errors;
    ASSERT_TRUE(WaitForMessage(WM_KEYUP));
    Picture picture;
    ASSERT_TRUE(ReadPng(shot, picture));
    EXPECT_EQ(picture.width, 1920);
    EXPECT_EQ(picture.height, 1080);
    std::remove(shot.c_str());
}

// A script saved with a UTF-8 byte-order mark plays its first line.
TEST_F(HostWindowTest, AByteOrderMarkIsTheStartOfTheScript) {
    StartHost();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPlayInputScriptText("\xEF\xBB\xBFkey Escape\nkey Left\n", "bom.txt"));
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 2));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("bom.txt:"), std::string::npos) << errors;
    const auto keys = Messages(WM_KEYDOWN, WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wParam, 0x1Bu);
}

// A line over the line limit refuses the whole script, naming the line.
TEST_F(HostWindowTest, ALineOverTheLimitRefusesTheScript) {
    StartHost();
    const std::string script = "key Escape\n# " + std::string(4095, 'x') + "\nkey Left\n";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(HostPlayInputScriptText(script.c_str(), "long.txt"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("long.txt:2: a line of 4097 bytes, over the limit of 4096: script refused"),
              std::string::npos)
        << errors;
    const std::string atLimit = "key Escape\n# " + std::string(4094, 'x') + "\n";
    EXPECT_TRUE(HostPlayInputScriptText(atLimit.c_str(), "limit.txt"));
    HostStopInputScript();
}

// A script that names a directory, a FIFO or nothing readable is refused
// with why, without waiting for a writer.
TEST_F(HostWindowTest, ScriptFilesThatCannotBeReadAreRefused) {
    const std::string dir = TempPath("script_dir");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string fifo = TempPath("script_fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {{dir, "a directory, not a regular file"},
                 {fifo, "a FIFO, not a regular file"},
                 {TempPath("no_such_script"), "No such file or directory"}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(HostPlayInputScript(c.path.c_str()));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.path + ": cannot read the input script (" + c.why + ")"), std::string::npos) << errors;
    }
    rmdir(dir.c_str());
    unlink(fifo.c_str());
}

// "wait MS until ..." holds the script until the condition is met, and goes
// on with a line on stderr when it is not met in time.
TEST_F(HostWindowTest, ScriptWaitsUntilAWindowOrAPixel) {
    StartHost();
    ASSERT_TRUE(HostPlayInputScriptText("wait 60000 until window Waited For\nkey Escape\n"
                                        "wait 60000 until pixel 10 20 FF0000\nkey Left\n"
                                        "wait 60000 until no window Waited For\nkey Right\n",
                                        "until"));
    const auto keys = [this] { return Messages(WM_KEYDOWN, WM_KEYDOWN).size(); };
    EXPECT_EQ(keys(), 0u);
    HostNoteWindow(7, "Waited For");
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 1));
    EXPECT_EQ(keys(), 1u);  // held by the pixel
    MemoryPicture red(4, 4, 0xFF0000);
    BlitToWindow(hwnd_, red, 10, 20, 4, 4);
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 2));
    EXPECT_EQ(keys(), 2u);  // held while the window is there
    HostForgetWindow(7);
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 3));
    HostStopInputScript();  // it may still be in its last pause

    HostNoteWindow(8, "Stays");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPlayInputScriptText("wait 20 until window Waited For\nwait 20 until pixel 0 0 123456\n"
                                        "wait 20 until no window Stays\nkey Up\n",
                                        "late"));
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 4));
    const std::string errors = testing::internal::GetCapturedStderr();
    HostForgetWindow(8);
    EXPECT_NE(errors.find("no window \"Waited For\" within 20 ms"), std::string::npos) << errors;
    EXPECT_NE(errors.find("pixel 0,0 not 123456 within 20 ms"), std::string::npos) << errors;
    EXPECT_NE(errors.find("window \"Stays\" still there after 20 ms"), std::string::npos) << errors;
}

// A screen twice the client's size: script positions are on it, halved for
// the window, and a pixel wait asks the screen, not the scaled picture.
std::atomic<bool> g_screenRed{false};
bool HalfScreenPixel(int x, int y, uint32_t* rgb) {
    *rgb = g_screenRed && x == 31 && y == 41 ? 0xFF0000 : 0;
    return true;
}

TEST_F(HostWindowTest, ScriptPositionsAddressTheScreenTheToolkitDraws) {
    StartHost();
    RECT client{};
    ASSERT_TRUE(GetClientRect(hwnd_, &client));
    HostSetScriptScreen(2 * client.right, 2 * client.bottom, HalfScreenPixel);
    MemoryPicture red(48, 48, 0xFF0000);  // red wherever the picture would be read
    BlitToWindow(hwnd_, red, 0, 0, 48, 48);
    ASSERT_TRUE(HostPlayInputScriptText("click 200 101\nwait 60000 until pixel 31 41 FF0000\nkey Left\n", "screen"));
    ASSERT_TRUE(WaitForMessage(WM_LBUTTONUP, 1));
    auto down = Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].lParam, 50 << 16 | 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Messages(WM_KEYDOWN, WM_KEYDOWN).size(), 0u);  // the picture's red does not count
    g_screenRed = true;
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 1));
    HostStopInputScript();
    HostSetScriptScreen(0, 0, nullptr);
    g_screenRed = false;
}

// A hint whose timer comes while the screen settles for a picture: the
// settling calls for it, and it takes the hint away unless the script holds
// the timers; held, it comes when they are let go.
std::mutex g_hintMutex;
bool g_hintHeld = false, g_hintDue = false, g_hintGone = false;  // guarded by g_hintMutex
HWND g_hintWindow = 0;
void HintGoes() {  // g_hintMutex held
    MemoryPicture black(4, 4, 0x000000);
    BlitToWindow(g_hintWindow, black, 10, 20, 4, 4);
    g_hintGone = true;
    g_hintDue = false;
}
void HoldHintTimer(bool hold) {
    std::lock_guard<std::mutex> lock(g_hintMutex);
    g_hintHeld = hold;
    if (!hold && g_hintDue && !g_hintGone) HintGoes();
}
bool SettlesPastTheHintsTime(int) {
    std::lock_guard<std::mutex> lock(g_hintMutex);
    if (!g_hintGone) {
        if (g_hintHeld)
            g_hintDue = true;
        else
            HintGoes();
    }
    return true;
}

TEST_F(HostWindowTest, APictureAfterAWaitShowsWhatATimerTakesAwayMeanwhile) {
    StartHost();
    g_hintWindow = hwnd_;
    // The hooks go with the test, whatever stops it.
    struct Hooks {
        Hooks() {
            {
                std::lock_guard<std::mutex> lock(g_hintMutex);
                g_hintHeld = g_hintDue = g_hintGone = false;
            }
            HostSetScriptTimerHold(HoldHintTimer);
            HostSetScriptSettled(SettlesPastTheHintsTime);
        }
        ~Hooks() {
            HostStopInputScript();
            HostSetScriptSettled(nullptr);
            HostSetScriptTimerHold(nullptr);
        }
    } hooks;
    const std::string shot = TempPath("held_hint.png");
    ASSERT_TRUE(HostPlayInputScriptText(("wait 60000 until pixel 10 20 FF0000\nshot " + shot +
                                         "\nwait 60000 until pixel 10 20 000000\nkey Left\n")
                                            .c_str(),
                                        "held"));
    MemoryPicture red(4, 4, 0xFF0000);
    BlitToWindow(hwnd_, red, 10, 20, 4, 4);
    // The key comes once the hint is gone: its timer came when let go.
    ASSERT_TRUE(WaitForMessage(WM_KEYUP, 1));
    Picture picture;
    ASSERT_TRUE(ReadPng(shot, picture));
    unlink(shot.c_str());
    EXPECT_EQ(picture.At(11, 21), 0xFF0000u) << "the hint, in the picture";
    std::lock_guard<std::mutex> lock(g_hintMutex);
    EXPECT_FALSE(g_hintHeld) << "the timers let go after the picture";
}

TEST_F(HostWindowTest, BitBltFromOtherThreadsReachesThePicture) {
    StartHost();
    MemoryPicture red(64, 32, 0xFF0000), blue(16, 16, 0x0000FF);
    // Two drawing threads at once; the copies read at most their source.
    std::thread other([&] {
        for (int i = 0; i < 20; ++i) BlitToWindow(hwnd_, blue, 500, 400, 16, 16);
    });
    for (int i = 0; i < 20; ++i) BlitToWindow(hwnd_, red, 10, 20, 300, 300);
    other.join();
    EXPECT_TRUE(HostWaitShown(10000));
    std::string path = TempPath("blit.png");
    ASSERT_TRUE(HostWriteScreenshot(path.c_str()));
    Picture picture;
    ASSERT_TRUE(ReadPng(path, picture));
    std::remove(path.c_str());
    EXPECT_EQ(picture.At(10, 20), 0xFF0000u);
    EXPECT_EQ(picture.At(73, 51), 0xFF0000u);
    EXPECT_EQ(picture.At(74, 20), 0u);
    EXPECT_EQ(picture.At(10, 52), 0u);
    EXPECT_EQ(picture.At(9, 20), 0u);
    EXPECT_EQ(picture.At(507, 407), 0x0000FFu);
}

BITMAPINFO TopDownInfo(int w, int h, int bpp) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bpp);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The window's picture lent to a DIB section: drawn into straight from
// another thread under the writer's lock while the window shows, saves and
// tests it, and shown by a copy to the same place that copies nothing.
TEST_F(HostWindowTest, LentPictureIsDrawnStraightIntoUnderTheWritersLock) {
    setenv("NVR_HOST_SIZE", "320x200", 1);
    StartHost();
    unsetenv("NVR_HOST_SIZE");
    pthread_mutex_t writeLock = PTHREAD_MUTEX_INITIALIZER;
    void* bits = nullptr;
    // Only the picture's own layout, and one section at a time.
    const BITMAPINFO wrong[] = {TopDownInfo(320, 100, 32), TopDownInfo(320, 200, 16)};
    for (const BITMAPINFO& info : wrong)
        EXPECT_EQ(CreateWindowDIBSection(hwnd_, &info, &bits, &writeLock), nullptr);
    BITMAPINFO bottomUp = TopDownInfo(320, 200, 32);
    bottomUp.bmiHeader.biHeight = 200;
    EXPECT_EQ(CreateWindowDIBSection(hwnd_, &bottomUp, &bits, &writeLock), nullptr);
    const BITMAPINFO info = TopDownInfo(320, 200, 32);
    EXPECT_EQ(CreateWindowDIBSection(hwnd_, &info, &bits, nullptr), nullptr);
    HBITMAP section = CreateWindowDIBSection(hwnd_, &info, &bits, &writeLock);
    ASSERT_NE(section, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(CreateWindowDIBSection(hwnd_, &info, &bits, &writeLock), nullptr);

    // The writer fills the top rows again and again while the window shows
    // them and pictures are taken.
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::thread writer([&] {
        HDC window = GetDC(hwnd_);
        HDC mem = CreateCompatibleDC(0);
        HGDIOBJ old = SelectObject(mem, section);
        for (uint32_t round = 0; !stop; ++round) {
            pthread_mutex_lock(&writeLock);
            for (int i = 0; i < 320 * 10; ++i) pixels[i] = round & 1 ? 0x00FF00 : 0x0000FF;
            // Shown while the lock is held, as the engine shows its drawings.
            EXPECT_TRUE(BitBlt(window, 0, 0, 320, 10, mem, 0, 0, SRCCOPY));
            pthread_mutex_unlock(&writeLock);
            ++rounds;
        }
        SelectObject(mem, old);
        DeleteDC(mem);
        ReleaseDC(hwnd_, window);
    });
    const std::string path = TempPath("lent.png");
    while (rounds == 0) std::this_thread::yield();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(HostWriteScreenshot(path.c_str()));
        Picture picture;
        ASSERT_TRUE(ReadPng(path, picture));
        // Each picture holds one whole fill.
        EXPECT_TRUE(picture.At(0, 0) == 0x00FF00u || picture.At(0, 0) == 0x0000FFu);
        EXPECT_EQ(picture.At(319, 9), picture.At(0, 0));
        EXPECT_EQ(picture.At(0, 10), 0u);
    }
    stop = true;
    writer.join();

    // A copy from elsewhere into the lent picture writes it under the lock.
    MemoryPicture red(8, 8, 0xFF0000);
    BlitToWindow(hwnd_, red, 100, 100, 8, 8);
    EXPECT_EQ(pixels[100 * 320 + 100], 0xFF0000u);
    EXPECT_TRUE(HostPlayInputScriptText("wait 5000 until pixel 107 107 FF0000\n", "lent"));
    EXPECT_TRUE(HostWaitShown(10000));
    ASSERT_TRUE(HostWriteScreenshot(path.c_str()));
    Picture picture;
    ASSERT_TRUE(ReadPng(path, picture));
    std::remove(path.c_str());
    EXPECT_EQ(picture.At(107, 107), 0xFF0000u);
    HostStopInputScript();

    // The pixels outlive the window until the section goes.
    StopHost();
    pixels[320 * 200 - 1] = 0xFFFFFF;
    EXPECT_TRUE(DeleteObject(section));
}

// A picture is written whole or not at all, and one that is not written is
// told with its cause: a missing folder, a name that is not .png, and a
// file that outgrows what the system lets it hold (as on a full disk),
// which leaves the picture that was there before and no part of a file.
TEST_F(HostWindowTest, APictureNotWrittenIsToldWithItsCauseAndLeavesNothing) {
    setenv("NVR_HOST_SIZE", "320x200", 1);
    StartHost();
    unsetenv("NVR_HOST_SIZE");
    // A picture of some 200 kB: past the file size limit below, which the
    // lines said stay well within.
    MemoryPicture noise(320, 200, 0);
    for (uint32_t i = 0; i < 320 * 200; ++i) noise.bits[i] = (i * 2654435761u) >> 8;
    BlitToWindow(hwnd_, noise, 0, 0, 320, 200);
    const std::string dir = TempPath("pictures");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/folder.png").c_str(), 0700), 0);
    const std::string kept = dir + "/kept.png";
    ASSERT_TRUE(HostWriteScreenshot(kept.c_str()));
    struct stat before {};
    ASSERT_EQ(stat(kept.c_str(), &before), 0);
    ASSERT_GT(before.st_size, 0);

    const struct {
        std::string path;
        const char* why;
        rlim_t sizeLimit;  // RLIM_INFINITY: none
    } cases[] = {
        {dir + "/no such folder/shot.png", "No such file or directory", RLIM_INFINITY},
        {dir + "/shot.jpg", "a picture is written as PNG: its name must end in .png", RLIM_INFINITY},
        {dir + "/folder.png", "a directory, not a regular file", RLIM_INFINITY},
        {kept, "File too large", 16384},
    };
    struct sigaction ignore {}, was {};
    ignore.sa_handler = SIG_IGN;  // a write past the limit fails instead of ending the process
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &was), 0);
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rlimit small = limit;
        small.rlim_cur = c.sizeLimit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        testing::internal::CaptureStderr();
        const bool written = HostWriteScreenshot(c.path.c_str());
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_FALSE(written);
        EXPECT_NE(errors.find(c.path + ": cannot write the picture (" + c.why + ")"), std::string::npos) << errors;
    }
    sigaction(SIGXFSZ, &was, nullptr);
    struct stat after {};
    ASSERT_EQ(stat(kept.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size) << "the picture that was there stays";
    Picture picture;
    EXPECT_TRUE(ReadPng(kept, picture));
    EXPECT_FALSE(access((dir + "/shot.jpg").c_str(), F_OK) == 0);
    std::remove(kept.c_str());
    rmdir((dir + "/folder.png").c_str());
    EXPECT_EQ(rmdir(dir.c_str()), 0) << "no part of a picture is left beside it";
}

TEST_F(HostWindowTest, ScreenshotVariableWritesThePictureOnDestroy) {
    std::string path = TempPath("destroy.png");
    setenv("NVR_SCREENSHOT", path.c_str(), 1);
    setenv("NVR_HOST_SIZE", "320x200", 1);
    StartHost();
    MemoryPicture green(8, 8, 0x00FF00);
    BlitToWindow(hwnd_, green, 0, 0, 8, 8);
    StopHost();
    unsetenv("NVR_SCREENSHOT");
    unsetenv("NVR_HOST_SIZE");
    Picture picture;
    ASSERT_TRUE(ReadPng(path, picture));
    std::remove(path.c_str());
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.At(7, 7), 0x00FF00u);
    EXPECT_EQ(picture.At(8, 8), 0u);
}

// A run asked for a picture it could not write does not end as one that
// wrote it: 4 where it would end with 0; another code stays.
TEST_F(HostWindowTest, APictureNotWrittenMakesTheEndCodeFour) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int code : {0, 5}) {
        EXPECT_EXIT(
            {
                setenv("NVR_SCREENSHOT", "/nonexistent-folder/exit.png", 1);
                StartHost();
                ExitProcess(UINT(code));
            },
            testing::ExitedWithCode(code == 0 ? 4 : code), "exit.png: cannot write the picture \\(No such file");
    }
}

TEST_F(HostWindowTest, ExitProcessWritesThePictureAndEndsWithTheCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this body again: it inherits the path.
    const char* inherited = std::getenv("NVR_TEST_EXIT_PICTURE");
    std::string path = inherited ? inherited : TempPath("exit.png");
    setenv("NVR_TEST_EXIT_PICTURE", path.c_str(), 1);
    EXPECT_EXIT(
        {
            setenv("NVR_SCREENSHOT", path.c_str(), 1);
            setenv("NVR_HOST_SIZE", "64x48", 1);
            StartHost();
            MemoryPicture white(4, 4, 0xFFFFFF);
            BlitToWindow(hwnd_, white, 1, 1, 4, 4);
            ExitProcess(3);
        },
        testing::ExitedWithCode(3), "");
    Picture picture;
    ASSERT_TRUE(ReadPng(path, picture));
    std::remove(path.c_str());
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(picture.At(0, 0), 0u);
}

}  // namespace

namespace {

TEST_F(HostWindowTest, WithoutADisplayItSaysSoAndRunsOffscreen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
            StartHost();
            ExitProcess(0);
        },
        testing::ExitedWithCode(0), "No display available.*running offscreen");
}

}  // namespace
