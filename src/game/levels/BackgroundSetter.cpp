/*
 * Steps through a theme's backgrounds and remembers the place between runs. Slot turns a theme
 * into a number from 0 to 9 that picks the index field, the completed flag and the two save tags,
 * so the four tables must keep one order. SetBackground refreshes the fields from the store, hands
 * out the background at the index and saves the following index; NextBackground only reads that
 * saved index, so it previews the next choice.
 */
#include "game/levels/BackgroundSetter.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"

namespace Reachling {

int BackgroundSetter::Slot(LevelTheme theme) {
    switch (theme) {
        case LevelTheme::rock1:
            return 0;
        case LevelTheme::rock2:
            return 1;
        case LevelTheme::rock3:
            return 2;
        case LevelTheme::rock4:
            return 3;
        case LevelTheme::rock5:
            return 4;
        case LevelTheme::grass:
            return 5;
        case LevelTheme::sand:
            return 6;
        case LevelTheme::mud1:
            return 7;
        case LevelTheme::mud2:
            return 8;
        case LevelTheme::ice:
            return 9;
    }
    return -1;
}

// The slot is not checked here: SetBackground turns back -1 before it gets this far, and Load
// stays within 0 to 9.
int* BackgroundSetter::IndexOf(int slot) {
    int* indexes[] = {&rock1Index, &rock2Index, &rock3Index, &rock4Index, &rock5Index,
                      &grassIndex, &sandIndex,  &mud1Index,  &mud2Index,  &iceIndex};
    return indexes[slot];
}

bool* BackgroundSetter::CompletedOf(int slot) {
    bool* states[] = {&completedRock1, &completedRock2, &completedRock3, &completedRock4,
                      &completedRock5, &completedGrass, &completedSand,  &completedMud1,
                      &completedMud2,  &completedIce};
    return states[slot];
}

engine::TemplateRef BackgroundSetter::SetBackground(LevelTheme _theme) {
    int slot = Slot(_theme);
    if (!levelGroup || slot < 0) {
        return {};
    }
    // Load must come first, since NewBackground works on references to the fields it fills.
    Load();
    return NewBackground(*IndexOf(slot), levelGroup->Backgrounds(_theme), slot, *CompletedOf(slot));
}

engine::TemplateRef BackgroundSetter::NextBackground(LevelTheme _theme) {
    int slot = Slot(_theme);
    if (!levelGroup || slot < 0) {
        return {};
    }
    const std::vector<engine::TemplateRef>& list = levelGroup->Backgrounds(_theme);
    if (list.empty()) {
        return {};
    }
    return list[static_cast<size_t>(Place(LoadIndex(slot), static_cast<int>(list.size())))];
}

// The index holds what to show now, and is moved on only after the result is taken. With three
// backgrounds and a fresh save, calls give 0, then 1, then 2; giving 2 sets the completed flag,
// and from then on Randomize picks the following index.
engine::TemplateRef BackgroundSetter::NewBackground(int& _index,
                                                    const std::vector<engine::TemplateRef>& list,
                                                    int _tagIndex, bool& _completedState) {
    if (list.empty()) {
        return {};
    }
    int count = static_cast<int>(list.size());
    _index = Place(_index, count);
    engine::TemplateRef result = list[static_cast<size_t>(_index)];
    int next = _index + 1;
    if (_completedState || _index >= count - 1) {
        next = Randomize(_index, count);
        _completedState = true;
    }
    _index = next;
    Save(next, _completedState, _tagIndex);
    return result;
}

// A draw that hits the current index moves to a neighbour: 2 becomes 1, and 0 becomes 1, so no
// redraw loop is needed.
int BackgroundSetter::Randomize(int _currentIndex, int _range) {
    int r = engine().random().Range(0, _range);
    if (r != _currentIndex) {
        return r;
    }
    // A list of one has nowhere else to go: its next place is past the end, which reads as 0.
    return _currentIndex > 0 ? _currentIndex - 1 : _currentIndex + 1;
}

void BackgroundSetter::Load() {
    for (int slot = 0; slot < 10; ++slot) {
        *IndexOf(slot) = LoadIndex(slot);
        *CompletedOf(slot) = LoadState(slot);
    }
}

// The returned reference holds its text only until the next call, which overwrites the same
// string.
const std::string& BackgroundSetter::Address(const std::string& tag) {
    address_.assign(dataPath);
    address_.append(tag);
    return address_;
}

int BackgroundSetter::LoadIndex(int _tagIndex) {
    return engine().Module<engine::SaveStore>().Load(
        Address(indexTags[static_cast<size_t>(_tagIndex)]), int32_t{0});
}

bool BackgroundSetter::LoadState(int _tagIndex) {
    return engine().Module<engine::SaveStore>().Load(
        Address(stateTags[static_cast<size_t>(_tagIndex)]), false);
}

void BackgroundSetter::Save(int _index, bool _completedState, int _tagIndex) {
    auto& store = engine().Module<engine::SaveStore>();
    store.Save(Address(indexTags[static_cast<size_t>(_tagIndex)]), int32_t{_index});
    store.Save(Address(stateTags[static_cast<size_t>(_tagIndex)]), _completedState);
}

}  // namespace Reachling
