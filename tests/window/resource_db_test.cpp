// The resource database over small configurations in a temporary directory.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "toolkit/base/startup_cause.h"
#include "window/resource_fixture.h"

namespace {

std::string MenuInfo(int windows, const std::string& bkcolor = "0x2C2D36")
{
    return "[menuinfo]\nwin_number=" + std::to_string(windows) +
           "\nwin_width=1280\nwin_height=720\nwin_bkcolor=" + bkcolor +
           "\nmanufactor=7\nfirstin=0\nlanguage_num=2\n"
           "[popupmenu]\nmenu_arrow=" + SourcePath("guiRes/40Res/bmp/fold.bmp") + "\n"
           "[startmenu]\n"
           "[global_defines]\ncv_edit_len=240\ncv_onoff_height=20\n";
}

const std::string kSetupWindow =
    "[SetUp]\n"
    "caption_lang0=Setup\ncaption_lang1=Shezhi\n"
    "controlnumber=3\n"
    "ok_btn=button\nok_btn_cap0=OK\nok_btn_cap1=Queding\nok_btn_x=10\nok_btn_y=0x20\nok_btn_w=80\nok_btn_h=32\n"
    "save_hint=hint_i\nsave_hint_cap0=Saved %d items\nsave_hint_cap1=Baocun %d\n"
    "name_edit=sledit\nname_edit_cap0=Name\nname_edit_cap1=Mingcheng\nname_edit_x=100\nname_edit_y=40\n"
    "name_edit_w=200\nname_edit_h=30\n"
    "bmpnumber=2\n"
    "Logo=" + SourcePath("guiRes/40Res/bmp/caption.bmp") + "\n"
    "broken=" + SourcePath("guiRes/40Res/bmp/no_such_file.bmp") + "\n";

const char* const kDisplayWindow =
    "[displayset]\ncaption_lang0=Display\ncaption_lang1=Xianshi\ncontrolnumber=1\n"
    "lang_english=static\nlang_english_cap0=English\nlang_english_cap1=Yingwen\n"
    "lang_english_x=1\nlang_english_y=2\nlang_english_w=3\nlang_english_h=4\nbmpnumber=0\n";

class ResourceDbTest : public ResourceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResourceDbTest, LooksUpControlsAndBitmapsOfLoadedWindows)
{
    UseText(MenuInfo(2) + kSetupWindow + kDisplayWindow, GetParam());
    ASSERT_EQ(LoadWindowResources(), 1);
    EXPECT_EQ(SystemInfo.win_number, 2);
    EXPECT_EQ(SystemInfo.manufactor, 7);
    EXPECT_EQ(SystemInfo.ctrl_count, 4);
    EXPECT_EQ(SystemInfo.x, 320);
    EXPECT_EQ(SystemInfo.y, 180);
    EXPECT_EQ(SystemInfo.bkcolor, ScreenPixelOfRGB(44, 45, 54));
    EXPECT_EQ(SystemInfo.language, 1);
    EXPECT_EQ(g_GlobalDefines[CV_EDIT_LEN], 240);
    EXPECT_EQ(g_GlobalDefines[CV_CHECKBOX_LEN], 0);  // missing keys give 0

    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("setup", "OK_BTN", &info), 1);  // case does not matter
    EXPECT_STREQ(info->kind, "button");
    EXPECT_STREQ(info->caption, "OK");
    EXPECT_EQ(info->x, 10);
    EXPECT_EQ(info->y, 32);
    EXPECT_EQ(info->w, 80);
    EXPECT_EQ(info->h, 32);
    // A hint ends after its caption; the next control still finds its slot.
    ASSERT_EQ(GetCtrlResInfo("SetUp", "save_hint", &info), 1);
    EXPECT_STREQ(info->caption, "Saved %d items");
    ASSERT_EQ(GetCtrlResInfo("SetUp", "name_edit", &info), 1);
    EXPECT_STREQ(info->caption, "Name");
    EXPECT_EQ(info->h, 30);

    CtrlResInfo* first = nullptr;
    ASSERT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &first), 1);
    EXPECT_EQ(GetCtrlResInfo("SetUp", "missing", &info), 0);
    EXPECT_EQ(info, first);
    EXPECT_EQ(GetCtrlResInfo("nowindow", "ok_btn", &info), 0);
    EXPECT_EQ(info, first);

    Bitmap bmp{};
    ASSERT_EQ(GetResBitmap("SetUp", "Logo", &bmp), 1);
    EXPECT_EQ(bmp.bmWidth, 8u);
    EXPECT_EQ(bmp.bmHeight, 40u);
    Bitmap untouched{};
    untouched.bmWidth = 99;
    EXPECT_EQ(GetResBitmap("SetUp", "logo", &untouched), 0);  // case matters
    EXPECT_EQ(GetResBitmap("setup", "Logo", &untouched), 0);
    EXPECT_EQ(untouched.bmWidth, 99u);
    ASSERT_EQ(GetResBitmap("SetUp", "broken", &bmp), 1);  // a failed image stays empty
    EXPECT_EQ(bmp.bmWidth, 0u);
    ASSERT_EQ(GetResBitmap("popupmenu", "menu_arrow", &bmp), 1);
    EXPECT_EQ(bmp.bmWidth, 12u);

    EXPECT_EQ(LoadLanguageNames(), 1);
    EXPECT_STREQ(g_LanguageNames[0], "English");
    EXPECT_STREQ(g_LanguageNames[1], "Default String");
}

INSTANTIATE_TEST_SUITE_P(HeldAndByPath, ResourceDbTest, ::testing::Values(true, false));

// A name given twice in a section finds its first control, whatever the
// case; each section finds its own controls, wherever it lies.
TEST_F(ResourceTest, TheFirstControlOfANameIsFoundInItsOwnSection)
{
    const std::string twice =
        "[Twice]\ncaption_lang0=T\ncaption_lang1=T\ncontrolnumber=3\n"
        "pick=button\npick_cap0=first\npick_x=1\npick_y=0\npick_w=1\npick_h=1\n"
        "PICK=button\nPICK_cap0=second\nPICK_x=2\nPICK_y=0\nPICK_w=1\nPICK_h=1\n"
        "lang_english=button\nlang_english_cap0=not this one\nlang_english_x=9\nlang_english_y=0\n"
        "lang_english_w=1\nlang_english_h=1\nbmpnumber=0\n";
    UseText(MenuInfo(3) + kSetupWindow + twice + kDisplayWindow, true);
    ASSERT_EQ(LoadWindowResources(), 1);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("twice", "Pick", &info), 1);
    EXPECT_STREQ(info->caption, "first");
    ASSERT_EQ(GetCtrlResInfo("DisplaySet", "LANG_ENGLISH", &info), 1);
    EXPECT_STREQ(info->caption, "English");
    EXPECT_EQ(info->x, 1);
    EXPECT_EQ(GetCtrlResInfo("SetUp", "pick", &info), 0);
    // Loaded again (as a reopen does), the look-ups follow the new tables.
    UseText(MenuInfo(2) + twice + kDisplayWindow, true);
    ASSERT_EQ(LoadWindowResources(), 1);
    ASSERT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 1);
    EXPECT_EQ(info->x, 1);
    EXPECT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 0);
}

// A page asks for its rows in the order its section lists them: each
// look-up after the last one found still answers the first record of its
// name, in its own section, of the tables loaded now.
TEST_F(ResourceTest, LookUpsInTheSectionsOrderFindTheFirstOfEachName)
{
    const std::string twice =
        "[Twice]\ncaption_lang0=T\ncaption_lang1=T\ncontrolnumber=3\n"
        "pick=button\npick_cap0=first\npick_x=1\npick_y=0\npick_w=1\npick_h=1\n"
        "PICK=button\nPICK_cap0=second\nPICK_x=2\nPICK_y=0\nPICK_w=1\nPICK_h=1\n"
        "next=button\nnext_cap0=third\nnext_x=3\nnext_y=0\nnext_w=1\nnext_h=1\n"
        "bmpnumber=3\n"
        "Logo=" + SourcePath("guiRes/40Res/bmp/caption.bmp") + "\n"
        "Logo=" + SourcePath("guiRes/40Res/bmp/no_such_file.bmp") + "\n"
        "arrow=" + SourcePath("guiRes/40Res/bmp/fold.bmp") + "\n";
    UseText(MenuInfo(3) + kSetupWindow + twice + kDisplayWindow, true);
    ASSERT_EQ(LoadWindowResources(), 1);
    const struct {
        const char* window;
        const char* control;
        const char* caption;  // null: not found
    } controls[] = {
        {"Twice", "pick", "first"},   {"Twice", "PICK", "first"},  // the record after is the second of the name
        {"Twice", "next", "third"},   {"Twice", "pick", "first"},   {"twice", "Next", "third"},
        {"SetUp", "ok_btn", "OK"},    {"SetUp", "save_hint", "Saved %d items"},
        {"SetUp", "name_edit", "Name"}, {"SetUp", "pick", nullptr}, {"Twice", "ok_btn", nullptr},
        {"nowindow", "pick", nullptr}, {"DisplaySet", "lang_english", "English"},
    };
    for (const auto& c : controls) {
        CtrlResInfo* info = nullptr;
        EXPECT_EQ(GetCtrlResInfo(c.window, c.control, &info), c.caption ? 1 : 0) << c.window << " " << c.control;
        if (c.caption && info) {
            EXPECT_STREQ(info->caption, c.caption) << c.window << " " << c.control;
        }
    }
    const struct {
        const char* window;
        const char* name;
        int found;
        uint32_t width;
    } bitmaps[] = {
        {"Twice", "Logo", 1, 8}, {"Twice", "Logo", 1, 8},  // the first of the name, never the broken second
        {"Twice", "arrow", 1, 12}, {"Twice", "logo", 0, 0}, {"twice", "arrow", 0, 0}, {"SetUp", "Logo", 1, 8},
        {"SetUp", "arrow", 0, 0},
    };
    for (const auto& b : bitmaps) {
        Bitmap bmp{};
        EXPECT_EQ(GetResBitmap(b.window, b.name, &bmp), b.found) << b.window << " " << b.name;
        EXPECT_EQ(bmp.bmWidth, b.width) << b.window << " " << b.name;
    }

    // Loaded again with the sections in another order, the same look-ups
    // follow the new tables.
    UseText(MenuInfo(2) + kDisplayWindow + twice, true);
    ASSERT_EQ(LoadWindowResources(), 1);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("DisplaySet", "lang_english", &info), 1);
    EXPECT_STREQ(info->caption, "English");
    ASSERT_EQ(GetCtrlResInfo("Twice", "next", &info), 1);
    EXPECT_STREQ(info->caption, "third");
    EXPECT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 0);
    Bitmap bmp{};
    ASSERT_EQ(GetResBitmap("Twice", "arrow", &bmp), 1);
    EXPECT_EQ(bmp.bmWidth, 12u);
    EXPECT_EQ(GetResBitmap("SetUp", "Logo", &bmp), 0);
}

std::string FileText(const std::string& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// An image is what its file held as the tables were loaded, whenever it is
// first looked up: a relative name is taken from the start-up's directory,
// and threads that look the same image up together all get its one copy.
TEST_F(ResourceTest, BitmapsAreTheFilesAsTheTablesWereLoaded)
{
    ASSERT_EQ(mkdir((dir_ + "/img").c_str(), 0755), 0);
    Write("img/logo.bmp", FileText(RepoRes("bmp/caption.bmp")));  // 8 x 40
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=1\nLogo=img/logo.bmp\n");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    const int loaded = LoadWindowResources();
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_EQ(loaded, 1);

    Write("img/logo.bmp", FileText(RepoRes("bmp/fold.bmp")));  // 12 wide: changed after the load
    constexpr int kThreads = 4;
    Bitmap seen[kThreads]{};
    int found[kThreads]{};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] { found[i] = GetResBitmap("SetUp", "Logo", &seen[i]); });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(found[i], 1);
        EXPECT_EQ(seen[i].bmWidth, 8u);
        ASSERT_NE(seen[i].bmBits, nullptr);
        EXPECT_EQ(seen[i].bmBits, seen[0].bmBits);
    }
    Bitmap again{};
    ASSERT_EQ(GetResBitmap("SetUp", "Logo", &again), 1);
    EXPECT_EQ(again.bmBits, seen[0].bmBits);  // not read again

    // A new load reads the file again.
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    ASSERT_EQ(LoadWindowResources(), 1);
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_EQ(GetResBitmap("SetUp", "Logo", &again), 1);
    EXPECT_EQ(again.bmWidth, 12u);
}

// A held image lives while any taker holds it: the last release frees the
// pixels of an image that no GetResBitmap keeps, and the next hold gives the
// same picture again. Holds count per file, whichever record took them; a
// kept image stays.
TEST_F(ResourceTest, HeldImagesAreFreedWithTheirLastHold)
{
    ASSERT_EQ(mkdir((dir_ + "/img").c_str(), 0755), 0);
    const std::string narrow = FileText(RepoRes("bmp/caption.bmp")), wide = FileText(RepoRes("bmp/fold.bmp"));
    Write("img/grid.bmp", narrow);
    Write("img/mark.bmp", narrow);
    const std::string grid = dir_ + "/img/grid.bmp", mark = dir_ + "/img/mark.bmp";
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=3\nGrid=" + grid +
            "\nEdge=" + grid + "\nMark=" + mark + "\n");
    ASSERT_EQ(LoadWindowResources(), 1);

    Bitmap a{}, b{};
    ASSERT_EQ(HoldResBitmap("SetUp", "Grid", &a), 1);
    ASSERT_EQ(HoldResBitmap("SetUp", "Edge", &b), 1);
    ASSERT_NE(a.bmBits, nullptr);
    EXPECT_EQ(b.bmBits, a.bmBits);
    EXPECT_EQ(a.bmWidth, 8u);
    Write("img/grid.bmp", wide);
    ReleaseResBitmap("SetUp", "Grid");
    ASSERT_EQ(HoldResBitmap("SetUp", "Grid", &a), 1);
    EXPECT_EQ(a.bmWidth, 8u);  // still held by Edge: not read again
    EXPECT_EQ(a.bmBits, b.bmBits);
    const size_t bytes = size_t(a.bmPitch) * a.bmHeight;
    const std::vector<uint8_t> pixels(a.bmBits, a.bmBits + bytes);
    ReleaseResBitmap("SetUp", "Grid");
    ReleaseResBitmap("SetUp", "Edge");
    ReleaseResBitmap("SetUp", "Edge");  // no hold left: nothing happens
    ASSERT_EQ(HoldResBitmap("SetUp", "Grid", &a), 1);
    ASSERT_NE(a.bmBits, nullptr);
    ASSERT_EQ(size_t(a.bmPitch) * a.bmHeight, bytes);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), a.bmBits)) << "the same picture again";
    ReleaseResBitmap("SetUp", "Grid");

    Bitmap kept{}, held{};
    ASSERT_EQ(GetResBitmap("SetUp", "Mark", &kept), 1);
    ASSERT_EQ(HoldResBitmap("SetUp", "Mark", &held), 1);
    Write("img/mark.bmp", wide);
    ReleaseResBitmap("SetUp", "Mark");
    ASSERT_EQ(HoldResBitmap("SetUp", "Mark", &held), 1);
    EXPECT_EQ(held.bmBits, kept.bmBits);
    EXPECT_EQ(held.bmWidth, 8u);
    ReleaseResBitmap("SetUp", "Mark");

    EXPECT_EQ(HoldResBitmap("SetUp", "Nothing", &held), 0);
    ReleaseResBitmap("SetUp", "Nothing");
    ReleaseResBitmap(nullptr, "Grid");
}

// A peek reads the size alone (no pixels) of an image no one has read, so
// that a hidden page places its rows without decoding; once the image is
// read, a peek hands out the decoded record. A file that does not read
// gives an empty record; a missing name leaves the record untouched.
TEST_F(ResourceTest, APeekReadsTheSizeAloneUntilTheImageIsRead)
{
    ASSERT_EQ(mkdir((dir_ + "/img").c_str(), 0755), 0);
    Write("img/grid.png", FileText(RepoRes("app/bmp/sched_grid.png")));
    Write("img/broken.png", "not a picture");
    const std::string grid = dir_ + "/img/grid.png";
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=3\nGrid=" + grid +
            "\nAgain=" + grid + "\nBroken=" + dir_ + "/img/broken.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);

    Bitmap peeked{};
    ASSERT_EQ(PeekResBitmap("SetUp", "Grid", &peeked), 1);
    EXPECT_EQ(peeked.bmBits, nullptr);
    Bitmap read{};
    ASSERT_EQ(GetResBitmap("SetUp", "Grid", &read), 1);
    ASSERT_NE(read.bmBits, nullptr);
    EXPECT_EQ(peeked.bmWidth, read.bmWidth);
    EXPECT_EQ(peeked.bmHeight, read.bmHeight);
    // Read now: both records of the file hand out the decoded one.
    for (const char* name : {"Grid", "Again"}) {
        SCOPED_TRACE(name);
        Bitmap again{};
        ASSERT_EQ(PeekResBitmap("SetUp", name, &again), 1);
        EXPECT_EQ(again.bmBits, read.bmBits);
    }
    Bitmap broken{};
    broken.bmWidth = 99;
    ASSERT_EQ(PeekResBitmap("SetUp", "Broken", &broken), 1);
    EXPECT_EQ(broken.bmWidth, 0u);
    EXPECT_EQ(PeekResBitmap("SetUp", "Nothing", &broken), 0);
    EXPECT_EQ(broken.bmWidth, 0u);
}

// A large picture of long runs (the week grid) comes back from its runs as
// it was decoded.
TEST_F(ResourceTest, AHeldGridComesBackFromItsRunsAsDecoded)
{
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=1\nGrid=" +
            RepoRes("app/bmp/sched_grid.png") + "\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    Bitmap grid{};
    ASSERT_EQ(HoldResBitmap("SetUp", "Grid", &grid), 1);
    ASSERT_NE(grid.bmBits, nullptr);
    const std::vector<uint8_t> decoded(grid.bmBits, grid.bmBits + size_t(grid.bmPitch) * grid.bmHeight);
    ReleaseResBitmap("SetUp", "Grid");
    ASSERT_EQ(HoldResBitmap("SetUp", "Grid", &grid), 1);
    ASSERT_NE(grid.bmBits, nullptr);
    ASSERT_EQ(size_t(grid.bmPitch) * grid.bmHeight, decoded.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), grid.bmBits));
    ReleaseResBitmap("SetUp", "Grid");
}

void CountRow(void* context, const Bitmap* row, int)
{
    static_cast<std::vector<uint32_t>*>(context)->push_back(row->bmWidth);
}

// A scanned picture hands out its file's rows and leaves nothing in the
// store: no pixels kept or given back. The rows are those of the file as the
// tables were loaded, whatever it holds since. A missing record or an
// unreadable file scans nothing.
TEST_F(ResourceTest, AScannedPictureIsReadRowByRowAndNotKept)
{
    Write("grid.png", FileText(RepoRes("app/bmp/sched_grid.png")));
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=2\nGrid=" + dir_ +
            "/grid.png\nGone=" + dir_ + "/gone.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    const size_t spare = SpareBitmapBytes();
    std::vector<uint32_t> widths;
    ASSERT_EQ(ScanResBitmapRows("SetUp", "Grid", CountRow, &widths), 1);
    EXPECT_EQ(widths, std::vector<uint32_t>(388, 1152u));
    EXPECT_EQ(SpareBitmapBytes(), spare);
    Write("grid.png", FileText(RepoRes("app/bmp/file_bk_file_normal.png")));  // 272 wide
    widths.clear();
    ASSERT_EQ(ScanResBitmapRows("SetUp", "Grid", CountRow, &widths), 1);
    EXPECT_EQ(widths, std::vector<uint32_t>(388, 1152u));

    widths.clear();
    EXPECT_EQ(ScanResBitmapRows("SetUp", "Gone", CountRow, &widths), 0);
    EXPECT_EQ(ScanResBitmapRows("SetUp", "Nothing", CountRow, &widths), 0);
    EXPECT_EQ(ScanResBitmapRows("SetUp", "Grid", nullptr, nullptr), 0);
    EXPECT_TRUE(widths.empty());
}

// The budget of given-back pixels, set for one test.
class SpareBudget {
public:
    explicit SpareBudget(size_t bytes) : was_(SetSpareBitmapBudget(bytes)) {}
    ~SpareBudget() { SetSpareBitmapBudget(was_); }
    void Set(size_t bytes) const { SetSpareBitmapBudget(bytes); }

private:
    size_t was_;
};

// Three records of three copies of one small picture of runs.
class SpareBitmapTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        const std::string text = FileText(RepoRes("bmp/caption.bmp"));
        std::string records;
        for (const char* name : {"A", "B", "C"})
            records += std::string(name) + "=" + Write(std::string(name) + ".bmp", text) + "\n";
        UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=3\n" + records);
        ASSERT_EQ(LoadWindowResources(), 1);
    }
    // Holds name, marks its first pixel byte when asked, and gives it back;
    // the image's bytes and its first byte as held (-1: no pixels).
    static std::pair<size_t, int> Cycle(const char* name, bool mark)
    {
        Bitmap held{};
        EXPECT_EQ(HoldResBitmap("SetUp", name, &held), 1);
        const std::pair<size_t, int> seen{size_t(held.bmPitch) * held.bmHeight, held.bmBits ? held.bmBits[0] : -1};
        if (held.bmBits && mark)
            held.bmBits[0] ^= 0xFF;
        ReleaseResBitmap("SetUp", name);
        return seen;
    }
    // Whether name's pixels come back as the last Cycle left them (marked),
    // not expanded afresh from its runs.
    static bool ComesBackMarked(const char* name, uint8_t original)
    {
        Bitmap held{};
        EXPECT_EQ(HoldResBitmap("SetUp", name, &held), 1);
        const bool marked = held.bmBits && held.bmBits[0] != original;
        ReleaseResBitmap("SetUp", name);
        return marked;
    }
};

// An image given back by its last holder keeps its pixels: the next hold
// takes the same block back, not a fresh expansion of its runs.
TEST_F(SpareBitmapTest, AGivenBackImageIsTakenBackWhole)
{
    const SpareBudget budget(1 << 20);
    Bitmap held{};
    ASSERT_EQ(HoldResBitmap("SetUp", "A", &held), 1);
    ASSERT_NE(held.bmBits, nullptr);
    const size_t bytes = size_t(held.bmPitch) * held.bmHeight;
    const std::vector<uint8_t> decoded(held.bmBits, held.bmBits + bytes);
    const uint8_t* const block = held.bmBits;
    ReleaseResBitmap("SetUp", "A");
    EXPECT_EQ(SpareBitmapBytes(), bytes);
    ASSERT_EQ(HoldResBitmap("SetUp", "A", &held), 1);
    EXPECT_EQ(SpareBitmapBytes(), 0u) << "a held image is not spare";
    EXPECT_EQ(held.bmBits, block);
    ReleaseResBitmap("SetUp", "A");
    Cycle("A", true);
    EXPECT_TRUE(ComesBackMarked("A", decoded[0]));

    // A kept image is never spare; one larger than the budget goes at once,
    // and comes back from its runs as decoded.
    Bitmap kept{};
    ASSERT_EQ(GetResBitmap("SetUp", "B", &kept), 1);
    Cycle("B", false);
    EXPECT_EQ(SpareBitmapBytes(), bytes);  // A's
    budget.Set(bytes - 1);
    EXPECT_EQ(SpareBitmapBytes(), 0u);
    Cycle("C", false);
    EXPECT_EQ(SpareBitmapBytes(), 0u);
    ASSERT_EQ(HoldResBitmap("SetUp", "C", &held), 1);
    ASSERT_NE(held.bmBits, nullptr);
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), held.bmBits));
    ReleaseResBitmap("SetUp", "C");
}

// Past the budget the least recently given back image loses its pixels
// first; taking an image back and giving it again makes it the most recent.
TEST_F(SpareBitmapTest, TheBudgetDropsTheLeastRecentlyGivenBackFirst)
{
    const SpareBudget budget(0);
    const auto [bytes, first] = Cycle("A", false);  // no room: runs noted now
    ASSERT_GE(first, 0);
    const auto original = static_cast<uint8_t>(first);
    Cycle("B", false);
    Cycle("C", false);
    ASSERT_EQ(SpareBitmapBytes(), 0u);

    budget.Set(2 * bytes);
    Cycle("A", true);
    Cycle("B", true);
    Cycle("A", false);  // taken back and given again: now the most recent
    Cycle("C", true);   // B goes
    EXPECT_EQ(SpareBitmapBytes(), 2 * bytes);
    EXPECT_TRUE(ComesBackMarked("A", original));
    EXPECT_TRUE(ComesBackMarked("C", original));
    EXPECT_FALSE(ComesBackMarked("B", original)) << "expanded again from its runs";
}

// The tables' teardown frees every spare image, and a new load starts with
// none (a stale note of one would be used after it was freed).
TEST_F(SpareBitmapTest, TeardownFreesSpareImages)
{
    const SpareBudget budget(1 << 20);
    Cycle("A", false);
    Cycle("B", false);
    EXPECT_GT(SpareBitmapBytes(), 0u);
    FreeWindowResources();
    EXPECT_EQ(SpareBitmapBytes(), 0u);
    ASSERT_EQ(LoadWindowResources(), 1);
    const auto [bytes, first] = Cycle("A", false);
    EXPECT_EQ(SpareBitmapBytes(), bytes);
    budget.Set(0);
    EXPECT_EQ(SpareBitmapBytes(), 0u);
    EXPECT_EQ(Cycle("A", false), std::make_pair(bytes, first));
}

// A picture read ahead is read once: the first hold, and a second read
// ahead, take what the first one kept, not the file (changed in between).
TEST_F(ResourceTest, APreparedPictureIsReadOnce)
{
    Write("tile.png", FileText(RepoRes("app/bmp/file_bk_file_normal.png")));  // 272 wide, mostly runs
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=2\nTile=" + dir_ +
            "/tile.png\nAgain=" + dir_ + "/tile.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    EXPECT_EQ(PrepareResBitmap("SetUp", "Tile"), 1);
    Write("tile.png", FileText(RepoRes("bmp/fold.bmp")));  // 12 wide
    EXPECT_EQ(PrepareResBitmap("SetUp", "Again"), 1);
    Bitmap held{};
    ASSERT_EQ(HoldResBitmap("SetUp", "Again", &held), 1);
    EXPECT_EQ(held.bmWidth, 272u);
    EXPECT_NE(held.bmBits, nullptr);
    ReleaseResBitmap("SetUp", "Again");
    EXPECT_EQ(PrepareResBitmap("SetUp", "Nothing"), 0);
}

// The files are read with the tables (each once, however many records name
// it): peeked, decoded, held and scanned from those bytes, the files gone
// since; a file unreadable then stays an empty image though it appears later.
// A new load of the tables reads the files again.
TEST_F(ResourceTest, FilesReadWithTheTablesAreMeasuredAndDecodedFromTheirBytes)
{
    ASSERT_EQ(mkdir((dir_ + "/img").c_str(), 0755), 0);
    Write("img/grid.png", FileText(RepoRes("app/bmp/sched_grid.png")));
    Write("img/logo.bmp", FileText(RepoRes("bmp/caption.bmp")));  // 8 x 40
    Write("img/broken.png", "not a picture");
    const std::string img = dir_ + "/img/";
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=6\nGrid=" + img +
            "grid.png\nAgain=" + img + "grid.png\nLogo=" + img + "logo.bmp\nBroken=" + img +
            "broken.png\nLate=" + img + "late.bmp\nRows=" + img + "grid.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    for (const char* name : {"grid.png", "logo.bmp", "broken.png"})
        ASSERT_EQ(unlink((img + name).c_str()), 0);
    Write("img/late.bmp", FileText(RepoRes("bmp/caption.bmp")));

    Bitmap peeked{}, read{}, again{}, logo{}, broken{}, late{};
    ASSERT_EQ(PeekResBitmap("SetUp", "Again", &peeked), 1);
    EXPECT_EQ(peeked.bmBits, nullptr);
    EXPECT_GT(peeked.bmWidth, 0u);
    int rows = 0;
    EXPECT_EQ(ScanResBitmapRows("SetUp", "Rows", [](void* n, const Bitmap*, int) { ++*static_cast<int*>(n); }, &rows),
              1);
    EXPECT_EQ(rows, static_cast<int>(peeked.bmHeight));
    ASSERT_EQ(GetResBitmap("SetUp", "Grid", &read), 1);
    ASSERT_NE(read.bmBits, nullptr);
    EXPECT_EQ(read.bmWidth, peeked.bmWidth);
    EXPECT_EQ(read.bmHeight, peeked.bmHeight);
    ASSERT_EQ(GetResBitmap("SetUp", "Again", &again), 1);
    EXPECT_EQ(again.bmBits, read.bmBits);
    ASSERT_EQ(HoldResBitmap("SetUp", "Logo", &logo), 1);
    EXPECT_NE(logo.bmBits, nullptr);
    EXPECT_EQ(logo.bmWidth, 8u);
    ReleaseResBitmap("SetUp", "Logo");
    broken.bmWidth = 99;
    ASSERT_EQ(PeekResBitmap("SetUp", "Broken", &broken), 1);
    EXPECT_EQ(broken.bmWidth, 0u);
    late.bmWidth = 99;
    ASSERT_EQ(PeekResBitmap("SetUp", "Late", &late), 1);
    EXPECT_EQ(late.bmWidth, 0u);
    ASSERT_EQ(GetResBitmap("SetUp", "Late", &late), 1);
    EXPECT_EQ(late.bmBits, nullptr);

    Write("img/grid.png", FileText(RepoRes("app/bmp/sched_grid.png")));
    ASSERT_EQ(LoadWindowResources(), 1);
    ASSERT_EQ(unlink((img + "grid.png").c_str()), 0);
    ASSERT_EQ(GetResBitmap("SetUp", "Grid", &read), 1);
    EXPECT_NE(read.bmBits, nullptr);
    ASSERT_EQ(GetResBitmap("SetUp", "Logo", &logo), 1);
    EXPECT_EQ(logo.bmBits, nullptr);
    ASSERT_EQ(GetResBitmap("SetUp", "Late", &late), 1);
    EXPECT_EQ(late.bmWidth, 8u);
}

// Records of one file, in one window or in several, share one decoded copy;
// another file is read on its own.
TEST_F(ResourceTest, RecordsOfOneFileShareItsImage)
{
    const std::string logo = RepoRes("bmp/caption.bmp"), fold = RepoRes("bmp/fold.bmp");
    UseText(MenuInfo(2) + "[SetUp]\ncaption_lang0=Setup\ncontrolnumber=0\nbmpnumber=2\nLogo=" + logo +
            "\nFold=" + fold + "\n[Other]\ncaption_lang0=Other\ncontrolnumber=0\nbmpnumber=1\nMark=" + logo +
            "\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    Bitmap a{}, b{}, c{};
    ASSERT_EQ(GetResBitmap("SetUp", "Logo", &a), 1);
    ASSERT_EQ(GetResBitmap("Other", "Mark", &b), 1);
    ASSERT_EQ(GetResBitmap("SetUp", "Fold", &c), 1);
    ASSERT_NE(a.bmBits, nullptr);
    EXPECT_EQ(b.bmBits, a.bmBits);
    EXPECT_EQ(b.bmWidth, 8u);
    EXPECT_NE(c.bmBits, a.bmBits);
    EXPECT_EQ(c.bmWidth, 12u);
}

TEST_F(ResourceTest, CaptionsFollowTheConfiguredLanguage)
{
    g_vout_cfg.language = 2;  // id 1
    UseText(MenuInfo(1) + kSetupWindow);
    ASSERT_EQ(LoadWindowResources(), 1);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 1);
    EXPECT_STREQ(info->caption, "Queding");
    ASSERT_EQ(GetCtrlResInfo("SetUp", "save_hint", &info), 1);
    EXPECT_STREQ(info->caption, "Baocun %d");

    SystemInfo.language = 1;  // back to id 0, as a language switch does
    ASSERT_EQ(ReloadCtrlCaptions(), 1);
    ASSERT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 1);
    EXPECT_STREQ(info->caption, "OK");
}

TEST_F(ResourceTest, LanguagesBeyondTheFileComeFromStringFiles)
{
    g_vout_cfg.language = 20;  // id 2
    std::snprintf(g_LangStringDir, sizeof g_LangStringDir, "%s/", dir_.c_str());
    Write("gui_value2.cfg", "[other]\nx\n[SetUp]\nBon   \nEnregistre %d=ignored\n\nrest\n");
    Write("gui_value3.cfg", "\xEF\xBB\xBF[SetUp]\nBon\n" + std::string(3000, 'x') + "\n\n");  // saved with a BOM
    UseText(MenuInfo(1) + kSetupWindow);
    ASSERT_EQ(LoadWindowResources(), 1);
    EXPECT_EQ(g_ResLanguageFromFile, 1);
    EXPECT_EQ(SystemInfo.language, 1);

    // What the start-up does once the tables exist.
    ASSERT_EQ(ResourceLanguageFlag(), 1);
    ASSERT_EQ(ReloadControlCaptions(g_vout_cfg.language), 1);
    EXPECT_EQ(SystemInfo.language, 20);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 1);
    EXPECT_STREQ(info->caption, "Bon");
    EXPECT_EQ(info->w, 80);  // layouts stay
    ASSERT_EQ(GetCtrlResInfo("SetUp", "save_hint", &info), 1);
    EXPECT_STREQ(info->caption, "Enregistre %d");
    ASSERT_EQ(GetCtrlResInfo("SetUp", "name_edit", &info), 1);
    EXPECT_STREQ(info->caption, "");
    char path[1024];
    GetResourcePath(path, 0);
    EXPECT_EQ(std::string(path), dir_ + "/gui_value2.cfg");

    // A line too long for the reader keeps its first part and no more.
    ASSERT_EQ(ReloadControlCaptions(21), 1);  // id 3
    ASSERT_EQ(GetCtrlResInfo("SetUp", "save_hint", &info), 1);
    EXPECT_EQ(std::string(info->caption), std::string(1023, 'x'));
    ASSERT_EQ(GetCtrlResInfo("SetUp", "name_edit", &info), 1);
    EXPECT_STREQ(info->caption, "");
}

struct FailureCase {
    const char* what;
    std::string text;
};

TEST_F(ResourceTest, RequiredKeysFailTheWholeLoad)
{
    std::string noCaption = kSetupWindow;
    noCaption.replace(noCaption.find("caption_lang0"), 13, "caption_langX");
    const FailureCase cases[] = {
        {"window without the caption of the current language", MenuInfo(1) + noCaption},
        {"win_bkcolor above 0xffffff", MenuInfo(1, "0x1000000") + kSetupWindow},
        {"more window sections than win_number", MenuInfo(1) + kSetupWindow + kDisplayWindow},
        {"fewer window sections than win_number", MenuInfo(3) + kSetupWindow + kDisplayWindow},
        {"no language_num", [] {
             std::string t = MenuInfo(1) + kSetupWindow;
             return t.replace(t.find("language_num=2"), 14, "");
         }()},
        {"window area wider than the output", [] {
             std::string t = MenuInfo(1) + kSetupWindow;
             return t.replace(t.find("win_width=1280"), 14, "win_width=1921");
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseText(c.text);
        EXPECT_EQ(LoadWindowResources(), 0);
        CtrlResInfo* info = reinterpret_cast<CtrlResInfo*>(1);
        EXPECT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 0);
        EXPECT_EQ(info, nullptr);
    }
    UseText(MenuInfo(1, "0xffffff") + kSetupWindow);
    EXPECT_EQ(LoadWindowResources(), 1);
    EXPECT_EQ(SystemInfo.bkcolor, ScreenPixelOfRGB(255, 255, 255));
}

// A window's counts: a whole number, at least what its section describes,
// or missing in a section that describes none; anything else is named with
// its window, key and value, and the load fails.
TEST_F(ResourceTest, WindowCountsBelowWhatTheSectionHoldsOrNotNumbersFailTheLoad)
{
    const struct {
        const char* from;  // replaced in the setup window
        const char* to;
        const char* cause;  // "" when the load succeeds
    } cases[] = {
        {"controlnumber=3", "controlnumber=", R"(key "controlnumber" of section [SetUp] has an unusable value "")"},
        {"controlnumber=3", "controlnumber=0",
         R"(key "controlnumber" of section [SetUp] has an unusable value "0" (the section describes 3 controls))"},
        {"controlnumber=3", "controlnumber=2", R"(has an unusable value "2" (the section describes 3 controls))"},
        {"controlnumber=3\n", "", R"(has no key "controlnumber" in section [SetUp])"},
        {"controlnumber=3", "controlnumber=three", R"(key "controlnumber" of section [SetUp] has an unusable value "three")"},
        {"controlnumber=3", "controlnumber=3 controls", R"(has an unusable value "3 controls")"},
        {"controlnumber=3", "controlnumber=-3", R"(has an unusable value "-3")"},
        {"controlnumber=3", "controlnumber=99999999999", R"(has an unusable value "99999999999")"},
        {"bmpnumber=2", "bmpnumber=1",
         R"(key "bmpnumber" of section [SetUp] has an unusable value "1" (the section lists 2 bitmaps))"},
        {"bmpnumber=2", "bmpnumber=", R"(key "bmpnumber" of section [SetUp] has an unusable value "")"},
        {"controlnumber=3", "controlnumber= 3 ", ""},
        {"controlnumber=3", "controlnumber=0x3", ""},
        {"controlnumber=3", "controlnumber=4", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " for " + c.from);
        std::string window = kSetupWindow;
        window.replace(window.find(c.from), std::strlen(c.from), c.to);
        UseText(MenuInfo(1) + window);
        ClearStartupCause();
        EXPECT_EQ(LoadWindowResources(), *c.cause ? 0 : 1);
        EXPECT_NE(std::string(StartupCause()).find(c.cause), std::string::npos) << StartupCause();
    }
    // A window of no controls and no bitmaps needs neither count.
    UseText(MenuInfo(2) + kSetupWindow + "[Blank]\ncaption_lang0=Blank\n");
    ClearStartupCause();
    EXPECT_EQ(LoadWindowResources(), 1) << StartupCause();
}

// A section that describes fewer controls than it counts loads what it
// describes; its other slots stay empty, and the windows after it keep theirs.
TEST_F(ResourceTest, ASectionShortOfItsControlNumberLoadsWhatItDescribes)
{
    std::string shortWindow = kSetupWindow;
    shortWindow.replace(shortWindow.find("controlnumber=3"), 15, "controlnumber=5");
    UseText(MenuInfo(2) + shortWindow + kDisplayWindow);
    ASSERT_EQ(LoadWindowResources(), 1);
    EXPECT_EQ(SystemInfo.ctrl_count, 6);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("SetUp", "name_edit", &info), 1);
    EXPECT_STREQ(info->caption, "Name");
    EXPECT_EQ(info->h, 30);
    ASSERT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 1);
    EXPECT_STREQ(info->caption, "English");
    EXPECT_EQ(info->x, 1);
    EXPECT_EQ(GetCtrlResInfo("SetUp", "lang_english", &info), 0);
    Bitmap bmp{};
    EXPECT_EQ(GetResBitmap("SetUp", "Logo", &bmp), 1);
    ASSERT_EQ(ReloadControlCaptions(2), 1);  // the other language, over the same slots
    ASSERT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 1);
    EXPECT_STREQ(info->caption, "Yingwen");
}

TEST_F(ResourceTest, WindowNumberLimit)
{
    for (int windows : {256, 257}) {
        SCOPED_TRACE(windows);
        std::string text = MenuInfo(windows);
        for (int i = 0; i < windows; ++i)
            text += "[w" + std::to_string(i) + "]\ncaption_lang0=W\ncontrolnumber=1\nc=static\nc_cap0=C" +
                    std::to_string(i) + "\nc_x=0\nc_y=0\nc_w=1\nc_h=1\n";
        UseText(text);
        EXPECT_EQ(LoadWindowResources(), windows == 256 ? 1 : 0);
    }
    CtrlResInfo* info = nullptr;
    EXPECT_EQ(GetCtrlResInfo("w255", "c", &info), 0);  // the failed load left nothing
}

TEST_F(ResourceTest, ByPathTakesTheFirstWindowSections)
{
    UseText(MenuInfo(1) + kSetupWindow + kDisplayWindow, false);
    ASSERT_EQ(LoadWindowResources(), 1);
    CtrlResInfo* info = nullptr;
    EXPECT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 1);
    EXPECT_EQ(GetCtrlResInfo("displayset", "lang_english", &info), 0);
}

TEST_F(ResourceTest, LongNamesAreCutAtTheirFields)
{
    const std::string longName(300, 'n'), longKind(100, 'k'), longCaption(200, 'c');
    UseText(MenuInfo(1) + "[SetUp]\ncaption_lang0=" + longCaption + "\ncontrolnumber=1\n" + longName + "=" +
            longKind + "\n" + longName + "_cap0=" + longCaption + "\n" + longName + "_x=1\n" + longName +
            "_y=2\n" + longName + "_w=3\n" + longName + "_h=4\nbmpnumber=1\n" + longName +
            "=" + RepoRes("bmp/fold.bmp") + "\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    CtrlResInfo* info = nullptr;
    ASSERT_EQ(GetCtrlResInfo("SetUp", longName.substr(0, RES_NAME_LEN - 1).c_str(), &info), 1);
    EXPECT_EQ(std::string(info->kind), longKind.substr(0, RES_KIND_LEN - 1));
    EXPECT_EQ(std::string(info->caption), longCaption);  // captions are heap strings
    EXPECT_EQ(info->h, 4);
    Bitmap bmp{};
    EXPECT_EQ(GetResBitmap("SetUp", longName.substr(0, RES_NAME_LEN - 1).c_str(), &bmp), 1);
}

TEST_F(ResourceTest, WithoutLocalGuiOnlyLayoutsAndCaptionsLoad)
{
    g_device_ability->local_gui = 0;
    UseText(MenuInfo(1, "0x1000000") + kSetupWindow);  // the area keys are not read
    const int loaded = LoadWindowResources();
    g_device_ability->local_gui = 1;
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(SystemInfo.width, 0);
    CtrlResInfo* info = nullptr;
    EXPECT_EQ(GetCtrlResInfo("SetUp", "ok_btn", &info), 1);
    Bitmap bmp{};
    EXPECT_EQ(GetResBitmap("SetUp", "Logo", &bmp), 0);
}

TEST(ResourcePath, FourKVariantPrefixesTheFileName)
{
    const struct {
        const char* path;
        size_t size;
        const char* expected;
    } cases[] = {
        {"../guiRes/40Res/cursor/arrow.cur", 64, "../guiRes/40Res/cursor/4k_arrow.cur"},
        {"arrow.cur", 64, "4k_arrow.cur"},
        {"/a/b/", 64, "/a/b/4k_"},
        {"../dir/name.bmp", 10, "../dir/4k"},
    };
    for (const auto& c : cases) {
        char buffer[64];
        MakeBitmap4kPath(c.path, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.path;
    }
}

}  // namespace
