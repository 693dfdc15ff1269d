#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// The console table of Google Benchmark, keeping the time per iteration of each run in nanoseconds (one run,
// or the median of --benchmark_repetitions=N), so that a program can print its figures after the table.
class RegistroTiempos : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type == Run::RT_Iteration && r.iterations > 0) || mediana)
                ns_[r.run_name.str()] = r.GetAdjustedRealTime() * factor(r.time_unit);
        }
    }

    // Nanoseconds per iteration of a run by its name ("Ordenar/jurn"), 0 when it did not run.
    double ns(const std::string& nombre) const
    {
        const auto it = ns_.find(nombre);
        return it == ns_.end() ? 0.0 : it->second;
    }

private:
    static double factor(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        default:
            return 1e9;
        }
    }
    std::map<std::string, double> ns_;
};

// Prints "ratio <name> <a/b>" when both figures were measured.
inline void ImprimirRazon(const char* nombre, double a, double b, int decimales = 3)
{
    if (a > 0 && b > 0)
        std::printf("ratio %s %.*f\n", nombre, decimales, a / b);
}
