#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/character/CharacterPartLook.h"

namespace engine {
class Engine;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Reachling {

class GameArt;

// The named objects of one character built from its file, for wiring its behaviour. A name
// that is not there is a fault of the file: it is reported as one line naming the file and
// the field, and the lookup gives null.
class CharacterParts {
public:
    explicit CharacterParts(std::string file) : file_(std::move(file)) {}

    void Add(std::string name, engine::Transform& part);
    // The part named by `field`'s value `name`.
    engine::Transform* Transform(std::string_view field, const std::string& name) const;
    // The skeleton drawn by that part; a part without one is reported.
    engine::SkeletonAnimation* Skeleton(std::string_view field, const std::string& name) const;
    engine::GameObject* Object(std::string_view field, const std::string& name) const;

    const std::string& file() const { return file_; }
    // What the character is drawn with, for parts a behaviour builds itself; may be null.
    GameArt* art() const { return art_; }
    void SetArt(GameArt* art) { art_ = art; }

private:
    std::string file_;
    GameArt* art_ = nullptr;
    std::map<std::string, engine::Transform*, std::less<>> parts_;
};

// Builds `parts` under the character `root` in list order and sets the renderer's moving body
// to the part named `movingBody` (none when empty). Faults name `file`.
CharacterParts BuildCharacterParts(engine::Engine& engine, engine::GameObject& root, GameArt& art,
                                   const std::string& file, const std::string& movingBody,
                                   const std::vector<Settings::CharacterPartLook>& parts);

}  // namespace Reachling
