#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// An object that stands for a stretch of time rather than a thing in the scene. Link tweens,
// delayed calls and handlers to it; destroying it ends them all, so an owner that starts
// afresh makes a new token and nothing left over from before can reach the new stretch.
class LifetimeToken final : public Object {
public:
    explicit LifetimeToken(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace engine
