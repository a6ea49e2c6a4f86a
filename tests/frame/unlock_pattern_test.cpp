// The unlock pattern: the engine's nodes (those passed over included), the
// set-up drawn twice by a hand on the mouse (an input script), and the
// unlock sheet, whose drawing the back end checks.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/frame/pattern_engine.h"
#include "app/kit/sheet_widgets.h"
#include "app/frame/unlock_pattern.h"
#include "app/frame/unlock_setup.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "host_tools.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Plays an input script against the host window; the sheets go on
// meanwhile, so nothing here waits for it.
bool PlayScript(const std::string& text) { return HostPlayInputScriptText(text.c_str(), "unlock pattern"); }

class UnlockPatternTest : public FrameGuiSuite {
protected:
    void TearDown() override {
        g_login_user[0] = 0;
        g_login_handle[0] = -1;
        g_logged_in[0] = 0;
        FrameGuiSuite::TearDown();
    }
    // One stroke of a hand: a script, and what shows that the sheet took it.
    // A busy loop sees only the last pointer position when it looks, so a burst
    // of moves can reach the engine as fewer than it counts: a stroke that
    // moves over a node is played again until the engine has the node, as a
    // user's hand goes on until the dot lights. Presses and releases are never
    // played again: the sheet must see each one.
    struct Stroke {
        std::string script;
        std::function<bool()> taken;
        bool again;
    };

    // Plays strokes[next], then the rest once each is taken; the last one's
    // effect is the test's to see.
    static void PlayStrokes(std::shared_ptr<std::vector<Stroke>> strokes, size_t next) {
        ASSERT_TRUE(PlayScript((*strokes)[next].script));
        if (next + 1 == strokes->size()) return;
        InsideWhen(
            [strokes, next] {
                const Stroke& s = (*strokes)[next];
                if (s.taken()) return !HostInputScriptPlaying();
                if (s.again && !HostInputScriptPlaying()) PlayScript(s.script);
                return false;
            },
            [strokes, next] { PlayStrokes(strokes, next + 1); }, 60);
    }

    static LPARAM At(int x, int y) { return static_cast<LPARAM>(y) << 16 | x; }
    // A drawing by messages: pressed on the first node, five pointer moves
    // onto each next one (one in five is looked at), released.
    static void Draw(HWND sheet, const std::vector<int>& nodes) {
        const PatternNode& first = g_pattern_nodes[nodes[0] - 1];
        mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, At(first.cx, first.cy));
        for (size_t i = 1; i < nodes.size(); i++) {
            const PatternNode& n = g_pattern_nodes[nodes[i] - 1];
            for (int move = 0; move < PATTERN_MOVE_STEP; move++)
                mg_SendMessage(sheet, MSG_MOUSEMOVE, 0, At(n.cx + move, n.cy));
        }
        mg_SendMessage(sheet, MSG_LBUTTONUP, 0, 0);
    }
    static std::string Tip(HWND sheet, int id) {
        char text[256] = "";
        mg_GetDlgItemText(sheet, id, text, sizeof text);
        return text;
    }
    static std::string Drawn() {
        char text[PATTERN_TEXT_SIZE];
        gui_pattern_text(text);
        return text;
    }
};

// Passing straight over a node draws it; a node off the line does not.
TEST_F(UnlockPatternTest, NodesPassedOverAreDrawnToo) {
    const struct {
        std::vector<int> hand;
        const char* recorded;
    } cases[] = {
        {{1, 3}, "123"}, {{1, 9}, "159"}, {{1, 6}, "16"}, {{7, 3}, "753"}, {{2, 8}, "258"},
        {{1, 2, 1, 3}, "123"},  // a drawn node is not drawn again
        {{4, 6, 1, 3}, "456123"},
    };
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        for (const auto& c : cases) {
            gui_pattern_reset();
            const PatternNode& first = g_pattern_nodes[c.hand[0] - 1];
            gui_pattern_track_start(first.cx, first.cy);
            for (size_t i = 1; i < c.hand.size(); i++) {
                const PatternNode& n = g_pattern_nodes[c.hand[i] - 1];
                for (int move = 0; move < PATTERN_MOVE_STEP; move++) gui_pattern_track_move(n.cx, n.cy);
            }
            gui_pattern_track_end();
            EXPECT_EQ(Drawn(), c.recorded);
        }
        gui_pattern_reset();
        // Fewer moves than a step are not looked at.
        const PatternNode &one = g_pattern_nodes[0], &two = g_pattern_nodes[1];
        gui_pattern_track_start(one.cx, one.cy);
        for (int move = 1; move < PATTERN_MOVE_STEP; move++) gui_pattern_track_move(two.cx, two.cy);
        EXPECT_EQ(Drawn(), "1");
        gui_pattern_track_end();
        gui_pattern_reset();
        // A new drawing counts its moves afresh: those the last one left
        // over do not make its first move a step.
        gui_pattern_track_start(one.cx, one.cy);
        gui_pattern_track_move(two.cx, two.cy);
        EXPECT_EQ(Drawn(), "1");
        gui_pattern_track_end();
        gui_pattern_reset();
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    EXPECT_EQ(gui_unlockset_open(Owner(), 0), UNLOCKSET_NOT_DONE);
}

// A hand draws the pattern through the dots: three dots are too few, then
// 1-2-3-6 twice sets it, and the set-up (opened as at start-up) saves it
// for the administrator.
TEST_F(UnlockPatternTest, SetUpDrawnByHandRefusesThreeDotsAndAcceptsAGoodPattern) {
    FixtureBackend backend;
    std::string tooFew;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        auto screen = [sheet](int node) {
            int x = g_pattern_nodes[node - 1].cx, y = g_pattern_nodes[node - 1].cy;
            mg_ClientToScreen(sheet, &x, &y);
            return std::pair<int, int>{x, y};
        };
        // The host window shows the main output 1:1: its pixels are screen
        // pixels. The centre of a node is its picture's middle: the normal
        // dot until a hand draws over it.
        const auto [x1, y1] = screen(1);
        const std::string cleared = "wait 20000 until pixel " + std::to_string(x1) + " " + std::to_string(y1) + " 60626E\n";
        auto strokes = std::make_shared<std::vector<Stroke>>();
        auto drawing = [&](const std::vector<int>& nodes) {
            const auto [x, y] = screen(nodes[0]);
            strokes->push_back({cleared + "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\n",
                                [] { return g_pattern.tracking && g_pattern.length == 1; }, false});
            for (size_t i = 1; i < nodes.size(); i++) {
                const auto [nx, ny] = screen(nodes[i]);
                std::string moves;
                for (int move = 0; move < 2 * PATTERN_MOVE_STEP; move++)
                    moves += "move " + std::to_string(nx - 5 + move) + " " + std::to_string(ny) + "\n";
                strokes->push_back({moves, [i] { return g_pattern.length > static_cast<int>(i); }, true});
            }
            strokes->push_back({"up left\n", [] { return !g_pattern.tracking; }, false});
        };
        drawing({1, 2, 3});
        drawing({1, 2, 3, 6});
        drawing({1, 2, 3, 6});
        PlayStrokes(strokes, 0);
        GuardActiveSheet();
        InsideWhen([sheet] { return Tip(sheet, UNLOCKSET_TIP) == gui_res_caption("unlock_set", "unlockset_node_no"); },
                   [&] { tooFew = gui_res_caption("unlock_set", "unlockset_node_no"); });
    });
    EXPECT_EQ(gui_unlockset_open(Owner(), 1), 0);
    EXPECT_EQ(tooFew, gui_res_caption("unlock_set", "unlockset_node_no"));
    char pattern[PATTERN_TEXT_SIZE];
    EXPECT_STREQ(gui_unlockset_get_pattern(pattern), "1236");
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved->user[0].pattern), 4), "1236");
    EXPECT_EQ(saved->user[0].pattern[4], 0);
    EXPECT_EQ(saved->user[0].pattern_unlock, 1);
    EXPECT_STREQ(saved->user[0].password, FIXTURE_ADMIN_PASSWORD) << "the rest of the record is kept";
}

// A confirmation that differs starts over; a set-up closed before it is
// done ends with 2 and saves nothing; a save the back end refuses is told.
TEST_F(UnlockPatternTest, SetUpStartsOverOnADifferentConfirmationAndTellsAFailedSave) {
    FixtureBackend backend;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        Draw(sheet, {1, 2, 3, 6});
        EXPECT_EQ(Tip(sheet, UNLOCKSET_TIP), gui_res_caption("unlock_set", "unlockset_confirm"));
        // The pause after a drawing takes no press.
        Draw(sheet, {1, 2, 3, 5});
        EXPECT_EQ(Tip(sheet, UNLOCKSET_TIP), gui_res_caption("unlock_set", "unlockset_confirm"));
        mg_SendMessage(sheet, MSG_TIMER, PATTERN_TIMER, 0);
        Draw(sheet, {1, 2, 3, 5});
        EXPECT_EQ(Tip(sheet, UNLOCKSET_TIP), gui_res_caption("unlock_set", "unlockset_error"));
        EXPECT_TRUE(g_unlockset_first);
        mg_SendMessage(sheet, MSG_CLOSE, 0, 10);  // as the desktop closes it
    });
    EXPECT_EQ(gui_unlockset_open(Owner(), 1), UNLOCKSET_NOT_DONE);
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);

    backend.SetResult(sc_if_set_user_cfg, -1);
    std::vector<std::string> told;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        // The box opens while the set-up closes, inside the last step.
        InsideWhen([sheet] { return mg_GetActiveWindow() != sheet; }, [&] { told = AnswerActiveBox(IDOK); });
        for (int drawing = 0; drawing < 2; drawing++) {
            Draw(sheet, {1, 5, 9, 8});
            mg_SendMessage(sheet, MSG_TIMER, PATTERN_TIMER, 0);
        }
    });
    EXPECT_EQ(gui_unlockset_open(Owner(), 1), 0);
    EXPECT_NE(std::find(told.begin(), told.end(), gui_res_caption("unlock_set", "unlockset_save_fail")), told.end());
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
}

// The back end checks a drawing against the administrator's pattern: the
// stored one logs the administrator in; others are refused, and the fifth
// refusal ends the sheet for the password login.
TEST_F(UnlockPatternTest, UnlockSheetLogsInWithTheStoredPatternOnly) {
    FixtureBackend backend;
    std::memcpy(backend.records().users.user[0].pattern, "1235", 4);
    backend.records().users.user[0].pattern_unlock = 1;

    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        Draw(sheet, {1, 2, 3, 6});
        EXPECT_EQ(g_unlock_wrong_count, 1);
        EXPECT_EQ(Tip(sheet, UNLOCK_TIP), gui_res_caption("unlock", "unlock_err_pattern"));
        EXPECT_FALSE(g_logged_in[0]);
        mg_SendMessage(sheet, MSG_TIMER, PATTERN_TIMER, 0);
        EXPECT_EQ(g_pattern.length, 0) << "the refused drawing is cleared";
        Draw(sheet, {1, 2, 3, 5});
    });
    EXPECT_EQ(gui_unlock_open(Owner()), UNLOCK_END_CHANGE_USER);
    EXPECT_EQ(g_logged_in[0], 1);
    EXPECT_EQ(g_login_user[0], 0);
    EXPECT_EQ(g_login_handle[0], 100);
    const auto asked = backend.LastInput<UnlockVerifyRequest>(sc_unlock_verify);
    ASSERT_TRUE(asked);
    EXPECT_STREQ(asked->pattern, "1235");
    EXPECT_EQ(asked->user, 0);
    EXPECT_EQ(asked->busy, 1) << "busy while the back end checks";

    g_logged_in[0] = 0;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        for (int wrong = 0; wrong < UNLOCK_ATTEMPTS; wrong++) {
            Draw(sheet, {7, 8, 9, 6});
            mg_SendMessage(sheet, MSG_TIMER, PATTERN_TIMER, 0);
        }
    });
    EXPECT_EQ(gui_unlock_open(Owner()), UNLOCK_END_CHANGE_USER);
    EXPECT_EQ(g_unlock_wrong_count, UNLOCK_ATTEMPTS);
    EXPECT_FALSE(g_logged_in[0]);
}

// The logout road with pattern unlock: a verified drawing needs no login
// sheet; "log in with the password" leads to it; neither text starts a
// drawing when pressed.
TEST_F(UnlockPatternTest, LogoutRoadUnlocksOrFallsBackToTheLoginSheet) {
    FixtureBackend backend;
    std::memcpy(backend.records().users.user[0].pattern, "1235", 4);
    backend.records().users.user[0].pattern_unlock = 1;
    Inside([&] { Draw(mg_GetActiveWindow(), {1, 2, 3, 5}); });
    int request = 0;
    EXPECT_EQ(gui_login_or_unlock(Owner(), 0, &request), 1);
    EXPECT_EQ(g_logged_in[0], 1);
    EXPECT_EQ(g_login_hwnd[0], HWND_INVALID);
    EXPECT_EQ(request, 0);

    bool login = false;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(sheet, UNLOCK_FORGOT), &r);
        mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, At(r.left + 2, r.top + 2));
        EXPECT_FALSE(g_pattern.tracking);
        mg_SendMessage(sheet, MSG_COMMAND, UNLOCK_FORGOT | STATIC_N_CLICKED << 16, 0);
        InsideWhen([] { return g_login_hwnd[0] != HWND_INVALID; }, [&] {
            login = true;
            mg_SendMessage(g_login_hwnd[0], MSG_CLOSE, 0, 0);
        });
    });
    gui_login_or_unlock(Owner(), 0, &request);
    EXPECT_TRUE(login);
    EXPECT_FALSE(g_logged_in[0]);
}

}  // namespace
