/*
 * Builds a character's extra objects from its file's list and keeps a table from part name to
 * transform, through which behaviours find them. Transform does the lookup and reports a missing
 * name; Skeleton and Object build on it. BuildCharacterParts fills the table as it goes, so an
 * entry can refer to the standard parts and to entries before it.
 */
#include "game/character/CharacterParts.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/SnakeRenderer.h"
#include "game/core/GameArt.h"

namespace Reachling {

// A name added again replaces the earlier entry, so a listed part called "head" hides the standard
// head from later lookups. The table does not own the transforms; they must outlive its use.
void CharacterParts::Add(std::string name, engine::Transform& part) {
    parts_[std::move(name)] = &part;
}

// A failed lookup of "arm" for field "parts[2].parent" reports the file, then "parts[2].parent: no
// part named 'arm'".
engine::Transform* CharacterParts::Transform(std::string_view field,
                                             const std::string& name) const {
    auto found = parts_.find(name);
    if (found == parts_.end()) {
        engine::AssetFaults::Report(file_ + ": " + std::string(field) + ": no part named '" + name +
                                    "'");
        return nullptr;
    }
    return found->second;
}

// Gives null in two cases with one report each: an unknown part, reported by Transform, or a part
// without a skeleton, reported here.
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

namespace {

CharacterParts StandardCharacterParts(const std::string& file, engine::GameObject& root) {
    CharacterParts parts(file);
    parts.Add("root", root.transform());
    for (const char* name : {"head", "eyes", "body", "tail"}) {
        // A standard child the body lacks is skipped quietly; the fault appears if something later
        // asks for it by name.
        if (engine::Transform* child = root.transform().Find(name)) {
            parts.Add(name, *child);
        }
    }
    return parts;
}

}  // namespace

CharacterParts BuildCharacterParts(engine::Engine& engine, engine::GameObject& root, GameArt& art,
                                   const std::string& file, const std::string& movingBody,
                                   const std::vector<Settings::CharacterPartLook>& looks) {
    CharacterParts parts = StandardCharacterParts(file, root);
    parts.SetArt(&art);
    for (size_t i = 0; i < looks.size(); ++i) {
        const Settings::CharacterPartLook& look = looks[i];
        std::string field = "parts[" + std::to_string(i) + "]";
        // An empty parent means the root without a report. An unknown one is reported, and the
        // part is still built, under the root.
        engine::Transform* parent =
            look.parent.empty() ? nullptr : parts.Transform(field + ".parent", look.parent);
        engine::GameObject& object =
            engine.CreateObject(look.name, parent ? parent : &root.transform());
        engine::Transform& part = object.transform();
        part.SetLocalPosition(engine::Vector3(look.position));
        part.SetLocalEulerAngles({0, 0, look.rotation});
        part.SetLocalScale({look.scale.x, look.scale.y, 1});
        if (!look.skeleton.empty()) {
            auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
            skeleton.SetSkeletonData(art.Skeleton(engine, look.skeleton), look.animation,
                                     look.loop);
            skeleton.loop = look.loop;
            skeleton.SetSortingLayerName(look.sortingLayer);
            skeleton.sortingOrder = look.sortingOrder;
        }
        for (const Settings::SpriteLook& sprite : look.sprites) {
            art.AddSprite(engine, part, sprite, look.sortingLayer);
        }
        if (!look.followBone.empty()) {
            auto& follower = object.AddComponent<engine::BoneFollower>();
            // Looked up before this part enters the table, so a part cannot follow its own
            // skeleton by name. After a failed lookup the follower stays, with a null skeleton.
            follower.skeleton = parts.Skeleton(field + ".followSkeleton", look.followSkeleton);
            follower.boneName = look.followBone;
            follower.followRotation = false;
        }
        parts.Add(look.name, part);
        // Comes last, once the part is fully built. An inactive part stays in the table, so a
        // behaviour can still find it and switch it on.
        if (!look.active) {
            object.SetActive(false);
        }
    }
    // Resolved after the loop so that it may name a part from anywhere in the list. When the name
    // is empty or unknown, or the root has no SnakeRenderer, the renderer's setting is left as it
    // was.
    if (engine::Transform* moving =
            movingBody.empty() ? nullptr : parts.Transform("movingBody", movingBody)) {
        if (auto* renderer = root.GetComponent<SnakeRenderer>()) {
            renderer->movingBody = moving;
        }
    }
    return parts;
}

}  // namespace Reachling
