/*
 * Maps layer names to fixed ids and ids to drawing ranks, using two parallel vectors indexed by
 * id. SetOrder appends new names and renumbers the ranks, leaving ids untouched. After it runs,
 * the ranks are exactly 0 to n-1 without repeats, which Names relies on.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
// NameOf returns a reference, so its fallback must outlive the call.
const std::string kEmpty;
}

SortingLayers::SortingLayers() {
    // Seeded before SetOrder so that Default gets id 0; Background, first in the list below, then
    // gets id 1.
    names_ = {"Default"};
    ranks_ = {0};
    SetOrder({"Background", "Default", "Target", "Snake", "Snake Face", "UI Element"});
}

void SortingLayers::SetOrder(const std::vector<std::string>& backToFront) {
    std::vector<std::string> order;
    for (const std::string& name : backToFront) {
        // A repeated name counts only at its first position.
        if (std::find(order.begin(), order.end(), name) == order.end()) {
            order.push_back(name);
        }
    }
    if (std::find(order.begin(), order.end(), "Default") == order.end()) {
        order.insert(order.begin(), "Default");
    }
    for (const std::string& name : order) {
        if (FindId(name) < 0) {
            names_.push_back(name);
            // A placeholder: the name is in the order, so the last loop gives it its real rank.
            ranks_.push_back(0);
        }
    }
    // Unlisted layers go behind every listed one, keeping their previous relative order.
    std::vector<int> unlisted;
    for (size_t id = 0; id < names_.size(); ++id) {
        if (std::find(order.begin(), order.end(), names_[id]) == order.end()) {
            unlisted.push_back(static_cast<int>(id));
        }
    }
    // Sorts by the old ranks, so it must run before they are overwritten. From the constructor's
    // order, SetOrder({"Snake", "Default"}) gives Background, Target, Snake Face and UI Element
    // ranks 0 to 3, then Snake 4 and Default 5.
    std::stable_sort(unlisted.begin(), unlisted.end(), [&](int a, int b) {
        return ranks_[static_cast<size_t>(a)] < ranks_[static_cast<size_t>(b)];
    });
    int rank = 0;
    for (int id : unlisted) {
        ranks_[static_cast<size_t>(id)] = rank++;
    }
    for (const std::string& name : order) {
        ranks_[static_cast<size_t>(FindId(name))] = rank++;
    }
}

int SortingLayers::FindId(std::string_view name) const {
    for (size_t id = 0; id < names_.size(); ++id) {
        if (names_[id] == name) {
            return static_cast<int>(id);
        }
    }
    return -1;
}

int SortingLayers::IdOrDefault(std::string_view name) const {
    int id = FindId(name);
    return id < 0 ? 0 : id;
}

const std::string& SortingLayers::NameOf(int id) const {
    return id >= 0 && static_cast<size_t>(id) < names_.size() ? names_[static_cast<size_t>(id)]
                                                              : kEmpty;
}

int SortingLayers::RankOf(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= ranks_.size()) {
        id = 0;
    }
    return ranks_[static_cast<size_t>(id)];
}

std::vector<std::string> SortingLayers::Names() const {
    std::vector<std::string> out(names_.size());
    for (size_t id = 0; id < names_.size(); ++id) {
        // Each rank is a distinct index below the size, so every slot is filled once.
        out[static_cast<size_t>(ranks_[id])] = names_[id];
    }
    return out;
}

}  // namespace engine
