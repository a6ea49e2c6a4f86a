// The bad-sector test's block map.
#include "app/storage/badsector_block_map.h"

#include <algorithm>
#include <cstring>

#include "outputs.h"

uint8_t g_bad_blockmap[BAD_MAP_BLOCKS_MAX];
uint64_t g_bad_block_size = BAD_SECTOR_BYTES;
uint64_t g_bad_last_lba;
int32_t g_bad_err_shown;
int32_t g_bad_last_percent = -1;
int32_t g_bad_test_kind = BAD_KIND_KEY_AREA;

namespace {

struct Rgb {
    uint8_t r, g, b;
};
// The legend's colours: untested white, good green, bad red, shielded amber.
constexpr Rgb kColours[] = {{255, 255, 255}, {19, 176, 137}, {255, 0, 0}, {255, 198, 77}};

// Colours blocks first .. last - 1 (within the map) as colour, keeping red
// and orange where keep says so.
void Paint(uint64_t first, uint64_t last, BadBlock colour, bool keepMarks) {
    const uint64_t blocks = static_cast<uint64_t>(gui_hdddetect_bad_block_count());
    last = std::min(last, blocks);
    for (uint64_t b = first; b < last; b++) {
        uint8_t& block = g_bad_blockmap[b];
        if (keepMarks && (block == BAD_BLOCK_BAD || block == BAD_BLOCK_SHIELDED)) continue;
        block = colour;
    }
}

}  // namespace

// The output the page is drawn on decides: its cells keep a few pixels each.
int gui_hdddetect_bad_side(void) { return IsCvbsOutput(g_CurOutput) ? BAD_MAP_SIDE_SD : BAD_MAP_SIDE; }
int gui_hdddetect_bad_block_count(void) {
    const int side = gui_hdddetect_bad_side();
    return side * side;
}

void gui_hdddetect_bad_reset(void) {
    std::memset(g_bad_blockmap, BAD_BLOCK_UNTESTED, sizeof g_bad_blockmap);
    g_bad_err_shown = 0;
    g_bad_last_lba = 0;
    g_bad_last_percent = -1;
}

void gui_hdddetect_bad_set_capacity(uint64_t mb) {
    g_bad_block_size = (mb << 20) / static_cast<uint64_t>(gui_hdddetect_bad_block_count());
    if (!g_bad_block_size) g_bad_block_size = BAD_SECTOR_BYTES;
}

uint64_t gui_hdddetect_bad_block_of(uint64_t sector) {
    if (!g_bad_block_size) g_bad_block_size = BAD_SECTOR_BYTES;
    if (sector > BAD_BLOCK_NONE / BAD_SECTOR_BYTES) return BAD_BLOCK_NONE;
    return sector * BAD_SECTOR_BYTES / g_bad_block_size;
}

int gui_hdddetect_bad_percent(const BadSectorStatus& st) {
    // Counted from the run's first sector: a key-area run need not start at 0.
    if (st.end <= st.start || st.current <= st.start) return 0;
    const uint64_t done = st.current - st.start, span = st.end - st.start;
    if (done >= span) return 100;
    const uint64_t percent = done <= BAD_BLOCK_NONE / 100 ? done * 100 / span : done / (span / 100);
    return static_cast<int>(std::min<uint64_t>(percent, 100));
}

void gui_hdddetect_bad_map_run(const BadSectorStatus& st) {
    const uint64_t blocks = static_cast<uint64_t>(gui_hdddetect_bad_block_count());
    // Only what the record holds is drawn; the count may be larger.
    const int count = static_cast<int>(std::min<uint32_t>(st.error_count, BAD_SECTOR_ERRORS));
    for (int k = std::max(g_bad_err_shown, 0); k < count; k++) {
        const uint64_t b = gui_hdddetect_bad_block_of(st.error[k]);
        // An error in the block just past the map is the last block's.
        if (b < blocks) g_bad_blockmap[b] = BAD_BLOCK_BAD;
        else if (b == blocks) g_bad_blockmap[blocks - 1] = BAD_BLOCK_BAD;
    }
    g_bad_err_shown = static_cast<int32_t>(std::min<uint32_t>(st.error_count, INT32_MAX));
    if (st.current == g_bad_last_lba) return;
    // A run that starts past the disk's first sector has tested nothing before it.
    const uint64_t from = std::max(g_bad_last_lba, st.start);
    if (st.current > from) Paint(gui_hdddetect_bad_block_of(from), gui_hdddetect_bad_block_of(st.current), BAD_BLOCK_GOOD, true);
    g_bad_last_lba = st.current;
}

void gui_hdddetect_bad_map_ranges(const BadSectorData& data) {
    const uint32_t count = std::min<uint32_t>(data.count, BAD_SECTOR_RANGES);
    for (uint32_t i = 0; i < count; i++) {
        const BadSectorRange& range = data.range[i];
        Paint(gui_hdddetect_bad_block_of(range.first), gui_hdddetect_bad_block_of(range.second), BAD_BLOCK_SHIELDED, false);
    }
}

void gui_hdddetect_bad_block_rgb(int block, uint8_t* r, uint8_t* g, uint8_t* b) {
    const Rgb& c = kColours[block >= 0 && block <= BAD_BLOCK_SHIELDED ? block : BAD_BLOCK_UNTESTED];
    *r = c.r, *g = c.g, *b = c.b;
}
