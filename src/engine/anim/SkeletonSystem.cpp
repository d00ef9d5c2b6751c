/*
 * Caches skeletons and images by path, builds one texture table per skeleton, and runs the
 * per-frame pass over the registered components. Players advance before followers move, so a
 * follower comes after the poses of the same frame. Components may be added or removed during the
 * pass: additions go to the end of the list, and removals leave nulls that are cleared once both
 * loops are done.
 */
#include "engine/anim/SkeletonSystem.h"

#include <algorithm>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/AssetFaults.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Does nothing for an item that is not listed. The gap protects a running index loop: erasing B
// from A, B, C at index 1 would move C to 1, and the loop, going on to 2, would skip it.
template <class T>
void Erase(std::vector<T*>& items, T* item, bool leaveGap) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) {
        return;
    }
    if (leaveGap) {
        *it = nullptr;
    } else {
        items.erase(it);
    }
}

template <class T>
void Compact(std::vector<T*>& items) {
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

}  // namespace

std::shared_ptr<const SkeletonSystem::SlotTextures> SkeletonSystem::TexturesOf(
    const std::shared_ptr<const SkeletonData>& data) {
    SharedTextures& shared = slotTextures_[data.get()];
    // `data` must not be null. The address finds the entry and the weak pointer confirms that it
    // belongs to this skeleton: for a freed one lock() gives null, so the table is rebuilt and
    // replaces the stale one.
    if (shared.textures && shared.data.lock() == data) {
        return shared.textures;
    }
    auto textures = std::make_shared<SlotTextures>();
    textures->reserve(data->slots.size());
    for (const SlotData& slot : data->slots) {
        auto& slotTextures = textures->emplace_back();
        slotTextures.reserve(slot.attachments.size());
        for (const AttachmentData& attachment : slot.attachments) {
            // Attachments without an image still get a null, so positions in the table match the
            // attachment indices.
            slotTextures.push_back(attachment.texture.empty() ? nullptr
                                                              : LoadTexture(attachment.texture));
        }
    }
    shared = {data, textures};
    return textures;
}

void SkeletonSystem::RunFrame(Engine& engine) {
    const Time& time = engine.time();
    running_ = true;
    // Index loops: animation events may enable or disable skeletons.
    for (size_t i = 0; i < players_.size(); ++i) {
        if (SkeletonPlayer* player = players_[i]) {
            player->Advance(player->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
        }
    }
    for (size_t i = 0; i < followers_.size(); ++i) {
        if (BoneFollower* follower = followers_[i]) {
            follower->Follow();
        }
    }
    running_ = false;
    Compact(players_);
    Compact(followers_);
}

std::shared_ptr<const SkeletonData> SkeletonSystem::Load(const std::string& path) {
    auto it = skeletons_.find(path);
    if (it != skeletons_.end()) {
        return it->second;
    }
    SkeletonLoadResult result = SkeletonLoader::Load(path);
    if (!result) {
        AssetFaults::Report(result.error);
    }
    // A failure is stored as null too; later calls find that entry and neither read the file nor
    // report again.
    skeletons_[path] = result.data;
    return result.data;
}

std::shared_ptr<Texture> SkeletonSystem::LoadTexture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        return it->second;
    }
    std::string error;
    auto texture = Texture::LoadPng(path, error);
    if (!texture) {
        AssetFaults::Report(error);
    }
    textures_[path] = texture;
    return texture;
}

void SkeletonSystem::Add(SkeletonPlayer& player) {
    // A player listed twice would be advanced twice a frame, so adding it again changes nothing.
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) {
        players_.push_back(&player);
    }
}

void SkeletonSystem::Remove(SkeletonPlayer& player) {
    Erase(players_, &player, running_);
}

void SkeletonSystem::Add(BoneFollower& follower) {
    if (std::find(followers_.begin(), followers_.end(), &follower) == followers_.end()) {
        followers_.push_back(&follower);
    }
}

void SkeletonSystem::Remove(BoneFollower& follower) {
    Erase(followers_, &follower, running_);
}

}  // namespace engine
