// A slider group: the slider (id N), its value field (N + 1), its caption
// (N + 256) and its range captions (N + 512 the minimum, left of the slider;
// N + 513 the maximum, right of it). The picture settings page's sections
// and the analysis pages build their sliders this way.
#pragma once

#include "app/kit/sheet.h"
#include "bitmap.h"
#include "mg_types.h"

enum {
    SLIDER_VALUE = 1,
    SLIDER_CAPTION = 256,
    SLIDER_MIN_CAPTION = 512,
    SLIDER_MAX_CAPTION = 513,
    SLIDER_CAPTION_WIDTH = 40,  // each range caption
};

// The faces a group's slider wears: body, disabled body, scale, disabled
// scale, thumb, disabled thumb.
enum { SLIDER_FACE_BODY, SLIDER_FACE_BODY_DIS, SLIDER_FACE_SCALE, SLIDER_FACE_SCALE_DIS, SLIDER_FACE_THUMB,
       SLIDER_FACE_THUMB_DIS, SLIDER_FACES };

// The share of a labelled control's width its control takes (tenths), the
// companion of g_label_ratio.
extern int g_label_ctrl_ratio;

// "%d" of min and max into the range captions; the slider's range stays.
void gui_slider_set_range_text(HWND window, int n, int min, int max);
// MSG_ENABLE to the caption, the slider and the two range captions; the
// value field is left alone.
void gui_slider_enable_group(int n, HWND window, int enable);
// Gives the slider of row (made already) the faces (null: none), then makes
// its range captions "0" and "100" either side of it, each 40 wide and as
// high as the slider. The x right of the maximum caption, where the value
// field stands (0 when the slider is missing).
int gui_slider_create_range_captions(HWND window, const SheetCtrl& slider, const Bitmap* faces);
// Puts the range captions minId and maxId (made already) either side of
// slider id: each 40 wide, as high as the slider and touching it. The x
// right of the maximum caption (0 when the slider is missing).
int gui_slider_place_range_captions(HWND window, int slider, int minId, int maxId);
// The smart event pages' slider: as gui_slider_create_range_captions, its
// range captions first reading "1" and "100".
int gui_vca_slider_labels_create(HWND window, const SheetCtrl& slider, const Bitmap* faces);
// mg_ShowWindow with code show on the caption, the slider and the range captions.
void gui_slider_show_group(int show, HWND window, int n);
// The caption of control id as "%d" of value.
void gui_ctrl_set_int_text(HWND window, int id, int value);
// The value field valueId shows the position of slider id; the position.
int gui_slider_show_value(HWND window, int id, int valueId);
// The codes by which a value field says its number was changed by hand
// (the spin kind's changed, clicked and key step).
bool gui_slider_value_edited(int code);
// The number value field N + 1 holds (COMBOBOX_GETSPINVALUE) onto slider
// N; the position it takes.
int gui_slider_value_read_back(HWND window, int n);
