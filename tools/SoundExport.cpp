// Writes every variation of the game's sound bank as a WAV file, to listen to the sounds the
// game synthesises: reachling_sounds OUT_DIR [ASSETS_DIR]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SynthSound.h"
#include "engine/core/Settings.h"

namespace {

// Synthesises each variation in the sound bank at 48000 samples a second, applies its volume to
// the samples and its pitch to the sample rate, and saves it as 16-bit mono. WriteWav builds the
// file through this helper, which puts the low byte first whatever the host's byte order. The
// first file that fails ends the run with status 1, leaving earlier ones in place.
void WriteLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(char((value >> (8 * i)) & 0xff));
    }
}

// A failed open leaves the stream in a failed state, so the writes after it do nothing and the
// final test returns false.
bool WriteWav(const std::filesystem::path& path, const engine::SoundClip& clip) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and length, hence 36 of the 44 header bytes.
    // For 48000 samples the data is 96000 bytes and this field 96036.
    WriteLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLittleEndian(out, 16, 4);
    WriteLittleEndian(out, 1, 2);  // PCM
    WriteLittleEndian(out, 1, 2);  // mono
    WriteLittleEndian(out, uint32_t(clip.sampleRate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must agree
    // with 16-bit mono.
    WriteLittleEndian(out, uint32_t(clip.sampleRate * 2), 4);
    WriteLittleEndian(out, 2, 2);
    WriteLittleEndian(out, 16, 2);
    out.write("data", 4);
    WriteLittleEndian(out, dataBytes, 4);
    for (int16_t sample : clip.samples) {
        WriteLittleEndian(out, uint32_t(uint16_t(sample)), 2);
    }
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: reachling_sounds OUT_DIR [ASSETS_DIR]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::string assets = argc == 3 ? argv[2] : REACHLING_ASSETS_DIR;
    engine::SoundBank bank;
    engine::SettingsResult loaded = engine::LoadSettings(assets + "/audio/sounds.json", bank);
    if (!loaded) {
        std::fprintf(stderr, "reachling_sounds: %s\n", loaded.error.c_str());
        return 2;
    }
    std::error_code error;
    // The error-code overload does not throw. If the folder could not be made, opening the first
    // file in it fails and is reported there.
    std::filesystem::create_directories(outDir, error);
    for (const engine::SoundBankGroup& group : bank.groups) {
        for (size_t i = 0; i < group.variations.size(); ++i) {
            const engine::SoundBankVariation& variation = group.variations[i];
            engine::SoundClip clip = engine::Synthesise(variation.sound, 48000);
            for (int16_t& sample : clip.samples) {
                // Scaled in a wider type and clamped before narrowing, so loud sounds flatten
                // instead of wrapping: 30000 at volume 1.5 gives 45000, stored as 32767.
                const long scaled = std::lround(float(sample) * variation.volume);
                sample = int16_t(std::clamp(scaled, -32767L, 32767L));
            }
            // The variation's pitch plays it faster or slower, as the mixer would.
            clip.sampleRate = int(std::lround(48000 * variation.pitch));
            const auto path = outDir / (group.name + "-" + std::to_string(i) + ".wav");
            if (!WriteWav(path, clip)) {
                std::fprintf(stderr, "reachling_sounds: can't write %s\n", path.string().c_str());
                return 1;
            }
            std::printf("%s\n", path.string().c_str());
        }
    }
    return 0;
}
