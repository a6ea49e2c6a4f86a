// The program's entry point: the whole program runs in the application
// frame's gui_program_main.
#include "app/frame/main_window.h"

int main() { return gui_program_main(); }
