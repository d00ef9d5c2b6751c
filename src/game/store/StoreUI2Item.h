#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
}  // namespace engine

namespace Reachling::UI {

class StoreUI2;
class StoreUIItemUnlocker;
class UICharacterAnimator;

// One character of the store's carousel: its circle, its figure on a canvas of its own, its
// name and its unlocker. The carousel colours and layers it by its distance from the centre.
class StoreUI2Item : public engine::Component {
public:
    engine::TemplateRef itemPrefab;
    engine::Vector2 origAnchoredPos;
    engine::Ref<engine::Image> circleImage;
    engine::Ref<engine::Canvas> animationCanvas;
    std::string itemName;
    engine::Ref<engine::Canvas> sortingCanvas;
    engine::Ref<StoreUI2> store;
    std::string characterLanguageKey;
    int defaultLayerOrder = 50;
    engine::Ref<UICharacterAnimator> characterAnimator;  // may be none
    engine::Ref<StoreUIItemUnlocker> storeItemUnlocker;  // none: a free item
    // Shown on the item while it is locked.
    engine::Ref<engine::GameObject> lockBadge;

    void Activate(float scale);
    void Deactivate(float scale);
    void SetLayer(float i, bool move, bool left);
    void ChangeFont();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine WaitForLanguageSelectInstance();
    void SetCircleColor(float scale);
    void SetOrders(int item, int figure);
    void ShowLockBadge();
};

}  // namespace Reachling::UI
