// The platform access tab, where the device allows type 2: the wizard's
// type list; the type chosen on show and the switch by the stored type-2
// switches; a change of type following them; Apply storing the type and
// the switches; the simulated device's empty record and failed store.
#include <gtest/gtest.h>

#include <memory>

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

// The type shown: type 2 while both its switches are on, else the first the
// device allows (3, 1, 2), whichever bit made the tab appear.
TEST_F(PlatformTabTest, ShowsTheTypeBySwitchesAndAbility) {
    struct Case {
        const char* name;
        uint32_t flags;
        int32_t switches[2];
        std::vector<std::string> items;
        int type;
        bool on;
    };
    const std::vector<std::string> all{"Tavrelo", "Ostiv", "GB/T 28181"};
    const Case cases[] = {
        {"type 2 alone, switches off", kType2, {0, 0}, {"GB/T 28181"}, 2, false},
        {"types 3 and 2: type 3 first", kType3 | kType2, {0, 0}, {"Tavrelo", "GB/T 28181"}, 3, false},
        {"every type, switches on", kType3 | kType2 | kType1, {1, 1}, all, 2, true},
        {"every type, one switch on", kType3 | kType2 | kType1, {1, 0}, all, 3, false},
        {"types 1 and 2", kType1 | kType2, {0, 0}, {"Ostiv", "GB/T 28181"}, 1, false},
        {"a switch not 1 keeps access off", kType2, {1, 2}, {"GB/T 28181"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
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
