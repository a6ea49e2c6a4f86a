// Back-end calls of the download (backup) tasks: nothing is being copied.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

// The count is zeroed although the call fails, so a caller that ignores the result still sees no
// tasks.
int sc_backup_get_task_count(int32_t* count) {
    SC_ROUTE(sc_backup_get_task_count, count);
    if (!count) return -1;
    *count = 0;
    return -1;
}

int sc_backup_get_tasks(int32_t first, int32_t count, DownloadTask* tasks) {
    SC_ROUTE(sc_backup_get_tasks, first, count, tasks);
    // Negative counts must stop here, since the cast below would make them huge; 0 passes and
    // clears nothing.
    if (!tasks || count < 0) return -1;
    ScReplyZeros(tasks, sizeof(DownloadTask) * static_cast<size_t>(count));
    return -1;
}

int sc_backup_get_summary(uint64_t* waiting, int32_t* seconds) {
    SC_ROUTE(sc_backup_get_summary, waiting, seconds);
    // Either output may be null and is skipped, while the other is still zeroed.
    if (waiting) *waiting = 0;
    if (seconds) *seconds = 0;
    return -1;
}

int sc_backup_get_current(uint32_t* task, int32_t* progress) {
    SC_ROUTE(sc_backup_get_current, task, progress);
    if (task) *task = 0;
    if (progress) *progress = 0;
    return -1;
}

int sc_backup_delete_task(uint32_t task) {
    SC_ROUTE(sc_backup_delete_task, task);
    return -1;
}
