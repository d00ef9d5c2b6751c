#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Settings.h"

namespace engine {

enum class SynthWave { Sine, Triangle, Square, Noise };

inline constexpr EnumName<SynthWave> kSynthWaveNames[] = {{SynthWave::Sine, "sine"},
                                                          {SynthWave::Triangle, "triangle"},
                                                          {SynthWave::Square, "square"},
                                                          {SynthWave::Noise, "noise"}};
inline const auto& SettingNames(SynthWave) {
    return kSynthWaveNames;
}

// One tone of a synthesised sound: a wave gliding from `frequency` to `frequencyEnd` over its
// duration, shaped by an attack, an exponential decay and a short release that ends it at zero
// so it never clicks.
struct SynthTone {
    SynthWave wave = SynthWave::Sine;
    float start = 0;         // seconds from the start of the sound
    float duration = 0.2f;   // seconds
    float frequency = 440;   // Hz
    float frequencyEnd = 0;  // Hz at the end; 0 keeps `frequency`
    float gain = 0.5f;
    float attack = 0.005f;   // seconds to full level
    float decay = 0;         // seconds for the level to fall to 1/e; 0 holds it
    float release = 0.02f;   // seconds of fade-out at the end
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // fraction of the frequency
    float lowpass = 0;       // Hz; 0 leaves the wave unfiltered
    // Adds the second and third harmonics at these levels, for a rounder or brighter tone.
    float harmonic2 = 0;
    float harmonic3 = 0;

    template <class V>
    void VisitFields(V& v) {
        v("wave", wave);
        v("start", start);
        v("duration", duration);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("gain", gain);
        v("attack", attack);
        v("decay", decay);
        v("release", release);
        v("vibratoRate", vibratoRate);
        v("vibratoDepth", vibratoDepth);
        v("lowpass", lowpass);
        v("harmonic2", harmonic2);
        v("harmonic3", harmonic3);
    }
    bool CheckFields(SettingsReader& reader) const {
        return reader.CheckRange("start", start, 0, 30) &&
               reader.CheckRange("duration", duration, 0.001, 30) &&
               reader.CheckRange("frequency", frequency, 1, 20000) &&
               reader.CheckRange("frequencyEnd", frequencyEnd, 0, 20000) &&
               reader.CheckRange("gain", gain, 0, 4) &&
               reader.CheckRange("attack", attack, 0, 30) &&
               reader.CheckRange("decay", decay, 0, 30) &&
               reader.CheckRange("release", release, 0, 30) &&
               reader.CheckRange("vibratoRate", vibratoRate, 0, 100) &&
               reader.CheckRange("vibratoDepth", vibratoDepth, 0, 1) &&
               reader.CheckRange("lowpass", lowpass, 0, 20000) &&
               reader.CheckRange("harmonic2", harmonic2, 0, 4) &&
               reader.CheckRange("harmonic3", harmonic3, 0, 4);
    }
};

// A sound made of tones, rendered by Synthesise.
struct SynthSound {
    std::vector<SynthTone> tones;
    float gain = 1;
    // Seed of the noise waves, so a sound renders the same every time.
    int seed = 1;

    template <class V>
    void VisitFields(V& v) {
        v("tones", tones);
        v("gain", gain);
        v("seed", seed);
    }
    bool CheckFields(SettingsReader& reader) const {
        if (tones.empty()) {
            return reader.FailField("tones", "a sound needs at least one tone");
        }
        return reader.CheckRange("gain", gain, 0, 4);
    }
};

// Renders the sound at `sampleRate`; it lasts until its last tone ends. Peaks above 1 are
// softly limited.
SoundClip Synthesise(const SynthSound& sound, int sampleRate);

}  // namespace engine
