// The record stream encoding page with the test back end: lists that offer
// only what the camera's abilities allow and follow each other, a linked
// event column, the rate modes, a store checked field by field, refusals;
// and over the simulated back end an empty page whose channel changes are
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_page.h"
#include "app/camera/capture_page.h"
#include "app/camera/encode_record_page.h"
#include "app/camera/encode_sub_page.h"
#include "app/camera/encode_sections.h"
#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"
#include "button.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Control ids are built from a column base plus a row offset: N + ENCODE_ROW_QUALITY is the
// quality list of the continuous column, E + ENCODE_ROW_QUALITY the one of the event column.
constexpr int N = ENCODE_ROW_FIRST;                         // the continuous column
constexpr int E = ENCODE_ROW_FIRST + ENCODE_OFFSET_EVENT;  // the event column

// Drives the encoding and capture pages from inside the running all window. A test prepares its
// back end first, because the page reads it while opening, then hands OnPage a check that works
// the controls through messages. Without a FixtureBackend in scope the page talks to the simulated
// back end.
class EncodePagesTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        // These globals outlive a test, so they are put back here to give each test the same
        // start.
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    // Opens the camera page on page index, runs check on it (channel > 0:
    // shown first, as the camera list would name it).
    static void OnPage(int index, int channel, std::function<void(HWND page)> check) {
        // The body is handed over before gui_allwin_open is called, since it needs the top bar and
        // the camera page that exist while that window is up. The check is captured by value along
        // with the numbers.
        Inside([index, channel, check] {
            const int id = TOPBAR_PAGE_BUTTON + 4;
            // A plain command: the id in the low half of the word, notification code 0 in the high
            // half, and the button's handle as the second parameter.
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
            mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
            Pump();
            // The page handle is asked for after the switch has been pumped through, so the check
            // gets the page that is now active.
            const auto page = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
            // With channel 0 nothing is opened here and the page stays as it came up by itself.
            // The tests of the empty pages rely on that.
            if (channel > 0) {
                if (index == CAMERAWIN_PAGE_RECORD) gui_encode_record_open_channel(page, channel);
                if (index == CAMERAWIN_PAGE_SUB) gui_encode_sub_open_channel(page, channel);
                if (index == CAMERAWIN_PAGE_CAPTURE) gui_capture_open_channel(page, channel);
                Pump();
            }
            check(page);
            // Ends the window so that gui_allwin_open can return. A failed ASSERT or an early
            // return inside a check leaves just the check's own lambda, so this line is still
            // reached and the test does not hang.
            EndSheet(g_allwin_hwnd);
        });
        // Returns once the body has closed the window. The checks capture the test's locals by
        // reference, and callers read or restore state right after OnPage, so both depend on this
        // call lasting that long.
        gui_allwin_open(Owner());
    }
    // The second message parameter is fixed at 0, so messages that need a buffer, such as
    // COMBOBOX_GETITEMTEXT, are sent directly instead.
    static LRESULT Ask(HWND page, int id, UINT message, WPARAM w = 0) {
        return mg_SendMessage(mg_GetDlgItem(page, id), message, w, 0);
    }
    static std::vector<std::string> Items(HWND page, int id) {
        std::vector<std::string> out;
        const int count = static_cast<int>(Ask(page, id, COMBOBOX_GETCOUNT));
        for (int i = 0; i < count; i++) {
            // The message carries no buffer size, so an item's text has to fit 63 characters and
            // the terminator.
            char text[64] = "";
            mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Gives the value behind the chosen item, not its row: the frame rate list has 10 items and
    // answers 25, and the capture quality list has 3 and answers 80. A negative result means that
    // nothing is chosen.
    static int Chosen(HWND page, int id) { return static_cast<int>(Ask(page, id, COMBOBOX_GETSELECTED)); }
    // What a user's choice does: the item chosen, the page told.
    static void Choose(HWND page, int id, int value) {
        Ask(page, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(value));
        // The page learns of the choice through this second message, with the id in the low half
        // and the notification code in the high half; the shift binds before the OR. Both messages
        // go straight to their windows, so a disabled list can be chosen from as well.
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | COMBOBOX_N_SELECTED << 16), 0);
        Pump();
    }
    static bool On(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    static bool Shown(HWND page, int id) { return mg_IsWindowVisible(mg_GetDlgItem(page, id)); }
    static std::string Text(HWND page, int id) {
        char text[64] = "";
        mg_GetWindowText(mg_GetDlgItem(page, id), text, sizeof text);
        return text;
    }
    static void Apply(HWND page) {
        // Sent to the page without going through the button, so it works even while Apply is off;
        // tests check the button's state separately. The sub stream and capture tests use this
        // helper too and count on their pages answering the same id.
        mg_SendMessage(page, MSG_COMMAND, ENCODE_APPLY, 0);
        Pump();
    }
    // Compares whole texts, so a hint that merely contains the wanted words does not count.
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static std::string Caption(const char* key) { return gui_res_caption("encodeset", key); }
};

// The rate types follow the enhanced-mode ability of the camera's codec;
// the continuous column's rate is held while the mode is on.
TEST_F(EncodePagesTest, RateTypesFollowTheCodecAbility) {
    // In these rows, enhanced 1 concerns H.264 and 2 concerns H.265. The flags narrow the list
    // just when that codec is the chosen one: 2 with CODEC_CONST_RATE on an H.264 camera still
    // offers both types, while 2 with CODEC_VAR_RATE on H.265 leaves "Variable" alone.
    const struct {
        uint8_t enhanced;
        uint32_t flags;
        int encode;
        std::vector<std::string> rateTypes;
    } cases[] = {
        {0, 0, VIDEO_ENCODE_H264, {"Variable", "Constant"}},                 // no enhanced mode: both
        {1, CODEC_CONST_RATE | CODEC_VAR_RATE, VIDEO_ENCODE_H264, {"Variable", "Constant"}},
        {1, CODEC_CONST_RATE, VIDEO_ENCODE_H264, {"Constant"}},
        {1, CODEC_VAR_RATE, VIDEO_ENCODE_H264, {"Variable"}},
        {2, CODEC_CONST_RATE, VIDEO_ENCODE_H264, {"Variable", "Constant"}},  // H.265's, not H.264's
        {2, CODEC_VAR_RATE, VIDEO_ENCODE_H265, {"Variable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enhanced " << int(c.enhanced) << " flags " << c.flags);
        FixtureBackend backend;
        backend.records().encode_ability.enhanced = c.enhanced;
        // Both codec entries get the same flags, so a difference between two rows with equal flags
        // can come only from the enhanced value and the camera's codec.
        backend.records().encode_ability.codec[0].flags = c.flags;
        backend.records().encode_ability.codec[1].flags = c.flags;
        // Written to every camera's record, so the outcome does not hang on which of them the read
        // answers with.
        for (EncodeCfg& e : backend.records().encode) e.normal.video_encode = static_cast<uint8_t>(c.encode);
        OnPage(CAMERAWIN_PAGE_RECORD, 2, [&](HWND page) {
            EXPECT_EQ(Items(page, N + ENCODE_ROW_RATETYPE), c.rateTypes);
            EXPECT_EQ(Items(page, N + ENCODE_ROW_ENCODE), (std::vector<std::string>{"H.264", "H.265"}));
            EXPECT_EQ(Chosen(page, N + ENCODE_ROW_ENCODE), c.encode);
        });
    }
}

// Presets and the rate modes exist only as the back end says; the
// frame rates are the back end's, the full rate by its caption.
TEST_F(EncodePagesTest, PresetsAndRateModesOnlyWhereTheBackEndGivesThem) {
    for (int presets : {0, 1}) {
        SCOPED_TRACE(presets);
        FixtureBackend backend;
        backend.records().bitrate_presets = presets;
        OnPage(CAMERAWIN_PAGE_RECORD, 3, [&](HWND page) {
            // The typed mode is expected with and without presets, the general mode only with
            // them. Without presets the rate list itself is empty as well.
            const std::vector<std::string> modes = Items(page, N + ENCODE_ROW_RATEMODE);
            EXPECT_EQ(Has(modes, Caption("maxratemode_general")), presets == 1);
            EXPECT_TRUE(Has(modes, "Custom(32-8192)")) << "the back end's range";
            EXPECT_EQ(Items(page, N + ENCODE_ROW_RATELIMIT).size(), presets ? 29u : 0u) << "the non-empty presets";
            EXPECT_EQ(Items(page, N + ENCODE_ROW_FRAMERATE).size(), 10u);
            EXPECT_EQ(Chosen(page, N + ENCODE_ROW_FRAMERATE), 25);
            EXPECT_EQ(Chosen(page, N + ENCODE_ROW_RESOLUTION), 3);
            EXPECT_EQ(Text(page, N + ENCODE_ROW_RANGE), "32~8192(Kbps)");
            // Filling the lists on opening must not count as a change by the user.
            EXPECT_FALSE(On(page, ENCODE_APPLY)) << "nothing changed yet";
        });
    }
}

// Linked modes: with the event column following, a new continuous
// resolution and frame rate go to the event column, which stays off.
TEST_F(EncodePagesTest, TheEventColumnFollowsInTheLinkedMode) {
    // The third row is the subtle one: the mode says independent, but a zero resolution flag still
    // ties the event column's resolution to the continuous one and keeps it off.
    const struct {
        int mode;
        int32_t resolutionFlag;
        bool follows;
        bool eventOn;
    } cases[] = {
        {ENCODE_EVENT_FOLLOWS, 1, true, false},
        {ENCODE_INDEPENDENT, 1, false, true},
        {ENCODE_INDEPENDENT, 0, true, false},  // its resolution may not differ
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FixtureBackend backend;
        backend.records().bitrate_presets = 1;
        backend.records().encode_stream_mode = c.mode;
        backend.records().encode_event_flags.flag[1] = c.resolutionFlag;
        OnPage(CAMERAWIN_PAGE_RECORD, 2, [&](HWND page) {
            EXPECT_EQ(On(page, E + ENCODE_ROW_RESOLUTION), c.eventOn);
            // The event column starts at resolution 3, so choosing 5 tells a followed change (5)
            // from an independent column (still 3).
            Choose(page, N + ENCODE_ROW_RESOLUTION, 5);
            EXPECT_EQ(Chosen(page, E + ENCODE_ROW_RESOLUTION), c.follows ? 5 : 3);
            EXPECT_EQ(On(page, E + ENCODE_ROW_RESOLUTION), c.eventOn) << "a mirrored field stays as it was";
            EXPECT_TRUE(On(page, ENCODE_APPLY));
            // Leaves this check only; OnPage goes on to close the window. The frame rate and the
            // stored record are checked for the linked mode alone.
            if (c.mode != ENCODE_EVENT_FOLLOWS) return;
            Choose(page, N + ENCODE_ROW_FRAMERATE, 10);
            EXPECT_EQ(Chosen(page, E + ENCODE_ROW_FRAMERATE), 10);
            Apply(page);
            // Argument 0 of the store call is the channel and argument 1 the record. The result is
            // empty when no such input was caught, hence the ASSERT before it is read.
            const auto saved = backend.LastInput<EncodeCfg>(sc_if_set_encode_cfg, 1);
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->event.resolution, 5);
            EXPECT_EQ(saved->event.frame_rate, 10);
            EXPECT_EQ(saved->event.stream_type, saved->normal.stream_type) << "the event column is the continuous one";
        });
    }
}

// "Constant" fixes the quality; the first switch to a typed rate takes
// the preset's Kbps, the first switch back selects preset 22.
TEST_F(EncodePagesTest, RateTypeAndRateModeSwitches) {
  {
    // The inner block ends this back end before the second one is made. The second half needs a
    // freshly opened page whose camera starts with a typed rate, so that no earlier preset is
    // known to it.
    FixtureBackend backend;
    backend.records().bitrate_presets = 1;
    backend.records().channel = 2;  // what the encode read answers for
    // Records are counted from 0 and channels from 1, so encode[1] belongs to channel 2. A small
    // number such as 25 is a preset, not a rate in Kbps.
    backend.records().encode[1].normal.bit_rate = 25;  // 4096 Kbps
    OnPage(CAMERAWIN_PAGE_RECORD, 2, [&](HWND page) {
        EXPECT_TRUE(On(page, N + ENCODE_ROW_QUALITY));
        Choose(page, N + ENCODE_ROW_RATETYPE, 1);
        EXPECT_FALSE(On(page, N + ENCODE_ROW_QUALITY));
        Choose(page, N + ENCODE_ROW_RATETYPE, 0);
        EXPECT_TRUE(On(page, N + ENCODE_ROW_QUALITY));

        // The preset list and the typed field take turns: rate mode 0 shows the list and hides the
        // field, mode 1 the reverse.
        EXPECT_TRUE(Shown(page, N + ENCODE_ROW_RATELIMIT));
        EXPECT_FALSE(Shown(page, ENCODE_TYPED_NORMAL));
        Choose(page, N + ENCODE_ROW_RATEMODE, 1);
        EXPECT_FALSE(Shown(page, N + ENCODE_ROW_RATELIMIT));
        EXPECT_TRUE(Shown(page, ENCODE_TYPED_NORMAL));
        EXPECT_EQ(Text(page, ENCODE_TYPED_NORMAL), "4096");
        mg_SetWindowText(mg_GetDlgItem(page, ENCODE_TYPED_NORMAL), "3000");
        Apply(page);
        auto saved = backend.LastInput<EncodeCfg>(sc_if_set_encode_cfg, 1);
        ASSERT_TRUE(saved);
        // A typed rate is stored with the top bit set and its Kbps shifted up by 10: 3000 becomes
        // 0x2EE000, and with the top bit 0x802EE000. The field is signed, so it is cast before the
        // comparison.
        EXPECT_EQ(static_cast<uint32_t>(saved->normal.bit_rate), 0x80000000u | 3000u << 10);
        // The stored rate is now the typed 3000, yet switching back must bring up preset 25 again,
        // so the page has to remember the preset apart from the rate.
        Choose(page, N + ENCODE_ROW_RATEMODE, 0);
        EXPECT_EQ(Chosen(page, N + ENCODE_ROW_RATELIMIT), 25) << "known: the preset it had";
    });
  }
    FixtureBackend fresh;
    fresh.records().bitrate_presets = 1;
    fresh.records().channel = 2;
    // The camera starts with a typed 640 Kbps, stored as 0x800A0000. The page opens in the typed
    // mode and has seen no preset, which is why the switch back falls to the default one.
    fresh.records().encode[1].normal.bit_rate = static_cast<int32_t>(0x80000000u | 640u << 10);
    OnPage(CAMERAWIN_PAGE_RECORD, 2, [&](HWND page) {
        EXPECT_EQ(Text(page, ENCODE_TYPED_NORMAL), "640");
        EXPECT_TRUE(Shown(page, ENCODE_TYPED_NORMAL));
        Choose(page, N + ENCODE_ROW_RATEMODE, 0);
        EXPECT_EQ(Chosen(page, N + ENCODE_ROW_RATELIMIT), ENCODE_DEFAULT_PRESET);
    });
}

// Every field the page shows goes to the back end as chosen; the bytes the
// page does not show go back as read.
TEST_F(EncodePagesTest, ApplyStoresEveryFieldOfBothColumns) {
    FixtureBackend backend;
    backend.records().bitrate_presets = 1;
    backend.records().channel = 4;
    // Two markers in camera 4's record that this page has no control for. They are looked for in
    // the stored record at the end, which shows that the page edits a full copy of what it read
    // rather than building a new record.
    backend.records().encode[3].reserved_28[5] = 0x5A;
    backend.records().encode[3].sub.resolution = 9;
    OnPage(CAMERAWIN_PAGE_RECORD, 4, [&](HWND page) {
        Choose(page, N + ENCODE_ROW_STREAMTYPE, 3);
        Choose(page, N + ENCODE_ROW_RATETYPE, 1);
        // The constant rate type chosen just before has turned this list off. Choose still reaches
        // it by message, and the chosen quality is expected in the store.
        Choose(page, N + ENCODE_ROW_QUALITY, 4);
        Choose(page, N + ENCODE_ROW_RATELIMIT, 16);
        Choose(page, E + ENCODE_ROW_RESOLUTION, 2);
        Choose(page, E + ENCODE_ROW_FRAMERATE, 6);
        Choose(page, E + ENCODE_ROW_ENCODE, VIDEO_ENCODE_H265);
        EXPECT_TRUE(On(page, ENCODE_APPLY));
        Apply(page);
        EXPECT_FALSE(On(page, ENCODE_APPLY)) << "stored: Apply is off";
        // Exactly one store for one Apply, covering both columns, addressed to channel 4.
        ASSERT_EQ(backend.Calls(sc_if_set_encode_cfg), 1u);
        EXPECT_EQ(backend.LastArg(sc_if_set_encode_cfg, 0)->number, 4);
        const auto s = backend.LastInput<EncodeCfg>(sc_if_set_encode_cfg, 1);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->normal.stream_type, 3);
        EXPECT_EQ(s->normal.rate_type, 1);
        EXPECT_EQ(s->normal.quality, 4);
        EXPECT_EQ(s->normal.bit_rate, 16);
        // Nothing was chosen for this field or the two after it, so the values read from the
        // camera must come back. The event column's bit rate and quality further down are checked
        // in the same way.
        EXPECT_EQ(s->normal.frame_rate, 25);
        EXPECT_EQ(s->normal.resolution, 3);
        EXPECT_EQ(s->normal.video_encode, VIDEO_ENCODE_H264);
        EXPECT_EQ(s->event.resolution, 2);
        EXPECT_EQ(s->event.frame_rate, 6);
        EXPECT_EQ(s->event.video_encode, VIDEO_ENCODE_H265);
        EXPECT_EQ(s->event.bit_rate, 22);
        EXPECT_EQ(s->event.quality, 1);
        EXPECT_EQ(s->reserved_28[5], 0x5A);
        EXPECT_EQ(s->sub.resolution, 9) << "the sub stream is the sub page's";
    });
}

// A typed rate that does not fit its bits is refused with its hint, the
// focus back on it, nothing stored; a refused save names its field.
TEST_F(EncodePagesTest, RefusalsAreShownAndStoreNothing) {
    FixtureBackend backend;
    backend.records().bitrate_presets = 1;
    backend.records().channel = 2;
    backend.records().encode[1].normal.bit_rate = static_cast<int32_t>(0x80000000u | 2000u << 10);
    OnPage(CAMERAWIN_PAGE_RECORD, 2, [&](HWND page) {
        // The largest rate accepted, 131071, is 17 bits of ones; 200000 needs 18 bits and would
        // run over into the bits above.
        mg_SetWindowText(mg_GetDlgItem(page, ENCODE_TYPED_NORMAL), "200000");
        std::vector<std::string> told;
        // The answer has to be lined up before Apply, because the message box holds Apply up until
        // someone closes it. The texts found in the box land in told.
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Apply(page);
        EXPECT_TRUE(Has(told, "Enter a bit rate from 1 to 131071 Kbps.")) << (told.empty() ? "" : told[0]);
        EXPECT_EQ(backend.Calls(sc_if_set_encode_cfg), 0u);
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, ENCODE_TYPED_NORMAL));

        // A rate that fits, so the following Applies get past the page's own check and reach the
        // back end, whose result then decides.
        mg_SetWindowText(mg_GetDlgItem(page, ENCODE_TYPED_NORMAL), "2048");
        // A focus of 0 means that the refusal names no field. Two rows share the rate text but
        // differ in focus: the continuous column is in the typed mode, so its typed field gets the
        // focus, while the event column's refusal goes to its preset list.
        const struct {
            int code;
            std::string text;
            int focus;
        } refusals[] = {
            {0x200217, Caption("save_reso_failed"), N + ENCODE_ROW_RESOLUTION},
            {0x20021B, Caption("save_frame_failed"), E + ENCODE_ROW_FRAMERATE},
            {0x200219, "The bit rate must lie between 32 and 8192 Kbps.", ENCODE_TYPED_NORMAL},
            {0x20021C, "The bit rate must lie between 32 and 8192 Kbps.", E + ENCODE_ROW_RATELIMIT},
            {0x200212, Caption("save_stream_failed"), 0},
            {-1, gui_res_caption("commons", "savefailed"), 0},
        };
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.code);
            // The result is replaced on each pass. A refused store leaves the edit pending, so the
            // next Apply needs no new change.
            backend.SetResult(sc_if_set_encode_cfg, r.code);
            Inside([&] { told = AnswerActiveBox(IDOK); });
            Apply(page);
            EXPECT_TRUE(Has(told, r.text)) << (told.empty() ? "" : told[0]);
            if (r.focus) {
                EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, r.focus));
            }
            EXPECT_TRUE(On(page, ENCODE_APPLY)) << "not stored: Apply stays on";
        }
    });
}

// The enhanced switch of the chosen codec holds the continuous rate.
TEST_F(EncodePagesTest, TheEnhancedSwitchHoldsTheRate) {
    FixtureBackend backend;
    // The device ability is a global that FixtureBackend does not own. It is saved here and put
    // back after the page has closed, or later tests would see the added flags.
    const uint32_t kept = g_device_ability->ipc_flags;
    g_device_ability->ipc_flags |= 1u << 9 | 1u << 11;
    OnPage(CAMERAWIN_PAGE_RECORD, 2, [&](HWND page) {
        EXPECT_TRUE(Shown(page, ENCODE_PLISO264));
        EXPECT_FALSE(Shown(page, ENCODE_PLISO265));
        EXPECT_TRUE(On(page, N + ENCODE_ROW_RATEMODE));
        // A click in two steps: the button's state is set first, then the page is told, so the new
        // state is already there when the page handles the notification.
        Ask(page, ENCODE_PLISO264, BUTTON_SETCHECK, BST_CHECKED);
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(ENCODE_PLISO264 | BUTTON_N_CLICKED << 16), 0);
        Pump();
        EXPECT_FALSE(On(page, N + ENCODE_ROW_RATEMODE));
        EXPECT_FALSE(On(page, N + ENCODE_ROW_RATELIMIT));
        EXPECT_TRUE(On(page, N + ENCODE_ROW_QUALITY)) << "H.264's ability leaves the quality free";
        // Changing the codec swaps which switch is visible, and the quality list must be judged
        // again by the new codec's ability rather than keep its former state.
        Choose(page, N + ENCODE_ROW_ENCODE, VIDEO_ENCODE_H265);
        EXPECT_FALSE(Shown(page, ENCODE_PLISO264));
        EXPECT_TRUE(Shown(page, ENCODE_PLISO265));
        EXPECT_FALSE(On(page, N + ENCODE_ROW_QUALITY)) << "H.265's fixes it while the mode is on";
    });
    g_device_ability->ipc_flags = kept;
}

// The simulated device: no channel is named, so the page stays empty, and
// a channel chosen by hand is refused.
// Over the simulated back end the three encoding pages start without a
// camera (their lists name none for them): the camera list offers the
// device's first sixteen with none chosen, no other list is filled and no
// range is shown, and choosing a camera is refused, the list going back
// to none.
TEST_F(EncodePagesTest, WithoutAChannelThePageIsEmptyAndChangesAreRefused) {
    constexpr int S = ENCODE_ROW_FIRST + ENCODE_OFFSET_SUB;
    // One row for each page: its index, its camera list, the lists that must stay empty, and the
    // range text. The capture page has no range text, which the 0 stands for.
    const struct {
        int page, camera;
        std::vector<int> lists;
        int range;  // 0: none
    } pages[] = {
        {CAMERAWIN_PAGE_RECORD, ENCODE_CHAN,
         {N + ENCODE_ROW_STREAMTYPE, N + ENCODE_ROW_RESOLUTION, N + ENCODE_ROW_RATETYPE, N + ENCODE_ROW_QUALITY,
          N + ENCODE_ROW_FRAMERATE, N + ENCODE_ROW_RATEMODE, N + ENCODE_ROW_RATELIMIT, N + ENCODE_ROW_ENCODE,
          E + ENCODE_ROW_STREAMTYPE, E + ENCODE_ROW_RESOLUTION, E + ENCODE_ROW_FRAMERATE, E + ENCODE_ROW_ENCODE},
         N + ENCODE_ROW_RANGE},
        {CAMERAWIN_PAGE_SUB, ENCODE_SUB_CHAN,
         {S + ENCODE_ROW_STREAMTYPE, S + ENCODE_ROW_RESOLUTION, S + ENCODE_ROW_FRAMERATE, S + ENCODE_ROW_ENCODE},
         S + ENCODE_ROW_RANGE},
        {CAMERAWIN_PAGE_CAPTURE, CAPTURE_CHAN,
         {CAPTURE_RES_NORMAL, CAPTURE_QUALITY_NORMAL, CAPTURE_INTERVAL_NORMAL, CAPTURE_RES_EVENT,
          CAPTURE_QUALITY_EVENT, CAPTURE_INTERVAL_EVENT},
         0},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // No FixtureBackend is made in this test and channel 0 opens no camera, so the page is
        // seen as it comes up over the simulated device.
        OnPage(p.page, 0, [&](HWND page) {
            EXPECT_EQ(Items(page, p.camera).size(), 16u);
            EXPECT_LT(Chosen(page, p.camera), 0);
            for (int id : p.lists) EXPECT_EQ(Ask(page, id, COMBOBOX_GETCOUNT), 0) << id;
            if (p.range) {
                EXPECT_EQ(Text(page, p.range), "");
            }
            std::vector<std::string> told;
            // Lined up before the choice, since the refusal's box appears while Choose is still
            // running.
            Inside([&] { told = AnswerActiveBox(IDOK); });
            Choose(page, p.camera, 1);
            EXPECT_TRUE(Has(told, "The channel does not support this."));
            EXPECT_LT(Chosen(page, p.camera), 0) << "no channel chosen again";
        });
    }
}

// ---- the sub stream page ----------------------------------------------------------------

constexpr int SUB = ENCODE_ROW_FIRST + ENCODE_OFFSET_SUB;

// The sub page has a single column whose ids start at SUB. Its titles are controls of their own,
// numbered by the same row offsets from ENCODE_SUB_TITLE_FIRST, so a row that goes off must turn
// off its title too.
TEST_F(EncodePagesTest, SubStreamTitlesRateTypeAndStore) {
    FixtureBackend backend;
    backend.records().channel = 5;
    backend.records().bitrate_presets = 1;
    OnPage(CAMERAWIN_PAGE_SUB, 5, [&](HWND page) {
        EXPECT_EQ(Text(page, ENCODE_SUB_TITLE_FIRST + 1), "Res. (max 720P)");
        EXPECT_EQ(Text(page, ENCODE_SUB_TITLE_FIRST + 6), "Rate (max 2M)");
        EXPECT_EQ(Chosen(page, SUB + ENCODE_ROW_RESOLUTION), 4);
        EXPECT_EQ(Chosen(page, SUB + ENCODE_ROW_RATELIMIT), 19);
        EXPECT_EQ(Items(page, SUB + ENCODE_ROW_RATETYPE).size(), 2u) << "the codec's hold is not the sub stream's";
        Choose(page, SUB + ENCODE_ROW_RATETYPE, 1);
        EXPECT_FALSE(On(page, SUB + ENCODE_ROW_QUALITY));
        EXPECT_FALSE(On(page, ENCODE_SUB_TITLE_FIRST + ENCODE_ROW_QUALITY));
        Choose(page, SUB + ENCODE_ROW_RESOLUTION, 5);
        Choose(page, SUB + ENCODE_ROW_FRAMERATE, 8);
        Choose(page, SUB + ENCODE_ROW_RATEMODE, 1);
        // The first switch to the typed mode starts from the preset shown, here preset 19, which
        // is 1024 Kbps.
        EXPECT_EQ(Text(page, ENCODE_TYPED_SUB), "1024");
        mg_SetWindowText(mg_GetDlgItem(page, ENCODE_TYPED_SUB), "700");
        Apply(page);
        const auto s = backend.LastInput<EncodeCfg>(sc_if_set_encode_cfg, 1);
        ASSERT_TRUE(s);
        EXPECT_EQ(backend.LastArg(sc_if_set_encode_cfg, 0)->number, 5);
        EXPECT_EQ(s->sub.resolution, 5);
        EXPECT_EQ(s->sub.frame_rate, 8);
        EXPECT_EQ(s->sub.rate_type, 1);
        EXPECT_EQ(s->sub.quality, 2);
        // The same packing as in the recording columns: 700 shifted by 10 is 0xAF000, stored as
        // 0x800AF000.
        EXPECT_EQ(static_cast<uint32_t>(s->sub.bit_rate), 0x80000000u | 700u << 10);
        EXPECT_EQ(s->sub.video_encode, VIDEO_ENCODE_H264);
        EXPECT_EQ(s->normal.resolution, 3) << "the recording streams go back as read";
        EXPECT_EQ(s->event.frame_rate, 15);

        backend.SetResult(sc_if_set_encode_cfg, 0x20021D);
        std::vector<std::string> told;
        // A new change after the successful store. The focus expected below is on the resolution,
        // not on this stream type list, so it follows the refusal's code and not the field edited
        // last.
        Choose(page, SUB + ENCODE_ROW_STREAMTYPE, 3);
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Apply(page);
        EXPECT_TRUE(Has(told, Caption("save_reso_failed")));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, SUB + ENCODE_ROW_RESOLUTION));
    });
}

// ---- the capture page ----------------------------------------------------------------------

TEST_F(EncodePagesTest, CaptureListsAndStoreOfThePackedPictureSetting) {
    FixtureBackend backend;
    OnPage(CAMERAWIN_PAGE_CAPTURE, 6, [&](HWND page) {
        // The items are compared by their text, but choices are made by value: the intervals are
        // in seconds, so "1 h" is chosen as 3600 below.
        EXPECT_EQ(Items(page, CAPTURE_INTERVAL_NORMAL),
                  (std::vector<std::string>{"3 s", "4 s", "5 s", "10 min", "30 min", "1 h", "12 h", "24 h"}));
        EXPECT_EQ(Items(page, CAPTURE_QUALITY_EVENT), (std::vector<std::string>{"High", "Middle", "Low"}));
        EXPECT_EQ(Items(page, CAPTURE_RES_NORMAL), (std::vector<std::string>{"1920*1080", "1280*720", "704*576"}));
        EXPECT_EQ(Chosen(page, CAPTURE_RES_NORMAL), 3);
        EXPECT_EQ(Chosen(page, CAPTURE_QUALITY_NORMAL), 80);
        EXPECT_EQ(Chosen(page, CAPTURE_INTERVAL_EVENT), 3);
        EXPECT_FALSE(On(page, CAPTURE_APPLY));
        Choose(page, CAPTURE_RES_EVENT, 5);
        Choose(page, CAPTURE_QUALITY_EVENT, 40);
        Choose(page, CAPTURE_INTERVAL_NORMAL, 3600);
        EXPECT_TRUE(On(page, CAPTURE_APPLY));
        Apply(page);
        EXPECT_FALSE(On(page, CAPTURE_APPLY));
        EXPECT_EQ(backend.LastArg(sc_if_set_capture_pic_cfg, 0)->number, 6);
        const auto s = backend.LastInput<CapturePicCfg>(sc_if_set_capture_pic_cfg, 1);
        ASSERT_TRUE(s);
        uint16_t normal = 0, event = 0;
        // Each picture setting is two packed bytes, copied out and read as one 16-bit number.
        // Quality 80 with resolution 3 gives 80 * 256 + 3 = 20483, and 40 with 5 gives 10245.
        std::memcpy(&normal, &s->normal, 2);
        std::memcpy(&event, &s->event, 2);
        EXPECT_EQ(normal, 80 * 256 + 3);
        EXPECT_EQ(event, 40 * 256 + 5) << "quality high byte, resolution low byte";
        EXPECT_EQ(s->normal_interval, 3600);
        EXPECT_EQ(s->event_interval, 3);

        // A non-zero result counts as a refusal: the common text is shown and Apply stays on, so
        // the user can try again.
        backend.SetResult(sc_if_set_capture_pic_cfg, 7);
        std::vector<std::string> told;
        Choose(page, CAPTURE_QUALITY_NORMAL, 60);
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Apply(page);
        EXPECT_TRUE(Has(told, gui_res_caption("commons", "savefailed")));
        EXPECT_TRUE(On(page, CAPTURE_APPLY));
    });
}

// An unreadable capture says so and leaves the lists empty; without a
// channel the sub stream and capture pages are empty and refuse a channel.
TEST_F(EncodePagesTest, CaptureAndSubPagesWithoutAChannel) {
    {
        FixtureBackend backend;
        backend.SetResult(sc_if_get_capture_pic_cfg, -1);
        // Opened with channel 0 and given its channel inside the check: the failing read brings up
        // a box during gui_capture_open_channel, and its answer must be lined up before that call.
        OnPage(CAMERAWIN_PAGE_CAPTURE, 0, [&](HWND page) {
            std::vector<std::string> told;
            Inside([&] { told = AnswerActiveBox(IDOK); });
            gui_capture_open_channel(page, 2);
            Pump();
            EXPECT_TRUE(Has(told, gui_res_caption("commons", "getrecordhint")));
            EXPECT_EQ(Ask(page, CAPTURE_INTERVAL_NORMAL, COMBOBOX_GETCOUNT), 0);
        });
    }
    // The block above has ended its back end, so these pages come up over the simulated device.
    for (int index : {CAMERAWIN_PAGE_SUB, CAMERAWIN_PAGE_CAPTURE}) {
        SCOPED_TRACE(index);
        // The ids come from different enumerations, so both branches are cast to int to give the
        // conditional one plain type.
        const int chan = index == CAMERAWIN_PAGE_SUB ? static_cast<int>(ENCODE_SUB_CHAN) : static_cast<int>(CAPTURE_CHAN);
        const int list = index == CAMERAWIN_PAGE_SUB ? SUB + ENCODE_ROW_RESOLUTION : static_cast<int>(CAPTURE_RES_NORMAL);
        OnPage(index, 0, [&](HWND page) {
            EXPECT_EQ(Ask(page, list, COMBOBOX_GETCOUNT), 0);
            std::vector<std::string> told;
            Inside([&] { told = AnswerActiveBox(IDOK); });
            Choose(page, chan, 1);
            EXPECT_TRUE(Has(told, gui_res_caption("commons", "chan_not_sup")));
            EXPECT_LT(Chosen(page, chan), 0);
        });
    }
}

}  // namespace
