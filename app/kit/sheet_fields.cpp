// The kit's bound fields: a record's values shown in a sheet's controls,
// read back and checked (see sheet.h).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/kit/app_messages.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_internal.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using sheet_internal::Loading;
using sheet_internal::RowOf;
using sheet_internal::SetLoading;

int64_t ReadNumber(const void* record, const SheetField& f) {
    const auto* p = static_cast<const uint8_t*>(record) + f.offset;
    switch (f.type) {
        case FIELD_I8: { int8_t v; std::memcpy(&v, p, 1); return v; }
        case FIELD_U8: return *p;
        case FIELD_I16: { int16_t v; std::memcpy(&v, p, 2); return v; }
        case FIELD_U16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
        case FIELD_I32: { int32_t v; std::memcpy(&v, p, 4); return v; }
        case FIELD_U32: { uint32_t v; std::memcpy(&v, p, 4); return v; }
        case FIELD_TEXT: return 0;
    }
    return 0;
}

void WriteNumber(void* record, const SheetField& f, int64_t value) {
    auto* p = static_cast<uint8_t*>(record) + f.offset;
    switch (f.type) {
        case FIELD_I8: case FIELD_U8: { const uint8_t v = static_cast<uint8_t>(value); std::memcpy(p, &v, 1); break; }
        case FIELD_I16: case FIELD_U16: { const uint16_t v = static_cast<uint16_t>(value); std::memcpy(p, &v, 2); break; }
        case FIELD_I32: case FIELD_U32: { const uint32_t v = static_cast<uint32_t>(value); std::memcpy(p, &v, 4); break; }
        case FIELD_TEXT: break;
    }
}

std::string ReadText(const void* record, const SheetField& f) {
    const char* p = static_cast<const char*>(record) + f.offset;
    return std::string(p, strnlen(p, f.size));
}

bool HasRange(const SheetRange& r) { return r.min != 0 || r.max != 0; }

// The numbers a field's store holds.
struct Bounds {
    int64_t min, max;
};
Bounds StoreBounds(const SheetBinding& b) {
    switch (b.field.type) {
        case FIELD_I8: return {INT8_MIN, INT8_MAX};
        case FIELD_U8: return {0, UINT8_MAX};
        case FIELD_I16: return {INT16_MIN, INT16_MAX};
        case FIELD_U16: return {0, UINT16_MAX};
        case FIELD_I32: return {INT32_MIN, INT32_MAX};
        case FIELD_U32: return {0, UINT32_MAX};
        case FIELD_TEXT: break;
    }
    return {0, 0};
}

// The numbers a field takes, as its refusal tells them: its range, else
// every number its store holds.
Bounds NumberBounds(const SheetBinding& b) {
    return HasRange(b.range) ? Bounds{b.range.min, b.range.max} : StoreBounds(b);
}

// The numbers the sheet lets through: those the field takes, or, when the
// device judges its range, any its store holds.
Bounds PassedBounds(const SheetBinding& b) { return b.deviceJudges ? StoreBounds(b) : NumberBounds(b); }

// The longest text a field takes: its range's max, else the field less its terminator.
size_t TextLimit(const SheetBinding& b) {
    const size_t room = b.field.size > 0 ? b.field.size - 1 : 0;
    return b.range.max > 0 ? std::min(room, static_cast<size_t>(b.range.max)) : room;
}

// The whole text: the length a class answers is only a hint (an address
// box answers its current part's), so a reply that fills the buffer is read
// again in a larger one.
std::string ControlText(HWND control) {
    size_t room = std::max<size_t>(static_cast<size_t>(std::max(mg_GetWindowTextLength(control), 0)) + 1, 64);
    for (;;) {
        std::string text(room, '\0');
        mg_GetWindowText(control, &text[0], static_cast<int>(room));
        text.resize(strnlen(text.c_str(), room));
        if (text.size() + 1 < room || room >= (1u << 16)) return text;
        room *= 2;
    }
}

// A whole decimal number (a sign allowed, blanks around it), or false.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool ParseNumber(const std::string& text, int64_t* out) {
    const char* s = text.c_str();
    while (*s == ' ') s++;
    if (!*s) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, 10);
    if (end == s || errno == ERANGE) return false;
    while (*end == ' ') end++;
    if (*end) return false;
    *out = v;
    return true;
}

// What a binding's control holds: a number or a text, and whether it is refused.
struct Reading {
    int64_t number = 0;
    std::string text;
    enum { Good, OutOfRange, Empty } verdict = Good;
    bool keep = false;  // nothing chosen: the record's value stays
};

Reading Read(const SheetBinding& b, HWND control) {
    Reading r;
    switch (b.show) {
        case SHOW_POSITION:
            r.number = mg_SendMessage(control, TRACKBAR_GETPOS, 0, 0) - b.shift;
            break;
        case SHOW_CHECK:
        case SHOW_CHECK_INVERTED: {
            const bool checked = (mg_SendMessage(control, BUTTON_GETCHECK, 0, 0) & BST_CHECKMASK) == BST_CHECKED;
            r.number = checked == (b.show == SHOW_CHECK) ? 1 : 0;
            break;
        }
        case SHOW_ITEM_VALUE:
            r.number = mg_SendMessage(control, COMBOBOX_GETSELECTED, 0, 0);
            if (r.number < 0)
                r.keep = true;
            else if (HasRange(b.range) && (r.number < b.range.min || r.number > b.range.max))
                r.verdict = Reading::OutOfRange;
            break;
        case SHOW_NUMBER:
            if (b.emptyZero && IsBlank(ControlText(control))) break;
            if (!ParseNumber(ControlText(control), &r.number)) {
                r.verdict = Reading::OutOfRange;
                break;
            }
            r.number -= b.shift;
            if (r.number < PassedBounds(b).min || r.number > PassedBounds(b).max) r.verdict = Reading::OutOfRange;
            break;
        case SHOW_TEXT:
        case SHOW_NAME:
            r.text = ControlText(control);
            if (b.show == SHOW_NAME && r.text.empty())
                r.verdict = Reading::Empty;
            else if (r.text.size() > TextLimit(b))
                r.verdict = Reading::OutOfRange;
            break;
    }
    return r;
}

void Show(const SheetBinding& b, HWND control, const void* record) {
    const int64_t v = ReadNumber(record, b.field);
    switch (b.show) {
        case SHOW_POSITION:
            mg_SendMessage(control, TRACKBAR_SETPOS, static_cast<WPARAM>(v + b.shift), 0);
            break;
        case SHOW_CHECK:
        case SHOW_CHECK_INVERTED: {
            const bool checked = (v != 0) == (b.show == SHOW_CHECK);
            mg_SendMessage(control, BUTTON_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        }
        case SHOW_ITEM_VALUE:
            mg_SendMessage(control, COMBOBOX_SETSELECTED, static_cast<WPARAM>(v), 0);
            break;
        case SHOW_NUMBER:
            mg_SetWindowText(control, std::to_string(v + b.shift).c_str());
            break;
        case SHOW_TEXT:
        case SHOW_NAME:
            mg_SetWindowText(control, ReadText(record, b.field).c_str());
            break;
    }
}

bool InRange(const SheetBinding& b, const void* record) {
    if (b.field.type == FIELD_TEXT) return ReadText(record, b.field).size() <= TextLimit(b);
    if (!HasRange(b.range)) return true;
    const int64_t v = ReadNumber(record, b.field);
    return v >= b.range.min && v <= b.range.max;
}

// A control's row: the def's, else (a def of bindings alone, which a page
// loads and stores besides its own) the row of the sheet's own def.
const SheetCtrl* FieldRow(const SheetDef& def, HWND sheet, int id) {
    if (const SheetCtrl* row = RowOf(def, id)) return row;
    const SheetDef* own = gui_sheet_def_of(sheet);
    return own && own != &def ? RowOf(*own, id) : nullptr;
}

bool Worded(const SheetKey& key) {
    const char* caption = key.name ? gui_res_caption_found(key.section, key.name) : nullptr;
    return caption && *caption;
}

// The field's name in its refusal: the binding's caption key, else its
// title (a labelled row's, or the row made with the field's caption id),
// else its row's key.
SheetKey CaptionKey(const SheetDef& def, HWND sheet, const SheetBinding& b) {
    if (b.caption.name) return b.caption;
    const SheetCtrl* row = FieldRow(def, sheet, b.id);
    if (row && Worded(row->label)) return row->label;
    if (const SheetCtrl* title = FieldRow(def, sheet, gui_caption_id(b.id)); title && Worded(title->key))
        return title->key;
    return row ? row->key : def.key;
}

void Refuse(const SheetDef& def, HWND sheet, const SheetBinding& b, const Reading& r, HWND control) {
    const SheetKey key = CaptionKey(def, sheet, b);
    // The range as the user types it: shifted as the field is shown.
    const int64_t lo = NumberBounds(b).min + b.shift, hi = NumberBounds(b).max + b.shift;
    if (b.hint.name) {
        // The field's own hint, its two values the range's ends.
        const std::string text =
            gui_caption_format(gui_res_caption(b.hint.section, b.hint.name), {std::to_string(lo), std::to_string(hi)}, 0);
        mg_MessageBox(sheet, text.c_str(), nullptr, MB_ICONINFORMATION);
    } else if (r.verdict == Reading::Empty) {
        gui_msgbox_name_hint(key.section, key.name, sheet);
    } else if (b.show == SHOW_TEXT || b.show == SHOW_NAME) {
        gui_msgbox_length_hint(key.section, key.name, sheet, TextLimit(b));
    } else {
        gui_msgbox_value_range(key.section, key.name, sheet, lo, hi);
    }
    // The box is modal: the sheet may be gone when it returns.
    if (gui_window_valid(control) && mg_IsWindow(control)) SetFocusChild(control);
}

// A good reading into its field.
void Write(void* record, const SheetBinding& b, const Reading& r) {
    if (b.field.type == FIELD_TEXT) {
        char* p = static_cast<char*>(record) + b.field.offset;
        std::memset(p, 0, b.field.size);
        std::memcpy(p, r.text.data(), std::min(r.text.size(), static_cast<size_t>(b.field.size ? b.field.size - 1 : 0)));
    } else {
        WriteNumber(record, b.field, r.number);
    }
}

void AddItem(HWND control, int value, const char* text) {
    mg_SendMessage(control, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}

void FillOptions(const SheetDef& def, HWND sheet) {
    for (const SheetBinding& b : def.fields)
        if (b.options.any()) gui_ctrl_fill(sheet, b.id, b.options);
}

// The digits of the longest number of the range (and its sign).
int Digits(int64_t v) {
    int n = v < 0 ? 2 : 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10) n++;
    return n;
}

// The longest text a bound edit takes: what its store keeps (-1: not an edit's field).
int EditLimit(const SheetBinding& b) {
    switch (b.show) {
        case SHOW_TEXT:
        case SHOW_NAME: return static_cast<int>(TextLimit(b));
        case SHOW_NUMBER:
            return std::max(Digits(NumberBounds(b).min + b.shift), Digits(NumberBounds(b).max + b.shift));
        default: return -1;
    }
}

}  // namespace

void sheet_internal::LimitEdits(const SheetDef& def, HWND sheet) {
    for (const SheetBinding& b : def.fields) {
        const int limit = EditLimit(b);
        if (limit < 0) continue;
        const SheetCtrl* row = FieldRow(def, sheet, b.id);
        if (row && row->textLimit) continue;  // the row's own
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        if (gui_window_valid(control) && sheet_internal::ClassIs(mg_GetClassName(control), "sledit"))
            mg_SendMessage(control, SLEDIT_SETMAXLEN, static_cast<WPARAM>(limit), 0);
    }
}

bool gui_combo_add_row(HWND combo, const OptionRow& row, const char* section) {
    const char* caption = section ? gui_res_caption_found(section, row.key) : row.key;
    if (!caption || !gui_window_valid(combo)) return false;
    AddItem(combo, row.value, caption);
    return true;
}

void gui_combo_add_options(HWND sheet, HWND combo, const SheetOptions& o) {
    if (!gui_window_valid(combo)) return;
    if (o.fill) o.fill(sheet, combo);
    for (int i = 0; o.rows && i < o.count; i++) gui_combo_add_row(combo, o.rows[i], o.section);
    for (int i = 0; o.texts && i < o.count; i++) AddItem(combo, i, o.texts[i]);
}

HWND gui_ctrl_fill(HWND sheet, int id, const SheetOptions& options) {
    const HWND control = gui_sheet_ctrl(sheet, id);
    if (!gui_window_valid(control)) return HWND_INVALID;
    mg_SendMessage(control, COMBOBOX_REMOVEALL, 0, 0);
    gui_combo_add_options(sheet, control, options);
    return control;
}

int gui_sheet_load_form(const SheetDef& def, HWND sheet) {
    const bool fillFirst = !def.form.optionsByStep && !def.form.optionsAfterRead;
    if (fillFirst) FillOptions(def, sheet);
    // A failed read still shows what it left in the record: the back end
    // answers a record it cannot read with zeros, which the lists show as
    // nothing chosen, and a store keeps them.
    int rc = 0;
    if (def.form.read && def.record) {
        gui_output_ctx_select(g_CurOutput);
        rc = def.form.read(def.record);
    }
    // ---- a form whose write asks and reports on its own: lists whose rows follow the record
    if (def.form.optionsAfterRead && !def.form.optionsByStep) FillOptions(def, sheet);
    if (def.record && def.fields.count) gui_sheet_load(def, sheet, def.record);
    return rc;
}

int gui_sheet_apply(HWND sheet) {
    const SheetDef* def = gui_sheet_def_of(sheet);
    if (!def || !def->record) return -1;
    gui_output_ctx_select(g_CurOutput);
    if (gui_sheet_store(*def, sheet, def->record) != 0) return -1;
    if (def->form.before_store && def->form.before_store(sheet) != 0) return -1;
    if (def->form.write || def->form.writeAsking) {
        // The hook may have asked a question meanwhile.
        gui_output_ctx_select(g_CurOutput);
        // ---- a form whose write asks and reports on its own
        const int rc = def->form.writeAsking ? def->form.writeAsking(sheet, def->record) : def->form.write(def->record);
        if (rc != 0) {
            if (def->form.storeFailed)
                def->form.storeFailed(sheet, rc);
            else
                gui_msgbox_fmt_int(layout::commons::SECTION, layout::commons::savefailed_code.name, sheet, rc);
            return rc;
        }
    }
    gui_sheet_arm_apply(*def, sheet, 0);
    if (def->form.after_store) def->form.after_store(sheet);
    return 0;
}

void gui_sheet_apply(HWND sheet, int) { gui_sheet_apply(sheet); }

int gui_sheet_load(const SheetDef& def, HWND sheet, const void* record) {
    if (!record) return 0;
    // The controls queue change notifications as they are filled: until they
    // have been dispatched, a change is the load's, not the user's.
    SetLoading(sheet, true);
    sheet_internal::LimitEdits(def, sheet);
    int outside = 0;
    for (const SheetBinding& b : def.fields) {
        if (!InRange(b, record)) outside++;
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        if (gui_window_valid(control)) Show(b, control, record);
    }
    mg_SendNotifyMessage(sheet, MSG_SHEET_LOADED, 0, 0);
    return outside;
}

int gui_sheet_store(const SheetDef& def, HWND sheet, void* record) {
    if (!record) return -1;
    std::vector<Reading> readings;
    readings.reserve(static_cast<size_t>(def.fields.count));
    for (const SheetBinding& b : def.fields) {
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        if (!gui_window_valid(control)) {
            // A field whose control the sheet did not make keeps its value.
            readings.push_back(Reading{});
            readings.back().verdict = Reading::Good;
            readings.back().number = ReadNumber(record, b.field);
            readings.back().text = b.field.type == FIELD_TEXT ? ReadText(record, b.field) : std::string();
            continue;
        }
        readings.push_back(Read(b, control));
        if (readings.back().verdict != Reading::Good) {
            Refuse(def, sheet, b, readings.back(), control);
            return -1;
        }
    }
    int i = 0;
    for (const SheetBinding& b : def.fields) {
        const Reading& r = readings[static_cast<size_t>(i++)];
        if (!r.keep) Write(record, b, r);
    }
    return 0;
}

int gui_sheet_store_field(const SheetDef& def, HWND sheet, int id, void* record) {
    if (!record) return -1;
    for (const SheetBinding& b : def.fields) {
        if (b.id != id) continue;
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        if (!gui_window_valid(control)) return -1;
        const Reading r = Read(b, control);
        if (r.verdict != Reading::Good) {
            Refuse(def, sheet, b, r, control);
            return -1;
        }
        if (!r.keep) Write(record, b, r);
        return 0;
    }
    return -1;
}

int gui_sheet_load(HWND sheet, const void* record) {
    const SheetDef* def = gui_sheet_def_of(sheet);
    return def ? gui_sheet_load(*def, sheet, record) : 0;
}

int gui_sheet_store(HWND sheet, void* record) {
    const SheetDef* def = gui_sheet_def_of(sheet);
    return def ? gui_sheet_store(*def, sheet, record) : -1;
}

void gui_sheet_arm_apply(const SheetDef& def, HWND sheet, int enable) {
    if (!def.apply) return;
    const HWND apply = gui_sheet_ctrl(sheet, def.apply);
    if (gui_window_valid(apply)) mg_SendMessage(apply, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
}

void gui_sheet_edited(HWND window) {
    for (HWND w = window; gui_window_valid(w); w = mg_GetParent(w)) {
        const SheetDef* def = gui_sheet_def_of(w);
        if (!def || !def->apply) continue;
        if (!Loading(w)) gui_sheet_arm_apply(*def, w, 1);
        return;
    }
}
