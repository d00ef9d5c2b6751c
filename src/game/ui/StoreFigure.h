#pragma once

#include <string>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace Reachling {
class GameArt;
}

namespace Reachling::UI {

class UICharacterAnimator;

// Builds the store figure of the character `name` from its character file (assets/`file`)
// under the rectangle `parent`, standing on its bottom edge: the body as a bar of the body
// line's texture, the face as the head, the figure's skeletons where the character carries
// them, and the kind's extra parts (the karateka's fighter, the lumberjack's three skeletons,
// the prisoner's second body, the tree's branches, the rod's worm, the jetpack's flame).
// When `art` is the catalogue's (CatalogueLooks), the look the catalogue read is used and the
// file is not read again. Returns the figure's animator, resting; null, with one line reported
// as an asset fault, when the file does not load.
UICharacterAnimator* BuildStoreFigure(engine::Engine& engine, engine::Transform& parent,
                                      GameArt& art, const std::string& name,
                                      const std::string& file);

}  // namespace Reachling::UI
