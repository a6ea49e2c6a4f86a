// The per-output state that the application frame lends the toolkit.
#include <gtest/gtest.h>

#include <thread>

#include "app/kit/output_context.h"
#include "message.h"
#include "outputs.h"

namespace {

TEST(OutputContextTest, ALogoutOnAnotherThreadRacesNoReader) {
    // The desktop's idle logout writes the login words on its own thread
    // while a sheet reads them (a data race here is what a thread-checking
    // build reports).
    g_login_user[0] = 0;
    // This thread writes the login word while the loop below reads it, so both sides have to go
    // through the accessors and not touch the global directly.
    std::thread desktop([] {
        for (int i = 0; i < 1000; i++) gui_output_logout_ex(g_MainOutput);
    });
    int seen = 0;
    // How many reads already find LOGIN_NOBODY depends on scheduling, so the sum is not checked.
    // It just gives the reads a use.
    for (int i = 0; i < 1000; i++) seen += gui_login_user_get(g_MainOutput) == LOGIN_NOBODY;
    // Joined before the final check and the resets, which touch the globals directly and need the
    // writer gone.
    desktop.join();
    (void)seen;
    EXPECT_EQ(gui_login_user_get(g_MainOutput), LOGIN_NOBODY);
    g_login_user[0] = 0;
    g_login_handle[0] = -1;
}

// Standard 1 makes output 1 480 lines high, while 0 and 2 give 576. Outputs 2 to 4 stay at 1920 by
// 1080 in every case.
TEST(OutputContextTest, SizesFollowTheVideoStandardOfOutputOne) {
    struct Case {
        uint8_t standard;
        int height;
    } cases[] = {{1, 480}, {0, 576}, {2, 576}};
    for (const Case& c : cases) {
        // The configuration is replaced whole and the table rebuilt after it, because the lookup
        // answers from the table and not from the configuration.
        g_vout_cfg = VoutCfg{};
        g_vout_cfg.display[0].video_standard = c.standard;
        gui_output_sizes_init();
        OutputSize size{};
        ASSERT_EQ(gui_output_size_lookup(&size, 1), 0);
        EXPECT_EQ(size.width, 704);
        EXPECT_EQ(size.height, c.height);
        for (int output : {2, 3, 4}) {
            ASSERT_EQ(gui_output_size_lookup(&size, output), 0);
            EXPECT_EQ(size.width, 1920);
            EXPECT_EQ(size.height, 1080);
        }
    }
    // The 7 by 7 marks show that a refused lookup, just outside 1 to 4 at either end, does not
    // write to the caller's size.
    OutputSize untouched{7, 7};
    EXPECT_EQ(gui_output_size_lookup(&untouched, 0), -1);
    EXPECT_EQ(gui_output_size_lookup(&untouched, 5), -1);
    EXPECT_EQ(gui_output_size_lookup(nullptr, 2), -1);
    EXPECT_EQ(untouched.width, 7);

    // These functions get the configuration as an argument, so no table has to be built first.
    // Outputs count from 1 and records from 0: display[3] belongs to output 4.
    VoutCfg ntsc{};
    ntsc.display[0].video_standard = 1;
    ntsc.display[3].video_standard = 1;
    OutputSize size{};
    ASSERT_EQ(gui_output_size_default(ntsc, 1, &size), 0);
    EXPECT_EQ(size.height, 480);
    ASSERT_EQ(gui_output_size_from_vout(3, ntsc, &size), 0);
    EXPECT_EQ(size.width, 1920);
    // Output 4 follows its own display record here, unlike the size table.
    ASSERT_EQ(gui_output_size_from_vout(4, ntsc, &size), 0);
    EXPECT_EQ(size.width, 704);
    EXPECT_EQ(size.height, 480);
}

TEST(OutputContextTest, RightsAndChannelAvailability) {
    ChannelSet set;
    big_bit_izero(&set);
    gui_user_rights_get(32, &set, 1);
    EXPECT_EQ(big_bit_empty(&set), 1);
    gui_user_rights_get(0, &set, -1);
    EXPECT_EQ(set.word[7], 0xffffffffu);
    // The set was full from the call before, so finding it empty shows that the call overwrites
    // the set instead of adding to it.
    gui_user_rights_get(0, &set, 3);
    EXPECT_EQ(big_bit_empty(&set), 1);
    for (int type : {1024, 0x80000, 2, 8192, 4, 0x4000, 1, 4096, 256}) EXPECT_EQ(gui_right_type_valid(type), 1);
    // 3 combines two accepted bits and 8 is a single bit, yet both are refused: a type has to be
    // one of the known values, not just a power of two.
    for (int type : {0, 3, -1, 8}) EXPECT_EQ(gui_right_type_valid(type), 0);

    // Channels count from 1, and the back end used here offers 1 to 16, so 0 and 17 test both
    // edges.
    struct Case {
        int channel, available;
    } cases[] = {{0, 0}, {17, 0}, {-1, 0}, {1, 1}, {16, 1}};
    for (const Case& c : cases) EXPECT_EQ(gui_chan_is_available(c.channel), c.available) << c.channel;
    EXPECT_EQ(gui_chan_any_available(0), 1);
    EXPECT_EQ(gui_chan_any_available(11), 1);
    EXPECT_EQ(gui_chan_any_available(13), 0);
    EXPECT_EQ(gui_chan_kind_supported(16, 11), 1);
    EXPECT_EQ(gui_chan_kind_supported(17, 0), 0);
    EXPECT_EQ(gui_chan_kind_supported(1, 2), 0);
    EXPECT_EQ(gui_chan_check_supported(0, 0, 1, HWND_INVALID, 1), 0);
    EXPECT_EQ(gui_chan_check_supported(3, 0, 1, HWND_INVALID, 1), 1);
}

TEST(OutputContextTest, SelectStoresTheLoginHandleOfTheOutput) {
    g_login_handle[0] = 11;  // main output's user
    g_login_handle[1] = 22;
    EXPECT_EQ(gui_output_ctx_select(g_MainOutput)->loginHandle, 11);
    EXPECT_EQ(gui_output_ctx_select(g_AuxOutput)->loginHandle, 22);
    // Output 0 is answered like the auxiliary one, whereas 9 and -1 below fall back to the context
    // of the current output.
    EXPECT_EQ(gui_output_ctx_select(0)->loginHandle, 22);
    OutputContext* current = gui_output_ctx_select(g_CurOutput);
    EXPECT_EQ(gui_output_ctx_select(9), current);
    EXPECT_EQ(gui_output_ctx_select(-1), current);
    g_login_handle[0] = g_login_handle[1] = 0;
}

TEST(OutputContextTest, ModesLogoutAndRightToLeft) {
    g_output_mode[0] = 9;
    g_output_mode[1] = 2;
    EXPECT_EQ(gui_output_mode_get(g_MainOutput), 9);
    EXPECT_EQ(gui_output_mode_get(g_AuxOutput), 2);
    EXPECT_EQ(gui_output_mode_get(4), 0);
    g_output_mode[0] = g_output_mode[1] = 0;

    // The simulated back end asks no operation password: nobody is logged out.
    g_login_handle[0] = 5;
    EXPECT_EQ(gui_output_force_logout(g_MainOutput), 0);
    EXPECT_EQ(g_login_handle[0], 5);
    EXPECT_EQ(gui_output_force_logout(g_AuxOutput), 0);
    // The -1 does not mean that nothing happened: user and handle are both set to LOGIN_NOBODY, as
    // the next two checks show.
    EXPECT_EQ(gui_output_logout_ex(g_MainOutput), -1);
    EXPECT_EQ(g_login_user[0], LOGIN_NOBODY);
    EXPECT_EQ(g_login_handle[0], LOGIN_NOBODY);
    g_login_user[0] = 0;
    g_login_handle[0] = -1;

    gui_output_mode_set(g_MainOutput, 9);
    gui_output_mode_set(3, 4);  // neither main nor auxiliary: ignored
    EXPECT_EQ(gui_output_mode_get(g_MainOutput), 9);
    EXPECT_EQ(gui_output_mode_get(3), 0);
    g_output_mode[0] = 0;

    // 31 and 56 read right to left while their outer neighbours 30 and 57 do not. The answer is
    // tested against 0, so any other value counts as yes.
    for (int code : {31, 56}) {
        g_vout_cfg.language = code;
        EXPECT_NE(gui_lang_is_rtl(), 0);
    }
    for (int code : {1, 2, 30, 57}) {
        g_vout_cfg.language = code;
        EXPECT_EQ(gui_lang_is_rtl(), 0);
    }
    // The language sits in a global that later tests share, so the default is put back.
    g_vout_cfg = VoutCfg{};
}

}  // namespace
