// Builds the device ability record from the board inputs.
#include "backend/device_ability.h"

#include "backend/board_support.h"
#include "backend/call_counter.h"

#include <cstring>
#include <initializer_list>

// Null until the first xelto_get_dev_ability, and readers such as sc_check_poweroff_abi rely on
// that to tell that no record exists yet. It points at static storage and must not be freed.
DeviceAbility* g_device_ability = nullptr;

namespace {

DeviceAbility g_ability_record;

// Both ends belong to the range; a single type is written with first equal to last.
struct TypeRange {
    uint16_t first, last;
};

// The array is taken by reference so that its length is deduced, and a family can gain a range
// without a count to update.
template <size_t N>
int InRanges(uint16_t type, const TypeRange (&ranges)[N]) {
    for (const TypeRange& r : ranges) {
        if (type >= r.first && type <= r.last) return 1;
    }
    return 0;
}

// The five family tables do not overlap. The simulated type 17927 falls in the first range here,
// so for that board the other family tests all answer 0.
constexpr TypeRange kFamilyA[] = {{17920, 17951}, {18113, 18113}, {18116, 18116}};
constexpr TypeRange kFamilyB[] = {{18080, 18112}, {18115, 18115}, {18130, 18130}};
constexpr TypeRange kFamilyC[] = {{18048, 18079}, {18114, 18114}, {18117, 18117}};
constexpr TypeRange kFamilyD[] = {{18311, 18311}, {18319, 18319}};
constexpr TypeRange kFamilyE[] = {{17440, 17455}, {17472, 17487}, {17520, 17535},
                                  {17552, 17567}, {17680, 17695}, {17728, 17743}};

bool IsKind13Or23(uint32_t kind) { return kind == 13 || kind == 23; }

// The rows must point to five entries, and at most five values may be given. Clearing first leaves
// the unused rows at zero.
void FillRows(AbilityTableRow* rows, std::initializer_list<AbilityTableRow> values) {
    std::memset(rows, 0, 5 * sizeof(AbilityTableRow));
    size_t i = 0;
    for (const AbilityTableRow& row : values) rows[i++] = row;
}

}  // namespace

int xelto_is_family_a(uint16_t devType) { return InRanges(devType, kFamilyA); }
int xelto_is_family_b(uint16_t devType) { return InRanges(devType, kFamilyB); }
int xelto_is_family_c(uint16_t devType) { return InRanges(devType, kFamilyC); }
int xelto_is_family_d(uint16_t devType) { return InRanges(devType, kFamilyD); }
// Family D counts as part of E, so 18311 also gets the E values for hdmi_res_mask and word_120.
// Where the two differ, the builder has to ask for D itself.
int xelto_is_family_e(uint16_t devType) {
    return InRanges(devType, kFamilyE) || xelto_is_family_d(devType);
}

// Shared with the builder, which fills table_3f0 through it, so both give the same three rows
// followed by two zero rows.
void xelto_fill_ability_table(AbilityTableRow* rows) {
    if (!rows) return;
    FillRows(rows, {{{1, 1, 0, 1, 7}}, {{1, 1, 0, 2, 13}}, {{1, 0, 0, 9, 6}}});
}

// The bytes are copied out, so the source needs no particular alignment. A null record or an index
// outside 0 to 4 reads as 0, which a caller cannot tell from a stored 0.
uint32_t DeviceAbilityBandMode(const DeviceAbility* ability, int i) {
    if (!ability || i < 0 || i >= 5) return 0;
    uint32_t value;
    std::memcpy(&value, ability->band_mode + 4 * i, sizeof value);
    return value;
}

// The result depends only on the board passed in, and a null argument leaves the record untouched.
// Later sections adjust values set by earlier ones, so their order matters.
int xelto_build_dev_ability(DeviceAbility* a, const BoardInputs* board) {
    if (!a || !board) return -1;
    const uint16_t type = board->device_type;
    const uint32_t kind = board->kind;
    const bool kind13or23 = IsKind13Or23(kind);

    // The |= steps below and every field left unassigned depend on this zeroing; without it a
    // rebuild would keep bits from the previous board.
    std::memset(a, 0, sizeof *a);

    // Header.
    a->const_001 = 9;
    a->const_002 = 11;
    a->const_003 = 1;
    a->const_00e = 1;
    a->board_flag = board->flag_byte;
    a->main_vout_count = 0;
    a->aux_vout_count = 0;
    a->word_020 |= 4;
    a->word_024 |= 5;
    // A non-zero flag byte adds bit 8 to both words, taking word_020 from 4 to 12 and word_024
    // from 5 to 13.
    if (board->flag_byte) {
        a->word_020 |= 8;
        a->word_024 |= 8;
    }

    // Outputs and disks.
    a->vga_res_mask = 0x10B4;
    a->hdmi_res_mask = xelto_is_family_e(type) ? 0x835 : 0xC35;
    a->display_flags = 2;
    const bool familyB = xelto_is_family_b(type);
    a->byte_03c = familyB ? 16 : 8;
    a->esata_count = familyB ? 2 : 1;
    a->first_net_disk = 17;
    a->net_disk_count_a = 8;
    a->net_disk_count_b = 8;
    a->byte_041 = 8;
    a->removable_port_count = 0;
    a->disk_size_unit = 0x100000;
    a->const_04c = 4000;
    a->const_050 = 2000;
    uint32_t mask = 0x7F;
    if (kind13or23) {
        a->word_060 = 1033;
        mask = 0x49;
    }
    // The common bit 0x200 is added to either mask, giving 0x27F normally and 0x249 for kinds 13
    // and 23.
    a->word_054 = a->word_058 = mask | 0x200;
    // Copies word_060, so it must follow the kind test above: 1033 for kinds 13 and 23, otherwise
    // the 0 left by the clearing.
    a->capture_flags = a->word_060;
    a->const_05c = 134;
    // Family D differs only by bit 0x40: 0x3F7 against 0x3B7.
    a->storage_flags = (xelto_is_family_d(type) ? 0x1F7u : 0x1B7u) | 0x200u;

    a->video_in_error = 4;
    a->talk_chan_count = 3;
    a->board_vout_count = board->vout_count;
    a->const_0bb = 1;
    a->const_0c0 = 0x1011;
    // Only family D loses bit 1 here, 5 instead of 7.
    a->live_feature_flags = xelto_is_family_c(type) ? 7 : xelto_is_family_d(type) ? 5 : 7;

    // Network.
    a->nic_count = 2;
    a->const_0d2 = 2;
    a->const_0d4 = 50;
    a->const_0d8 = a->const_0de = 240;
    a->nic_link_kind[0] = a->nic_link_kind[1] = 3;
    a->const_108 = 3;
    a->const_100 = a->const_101 = 2;
    a->net_flags = kind13or23 ? 0x2AF : 0x3AF;
    a->mtu_min = 500;
    a->mtu_max = 9676;
    a->const_114 = 7;
    a->const_118 = -1;
    a->const_11c = 1;
    a->const_11d = 8;

    // Per-channel tables.
    a->word_120 = kind == 1 ? 16 : xelto_is_family_e(type) ? 283 : 27;
    a->const_224 = 3;
    // Each assignment writes a pair of tables, which keeps the two copies equal in all 32 entries.
    for (int i = 0; i < 32; ++i) {
        const bool k1 = kind == 1;
        a->chan_table_124[i] = a->chan_table_228[i] = k1 ? 21 : 26;
        a->chan_table_1a4[i] = a->chan_table_2a8[i] = k1 ? 1 : 0x1FFFE01;
    }

    a->const_328 = 5;
    a->const_32a = 19;
    a->const_32c = 128;
    a->const_330 = 4;
    a->local_gui = 1;
    a->const_368 = 1;
    a->const_36c = a->play_chan_limit = 16;
    a->board_word_w = board->word_w;
    // One less than word_w, capped at 4: 1 gives 0, 3 gives 2 and 9 gives 4. Zero is tested first
    // because 0 - 1u would wrap to the largest unsigned value and come out as 4.
    a->board_word_w_less1 = board->word_w ? (board->word_w - 1u < 4u ? board->word_w - 1u : 4u) : 0;
    a->const_4b8 = 1;
    a->const_4ba = 32;
    a->play_flags = 3;

    FillRows(a->table_38c, {{{1, 1, 0, 8, 9}}, {{1, 0, 0, 8, 9}}});
    xelto_fill_ability_table(a->table_3f0);
    FillRows(a->table_454,
             {{{1, 1, 0, 5, 5}}, {{1, 0, 0, 5, 5}}, {{1, 1, 0, 1, 4}}, {{1, 0, 0, 1, 4}}});

    a->const_378 = 1;
    a->const_37c = 5;
    a->const_380 = 1;
    a->rs232_count = a->const_4be = 1;
    a->baud_mask = 0x5FF0;
    a->baud_mask2 = 0x5F80;
    a->word_4cc = kind13or23 ? 0 : 3;

    // Alarms, cameras and features.
    a->alarm_in_count = board->alarm_in_count;
    a->alarm_out_count = board->alarm_out_count;
    a->const_4ec = 8;
    a->transport_mask = 1;
    a->const_4e0 = 1;
    a->const_4e8 = 0x79C5E7F;
    a->const_340 = 109;
    a->gui_flags = 0x127;
    a->const_4f8 = 128;
    a->const_4fa = 32;
    a->const_4fc = 128;
    if (kind13or23) a->word_4fe |= 1;
    // This is the bit sc_check_poweroff_for requires, so for a built record only the device type
    // decides the power-off answer.
    a->power_flags = 0x10;
    a->word_504 = 26;
    a->feature_flags = 0xDB1;
    a->run_status = 1;

    // PoE: a board with PoE ports has one network interface.
    if (board->poe_word) {
        a->ipc_flags = 2;
        a->nic_count = 1;
        // Must run after the network section, whose values it lowers: 0x3AF becomes 0x3A7, and
        // nic_count drops from 2 to 1.
        a->net_flags &= ~8u;
        a->poe_port_count = board->poe_word == 7 ? 16 : 8;
    } else {
        a->ipc_flags = 0;
    }

    // Set last, so the record reads as not valid from the clearing until the other fields are
    // filled.
    a->valid = 1;
    return 0;
}

// The build cannot fail here since neither pointer is null, so its result is not checked. The
// global pointer is set only after the first build has finished. Later calls clear and refill the
// same record, so pointers already handed out keep pointing to the current one.
int xelto_get_dev_ability(void) {
    CallCounterScope count(CALL_ROW_GET_DEV_ABILITY);
    xelto_build_dev_ability(&g_ability_record, &g_board_inputs);
    g_device_ability = &g_ability_record;
    return 0;
}
