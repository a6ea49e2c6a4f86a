// The cache of rendered glyphs: what DrawGlyph asks of a device font (box
// relative to the pen, advance, bits) kept per logical font and character,
// so that a caption drawn again costs no rendering. Entries of a logical
// font are dropped when it is destroyed. Kerned and rotated fonts are not
// cached: their boxes and advances depend on the previous character.
//
// A line of text looks up each of its characters two or three times, so
// the table is an open-addressed one of a power-of-two size: a look-up is
// a multiply and a few compares, not a division and a walk of nodes.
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

size_t HashOf(const Key& k) {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(k.logfont)) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(reinterpret_cast<uintptr_t>(k.devfont)) * 0xC2B2AE3D27D4EB4Full;
    h ^= (uint64_t(k.code) << 9 | uint64_t(k.len) << 1 | uint64_t(k.grey)) * 0x165667B19E3779F9ull;
    return size_t(h ^ (h >> 32));
}

constexpr size_t kMaxEntries = 8192;

struct Slot {
    bool used = false;
    Key key{};
    CachedGlyph glyph{};
};

// Linear probing in a table at most half full; entries leave only all of a
// logical font at once (the table is rebuilt without them) or all together.
class GlyphTable {
public:
    CachedGlyph* Find(const Key& key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = HashOf(key) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.glyph;
        }
    }

    void Put(const Key& key, CachedGlyph&& glyph) {
        if (CachedGlyph* there = Find(key)) {
            *there = std::move(glyph);
            return;
        }
        if (count_ >= kMaxEntries) Clear();
        if (2 * (count_ + 1) > slots_.size()) Grow();
        Place(key, std::move(glyph));
        perFont_[key.logfont]++;
    }

    // Sheets make and destroy logical fonts all the time, most of which
    // never drew a cached glyph: those cost a look-up, and the others'
    // entries leave in place, without the table being built again.
    void ForgetFont(const LogFont* logfont) {
        const auto it = perFont_.find(logfont);
        if (it == perFont_.end()) return;
        perFont_.erase(it);
        for (size_t i = 0; i < slots_.size();) {
            if (slots_[i].used && slots_[i].key.logfont == logfont)
                EraseAt(i);  // a later entry may have moved into i: look again
            else
                i++;
        }
    }

    void Clear() {
        for (Slot& s : slots_) s = Slot{};
        count_ = 0;
        perFont_.clear();
    }

private:
    void Place(const Key& key, CachedGlyph&& glyph) {
        for (size_t i = HashOf(key) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.used) continue;
            s.used = true;
            s.key = key;
            s.glyph = std::move(glyph);
            count_++;
            return;
        }
    }

    // Backward shift: later entries of the run move up so that no look-up
    // stops early at the hole.
    void EraseAt(size_t i) {
        for (size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
            const size_t home = HashOf(slots_[j].key) & mask_;
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = std::move(slots_[j]);
                i = j;
            }
        }
        slots_[i] = Slot{};
        count_--;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(old.empty() ? 256 : old.size() * 2);
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (Slot& s : old)
            if (s.used) Place(s.key, std::move(s.glyph));
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
    std::unordered_map<const LogFont*, size_t> perFont_;  // entries each logical font has
};

// Taken inside TextOutMutex by DrawGlyph, alone by DestroyLogFont.
std::mutex g_CacheMutex;
GlyphTable g_Cache;
bool g_Enabled = true;

bool MakeKey(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
             Key* key) {
    if (!CanCacheGlyph(logfont, len)) return false;
    uint32_t code = 0;
    for (int i = 0; i < len; ++i) code |= uint32_t(mchar[i]) << (8 * i);
    *key = Key{logfont, devfont, code, uint8_t(len), grey};
    return true;
}

}  // namespace

bool CanCacheGlyph(const LogFont* logfont, int len) {
    return g_Enabled && len >= 1 && len <= 4 && logfont->rotation == 0 && !(logfont->style & FS_OTHER_TTFKERN);
}

namespace {

// Calls use(entry) under the cache's lock when the glyph is cached.
template <class Use>
bool WithCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                     Use use) {
    Key key{};
    if (!MakeKey(logfont, devfont, mchar, len, grey, &key)) return false;
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    const CachedGlyph* found = g_Cache.Find(key);
    if (!found) return false;
    use(*found);
    return true;
}

}  // namespace

bool FindCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                     CachedGlyph* out) {
    // The bits are shared: the caller holds TextOutMutex, and entries are
    // only dropped with their logical font.
    return WithCachedGlyph(logfont, devfont, mchar, len, grey, [out](const CachedGlyph& g) { *out = g; });
}

bool FindCachedAdvance(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                       int* adv_x) {
    return WithCachedGlyph(logfont, devfont, mchar, len, grey, [adv_x](const CachedGlyph& g) { *adv_x = g.adv_x; });
}

bool StoreCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                      CachedGlyph&& glyph) {
    Key key{};
    if (!MakeKey(logfont, devfont, mchar, len, grey, &key)) return false;
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Cache.Put(key, std::move(glyph));
    return true;
}

void ForgetCachedGlyphs(const LogFont* logfont) {
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Cache.ForgetFont(logfont);
}

void ClearGlyphCache(void) {
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Cache.Clear();
}

void EnableGlyphCache(bool on) {
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Enabled = on;
    g_Cache.Clear();
}
