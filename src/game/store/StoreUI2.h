#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Font;
class RectTransform;
class ScrollSnap;
class Text;
}  // namespace engine

namespace Reachling::UI {

class NewStoreUIButtons;
class StoreUI2Item;

// The store's carousel: the item resting at its centre is the current one, whose name shows
// and whose buttons are offered. Nothing is offered while it moves; the offer returns 0.35 s
// after it comes to rest. It keeps its position across openings of the store.
class StoreUI2 : public engine::Component {
public:
    // The carousel of the scene, found on first request.
    static StoreUI2* Instance();

    engine::Color selectedColor = engine::Color::White();
    engine::Color firstSpotColor = engine::Color::White();
    engine::Color secondSpotColor = engine::Color::White();
    int selectionCircleLayer = 100;
    // The scale of items far from the centre: their circles take `secondSpotColor`.
    float farScale = 0;
    engine::Ref<engine::ScrollSnap> scrollSnap;
    engine::Ref<engine::RectTransform> selectedCircle;
    engine::Ref<engine::Text> characterName;
    std::shared_ptr<engine::Font> originalCharacterNameFont;
    engine::Ref<StoreUI2Item> selectedItem;
    std::vector<engine::Ref<StoreUI2Item>> allCharacters;
    engine::Vector3 selectedCircleOriginalScale{1, 1, 1};
    engine::Ref<NewStoreUIButtons> storeUIButtons;
    std::string currentCharacterNameLanguageKey;

    void SelectItem();
    // The ring waits at size 0 until the first selection grows it in.
    void HideCircleUntilSelected();
    void DeselectItem();
    void SetActiveItem(StoreUI2Item& itm);
    // The balance covers the current item's price; an item without an unlocker costs nothing.
    bool EnoughCrystals() const;
    void SetFont();
    void UpdateFonts();

    // The item whose object is named `name`, or null.
    StoreUI2Item* FindItem(const std::string& name) const;
    // The position of the current item in the carousel, or -1.
    int selectedIndex() const;
    int itemCount() const { return static_cast<int>(allCharacters.size()); }
    // Flings the carousel to the item at `index` (clamped), as a swipe would.
    void GoToItem(int index);
    // Whether the carousel rests with its current item offered.
    bool isAtRest() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<StoreUI2> instance_;
    bool listening_ = false;
    bool circleScaleKept_ = false;
};

}  // namespace Reachling::UI
