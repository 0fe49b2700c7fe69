// White noise for the reverb benches: the same samples every run, so that
// builds and kernels are timed on the same signal.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<float> benchNoise(std::uint32_t seed, int frames, float level)
{
    std::vector<float> samples(frames);
    for (float& x : samples) {
        seed = seed * 1664525u + 1013904223u;
        x = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}
