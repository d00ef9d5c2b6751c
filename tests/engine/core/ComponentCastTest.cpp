/*
 * Holds ComponentCast to the answers of dynamic_cast over many component types. One object carries
 * a small hierarchy plus a hundred numbered types, and the same questions are put twice, so that
 * both a first answer and a repeated one are compared. The vector keeps the order of creation,
 * which the index checks at the end rely on.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Ring final : public Circle {};
class Square : public Shape {};
// A second base beside Component, as the camera rig's extensions have.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 7;
};
// Circle and Tagged are separate bases, so a cast to Tagged has to shift the pointer and not
// merely relabel it.
class TaggedCircle : public Circle, public Tagged {};
// More types than the memo has room for.
template <int N>
class Numbered : public Component {};

// The comma fold runs left to right, so Numbered<0> is added first and Numbered<99> ends up at the
// back of the vector.
template <int... N>
void AddNumbered(GameObject& object, std::vector<Component*>& all,
                 std::integer_sequence<int, N...>) {
    (all.push_back(&object.AddComponent<Numbered<N>>()), ...);
}

template <class T>
void ExpectAsDynamicCast(const std::vector<Component*>& all) {
    for (Component* c : all) {
        EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c))
            << typeid(*c).name() << " as " << typeid(T).name();
    }
}

TEST(ComponentCastTest, AnswersAsDynamicCastTheFirstTimeATypeIsMetAndAfter) {
    Engine engine;
    GameObject& object = engine.CreateObject("Object");
    std::vector<Component*> all = {&object.transform(),
                                   &object.AddComponent<Shape>(),
                                   &object.AddComponent<Circle>(),
                                   &object.AddComponent<Ring>(),
                                   &object.AddComponent<Square>(),
                                   &object.AddComponent<TaggedCircle>()};
    AddNumbered(object, all, std::make_integer_sequence<int, 100>{});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "learning" : "remembered");
        ExpectAsDynamicCast<Component>(all);
        ExpectAsDynamicCast<Transform>(all);
        ExpectAsDynamicCast<Shape>(all);
        ExpectAsDynamicCast<Circle>(all);
        ExpectAsDynamicCast<Ring>(all);
        ExpectAsDynamicCast<Square>(all);
        ExpectAsDynamicCast<Tagged>(all);
        ExpectAsDynamicCast<Numbered<42>>(all);
    }
    // Index 5 is the TaggedCircle; reading 7 through the result shows that the pointer lands on
    // the Tagged part.
    EXPECT_EQ(ComponentCast<Tagged>(all[5])->tag, 7);
    EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);
    EXPECT_EQ(object.GetComponent<Square>(), all[4]);
    EXPECT_EQ(object.GetComponent<Numbered<99>>(), all.back());
}

}  // namespace
