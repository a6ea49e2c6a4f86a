// The record of resource look-ups that missed, and the sheet tests' check
// over it.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/resource_misses.h"
#include "window/resource_fixture.h"

namespace {

// The only control is ok_btn and the only bitmap is Logo, both in [login], so a test makes a miss
// by asking for anything else.
const char* const kConfig =
    "[menuinfo]\nwin_number=1\nwin_width=1280\nwin_height=720\nwin_bkcolor=0x2C2D36\n"
    "manufactor=7\nfirstin=0\nlanguage_num=2\n"
    "[popupmenu]\n[startmenu]\n[global_defines]\n"
    "[login]\ncaption_lang0=Login\ncaption_lang1=Denglu\ncontrolnumber=1\n"
    "ok_btn=button\nok_btn_cap0=OK\nok_btn_cap1=Queding\nok_btn_x=10\nok_btn_y=20\nok_btn_w=80\nok_btn_h=32\n"
    "bmpnumber=1\nLogo=../guiRes/40Res/bmp/caption.bmp\n";

class ResourceMissTest : public ResourceTest {
protected:
    // The base set-up comes first because UseText writes into the directory it creates. The record
    // is cleared last, so that nothing noted while loading counts in a test.
    void SetUp() override
    {
        ResourceTest::SetUp();
        UseText(kConfig);
        ASSERT_EQ(LoadWindowResources(), 1);
        ClearResourceMisses();
    }
    // The record is not held by the fixture, so misses left here would still be there for the next
    // test in the same process.
    void TearDown() override
    {
        ClearResourceMisses();
        ResourceTest::TearDown();
    }
    // Gives the record in the order the misses were noted, as "c:section/key" for a control and
    // "b:section/key" for a bitmap. The buffer must have room for RES_MISS_MAX entries:
    // GetResourceMisses returns how many are kept, not how many it copied, and the loop trusts
    // that number.
    static std::vector<std::string> Kept()
    {
        std::vector<ResMiss> list(RES_MISS_MAX);
        const int n = GetResourceMisses(list.data(), RES_MISS_MAX);
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(std::string(list[i].kind == RES_MISS_BITMAP ? "b:" : "c:") + list[i].section + "/" +
                          list[i].key);
        return out;
    }
};

// Hits note nothing, each miss once; a miss still answers as before.
TEST_F(ResourceMissTest, MissesAreNotedOnce)
{
    // The rows share one record and run in order, so each kept list includes the misses of the
    // rows above it. Moving or adding a row changes the lists after it.
    const struct {
        const char* section;
        const char* key;
        bool bitmap;
        int found;
        std::vector<std::string> kept;  // after this look-up
    } cases[] = {
        {"login", "ok_btn", false, 1, {}},
        {"LOGIN", "OK_BTN", false, 1, {}},  // control look-ups ignore case
        {"login", "Logo", true, 1, {}},
        {"login", "help", false, 0, {"c:login/help"}},
        {"login", "help", false, 0, {"c:login/help"}},  // repeated
        {"login", "logo", true, 0, {"c:login/help", "b:login/logo"}},  // bitmap names keep case
        {"nosuch", "ok_btn", false, 0, {"c:login/help", "b:login/logo", "c:nosuch/ok_btn"}},
        {"nosuch", "Logo", true, 0, {"c:login/help", "b:login/logo", "c:nosuch/ok_btn", "b:nosuch/Logo"}},
        // The same pair as a control and as a bitmap are two misses.
        {"login", "logo", false, 0,
         {"c:login/help", "b:login/logo", "c:nosuch/ok_btn", "b:nosuch/Logo", "c:login/logo"}},
    };
    CtrlResInfo* first = nullptr;
    ASSERT_EQ(GetCtrlResInfo("login", "ok_btn", &first), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        if (c.bitmap) {
            Bitmap bmp{};
            // A marker value: a miss that cleared or filled the record would change it.
            bmp.bmWidth = 99;
            EXPECT_EQ(GetResBitmap(c.section, c.key, &bmp), c.found);
            if (!c.found) {
                EXPECT_EQ(bmp.bmWidth, 99u) << "a miss leaves the record alone";
            }
        } else {
            // Starts null, so that matching first below shows the miss itself set the pointer.
            CtrlResInfo* info = nullptr;
            EXPECT_EQ(GetCtrlResInfo(c.section, c.key, &info), c.found);
            if (!c.found) {
                EXPECT_EQ(info, first) << "a miss still hands out the first record";
            }
        }
        EXPECT_EQ(Kept(), c.kept);
    }
    EXPECT_EQ(GetResourceMissesDropped(), 0);

    // Null arguments are no key; nothing is noted.
    EXPECT_EQ(GetCtrlResInfo(nullptr, "x", nullptr), 0);
    EXPECT_EQ(GetCtrlResInfo("login", nullptr, nullptr), 0);
    EXPECT_EQ(GetResBitmap("login", "x", nullptr), 0);
    // With no buffer the call only counts. Five is the length of the last row's list, so the three
    // calls above added nothing.
    EXPECT_EQ(GetResourceMisses(nullptr, 0), 5);

    ClearResourceMisses();
    EXPECT_TRUE(Kept().empty());
    // A null result pointer does not stop a control miss from being noted, unlike the null bitmap
    // above.
    EXPECT_EQ(GetCtrlResInfo("login", "help", nullptr), 0);
    EXPECT_EQ(Kept(), std::vector<std::string>{"c:login/help"}) << "noted again after a clear";
}

TEST_F(ResourceMissTest, RecordIsBounded)
{
    // The names are all different, so key0 up to RES_MISS_MAX - 1 fill the record and the last ten
    // are dropped and counted.
    for (int i = 0; i < RES_MISS_MAX + 10; ++i) {
        const std::string key = "key" + std::to_string(i);
        GetCtrlResInfo("login", key.c_str(), nullptr);
    }
    GetCtrlResInfo("login", "key0", nullptr);  // kept already: not counted
    EXPECT_EQ(GetResourceMisses(nullptr, 0), RES_MISS_MAX);
    EXPECT_EQ(GetResourceMissesDropped(), 10);
    std::vector<ResMiss> two(2);
    // Two entries are copied, yet the full count is returned. Finding key1 second shows that the
    // oldest misses stay and later ones are turned away.
    EXPECT_EQ(GetResourceMisses(two.data(), 2), RES_MISS_MAX);
    EXPECT_STREQ(two[1].key, "key1");

    // Names longer than the record's fields are cut, not overrun.
    ClearResourceMisses();
    const std::string longKey(RES_NAME_LEN * 2, 'k');
    GetCtrlResInfo("login", longKey.c_str(), nullptr);
    ResMiss miss{};
    ASSERT_EQ(GetResourceMisses(&miss, 1), 1);
    // One character less than the field, which leaves room for the terminating zero.
    EXPECT_EQ(std::strlen(miss.key), size_t(RES_NAME_LEN - 1));
}

// Four threads miss the same 50 keys, 200 misses in all, which must merge into 50 entries while
// hits on ok_btn run in between. The count needs RES_MISS_MAX to be at least 50.
TEST_F(ResourceMissTest, MissesFromSeveralThreads)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                const std::string key = "k" + std::to_string(i);
                GetCtrlResInfo("login", key.c_str(), nullptr);
                GetCtrlResInfo("login", "ok_btn", nullptr);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(GetResourceMisses(nullptr, 0), 50);
}

// The sheet tests' check names each missing pair and lets probed keys pass.
TEST_F(ResourceMissTest, CheckNamesEachMissingKey)
{
    EXPECT_TRUE(NoMissingResourceKeys());
    GetCtrlResInfo("login", "help", nullptr);
    Bitmap bmp{};
    GetResBitmap("login", "login_bk_bmp", &bmp);
    const ::testing::AssertionResult result = NoMissingResourceKeys();
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("login/help"), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("bitmap login/login_bk_bmp"), std::string::npos)
        << result.message();

    // Allowed pairs follow the look-ups: a control matches in any case, a bitmap only as written.
    EXPECT_TRUE(NoMissingResourceKeys({{"LOGIN", "HELP"}, {"login", "login_bk_bmp"}}));
    // The star allows every key of the section, controls and bitmaps alike.
    EXPECT_TRUE(NoMissingResourceKeys({{"login", "*"}}));
    EXPECT_FALSE(NoMissingResourceKeys({{"login", "help"}, {"login", "LOGIN_BK_BMP"}}))
        << "bitmap names keep their case";
    // Returns the pairs that are not allowed; only bitmaps carry a prefix.
    EXPECT_EQ(MissingResourceKeys({{"login", "help"}}), std::vector<std::string>{"bitmap login/login_bk_bmp"});

    // Past the record's limit the check fails even when every kept pair is allowed.
    for (int i = 0; i < RES_MISS_MAX; ++i)
        GetCtrlResInfo("login", ("k" + std::to_string(i)).c_str(), nullptr);
    // Two misses were kept before the loop, so its last two keys found no room. Every kept pair is
    // in [login] and allowed by the star, which leaves the dropped ones as the reason to fail.
    EXPECT_FALSE(NoMissingResourceKeys({{"login", "*"}}));
}

}  // namespace
