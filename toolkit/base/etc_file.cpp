// Etc configuration files: parsing, lookups in memory and by path, and the
// writers that replace a file only once its new text is safely on disk.
#include "etc_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "heap.h"
#include "platform/host_tools.h"
#include "toolkit/base/startup_cause.h"

char ETCFILEPATH[ETC_PATH_MAX];
char AUXSETCFILEPATH[ETC_PATH_MAX];
EtcHandle* hMgEtc;
EtcHandle* hAuxMgEtc;
int g_LangSwitchState;

namespace {

constexpr int kSectionsAtStart = 16;
constexpr int kSectionsStep = 8;
constexpr int kKeysAtStart = 8;
constexpr int kKeysStep = 4;
constexpr char kConfDir[] = "../guiRes/40Res/conf/";

// Keys, values and section names are fixed strings.
char* EtcStrDup(std::string_view s) {
    if (s.size() > INT_MAX - 1) return nullptr;
    if (s.empty()) return FixStrAlloc(0);  // the shared empty string
    char* p = FixStrAlloc(static_cast<int>(s.size()));
    if (!p) return nullptr;
    memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    return p;
}

void EtcFreeStr(char* s) { FreeFixStr(s); }

// A handle as this file makes it: the public record first, then the text of
// the file it was read from. The names, keys and values read with it are cut
// into strings in place in that text, so that reading a large file costs one
// allocation rather than two for every key; strings put in later are fixed
// strings of their own. (Handing one of the text's strings to FreeFixStr
// frees nothing: the heap frees only what it gave.)
struct HeldEtc {
    EtcHandle handle;
    char* text;
    size_t size;
};

HeldEtc* Held(EtcHandle* etc) { return reinterpret_cast<HeldEtc*>(etc); }

bool InText(const HeldEtc* held, const char* s) {
    return held && held->text && s >= held->text && s < held->text + held->size;
}

// ---- parsing ------------------------------------------------------------

enum class LineKind { Blank, Comment, Header, Key };

struct ParsedLine {
    LineKind kind;
    std::string_view name;  // section name or key
    std::string_view value;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first of the three characters at or after pos, npos when none. A
// plain scan: string_view's find_first_of looks each character up in the
// set with a library call, and a configuration is read whole at start-up.
size_t FindFirstOf3(std::string_view s, size_t pos, char a, char b, char c) {
    for (; pos < s.size(); pos++)
        if (s[pos] == a || s[pos] == b || s[pos] == c) return pos;
    return std::string_view::npos;
}

ParsedLine ParseLine(std::string_view line) {
    // The UTF-8 byte-order mark an editor may put at the start of the file
    // is no part of the first section's name.
    line.remove_prefix(ByteOrderMarkLength(line));
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) i++;
    line.remove_prefix(i);
    if (line.empty()) return {LineKind::Blank, {}, {}};
    if (line[0] == ';' || line[0] == '#') return {LineKind::Comment, {}, {}};
    if (line[0] == '[') {
        size_t start = 1;
        while (start < line.size() && IsBlank(line[start])) start++;
        size_t end = FindFirstOf3(line, start, ']', ';', '#');
        if (end == std::string_view::npos) end = line.size();
        return {LineKind::Header, TrimRight(line.substr(start, end - start)), {}};
    }
    size_t stop = FindFirstOf3(line, 0, '=', ';', '#');
    std::string_view key = TrimRight(line.substr(0, stop));
    if (stop != std::string_view::npos && line[stop] == '=') {
        return {LineKind::Key, key, line.substr(stop + 1)};
    }
    return {LineKind::Key, key, {}};
}

bool NameEquals(std::string_view a, const char* b) { return a == std::string_view(b); }

// Splits text into lines at CR or LF; each piece keeps its terminator
// ("\r\n" counts as one) so that untouched lines are written back as they were.
struct RawLine {
    std::string_view text;
    std::string_view end;
};

// Hands each line to take in order, until take answers false: false then.
template <typename Take>
bool ForEachLine(std::string_view all, Take take) {
    size_t pos = 0;
    while (pos < all.size()) {
        size_t stop = pos;
        while (stop < all.size() && all[stop] != '\r' && all[stop] != '\n') stop++;
        if (stop == all.size()) return take(RawLine{all.substr(pos), {}});
        size_t endLen = (all[stop] == '\r' && stop + 1 < all.size() && all[stop + 1] == '\n') ? 2 : 1;
        if (!take(RawLine{all.substr(pos, stop - pos), all.substr(stop, endLen)})) return false;
        pos = stop + endLen;
    }
    return true;
}

std::vector<RawLine> SplitLines(std::string_view all) {
    std::vector<RawLine> lines;
    ForEachLine(all, [&](const RawLine& line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

// Reads a whole file; false with errno set when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string* out) {
    FILE* fp = OpenRegularFile(path, false, nullptr);
    if (!fp) return false;
    out->clear();
    // Room for the whole file at once, rather than growing chunk by chunk.
    struct stat info {};
    if (fstat(fileno(fp), &info) == 0 && info.st_size > 0) out->reserve(size_t(info.st_size));
    char chunk[8192];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, fp)) > 0) out->append(chunk, got);
    bool ok = !ferror(fp);
    fclose(fp);
    if (!ok) errno = EIO;
    return ok;
}

// Streams a file line by line (lines end at CR or LF), for lookups that
// usually stop long before the end of a large file.
class LineReader {
public:
    explicit LineReader(FILE* fp) : fp_(fp) {}
    bool Next(std::string* line) {
        line->clear();
        for (;;) {
            if (pos_ == len_) {
                len_ = fread(buf_, 1, sizeof buf_, fp_);
                pos_ = 0;
                if (len_ == 0) return !line->empty();
            }
            const char* start = buf_ + pos_;
            const char* stop = static_cast<const char*>(memchr(start, '\n', len_ - pos_));
            const char* cr = static_cast<const char*>(memchr(start, '\r', len_ - pos_));
            if (cr && (!stop || cr < stop)) stop = cr;
            if (!stop) {
                line->append(start, len_ - pos_);
                pos_ = len_;
                continue;
            }
            line->append(start, stop - start);
            pos_ = stop - buf_ + 1;
            return true;
        }
    }

private:
    FILE* fp_;
    char buf_[4096];
    size_t pos_ = 0;
    size_t len_ = 0;
};

// ---- writing ------------------------------------------------------------
//
// A writer of a file F works through ".tmp_etc.F" beside it: it opens that
// file (made if missing), takes an advisory lock on it (flock, which holds
// between processes and between threads that open the file themselves),
// reads F, writes the new text into the locked file and renames it over F.
// So writers of one file take turns across processes and none loses
// another's update; a writer killed half-way leaves at most that one file,
// which the next writer truncates and reuses.

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The lock of one target file, held while the object lives: the locked,
// still unrenamed temporary file beside the target.
class EtcWriteLock {
public:
    explicit EtcWriteLock(const char* path) {
        target_ = path;
        char resolved[PATH_MAX];
        if (realpath(path, resolved)) target_ = resolved;  // write through symbolic links
        size_t slash = target_.rfind('/');
        dir_ = slash == std::string::npos ? "." : target_.substr(0, slash == 0 ? 1 : slash);
        tmp_ = dir_ + "/.tmp_etc." + (slash == std::string::npos ? target_ : target_.substr(slash + 1));
        for (;;) {
            fd_ = open(tmp_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0) return;
            int rc;
            while ((rc = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
            }
            // The previous holder may have renamed the file we waited on:
            // the lock counts only while the name still leads to our file.
            struct stat held, named;
            if (rc == 0 && fstat(fd_, &held) == 0 && lstat(tmp_.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
            close(fd_);
            fd_ = -1;
            if (rc != 0) return;
        }
    }
    ~EtcWriteLock() {
        if (fd_ < 0) return;
        // Nothing written: the name goes while the lock still holds it.
        if (!done_) unlink(tmp_.c_str());
        close(fd_);  // the lock goes with the descriptor
    }
    EtcWriteLock(const EtcWriteLock&) = delete;
    EtcWriteLock& operator=(const EtcWriteLock&) = delete;

    bool locked() const { return fd_ >= 0; }

    // Replaces the target with data: the locked temporary file is filled,
    // flushed to disk and renamed over the target. On any failure the target
    // is untouched and the temporary file removed. 0, ETC_TMPFILEFAILED or
    // ETC_FILEIOFAILED.
    int Replace(const std::string& data) {
        if (fd_ < 0 || done_) return ETC_TMPFILEFAILED;
        struct stat original;
        bool existed = stat(target_.c_str(), &original) == 0;
        bool ok = ftruncate(fd_, 0) == 0 && lseek(fd_, 0, SEEK_SET) == 0;
        ok = ok && WriteAll(fd_, data);
        ok = ok && fchmod(fd_, existed ? (original.st_mode & 07777) : 0644) == 0;
        ok = ok && fsync(fd_) == 0;
        ok = ok && rename(tmp_.c_str(), target_.c_str()) == 0;
        if (!ok) unlink(tmp_.c_str());
        done_ = true;  // renamed or removed: the name is no longer ours
        if (!ok) return ETC_FILEIOFAILED;
        int dfd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            fsync(dfd);  // make the rename itself durable; nothing to undo if this fails
            close(dfd);
        }
        return ETC_OK;
    }

private:
    std::string target_, dir_, tmp_;
    int fd_ = -1;
    bool done_ = false;
};

std::string KeyLine(const char* key, const char* value) {
    std::string s = key;
    s += '=';
    s += value;
    return s;
}

// ---- in-memory records --------------------------------------------------

bool IsReadOnly(const EtcHandle* etc) { return etc->sectionCapacity <= 0; }
bool IsReadOnly(const EtcSection* sec) { return sec->keyCapacity <= 0; }

// Frees the section's strings, but for those that lie in the held text.
void FreeSectionStrings(EtcSection* sec, const HeldEtc* held = nullptr) {
    auto release = [held](char* s) {
        if (!InText(held, s)) EtcFreeStr(s);
    };
    for (int i = 0; i < sec->keyCount; i++) {
        release(sec->keys[i]);
        release(sec->values[i]);
    }
    free(sec->keys);
    free(sec->values);
    release(sec->name);
    *sec = EtcSection{};
}

// Gives the section its name (a fixed string, or `inText` itself when it is
// the held text's) and an empty key array; false when memory runs out.
bool InitSection(EtcSection* sec, std::string_view name, char* inText = nullptr) {
    *sec = EtcSection{};
    sec->name = inText ? inText : EtcStrDup(name);
    sec->keys = static_cast<char**>(calloc(kKeysAtStart, sizeof(char*)));
    sec->values = static_cast<char**>(calloc(kKeysAtStart, sizeof(char*)));
    if (!sec->name || !sec->keys || !sec->values) {
        if (!inText) EtcFreeStr(sec->name);
        free(sec->keys);
        free(sec->values);
        *sec = EtcSection{};
        return false;
    }
    sec->keyCapacity = kKeysAtStart;
    return true;
}

// Room for one more key; false when memory runs out. The arrays double, so
// that a section of a thousand keys is not copied hundreds of times.
bool GrowKeys(EtcSection* sec) {
    if (sec->keyCount == sec->keyCapacity) {
        if (sec->keyCapacity > INT_MAX / 2 / static_cast<int>(sizeof(char*))) return false;
        int cap = sec->keyCapacity + std::max(kKeysStep, sec->keyCapacity);
        char** keys = static_cast<char**>(realloc(sec->keys, cap * sizeof(char*)));
        if (!keys) return false;
        sec->keys = keys;
        char** values = static_cast<char**>(realloc(sec->values, cap * sizeof(char*)));
        if (!values) return false;
        sec->values = values;
        sec->keyCapacity = cap;
    }
    return true;
}

bool AppendKey(EtcSection* sec, std::string_view key, std::string_view value) {
    if (!GrowKeys(sec)) return false;
    char* k = EtcStrDup(key);
    char* v = EtcStrDup(value);
    if (!k || !v) {
        EtcFreeStr(k);
        EtcFreeStr(v);
        return false;
    }
    sec->keys[sec->keyCount] = k;
    sec->values[sec->keyCount] = v;
    sec->keyCount++;
    return true;
}

// A new section in the last slot that RemoveSectionInEtc emptied, else at the
// end; null when memory runs out. `inText`: as for InitSection.
EtcSection* NewSection(EtcHandle* etc, std::string_view name, char* inText = nullptr) {
    EtcSection* slot = nullptr;
    for (int i = etc->sectionCount - 1; i >= 0; i--) {
        if (!etc->sections[i].name) {
            slot = &etc->sections[i];
            break;
        }
    }
    if (!slot) {
        if (etc->sectionCount == etc->sectionCapacity) {
            int cap = etc->sectionCapacity + kSectionsStep;
            auto* grown = static_cast<EtcSection*>(realloc(etc->sections, cap * sizeof(EtcSection)));
            if (!grown) return nullptr;
            etc->sections = grown;
            etc->sectionCapacity = cap;
        }
        slot = &etc->sections[etc->sectionCount];
        *slot = EtcSection{};
        if (!InitSection(slot, name, inText)) return nullptr;
        etc->sectionCount++;
        return slot;
    }
    return InitSection(slot, name, inText) ? slot : nullptr;
}

EtcHandle* NewHandle() {
    auto* held = static_cast<HeldEtc*>(calloc(1, sizeof(HeldEtc)));
    if (!held) return nullptr;
    EtcHandle* etc = &held->handle;
    etc->sections = static_cast<EtcSection*>(calloc(kSectionsAtStart, sizeof(EtcSection)));
    if (!etc->sections) {
        free(etc);
        return nullptr;
    }
    etc->sectionCapacity = kSectionsAtStart;
    return etc;
}

int CopyValue(const char* value, char* buffer, int length) {
    // Values longer than the buffer are cut, but the buffer is always terminated.
    size_t n = strlen(value);
    if (n > static_cast<size_t>(length) - 1) n = static_cast<size_t>(length) - 1;
    memcpy(buffer, value, n);
    buffer[n] = '\0';
    return ETC_OK;
}

int ParseInt(const char* text, int* value) {
    errno = 0;
    long long v = strtoll(text, nullptr, 0);
    bool range = errno == ERANGE || v > INT_MAX || v < INT_MIN;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    if (value) *value = static_cast<int>(v);
    return range ? ETC_INTCONV : ETC_OK;
}

}  // namespace

// ---- in memory ----------------------------------------------------------

EtcHandle* LoadEtcFile(const char* path) {
    if (!path) return NewHandle();
    std::string text;
    if (!ReadWholeFile(path, &text)) return nullptr;
    // A NUL byte would end a name or a value where nobody sees it (a
    // picture's file name cut short): such a file is not configuration text.
    if (memchr(text.data(), '\0', text.size())) {
        errno = EILSEQ;
        return nullptr;
    }
    EtcHandle* etc = NewHandle();
    if (!etc) return nullptr;
    HeldEtc* held = Held(etc);
    // The text, with room for the terminator of a last line that has none.
    held->text = static_cast<char*>(malloc(text.size() + 1));
    if (!held->text) {
        UnloadEtcFile(etc);
        return nullptr;
    }
    memcpy(held->text, text.data(), text.size());
    held->text[text.size()] = '\0';
    held->size = text.size() + 1;
    // A piece of the text as a string: cut in place (whatever follows a name
    // or value in its line is no longer needed), the shared empty string
    // when empty.
    auto cut = [held](std::string_view piece) -> char* {
        if (piece.empty()) return EtcStrDup(piece);
        char* at = held->text + (piece.data() - held->text);
        at[piece.size()] = '\0';
        return at;
    };
    const std::string_view all(held->text, text.size());
    EtcSection* sec = nullptr;
    // Line by line as they are found: a list of the lines of a large
    // configuration first would cost its growth and its copies at every start.
    const bool whole = ForEachLine(all, [&](const RawLine& raw) {
        ParsedLine line = ParseLine(raw.text);
        if (line.kind == LineKind::Header) {
            sec = line.name.empty() ? NewSection(etc, line.name) : NewSection(etc, line.name, cut(line.name));
            return sec != nullptr;
        }
        if (line.kind == LineKind::Key && sec) {
            if (!GrowKeys(sec)) return false;
            sec->keys[sec->keyCount] = cut(line.name);
            sec->values[sec->keyCount] = cut(line.value);
            sec->keyCount++;
        }
        return true;
    });
    if (!whole) {
        UnloadEtcFile(etc);
        return nullptr;
    }
    return etc;
}

int UnloadEtcFile(EtcHandle* etc) {
    if (!etc) return ETC_FILENOTFOUND;
    HeldEtc* held = Held(etc);
    for (int i = 0; i < etc->sectionCount; i++) FreeSectionStrings(&etc->sections[i], held);
    free(etc->sections);
    free(held->text);
    free(held);
    return ETC_OK;
}

EtcSection* FindSectionInEtc(EtcHandle* etc, const char* section, int create) {
    if (!etc || !section) return nullptr;
    for (int i = 0; i < etc->sectionCount; i++) {
        EtcSection* sec = &etc->sections[i];
        if (sec->name && strcmp(sec->name, section) == 0) return sec;
    }
    if (!create) return nullptr;
    if (IsReadOnly(etc)) return ETC_READONLY_SECTION;
    return NewSection(etc, section);
}

int GetValueFromEtcSec(EtcSection* sec, const char* key, char* buffer, int length) {
    if (!sec) return ETC_INVALIDOBJ;
    if (sec == ETC_READONLY_SECTION) return ETC_READONLYOBJ;  // as FindSectionInEtc may give
    if (!buffer) return ETC_FILENOTFOUND;
    if (!key) return ETC_KEYNOTFOUND;
    int found = -1;
    for (int i = 0; i < sec->keyCount; i++) {
        if (strcmp(sec->keys[i], key) == 0) {
            found = i;
            break;
        }
    }
    if (length > 0) return found < 0 ? ETC_KEYNOTFOUND : CopyValue(sec->values[found], buffer, length);

    if (IsReadOnly(sec)) return ETC_READONLYOBJ;
    if (found < 0) return AppendKey(sec, key, buffer) ? ETC_OK : ETC_INVALIDOBJ;
    char* value = EtcStrDup(buffer);
    if (!value) return ETC_INVALIDOBJ;
    EtcFreeStr(sec->values[found]);
    sec->values[found] = value;
    return ETC_OK;
}

int GetIntValueFromEtcSec(EtcSection* sec, const char* key, int* value) {
    char buffer[50];
    int rc = GetValueFromEtcSec(sec, key, buffer, sizeof buffer);
    return rc != ETC_OK ? rc : ParseInt(buffer, value);
}

int SetValueToEtcSec(EtcSection* sec, const char* key, const char* value) {
    if (!value) return ETC_FILENOTFOUND;
    return GetValueFromEtcSec(sec, key, const_cast<char*>(value), -1);
}

int GetValueFromEtc(EtcHandle* etc, const char* section, const char* key, char* buffer,
                    int length) {
    if (!etc || !buffer) return ETC_FILENOTFOUND;
    if (length > 0) {
        EtcSection* sec = FindSectionInEtc(etc, section, 0);
        if (!sec) return ETC_SECTIONNOTFOUND;
        return GetValueFromEtcSec(sec, key, buffer, length);
    }
    if (IsReadOnly(etc)) return ETC_READONLYOBJ;
    if (!section) return ETC_INVALIDOBJ;
    EtcSection* sec = FindSectionInEtc(etc, section, 1);
    if (sec == ETC_READONLY_SECTION) return ETC_READONLYOBJ;
    if (!sec) return ETC_INVALIDOBJ;  // out of memory
    return GetValueFromEtcSec(sec, key, buffer, length);
}

int GetIntValueFromEtc(EtcHandle* etc, const char* section, const char* key, int* value) {
    char buffer[50];
    int rc = GetValueFromEtc(etc, section, key, buffer, sizeof buffer);
    return rc != ETC_OK ? rc : ParseInt(buffer, value);
}

int RemoveSectionInEtc(EtcHandle* etc, const char* section) {
    if (!etc) return ETC_INVALIDOBJ;
    if (IsReadOnly(etc)) return ETC_READONLYOBJ;
    EtcSection* sec = FindSectionInEtc(etc, section, 0);
    if (!sec) return ETC_SECTIONNOTFOUND;
    FreeSectionStrings(sec, Held(etc));
    return ETC_OK;
}

int SaveEtcToFile(EtcHandle* etc, const char* path) {
    if (!etc) return ETC_INVALIDOBJ;
    if (!path) return ETC_FILEIOFAILED;
    std::string text;
    for (int i = 0; i < etc->sectionCount; i++) {
        const EtcSection& sec = etc->sections[i];
        if (!sec.name) continue;
        text += '[';
        text += sec.name;
        text += "]\n";
        for (int k = 0; k < sec.keyCount; k++) text += KeyLine(sec.keys[k], sec.values[k]) + '\n';
        text += '\n';
    }
    EtcWriteLock lock(path);
    return lock.Replace(text) == ETC_OK ? ETC_OK : ETC_FILEIOFAILED;
}

// ---- by path ------------------------------------------------------------

int GetValueFromEtcFile(const char* path, const char* section, const char* key, char* buffer,
                        int length) {
    if (!path || !buffer || length <= 0) return ETC_FILENOTFOUND;
    FILE* fp = OpenRegularFile(path, false, nullptr);
    if (!fp) return ETC_FILENOTFOUND;
    LineReader reader(fp);
    std::string text;
    int rc = ETC_OK;
    if (section) {
        rc = ETC_SECTIONNOTFOUND;
        while (reader.Next(&text)) {
            ParsedLine line = ParseLine(text);
            if (line.kind == LineKind::Header && NameEquals(line.name, section)) {
                rc = ETC_OK;
                break;
            }
        }
    }
    if (rc == ETC_OK) {
        rc = ETC_KEYNOTFOUND;
        while (key && reader.Next(&text)) {
            ParsedLine line = ParseLine(text);
            if (line.kind == LineKind::Header) break;
            if (line.kind == LineKind::Key && NameEquals(line.name, key)) {
                rc = CopyValue(std::string(line.value).c_str(), buffer, length);
                break;
            }
        }
    }
    fclose(fp);
    return rc;
}

int GetIntValueFromEtcFile(const char* path, const char* section, const char* key, int* value) {
    char buffer[50];
    int rc = GetValueFromEtcFile(path, section, key, buffer, sizeof buffer);
    return rc != ETC_OK ? rc : ParseInt(buffer, value);
}

int SetValueToEtcFile(const char* path, const char* section, const char* key, const char* value) {
    if (!path || !section || !key || !value) return ETC_INVALIDOBJ;
    EtcWriteLock lock(path);
    if (!lock.locked()) return ETC_TMPFILEFAILED;

    std::string old;
    if (!ReadWholeFile(path, &old)) {
        if (errno != ENOENT) return ETC_FILEIOFAILED;  // never replace a file we could not read
        std::string text = std::string("[") + section + "]\n" + KeyLine(key, value) + "\n";
        return lock.Replace(text);
    }

    std::vector<RawLine> lines = SplitLines(old);
    size_t header = lines.size();
    for (size_t i = 0; i < lines.size(); i++) {
        ParsedLine line = ParseLine(lines[i].text);
        if (line.kind == LineKind::Header && NameEquals(line.name, section)) {
            header = i;
            break;
        }
    }

    std::string text;
    auto emit = [&text](size_t from, size_t to, const std::vector<RawLine>& ls) {
        for (size_t i = from; i < to; i++) {
            text += ls[i].text;
            text += ls[i].end;
        }
    };

    if (header == lines.size()) {
        // No such section: append it after a blank line.
        text = old;
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
        if (!text.empty()) text += '\n';
        text += std::string("[") + section + "]\n" + KeyLine(key, value) + "\n";
        return lock.Replace(text);
    }

    // Inside the section: replace the key's line, or add the key after the
    // section's last key line. Comments and blank lines stay where they are.
    size_t next = header + 1;
    size_t lastKey = header;
    size_t found = lines.size();
    for (; next < lines.size(); next++) {
        ParsedLine line = ParseLine(lines[next].text);
        if (line.kind == LineKind::Header) break;
        if (line.kind != LineKind::Key) continue;
        lastKey = next;
        if (NameEquals(line.name, key)) {
            found = next;
            break;
        }
    }

    if (found != lines.size()) {
        emit(0, found, lines);
        text += KeyLine(key, value);
        text += lines[found].end.empty() ? std::string_view("\n") : lines[found].end;
        emit(found + 1, lines.size(), lines);
    } else {
        emit(0, lastKey + 1, lines);
        if (lines[lastKey].end.empty()) text += '\n';
        text += KeyLine(key, value) + "\n";
        // Keep sections apart when the next header followed at once.
        if (lastKey + 1 == next && next < lines.size()) text += '\n';
        emit(lastKey + 1, lines.size(), lines);
    }
    return lock.Replace(text);
}

int RemoveSectionInEtcFile(const char* path, const char* section) {
    if (!path || !section) return ETC_SECTIONNOTFOUND;
    EtcWriteLock lock(path);
    if (!lock.locked()) return ETC_TMPFILEFAILED;
    std::string old;
    if (!ReadWholeFile(path, &old)) return errno == ENOENT ? ETC_SECTIONNOTFOUND : ETC_FILEIOFAILED;
    std::vector<RawLine> lines = SplitLines(old);
    size_t header = lines.size();
    for (size_t i = 0; i < lines.size(); i++) {
        ParsedLine line = ParseLine(lines[i].text);
        if (line.kind == LineKind::Header && NameEquals(line.name, section)) {
            header = i;
            break;
        }
    }
    if (header == lines.size()) return ETC_SECTIONNOTFOUND;
    size_t next = header + 1;
    while (next < lines.size() && ParseLine(lines[next].text).kind != LineKind::Header) next++;

    std::string text;
    for (size_t i = 0; i < lines.size(); i++) {
        if (i >= header && i < next) continue;
        text += lines[i].text;
        text += lines[i].end;
    }
    return lock.Replace(text);
}

// ---- the main configuration ---------------------------------------------

int GetMgEtcValue(const char* section, const char* key, char* buffer, int length) {
    if (hMgEtc) return GetValueFromEtc(hMgEtc, section, key, buffer, length);
    return GetValueFromEtcFile(ETCFILEPATH, section, key, buffer, length);
}

int GetMgEtcIntValue(const char* section, const char* key, int* value) {
    if (hMgEtc) return GetIntValueFromEtc(hMgEtc, section, key, value);
    return GetIntValueFromEtcFile(ETCFILEPATH, section, key, value);
}

namespace {

// The main configuration's path, and the result of looking up the key that
// marks it as one ("gal_engine" of [system]).
int ProbeMainEtc(std::string* main) {
    *main = std::string(kConfDir) + "1920x1080.cfg";
    char engine[8];
    return GetValueFromEtcFile(main->c_str(), "system", "gal_engine", engine, sizeof engine);
}

// The line (from 1) of the first NUL byte of the file at path, 0 when it
// has none or cannot be read. Lines end as ForEachLine ends them.
int NulByteLine(const char* path) {
    std::string text;
    if (!*path || !ReadWholeFile(path, &text)) return 0;
    const size_t at = text.find('\0');
    if (at == std::string::npos) return 0;
    int line = 1;
    for (size_t i = 0; i < at; i++)
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n')) line++;
    return line;
}

// Start-up: a NUL byte in the file at path is the configuration's fault,
// told with its line; true then.
bool NulByteTold(const char* path) {
    const int line = NulByteLine(path);
    if (line > 0)
        SetStartupCause("configuration file %s: line %d holds a NUL byte, which no configuration text has", path,
                        line);
    return line > 0;
}

}  // namespace

int ChooseEtcFiles(void) {
    std::string main;
    if (ProbeMainEtc(&main) != ETC_OK) return 0;  // the paths stay as they were
    snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", main.c_str());
    snprintf(AUXSETCFILEPATH, sizeof AUXSETCFILEPATH, "%s", (std::string(kConfDir) + "720x576.cfg").c_str());
    return 1;
}

// Loads ETCFILEPATH into hMgEtc unless both handles are loaded; a handle
// already loaded is replaced only by a successful load.
static void LoadMainEtc() {
    if (hMgEtc && hAuxMgEtc) return;
    EtcHandle* fresh = LoadEtcFile(ETCFILEPATH);
    if (!fresh) return;
    UnloadEtcFile(hMgEtc);
    hMgEtc = fresh;
}

int LoadMgEtc(void) {
    LoadMainEtc();
    // The second screen's configuration is read by path as its output is
    // drawn: a NUL there would cut its values as unseen.
    if (hMgEtc) return NulByteTold(AUXSETCFILEPATH) ? 0 : 1;
    if (NulByteTold(ETCFILEPATH)) return 0;
    std::string main;
    const int rc = ProbeMainEtc(&main);
    if (rc != ETC_OK)
        StartupKeyMissing(rc, "system", "gal_engine", main.c_str());
    else
        StartupFileFailed("configuration file", ETCFILEPATH);
    return 0;
}

int ReloadMgEtc(void) {
    ChooseEtcFiles();
    LoadMainEtc();
    return hMgEtc != nullptr;
}

int UnloadMgEtcFiles(void) {
    int rc = 0;
    if (hMgEtc) rc = UnloadEtcFile(hMgEtc);
    if (hAuxMgEtc) rc = UnloadEtcFile(hAuxMgEtc);
    hMgEtc = nullptr;
    hAuxMgEtc = nullptr;
    return rc;
}

void SetLangSwitchState(int flag) { g_LangSwitchState = flag; }
