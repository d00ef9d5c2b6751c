/*
 * Lays the start spacer, characters and end spacer on one row; a missing reference leaves its slot
 * empty instead of closing the gap.
 */
#include "game/store/CharacterSelectOrder.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"

namespace Reachling {

void CharacterSelectOrder::ReorderScroller() {
    if (engine::RectTransform* start = startSpacer.Get()) {
        start->SetAnchoredPosition({startingPosition, height});
    }
    for (size_t j = 0; j < characters.size(); ++j) {
        if (engine::RectTransform* item = characters[j].Get()) {
            // With a start of 0 and increments of 140, characters[0] lands at 140 and
            // characters[1] at 280.
            item->SetAnchoredPosition(
                {startingPosition + increments * static_cast<float>(j + 1), height});
        }
    }
    if (engine::RectTransform* end = endSpacer.Get()) {
        end->SetAnchoredPosition(
            {startingPosition + increments * static_cast<float>(characters.size() + 1), height});
    }
    if (engine::ScrollSnap* list = scroller.Get()) {
        list->UpdateLayout();
    }
}

}  // namespace Reachling
