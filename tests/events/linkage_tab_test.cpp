// The linkage tab's working copy: loaded from and saved to the record of
// the event kind the host sets, so each kind keeps its own choices.
#include <gtest/gtest.h>

#include <cstring>

#include "app/events/linkage_tab.h"
#include "app/kit/channel_set.h"
#include "backend/records_camera.h"
#include "message.h"

namespace {

// Drives the linkage tab's load and save through the program's globals, with no window created.
// The fixture binds four event kinds to records it owns, so a test can pick a kind, load, edit the
// working copy, save, and then read the result straight from the record. Load and save both act on
// the kind set at that moment, so a save must come before the switch to another kind or the edits
// are lost.
class LinkageTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&cfg_, 0, sizeof cfg_);
        std::memset(ptz_, 0, sizeof ptz_);
        // A different flag in each record, so that a load from the wrong kind shows at once.
        cfg_.motion_linkage.flags = LINK_POPSCREEN;
        cfg_.vloss_linkage.flags = LINK_EMAIL;
        cfg_.tamper_linkage.flags = LINK_AUDIO;
        big_bit_set(&cfg_.motion_trigger, 2);
        gui_linkage_bind(LINK_KIND_MOTION, {&cfg_.motion_linkage, &cfg_.motion_trigger, {}});
        // With no trigger set bound, a load must leave the working trigger set empty, not holding
        // motion's channels.
        gui_linkage_bind(LINK_KIND_VLOSS, {&cfg_.vloss_linkage, nullptr, {}});
        gui_linkage_bind(LINK_KIND_TAMPER, {&cfg_.tamper_linkage, nullptr, {}});
        LinkageSource alarm{&alarmLinkage_, &alarmTrigger_, {}};
        // The source holds pointers to the rows of ptz_, so a save writes into the fixture's own
        // array.
        for (int a = 0; a < PTZ_LINK_ARRAYS; a++) alarm.ptz[a] = &ptz_[a];
        gui_linkage_bind(LINK_KIND_ALARMIN, alarm);
        g_linkage_page = HWND_INVALID;
    }
    // The tab's kind and working copy are the program's: left as they were
    // found (no kind, nothing loaded), so that a tab shown next is its
    // host's and no other's.
    void TearDown() override {
        // The bound sources point into this fixture, which is destroyed after each test; empty
        // ones leave no dangling pointers.
        for (int kind = 0; kind < LINK_KINDS; kind++) gui_linkage_bind(kind, LinkageSource{});
        g_linkage_event_kind = LINK_KIND_NONE;
        std::memset(&g_linkage_work, 0, sizeof g_linkage_work);
        std::memset(&g_linkage_trigger, 0, sizeof g_linkage_trigger);
        std::memset(&g_linkage_ptz, 0, sizeof g_linkage_ptz);
    }
    static void Load(int kind) {
        g_linkage_event_kind = kind;
        gui_linkage_load();
    }
    CameraChannelConfig cfg_;
    EventLinkage alarmLinkage_{};
    ChannelSet alarmTrigger_{};
    uint8_t ptz_[PTZ_LINK_ARRAYS][PTZ_LINK_CAMERAS];
};

TEST_F(LinkageTabTest, EachKindKeepsItsOwnChoices) {
    Load(LINK_KIND_MOTION);
    EXPECT_EQ(g_linkage_work.flags, LINK_POPSCREEN);
    EXPECT_TRUE(big_bit_get(&g_linkage_trigger, 2));
    g_linkage_work.flags |= LINK_FTP | LINK_CENTER;
    big_bit_set(&g_linkage_trigger, 7);
    gui_linkage_save();

    Load(LINK_KIND_VLOSS);
    EXPECT_EQ(g_linkage_work.flags, LINK_EMAIL) << "video loss shows its own choices";
    EXPECT_TRUE(big_bit_empty(&g_linkage_trigger)) << "video loss has no trigger channels";
    g_linkage_work.flags = LINK_AUDIO;
    gui_linkage_save();

    Load(LINK_KIND_MOTION);
    EXPECT_EQ(g_linkage_work.flags, LINK_POPSCREEN | LINK_FTP | LINK_CENTER);
    EXPECT_TRUE(big_bit_get(&g_linkage_trigger, 7));
    EXPECT_EQ(cfg_.vloss_linkage.flags, LINK_AUDIO);
    EXPECT_EQ(cfg_.tamper_linkage.flags, LINK_AUDIO) << "tampering untouched";
}

TEST_F(LinkageTabTest, AShowingDiscardsUnsavedChoicesAndAlarmInputsSaveOnlyWhileShown) {
    Load(LINK_KIND_TAMPER);
    g_linkage_work.flags = 0;
    Load(LINK_KIND_TAMPER);
    EXPECT_EQ(g_linkage_work.flags, LINK_AUDIO);

    ptz_[0][3] = 9;
    ptz_[5][20] = 7;  // beyond the sixteen cameras the tab carries
    Load(LINK_KIND_ALARMIN);
    EXPECT_EQ(g_linkage_ptz.arrays[0][3], 9);
    EXPECT_EQ(g_linkage_ptz.arrays[5][20], 0);
    g_linkage_work.flags = LINK_EMAIL;
    g_linkage_ptz.arrays[1][0] = 4;
    gui_linkage_save();
    EXPECT_EQ(alarmLinkage_.flags, 0u) << "hidden: nothing saved";
    // The handle's value is enough for the save to go through. TearDown does not reset it, hence
    // the reset right after the save.
    g_linkage_page = static_cast<HWND>(1);  // shown
    gui_linkage_save();
    g_linkage_page = HWND_INVALID;
    EXPECT_EQ(alarmLinkage_.flags, LINK_EMAIL);
    EXPECT_EQ(ptz_[1][0], 4);
    // The working copy held 0 here, so 7 shows that the save leaves cameras past the sixteenth
    // alone.
    EXPECT_EQ(ptz_[5][20], 7);
}

}  // namespace
