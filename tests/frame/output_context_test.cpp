// The per-output state that the application frame lends the toolkit.
#include <gtest/gtest.h>

#include "app/frame/output_context.h"
#include "outputs.h"

namespace {

TEST(OutputContextTest, SizesFollowTheVideoStandardOfOutputOne) {
    struct Case {
        uint8_t standard;
        int height;
    } cases[] = {{1, 480}, {0, 576}, {2, 576}};
    for (const Case& c : cases) {
        // Fresh settings each round leave the standard as the only difference. The sizes are set
        // up after it is stored, since they depend on it.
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
    // 0 and 5 lie just outside outputs 1 to 4; the odd 7 shows that a failed lookup leaves the
    // caller's size alone.
    OutputSize untouched{7, 7};
    EXPECT_EQ(gui_output_size_lookup(&untouched, 0), -1);
    EXPECT_EQ(gui_output_size_lookup(&untouched, 5), -1);
    EXPECT_EQ(gui_output_size_lookup(nullptr, 2), -1);
    EXPECT_EQ(untouched.width, 7);

    // The global settings still hold standard 2 from the last case, which would give 576, so 480
    // can only come from the settings passed in.
    VoutCfg ntsc{};
    ntsc.display[0].video_standard = 1;
    OutputSize size{};
    ASSERT_EQ(gui_output_size_default(ntsc, 1, &size), 0);
    EXPECT_EQ(size.height, 480);
}

TEST(OutputContextTest, SelectStoresTheLoginHandleOfTheOutput) {
    // Two different handles show which slot was used: output 0 gets 22, the same as the auxiliary
    // output.
    g_login_handle[0] = 11;  // main output's user
    g_login_handle[1] = 22;
    EXPECT_EQ(gui_output_ctx_select(g_MainOutput)->loginHandle, 11);
    EXPECT_EQ(gui_output_ctx_select(g_AuxOutput)->loginHandle, 22);
    EXPECT_EQ(gui_output_ctx_select(0)->loginHandle, 22);
    // Numbers that are no output, 9 and -1, give the context of the current output, not null.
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
    // Neither slot holds 0 here, so output 4 reads neither of them.
    EXPECT_EQ(gui_output_mode_get(4), 0);
    g_output_mode[0] = g_output_mode[1] = 0;

    g_vout_cfg = VoutCfg{};
    g_login_handle[0] = 5;
    EXPECT_EQ(gui_output_force_logout(g_MainOutput), 0);  // no operation password
    g_vout_cfg.operation_passwd = 1;
    // The auxiliary output gives 0 even with the password on; the main output gives 1 and its
    // handle drops from 5 to 0.
    EXPECT_EQ(gui_output_force_logout(g_AuxOutput), 0);
    EXPECT_EQ(gui_output_force_logout(g_MainOutput), 1);
    EXPECT_EQ(g_login_handle[0], 0);

    for (int code : {31, 56}) {
        g_vout_cfg.language = code;
        EXPECT_NE(gui_lang_is_rtl(), 0);
    }
    // 30 and 57 sit right beside the right-to-left codes 31 and 56, so a range one too wide would
    // fail here.
    for (int code : {1, 2, 30, 57}) {
        g_vout_cfg.language = code;
        EXPECT_EQ(gui_lang_is_rtl(), 0);
    }
    g_vout_cfg = VoutCfg{};
}

}  // namespace
