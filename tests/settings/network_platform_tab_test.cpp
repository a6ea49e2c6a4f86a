// The platform access tab, where the device allows type 2: the wizard's
// type list; the type chosen on show and the switch by the stored type-2
// switches; a change of type following them; Apply storing the type and
// the switches; the simulated device's empty record and failed store.
#include <gtest/gtest.h>

#include <memory>

#include "app/maintenance/setup_wizard.h"
#include "app/maintenance/wizard_platform_page.h"
#include "app/settings/network_platform_tab.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

constexpr int kPlatformTab = 2;
constexpr uint32_t kType3 = 0x400, kType2 = 0x1000, kType1 = 0x2000;

class PlatformTabTest : public NetworkTabTest {
protected:
    void SetUp() override {
        NetworkTabTest::SetUp();
        saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
        g_device_ability->net_flags |= kType2;  // the tab exists
    }
    void TearDown() override {
        *g_device_ability = *saved_;
        NetworkTabTest::TearDown();
    }
    static void OnPlatform(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK_ADVANCED, kPlatformTab, check); }
    static bool Checked(HWND page) {
        return mg_SendMessage(mg_GetDlgItem(page, PLATFORM_ENABLE), BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static int Chosen(HWND page) {
        return static_cast<int>(mg_SendMessage(mg_GetDlgItem(page, PLATFORM_TYPE), COMBOBOX_GETSELECTED, 0, 0));
    }

private:
    std::unique_ptr<DeviceAbility> saved_;
};

// The type shown: type 2 while both its switches are on, else the stored
// type where the device allows it, else the first the device allows (3, 1,
// 2), whichever bit made the tab appear.
TEST_F(PlatformTabTest, ShowsTheTypeBySwitchesAndAbility) {
    struct Case {
        const char* name;
        uint32_t flags;
        int32_t stored;
        int32_t switches[2];
        std::vector<std::string> items;
        int type;
        bool on;
    };
    const std::vector<std::string> all{"Tavrelo", "Ostiv", "GB/T 28181"};
    const Case cases[] = {
        {"type 2 alone, switches off", kType2, 0, {0, 0}, {"GB/T 28181"}, 2, false},
        {"types 3 and 2: type 3 first", kType3 | kType2, 0, {0, 0}, {"Tavrelo", "GB/T 28181"}, 3, false},
        {"every type, switches on", kType3 | kType2 | kType1, 0, {1, 1}, all, 2, true},
        {"every type, one switch on", kType3 | kType2 | kType1, 0, {1, 0}, all, 3, false},
        {"types 1 and 2", kType1 | kType2, 0, {0, 0}, {"Ostiv", "GB/T 28181"}, 1, false},
        {"a switch not 1 keeps access off", kType2, 0, {1, 2}, {"GB/T 28181"}, 2, false},
        {"type 1 stored", kType3 | kType2 | kType1, 1, {0, 0}, all, 1, false},
        {"type 2 stored without access", kType3 | kType2, 2, {0, 0}, {"Tavrelo", "GB/T 28181"}, 2, false},
        {"a stored type no longer allowed", kType3 | kType2, 1, {0, 0}, {"Tavrelo", "GB/T 28181"}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        backend.records().platform.type = c.stored;
        backend.records().platform.national_switch[0] = c.switches[0];
        backend.records().platform.national_switch[1] = c.switches[1];
        g_device_ability->net_flags = (g_device_ability->net_flags & ~(kType1 | kType2 | kType3)) | c.flags;
        OnPlatform([&](HWND page) {
            EXPECT_EQ(Items(page, PLATFORM_TYPE), c.items);
            EXPECT_EQ(Chosen(page), c.type);
            EXPECT_EQ(g_netset_platform_type, c.type);
            EXPECT_EQ(Checked(page), c.on);
            EXPECT_FALSE(Enabled(page, PLATFORM_APPLY));
        });
    }
}

TEST_F(PlatformTabTest, ChangingTheTypeFollowsTheSwitchesAndApplyStores) {
    FixtureBackend backend;
    g_device_ability->net_flags |= kType3;
    OnPlatform([&](HWND page) {
        ASSERT_EQ(Chosen(page), 2);
        ASSERT_TRUE(Checked(page));
        Choose(page, PLATFORM_TYPE, 3);
        EXPECT_FALSE(Checked(page));
        EXPECT_TRUE(Enabled(page, PLATFORM_APPLY));
        Choose(page, PLATFORM_TYPE, 2);
        EXPECT_TRUE(Checked(page));

        // Type 2 switched off, then type 3 chosen: neither keeps type 2 on.
        struct Case {
            int type;
            bool on;
            int32_t switches;
        };
        const Case cases[] = {{2, false, 0}, {2, true, 1}, {3, true, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            Choose(page, PLATFORM_TYPE, c.type);
            Check(page, PLATFORM_ENABLE, c.on);
            Apply(page);
            const auto saved = backend.LastInput<PlatformCfg>(sc_if_set_platform_cfg);
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->type, c.type);
            EXPECT_EQ(saved->national_switch[0], c.switches);
            EXPECT_EQ(saved->national_switch[1], c.switches);
            EXPECT_FALSE(Enabled(page, PLATFORM_APPLY));
        }
    });
}

// The set-up wizard's platform step stores the chosen type and its switch
// through the tab's own store and moves on to the password step; the tab
// then shows what the wizard stored.
TEST_F(PlatformTabTest, TheWizardStoresItsChoiceAsTheTabDoesAndTheTabShowsIt) {
    const uint8_t dateFormat = g_date_format;
    const VoutCfg vout = g_vout_cfg;
    g_device_ability->net_flags |= kType3 | kType1;
    struct Case {
        int type;
        bool enable;
        int32_t switches;
    };
    for (const Case& c : {Case{1, false, 0}, Case{2, true, 1}, Case{3, false, 0}}) {
        SCOPED_TRACE(c.type);
        FixtureBackend backend;
        backend.records().platform = PlatformCfg{};  // nothing stored yet
        int step = -1;
        Inside([&] {
            const HWND wizard = g_wizard_hwnd;
            gui_wizard_step(WIZARD_STEP_PLATFORM);
            Pump();
            const HWND pages = mg_GetDlgItem(wizard, WIZARD_PAGES);
            const auto page = static_cast<HWND>(mg_SendMessage(pages, PROPSHEET_GETPAGE, WIZARD_STEP_PLATFORM, 0));
            EXPECT_EQ(Chosen(page), 3) << "the first type the device allows";
            Choose(page, WIZARD_PLATFORM_TYPE, c.type);
            Check(page, WIZARD_PLATFORM_ENABLE, c.enable);
            mg_SendMessage(page, MSG_COMMAND, WIZARD_NEXT, 0);
            step = static_cast<int>(mg_SendMessage(pages, PROPSHEET_GETACTIVEINDEX, 0, 0));
            EndSheet(wizard, 99);
        });
        gui_wizard_open(Owner());
        g_date_format = dateFormat;
        g_vout_cfg = vout;
        EXPECT_EQ(step, WIZARD_STEP_PASSWORD);
        ASSERT_EQ(backend.Calls(sc_if_set_platform_cfg), 1u);
        const auto saved = backend.LastInput<PlatformCfg>(sc_if_set_platform_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->type, c.type);
        EXPECT_EQ(saved->national_switch[0], c.switches);
        EXPECT_EQ(saved->national_switch[1], c.switches);
        for (uint8_t b : saved->reserved_12) ASSERT_EQ(b, 0) << "the rest as stored";
        OnPlatform([&](HWND page) {
            EXPECT_EQ(Chosen(page), c.type);
            EXPECT_EQ(Checked(page), c.enable);
        });
    }
}

// The simulated device: no stored switches, so access never shows as on,
// and its store fails (Apply stays armed).
TEST_F(PlatformTabTest, SimulatedDeviceNeverShowsAccessOnAndKeepsNothing) {
    OnPlatform([&](HWND page) {
        EXPECT_EQ(Chosen(page), 2);
        EXPECT_FALSE(Checked(page));
        Choose(page, PLATFORM_TYPE, 2);
        EXPECT_FALSE(Checked(page));
        Check(page, PLATFORM_ENABLE, true);
        EXPECT_TRUE(Said(ApplyAnswering(page), "Saving failed (error -1)."));
        EXPECT_TRUE(Enabled(page, PLATFORM_APPLY));
    });
}

}  // namespace
