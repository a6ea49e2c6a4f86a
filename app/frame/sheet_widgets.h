// Conventions the application's sheets share with the toolkit's dialogs.
#pragma once

// The y of the layout entry "btn_offset_height" of section "commons": dialogs
// put their button row at the client height less this value; 0 when missing.
int gui_btn_offset_height(void);
