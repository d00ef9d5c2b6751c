#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers in their drawing order, back to front. A layer keeps its id when
// the order is changed, so renderers may hold ids. "Default" always exists with id 0.
class SortingLayers {
public:
    // The game's layers: Background, Default, Target, Snake, Snake Face, UI Element.
    SortingLayers();

    // Sets the order, back to front. Names not known yet get new ids; known names keep
    // theirs; "Default" is placed first if the list does not hold it. Layers left out keep
    // their ids and sort behind every listed layer.
    void SetOrder(const std::vector<std::string>& backToFront);

    // The id of a layer, or -1 when there is none by that name.
    int FindId(std::string_view name) const;
    // The id of a layer, or 0 (Default) when there is none by that name.
    int IdOrDefault(std::string_view name) const;
    // The layer's name; empty for an unknown id.
    const std::string& NameOf(int id) const;
    // Position in the drawing order (0 is furthest back); unknown ids sort with Default.
    int RankOf(int id) const;
    // Names in drawing order.
    std::vector<std::string> Names() const;

private:
    std::vector<std::string> names_;  // by id
    std::vector<int> ranks_;          // by id
};

}  // namespace engine
