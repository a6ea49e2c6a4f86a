// The smart event sub-pages: each type's inner pages and enable box by the
// test back end's ability record, the sensitivity slider with and without
// its range, the trigger channels of the linkage tab by the type's ability,
// and the schedule's way to the schedule tab and back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/events/linkage_tab.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vca_sub_pages.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"
#include "app/widgets/schedule_tab.h"
#include "app/widgets/slider_group.h"
#include "events/vca_detection_suite.h"
#include "property_sheet.h"
#include "trackbar.h"
#include "window.h"

namespace {

class VcaSubPagesTest : public VcaDetectionSuite {
protected:
    static HWND Sub(HWND page, int type) {
        return static_cast<HWND>(gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(type - 1), 0));
    }
    static std::string InnerCaption(HWND sub, int type, int index) {
        char title[64] = "";
        gui_ctrl_send(sub, gui_vcasub_sheet_id(type), PROPSHEET_GETTITLE, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(title));
        return title;
    }
};

// The test back end's ability: words 6 and 7 set, 9, 13, 18 and 31 not.
struct SubCase {
    int type;
    int pages;
    const char* first;  // the first inner page's caption
    bool enableUsable;
};
const SubCase kSubs[] = {
    {1, 2, "Arming schedule", true},   {2, 6, "Rule", false},  {3, 3, "Rule", false},
    {4, 3, "Rule", false},             {5, 3, "Rule", true},   {6, 3, "Rule", true},
    {7, 3, "Rule", false},             {8, 3, "Rule", true},   {9, 3, "Rule", true},
    {10, 3, "Rule", false},            {11, 3, "Rule", false}, {12, 3, "Rule", false},
    {13, 3, "Exception", false}, {14, 2, "Arming schedule", true},
    {15, 2, "Arming schedule", true},  {16, 2, "Arming schedule", true},
};

TEST_F(VcaSubPagesTest, EachTypeHasItsInnerPagesAndItsEnableBoxByTheAbility) {
    WithPage([this](HWND page) {
        for (const SubCase& c : kSubs) {
            SCOPED_TRACE(c.type);
            Command(page, VCADET_TYPE_BUTTON + c.type);
            const HWND sub = Sub(page, c.type);
            ASSERT_TRUE(gui_window_valid(sub));
            EXPECT_TRUE(mg_IsWindowVisible(sub));
            EXPECT_EQ(gui_ctrl_send(sub, gui_vcasub_sheet_id(c.type), PROPSHEET_GETPAGECOUNT, 0, 0), c.pages);
            EXPECT_EQ(InnerCaption(sub, c.type, 0), c.first);
            EXPECT_EQ(InnerCaption(sub, c.type, c.pages == 6 ? 2 : c.pages - 1), "Linkage action");
            EXPECT_EQ(gui_ctrl_send(sub, gui_vcasub_sheet_id(c.type), PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
            const int enable = gui_vcasub_enable_id(c.type);
            if (!enable) continue;
            EXPECT_EQ(mg_IsWindowEnabled(gui_sheet_ctrl(sub, enable)) != 0, c.enableUsable);
        }
    });
}

TEST_F(VcaSubPagesTest, AnAllZeroAbilityDisablesEveryEnableBoxButPir) {
    backend_->Edit([](FixtureRecords& r) {
        r.smd_ability = SmdEventAbility{};
        r.vca_region.enable = 1;  // kept in the record, not shown
    });
    WithPage([](HWND page) {
        for (int type = 1; type <= VCADET_TYPES; type++) {
            const int enable = gui_vcasub_enable_id(type);
            if (!enable) continue;
            Command(page, VCADET_TYPE_BUTTON + type);
            const HWND sub = Sub(page, type);
            EXPECT_EQ(mg_IsWindowEnabled(gui_sheet_ctrl(sub, enable)) != 0, type == 16) << type;
            EXPECT_EQ(gui_ctrl_checked(sub, enable), false) << type;
        }
    });
}

// Defocus reads its range from words 0..2: given, the record's value on an
// enabled group; not given, the minimum on a disabled one.
TEST_F(VcaSubPagesTest, TheSensitivityShowsTheRecordInItsRangeOrTheMinimumWithout) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) {
        r.smd_ability.word[1] = 5;
        r.smd_ability.word[2] = 60;
        r.vca_defocus.sensitivity = 33;
    });
    WithPage([this](HWND page) {
        g_vca_camera = 2;
        Command(page, VCADET_TYPE_BUTTON + 14);
        HWND sub = Sub(page, 14);
        EXPECT_EQ(gui_ctrl_send(sub, VCASUB_DEFOCUS_SENS, TRACKBAR_GETPOS, 0, 0), 33);
        EXPECT_EQ(EventTabText(sub, VCASUB_DEFOCUS_SENS_VALUE), "33");
        EXPECT_EQ(EventTabText(sub, VCASUB_DEFOCUS_SENS + SLIDER_MIN_CAPTION), "5");
        EXPECT_EQ(EventTabText(sub, VCASUB_DEFOCUS_SENS + SLIDER_MAX_CAPTION), "60");
        EXPECT_TRUE(mg_IsWindowEnabled(gui_sheet_ctrl(sub, VCASUB_DEFOCUS_SENS)));
        gui_ctrl_send(sub, VCASUB_DEFOCUS_SENS, TRACKBAR_SETPOS, 41, 0);
        Command(sub, VCASUB_DEFOCUS_SENS, TRACKBAR_N_CHANGED);
        EXPECT_EQ(EventTabText(sub, VCASUB_DEFOCUS_SENS_VALUE), "41") << "the value follows the slider";

        backend_->Edit([](FixtureRecords& r) { r.smd_ability.word[0] = 0; });
        Command(page, VCADET_TYPE_BUTTON + 14);
        sub = Sub(page, 14);
        EXPECT_EQ(EventTabText(sub, VCASUB_DEFOCUS_SENS_VALUE), "5");
        EXPECT_FALSE(mg_IsWindowEnabled(gui_sheet_ctrl(sub, VCASUB_DEFOCUS_SENS)));
        EXPECT_FALSE(mg_IsWindowEnabled(gui_sheet_ctrl(sub, VCASUB_DEFOCUS_SENS_VALUE)));
        EXPECT_FALSE(mg_IsWindowEnabled(gui_sheet_ctrl(sub, VCASUB_DEFOCUS_SENS + SLIDER_MIN_CAPTION)));
    });
}

// Face reads its range from words 1..3. A device that gives it high end
// first (100, 1) is read in order; a stored byte outside the range (0)
// puts the slider at its end and is shown as stored.
TEST_F(VcaSubPagesTest, AReversedRangeIsReadInOrderAndAByteOutsideItIsShownAsStored) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) {
        r.smd_ability.word[1] = 1;
        r.smd_ability.word[2] = 100;
        r.smd_ability.word[3] = 1;
        r.vca_face.sensitivity = 0;
    });
    WithPage([this](HWND page) {
        g_vca_camera = 2;
        Command(page, VCADET_TYPE_BUTTON + 1);
        const HWND sub = Sub(page, 1);
        EXPECT_EQ(EventTabText(sub, VCASUB_FACE_SENS + SLIDER_MIN_CAPTION), "1");
        EXPECT_EQ(EventTabText(sub, VCASUB_FACE_SENS + SLIDER_MAX_CAPTION), "100");
        EXPECT_EQ(EventTabText(sub, VCASUB_FACE_SENS_VALUE), "0");
        EXPECT_EQ(gui_ctrl_send(sub, VCASUB_FACE_SENS, TRACKBAR_GETPOS, 0, 0), 1);
    });
}

// Defocus above its range (200 on 5..60) shows 200 beside a slider at 60;
// its apply reads the slider alone: the enable byte, stored at the click,
// stays as it is while the device offers no box (unchecked, disabled).
TEST_F(VcaSubPagesTest, DefocusShowsAStoredNumberAboveItsRangeAndReadsItsSliderAlone) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) {
        r.smd_ability.word[1] = 5;
        r.smd_ability.word[2] = 60;
        r.smd_ability.word[6] = 0;  // no enable box
        r.vca_defocus.enable = 1;
        r.vca_defocus.sensitivity = 200;
    });
    WithPage([this](HWND page) {
        g_vca_camera = 2;
        Command(page, VCADET_TYPE_BUTTON + 14);
        const HWND sub = Sub(page, 14);
        EXPECT_EQ(gui_ctrl_send(sub, VCASUB_DEFOCUS_SENS, TRACKBAR_GETPOS, 0, 0), 60);
        EXPECT_EQ(EventTabText(sub, VCASUB_DEFOCUS_SENS_VALUE), "200");
        EXPECT_FALSE(gui_ctrl_checked(sub, VCASUB_DEFOCUS_ENABLE));
        uint32_t size = 0;
        const auto* defocus = static_cast<const VcaRuleCfg*>(gui_vcasub_record(14, &size));
        ASSERT_NE(defocus, nullptr);
        gui_ctrl_send(sub, VCASUB_DEFOCUS_SENS, TRACKBAR_SETPOS, 41, 0);
        gui_vcasub_defocus_read(sub);
        EXPECT_EQ(defocus->sensitivity, 41);
        EXPECT_EQ(defocus->enable, 1u) << "the box is not read";
    });
}

// A click on the enable box writes the type's enable byte at once, and
// nothing else: the sensitivity waits for apply. A type whose box the
// device does not offer keeps its byte.
TEST_F(VcaSubPagesTest, AnEnableClickStoresOnlyTheEnableByteOfAnOfferedBox) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) {
        r.smd_ability.word[1] = 5;
        r.smd_ability.word[2] = 60;
        r.vca_defocus.enable = 0;
        r.vca_defocus.sensitivity = 33;
    });
    WithPage([](HWND page) {
        g_vca_camera = 2;
        Command(page, VCADET_TYPE_BUTTON + 14);
        const HWND sub = Sub(page, 14);
        uint32_t size = 0;
        const auto* defocus = static_cast<const VcaRuleCfg*>(gui_vcasub_record(14, &size));
        ASSERT_NE(defocus, nullptr);
        gui_ctrl_send(sub, VCASUB_DEFOCUS_SENS, TRACKBAR_SETPOS, 41, 0);
        gui_ctrl_set_check(sub, VCASUB_DEFOCUS_ENABLE, true);
        Command(sub, VCASUB_DEFOCUS_ENABLE);
        EXPECT_EQ(defocus->enable, 1);
        EXPECT_EQ(defocus->sensitivity, 33) << "the slider is read at apply";
        gui_ctrl_set_check(sub, VCASUB_DEFOCUS_ENABLE, false);
        Command(sub, VCASUB_DEFOCUS_ENABLE);
        EXPECT_EQ(defocus->enable, 0);

        // Line crossing's box waits for word 13, which the back end leaves 0.
        Command(page, VCADET_TYPE_BUTTON + 3);
        const auto* crossline = static_cast<const uint8_t*>(gui_vcasub_record(3, &size));
        ASSERT_NE(crossline, nullptr);
        const std::vector<uint8_t> before(crossline, crossline + size);
        gui_vcadetectionset_store_enable(1);
        EXPECT_EQ(std::vector<uint8_t>(crossline, crossline + size), before);
    });
}

// Line crossing links outputs by word 11 (10 here), intrusion by word 16 (0).
TEST_F(VcaSubPagesTest, TheLinkageTabLeavesTheTriggerChannelsOutForATypeWithoutThem) {
    WithPage([](HWND page) {
        for (int type : {3, 4}) {
            Command(page, VCADET_TYPE_BUTTON + type);
            const HWND sub = Sub(page, type);
            gui_ctrl_send(sub, gui_vcasub_sheet_id(type), PROPSHEET_SETACTIVEINDEX, 2, 0);
            const auto linkage =
                static_cast<HWND>(gui_ctrl_send(sub, gui_vcasub_sheet_id(type), PROPSHEET_GETPAGE, 2, 0));
            Pump();
            EXPECT_EQ(mg_IsWindowVisible(gui_sheet_ctrl(linkage, LINKAGE_TRIGGER)) != 0, type == 3) << type;
        }
    });
}

// What the page registers for the plate pages and the linkage tabs goes
// with it: a plate schedule or linkage page opened later, by no host, shows
// nothing of this page's week or choices.
TEST_F(VcaSubPagesTest, ThePlatePagesAndTheLinkageTabKeepNothingOfThePageOnceItHasGone) {
    WithPage([](HWND page) {
        Command(page, VCADET_TYPE_BUTTON + 2);
        EXPECT_NE(g_vlpr_schedule_loader, nullptr);
        EXPECT_EQ(g_linkage_event_kind, LINK_KIND_VCA);
        g_linkage_work.flags = LINK_AUDIO | LINK_CENTER;
    });
    EXPECT_EQ(g_vlpr_schedule_loader, nullptr);
    EXPECT_EQ(g_linkage_event_kind, LINK_KIND_NONE);
    EXPECT_EQ(g_linkage_work.flags, 0u);
}

TEST_F(VcaSubPagesTest, ScheduleLoadAndSaveKeepTheTimesAndClearFlagsAndEmptySpans) {
    WithPage([](HWND) {
        std::memset(&g_vca_work, 0, sizeof g_vca_work);
        g_vca_work.schedule[0][0] = VcaTimeSegment{8, 30, 12, 0, 7};
        g_vca_work.schedule[6][1] = VcaTimeSegment{20, 0, 24, 0, 1};
        g_vca_work.schedule[VCA_HOLIDAY_ROW][0] = VcaTimeSegment{1, 0, 2, 15, 0};
        g_vca_work.schedule[3][0] = VcaTimeSegment{10, 0, 9, 0, 3};  // ends before it starts
        gui_vcadetectionset_schedule_load();
        gui_vcadetectionset_schedule_save();
        const VcaTimeSegment kept[] = {g_vca_work.schedule[0][0], g_vca_work.schedule[6][1],
                                       g_vca_work.schedule[VCA_HOLIDAY_ROW][0]};
        const VcaTimeSegment want[] = {{8, 30, 12, 0, 0}, {20, 0, 24, 0, 0}, {1, 0, 2, 15, 0}};
        for (int i = 0; i < 3; i++) EXPECT_EQ(std::memcmp(&kept[i], &want[i], sizeof want[i]), 0) << i;
        const VcaTimeSegment zero{};
        EXPECT_EQ(std::memcmp(&g_vca_work.schedule[3][0], &zero, sizeof zero), 0) << "an empty span: five zeros";
    });
}

}  // namespace
