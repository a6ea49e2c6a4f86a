// The cache of rendered glyphs: what DrawGlyph asks of a device font (box
// relative to the pen, advance, bits) kept per logical font and character,
// so that a caption drawn again costs no rendering. Entries of a logical
// font are dropped when it is destroyed. Kerned and rotated fonts are not
// cached: their boxes and advances depend on the previous character.
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "text_internal.h"

namespace {

struct Key {
    const LogFont* logfont;
    const DevFont* devfont;
    uint32_t code;  // the character's bytes, first byte lowest
    uint8_t len;
    bool grey;
    bool operator==(const Key& o) const {
        return logfont == o.logfont && devfont == o.devfont && code == o.code && len == o.len && grey == o.grey;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.logfont) ^ (std::hash<const void*>()(k.devfont) << 1);
        return h ^ (size_t(k.code) * 0x9E3779B97F4A7C15ull) ^ (size_t(k.len) << 3) ^ size_t(k.grey);
    }
};

constexpr size_t kMaxEntries = 8192;

// Taken inside TextOutMutex by DrawGlyph, alone by DestroyLogFont.
std::mutex g_CacheMutex;
std::unordered_map<Key, CachedGlyph, KeyHash> g_Cache;
bool g_Enabled = true;

bool MakeKey(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
             Key* key) {
    if (!g_Enabled || len < 1 || len > 4 || logfont->rotation != 0 || (logfont->style & FS_OTHER_TTFKERN))
        return false;
    uint32_t code = 0;
    for (int i = 0; i < len; ++i) code |= uint32_t(mchar[i]) << (8 * i);
    *key = Key{logfont, devfont, code, uint8_t(len), grey};
    return true;
}

}  // namespace

bool CanCacheGlyph(const LogFont* logfont, int len) {
    return g_Enabled && len >= 1 && len <= 4 && logfont->rotation == 0 && !(logfont->style & FS_OTHER_TTFKERN);
}

bool FindCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                     CachedGlyph* out) {
    Key key{};
    if (!MakeKey(logfont, devfont, mchar, len, grey, &key)) return false;
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    auto it = g_Cache.find(key);
    if (it == g_Cache.end()) return false;
    // The bits are shared: the caller holds TextOutMutex, and entries are
    // only dropped with their logical font.
    *out = it->second;
    return true;
}

const CachedGlyph* StoreCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar,
                                    int len, bool grey, CachedGlyph&& glyph) {
    Key key{};
    if (!MakeKey(logfont, devfont, mchar, len, grey, &key)) return nullptr;
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    if (g_Cache.size() >= kMaxEntries) g_Cache.clear();
    return &(g_Cache[key] = std::move(glyph));
}

void ForgetCachedGlyphs(const LogFont* logfont) {
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    for (auto it = g_Cache.begin(); it != g_Cache.end();)
        it = it->first.logfont == logfont ? g_Cache.erase(it) : std::next(it);
}

void ClearGlyphCache(void) {
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Cache.clear();
}

void EnableGlyphCache(bool on) {
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Enabled = on;
    g_Cache.clear();
}
