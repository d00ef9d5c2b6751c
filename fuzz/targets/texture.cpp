// A procedural texture description: refused with one error, or drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ErrorLine.h"
#include "engine/core/Log.h"
#include "engine/render/ProceduralTexture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Copied with its size, so zero bytes inside the input reach the parser instead of ending the
    // text.
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::ProceduralTexture description;
    std::string error;
    if (!engine::ProceduralTexture::Parse(text, "texture.json", description, error)) {
        RequireErrorLine(error);
        return 0;
    }
    // Only an accepted description gets this far, and the result is dropped because drawing
    // without a crash is the check.
    description.Generate();
    return 0;
}
