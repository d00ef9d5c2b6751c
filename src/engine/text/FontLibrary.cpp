#include "engine/text/FontLibrary.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool ReadAsset(const std::string& path, std::string& file, int& face) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Font asset " + path + ": cannot be opened");
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Font asset " + path + ": expected a JSON object");
        return false;
    }
    for (auto& [key, value] : json.items()) {
        if (key == "file") {
            if (!value.is_string()) {
                Log::Error("Font asset " + path + ": key 'file' expects a string");
                return false;
            }
            file = value.get<std::string>();
        } else if (key == "face") {
            if (!value.is_number_integer()) {
                Log::Error("Font asset " + path + ": key 'face' expects an integer");
                return false;
            }
            face = value.get<int>();
        } else {
            Log::Error("Font asset " + path + ": unknown key '" + key +
                       "', expected 'file' or 'face'");
            return false;
        }
    }
    if (file.empty()) {
        Log::Error("Font asset " + path + ": key 'file' is missing");
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Font> FontLibrary::Get(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) {
        return it->second;
    }
    std::string assetPath = folder_ + "/" + name + ".json";
    std::string file;
    int face = 0;
    std::shared_ptr<Font> font;
    if (ReadAsset(assetPath, file, face)) {
        if (file.front() != '/') {
            file = folder_ + "/" + file;
        }
        if (auto data = ReadFile(file, assetPath)) {
            font = Font::Open(name, std::move(data), face, assetPath);
        }
    }
    fonts_.emplace(name, font);
    return font;
}

std::shared_ptr<Font> FontLibrary::OpenFile(const std::string& path, int faceIndex) {
    std::string key = path + "#" + std::to_string(faceIndex);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    std::shared_ptr<Font> font;
    if (auto data = ReadFile(path, path)) {
        font = Font::Open(key, std::move(data), faceIndex, path);
    }
    fonts_.emplace(key, font);
    return font;
}

Font::FileData FontLibrary::ReadFile(const std::string& path, const std::string& source) {
    auto it = files_.find(path);
    if (it != files_.end()) {
        return it->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font " + source + ": font file " + path + " cannot be opened");
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    files_.emplace(path, bytes);
    return bytes;
}

}  // namespace engine
