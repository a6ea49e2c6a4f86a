// System fonts and the maps between the device's language codes and the
// toolkit's language ids.
//
// A language change builds the new set of system fonts first and swaps it
// into g_SysLogFont; the fonts it replaces are retired, not destroyed, since
// DCs and controls may still hold them, and are destroyed by TermGDIFonts
// when nothing draws any more.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app_services.h"
#include "charset.h"
#include "etc_file.h"
#include "font.h"
#include "font_internal.h"
#include "text.h"
#include "text_internal.h"
#include "toolkit/base/startup_cause.h"

// Builds the system fonts from the configuration and the current language, and answers charset and
// size queries from them. LoadSystemFonts has BuildSystemFonts create a whole set aside, then
// publishes it under TextOutMutex and retires the fonts it replaces. The queries take no lock:
// they load one entry atomically and have to cope with null. LoadLanguageFonts fills a separate
// table with a font for each enabled language, and TermSystemFonts destroys the fonts of both.
LogFont* langbox_font[NR_LANGUAGE_IDS];

namespace {

// Code of each language id; 0 where the id has no code of its own.
constexpr int kLanguageCodes[38] = {
    0,  2,  20, 21, 25, 32, 33, 34, 39, 59, 41, 42, 52, 53, 54, 50, 28, 4,  16,
    46, 38, 51, 5,  3,  10, 45, 8,  22, 40, 29, 37, 48, 0,  0,  0,  0,  0,  31,
};

struct Face {
    const char* family;
    const char* charset;
};

// The face looked for among the configured fonts. The cases are language ids, not device codes: id
// 1 has code 2.
Face PreferredFace(int id) {
    switch (id) {
        case 1: return {"msyh", "GB2312-0"};
        case 17: return {"fixed", "JISX0208-1"};
        case 22: return {"fixed", "EUC-KR"};
        case 23: return {"fixed", "BIG5"};
        case 24: return {"ANGSAB", "UTF-8"};
        case 26: return {"newcentn", "UTF-8"};
        default: return {"arial", "UTF-8"};
    }
}

// Takes device codes: 3, 4 and 5 are the ids 23, 17 and 22. For these, font 0 gets a Latin face
// and LoadLanguageFonts picks a bitmap font.
bool SingleByteFirstCode(int code) { return code == 3 || code == 4 || code == 5; }

bool IsMultibyteCharset(const char* name) {
    const CharsetOps* cs = FindCharsetOpsByAlias(name);
    return cs && CharsetIsMultibyte(cs);
}

// The system fonts' size where the configuration names none.
constexpr int kBodySize = 18;

// The fonts made from "systemfont" and "extrafontsize", in use or retired.
std::vector<LogFont*> g_SystemTable;
// Grows with each change of language and is emptied only by TermSystemFonts.
std::vector<LogFont*> g_Retired;

// The release store pairs with the acquire load in Entry: a thread that sees the new pointer also
// sees the font it points to filled in.
void Publish(int i, LogFont* font) { __atomic_store_n(&g_SysLogFont[i], font, __ATOMIC_RELEASE); }
LogFont* Entry(int i) { return __atomic_load_n(&g_SysLogFont[i], __ATOMIC_ACQUIRE); }

void DestroyAll(std::vector<LogFont*>& fonts) {
    for (LogFont* f : fonts) DestroyLogFont(f);
    fonts.clear();
}

// Leaves value untouched on failure, so a caller can preset a default. Base 0 also takes
// hexadecimal and octal, so "010" is 8, and text after the number is ignored.
bool ReadInt(const char* section, const char* key, int* value) {
    char buf[32];
    if (GetMgEtcValue(section, key, buf, sizeof buf) != 0) return false;
    char* end = nullptr;
    long v = std::strtol(buf, &end, 0);
    if (end == buf) return false;
    *value = int(v);
    return true;
}

// ReadInt of a key the fonts cannot do without: a failure is recorded as
// the cause of a failed start.
bool RequireInt(const char* section, const char* key, int* value) {
    if (ReadInt(section, key, value)) return true;
    char buf[32] = "";
    // Read again to tell the two failures apart: a nonzero result means the key could not be read,
    // zero that its text is not a number.
    const int rc = GetMgEtcValue(section, key, buf, sizeof buf);
    return rc != 0 ? StartupKeyMissing(rc, section, key) : StartupBadValue(section, key, buf);
}

struct NameFields {
    char type[LEN_FONT_NAME + 1], family[LEN_FONT_NAME + 1], style[LEN_FONT_NAME + 1],
        charset[LEN_FONT_NAME + 1];
};

// The style must have at least six letters, because Create reads style[0] to style[5].
bool ParseName(const char* name, NameFields* f) {
    return GetFontTypeFromFontName(name, f->type) && GetFontFamilyFromFontName(name, f->family) &&
           GetFontStyleFromFontName(name, f->style) && GetCharsetFromFontName(name, 0, f->charset) &&
           std::strlen(f->style) >= 6;
}

LogFont* Create(const char* type, const char* family, const char* charset, const char* style, int size) {
    return CreateLogFont(type, family, charset, style[0], style[1], style[2], style[3], style[4], style[5], size, 0);
}

// Builds a new set into entries and table; false after printing why.
bool BuildSystemFonts(LogFont* entries[NR_SYSLOGFONTS], std::vector<LogFont*>& table) {
    const int code = VoutCfgLanguage();
    const int id = LanguageCodeToId(code);
    const Face pref = PreferredFace(id);
    int font_number = 0, extra_number = 0;
    if (!RequireInt("systemfont", "font_number", &font_number)) return false;
    if (!ReadInt("extrafontsize", "extra_number", &extra_number)) extra_number = 0;
    if (font_number <= 0) {
        SetStartupCause("configuration file %s: \"font_number\" of [systemfont] is %d", ETCFILEPATH, font_number);
        return false;
    }
    if (font_number + extra_number > NR_SYSLOGFONTS) {
        font_number = 18;
        extra_number = 0;
    }
    // The body size the screen's configuration names for its own area (the
    // small output draws smaller text than the big one); 18 without it.
    int body_size = kBodySize;
    // Without the key the size stays 18, but a key that is present must hold a number from
    // FONT_MIN_SIZE to FONT_MAX_SIZE, or the build fails. No font exists yet, so a plain return is
    // enough here; later failures go through fail().
    if (char text[32]; GetMgEtcValue("systemfont", "font_size", text, sizeof text) == 0 &&
                       (!ReadInt("systemfont", "font_size", &body_size) || body_size < FONT_MIN_SIZE ||
                        body_size > FONT_MAX_SIZE)) {
        StartupBadValue("systemfont", "font_size", text);
        std::fprintf(stderr, "GDI: Invalid system font size: %s.\n", text);
        return false;
    }
    LogFont* const old0 = Entry(0);
    // Entry 0 may already show a font of this unfinished set, so the old value is put back before
    // the fonts are destroyed; the other way round, a reader could pick up a destroyed font.
    auto fail = [&]() {
        std::fprintf(stderr, "GDI: Error in creating system logical fonts!\n");
        SetStartupCause("the system logical fonts of [systemfont] cannot be created");
        if (Entry(0) != old0) Publish(0, old0);
        DestroyAll(table);
        return false;
    };
    int chosen = -1;
    char name[LEN_DEVFONT_NAME + 1];
    NameFields f{};
    for (int i = 0; i < font_number; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "font%d", i);
        if (const int rc = GetMgEtcValue("systemfont", key, name, sizeof name); rc != 0) {
            StartupKeyMissing(rc, "systemfont", key);
            return fail();
        }
        if (!ParseName(name, &f)) {
            std::fprintf(stderr, "GDI: Invalid system logical font name: %s.\n", name);
            return fail();
        }
        // Tests the face as configured, before the one of font 0 is replaced below. If font 0 is
        // skipped here, the check after the loop fails the build.
        if (!IsFontEnabled(f.family, f.charset, true, g_LanguageMask)) continue;
        // Font 0 keeps only type and style from its configured name. It takes the preferred face,
        // unless that is multibyte or the code is 3, 4 or 5: then it becomes arial in ISO8859-1.
        // Language id 1, for example, prefers GB2312-0, which is multibyte, so its font 0 is
        // Latin.
        if (i == 0) {
            if (!SingleByteFirstCode(code)) {
                std::snprintf(f.family, sizeof f.family, "%s", pref.family);
                std::snprintf(f.charset, sizeof f.charset, "%s", pref.charset);
            }
            if (SingleByteFirstCode(code) || IsMultibyteCharset(pref.charset)) {
                std::snprintf(f.family, sizeof f.family, "arial");
                std::snprintf(f.charset, sizeof f.charset, "ISO8859-1");
            }
            if (IsMultibyteCharset(f.charset)) {
                std::fprintf(stderr, "GDI: First system font should be a single-byte charset. font_name: %s\n",
                             name);
                return fail();
            }
        } else if (std::strcmp(f.charset, pref.charset) != 0 || std::strcmp(f.family, pref.family) != 0) {
            continue;
        }
        LogFont* font = Create(f.type, f.family, f.charset, f.style, body_size);
        if (!font) {
            std::fprintf(stderr, "GDI: Error when creating system logical font.\n");
            return fail();
        }
        table.push_back(font);
        if (i == 0) {
            entries[0] = font;
            // Later fonts fall back to system font 0.
            if (!old0) Publish(0, font);
        } else {
            // The first match ends the search, so later names are not even parsed. With font 0
            // made, the table now holds two fonts and chosen is 1.
            chosen = int(table.size()) - 1;
            break;
        }
    }
    if (table.empty() || !entries[0]) return fail();  // font 0 was not enabled
    if (chosen < 0) {
        std::printf("Find font id failed,set font0 default!\n");
        chosen = 0;
    }
    LogFont* sys = table[size_t(chosen)];
    // Entry 0 is overwritten as well. The font made for it stays in the table, which keeps it
    // owned and destroyed with the rest of the set. Entries not filled here or by the extra sizes
    // below stay null.
    for (int i = 0; i <= 6; ++i) entries[i] = sys;
    if (extra_number <= 0) {
        std::printf("Can't find extra seciton,use default extra logical font!\n");
        return true;
    }
    // The chosen entry's style letters, read again from its name.
    int chosen_key = 0;
    // An index into table is not the number in the configuration, since skipped entries leave no
    // trace: if font4 is the first match, chosen is 1 but chosen_key has to become 4.
    if (chosen > 0) {
        // The chosen font is the first entry above 0 with the preferred face.
        for (int i = 1; i < font_number; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "font%d", i);
            NameFields g{};
            if (GetMgEtcValue("systemfont", key, name, sizeof name) == 0 && ParseName(name, &g) &&
                std::strcmp(g.family, sys->family) == 0 && std::strcmp(g.charset, sys->charset) == 0) {
                chosen_key = i;
                break;
            }
        }
    }
    char key[16];
    std::snprintf(key, sizeof key, "font%d", chosen_key);
    if (GetMgEtcValue("systemfont", key, name, sizeof name) != 0 || !ParseName(name, &f)) {
        std::fprintf(stderr, "GDI: Invalid system logical font name: %s.\n", name);
        return fail();
    }
    // A positive extra_number only switches this on: three sizes are read whatever its value, and
    // extra_font0 to extra_font2 land in entries 13 to 15.
    for (int k = 0; k < 3; ++k) {
        int size = 0;
        std::snprintf(key, sizeof key, "extra_font%d", k);
        if (!RequireInt("extrafontsize", key, &size)) return fail();
        // Only the style comes from the name just read. Type, family and charset are those of the
        // chosen font, because font 0 may have had its configured face replaced.
        LogFont* font = Create(sys->type, sys->family, sys->charset, f.style, size);
        if (!font) {
            std::fprintf(stderr, "GDI: Error when creating system extra logical font.\n");
            return fail();
        }
        table.push_back(font);
        entries[13 + k] = font;
    }
    return true;
}

// Turns an index out of range into null, which the queries below answer with null or 0, just as
// they do for an empty entry.
LogFont* SysFont(int index) { return index >= 0 && index < NR_SYSLOGFONTS ? Entry(index) : nullptr; }
int AveWidth(LogFont* f) { return f ? f->sbc_devfont->font_ops->get_ave_width(f, f->sbc_devfont) : 0; }

}  // namespace

// Ids out of range or without a code give 1. That does not map back: 1 is not in the table, so
// LanguageCodeToId(1) is 0, while id 17 gives 4 and 4 gives 17 again.
int LanguageIdToCode(int id) {
    if (id < 0 || id >= 38 || kLanguageCodes[id] == 0) return 1;
    return kLanguageCodes[id];
}

// An unknown code gives 0, which is also a valid index. The zeros in the table are skipped, so
// they never match a code of 0.
int LanguageCodeToId(int code) {
    for (int id = 1; id < 38; id++) {
        if (kLanguageCodes[id] != 0 && kLanguageCodes[id] == code) return id;
    }
    return 0;
}

int LoadSystemFonts(void) {
    LogFont* entries[NR_SYSLOGFONTS] = {};
    std::vector<LogFont*> table;
    if (!BuildSystemFonts(entries, table)) return 0;
    // Swap under the text-output lock so no run starts with half a set.
    pthread_mutex_lock(&TextOutMutex);
    // Writes null entries too, so nothing of the previous set stays reachable through the table
    // once its fonts are retired. A failed build returned earlier and left the old set in place.
    for (int i = 0; i < NR_SYSLOGFONTS; ++i) Publish(i, entries[i]);
    g_Retired.insert(g_Retired.end(), g_SystemTable.begin(), g_SystemTable.end());
    g_SystemTable = std::move(table);
    pthread_mutex_unlock(&TextOutMutex);
    return 1;
}

void FreeSystemFonts(void) {
    // The fonts stay usable until the next set replaces them; they are
    // destroyed by TermGDIFonts (a DC may still draw with them).
    pthread_mutex_lock(&TextOutMutex);
    // Only ownership moves; the entries still point to these fonts. Clearing the table keeps the
    // next LoadSystemFonts from retiring them twice, which would destroy them twice in the end.
    g_Retired.insert(g_Retired.end(), g_SystemTable.begin(), g_SystemTable.end());
    g_SystemTable.clear();
    pthread_mutex_unlock(&TextOutMutex);
}

int LoadLanguageFonts(void) {
    for (int id = 0; id < NR_LANGUAGE_IDS; ++id) {
        // One bit for each language id; the 64-bit constant is needed for ids above 31. Slots of
        // languages not enabled are left as they are.
        if (!(g_LanguageMask & (1ull << id))) continue;
        int code = LanguageIdToCode(id);
        LogFont* font = SingleByteFirstCode(code)
                            ? CreateLogFont("rbf", "msyh", "GB2312-0", 'b', 'r', 'n', 'S', 'n', 'n', 18, 0)
                            : CreateLogFont("ttf", "arial", "UTF-8", 'r', 'r', 'n', 'c', 'n', 'n', 18, 0);
        if (!font) {
            std::printf("CreateLogFont %d Failed!\n", id);
            SetStartupCause("the font of language %d cannot be created", id);
            std::fprintf(stderr, "GDI: Error in creating system logical fonts!\n");
            // A failure empties the whole table, not just the slot that failed, so no partial set
            // remains.
            for (LogFont*& f : langbox_font) {
                DestroyLogFont(f);
                f = nullptr;
            }
            return 0;
        }
        langbox_font[id] = font;
    }
    return 1;
}

void TermSystemFonts(void) {
    // Entries that hold other fonts are left to TermGDIFonts.
    for (int i = 0; i < NR_SYSLOGFONTS; ++i) {
        // Entries are cleared before the fonts are destroyed, so that a later query finds null and
        // not a dangling pointer.
        LogFont* f = Entry(i);
        for (const auto* list : {&g_SystemTable, &g_Retired})
            for (LogFont* mine : *list)
                if (f == mine) Publish(i, nullptr);
    }
    DestroyAll(g_SystemTable);
    DestroyAll(g_Retired);
    for (LogFont*& f : langbox_font) {
        DestroyLogFont(f);
        f = nullptr;
    }
    FreeGlyphWorkBuffer();
}

// The multibyte name comes from entry 1 and is null when that font has no multibyte device font;
// the single-byte name comes from entry 0.
const char* GetSysCharset(BOOL mbc) {
    LogFont* f = SysFont(mbc ? 1 : 0);
    if (!f) return nullptr;
    if (!mbc) return f->sbc_devfont->charset_ops->name;
    return f->mbc_devfont ? f->mbc_devfont->charset_ops->name : nullptr;
}

int GetSysCharWidth(void) { return AveWidth(SysFont(0)); }

int GetSysCCharWidth(void) {
    LogFont* f = SysFont(1);
    if (f && f->mbc_devfont) return f->mbc_devfont->font_ops->get_ave_width(f, f->mbc_devfont);
    // Without a multibyte device font a wide character counts as two single-byte ones: an average
    // of 9 gives 18.
    return 2 * GetSysCharWidth();
}

int GetSysCharHeight(void) {
    LogFont* f = SysFont(0);
    return f ? f->size : 0;
}

// The larger of the two device fonts' widths, as a logical font may draw with both.
int GetSysFontMaxWidth(int index) {
    LogFont* f = SysFont(index);
    if (!f) return 0;
    int w = f->sbc_devfont->font_ops->get_max_width(f, f->sbc_devfont);
    if (f->mbc_devfont) {
        int m = f->mbc_devfont->font_ops->get_max_width(f, f->mbc_devfont);
        if (m > w) w = m;
    }
    return w;
}

int GetSysFontAveWidth(int index) { return AveWidth(SysFont(index)); }

int GetSysFontHeight(int index) {
    LogFont* f = SysFont(index);
    return f ? f->size : 0;
}

// The DC, window or output passed here is ignored: one set of system fonts serves them all.
LogFont* GetSystemFontByDc(HDC, int index) { return SysFont(index); }
LogFont* GetSystemFontByWnd(HWND, int index) { return SysFont(index); }
int GetSysFontHeightByDc(HDC, int index) { return GetSysFontHeight(index); }
int GetSysFontHeightByWnd(HWND, int index) { return GetSysFontHeight(index); }
int GetSysFontHeightByVo(int, int index) { return GetSysFontHeight(index); }
int GetSysCharWidthByDc(HDC, int index) { return AveWidth(SysFont(index)); }
int GetSysCharWidthByWnd(HWND, int index) { return AveWidth(SysFont(index)); }
