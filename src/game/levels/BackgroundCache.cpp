/*
 * Keeps converted backgrounds by template name and swaps them by activating and hiding. Show and
 * Prepare look for a live copy first and convert only on a miss; Hide deactivates cached objects
 * and destroys foreign ones.
 */
#include "game/levels/BackgroundCache.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/levels/BackgroundConverter.h"

namespace Reachling {

BackgroundCache::Converted* BackgroundCache::Find(const std::string& name) {
    for (Converted& entry : converted_) {
        // An entry whose object has been destroyed counts as a miss, so the background is
        // converted again.
        if (entry.name == name && entry.background) {
            return &entry;
        }
    }
    return nullptr;
}

engine::GameObject* BackgroundCache::Show(const engine::TemplateRef& source) {
    if (Converted* entry = Find(source.name)) {
        engine::GameObject& background = *entry->background;
        background.transform().SetLocalPosition({0, 0, 0});
        // Homes are matched to children by index, so the child order must stay as it was at
        // conversion. Children beyond the recorded ones keep their position.
        size_t i = 0;
        for (engine::Transform* child : background.transform().children()) {
            if (i < entry->homes.size()) {
                child->SetLocalPosition(entry->homes[i++]);
            }
        }
        // Activated last, once everything is back in place.
        background.SetActive(true);
        return &background;
    }
    return Convert(source);
}

void BackgroundCache::Prepare(const engine::TemplateRef& source) {
    if (source.empty() || Find(source.name)) {
        return;
    }
    if (engine::GameObject* background = Convert(source)) {
        // Convert returns an active object, so it has to be hidden here.
        background->SetActive(false);
    }
}

engine::GameObject* BackgroundCache::Convert(const engine::TemplateRef& source) {
    const engine::Template* resolved = source.Resolve();
    if (!resolved) {
        return nullptr;
    }
    engine::GameObject* background = engine::Instantiate(*resolved, {0, 0, 0});
    BackgroundConverter* converter = background->GetComponent<BackgroundConverter>();
    if (!converter) {
        converter = &background->AddComponent<BackgroundConverter>();
    }
    // The converter destroys itself in this call, so the pointer is dangling afterwards.
    converter->ConvertShapes();
    Converted entry{source.name, background, {}};
    entry.homes.reserve(background->transform().children().size());
    for (engine::Transform* child : background->transform().children()) {
        entry.homes.push_back(child->localPosition());
    }
    // A copy whose object went away (the scene let go of it) makes room for the new one.
    for (Converted& old : converted_) {
        // Any dead slot will do, whatever its name. The return must follow at once, since `entry`
        // has been moved from.
        if (!old.background) {
            old = std::move(entry);
            return background;
        }
    }
    converted_.push_back(std::move(entry));
    return background;
}

void BackgroundCache::Hide(engine::GameObject* background) {
    if (!background) {
        return;
    }
    for (const Converted& entry : converted_) {
        if (entry.background.Get() == background) {
            background->SetActive(false);
            return;
        }
    }
    background->engine().Destroy(background);
}

}  // namespace Reachling
