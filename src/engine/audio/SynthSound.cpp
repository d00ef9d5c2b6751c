#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The fractional part of a non-negative x: a truncation is far cheaper than std::floor.
double FractionOf(double x) {
    return x - double(int64_t(x));
}

// One cycle of sine, read with linear interpolation: within 3e-7 of std::sin, a hundredth of
// a 16-bit step, at a fraction of its cost.
class SineCycle {
public:
    static constexpr int kSteps = 4096;

    SineCycle() {
        for (int i = 0; i <= kSteps; ++i) {
            values_[size_t(i)] = std::sin(kTwoPi * i / kSteps);
        }
    }

    // sin(2 pi cycle) for cycle in [0, 1).
    double At(double cycle) const {
        const double position = cycle * kSteps;
        const int index = std::min(int(position), kSteps - 1);
        const double low = values_[size_t(index)];
        return low + (position - index) * (values_[size_t(index) + 1] - low);
    }

private:
    std::array<double, kSteps + 1> values_{};
};

const SineCycle& TheSineCycle() {
    static const SineCycle cycle;
    return cycle;
}

inline double WaveAt(SynthWave wave, const SineCycle& sine, double phase, uint32_t& noiseState) {
    const double cycle = FractionOf(phase);
    switch (wave) {
        case SynthWave::Sine:
            return sine.At(cycle);
        case SynthWave::Triangle:
            return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
        case SynthWave::Square:
            return cycle < 0.5 ? 1 : -1;
        case SynthWave::Noise:
            noiseState = noiseState * 1664525u + 1013904223u;
            return double(noiseState >> 8) / double(1u << 23) - 1;
    }
    return 0;
}

// Oscillators, glides and the decay step from sample to sample instead of calling std::sin and
// std::exp for each: the samples stay within a 16-bit step of those.
void RenderTone(const SynthTone& tone, int sampleRate, uint32_t seed, std::vector<float>& out) {
    const SineCycle& sine = TheSineCycle();
    const size_t first = size_t(std::lround(tone.start * sampleRate));
    const size_t count = size_t(std::lround(tone.duration * sampleRate));
    const double secondsPerSample = 1.0 / sampleRate;
    const double endFrequency = tone.frequencyEnd > 0 ? tone.frequencyEnd : tone.frequency;
    // Glides are exponential, so a rise sounds even across octaves: the same ratio each sample.
    const double glideStep =
        count > 1 ? std::exp(std::log(endFrequency / tone.frequency) / double(count - 1)) : 1.0;
    const double decayStep = tone.decay > 0 ? std::exp(-secondsPerSample / tone.decay) : 1.0;
    const double lowpassAlpha =
        tone.lowpass > 0 ? 1 - std::exp(-kTwoPi * tone.lowpass / sampleRate) : 1.0;
    const SynthWave wave = tone.wave;
    const bool harmonics = wave != SynthWave::Noise && (tone.harmonic2 != 0 || tone.harmonic3 != 0);
    // Copies, as the samples written are floats the compiler must assume alias the tone's.
    const double harmonic2 = tone.harmonic2;
    const double harmonic3 = tone.harmonic3;
    const double vibratoRate = tone.vibratoRate;
    const double vibratoDepth = tone.vibratoDepth;
    const double attack = tone.attack;
    const double attackPerSecond = attack > 0 ? 1 / attack : 0;
    const double release = tone.release;
    const double releasePerSecond = release > 0 ? 1 / release : 0;
    const double duration = tone.duration;
    uint32_t noiseState = seed;
    double glide = tone.frequency;
    double decay = tone.gain;
    double phase = 0;
    double filtered = 0;
    float* samples = out.data() + first;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) * secondsPerSample;
        double frequency = glide;
        if (vibratoRate > 0) {
            frequency *= 1 + vibratoDepth * sine.At(FractionOf(vibratoRate * t));
        }
        phase += frequency * secondsPerSample;
        double value = WaveAt(wave, sine, phase, noiseState);
        if (harmonics) {
            value += harmonic2 * WaveAt(wave, sine, 2 * phase, noiseState) +
                     harmonic3 * WaveAt(wave, sine, 3 * phase, noiseState);
        }
        filtered += lowpassAlpha * (value - filtered);
        double level = decay;
        if (t < attack) {
            level *= t * attackPerSecond;
        }
        const double left = duration - t;
        if (left < release) {
            level *= std::max(0.0, left * releasePerSecond);
        }
        samples[i] += float(filtered * level);
        glide *= glideStep;
        decay *= decayStep;
    }
}

}  // namespace

SoundClip Synthesise(const SynthSound& sound, int sampleRate) {
    SoundClip clip;
    clip.sampleRate = sampleRate;
    size_t length = 0;
    for (const SynthTone& tone : sound.tones) {
        length = std::max(length, size_t(std::lround(tone.start * sampleRate)) +
                                      size_t(std::lround(tone.duration * sampleRate)));
    }
    std::vector<float> mix(length, 0.0f);
    uint32_t seed = uint32_t(sound.seed);
    for (const SynthTone& tone : sound.tones) {
        RenderTone(tone, sampleRate, seed++, mix);
    }
    clip.samples.resize(length);
    for (size_t i = 0; i < length; ++i) {
        float value = mix[i] * sound.gain;
        // Soft knee above 0.8 keeps stacked tones from clipping harshly.
        float magnitude = std::fabs(value);
        if (magnitude > 0.8f) {
            float over = magnitude - 0.8f;
            magnitude = 0.8f + 0.2f * std::tanh(over / 0.2f);
        }
        // Rounds half away from zero, as std::lround, without its library call.
        const float scaled = magnitude * SoundClip::kFullScale + 0.5f;
        clip.samples[i] = int16_t(value < 0 ? -int(scaled) : int(scaled));
    }
    return clip;
}

}  // namespace engine
