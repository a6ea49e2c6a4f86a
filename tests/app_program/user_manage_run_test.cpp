// The user management page as a user reaches it in the real program: the
// top bar's system button, then "User" in the tree, shows the list of
// users; "Add" first asks for the administrator's password, and the
// simulated device, whose login refuses every password, refuses the add
// with the save failure's code. Each stage is a screenshot, copied into
// the gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr Place kSystemButton{1260, 45};
constexpr Place kDisplayRow{250, 132}, kUserRow{250, 187};
// The page's "Add" button; the confirmation's field and its OK and Cancel
// (the dialog centred on the screen).
constexpr Place kAdd{424, 134}, kConfirmField{1086, 510}, kConfirmOk{1040, 625}, kConfirmCancel{1176, 625};

TEST(UserManageRun, TheSimulatedDeviceRefusesAnAdd) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + Move({900, 900}) + WaitPixel(kDisplayRow, kSelected);
    s += Click(kUserRow) + WaitPixel(kUserRow, kSelected);
    s += shots.Line("users_page");
    s += Click(kAdd) + WaitWindow("Administrator password");
    s += TypeIntoScript(kConfirmField.x, kConfirmField.y, "abc12345");
    s += Click(kConfirmOk) + WaitWindow("Error");
    s += shots.Line("users_add_refused");
    s += Key("Return") + WaitNoWindow("Error") + Click(kConfirmCancel) + WaitNoWindow("Administrator password") +
         "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture page, refused;
    ASSERT_TRUE(ReadPng(shots.Path("users_page"), &page));
    ASSERT_TRUE(ReadPng(shots.Path("users_add_refused"), &refused));
    EXPECT_EQ(page.At(kUserRow.x, kUserRow.y), kSelected);
}

}  // namespace
