// Runs the real program headless with an input script: it starts through
// InitGUI into its full-screen window with the top bar, switches pages from
// the top bar, and ends with 0 when the script closes the host window; a
// resource tree it cannot start from makes it say which step failed and
// why, and end with 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <zlib.h>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"
#include "support/source_tree.h"

namespace {

constexpr uint32_t kSelected = 0x2464D2;  // the bar under the selected page button
constexpr uint32_t kPanel = 0xECECF1;     // the pages' background
constexpr uint32_t kColumn = 0xFFFFFF;    // the object-detection pane's empty picture column
constexpr uint32_t kLine = 0x3A3B43;      // the live view's window outlines
constexpr uint32_t kTopBar = 0x2C2D36;    // the top bar's background
constexpr int kFirstPageButton = 480, kPageButtonWidth = 120;

// Waits for the first sheet of the start-up (device activation) rather than
// for a time: a slow machine or a sanitizer build only makes the wait longer.
constexpr char kStartAndQuit[] = "wait 60000 until window Activate the Device\nquit\n";

TEST(ProgramRun, StartsToTheMainWindowAndQuitsOnTheScript) {
    GuiConfigTree tree;
    const std::string shot = tree.Root() + "/shot.png";
    // Past activation, until the live view's window outlines and side bar
    // are drawn: then the first screen is complete.
    const std::string script = PastStartupScript() + "wait 30000 until pixel 300 100 ECECF1\n" +
                               "wait 30000 until pixel 100 540 FFFFFF\nwait 30000 until pixel 100 1077 FFFFFF\nquit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script,
                                 {{"NVR_SCREENSHOT", shot}}});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const size_t start = run.out.find("~~~~~~~~~~~~InitGUI Start!\n");
    const size_t end = run.out.find("~~~~~~~~~~~~InitGUI End!\n");
    ASSERT_NE(start, std::string::npos) << run.out;
    ASSERT_NE(end, std::string::npos) << run.out;
    EXPECT_LT(start, end);
    EXPECT_EQ(run.out.find("Create Preview Window Failure!"), std::string::npos);
    EXPECT_EQ(run.out.find("abilit error"), std::string::npos);

    // The first screen: the live view in full screen, no top bar and no
    // bottom bar, the window outlines over the empty video layer (black)
    // beside the object-detection side bar.
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shot, &picture));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    for (int x : {960, 1917}) EXPECT_EQ(picture.At(x, 2), 0u) << x;
    EXPECT_EQ(picture.At(300, 100), kPanel);
    EXPECT_EQ(picture.At(100, 540), kColumn);
    EXPECT_EQ(picture.At(100, 1077), kColumn);
    for (int x : {960, 1500}) EXPECT_EQ(picture.At(x, 300), 0u) << x;
    EXPECT_EQ(picture.At(1000, 1060), 0u);
    EXPECT_EQ(picture.At(1500, 540), kLine);
    EXPECT_EQ(picture.At(1000, 539), kLine);
}

// Odd sizes, the least one the engine can use, and one below it (reported,
// the full size used instead).
TEST(ProgramRun, HostSizesFromTheVariable) {
    const struct {
        const char* value;
        int width, height;
        bool refused;
    } cases[] = {{"1914x1069", 1914, 1069, false}, {"4x4", 4, 4, false}, {"3x3", 1920, 1080, true}};
    // The runs are independent programs: all at once.
    std::vector<std::unique_ptr<GuiConfigTree>> trees;
    std::vector<std::future<ProgramRun>> runs;
    for (const auto& c : cases) {
        trees.push_back(std::make_unique<GuiConfigTree>());
        ProgramOptions options{trees.back()->RunDir(), kStartAndQuit,
                               {{"NVR_SCREENSHOT", trees.back()->Root() + "/shot.png"}, {"NVR_HOST_SIZE", c.value}}};
        runs.push_back(std::async(std::launch::async, RunProgram, options));
    }
    for (size_t i = 0; i < std::size(cases); i++) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.value);
        const std::string shot = trees[i]->Root() + "/shot.png";
        ProgramRun run = runs[i].get();
        ASSERT_EQ(run.code, 0) << run.out << run.err;
        EXPECT_EQ(run.err.find(std::string("NVR_HOST_SIZE=") + c.value + " ignored") != std::string::npos, c.refused)
            << run.err;
        PngPicture picture;
        ASSERT_TRUE(ReadPng(shot, &picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
    }
}

std::string ReadFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Replaces the first `from` in the file with `to`.
void Replace(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives the first count `key` that is not 0 (a window section's) the value
// `to`, whatever number the layouts make it.
void ReplaceFirstCount(const std::string& path, const std::string& key, const std::string& to) {
    const std::string text = std::regex_replace(ReadFile(path), std::regex("\n" + key + "=[1-9][0-9]*\n"),
                                                "\n" + key + "=" + to + "\n", std::regex_constants::format_first_only);
    ASSERT_NE(text.find("\n" + key + "=" + to + "\n"), std::string::npos) << "no " << key << " in " << path;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives the "controlnumber" line of [commons] the text `to` (nothing: the
// line goes).
void SetCommonsCount(const std::string& path, const std::string& to) {
    std::string text = ReadFile(path);
    const size_t section = text.find("\n[commons]\n");
    ASSERT_NE(section, std::string::npos) << path;
    const size_t at = text.find("\ncontrolnumber=", section) + 1, end = text.find('\n', at) + 1;
    ASSERT_LT(at, text.find("\n[", section + 1)) << "no count in [commons] of " << path;
    text.replace(at, end - at, to.empty() ? "" : to + "\n");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Keeps the file up to and including the first `line`.
void CutAfter(const std::string& path, const std::string& line) {
    std::string text = ReadFile(path);
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line << " not in " << path;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, at + line.size());
}

void Remove(const std::string& path) { std::filesystem::remove_all(path); }

// Puts a FIFO in place of the file.
void MakeFifo(const std::string& path) {
    Remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// One window section more in [menuinfo] than the file holds.
void MiscountSections(const std::string& path) {
    std::string text = ReadFile(path);
    const std::string key = "win_number=";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << path;
    const size_t from = at + key.size(), to = text.find('\n', from);
    const int count = std::stoi(text.substr(from, to - from));
    text.replace(from, to - from, std::to_string(count + 1));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct BrokenTree {
    const char* what;
    std::function<void(const GuiConfigTree&)> breakIt;
    const char* step;   // "N (name)"
    const char* cause;  // a regular expression
};

const std::string kConfig = "conf/1920x1080.cfg";

const BrokenTree kBrokenTrees[] = {
    {"configuration is a directory",
     [](const GuiConfigTree& t) {
         Remove(t.Resource(kConfig));
         std::filesystem::create_directory(t.Resource(kConfig));
     },
     "3 (configuration file)", R"(1920x1080\.cfg cannot be read \(not a regular file\))"},
    {"no [system]", [](const GuiConfigTree& t) { Replace(t.Resource(kConfig), "[system]", "[sys]"); },
     "3 (configuration file)", R"(1920x1080\.cfg has no section \[system\])"},
    {"no [windowelementcolors]",
     [](const GuiConfigTree& t) { Replace(t.Resource(kConfig), "[windowelementcolors]", "[colours]"); },
     "7 (window element colours)", R"(1920x1080\.cfg has no section \[windowelementcolors\])"},
    {"truncated configuration", [](const GuiConfigTree& t) { CutAfter(t.Resource(kConfig), "[windowelementcolors]\n"); },
     "7 (window element colours)", R"(1920x1080\.cfg has no key "[a-z_]+" in section \[windowelementcolors\])"},
    {"unusable colour",
     [](const GuiConfigTree& t) { Replace(t.Resource(kConfig), "fc_caption_normal=0xFFFFFF", "fc_caption_normal=white"); },
     "7 (window element colours)", R"(key "fc_caption_normal" of section \[windowelementcolors\] has an unusable value "white")"},
    {"window sections miscounted", [](const GuiConfigTree& t) { MiscountSections(t.Resource(kConfig)); },
     "10 (resource database)", R"(window sections after \[global_defines\], but "win_number" of \[menuinfo\] says [0-9]+)"},
    // A count below 0 is refused as one too large is: taken as none, it
    // would leave the window without its controls (the message boxes
    // without their buttons) and the program running without a word.
    {"a window's control count below 0",
     [](const GuiConfigTree& t) { ReplaceFirstCount(t.Resource(kConfig), "controlnumber", "-3"); },
     "10 (resource database)", R"(key "controlnumber" of section \[[^]]+\] has an unusable value "-3")"},
    // [commons] holds the message boxes' texts and buttons: without its
    // count the program ran without them, and the start-up wizard could not
    // be closed.
    {"an empty control count in [commons]",
     [](const GuiConfigTree& t) { SetCommonsCount(t.Resource(kConfig), "controlnumber="); },
     "10 (resource database)", R"(key "controlnumber" of section \[commons\] has an unusable value "")"},
    {"no control count in [commons]", [](const GuiConfigTree& t) { SetCommonsCount(t.Resource(kConfig), ""); },
     "10 (resource database)", R"(1920x1080\.cfg has no key "controlnumber" in section \[commons\])"},
    {"a window's bitmap count beyond any number",
     [](const GuiConfigTree& t) { ReplaceFirstCount(t.Resource(kConfig), "bmpnumber", "99999999999"); },
     "10 (resource database)", R"(key "bmpnumber" of section \[[^]]+\] has an unusable value "99999999999")"},
    {"no fonts", [](const GuiConfigTree& t) { Remove(t.Resource("font")); }, "5 (fonts)",
     R"(font file \.\./guiRes/40Res/font/[^ ]+ cannot be loaded \(No such file or directory\))"},
    // FreeType's own open of a FIFO waits for a writer, for ever.
    {"a FIFO for the Latin font", [](const GuiConfigTree& t) { MakeFifo(t.Resource("font/arial.ttf")); }, "5 (fonts)",
     R"(font file \.\./guiRes/40Res/font/arial\.ttf cannot be loaded \(not a regular file\))"},
    {"a FIFO for the Chinese font", [](const GuiConfigTree& t) { MakeFifo(t.Resource("font/msyh.ttc")); }, "5 (fonts)",
     R"(font file \.\./guiRes/40Res/font/msyh\.ttc cannot be loaded \(not a regular file\))"},
    {"no cursors", [](const GuiConfigTree& t) { Remove(t.Resource("cursor")); }, "12 (cursors)",
     R"(cursor file \.\./guiRes/40Res/cursor/[^ ]+ cannot be loaded \(No such file or directory\))"},
    {"cursors that are not cursors",
     [](const GuiConfigTree& t) {
         for (const auto& entry : std::filesystem::directory_iterator(t.Resource("cursor")))
             std::ofstream(entry.path(), std::ios::trunc) << "no";
     },
     "12 (cursors)", R"(cursor file [^ ]+ cannot be loaded \(its contents are not usable\))"},
    {"no bitmaps", [](const GuiConfigTree& t) { Remove(t.Resource("bmp")); }, "14 (control classes)",
     R"(bitmap file \.\./guiRes/40Res/bmp/[^ ]+ cannot be loaded \(No such file or directory\))"},
    {"no icons", [](const GuiConfigTree& t) { Remove(t.Resource("icon")); }, "16 (desktop, service threads and captions)",
     R"(icon file \.\./guiRes/40Res/icon/[^ ]+ cannot be loaded \(No such file or directory\))"},
};

TEST(ProgramStart, EachBrokenResourceTreeIsNamedWithItsStep) {
    // The runs are independent programs: all at once.
    std::vector<std::unique_ptr<GuiConfigTree>> trees;
    std::vector<std::future<ProgramRun>> runs;
    for (const BrokenTree& c : kBrokenTrees) {
        SCOPED_TRACE(c.what);
        trees.push_back(std::make_unique<GuiConfigTree>(GuiConfigTree::kCopied));
        c.breakIt(*trees.back());
        if (::testing::Test::HasFatalFailure()) return;
        runs.push_back(std::async(std::launch::async, RunProgram, ProgramOptions{trees.back()->RunDir(), kStartAndQuit, {}}));
    }
    for (size_t i = 0; i < std::size(kBrokenTrees); i++) {
        const BrokenTree& c = kBrokenTrees[i];
        SCOPED_TRACE(c.what);
        ProgramRun run = runs[i].get();
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_THAT(run.err, ::testing::HasSubstr(std::string("Cannot start: InitGUI step ") + c.step + " failed: "));
        EXPECT_THAT(run.err, ::testing::ContainsRegex(c.cause));
    }
}

// Started in a directory from which "../guiRes" is not found (the
// repository's root, as ./build/nvrsim), the program works in its own
// directory, whose "../guiRes" is its tree, and says so; the names its user
// gives (the script, NVR_SCREENSHOT, a script's shot) stay relative to where
// it was started. With no tree beside the program either, it says which
// directory it must start from, and ends with 1.
TEST(ProgramStart, FromAnyDirectoryItFindsItsTreeOrSaysWhereToStart) {
    GuiConfigTree home(GuiConfigTree::kLinked), elsewhere(GuiConfigTree::kNone);
    const std::string bin = home.Root() + "/bin", program = bin + "/nvrsim";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(BinaryDir() + "/nvrsim", program);
    const std::string user = elsewhere.RunDir();
    std::ofstream(user + "/steps.txt") << "wait 60000 until window Activate the Device\nshot on_the_way.png\nquit\n";
    ProgramOptions options{user, "", {{"NVR_SCREENSHOT", "last.png"}}};
    options.scriptPath = "steps.txt";
    options.program = program;

    const ProgramRun found = RunProgram(options);
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_THAT(found.err, ::testing::HasSubstr("../guiRes/40Res is not found from " + user +
                                                ": the program works in its own directory, " + bin));
    for (const char* picture : {"on_the_way.png", "last.png"}) {
        EXPECT_TRUE(std::filesystem::exists(user + "/" + picture)) << picture;
        EXPECT_FALSE(std::filesystem::exists(bin + "/" + picture)) << picture;
    }

    Remove(home.Root() + "/guiRes");
    const ProgramRun lost = RunProgram(options);
    EXPECT_EQ(lost.code, 1) << lost.err;
    EXPECT_THAT(lost.err, ::testing::HasSubstr("Cannot start: the resource tree ../guiRes/40Res is found neither from "
                                               "the working directory " + user + " nor from the program's directory " +
                                               bin + ": start the program in the build directory beside guiRes"));
}

// A NUL byte in either screen's configuration cut a picture's name short
// and was told as that picture missing: it is the configuration file's
// fault, named with its line, at the step that loads it.
TEST(ProgramStart, ANulByteInAConfigurationIsThatFilesFaultWithItsLine) {
    const struct {
        const char* file;  // below guiRes/40Res
        const char* line;  // the line that gets the NUL, after its first 20 bytes
    } kCases[] = {{"conf/1920x1080.cfg", "listv_bmp_play=../guiRes/40Res/app/bmp/listv_play.png\n"},
                  {"conf/720x576.cfg", "listv_bmp_play=../guiRes/40Res/app/bmp_sd/listv_play.png\n"}};
    std::vector<std::unique_ptr<GuiConfigTree>> trees;
    std::vector<std::future<ProgramRun>> runs;
    std::vector<int> lines;
    for (const auto& c : kCases) {
        trees.push_back(std::make_unique<GuiConfigTree>(GuiConfigTree::kCopied));
        const std::string path = trees.back()->Resource(c.file);
        std::string text = ReadFile(path);
        const size_t at = text.find(c.line);
        ASSERT_NE(at, std::string::npos) << c.line;
        text[at + 20] = '\0';
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        lines.push_back(1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')));
        runs.push_back(std::async(std::launch::async, RunProgram, ProgramOptions{trees.back()->RunDir(), kStartAndQuit, {}}));
    }
    for (size_t i = 0; i < std::size(kCases); i++) {
        SCOPED_TRACE(kCases[i].file);
        const ProgramRun run = runs[i].get();
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_THAT(run.err, ::testing::HasSubstr(std::string("Cannot start: InitGUI step 3 (configuration file) failed: "
                                                              "configuration file ../guiRes/40Res/") +
                                                  kCases[i].file + ": line " + std::to_string(lines[i]) +
                                                  " holds a NUL byte"));
        EXPECT_EQ(run.err.find("picture file"), std::string::npos) << run.err;
    }
}

// The application's pictures are not InitGUI's: without any of them, of
// either screen, the program says which file it missed, instead of opening
// sheets without their banners or buttons (the activation sheet a white title
// on white, without Activate).
TEST(ProgramStart, WithoutAnApplicationPictureItNamesTheFile) {
    struct Removed {
        const char* what;  // below guiRes/40Res
        const char* named;
        bool more;  // other files are missing too
    };
    const Removed kRemoved[] = {
        {"app", R"(\.\./guiRes/40Res/app/bmp/[^ ]+ cannot be read \(No such file or directory\), nor can [0-9]+ more)", true},
        {"app/bmp/activate_banner.png", R"(\.\./guiRes/40Res/app/bmp/activate_banner\.png cannot be read \(No such file or directory\))", false},
        {"app/bmp_sd/wizard_cursel.png", R"(\.\./guiRes/40Res/app/bmp_sd/wizard_cursel\.png cannot be read \(No such file or directory\))", false},
    };
    for (const Removed& r : kRemoved) {
        SCOPED_TRACE(r.what);
        GuiConfigTree tree(GuiConfigTree::kCopied);
        Remove(tree.Resource(r.what));
        const ProgramRun run = RunProgram(ProgramOptions{tree.RunDir(), kStartAndQuit, {}});
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_THAT(run.err, ::testing::ContainsRegex(std::string("Cannot start: the application's pictures: picture file ") + r.named))
            << run.err;
        EXPECT_EQ(run.err.find(", nor can") != std::string::npos, r.more) << run.err;
    }
}

// A file cut to its first half, or with one byte changed in its middle.
void CutInHalf(const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }
void ChangeAByte(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
    const char was = static_cast<char>(file.get());
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
    file.put(static_cast<char>(was ^ 0x5A));
}

// What else the program's look needs, the toolkit's pictures and raw-bitmap
// fonts, which the toolkit passes over when one is missing or damaged, the
// on-screen keyboard's pictures and input method tables, read only as it
// first opens, and
// an application picture that is there but damaged: each stops the start,
// named with why, as a missing application picture does, rather than open a
// control without its picture or a text in another font.
TEST(ProgramStart, AMissingOrDamagedFileOfItsLookIsNamed) {
    const struct {
        const char* what;
        std::function<void(const GuiConfigTree&)> breakIt;
        const char* said;  // after "Cannot start: "
    } kCases[] = {
        {"an application picture cut short", [](const GuiConfigTree& t) { CutInHalf(t.Resource("app/bmp/activate_banner.png")); },
         "the application's pictures: picture file ../guiRes/40Res/app/bmp/activate_banner.png cannot be read (cut short: it "
         "ends before its last chunk)"},
        {"an application picture changed",
         [](const GuiConfigTree& t) { ChangeAByte(t.Resource("app/bmp_sd/wizard_cursel.png")); },
         "the application's pictures: picture file ../guiRes/40Res/app/bmp_sd/wizard_cursel.png cannot be read (damaged: a "
         "chunk does not match its checksum)"},
        {"a system bitmap missing", [](const GuiConfigTree& t) { Remove(t.Resource("bmp/sys_close.bmp")); },
         "the toolkit's pictures: bitmap file ../guiRes/40Res/bmp/sys_close.bmp cannot be read (No such file or directory)"},
        {"a stock bitmap cut short", [](const GuiConfigTree& t) { CutInHalf(t.Resource("bmp/caption.bmp")); },
         "the toolkit's pictures: bitmap file ../guiRes/40Res/bmp/caption.bmp cannot be read (cut short: its rows are not all "
         "in the file)"},
        {"a raw-bitmap font missing", [](const GuiConfigTree& t) { Remove(t.Resource("font/msyh_16x16_gb2312.bin")); },
         "the raw-bitmap fonts: font file ../guiRes/40Res/font/msyh_16x16_gb2312.bin cannot be read (No such file or "
         "directory)"},
        {"an on-screen keyboard picture missing",
         [](const GuiConfigTree& t) { Remove(t.Resource("sysres/skb/num_kdb_bkg.png")); },
         "the on-screen keyboard's pictures: picture file ../guiRes/40Res/sysres/skb/num_kdb_bkg.png cannot be read (No "
         "such file or directory)"},
        {"an input method table cut short", [](const GuiConfigTree& t) { CutInHalf(t.Resource("ime/pinyin.tab")); },
         "the input method's tables: table file ../guiRes/40Res/ime/pinyin.tab cannot be read (not a whole table, or its "
         ".phr or .lx file cannot be read)"},
        {"an input method table's words missing", [](const GuiConfigTree& t) { Remove(t.Resource("ime/pinyin.tab.lx")); },
         "the input method's tables: table file ../guiRes/40Res/ime/pinyin.tab cannot be read (not a whole table, or its "
         ".phr or .lx file cannot be read)"},
        {"a raw-bitmap font cut short", [](const GuiConfigTree& t) { CutInHalf(t.Resource("font/fixed_8x16_iso8859-1.bin")); },
         "the raw-bitmap fonts: font file ../guiRes/40Res/font/fixed_8x16_iso8859-1.bin cannot be read (shorter than the "
         "glyphs its charset and size need)"},
    };
    // The runs are independent programs: all at once.
    std::vector<std::unique_ptr<GuiConfigTree>> trees;
    std::vector<std::future<ProgramRun>> runs;
    for (const auto& c : kCases) {
        trees.push_back(std::make_unique<GuiConfigTree>(GuiConfigTree::kCopied));
        c.breakIt(*trees.back());
        runs.push_back(std::async(std::launch::async, RunProgram, ProgramOptions{trees.back()->RunDir(), kStartAndQuit, {}}));
    }
    for (size_t i = 0; i < std::size(kCases); i++) {
        SCOPED_TRACE(kCases[i].what);
        const ProgramRun run = runs[i].get();
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_THAT(run.err, ::testing::HasSubstr(std::string("Cannot start: ") + kCases[i].said)) << run.err;
    }
}

// A PNG whose image data is damaged under sound checksums: the first IDAT
// chunk's data made bytes no inflater takes, its checksum made anew.
void DamageImageDataKeepingChecksums(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto be32 = [&png](size_t at) {
        return uint32_t{uint8_t(png[at])} << 24 | uint32_t{uint8_t(png[at + 1])} << 16 |
               uint32_t{uint8_t(png[at + 2])} << 8 | uint8_t(png[at + 3]);
    };
    const size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    const size_t length = be32(idat - 4);
    std::fill_n(png.begin() + static_cast<std::ptrdiff_t>(idat + 4), length, '\xFF');
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(png.data() + idat), uInt(length + 4));
    for (int i = 0; i < 4; i++) png[idat + 4 + length + size_t(i)] = char(crc >> (24 - 8 * i));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << png;
}

// A picture whose chunks are whole but whose data does not decode passes
// the start's check, which decodes nothing: as the sheet or the on-screen
// keyboard that shows it opens, it is named with why, rather than its place
// left empty unsaid.
TEST(ProgramStart, APictureThatDoesNotDecodeIsNamedAsItIsShown) {
    GuiConfigTree tree(GuiConfigTree::kCopied);
    DamageImageDataKeepingChecksums(tree.Resource("app/bmp/activate_banner.png"));
    DamageImageDataKeepingChecksums(tree.Resource("sysres/skb/en_kdb_bkg.png"));
    if (::testing::Test::HasFatalFailure()) return;
    // The password field opens the keyboard; Escape closes it.
    const char* script =
        "wait 60000 until window Activate the Device\nclick 960 342\nwait 30000 until window Soft Key Window\n"
        "key Escape\nwait 30000 until no window Soft Key Window\nquit\n";
    const ProgramRun run = RunProgram(ProgramOptions{tree.RunDir(), script, {}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr("/run/../guiRes/40Res/app/bmp/activate_banner.png cannot be shown "
                                              "(its image data cannot be decoded): its place stays empty"))
        << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr("picture file ../guiRes/40Res/sysres/skb/en_kdb_bkg.png cannot be shown "
                                              "(its image data cannot be decoded): the on-screen keyboard goes without "
                                              "it and the pictures after it"))
        << run.err;
    EXPECT_THAT(run.err, ::testing::Not(::testing::HasSubstr("Input script: "))) << run.err;  // every wait met
}

// The user's road through the top bar: each of the eight page buttons
// shows its page and shows itself selected (the blue bar under its
// picture) while the others do not; the live view and the playback show
// the video layer, the other pages are panels.
TEST(ProgramRun, TopBarButtonsSwitchTheEightPages) {
    GuiConfigTree tree;
    constexpr int kSelectionRow = 87;
    auto buttonX = [&](int slot) { return kFirstPageButton + slot * kPageButtonWidth + kPageButtonWidth / 2; };
    auto shot = [&](int slot) { return tree.Root() + "/page" + std::to_string(slot) + ".png"; };
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", kSelected);
    // Each step waits for the selection bar under the pressed button, not
    // for a time: a loaded machine or a sanitizer build only waits longer.
    // The live view starts in full screen: Esc brings the top bar.
    const std::string top = tree.Root() + "/top.png";
    std::string script = PastStartupScript() + "key Escape\nwait 30000 until pixel 960 2 2C2D36\nshot " + top + "\n";
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 0}) {
        const std::string x = std::to_string(buttonX(slot));
        script += "click " + x + " 45\n";
        script += "wait 30000 until pixel " + x + " " + std::to_string(kSelectionRow) + " " + colour + "\n";
        script += "shot " + shot(slot) + "\n";
    }
    script += "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    if (const char* gallery = std::getenv("NVR_GALLERY_DIR"))
        for (int slot = 0; slot < 8; slot++)
            std::filesystem::copy_file(shot(slot), std::string(gallery) + "/program_page" + std::to_string(slot) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    // When the top bar comes, no page button but the shown page's lights up:
    // the playback button beside it has its normal picture.
    PngPicture first;
    ASSERT_TRUE(ReadPng(top, &first));
    EXPECT_EQ(first.At(kFirstPageButton + kPageButtonWidth + 4, 4), kTopBar);
    for (int slot = 0; slot < 8; slot++) {
        SCOPED_TRACE("page " + std::to_string(slot));
        PngPicture picture;
        ASSERT_TRUE(ReadPng(shot(slot), &picture));
        for (int other = 0; other < 8; other++) {
            const uint32_t under = picture.At(buttonX(other), kSelectionRow);
            if (other == slot)
                EXPECT_EQ(under, kSelected);
            else
                EXPECT_NE(under, kSelected) << "button " << other;
        }
        // The live view and the playback page show the video layer there,
        // the storage, the system management and the maintenance pages their
        // first pages (white); the file management, smart analysis and camera
        // pages their own content (their own run tests look).
        if (slot != 2 && slot != 3 && slot != 4) {
            EXPECT_EQ(picture.At(960, 600), slot <= 1 ? 0u : 0xFFFFFFu);
        }
    }
}

}  // namespace

namespace {

// The playback page reached from the top bar: its side bar, the video area
// and the bottom bar; full screen from the bottom bar's button and back with
// two right clicks.
TEST(ProgramRun, PlaybackPageGoesFullScreenAndBack) {
    GuiConfigTree tree;
    const std::string page = tree.Root() + "/playback.png", full = tree.Root() + "/playback_fullscreen.png",
                      back = tree.Root() + "/playback_back.png";
    // The live view starts in full screen: Esc brings the top bar. The
    // full-screen button: the bar at x 320 below the top bar, the button at
    // the right end of its row.
    const std::string script = PastStartupScript() +
        "key Escape\nwait 30000 until pixel 960 2 2C2D36\n"
        "click 660 45\n"
        "wait 30000 until pixel 660 87 2464D2\n"
        "shot " + page + "\n"
        "click 1874 1054\n"
        "wait 30000 until pixel 660 87 000000\n"
        // The pointer at the bottom edge brings the bar, now across the screen.
        "move 960 1076\n"
        "wait 30000 until pixel 100 1078 3A3B43\n"
        "shot " + full + "\n"
        "move 960 400\n"
        // The first right click puts the bar away, the second leaves full
        // screen: the pointer moves between them, so that they are two
        // clicks and not one double click, however close in time.
        "down right\nup right\nwait 30000 until pixel 100 1078 000000\n"
        "move 961 400\ndown right\nup right\n"
        "wait 30000 until pixel 660 87 2464D2\n"
        "shot " + back + "\n"
        "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    if (const char* gallery = std::getenv("NVR_GALLERY_DIR"))
        for (const std::string& shot : {page, full, back})
            std::filesystem::copy_file(shot, std::string(gallery) + "/program_" + std::filesystem::path(shot).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    const struct {
        const std::string& shot;
        int x, y;
        uint32_t colour;
        const char* what;
    } checks[] = {
        {page, 960, 500, 0x000000, "the video area"},
        {page, 316, 940, kPanel, "the side bar"},
        {page, 1300, 915, 0x282932, "the bottom bar's info row"},
        {page, 1000, 1078, 0x3A3B43, "the bottom bar's button row"},
        {full, 960, 45, 0x000000, "the video where the top bar was"},
        {full, 100, 500, 0x000000, "the video where the side bar was"},
        {full, 100, 1078, 0x3A3B43, "the bottom bar across the screen"},
        {back, 316, 940, kPanel, "the side bar again"},
        {back, 1000, 1078, 0x3A3B43, "the bottom bar again"},
    };
    for (const auto& c : checks) {
        PngPicture picture;
        ASSERT_TRUE(ReadPng(c.shot, &picture)) << c.shot;
        EXPECT_EQ(picture.At(c.x, c.y), c.colour) << c.what;
    }
}

// The power button's menu logs out: the question, then the logout road
// to the login sheet, where the simulated device refuses every login with
// the sheet's message (its icon beside the text).
TEST(ProgramRun, PowerMenuLogsOutToTheLoginSheetThatRefusesTheLogin) {
    GuiConfigTree tree;
    constexpr int kPowerX = 1864, kLogoutX = 800, kLogoutY = 540;
    constexpr int kPasswordY = 462, kLoginX = 960, kLoginY = 624;
    constexpr int kIconX = 724, kIconY = 516;  // inside the tip's icon, left of its cross
    const std::string menu = tree.Root() + "/menu.png", login = tree.Root() + "/login.png",
                      refused = tree.Root() + "/refused.png";
    std::string script = PastStartupScript() + "key Escape\nwait 30000 until pixel 960 2 2C2D36\n";
    script += Click({kPowerX, 45}) + WaitWindow("Power") + "shot " + menu + "\n";
    // Log out, and yes to the question.
    script += Click({kLogoutX, kLogoutY}) + WaitWindow("Question") + Key("Return");
    script += WaitWindow("Login") + "shot " + login + "\n";
    script += TypeIntoScript(kLoginX, kPasswordY, "secret12");
    script += Click({kLoginX, kLoginY}) + WaitPixel({kIconX, kIconY}, 0xEB4040);
    script += "shot " + refused + "\nquit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    if (const char* gallery = std::getenv("NVR_GALLERY_DIR"))
        for (const auto& [from, name] : {std::pair{menu, "power_menu"}, {login, "login"}, {refused, "login_refused"}})
            std::filesystem::copy_file(from, std::string(gallery) + "/program_" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    PngPicture before, after;
    ASSERT_TRUE(ReadPng(login, &before));
    ASSERT_TRUE(ReadPng(refused, &after));
    EXPECT_NE(before.At(kIconX, kIconY), 0xEB4040u) << "no tip before a login was tried";
    EXPECT_EQ(after.At(kIconX, kIconY), 0xEB4040u);
}

// Log Out, then "Forgot password?" on the login sheet: the reset code is
// taken (the simulated device takes any), and the restore dialog is given
// the printed rule's own example twice. The device rates no password and
// stores no user table: the password is not called weak (an "Error" box),
// the device's refusal is told in an "Information" box ("The device did not
// store the new password."), and the dialog stays for another try.
TEST(ProgramRun, ForgotPasswordTellsTheDevicesRefusalNotAWeakPassword) {
    GuiConfigTree tree;
    constexpr Place kPower{1864, 45}, kLogout{800, 540}, kForgot{1089, 564};
    constexpr Place kCode{959, 361}, kCodeOk{959, 443};
    constexpr Place kNew{1055, 447}, kConfirm{1055, 496}, kRestoreOk{1042, 733};
    constexpr Place kInfoIcon{770, 534};  // the information sign of the box over the dialog
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kPower) + WaitWindow("Power") + Click(kLogout) + WaitWindow("Question") + Key("Return");
    s += WaitWindow("Login") + Click(kForgot) + WaitWindow("Reset the Password");
    s += TypeIntoScript(kCode.x, kCode.y, "1234") + Click(kCodeOk) + WaitWindow("Restore the Password");
    s += TypeIntoScript(kNew.x, kNew.y, "abc12345!") + TypeIntoScript(kConfirm.x, kConfirm.y, "abc12345!");
    s += Click(kRestoreOk) + WaitWindow("Information") + shots.Line("restore_refused");
    s += Key("Return") + WaitNoWindow("Information") + WaitWindow("Restore the Password") + "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture told;
    ASSERT_TRUE(ReadPng(shots.Path("restore_refused"), &told));
    EXPECT_EQ(told.At(kInfoIcon.x, kInfoIcon.y), 0x2464D2u) << "an information box, not an error";
}

// The start-up wizard's password step: the change box ticked, a new
// password twice, Save. The simulated device's user table cannot be read,
// so nothing can be saved: an "Error" box says so ("The device's users
// could not be read: nothing is saved.") and Save stays armed.
TEST(ProgramRun, TheWizardsPasswordSaveSaysTheUsersCannotBeRead) {
    GuiConfigTree tree;
    constexpr Place kPasswordStep{1379, 100}, kStepShown{1368, 92}, kChange{869, 332}, kNew{1100, 444},
        kConfirm{1100, 500}, kSave{959, 1000}, kSaveFace{906, 985};
    constexpr uint32_t kArmed = 0x2464D2;
    ScriptShots shots(tree.Root());
    // The start as PastStartupScript plays it, up to the wizard.
    std::string s = WaitWindow("Activate the Device") + TypeIntoScript(960, 342, "abc12345") +
                    TypeIntoScript(960, 402, "abc12345") + Click({860, 624}) + WaitWindow("Information") +
                    Key("Return") + WaitWindow("Start-up Wizard");
    s += Click(kPasswordStep) + WaitPixel(kStepShown, 0xFFFFFF) + Click(kChange) + WaitPixel(kSaveFace, kArmed);
    s += TypeIntoScript(kNew.x, kNew.y, "abc12345!") + TypeIntoScript(kConfirm.x, kConfirm.y, "abc12345!");
    s += Click(kSave) + WaitWindow("Error") + Key("Return") + WaitNoWindow("Error") + WaitPixel(kSaveFace, kArmed) +
         shots.Line("wizard_password_refused") + "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture after;
    ASSERT_TRUE(ReadPng(shots.Path("wizard_password_refused"), &after));
    EXPECT_EQ(after.At(kSaveFace.x, kSaveFace.y), kArmed) << "Save stays armed for another try";
}

}  // namespace
