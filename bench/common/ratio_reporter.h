#pragma once
// The console table every benchmark here prints, followed by each measured benchmark's time
// per iteration as a multiple of its floor's, both taken from the same run (on a loaded
// machine the ratios hold where the absolute times do not). A benchmark repeated reports the
// median of its repetitions, or else their mean; parameters such as "/iterations:3" are not
// part of the name a ratio is looked up by, while arguments ("/1000") are. A benchmark that
// times its parts itself (interleaved.h) sets counters "<part>_s" in seconds per run, looked
// up as "<benchmark>:<part>".
//
//   zkbench::RatioReporter reporter("The raised face against a fill and a copy:",
//                                   {{"DrawSelected", "BM_DrawSelected", "BM_Floor", 3}});
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//
// prints, after the table,
//
//   The raised face against a fill and a copy:
//     DrawSelected                    3.10 us    1.02 us      3.04 x floor   (target at most 3 x)

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zkbench {

struct Ratio {
    std::string label;      // what the line says is measured
    std::string measured;   // benchmark names, e.g. "BM_OpenForm_Buttons/1000"
    std::string floor;
    double target = 0;      // at most this many times the floor; 0: none stated
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Real (wall) time, or processor time, which another program taking turns on the
    // processor does not stretch.
    enum class Clock { Real, Processor };

    RatioReporter(std::string title, std::vector<Ratio> ratios, Clock clock = Clock::Real);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Seconds per iteration of a benchmark of this run, or 0 when it did not run.
    double seconds(const std::string& name) const;

private:
    struct Time {
        double seconds = 0;
        int rank = 0;   // 1 one iteration run, 2 the mean, 3 the median: the higher is kept
    };
    std::string title_;
    std::vector<Ratio> ratios_;
    Clock clock_;
    std::map<std::string, Time> times_;
};

}  // namespace zkbench
