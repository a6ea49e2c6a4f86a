// Ending the process while other threads may still run.
#include "platform_internal.h"

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

void ExitProcess(UINT exitCode) {
    // The first caller ends the process; any other waits for it, so that
    // the picture is written whole.
    static std::atomic<bool> ending{false};
    if (ending.exchange(true)) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    platform::WriteExitScreenshot();
    // Ended by SIGTERM or SIGINT: the code says so, as a shell would.
    if (exitCode == 0 && platform::EndSignalNumber() != 0) exitCode = 128 + UINT(platform::EndSignalNumber());
    exitCode = UINT(platform::EndCodeForPictures(int(exitCode)));
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // _exit skips the leak check that exit runs: memory that nothing alive
    // reaches any more is reported here, and fails the run.
    __lsan_do_leak_check();
#endif
    // No destructors or exit handlers: other threads still use the state
    // they would tear down.
    _exit(int(exitCode));
}
