// The main function of every test binary: GoogleTest in a working directory
// of the process's own, "run/" beside a "guiRes" link to the repository's
// resource tree. Tests and the toolkit then find "../guiRes/..." from any
// build directory, and whatever a test leaves in its working directory goes
// with the process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "backend/local_time.h"
#include "support/source_tree.h"

namespace {

// Death tests run this binary again: the child works in its parent's
// directory (named by this variable) and leaves its removal to the parent.
constexpr char kRunDirVariable[] = "NVR_TEST_RUN_DIR";

class RunDirectory {
public:
    RunDirectory() {
        if (const char* inherited = std::getenv(kRunDirVariable); inherited && chdir(inherited) == 0) return;
        std::string pattern = ::testing::TempDir() + "nvrtest_XXXXXX";
        if (!mkdtemp(&pattern[0])) {
            std::perror("test working directory");
            return;
        }
        root_ = pattern;
        std::error_code ec;
        std::filesystem::create_directory_symlink(SourcePath("guiRes"), root_ + "/guiRes", ec);
        const std::string run = root_ + "/run";
        if (ec || !std::filesystem::create_directory(run, ec) || chdir(run.c_str()) != 0) {
            std::fprintf(stderr, "test working directory %s: cannot be set up\n", run.c_str());
            return;
        }
        setenv(kRunDirVariable, run.c_str(), 1);
    }
    ~RunDirectory() {
        if (root_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);  // the link goes, not the tree it names
    }

private:
    std::string root_;
};

// Each test meets the simulated device as it starts.
class FreshDevice : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ScSimulatedSettingsForget(); }
};

}  // namespace

int main(int argc, char** argv) {
    // The galleries take screen pictures of megabytes, many a suite: kept in
    // the heap once freed, their pages are not mapped and faulted in afresh
    // for each one.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    ::testing::InitGoogleMock(&argc, argv);
    // Tests and tools that read the repository's place from the environment.
    setenv("NVR_SOURCE_DIR", SourceDir().c_str(), 0);
    // One time zone wherever the tests run (before any thread reads it), so
    // that a date drawn or broken down is the same on every machine.
    setenv("TZ", "UTC0", 1);
    tzset();
    RunDirectory run;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDevice);
    return RUN_ALL_TESTS();
}
