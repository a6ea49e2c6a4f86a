// Lists and yes/no answers derived from the device ability record.
#include "backend/device_ability_query.h"

#include "backend/board_support.h"
#include "backend/device_ability.h"

#include <cstdio>
#include <cstring>

namespace {

// Readers before the build see an all-zero record.
const DeviceAbility& Ability() {
    // Static storage with empty braces zeroes every field, so the functions below need no null
    // check of their own before the record is built.
    static const DeviceAbility kNone{};
    return g_device_ability ? *g_device_ability : kNone;
}

struct BitText {
    int32_t code;  // -1: the bit means nothing
    const char* text;
};

// The row index is the bit number in vga_res_mask, so rows must keep their places; the row with
// code -1 occupies bit 3 so that bit 4 still means 1280*720/60HZ.
constexpr BitText kVgaResolutions[] = {
    {1, "800*600/60HZ"},
    {102, "800*600/75HZ"},
    {103, "1024*768/60HZ"},
    {-1, ""},
    {107, "1280*720/60HZ"},
    {105, "1280*1024/60HZ"},
    {117, "1600*1200/30HZ"},
    {116, "1600*1200/60HZ"},
    {110, "1920*1080/50HZ(1080I)"},
    {109, "1920*1080/60HZ(1080I)"},
    {113, "1920*1080/30HZ(1080P)"},
    {112, "1920*1080/50HZ(1080P)"},
    {111, "1920*1080/60HZ(1080P)"},
};

// Bit numbers differ from the VGA table: code 103 is bit 0 here and bit 2 there, so the two masks
// are not interchangeable.
constexpr BitText kHdmiResolutions[] = {
    {103, "1024*768/60HZ"},
    {108, "1280*720/50HZ"},
    {107, "1280*720/60HZ"},
    {106, "1280*960/60HZ"},
    {105, "1280*1024/60HZ"},
    {116, "1600*1200/60HZ"},
    {110, "1920*1080/50HZ(1080I)"},
    {109, "1920*1080/60HZ(1080I)"},
    {114, "1920*1080/25HZ(1080P)"},
    {113, "1920*1080/30HZ(1080P)"},
    {112, "1920*1080/50HZ(1080P)"},
    {111, "1920*1080/60HZ(1080P)"},
};

// The index is both the mask bit and the value stored in the list, so reordering would change what
// a stored value means: 9600 is 9, 115200 is 14.
constexpr const char* kBaudRates[] = {"50",   "75",    "110",   "150",   "300",
                                      "600",  "1200",  "2400",  "4800",  "9600",
                                      "19200", "38400", "57600", "76800", "115200"};

constexpr int kSplits[] = {1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 16, 25, 32, 36, 64};

void ClearList(ResolutionList* list) {
    for (OptionListEntry& e : list->entry) {
        // FillFromMask takes -1 as the mark of a free entry; an entry with value 0 counts as
        // taken.
        e.value = -1;
        std::memset(e.text, 0, sizeof e.text);
    }
}

void SetEntry(OptionListEntry& e, int32_t value, const char* text) {
    e.value = value;
    // snprintf leaves the bytes after its terminator alone, so this removes the tail of a longer
    // earlier text.
    std::memset(e.text, 0, sizeof e.text);
    std::snprintf(e.text, sizeof e.text, "%s", text);
}

// Each meaningful set bit takes the next free entry; meaningless bits leave
// no gap, and a full list takes no more.
template <size_t N>
void FillFromMask(ResolutionList* list, uint32_t mask, const BitText (&table)[N]) {
    size_t next = 0;
    // With the VGA table and mask 0x1B, bits 0 and 1 take the first two free entries, bit 3 is
    // skipped and bit 4 takes the third. Bits beyond the table are ignored.
    for (size_t bit = 0; bit < N; ++bit) {
        if (!(mask & (1u << bit)) || table[bit].code < 0) continue;
        while (next < OPTION_LIST_ENTRIES && list->entry[next].value != -1) ++next;
        if (next == OPTION_LIST_ENTRIES) return;
        SetEntry(list->entry[next++], table[bit].code, table[bit].text);
    }
}

}  // namespace

int sc_get_vga_resolution_list(ResolutionList* list) {
    if (!list) return -1;
    FillFromMask(list, Ability().vga_res_mask, kVgaResolutions);
    return 0;
}

int sc_get_hdmi_resolution_list(ResolutionList* list) {
    if (!list) return -1;
    FillFromMask(list, Ability().hdmi_res_mask, kHdmiResolutions);
    return 0;
}

int sc_get_vout_resolution_list(ResolutionList* list, int kind) {
    if (!list) return -1;
    // Has to precede the fillers, which use only entries marked free and would otherwise keep the
    // old ones.
    ClearList(list);
    if (kind == VOUT_KIND_VGA) return sc_get_vga_resolution_list(list);
    if (kind == VOUT_KIND_HDMI) return sc_get_hdmi_resolution_list(list);
    return -1;
}

int sc_get_rs232_baud_list(ResolutionList* list) {
    if (!list) return -1;
    ClearList(list);
    const uint32_t mask = Ability().baud_mask;
    int next = 0;
    for (int bit = 0; bit < static_cast<int>(sizeof kBaudRates / sizeof *kBaudRates); ++bit) {
        // At most 15 of the 32 entries are used, so next needs no bound. Mask 0x4200 gives entries
        // 9 (9600) and 14 (115200).
        if (mask & (1u << bit)) SetEntry(list->entry[next++], bit, kBaudRates[bit]);
    }
    return 0;
}

int sc_get_custom_proto_list(ResolutionList* list, int stream) {
    if (!list || (stream != 0 && stream != 1)) return -1;
    ClearList(list);
    const uint16_t mask = Ability().transport_mask;
    int next = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if (mask & (1u << bit)) SetEntry(list->entry[next++], 1, "RTSP");
    }
    return 0;
}

int sc_check_nic_type_abi(int type, int nic) {
    // Only two interfaces carry a link kind.
    if (nic < 0 || nic > 1 || type < 1 || type > 6) return 0;
    // Kind 3 allows all six types. A kind outside 1..3, such as the 0 of a record not yet built,
    // allows none.
    switch (Ability().nic_link_kind[nic]) {
    case 1: return type == 1 || type == 2 || type == 6;
    case 2: return type != 5;
    case 3: return 1;
    default: return 0;
    }
}

int sc_check_split_mode_abi(int count, int output) {
    bool offered = false;
    for (int s : kSplits) offered = offered || s == count;
    if (!offered) return 0;
    // Up to 16 windows pass for any output; 25, 32, 36 and 64 also need display flag bit 0 and an
    // output other than 1.
    return count <= 16 || (output != 1 && (Ability().display_flags & 1)) ? 1 : 0;
}

int sc_get_gui_abi_bit0(void) { return Ability().gui_flags & 1; }

int sc_get_local_gui_abi(uint8_t* local) {
    if (!local) return -1;
    *local = Ability().local_gui;
    return 0;
}

int sc_check_exception_abi(int type, int flag) {
    const uint32_t mask = Ability().exception_mask;
    if (type >= 1 && type <= 32) {
        // Type n is bit n - 1. With mask 0x5, type 2 gives 0 when the low byte of flag is
        // non-zero, but 1 when it is zero, since any set bit then counts.
        if (flag & 0xFF) return (mask >> (type - 1)) & 1;
        return mask != 0;
    }
    if (type == 255) return mask != 0;
    return 0;
}

int sc_get_hd_load_abi(int storageType) {
    if (storageType == 7 || storageType == 8) return 1;
    if (storageType != 1) return 0;
    const uint16_t t = sc_get_hw_dev_type();
    // For storage type 1, either the device-type range or bit 20 of the storage flags is enough.
    return (t >= 31520 && t <= 31535) || (Ability().storage_flags & (1u << 20)) ? 1 : 0;
}

int sc_get_raid_abi(uint8_t* block) {
    if (!block) return -1;
    std::memcpy(block, Ability().raid_ability, RAID_ABILITY_SIZE);
    return 0;
}

int sc_get_show_align(void) { return 2; }

int sc_get_refresh_align(void) { return 8; }

int sc_get_vout_split_num(int kind) { return kind == 2 || kind == 3 ? 4 : 1; }

int sc_get_disp_win_rect(DispWinRect* rect, int window) {
    if (!rect || window < 1 || window > 4) return 0;
    // The remainder by 2 picks the column and the quotient the row: window 3 has i = 2, so x is
    // 352 and y is 560. The windows touch, as 352 + 784 = 1136 and 80 + 480 = 560.
    const int i = window - 1;
    *rect = {i % 2 ? 1136 : 352, i / 2 ? 560 : 80, 784, 480};
    return 0;
}

int sc_split_devid_text(char* id, char* name, const char* text) {
    if (!id || !name || !text) return -1;
    const char* open = std::strchr(text, '(');
    // The search starts at the opening bracket, so a closing one before it is ignored.
    const char* close = open ? std::strchr(open, ')') : nullptr;
    // The id is the text before "(" (all of it without one). A full
    // 20-digit id fills the field with no terminator: its readers bound
    // their reads by the field's size, and a cut would lose a digit.
    size_t idLen = open ? static_cast<size_t>(open - text) : std::strlen(text);
    if (idLen > DEVID_SIZE) idLen = DEVID_SIZE;
    std::memcpy(id, text, idLen);
    std::memset(id + idLen, 0, DEVID_SIZE - idLen);
    // Without both brackets name keeps its old content, so a caller should initialise it.
    if (open && close) {
        size_t nameLen = static_cast<size_t>(close - open - 1);
        if (nameLen > DEVID_NAME_SIZE - 1) nameLen = DEVID_NAME_SIZE - 1;
        std::memcpy(name, open + 1, nameLen);
        name[nameLen] = '\0';
    }
    return 0;
}
