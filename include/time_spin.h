// The "spintime" control: one to four small numeric fields side by side,
// each with an up and a down arrow, separated by ':' or '-' (hours:minutes,
// hours:minutes:seconds, or a span hours:minutes-hours:minutes). It is the
// drop-down of the combo box's time kind and the time part of the date-time
// picker. It has no keys of its own: values change by the arrows, the wheel
// and the owner, which reads and writes the field records directly
// (GetSpinTimeData) and then has the control repaint.
#pragma once

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

#define SPINTIME_CLASS "spintime"

// Style bits.
#define SPINTIME_HORZ 0x20u    // arrows left (down) and right (up) of the text
#define SPINTIME_WRAP 0x200u   // stepping past one end gives the other; set at creation
#define SPINTIME_NOTIFYPARENT 0x8u  // on the parent: a changed value makes it notify its own parent

// Field state bits.
#define SPINTIME_UPHILITE 0x40u
#define SPINTIME_DOWNHILITE 0x80u
#define SPINTIME_TOGGLED 0x100u  // toggled by a press on the field outside its arrows

// Messages.
#define SPINTIME_STEP 0xF160        // line step of the hot field: wParam 0 adds, else subtracts
#define SPINTIME_PAGESTEP 0xF161    // the same with the page step
#define SPINTIME_UPDATEEDIT 0xF162  // writes the fields into the parent combo box's edit

#define SPINTIME_MAXFIELDS 4

struct SpinTimeField {
    uint16_t state;  // SPINTIME_UPHILITE, SPINTIME_DOWNHILITE, SPINTIME_TOGGLED
    int32_t min, max;           // 0 and 100 by default
    int32_t lineStep, pageStep;  // 1 and 5 by default
    char format[8];  // printf/scanf form of the value, "%02d" by default
    char text[12];   // the value as text (at most 10 bytes written), "0" by default
    Rect box;        // the whole field: text and both arrows
    Rect upRect, downRect;
};

struct SpinTimeData {
    int32_t fieldCount;     // 0..4 shown; 0 at creation
    int32_t separatorKind;  // 1 for one or two fields, 2 for three, 3 for four
    SpinTimeField fields[SPINTIME_MAXFIELDS];
    char separators[4];  // ":", "::" or ":-:" by separatorKind
    const Bitmap* arrowBitmap;  // "spinbox_horz" or "spinbox_vert"
};

// Shared by every time spin (one GUI thread uses them): the field (1..4)
// under the mouse or 0, the gap between fields and the width scale of the
// last layout.
extern int g_SpinTimeHotField;
extern int g_SpinTimeGap;
extern float g_SpinTimeScale;

// Registers "spintime"; 1 on success, 0 on failure.
BOOL RegisterSpinTimeControl(void);
LRESULT SpinTimeCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The control's record, or null for anything but a live time spin.
SpinTimeData* GetSpinTimeData(HWND hwnd);
// The width of one of n fields at the current scale on the current output; 0
// for n outside 1..4.
int SpinTimeFieldWidth(int n);
// The value of a field: its text read with its format (0 when unreadable).
int SpinTimeFieldValue(const SpinTimeField* field);
// Steps a field by delta within its range (wrapping when wrap is set); 1 when
// the value changed.
int SpinTimeStepField(SpinTimeField* field, int delta, BOOL wrap);
// Writes the value into the field's text with its format (at most 10 bytes).
void SpinTimeSetFieldValue(SpinTimeField* field, int value);
