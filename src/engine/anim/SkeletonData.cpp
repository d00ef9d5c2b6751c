/*
 * Finds a skeleton's parts by name with one shared linear scan, comparing names exactly and giving
 * -1 or null when nothing matches.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    auto it = std::find_if(items.begin(), items.end(),
                           [name](const T& item) { return item.name == name; });
    // With duplicate names the earliest item wins; an empty list gives -1.
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

int SlotData::FindAttachment(std::string_view attachmentName) const {
    return IndexByName(attachments, attachmentName);
}

int SkeletonData::FindBone(std::string_view name) const {
    return IndexByName(bones, name);
}

int SkeletonData::FindSlot(std::string_view name) const {
    return IndexByName(slots, name);
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    int index = IndexByName(animations, name);
    // Points into the animations vector, so it is valid only while this data lives and that vector
    // is unchanged.
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

}  // namespace engine
