#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/text/Font.h"

namespace engine {

// The font assets of the game: each is a JSON file "<folder>/<name>.json" naming a font
// file and a face index, e.g. {"file": "/usr/share/fonts/.../NotoSansCJK-Regular.ttc",
// "face": 1}. A relative file is found next to the asset. Fonts are loaded on first request
// and shared; faces of one file share its bytes, mapped from the file (FileBytes), so a large
// collection costs memory only for the parts its glyphs touch.
//
// engine.Module<FontLibrary>() is the engine's own library, so every scene shares one copy of
// each font; it has no work of its own in a frame.
class FontLibrary final : public EngineModule {
public:
    explicit FontLibrary(std::string folder = "assets/fonts") : folder_(std::move(folder)) {}

    FrameStage stage() const override { return FrameStage::AfterLateUpdate; }
    void RunFrame(Engine&) override {}

    const std::string& folder() const { return folder_; }
    void SetFolder(std::string folder) { folder_ = std::move(folder); }

    // The font asset `name`. Null, with one error logged for the asset, when the asset or its
    // font file cannot be read.
    std::shared_ptr<Font> Get(const std::string& name);
    // Whether the asset `name` has been asked for (and so its file opened, when it could be).
    bool Loaded(const std::string& name) const { return fonts_.count(name) != 0; }
    // A face opened straight from a font file, without an asset; shared like assets.
    std::shared_ptr<Font> OpenFile(const std::string& path, int faceIndex);

private:
    Font::FileData ReadFile(const std::string& path, const std::string& source);

    std::string folder_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;  // null for assets that failed
    std::map<std::string, Font::FileData> files_;
};

}  // namespace engine
