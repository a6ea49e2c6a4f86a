// The smart event page through its opener: no camera and the refusal at
// the opening, the type buttons' rows, a type chosen for a camera the test
// names, apply's record handed to the back end field by field, the
// result messages, and the rule pages inside the type sheet and the plate
// pages inside the plate sheet at both screens (used by hand on the small
// one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "app/events/linkage_tab.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vca_sub_pages.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"
#include "app/widgets/copy_week_dialog.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/hand_walk.h"
#include "button.h"
#include "button_container.h"
#include "combobox.h"
#include "events/vca_detection_suite.h"
#include "host_tools.h"
#include "property_sheet.h"
#include "trackbar.h"
#include "window.h"

namespace {

class VcaDetectionPageTest : public VcaDetectionSuite {
protected:
    // The plate type chosen for camera 1: its sub-page's sheet of plate pages.
    static HWND PlateSheet(HWND page) {
        g_vca_camera = 1;
        Command(page, VCADET_TYPE_BUTTON + VCADET_PLATE_TYPE);
        const auto sub = static_cast<HWND>(gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_GETPAGE, 1, 0));
        return gui_sheet_ctrl(sub, gui_vcasub_sheet_id(VCADET_PLATE_TYPE));
    }
    // Plate page index shown in the plate sheet.
    static HWND ShowPlatePage(HWND sheet, int index) {
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
        Pump();
        return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
    }
};

const char kChanNotSup[] = "The channel does not support this.";

int ActiveType(HWND page) {
    return static_cast<int>(gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_GETACTIVEINDEX, 0, 0)) + 1;
}

Rect RectOf(HWND page, int id) {
    Rect r{};
    mg_GetWindowRect(gui_sheet_ctrl(page, id), &r);
    return r;
}

TEST_F(VcaDetectionPageTest, OpensOnNoCameraWithTheRefusalAndATypeStillSwitchesItsSubPage) {
    WithPage([](HWND page) {
        EXPECT_EQ(g_vca_camera, -1);
        EXPECT_EQ(g_vca_detect_type, 1);
        EXPECT_EQ(g_vcadetectionset_page, page);
        EXPECT_EQ(g_linkage_event_kind, LINK_KIND_VCA);
        EXPECT_EQ(ActiveType(page), 1) << "the face detection sub-page";
        EXPECT_FALSE(mg_IsWindowEnabled(gui_sheet_ctrl(page, VCADET_APPLY))) << "apply off after the refusal";
        EXPECT_EQ(gui_ctrl_send(page, VCADET_TYPE_BUTTON + 1, BUTTON_GETCHECK, 0, 0), CBTS_SELECTED);

        EXPECT_EQ(Command(page, VCADET_TYPE_BUTTON + 4), kChanNotSup) << "a type for no camera is refused again";
        EXPECT_EQ(g_vca_detect_type, 4);
        EXPECT_EQ(ActiveType(page), 4) << "and its sub-page shown all the same";
        EXPECT_EQ(gui_ctrl_send(page, VCADET_TYPE_BUTTON + 4, BUTTON_GETCHECK, 0, 0), CBTS_SELECTED);
        EXPECT_EQ(gui_ctrl_send(page, VCADET_TYPE_BUTTON + 1, BUTTON_GETCHECK, 0, 0), 0);
        EXPECT_FALSE(mg_IsWindowEnabled(gui_sheet_ctrl(page, VCADET_APPLY)));

        // Another camera chosen while none is: nothing said, nothing changed.
        EXPECT_EQ(Command(page, VCADET_CAMSEL, COMBOBOX_N_SELECTED), "");
        EXPECT_EQ(g_vca_camera, -1);
    });
    EXPECT_EQ(opening_, kChanNotSup);
    EXPECT_EQ(g_vcadetectionset_page, HWND_INVALID) << "hidden with its host";
}

// Without plate recognition the first row closes up: line crossing takes
// the second slot; the second row starts under the first.
TEST_F(VcaDetectionPageTest, TypeButtonsStandInTwoRowsWithoutThePlateButton) {
    WithPage([](HWND page) {
        EXPECT_FALSE(gui_window_valid(gui_sheet_ctrl(page, VCADET_TYPE_BUTTON + VCADET_PLATE_TYPE)));
        const Rect face = RectOf(page, VCADET_TYPE_BUTTON + 1), cross = RectOf(page, VCADET_TYPE_BUTTON + 3);
        const Rect take = RectOf(page, VCADET_TYPE_BUTTON + 8), fast = RectOf(page, VCADET_TYPE_BUTTON + 9);
        const Rect pir = RectOf(page, VCADET_TYPE_BUTTON + 16);
        const int slot = cross.left - face.left;
        EXPECT_GT(slot, face.right - face.left - 1) << "neighbours do not overlap";
        EXPECT_EQ(cross.top, face.top);
        EXPECT_EQ(take.left, face.left + 6 * slot) << "type 8 in the seventh slot";
        EXPECT_EQ(fast.left, face.left) << "the second row never moves";
        EXPECT_GT(fast.top, face.bottom - 1);
        EXPECT_EQ(pir.left, face.left + 7 * slot);
    });
}

// On the small screen the types are one list in place of four rows of
// buttons: it offers what the buttons would (no plate without the board),
// choosing from it is a click on that type's button, and a type chosen
// otherwise shows in it.
TEST_F(VcaDetectionPageTest, OnTheSmallScreenTheTypesAreOneList) {
    UseScreenOf(g_AuxOutput);
    WithPage([](HWND page) {
        EXPECT_FALSE(gui_window_valid(gui_sheet_ctrl(page, VCADET_TYPE_BUTTON + 1)));
        const HWND list = gui_sheet_ctrl(page, VCADET_TYPE_LIST);
        ASSERT_TRUE(gui_window_valid(list));
        EXPECT_EQ(mg_SendMessage(list, COMBOBOX_GETCOUNT, 0, 0), VCADET_TYPES - 1);
        EXPECT_EQ(gui_ctrl_selected(page, VCADET_TYPE_LIST), 1);
        gui_ctrl_select(page, VCADET_TYPE_LIST, 4);
        EXPECT_EQ(Command(page, VCADET_TYPE_LIST, COMBOBOX_N_SELECTED), kChanNotSup);
        EXPECT_EQ(g_vca_detect_type, 4);
        EXPECT_EQ(ActiveType(page), 4);
        Command(page, VCADET_TYPE_BUTTON + 7);
        EXPECT_EQ(gui_ctrl_selected(page, VCADET_TYPE_LIST), 7);
    });
    UseScreenOf(g_MainOutput);
}

// A camera the test names supports every type: a type button switches
// without a word, and apply hands the record of the shown type to the back
// end with the sub-page's choices and the working copy's schedule.
TEST_F(VcaDetectionPageTest, ApplyStoresTheShownTypesRecordFieldByField) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) {
        r.vca_scene.enable = 1;
        r.vca_scene.sensitivity = 40;
        r.vca_scene.arming.schedule[2][0] = TimeSegment{8, 0, 18, 0};
        r.vca_scene.arming.linkage.flags = LINK_EMAIL;
    });
    WithPage([this](HWND page) {
        g_vca_camera = 1;
        EXPECT_EQ(Command(page, VCADET_TYPE_BUTTON + 15), "");
        ASSERT_EQ(ActiveType(page), 15);
        const auto sub = static_cast<HWND>(gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_GETPAGE, 14, 0));
        EXPECT_TRUE(gui_ctrl_checked(sub, VCASUB_SCENE_ENABLE));
        EXPECT_EQ(gui_ctrl_send(sub, VCASUB_SCENE_SENS, TRACKBAR_GETPOS, 0, 0), 40);
        gui_ctrl_send(sub, VCASUB_SCENE_SENS, TRACKBAR_SETPOS, 70, 0);
        gui_ctrl_set_check(sub, VCASUB_SCENE_ENABLE, false);
        Command(sub, VCASUB_SCENE_ENABLE, BUTTON_N_CLICKED);
        EXPECT_EQ(g_vca_scene_cfg.enable, 0u) << "the enable flag is written at the click";

        EXPECT_EQ(Command(page, VCADET_APPLY, BUTTON_N_CLICKED), "") << "stored: no message";
        EXPECT_EQ(backend_->records().vca_stored_size[14], sizeof(VcaRuleCfg));
        VcaRuleCfg stored{};
        std::memcpy(&stored, backend_->records().vca_stored[14], sizeof stored);
        EXPECT_EQ(stored.enable, 0u);
        EXPECT_EQ(stored.sensitivity, 70);
        EXPECT_EQ(stored.arming.schedule[2][0].start_hour, 8);
        EXPECT_EQ(stored.arming.schedule[2][0].end_hour, 18);
        EXPECT_EQ(stored.arming.schedule[0][0].end_hour, 0);
        EXPECT_EQ(stored.arming.linkage.flags, LINK_EMAIL);
        EXPECT_EQ(g_vca_savepicture, 0);
    });
}

// A line rule is stored in the 0..1000 space it was fetched in.
TEST_F(VcaDetectionPageTest, ApplyOfLineCrossingKeepsTheRuleItFetched) {
    SupportEveryType();
    WithPage([this](HWND page) {
        g_vca_camera = 1;
        Command(page, VCADET_TYPE_BUTTON + 3);
        ASSERT_EQ(ActiveType(page), 3);
        EXPECT_EQ(Command(page, VCADET_APPLY, BUTTON_N_CLICKED), "");
        VcaCrosslineCfg stored{};
        std::memcpy(&stored, backend_->records().vca_stored[2], sizeof stored);
        EXPECT_EQ(stored.lines[0].count, 2u);
        EXPECT_EQ(stored.lines[0].a.x, 100);
        EXPECT_EQ(stored.lines[0].b.y, 800);
        EXPECT_EQ(stored.lines[0].sensitivity, 50);
    });
}

struct ResultCase {
    int code;
    const char* shown;
};
const ResultCase kResults[] = {
    {1, "A region needs four vertices."},
    {2, "A line needs two different points."},
    {3, "The region's edges must not cross."},
    {4, "Three vertices of the region lie on one line."},
    {-1, "Saving failed."},
    {VCA_RESULT_PARAM, "A parameter is out of range."},
    {7, "Saving failed (error 7)."},
};

TEST_F(VcaDetectionPageTest, EachOutcomeShowsItsMessageAndTheSimulatedDeviceRefusesEveryStore) {
    WithPage([this](HWND page) {
        for (const ResultCase& c : kResults)
            EXPECT_EQ(BoxOf([page, &c] { gui_vcadetectionset_show_result(page, c.code); }), c.shown) << c.code;
        backend_->SetResult(sc_if_set_vca_cfg, -1);
        gui_ctrl_enable(page, VCADET_APPLY, true);
        EXPECT_EQ(Command(page, VCADET_APPLY, BUTTON_N_CLICKED), "Saving failed.");
    });
}

TEST_F(VcaDetectionPageTest, MemoryReportsListTheirChannelsInNumberedLines) {
    int32_t words[VCA_STORE_REPORT_WORDS] = {};
    words[0] = 1;       // A1: face detection
    words[40] = 4;      // D9: multi-person recognition
    const std::string text = gui_vcadetectionset_memory_text(VCA_RESULT_MEMORY_BY_CHANNEL, words);
    EXPECT_NE(text.find("\n1.A1 face detection"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2.D9 multi-person recognition"), std::string::npos) << text;
    words[32] = 2;      // the face recognition line comes first
    EXPECT_NE(gui_vcadetectionset_memory_text(VCA_RESULT_MEMORY_BY_CHANNEL, words).find("\n1.face recognition\n2.A1"),
              std::string::npos);

    int32_t analog[32] = {};
    analog[1] = 2 | 4;  // A2: smart motion and face
    const std::string a = gui_vcadetectionset_memory_text(VCA_RESULT_MEMORY_ANALOG, analog);
    EXPECT_NE(a.find("\n1.A2 smart motion detection\n2.A2 face detection"), std::string::npos) << a;
}

// The rule page of a type as the type sheet shows it: its inner sheet's
// first page, and the part of it that its sheets leave on the screen.
HWND RulePage(HWND page, int type) {
    const auto sub = static_cast<HWND>(gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_GETPAGE, type - 1, 0));
    return static_cast<HWND>(gui_ctrl_send(sub, gui_vcasub_sheet_id(type), PROPSHEET_GETPAGE, 0, 0));
}

Rect OnScreen(HWND w, Rect r) {
    int x = 0, y = 0;
    mg_ClientToScreen(w, &x, &y);
    return Rect{r.left + x, r.top + y, r.right + x, r.bottom + y};
}

Rect ShownPart(HWND w) {
    Rect shown{};
    mg_GetClientRect(w, &shown);
    shown = OnScreen(w, shown);
    for (HWND p = mg_GetParent(w); gui_window_valid(p); p = mg_GetParent(p)) {
        Rect c{};
        mg_GetClientRect(p, &c);
        c = OnScreen(p, c);
        shown = Rect{std::max(shown.left, c.left), std::max(shown.top, c.top), std::min(shown.right, c.right),
                     std::min(shown.bottom, c.bottom)};
    }
    return shown;
}

bool Within(const Rect& r, const Rect& room) {
    return r.left >= room.left && r.top >= room.top && r.right <= room.right && r.bottom <= room.bottom;
}

// Every rule page (the plate scene page too), at both screens, within the
// room the type sheet gives it under its rule tabs: each shown control and
// the picture the rules are drawn on.
TEST_F(VcaDetectionPageTest, EveryRulePageStandsWhollyInsideTheTypeSheet) {
    SupportEveryType();
    backend_->records().smd_ability.word[1] = 0;  // the plate scene's lanes and names offered
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        SCOPED_TRACE(output == g_AuxOutput ? "720x576" : "1920x1080");
        UseScreenOf(output);
        WithPage([](HWND page) {
            g_vca_camera = 1;
            for (int type = 2; type <= 12; ++type) {
                SCOPED_TRACE("type " + std::to_string(type));
                Command(page, VCADET_TYPE_BUTTON + type);
                const HWND rule = RulePage(page, type);
                ASSERT_TRUE(gui_window_valid(rule));
                ASSERT_TRUE(mg_IsWindowVisible(rule));
                const Rect room = ShownPart(rule);
                const Rect picture = OnScreen(rule, g_vca_picture_rect);
                EXPECT_GT(picture.right - picture.left, 0);
                EXPECT_GT(picture.bottom - picture.top, 0);
                EXPECT_TRUE(Within(picture, room)) << "the picture";
                const int base = gui_ruleset_ruleno_base(type);
                int shown = 0;
                for (HWND c = GetNextChild(rule, 0); gui_window_valid(c); c = GetNextChild(rule, c)) {
                    if (!mg_IsWindowVisible(c)) continue;
                    ++shown;
                    Rect r{};
                    mg_GetWindowRect(c, &r);
                    EXPECT_TRUE(Within(OnScreen(rule, r), room)) << "control " << mg_GetDlgCtrlID(c);
                }
                EXPECT_GT(shown, 0);
                for (int id = base; base && id < base + 4; ++id)
                    EXPECT_TRUE(mg_IsWindowVisible(gui_sheet_ctrl(rule, id))) << "rule number, draw, clear: " << id;
            }
        });
    }
}

// Each shown control under window, the pages of the sheets inside it too,
// wholly inside the part of its parent that the screen shows.
void ExpectShownWhole(HWND window, const std::string& where) {
    const Rect room = ShownPart(window);
    for (HWND c = GetNextChild(window, 0); gui_window_valid(c); c = GetNextChild(window, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        Rect r{};
        mg_GetWindowRect(c, &r);
        const std::string at = where + "/" + std::to_string(mg_GetDlgCtrlID(c));
        const Rect s = OnScreen(window, r);
        EXPECT_TRUE(Within(s, room)) << at << " at " << s.left << "," << s.top << "-" << s.right << "," << s.bottom
                                     << " in " << room.left << "," << room.top << "-" << room.right << ","
                                     << room.bottom;
        ExpectShownWhole(c, at);
    }
}

// Every page of the plate type's inner sheet, at both screens, as a device
// that offers them all shows them (and the picture page also with neither
// quality nor size offered, its later rows a step higher, and with one of
// them): each shown control inside the room the sheets give it, no two of
// the picture page's over one another, and the schedule tab's days and
// their copy buttons (shown by the pointer) whole.
TEST_F(VcaDetectionPageTest, EveryPlatePageStandsWhollyInsideThePlateSheet) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) {
        r.smd_ability.word[0] = 1;    // scene number and name
        r.smd_ability.word[1] = 0;    // lanes, province, picture and overlay pages
        r.smd_ability.word[25] = -1;  // every overlay item
    });
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        SCOPED_TRACE(output == g_AuxOutput ? "720x576" : "1920x1080");
        UseScreenOf(output);
        WithPage([](HWND page) {
            const HWND sheet = PlateSheet(page);
            ASSERT_TRUE(gui_window_valid(sheet));
            const auto show = [sheet](int index) { return ShowPlatePage(sheet, index); };
            for (int index = 0; index < VLPR_PAGES; ++index) {
                SCOPED_TRACE("plate page " + std::to_string(index));
                const HWND plate = show(index);
                ASSERT_TRUE(gui_window_valid(plate));
                ASSERT_TRUE(mg_IsWindowVisible(plate));
                ExpectShownWhole(plate, "");
            }

            const HWND tab = static_cast<HWND>(gui_ctrl_send(show(1), VLPR_SCHEDULE_SHEET, PROPSHEET_GETPAGE, 0, 0));
            ASSERT_TRUE(mg_IsWindowVisible(tab));
            const Rect week = ShownPart(tab);
            for (int day = 0; day < SCHEDULE_HOLIDAY_ROW; ++day) {
                EXPECT_TRUE(Within(OnScreen(tab, g_scheduletab_rows[day]), week)) << "day " << day;
                Rect copy{};
                mg_GetWindowRect(gui_sheet_ctrl(tab, SCHEDULETAB_COPY + day), &copy);
                EXPECT_TRUE(Within(OnScreen(tab, copy), week)) << "copy button of day " << day;
            }

            for (const int32_t offered : {0x10001, 0, 0x10000, 0x1}) {
                SCOPED_TRACE("quality and size offered: " + std::to_string(offered));
                g_smd_event_ability.word[8] = offered;
                show(4);
                const HWND pic = show(3);
                ExpectShownWhole(pic, "");
                EXPECT_EQ(hand::ShownOverlaps(pic), "");
            }
        });
    }
}

// On the small screen a rule is cleared, drawn and chosen by hand on the
// intrusion page, whose three sliders fill the column beside the picture.
TEST_F(VcaDetectionPageTest, OnTheSmallScreenARuleIsClearedDrawnAndChosenByHand) {
    SupportEveryType();
    UseScreenOf(g_AuxOutput);
    WithPage([](HWND page) {
        g_vca_camera = 1;
        Command(page, VCADET_TYPE_BUTTON + 4);
        const HWND rule = RulePage(page, 4);
        ASSERT_TRUE(gui_window_valid(rule));
        const int base = gui_ruleset_ruleno_base(4);
        const auto play = [](const std::string& script, const std::function<bool()>& done) {
            const bool reached = HostPlayInputScriptText(script.c_str(), "rule page") &&
                                 PumpUntil([&done] { return !HostInputScriptPlaying() && done(); });
            Pump();
            return reached;
        };
        ASSERT_EQ(g_vca_regions[0].count, 4u) << "the device's rule";
        InsideWhen([] { return mg_GetActiveWindow() != EventTabHost(); }, [] { AnswerActiveBox(IDYES); }, 5);
        const HWND clear = gui_sheet_ctrl(rule, base + 3), draw = gui_sheet_ctrl(rule, base + 2);
        ASSERT_TRUE(play(hand::Click(hand::Middle(clear)), [] { return g_vca_regions[0].count == 0; })) << "cleared";

        ASSERT_TRUE(play(hand::Click(hand::Middle(draw)), [] { return g_vca_draw_mode == 1; })) << "drawing on";
        EXPECT_EQ(EventTabText(rule, base + 2), "Stop drawing");
        const Rect pic = OnScreen(rule, g_vca_picture_rect);
        std::string corners;
        for (const auto& f : {std::pair<double, double>{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}})
            corners += hand::Click(hand::At(pic, f.first, f.second));
        ASSERT_TRUE(play(corners, [] { return g_vca_regions[0].count == 4; })) << "a region of four corners drawn";

        const HWND number = gui_sheet_ctrl(rule, base + 1);
        ASSERT_TRUE(play(hand::Click(hand::Middle(number)), [number] { return hand::ListShown(number); }))
            << "the rule numbers listed";
        const HWND list = hand::ListOf(number);
        const std::string pick = hand::Click(hand::RowPoint(list, 1));
        ASSERT_TRUE(play(pick, [] { return g_vca_rule_index == 1; })) << "rule 2 chosen";
    });
}

// On the small screen, where the plate pages' controls lay below the sheets,
// they are used by hand: Monday's arming copied to the whole week on the
// plate schedule, and the overlay order changed through the picture page's
// order button.
TEST_F(VcaDetectionPageTest, OnTheSmallScreenThePlatePagesAreUsedByHand) {
    SupportEveryType();
    backend_->Edit([](FixtureRecords& r) { r.smd_ability.word[1] = 0; });
    UseScreenOf(g_AuxOutput);
    WithPage([](HWND page) {
        const HWND sheet = PlateSheet(page);
        const auto show = [sheet](int index) { return ShowPlatePage(sheet, index); };
        // Two steps' clicks are never a double click.
        const auto play = [](const std::string& script, const std::function<bool()>& done) {
            const bool reached = hand::ForgetThePressBefore() &&
                                 HostPlayInputScriptText(script.c_str(), "plate page") &&
                                 PumpUntil([&done] { return !HostInputScriptPlaying() && done(); });
            Pump();
            return reached;
        };
        const auto dialog = [] { return mg_GetActiveWindow() != EventTabHost() && !HostInputScriptPlaying(); };

        const HWND tab = static_cast<HWND>(gui_ctrl_send(show(1), VLPR_SCHEDULE_SHEET, PROPSHEET_GETPAGE, 0, 0));
        const auto day = [](int row) {
            const ScheduleTabCell& c = g_scheduletab_cells[row][0];
            return c.type == -1 ? -1 : ((c.start_hour * 60 + c.start_min) << 16 | (c.end_hour * 60 + c.end_min));
        };
        const int monday = day(0);
        ASSERT_EQ(monday, (8 * 60) << 16 | 18 * 60) << "the other plates' Monday";
        ASSERT_EQ(day(6), -1);
        const HWND copy = gui_sheet_ctrl(tab, SCHEDULETAB_COPY);
        const Rect mondayRow = OnScreen(tab, g_scheduletab_rows[0]);
        ASSERT_TRUE(play(hand::Rest(hand::At(mondayRow)), [copy] { return hand::Visible(copy); }))
            << "Monday's copy button shown by the pointer on its row";
        // In the dialog's loop: OK is played for that loop to end it.
        const auto ok = [](int id, const char* what) {
            const std::string click = hand::Click(hand::Middle(gui_sheet_ctrl(mg_GetActiveWindow(), id)));
            EXPECT_TRUE(hand::ForgetThePressBefore() && HostPlayInputScriptText(click.c_str(), what));
        };
        InsideWhen(dialog, [play, ok] {
            const HWND all = gui_sheet_ctrl(mg_GetActiveWindow(), COPYWEEK_ALL);
            EXPECT_TRUE(play(hand::Click(hand::Middle(all)), [all] { return hand::Checked(all); }))
                << "every day ticked";
            ok(COPYWEEK_OK, "copy week");
        });
        EXPECT_TRUE(play(hand::Click(hand::Middle(copy)), [&day, monday] {
            for (int row = 1; row < SCHEDULE_HOLIDAY_ROW; ++row)
                if (day(row) != monday) return false;
            return true;
        })) << "Monday's arming on every day";

        const HWND order = gui_sheet_ctrl(show(3), VLPR_ORDER_BUTTON);
        ASSERT_TRUE(mg_IsWindowEnabled(order));
        ASSERT_EQ(g_vca_vlpr_cfg.order[0], 10) << "plate number first, capture time second";
        InsideWhen(dialog, [play, ok] {
            const HWND list = gui_sheet_ctrl(mg_GetActiveWindow(), VLPR_ORDER_LIST);
            EXPECT_TRUE(play(hand::Click(hand::ListCell(list, 0, 2)), [] { return g_overlayorder_work[0] == 8; }))
                << "the plate number moved down";
            ok(VLPR_ORDER_OK, "overlay order");
        });
        EXPECT_TRUE(play(hand::Click(hand::Middle(order)), [] {
            return mg_GetActiveWindow() == EventTabHost() && g_vca_vlpr_cfg.order[0] == 8;
        })) << "the order changed in the overlay order dialog, kept by its OK";
        EXPECT_EQ(g_vca_vlpr_cfg.order[1], 10);
    });
}

}  // namespace
