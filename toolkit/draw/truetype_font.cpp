// TrueType device fonts over FreeType 2. Every logical font gets an instance:
// its own FT_Size with the font's size as points at 96 dpi, its rotation, metrics and
// a width cache. One engine mutex guards every FreeType call and covers each
// glyph from load to render, so logical fonts sharing a face can be used from
// several threads. The glyph last loaded is kept per instance; the previous
// glyph of a run (for kerning) and the render buffer are kept per thread, so
// two threads measuring and drawing with one font do not disturb each other.
#include "toolkit/draw/font_internal.h"
#include "toolkit/draw/grey_blend.h"
#include "toolkit/base/startup_cause.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/host_tools.h"

namespace {

constexpr const char* kSection = "truetypefonts";
constexpr int kMaxFontFile = 1023;
constexpr unsigned kNoGlyph = 0xFFFF;
constexpr uint16_t kWidthUnknown = 0xFFFF;  // a width cache entry not yet measured
constexpr int kDpi = 96;

// Both kinds of kind data start with a tag: the system font a logical font
// falls back to may hand an instance where a face's device font is expected.
enum : uint32_t { kFaceTag = 0x54544641, kInstanceTag = 0x54544649 };

struct TtfFace {
    TtfFace() = default;
    TtfFace(const TtfFace&) = delete;
    TtfFace& operator=(const TtfFace&) = delete;
    ~TtfFace() {
        if (file)
            munmap(file, file_size);
    }
    uint32_t tag = kFaceTag;
    FT_Face face = nullptr;
    // The font file, mapped: the face reads it from memory, and it goes with
    // the face (done first).
    void* file = nullptr;
    size_t file_size = 0;
    unsigned max_cached_glyph = 0;  // highest glyph index of the width cache
    FT_CharMap charmap = nullptr;
    bool kerning = false;
    bool loaded = false;
    // Whose glyph the face's slot holds (under the engine mutex): the
    // instance's id and the glyph, transformed by its rotation, and how far
    // its outline is moved for rendering.
    uint64_t slot_instance = 0;
    unsigned slot_glyph = kNoGlyph;
    FT_Pos slot_dx = 0, slot_dy = 0;
    // Glyph indices of the characters last looked up (under the engine
    // mutex): a line asks for each of its characters several times.
    struct IndexEntry {
        unsigned code = ~0u;
        unsigned index = 0;
    };
    std::array<IndexEntry, 256> indices{};
    // Which ASCII characters the face has, once asked (read without the
    // engine mutex): the fallback asks it for every character measured or
    // drawn, and most are ASCII. A bit of has is set before its bit of known.
    std::atomic<uint64_t> ascii_known[2]{};
    std::atomic<uint64_t> ascii_has[2]{};
};

struct TtfInstance {
    uint32_t tag = kInstanceTag;
    DevFont devfont{};  // the copy handed to the logical font; data -> this
    TtfFace* face = nullptr;
    FT_Size size = nullptr;
    uint64_t id = 0;  // tells instances apart in per-thread state
    int rotation = 0;
    FT_Matrix matrix{};
    int max_width = 0, ave_width = 0, height = 0, ascent = 0, descent_line = 0;
    // Widths of the first glyphs, each measured when it is first asked for:
    // measuring loads and hints the glyph, and most are never asked.
    std::array<uint16_t, 256> widths{};

    // The glyph last loaded (under the engine mutex); its outline stays in
    // the face's slot until another load there.
    unsigned glyph = kNoGlyph;
    FT_BBox bbox{};      // of the transformed outline, 26.6
    FT_Pos advance = 0;  // 26.6, before rotation

    // The box and advance of every glyph measured so far (under the engine
    // mutex): measuring a text (a list adding its items, a field fitting its
    // value) would otherwise load and hint each of its glyphs again.
    struct Metrics {
        FT_BBox bbox;
        FT_Pos advance;
    };
    std::unordered_map<unsigned, Metrics> metrics;
};

struct Engine {
    std::mutex mutex;  // every FreeType call, glyph load to render
    FT_Library library = nullptr;
    std::vector<std::unique_ptr<TtfFace>> faces;
    std::vector<std::unique_ptr<DevFont>> devfonts;
    std::atomic<uint64_t> next_instance_id{1};
};
Engine engine;

// Previous glyph of the current run per instance, per thread.
struct PrevGlyph {
    uint64_t instance = 0;
    unsigned glyph = kNoGlyph;
};
thread_local std::array<PrevGlyph, 8> prev_glyphs;
thread_local unsigned prev_glyph_victim;
thread_local std::vector<unsigned char> render_buffer;

unsigned& PrevGlyphOf(const TtfInstance* inst)
{
    for (auto& p : prev_glyphs)
        if (p.instance == inst->id)
            return p.glyph;
    PrevGlyph& slot = prev_glyphs[prev_glyph_victim++ % prev_glyphs.size()];
    slot = PrevGlyph{inst->id, kNoGlyph};
    return slot.glyph;
}

// The instance behind a logical font's device font; null for a face's own
// device font (as GetNextDevFont hands out), which has no size to work at.
TtfInstance* Instance(DevFont* devfont)
{
    auto* inst = static_cast<TtfInstance*>(devfont->data);
    return inst->tag == kInstanceTag ? inst : nullptr;
}

TtfFace* FaceOf(const DevFont* devfont)
{
    const uint32_t tag = *static_cast<const uint32_t*>(devfont->data);
    if (tag == kInstanceTag)
        return static_cast<const TtfInstance*>(devfont->data)->face;
    return static_cast<TtfFace*>(devfont->data);
}

FT_Long FloorDiv64(FT_Long a) { return a >= 0 ? a / 64 : -((-a + 63) / 64); }
FT_Long ScaleTrunc(FT_Long units, FT_Fixed scale)
{
    return static_cast<FT_Long>(static_cast<int64_t>(units) * scale / 65536);
}

// Engine mutex held.
unsigned FaceIndexLocked(TtfFace* f, unsigned code)
{
    TtfFace::IndexEntry& e = f->indices[(code ^ (code >> 8)) & 255];
    if (e.code != code)
        e = TtfFace::IndexEntry{code, FT_Get_Char_Index(f->face, code)};
    return e.index;
}

// Engine mutex held.
unsigned GlyphIndexLocked(const TtfInstance* inst, const unsigned char* mchar, int len)
{
    return FaceIndexLocked(inst->face, inst->devfont.charset_ops->to_unicode(mchar, len));
}

// Loads glyph g at the instance into the face's slot unless the slot still
// holds it from the instance's last load (a box, a render and an advance
// of one character load it once, and no copy is made). Engine mutex held.
bool LoadGlyphLocked(TtfInstance* inst, unsigned g)
{
    TtfFace* f = inst->face;
    if (inst->glyph == g && f->slot_instance == inst->id && f->slot_glyph == g)
        return true;
    inst->glyph = kNoGlyph;
    f->slot_instance = 0;  // whatever the load leaves there is nobody's yet
    f->slot_glyph = kNoGlyph;
    f->slot_dx = f->slot_dy = 0;
    FT_Face face = f->face;
    if (FT_Activate_Size(inst->size) || FT_Load_Glyph(face, g, FT_LOAD_NO_BITMAP) ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Outline* outline = &face->glyph->outline;
    if (inst->rotation != 0)
        FT_Outline_Transform(outline, &inst->matrix);
    FT_Outline_Get_BBox(outline, &inst->bbox);
    inst->advance = face->glyph->advance.x;
    inst->glyph = g;
    f->slot_instance = inst->id;
    f->slot_glyph = g;
    return true;
}

// Glyph g's box and advance at the instance, measured once; null when the
// glyph cannot be loaded. Engine mutex held.
const TtfInstance::Metrics* MetricsLocked(TtfInstance* inst, unsigned g)
{
    auto found = inst->metrics.find(g);
    if (found != inst->metrics.end())
        return &found->second;
    if (!LoadGlyphLocked(inst, g))
        return nullptr;
    return &inst->metrics.emplace(g, TtfInstance::Metrics{inst->bbox, inst->advance}).first->second;
}

int BoxWidth(const FT_BBox& b) { return static_cast<int>(((b.xMax + 63) >> 6) - (b.xMin >> 6)); }
int BoxHeight(const FT_BBox& b) { return static_cast<int>(((b.yMax + 63) >> 6) - (b.yMin >> 6)); }

// Width in pixels of glyph g, glyph 0 when g fails, 0 when that fails too.
int CachedWidthLocked(TtfInstance* inst, unsigned g)
{
    if (LoadGlyphLocked(inst, g) || LoadGlyphLocked(inst, 0))
        return BoxWidth(inst->bbox);
    return 0;
}

// Glyph g's entry of the width cache (g within the cache), measured on
// first use.
int CachedWidthOfLocked(TtfInstance* inst, unsigned g)
{
    uint16_t& w = inst->widths[g];
    if (w == kWidthUnknown)
        w = static_cast<uint16_t>(CachedWidthLocked(inst, g));
    return w;
}

bool UsesKerning(const LogFont* logfont, const TtfInstance* inst)
{
    return (logfont->style & FS_OTHER_TTFKERN) && inst->face->kerning;
}

// Kerning of the pair (prev, g) in 26.6, rounded to whole pixels.
FT_Pos KerningLocked(const TtfInstance* inst, unsigned prev, unsigned g)
{
    if (prev == kNoGlyph)
        return 0;
    FT_Vector k{};
    if (FT_Activate_Size(inst->size) || FT_Get_Kerning(inst->face->face, prev, g, FT_KERNING_UNFITTED, &k))
        return 0;
    return (k.x + 32) & ~static_cast<FT_Pos>(63);
}

// ---- operations ------------------------------------------------------------

int CharWidth(LogFont*, DevFont* devfont, const unsigned char* mchar, int len)
{
    TtfInstance* inst = Instance(devfont);
    if (!inst)
        return 0;
    std::lock_guard<std::mutex> lock(engine.mutex);
    unsigned g = GlyphIndexLocked(inst, mchar, len);
    return g < 256 && g <= inst->face->max_cached_glyph ? CachedWidthOfLocked(inst, g) : inst->ave_width;
}

int AveWidth(LogFont*, DevFont* devfont) { return Instance(devfont) ? Instance(devfont)->ave_width : 0; }
int MaxWidth(LogFont*, DevFont* devfont) { return Instance(devfont) ? Instance(devfont)->max_width : 0; }
int Height(LogFont*, DevFont* devfont) { return Instance(devfont) ? Instance(devfont)->height : 0; }
int FontSize(LogFont*, DevFont*, int expect) { return expect; }
int Ascent(LogFont*, DevFont* devfont) { return Instance(devfont) ? Instance(devfont)->ascent : 0; }
int Descent(LogFont*, DevFont* devfont) { return Instance(devfont) ? -Instance(devfont)->descent_line : 0; }

void StartOutput(LogFont*, DevFont* devfont)
{
    if (TtfInstance* inst = Instance(devfont))
        PrevGlyphOf(inst) = kNoGlyph;
}

int CharBbox(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len, int* px, int* py,
             int* pw, int* ph)
{
    TtfInstance* inst = Instance(devfont);
    if (!inst)
        return 0;
    std::lock_guard<std::mutex> lock(engine.mutex);
    unsigned g = GlyphIndexLocked(inst, mchar, len);
    const TtfInstance::Metrics* m = MetricsLocked(inst, g);
    if (!m)
        return 0;
    const FT_BBox& bbox = m->bbox;
    int x = px ? *px : 0, y = py ? *py : 0;
    if (UsesKerning(logfont, inst)) {
        FT_Vector k{KerningLocked(inst, PrevGlyphOf(inst), g), 0};
        if (inst->rotation != 0) {
            FT_Vector_Transform(&k, &inst->matrix);
            x += static_cast<int>(k.x / 64);
            y -= static_cast<int>(k.y / 64);
        } else {
            x += static_cast<int>(k.x / 64);
        }
    }
    int w = BoxWidth(bbox);
    if (px)
        *px = x + static_cast<int>(bbox.xMin >> 6);
    if (py)
        *py = y - static_cast<int>((bbox.yMax + 63) >> 6);
    if (pw)
        *pw = w;
    if (ph)
        *ph = BoxHeight(bbox);
    return w;
}

void CharAdvance(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len, int* px, int* py)
{
    TtfInstance* inst = Instance(devfont);
    if (!inst)
        return;
    std::lock_guard<std::mutex> lock(engine.mutex);
    unsigned g = GlyphIndexLocked(inst, mchar, len);
    const TtfInstance::Metrics* m = MetricsLocked(inst, g);
    if (!m)
        return;
    unsigned& prev = PrevGlyphOf(inst);
    if (inst->rotation == 0) {
        FT_Pos dx = m->advance;
        if (UsesKerning(logfont, inst))
            dx += KerningLocked(inst, prev, g);
        if (px)
            *px += static_cast<int>(dx / 64);
    } else {
        FT_Vector v{m->advance, 0};
        FT_Vector_Transform(&v, &inst->matrix);
        if (px)
            *px += static_cast<int>(v.x / 64);
        if (py)
            *py -= static_cast<int>(v.y / 64);
    }
    prev = g;
}

// Renders the loaded glyph into bits (resized and zeroed), grey or 1-bit;
// false when FreeType fails. The outline is moved to the bitmap's origin
// and left there for the next render of the same glyph. Engine mutex held.
bool RenderLoadedLocked(TtfInstance* inst, bool grey, std::vector<unsigned char>& bits, int* pitch)
{
    int w = BoxWidth(inst->bbox), h = BoxHeight(inst->bbox);
    int row = grey ? (w + 3) & ~3 : (w + 7) / 8;
    size_t need = static_cast<size_t>(row) * h;
    bits.assign(need, 0);
    if (pitch)
        *pitch = row;
    if (need == 0)
        return true;  // a blank glyph such as a space

    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(h);
    bitmap.width = static_cast<unsigned>(w);
    bitmap.pitch = row;
    bitmap.buffer = bits.data();
    bitmap.pixel_mode = grey ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
    bitmap.num_grays = 256;
    TtfFace* f = inst->face;
    FT_Outline* outline = &f->face->glyph->outline;
    FT_Pos dx = -(inst->bbox.xMin & ~static_cast<FT_Pos>(63)), dy = -(inst->bbox.yMin & ~static_cast<FT_Pos>(63));
    if (dx != f->slot_dx || dy != f->slot_dy) {
        FT_Outline_Translate(outline, dx - f->slot_dx, dy - f->slot_dy);
        f->slot_dx = dx;
        f->slot_dy = dy;
    }
    if (FT_Outline_Get_Bitmap(engine.library, outline, &bitmap))
        return false;
    if (grey)
        QuantiseGreyLevels(bits.data(), need);
    return true;
}

// Renders the character into this thread's buffer; the result stays valid
// until the thread renders again.
const unsigned char* RenderGlyph(DevFont* devfont, const unsigned char* mchar, int len, bool grey, int* pitch)
{
    TtfInstance* inst = Instance(devfont);
    if (!inst)
        return nullptr;
    std::lock_guard<std::mutex> lock(engine.mutex);
    unsigned g = GlyphIndexLocked(inst, mchar, len);
    if (!engine.library || !LoadGlyphLocked(inst, g) || !RenderLoadedLocked(inst, grey, render_buffer, pitch))
        return nullptr;
    if (render_buffer.empty())
        render_buffer.resize(32);  // a blank glyph still gives bits
    return render_buffer.data();
}

const void* CharBitmap(LogFont*, DevFont* devfont, const unsigned char* mchar, int len, unsigned short* scale)
{
    if (scale)
        *scale = 1;
    return RenderGlyph(devfont, mchar, len, false, nullptr);
}

const void* CharPixmap(LogFont*, DevFont* devfont, const unsigned char* mchar, int len, int* pitch,
                       unsigned short* scale)
{
    if (scale)
        *scale = 1;
    return RenderGlyph(devfont, mchar, len, true, pitch);
}

void DeleteInstance(DevFont* devfont)
{
    TtfInstance* inst = Instance(devfont);
    if (!inst)
        return;
    {
        std::lock_guard<std::mutex> lock(engine.mutex);
        if (inst->size)
            FT_Done_Size(inst->size);
    }
    delete inst;
}

// Size, metrics and width cache of a new instance. Engine mutex held.
bool SetUpInstanceLocked(TtfInstance* inst, const LogFont* logfont)
{
    FT_Face face = inst->face->face;
    if (FT_New_Size(face, &inst->size) || FT_Activate_Size(inst->size) ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(logfont->size) * 64, kDpi, kDpi))
        return false;
    inst->rotation = logfont->rotation;
    double angle = logfont->rotation * M_PI / 1800.0;
    inst->matrix.xx = inst->matrix.yy = static_cast<FT_Fixed>(std::cos(angle) * 65536);
    inst->matrix.yx = static_cast<FT_Fixed>(std::sin(angle) * 65536);
    inst->matrix.xy = -inst->matrix.yx;

    FT_Fixed xs = inst->size->metrics.x_scale, ys = inst->size->metrics.y_scale;
    FT_Long max_extent = face->max_advance_width, ascender = face->ascender, descender = face->descender;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        max_extent = hhea->xMax_Extent;
        ascender = hhea->Ascender;
        descender = hhea->Descender;
    }
    inst->max_width = static_cast<int>(FloorDiv64(ScaleTrunc(max_extent, xs)));
    inst->ascent = static_cast<int>(FloorDiv64(ScaleTrunc(ascender, ys)) + 1);
    inst->descent_line = static_cast<int>(FloorDiv64(ScaleTrunc(descender, ys)) + 1);
    inst->height = inst->ascent - inst->descent_line;

    inst->widths.fill(kWidthUnknown);
    if (face->num_glyphs <= 255) {
        // The average is over every glyph: all are measured now.
        long sum = 0;
        for (unsigned g = 0; g <= inst->face->max_cached_glyph; ++g)
            sum += CachedWidthOfLocked(inst, g);
        inst->ave_width = static_cast<int>(sum / face->num_glyphs);
    } else {
        inst->ave_width = CachedWidthLocked(inst, 256);
    }
    return true;
}

}  // namespace

bool IsTrueTypeDevFont(const DevFont* devfont) { return devfont && devfont->font_ops == &TrueTypeFontOps; }

bool RenderTrueTypeGlyph(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                         RenderedGlyph* out)
{
    TtfInstance* inst = Instance(devfont);
    if (!inst || inst->rotation != 0 || UsesKerning(logfont, inst))
        return false;
    std::lock_guard<std::mutex> lock(engine.mutex);
    unsigned g = GlyphIndexLocked(inst, mchar, len);
    if (!engine.library || !LoadGlyphLocked(inst, g) || !RenderLoadedLocked(inst, grey, out->bits, &out->pitch))
        return false;
    // As the box and advance operations give them without kerning.
    out->dx = static_cast<int>(inst->bbox.xMin >> 6);
    out->dy = -static_cast<int>((inst->bbox.yMax + 63) >> 6);
    out->w = BoxWidth(inst->bbox);
    out->h = BoxHeight(inst->bbox);
    out->adv_x = static_cast<int>(inst->advance / 64);
    PrevGlyphOf(inst) = g;
    return true;
}

bool TrueTypeHasGlyph(DevFont* devfont, const unsigned char* mchar, int len)
{
    if (!IsTrueTypeDevFont(devfont) || len <= 0)
        return false;
    TtfFace* face = FaceOf(devfont);
    const unsigned code = devfont->charset_ops->to_unicode(mchar, len);
    const bool ascii = code < 128;
    const uint64_t bit = uint64_t(1) << (code & 63);
    if (ascii && (face->ascii_known[code >> 6].load(std::memory_order_acquire) & bit))
        return (face->ascii_has[code >> 6].load(std::memory_order_relaxed) & bit) != 0;
    std::lock_guard<std::mutex> lock(engine.mutex);
    const bool has = FaceIndexLocked(face, code) != 0;
    if (ascii) {
        if (has)
            face->ascii_has[code >> 6].fetch_or(bit, std::memory_order_relaxed);
        face->ascii_known[code >> 6].fetch_or(bit, std::memory_order_release);
    }
    return has;
}

namespace {

DevFont* NewInstance(LogFont* logfont, DevFont* devfont, BOOL need_sbc_font)
{
    auto inst = std::make_unique<TtfInstance>();
    inst->devfont = *devfont;
    inst->devfont.data = inst.get();
    inst->face = FaceOf(devfont);
    inst->id = engine.next_instance_id++;
    if (need_sbc_font && CharsetIsMultibyte(devfont->charset_ops)) {
        char charset[LEN_FONT_NAME + 1];
        const CharsetOps* cs =
            GetCharsetFromFontName(devfont->name, 1, charset) ? FindCharsetOpsByName(charset) : nullptr;
        if (!cs || CharsetIsMultibyte(cs))
            return nullptr;
        inst->devfont.charset_ops = cs;
    }
    std::lock_guard<std::mutex> lock(engine.mutex);
    if (!SetUpInstanceLocked(inst.get(), logfont)) {
        if (inst->size)
            FT_Done_Size(inst->size);
        return nullptr;
    }
    return &inst.release()->devfont;
}

// Kerning, a Unicode character map and the width-cache bound of a new face.
bool PrepareFace(TtfFace* f)
{
    FT_Face face = f->face;
    // A face without glyphs would divide by zero and has nothing to draw.
    if (face->num_glyphs <= 0)
        return false;
    f->kerning = FT_HAS_KERNING(face);
    for (int i = 0; i < face->num_charmaps && !f->charmap; ++i) {
        FT_CharMap cm = face->charmaps[i];
        // Windows Unicode BMP, or any Unicode BMP table of the Unicode platform.
        if ((cm->platform_id == 3 && cm->encoding_id == 1) || (cm->platform_id == 0 && cm->encoding_id <= 3))
            f->charmap = cm;
    }
    if (!f->charmap || FT_Set_Charmap(face, f->charmap))
        return false;
    f->max_cached_glyph = face->num_glyphs > 255 ? 255 : static_cast<unsigned>(face->num_glyphs - 1);
    return true;
}

// Maps the font file once it is known to be a regular one: FreeType's own
// open would wait for ever on a FIFO that nobody writes, and what was
// checked is what the face reads.
bool MapFontFile(const char* path, TtfFace* f)
{
    off_t length = 0;
    const int fd = OpenRegularFileFd(path, false, &length, nullptr);
    if (fd < 0)
        return false;
    void* at = length > 0 ? mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (at == MAP_FAILED)
        return false;
    f->file = at;
    f->file_size = static_cast<size_t>(length);
    return true;
}

bool FailLoading(const char* what, int i)
{
    std::fprintf(stderr, "GDI: Error loading TrueType font %d: %s.\n", i, what);
    SetStartupCause("TrueType font %d of [%s]: %s", i, kSection, what);
    FreeTrueTypeFonts();
    return false;
}

}  // namespace

FontOps TrueTypeFontOps = {
    CharWidth, AveWidth,   MaxWidth, Height,      FontSize,    Ascent,      Descent,
    CharBitmap, CharPixmap, StartOutput, CharBbox, CharAdvance, NewInstance, DeleteInstance,
};

bool LoadTrueTypeFonts(const FontConfigReader& read, uint64_t language_mask)
{
    int number = 0;
    if (!ReadFontConfigInt(read, kSection, "font_number", &number))
        return false;
    if (number <= 0)
        return true;
    if (!engine.library && FT_Init_FreeType(&engine.library))
        return FailLoading("engine", 0);

    std::vector<DevFont*> filled;
    for (int i = 0; i < number; ++i) {
        char key[32], name[LEN_DEVFONT_NAME + 1], family[LEN_FONT_NAME + 1], charset[LEN_FONT_NAME + 1];
        std::snprintf(key, sizeof key, "name%d", i);
        if (read(kSection, key, name, sizeof name) != 0 || !GetFontFamilyFromFontName(name, family) ||
            !family[0] || !GetCharsetFromFontName(name, 0, charset))
            return FailLoading("bad name", i);
        const CharsetOps* cs = FindCharsetOpsByName(charset);
        if (!cs)
            return FailLoading("unknown charset", i);
        if (!IsFontEnabled(family, charset, true, language_mask))
            continue;
        char file[kMaxFontFile + 1];
        std::snprintf(key, sizeof key, "fontfile%d", i);
        if (read(kSection, key, file, sizeof file) != 0)
            return FailLoading("no font file", i);
        auto face = std::make_unique<TtfFace>();
        const char* failure = nullptr;
        {
            std::lock_guard<std::mutex> lock(engine.mutex);
            if (!MapFontFile(file, face.get()) ||
                FT_New_Memory_Face(engine.library, static_cast<const FT_Byte*>(face->file),
                                   static_cast<FT_Long>(face->file_size), 0, &face->face)) {
                face->face = nullptr;
                StartupFileFailed("font file", file);
                failure = file;
            } else if (!PrepareFace(face.get())) {
                FT_Done_Face(face->face);
                face->face = nullptr;
                failure = "no glyphs or no Unicode character map";
            }
        }
        if (failure)
            return FailLoading(failure, i);
        face->loaded = true;
        auto devfont = std::make_unique<DevFont>();
        std::snprintf(devfont->name, sizeof devfont->name, "%s", name);
        devfont->font_ops = &TrueTypeFontOps;
        devfont->charset_ops = cs;
        devfont->data = face.get();
        filled.push_back(devfont.get());
        engine.faces.push_back(std::move(face));
        engine.devfonts.push_back(std::move(devfont));
    }

    for (DevFont* df : filled) {
        AddDevFont(df);
        char family[LEN_FONT_NAME + 1], charset[LEN_FONT_NAME + 1];
        GetFontFamilyFromFontName(df->name, family);
        for (int n = 1; GetCharsetFromFontName(df->name, n, charset); ++n) {
            const CharsetOps* cs = FindCharsetOpsByName(charset);
            if (!cs || !IsFontEnabled(family, charset, true, language_mask))
                continue;
            auto copy = std::make_unique<DevFont>(*df);
            copy->charset_ops = cs;
            AddDevFont(copy.get());
            engine.devfonts.push_back(std::move(copy));
        }
    }
    return true;
}

void FreeTrueTypeFonts(void)
{
    std::lock_guard<std::mutex> lock(engine.mutex);
    for (auto& f : engine.faces)
        if (f->face)
            FT_Done_Face(f->face);
    engine.faces.clear();
    engine.devfonts.clear();
    if (engine.library)
        FT_Done_FreeType(engine.library);
    engine.library = nullptr;
}
