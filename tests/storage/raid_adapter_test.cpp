// The RAID adapter page with the test back end's controller: its rows and
// buttons by the controller's abilities, the properties it shows, and its
// settings stored field by field, asked first for a fast background speed,
// refusals shown.
#include "storage/storage_suite.h"

#include <string>

#include "app/kit/sheet_verbs.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_adapter_page.h"
#include "backend/device_ability.h"
#include "button.h"
#include "support/backend_fixture.h"

namespace {

// Checks the adapter page against a controller whose abilities each test chooses. SetUp points the
// global ability at a copy owned by the fixture, SetRaid rewrites the RAID part of it, and the
// page picks its rows and buttons from that when it is opened, so a new SetRaid is followed by a
// new OnStoragePage. The settings themselves live in backend_, where the tests read what Apply
// stored.
class RaidAdapterTest : public StorageSuite {
protected:
    void SetUp() override {
        StorageSuite::SetUp();
        saved_ = g_device_ability;
        // Copied so that the device's other abilities stay as they were; without a device record
        // the copy stays zeroed.
        if (saved_) ability_ = *saved_;
        g_device_ability = &ability_;
        // Flags 3 give the page both settings, automatic rebuild and speed; with 0 neither control
        // exists.
        SetRaid(3, 1, 1, 1);
        backend_.records().raid_enabled = 1;
    }
    void TearDown() override {
        // Put back before the fixture goes, since ability_ is a member and the global would
        // otherwise point at a destroyed object in the next test.
        g_device_ability = saved_;
        StorageSuite::TearDown();
    }
    // Starts from a zeroed record each time, so nothing of an earlier call survives and fields not
    // named here are 0.
    void SetRaid(uint8_t flags, uint32_t update, uint32_t rebuild, uint32_t migrate) {
        RaidAbility raid{};
        raid.maxDisks = FIXTURE_RAID_PDS;
        raid.adapterFlags = flags;
        raid.update = update;
        raid.rebuild = rebuild;
        raid.migrate = migrate;
        // The ability is kept as raw bytes; the copy is as long as RaidAbility, so raid_ability
        // must be at least that large.
        std::memcpy(ability_.raid_ability, &raid, sizeof raid);
    }
    static bool Exists(HWND page, int id) { return mg_IsWindow(mg_GetDlgItem(page, id)) != 0; }
    static Rect At(HWND page, int id) {
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(page, id), &r);
        return r;
    }
    static std::string Text(HWND page, int id) {
        char text[128];
        gui_ctrl_get_text(page, id, text, sizeof text);
        return text;
    }
    // A message box is recognised by what it is not: neither the main window, nor the owner, nor a
    // sheet with a definition. It must also have texts already, so that there is something to
    // read.
    static bool BoxOpen() {
        const HWND active = mg_GetActiveWindow();
        return active != g_allwin_hwnd && active != Owner() && !gui_sheet_def_of(active) && !ActiveTexts().empty();
    }
    // Only queues the answer, so it has to be called before the command that raises the box. The
    // box's texts are joined with bars and searched, so a part of the message is enough. Text and
    // button are captured by copy because the lambda runs after this call has returned.
    static void ExpectBox(const std::string& text, int button = IDOK) {
        InsideWhen(BoxOpen, [text, button] {
            std::string all;
            for (const std::string& t : AnswerActiveBox(button)) all += t + "|";
            EXPECT_NE(all.find(text), std::string::npos) << all;
        });
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    FixtureBackend backend_;
    DeviceAbility ability_{};
    DeviceAbility* saved_ = nullptr;
};

// The values are the fixture's defaults, untouched by the test; speed 0 is the one that Apply
// stores without a question.
TEST_F(RaidAdapterTest, ShowsTheAdaptersPropertiesAndSettings) {
    OnStoragePage(STOREMANAGE_RAID_ADAPTER, [&](HWND page) {
        EXPECT_EQ(Text(page, ADAPTER_VERSION), "2.130.403-4660");
        EXPECT_EQ(Text(page, ADAPTER_PDCOUNT), "4");
        EXPECT_EQ(Text(page, ADAPTER_VDCOUNT), "1");
        EXPECT_EQ(Text(page, ADAPTER_RAIDTYPE), "0/1/5/6/10, JBOD");
        EXPECT_EQ(Text(page, ADAPTER_SPARETYPE), "Global and array");
        EXPECT_EQ(Text(page, ADAPTER_REBUILD), "Supported");
        EXPECT_TRUE(gui_ctrl_checked(page, ADAPTER_AUTOREBUILD));
        EXPECT_EQ(gui_ctrl_selected(page, ADAPTER_SPEED), 0);
    });
}

// Which rows and buttons exist, and where, by the controller's abilities.
TEST_F(RaidAdapterTest, RowsAndButtonsFollowTheControllersAbilities) {
    Rect full[3] = {};  // rebuild row, apply, update with every ability
    OnStoragePage(STOREMANAGE_RAID_ADAPTER, [&](HWND page) {
        full[0] = At(page, ADAPTER_REBUILD);
        full[1] = At(page, ADAPTER_APPLY);
        full[2] = At(page, ADAPTER_UPDATE);
        EXPECT_LT(full[2].left, full[1].left);
        EXPECT_TRUE(Exists(page, ADAPTER_APPLY_SHADOW));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(page, ADAPTER_APPLY_SHADOW)));
    });
    // Nothing to set and no update: the info rows and an Apply that only disables itself.
    SetRaid(0, 0, 1, 1);
    OnStoragePage(STOREMANAGE_RAID_ADAPTER, [&](HWND page) {
        EXPECT_TRUE(Exists(page, ADAPTER_SPARETYPE));
        EXPECT_FALSE(Exists(page, ADAPTER_AUTOREBUILD));
        EXPECT_FALSE(Exists(page, ADAPTER_SPEED));
        EXPECT_FALSE(Exists(page, ADAPTER_UPDATE));
        EXPECT_TRUE(Exists(page, ADAPTER_APPLY_SHADOW));
        // With no setting on the page nothing arms Apply, so it is enabled by hand to let its
        // handler run. The call count at the end of the test shows that nothing was stored.
        mg_EnableWindow(mg_GetDlgItem(page, ADAPTER_APPLY), TRUE);
        Command(page, ADAPTER_APPLY);
        EXPECT_FALSE(Enabled(page, ADAPTER_APPLY));
    });
    // Only the update: it stands where Apply would.
    SetRaid(0, 1, 1, 1);
    OnStoragePage(STOREMANAGE_RAID_ADAPTER, [&](HWND page) {
        EXPECT_FALSE(Exists(page, ADAPTER_APPLY));
        // Compared with the position noted in the first opening, when both buttons stood side by
        // side.
        EXPECT_EQ(At(page, ADAPTER_UPDATE).left, full[1].left);
    });
    // No rebuild: migration takes its row.
    SetRaid(3, 1, 0, 1);
    OnStoragePage(STOREMANAGE_RAID_ADAPTER, [&](HWND page) {
        EXPECT_FALSE(Exists(page, ADAPTER_REBUILD));
        EXPECT_EQ(At(page, ADAPTER_MIGRATION).top, full[0].top);
    });
    EXPECT_EQ(backend_.Calls(sc_raid_set_adapter_cfg), 0u);
}

// Apply hands the controller both settings; a fast speed is asked first
// (declined: nothing stored); a refusal shows the controller's words.
TEST_F(RaidAdapterTest, ApplyStoresTheSettingsAskingForAFastSpeed) {
    OnStoragePage(STOREMANAGE_RAID_ADAPTER, [&](HWND page) {
        gui_ctrl_set_check(page, ADAPTER_AUTOREBUILD, false);
        // The check is set without telling the page; the notification is what arms Apply.
        Command(page, ADAPTER_AUTOREBUILD, BUTTON_N_CLICKED);
        EXPECT_TRUE(Enabled(page, ADAPTER_APPLY));
        Command(page, ADAPTER_APPLY);
        std::optional<RaidAdapterCfg> cfg = backend_.LastInput<RaidAdapterCfg>(sc_raid_set_adapter_cfg);
        ASSERT_TRUE(cfg);
        EXPECT_EQ(cfg->autoRebuild, 0);
        EXPECT_EQ(cfg->speed, 0);

        // Offers also leaves the value selected, so the notification is all that remains to be
        // sent.
        ASSERT_TRUE(Offers(page, ADAPTER_SPEED, 1));
        Command(page, ADAPTER_SPEED, COMBOBOX_N_SELECTED);
        ExpectBox("A fast background task slows down recording.", IDNO);
        Command(page, ADAPTER_APPLY);
        // Still 1, the first Apply. The declined speed stays selected on the page, which is why
        // the next Apply asks again.
        EXPECT_EQ(backend_.Calls(sc_raid_set_adapter_cfg), 1u);
        EXPECT_EQ(backend_.records().raid_adapter.cfg.speed, 0);

        ExpectBox("A fast background task slows down recording.", IDYES);
        Command(page, ADAPTER_APPLY);
        cfg = backend_.LastInput<RaidAdapterCfg>(sc_raid_set_adapter_cfg);
        ASSERT_TRUE(cfg);
        EXPECT_EQ(cfg->speed, 1);
        EXPECT_EQ(backend_.records().raid_adapter.cfg.speed, 1);

        // Stands in for the fixture's handler: the call is still counted, but the record is not
        // written, so autoRebuild keeps the 0 of the first Apply.
        backend_.Override(sc_raid_set_adapter_cfg, [](const RaidAdapterCfg*) { return 111; });
        gui_ctrl_set_check(page, ADAPTER_AUTOREBUILD, true);
        // Queued in the order the boxes appear: first the question, as the speed is still the fast
        // one, then the refusal.
        ExpectBox("A fast background task slows down recording.", IDYES);
        ExpectBox("The device does not support this operation.");
        Command(page, ADAPTER_APPLY);
    });
    // The first, the confirmed and the refused Apply; the declined one never reached the
    // controller.
    EXPECT_EQ(backend_.Calls(sc_raid_set_adapter_cfg), 3u);
    EXPECT_EQ(backend_.records().raid_adapter.cfg.autoRebuild, 0);
}

}  // namespace
