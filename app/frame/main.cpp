// The program's entry point: the whole program runs in the application
// frame's gui_program_main, in the directory its resource tree is found
// from; SIGTERM and SIGINT close it as its user would, and large blocks
// freed go back to the system.
#include "app/frame/main_window.h"
#include "host_tools.h"

int main() {
    HostSettleHeap();
    // The resource tree is named from the working directory; started
    // elsewhere, the program works in its own.
    if (!HostWorkWhereFound("../guiRes/40Res")) return 1;
    HostHandleEndSignals();
    return HostEndCode(gui_program_main());
}
