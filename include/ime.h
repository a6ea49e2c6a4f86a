// Table-driven input methods: the code tables named in the configuration's
// "imeinfo" section (".tab" files with their ".phr" phrase and ".lx"
// association companions) and the candidate lookup of the PinYin keyboard.
#pragma once

#include <cstdint>
#include <cstdio>

#define IME_MAX_TABLES 10          // slots of g_ImeTables; slot 0 is "IntCode"
#define IME_MAX_NAMED 5            // tables the configuration may name
#define IME_HEADER_SIZE 404        // bytes of a table file before its entries
#define IME_CANDIDATE_SLOTS 16
#define IME_CANDIDATE_TEXT 20      // 19 bytes of text and a zero
#define IME_MAX_INPUT 32           // key values kept of one input

// Offsets of the header fields that the engine reads.
#define IME_HDR_MAXDUPSEL 72
#define IME_HDR_ENTRY_COUNT 76
#define IME_HDR_KEYMAP 80
#define IME_HDR_KEYNAMES 208
#define IME_HDR_KEYINDEX 272
#define IME_HDR_PHRASE_COUNT 400

// One entry of a table: up to ten keys of six bits, five to a word (the first
// key in bits 24 to 29), and a two-byte character (0xA1A1 and above, first
// byte low) or a phrase number.
struct ImeTableEntry {
    uint32_t key1;
    uint32_t key2;
    uint16_t code;
    uint16_t unused;
};
static_assert(sizeof(ImeTableEntry) == 12, "table files hold 12-byte entries");

struct IMETable {
    uint8_t header[IME_HEADER_SIZE];  // as read from the file
    FILE* phraseFile;                 // null when the table has no phrases
    FILE* assocFile;
    ImeTableEntry* entries;
};

// The header fields, read little-endian whatever the host order.
int32_t ImeTableMaxDupSel(const IMETable* table);
int32_t ImeTableEntryCount(const IMETable* table);
int32_t ImeTablePhraseCount(const IMETable* table);
unsigned ImeTableKeyIndex(const IMETable* table, int key);  // key 0 to 63

// The fetch operations of an engine: (letters, candidate string out, limit
// in bytes, start index, caps state) -> the start of the next page, or -1.
typedef int (*ImeFetchProc)(const char* letters, char* out, int limit, int start, int caps);
typedef int (*ImeLoadProc)(void* unused);

struct ImeEngine {
    int32_t magic;  // 100
    char name[36];
    ImeFetchProc candidates;
    ImeFetchProc association;
    ImeLoadProc load;
};

extern IMETable* g_ImeTables[IME_MAX_TABLES];
extern IMETable* g_ImeCurrentTable;  // the table lookups use; null before a load
extern ImeEngine g_PinYinEngine;     // "pinyin", with all three operations
extern ImeEngine g_EnglishEngine;    // "mgpti", with none

// Start-up: reads "imeinfo"; 1, or 0 after printing why.
int ReadIMEInfo(void);
// The directory prefix, count and names that ReadIMEInfo read.
const char* GetIMETablePath(void);
int GetIMETableCount(void);
const char* GetIMETableName(int i);  // null past the names read

// Loads the named tables into slots 1 onward (slot 0 gets "IntCode"); 1 when
// every table loaded or the device language has no input method, else 0.
int LoadIMETables(void* unused);
// The same without asking the device language (the PinYin keyboard's tests).
int LoadNamedIMETables(void);
// One table from its ".tab" path (companions: path + ".phr", path + ".lx").
IMETable* OpenIMETable(const char* path);
// Whether OpenIMETable would open path: true, or false with why in words.
bool CheckIMETableFile(const char* path, const char** why);
IMETable* CreateIntCodeTable(void);
void CloseIMETable(int slot);
void CloseAllIMETables(void);

// Writes the candidates of the letters from index start on, each followed by
// one space, while they fit in limit bytes; the index of the first candidate
// not written, or -1 when the candidates ended or nothing matches. out holds
// limit + 1 bytes (the text and its terminator).
int ImeFetchCandidates(const char* letters, char* out, int limit, int start);
// Associations are never looked up: an empty string and -1.
int ImeFetchAssociation(const char* letters, char* out, int limit, int start);
// Forgets the last input, so that the next fetch searches again.
void ImeResetLookup(void);
