// The layers test (tools/check_layers.sh) holds the kit and the shared
// layers (search, widgets, disks) apart from the shell and the pages: a kit or
// shared file that includes a shell or a page header fails it. Shown on a
// copy of them beside the real lower layers and archives, once as they are
// and once with one such include added on purpose.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/source_tree.h"

namespace {

namespace fs = std::filesystem;

struct ScriptRun {
    int status = -1;
    std::string output;
};

// includesOnly: the include rules alone, without reading the archives.
ScriptRun CheckLayers(const fs::path& src, bool includesOnly = false) {
    const std::string b = BinaryDir() + "/";
    const std::string command = std::string(includesOnly ? "NVR_LAYERS_INCLUDES_ONLY=1 " : "") +
                                SourcePath("tools/check_layers.sh") + " " + src.string() + " " + b + "libnvrgui.a " + b +
                                "libnvrbackend.a " + b + "libnvrapp.a " + b + "libnvrkit.a " + b + "libnvrsearch.a " + b +
                                "libnvrwidgets.a " + b + "libnvrdisks.a 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class KitLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/kit_layers_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        root_ = templ;
        // The layers below the application as they are; the kit and the
        // shared layers copied.
        for (const char* dir : {"toolkit", "backend", "platform", "include"})
            fs::create_directory_symlink(SourcePath(dir), root_ / dir);
        fs::create_directories(root_ / "app");
        for (const char* shared : {"kit", "search", "widgets", "disks"})
            fs::copy(SourcePath(std::string("app/") + shared), root_ / "app" / shared, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(KitLayersTest, FailsWhenAKitOrSharedFileIncludesAShellOrPageHeader) {
    const ScriptRun sound = CheckLayers(root_);
    ASSERT_EQ(sound.status, 0) << sound.output;

    const struct {
        const char* folder;
        const char* header;
        const char* complaint;
    } cases[] = {
        {"kit", "app/frame/top_bar.h", "sheet kit files include headers of the shell or of a page"},
        {"kit", "app/liveview/preview_page.h", "sheet kit files include headers of the shell or of a page"},
        {"kit", "app/playback/playback_state.h", "sheet kit files include headers of the shell or of a page"},
        {"search", "app/files/filemanage_page.h", "shared search layer include headers of the shell or of a page"},
        {"search", "app/frame/top_bar.h", "shared search layer include headers of the shell or of a page"},
        {"widgets", "app/camera/camera_page.h", "shared widgets layer include headers of the shell or of a page"},
        {"widgets", "app/search/search_records.h", "shared widgets layer include headers of the shell or of a page"},
        {"disks", "app/storage/storedev_page.h", "shared disks layer include headers of the shell or of a page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const fs::path bad = root_ / "app" / c.folder / "reaches_out.cpp";
        std::ofstream(bad) << "#include \"" << c.header << "\"\n";
        const ScriptRun run = CheckLayers(root_, true);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.complaint), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.header), std::string::npos) << run.output;
        fs::remove(bad);
    }
}

// Page folders include each other's headers 20 times at most, a menu's page
// table apart; and no application file but the entry point names a
// platform header. Shown on page folders made for the test: 20 includes
// hold, the 21st fails, more in a page table do not count.
TEST_F(KitLayersTest, CountsPageToPageIncludesAndKeepsPlatformToTheEntryPoint) {
    auto write = [&](const char* file, const std::string& text) {
        const fs::path path = root_ / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    };
    std::string twenty;
    for (int i = 0; i < 20; i++) twenty += "#include \"app/events/page_" + std::to_string(i) + ".h\"\n";
    write("app/camera/borrows.cpp", twenty);
    write("app/events/page_0.h", "#pragma once\n");
    write("app/settings/settings_pages.cpp", "#include \"app/camera/picture_page.h\"\n#include \"app/events/a.h\"\n");
    write("app/frame/main.cpp", "#include \"host_tools.h\"\n");
    ScriptRun run = CheckLayers(root_, true);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("include each other's headers 20 times"), std::string::npos) << run.output;

    write("app/events/borrows_back.cpp", "#include \"app/camera/borrows.h\"\n");
    run = CheckLayers(root_, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("include each other's headers 21 times, more than 20"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("app/events/borrows_back.cpp:1:"), std::string::npos) << run.output;
    fs::remove(root_ / "app/events/borrows_back.cpp");

    for (const char* include : {"host_tools.h", "platform/host_tools.h"}) {
        SCOPED_TRACE(include);
        write("app/camera/prepares.cpp", std::string("#include \"") + include + "\"\n");
        run = CheckLayers(root_, true);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("other than the program's entry point include platform/ headers"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("app/camera/prepares.cpp"), std::string::npos) << run.output;
    }
}

}  // namespace
