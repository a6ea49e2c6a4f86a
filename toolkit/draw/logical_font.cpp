// Logical fonts: creation, matching to device fonts, metrics and glyphs.
#include "toolkit/draw/font_internal.h"

#include "etc_file.h"
#include "text.h"
#include "toolkit/draw/text_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>
#include <strings.h>

// Turns a font request (type, family, charset, style, size, rotation) into a logical font that
// draws through a single-byte device font and, for multibyte charsets, a second one for wide
// characters. The public creators funnel into one routine, which searches the device font lists,
// lets the chosen fonts make instances and then overwrites the request with what was found.
// Metrics and glyph queries go through the function tables of those two device fonts. Device fonts
// must therefore be loaded before a logical font is made and freed only after the last one is
// destroyed. Entry 0 of this table also serves as the fallback for single-byte matches.
LogFont* g_SysLogFont[NR_SYSLOGFONTS];

namespace {

// Cuts src at LEN_FONT_NAME bytes and ends it with a NUL, so dst needs room for LEN_FONT_NAME + 1.
void CopyName(char* dst, const char* src)
{
    size_t len = strnlen(src, LEN_FONT_NAME);
    std::memcpy(dst, src, len);
    dst[len] = '\0';
}

bool TypeMatches(const LogFont* font, const DevFont* devfont)
{
    if (std::strcmp(font->type, "*") == 0)
        return true;
    char type[LEN_FONT_NAME + 1];
    if (!GetFontTypeFromFontName(devfont->name, type))
        return false;
    int want = GetFontTypeFromName(font->type);
    // An unknown type gives -1, which must not count as a match even when both sides are unknown.
    return want != -1 && want == GetFontTypeFromName(type);
}

bool FamilyMatches(const LogFont* font, const DevFont* devfont)
{
    char family[LEN_FONT_NAME + 1];
    return GetFontFamilyFromFontName(devfont->name, family) && strcasecmp(family, font->family) == 0;
}

DevFont* NextInList(DevFont* devfont, bool multibyte)
{
    return multibyte ? devfont->mbc_next : devfont->sbc_next;
}

// Nearest-sized font with all three marks, else with the charset mark alone;
// among equal distances the later font wins, and none beyond 256 is taken.
DevFont* MatchInList(LogFont* font, DevFont* head, bool multibyte, const char* required_charset)
{
    // The second pass runs only if the first took nothing; it drops type and family but still
    // insists on the charset.
    for (int pass = 0; pass < 2; ++pass) {
        DevFont* best = nullptr;
        int best_distance = FONT_MAX_SIZE;
        for (DevFont* df = head; df; df = NextInList(df, multibyte)) {
            if (!CharsetAccepts(df->charset_ops, required_charset))
                continue;
            if (pass == 0 && !(TypeMatches(font, df) && FamilyMatches(font, df)))
                continue;
            // Distance is measured from the size the font can deliver, not from a nominal one: for
            // a request of 16, fonts giving 14 and 18 both lie 2 away, and the one later in the
            // list is kept.
            int distance = std::abs(font->size - df->font_ops->get_font_size(font, df, font->size));
            if (distance <= best_distance) {
                best_distance = distance;
                best = df;
            }
        }
        if (best)
            return best;
    }
    return nullptr;
}

// Falls back to the system font's device font when the search fails. While entry 0 is still unset
// there is no fallback, and a multibyte charset has no Latin charset to look for, so such a
// request returns null and CreateFont fails.
DevFont* MatchSbcDevFont(LogFont* font)
{
    const CharsetOps* cs = FindCharsetOpsByAlias(font->charset);
    if (!cs)
        return nullptr;
    char required[LEN_FONT_NAME + 1];
    const LogFont* sys = g_SysLogFont[0];
    if (CharsetIsMultibyte(cs)) {
        // Latin text in a multibyte font is drawn in the system font's charset.
        if (!sys || !GetCharsetFromFontName(sys->sbc_devfont->name, 0, required))
            required[0] = '\0';
    } else {
        CopyName(required, font->charset);
    }
    DevFont* found = required[0] ? MatchInList(font, FirstSbcDevFont(), false, required) : nullptr;
    if (!found && sys)
        found = sys->sbc_devfont;
    // The result is dropped; the call is repeated for its effect on font, because the search put
    // the same question to other candidates after this one may have answered.
    if (found)
        found->font_ops->get_font_size(font, found, font->size);
    return found;
}

DevFont* MatchMbcDevFont(LogFont* font)
{
    const CharsetOps* cs = FindCharsetOpsByAlias(font->charset);
    if (!cs || !CharsetIsMultibyte(cs))
        return nullptr;
    DevFont* found = MatchInList(font, FirstMbcDevFont(), true, font->charset);
    if (found)
        found->font_ops->get_font_size(font, found, font->size);
    return found;
}

void DeleteInstances(LogFont* font)
{
    for (DevFont* df : {font->sbc_devfont, font->mbc_devfont})
        if (df && df->font_ops->delete_instance)
            df->font_ops->delete_instance(df);
}

// A single-byte device font is required, a multibyte one is optional. Matching and instancing read
// the requested family, charset and size, so they must finish before those fields are overwritten
// below.
LogFont* CreateFont(const char* type, const char* family, const char* charset, uint32_t style, int size,
                    int rotation)
{
    if (style == FS_INVALID || !family || !charset || !FindCharsetOpsByAlias(charset))
        return nullptr;
    auto* font = static_cast<LogFont*>(std::calloc(1, sizeof(LogFont)));
    if (!font)
        return nullptr;
    font->style = style;
    CopyName(font->type, type ? type : "*");
    CopyName(font->family, family);
    CopyName(font->charset, charset);
    font->size = std::clamp(size, FONT_MIN_SIZE, FONT_MAX_SIZE);
    font->rotation = rotation;
    font->sbc_scale = 1;
    font->mbc_scale = 1;

    DevFont* sbc = MatchSbcDevFont(font);
    if (sbc && sbc->font_ops->new_instance)
        sbc = sbc->font_ops->new_instance(font, sbc, TRUE);
    if (!sbc) {
        std::free(font);
        return nullptr;
    }
    font->sbc_devfont = sbc;

    DevFont* mbc = MatchMbcDevFont(font);
    if (mbc && mbc->font_ops->new_instance)
        mbc = mbc->font_ops->new_instance(font, mbc, FALSE);
    font->mbc_devfont = mbc;

    // From here the record describes the fonts found, not the request; the multibyte font names it
    // if there is one.
    const DevFont* named = mbc ? mbc : sbc;
    char named_family[LEN_FONT_NAME + 1];
    if (GetFontFamilyFromFontName(named->name, named_family))
        CopyName(font->family, named_family);
    CopyName(font->charset, named->charset_ops->name);

    int height = sbc->font_ops->get_font_height(font, sbc);
    if (mbc) {
        height = std::max(height, mbc->font_ops->get_font_height(font, mbc));
        // Both fonts share a baseline, so the line must hold the taller ascent and the deeper
        // descent. With heights of 16 and 16 and descents of 3 and 2, the result is 16 + 1 = 17:
        // ascent 14 plus descent 3.
        height += std::abs(sbc->font_ops->get_font_descent(font, sbc) -
                           mbc->font_ops->get_font_descent(font, mbc));
    }
    font->size = height;
    return font;
}

}  // namespace

LogFont* CreateLogFont(const char* type, const char* family, const char* charset, char weight,
                       char slant, char flip, char other, char underline, char struckout, int size,
                       int rotation)
{
    // ParseFontStyle reads the six marks as one string, so their order and the closing NUL matter.
    const char style[7] = {weight, slant, flip, other, underline, struckout, '\0'};
    return CreateFont(type, family, charset, ParseFontStyle(style), size, rotation);
}

// A font already created holds its resulting height in size, so passing one that asked for 16 and
// came out at 17 asks for 17.
LogFont* CreateLogFontIndirect(const LogFont* logfont)
{
    if (!logfont)
        return nullptr;
    return CreateFont(logfont->type, logfont->family, logfont->charset, logfont->style, logfont->size,
                      logfont->rotation);
}

LogFont* CreateLogFontByName(const char* font_name)
{
    char type[LEN_FONT_NAME + 1], family[LEN_FONT_NAME + 1], style[LEN_FONT_NAME + 1],
        charset[LEN_FONT_NAME + 1];
    if (!GetFontTypeFromFontName(font_name, type) || !GetFontFamilyFromFontName(font_name, family) ||
        !GetFontStyleFromFontName(font_name, style) || !GetCharsetFromFontName(font_name, 0, charset))
        return nullptr;
    int height = GetFontHeightFromFontName(font_name);
    // The width is only checked for being readable; it plays no part in the match.
    if (GetFontWidthFromFontName(font_name) < 0 || height < 0)
        return nullptr;
    return CreateFont(type, family, charset, ParseFontStyle(style), height, 0);
}

namespace {

// The fonts GetSharedLogFont made, each with the request it was made for (the
// made font's own record reads back its actual family and height).
struct SharedFont {
    LogFont asked;
    LogFont* font;
};
constexpr size_t kMostSharedFonts = 32;  // a few sizes of a few faces
std::mutex g_sharedFontsLock;
std::vector<SharedFont> g_sharedFonts;

// Compares just the fields CreateFont is given; the device font pointers and scales in the record
// are ignored.
bool SameRequest(const LogFont& a, const LogFont& b)
{
    return a.style == b.style && a.size == b.size && a.rotation == b.rotation &&
           std::strcmp(a.type, b.type) == 0 && std::strcmp(a.family, b.family) == 0 &&
           std::strcmp(a.charset, b.charset) == 0;
}

void ReleaseSharedLogFonts()
{
    std::vector<SharedFont> fonts;
    {
        // The list is emptied under the lock but the fonts are destroyed outside it, so the lock
        // is not held during the device fonts' own cleanup.
        std::lock_guard<std::mutex> lock(g_sharedFontsLock);
        fonts.swap(g_sharedFonts);
    }
    for (const SharedFont& f : fonts)
        DestroyLogFont(f.font);
}

}  // namespace

// The list owns the returned font, so callers must not destroy it. The lock is held through
// creation, which keeps two threads from making the same font twice. A failed creation is not
// remembered and is tried again next time.
LogFont* GetSharedLogFont(const LogFont* wanted)
{
    if (!wanted)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_sharedFontsLock);
    for (const SharedFont& f : g_sharedFonts)
        if (SameRequest(f.asked, *wanted))
            return f.font;
    // A full list refuses new requests instead of evicting, since pointers already handed out must
    // stay valid; callers have to cope with null.
    if (g_sharedFonts.size() >= kMostSharedFonts)
        return nullptr;
    LogFont* font = CreateLogFontIndirect(wanted);
    if (font)
        g_sharedFonts.push_back(SharedFont{*wanted, font});
    return font;
}

void DestroyLogFont(LogFont* logfont)
{
    if (!logfont)
        return;
    // Cached glyphs and fallback fonts tied to this font go while its record and instances still
    // exist; the record goes last because DeleteInstances reads its pointers.
    ForgetCachedGlyphs(logfont);
    ForgetFallbackDevFonts(logfont);
    DeleteInstances(logfont);
    std::free(logfont);
}

void GetLogFontInfo(HDC hdc, LogFont* log_font)
{
    if (!log_font)
        return;
    const LogFont* font = GetCurFont(hdc);
    // The copy shares its device font pointers with the current font and owns nothing. Without a
    // current font, the caller's record stays as it was.
    if (font)
        *log_font = *font;
}

void GetFontMetrics(LogFont* logfont, FontMetrics* font_metrics)
{
    if (!logfont || !font_metrics)
        return;
    DevFont* sbc = logfont->sbc_devfont;
    DevFont* mbc = logfont->mbc_devfont;
    int ascent = sbc->font_ops->get_font_ascent(logfont, sbc);
    int max_width = sbc->font_ops->get_max_width(logfont, sbc);
    int ave_width = sbc->font_ops->get_ave_width(logfont, sbc);
    if (mbc) {
        ascent = std::max(ascent, mbc->font_ops->get_font_ascent(logfont, mbc));
        max_width = std::max(max_width, mbc->font_ops->get_max_width(logfont, mbc));
        // The multibyte average replaces the Latin one, while ascent and maximum width take the
        // larger of the two.
        ave_width = mbc->font_ops->get_ave_width(logfont, mbc);
    }
    font_metrics->font_height = logfont->size;
    font_metrics->ascent = ascent;
    // Descent is what the combined height leaves over: size 17 with ascent 14 gives 3.
    font_metrics->descent = logfont->size - ascent;
    font_metrics->max_width = max_width;
    font_metrics->ave_width = ave_width;
}

const unsigned char* GetGlyphBitmap(LogFont* logfont, const unsigned char* mchar, int mchar_len,
                                    GlyphBitmap* glyph_bitmap)
{
    if (!logfont || !mchar || !glyph_bitmap)
        return nullptr;
    DevFont* df = logfont->sbc_devfont;
    // The multibyte font is used only if its charset finds a character of its own at the very
    // first byte; otherwise the single-byte font draws it.
    if (logfont->mbc_devfont && logfont->mbc_devfont->charset_ops->first_char_pos(mchar, mchar_len) == 0)
        df = MbcDevFontForChar(logfont, mchar, logfont->mbc_devfont->charset_ops->first_char_len(mchar, mchar_len));
    const FontOps* ops = df->font_ops;

    // A lone glyph: no kerning against whatever was measured before.
    if (ops->start_str_output)
        ops->start_str_output(logfont, df);
    int x = 0, y = 0, w = 0, h = 0;
    if (ops->get_char_bbox) {
        ops->get_char_bbox(logfont, df, mchar, mchar_len, &x, &y, &w, &h);
    } else {
        y = ops->get_font_descent(logfont, df);
        w = ops->get_char_width(logfont, df, mchar, mchar_len);
        h = ops->get_font_height(logfont, df);
    }
    int adv_x = 0, adv_y = 0;
    if (ops->get_char_advance)
        ops->get_char_advance(logfont, df, mchar, mchar_len, &adv_x, &adv_y);
    else
        adv_x = w;

    // The charset of the font actually chosen picks the scale, as df may be a substitute. Box and
    // advance are then divided down, with fractions cut toward zero: -3 at scale 2 becomes -1.
    int scale = CharsetIsMultibyte(df->charset_ops) ? logfont->mbc_scale : logfont->sbc_scale;
    if (scale > 1) {
        x /= scale;
        y /= scale;
        w /= scale;
        h /= scale;
        adv_x /= scale;
        adv_y /= scale;
    }
    glyph_bitmap->bbox_x = x;
    glyph_bitmap->bbox_y = y;
    glyph_bitmap->bbox_w = w;
    glyph_bitmap->bbox_h = h;
    glyph_bitmap->advance_x = adv_x;
    glyph_bitmap->advance_y = adv_y;
    // Rows are one bit per pixel, padded to whole bytes: a width of 9 takes 2 bytes, and 12 such
    // rows take 24.
    glyph_bitmap->bmp_pitch = (w + 7) / 8;
    glyph_bitmap->bmp_size = h * glyph_bitmap->bmp_pitch;
    glyph_bitmap->bits =
        static_cast<const unsigned char*>(ops->get_char_bitmap(logfont, df, mchar, mchar_len, nullptr));
    return glyph_bitmap->bits;
}

bool LoadDeviceFonts(const FontConfigReader& read, uint64_t language_mask)
{
    return LoadRawBitmapFonts(read, language_mask) && LoadTrueTypeFonts(read, language_mask);
}

void FreeDeviceFonts(void)
{
    // The lists are emptied before the fonts they link are freed, so no list entry is left
    // pointing at freed memory.
    ClearDevFontLists();
    FreeTrueTypeFonts();
    FreeRawBitmapFonts();
}

BOOL InitGDIFonts(void)
{
    // Device fonts come first because creating the system and language fonts searches their lists.
    if (!LoadDeviceFonts(GetMgEtcValue, g_LanguageMask))
        return FALSE;
    return LoadSystemFonts() && LoadLanguageFonts() ? TRUE : FALSE;
}

// Logical fonts go before device fonts, since DestroyLogFont still calls through the device fonts'
// function tables.
void TermGDIFonts(void)
{
    ReleaseSharedLogFonts();
    TermSystemFonts();
    // Entries 0 to 6 share one font; destroy each distinct font once.
    for (int i = 0; i < NR_SYSLOGFONTS; ++i) {
        LogFont* font = g_SysLogFont[i];
        if (!font)
            continue;
        // Clears every slot holding this font, its own included, before the destroy; the outer
        // loop then skips the emptied slots.
        for (int j = i; j < NR_SYSLOGFONTS; ++j)
            if (g_SysLogFont[j] == font)
                g_SysLogFont[j] = nullptr;
        DestroyLogFont(font);
    }
    FreeDeviceFonts();
}

// Reports the charsets of the device fonts in use, multibyte first; that one is null for a font
// with only a single-byte side.
TextCharsets GetLogFontTextCharsets(const LogFont* font)
{
    if (!font || !font->sbc_devfont)
        return {nullptr, nullptr};
    return {font->mbc_devfont ? font->mbc_devfont->charset_ops : nullptr, font->sbc_devfont->charset_ops};
}
