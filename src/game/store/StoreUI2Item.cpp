/*
 * Keeps one carousel item's look in step with its place in the carousel. Activate dresses it as
 * the centre item, Deactivate returns it to idle, and SetLayer sets the draw order and circle
 * shift of an item to the side. Awake gathers the canvas, carousel and unlocker these methods
 * read, and has the unlocker load its state before a badge is shown. ChangeFont supplies the
 * translated `itemName` that the carousel displays on selection.
 */
#include "game/store/StoreUI2Item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUIItemUnlocker.h"
#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

void StoreUI2Item::Awake() {
    sortingCanvas = GetComponent<engine::Canvas>();
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        origAnchoredPos = rect->anchoredPosition();
    }
    store = StoreUI2::Instance();
    storeItemUnlocker = GetComponent<StoreUIItemUnlocker>();
    if (StoreUIItemUnlocker* unlocker = storeItemUnlocker.Get()) {
        unlocker->LoadState();
    }
}

void StoreUI2Item::OnEnable() {
    // The position was recorded in Awake, so enabling the item again undoes any move made since.
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(origAnchoredPos);
    }
}

void StoreUI2Item::Start() {
    ChangeFont();
}

void StoreUI2Item::SetCircleColor(float scale) {
    StoreUI2* carousel = store.Get();
    if (engine::Image* circle = circleImage.Get(); circle && carousel) {
        // From the far items' scale up to full size, so only the centre glows fully.
        float t = engine::InverseLerp(carousel->farScale, 1, scale);
        circle->color = engine::Color::Lerp(carousel->secondSpotColor, carousel->selectedColor,
                                            std::clamp(t, 0.0f, 1.0f));
    }
}

void StoreUI2Item::SetOrders(int item, int figure) {
    if (engine::Canvas* own = sortingCanvas.Get()) {
        own->sortingOrder = item;
    }
    if (engine::Canvas* figureCanvas = animationCanvas.Get()) {
        figureCanvas->sortingOrder = figure;
    }
}

void StoreUI2Item::ShowLockBadge() {
    if (engine::GameObject* badge = lockBadge.Get()) {
        StoreUIItemUnlocker* unlocker = storeItemUnlocker.Get();
        // An item without an unlocker counts as unlocked and shows no badge.
        badge->SetActive(unlocker && unlocker->isLocked);
    }
}

void StoreUI2Item::Activate(float scale) {
    SetCircleColor(scale);
    ShowLockBadge();
    int layer = store ? store->selectionCircleLayer : defaultLayerOrder;
    // With the default circle layer of 100 the item draws at 99 and its figure at 101, leaving the
    // circle's own layer free between them.
    SetOrders(layer - 1, layer + 1);
    if (engine::Image* circle = circleImage.Get()) {
        // Takes back the sideways shift SetLayer may have given the circle; its height is kept.
        circle->rectTransform()->SetAnchoredPosition(
            {0, circle->rectTransform()->anchoredPosition().y});
    }
    if (UICharacterAnimator* figure = characterAnimator.Get()) {
        figure->AnimateSelection(0.7f, 0.2f);
    }
}

void StoreUI2Item::Deactivate(float scale) {
    SetCircleColor(scale);
    ShowLockBadge();
    // An item may have no figure.
    if (UICharacterAnimator* figure = characterAnimator.Get()) {
        figure->AnimateIdle();
    }
}

void StoreUI2Item::SetLayer(float i, bool move, bool left) {
    if (move) {
        if (engine::Image* circle = circleImage.Get()) {
            // The side alone decides the sign: on the left both 30 and -30 give -30.
            float x = left ? -std::fabs(i) : std::fabs(i);
            circle->rectTransform()->SetAnchoredPosition(
                {x, circle->rectTransform()->anchoredPosition().y});
        }
    }
    // The fraction is dropped for the draw order. With a default order of 10 and `i` at 2.7, the
    // left side gives 8 for the item and 9 for its figure, the right side 12 and 13.
    int n = static_cast<int>(i);
    if (left) {
        SetOrders(defaultLayerOrder - n, defaultLayerOrder - n + 1);
    } else {
        SetOrders(defaultLayerOrder + n, defaultLayerOrder + n + 1);
    }
}

void StoreUI2Item::ChangeFont() {
    if (!characterAnimator) {
        return;  // an item without a figure keeps its authored name
    }
    LanguageSelectUI* language = LanguageSelectUI::Instance();
    if (!language) {
        // `itemName` keeps its present value until the routine finds the language view.
        StartRoutine(WaitForLanguageSelectInstance());
        return;
    }
    itemName = language->TableText(characterLanguageKey);
}

engine::Routine StoreUI2Item::WaitForLanguageSelectInstance() {
    while (true) {
        LanguageSelectUI* language = LanguageSelectUI::Instance();
        // The view's presence is not enough here: the text is looked up only once it reports its
        // initialisation complete. The first check comes before any wait, and waiting in real time
        // keeps the polling going while the game is paused.
        if (language && language->initializationComplete) {
            itemName = language->TableText(characterLanguageKey);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(0.2f);
    }
}

}  // namespace Reachling::UI
