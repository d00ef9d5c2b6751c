/*
 * Turns the scroll snap's start and end of movement into a current store item. A start runs
 * DeselectItem, which shrinks the ring and withdraws the name and buttons; an end runs SelectItem,
 * which grows the ring back and, when that tween completes, hands the closest item to
 * SetActiveItem. The ring is thus the clock of the selection as well as its mark: its tween delays
 * the offer, and isAtRest checks it. Lookups by name or index find nothing before Start, which
 * fills `allCharacters`.
 */
#include "game/store/StoreUI2.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/text/Font.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/progress/DataManager.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreUI2Item.h"
#include "game/store/StoreUIItemUnlocker.h"

namespace Reachling::UI {

StoreUI2* StoreUI2::Instance() {
    // The scene is searched again whenever the kept reference is empty, such as before Awake has
    // run. Without a current engine the result is null.
    if (!instance_ && engine::Engine::HasCurrent()) {
        instance_ = engine::Engine::Current().FindObjectOfType<StoreUI2>();
    }
    return instance_.Get();
}

void StoreUI2::Awake() {
    instance_ = this;
    storeUIButtons = GetComponentInParent<NewStoreUIButtons>();
    if (engine::Text* name = characterName.Get()) {
        originalCharacterNameFont = name->font;
    }
}

void StoreUI2::Start() {
    // Must come before SelectItem below, which grows the ring towards the scale recorded here.
    HideCircleUntilSelected();
    if (engine::ScrollSnap* snap = scrollSnap.Get()) {
        snap->onSelectionChangeStart.Add(this, &StoreUI2::DeselectItem);
        snap->onSelectionChangeEnd.Add(this, &StoreUI2::SelectItem);
    }
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->OnLanguageChanged.Add(this, &StoreUI2::UpdateFonts);
        listening_ = true;
    }
    // The carousel starts when the store first opens, after the game's language was set.
    SetFont();
    // No movement has ended yet to raise the snap's event, so the first selection is started by
    // hand.
    SelectItem();
    std::vector<StoreUI2Item*> items;
    gameObject().GetComponentsInChildren(items);
    allCharacters.assign(items.begin(), items.end());
}

void StoreUI2::HideCircleUntilSelected() {
    engine::RectTransform* circle = selectedCircle.Get();
    // Both StoreUI::Show and Start come here. A second pass would record the zero scale as the one
    // to grow back to, and the ring would stay invisible, so the flag lets only the first one
    // through.
    if (!circle || circleScaleKept_) {
        return;
    }
    selectedCircleOriginalScale = circle->transform().localScale();
    circleScaleKept_ = true;
    circle->transform().SetLocalScale({0, 0, 0});
}

void StoreUI2::OnDestroy() {
    if (engine::ScrollSnap* snap = scrollSnap.Get()) {
        snap->onSelectionChangeStart.Remove(this, &StoreUI2::DeselectItem);
        snap->onSelectionChangeEnd.Remove(this, &StoreUI2::SelectItem);
    }
    LanguageSelectUI* language = LanguageSelectUI::Instance();
    // Start subscribes only if the language view exists, so the flag tells whether there is a
    // subscription to take back.
    if (listening_ && language) {
        language->OnLanguageChanged.Remove(this, &StoreUI2::UpdateFonts);
    }
}

void StoreUI2::SelectItem() {
    engine::RectTransform* circle = selectedCircle.Get();
    // The selection itself happens when the ring's tween completes, so without a ring no item
    // becomes current.
    if (!circle) {
        return;
    }
    engine::Tweens().KillTweensOf(&circle->transform());
    // The 0.15 s delay and 0.2 s of growth add up to the 0.35 s between coming to rest and the
    // offer.
    engine::TweenLocalScale(circle->transform(), selectedCircleOriginalScale, 0.2f)
        .SetDelay(0.15f)
        .SetUnscaledTime()
        .SetLink(this)
        .OnComplete([this] {
            // The closest item is read at completion, not when the tween is set up, so it is the
            // one at the centre at that moment.
            engine::ScrollSnap* snap = scrollSnap.Get();
            engine::RectTransform* closest = snap ? snap->closestItem() : nullptr;
            StoreUI2Item* item = closest ? closest->GetComponent<StoreUI2Item>() : nullptr;
            // Resting on a spacer or on nothing keeps the previous selection.
            if (!item) {
                item = selectedItem.Get();
            }
            if (item) {
                SetActiveItem(*item);
            }
        });
}

void StoreUI2::DeselectItem() {
    if (engine::RectTransform* circle = selectedCircle.Get()) {
        // Stops a growth still waiting or running, so that its completion does not offer an item
        // while the carousel moves.
        engine::Tweens().KillTweensOf(&circle->transform());
        engine::TweenLocalScale(circle->transform(), {0, 0, 0}, 0.1f).SetUnscaledTime();
    }
    if (NewStoreUIButtons* buttons = storeUIButtons.Get()) {
        buttons->Hide();
    }
    if (engine::Text* name = characterName.Get()) {
        engine::Tweens().KillTweensOf(name);
        engine::UiTweens::Fade(*name, 0, 0.15f).SetUnscaledTime();
    }
}

void StoreUI2::SetActiveItem(StoreUI2Item& itm) {
    selectedItem = &itm;
    if (engine::Text* name = characterName.Get()) {
        engine::Tweens().KillTweensOf(name);
        name->text = itm.itemName;
        engine::UiTweens::Fade(*name, 1, 0.2f).SetUnscaledTime();
    }
    // Kept so that SetFont can show the name in a new language without a new selection.
    currentCharacterNameLanguageKey = itm.characterLanguageKey;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("store_selected", {{"item", itm.gameObject().name()}});
    }
    if (NewStoreUIButtons* buttons = storeUIButtons.Get()) {
        buttons->Show(itm);
    }
}

bool StoreUI2::EnoughCrystals() const {
    StoreUI2Item* item = selectedItem.Get();
    StoreUIItemUnlocker* unlocker = item ? item->storeItemUnlocker.Get() : nullptr;
    // Also taken when nothing is selected yet.
    if (!unlocker) {
        return true;
    }
    Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    // A balance equal to the price is enough: 300 crystals cover an item at 300. Without a data
    // manager the balance counts as 0.
    return (data ? data->crystalCount : 0) >= unlocker->crystalPrice();
}

void StoreUI2::SetFont() {
    LanguageSelectUI* language = LanguageSelectUI::Instance();
    engine::Text* name = characterName.Get();
    if (!language || !name) {
        return;
    }
    name->font = language->Font(language->languageSet, originalCharacterNameFont);
    // The key is empty until the first selection, and the label then keeps the text it has.
    if (!currentCharacterNameLanguageKey.empty()) {
        name->text = language->TableText(currentCharacterNameLanguageKey);
    }
}

// The items are refreshed too, because SetActiveItem copies the name from the item: a stale
// `itemName` would bring the old language back at the next selection.
void StoreUI2::UpdateFonts() {
    SetFont();
    for (const engine::Ref<StoreUI2Item>& item : allCharacters) {
        if (item) {
            item->ChangeFont();
        }
    }
}

StoreUI2Item* StoreUI2::FindItem(const std::string& name) const {
    for (const engine::Ref<StoreUI2Item>& item : allCharacters) {
        if (item && item->gameObject().name() == name) {
            return item.Get();
        }
    }
    return nullptr;
}

int StoreUI2::selectedIndex() const {
    for (size_t i = 0; i < allCharacters.size(); ++i) {
        // The check on `selectedItem` keeps an empty selection from matching an empty entry, since
        // both give null.
        if (allCharacters[i].Get() == selectedItem.Get() && selectedItem) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void StoreUI2::GoToItem(int index) {
    if (engine::ScrollSnap* snap = scrollSnap.Get()) {
        snap->GoToItem(index, true);
    }
}

bool StoreUI2::isAtRest() const {
    engine::ScrollSnap* snap = scrollSnap.Get();
    engine::RectTransform* circle = selectedCircle.Get();
    // A tween on the ring means the offer is still on its way in or being withdrawn, so a still
    // carousel alone does not count as rest.
    return snap && !snap->isMoving() && selectedItem && circle &&
           !engine::Tweens().IsTweening(&circle->transform());
}

}  // namespace Reachling::UI
