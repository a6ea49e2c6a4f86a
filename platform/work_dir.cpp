// Where the program works: the resource tree is named relative to the
// working directory ("../guiRes/..."), so a program started elsewhere (from
// the repository's root as ./build/nvrsim) looks for it from its own
// directory too. The names its user gives stay the user's: relative ones are
// taken from the directory the program was started in.
#include "host_tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_startDir;  // set when the program moved away from it

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentDir() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : ".";
}

// The directory of the running binary, "" when the system does not say.
std::string ProgramDir() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string path(buffer, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool HostWorkWhereFound(const char* needed) {
    g_startDir.clear();
    if (IsDirectory(needed)) return true;
    const std::string start = CurrentDir(), own = ProgramDir();
    if (!own.empty() && own != start && IsDirectory(own + "/" + needed)) {
        if (chdir(own.c_str()) == 0) {
            g_startDir = start;
            std::fprintf(stderr,
                         "%s is not found from %s: the program works in its own directory, %s (relative names "
                         "in NVR_* variables and input scripts are still taken from %s)\n",
                         needed, start.c_str(), own.c_str(), start.c_str());
            return true;
        }
        std::fprintf(stderr, "Cannot start: %s: cannot work there (%s)\n", own.c_str(), std::strerror(errno));
        return false;
    }
    std::fprintf(stderr,
                 "Cannot start: the resource tree %s is found neither from the working directory %s nor from the "
                 "program's directory %s: start the program in the build directory beside guiRes "
                 "(cd build && ./nvrsim)\n",
                 needed, start.c_str(), own.empty() ? "(unknown)" : own.c_str());
    return false;
}

std::string HostUserPath(const char* path) {
    if (!path || !*path || path[0] == '/' || g_startDir.empty()) return path ? path : "";
    return g_startDir + "/" + path;
}
