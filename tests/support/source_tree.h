// Where a test finds the repository and the build: the directories this test
// binary was built from, whatever directory it runs in. The shared main
// (test_main.cpp) also gives every test binary a working directory of its own
// beside a "guiRes" link to the repository's resource tree, so that paths
// the configuration names ("../guiRes/40Res/...") resolve as they do for
// the program in build/.
#pragma once

#include <string>

// The repository checkout, the build directory (where nvrsim is; the
// variable NVR_BINARY_DIR names another, as for the sanitized test binaries).
const std::string& SourceDir();
const std::string& BinaryDir();
// A path below the repository, e.g. SourcePath("guiRes/40Res/bmp/").
std::string SourcePath(const std::string& relative);
