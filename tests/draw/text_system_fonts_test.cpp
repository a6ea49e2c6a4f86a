// System fonts: which fonts a configuration and a language give, the
// queries over them, the language maps, and a hundred language switches
// while another thread draws text with the fonts being replaced.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "etc_file.h"
#include "text_fixture.h"
#include "toolkit/draw/text_internal.h"

namespace texttest {
namespace {

class SystemFontsTest : public TextTest {
protected:
    // Points the configuration at a file holding only the font sections,
    // with the interface language code given; restored afterwards.
    void UseConfig(const std::string& sections, int language) {
        char templ[] = "/tmp/sysfontXXXXXX";
        int fd = mkstemp(templ);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = templ;
        std::ofstream(path_) << sections;
        std::memcpy(saved_path_, ETCFILEPATH, sizeof saved_path_);
        std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", path_.c_str());
        saved_language_ = g_vout_cfg.language;
        g_vout_cfg.language = language;
        swapped_ = true;
    }
    void TearDown() override {
        if (swapped_) {
            std::memcpy(ETCFILEPATH, saved_path_, sizeof saved_path_);
            g_vout_cfg.language = saved_language_;
            std::remove(path_.c_str());
            EXPECT_EQ(LoadSystemFonts(), 1);  // the repository's set again
        }
        TextTest::TearDown();
    }
    std::string path_;
    char saved_path_[ETC_PATH_MAX] = {};
    int saved_language_ = 0;
    bool swapped_ = false;
};

TEST_F(SystemFontsTest, ChineseInterfaceChoosesTheChineseFace) {
    ASSERT_NE(g_SysLogFont[0], nullptr);
    EXPECT_STREQ(g_SysLogFont[1]->family, "msyh");
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(g_SysLogFont[i], g_SysLogFont[1]);
    EXPECT_STREQ(GetSysCharset(TRUE), "GB2312-0");
    EXPECT_GT(GetSysCCharWidth(), 0);
    // Extra sizes grow as configured (14, 20, 24).
    ASSERT_NE(g_SysLogFont[13], nullptr);
    EXPECT_LT(g_SysLogFont[13]->size, g_SysLogFont[14]->size);
    EXPECT_LT(g_SysLogFont[14]->size, g_SysLogFont[15]->size);
    EXPECT_EQ(GetSystemFontByWnd(0, 19), nullptr);
    EXPECT_EQ(GetSysFontHeightByDc(0, 7), 0);
    EXPECT_EQ(GetSysFontHeightByVo(0, 13), g_SysLogFont[13]->size);
    EXPECT_NE(langbox_font[0], nullptr);
    EXPECT_NE(langbox_font[1], nullptr);
    EXPECT_EQ(langbox_font[2], nullptr);  // not offered
}

TEST_F(SystemFontsTest, LanguageMaps) {
    EXPECT_EQ(LanguageCodeToId(31), 37);
    EXPECT_EQ(LanguageIdToCode(37), 31);
    EXPECT_EQ(LanguageCodeToId(1), 0);
    EXPECT_EQ(LanguageCodeToId(99), 0);
    EXPECT_EQ(LanguageIdToCode(33), 1);
    EXPECT_EQ(LanguageIdToCode(-1), 1);
}

TEST_F(SystemFontsTest, TooManyFontsDropTheExtraSizes) {
    std::string s = "[systemfont]\nfont_number=20\n";
    for (int i = 0; i < 20; ++i) s += "font" + std::to_string(i) + "=ttf-arial-rrncnn-0-0-UTF-8\n";
    s += "[extrafontsize]\nextra_number=3\nextra_font0=14\nextra_font1=20\nextra_font2=24\n";
    UseConfig(s, 2);
    ASSERT_EQ(LoadSystemFonts(), 1);
    for (int i = 13; i <= 15; ++i) EXPECT_EQ(g_SysLogFont[i], nullptr);
    // No entry above 0 has the Chinese face: font 0 everywhere.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(g_SysLogFont[i], g_SysLogFont[0]);
}

// A screen's configuration names its body size (the small output's text
// is smaller); without the key the fonts are 18, the extra sizes as listed.
TEST_F(SystemFontsTest, BodySizeComesFromTheConfiguration) {
    const std::string fonts = "[systemfont]\nfont_number=1\nfont0=ttf-arial-rrncnn-0-0-UTF-8\n";
    const std::string extras = "[extrafontsize]\nextra_number=3\nextra_font0=10\nextra_font1=13\nextra_font2=15\n";
    UseConfig(fonts + "font_size=11\n" + extras, 2);
    ASSERT_EQ(LoadSystemFonts(), 1);
    const int body = g_SysLogFont[0]->size;  // the line's height in pixels
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(g_SysLogFont[i], g_SysLogFont[0]) << i;
    EXPECT_LT(g_SysLogFont[13]->size, body);
    EXPECT_GT(g_SysLogFont[15]->size, body);
    std::memcpy(ETCFILEPATH, saved_path_, sizeof saved_path_);
    std::remove(path_.c_str());
    g_vout_cfg.language = saved_language_;
    UseConfig(fonts + extras, 2);
    ASSERT_EQ(LoadSystemFonts(), 1);
    EXPECT_GT(g_SysLogFont[0]->size, body);
    EXPECT_EQ(g_SysLogFont[0]->size, 28);  // 18 points
}

TEST_F(SystemFontsTest, FirstFontIsSingleByteForSingleByteFirstLanguages) {
    UseConfig("[systemfont]\nfont_number=1\nfont0=ttf-msyh-rrncnn-0-0-GB2312-0\n", 4);
    ASSERT_EQ(LoadSystemFonts(), 1);
    EXPECT_EQ(g_SysLogFont[0]->mbc_devfont, nullptr);
    EXPECT_STREQ(GetSysCharset(FALSE), "ISO8859-1");
}

TEST_F(SystemFontsTest, BadConfigurationsFailAndKeepTheFontsInUse) {
    LogFont* before = g_SysLogFont[1];
    const char* bad[] = {
        "[systemfont]\nfont_number=0\n",
        "[systemfont]\nfont_number=2\nfont0=ttf-arial-rrncnn-0-0-UTF-8\n",  // font1 missing
        "[systemfont]\nfont_number=1\nfont0=ttf\n",
        "[extrafontsize]\nextra_number=3\n",
        "[systemfont]\nfont_number=1\nfont0=ttf-arial-rrncnn-0-0-UTF-8\nfont_size=big\n",
        "[systemfont]\nfont_number=1\nfont0=ttf-arial-rrncnn-0-0-UTF-8\nfont_size=0\n",
    };
    for (const char* config : bad) {
        UseConfig(config, 2);
        EXPECT_EQ(LoadSystemFonts(), 0) << config;
        EXPECT_EQ(g_SysLogFont[1], before) << config;
        std::memcpy(ETCFILEPATH, saved_path_, sizeof saved_path_);
        std::remove(path_.c_str());
        swapped_ = false;
        g_vout_cfg.language = saved_language_;
    }
}

// The switch of the application: the language changes under the text lock
// (text output reads it), then the fonts follow. The drawing thread keeps
// using fonts that the switches replace.
TEST_F(SystemFontsTest, HundredLanguageSwitchesWhileAnotherThreadDraws) {
    const int chinese = g_vout_cfg.language;
    std::atomic<bool> stop{false};
    std::atomic<int> drawn{0};
    SetTextColor(hdc_, Rgb(255, 255, 255));
    std::thread drawer([&] {
        int i = 0;
        while (!stop.load()) {
            LogFont* font = GetSystemFontByDc(hdc_, (i & 1) ? 1 : 13);
            if (font) SelectFont(hdc_, font);
            TextOutLen(hdc_, 10, 10, kHelloChinese, -1);
            Rect rc{10, 50, 200, 150};
            DrawTextEx2(hdc_, "Hello wonderful world of text", -1, &rc, 0, DT_WORDBREAK, nullptr);
            Size sz{};
            GetTextExtent(hdc_, kHelloChinese, -1, &sz);
            ++i;
            drawn.fetch_add(1);
        }
    });
    for (int n = 0; n < 100; ++n) {
        pthread_mutex_lock(&TextOutMutex);
        g_vout_cfg.language = (n & 1) ? chinese : 1;
        pthread_mutex_unlock(&TextOutMutex);
        FreeSystemFonts();
        ASSERT_EQ(LoadSystemFonts(), 1);
    }
    while (drawn.load() < 5) std::this_thread::yield();
    stop = true;
    drawer.join();
    pthread_mutex_lock(&TextOutMutex);
    g_vout_cfg.language = chinese;
    pthread_mutex_unlock(&TextOutMutex);
    ASSERT_EQ(LoadSystemFonts(), 1);
    EXPECT_STREQ(g_SysLogFont[1]->family, "msyh");
}

}  // namespace
}  // namespace texttest
