#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// A skeleton drawn on its own child object.
struct BossSkeletonLook {
    std::string skeleton;
    std::string animation;
    engine::Vector2 position;
    float scale = 1;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v("skeleton", skeleton);
        v("animation", animation);
        v("position", position);
        v("scale", scale);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
};

// A teeth row: a skeleton that follows a bone of the body.
struct BossTeethLook {
    BossSkeletonLook look;
    std::string bone;

    template <class V>
    void VisitFields(V& v) {
        v("look", look);
        v("bone", bone);
    }
};

// A corner the fallen body lies on: on the ground beside the boss ("root"), or on the body,
// digging in with it ("body").
struct BossPointLook {
    std::string on = "body";
    engine::Vector2 position;

    template <class V>
    void VisitFields(V& v) {
        v("on", on);
        v("position", position);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        if (on != "root" && on != "body") {
            return reader.FailField("on", "expected \"root\" or \"body\"");
        }
        return true;
    }
};

// The boss template: the creature's skeleton and its animations, the target on its back, the
// corners over it, its teeth and crystals, the health bar and the hit flash, and the timings
// of its battle.
struct BossLook {
    BossSkeletonLook body;
    std::string introAnimation;
    std::string idleAnimation;
    std::string diggingAnimation;
    std::string hitAnimation;
    std::string deathAnimation;
    std::string idleDeadAnimation;
    BossSkeletonLook hitEffect;
    std::string hit1Animation;
    std::string hit2Animation;
    std::string hit3Animation;
    std::string hitHiddenAnimation;
    // The target template worn on the back, its centre in the body's space.
    std::string target;
    engine::Vector2 targetPosition;
    std::vector<BossPointLook> points;
    BossTeethLook upperTeeth;
    BossTeethLook lowerTeeth;
    BossSkeletonLook crystal;
    std::vector<engine::Vector2> crystals;
    engine::Vector2 crystalJumpDestination;
    // The health bar over the boss: a dark frame and the fill (pivot at its left end).
    engine::Vector2 healthBarPosition;
    engine::Vector2 healthBarSize = {3, 0.3f};
    float healthBarBorder = 0.08f;
    engine::Color healthBarFrameColor;
    engine::Color healthBarFillColor;
    std::string healthBarSortingLayer = "Target";
    int healthBarSortingOrder = 10;
    float maxHealth = 1;
    float yBuried = -1.7f;
    float digTime = 0.6f;
    float introTime = 0.8f;
    float jumpTime = 0.25f;
    // How far the creature reaches to either side of its waypoint, for the camera to frame.
    float frameHalfWidth = 3;

    template <class V>
    void VisitFields(V& v) {
        v("body", body);
        v("introAnimation", introAnimation);
        v("idleAnimation", idleAnimation);
        v("diggingAnimation", diggingAnimation);
        v("hitAnimation", hitAnimation);
        v("deathAnimation", deathAnimation);
        v("idleDeadAnimation", idleDeadAnimation);
        v("hitEffect", hitEffect);
        v("hit1Animation", hit1Animation);
        v("hit2Animation", hit2Animation);
        v("hit3Animation", hit3Animation);
        v("hitHiddenAnimation", hitHiddenAnimation);
        v("target", target);
        v("targetPosition", targetPosition);
        v("points", points);
        v("upperTeeth", upperTeeth);
        v("lowerTeeth", lowerTeeth);
        v("crystal", crystal);
        v("crystals", crystals);
        v("crystalJumpDestination", crystalJumpDestination);
        v("healthBarPosition", healthBarPosition);
        v("healthBarSize", healthBarSize);
        v("healthBarBorder", healthBarBorder);
        v("healthBarFrameColor", healthBarFrameColor);
        v("healthBarFillColor", healthBarFillColor);
        v("healthBarSortingLayer", healthBarSortingLayer);
        v("healthBarSortingOrder", healthBarSortingOrder);
        v("maxHealth", maxHealth);
        v("yBuried", yBuried);
        v("digTime", digTime);
        v("introTime", introTime);
        v("jumpTime", jumpTime);
        v("frameHalfWidth", frameHalfWidth);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        if (points.empty()) {
            return reader.FailField("points", "expected at least one corner over the boss");
        }
        if (target.empty()) {
            return reader.FailField("target", "expected the name of a target template");
        }
        return reader.CheckRange("maxHealth", maxHealth, 0.01, 1000) &&
               reader.CheckRange("yBuried", yBuried, -20, 0) &&
               reader.CheckRange("digTime", digTime, 0, 10) &&
               reader.CheckRange("introTime", introTime, 0, 10) &&
               reader.CheckRange("jumpTime", jumpTime, 0, 2);
    }
};

}  // namespace Reachling::Settings
