// Files named by whoever starts the program (input scripts, screenshots):
// opened without blocking and checked after opening, so that a FIFO that
// nobody serves, a device or a directory is refused with a reason instead
// of hanging the program, and what was checked is what is read.
#include "host_tools.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

namespace {

// Opens the file without blocking and checks that it is a regular one: the
// descriptor, still non-blocking, with its status; -1 with why. why is set.
int OpenChecked(const char* path, bool write, struct stat* st, const char** why) {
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
    const bool known = fstat(fd, st) == 0;
    if (!known || !S_ISREG(st->st_mode)) {
        *why = known ? KindOf(st->st_mode) : std::strerror(errno);
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Closes fd and fails with why (or errno's words when null).
bool CloseFailing(int fd, const char* reason, int err, const char** why) {
    *why = reason ? reason : std::strerror(err);
    close(fd);
    errno = err;
    return false;
}

// The first `limit` bytes, or (whole) the whole file or none of it.
bool ReadRegular(const char* path, size_t limit, bool whole, FileBytes* out, const char** why) {
    const char* ignored = nullptr;
    if (!why) why = &ignored;
    if (!out) {
        *why = "nowhere to read into";
        return false;
    }
    *out = FileBytes{};
    struct stat st;
    const int fd = OpenChecked(path, false, &st, why);
    if (fd < 0) return false;
    out->fileSize = st.st_size;
    const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    const size_t want = whole && size > limit ? 0 : static_cast<size_t>(std::min(size, uint64_t{limit}));
    out->data.reset(new (std::nothrow) unsigned char[want ? want : 1]);
    if (!out->data) return CloseFailing(fd, nullptr, ENOMEM, why);
    // A regular file's reads do not block whatever the flag says, so it
    // stays; should one say EAGAIN all the same, the flag goes.
    bool blocking = false;
    while (out->size < want) {
        const ssize_t n = read(fd, out->data.get() + out->size, want - out->size);
        if (n > 0) {
            out->size += static_cast<size_t>(n);
        } else if (n == 0) {
            break;  // shorter than it was a moment ago: what is there
        } else if (errno == EAGAIN && !blocking) {
            const int flags = fcntl(fd, F_GETFL);
            if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
                return CloseFailing(fd, nullptr, errno, why);
            blocking = true;
        } else if (errno != EINTR) {
            return CloseFailing(fd, nullptr, errno, why);
        }
    }
    close(fd);
    return true;
}

}  // namespace

int OpenRegularFileFd(const char* path, bool write, off_t* size, const char** why) {
    const char* ignored = nullptr;
    if (!why) why = &ignored;
    struct stat st;
    const int fd = OpenChecked(path, write, &st, why);
    if (fd < 0) return -1;
    // A regular file: back to plain blocking I/O, and a picture replaces
    // what was there (truncated only now that it is known to be a file).
    const int now = fcntl(fd, F_GETFL);
    if (now == -1 || fcntl(fd, F_SETFL, now & ~O_NONBLOCK) == -1 || (write && ftruncate(fd, 0) != 0)) {
        CloseFailing(fd, nullptr, errno, why);
        return -1;
    }
    if (size) *size = st.st_size;
    return fd;
}

bool ReplacingFile::Open(const char* path, const char** why) {
    const char* ignored = nullptr;
    if (!why) why = &ignored;
    Abandon();
    if (!path || !*path) {
        *why = "no file named";
        return false;
    }
    target_ = path;
    struct stat st;
    if (stat(path, &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *why = KindOf(st.st_mode);
            return false;
        }
        // A link is followed, as opening the file would: what it leads to
        // is replaced, not the link.
        if (char* real = realpath(path, nullptr)) {
            target_ = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        *why = std::strerror(errno);
        return false;
    }
    static std::atomic<unsigned> serial{0};
    temporary_ = target_ + ".part-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    const int fd = open(temporary_.c_str(), O_CLOEXEC | O_NOCTTY | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0) {
        *why = std::strerror(errno);
        temporary_.clear();
        return false;
    }
    file_ = fdopen(fd, "wb");
    if (!file_) {
        *why = std::strerror(errno);
        close(fd);
        Abandon();
        return false;
    }
    error_ = 0;
    return true;
}

bool ReplacingFile::Close(const char** why) {
    const char* ignored = nullptr;
    if (!why) why = &ignored;
    if (!file_) {
        *why = "no file open";
        return false;
    }
    int error = error_;
    if (!error && std::fflush(file_) != 0) error = errno;
    if (!error && std::ferror(file_)) error = EIO;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (!error && closed != 0) error = errno;
    if (!error && rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error) {
        *why = std::strerror(error);
        Abandon();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::Abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReadRegularFileStart(const char* path, size_t limit, FileBytes* out, const char** why) {
    return ReadRegular(path, limit, false, out, why);
}

bool ReadRegularFile(const char* path, size_t limit, FileBytes* out, const char** why) {
    return ReadRegular(path, limit, true, out, why);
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
