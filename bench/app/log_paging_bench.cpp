// Stepping through a log search result of 100,000 entries: a page step
// fetches the page's hundred entries by their positions, so it costs the
// same on the first page and the last, and what it holds is the one page
// (no allocation per step). The back end stands behind its call table
// with entries made from their positions.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "backend/sc_call_table.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_fetches{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc behind
// both, so the pairing the compiler checks is kept).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kEntries = 100000;

// The entry at the cursor's position; nothing past the last.
int EntryAt(const LogItem* item, LogDetail* detail) {
    g_fetches.fetch_add(1, std::memory_order_relaxed);
    std::memset(detail, 0, sizeof *detail);
    if (item->index < 0 || item->index >= kEntries) return -1;
    detail->time = 1700000000u + static_cast<uint32_t>(item->index) * 60u;
    detail->major_type = static_cast<uint32_t>(item->index % 4 + 1);
    detail->minor_type = 3;
    return 0;
}

void BM_LogPageStep(benchmark::State& state) {
    static ScCallTable table{};
    table.sc_log_get_detail = EntryAt;
    ScSetCallTable(&table);
    g_log_total = kEntries;
    g_log_page_count = (kEntries + LOG_PAGE_ROWS - 1) / LOG_PAGE_ROWS;
    g_log_page = static_cast<int32_t>(state.range(0));
    static LogDetail page[LOG_PAGE_ROWS];
    long steps = 0, rows = 0;
    const long allocations = g_allocations.load(), fetches = g_fetches.load();
    for (auto _ : state) {
        rows += gui_logresult_read_page(page);
        benchmark::DoNotOptimize(page[0].time);
        steps++;
    }
    state.counters["fetches_per_step"] = static_cast<double>(g_fetches.load() - fetches) / static_cast<double>(steps);
    state.counters["rows_per_step"] = static_cast<double>(rows) / static_cast<double>(steps);
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - allocations) / static_cast<double>(steps);
    state.counters["page_bytes"] = static_cast<double>(sizeof page);
    ScSetCallTable(nullptr);
}

// The first page, one in the middle and the last.
BENCHMARK(BM_LogPageStep)->Arg(1)->Arg(500)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
