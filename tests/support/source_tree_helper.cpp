#include "support/source_tree.h"

#include <cstdlib>

const std::string& SourceDir() {
    static const std::string dir = NVR_SOURCE_DIR;
    return dir;
}

const std::string& BinaryDir() {
    // A sanitized twin of a test binary is told where its program is.
    static const std::string dir = getenv("NVR_BINARY_DIR") ? getenv("NVR_BINARY_DIR") : NVR_BINARY_DIR;
    return dir;
}

std::string SourcePath(const std::string& relative) { return SourceDir() + "/" + relative; }
