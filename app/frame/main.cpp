// The program's entry point: the whole program runs in the application
// frame's gui_program_main; SIGTERM and SIGINT close it as its user would.
#include "app/frame/main_window.h"
#include "host_tools.h"

int main() {
    HostHandleEndSignals();
    return HostEndCode(gui_program_main());
}
