// Pairs each of our benchmarks with its peer (pixman, memcpy/memset, bare
// FreeType, a plain queue) in the same binary and, after the run, prints
// ours ÷ peer for every pair whose arguments match:
//
//   NVR_PEER(BM_Ours, BM_Peer);   // at namespace scope
//   NVR_PEER_MAIN();              // in place of BENCHMARK_MAIN()
//
// With --benchmark_repetitions the medians are compared.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace peer_ratio {

inline std::vector<std::pair<std::string, std::string>>& Pairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

inline int Add(const char* ours, const char* peer) {
    Pairs().emplace_back(ours, peer);
    return 0;
}

// Remembers the time of each run (the median one when repeated) while the
// console shows the usual table.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.benchmark_name();
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate) {
                if (run.aggregate_name != "median") continue;
                name = run.run_name.str();
                medians_[name] = run.GetAdjustedRealTime();
            } else if (!medians_.count(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::map<std::string, double> t = times_;
        for (const auto& m : medians_) t[m.first] = m.second;
        bool header = false;
        for (const auto& pair : Pairs()) {
            for (const auto& run : t) {
                const std::string& name = run.first;
                if (name.compare(0, pair.first.size(), pair.first) != 0) continue;
                std::string rest = name.substr(pair.first.size());
                if (!rest.empty() && rest[0] != '/') continue;
                auto peer = t.find(pair.second + rest);
                if (peer == t.end() || peer->second <= 0) continue;
                if (!header) {
                    std::printf("\n%-56s %-44s %8s\n", "ours", "peer", "ours/peer");
                    header = true;
                }
                std::printf("%-56s %-44s %8.2f\n", name.c_str(), peer->first.c_str(), run.second / peer->second);
            }
        }
    }

private:
    std::map<std::string, double> times_, medians_;
};

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace peer_ratio

#define NVR_PEER_CONCAT2(a, b) a##b
#define NVR_PEER_CONCAT(a, b) NVR_PEER_CONCAT2(a, b)
#define NVR_PEER(ours, peer) \
    static const int NVR_PEER_CONCAT(peer_pair_, __LINE__) = peer_ratio::Add(#ours, #peer)
#define NVR_PEER_MAIN() \
    int main(int argc, char** argv) { return peer_ratio::Main(argc, argv); }
