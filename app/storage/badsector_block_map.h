// The bad-sector test's block map: a disk's capacity cut into a square grid
// of equal blocks (64 x 64, or 32 x 32 on the small standard-definition screen),
// each untested, tested and good, bad (found by the run) or shielded (a
// known bad range), and what the run has drawn into it so far. Sectors are
// 512 bytes; a sector lies in block (sector x 512) / block size.
#pragma once

#include <cstdint>

#include "backend/records_storage.h"
#include "mg_types.h"

enum BadBlock : uint8_t { BAD_BLOCK_UNTESTED, BAD_BLOCK_GOOD, BAD_BLOCK_BAD, BAD_BLOCK_SHIELDED };
enum { BAD_MAP_SIDE = 64, BAD_MAP_SIDE_SD = 32, BAD_MAP_BLOCKS_MAX = BAD_MAP_SIDE * BAD_MAP_SIDE };
constexpr uint64_t BAD_BLOCK_NONE = ~uint64_t{0};  // a sector beyond any block

extern uint8_t g_bad_blockmap[BAD_MAP_BLOCKS_MAX];  // BadBlock by block
extern uint64_t g_bad_block_size;                    // bytes; 512 while no disk has been shown
extern uint64_t g_bad_last_lba;                      // the current sector last drawn
extern int32_t g_bad_err_shown;                      // the run's error sectors already drawn
extern int32_t g_bad_last_percent;                   // the percentage shown last, -1 none
extern int32_t g_bad_test_kind;                      // BAD_KIND_* chosen on the page

// The grid's side for the output drawn on, and its number of blocks.
int gui_hdddetect_bad_side(void);
int gui_hdddetect_bad_block_count(void);
// Every block untested, nothing drawn of a run.
void gui_hdddetect_bad_reset(void);
// The block size of a disk of capacity mb.
void gui_hdddetect_bad_set_capacity(uint64_t mb);
// The block of a sector (BAD_BLOCK_NONE when its byte offset passes 64 bits).
uint64_t gui_hdddetect_bad_block_of(uint64_t sector);
// The run's percentage at its current sector, 0..100.
int gui_hdddetect_bad_percent(const BadSectorStatus& st);
// Draws what the state adds to the map: its new error sectors red, and the
// blocks passed since the last current sector green (not over red or
// orange).
void gui_hdddetect_bad_map_run(const BadSectorStatus& st);
// Draws a disk's known bad ranges orange.
void gui_hdddetect_bad_map_ranges(const BadSectorData& data);
// The colour of a block state as (r, g, b), untested as the page's white.
void gui_hdddetect_bad_block_rgb(int block, uint8_t* r, uint8_t* g, uint8_t* b);
