// The declarative sheet: a sheet of the application is a SheetDef (its
// control table row for row, its commands, its bound fields, its timers,
// its placement and modality) and a procedure of two lines that hands every
// message to gui_sheet_proc. The kit then, for every sheet alike:
//   - opens it (gui_sheet_open: modal, gui_sheet_open_modeless, or as a page
//     of a property sheet, gui_sheet_add_page) at its placement;
//   - at MSG_INITDIALOG / MSG_INITPAGE: takes the open-window slot, lowers
//     the output's modal level (modal sheets), loads the bitmaps, creates the
//     rows, runs the sheet's create_controls step, fills the bound lists'
//     options, reads the record (a form's read call) and loads the bound
//     fields from it, runs its on_init step and starts its timers (a page
//     fills, reads and loads again at each show, before on_show);
//   - stores a form (gui_sheet_apply): fields checked into the record, the
//     sheet's before_store rule, the write call, Apply disarmed, after_store;
//   - dispatches MSG_COMMAND and MSG_CONTAINER_COMMAND through the command
//     table (an "any change" command arms the sheet's Apply button), MSG_TIMER
//     through the timers, MSG_ERASEBKGND by the background's name, MSG_KEYDOWN
//     of pages through gui_sheet_page_key_proc;
//   - at MSG_CLOSE: runs on_close, then ends the dialog with the message's
//     first parameter as its code (its second with close_code_in_data), or
//     destroys the modeless window;
//   - however the sheet ends (closed, or destroyed with its owner): kills its
//     timers, runs on_release, gives the modal level back and clears the
//     slot, each exactly once, then destroys its controls (a kept sheet's
//     close hides them instead, for its next open: kept_between_opens).
// See app/kit/README.md for a worked example.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "app/kit/sheet_key.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_pictures.h"
#include "app/kit/sheet_styles.h"
#include "app/kit/value_formats.h"
#include "bitmap.h"
#include "dialog.h"
#include "mg_types.h"
#include "rect.h"

// ---- what every sheet uses ------------------------------------------------------------
// The one handle check: a window handle that names something.
inline bool gui_window_valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }
// The control id and the notification code of a MSG_COMMAND's first parameter.
inline int gui_cmd_id(WPARAM wParam) { return static_cast<int>(wParam & 0xFFFF); }
inline int gui_cmd_code(WPARAM wParam) { return static_cast<int>((wParam >> 16) & 0xFFFF); }
// The child id of a sheet (inside its scroll windows too when deep), or
// HWND_INVALID.
HWND gui_sheet_ctrl(HWND sheet, int id);
// Whether a control on the window's focus chain has taken the keys for
// itself, as its dialog code says (a value typed or adjusted, a list open:
// also a combo box whose edit has the focus while its list is open). Such a
// control gets the keys before the sheet's key rows and rules. Property
// sheets on the way only pass the keys on to their page. key is the scan
// code asked about (a list clicked by the pointer keeps only the keys it
// uses); 0 asks about none in particular.
bool gui_focus_owns_keys(HWND window, int key = 0);

// ---- a row of the control table ---------------------------------------------------------
// Picture faces: indexes into the sheet's bitmaps (-1 none). By class:
// buttons and button containers take them as their normal, hilite and
// pressed/disabled states (a state without a face, or whose picture did not
// load, is left unset), with the first as their additional data; trackbars
// as groove, scale mark and thumb; statics show the first (also their
// additional data). PLACE_FACE_SIZE sizes the control by the first.
// Buttons may also name a background picture drawn under the normal and
// pressed faces (back) whose next picture (back + 1) lies under the hilite
// face: the playback bars' play circle.
struct SheetFaces {
    int8_t first = -1, second = -1, third = -1;
    int8_t back = -1;
};

struct SheetRange {
    int32_t min = 0, max = 0;  // both 0: none
};

struct SheetCtrl {
    SheetKey key;        // rectangle and caption; its place unless place says otherwise
    int id;
    const char* cls;     // the control class
    DWORD style;         // from sheet_styles.h
    DWORD exStyle;
    SheetLook look = LOOK_PLAIN;
    SheetFaces faces = {};
    SheetRange range = {};    // trackbars: TRACKBAR_SETRANGE
    int8_t place = -1;        // a SheetPlace for this row, -1: the key's
    bool noCaption = false;   // made with an empty text (the key's caption is a tip or a title elsewhere)
    // A labelled field: the caption static (label, labelId) made just before
    // the control, in the house's field-title style and labelEx's frame.
    SheetKey label = {};
    int labelId = 0;
    DWORD labelEx = EX_FRAMED;
    // The key's rectangle split between a caption (id + 256, the key's
    // caption) and the control by the labelled controls' ratio, as
    // gui_create_labeled_ctrl makes them.
    bool split = false;
    // ---- a split row's own ratio on the small screen
    // The caption's tenths of the key on the small screen (0: the kit's
    // ratio there too): a row as wide as the small page is too narrow for
    // its caption in the usual share.
    int8_t splitSmallRatio = 0;
    // An edit's longest text in bytes (SLEDIT_SETMAXLEN as it is made; 0:
    // none, or its binding's). A bound field needs none: see SheetBinding.
    int16_t textLimit = 0;
    // The key whose caption the control is made with, when not its own
    // key's: a text of the shared section (layout::commons::...) on a
    // control placed by its page's key.
    SheetKey caption = {};
    // A labelled field's caption style, when not the house's field title.
    DWORD labelStyle = ST_FIELD_TITLE;
    // A static drawn under other controls: the pointer goes through it to
    // them (the class gives every one-line static the pointer as it is made).
    bool backdrop = false;
};

// A labelled control on one key: the caption takes the left share of the
// key's rectangle (g_label_ratio tenths) and the control the rest.
constexpr SheetCtrl gui_split_row(SheetCtrl control) {
    control.split = true;
    return control;
}
// ---- a split row's own ratio on the small screen
// The same, its caption taking smallRatio tenths on the small screen.
constexpr SheetCtrl gui_split_row(SheetCtrl control, int smallRatio) {
    control.split = true;
    control.splitSmallRatio = static_cast<int8_t>(smallRatio);
    return control;
}

// The row made at its key's rectangle with the caption of another key, as
// a control whose text comes from the shared section "commons":
//   gui_caption_of({K::tip, ID_TIP, "static", ST_TEXT, EX_FRAMED}, layout::commons::passwd_rule)
constexpr SheetCtrl gui_caption_of(SheetCtrl control, SheetKey caption) {
    control.caption = caption;
    return control;
}

// A picture or text that other controls stand on: it takes no pointer, so
// that a press, a drag or the wheel over them reaches them.
//   gui_backdrop({K::periods_bg, ID_BG, "static", ST_PICTURE, EX_TRANSPARENT, LOOK_PLAIN, {BG_FACE}})
constexpr SheetCtrl gui_backdrop(SheetCtrl row) {
    row.backdrop = true;
    return row;
}

// The row's caption (a labelled or field row's title) made with style and
// ex-style of its own instead of the house's field title.
constexpr SheetCtrl gui_title_style(SheetCtrl row, DWORD style, DWORD ex) {
    row.labelStyle = style;
    row.labelEx = ex;
    return row;
}

// A labelled field as one row: the caption (label, labelId) then the control.
constexpr SheetCtrl gui_labelled_row(SheetKey label, int labelId, SheetCtrl control, DWORD labelEx = EX_FRAMED) {
    control.label = label;
    control.labelId = labelId;
    control.labelEx = labelEx;
    return control;
}

// ---- rows the house makes alike
// A field's control on its key, its caption a row apart (or none): made
// with no text of its own.
constexpr SheetCtrl gui_field(SheetKey key, int id, const char* cls, DWORD style, DWORD ex = EX_FRAME) {
    return SheetCtrl{key, id, cls, style, ex, LOOK_PLAIN, {}, {}, -1, true};
}
// A field title: the caption of a field or a group, in the field-title style.
constexpr SheetCtrl gui_title_row(SheetKey key, int id) { return SheetCtrl{key, id, "static", ST_FIELD_TITLE, EX_FRAMED}; }
// The house field row: its title (title, the field's caption id) made just
// before the field, which has no text of its own.
constexpr SheetCtrl gui_field_row(SheetKey title, SheetCtrl field, DWORD titleEx = EX_FRAMED) {
    return gui_labelled_row(title, gui_caption_id(field.id), field, titleEx);
}
constexpr SheetCtrl gui_field_row(SheetKey title, SheetKey key, int id, const char* cls, DWORD style, DWORD ex = EX_FRAME) {
    return gui_field_row(title, gui_field(key, id, cls, style, ex));
}
// A value shown beside its caption: the key's rectangle split between the
// caption (the key's, id + 256) and a framed text the sheet sets.
constexpr SheetCtrl gui_value_row(SheetKey key, int id, int smallRatio = 0) {
    return gui_split_row(gui_field(key, id, "static", ST_TEXT, EX_FRAMED), smallRatio);
}
// An edit row whose longest text is bytes (an edit no binding limits).
constexpr SheetCtrl gui_limited(SheetCtrl row, int bytes) {
    row.textLimit = static_cast<int16_t>(bytes);
    return row;
}

// ---- commands -----------------------------------------------------------------------------
// Notification codes a command row may name beside the classes' own
// (BUTTON_N_CLICKED, TRACKBAR_N_CHANGED, ...).
enum : int {
    NOTIFY_ANY = -1,         // every code
    NOTIFY_ANY_CHANGE = -2,  // every code by which the control's class says its value changed
};

// What a command handler learns: the control, the code, the message's
// second parameter (a position, a control handle...).
struct SheetCmd {
    int id;
    int code;
    LPARAM data;
};
// The command word the control sent (id | code << 16), for steps that take it whole.
inline WPARAM gui_cmd_word(const SheetCmd& cmd) {
    return static_cast<WPARAM>(static_cast<uint32_t>(cmd.id & 0xFFFF) | static_cast<uint32_t>(cmd.code & 0xFFFF) << 16);
}
using SheetAction = void (*)(HWND sheet, int id);
using SheetAnswer = LRESULT (*)(HWND sheet, const SheetCmd& cmd);

struct SheetCommand {
    int id;
    int code;             // a class's code, NOTIFY_ANY or NOTIFY_ANY_CHANGE
    SheetAction action = nullptr;  // most commands
    SheetAnswer answer = nullptr;  // those whose result the control reads (scroll steps)
    int last = 0;         // a range of ids id..last (rows made at run time); 0: id alone
    constexpr SheetCommand(int id_, int code_, SheetAction act = nullptr, int last_ = 0)
        : id(id_), code(code_), action(act), last(last_) {}
    constexpr SheetCommand(int id_, int code_, SheetAnswer ans, int last_ = 0)
        : id(id_), code(code_), answer(ans), last(last_) {}
};
// The action of a Cancel row: closes the sheet with code 2.
void gui_sheet_cancel(HWND sheet, int id);
// Closes the sheet with code 0 (an OK row that stores nothing).
void gui_sheet_close(HWND sheet, int id);

// ---- bound fields ---------------------------------------------------------------------------
// Where a field lives in its record.
enum SheetFieldType : uint8_t { FIELD_I8, FIELD_U8, FIELD_I16, FIELD_U16, FIELD_I32, FIELD_U32, FIELD_TEXT };
struct SheetField {
    uint32_t offset;
    uint32_t size;
    SheetFieldType type;
};
template <typename T>
constexpr SheetFieldType gui_field_type() {
    if constexpr (std::is_array_v<T>) {
        static_assert(std::is_same_v<std::remove_extent_t<T>, char>, "text fields are char arrays");
        return FIELD_TEXT;
    } else {
        static_assert(std::is_integral_v<T> && sizeof(T) <= 4, "numbers of at most 32 bits");
        return sizeof(T) == 1 ? (std::is_signed_v<T> ? FIELD_I8 : FIELD_U8)
               : sizeof(T) == 2 ? (std::is_signed_v<T> ? FIELD_I16 : FIELD_U16)
                                : (std::is_signed_v<T> ? FIELD_I32 : FIELD_U32);
    }
}
// The field of a record's member: SHEET_FIELD(UserRecord, name).
#define SHEET_FIELD(Record, member) \
    SheetField{offsetof(Record, member), sizeof(Record::member), gui_field_type<decltype(Record::member)>()}
// Entry index of a record that is an array of T.
template <typename T>
constexpr SheetField gui_field_at(int index) {
    return SheetField{static_cast<uint32_t>(sizeof(T) * index), sizeof(T), gui_field_type<T>()};
}

// How a bound field is shown in its control and read back.
enum SheetShow : uint8_t {
    SHOW_POSITION,       // a trackbar's position
    SHOW_CHECK,          // a check box: checked = non-zero (stored as 1)
    SHOW_CHECK_INVERTED, // a check box: checked = zero (stored as 0 when checked, else 1)
    SHOW_NUMBER,         // a decimal number typed in an edit; refused outside the range (none: the field's type)
    SHOW_TEXT,           // a text in an edit; refused when longer than the range's max (0: the field)
    SHOW_NAME,           // as SHOW_TEXT, and refused empty (the name hint)
    SHOW_ITEM_VALUE,     // a value-keyed combobox: the selected item's value
};

// ---- options of a bound list -------------------------------------------------------------
// What a SHOW_ITEM_VALUE binding's combo box offers, filled by the kit before
// every load: rows of an option table (each row's key a caption of section,
// a key without one left out), plain texts whose values are their indexes
// ("5","6","7","8" -> 0..3), or a fill step that adds the items itself
// (the device's own list).
using SheetFill = void (*)(HWND sheet, HWND control);
struct SheetOptions {
    const OptionRow* rows = nullptr;
    const char* const* texts = nullptr;
    int count = 0;
    const char* section = nullptr;  // the captions of rows
    SheetFill fill = nullptr;
    constexpr SheetOptions() = default;
    constexpr SheetOptions(SheetFill f) : fill(f) {}
    template <size_t N>
    constexpr SheetOptions(const OptionRow (&table)[N], const char* sec)
        : rows(table), count(static_cast<int>(N)), section(sec) {}
    template <size_t N>
    constexpr SheetOptions(const char* const (&list)[N]) : texts(list), count(static_cast<int>(N)) {}
    constexpr bool any() const { return rows || texts || fill; }
};

// ---- filling a list from its options (what the kit does for a bound list)
// Adds row to combo box combo: its key's caption of section (nothing when
// the key has none), or the key itself as the text when there is no
// section; true when added.
bool gui_combo_add_row(HWND combo, const OptionRow& row, const char* section);
// Adds the options' items to combo (the sheet's fill step run over it).
void gui_combo_add_options(HWND sheet, HWND combo, const SheetOptions& options);
// Empties list id of the sheet and adds the options' items; the list, or
// HWND_INVALID when the sheet has none of that id.
HWND gui_ctrl_fill(HWND sheet, int id, const SheetOptions& options);
// The same with only the rows of a table whose value keep(value) accepts.
template <typename Keep>
void gui_combo_add_options_if(HWND combo, const SheetOptions& options, Keep keep) {
    for (int i = 0; options.rows && i < options.count; i++)
        if (keep(options.rows[i].value)) gui_combo_add_row(combo, options.rows[i], options.section);
}
template <typename Keep>
HWND gui_ctrl_fill_if(HWND sheet, int id, const SheetOptions& options, Keep keep) {
    const HWND combo = gui_ctrl_fill(sheet, id, SheetOptions{});
    if (combo != HWND_INVALID) gui_combo_add_options_if(combo, options, keep);
    return combo;
}

struct SheetBinding {
    int id;
    SheetField field;
    SheetShow show;
    SheetRange range = {};
    SheetKey caption = {};  // the field's caption for the hint; none: the row's key
    SheetOptions options = {};  // SHOW_ITEM_VALUE: the items (nothing chosen keeps the record's value)
    // A refusal's own hint: the key's caption with the range's min and max
    // for its two fields, in an information box. None: the range or name hint.
    SheetKey hint = {};
    bool emptyZero = false;  // gui_empty_zero: an empty number field reads as 0
    bool deviceJudges = false;  // gui_device_judges: the range is the device's to refuse
    int16_t shift = 0;  // gui_shown_shifted: the control shows the field's number plus shift
};
// A bound edit takes no more than its store keeps: as the sheet is made, and
// at each load of the bindings, the kit sets its longest text, a text's
// range max when below the field's size less its terminator (else that), or
// the digits of a number's range (with a sign when it goes below 0; no range:
// every number the field holds), unless its row names a limit of its own.
// A refusal names the field (the binding's caption key, else its title: a
// labelled row's, or the row of the field's caption id; else its row's key;
// a def of bindings alone finds the rows in the sheet's own def) and what it
// takes: the length, the range, or that the device offers none.
// A number field whose range the device judges: any number its store holds
// is handed over (the device refuses one outside the range with its own
// code), what is no number is refused with the range.
constexpr SheetBinding gui_device_judges(SheetBinding b) {
    b.deviceJudges = true;
    return b;
}
// A number field whose empty text counts as 0 rather than being refused.
constexpr SheetBinding gui_empty_zero(SheetBinding b) {
    b.emptyZero = true;
    return b;
}
// A number shown shifted (SHOW_POSITION, SHOW_NUMBER): the control shows the
// field's value plus shift and a store takes the control's less shift (a
// sensitivity of 1..3 on a slider of 0..2: -1). The range is the field's.
constexpr SheetBinding gui_shown_shifted(SheetBinding b, int shift) {
    b.shift = static_cast<int16_t>(shift);
    return b;
}

// ---- timers -------------------------------------------------------------------------------
struct SheetTimer {
    int id;
    int ticks;  // 100-ms steps
    SheetAction on_timer;  // called with the timer's id
    bool atInit = true;    // started when the sheet opens (else by the sheet: gui_sheet_timer_start)
};

// ---- the steps a sheet names ---------------------------------------------------------------
struct SheetSteps {
    // Loads the sheet's pictures in place of the kit (gui_sheet_load_pictures), by a name of its own.
    void (*load_bitmaps)(void) = nullptr;
    void (*create_controls)(HWND sheet) = nullptr;  // what the table cannot hold; after the rows
    void (*on_init)(HWND sheet) = nullptr;          // after the bound fields are loaded
    void (*on_show)(HWND page) = nullptr;           // a page shown (MSG_SHOWPAGE with 16)
    void (*on_close)(HWND sheet) = nullptr;         // MSG_CLOSE, before the sheet ends
    void (*on_release)(HWND sheet) = nullptr;       // once, however it ends
    void (*on_loaded)(HWND sheet) = nullptr;        // the last running load's notifications have arrived
    // A kept sheet opened again (see kept_between_opens): in place of the
    // rows and create_controls, brings its controls back to what a sheet
    // made anew shows; the bound fields, on_init and the timers follow.
    void (*on_reopen)(HWND sheet) = nullptr;
    // Every MSG_SHOWPAGE of a page, told whether it is shown (after the
    // fields are loaded) or hidden: for a page that does something either way.
    void (*on_show_hide)(HWND page, bool shown) = nullptr;
    // A page's show whose answer its step gives (a refusal's code, or 1).
    LRESULT (*on_show_answer)(HWND page) = nullptr;
    // MSG_ERASEBKGND with BACK_OWN: the DC (or 0) and the rectangle (or null).
    void (*on_erase)(HWND sheet, HDC hdc, const Rect* rect) = nullptr;
    // Any other message first: set *handled to answer it with the result.
    LRESULT (*on_message)(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) = nullptr;
};

// ---- slots: what a sheet would otherwise answer in on_message --------------------------------
// A key row: MSG_KEYDOWN of code key runs action (called with the key's
// code) or, as its kind says, closes the sheet ("Esc closes"). A page's
// close goes to its property sheet's parent window, as a page's Esc does.
enum SheetKeyDo : uint8_t {
    KEY_CALLS,    // runs action
    KEY_CLOSES,   // MSG_CLOSE with 0
    KEY_CANCELS,  // MSG_CLOSE with IDCANCEL
    KEY_ASKS,     // runs ask: 0 takes the key, else it goes on to the next rows and the kit
};
constexpr int SHEET_KEY_ESC = 1;
constexpr int SHEET_KEY_ANY = -1;  // a row of every key
using SheetKeyAsk = int (*)(HWND sheet, int key);
struct SheetKeyRow {
    int key;
    SheetKeyDo does = KEY_CALLS;
    SheetAction action = nullptr;
    SheetKeyAsk ask = nullptr;  // KEY_ASKS
};
// A row of a message the sheet answers itself (its own ones of
// app_messages.h, a wheel turn, a timer it numbers at run time): its handler
// answers it before the kit's own handling and the default procedure.
using SheetMessageHandler = LRESULT (*)(HWND sheet, WPARAM wParam, LPARAM lParam);
struct SheetMessage {
    UINT message;
    SheetMessageHandler handler;
};
// The handler of a message the sheet takes and does nothing with (a right
// click, a double click on the caption): answered 0, no default handling.
LRESULT gui_sheet_swallow(HWND sheet, WPARAM wParam, LPARAM lParam);
// What a sheet may ignore by name (ignores(...)): the message is answered 0
// and goes no further, as a swallowing message row would. (MSG_PAGE_COMMAND,
// which no sheet acts on, every sheet answers 0.)
enum SheetIgnore : uint8_t {
    IGNORE_RIGHT_CLICK = 1,           // MSG_RBUTTONUP: a main window's default takes it for Esc
    IGNORE_CAPTION_DOUBLE_CLICK = 2,  // MSG_NCLBUTTONDBLCLK: the default closes the window
    IGNORE_KEYS = 4,                  // MSG_KEYDOWN: nothing a key does reaches the sheet
};
struct SheetSlots {
    // At init, before the rows are made: the opener's parameter (a page: its MSG_INITPAGE one).
    void (*before_rows)(HWND sheet, LPARAM param) = nullptr;
    // A page that was shown is hidden (MSG_SHOWPAGE that is not a show).
    void (*on_hide)(HWND page) = nullptr;
    // MSG_PAINT: the painter of a drawn surface, between the kit's begin and end of the paint.
    void (*on_paint)(HWND sheet, HDC hdc) = nullptr;
    // Presses, releases, moves and double clicks, with the point in client
    // coordinates; the default procedure still sees them after.
    void (*on_pointer)(HWND sheet, UINT message, int x, int y, WPARAM wParam) = nullptr;
    const SheetKeyRow* keys = nullptr;
    int keyCount = 0;
    const SheetMessage* messages = nullptr;
    int messageCount = 0;
    LookColor fill = COLOR_NONE;  // BACK_FILL's colour role
    int8_t backPicture = -1;      // BACK_PICTURE / BACK_PICTURE_STRETCHED: index into the sheet's bitmaps
};

// ---- a form: its record's read and store, and Apply -------------------------------------
// Back-end calls of the def's record (the output's context selected before
// each); 0 done. Hooks of the store step: before_store refuses with a
// non-zero result (a sheet's own rule: a question, a check across fields).
using SheetRead = int (*)(void* record);
using SheetWrite = int (*)(const void* record);
struct SheetForm {
    SheetRead read = nullptr;       // before every load
    SheetWrite write = nullptr;     // the store step's last step; none: the record is all (a caller's)
    int (*before_store)(HWND sheet) = nullptr;  // after the fields are in the record
    void (*after_store)(HWND sheet) = nullptr;  // stored and Apply disarmed
    bool optionsByStep = false;     // the kit fills no options: the sheet's steps fill its lists after the load
    // ---- a form whose write asks and reports on its own
    // The lists filled after the read (a list whose rows follow the record).
    bool optionsAfterRead = false;
    // A write that speaks to the user on its way (a question, a refusal it
    // reports itself): it is given the sheet, and stands in for write.
    int (*writeAsking)(HWND sheet, const void* record) = nullptr;
    // The report of a failed write in place of "savefailed_code" (a back end
    // that answers codes of its own).
    void (*storeFailed)(HWND sheet, int code) = nullptr;
};

// ---- typed record calls: the kit's casts from the def's void* to the record's type
template <typename F>
struct SheetRecordOf;
template <typename R>
struct SheetRecordOf<int (*)(R*)> {
    using type = std::remove_const_t<R>;
};
template <typename R>
struct SheetRecordOf<int (*)(HWND, R*)> {
    using type = std::remove_const_t<R>;
};
template <auto F, typename Record>
int gui_record_thunk_read(void* record) {
    return F(static_cast<Record*>(record));
}
template <auto F, typename Record>
int gui_record_thunk_write(const void* record) {
    using Arg = typename SheetRecordOf<decltype(F)>::type;
    static_assert(std::is_same_v<Arg, Record>, "the write call takes the def's record");
    return F(const_cast<Record*>(static_cast<const Record*>(record)));
}
template <auto F>
int gui_record_thunk_asking(HWND sheet, const void* record) {
    using Record = typename SheetRecordOf<decltype(F)>::type;
    return F(sheet, const_cast<Record*>(static_cast<const Record*>(record)));
}
// The def's read and write call for F (nullptr: none).
template <auto F, typename Record>
constexpr SheetRead gui_record_read() {
    if constexpr (std::is_same_v<decltype(F), std::nullptr_t>) {
        return nullptr;
    } else {
        static_assert(std::is_same_v<typename SheetRecordOf<decltype(F)>::type, Record>,
                      "the read call takes the def's record");
        return &gui_record_thunk_read<F, Record>;
    }
}
template <auto F, typename Record>
constexpr SheetWrite gui_record_write() {
    if constexpr (std::is_same_v<decltype(F), std::nullptr_t>)
        return nullptr;
    else
        return &gui_record_thunk_write<F, Record>;
}

enum SheetKind : uint8_t {
    SHEET_MODAL,     // mg_DialogBoxIndirectParam; the owner waits
    SHEET_MODELESS,  // CreateMainWindowIndirectParam; the opener goes on
    SHEET_PAGE,      // a page of a property sheet
};

template <typename T>
struct SheetTable {
    const T* rows = nullptr;
    int count = 0;
    constexpr SheetTable() = default;
    template <size_t N>
    constexpr SheetTable(const T (&table)[N]) : rows(table), count(static_cast<int>(N)) {}
    constexpr const T* begin() const { return rows; }
    constexpr const T* end() const { return rows + count; }
};

// A sheet. Built in place:
//   const SheetDef kSheet = SheetDef(K::win_playback_custom, SHEET_MODAL, SHEET_BESIDE_ANCHOR)
//       .styled(ST_DIALOG, EX_DIALOG).rows(kRows).commands(kCommands)...;
struct SheetDef {
    SheetKey key{};                  // the sheet's caption and rectangle
    SheetKind kind = SHEET_MODAL;
    SheetPlacement placement = SHEET_AT_LAYOUT;
    DWORD style = ST_DIALOG, exStyle = EX_NONE;
    bool lowersLevel = true;         // modal sheets lower the output's modal level
    bool mainOutputOnly = false;     // on another output: an empty sheet
    bool pageKeys = false;           // pages: MSG_KEYDOWN to gui_sheet_page_key_proc first
    bool closeCodeInData = false;    // MSG_CLOSE carries the end code in its second parameter
    bool rowsByStep = false;         // the create_controls step makes the rows (gui_sheet_create_rows)
    bool kept = false;               // modeless: hidden at its close and shown again at its next open
    int8_t showAnswer = 1;           // pages: the answer to MSG_SHOWPAGE shown (showpage_answer)
    int8_t hideAnswer = 1;           // ... and hidden; -1: the hide goes on (answers_shown)
    uint8_t ignored = 0;             // SheetIgnore bits
    SheetBackground background = BACK_DEFAULT;
    int apply = 0;                   // the Apply button an "any change" arms (4098), 0 none
    HWND* handle = nullptr;          // the open-window slot
    const SheetPicture* pictureKeys = nullptr;
    Bitmap* pictures = nullptr;
    int pictureCount = 0;
    uint32_t shownPictures = 0;      // pictures held only while the page is shown (bit i: picture i)
    SheetTable<SheetCtrl> ctrls;
    SheetTable<SheetCommand> cmds;
    SheetTable<SheetBinding> fields;
    void* record = nullptr;          // what the bound fields load from at init
    size_t recordSize = 0;
    SheetTable<SheetTimer> timerRows;
    SheetSteps steps;
    SheetSlots slots;
    SheetForm form;                  // the record's read and store calls, the store step's hooks

    constexpr SheetDef(SheetKey k, SheetKind kd, SheetPlacement where) : key(k), kind(kd), placement(where) {
        if (kd != SHEET_MODAL) lowersLevel = false;
        if (kd == SHEET_PAGE) style = 0;
    }
    constexpr SheetDef styled(DWORD s, DWORD ex) const { SheetDef d = *this; d.style = s; d.exStyle = ex; return d; }
    constexpr SheetDef modal_level(bool lowers) const { SheetDef d = *this; d.lowersLevel = lowers; return d; }
    constexpr SheetDef main_output_only() const { SheetDef d = *this; d.mainOutputOnly = true; return d; }
    constexpr SheetDef page_keys() const { SheetDef d = *this; d.pageKeys = true; return d; }
    constexpr SheetDef close_code_in_data() const { SheetDef d = *this; d.closeCodeInData = true; return d; }
    // The sheet's create_controls step makes the table's controls (and
    // places some of them): the kit leaves the rows to it.
    constexpr SheetDef rows_by_step() const { SheetDef d = *this; d.rowsByStep = true; return d; }
    // A modeless sheet of many controls that opens often: its close hides
    // it (after on_close and on_release, as an end) and its next open over
    // the same owner, on the same screen and in the same language, shows it
    // again after its on_reopen step instead of making it anew. Its hosted
    // windows end at the close, and the pointer is forgotten.
    constexpr SheetDef kept_between_opens() const { SheetDef d = *this; d.kept = true; return d; }
    // A page answers MSG_SHOWPAGE, shown or hidden, after its show or hide
    // steps, and the message goes no further: 1, as pages do, unless the
    // page answers otherwise (showpage_answer(0)).
    constexpr SheetDef showpage_answer(int answer) const {
        SheetDef d = *this;
        d.showAnswer = d.hideAnswer = static_cast<int8_t>(answer);
        return d;
    }
    // The answer every page gives unless it says otherwise (kept for the
    // sheets that name it).
    constexpr SheetDef answers_hide() const { return showpage_answer(1); }
    constexpr SheetDef answers_showpage() const { return showpage_answer(1); }
    // A page whose show is answered 1 and whose hide goes on to the page's
    // default handling.
    constexpr SheetDef answers_shown() const {
        SheetDef d = *this;
        d.showAnswer = 1;
        d.hideAnswer = -1;
        return d;
    }
    // A page whose show is answered by its step's result (after the other
    // show steps): a refusal's code, or 1.
    constexpr SheetDef answers_show_by(LRESULT (*f)(HWND page)) const {
        SheetDef d = *this;
        d.steps.on_show_answer = f;
        return d;
    }
    // Messages the sheet takes and does nothing with (SheetIgnore bits).
    constexpr SheetDef ignores(int what) const { SheetDef d = *this; d.ignored = static_cast<uint8_t>(what); return d; }
    constexpr SheetDef painted(SheetBackground b) const { SheetDef d = *this; d.background = b; return d; }
    constexpr SheetDef apply_button(int id) const { SheetDef d = *this; d.apply = id; return d; }
    constexpr SheetDef slot(HWND* h) const { SheetDef d = *this; d.handle = h; return d; }
    // The sheet's pictures. A dialog's are read as it opens. A page's sizes
    // are read as it is made (what placing its rows needs) and their pixels
    // as it is first erased or painted, or read ahead meanwhile: many pages
    // are made at once and a run may never show most of them. A step that
    // reads a page's pixels before its first draw (copies a record, hands
    // one to another window) asks for them first (gui_sheet_pictures_ready).
    template <size_t N>
    constexpr SheetDef bitmaps(const SheetPicture (&keys)[N], Bitmap (&store)[N]) const {
        SheetDef d = *this;
        d.pictureKeys = keys, d.pictures = store, d.pictureCount = static_cast<int>(N);
        return d;
    }
    // Large pictures of a page made once, which it draws only while shown
    // and no row wears as a face: read as it is shown and freed as it hides
    // (or ends), so that a hidden page keeps none of them.
    constexpr SheetDef pictures_while_shown(uint32_t mask) const { SheetDef d = *this; d.shownPictures = mask; return d; }
    constexpr SheetDef rows(SheetTable<SheetCtrl> t) const { SheetDef d = *this; d.ctrls = t; return d; }
    constexpr SheetDef commands(SheetTable<SheetCommand> t) const { SheetDef d = *this; d.cmds = t; return d; }
    template <typename Record>
    constexpr SheetDef bindings(SheetTable<SheetBinding> t, Record* r) const {
        SheetDef d = *this;
        d.fields = t, d.record = r, d.recordSize = sizeof(Record);
        return d;
    }
    constexpr SheetDef bindings(SheetTable<SheetBinding> t) const { SheetDef d = *this; d.fields = t; return d; }
    // A form: the bound fields' record with its back-end read and store
    // calls (either may be null), for the loads and gui_sheet_apply.
    template <typename Record>
    constexpr SheetDef form_record(Record* r, SheetRead read, SheetWrite write) const {
        SheetDef d = *this;
        d.record = r, d.recordSize = sizeof(Record), d.form.read = read, d.form.write = write;
        return d;
    }
    // The same with the record's own read and write calls, which take the
    // record's type (a back-end call, or the sheet's step): the kit casts
    // once. Either may be nullptr.
    //   .form_record<sc_if_get_rs232_cfg, sc_if_set_rs232_cfg>(&g_rs232_cfg)
    template <auto Read, auto Write = nullptr, typename Record>
    constexpr SheetDef form_record(Record* r) const {
        return form_record(r, gui_record_read<Read, Record>(), gui_record_write<Write, Record>());
    }
    constexpr SheetDef before_store(int (*f)(HWND)) const { SheetDef d = *this; d.form.before_store = f; return d; }
    constexpr SheetDef after_store(void (*f)(HWND)) const { SheetDef d = *this; d.form.after_store = f; return d; }
    constexpr SheetDef options_by_step() const { SheetDef d = *this; d.form.optionsByStep = true; return d; }
    // ---- a form whose write asks and reports on its own (see SheetForm)
    constexpr SheetDef options_after_read() const { SheetDef d = *this; d.form.optionsAfterRead = true; return d; }
    constexpr SheetDef write_asking(int (*f)(HWND, const void*)) const {
        SheetDef d = *this;
        d.form.writeAsking = f;
        return d;
    }
    // The same with the record's type: int f(HWND sheet, const Record* record).
    template <auto F>
    constexpr SheetDef write_asking() const {
        return write_asking(&gui_record_thunk_asking<F>);
    }
    constexpr SheetDef store_failed(void (*f)(HWND, int)) const { SheetDef d = *this; d.form.storeFailed = f; return d; }
    constexpr SheetDef timers(SheetTable<SheetTimer> t) const { SheetDef d = *this; d.timerRows = t; return d; }
    constexpr SheetDef with(SheetSteps s) const { SheetDef d = *this; d.steps = s; return d; }
    // One step at a time (see SheetSteps).
    constexpr SheetDef load_bitmaps(void (*f)(void)) const { SheetDef d = *this; d.steps.load_bitmaps = f; return d; }
    constexpr SheetDef create_controls(void (*f)(HWND)) const { SheetDef d = *this; d.steps.create_controls = f; return d; }
    constexpr SheetDef on_init(void (*f)(HWND)) const { SheetDef d = *this; d.steps.on_init = f; return d; }
    constexpr SheetDef on_show(void (*f)(HWND)) const { SheetDef d = *this; d.steps.on_show = f; return d; }
    constexpr SheetDef on_show(void (*f)(HWND, bool)) const { SheetDef d = *this; d.steps.on_show_hide = f; return d; }
    constexpr SheetDef on_close(void (*f)(HWND)) const { SheetDef d = *this; d.steps.on_close = f; return d; }
    constexpr SheetDef on_release(void (*f)(HWND)) const { SheetDef d = *this; d.steps.on_release = f; return d; }
    constexpr SheetDef on_loaded(void (*f)(HWND)) const { SheetDef d = *this; d.steps.on_loaded = f; return d; }
    constexpr SheetDef on_reopen(void (*f)(HWND)) const { SheetDef d = *this; d.steps.on_reopen = f; return d; }
    constexpr SheetDef on_erase(void (*f)(HWND, HDC, const Rect*)) const {
        SheetDef d = *this;
        d.steps.on_erase = f, d.background = BACK_OWN;
        return d;
    }
    constexpr SheetDef on_message(LRESULT (*f)(HWND, UINT, WPARAM, LPARAM, bool*)) const {
        SheetDef d = *this;
        d.steps.on_message = f;
        return d;
    }
    // ---- slots (see SheetSlots)
    constexpr SheetDef before_rows(void (*f)(HWND, LPARAM)) const { SheetDef d = *this; d.slots.before_rows = f; return d; }
    constexpr SheetDef on_hide(void (*f)(HWND)) const { SheetDef d = *this; d.slots.on_hide = f; return d; }
    constexpr SheetDef on_paint(void (*f)(HWND, HDC)) const { SheetDef d = *this; d.slots.on_paint = f; return d; }
    constexpr SheetDef on_pointer(void (*f)(HWND, UINT, int, int, WPARAM)) const {
        SheetDef d = *this;
        d.slots.on_pointer = f;
        return d;
    }
    template <size_t N>
    constexpr SheetDef keys(const SheetKeyRow (&t)[N]) const {
        SheetDef d = *this;
        d.slots.keys = t, d.slots.keyCount = static_cast<int>(N);
        return d;
    }
    template <size_t N>
    constexpr SheetDef messages(const SheetMessage (&t)[N]) const {
        SheetDef d = *this;
        d.slots.messages = t, d.slots.messageCount = static_cast<int>(N);
        return d;
    }
    // The background as data: one colour role; one of the sheet's bitmaps at
    // the client's origin, or stretched over it.
    constexpr SheetDef painted_fill(LookColor c) const {
        SheetDef d = *this;
        d.background = BACK_FILL, d.slots.fill = c;
        return d;
    }
    constexpr SheetDef painted_picture(int index, bool stretched = false) const {
        SheetDef d = *this;
        d.background = stretched ? BACK_PICTURE_STRETCHED : BACK_PICTURE;
        d.slots.backPicture = static_cast<int8_t>(index);
        return d;
    }
};

// ---- running a sheet ----------------------------------------------------------------------
// The procedure of every sheet: a sheet's own procedure is
//   LRESULT gui_x_proc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kSheet, h, m, w, l); }
LRESULT gui_sheet_proc(const SheetDef& def, HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a modal sheet over owner; the end code. anchor: the control a sheet
// placed beside an anchor stands at (none: the owner).
int gui_sheet_open(const SheetDef& def, WNDPROC proc, HWND owner, LPARAM param = 0, HWND anchor = HWND_INVALID);
// Opens a modeless sheet hosted by owner; the window or HWND_INVALID.
HWND gui_sheet_open_modeless(const SheetDef& def, WNDPROC proc, HWND owner, LPARAM param = 0,
                             HWND anchor = HWND_INVALID);
// The same at a point (a def placed SHEET_AT_POINT, or any whose size is its
// key's): the sheet's top-left corner at x, y in screen coordinates, moved
// inside the current output's screen where it would pass an edge.
int gui_sheet_open_at(const SheetDef& def, WNDPROC proc, HWND owner, int x, int y, LPARAM param = 0);
HWND gui_sheet_open_modeless_at(const SheetDef& def, WNDPROC proc, HWND owner, int x, int y, LPARAM param = 0);
// The same in a rectangle (screen coordinates) the opener works out, taken
// as it is: a size that follows the sheet's content, a frame centred on a
// point.
int gui_sheet_open_in(const SheetDef& def, WNDPROC proc, HWND owner, const Rect& where, LPARAM param = 0);
HWND gui_sheet_open_modeless_in(const SheetDef& def, WNDPROC proc, HWND owner, const Rect& where, LPARAM param = 0);
// Adds a page to property sheet propsheet: its tab caption the caption of
// the def's key, addData its MSG_INITPAGE parameter and additional data.
void gui_sheet_add_page(HWND propsheet, const SheetDef& def, WNDPROC proc, DWORD_PTR addData);
// The template an opener passes on: style, caption and the rectangle at the
// def's placement (anchor for SHEET_BESIDE_ANCHOR).
void gui_sheet_template_of(const SheetDef& def, DialogTemplate* tmpl, HWND anchor);

// Makes a control as a row of a table says (also for rows made later, such
// as those of a page that comes and goes); HWND_INVALID when the key is
// missing. pictures: the sheet's bitmaps the faces index.
HWND gui_sheet_create_row(HWND parent, const SheetCtrl& row, Bitmap* pictures);
// Makes every row of an open sheet's table with its bitmaps (a
// create_controls step of a def with rows_by_step).
void gui_sheet_create_rows(HWND sheet);
// Puts a sheet's button band in the one order of every dialog: the
// confirming (primary) button first, Cancel or Close at the right end, the
// others between in the table's order; right-aligned on the band's right
// edge with its spacing; a hidden button keeps its place. The kit runs it on
// every sheet as it opens, after its init step; a sheet that shows band
// buttons later calls it after them.
void gui_sheet_order_band(HWND sheet, const SheetCtrl* rows, size_t count);

// Starts (or restarts) timer id of the def on the sheet; kills it.
void gui_sheet_timer_start(const SheetDef& def, HWND sheet, int id);
void gui_sheet_timer_stop(HWND sheet, int id);


// ---- bound fields ----------------------------------------------------------------------------
// Shows record's bound fields in their controls; the number of fields whose
// value lies outside its range (shown as they are). The change notifications
// the controls queue meanwhile arm no Apply button.
int gui_sheet_load(const SheetDef& def, HWND sheet, const void* record);
// Reads every bound field and checks it; when one is refused, shows the
// sheet's hint for it, puts the focus on its control and stores nothing
// (-1); else writes them all into record (0).
int gui_sheet_store(const SheetDef& def, HWND sheet, void* record);
// The one bound field of control id, read and checked as gui_sheet_store
// does, into record: 0 stored; -1 refused (its hint shown, the focus on
// it), or no such binding or control. A control that stands for its own
// field stores it on its notification without storing its neighbours.
int gui_sheet_store_field(const SheetDef& def, HWND sheet, int id, void* record);
// The same for an open sheet of the kit, by its window (its def found).
int gui_sheet_load(HWND sheet, const void* record);
int gui_sheet_store(HWND sheet, void* record);
// True while the change notifications of a load are still arriving: a
// handler that reacts to a user's change leaves them alone.
bool gui_sheet_loading(HWND sheet);
// A load of the sheet's own (values shown by its steps, not its fields):
// from begin until what it queued has arrived after end, gui_sheet_loading
// is true and changes arm no Apply. Loads nest; the def's on_loaded step
// runs as the last of them has arrived.
void gui_sheet_loading_begin(HWND sheet);
void gui_sheet_loading_end(HWND sheet);
// Fills the bound lists' options (emptied first); then, with a read call,
// reads the record; then loads the fields (what a failed read left, too).
// The read's code (0 without one). The kit runs it before on_init and at every page show.
int gui_sheet_load_form(const SheetDef& def, HWND sheet);
// The store step: selects the output's context, stores every bound field
// into the def's record (a refusal: -1, its hint shown and the focus on
// the field), runs before_store (non-zero: -1), writes the record through
// the write call (non-zero: the "savefailed_code" hint and that code),
// disarms Apply and runs after_store; 0 stored.
int gui_sheet_apply(HWND sheet);
// The same as the action of a command row: {X_APPLY, BUTTON_N_CLICKED, gui_sheet_apply}.
void gui_sheet_apply(HWND sheet, int id);
// Enables (1) or disables (0) the def's Apply button.
void gui_sheet_arm_apply(const SheetDef& def, HWND sheet, int enable);
// A person changed what a drawn editor shows (a page that is no control: a
// schedule, an area): the nearest sheet around window (window itself
// first) that has an Apply arms it, unless that sheet is loading. The
// editor's change is the sheet's to save, as a control's change is.
void gui_sheet_edited(HWND window);
// Whether code is one by which control's class says its value changed (the
// codes NOTIFY_ANY_CHANGE stands for): for a notify handler that answers
// only changes.
bool gui_ctrl_changed(HWND control, int code);
// The page's next show (MSG_SHOWPAGE, shown) keeps what the user changed and
// has not applied (its Apply armed): no read, no load, Apply stays armed, no
// on_show step. For a frame that turns a refused tab switch back to the page
// the user left; a page with nothing unsaved shows as always.
void gui_sheet_keep_unsaved_next_show(HWND page);

// Sheets the kit has open (for tests): the def of an open sheet, or null;
// the open sheets' windows, oldest first, at most max into out, and their count.
const SheetDef* gui_sheet_def_of(HWND sheet);
int gui_sheet_list_open(HWND* out, int max);

// ---- a modal sheet with the opener's caption or rectangle ---------------------------------
// As gui_sheet_open, with a caption (null: the key's) and a rectangle in
// screen coordinates (null: the def's placement) that the opener works out
// at run time: a caption that follows a mode, a size that follows the
// output, an empty window on an output the sheet shows nothing on.
int gui_sheet_open_as(const SheetDef& def, WNDPROC proc, HWND owner, const char* caption, const Rect* where,
                      LPARAM param = 0);
