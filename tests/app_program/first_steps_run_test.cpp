// The README's first-steps script, as a newcomer plays it, twice at the full
// 1920x1080 host window and at 960x540 and 1280x720 ones: its positions
// address the recorder's screen, so it plays the same every time and at
// every size (every wait met in time) and takes the same pictures, the
// smaller ones the larger scaled by area, with no line lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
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

// large's picture scaled to w x h by area: each pixel the average of the
// large pixels it covers, each by the share of it that it covers. A one-pixel
// line keeps at least a third of its contrast in one of the pixels it falls
// in at any size down to half: what a scaled window must keep.
PngPicture AreaScaled(const PngPicture& large, int w, int h) {
    PngPicture out;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h);
    const double rx = static_cast<double>(large.width) / w, ry = static_cast<double>(large.height) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum[3] = {0, 0, 0};
            for (int sy = static_cast<int>(y * ry); sy < large.height && sy < (y + 1) * ry; ++sy) {
                const double wy = std::min<double>(sy + 1, (y + 1) * ry) - std::max<double>(sy, y * ry);
                for (int sx = static_cast<int>(x * rx); sx < large.width && sx < (x + 1) * rx; ++sx) {
                    const double wx = std::min<double>(sx + 1, (x + 1) * rx) - std::max<double>(sx, x * rx);
                    for (int c = 0; c < 3; ++c) sum[c] += wx * wy * Channel(large.At(sx, sy), 8 * c);
                }
            }
            uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c) rgb |= static_cast<uint32_t>(sum[c] / (rx * ry) + 0.5) << (8 * c);
            out.pixels[static_cast<size_t>(y) * w + x] = rgb;
        }
    }
    return out;
}

// How far small is from large scaled by area: the mean difference of a
// channel (0..255), the share of pixels off by more than a third of the range
// (text edges and the picture's dynamic parts), and the share off by more
// than 16, which a line that the window's scaler dropped leaves (a field's
// grey border on white keeps 17 to 34 of its 51 in the scaled picture).
struct Likeness {
    double meanDifference = 255;
    double farShare = 1;
    double lostShare = 1;
};

Likeness Compare(const PngPicture& large, const PngPicture& small) {
    Likeness l;
    if (small.width > large.width || small.height > large.height || !small.width || !small.height) return l;
    const PngPicture expected = AreaScaled(large, small.width, small.height);
    double sum = 0;
    size_t far = 0, lost = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(Channel(expected.At(x, y), shift) - Channel(small.At(x, y), shift));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 85;
            lost += worst > 16;
        }
    }
    const double pixels = static_cast<double>(small.width) * small.height;
    l.meanDifference = sum / (3 * pixels);
    l.farShare = static_cast<double>(far) / pixels;
    l.lostShare = static_cast<double>(lost) / pixels;
    return l;
}

TEST(FirstStepsRun, TheReadmeScriptPlaysTheSameInASmallerWindow) {
    const std::string script = ReadmeFirstStepsScript();
    ASSERT_NE(script.find("click "), std::string::npos) << "no first-steps script in README.md";
    const std::vector<std::string> shots = Shots(script);
    ASSERT_GE(shots.size(), 3u);

    struct Size {
        const char* value;  // NVR_HOST_SIZE, empty for the full screen
        int width, height;
    };
    // The full screen twice (one script, one set of pictures), then the
    // smaller windows. The runs are independent programs: all at once.
    const Size sizes[] = {{"", 1920, 1080}, {"", 1920, 1080}, {"960x540", 960, 540}, {"1280x720", 1280, 720}};
    std::vector<std::unique_ptr<GuiConfigTree>> trees;
    std::vector<std::future<ProgramRun>> runs;
    for (const Size& size : sizes) {
        trees.push_back(std::make_unique<GuiConfigTree>());
        std::vector<std::pair<std::string, std::string>> env;
        if (*size.value) env.emplace_back("NVR_HOST_SIZE", size.value);
        runs.push_back(std::async(std::launch::async, RunProgram, ProgramOptions{trees.back()->RunDir(), script, env, 300}));
    }
    for (size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(i);
        // Every click found its field and every wait was met (RunProgram
        // says when one was not).
        const ProgramRun run = runs[i].get();
        ASSERT_EQ(run.code, 0) << run.err;
        for (const std::string& name : shots) {
            PngPicture picture;
            ASSERT_TRUE(ReadPng(trees[i]->RunDir() + "/" + name, &picture)) << name;
            EXPECT_EQ(picture.width, sizes[i].width) << name;
            EXPECT_EQ(picture.height, sizes[i].height) << name;
        }
    }
    // A picking scaler left 1 to 4 % of the pixels at 1280x720 off by more
    // than 16 (its lost lines); the area's scaler leaves none, and two plays
    // of the script differ by nothing but what they show of the clock.
    for (size_t i = 1; i < std::size(sizes); ++i) {
        const std::string what = i == 1 ? "the full screen played again" : sizes[i].value;
        for (const std::string& name : shots) {
            PngPicture large, small;
            ASSERT_TRUE(ReadPng(trees[0]->RunDir() + "/" + name, &large));
            ASSERT_TRUE(ReadPng(trees[i]->RunDir() + "/" + name, &small));
            const Likeness l = Compare(large, small);
            if (!(l.meanDifference < 1.0 && l.farShare < 0.005 && l.lostShare < 0.005)) {
                // Kept for a look at what differed: build/first_steps_mismatch/.
                std::filesystem::create_directories("first_steps_mismatch");
                const std::string kept = "first_steps_mismatch/" + std::to_string(i) + "_";
                std::filesystem::copy_file(trees[0]->RunDir() + "/" + name, kept + "large_" + name,
                                           std::filesystem::copy_options::overwrite_existing);
                std::filesystem::copy_file(trees[i]->RunDir() + "/" + name, kept + "small_" + name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
            EXPECT_LT(l.meanDifference, 1.0) << what << " " << name;
            EXPECT_LT(l.farShare, 0.005) << what << " " << name;
            EXPECT_LT(l.lostShare, 0.005) << what << " " << name;
            std::printf("%s %s: mean difference %.2f, %.3f%% of the pixels far off, %.3f%% off by more than 16\n",
                        what.c_str(), name.c_str(), l.meanDifference, 100 * l.farShare, 100 * l.lostShare);
        }
    }
    // Two different screens are told apart: the live view is not the
    // playback page, and the playback page shows its failure's hint.
    PngPicture live, playback;
    ASSERT_TRUE(ReadPng(trees[0]->RunDir() + "/" + shots[0], &live));
    ASSERT_TRUE(ReadPng(trees[0]->RunDir() + "/" + shots[1], &playback));
    const Likeness apart = Compare(live, playback);
    EXPECT_TRUE(apart.meanDifference >= 1.0 || apart.farShare >= 0.005) << apart.meanDifference;
    EXPECT_EQ(playback.At(1100, 482), 0x3A3B43u) << "the playback's failure hint over the video";
}

}  // namespace
