// A save file as a player's disk might hold it: whatever it holds, the store reads what it
// can, moves a corrupt file aside, and a value saved afterwards reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

std::filesystem::path folder;

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: save store: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    // A folder in memory where there is one, so the store's flushes to disk cost nothing.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "reachling-fuzz-save-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a temporary folder");
    }
    folder = pattern;
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(entry.path());
    }
    {
        std::ofstream out(folder / "progress.txt", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::SaveStore store(folder);
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_object()) {
        for (const auto& item : document.items()) {
            store.KeyExists("progress.txt", item.key());
            store.Load<int32_t>("progress.txt", item.key(), 0);
            store.Load<float>("progress.txt", item.key(), 0);
            store.Load<bool>("progress.txt", item.key(), false);
            store.Load<std::string>("progress.txt", item.key(), "");
        }
    }
    if (!store.Save("progress.txt", "level", int32_t{7})) {
        Fail("saving over the file failed");
    }
    engine::SaveStore reopened(folder);
    if (reopened.Load<int32_t>("progress.txt", "level", 0) != 7) {
        Fail("the saved value does not read back");
    }
    return 0;
}
