// libFuzzer target: arbitrary bytes as an input method's table and phrase
// files, opened by the table loader and paged through by the candidate
// lookup, each page into a buffer of exactly its limit.
//
// Input: byte 0 the page's limit in bytes; byte 1 how many letters are
// typed (1 + byte % 10); bytes 2 to 11 the letters ('a' + byte % 26);
// bytes 12 to 15 the table file's size T (little-endian, cut to what
// follows); then T bytes of the ".tab" file, and the rest its ".phr" file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "gui.h"
#include "ime.h"
#include "toolkit/base/startup_cause.h"

// The loader and the lookup alone are built here: the configured list is
// not read, and the device speaks a language with an input method.
int GetMgEtcValue(const char*, const char*, char*, int) { return -1; }
int StartupKeyMissing(int, const char*, const char*, const char*) { return 0; }
int StartupBadValue(const char*, const char*, const char*, const char*) { return 0; }
int IsImeLanguage(void) { return 1; }

namespace {

constexpr size_t kHead = 16;

const std::string& Dir() {
    static const std::string dir = [] {
        char templ[] = "/tmp/ime_fuzz_XXXXXX";
        return std::string(mkdtemp(templ) ? templ : "/tmp");
    }();
    return dir;
}

bool Write(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHead) return 0;
    const int limit = data[0];
    char letters[11] = {};
    const int typed = 1 + data[1] % 10;
    for (int i = 0; i < typed; ++i) letters[i] = static_cast<char>('a' + data[2 + i] % 26);
    size_t tableSize = data[12] | data[13] << 8 | data[14] << 16 | static_cast<size_t>(data[15]) << 24;
    if (tableSize > size - kHead) tableSize = size - kHead;
    const std::string table = Dir() + "/t.tab";
    if (!Write(table, data + kHead, tableSize) ||
        !Write(table + ".phr", data + kHead + tableSize, size - kHead - tableSize) ||
        !Write(table + ".lx", nullptr, 0))
        return 0;
    IMETable* t = OpenIMETable(table.c_str());
    if (!t) return 0;
    g_ImeTables[1] = t;
    g_ImeCurrentTable = t;
    ImeResetLookup();
    // The page buffer is exactly the limit: the sanitizer sees a byte past it.
    std::unique_ptr<char[]> out(new char[limit ? limit : 1]);
    int start = 0;
    for (int page = 0; page < 8 && start >= 0; ++page) {
        const int next = ImeFetchCandidates(letters, out.get(), limit, start);
        start = next > start ? next : -1;
    }
    ImeFetchCandidates(letters, out.get(), limit, 25);  // a group never paged to
    CloseAllIMETables();
    return 0;
}
