#include "effects/panner/panner_mixer.h"

#include <cstdint>

// A zero weight is left out of the sum: it adds nothing to a finite sample,
// and leaving it out keeps the work to the two outputs (at most) that the pan
// law gives each input. Leaving terms out does not change the order of the
// rest, so every path below gives the same samples.

namespace {

// One input's share of one output during a block.
struct Term {
    const float* input;
    float gain;
    float weight;
};

// One output from all the inputs that reach it. out must overlap none of the
// inputs.
template <int Count, bool Adding>
void mixOutput(float* __restrict out, const Term* terms, std::int32_t frames)
{
    const float* in[Count];
    float gain[Count];
    float weight[Count];
    for (int t = 0; t < Count; ++t) {
        in[t] = terms[t].input;
        gain[t] = terms[t].gain;
        weight[t] = terms[t].weight;
    }
    for (std::int32_t i = 0; i < frames; ++i) {
        float sum = (in[0][i] * gain[0]) * weight[0];
        for (int t = 1; t < Count; ++t)
            sum = sum + (in[t][i] * gain[t]) * weight[t];
        if constexpr (Adding)
            out[i] = out[i] + sum;
        else
            out[i] = sum;
    }
}

template <bool Adding>
void mixOutput(float* out, const Term* terms, int count, std::int32_t frames)
{
    switch (count) {
    case 0:
        // No input reaches this output: silence, or nothing to add.
        if constexpr (!Adding)
            for (std::int32_t i = 0; i < frames; ++i)
                out[i] = 0.0f;
        break;
    case 1:
        mixOutput<1, Adding>(out, terms, frames);
        break;
    case 2:
        mixOutput<2, Adding>(out, terms, frames);
        break;
    case 3:
        mixOutput<3, Adding>(out, terms, frames);
        break;
    default:
        mixOutput<4, Adding>(out, terms, frames);
        break;
    }
}

// One input onto the outputs that only it reaches: the input is read once
// for both. The three buffers must not overlap.
template <bool Adding>
void spreadInput(const float* __restrict in, float gain, float* __restrict out, float weight, std::int32_t frames)
{
    for (std::int32_t i = 0; i < frames; ++i) {
        const float scaled = in[i] * gain;
        if constexpr (Adding)
            out[i] = out[i] + scaled * weight;
        else
            out[i] = scaled * weight;
    }
}

template <bool Adding>
void spreadInput(const float* __restrict in, float gain, float* __restrict first, float firstWeight,
                 float* __restrict second, float secondWeight, std::int32_t frames)
{
    for (std::int32_t i = 0; i < frames; ++i) {
        const float scaled = in[i] * gain;
        if constexpr (Adding) {
            first[i] = first[i] + scaled * firstWeight;
            second[i] = second[i] + scaled * secondWeight;
        } else {
            first[i] = scaled * firstWeight;
            second[i] = scaled * secondWeight;
        }
    }
}

bool overlaps(const float* a, const float* b, std::int32_t frames)
{
    const auto first = reinterpret_cast<std::uintptr_t>(a);
    const auto second = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = static_cast<std::uintptr_t>(frames) * sizeof(float);
    return first < second + bytes && second < first + bytes;
}

// How a block's buffers share memory. Hosts process in place (an output is
// an input) and hand one spare buffer to every output they do not use
// (outputs are one buffer). Buffers that overlap without being the same are
// no host's habit, but they too get the frame-by-frame order.
struct BufferSharing {
    bool outputIsInput = false;
    bool outputsShared = false;
    bool partial = false;
};

BufferSharing sharingOf(float** inputs, float** outputs, std::int32_t frames)
{
    BufferSharing sharing;
    for (int n = 0; n < PannerOutputs; ++n) {
        for (int j = 0; j < PannerInputs; ++j) {
            if (outputs[n] == inputs[j])
                sharing.outputIsInput = true;
            else if (overlaps(outputs[n], inputs[j], frames))
                sharing.partial = true;
        }
        for (int m = 0; m < n; ++m) {
            if (outputs[n] == outputs[m])
                sharing.outputsShared = true;
            else if (overlaps(outputs[n], outputs[m], frames))
                sharing.partial = true;
        }
    }
    return sharing;
}

// Which inputs reach which outputs: output n is reached by the inputs
// source[n][0 .. count[n]-1], in input order; input j reaches the outputs
// target[j][0 .. reach[j]-1], in output order.
struct Routing {
    int source[PannerOutputs][PannerInputs];
    int count[PannerOutputs] = {};
    int target[PannerInputs][PannerOutputs];
    int reach[PannerInputs] = {};

    explicit Routing(const MixSettings& s)
    {
        for (int j = 0; j < PannerInputs; ++j)
            for (int n = 0; n < PannerOutputs; ++n)
                if (s.weight[j][n] != 0.0f) {
                    source[n][count[n]++] = j;
                    target[j][reach[j]++] = n;
                }
    }
};

// The mix in its defining order: each frame reads the four inputs, then
// writes outputs 0 to 9 in turn. Whatever memory the buffers share, every
// sample ends as that order leaves it.
template <bool Adding>
void mixFrameByFrame(const MixSettings& s, const Routing& r, float** inputs, float** outputs,
                     std::int32_t frames)
{
    for (std::int32_t i = 0; i < frames; ++i) {
        float scaled[PannerInputs];
        for (int j = 0; j < PannerInputs; ++j)
            scaled[j] = inputs[j][i] * s.gain[j];
        for (int n = 0; n < PannerOutputs; ++n) {
            float sum = 0.0f;
            for (int t = 0; t < r.count[n]; ++t) {
                const int j = r.source[n][t];
                const float term = scaled[j] * s.weight[j][n];
                sum = t == 0 ? term : sum + term;
            }
            if constexpr (Adding) {
                if (r.count[n] > 0)
                    outputs[n][i] = outputs[n][i] + sum;
            } else {
                outputs[n][i] = sum;
            }
        }
    }
}

// Frames per pass when inputs must be copied aside before outputs are written.
constexpr std::int32_t InPlaceChunk = 64;

// Outputs that are also inputs: a stretch of every input is scaled aside
// first, then the outputs are mixed from there in output order, so shared
// outputs end as the frame-by-frame order leaves them.
// (x * g) * 1 * w rounds exactly like (x * g) * w.
template <bool Adding>
void mixInPlace(const MixSettings& s, const Routing& r, float** inputs, float** outputs, std::int32_t frames)
{
    float scaled[PannerInputs][InPlaceChunk];
    Term terms[PannerInputs];
    for (std::int32_t start = 0; start < frames; start += InPlaceChunk) {
        const std::int32_t length = frames - start < InPlaceChunk ? frames - start : InPlaceChunk;
        for (int j = 0; j < PannerInputs; ++j)
            for (std::int32_t i = 0; i < length; ++i)
                scaled[j][i] = inputs[j][start + i] * s.gain[j];
        for (int n = 0; n < PannerOutputs; ++n) {
            for (int t = 0; t < r.count[n]; ++t) {
                const int j = r.source[n][t];
                terms[t] = Term{scaled[j], 1.0f, s.weight[j][n]};
            }
            mixOutput<Adding>(outputs[n] + start, terms, r.count[n], length);
        }
    }
}

// Whole outputs one after another, in output order, so outputs that are one
// buffer end as the frame-by-frame order leaves them.
template <bool Adding>
void mixByOutput(const MixSettings& s, const Routing& r, float** inputs, float** outputs, std::int32_t frames)
{
    Term terms[PannerInputs];
    for (int n = 0; n < PannerOutputs; ++n) {
        for (int t = 0; t < r.count[n]; ++t) {
            const int j = r.source[n][t];
            terms[t] = Term{inputs[j], s.gain[j], s.weight[j][n]};
        }
        mixOutput<Adding>(outputs[n], terms, r.count[n], frames);
    }
}

// Usually no two inputs share an output: then each input is spread on its
// own, read once for its two outputs. Only for outputs that share no memory:
// it writes them in input order, not output order.
template <bool Adding>
void mixByInput(const MixSettings& s, const Routing& r, float** inputs, float** outputs, std::int32_t frames)
{
    for (int j = 0; j < PannerInputs; ++j) {
        if (r.reach[j] == 1) {
            const int n = r.target[j][0];
            spreadInput<Adding>(inputs[j], s.gain[j], outputs[n], s.weight[j][n], frames);
        } else if (r.reach[j] == 2) {
            const int n = r.target[j][0];
            const int m = r.target[j][1];
            spreadInput<Adding>(inputs[j], s.gain[j], outputs[n], s.weight[j][n], outputs[m], s.weight[j][m],
                                frames);
        }
    }
    if constexpr (!Adding)
        for (int n = 0; n < PannerOutputs; ++n)
            if (r.count[n] == 0)
                mixOutput<false>(outputs[n], nullptr, 0, frames);
}

bool inputsApart(const Routing& r)
{
    for (int n = 0; n < PannerOutputs; ++n)
        if (r.count[n] > 1)
            return false;
    for (int j = 0; j < PannerInputs; ++j)
        if (r.reach[j] > 2)
            return false;
    return true;
}

template <bool Adding>
void mix(const MixSettings& s, float** inputs, float** outputs, std::int32_t frames)
{
    if (frames <= 0)
        return;
    const Routing routing(s);
    const BufferSharing sharing = sharingOf(inputs, outputs, frames);
    if (sharing.partial)
        mixFrameByFrame<Adding>(s, routing, inputs, outputs, frames);
    else if (sharing.outputIsInput)
        mixInPlace<Adding>(s, routing, inputs, outputs, frames);
    else if (!sharing.outputsShared && inputsApart(routing))
        mixByInput<Adding>(s, routing, inputs, outputs, frames);
    else
        mixByOutput<Adding>(s, routing, inputs, outputs, frames);
}

} // namespace

void mixOverwriting(const MixSettings& settings, float** inputs, float** outputs, std::int32_t frames)
{
    mix<false>(settings, inputs, outputs, frames);
}

void mixAdding(const MixSettings& settings, float** inputs, float** outputs, std::int32_t frames)
{
    mix<true>(settings, inputs, outputs, frames);
}
