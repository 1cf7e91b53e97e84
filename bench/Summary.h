// The figures the benchmarks report of a series of measurements.
#pragma once

#include <algorithm>
#include <vector>

struct Summary {
    double mean = 0;
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

/// The mean, the median, the 99th percentile and the largest of `values`; all 0 for none.
inline Summary summarise(std::vector<double> values) {
    Summary summary;
    if (values.empty()) {
        return summary;
    }
    std::sort(values.begin(), values.end());
    double total = 0;
    for (const double value : values) {
        total += value;
    }
    summary.mean = total / static_cast<double>(values.size());
    summary.median = values[values.size() / 2];
    summary.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    summary.worst = values.back();
    return summary;
}
