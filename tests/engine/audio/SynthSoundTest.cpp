/*
 * Checks the synthesiser against a slow reference that works out each tone from its formulas.
 * ToneByDefinition computes glide, vibrato, envelope and waveform afresh for every sample and
 * carries only the phase and the filter state forward. The test renders a list of tones both ways
 * at the mixer's rate and compares the 16-bit results sample by sample. A change to what a tone's
 * fields mean has to be made in both places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthSound.h"

namespace engine {
namespace {

constexpr double kTestTwoPi = 6.283185307179586;

// A tone by its definition, each sample evaluated on its own with std::sin and std::exp.
std::vector<int16_t> ToneByDefinition(const SynthTone& tone, int rate) {
    const size_t count = size_t(std::lround(tone.duration * rate));
    // An end frequency of zero means no glide: the ratio used below is then 1 and the pitch stays
    // put.
    const double endFrequency = tone.frequencyEnd > 0 ? tone.frequencyEnd : tone.frequency;
    // Smoothing factor of a one-pole lowpass. At 1, used when there is no lowpass, the filter
    // passes each value through unchanged.
    const double alpha = tone.lowpass > 0 ? 1 - std::exp(-kTestTwoPi * tone.lowpass / rate) : 1.0;
    auto wave = [&](double phase) {
        const double cycle = phase - std::floor(phase);
        switch (tone.wave) {
            case SynthWave::Triangle:
                // Rises from -1 to 1 over the first half of the cycle and falls back over the
                // second, crossing zero at 0.25 and 0.75.
                return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
            case SynthWave::Square:
                return cycle < 0.5 ? 1.0 : -1.0;
            default:
                return std::sin(kTestTwoPi * cycle);
        }
    };
    std::vector<int16_t> samples;
    double phase = 0;
    double filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // Reaches exactly 1 on the last sample. A tone of one sample has no span to divide by and
        // stays at 0.
        const double progress = count > 1 ? double(i) / double(count - 1) : 0;
        // The glide moves by equal ratios in equal times: from 200 to 1600 Hz it is at 200 *
        // sqrt(8), about 566 Hz, halfway, not at 900.
        double frequency = tone.frequency * std::pow(endFrequency / tone.frequency, progress);
        frequency *= 1 + tone.vibratoDepth * std::sin(kTestTwoPi * tone.vibratoRate * t);
        // The phase moves on before the wave is read, so the first sample is already one step into
        // the cycle. Adding up steps keeps the wave continuous while the frequency changes.
        phase += frequency / rate;
        const double value =
            wave(phase) + tone.harmonic2 * wave(2 * phase) + tone.harmonic3 * wave(3 * phase);
        filtered += alpha * (value - filtered);
        double level = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
        // The level falls to 1/e, about 0.37, after each `decay` seconds; zero turns the decay
        // off.
        level *= tone.decay > 0 ? std::exp(-t / tone.decay) : 1.0;
        const double left = tone.duration - t;
        if (tone.release > 0 && left < tone.release) {
            level *= std::max(0.0, left / tone.release);
        }
        const float sample = float(filtered * tone.gain * level);
        samples.push_back(int16_t(std::lround(sample * SoundClip::kFullScale)));
    }
    return samples;
}

SynthTone MakeTone(SynthWave wave, float frequency, float frequencyEnd, float duration) {
    SynthTone tone;
    tone.wave = wave;
    tone.frequency = frequency;
    tone.frequencyEnd = frequencyEnd;
    tone.duration = duration;
    tone.gain = 0.3f;
    return tone;
}

// The synthesiser steps its oscillators, glides and envelopes from sample to sample; over
// seconds of sound that must stay on the definition, within a 16-bit step or two.
TEST(SynthSoundTest, SteppedSynthesisStaysOnTheDefinition) {
    struct Case {
        std::string name;
        SynthTone tone;
    };
    std::vector<Case> cases;
    cases.push_back({"steady sine", MakeTone(SynthWave::Sine, 440, 0, 0.5f)});
    cases.push_back({"rising glide", MakeTone(SynthWave::Sine, 200, 1600, 2.0f)});
    cases.push_back({"falling glide", MakeTone(SynthWave::Triangle, 3000, 90, 1.5f)});
    SynthTone decaying = MakeTone(SynthWave::Sine, 660, 0, 3.0f);
    decaying.decay = 0.4f;
    decaying.attack = 0.05f;
    decaying.release = 0.3f;
    cases.push_back({"decay, attack and release", decaying});
    SynthTone vibrato = MakeTone(SynthWave::Sine, 520, 700, 4.0f);
    vibrato.vibratoRate = 6.5f;
    vibrato.vibratoDepth = 0.04f;
    cases.push_back({"vibrato over a glide", vibrato});
    SynthTone rich = MakeTone(SynthWave::Sine, 330, 0, 1.0f);
    rich.harmonic2 = 0.5f;
    rich.harmonic3 = 0.25f;
    rich.lowpass = 2000;
    // Wave and harmonics can add up to 1 + 0.5 + 0.25 = 1.75, so the lower gain keeps the peak
    // within 0.35 of full scale.
    rich.gain = 0.2f;
    cases.push_back({"harmonics through a lowpass", rich});
    SynthTone square = MakeTone(SynthWave::Square, 110, 0, 0.25f);
    square.lowpass = 900;
    cases.push_back({"filtered square", square});
    // So short a tone leaves the glide only a few steps, which tests its end points and the
    // rounding of the sample count.
    SynthTone shortTone = MakeTone(SynthWave::Sine, 880, 1200, 0.001f);
    shortTone.attack = 0;
    shortTone.release = 0;
    cases.push_back({"a few samples", shortTone});

    for (const Case& c : cases) {
        SynthSound sound;
        sound.tones = {c.tone};
        const SoundClip clip = Synthesise(sound, AudioMixer::kSampleRate);
        const std::vector<int16_t> expected = ToneByDefinition(c.tone, AudioMixer::kSampleRate);
        ASSERT_EQ(clip.samples.size(), expected.size()) << c.name;
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            // Keeps the largest difference over the whole tone, so drift that builds up late in a
            // long one is caught.
            worst = std::max(worst, std::abs(int(clip.samples[i]) - int(expected[i])));
        }
        EXPECT_LE(worst, 2) << c.name;
    }
}

}  // namespace
}  // namespace engine
