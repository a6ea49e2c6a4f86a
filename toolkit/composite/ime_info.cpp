// Input-method tables: the "imeinfo" list of the main configuration, loading
// and closing ".tab" code tables, and the candidate lookup behind the PinYin
// keyboard.
#include "ime.h"

#include <cstdlib>
#include <cstring>

#include "etc_file.h"
#include "gui.h"
#include "platform/host_tools.h"
#include "toolkit/base/startup_cause.h"
#include "toolkit/window/startup_steps.h"

// Reads the configured table names, loads the tables into slots and answers lookups of typed
// letters a page at a time. ReadIMEInfo has to run before a load, because LoadTables builds its
// file names from the path, count and names left in the statics. Slot 0 gets the built-in IntCode
// table and the files go into the slots from 1 up, the first of them becoming the current table. A
// lookup packs the letters into two masked key words, finds the first matching entry and copies
// candidates out in groups of ten. s_Lookup carries that position from call to call, so it is tied
// to the current table.
IMETable* g_ImeTables[IME_MAX_TABLES];
IMETable* g_ImeCurrentTable;

namespace {

char s_TabPath[1024];
int s_TabCount;
// Names read so far, which can be fewer than s_TabCount when the list breaks off part way.
// GetIMETableName and LoadTables use it as their bound.
int s_NamesRead;
char s_TabNames[IME_MAX_NAMED][256];

int s_CurrentSlot;  // the slot number lookups use
int s_TableCount;   // slots counted as loaded

// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters: 01 02 00 00 gives 0x0201, or 513. The bytes are widened to unsigned first so that the
// shift by 24 cannot run into a sign bit.
int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int32_t ImeTableMaxDupSel(const IMETable* t) { return ReadInt32(t->header + IME_HDR_MAXDUPSEL); }
int32_t ImeTableEntryCount(const IMETable* t) { return ReadInt32(t->header + IME_HDR_ENTRY_COUNT); }
int32_t ImeTablePhraseCount(const IMETable* t) { return ReadInt32(t->header + IME_HDR_PHRASE_COUNT); }
unsigned ImeTableKeyIndex(const IMETable* t, int key) {
    // Key 63's entry is followed by the phrase count, whose low bytes end its bucket.
    const uint8_t* p = t->header + IME_HDR_KEYINDEX + 2 * key;
    return static_cast<unsigned>(p[0] | p[1] << 8);
}

// ---- the configured list ----------------------------------------------------

int ReadIMEInfo(void) {
    // Cleared before anything can fail, so that names from an earlier read are out of reach if
    // this one stops early.
    s_NamesRead = 0;
    if (const int rc = GetMgEtcValue("imeinfo", "imetabpath", s_TabPath, sizeof s_TabPath); rc != ETC_OK) {
        printf("IME: Get imetab file path error!\n");
        return StartupKeyMissing(rc, "imeinfo", "imetabpath");
    }
    char number[32];
    if (const int rc = GetMgEtcValue("imeinfo", "imenumber", number, sizeof number); rc != ETC_OK) {
        printf("IME: Get imetab imenumber error!\n");
        return StartupKeyMissing(rc, "imeinfo", "imenumber");
    }
    s_TabCount = atoi(number);
    // A count of zero, below zero or without digits (atoi gives 0) is a valid empty list, not an
    // error.
    if (s_TabCount <= 0) return 1;
    for (int i = 0;; ++i) {
        // Tested before the name is read, so a count that is too large still stores IME_MAX_NAMED
        // names, stays inside s_TabNames and then reports the bad value.
        if (i >= IME_MAX_NAMED) {
            printf("IME: imenumber error, imenumber > %d!\n", IME_MAX_NAMED);
            return StartupBadValue("imeinfo", "imenumber", number);
        }
        char key[16];
        snprintf(key, sizeof key, "ime%d", i);
        if (const int rc = GetMgEtcValue("imeinfo", key, s_TabNames[i], sizeof s_TabNames[i]); rc != ETC_OK) {
            printf("IME: Get imetab imeitem error!\n");
            return StartupKeyMissing(rc, "imeinfo", key);
        }
        s_NamesRead = i + 1;
        if (i + 1 >= s_TabCount) return 1;
    }
}

const char* GetIMETablePath(void) { return s_TabPath; }
int GetIMETableCount(void) { return s_TabCount; }
const char* GetIMETableName(int i) { return i >= 0 && i < s_NamesRead ? s_TabNames[i] : nullptr; }

// ---- tables ------------------------------------------------------------------

IMETable* CreateIntCodeTable(void) {
    // The zeroed block leaves the entry count at 0 and the entries and files null, so
    // ImeFetchCandidates answers -1 for this table. What it does carry is the key map for
    // hexadecimal digits: '7' maps to 7 and 'c' to 12.
    auto* t = static_cast<IMETable*>(calloc(1, sizeof(IMETable)));
    if (!t) return nullptr;
    memcpy(t->header, "CCEGB", 6);
    memcpy(t->header + 6, "IntCode", 8);
    for (int c = '0'; c <= '9'; ++c) t->header[IME_HDR_KEYMAP + c] = static_cast<uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) t->header[IME_HDR_KEYMAP + c] = static_cast<uint8_t>(c - 'a' + 10);
    memcpy(t->header + IME_HDR_KEYNAMES, "0123456789ABCDEF", 16);
    return t;
}

IMETable* OpenIMETable(const char* path) {
    if (!path) return nullptr;
    auto* t = static_cast<IMETable*>(calloc(1, sizeof(IMETable)));
    if (!t) return nullptr;
    FILE* f = OpenRegularFile(path, false, nullptr);
    // Undoes whatever has been built so far; entries may still be null. It does not close the
    // phrase and association files, so a caller that has opened those must close them itself.
    auto fail = [&]() -> IMETable* {
        if (f) fclose(f);
        free(t->entries);
        free(t);
        return nullptr;
    };
    if (!f || fread(t->header, 1, IME_HEADER_SIZE, f) != IME_HEADER_SIZE) return fail();
    if (strcmp(reinterpret_cast<const char*>(t->header), "CCEGB") != 0) return fail();
    const int32_t n = ImeTableEntryCount(t);
    // The upper limit is 65535 * 16 = 1048560 entries. It stops a damaged header from asking for a
    // huge allocation, and a negative count from turning into one when cast to size_t.
    if (n < 0 || n > 0xFFFF * 16) return fail();
    if (n > 0) {
        t->entries = static_cast<ImeTableEntry*>(malloc(sizeof(ImeTableEntry) * static_cast<size_t>(n)));
        if (!t->entries) return fail();
        uint8_t block[1024];
        size_t want = sizeof(ImeTableEntry) * static_cast<size_t>(n), got = 0;
        while (got < want) {
            const size_t step = want - got < sizeof block ? want - got : sizeof block;
            // A file shorter than its header promises is refused as a whole; no partly filled
            // table is returned.
            if (fread(block, 1, step, f) != step) return fail();
            memcpy(reinterpret_cast<uint8_t*>(t->entries) + got, block, step);
            got += step;
        }
        for (int32_t i = 0; i < n; ++i) {  // the file is little-endian
            // Decodes in place: each field is built from its own bytes before it is overwritten,
            // so no second buffer is needed. Code bytes A1 B0 become 0xB0A1. This relies on the
            // keys lying at offsets 0 and 4 and the code at 8.
            auto* raw = reinterpret_cast<uint8_t*>(t->entries + i);
            t->entries[i].key1 = static_cast<uint32_t>(ReadInt32(raw));
            t->entries[i].key2 = static_cast<uint32_t>(ReadInt32(raw + 4));
            t->entries[i].code = static_cast<uint16_t>(raw[8] | raw[9] << 8);
        }
    }
    fclose(f);
    // Cleared after closing so that a later fail() does not close the file twice.
    f = nullptr;
    if (ImeTablePhraseCount(t) >= 1) {
        const size_t len = strlen(path);
        // Five more bytes hold the longer suffix, ".phr", and the terminator. The suffix follows
        // the full path, so "py.tab" leads to "py.tab.phr" and "py.tab.lx".
        char* name = static_cast<char*>(malloc(len + 5));
        if (!name) return fail();
        snprintf(name, len + 5, "%s.phr", path);
        // Stays open for as long as the table lives, because ImeReadPhrase reads phrases from it
        // during lookups; FreeTable closes it.
        t->phraseFile = OpenRegularFile(name, false, nullptr);
        snprintf(name, len + 5, "%s.lx", path);
        t->assocFile = OpenRegularFile(name, false, nullptr);
        free(name);
        if (!t->phraseFile || !t->assocFile) {
            printf("Load Phrase/Assoc File error!\n");
            if (t->phraseFile) fclose(t->phraseFile);
            if (t->assocFile) fclose(t->assocFile);
            return fail();
        }
    }
    return t;
}

namespace {

void FreeTable(IMETable* t) {
    if (!t) return;
    if (t->phraseFile) fclose(t->phraseFile);
    if (t->assocFile) fclose(t->assocFile);
    free(t->entries);
    free(t);
}

}  // namespace

bool CheckIMETableFile(const char* path, const char** why) {
    const char* ignored = nullptr;
    // Redirects a null why to a local, so the code below can write a reason without testing for it
    // again.
    if (!why) why = &ignored;
    FILE* f = path ? OpenRegularFile(path, false, why) : nullptr;  // the system's words for a file not there
    if (!f) return false;
    fclose(f);
    // Being able to open the file proves little, so the table is loaded completely, companion
    // files included, and then thrown away. No slot is touched.
    IMETable* t = OpenIMETable(path);
    if (!t) {
        *why = "not a whole table, or its .phr or .lx file cannot be read";
        return false;
    }
    FreeTable(t);
    return true;
}

void CloseIMETable(int slot) {
    if (slot < 0 || slot >= IME_MAX_TABLES) return;
    IMETable* t = g_ImeTables[slot];
    FreeTable(t);
    // Compares the address without following it. A lookup then finds no current table and returns
    // -1 instead of reading freed entries.
    if (g_ImeCurrentTable == t) g_ImeCurrentTable = nullptr;
    g_ImeTables[slot] = nullptr;
    if (slot == s_CurrentSlot) s_CurrentSlot = 0;
}

void CloseAllIMETables(void) {
    for (int i = 0; i < IME_MAX_TABLES; ++i) CloseIMETable(i);
    s_TableCount = 0;
    g_ImeCurrentTable = nullptr;
    // The remembered entry indexes and candidate texts belong to the closed tables and must not
    // answer for the next ones.
    ImeResetLookup();
}

namespace {

void CloseCounted() {
    for (int i = 0; i < s_TableCount; ++i) CloseIMETable(i);
    s_TableCount = 0;
}

// Returns 1 when the tables are loaded, or when askLanguage is set and the language needs none,
// and 0 on failure. Slot 0 is rebuilt in either case.
int LoadTables(bool askLanguage) {
    s_CurrentSlot = 1;
    CloseIMETable(0);  // a second load must not leak the first one's tables
    g_ImeTables[0] = CreateIntCodeTable();
    if (!g_ImeTables[0]) return 0;
    s_TableCount = 1;
    if (askLanguage && !IsImeLanguage()) {
        g_ImeCurrentTable = g_ImeTables[1];
        return 1;
    }
    int n = s_TabCount < IME_MAX_TABLES ? s_TabCount : IME_MAX_TABLES;
    if (n > s_NamesRead) n = s_NamesRead;
    if (n <= 0) {
        CloseCounted();
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        printf("IME: Loading Input Method %d: %s\n", i, s_TabNames[i]);
        // The five extra bytes are ".tab" and the terminator: "/ime/" and "py" need 5 + 2 + 5 =
        // 12. Nothing is put between path and name, so the configured path must bring its own
        // closing separator.
        const size_t len = strlen(s_TabPath) + strlen(s_TabNames[i]) + 5;
        char* path = static_cast<char*>(malloc(len));
        if (!path) {
            CloseCounted();
            return 0;
        }
        snprintf(path, len, "%s%s.tab", s_TabPath, s_TabNames[i]);
        // Frees what an earlier load left in this slot, since the pointer is about to be
        // overwritten.
        CloseIMETable(1 + i);
        g_ImeTables[1 + i] = OpenIMETable(path);
        free(path);
        if (!g_ImeTables[1 + i]) {
            CloseCounted();
            return 0;
        }
    }
    s_TableCount += n;
    g_ImeCurrentTable = g_ImeTables[1];
    ImeResetLookup();
    return 1;
}

}  // namespace

int LoadIMETables(void*) { return LoadTables(true); }
int LoadNamedIMETables(void) { return LoadTables(false); }

// ---- lookup --------------------------------------------------------------------

namespace {

constexpr int kGroup = 10;          // candidates shown per group
constexpr int kMaxKeys = 10;        // keys an entry holds
constexpr int kMaxGroupBytes = 57;  // text a group may gather

// Indexed by the number of keys to compare. A key takes six bits and the first sits in bits 24 to
// 29, so two keys give 0x3FFC0000, bits 18 to 29.
constexpr uint32_t kMask1[6] = {0, 0x3F000000, 0x3FFC0000, 0x3FFFF000, 0x3FFFFFC0, 0x3FFFFFFF};

uint32_t Mask1(int len) { return kMask1[len < 5 ? len : 5]; }
// Keys six to ten live in the second word: for seven keys Mask1 is full and Mask2 covers two keys,
// while up to five keys leave the second word out of the comparison.
uint32_t Mask2(int len) { return len <= 5 ? 0 : kMask1[len - 5 < 5 ? len - 5 : 5]; }

struct Lookup {
    char input[IME_MAX_INPUT + 1];
    int length = -1;  // -1: no input remembered
    uint8_t keys[IME_MAX_INPUT];
    uint32_t k1, k2;
    int first, end;
    // Where the search for each length began, with the input it was made for.
    int firstAt[IME_MAX_INPUT + 2];
    char firstFor[IME_MAX_INPUT + 2][IME_MAX_INPUT + 1];
    // Equals length once a group has yielded an entry and is 0 before that, so matched < length
    // means that nothing was found.
    int matched;
    int group = -1;
    char slots[IME_CANDIDATE_SLOTS][IME_CANDIDATE_TEXT];
};

Lookup s_Lookup;

// Leaves "error" in out unless the whole phrase is read; out must hold IME_CANDIDATE_TEXT bytes.
// The file has four bytes, then a table of 4-byte offsets, then the text. Phrase 3 reads its own
// and the following offset at byte 16; with 1000 phrases and offsets 20 and 26, its text is the 6
// bytes at 4 + 4000 + 20 = 4024.
void ImeReadPhrase(const IMETable* t, unsigned number, char* out) {
    strcpy(out, "error");
    if (!t->phraseFile) return;
    const long p = ImeTablePhraseCount(t);
    uint8_t raw[8];
    if (fseek(t->phraseFile, 4 + 4L * number, SEEK_SET) != 0 || fread(raw, 1, 8, t->phraseFile) != 8) return;
    // A damaged file's offsets may lie anywhere in 32 bits: their difference
    // is taken in 64, where it cannot overflow.
    const int64_t from = ReadInt32(raw), to = ReadInt32(raw + 4);
    const int64_t len = to - from;
    if (len < 1 || len > IME_CANDIDATE_TEXT - 1 || from < 0) return;
    if (fseek(t->phraseFile, 4 + 4 * p + static_cast<long>(from), SEEK_SET) != 0) return;
    char text[IME_CANDIDATE_TEXT];
    if (fread(text, 1, static_cast<size_t>(len), t->phraseFile) != static_cast<size_t>(len)) return;
    text[len] = '\0';
    memcpy(out, text, static_cast<size_t>(len) + 1);
}

bool EntryMatches(const ImeTableEntry& e, int len) {
    return (e.key1 & Mask1(len)) == s_Lookup.k1 && (e.key2 & Mask2(len)) == s_Lookup.k2;
}

void ImeFillGroup(const IMETable* t, int from) {
    Lookup& s = s_Lookup;
    int maxDup = ImeTableMaxDupSel(t);
    if (maxDup > IME_CANDIDATE_SLOTS) maxDup = IME_CANDIDATE_SLOTS;
    int taken = 0, bytes = 0;
    for (int e = from; e >= 0 && e < s.end && taken < maxDup && bytes <= kMaxGroupBytes; ++e) {
        if (!EntryMatches(t->entries[e], s.length)) break;
        const uint16_t code = t->entries[e].code;
        char* slot = s.slots[taken];
        // Codes from 0xA1A1 up are the character itself, stored low byte first: 0xB0A1 gives bytes
        // A1 B0. Smaller codes are phrase numbers.
        if (code >= 0xA1A1) {
            slot[0] = static_cast<char>(code & 0xFF);
            slot[1] = static_cast<char>(code >> 8);
            slot[2] = '\0';
        } else {
            ImeReadPhrase(t, code, slot);
        }
        bytes += static_cast<int>(strlen(slot));
        ++taken;
    }
    // The blank slots matter: an empty one is how ImeFetchCandidates recognises the end of the
    // candidates.
    for (int i = taken; i < IME_CANDIDATE_SLOTS; ++i) s.slots[i][0] = '\0';
    if (taken) s.matched = s.length;
}

// The first entry at or after the masked keys, within the first key's bucket.
void ImeSearchFirst(const IMETable* t) {
    Lookup& s = s_Lookup;
    const int len = s.length;
    const int n = ImeTableEntryCount(t);
    const int key0 = s.keys[0] & 63;
    int begin = static_cast<int>(ImeTableKeyIndex(t, key0));
    int end = key0 < 63 ? static_cast<int>(ImeTableKeyIndex(t, key0 + 1)) : ImeTablePhraseCount(t) & 0xFFFF;
    // Keeps the scan inside the allocated entries even when the index in the file points beyond
    // them.
    if (end > n) end = n;
    // The search for one key less left where its matches begin; that holds
    // only for the same leading letters, so any other input starts afresh.
    if (len >= 2 && strncmp(s.firstFor[len], s.input, static_cast<size_t>(len - 1)) == 0 &&
        s.firstFor[len][len - 1] == '\0' && s.firstAt[len] >= begin)
        begin = s.firstAt[len];
    int e = begin;
    for (; e < end; ++e) {
        const uint32_t c1 = t->entries[e].key1 & Mask1(len), c2 = t->entries[e].key2 & Mask2(len);
        // Stops at the first entry not below the wanted keys, comparing the first word and then
        // the second, which requires entries sorted in that order. The entry need not match;
        // ImeFillGroup checks that.
        if (s.k1 < c1 || (s.k1 == c1 && s.k2 <= c2)) break;
    }
    // Filed under the next length: "ni" is stored at index 3, where a following "nih" looks, since
    // its matches cannot start before those of "ni".
    s.firstAt[len + 1] = e;
    memcpy(s.firstFor[len + 1], s.input, static_cast<size_t>(len));
    s.firstFor[len + 1][len] = '\0';
    s.first = e;
    s.end = end;
}

void StartLookup(const IMETable* t, const char* letters, int len) {
    Lookup& s = s_Lookup;
    memcpy(s.input, letters, static_cast<size_t>(len));
    s.input[len] = '\0';
    s.length = len;
    s.group = 0;
    s.matched = 0;
    for (auto& slot : s.slots) slot[0] = '\0';
    memset(s.keys, 0, sizeof s.keys);
    // The two masks keep the index within 128 map entries and the key within six bits, whatever
    // byte was typed.
    for (int i = 0; i < len; ++i) s.keys[i] = t->header[IME_HDR_KEYMAP + (static_cast<uint8_t>(letters[i]) & 0x7F)] & 63;
    uint32_t keys[kMaxKeys] = {};
    for (int i = 0; i < kMaxKeys && i < len; ++i) keys[i] = s.keys[i];
    // Keys 1 and 2 pack to 1 << 24 | 2 << 18 = 0x01080000, the layout the masks expect.
    s.k1 = keys[0] << 24 | keys[1] << 18 | keys[2] << 12 | keys[3] << 6 | keys[4];
    s.k2 = keys[5] << 24 | keys[6] << 18 | keys[7] << 12 | keys[8] << 6 | keys[9];
    s.k1 &= Mask1(len);
    s.k2 &= Mask2(len);
    ImeSearchFirst(t);
    ImeFillGroup(t, s.first);
}

}  // namespace

void ImeResetLookup(void) {
    s_Lookup.length = -1;
    s_Lookup.group = -1;
}

// Writes candidates from number start on, each followed by a space, and returns the number of the
// first that did not fit, or -1 when the candidates ran out or none matched. With -1, out may
// still hold a last page. With a limit of 32, two-byte candidates cost 3 each: ten make 30, the
// eleventh would make 33, so a start of 0 returns 10.
int ImeFetchCandidates(const char* letters, char* out, int limit, int start) {
    if (out && limit > 0) out[0] = '\0';
    const IMETable* t = g_ImeCurrentTable;
    if (!letters || !out || start < 0 || !t || !t->entries) return -1;
    const size_t slen = strlen(letters);
    // No entry holds more than ten keys, so a longer input matches nothing.
    if (slen == 0 || slen > kMaxKeys) return -1;
    const int len = static_cast<int>(slen);
    Lookup& s = s_Lookup;
    const bool same = s.length == len && memcmp(s.input, letters, slen) == 0;
    // The same letters within the same group reuse the slots already filled. Otherwise the lookup
    // restarts at group 0 and the loop below moves to the wanted group.
    if (!same || start / kGroup != s.group) {
        StartLookup(t, letters, len);
        if (s.matched < len) return -1;
    }
    int total = 0;
    size_t used = 0;
    for (;;) {
        const int group = start / kGroup;
        if (group != s.group) {
            s.group = group;
            ImeFillGroup(t, s.first + kGroup * group);
        }
        if (s.matched < len) return -1;
        const char* cand = s.slots[start % kGroup];
        const size_t clen = strlen(cand);
        // The candidate, its space and the string's end must all fit in
        // limit bytes: a page that fills them exactly would end past them.
        total += static_cast<int>(clen) + 1;
        if (total >= limit) return start;
        if (clen == 0) return -1;
        memcpy(out + used, cand, clen);
        out[used + clen] = ' ';
        used += clen + 1;
        out[used] = '\0';
        ++start;
    }
}

int ImeFetchAssociation(const char*, char* out, int limit, int) {
    // Forgets the lookup so that the next candidate request searches afresh; there are no
    // associations to offer, hence the empty text and -1.
    ImeResetLookup();
    if (out && limit > 0) out[0] = '\0';
    return -1;
}

namespace {

int PinYinCandidates(const char* letters, char* out, int limit, int start, int) {
    if (start < 0) return -1;
    return ImeFetchCandidates(letters, out, limit, start);
}

int PinYinAssociation(const char* letters, char* out, int limit, int start, int) {
    return ImeFetchAssociation(letters, out, limit, start);
}

}  // namespace

ImeEngine g_PinYinEngine = {100, "pinyin", PinYinCandidates, PinYinAssociation, LoadIMETables};
ImeEngine g_EnglishEngine = {100, "mgpti", nullptr, nullptr, nullptr};
