// Scrolling the result list: laying the live rows out around a position of
// the virtual grid, as each scroll step does, for found sets of growing
// size. The live rows stay at the limit, a step allocates nothing, and its
// cost does not grow with the number of items (one group of them all, or
// the device's groups of 98).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/search/result_list_model.h"

namespace {
std::atomic<long> g_allocations{0};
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

void Found(ResultListModel* m, int items, int perGroup) {
    std::vector<ResultGroupInfo> groups;
    for (int first = 1; first <= items; first += perGroup) {
        ResultGroupInfo g{};
        g.first_item = first;
        g.item_count = first + perGroup - 1 <= items ? perGroup : items - first + 1;
        groups.push_back(g);
    }
    m->items_per_row = 6;
    m->rows_in_view = 8;
    m->view_height = 800;
    gui_result_set_groups(m, groups.data(), static_cast<int32_t>(groups.size()));
}

void Scroll(benchmark::State& state, int perGroup) {
    g_result_item_gap = 12, g_result_item_width = 288, g_result_pic_height = 200;
    const int items = static_cast<int>(state.range(0));
    ResultListModel m{};
    Found(&m, items, perGroup ? perGroup : items);
    // Steps of a wheel turn over the whole grid, wrapping at its end.
    const int step = 3 * gui_result_row_height() + 17;
    int position = 0;
    long live = 0, steps = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        position += step;
        if (position > m.content_height) position -= m.content_height;
        benchmark::DoNotOptimize(gui_result_layout(&m, RESULT_LAYOUT_AT, position));
        live += m.live_rows;
        steps++;
    }
    state.counters["allocs_per_scroll"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
    state.counters["live_rows"] = static_cast<double>(live) / static_cast<double>(steps);
    state.counters["model_bytes"] = static_cast<double>(sizeof m + m.groups.capacity() * sizeof(ResultGroupInfo) +
                                                        (m.group_top.capacity() + m.group_row.capacity()) * 4);
    gui_result_release_arrays();
}

void BM_ResultScrollOneGroup(benchmark::State& state) { Scroll(state, 0); }
void BM_ResultScrollGroupsOf98(benchmark::State& state) { Scroll(state, 98); }

BENCHMARK(BM_ResultScrollOneGroup)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ResultScrollGroupsOf98)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
