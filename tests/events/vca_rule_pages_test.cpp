// The smart event rule pages reached through their openers with the test
// back end: sliders within the ability's ranges or shown disabled, the rule
// number choice, slider moves kept in the rule at once, drawing and
// clearing with the pointer, the refused rule's hint, and the audio page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/events/vca_params.h"
#include "app/events/vca_rule_pages.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/widgets/slider_group.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "events/event_tab_host.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Opens the real rule pages in a modal test host and drives them with the messages a user's input
// would cause, then compares the controls with the global records behind them. A test first fills
// the ability words and rule records, because the page reads them as it opens. It then hands
// OnPage a step that runs while the page is up. Slide, Command and Click act on the page inside
// that step, and Text, Enabled and Pos read it back. The records are globals shared with the page
// code, so SetUp zeroes them before each test, while the back end's results and call counts live
// in a fixture made anew each time.
class VcaRulePagesTest : public FrameGuiSuite {
protected:
    // The suite is set up before the back end, and TearDown undoes them in the reverse order.
    // g_vca_detect_type is not reset here because OnPage sets it before each opening.
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        std::memset(&g_vca_crossline_cfg, 0, sizeof g_vca_crossline_cfg);
        std::memset(g_vca_region_cfg, 0, sizeof g_vca_region_cfg);
        std::memset(&g_vca_audio_cfg, 0, sizeof g_vca_audio_cfg);
        std::memset(g_vca_lines, 0, sizeof g_vca_lines);
        std::memset(g_vca_regions, 0, sizeof g_vca_regions);
        // One test leaves this index at 8, beyond the last rule, so it has to go back to the first
        // rule here.
        g_vca_rule_index = 0;
    }
    void TearDown() override {
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    // Opens the type's page in the test host, runs step with it, closes.
    static void OnPage(int type, std::function<void(HWND)> step) {
        g_vca_detect_type = type;
        gui_ruleset_select_type(type);
        // The step is queued before the host is opened, because the opening call below does not
        // return until the sheet ends. It runs once the host has a valid page window.
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
                   [step] {
                       step(EventTabHostPage());
                       // An ASSERT that fails inside step returns from step alone, so control
                       // still gets here and the host closes instead of leaving the test waiting.
                       EndSheet(EventTabHost());
                   });
        EventTabHostOpen(Owner(), gui_vca_rule_page_proc(type), gui_vca_rule_page_def(type)->key);
    }
    static std::string Text(HWND page, int id) { return EventTabText(page, id); }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    static int Pos(HWND page, int id) {
        return static_cast<int>(mg_SendDlgItemMessage(page, id, TRACKBAR_GETPOS, 0, 0));
    }
    // The user moves slider id to pos.
    static void Slide(HWND page, int id, int pos) {
        // Setting the position and telling the page are two separate steps: the page acts on the
        // change notification, so it is sent by hand once the new position is in place.
        mg_SendDlgItemMessage(page, id, TRACKBAR_SETPOS, static_cast<WPARAM>(pos), 0);
        // The control id fills the low 16 bits and the notification code the high ones; the shift
        // binds tighter than the or. With id 19268 (0x4B44) a code of 1 would give 0x14B44.
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | TRACKBAR_N_CHANGED << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(page, id)));
    }
    // Packs id and code as Slide does, then pumps the queue so that messages posted in response
    // are handled before the caller checks anything.
    static void Command(HWND page, int id, int code) {
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(page, id)));
        Pump();
    }
    // Takes page coordinates, not picture ones, so callers add the picture's left and top. Both
    // messages are sent, not posted, and the press has been handled on return.
    static void Click(HWND page, int x, int y) {
        mg_SendMessage(page, MSG_LBUTTONDOWN, 0, EventTabPoint(x, y));
        mg_SendMessage(page, MSG_LBUTTONUP, 0, EventTabPoint(x, y));
    }
    // Held by pointer so that it can be built after the suite's own SetUp and destroyed before its
    // TearDown.
    std::unique_ptr<FixtureBackend> backend_;
};

// The sliders of each type (trackbar ids) and its rule number caption.
const struct {
    int type;
    // Types with fewer than three sliders leave the remaining slots zero, and loops must skip
    // those.
    int sliders[3];
    // The neighbouring ids follow from this one: +1 is the rule number box, +2 the draw button and
    // +3 the clear button. For type 5, 19331 gives 19332, 19333 and 19334.
    int ruleno;
} kPages[] = {
    {3, {19251}, 19253},         {4, {19265, 19268, 19271}, 19273}, {5, {19329}, 19331},
    {6, {19345}, 19347},         {7, {19361, 19364}, 19366},        {8, {19377}, 19379},
    {9, {19393}, 19395},         {10, {19409, 19412}, 19414},       {11, {19425, 19428}, 19430},
    {12, {19441, 19444}, 19446},
};

TEST_F(VcaRulePagesTest, AnAllZeroAbilityShowsEverySliderDisabledAtZeroAndNoRules) {
    for (const auto& p : kPages) {
        SCOPED_TRACE(p.type);
        // Region records are indexed by type minus 4, so entry 5 is type 9. The 9 stored here must
        // not appear: the slider is expected to read 0.
        g_vca_region_cfg[5].regions[0].sensitivity = 9;  // type 9 keeps its own value hidden
        OnPage(p.type, [&p](HWND page) {
            ASSERT_TRUE(gui_window_valid(page));
            for (int n : p.sliders) {
                if (!n) continue;
                ASSERT_TRUE(gui_window_valid(mg_GetDlgItem(page, n))) << n;
                EXPECT_EQ(Text(page, n + SLIDER_MIN_CAPTION), "0") << n;
                EXPECT_EQ(Text(page, n + SLIDER_MAX_CAPTION), "0") << n;
                EXPECT_EQ(Text(page, n + SLIDER_VALUE), "0") << n;
                EXPECT_FALSE(Enabled(page, n)) << n;
                EXPECT_FALSE(Enabled(page, n + SLIDER_VALUE)) << n;
                EXPECT_FALSE(Enabled(page, n + SLIDER_CAPTION)) << n;
            }
            // With a rule count of zero the box is empty as well as disabled, yet the draw button
            // still carries its normal caption.
            EXPECT_EQ(mg_SendDlgItemMessage(page, p.ruleno + 1, COMBOBOX_GETCOUNT, 0, 0), 0);
            EXPECT_FALSE(Enabled(page, p.ruleno + 1));
            EXPECT_FALSE(Enabled(page, p.ruleno));
            EXPECT_EQ(Text(page, p.ruleno + 2), "Draw");
            if (p.type == 3) {
                EXPECT_FALSE(Enabled(page, VCA_DIRECTION_COMBO));
            }
            const Rect pic = g_vca_picture_rect;
            EXPECT_GT(pic.right - pic.left, 0);
            EXPECT_GT(pic.bottom - pic.top, 0);
        });
    }
}

TEST_F(VcaRulePagesTest, SlidersFollowTheChosenRuleAndKeepTheirMoves) {
    // The same word means different things on different pages, so these indices hold for type 4
    // alone. Each slider takes three words in a row: given or not, minimum, maximum.
    int32_t* w = g_smd_event_ability.word;
    w[5] = 1, w[6] = 5, w[7] = 600;    // duration
    w[0] = 1, w[1] = 1, w[2] = 100;    // sensitivity
    w[10] = 1, w[11] = 10, w[12] = 90; // proportion
    // The count is above the eight rules offered, so the box must be cut to 8 entries and not
    // filled with 12.
    w[15] = 12;                        // rules: only 8 are offered
    // Points straight into the global record, so the step sees what the page writes without any
    // apply.
    VcaRegionRecord* rules = g_vca_region_cfg[0].regions;
    rules[0].time = 30, rules[0].sensitivity = 50, rules[0].ratio = 20;
    rules[1].time = 120, rules[1].sensitivity = 70, rules[1].ratio = 40;
    OnPage(4, [rules](HWND page) {
        EXPECT_EQ(mg_SendDlgItemMessage(page, 19274, COMBOBOX_GETCOUNT, 0, 0), 8);
        EXPECT_TRUE(Enabled(page, 19274));
        const struct {
            int n;
            const char *min, *max;
        } ranges[] = {{19265, "5", "600"}, {19268, "1", "100"}, {19271, "10", "90"}};
        for (const auto& r : ranges) {
            EXPECT_EQ(Text(page, r.n + SLIDER_MIN_CAPTION), r.min);
            EXPECT_EQ(Text(page, r.n + SLIDER_MAX_CAPTION), r.max);
            EXPECT_TRUE(Enabled(page, r.n));
        }
        EXPECT_EQ(Pos(page, 19265), 30);
        EXPECT_EQ(Text(page, 19266), "30");
        EXPECT_EQ(Pos(page, 19271), 20);

        // Rule 2: its own values.
        mg_SendDlgItemMessage(page, 19274, COMBOBOX_SETSELECTED, 1, 0);
        // The page loads the other rule on this notification, so it follows each change of the
        // selection.
        Command(page, 19274, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_vca_rule_index, 1);
        EXPECT_EQ(Pos(page, 19265), 120);
        EXPECT_EQ(Text(page, 19269), "70");
        // A move goes into the rule at once; rule 1 is left as it was.
        Slide(page, 19268, 85);
        // Read from the record right after the move, with no apply between: rule sliders write
        // through.
        EXPECT_EQ(rules[1].sensitivity, 85);
        EXPECT_EQ(Text(page, 19269), "85");
        EXPECT_EQ(rules[0].sensitivity, 50);
        // Going to rule 1 and back makes the page reload its sliders from the records, which shows
        // that 85 was stored with rule 2 and was not just left standing in the control.
        mg_SendDlgItemMessage(page, 19274, COMBOBOX_SETSELECTED, 0, 0);
        Command(page, 19274, COMBOBOX_N_SELECTED);
        EXPECT_EQ(Pos(page, 19268), 50);
        mg_SendDlgItemMessage(page, 19274, COMBOBOX_SETSELECTED, 1, 0);
        Command(page, 19274, COMBOBOX_N_SELECTED);
        EXPECT_EQ(Pos(page, 19268), 85) << "the move is kept";
        EXPECT_EQ(rules[1].time, 120);
        EXPECT_EQ(rules[1].ratio, 40);
    });
    // Checked after the page has closed, so it covers the closing as well as the slider moves.
    EXPECT_EQ(backend_->Calls(sc_if_set_cfg), 0u) << "nothing is sent by the page";
}

// A slider whose range is not given shows its range and minimum, or (the
// baggage duration) the rule's own value; a rule index above 7 leaves the
// controls as they are.
TEST_F(VcaRulePagesTest, DisabledSlidersShowTheirRangeAndMinimum) {
    const struct {
        int type, n;
        const char* value;
    } cases[] = {{10, 19409, "4"}, {10, 19412, "1"}, {11, 19425, "77"}, {11, 19428, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        int32_t* w = g_smd_event_ability.word;
        // Words 4 and 5 hold the duration's range, 4 to 300, and words 1 and 2 the sensitivity's,
        // 1 to 5. The words in front of each pair, 3 and 0, stay zero, and the sliders come up
        // disabled.
        w[4] = 4, w[5] = 300, w[1] = 1, w[2] = 5, w[6] = 3;
        // Both stored values lie inside their ranges, so a shown minimum cannot come from
        // clamping. Type 10 shows 4 in spite of the stored 77, type 11 shows the 77, and both show
        // sensitivity 1 in spite of the stored 3.
        g_vca_region_cfg[c.type - 4].regions[0].time = 77;
        g_vca_region_cfg[c.type - 4].regions[0].sensitivity = 3;
        OnPage(c.type, [&c](HWND page) {
            EXPECT_EQ(Text(page, c.n + SLIDER_VALUE), c.value);
            EXPECT_FALSE(Enabled(page, c.n));
            EXPECT_EQ(Text(page, c.n + SLIDER_MIN_CAPTION), c.n == 19409 || c.n == 19425 ? "4" : "1");
            // Valid indices are 0 to 7, so 8 is the first one refused. The shown text has to
            // survive the call unchanged.
            g_vca_rule_index = 8;
            gui_ruleset_show_params(c.type, page);
            EXPECT_EQ(Text(page, c.n + SLIDER_VALUE), c.value) << "untouched";
        });
    }
}

TEST_F(VcaRulePagesTest, TheCrossingDirectionIsTheRulesAndSetsIt) {
    // Word 0 makes the direction box usable; with it at zero the box is disabled, as the all-zero
    // test checks. Word 10 is this type's rule count.
    g_smd_event_ability.word[0] = 1;
    g_smd_event_ability.word[10] = 4;
    g_vca_crossline_cfg.lines[0].direction = 2;
    OnPage(3, [](HWND page) {
        EXPECT_TRUE(Enabled(page, VCA_DIRECTION_COMBO));
        EXPECT_EQ(mg_SendDlgItemMessage(page, VCA_DIRECTION_COMBO, COMBOBOX_GETCOUNT, 0, 0), 3);
        // The stored direction is used directly as the index of the box's entry, so 2 selects the
        // third of three.
        EXPECT_EQ(mg_SendDlgItemMessage(page, VCA_DIRECTION_COMBO, COMBOBOX_GETSELECTED, 0, 0), 2);
        EXPECT_EQ(g_vca_direction_shown, 2);
        mg_SendDlgItemMessage(page, VCA_DIRECTION_COMBO, COMBOBOX_SETSELECTED, 1, 0);
        Command(page, VCA_DIRECTION_COMBO, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_vca_direction_shown, 1);
        // The choice reaches the record on the selection notification, without an apply.
        EXPECT_EQ(g_vca_crossline_cfg.lines[0].direction, 1u);
    });
}

// Drawing on: two presses make the line and ask the back end's check once;
// a third press does nothing; stopping keeps the finished line but drops
// an unfinished region.
TEST_F(VcaRulePagesTest, LinesAndRegionsAreDrawnWithThePointer) {
    g_smd_event_ability.word[10] = 2;
    OnPage(3, [this](HWND page) {
        const Rect pic = g_vca_picture_rect;
        Click(page, pic.left + 10, pic.top + 10);
        EXPECT_EQ(g_vca_lines[0].count, 0u) << "drawing is off";
        // One button both starts and stops drawing, and its caption tells which state the page is
        // in.
        Command(page, 19255, BUTTON_N_CLICKED);
        EXPECT_EQ(Text(page, 19255), "Stop drawing");
        Click(page, pic.left + 10, pic.top + 10);
        // The first press just stores a point; the back end is asked when the second completes the
        // line.
        EXPECT_EQ(backend_->Calls(sc_if_set_cfg), 0u);
        Click(page, pic.right, pic.bottom);  // the edges belong to the picture
        EXPECT_EQ(backend_->Calls(sc_if_set_cfg), 1u);
        Click(page, pic.left + 50, pic.top + 50);
        EXPECT_EQ(backend_->Calls(sc_if_set_cfg), 1u);
        ASSERT_EQ(g_vca_lines[0].count, 2u);
        // Points are kept relative to the picture's corner, not the page's. In a picture from x
        // 100 to 900, a press on the right edge is stored as 800.
        EXPECT_EQ(g_vca_lines[0].b.x, pic.right - pic.left);
        Command(page, 19255, BUTTON_N_CLICKED);
        EXPECT_EQ(Text(page, 19255), "Draw");
        EXPECT_EQ(g_vca_lines[0].count, 2u) << "a finished line stays";
    });
    // The rule count sits in another word for this type: word 6 here, word 10 for line crossing
    // and word 3 for type 5.
    g_smd_event_ability.word[6] = 3;
    OnPage(7, [](HWND page) {
        const Rect pic = g_vca_picture_rect;
        Command(page, 19368, BUTTON_N_CLICKED);
        Click(page, pic.left - 1, pic.top + 5);
        EXPECT_EQ(g_vca_regions[0].count, 0u) << "left of the picture";
        // Gives the offsets (20,20), (60,50) and (100,20), one vertex short of the four a region
        // needs.
        for (int i = 0; i < 3; ++i) Click(page, pic.left + 20 + 40 * i, pic.top + 20 + 30 * (i % 2));
        EXPECT_EQ(g_vca_regions[0].count, 3u);
        Command(page, 19368, BUTTON_N_CLICKED);
        EXPECT_EQ(g_vca_regions[0].count, 0u) << "an unfinished region is dropped";
    });
}

TEST_F(VcaRulePagesTest, ARefusedRuleIsHintedAndDroppedAndClearAsksFirst) {
    g_smd_event_ability.word[3] = 2;
    // Set before the page opens, so the check that follows the fourth vertex is refused.
    backend_->SetResult(sc_if_set_cfg, -1);
    OnPage(5, [](HWND page) {
        const Rect pic = g_vca_picture_rect;
        Command(page, 19333, BUTTON_N_CLICKED);
        for (int i = 0; i < 3; ++i) Click(page, pic.left + 20 + 40 * i, pic.top + 20 + 30 * (i % 2));
        std::vector<std::string> shown;
        // The hint is a modal box, and the click that raises it does not return until it is
        // answered, so the answer is queued first. An active window other than the host means that
        // the box is up.
        InsideWhen([page] { return mg_GetActiveWindow() != EventTabHost(); },
                   [&shown] { shown = AnswerActiveBox(IDOK); }, 5, false);
        Click(page, pic.left + 20, pic.top + 90);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "The rule is not valid."), shown.end());
        // A refusal drops the whole region, not just the vertex that completed it.
        EXPECT_EQ(g_vca_regions[0].count, 0u);
    });
    // Puts the back end's normal answer back so that the next region is accepted and there is
    // something to clear.
    backend_->Restore(sc_if_set_cfg);
    OnPage(5, [](HWND page) {
        const Rect pic = g_vca_picture_rect;
        Command(page, 19333, BUTTON_N_CLICKED);
        // The edge from the fourth point back to the first crosses the second edge, yet the region
        // stays: the verdict comes from the back end's answer and not from the page.
        for (int i = 0; i < 4; ++i) Click(page, pic.left + 20 + 40 * i, pic.top + 20 + 30 * (i % 2));
        ASSERT_EQ(g_vca_regions[0].count, 4u);
        // No comes first because yes empties the region; the other way round, the refusal would
        // have nothing left to keep.
        for (int answer : {IDNO, IDYES}) {
            std::vector<std::string> asked;
            InsideWhen([page] { return mg_GetActiveWindow() != EventTabHost(); },
                       [&asked, answer] { asked = AnswerActiveBox(answer); }, 5, false);
            Command(page, 19334, BUTTON_N_CLICKED);
            EXPECT_NE(std::find(asked.begin(), asked.end(), "Clear the rule?"), asked.end());
            EXPECT_EQ(g_vca_regions[0].count, answer == IDNO ? 4u : 0u);
        }
    });
}

// Each code of the back end's rule check has its hint; any other the
// general one. The picture stands on the video layer's columns.
TEST_F(VcaRulePagesTest, EachRefusalCodeShowsItsHint) {
    const struct {
        int code;
        const char* hint;
    } cases[] = {{1, "The region needs four vertices."},
                 {2, "The line is not valid."},
                 {3, "The region must not cross itself."},
                 {4, "Three vertices of the region lie on one line."},
                 {-1, "The rule is not valid."},
                 {9, "The rule is not valid."}};
    g_smd_event_ability.word[10] = 1;
    // Capturing the table by reference works because OnPage returns after the step has run, while
    // the table is still alive.
    OnPage(3, [this, &cases](HWND page) {
        const Rect pic = g_vca_picture_rect;
        int sx = pic.left, sy = pic.top;
        // Converts the corner in place from page to screen coordinates, since the alignment is a
        // matter of where the picture lies on the screen. A left edge at 160 would pass and one at
        // 163 would not.
        mg_ClientToScreen(page, &sx, &sy);
        EXPECT_EQ(sx % 8, 0);
        EXPECT_EQ(sy % 2, 0);
        // Pressed once for the whole loop: a refusal drops the line but leaves drawing on, so each
        // later case can start with a press.
        Command(page, 19255, BUTTON_N_CLICKED);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            backend_->SetResult(sc_if_set_cfg, c.code);
            Click(page, pic.left + 5, pic.top + 5);
            std::vector<std::string> shown;
            InsideWhen([] { return mg_GetActiveWindow() != EventTabHost(); },
                       [&shown] { shown = AnswerActiveBox(IDOK); }, 5, false);
            Click(page, pic.left + 60, pic.top + 40);
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.hint), shown.end());
            // The next case depends on this too. A point left over would let its first press
            // complete a line before the hint's answer is queued.
            EXPECT_EQ(g_vca_lines[0].count, 0u);
        }
    });
}

TEST_F(VcaRulePagesTest, TheAudioPageFollowsItsBoxesAndReadsAtApply) {
    int32_t* w = g_smd_event_ability.word;
    w[0] = 1, w[1] = 1, w[2] = 1, w[3] = 1, w[4] = 10, w[5] = 1, w[6] = 20, w[7] = 80;
    // drop_enable stays 0 while a drop sensitivity is stored, so the page must show the 6 on a
    // disabled slider.
    g_vca_audio_cfg.input_exception = 1;
    g_vca_audio_cfg.rise_enable = 1;
    g_vca_audio_cfg.rise_sensitivity = 4;
    g_vca_audio_cfg.intensity = 50;
    g_vca_audio_cfg.drop_sensitivity = 6;
    OnPage(13, [](HWND page) {
        EXPECT_TRUE(mg_SendDlgItemMessage(page, VCA_AUDIO_ENABLE, BUTTON_GETCHECK, 0, 0) == BST_CHECKED);
        EXPECT_EQ(Pos(page, VCA_AUDIO_INTENSITY), 50);
        EXPECT_EQ(Text(page, VCA_AUDIO_INTENSITY + SLIDER_MIN_CAPTION), "20");
        EXPECT_EQ(Text(page, VCA_AUDIO_DROP_SENS + SLIDER_VALUE), "6");
        EXPECT_TRUE(Enabled(page, VCA_AUDIO_SENS));
        EXPECT_TRUE(Enabled(page, VCA_AUDIO_INTENSITY));
        EXPECT_FALSE(Enabled(page, VCA_AUDIO_DROP_SENS)) << "the drop box is clear";

        // Unchecking the rise box disables both its sliders though their ranges are given.
        mg_SendDlgItemMessage(page, VCA_AUDIO_RISE, BUTTON_SETCHECK, BST_UNCHECKED, 0);
        Command(page, VCA_AUDIO_RISE, BUTTON_N_CLICKED);
        EXPECT_FALSE(Enabled(page, VCA_AUDIO_SENS));
        // The value box goes with its trackbar, so both are expected to be disabled.
        EXPECT_FALSE(Enabled(page, VCA_AUDIO_INTENSITY + SLIDER_VALUE));
        mg_SendDlgItemMessage(page, VCA_AUDIO_DROP, BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(page, VCA_AUDIO_DROP, BUTTON_N_CLICKED);
        EXPECT_TRUE(Enabled(page, VCA_AUDIO_DROP_SENS));

        // A slider move shows its value; the record takes it at apply.
        Slide(page, VCA_AUDIO_DROP_SENS, 9);
        EXPECT_EQ(Text(page, VCA_AUDIO_DROP_SENS + SLIDER_VALUE), "9");
        // Unlike the rule sliders, which write at once, the audio ones leave the record alone
        // until the page is read.
        EXPECT_EQ(g_vca_audio_cfg.drop_sensitivity, 6);
        // This is the read that apply relies on; it returns 0 on success and brings boxes and
        // sliders into the record together.
        EXPECT_EQ(gui_ruleset_read_page(page), 0);
        EXPECT_EQ(g_vca_audio_cfg.drop_sensitivity, 9);
        EXPECT_EQ(g_vca_audio_cfg.drop_enable, 1);
        EXPECT_EQ(g_vca_audio_cfg.rise_enable, 0);
        // The intensity slider is disabled by now, as the rise box is clear, but its value is
        // still 50 after the read and is not reset.
        EXPECT_EQ(g_vca_audio_cfg.intensity, 50);
    });
}

}  // namespace
