/*
 * Plays levels by holding and releasing the up arrow through the engine's input. LateUpdate runs
 * the cycle: wait until the snake has settled, let ThrowAim choose a zone, let RequiredLength turn
 * that zone into a body length, press the key, then release it when the body is about that long.
 * The chosen aim, the length and the holding flag live in members between frames. The free
 * functions turn a comma-separated list of aims into a bot on a game object.
 */
#include "app/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSettings.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/targets/TargetHitChecker.h"
#include "game/targets/TargetSections.h"

namespace app {

using engine::Vector2;
using Reachling::TargetHitChecker;
using Reachling::TargetSections;

bool ParseBotAim(std::string_view text, BotAim& out) {
    const std::pair<std::string_view, BotAim> names[] = {{"perfect", BotAim::Perfect},
                                                         {"great", BotAim::Great},
                                                         {"good", BotAim::Good},
                                                         {"miss", BotAim::Miss},
                                                         {"mixed", BotAim::Mixed}};
    for (const auto& [name, aim] : names) {
        if (text == name) {
            out = aim;
            return true;
        }
    }
    return false;
}

bool ParseBotAims(std::string_view text, std::vector<BotAim>& out) {
    out.clear();
    size_t start = 0;
    // The `<=` gives a trailing comma one more round with an empty name, so `great,` is refused,
    // as is empty text.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view name = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        BotAim aim;
        if (!ParseBotAim(name, aim)) {
            out.clear();
            return false;
        }
        out.push_back(aim);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return !out.empty();
}

// The last aim serves all throws after the listed ones: with `perfect,miss,good` the first throw
// aims for perfect, the second for a miss and the rest for good. Empty or unreadable text adds no
// bot.
void AddLevelBot(engine::GameObject& object, std::string_view text) {
    std::vector<BotAim> aims;
    if (text.empty() || !ParseBotAims(text, aims)) {
        return;
    }
    LevelBot& bot = object.AddComponent<LevelBot>();
    bot.aim = aims.back();
    aims.pop_back();
    bot.firstAims = std::move(aims);
}

const char* BotAimName(BotAim aim) {
    switch (aim) {
        case BotAim::Perfect:
            return "perfect";
        case BotAim::Great:
            return "great";
        case BotAim::Good:
            return "good";
        case BotAim::Miss:
            return "miss";
        case BotAim::Mixed:
            return "mixed";
    }
    return "perfect";
}

namespace {

float ZoneCentre(const engine::Ref<TargetHitChecker>& zone, float fallback) {
    return zone ? zone->transform().position().x : fallback;
}

float ZoneWidth(const engine::Ref<TargetHitChecker>& zone) {
    return zone && zone->sprite ? zone->sprite->bounds().size().x : 0;
}

}  // namespace

// Gives the body length that brings the head to the aim point, or -1 when there is no target or no
// ground leads there. It reads `throwAim_`, so that has to be set first.
float LevelBot::RequiredLength() {
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    Reachling::Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    if (!snake || !snake->snakeMotor || !snake->snakeMotor->targetSections) {
        return -1;
    }
    const TargetSections& target = *snake->snakeMotor->targetSections;
    float centre = target.transform().position().x;
    float aimX = centre;
    switch (throwAim_) {
        case BotAim::Perfect:
            aimX = ZoneCentre(target.perfect, centre);
            break;
        case BotAim::Great:
            aimX = ZoneCentre(target.greatLeft, centre);
            break;
        case BotAim::Good:
            aimX = ZoneCentre(target.goodLeft, centre);
            break;
        case BotAim::Miss:
        case BotAim::Mixed:
            // Well short of the target's first zone.
            aimX = ZoneCentre(target.goodLeft, centre) - ZoneWidth(target.goodLeft) / 2 - 1.0f;
            break;
    }
    float targetY = target.transform().position().y;

    // The fall lays the body along the base and the corners ahead, so the head comes to rest
    // at the point that far along that path.
    std::vector<Vector2>& path = path_;
    path.clear();
    path.push_back(snake->snakeMotor->transform().position().xy());
    const auto& corners = levels->points;
    for (size_t i = 2; i < corners.size(); ++i) {
        if (corners[i]) {
            path.push_back(corners[i]->position().xy());
        }
    }
    float along = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        Vector2 a = path[i - 1];
        Vector2 b = path[i];
        float segment = Vector2::Distance(a, b);
        // Only stretches that run to the right count, which also keeps the division below from a
        // zero width on vertical walls.
        bool spansAim = a.x < b.x && a.x <= aimX && aimX <= b.x;
        if (spansAim) {
            // With a path of (0,0), (10,0), (10,3), (20,3), an aim at x = 14 and a target at
            // height 3, the first two stretches add 10 + 3, the third gives t = 0.4, and the
            // result is 13 + 4 = 17.
            float t = (aimX - a.x) / (b.x - a.x);
            float y = a.y + (b.y - a.y) * t;
            // A miss may land on any ground; a hit must land on the target's own level.
            if (throwAim_ == BotAim::Miss || std::fabs(y - targetY) < 0.6f) {
                return along + segment * t;
            }
        }
        along += segment;
    }
    return -1;
}

BotAim LevelBot::ThrowAim() {
    // `throwsTaken_` grows only when a throw really starts, so a planned aim isn't used up by an
    // attempt that finds no length.
    BotAim planned = throwsTaken_ < firstAims.size() ? firstAims[throwsTaken_] : aim;
    if (planned != BotAim::Mixed) {
        return planned;
    }
    engine::Random& random = engine().random();
    if (random.Range(0.0f, 1.0f) < mixedMissChance) {
        return BotAim::Miss;
    }
    const BotAim hits[] = {BotAim::Perfect, BotAim::Great, BotAim::Good};
    return hits[random.Range(0, 3)];
}

void LevelBot::LateUpdate() {
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    Reachling::GameStateManager* state = Reachling::GameStateManager::Instance();
    Reachling::Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    // Leaving here keeps the hold and the counters as they are, so a hold interrupted when play
    // stops goes on afterwards.
    if (!snake || !snake->snakeMotor || !snake->snakeController || !snake->snakeRenderer ||
        !state || state->gameState != Reachling::GameState::Play || levels->isSettingUpLevel) {
        return;
    }
    engine::Input& input = engine().input();
    Reachling::SnakeMotor& motor = *snake->snakeMotor;
    if (holding_) {
        // A moving target holds where it is at the release, so aim again every frame; the length
        // it needs then changes by about as much each frame as in the last one.
        float targetStep = 0;
        if (motor.targetSections && motor.targetSections->moving) {
            float required = RequiredLength();
            // Without a new length the last one stands and the target counts as still.
            if (required > 0) {
                targetStep = required - requiredLength_;
                requiredLength_ = required;
            }
        }
        float length = Vector2::Distance(motor.transform().position().xy(),
                                         snake->snakeRenderer->head->position().xy());
        // The release takes effect in the next frame's update, before the head rises again, so
        // let go once the body is within half a frame's closing of the length.
        float rise = snake->settings ? snake->settings->extendSpeed * engine().time().deltaTime : 0;
        // With an extendSpeed of 6 at 60 frames a second the body gains 0.1 a frame. For a still
        // target at length 5 the key is then let go from 4.95 on, so the error is at most about
        // 0.05 either way. A target moving away faster than the head rises gives 0, not a negative
        // step.
        float step = std::max(0.0f, rise - targetStep);
        // The head rises maxLength above where it started, which is already above the base.
        bool atFullLength =
            snake->settings && length >= startLength_ + snake->settings->maxLength - 1e-3f;
        // Full length ends the hold even short of the aim, as the body would grow no further and
        // the key could stay down for good. The 1e-3 absorbs rounding.
        if (length + step / 2 >= requiredLength_ || atFullLength) {
            input.QueueKey(engine::Key::UpArrow, false);
            holding_ = false;
            readyFrames_ = 0;
        }
        return;
    }
    bool ready = !snake->snakeController->released && !snake->snakeController->extending &&
                 !motor.isGoingBack;
    if (!ready) {
        // One unsettled frame starts the count again, so settleFrames counts frames in a row.
        readyFrames_ = 0;
        return;
    }
    if (++readyFrames_ < settleFrames) {
        return;
    }
    throwAim_ = ThrowAim();
    requiredLength_ = RequiredLength();
    // The ready count stays, so the bot tries again next frame, and a mixed aim is then drawn
    // anew.
    if (requiredLength_ <= 0) {
        return;
    }
    ++throwsTaken_;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("bot_throw",
                              {{"target", motor.targetIndex},
                               {"aim", BotAimName(throwAim_)},
                               {"length", std::round(requiredLength_ * 1000.0) / 1000.0}});
    }
    input.QueueKey(engine::Key::UpArrow, true);
    holding_ = true;
    // The press is only queued, so this is still the resting length, measured before the head
    // rises.
    startLength_ = Vector2::Distance(motor.transform().position().xy(),
                                     snake->snakeRenderer->head->position().xy());
}

}  // namespace app
