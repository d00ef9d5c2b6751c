#pragma once

#include "engine/core/Object.h"
#include "game/core/Accessible.h"

namespace engine {
class Canvas;
class RawImage;
class Text;
}  // namespace engine

namespace Reachling::UI {

class ExtraLifeUI;
class LevelCompleteUI;
class ProgressBar;

// The in-game display around the play field: the progress bar, the extra-life icon, the
// dimmer of a failed level, the level-complete heading and the boss-battle lettering.
class GameplayUI : public Accessible<GameplayUI> {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<ExtraLifeUI> extraLifeUI;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::RawImage> dimmer;
    engine::Ref<LevelCompleteUI> levelCompleteUI;
    bool initializedOnStart = false;
    engine::Ref<engine::Text> bossBattleTMP;

    void Start() override;
    void Init();
    void EnableCanvas(bool _isEnabled);
    void Dim(bool _enable);
    void ShowBossBattleText();
    void ShowExtraLifeIcon();
    void HideExtraLifeIcon();
};

}  // namespace Reachling::UI
