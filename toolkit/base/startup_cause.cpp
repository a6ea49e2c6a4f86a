// The cause of a failed start-up step, kept for the program's message.
#include "toolkit/base/startup_cause.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "etc_file.h"

namespace {

// Keeps one message that explains a failed start. The Startup... helpers work out the wording,
// partly by probing the file again through FileProblem, and hand it to SetStartupCause, which
// stores it only if nothing is stored yet. ClearStartupCause must therefore run before a new
// attempt, or the old cause stays. The lock is not recursive, so the helpers call SetStartupCause
// without holding it.
std::mutex g_CauseLock;
// Empty means that no cause is recorded.
std::string g_Cause;  // guarded by g_CauseLock

// Configuration text goes into a terminal line: short, control bytes escaped.
std::string Printable(const char* text) {
    // The limit is tested before each character, so an escape may run past it: 79 characters and a
    // control byte make 83, then the dots. A text of exactly 80 plain characters gets no dots.
    constexpr size_t kMax = 80;
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (out.size() >= kMax) {
            out += "...";
            break;
        }
        // Unsigned, so that bytes from 0x80 up do not compare as negative and get escaped as
        // control bytes.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void ClearStartupCause(void) {
    std::lock_guard<std::mutex> lock(g_CauseLock);
    g_Cause.clear();
}

bool HasStartupCause(void) {
    std::lock_guard<std::mutex> lock(g_CauseLock);
    return !g_Cause.empty();
}

void SetStartupCause(const char* format, ...) {
    // Formatted before the lock is taken; longer text is cut to 1023 characters.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_CauseLock);
    if (g_Cause.empty()) g_Cause = text;
}

const char* StartupCause(void) {
    // The text lives until the next InitGUI clears it; only the starting
    // thread reads it.
    std::lock_guard<std::mutex> lock(g_CauseLock);
    return g_Cause.c_str();
}

std::string FileProblem(const char* path) {
    if (!path || !*path) return "no file named";
    struct stat st;
    if (stat(path, &st) != 0) return std::strerror(errno);
    // Tested before access, because a directory can pass the read check too.
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (access(path, R_OK) != 0) return std::strerror(errno);
    return "";
}

int StartupKeyMissing(int lookupResult, const char* section, const char* key, const char* path) {
    if (!path) path = ETCFILEPATH;
    if (!key) key = "";
    const std::string file = Printable(path);
    const std::string problem = FileProblem(path);
    // The file's own state outranks the lookup result, so an unreadable file is never reported as
    // a missing key. "read error" covers a lookup that failed on a file which now looks readable.
    if (!problem.empty() || lookupResult == ETC_FILENOTFOUND) {
        SetStartupCause("configuration file %s cannot be read (%s)", file.c_str(),
                        problem.empty() ? "read error" : problem.c_str());
    } else if (lookupResult == ETC_SECTIONNOTFOUND) {
        SetStartupCause("configuration file %s has no section [%s]", file.c_str(), section);
    } else if (lookupResult == ETC_KEYNOTFOUND) {
        SetStartupCause("configuration file %s has no key \"%s\" in section [%s]", file.c_str(), key, section);
    } else {
        SetStartupCause("configuration file %s: key \"%s\" of section [%s] cannot be read (error %d)",
                        file.c_str(), key, section, lookupResult);
    }
    return 0;
}

int StartupBadValue(const char* section, const char* key, const char* value, const char* why) {
    // The temporary strings live until the call ends, so their c_str() pointers hold. A null value
    // prints as an empty one.
    SetStartupCause("configuration file %s: key \"%s\" of section [%s] has an unusable value \"%s\"%s%s%s",
                    Printable(ETCFILEPATH).c_str(), key, section, Printable(value).c_str(), why ? " (" : "",
                    why ? why : "", why ? ")" : "");
    return 0;
}

int StartupFileFailed(const char* what, const char* path) {
    const std::string problem = FileProblem(path);
    // A file that can be read leaves only its contents to blame.
    SetStartupCause("%s %s cannot be loaded (%s)", what, Printable(path).c_str(),
                    problem.empty() ? "its contents are not usable" : problem.c_str());
    return 0;
}
