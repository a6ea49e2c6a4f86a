// Stock bitmaps, system bitmaps and system icons from the repository's own
// resource tree and from small configurations.
#include <cstring>
#include <string>

#include "toolkit/base/startup_cause.h"
#include "window/resource_fixture.h"
#include "window_attributes.h"

namespace {

class StockBitmapTest : public ResourceTest {
protected:
    void UseRepositoryConfig()
    {
        UseConfig(RepoFile("guiRes/40Res/conf/1920x1080.cfg"), false);
        std::snprintf(AUXSETCFILEPATH, sizeof AUXSETCFILEPATH, "%s",
                      RepoFile("guiRes/40Res/conf/720x576.cfg").c_str());
    }
};

TEST_F(StockBitmapTest, LoadsOnceAndOnlyNamesOfTheTable)
{
    UseRepositoryConfig();
    const Bitmap* caption = GetStockBitmap("caption", -1, -1);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->bmHeight, 40u);
    const uint8_t* bits = caption->bmBits;
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), caption);
    EXPECT_EQ(caption->bmBits, bits);  // not loaded again
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, 0);

    EXPECT_EQ(GetStockBitmap("bitmap0", -1, -1), nullptr);  // a key of "bitmapinfo", not a stock name
    EXPECT_EQ(GetStockBitmap("Caption", -1, -1), nullptr);
    EXPECT_EQ(GetStockBitmap("", -1, -1), nullptr);
    EXPECT_EQ(GetStockBitmap(nullptr, -1, -1), nullptr);
    EXPECT_EQ(LoadStockBitmap("nosuchname"), nullptr);

    // A name asked again from the same buffer, changed in between, is the
    // name it holds now, whatever was asked from there before.
    char name[32] = "caption";
    EXPECT_EQ(GetStockBitmap(name, -1, -1), caption);
    std::snprintf(name, sizeof name, "%s", "editcorner");
    const Bitmap* corner = GetStockBitmap(name, -1, -1);
    EXPECT_NE(corner, caption);
    EXPECT_EQ(corner, GetStockBitmap("editcorner", -1, -1));
    std::snprintf(name, sizeof name, "%s", "nosuchname");
    EXPECT_EQ(GetStockBitmap(name, -1, -1), nullptr);
}

// A look-up that asks for a key point keys an entry loaded plain, and every
// look-up after it finds the key; a reload or a release starts it plain.
TEST_F(StockBitmapTest, AnEntryIsKeyedByTheFirstLookUpThatAsksAndPlainAgainAfterAReload)
{
    UseRepositoryConfig();
    const Bitmap* caption = GetStockBitmap("caption", -1, -1);
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->bmType & BMP_TYPE_COLORKEY, 0);
    EXPECT_EQ(GetStockBitmap("caption", 99, 0), caption);  // outside: no key
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, 0);
    EXPECT_EQ(GetStockBitmap("caption", 0, 1), caption);
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, BMP_TYPE_COLORKEY);
    EXPECT_EQ(caption->bmColorKey, GetPixelInBitmap(caption, 0, 1));
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), caption);
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, BMP_TYPE_COLORKEY);

    EXPECT_EQ(LoadStockBitmap("caption"), caption);
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), caption);
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, 0);
    EXPECT_EQ(GetStockBitmap("caption", 0, 1), caption);
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, BMP_TYPE_COLORKEY);

    FreeStockBitmaps();
    EXPECT_EQ(caption->bmBits, nullptr);
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), caption);  // read again at its next look-up
    EXPECT_NE(caption->bmBits, nullptr);
    EXPECT_EQ(caption->bmHeight, 40u);
    EXPECT_EQ(caption->bmType & BMP_TYPE_COLORKEY, 0);
}

TEST_F(StockBitmapTest, APointInsideTheImageBecomesTheColourKey)
{
    UseRepositoryConfig();
    Bitmap keyed{}, plain{};
    ASSERT_EQ(LoadSystemBitmapEx(&keyed, "segrate_arrow", 0, 5), 1);  // a corner outside the arrow
    EXPECT_EQ(keyed.bmType & BMP_TYPE_COLORKEY, BMP_TYPE_COLORKEY);
    EXPECT_EQ(keyed.bmColorKey, GetPixelInBitmap(&keyed, 0, 5));
    EXPECT_EQ(keyed.bmColorKey, ScreenPixelOfRGB(255, 0, 255));
    ASSERT_EQ(LoadSystemBitmapEx(&plain, "segrate_arrow", 9, 0), 1);  // x outside the image
    EXPECT_EQ(plain.bmType & BMP_TYPE_COLORKEY, 0);
    // Reloading a record releases its old pixels first (ASan watches).
    ASSERT_EQ(LoadSystemBitmapEx(&plain, "caption", -1, -1), 1);
    UnloadBitmap(&keyed);
    UnloadBitmap(&plain);
}

TEST_F(StockBitmapTest, NoneIsAnEmptyEntryAndAMissingFileIsNotLoaded)
{
    UseText("[bitmapinfo]\nbitmappath=" + RepoRes("bmp/") + "\ncaption=none\ncorners=missing.bmp\nbutton=fold.bmp\n");
    Bitmap bmp{};
    ASSERT_EQ(LoadSystemBitmapEx(&bmp, "button", -1, -1), 1);
    ASSERT_EQ(LoadSystemBitmapEx(&bmp, "caption", -1, -1), 1);  // frees what it held
    EXPECT_EQ(bmp.bmWidth, 0u);
    EXPECT_EQ(bmp.bmBits, nullptr);
    EXPECT_EQ(LoadSystemBitmapEx(&bmp, "corners", -1, -1), 0);
    EXPECT_EQ(LoadSystemBitmapEx(&bmp, "checkbox", -1, -1), 0);  // no key
    EXPECT_EQ(GetStockBitmap("corners", -1, -1), nullptr);
    EXPECT_NE(GetStockBitmap("button", -1, -1), nullptr);
}

TEST_F(StockBitmapTest, SystemBitmapsStopAtNine)
{
    std::string text = "[bitmapinfo]\nbitmappath=" + RepoRes("bmp/") + "\nbitmapnumber=12\n";
    for (int i = 0; i < 12; ++i)
        text += "bitmap" + std::to_string(i) + "=" + (i < 9 ? "sys_close.bmp" : "missing.bmp") + "\n";
    text += "[iconinfo]\niconpath=" + RepoRes("icon/") + "\niconnumber=0\n";
    UseText(text);
    ASSERT_EQ(LoadSystemBitmapsAndIcons(), 1);
    for (int i = 0; i < SYSBMP_NUMBER; ++i)
        EXPECT_EQ(SystemBitmap[i].bmWidth, 64u) << i;  // four 16-pixel frames
}

TEST_F(StockBitmapTest, MissingCountsOrIconsFailTheDesktopStep)
{
    const std::string bitmaps = "[bitmapinfo]\nbitmappath=" + RepoRes("bmp/") + "\nbitmapnumber=1\nbitmap0=sys_close.bmp\n";
    // Each failure records what a failed start reports.
    const struct {
        std::string text;
        std::string cause;
    } cases[] = {
        {bitmaps, "has no section [iconinfo]"},
        {bitmaps + "[iconinfo]\niconpath=" + RepoRes("icon/") + "\niconnumber=1\nicon0=missing.ico\n",
         "icon file " + RepoRes("icon/missing.ico") + " cannot be loaded (No such file or directory)"},
        {"[bitmapinfo]\nbitmapnumber=0\n[iconinfo]\niconnumber=0\n",
         "key \"bitmapnumber\" of section [bitmapinfo] has an unusable value \"0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UseText(c.text);
        ClearStartupCause();
        EXPECT_EQ(LoadSystemBitmapsAndIcons(), 0);
        EXPECT_NE(std::string(StartupCause()).find(c.cause), std::string::npos) << StartupCause();
    }
}

TEST_F(StockBitmapTest, AuxiliaryEntriesOwnTheirPixels)
{
    UseRepositoryConfig();
    for (const char* name : StockBitmapNames)
        LoadStockBitmap(name);
    ASSERT_EQ(LoadSystemBitmapsAndIcons(), 1);
    const Bitmap* main = GetStockBitmapOfOutput("checkbox", g_MainOutput, -1, -1);
    const Bitmap* aux = GetStockBitmapOfOutput("checkbox", g_AuxOutput, -1, -1);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(aux, nullptr);
    EXPECT_NE(main, aux);
    EXPECT_NE(main->bmBits, aux->bmBits);
    EXPECT_EQ(std::memcmp(main->bmBits, aux->bmBits, size_t(main->bmPitch) * main->bmHeight), 0);

    // Reloading the auxiliary entry leaves the main one intact.
    g_CurOutput = g_AuxOutput.load();
    ASSERT_NE(LoadStockBitmap("checkbox"), nullptr);
    g_CurOutput = g_MainOutput.load();
    EXPECT_EQ(GetPixelInBitmap(main, 10, 10), ScreenPixelOfRGB(255, 255, 255));  // inside the empty box
}

// The auxiliary entry is the main entry as the desktop started, even when
// the main one changes before the auxiliary one is first looked up.
TEST_F(StockBitmapTest, AuxiliaryEntriesStartAsTheMainImageOfTheStart)
{
    UseRepositoryConfig();
    for (const char* name : StockBitmapNames)
        LoadStockBitmap(name);
    ASSERT_EQ(LoadSystemBitmapsAndIcons(), 1);
    const Bitmap* keyed = GetStockBitmapOfOutput("checkbox", g_MainOutput, 0, 0);
    ASSERT_NE(keyed, nullptr);
    ASSERT_TRUE(keyed->bmType & BMP_TYPE_COLORKEY);
    const Bitmap* aux = GetStockBitmapOfOutput("checkbox", g_AuxOutput, -1, -1);
    ASSERT_NE(aux, nullptr);
    EXPECT_FALSE(aux->bmType & BMP_TYPE_COLORKEY);
    EXPECT_NE(aux->bmBits, keyed->bmBits);
    EXPECT_EQ(std::memcmp(aux->bmBits, keyed->bmBits, size_t(keyed->bmPitch) * keyed->bmHeight), 0);
}

// The repository's tree: every stock bitmap, system bitmap and system icon
// of both screen configurations loads.
TEST_F(StockBitmapTest, RepositoryTreeLoadsEverything)
{
    for (const char* file : {"1920x1080.cfg", "720x576.cfg"}) {
        SCOPED_TRACE(file);
        UseConfig(RepoFile(std::string("guiRes/40Res/conf/") + file), true);
        FreeStockBitmaps();
        FreeSystemBitmapsAndIcons();
        for (const char* name : StockBitmapNames) {
            const Bitmap* bmp = LoadStockBitmap(name);
            ASSERT_NE(bmp, nullptr) << name;
            EXPECT_GT(bmp->bmWidth, 0u) << name;
        }
        ASSERT_EQ(LoadSystemBitmapsAndIcons(), 1);
        for (int i = 0; i < SYSBMP_NUMBER; ++i)
            EXPECT_GT(SystemBitmap[i].bmWidth, 0u) << i;
        for (int i = 0; i < SYSICO_NUMBER; ++i) {
            EXPECT_NE(LargeSystemIcon[i], 0u) << i;
            EXPECT_NE(SmallSystemIcon[i], 0u) << i;
        }
    }
}

// Each output's screen: the main output's picture, the standard-definition
// second output's own 720 x 576 frame (not the host window that shows it),
// the host window for a second output that is not standard-definition, and
// nothing for an output that is neither. Both questions get one answer.
TEST(OutputSizes, EachOutputHasItsOwnScreen)
{
    const GalSize savedReal = g_ScreenRealSize, savedHost = g_HostClientSize;
    const int savedMain = g_MainOutput, savedAux = g_AuxOutput;
    g_ScreenRealSize = GalSize{1920, 1080};
    g_HostClientSize = GalSize{1280, 720};
    struct Case {
        const char* what;
        int main, aux, asked;
        int w, h;
    };
    const Case cases[] = {
        {"main output", 2, 1, 2, 1920, 1080},
        {"standard-definition second output", 2, 1, 1, 720, 576},
        {"high-definition second output", 2, 3, 3, 1280, 720},
        {"one output for both", 2, 2, 2, 1920, 1080},
        {"neither output", 2, 1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_MainOutput = c.main;
        g_AuxOutput = c.aux;
        ScreenSize extent{-5, -5};
        GetScreenExtentEx(c.asked, &extent);
        EXPECT_EQ(extent.cx, c.w);
        EXPECT_EQ(extent.cy, c.h);
        int w = -5, h = -5;
        EXPECT_EQ(GetOutputResolution(&w, c.asked, &h), 0);
        if (c.w == 0) {
            EXPECT_EQ(w, -5);  // other outputs write nothing
        } else {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
    int h = 0;
    EXPECT_EQ(GetOutputResolution(nullptr, g_MainOutput, &h), -1);
    GetScreenExtentEx(g_MainOutput, nullptr);  // nothing to write, no crash
    g_MainOutput = savedMain;
    g_AuxOutput = savedAux;
    g_ScreenRealSize = savedReal;
    g_HostClientSize = savedHost;
}

}  // namespace
