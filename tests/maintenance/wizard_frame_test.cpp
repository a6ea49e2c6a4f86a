// The wizard's frame: the step indicator with and without the platform
// step, moving between the pages, and leaving through the close question.
#include <cstring>
#include <string>

#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/wizard_time_page.h"
#include "app_services.h"
#include "maintenance/wizard_suite.h"
#include "paint.h"
#include "static.h"
#include "support/gui_window_support.h"
#include "support/backend_fixture.h"

namespace {

using WizardFrameTest = WizardTest;

// The rectangle is relative to the parent, as the conversion in `face` further down shows, so it
// can be compared directly with a position from the layout resource.
int Left(HWND control) {
    Rect r{};
    mg_GetWindowRect(control, &r);
    return r.left;
}
// The lookup fills a whole rectangle; only its left edge is needed to tell one step's place from
// another's.
int KeyLeft(const char* key) {
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect("wizard", key, &x, &y, &w, &h);
    return x;
}

TEST_F(WizardFrameTest, TheStepsAreNumberedForTheDevicesPages) {
    struct Case {
        const char* name;
        uint32_t bits;
        // Indexed by step, so the platform step's entry is the fifth and the password step's the
        // sixth.
        const char* numbers[WIZARD_STEP_COUNT];  // "": no step
        int bands;
    };
    // The bands lie between the steps, one fewer than the steps shown: five steps have 4 bands,
    // six have 5. Without the platform step the password step moves up from "6" to "5".
    const Case cases[] = {
        {"no platform type", 0, {"1", "2", "3", "4", "", "5"}, 4},
        {"one platform type", 0x1000, {"1", "2", "3", "4", "5", "6"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the platform type bits first, so that only the bits of the case count. With 0
        // none is left and the platform step disappears.
        Device().net_flags &= ~0x3400u;
        AllowPlatform(c.bits);
        Run([&](HWND wizard) {
            for (int i = 0; i < WIZARD_STEP_COUNT; i++) {
                const bool shown = *c.numbers[i] != '\0';
                // A step that is left out has no controls at all, which is why existence is
                // checked and not visibility.
                EXPECT_EQ(mg_IsWindow(mg_GetDlgItem(wizard, WIZARD_STEP_PICTURE + i)), shown) << "step " << i;
                EXPECT_EQ(mg_IsWindow(mg_GetDlgItem(wizard, WIZARD_STEP_TITLE + i)), shown) << "step " << i;
                if (shown) {
                    EXPECT_EQ(Text(wizard, WIZARD_STEP_NUMBER + i), c.numbers[i]);
                }
            }
            // Band n has the id WIZARD_BAND + n - 1, so with 4 bands the first four ids exist and
            // the fifth does not.
            for (int n = 1; n <= 5; n++)
                EXPECT_EQ(mg_IsWindow(mg_GetDlgItem(wizard, WIZARD_BAND + n - 1)), n <= c.bands) << "band " << n;
            // The last step stands at the sixth place, or the fifth.
            const HWND last = mg_GetDlgItem(wizard, WIZARD_STEP_PICTURE + WIZARD_STEP_PASSWORD);
            EXPECT_EQ(Left(last), KeyLeft(c.bands == 5 ? "page6_bk" : "page5_bk"));
            EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_TIME) << "the wizard opens on the time page";
        });
    }
}

TEST_F(WizardFrameTest, NoToTheCloseQuestionLeavesEverythingAsItWas) {
    FixtureBackend backend;
    // Leaving with Yes sets this mode to 0, so starting from 1 shows whether No ran any of the
    // leaving steps.
    gui_output_mode_set(g_MainOutput, 1);
    const int code = Run([&](HWND wizard) {
        const HWND page = Page(wizard, WIZARD_STEP_TIME);
        // An unsaved choice, made so that a reload of the page after No would be noticed.
        Choose(page, WIZARD_TIME_DATEFORMAT, 2);
        const std::string date = Text(page, WIZARD_TIME_DATE);
        const auto seen = PressAnswering(wizard, WIZARD_CLOSE, IDNO);
        EXPECT_TRUE(Said(seen, "Leave the start-up wizard?"));
        EXPECT_TRUE(mg_IsWindow(wizard));
        EXPECT_EQ(gui_output_mode_get(g_MainOutput), 1);
        EXPECT_EQ(Chosen(page, WIZARD_TIME_DATEFORMAT), 2);
        EXPECT_EQ(Text(page, WIZARD_TIME_DATE), date);
        // A page's own close button asks the same.
        PressAnswering(page, WIZARD_CLOSE, IDNO);
        EXPECT_TRUE(mg_IsWindow(wizard));
        EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), 0u);
    });
    EXPECT_EQ(code, 99) << "still open until the test ended it";
}

// Esc is the dialog's cancel: it asks as the close button does.
TEST_F(WizardFrameTest, EscAsksTheCloseQuestion) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        // Built anew for each answer, because Yes changes state that the other round must not
        // inherit.
        FixtureBackend backend;
        gui_output_mode_set(g_MainOutput, 1);
        const int code = Run([&](HWND wizard) {
            std::vector<std::string> seen;
            // Queued before the key is sent, since the answer has to be given while the question
            // is open. `seen` is taken by reference to bring the box's texts back out.
            Inside([&seen, answer] { seen = AnswerActiveBox(answer); });
            mg_SendMessage(wizard, MSG_KEYDOWN, SHEET_KEY_ESC, 0);
            Pump();
            EXPECT_TRUE(Said(seen, "Leave the start-up wizard?"));
            // The wizard survives exactly when the answer is No.
            EXPECT_EQ(mg_IsWindow(wizard), answer == IDNO);
        });
        // 0 is the wizard's own end code after Yes; 99 means the test had to end it.
        EXPECT_EQ(code, answer == IDYES ? 0 : 99);
        EXPECT_EQ(gui_output_mode_get(g_MainOutput), answer == IDYES ? 0 : 1);
    }
}

TEST_F(WizardFrameTest, YesEndsTheWizardWithTheOutputFreeAndTheStoredDateFormat) {
    for (bool fromPage : {false, true}) {
        SCOPED_TRACE(fromPage ? "a page's close button" : "the wizard's close button");
        FixtureBackend backend;
        // Stored as 1 while the page is set to 2 below, so a final value of 1 can only come from
        // reading the back end again.
        backend.records().vout.date_format = 1;
        gui_output_mode_set(g_MainOutput, 1);
        const int code = Run([&](HWND wizard) {
            const HWND page = Page(wizard, WIZARD_STEP_TIME);
            // Shown, not stored: what counts on leaving is the back end's.
            Choose(page, WIZARD_TIME_DATEFORMAT, 2);
            // The choice reaches the global at once, before any store; that is what leaving has to
            // undo.
            EXPECT_EQ(g_date_format, 2);
            PressAnswering(fromPage ? page : wizard, WIZARD_CLOSE, IDYES);
            EXPECT_FALSE(mg_IsWindow(wizard));
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(gui_output_mode_get(g_MainOutput), 0);
        // Both copies of the format must return to the stored 1, the separate global and the one
        // in the output configuration.
        EXPECT_EQ(g_date_format, 1);
        EXPECT_EQ(g_vout_cfg.date_format, 1);
        EXPECT_EQ(g_wizard_hwnd, HWND_INVALID);
    }
}

}  // namespace

namespace {

// Next and Previous walk the pages in order (the platform page only where
// the device offers a platform type); a step picture jumps straight there.
TEST_F(WizardFrameTest, NextAndPreviousWalkThePagesInOrderAndAPictureJumps) {
    for (bool platform : {true, false}) {
        SCOPED_TRACE(platform ? "with the platform step" : "without it");
        FixtureBackend backend;
        // Cleared in both rounds, so the round without the platform step does not depend on the
        // flags the device started with.
        Device().net_flags &= ~0x3400u;
        if (platform) AllowPlatform(0x1000);
        Run([&](HWND wizard) {
            EXPECT_EQ(mg_SendMessage(Container(wizard), PROPSHEET_GETPAGECOUNT, 0, 0), WIZARD_STEP_COUNT)
                << "every page is there, the platform page too";
            // The platform and password steps are left out because what follows the camera page
            // depends on the device.
            const int forward[] = {WIZARD_STEP_TIME, WIZARD_STEP_NETWORK, WIZARD_STEP_DISK, WIZARD_STEP_CAMERA};
            for (int step : forward) {
                // An ASSERT here leaves only the lambda. It stops the walk at the first wrong
                // page, before Next is sent to a page that is not active.
                ASSERT_EQ(ActiveStep(wizard), step);
                Command(Page(wizard, step), WIZARD_NEXT);
            }
            const int afterCamera = platform ? WIZARD_STEP_PLATFORM : WIZARD_STEP_PASSWORD;
            EXPECT_EQ(ActiveStep(wizard), afterCamera);
            if (platform) {
                // The chosen type is stored: on to the password step.
                Command(Page(wizard, WIZARD_STEP_PLATFORM), WIZARD_NEXT);
                EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_PASSWORD);
            }
            // Previous from the password step must skip the platform page as well when the device
            // offers no type, landing on the camera page.
            Command(Page(wizard, WIZARD_STEP_PASSWORD), WIZARD_PREVIOUS);
            EXPECT_EQ(ActiveStep(wizard), afterCamera == WIZARD_STEP_PLATFORM ? WIZARD_STEP_PLATFORM : WIZARD_STEP_CAMERA);
            // The loop has no step expression: `step` is taken from the page the wizard reports
            // after each Previous.
            for (int step = ActiveStep(wizard); step > WIZARD_STEP_TIME;) {
                Command(Page(wizard, step), WIZARD_PREVIOUS);
                const int back = ActiveStep(wizard);
                // Besides checking the order, this ends the loop when Previous does not move;
                // otherwise it would spin forever. It relies on the step constants being
                // consecutive in page order.
                ASSERT_EQ(back, step - 1);
                step = back;
            }
            EXPECT_FALSE(Enabled(Page(wizard, WIZARD_STEP_TIME), WIZARD_PREVIOUS)) << "the first page has no previous";
            // A click on the disk step's picture: no page between is confirmed.
            Command(wizard, WIZARD_STEP_PICTURE + WIZARD_STEP_DISK, STATIC_N_CLICKED);
            EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_DISK);
            // The jump passes over the network page, so the absence of a store shows that pages in
            // between are not confirmed.
            EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
            EXPECT_EQ(backend.Calls(sc_if_set_time_cfg), 0u) << "nothing changed: nothing written";
        });
    }
}

// Each step shows one primary, its confirming button (Next, the last step's
// Save), wherever the focus stands; Previous and Close are secondaries even
// with the focus. A disabled Save wears the pale accent.
TEST_F(WizardFrameTest, EachStepsConfirmingButtonIsItsOnePrimaryWhereverTheFocusIs) {
    FixtureBackend backend;
    // The accent as a screen pixel, so that it can be compared directly with what is read back
    // from the display.
    const uint32_t accent = gui_look_pixel(COLOR_SELECTION);
    // A pixel inside the face, clear of its outline, its ring and its text.
    auto face = [](HWND button) {
        // Eight pixels in from the left edge and halfway down: a button at left 100, top 200,
        // bottom 240 is sampled at (108, 220). The point is relative to the parent, so it is
        // converted through the parent, not through the button.
        Rect r{};
        mg_GetWindowRect(button, &r);
        int x = r.left + 8, y = r.top + (r.bottom - r.top) / 2;
        mg_ClientToScreen(mg_GetParent(button), &x, &y);
        return ScreenAt(x, y);
    };
    Run([&](HWND wizard) {
        for (int step = WIZARD_STEP_TIME; step <= WIZARD_STEP_PASSWORD; step++) {
            const HWND page = Show(wizard, step);
            // A page that does not become visible has no pixels of its own to sample, as with a
            // platform step the device does not offer.
            if (!mg_IsWindowVisible(page)) continue;
            const int confirm = step == WIZARD_STEP_PASSWORD ? WIZARD_SAVE : WIZARD_NEXT;
            // The casts give the list one element type, since `confirm` is an int and the ids are
            // enumerators.
            for (int focus : {confirm, static_cast<int>(WIZARD_PREVIOUS), static_cast<int>(WIZARD_CLOSE)}) {
                SCOPED_TRACE("step " + std::to_string(step) + ", the focus on " + std::to_string(focus));
                const HWND held = mg_GetDlgItem(page, focus);
                // A disabled button is not given the focus, but the colours are still checked with
                // the focus left where it was.
                if (mg_IsWindowEnabled(held)) SetFocusChild(held);
                // The colours are read from the screen, so the page must be painted after the
                // focus moved and before sampling.
                UpdateWindowNow(page);
                for (int id : {static_cast<int>(WIZARD_PREVIOUS), confirm, static_cast<int>(WIZARD_CLOSE)}) {
                    const HWND button = mg_GetDlgItem(page, id);
                    // A disabled confirming button must not show the full accent, so being the
                    // confirming one is not enough.
                    const bool primary = id == confirm && mg_IsWindowEnabled(button);
                    EXPECT_EQ(face(button) == accent, primary) << "button " << id;
                }
            }
        }
    });
}

}  // namespace
