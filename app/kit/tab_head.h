// The one tab look (LOOK_TAB) worn by a button of any kind: a push button,
// a flat tab head, a button container's choice. The look draws the face and
// the caption itself; every other message stays the control's class's, so
// the control keeps its printed style, its clicks and its notifications.
#pragma once

#include "mg_types.h"

// Makes the control a tab head: the property sheet's tab faces
// (gui_tab_faces), the panel grey at rest, white with the accent bar under
// the caption while it shows (disabled: gui_ctrl_choose), under the pointer
// or with the focus. A control already a tab head is left as it is.
void gui_tab_head_wear(HWND control);
// Whether the control wears the tab look.
bool gui_tab_head_is(HWND control);
