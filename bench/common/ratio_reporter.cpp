/*
 * Prints the library's usual table while collecting times, then prints the ratios once the
 * benchmarks have run. Each call of ReportRuns adds to times_, in seconds, keyed by benchmark name
 * or by name and part. Finalize reads that map, so it has to come after the last ReportRuns. A
 * ratio with either time missing is left out.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <ostream>
#include <utility>

namespace zkbench {

namespace {

// The name a run is looked up by: the function and its arguments, without the run's
// settings (iterations, repetitions, minimum time, threads).
std::string lookupName(const benchmark::BenchmarkReporter::Run& run) {
    const auto& n = run.run_name;
    return n.args.empty() ? n.function_name : n.function_name + "/" + n.args;
}

// 3.1e-6 is not below 1e-6 but is below 1e-3, so it comes out as "3.1 us".
std::string formatTime(double seconds) {
    const char* unit = "s";
    double v = seconds;
    if (seconds < 1e-6) v = seconds * 1e9, unit = "ns";
    else if (seconds < 1e-3) v = seconds * 1e6, unit = "us";
    else if (seconds < 1) v = seconds * 1e3, unit = "ms";
    char text[32];
    std::snprintf(text, sizeof text, "%.3g %s", v, unit);
    return text;
}

}  // namespace

RatioReporter::RatioReporter(std::string title, std::vector<Ratio> ratios, Clock clock)
    : ConsoleReporter(OO_None), title_(std::move(title)), ratios_(std::move(ratios)), clock_(clock) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        int rank = 1;
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") rank = 3;
            else if (run.aggregate_name == "mean") rank = 2;
            else continue;   // the deviation is no time per iteration
        }
        const double t = clock_ == Clock::Processor ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        Time& kept = times_[lookupName(run)];
        // The time arrives in the run's own unit, so 2 ms is divided by 1000 and kept as 0.002 s.
        // With >=, a later run of equal rank replaces the earlier one, while a mean cannot
        // displace a median.
        if (rank >= kept.rank) kept = {t / benchmark::GetTimeUnitMultiplier(run.time_unit), rank};
        // Times the benchmark measured itself (interleaved.h): counters named "<part>_s".
        for (const auto& [name, counter] : run.counters) {
            // A bare "_s" names no part and is passed over; floor_s of BM_Face is kept as
            // "BM_Face:floor".
            if (name.size() < 3 || name.compare(name.size() - 2, 2, "_s") != 0) continue;
            Time& part = times_[lookupName(run) + ":" + name.substr(0, name.size() - 2)];
            if (rank >= part.rank) part = {counter.value, rank};
        }
    }
}

double RatioReporter::seconds(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? 0 : it->second.seconds;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    bool titled = false;
    for (const Ratio& r : ratios_) {
        const double m = seconds(r.measured), f = seconds(r.floor);
        // An unknown name gives 0 from seconds(), so this test also keeps m / f from dividing by
        // zero.
        if (m <= 0 || f <= 0) continue;
        if (!titled) out << '\n' << title_ << '\n', titled = true;
        char line[256];
        std::snprintf(line, sizeof line, "  %-32s %10s %10s %9.2f x floor", r.label.c_str(), formatTime(m).c_str(),
                      formatTime(f).c_str(), m / f);
        out << line;
        if (r.target > 0) {
            std::snprintf(line, sizeof line, "   (target at most %g x)", r.target);
            out << line;
        }
        out << '\n';
    }
    out.flush();
}

}  // namespace zkbench
