// Back-end calls of the log pages: the log is empty.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_log_search(LogSearchCond* cond) {
    SC_ROUTE(sc_log_search, cond);
    if (!cond) return -1;
    // The search looks at the condition's first LOG_SEARCH_COND_READ bytes
    // and finds nothing.
    if (cond->result) ScReplyZeros(cond->result);
    return -1;
}

int sc_log_get_detail(const LogItem* item, LogDetail* detail) {
    SC_ROUTE(sc_log_get_detail, item, detail);
    if (!item || !detail) return -1;
    ScReplyZeros(detail);
    return -1;
}
