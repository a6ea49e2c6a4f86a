// The committed window sections and application bitmaps are what their
// generators make of the layout sources and the image lists: a
// hand edit of a .cfg, or a source changed without running its generator,
// fails here with the generator's own message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun RunTool(const std::string& script) {
    const char* root = std::getenv("NVR_SOURCE_DIR");
    const std::string command = "python3 " + std::string(root ? root : "..") + "/" + script + " --check 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    run.status = pclose(pipe);
    return run;
}

TEST(LayoutSourceTest, ConfigurationSectionsAreUpToDate) {
    const ToolRun run = RunTool("tools/gen_layout.py");
    EXPECT_EQ(run.status, 0) << run.out;
}

TEST(LayoutSourceTest, ApplicationBitmapsAreUpToDate) {
    const ToolRun run = RunTool("tools/gen_app_images.py");
    EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
