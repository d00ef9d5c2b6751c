#include "game/character/CharacterParts.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/GameObject.h"

namespace Reachling {

void CharacterParts::Add(std::string name, engine::Transform& part) {
    parts_[std::move(name)] = &part;
}

engine::Transform* CharacterParts::Transform(std::string_view field,
                                             const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto found = parts_.find(name);
    if (found == parts_.end()) {
        engine::AssetFaults::Report(file_ + ": " + std::string(field) + ": no part named '" + name +
                                    "'");
        return nullptr;
    }
    return found->second;
}

engine::SkeletonAnimation* CharacterParts::Skeleton(std::string_view field,
                                                    const std::string& name) const {
    engine::Transform* part = Transform(field, name);
    if (!part) {
        return nullptr;
    }
    auto* skeleton = part->gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) {
        engine::AssetFaults::Report(file_ + ": " + std::string(field) + ": part '" + name +
                                    "' has no skeleton");
    }
    return skeleton;
}

engine::GameObject* CharacterParts::Object(std::string_view field, const std::string& name) const {
    engine::Transform* part = Transform(field, name);
    return part ? &part->gameObject() : nullptr;
}

}  // namespace Reachling
