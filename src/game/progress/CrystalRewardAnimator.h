#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Accessible.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Reachling::UI {

// The crystal counter of the reward screen and the count-up that pays a reward into it:
// crystals fly from where the reward was taken into the counter's icon, each adding its worth
// to the shown count, and the new balance is saved.
//
// The new balance is saved the moment the count-up starts, so a program killed while the
// crystals fly keeps the reward; the end saves it again. One count-up runs at a time.
class CrystalRewardAnimator : public Accessible<CrystalRewardAnimator> {
public:
    // The flying crystal's picture and size (canvas units).
    std::shared_ptr<engine::Sprite> crystalprefab;
    engine::Vector2 crystalSize = {90, 90};
    engine::Color crystalColor = engine::Color::White();
    std::string crystalSFX = "Crystal_Count";
    engine::Ref<engine::CanvasGroup> rewardUICrystalCounterGroup;
    engine::Ref<engine::Transform> smallCrystalContainer;
    engine::Ref<engine::Text> counterTMP;
    engine::Ref<engine::Transform> crystalIcon;
    int finalCount = 0;
    int currentCount = 0;

    // Flights for a reward of `count`: how many, and the worth of each.
    struct Flights {
        int count = 0;
        int worth = 0;
    };
    static Flights FlightsFor(int count);

    void Start() override;
    void ShowCounter();
    void HideCounter();
    // Starts the count-up of `_count` crystals flying from the world point `_origin` (on the
    // counter's canvas) up to the saved balance, which the caller has already paid them into;
    // false, with nothing started, while another count-up runs.
    bool ShowCrystals(int _count, engine::Vector2 _origin,
                      std::function<void()> _onCompleteCallback);
    void IncrementReward(int _valPerCrystal);

    bool isCounting() const { return counting_; }
    // Flights launched by the running or last count-up, and those that arrived.
    int launchedFlights() const { return launched_; }
    int arrivedFlights() const { return arrived_; }

private:
    engine::Routine CountUp(int count, engine::Vector2 origin, std::function<void()> callback);
    void Launch(engine::Vector2 origin, int worth);
    // A flying crystal from those of earlier count-ups, or a new one.
    engine::Image& NextCrystal();
    void ShowCount();

    bool counting_ = false;
    int launched_ = 0;
    int arrived_ = 0;
    std::vector<engine::Ref<engine::Image>> crystals_;
};

}  // namespace Reachling::UI
