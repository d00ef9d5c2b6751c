/*
 * Loads fonts on request and keeps two caches: `fonts_` by name and `files_` by path, so the faces
 * of one file share its bytes. Get reads the JSON asset to learn the file and face, while OpenFile
 * is given them; both then go through ReadFile to Font::Open.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/AssetFaults.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

// A font asset file: the font file and the face in it.
struct FontAsset {
    std::string file;
    int face = 0;

    template <class V>
    void VisitFields(V& v) {
        v("file", file);
        v("face", face);
    }
};

bool ReadAsset(const std::string& path, std::string& file, int& face) {
    FontAsset asset;
    if (!LoadSettings(path, asset)) {
        return false;
    }
    if (asset.file.empty()) {
        AssetFaults::Report(path + ": file: expected the path of a font file");
        return false;
    }
    file = asset.file;
    face = asset.face;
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
        // ReadAsset has refused an empty path, so front() has a character to read.
        if (file.front() != '/') {
            file = folder_ + "/" + file;
        }
        if (auto data = ReadFile(file, assetPath)) {
            font = Font::Open(name, std::move(data), face, assetPath);
        }
    }
    // Stored even when null, so a broken asset is tried once and later calls get the null from the
    // cache.
    fonts_.emplace(name, font);
    return font;
}

std::shared_ptr<Font> FontLibrary::OpenFile(const std::string& path, int faceIndex) {
    // The face is part of the key, as in "a.ttc#1", so two faces of a file stay separate fonts.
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
    std::string error;
    Font::FileData bytes = FileBytes::Open(path, FileReader::kMaxFontBytes, error);
    if (!bytes) {
        AssetFaults::Report(source == path ? error : source + ": font file " + error);
        // Failures are not kept in `files_`, so another asset naming this file tries to open it
        // afresh.
        return nullptr;
    }
    files_.emplace(path, bytes);
    return bytes;
}

}  // namespace engine
