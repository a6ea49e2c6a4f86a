// The rows and bound fields every encoding page makes alike: a
// list, the typed-rate edit, the range text, and a section's fields of the
// page's form (EncodeForm).
#pragma once

#include <cstddef>

#include "app/camera/encode_sections.h"
#include "app/camera/layout_keys.h"
#include "app/kit/sheet.h"

namespace encode_rows {

inline constexpr SheetCtrl List(SheetKey key, int id) {
    return {key, id, "combobox", ST_COMBO_LIST, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true};
}
// A row's title: the house field title over the page's background, without
// the frame bits the encoding pages' titles do not carry.
inline constexpr SheetCtrl Title(SheetKey key, int id) {
    SheetCtrl t = gui_title_row(key, id);
    t.exStyle = EX_TRANSPARENT;
    return t;
}
// A typed rate of at most 8 digits.
inline constexpr SheetCtrl Typed(SheetKey key, int id) {
    return gui_limited({key, id, "sledit", ST_EDIT_DIGITS_HIDDEN, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true}, 8);
}
inline constexpr SheetCtrl Range(SheetKey key, int id) {
    return {key, id, "static", ST_TEXT_LINE_NOTIFY, EX_TEXT_FONT13, LOOK_PLAIN, {}, {}, -1, true};
}
// A field of the form: a member of a section's setting, or a per-section word.
inline constexpr SheetField Byte(uint32_t at, size_t member) { return {static_cast<uint32_t>(at + member), 1, FIELD_U8}; }
inline constexpr SheetField Word(uint32_t at, size_t member) { return {static_cast<uint32_t>(at + member), 4, FIELD_I32}; }
inline constexpr SheetField Slot(size_t array, int index) { return {static_cast<uint32_t>(array + 4 * index), 4, FIELD_I32}; }

#define SECTION_FIELDS(first, at, index, typedId)                                                                  \
    {(first), Byte(at, offsetof(StreamParams, stream_type)), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row},        \
        {(first) + 1, Word(at, offsetof(StreamParams, resolution)), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row}, \
        {(first) + 2, Byte(at, offsetof(StreamParams, rate_type)), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row},  \
        {(first) + 3, Byte(at, offsetof(StreamParams, quality)), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row},    \
        {(first) + 4, Word(at, offsetof(StreamParams, frame_rate)), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row}, \
        {(first) + 5, Slot(offsetof(EncodeForm, ratemode), index), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row}, \
        {(first) + 6, Slot(offsetof(EncodeForm, preset), index), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row},   \
        {typedId, Slot(offsetof(EncodeForm, typed), index), SHOW_NUMBER, {1, STREAM_RATE_MAX}, layout::encodeset::ratelimit_title, \
         {}, layout::encodeset::ratelimit_hint},                                                                                \
        {(first) + 8, Byte(at, offsetof(StreamParams, video_encode)), SHOW_ITEM_VALUE, {}, {}, gui_encode_fill_row}

}  // namespace encode_rows
