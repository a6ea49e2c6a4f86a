// The side bar's more-conditions page: its option lists, the sub-conditions
// of each main type, the space-search mode and its shapes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_more.h"
#include "app/playback/playback_state.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Works the more-conditions section of the side bar by messages and reads the outcome from window
// styles, combo box texts and g_playback_state. Each test runs its body inside OnPlaybackPage,
// fetches the section from the page it is handed, changes the main type or presses a button, and
// checks which controls are visible or enabled afterwards. The state is global and the page keeps
// its last selection, so the steps within a test build on one another and their order matters.
class PlaybackSidebarMoreTest : public PlaybackGuiSuite {
protected:
    static HWND More(HWND page) {
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        return gui_playback_bar(sidebar, SIDEBAR_TAB_MORE);
    }
    // Looks at the control's own visible bit and not at its parents, so a sub-condition can count
    // as shown while the section around it is folded. A control that cannot be found counts as
    // hidden.
    static bool Shown(HWND more, int id) {
        const HWND ctrl = Ctrl(more, id);
        return ctrl != HWND_INVALID && (GetWindowStyle(ctrl) & STYLE_VISIBLE);
    }
    static bool Enabled(HWND more, int id) { return !(GetWindowStyle(Ctrl(more, id)) & STYLE_DISABLED); }
    // Reads the rows back one at a time. The buffer is emptied for each row, so a row that writes
    // no text gives an empty string and not the text of the row before.
    static std::vector<std::string> Items(HWND combo) {
        std::vector<std::string> items;
        const int n = static_cast<int>(mg_SendMessage(combo, COMBOBOX_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++) {
            char text[128] = "";
            mg_SendMessage(combo, COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }
    // Selects and then sends the notification by hand, so that the section's handler runs as well.
    // The type is a row's value and not its position: MORE_TYPE_NONE is 255 in a list of seven
    // rows.
    static void ChooseType(HWND more, int type) {
        mg_SendMessage(Ctrl(more, MORE_MAIN_TYPE), COMBOBOX_SETSELECTED, static_cast<WPARAM>(type), 0);
        Command(more, MORE_MAIN_TYPE, COMBOBOX_N_SELECTED);
    }
};

TEST_F(PlaybackSidebarMoreTest, StartsWithTodayNoTypeAndTheListsFilled) {
    OnPlaybackPage([&](HWND page) {
        const HWND more = More(page);
        ASSERT_NE(more, HWND_INVALID);
        int64_t start = 0, stop = 0;
        mg_SendMessage(Ctrl(more, MORE_START), COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&start), 0);
        mg_SendMessage(Ctrl(more, MORE_STOP), COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&stop), 0);
        // 86399 is 24 * 3600 - 1, a day from its first second to its last. Only the distance is
        // compared, so the check holds on whatever day the test runs.
        EXPECT_EQ(stop - start, 86399);
        EXPECT_EQ(mg_SendMessage(Ctrl(more, MORE_MAIN_TYPE), COMBOBOX_GETSELECTED, 0, 0), MORE_TYPE_NONE);
        // Covers the sub-conditions as one run of ids, so a control numbered outside this range
        // would go unchecked here.
        for (int id = MORE_FILE_TYPE; id <= MORE_SPACE_FULLSCR; id++) EXPECT_FALSE(Shown(more, id)) << id;
        // The file states never offer "invalid".
        EXPECT_EQ(Items(Ctrl(more, MORE_FILE_TYPE)), (std::vector<std::string>{"Any", "All", "Unlocked", "Locked"}));
        EXPECT_EQ(mg_SendMessage(Ctrl(more, MORE_FILE_TYPE), COMBOBOX_GETSELECTED, 0, 0), 255);
        const struct {
            int id;
            size_t rows;
            int selected;
        } lists[] = {{MORE_MAIN_TYPE, 7, 255}, {MORE_FACE_SEX, 4, 0}, {MORE_FACE_AGE, 11, 0}, {MORE_EVENT_TYPE, 21, 0}};
        for (const auto& l : lists) {
            EXPECT_EQ(Items(Ctrl(more, l.id)).size(), l.rows) << l.id;
            EXPECT_EQ(mg_SendMessage(Ctrl(more, l.id), COMBOBOX_GETSELECTED, 0, 0), l.selected) << l.id;
        }
    });
}

TEST_F(PlaybackSidebarMoreTest, EachMainTypeShowsItsSubConditions) {
    OnPlaybackPage([&](HWND page) {
        const HWND more = More(page);
        // The cases run on one page without a reset, so each also proves that the type before it
        // was cleared away: after MORE_TYPE_FILE, the face case fails if MORE_FILE_TYPE is still
        // visible. MORE_TYPE_NONE comes last with an empty set and expects nothing to remain.
        const struct {
            int type;
            std::set<int> shown;
        } cases[] = {
            {MORE_TYPE_FILE, {MORE_FILE_TYPE}},
            {MORE_TYPE_FACE, {MORE_FACE_SEX, MORE_FACE_AGE, MORE_FACE_GLASS}},
            {MORE_TYPE_VEHICLE, {MORE_PLATE_NO}},
            {MORE_TYPE_SPACE, {MORE_SPACE_LINE, MORE_SPACE_FRAME, MORE_SPACE_FULLSCR}},
            {MORE_TYPE_EVENT, {MORE_EVENT_TYPE}},
            {MORE_TYPE_TAG, {MORE_TAG_KEYWORD}},
            {MORE_TYPE_NONE, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            ChooseType(more, c.type);
            for (int id = MORE_FILE_TYPE; id <= MORE_SPACE_FULLSCR; id++) {
                EXPECT_EQ(Shown(more, id), c.shown.count(id) == 1) << id;
                // A labelled control's caption goes with it.
                if (id <= MORE_TAG_KEYWORD) {
                    // A caption has the id of its control plus 256. Ids above MORE_TAG_KEYWORD are
                    // left out of this check.
                    EXPECT_EQ(Shown(more, id + 256), c.shown.count(id) == 1) << id;
                }
            }
        }
        // A type outside the table changes nothing.
        ChooseType(more, MORE_TYPE_FACE);
        // The combo box is passed by here, so it still holds the face type, and the controls shown
        // for that type must survive the call.
        gui_playback_sidebar_more_show_subtype(more, 9);
        EXPECT_TRUE(Shown(more, MORE_FACE_SEX));
    });
}

TEST_F(PlaybackSidebarMoreTest, TheSpaceSearchTurnsItsModeOnAndPicksAShape) {
    OnPlaybackPage([&](HWND page) {
        const HWND more = More(page);
        // A reference to the live state, so each read below sees what the last message did.
        PlaybackState& s = g_playback_state;
        EXPECT_EQ(s.space_mode, 0);
        ChooseType(more, MORE_TYPE_SPACE);
        EXPECT_EQ(s.space_mode, 2);
        EXPECT_TRUE(Enabled(more, MORE_SPACE_LINE));
        EXPECT_TRUE(Enabled(more, MORE_SPACE_FRAME));
        // The disabled button marks the shape in use, so full screen is the shape the search
        // starts with.
        EXPECT_FALSE(Enabled(more, MORE_SPACE_FULLSCR));
        // A shape clicked is the one disabled.
        for (const int id : {MORE_SPACE_LINE, MORE_SPACE_FRAME, MORE_SPACE_FULLSCR}) {
            // Full screen is disabled at the start, so the first click must both disable the line
            // button and enable full screen again.
            Command(more, id);
            for (const int other : {MORE_SPACE_LINE, MORE_SPACE_FRAME, MORE_SPACE_FULLSCR})
                EXPECT_EQ(Enabled(more, other), other != id) << id << " " << other;
        }
        ChooseType(more, MORE_TYPE_EVENT);
        EXPECT_EQ(s.space_mode, 0);
        // With the space-search source 3 another type keeps the mode on.
        s.space_source = 3;
        ChooseType(more, MORE_TYPE_TAG);
        EXPECT_EQ(s.space_mode, 1);
        // Cleared before the next selection, as a source still at 3 would keep the mode on for
        // MORE_TYPE_NONE too.
        s.space_source = 0;
        ChooseType(more, MORE_TYPE_NONE);
        EXPECT_EQ(s.space_mode, 0);
    });
}

// Showing the section hands the Search to the section's own: the side bar's
// button and its line step aside, and come back with every way the section
// closes (its caption again while the channels are folded, or the channel
// or date caption opening theirs).
TEST_F(PlaybackSidebarMoreTest, OneSearchShowsWhileTheSectionIsOpen) {
    OnPlaybackPage([&](HWND page) {
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        // The section's window in the side bar, whose style tells open from folded. More(page)
        // gives the window in which its controls are looked up, MORE_SEARCH among them.
        const HWND more = Ctrl(sidebar, SIDEBAR_TAB_MORE);
        // True only when both are visible. A false result would not tell which one stayed, so the
        // open section is checked for the two one by one.
        auto sidebarSearch = [&] { return Shown(sidebar, SIDEBAR_SEARCH) && Shown(sidebar, SIDEBAR_SPLITLINE); };
        ASSERT_TRUE(sidebarSearch());
        const struct {
            const char* how;
            int closedBy;
        } cases[] = {{"more caption", SIDEBAR_TITLE_MORE},
                     {"channel caption", SIDEBAR_TITLE_CHANNEL},
                     {"date caption", SIDEBAR_TITLE_TIME}};
        for (const auto& c : cases) {
            // Opens the section. The first case then presses this same caption again, which must
            // close it.
            Command(sidebar, SIDEBAR_TITLE_MORE);
            ASSERT_TRUE(GetWindowStyle(more) & STYLE_VISIBLE) << c.how;
            EXPECT_TRUE(Shown(More(page), MORE_SEARCH)) << c.how;
            EXPECT_FALSE(Shown(sidebar, SIDEBAR_SEARCH)) << c.how;
            EXPECT_FALSE(Shown(sidebar, SIDEBAR_SPLITLINE)) << c.how;
            Command(sidebar, c.closedBy);
            EXPECT_FALSE(GetWindowStyle(more) & STYLE_VISIBLE) << c.how;
            EXPECT_TRUE(sidebarSearch()) << c.how;
            // Back to both sections open for the next way.
            if (!(GetWindowStyle(Ctrl(sidebar, SIDEBAR_TAB_CHANNEL)) & STYLE_VISIBLE))
                Command(sidebar, SIDEBAR_TITLE_CHANNEL);
            // Pressed only if the date section is folded, so that the next case starts from the
            // same layout as the one before.
            if (!(GetWindowStyle(Ctrl(sidebar, SIDEBAR_TAB_TIME)) & STYLE_VISIBLE)) Command(sidebar, SIDEBAR_TITLE_TIME);
        }
    });
}

}  // namespace
