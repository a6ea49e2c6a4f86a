// Pairs each of our benchmarks with its peer (pixman, memcpy/memset, bare
// FreeType, iconv, libpng, a plain queue...) in the same binary and, after
// the run, prints ours ÷ peer for every pair whose arguments match:
//
//   NVR_PEER(BM_Ours, BM_Peer);   // at namespace scope
//   NVR_PEER_MAIN();              // in place of BENCHMARK_MAIN()
//
// A binary with a main of its own calls peer_ratio::Main(argc, argv) in
// place of Initialize and RunSpecifiedBenchmarks. With
// --benchmark_repetitions the medians are compared. Runs pair by their
// arguments alone: the time kind (/real_time) and the repetition count
// (/repeats:N) of either side do not matter.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A run's name less the parts that say how it was timed or repeated.
inline std::string PairingKey(const std::string& name) {
    std::string key;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        bool timing = part == "real_time" || part == "process_time" || part == "manual_time" ||
                      part.compare(0, 8, "repeats:") == 0;
        if (!timing) key += (start ? "/" : "") + part;
        start = end + 1;
    }
    return key;
}

// What the library's own console reporter would use: colour only on a
// terminal that shows it, unless --benchmark_color says otherwise; the
// flag is read here because a reporter of our own does not get it.
inline benchmark::ConsoleReporter::OutputOptions OutputOptions(int argc, char** argv) {
    std::string color = "auto";
    bool tabular = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_color=", 18) == 0) color = argv[i] + 18;
        if (std::strcmp(argv[i], "--benchmark_counters_tabular") == 0 ||
            std::strcmp(argv[i], "--benchmark_counters_tabular=true") == 0)
            tabular = true;
    }
    bool on;
    if (color == "auto") {
        const char* term = std::getenv("TERM");
        on = isatty(STDOUT_FILENO) && term && *term && std::strcmp(term, "dumb") != 0;
    } else {
        on = color == "true" || color == "yes" || color == "1" || color == "on";
    }
    int options = benchmark::ConsoleReporter::OO_None;
    if (on) options |= benchmark::ConsoleReporter::OO_Color;
    if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
    return static_cast<benchmark::ConsoleReporter::OutputOptions>(options);
}

// Remembers the time of each run (the median one when repeated) while the
// console shows the usual table.
class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(OutputOptions options) : ConsoleReporter(options) {}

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
        std::map<std::string, std::pair<std::string, double>> byKey;
        for (const auto& run : t) byKey[PairingKey(run.first)] = run;
        bool header = false;
        for (const auto& pair : Pairs()) {
            for (const auto& run : t) {
                const std::string key = PairingKey(run.first);
                if (key.compare(0, pair.first.size(), pair.first) != 0) continue;
                std::string rest = key.substr(pair.first.size());
                if (!rest.empty() && rest[0] != '/') continue;
                auto peer = byKey.find(pair.second + rest);
                if (peer == byKey.end() || peer->second.second <= 0) continue;
                if (!header) {
                    std::printf("\n%-56s %-44s %8s\n", "ours", "peer", "ours/peer");
                    header = true;
                }
                std::printf("%-56s %-44s %8.2f\n", run.first.c_str(), peer->second.first.c_str(),
                            run.second / peer->second.second);
            }
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> times_, medians_;
};

inline int Main(int argc, char** argv) {
    const benchmark::ConsoleReporter::OutputOptions options = OutputOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter(options);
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
