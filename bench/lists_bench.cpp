// The item list's stable sort, with std::stable_sort over the same keys as
// the peer, from 100 to 100,000 rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/peer_ratio.h"
#include "item_list.h"

namespace {

// A linear congruential generator with a fixed start, so all the benchmarks here sort the same
// keys for a given n. The unsigned arithmetic wraps modulo 2^32.
std::vector<int> Keys(int n) {
    std::vector<int> keys(static_cast<size_t>(n));
    uint32_t x = 12345;
    for (int& k : keys) {
        x = x * 1103515245u + 12345u;
        // The shift drops the low bits, which repeat with short periods in such a generator. Keys
        // lie in 0 to 999, so 100,000 rows hold about 100 of each and equal keys are common.
        k = static_cast<int>((x >> 8) % 1000);
    }
    return keys;
}

// With keys from 0 to 999 the subtraction cannot overflow, and its sign gives the order.
int ByKey(ItemListItem* a, ItemListItem* b) { return static_cast<int>(a->addData) - static_cast<int>(b->addData); }

void BM_ItemListSort(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<int> keys = Keys(n);
    std::vector<ItemListItem> items(static_cast<size_t>(n));
    for (auto _ : state) {
        // The sort leaves the list in order, so the list is rebuilt for each pass with the timer
        // stopped.
        state.PauseTiming();
        ItemList list{};
        mglist_init(&list, 0);
        for (int i = 0; i < n; ++i) {
            // Clears what the previous pass left in the item. The list is given the addresses of
            // these elements, so the vector must not be resized while it is in use.
            items[static_cast<size_t>(i)] = ItemListItem{};
            items[static_cast<size_t>(i)].addData = static_cast<DWORD_PTR>(keys[static_cast<size_t>(i)]);
            mglist_add_item(&list, &items[static_cast<size_t>(i)], nullptr, nullptr, -1, nullptr);  // appended
        }
        state.ResumeTiming();
        mglist_sort_items(&list, reinterpret_cast<void*>(ByKey), 0);
        benchmark::DoNotOptimize(list.items.next);
    }
}
BENCHMARK(BM_ItemListSort)->Arg(100)->Arg(1000)->Arg(100000);

// Sorts bare integers with an inlinable comparison, with no links or function pointer involved.
void BM_StableSortPeer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<int> keys = Keys(n);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int> v = keys;
        state.ResumeTiming();
        std::stable_sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_StableSortPeer)->Arg(100)->Arg(1000)->Arg(100000);

// The same items ordered by std::stable_sort through the same comparison
// function (what any sort of the list pays per comparison), for the share
// of the cost that is the list's own.
void BM_StableSortSameComparePeer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<int> keys = Keys(n);
    std::vector<ItemListItem> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) items[static_cast<size_t>(i)].addData = static_cast<DWORD_PTR>(keys[static_cast<size_t>(i)]);
    // Reading the pointer through a volatile keeps the compiler from knowing its target, so ByKey
    // cannot be inlined. The copy in fn avoids a fresh load for every comparison.
    int (*volatile compare)(ItemListItem*, ItemListItem*) = ByKey;  // called as the list calls it
    const auto fn = compare;
    for (auto _ : state) {
        state.PauseTiming();
        // Only pointers are moved, so the items can be filled once outside the loop while the
        // order is reset on each pass.
        std::vector<ItemListItem*> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = &items[static_cast<size_t>(i)];
        state.ResumeTiming();
        // Testing for below 0 makes equal keys compare false both ways, the strict ordering
        // std::stable_sort requires.
        std::stable_sort(v.begin(), v.end(), [fn](ItemListItem* a, ItemListItem* b) { return fn(a, b) < 0; });
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_StableSortSameComparePeer)->Arg(100)->Arg(1000)->Arg(100000);

}  // namespace

NVR_PEER(BM_ItemListSort, BM_StableSortPeer);
NVR_PEER(BM_ItemListSort, BM_StableSortSameComparePeer);

NVR_PEER_MAIN();
