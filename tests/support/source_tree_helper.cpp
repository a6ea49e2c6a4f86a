#include "support/source_tree.h"

const std::string& SourceDir() {
    static const std::string dir = NVR_SOURCE_DIR;
    return dir;
}

const std::string& BinaryDir() {
    static const std::string dir = NVR_BINARY_DIR;
    return dir;
}

std::string SourcePath(const std::string& relative) { return SourceDir() + "/" + relative; }
