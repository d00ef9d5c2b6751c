#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double WaveAt(SynthWave wave, double phase, uint32_t& noiseState) {
    double cycle = phase - std::floor(phase);
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(kTwoPi * cycle);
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

double EnvelopeAt(const SynthTone& tone, double t) {
    double level = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
    if (tone.decay > 0) {
        level *= std::exp(-t / tone.decay);
    }
    double left = tone.duration - t;
    if (tone.release > 0 && left < tone.release) {
        level *= std::max(0.0, left / tone.release);
    }
    return level;
}

void RenderTone(const SynthTone& tone, int sampleRate, uint32_t seed, std::vector<float>& out) {
    const size_t first = size_t(std::lround(tone.start * sampleRate));
    const size_t count = size_t(std::lround(tone.duration * sampleRate));
    const double endFrequency = tone.frequencyEnd > 0 ? tone.frequencyEnd : tone.frequency;
    // Glides are exponential, so a rise sounds even across octaves.
    const double glide = std::log(endFrequency / tone.frequency);
    const double lowpassAlpha =
        tone.lowpass > 0 ? 1 - std::exp(-kTwoPi * tone.lowpass / sampleRate) : 1.0;
    uint32_t noiseState = seed;
    double phase = 0;
    double filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / sampleRate;
        double progress = count > 1 ? double(i) / double(count - 1) : 0;
        double frequency = tone.frequency * std::exp(glide * progress);
        if (tone.vibratoRate > 0) {
            frequency *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
        }
        phase += frequency / sampleRate;
        double value = WaveAt(tone.wave, phase, noiseState);
        if (tone.wave != SynthWave::Noise) {
            value += tone.harmonic2 * WaveAt(tone.wave, 2 * phase, noiseState) +
                     tone.harmonic3 * WaveAt(tone.wave, 3 * phase, noiseState);
        }
        filtered += lowpassAlpha * (value - filtered);
        out[first + i] += float(filtered * tone.gain * EnvelopeAt(tone, t));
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
        clip.samples[i] =
            int16_t(std::lround(std::copysign(magnitude, value) * SoundClip::kFullScale));
    }
    return clip;
}

}  // namespace engine
