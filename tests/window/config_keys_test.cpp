// The screen configurations against what the code reads from them.
//
// A missing key shows nothing at all on screen, so every section and key the
// toolkit reads at start-up, every layout a source looks up by literal names,
// and every file a key names must exist in both configuration files; and a
// caption used as a format must carry the conversions its caller passes.
//
// Adding a sheet: its GetCtrlResInfo / GetResBitmap / GetMgEtcValue calls with
// literal names are found by scanning app/ and toolkit/; a caption that is a
// printf format goes into kCaptionFormats below with the conversions passed.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "element_colors.h"
#include "font.h"
#include "window/resource_fixture.h"
#include "support/source_tree.h"

namespace {

const char* const kConfigFiles[] = {"1920x1080.cfg", "720x576.cfg"};

// Captions used as formats: window section, control, the conversions the
// caller passes in order ("ds" for an int then a string).
struct CaptionFormat {
    const char* window;
    const char* control;
    const char* conversions;
};
const std::vector<CaptionFormat> kCaptionFormats = {
    {"preview", "errorip", "ddd"},  // an edit's value and its range
    // The host and ports tab: the two numbers of a bandwidth mode.
    {"systemmanagewin_netset_host", "band_mode_hint", "dd"},
    // The storage mode page: the quota left and the days each recording is kept.
    {"disk_advance", "quota_tip_free", "u"},
    {"disk_advance", "planing_nor_savedays", "d"},
    {"disk_advance", "planing_event_savedays", "d"},
    // The camera list's tile text, found-device counts and upgrade refusal.
    {"cameraset_ipc", "ipc_detail", "dssssdsss"},  // channel, name, address, port, protocol and breaks
    {"cameraset_ipc", "ipc_online", "d"},
    {"cameraset_ipc", "upgradeipc_err_notsupport", "s"},
    {"encodeset", "sub_recordres_title", "s"},   // the sub stream's largest resolution
    {"encodeset", "sub_ratelimit_title", "s"},   // and bit rate
    {"encodeset", "raterange_text", "dd"},       // lower, upper Kbps
    {"encodeset", "custom_row", "sdd"},          // "custom", lower, upper
    {"encodeset", "ratelimit_hint", "dd"},       // the typed rate's range
    {"encodeset", "save_bitrate_over", "dd"},    // the back end's two limits
    {"trovwin", "ipc_online", "d"},
    // The message-box helpers of the application frame.
    {"commons", "exceedrange_hint", "sss"},  // field, lowest, highest
    {"commons", "exceedmin_hint", "ss"},     // field, lowest
    {"commons", "exceedlength_hint", "ss"},  // field, longest
    {"commons", "norange_hint", "s"},
    {"commons", "name_hint", "s"},
    {"commons", "validwanted", "s"},
    {"commons", "savefailed_code", "d"},
    {"sechduleadvance", "exceedexpired", "dd"},  // the lowest and the highest expiry
    {"raid_errhandle", "raid_ERR_VD_SMALL", "d"},  // the smallest virtual disk in GB
    {"raid_errhandle", "raid_ERR_NOT_SUPPORT_16T", "s"},  // the largest array
    // The login sheet's tips and the resolution confirmation's countdown.
    {"login", "lock_tipinfo", "dd"},             // the attempt limit, the seconds left
    {"login", "login_err_passwd_chance", "d"},   // the attempts left
    {"resolution", "resolution_restore", "d"},   // the seconds left
    {"ptz_sidebar", "patrol_name", "d"},         // the PTZ patrol list: the patrol number
    // The small player's channel text: the channel, then its date and time.
    {"play_small", "playsmall_static_chaninfo", "ds"},
    // The playback search's result counts: all found, and one group's.
    {"playback_searchresult", "fileinfo", "d"},
    {"playback_searchresult", "filenum", "d"},
    // The result pages' counts (record files, faces, plates), as the
    // playback search's.
    {"filemanage_filewin", "fileinfo", "d"},
    {"filemanage_filewin", "filenum", "d"},
    {"filemanage_facewin", "faceinfo", "d"},
    {"filemanage_facewin", "filenum", "d"},
    {"filemanage_platewin", "plateinfo", "d"},
    {"filemanage_platewin", "filenum", "d"},
    // The live-view layout settings: the page of the window order, the
    // most IP cameras a layout shows.
    {"systemmanagewin_previewset_view", "ordertext_hint", "dd"},
    {"systemmanagewin_previewset_view", "maxipc_hint", "d"},
    // The log search's overload (the maximum twice) and the page skip tool's
    // result line (entries, page, pages).
    {"systemmaintenance_sysinfo_log", "logoverload", "dd"},
    {"pageskiptool", "result", "ddd"},
    // The bad-sector test's error list (a line break and the sectors) and
    // the errors beyond the ones listed.
    {"systemmaintenance_hdddetect_bad", "err_info", "ss"},
    {"systemmaintenance_hdddetect_bad", "err_more", "d"},
    // The network traffic page's two rates; the connectivity test's packets
    // sent, a line break and the loss in percent.
    {"systemmaintenance_net_traffic", "upload_speed", "s"},
    {"systemmaintenance_net_traffic", "download_speed", "s"},
    {"systemmaintenance_netdetect_detect", "netda_detect_test_result_info", "sss"},
};

struct Key {
    std::string section, key;
};

class Config {
public:
    explicit Config(const std::string& path) : etc_(LoadEtcFile(path.c_str())) {}
    ~Config() { UnloadEtcFile(etc_); }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    bool ok() const { return etc_ != nullptr; }
    bool Has(const std::string& section, const std::string& key) const
    {
        char buffer[1024];
        return GetValueFromEtc(etc_, section.c_str(), key.c_str(), buffer, sizeof buffer) == ETC_OK;
    }
    std::string Value(const std::string& section, const std::string& key) const
    {
        char buffer[1024] = "";
        GetValueFromEtc(etc_, section.c_str(), key.c_str(), buffer, sizeof buffer);
        return buffer;
    }
    int Int(const std::string& section, const std::string& key) const
    {
        return std::atoi(Value(section, key).c_str());
    }
    bool HasSection(const std::string& section) const
    {
        return FindSectionInEtc(etc_, section.c_str(), 0) != nullptr;
    }
    // Every section after "global_defines": the window sections.
    std::vector<const EtcSection*> Windows() const
    {
        std::vector<const EtcSection*> out;
        bool after = false;
        for (int i = 0; i < etc_->sectionCount; ++i) {
            const EtcSection& s = etc_->sections[i];
            if (!s.name)
                continue;
            if (after)
                out.push_back(&s);
            after = after || strcasecmp(s.name, "global_defines") == 0;
        }
        return out;
    }

private:
    EtcHandle* etc_;
};

std::string Numbered(const char* format, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// What the start-up reads, given the counts the file itself holds.
std::vector<Key> StartupKeys(const Config& c)
{
    std::vector<Key> keys = {
        {"system", "gal_engine"},    {"system", "ial_engine"},    {"system", "mdev"},
        {"system", "mtype"},         {"mouse", "dblclicktime"},   {"mouse", "mou_scale"},
        {"mouse", "mou_thresh"},     {"event", "timeoutusec"},    {"event", "repeatusec"},
        {"rawbitmapfonts", "font_number"}, {"truetypefonts", "font_number"},
        {"systemfont", "font_number"}, {"extrafontsize", "extra_number"},
        {"bitmapinfo", "bitmappath"}, {"bitmapinfo", "bitmapnumber"},
        {"iconinfo", "iconpath"},    {"iconinfo", "iconnumber"},
        {"cursorinfo", "cursorpath"}, {"cursorinfo", "cursornumber"},
        {"bgpicture", "position"},   {"bgpicture", "file"},
        {"imeinfo", "imetabpath"},   {"imeinfo", "imenumber"},
        {"menuinfo", "win_number"},  {"menuinfo", "win_width"},   {"menuinfo", "win_height"},
        {"menuinfo", "win_bkcolor"}, {"menuinfo", "manufactor"},  {"menuinfo", "firstin"},
        {"menuinfo", "language_num"},
    };
    for (const char* section : {"rawbitmapfonts", "truetypefonts"})
        for (int i = 0; i < c.Int(section, "font_number"); ++i) {
            keys.push_back({section, Numbered("name%d", i)});
            keys.push_back({section, Numbered("fontfile%d", i)});
        }
    for (int i = 0; i < c.Int("systemfont", "font_number"); ++i)
        keys.push_back({"systemfont", Numbered("font%d", i)});
    for (int i = 0; i < 3 && c.Int("extrafontsize", "extra_number") > 0; ++i)
        keys.push_back({"extrafontsize", Numbered("extra_font%d", i)});
    for (const char* name : WinElementColorKeys)
        keys.push_back({"windowelementcolors", name});
    for (const char* name : ExtraColorKeys)
        keys.push_back({"extracolors", name});
    for (const char* name : MainWinMetricKeys)
        keys.push_back({"mainwinmetrics", name});
    for (const char* name : StockBitmapNames)
        keys.push_back({"bitmapinfo", name});
    for (int i = 0; i < c.Int("bitmapinfo", "bitmapnumber") && i < SYSBMP_NUMBER; ++i)
        keys.push_back({"bitmapinfo", Numbered("bitmap%d", i)});
    for (int i = 0; i < c.Int("iconinfo", "iconnumber") && i < SYSICO_NUMBER; ++i)
        keys.push_back({"iconinfo", Numbered("icon%d", i)});
    for (int i = 0; i < 12; ++i)
        keys.push_back({"cursorinfo", Numbered("cursor%d", i)});
    for (int i = 0; i < c.Int("imeinfo", "imenumber"); ++i)
        keys.push_back({"imeinfo", Numbered("ime%d", i)});
    for (const char* name : GlobalDefineKeys)
        keys.push_back({"global_defines", name});
    return keys;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The conversion letters of a printf format ("%-3d of %s" gives "ds").
std::string Conversions(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0123456789.lhz", text[j]))
            ++j;
        if (j < text.size() && text[j] != '%')
            out += text[j];
        i = j;
    }
    return out;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void ForEachSource(const std::string& dir, const std::function<void(const std::string&, const std::string&)>& fn)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            ForEachSource(path, fn);
        } else if (EndsWith(name, ".cpp") || EndsWith(name, ".h")) {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            fn(path, text.str());
        }
    }
    closedir(d);
}

// Literal lookups in the sources: (kind, first name, second name, file).
struct Lookup {
    std::string kind, first, second, file;
};

// The string literal at text[i] after blanks, or false; i moves past it.
bool Literal(const std::string& text, size_t& i, std::string& out)
{
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i >= text.size() || text[i] != '"')
        return false;
    const size_t close = text.find('"', i + 1);
    if (close == std::string::npos)
        return false;
    out = text.substr(i + 1, close - i - 1);
    i = close + 1;
    return true;
}

bool Punct(const std::string& text, size_t& i, char c)
{
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i >= text.size() || text[i] != c)
        return false;
    ++i;
    return true;
}

std::vector<Lookup> ScanSources()
{
    static const struct {
        const char* kind;
        const char* call;
        bool twoNames;
    } calls[] = {
        {"control", "GetCtrlResInfo", true},   {"bitmap", "GetResBitmap", true},
        {"key", "GetMgEtcValue", true},        {"key", "GetMgEtcIntValue", true},
        {"stock", "GetStockBitmap", false},    {"stock", "GetStockBitmapOfOutput", false},
        {"stock", "LoadStockBitmap", false},
    };
    std::vector<Lookup> found;
    const std::string base = SourceDir();
    for (const char* dir : {"app", "toolkit", "backend"}) {
        ForEachSource(base + "/" + dir, [&](const std::string& path, const std::string& text) {
            for (const auto& c : calls) {
                const std::string name = c.call;
                for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                    const bool whole = (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                                     text[at - 1] == '_')) &&
                                       !(std::isalnum(static_cast<unsigned char>(text[at + name.size()])) ||
                                         text[at + name.size()] == '_');
                    size_t i = at + name.size();
                    std::string first, second;
                    if (!whole || !Punct(text, i, '(') || !Literal(text, i, first))
                        continue;
                    if (c.twoNames && !(Punct(text, i, ',') && Literal(text, i, second)))
                        continue;
                    found.push_back({c.kind, first, second, path});
                }
            }
        });
    }
    return found;
}

class ConfigKeysTest : public ResourceTest {
protected:
    static std::string ConfigPath(const char* file) { return RepoFile(std::string("guiRes/40Res/conf/") + file); }
};

TEST_F(ConfigKeysTest, StartupSectionsAndKeysExistInBothFiles)
{
    for (const char* file : kConfigFiles) {
        SCOPED_TRACE(file);
        Config c(ConfigPath(file));
        ASSERT_TRUE(c.ok());
        for (const Key& k : StartupKeys(c))
            EXPECT_TRUE(c.Has(k.section, k.key)) << "[" << k.section << "] " << k.key;
        EXPECT_TRUE(c.HasSection("popupmenu"));
        EXPECT_TRUE(c.HasSection("startmenu"));
        EXPECT_EQ(c.Int("cursorinfo", "cursornumber"), 12);
        EXPECT_GE(c.Int("bitmapinfo", "bitmapnumber"), SYSBMP_NUMBER);
        EXPECT_GE(c.Int("iconinfo", "iconnumber"), SYSICO_NUMBER);
    }
}

TEST_F(ConfigKeysTest, EveryNamedFileExists)
{
    for (const char* file : kConfigFiles) {
        SCOPED_TRACE(file);
        Config c(ConfigPath(file));
        ASSERT_TRUE(c.ok());
        auto expectFile = [&](const std::string& path, const std::string& what) {
            EXPECT_TRUE(FileExists(path)) << what << ": " << path;
        };
        for (const char* section : {"rawbitmapfonts", "truetypefonts"})
            for (int i = 0; i < c.Int(section, "font_number"); ++i)
                expectFile(c.Value(section, Numbered("fontfile%d", i)), section);
        const std::string bitmaps = c.Value("bitmapinfo", "bitmappath");
        std::vector<std::string> names(std::begin(StockBitmapNames), std::end(StockBitmapNames));
        for (int i = 0; i < c.Int("bitmapinfo", "bitmapnumber") && i < SYSBMP_NUMBER; ++i)
            names.push_back(Numbered("bitmap%d", i));
        for (const auto& name : names)
            if (c.Value("bitmapinfo", name) != "none")
                expectFile(bitmaps + c.Value("bitmapinfo", name), name);
        for (int i = 0; i < c.Int("iconinfo", "iconnumber") && i < SYSICO_NUMBER; ++i)
            expectFile(c.Value("iconinfo", "iconpath") + c.Value("iconinfo", Numbered("icon%d", i)), "icon");
        for (int i = 0; i < 12; ++i)
            expectFile(c.Value("cursorinfo", "cursorpath") + c.Value("cursorinfo", Numbered("cursor%d", i)), "cursor");
        expectFile(c.Value("bgpicture", "file"), "bgpicture");
        for (const EtcSection* w : c.Windows()) {
            bool after = false;
            for (int i = 0; i < w->keyCount; ++i) {
                if (after)
                    expectFile(w->values[i], std::string(w->name) + "/" + w->keys[i]);
                after = after || strcasecmp(w->keys[i], "bmpnumber") == 0;
            }
        }
        // The input-method tables are not authored yet; "imeinfo" names them
        // for the PinYin keyboard, which loads them only when it is built.
    }
}

TEST_F(ConfigKeysTest, ResourceDatabaseLoadsFromBothFiles)
{
    for (const char* file : kConfigFiles) {
        SCOPED_TRACE(file);
        UseConfig(ConfigPath(file), true);
        for (int language : {1, 2}) {
            g_vout_cfg.language = language;
            ASSERT_EQ(LoadWindowResources(), 1) << "language " << language;
            EXPECT_EQ(LoadLanguageNames(), 1);
            EXPECT_STRNE(g_LanguageNames[0], "Default String");
            EXPECT_STRNE(g_LanguageNames[1], "Default String");
        }
    }
}

// The start-up's reading steps, in their order, on each file of the tree.
TEST_F(ConfigKeysTest, StartupStepsSucceedOnTheRepositoryTree)
{
    for (const char* file : kConfigFiles) {
        SCOPED_TRACE(file);
        UseConfig(ConfigPath(file), true);
        ASSERT_NE(hMgEtc, nullptr);
        ASSERT_EQ(InitGDIFonts(), TRUE);
        int devfonts = 0;
        for (DevFont* f = GetNextDevFont(nullptr); f; f = GetNextDevFont(f))
            ++devfonts;
        EXPECT_GE(devfonts, 6);  // two raw-bitmap fonts, two TrueType faces in two charsets each
        EXPECT_EQ(ReadWindowElementColors(), 1);
        EXPECT_EQ(ReadExtraColors(), 1);
        EXPECT_EQ(LoadWindowResources(), 1);
        LoadStockBitmaps();
        for (const char* name : StockBitmapNames)
            EXPECT_NE(GetStockBitmap(name, -1, -1), nullptr) << name;
        EXPECT_EQ(ReadMainWinMetrics(), 1);
        EXPECT_EQ(LoadSystemBitmapsAndIcons(), 1);
        UseConfig(ConfigPath(file), false);  // the held file is dropped
        EXPECT_EQ(ResourceLanguageFlag(), 0);
        EXPECT_EQ(ReloadControlCaptions(2), 1);  // a language change, read by path
        CtrlResInfo* info = nullptr;
        ASSERT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 1);
        EXPECT_STREQ(info->caption, "English");
        EXPECT_EQ(LoadLanguageNames(), 1);
        EXPECT_GT(GetMainWinMetric(WMM_CAPTIONY), 0);
        TermGDIFonts();
    }
}

TEST_F(ConfigKeysTest, LiteralLookupsInTheSourcesExist)
{
    const std::vector<Lookup> lookups = ScanSources();
    for (const char* file : kConfigFiles) {
        SCOPED_TRACE(file);
        Config c(ConfigPath(file));
        ASSERT_TRUE(c.ok());
        UseConfig(ConfigPath(file), true);
        ASSERT_EQ(LoadWindowResources(), 1);
        for (const Lookup& l : lookups) {
            if (l.first.find('%') != std::string::npos || l.second.find('%') != std::string::npos)
                continue;  // a formed name: its caller's own test covers it
            const std::string where = l.file + ": " + l.first + " " + l.second;
            if (l.kind == "control") {
                CtrlResInfo* info = nullptr;
                EXPECT_EQ(GetCtrlResInfo(l.first.c_str(), l.second.c_str(), &info), 1) << where;
            } else if (l.kind == "bitmap") {
                Bitmap bmp{};
                EXPECT_EQ(GetResBitmap(l.first.c_str(), l.second.c_str(), &bmp), 1) << where;
            } else if (l.kind == "key") {
                EXPECT_TRUE(c.Has(l.first, l.second)) << where;
            } else {
                bool known = false;
                for (const char* name : StockBitmapNames)
                    known = known || l.first == name;
                EXPECT_TRUE(known) << where;
            }
        }
    }
}

TEST_F(ConfigKeysTest, FormatCaptionsCarryTheirCallersConversions)
{
    EXPECT_EQ(Conversions("%-3d of %s, 100%% %02u"), "dsu");
    for (const char* file : kConfigFiles) {
        SCOPED_TRACE(file);
        Config c(ConfigPath(file));
        ASSERT_TRUE(c.ok());
        std::set<std::string> registered;
        for (const auto& f : kCaptionFormats) {
            registered.insert(std::string(f.window) + "/" + f.control);
            for (int lang = 0; lang < 2; ++lang) {
                const std::string key = std::string(f.control) + "_cap" + std::to_string(lang);
                ASSERT_TRUE(c.Has(f.window, key)) << f.window << " " << key;
                EXPECT_EQ(Conversions(c.Value(f.window, key)), f.conversions) << f.window << " " << key;
            }
        }
        // A caption with conversions that no caller registered would be
        // printed with arguments nobody passes, or shown with its "%" codes.
        for (const EtcSection* w : c.Windows()) {
            for (int i = 0; i < w->keyCount; ++i) {
                std::string key = w->keys[i];
                const size_t cap = key.rfind("_cap");
                if (cap == std::string::npos || Conversions(w->values[i]).empty())
                    continue;
                EXPECT_TRUE(registered.count(std::string(w->name) + "/" + key.substr(0, cap)))
                    << "unregistered format caption [" << w->name << "] " << key << "=" << w->values[i];
            }
        }
    }
}

}  // namespace
