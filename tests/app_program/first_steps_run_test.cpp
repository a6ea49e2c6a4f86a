// The README's first-steps script, as a newcomer plays it, at the full
// 1920x1080 host window and at a 960x540 one: its positions address the
// recorder's screen, so it plays the same at both sizes (every wait met in
// time) and takes the same pictures, the smaller ones the larger scaled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"
#include "support/source_tree.h"

namespace {

// The input script of the README's headless run: the here-document the
// README writes to a file for NVR_INPUT_SCRIPT.
std::string ReadmeFirstStepsScript() {
    std::ifstream in(SourcePath("README.md"));
    std::string line, script;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line.find("cat > ") == 0 && line.find("<<'EOF'") != std::string::npos) {
            inside = true;
        } else if (inside && line == "EOF") {
            return script;
        } else if (inside) {
            script += line + "\n";
        }
    }
    return "";
}

// The names of the pictures a script takes ("shot NAME").
std::vector<std::string> Shots(const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 5, "shot ") == 0) names.push_back(line.substr(5));
    return names;
}

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// How far small is from large halved: the mean difference of a channel
// (0..255) between each pixel of small and the average of the 2x2 block it
// stands for, and the share of pixels off by more than a third of the range
// (text edges are averaged differently by the window's scaler).
struct Likeness {
    double meanDifference = 255;
    double farShare = 1;
};

Likeness Compare(const PngPicture& large, const PngPicture& small) {
    Likeness l;
    if (large.width != 2 * small.width || large.height != 2 * small.height) return l;
    double sum = 0;
    size_t far = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                const int block = (Channel(large.At(2 * x, 2 * y), shift) + Channel(large.At(2 * x + 1, 2 * y), shift) +
                                   Channel(large.At(2 * x, 2 * y + 1), shift) +
                                   Channel(large.At(2 * x + 1, 2 * y + 1), shift) + 2) / 4;
                const int d = std::abs(block - Channel(small.At(x, y), shift));
                sum += d;
                if (d > worst) worst = d;
            }
            if (worst > 85) ++far;
        }
    }
    const double pixels = static_cast<double>(small.width) * small.height;
    l.meanDifference = sum / (3 * pixels);
    l.farShare = static_cast<double>(far) / pixels;
    return l;
}

TEST(FirstStepsRun, TheReadmeScriptPlaysTheSameAtAHalfSizeWindow) {
    const std::string script = ReadmeFirstStepsScript();
    ASSERT_NE(script.find("click "), std::string::npos) << "no first-steps script in README.md";
    const std::vector<std::string> shots = Shots(script);
    ASSERT_GE(shots.size(), 3u);

    struct Size {
        const char* value;  // NVR_HOST_SIZE, empty for the full screen
        int width, height;
    } sizes[] = {{"", 1920, 1080}, {"960x540", 960, 540}};
    std::vector<std::unique_ptr<GuiConfigTree>> trees;
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        trees.push_back(std::make_unique<GuiConfigTree>());
        std::vector<std::pair<std::string, std::string>> env;
        if (*size.value) env.emplace_back("NVR_HOST_SIZE", size.value);
        ProgramRun run = RunProgram({trees.back()->RunDir(), script, env, 300});
        ASSERT_EQ(run.code, 0) << run.err;
        // Every click found its field and every wait was met.
        EXPECT_EQ(run.err.find("Input script"), std::string::npos) << run.err;
        for (const std::string& name : shots) {
            PngPicture picture;
            ASSERT_TRUE(ReadPng(trees.back()->RunDir() + "/" + name, &picture)) << name;
            EXPECT_EQ(picture.width, size.width) << name;
            EXPECT_EQ(picture.height, size.height) << name;
        }
    }
    for (const std::string& name : shots) {
        PngPicture large, small;
        ASSERT_TRUE(ReadPng(trees[0]->RunDir() + "/" + name, &large));
        ASSERT_TRUE(ReadPng(trees[1]->RunDir() + "/" + name, &small));
        const Likeness l = Compare(large, small);
        EXPECT_LT(l.meanDifference, 4.0) << name;
        EXPECT_LT(l.farShare, 0.02) << name;
        std::printf("%s: mean difference %.2f, %.3f%% of the pixels far off\n", name.c_str(), l.meanDifference,
                    100 * l.farShare);
    }
    // Two different screens are told apart: the live view is not the playback page.
    PngPicture live, playback;
    ASSERT_TRUE(ReadPng(trees[0]->RunDir() + "/" + shots[0], &live));
    ASSERT_TRUE(ReadPng(trees[1]->RunDir() + "/" + shots[1], &playback));
    const Likeness apart = Compare(live, playback);
    EXPECT_TRUE(apart.meanDifference >= 4.0 || apart.farShare >= 0.02) << apart.meanDifference;
}

}  // namespace
