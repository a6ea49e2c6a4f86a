// The back end's current time, from the host's local clock. Kept apart from
// the rest of the board-support layer: it is the one call that needs the
// host platform.
#include "backend/local_time.h"

int sc_get_cur_time(CurTime* now) {
    if (!now) return -1;
    SYSTEMTIME local;
    GetLocalTime(&local);
    *now = CurTimeFromLocal(local);
    return 0;
}
