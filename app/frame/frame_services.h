// The application frame's answers to the toolkit's questions: one table,
// registered once at start-up before InitGUI.
#pragma once

// Registers the frame's services with the toolkit (gui_app_services_register).
void gui_frame_services_register(void);
