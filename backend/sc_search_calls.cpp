// Back-end calls of the record-file, face and plate searches. Nothing is
// recorded, yet every search answers with one group of 98 items, all of them
// zeros, so that the result pages show their grid; no picture is kept.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

namespace {

constexpr int32_t kFoundItems = 98;

}  // namespace

int sc_search_record_files(const RecordSearchRequest* request, int32_t* groups) {
    SC_ROUTE(sc_search_record_files, request, groups);
    if (!request || !groups) return -1;
    *groups = 1;
    return 0;
}

int sc_search_face_files(const FaceSearchRequest* request, int32_t* groups) {
    SC_ROUTE(sc_search_face_files, request, groups);
    if (!request || !groups) return -1;
    *groups = 1;
    return 0;
}

int sc_search_plate_files(const PlateSearchRequest* request, int32_t* groups) {
    SC_ROUTE(sc_search_plate_files, request, groups);
    if (!request || !groups) return -1;
    *groups = 1;
    return 0;
}

int sc_search_get_group(int32_t group, ResultGroupInfo* info) {
    SC_ROUTE(sc_search_get_group, group, info);
    if (!info) return -1;
    ResultGroupInfo reply{};
    if (group == 1) {
        reply.first_item = 1;
        reply.item_count = kFoundItems;
    }
    ScReply(info, reply);
    return 0;
}

int sc_search_get_file(int32_t item, FileResultEntry* entry) {
    SC_ROUTE(sc_search_get_file, item, entry);
    if (!entry) return -1;
    ScReplyZeros(entry);
    return 0;
}

// The lock is accepted and forgotten: the record keeps its lock character.
int sc_search_lock_file(const FileRecord* record, int32_t lock) {
    SC_ROUTE(sc_search_lock_file, record, lock);
    return record ? 0 : -1;
}

int sc_export_add_file(const FileRecord* record) {
    SC_ROUTE(sc_export_add_file, record);
    return -1;
}

int sc_search_get_picture(int32_t item, uint8_t* buffer, int32_t capacity, int32_t* size) {
    SC_ROUTE(sc_search_get_picture, item, buffer, capacity, size);
    if (size) *size = 0;
    return -1;
}
