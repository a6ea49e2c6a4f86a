// The gallery shows what the running program shows: the question the power
// menu asks before shutting down, taken from the program's screen, is the
// gallery's picture of that box pixel for pixel (its reference,
// tests/reference/sheet_msgbox_question.txt), buttons and all.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/gallery_picture.h"
#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"
#include "support/source_tree.h"

namespace {

TEST(MessageBoxRun, TheShutdownQuestionIsTheGallerysPictureOfIt) {
    std::ifstream in(SourcePath("tests/reference/sheet_msgbox_question.txt"));
    std::string reference;
    std::getline(in, reference);
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(reference.c_str(), "%dx%d", &w, &h), 2) << reference;

    GuiConfigTree tree;
    constexpr int kPowerX = 1864, kShutdownX = 960, kShutdownY = 540;
    const std::string shot = tree.Root() + "/question.png";
    std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36);
    script += Click({kPowerX, 45}) + WaitWindow("Power");
    // The pointer off the box: its buttons as the gallery draws them.
    script += Click({kShutdownX, kShutdownY}) + Move({4, 1076}) + WaitWindow("Question");
    script += "shot " + shot + "\n" + Key("Escape") + WaitNoWindow("Question") + "quit\n";
    const ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;

    PngPicture screen;
    ASSERT_TRUE(ReadPng(shot, &screen)) << shot;
    // Message boxes stand centred on the screen.
    const int x0 = (screen.width - w) / 2, y0 = (screen.height - h) / 2;
    GalleryPicture box;
    box.width = w;
    box.height = h;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            const uint32_t p = screen.At(x, y);
            box.rgb.insert(box.rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    EXPECT_EQ(PictureDigest(box), reference) << "the program's box differs from the gallery's";
}

}  // namespace
