// The program's entry point: the whole program runs in the application
// frame's gui_program_main; SIGTERM and SIGINT close it as its user would,
// and large blocks freed go back to the system.
#include "app/frame/main_window.h"
#include "host_tools.h"

int main() {
    HostSettleHeap();
    HostHandleEndSignals();
    return HostEndCode(gui_program_main());
}
