// The network frames: their tabs in order (the platform tab only where the
// device allows it), the first tab each time a frame is shown, reloaded,
// and the arrow keys along the tabs and back to the tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/network_frames.h"
#include "app/settings/network_ntp_tab.h"
#include "app/settings/systemmanage_page.h"
#include "backend/device_ability.h"
#include "edit.h"
#include "property_sheet.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

// Key() passes these codes as the word parameter of MSG_KEYDOWN.
constexpr int kLeft = 105, kRight = 106;

// Cases here may change g_device_ability freely: the fixture copies the whole structure before
// each case and puts it back afterwards, so no flag leaks into the next test.
class NetworkFramesTest : public NetworkTabTest {
protected:
    void SetUp() override {
        NetworkTabTest::SetUp();
        saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
    }
    // The ability goes back before the base class tears down, so the base runs with the same flags
    // it left at the end of its own SetUp.
    void TearDown() override {
        *g_device_ability = *saved_;
        NetworkTabTest::TearDown();
    }
    // Asks the tab sheet for its page count, then for each title by index. PROPSHEET_GETTITLE is
    // given no buffer size, so a caption has to fit in 64 bytes with its terminator; a title that
    // is not written reads as an empty string.
    static std::vector<std::string> TabCaptions(HWND frame) {
        std::vector<std::string> out;
        const int count = static_cast<int>(mg_SendMessage(Tabs(frame), PROPSHEET_GETPAGECOUNT, 0, 0));
        for (int i = 0; i < count; i++) {
            char text[64] = "";
            mg_SendMessage(Tabs(frame), PROPSHEET_GETTITLE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static int Active(HWND frame) { return static_cast<int>(mg_SendMessage(Tabs(frame), PROPSHEET_GETACTIVEINDEX, 0, 0)); }
    // The key goes to the frame, not to the tab sheet inside it, because the frame's own key
    // handling is under test. Pump() runs before the caller looks at the result.
    static void Key(HWND frame, int key) {
        mg_SendMessage(frame, MSG_KEYDOWN, static_cast<WPARAM>(key), 0);
        Pump();
    }
    // The menu page is found by its fixed position, 6, in the main window's page container.
    // Reordering the container's pages would make this return another page.
    static HWND Menu() {
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
    }
    // The SYSMANAGE_ item numbers double as page indexes of the menu's sheet. The page is switched
    // on the sheet directly, without touching the tree.
    static void ShowItem(int item) {
        mg_SendMessage(mg_GetDlgItem(Menu(), SYSMANAGE_SHEET), PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(item), 0);
        Pump();
    }
    std::unique_ptr<DeviceAbility> saved_;
};

TEST_F(NetworkFramesTest, TheFramesHoldTheirTabsInOrder) {
    // One visit is enough for both frames: the advanced frame already has its tabs while the
    // network frame is the one opened.
    OnTab(SYSMANAGE_NETWORK, 0, [&](HWND) {
        EXPECT_EQ(TabCaptions(Frame(SYSMANAGE_NETWORK)),
                  (std::vector<std::string>{"Basic", "DDNS", "PPPoE", "NTP", "UPnP"}));
        EXPECT_EQ(TabCaptions(Frame(SYSMANAGE_NETWORK_ADVANCED)),
                  (std::vector<std::string>{"SNMP", "E-mail", "Host and ports"}))
            << "no platform access: network flag bit 12 is clear";
    });
}

TEST_F(NetworkFramesTest, PlatformAccessIsATabWhereTheDeviceAllowsIt) {
    // 0x1000 is bit 12. It is set before OnTab opens the page, and the extra tab takes index 2,
    // which moves "Host and ports" to 3.
    g_device_ability->net_flags |= 0x1000;
    OnTab(SYSMANAGE_NETWORK_ADVANCED, 0, [&](HWND) {
        EXPECT_EQ(TabCaptions(Frame(SYSMANAGE_NETWORK_ADVANCED)),
                  (std::vector<std::string>{"SNMP", "E-mail", "Platform", "Host and ports"}));
    });
    struct Case {
        uint32_t flags;
        int type, allowed;
    };
    // Each type has its own bit: 1 needs 0x2000, 2 needs 0x1000 and 3 needs 0x400. 0x3400 is all
    // three together, so the rows with types 0 and 4 prove that no bit allows them.
    const Case cases[] = {{0x2000, 1, 1}, {0x1000, 1, 0}, {0x1000, 2, 1}, {0x400, 3, 1},
                          {0x3400, 4, 0}, {0x3400, 0, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        // Assigned rather than OR-ed, so the 0x1000 set at the top of the test does not leak into
        // rows that need it clear.
        g_device_ability->net_flags = c.flags;
        EXPECT_EQ(gui_systemmanagewin_netset_platform_allowed(c.type), c.allowed) << c.flags << " " << c.type;
    }
}

TEST_F(NetworkFramesTest, ArrowsMoveAlongTheTabsAndTheFirstTabsLeftArrowGoesToTheTree) {
    // Starts on the middle one of three tabs. The active index then goes 1, 2, 2 (right at the
    // end), 1, 0, and the last left arrow keeps index 0 but hands the focus to the menu's tree.
    OnTab(SYSMANAGE_NETWORK_ADVANCED, 1, [&](HWND) {
        const HWND frame = Frame(SYSMANAGE_NETWORK_ADVANCED);
        Key(frame, kRight);
        EXPECT_EQ(TabCaptions(frame)[static_cast<size_t>(Active(frame))], "Host and ports");
        Key(frame, kRight);
        EXPECT_EQ(Active(frame), 2) << "the last tab: the key is taken and nothing moves";
        Key(frame, kLeft);
        Key(frame, kLeft);
        EXPECT_EQ(Active(frame), 0);
        Key(frame, kLeft);
        EXPECT_EQ(Active(frame), 0);
        EXPECT_EQ(GetFocusChild(Menu()), mg_GetDlgItem(Menu(), SYSMANAGE_TREE));
    });
}

// What each page answers when it is shown and hidden: the menu page and
// the DDNS, NTP, UPnP and advanced tabs 1; the frames, the basic and PPPoE
// tabs and the display, RS-232 and user pages 0.
TEST_F(NetworkFramesTest, EveryPageAnswersItsShowAndHide) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, 0, [&](HWND) {
        struct Case {
            const char* name;
            HWND page;
            LRESULT answer;
        };
        // Fetches a tab's page by index whether or not it is the active one, so tabs of both
        // frames can go into one table.
        auto tab = [](int item, int index) {
            return static_cast<HWND>(
                mg_SendMessage(Tabs(Frame(item)), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
        };
        auto item = [](int index) {
            return static_cast<HWND>(
                mg_SendMessage(mg_GetDlgItem(Menu(), SYSMANAGE_SHEET), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
        };
        const Case cases[] = {
            {"basic", tab(SYSMANAGE_NETWORK, 0), 0},      {"DDNS", tab(SYSMANAGE_NETWORK, 1), 1},
            {"PPPoE", tab(SYSMANAGE_NETWORK, 2), 0},      {"NTP", tab(SYSMANAGE_NETWORK, 3), 1},
            {"UPnP", tab(SYSMANAGE_NETWORK, 4), 1},       {"SNMP", tab(SYSMANAGE_NETWORK_ADVANCED, 0), 1},
            {"e-mail", tab(SYSMANAGE_NETWORK_ADVANCED, 1), 1}, {"host", tab(SYSMANAGE_NETWORK_ADVANCED, 2), 1},
            {"network frame", item(SYSMANAGE_NETWORK), 0}, {"display", item(SYSMANAGE_DISPLAY), 0},
            {"users", item(SYSMANAGE_USERS), 0},          {"RS-232", item(SYSMANAGE_RS232), 0},
            {"menu page", Menu(), 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A failed ASSERT returns from this lambda only, which ends the remaining rows but
            // still lets OnTab finish.
            ASSERT_TRUE(mg_IsWindow(c.page));
            EXPECT_EQ(mg_SendMessage(c.page, MSG_SHOWPAGE, 0, PAGE_HIDDEN), c.answer);
            // Other pages are shown again at once, so each is left visible. The menu page holds
            // them all and comes last in the table; it stays hidden until after the loop, where
            // its answer to being shown is checked on a repeated show.
            if (c.page != Menu()) {
                EXPECT_EQ(mg_SendMessage(c.page, MSG_SHOWPAGE, 0, PAGE_SHOWN), c.answer);
            }
            Pump();
        }
        mg_SendMessage(Menu(), MSG_SHOWPAGE, 0, PAGE_SHOWN);
        Pump();
        EXPECT_EQ(mg_SendMessage(Menu(), MSG_SHOWPAGE, 0, PAGE_SHOWN), 1);
        Pump();
    });
}

TEST_F(NetworkFramesTest, ShowingTheFrameAgainShowsItsFirstTabReloaded) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, 3, [&](HWND ntp) {
        // The edit is never applied, so it exists only in the box.
        Type(ntp, NTP_SERVER, "edited.example", SLEDIT_N_UPDATE);
        ShowItem(SYSMANAGE_RS232);
        // Changed while the frame is hidden: 1400 can reach the basic tab only if showing the
        // frame reads the record again.
        backend.records().net.nic[0].mtu = 1400;
        ShowItem(SYSMANAGE_NETWORK);
        const HWND frame = Frame(SYSMANAGE_NETWORK);
        EXPECT_EQ(Active(frame), 0);
        EXPECT_EQ(Text(ActiveTab(frame), 20281), "1400") << "the basic tab, read anew";
        mg_SendMessage(Tabs(frame), PROPSHEET_SETACTIVEINDEX, 3, 0);
        Pump();
        EXPECT_EQ(Text(ActiveTab(frame), NTP_SERVER), "pool.ntp.org") << "unsaved edits are gone";
    });
}

}  // namespace
