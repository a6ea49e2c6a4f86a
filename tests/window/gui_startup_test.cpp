// InitGUI and TerminateGUI: the service threads start in order under their
// names and none is left afterwards; the language kept at start-up; the
// refresh scaler against a plain reading of its rules; the refresh thread.
#include <dirent.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_services.h"
#include "support/gui_config_tree.h"
#include "backend/device_ability.h"
#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "etc_file.h"
#include "font.h"
#include "gal.h"
#include "memdc.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/refresh_scale.h"
#include "gui.h"
#include "resource.h"
#include "toolkit/window/service_threads.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "support/source_tree.h"
#include "window/default_video_mode_switch.h"

namespace {

std::multiset<std::string> ThreadNames() {
    // The thread sanitizer starts a thread of its own with the first thread a
    // process makes; have it running before anything is counted.
    static const bool settled = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)settled;
    std::multiset<std::string> names;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        names.insert(name);
    }
    closedir(dir);
    return names;
}

const char* const kServiceThreads[] = {"DesktopMain", "TimerEntry", "EventLoop", "KeyLoop", "RefreshLoop",
                                       "ScrolledLoop"};

TEST(GuiStartupTest, StartsTheServiceThreadsInOrderAndJoinsThemAll) {
    GuiConfigTree tree;
    const auto before = ThreadNames();
    ASSERT_EQ(tree.Init(), 0);

    const char* order[8] = {};
    ASSERT_EQ(GetServiceThreadStartOrder(order, 8), 6);
    for (int i = 0; i < 6; i++) EXPECT_STREQ(order[i], kServiceThreads[i]);
    const auto running = ThreadNames();
    for (const char* name : kServiceThreads) {
        // "KeyLoop" only signals its start and ends.
        EXPECT_EQ(running.count(name), std::strcmp(name, "KeyLoop") == 0 ? 0u : 1u) << name;
    }
    EXPECT_EQ(tree.Init(), INITGUI_THREADS);  // running already: nothing started twice

    TerminateGUI(0);
    EXPECT_EQ(ThreadNames(), before);
    TerminateGUI(0);  // a second call has nothing left to do
}

TEST(GuiStartupTest, NegativeArgumentStillJoinsEveryThread) {
    GuiConfigTree tree;
    const auto before = ThreadNames();
    ASSERT_EQ(tree.Init(), 0);
    ExitGUISafely(5);  // TerminateGUI(-5)
    EXPECT_EQ(ThreadNames(), before);
}

// A GUI ended while a thread still had its windows (it never cleaned up)
// leaves no busy thread behind: the next start sees every thread idle, or
// its refresh would never show a picture as soon as it is drawn. The
// service threads just started are busy until each first waits for a
// message, so idle is waited for (a count left behind never gets there).
TEST(GuiStartupTest, AThreadThatNeverCleanedUpIsNotBusyInTheNextGui) {
    const auto settles_idle = [] {
        const auto latest = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!GuiThreadsIdle() && std::chrono::steady_clock::now() < latest)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return GuiThreadsIdle() != 0;
    };
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        GuiConfigTree tree;
        ASSERT_EQ(tree.Init(), 0);
        EXPECT_TRUE(settles_idle());
        MainWindowCreateInfo info{};
        info.MainWindowProc = DefaultMainWinProc;
        info.rx = info.by = 100;
        ASSERT_NE(CreateMainWindow(&info), HWND_INVALID);
        EXPECT_FALSE(GuiThreadsIdle()) << "the test thread has a queue and does not wait on it";
        TerminateGUI(0);
    }
}

TEST(GuiStartupTest, FailingStepUndoesEveryStepBeforeIt) {
    const auto before = ThreadNames();
    {
        GuiConfigTree missing(false);
        EXPECT_EQ(missing.Init(), INITGUI_ETC);
        // What the program reports: the step and which file it could not read.
        EXPECT_STREQ(InitGUIStepName(INITGUI_ETC), "configuration file");
        EXPECT_STREQ(InitGUIFailureCause(),
                     "configuration file ../guiRes/40Res/conf/1920x1080.cfg cannot be read (No such file or directory)");
    }
    EXPECT_EQ(ThreadNames(), before);  // the host thread is gone again
    EXPECT_EQ(g_ScreenSurface, nullptr);
    EXPECT_EQ(g_ThreadQueueMap, nullptr);
    TerminateGUI(0);  // nothing is running: nothing to do

    GuiConfigTree tree;  // and a start after the failure works
    ASSERT_EQ(tree.Init(), 0);
    EXPECT_STREQ(InitGUIFailureCause(), "");
    TerminateGUI(0);
    EXPECT_EQ(ThreadNames(), before);
}

TEST(GuiStartupTest, DeviceWithoutLocalGuiStartsNoEngineAndNoThreads) {
    GuiConfigTree tree;
    ASSERT_NE(g_device_ability, nullptr);
    const auto before = ThreadNames();
    g_device_ability->local_gui = 0;
    EXPECT_EQ(tree.Init(), 0);
    EXPECT_EQ(ThreadNames(), before);
    EXPECT_EQ(g_ScreenSurface, nullptr);
    EXPECT_EQ(hMgEtc, nullptr);  // read by path from now on
    TerminateGUI(0);
    g_device_ability->local_gui = 1;
}

TEST(GuiStartupTest, AFailedDefaultModeQueryStillStartsTheGui) {
    // The engine reports the failed query (-23) with its screen ready, and
    // the start-up goes on after that result.
    g_FailDefaultVideoMode = true;
    EXPECT_EQ(InitGalEngine(), -23);
    ASSERT_NE(g_ScreenSurface, nullptr);
    EXPECT_EQ(g_ScreenSurface->w, 1920);
    EXPECT_NE(g_ScreenSurface->pixels, nullptr);
    QuitGalVideo();

    GuiConfigTree tree;
    EXPECT_EQ(tree.Init(), INITGUI_OK);
    g_FailDefaultVideoMode = false;
    ASSERT_NE(g_ScreenSurface, nullptr);
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.hHosting = __mg_hwnd_desktop;
    info.MainWindowProc = DefaultMainWinProc;
    info.rx = 100;
    info.by = 80;
    const HWND main = CreateMainWindow(&info);
    ASSERT_NE(main, HWND_INVALID);  // and windows draw on it
    EXPECT_EQ(DestroyMainWindow(main), 1);
    MainWindowThreadCleanup(main);
    TerminateGUI(0);
}

// ---- start-up on the repository's resource tree ----------------------------

std::string RepoConfig() { return SourcePath("guiRes/40Res/conf/1920x1080.cfg"); }

std::string ConfigValue(const char* section, const char* key) {
    char value[256] = {};
    EXPECT_EQ(GetValueFromEtcFile(RepoConfig().c_str(), section, key, value, sizeof value), ETC_OK) << key;
    return value;
}

std::vector<std::string> DevFontNames() {
    std::vector<std::string> names;
    for (DevFont* f = GetNextDevFont(nullptr); f; f = GetNextDevFont(f)) names.push_back(f->name);
    return names;
}

// Runs fn from a directory where no resource path resolves, so whatever it
// finds was loaded before.
template <typename Fn>
void WithoutResourceFiles(const GuiConfigTree& tree, Fn fn) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(tree.Root().c_str()), 0);  // "../guiRes" is not beside it
    fn();
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(GuiStartupTest, RepositoryTreeLoadsEveryResourceAndShutDownFreesThem) {
    GuiConfigTree tree;
    ASSERT_EQ(tree.Init(), INITGUI_OK);
    ASSERT_NE(g_ScreenSurface, nullptr);

    // Device fonts of both kinds.
    const auto fonts = DevFontNames();
    auto hasFont = [&](const std::string& prefix) {
        for (const std::string& name : fonts)
            if (name.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(hasFont("rbf-fixed-")) << fonts.size();
    EXPECT_TRUE(hasFont("ttf-arial-")) << fonts.size();

    // Every colour as its configured 0xBBGGRR value in the screen's format.
    struct Table {
        const char* section;
        const char* const* keys;
        const uint32_t* values;
        int count;
    } tables[] = {{"windowelementcolors", WinElementColorKeys, WinElementColors, WEC_ITEM_NUMBER},
                  {"extracolors", ExtraColorKeys, szExtraColors, EXTRA_COLOR_NUMBER}};
    for (const Table& t : tables) {
        for (int i = 0; i < t.count; i++) {
            const uint32_t rgb = static_cast<uint32_t>(std::strtoul(ConfigValue(t.section, t.keys[i]).c_str(), nullptr, 0));
            EXPECT_EQ(t.values[i], GalRGB2Pixel(g_ScreenSurface->format, rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16))
                << t.section << "/" << t.keys[i];
        }
    }
    // Every metric: plain numbers as written, font-relative ones above 0.
    for (int i = 0; i < MAIN_METRICS_NUMBER; i++) {
        const std::string text = ConfigValue("mainwinmetrics", MainWinMetricKeys[i]);
        if (std::isdigit(static_cast<unsigned char>(text[0])))
            EXPECT_EQ(WinMainMetrics[i], std::atoi(text.c_str())) << MainWinMetricKeys[i];
        else
            EXPECT_GT(WinMainMetrics[i], 0) << MainWinMetricKeys[i];
    }

    // The resource database and its captions.
    EXPECT_EQ(g_ResourcesLoaded, 1);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 1);
    ASSERT_NE(info->caption, nullptr);
    EXPECT_STRNE(g_LanguageNames[0], "Default String");

    // Stock bitmaps of both outputs, system bitmaps and icons: loaded at
    // start-up, not on first use.
    WithoutResourceFiles(tree, [] {
        for (const char* name : StockBitmapNames) {
            for (int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
                const Bitmap* bmp = GetStockBitmapOfOutput(name, output, -1, -1);
                ASSERT_NE(bmp, nullptr) << name << " on " << output;
                EXPECT_GT(bmp->bmWidth, 0u) << name;
                EXPECT_NE(bmp->bmBits, nullptr) << name;
            }
            // Each output owns its pixels.
            EXPECT_NE(GetStockBitmapOfOutput(name, g_MainOutput, -1, -1)->bmBits,
                      GetStockBitmapOfOutput(name, g_AuxOutput, -1, -1)->bmBits) << name;
        }
    });
    for (const Bitmap& bmp : SystemBitmap) EXPECT_GT(bmp.bmWidth, 0u);
    for (int i = 0; i < SYSICO_NUMBER; i++) {
        EXPECT_NE(LargeSystemIcon[i], 0u) << i;
        EXPECT_NE(SmallSystemIcon[i], 0u) << i;
    }

    TerminateGUI(0);
    EXPECT_TRUE(DevFontNames().empty());
    EXPECT_EQ(g_ResourcesLoaded, 0);
    for (const Bitmap& bmp : SystemBitmap) EXPECT_EQ(bmp.bmBits, nullptr);
    for (int i = 0; i < SYSICO_NUMBER; i++) EXPECT_EQ(LargeSystemIcon[i] | SmallSystemIcon[i], 0u) << i;
    WithoutResourceFiles(tree, [] {
        for (const char* name : StockBitmapNames)
            EXPECT_EQ(GetStockBitmapOfOutput(name, g_MainOutput, -1, -1), nullptr) << name;
    });
}

TEST(GuiStartupTest, TheMenuLanguageSettingSwitchesTheInterfaceLanguage) {
    GuiConfigTree tree;
    ASSERT_EQ(tree.Init(), INITGUI_OK);
    const int32_t before = SystemInfo.language;
    // Any other setting is no language switch.
    EXPECT_EQ(SetValueToMgEtc("menuinfo", "theme", "2"), 0);
    EXPECT_EQ(SetValueToMgEtc("display", "language", "2"), 0);
    EXPECT_EQ(SystemInfo.language, before);
    EXPECT_EQ(g_LangSwitchState, 0);

    EXPECT_EQ(SetValueToMgEtc("MenuInfo", "LANGUAGE", "2"), 0);
    EXPECT_EQ(SystemInfo.language, 2);
    EXPECT_EQ(g_LangSwitchState, 1);  // the caller clears it once its windows are back
    EXPECT_EQ(GetCurrentCursorIndex(), 0);
    EXPECT_EQ(g_ScreenDC.font, g_SysLogFont[0] ? g_SysLogFont[0] : g_SysLogFont[1]);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 1);
    EXPECT_NE(info->caption, nullptr);
    SetLangSwitchState(0);
    TerminateGUI(0);
}

TEST(GuiStartupTest, ConfiguredLanguageIsKeptOnlyWhenOffered) {
    struct Case {
        int code, kept;
    } cases[] = {{1, 1}, {2, 2}, {3, 1}, {31, 1}, {99, 99}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(OfferedLanguageCode(c.code), c.kept) << c.code;
    // Both languages whichever is configured: a switch without a restart
    // makes fonts of faces read at start-up.
    for (int code : {1, 2, 5}) EXPECT_EQ(LanguageMaskFor(code), 0x3u) << code;
}

TEST(GuiStartupTest, OutputTestsAndModes) {
    for (int output : {2, 3, 4}) EXPECT_EQ(IsCvbsOutput(output), 0);
    for (int output : {0, 1, 5, -1}) EXPECT_EQ(IsCvbsOutput(output), 1);
    EXPECT_EQ(BitsPerPixelOfMode(1), 16);
    EXPECT_EQ(BitsPerPixelOfMode(3), 24);
    EXPECT_EQ(BitsPerPixelOfMode(7), 32);
    EXPECT_EQ(BytesPerPixelOfMode(2), 2);
    EXPECT_EQ(BytesPerPixelOfMode(3), 3);
    EXPECT_EQ(BytesPerPixelOfMode(0), 4);
    EXPECT_EQ(dave_get_galengin(), 2);
}

TEST(GuiStartupTest, MoveScreenPixelsHandlesOverlap) {
    std::vector<uint32_t> buf(8 * 4);
    for (size_t i = 0; i < buf.size(); i++) buf[i] = static_cast<uint32_t>(i);
    auto* bytes = reinterpret_cast<uint8_t*>(buf.data());
    // Three rows of six pixels move one row down and one pixel right.
    ASSERT_EQ(MoveScreenPixels(bytes, 32, bytes + 32 + 4, 32, 6, 3), 0);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 6; x++) EXPECT_EQ(buf[(y + 1) * 8 + x + 1], static_cast<uint32_t>(y * 8 + x));
    EXPECT_EQ(MoveScreenPixels(nullptr, 32, bytes, 32, 6, 3), -1);
}

// ---- the refresh scaler ---------------------------------------------------

uint8_t ByteOf(uint32_t p, int b) { return static_cast<uint8_t>(p >> (8 * b)); }

// Byte b of each target pixel by area, exactly: the source pixels it covers,
// each by the share of it covered.
std::vector<double> AreaAverage(const std::vector<uint32_t>& src, int sw, int sh, int tw, int th, int b) {
    std::vector<double> out(static_cast<size_t>(tw) * th);
    const double rx = static_cast<double>(sw) / tw, ry = static_cast<double>(sh) / th;
    for (int y = 0; y < th; y++)
        for (int x = 0; x < tw; x++) {
            double sum = 0;
            for (int sy = static_cast<int>(y * ry); sy < sh && sy < (y + 1) * ry; sy++) {
                const double wy = std::min<double>(sy + 1, (y + 1) * ry) - std::max<double>(sy, y * ry);
                for (int sx = static_cast<int>(x * rx); sx < sw && sx < (x + 1) * rx; sx++) {
                    const double wx = std::min<double>(sx + 1, (x + 1) * rx) - std::max<double>(sx, x * rx);
                    sum += wx * wy * ByteOf(src[static_cast<size_t>(sy) * sw + sx], b);
                }
            }
            out[static_cast<size_t>(y) * tw + x] = sum / (rx * ry);
        }
    return out;
}

std::vector<uint32_t> Scaled(std::vector<uint32_t>& pixels, int sw, int sh, int tw, int th) {
    RefreshBitmap src{sw, sh, sw * 4, reinterpret_cast<uint8_t*>(pixels.data())};
    RefreshBitmap dst{};
    EXPECT_EQ(ScaleRefreshBitmap(&dst, &src, tw, th), 0);
    if (!dst.bits) return {};
    EXPECT_EQ(dst.width, tw);
    EXPECT_EQ(dst.height, th);
    EXPECT_EQ(dst.pitch, tw * 4);
    std::vector<uint32_t> got(reinterpret_cast<uint32_t*>(dst.bits),
                              reinterpret_cast<uint32_t*>(dst.bits) + static_cast<size_t>(tw) * th);
    free(dst.bits);
    return got;
}

// Each byte of each pixel is the area average to within rounding, at sizes
// down, up and the same (a copy), so one colour stays that colour.
TEST(RefreshScaleTest, EachPixelIsTheAverageOfTheAreaItCovers) {
    struct Case {
        int sw, sh, tw, th;
    } cases[] = {{64, 48, 40, 32}, {30, 20, 30, 20}, {30, 20, 30, 15}, {16, 16, 32, 24},
                 {97, 13, 8, 4},   {1, 1, 4, 4},     {5, 9, 1, 1},     {48, 27, 32, 18}};
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th);
        std::vector<uint32_t> pixels(static_cast<size_t>(c.sw) * c.sh);
        for (uint32_t& p : pixels) p = rng();
        const std::vector<uint32_t> got = Scaled(pixels, c.sw, c.sh, c.tw, c.th);
        ASSERT_EQ(got.size(), static_cast<size_t>(c.tw) * c.th);
        if (c.sw == c.tw && c.sh == c.th) {
            EXPECT_EQ(got, pixels);
            continue;
        }
        for (int b = 0; b < 4; b++) {
            const std::vector<double> want = AreaAverage(pixels, c.sw, c.sh, c.tw, c.th, b);
            for (size_t i = 0; i < got.size(); i++) ASSERT_NEAR(ByteOf(got[i], b), want[i], 1.0) << "pixel " << i << " byte " << b;
        }
        std::vector<uint32_t> one(pixels.size(), 0x80C0FF10u);
        EXPECT_EQ(Scaled(one, c.sw, c.sh, c.tw, c.th), std::vector<uint32_t>(got.size(), 0x80C0FF10u));
    }
}

// A one-pixel line, at every column and every row, keeps in the host
// window's picture at least the share of its contrast that half a pixel
// weighs in the area of a target pixel: a third at 1280x720, a quarter or
// more down to half the size (a scaler that picks pixels lost every third
// line at 1280x720).
TEST(RefreshScaleTest, AOnePixelLineIsKeptAtEverySize) {
    constexpr uint32_t kWhite = 0x00FFFFFF, kLine = 0x00CCCCCC;  // a field's border on white: 51 levels
    const int sw = 192, sh = 108;
    for (const auto& size : {std::pair{128, 72}, std::pair{96, 54}, std::pair{176, 96}, std::pair{100, 60}}) {
        const int tw = size.first, th = size.second;
        SCOPED_TRACE(testing::Message() << tw << "x" << th);
        for (int vertical : {1, 0}) {
            for (int at = 0; at < (vertical ? sw : sh); at++) {
                std::vector<uint32_t> pixels(static_cast<size_t>(sw) * sh, kWhite);
                for (int i = 0; i < (vertical ? sh : sw); i++)
                    pixels[vertical ? static_cast<size_t>(i) * sw + at : static_cast<size_t>(at) * sw + i] = kLine;
                const std::vector<uint32_t> got = Scaled(pixels, sw, sh, tw, th);
                ASSERT_FALSE(got.empty());
                int darkest = 255;
                for (int i = 0; i < (vertical ? tw : th); i++)
                    darkest = std::min<int>(darkest, ByteOf(got[vertical ? static_cast<size_t>(th / 2) * tw + i
                                                                           : static_cast<size_t>(i) * tw + tw / 2], 0));
                const double ratio = vertical ? static_cast<double>(sw) / tw : static_cast<double>(sh) / th;
                EXPECT_GE(255 - darkest, static_cast<int>(51 / (2 * ratio)) - 1) << (vertical ? "column " : "row ") << at;
            }
        }
    }
}

// The refresh redoes only an area of the host picture, from the rows of the
// main picture it needs: any area must equal that part of the whole picture,
// and a drawn rectangle may change nothing outside the area the scaler names
// for it (at the same size, exactly that rectangle).
TEST(RefreshScaleTest, AreasMatchTheWholePicture) {
    struct Case {
        int sw, sh, tw, th;
    } cases[] = {{64, 48, 64, 48}, {64, 48, 40, 32}, {16, 16, 32, 24}, {97, 13, 8, 4}, {30, 20, 29, 21}};
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th);
        std::vector<uint32_t> pixels(static_cast<size_t>(c.sw) * c.sh);
        for (uint32_t& p : pixels) p = rng();
        RefreshBitmap src{c.sw, c.sh, c.sw * 4, reinterpret_cast<uint8_t*>(pixels.data())};
        const std::vector<uint32_t> whole = Scaled(pixels, c.sw, c.sh, c.tw, c.th);
        RefreshScaler scaler;
        ASSERT_EQ(scaler.Prepare(c.sw, c.sh, c.tw, c.th), 0);
        for (int trial = 0; trial < 20; trial++) {
            int x0 = static_cast<int>(rng() % c.tw), y0 = static_cast<int>(rng() % c.th);
            int x1 = x0 + 1 + static_cast<int>(rng() % (c.tw - x0)), y1 = y0 + 1 + static_cast<int>(rng() % (c.th - y0));
            const int w = x1 - x0;
            std::vector<uint32_t> part(static_cast<size_t>(w) * (y1 - y0));
            scaler.ScaleArea(src, x0, y0, x1, y1, reinterpret_cast<uint8_t*>(part.data()), static_cast<size_t>(w) * 4);
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    ASSERT_EQ(part[static_cast<size_t>(y - y0) * w + (x - x0)], whole[static_cast<size_t>(y) * c.tw + x])
                        << "at " << x << "," << y;
        }
        // A drawn rectangle: the pixels that change lie in the named area.
        const Rect drawn{3, 5, 9, 11};
        std::vector<uint32_t> changed = pixels;
        for (int y = drawn.top; y < drawn.bottom; y++)
            for (int x = drawn.left; x < drawn.right; x++) changed[static_cast<size_t>(y) * c.sw + x] ^= 0x00808080u;
        const std::vector<uint32_t> after = Scaled(changed, c.sw, c.sh, c.tw, c.th);
        Rect area;
        scaler.TargetArea(drawn.left, drawn.top, drawn.right, drawn.bottom, &area.left, &area.top, &area.right, &area.bottom);
        for (int y = 0; y < c.th; y++)
            for (int x = 0; x < c.tw; x++)
                if (after[static_cast<size_t>(y) * c.tw + x] != whole[static_cast<size_t>(y) * c.tw + x]) {
                    EXPECT_TRUE(x >= area.left && x < area.right && y >= area.top && y < area.bottom) << "at " << x << "," << y;
                }
        if (c.sw == c.tw && c.sh == c.th) {
            EXPECT_EQ(area.left, drawn.left);
            EXPECT_EQ(area.top, drawn.top);
            EXPECT_EQ(area.right, drawn.right);
            EXPECT_EQ(area.bottom, drawn.bottom);
        } else {
            EXPECT_LT(area.right - area.left, c.tw) << "only the pixels that cover the rectangle";
        }
    }
}

TEST(RefreshScaleTest, RefusesNullAndEmptyArguments) {
    uint32_t px[4] = {};
    RefreshBitmap src{2, 2, 8, reinterpret_cast<uint8_t*>(px)};
    RefreshBitmap dst{};
    EXPECT_EQ(ScaleRefreshBitmap(nullptr, &src, 2, 2), -1);
    EXPECT_EQ(ScaleRefreshBitmap(&dst, nullptr, 2, 2), -1);
    EXPECT_EQ(ScaleRefreshBitmap(&dst, &src, 0, 2), -1);
    EXPECT_EQ(ScaleRefreshBitmap(&dst, &src, 2, -1), -1);
    RefreshBitmap empty{0, 2, 8, reinterpret_cast<uint8_t*>(px)};
    EXPECT_EQ(ScaleRefreshBitmap(&dst, &empty, 2, 2), -1);
    EXPECT_EQ(dst.bits, nullptr);
}

// ---- the refresh thread ---------------------------------------------------

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

bool AuxPixelBecomes(uint32_t value, std::chrono::milliseconds within) {
    auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until) {
        pthread_mutex_lock(&g_ScreenBlitMutex[1]);
        uint32_t p = *reinterpret_cast<uint32_t*>(g_ScreenSurface->aux_pixels + g_ScreenSurface->aux_pitch * 10 + 40);
        pthread_mutex_unlock(&g_ScreenBlitMutex[1]);
        if (p == value) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

uint32_t PixelAt(const uint8_t* buffer, size_t pitch, int x, int y) {
    uint32_t p;
    memcpy(&p, buffer + pitch * y + static_cast<size_t>(x) * 4, 4);
    return p;
}

// A box of colour on one output of the screen, as any drawing puts it there.
void Box(int output, int x, int y, uint32_t colour) {
    const uint32_t old = SetBrushColor(HDC_SCREEN, colour);
    FillBoxByVoIdx(HDC_SCREEN, x, y, 4, 4, output);
    SetBrushColor(HDC_SCREEN, old);
}

// The host picture is as large as the main one: the main output draws
// straight into it, until another output draws, which gets the host
// picture to itself while the main output keeps what it had drawn.
TEST(GuiStartupTest, MainOutputSharesTheHostPictureUntilAnotherOutputDraws) {
    GuiConfigTree tree;
    ASSERT_EQ(tree.Init(), 0);
    GalSurface* s = g_ScreenSurface;
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->aux_w, s->w);
    ASSERT_EQ(s->aux_h, s->h);
    EXPECT_EQ(GalMainPictureIsHostPicture(), 1);
    EXPECT_EQ(s->pixels, s->aux_pixels);

    Box(g_MainOutput, 40, 10, 0x00112233);
    pthread_mutex_lock(&g_CursorLock);
    EXPECT_EQ(PixelAt(s->aux_pixels, s->aux_pitch, 41, 11), 0x00112233u);  // no copy to wait for
    pthread_mutex_unlock(&g_CursorLock);

    Box(g_AuxOutput, 200, 100, 0x00445566);
    EXPECT_EQ(GalMainPictureIsHostPicture(), 0);
    ASSERT_NE(s->pixels, s->aux_pixels);
    Box(g_MainOutput, 40, 20, 0x00778899);
    pthread_mutex_lock(&g_ScreenBufferMutex[0]);
    pthread_mutex_lock(&g_ScreenBufferMutex[1]);
    pthread_mutex_lock(&g_CursorLock);
    EXPECT_EQ(PixelAt(s->pixels, s->pitch, 41, 11), 0x00112233u);
    EXPECT_NE(PixelAt(s->pixels, s->pitch, 201, 101), 0x00445566u);
    EXPECT_EQ(PixelAt(s->aux_pixels, s->aux_pitch, 201, 101), 0x00445566u);
    EXPECT_EQ(PixelAt(s->pixels, s->pitch, 41, 21), 0x00778899u);
    EXPECT_NE(PixelAt(s->aux_pixels, s->aux_pitch, 41, 21), 0x00778899u);  // nothing full-screen to mirror
    pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(&g_ScreenBufferMutex[1]);
    pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
    TerminateGUI(0);
    // The screen DC outlives the surface it drew on: it reads and draws nothing.
    EXPECT_EQ(mg_GetPixel(HDC_SCREEN, 41, 11), 0u);
    SelectClipRect(HDC_SCREEN, nullptr);
    Box(g_MainOutput, 40, 10, 0x00112233);

    // A new start shares again.
    ASSERT_EQ(tree.Init(), 0);
    EXPECT_EQ(GalMainPictureIsHostPicture(), 1);
    EXPECT_EQ(g_ScreenSurface->pixels, g_ScreenSurface->aux_pixels);
    TerminateGUI(0);
}

TEST(GuiStartupTest, RefreshLoopMirrorsTheMainOutputOnlyUnderAFullScreenWindow) {
    GuiConfigTree tree;
    ASSERT_EQ(tree.Init(), 0);
    ASSERT_NE(g_ScreenSurface, nullptr);
    ASSERT_EQ(g_ScreenSurface->format->BytesPerPixel, 4);
    Box(g_AuxOutput, 0, 0, 0);  // the main output draws into a picture of its own from here on
    ASSERT_NE(g_ScreenSurface->pixels, g_ScreenSurface->aux_pixels);
    const uint32_t colour = 0x00336699;
    pthread_mutex_lock(&g_ScreenBlitMutex[0]);
    for (int y = 0; y < g_ScreenSurface->h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(g_ScreenSurface->pixels + g_ScreenSurface->pitch * y);
        for (int x = 0; x < g_ScreenSurface->w; x++) row[x] = colour;
    }
    pthread_mutex_unlock(&g_ScreenBlitMutex[0]);

    EXPECT_FALSE(AuxPixelBecomes(colour, std::chrono::milliseconds(300)));  // nothing full-screen yet

    MainWindowCreateInfo info{};
    info.dwExStyle = EXSTYLE_FULLSCREEN;
    info.MainWindowProc = PlainProc;
    HWND full = CreateMainWindow(&info);
    ASSERT_TRUE(IsMainWindow(full));
    EXPECT_TRUE(AuxPixelBecomes(colour, std::chrono::milliseconds(2000)));

    ASSERT_EQ(DestroyMainWindow(full), 1);  // its mirror goes with it
    MainWindowThreadCleanup(full);
    EXPECT_EQ(GetTopFullScreenWindow(g_AuxOutput), __mg_hwnd_desktop);
    TerminateGUI(0);
}

}  // namespace
