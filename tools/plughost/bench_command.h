// plughost bench: how fast each process entry of one or more effects runs,
// on noise at 44100 Hz in blocks of a given size. Each run processes the
// given seconds of audio; one unmeasured run warms each entry up first.
// Prints ns per frame and the realtime factor as min, median and max over
// the runs. Several plug-ins take turns run by run, so that a slow spell of
// the machine falls on each of them alike; each row then also gives its
// median against the first plug-in's for the same entry.
#pragma once

#include "tools/plughost/command_line.h"

#include <ostream>
#include <string>
#include <vector>

// Throws HostError.
void runBench(const BenchOptions& options, std::ostream& out);

// The smallest, middle (mean of the two middle ones for an even count) and
// largest of the values.
struct Spread {
    double min;
    double median;
    double max;
};
Spread spreadOf(std::vector<double> values);

// A median time against the first plug-in's, as "1.25x" (slower) or "0.80x"
// (faster); "-" when the first has no such entry to compare with.
std::string ratioText(double median, double firstMedian);
