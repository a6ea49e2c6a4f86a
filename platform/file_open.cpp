// Files named by whoever starts the program (input scripts, screenshots):
// opened without blocking and checked after opening, so that a FIFO that
// nobody serves, a device or a directory is refused with a reason instead
// of hanging the program, and what was checked is what is read.
#include "host_tools.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory, not a regular file";
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

}  // namespace

int OpenRegularFileFd(const char* path, bool write, off_t* size, const char** why) {
    const char* ignored = nullptr;
    if (!why) why = &ignored;
    if (!path || !*path) {
        *why = "no file named";
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK: opening a FIFO for reading does not wait for a writer,
    // and for writing fails at once (ENXIO) when it has no reader.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (write ? O_WRONLY | O_CREAT : O_RDONLY);
    const int fd = open(path, flags, 0666);
    if (fd < 0) {
        const int err = errno;
        *why = err == ENXIO ? "a FIFO or device that nobody reads, not a regular file" : std::strerror(err);
        errno = err;
        return -1;
    }
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        *why = known ? KindOf(st.st_mode) : std::strerror(errno);
        close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file: back to plain blocking I/O, and a picture replaces
    // what was there (truncated only now that it is known to be a file).
    const int now = fcntl(fd, F_GETFL);
    if (now == -1 || fcntl(fd, F_SETFL, now & ~O_NONBLOCK) == -1 || (write && ftruncate(fd, 0) != 0)) {
        const int err = errno;
        *why = std::strerror(err);
        close(fd);
        errno = err;
        return -1;
    }
    if (size) *size = st.st_size;
    return fd;
}

bool ReadRegularFileStart(const char* path, size_t limit, FileBytes* out, const char** why) {
    const char* ignored = nullptr;
    if (!why) why = &ignored;
    if (!out) {
        *why = "nowhere to read into";
        return false;
    }
    *out = FileBytes{};
    if (!path || !*path) {
        *why = "no file named";
        errno = ENOENT;
        return false;
    }
    // Opened without blocking and checked as OpenRegularFileFd does; a
    // regular file's reads do not block whatever the flag says, so the flag
    // stays and the read follows at once (EAGAIN would clear it).
    const int fd = open(path, O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_RDONLY);
    if (fd < 0) {
        const int err = errno;
        *why = err == ENXIO ? "a FIFO or device that nobody reads, not a regular file" : std::strerror(err);
        errno = err;
        return false;
    }
    auto fail = [fd, why](const char* reason, int err) {
        *why = reason ? reason : std::strerror(err);
        close(fd);
        errno = err;
        return false;
    };
    struct stat st;
    if (fstat(fd, &st) != 0) return fail(nullptr, errno);
    if (!S_ISREG(st.st_mode)) return fail(KindOf(st.st_mode), EINVAL);
    const size_t want = st.st_size > 0 ? std::min(static_cast<uint64_t>(st.st_size), uint64_t{limit}) : 0;
    out->fileSize = st.st_size;
    out->data.reset(new (std::nothrow) unsigned char[want ? want : 1]);
    if (!out->data) return fail(nullptr, ENOMEM);
    bool blocking = false;
    while (out->size < want) {
        const ssize_t n = read(fd, out->data.get() + out->size, want - out->size);
        if (n > 0) {
            out->size += static_cast<size_t>(n);
        } else if (n == 0) {
            break;  // shorter than it was a moment ago: what is there
        } else if (errno == EAGAIN && !blocking) {
            const int flags = fcntl(fd, F_GETFL);
            if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) return fail(nullptr, errno);
            blocking = true;
        } else if (errno != EINTR) {
            return fail(nullptr, errno);
        }
    }
    close(fd);
    return true;
}

FILE* OpenRegularFile(const char* path, bool write, const char** why) {
    const int fd = OpenRegularFileFd(path, write, nullptr, why);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, write ? "wb" : "rb");
    if (!file) {
        const int err = errno;
        if (why) *why = std::strerror(err);
        close(fd);
        errno = err;
    }
    return file;
}

std::string EscapedText(const std::string& s, size_t max) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (out.size() >= max) {
            out += "... (" + std::to_string(s.size()) + " bytes)";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}
