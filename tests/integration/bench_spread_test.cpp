/*
 * Checks the two numeric helpers of the bench command. spreadOf reduces one plug-in's run timings
 * to their minimum, median and maximum. ratioText writes a median as a multiple of the first
 * plug-in's median.
 */
#include "tools/plughost/bench_command.h"

#include <doctest.h>

TEST_CASE("bench: min, median and max over runs")
{
    const struct {
        std::vector<double> values;
        Spread spread;
    } cases[] = {
        {{5.0}, {5.0, 5.0, 5.0}},
        {{3.0, 1.0, 2.0}, {1.0, 2.0, 3.0}},
        {{4.0, 1.0, 3.0, 2.0}, {1.0, 2.5, 4.0}},
        {{9.0, 1.0, 1.0, 7.0, 1.0}, {1.0, 1.0, 9.0}},
    };
    for (const auto& c : cases) {
        const Spread spread = spreadOf(c.values);
        CHECK(spread.min == c.spread.min);
        CHECK(spread.median == c.spread.median);
        CHECK(spread.max == c.spread.max);
    }
}

TEST_CASE("bench: a median against the first plug-in's")
{
    const struct {
        double median;
        double first;
        const char* text;
    } cases[] = {
        {10.0, 10.0, "1.00x"},
        {12.5, 10.0, "1.25x"},
        {8.0, 10.0, "0.80x"},
        {1.0, 3.0, "0.33x"},
        {10.0, 0.0, "-"},  // the first has no such entry
    };
    for (const auto& c : cases) {
        CAPTURE(c.median);
        CAPTURE(c.first);
        CHECK(ratioText(c.median, c.first) == c.text);
    }
}
