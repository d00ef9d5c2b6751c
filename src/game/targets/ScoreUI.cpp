/*
 * Shows the score and the best score and plays the pop-up feedback for each hit. ShowHitText fills
 * in the texts and picks the sound, and AnimateTargetHitUI then plays either the single-hit layout
 * or the combo layout and schedules Hide, whose last step calls Init to put everything back to its
 * hidden resting state. A new hit may arrive at any point of this, so the pending hide and the
 * running tweens are dropped first. Callbacks of longer chains hold a Ref to the display and check
 * it before use.
 */
#include "game/targets/ScoreUI.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/Localized.h"
#include "game/services/SoundCue.h"
#include "game/services/SoundManager.h"
#include "game/ui/TextFitter.h"

namespace Reachling::UI {

using engine::Tweens;
using engine::UiTweens;

namespace {

// Kills running scale tweens before setting the value, or the next tween step would overwrite it.
void ScaleNow(const engine::Ref<engine::RectTransform>& rect, float scale) {
    if (engine::RectTransform* r = rect.Get()) {
        engine::Tweens().KillTweensOf(&r->transform());
        r->transform().SetLocalScale({scale, scale, 1});
    }
}

// Gives back an empty handle when the rect is missing, so callers can chain on it without testing
// each field. Unlike ScaleNow it leaves running tweens alone; KillFeedbackTweens clears those
// before a new hit.
engine::TweenHandle ScaleTo(const engine::Ref<engine::RectTransform>& rect, float scale,
                            float duration, float delay = 0) {
    engine::RectTransform* r = rect.Get();
    if (!r) {
        return {};
    }
    return engine::TweenLocalScale(r->transform(), scale, duration)
        .SetDelay(delay)
        .SetUnscaledTime();
}

engine::TweenHandle FadeTo(const engine::Ref<engine::Text>& text, float alpha, float duration,
                           float delay = 0) {
    engine::Text* t = text.Get();
    if (!t) {
        return {};
    }
    return UiTweens::Fade(*t, alpha, duration).SetDelay(delay).SetUnscaledTime();
}

engine::RectTransform* RectOf(const engine::Ref<engine::Text>& text) {
    engine::Text* t = text.Get();
    return t ? t->rectTransform() : nullptr;
}

}  // namespace

// The resting positions have to be read before Init, which moves the combo word to the middle of
// its parent. Read afterwards, that middle would become the place the word flies to.
void ScoreUI::Start() {
    // Fields are wired after creation, so what they lead to is taken when the scene starts.
    hitTextRT = RectOf(hitTextTMP);
    comboPerfectRT = RectOf(comboPerfectTMP);
    comboMultiplerRT = RectOf(comboMultiplierTMP);
    comboScoreRT = RectOf(comboScoreTMP);
    if (engine::Text* text = hitTextTMP.Get()) {
        originalFont = text->font;
    }
    if (engine::RectTransform* rect = comboPerfectRT.Get()) {
        comboPerfectDefaultPos = rect->anchoredPosition();
    }
    if (engine::RectTransform* rect = comboScoreRT.Get()) {
        comboScoreDefaultPos = rect->anchoredPosition();
    }
    if (engine::Text* text = bestScoreTMP.Get()) {
        defaultTextColor = text->color;
    }
    if (engine::GameObject* notice = newHighScore.Get()) {
        notice->SetActive(false);
    }
    // The background rests played out until the first hit plays it in.
    if (engine::SkeletonGraphic* background = scoreBackground.Get();
        background && background->hasSkeleton()) {
        background->state().SetAnimation(0, extro, false);
    }
    if (engine::Text* text = newHighScoreTMP.Get()) {
        text->SetAlpha(0);
    }
    Init();
    // Comes after Init, and again on each language change, since both the words and the font can
    // differ then.
    WarmUpFeedbackText();
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->OnLanguageChanged.Add(this, &ScoreUI::WarmUpFeedbackText);
    }
}

void ScoreUI::OnDestroy() {
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->OnLanguageChanged.Remove(this, &ScoreUI::WarmUpFeedbackText);
    }
}

// Prepares glyphs and meshes ahead of the first hit, so that showing feedback does not have to
// build them in the middle of play. It works out the pixel size each text will be drawn at and
// warms the characters it can show at that size.
void ScoreUI::WarmUpFeedbackText() {
    if (engine::Text* text = hitTextTMP.Get()) {
        // The hidden word of the last hit is in the old language, which the new font may lack.
        UseLanguageFont(*text, hitTextFont_);
        text->text.clear();
    }
    // Numbers change with each hit, so all ten digits are prepared instead of particular scores.
    const std::string digits = "0123456789";
    // Seven digits, more than a run ever scores (a level gives a few dozen points).
    const char* widestScore = "8888888";
    const std::string words = Localized(TextKeys::kHitPerfect) + "!" +
                              Localized(TextKeys::kHitGreat) + Localized(TextKeys::kHitGood);
    // The pop-ups grow from nothing and overshoot inside the feedback's still parent: they
    // are drawn from the raster of their resting size throughout, so an animation meets no
    // new size. The score and the best score change their digits at one size.
    engine::RectTransform* single = hitScoreParent.Get();
    const engine::Transform* feedback = single ? single->transform().parent() : nullptr;
    // Each row holds a text, the characters it may need, whether it pops up and, where wanted, its
    // widest content. The first member is a reference to the field, so the table is only good
    // within this call.
    const struct {
        const engine::Ref<engine::Text>& text;
        std::string sample;
        bool popUp;
        // The widest text it shows in play, when a fitter may draw that smaller.
        const char* widest = "";
    } texts[] = {
        {hitTextTMP, words, true},
        {hitScoreTMP, "+" + digits, true},
        {comboPerfectTMP, Localized(TextKeys::kHitPerfect), true},
        {comboTMP, Localized(TextKeys::kCombo), true},
        {comboMultiplierTMP, "x" + digits, true, "x88"},
        {comboScoreTMP, "+" + digits, true},
        {currentScoreTMP, digits, false, widestScore},
        {bestScoreTMP, digits, false, widestScore},
    };
    for (const auto& entry : texts) {
        engine::Text* text = entry.text.Get();
        engine::Canvas* canvas = text ? text->canvas() : nullptr;
        // A pop-up is measured by the parent that does not scale. Its own rect rests at scale 0
        // after Init, which would give a size of 0 pixels.
        const engine::Transform* still = !text         ? nullptr
                                         : entry.popUp ? feedback
                                                       : &text->transform();
        if (!canvas || !still || !text->font) {
            continue;
        }
        // The canvas must fit the current screen before it is asked for its pixels per unit, or
        // the sizes would belong to another resolution.
        canvas->FitToScreen(engine().screen());
        float pixelsPerUnit = canvas->pixelsPerWorldUnit() * std::fabs(still->lossyScale().y);
        if (entry.popUp) {
            text->rasterPixelsPerUnit = pixelsPerUnit;
        }
        // Font size times pixels per unit, rounded: a size of 50 at 1.5 pixels per unit gives 75.
        int pixelsPerEm = static_cast<int>(std::lround(text->fontSize * pixelsPerUnit));
        int fewestPixelsPerEm = pixelsPerEm;
        UI::TextFitter* fitter = text->GetComponent<UI::TextFitter>();
        // Rows without a widest text carry an empty string and skip this. The others borrow the
        // text for a moment to see how small the fitter makes it, then get their own content back.
        if (*entry.widest) {
            const std::string shown = text->text;
            text->text = entry.widest;
            if (fitter) {
                fitter->Fit();
                fewestPixelsPerEm = static_cast<int>(std::lround(text->fontSize * pixelsPerUnit));
            }
            // Built once now, so its layout and mesh keep room for the widest text.
            text->mesh(pixelsPerUnit);
            text->text = shown;
            // Fitted again for the restored content, or the text would keep the small size meant
            // for the widest one.
            if (fitter) {
                fitter->Fit();
            }
        }
        // Covers the range the fitter can choose from. If it brings a size of 50 down to 30 at 1.5
        // pixels per unit, the range is 45 to 75 pixels; without a fitter both ends are the same.
        engine::TextLayout::WarmUp(*text->font, entry.sample, fewestPixelsPerEm, pixelsPerEm);
    }
}

// Covers each rect, text and group the feedback animates. One added to the animations has to be
// added here too, or a tween of the last hit could run on into the next. The delayed hide is not
// among them and is killed separately through hide_.
void ScoreUI::KillFeedbackTweens() {
    for (const engine::Ref<engine::RectTransform>* rect :
         {&hitScoreParent, &hitTextRT, &comboHitScoreParent, &comboPerfectRT, &comboMultiplerRT,
          &comboScoreRT}) {
        if (engine::RectTransform* r = rect->Get()) {
            Tweens().KillTweensOf(&r->transform());
        }
    }
    for (const engine::Ref<engine::Text>* text : {&hitTextTMP, &hitScoreTMP, &comboPerfectTMP,
                                                  &comboTMP, &comboMultiplierTMP, &comboScoreTMP}) {
        if (engine::Text* t = text->Get()) {
            Tweens().KillTweensOf(t);
        }
    }
    for (const engine::Ref<engine::CanvasGroup>* group :
         {&targetHitCanvasGroup, &comboTargetHitCanvas}) {
        if (engine::CanvasGroup* g = group->Get()) {
            Tweens().KillTweensOf(g);
        }
    }
}

// The hidden resting state: both feedback groups transparent, the pop-ups scaled to 0 and their
// texts faded out. It serves as the set-up at the start and as the reset at the end of each hide,
// so it must be fit to run many times over.
void ScoreUI::Init() {
    if (engine::CanvasGroup* group = scoreUICanvasGroup.Get()) {
        group->alpha = 1;
    }
    if (engine::CanvasGroup* group = targetHitCanvasGroup.Get()) {
        group->alpha = 0;
    }
    ScaleNow(hitScoreParent, 0);
    ScaleNow(hitTextRT, 0);
    if (engine::Text* text = hitScoreTMP.Get()) {
        text->SetAlpha(0);
    }
    if (engine::CanvasGroup* group = comboTargetHitCanvas.Get()) {
        group->alpha = 0;
    }
    ScaleNow(comboHitScoreParent, 0);
    ScaleNow(comboPerfectRT, 0);
    if (engine::RectTransform* rect = comboPerfectRT.Get()) {
        // The combo word starts from the middle each time and flies to its default position once
        // it has popped up.
        rect->SetAnchoredPosition({0, 0});
    }
    ScaleNow(comboMultiplerRT, 0);
    // The three combo texts take the hit score's colour at alpha 0, so later only the alpha needs
    // a tween. White is the fallback when that text is missing.
    engine::Color faded = hitScoreTMP ? hitScoreTMP->color : engine::Color::White();
    faded.a = 0;
    for (const engine::Ref<engine::Text>* text : {&comboScoreTMP, &comboMultiplierTMP, &comboTMP}) {
        if (engine::Text* t = text->Get()) {
            t->color = faded;
        }
    }
    if (engine::Text* text = comboPerfectTMP.Get()) {
        text->SetAlpha(0);
    }
    if (engine::Text* text = hitTextTMP.Get()) {
        text->SetAlpha(0);
    }
}

// Keeps the last sound and pitch whether or not there is a sound manager. Without one the cue is
// played directly by its name.
void ScoreUI::Play(const char* sound, float pitch) {
    lastSound_ = sound;
    lastPitch_ = pitch;
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        SoundCue::Play(sound, pitch);
        return;
    }
    const std::string_view name = sound;
    if (name == "PerfectComboHit") {
        manager->PlayPerfectComboHit(pitch);
    } else if (name == "PerfectHit") {
        manager->PlayPerfectHit();
    } else if (name == "GreatHit") {
        manager->PlayGreatHit();
    } else {
        // Any name not matched above ends up here, so a new sound needs a branch of its own. Only
        // the combo sound takes the pitch along.
        manager->PlayGoodHit();
    }
}

// Fills the texts of both layouts, since AnimateTargetHitUI decides later which one is seen. A
// Fail leaves at once, so it neither makes a sound nor disturbs feedback still on screen.
void ScoreUI::ShowHitText(HitResult _result, int _addedScore, int _comboCount) {
    std::string word;
    switch (_result) {
        case HitResult::Perfect:
            word = Localized(TextKeys::kHitPerfect) + "!";
            if (_comboCount > 1) {
                // The second Perfect in a row plays at the starting pitch and the rise begins with
                // the third. With an increment of 0.1 the hits two to four sound at 1, 1.1 and
                // 1.2, up to the maximum.
                if (_comboCount != 2) {
                    perfectComboPitch = std::min(perfectComboPitch + perfectComboHitPitchIncrement,
                                                 perfectComboHitMaxPitch);
                }
                Play("PerfectComboHit", perfectComboPitch);
            } else {
                // Any hit that does not continue a combo sets the pitch back, so the next combo
                // climbs from 1 again.
                perfectComboPitch = 1;
                Play("PerfectHit", 1);
            }
            break;
        case HitResult::Great:
            word = Localized(TextKeys::kHitGreat);
            perfectComboPitch = 1;
            Play("GreatHit", 1);
            break;
        case HitResult::Good:
            word = Localized(TextKeys::kHitGood);
            perfectComboPitch = 1;
            Play("GoodHit", 1);
            break;
        case HitResult::Fail:
            return;
    }
    if (engine::Text* text = hitTextTMP.Get()) {
        // Applied at each hit before the word is set, so the word is drawn in a font that suits
        // the current language.
        UseLanguageFont(*text, hitTextFont_);
        text->text = word;
    }
    std::string points = "+" + std::to_string(_addedScore);
    if (engine::Text* text = hitScoreTMP.Get()) {
        text->text = points;
    }
    if (engine::Text* text = comboScoreTMP.Get()) {
        text->text = points;
    }
    if (engine::Text* text = comboMultiplierTMP.Get()) {
        text->text = "x" + std::to_string(_comboCount);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("hit_feedback", {{"word", word},
                                               {"points", _addedScore},
                                               {"combo", _comboCount},
                                               {"pitch", perfectComboPitch}});
    }
    AnimateTargetHitUI(_result, _comboCount);
}

// A streak below 2, or any rating but Perfect, takes the single layout; from the second Perfect in
// a row the combo layout is used. The other layout's group is set to alpha 0, which hides whatever
// its killed tweens left behind.
void ScoreUI::AnimateTargetHitUI(HitResult _result, int _perfectHitStreak) {
    // The previous hit's hide would cut this feedback short.
    hide_.Kill();
    KillFeedbackTweens();
    if (engine::SkeletonGraphic* background = scoreBackground.Get();
        background && background->hasSkeleton()) {
        background->state().SetAnimation(0, intro, false);
        // Queued behind the intro and looped, so the background stays alive until Hide plays it
        // out.
        background->state().AddAnimation(0, idle, true, 1);
    }
    bool perfect = _result == HitResult::Perfect;
    if (_perfectHitStreak < 2 || !perfect) {
        if (engine::CanvasGroup* group = comboTargetHitCanvas.Get()) {
            group->alpha = 0;
        }
        if (engine::CanvasGroup* group = targetHitCanvasGroup.Get()) {
            group->alpha = 1;
        }
        ScaleTo(hitScoreParent, 1, 0.2f);
        FadeTo(hitScoreTMP, 1, 0.2f);
        // The points appear first and the word follows 0.1 s later.
        FadeTo(hitTextTMP, 1, 0.2f, 0.1f);
        if (perfect) {
            // The callback holds only the rect, which is all it needs, and does not depend on this
            // display still being there. The word first grows to its larger scale, then settles at
            // 1 after 0.4 s in all.
            engine::Ref<engine::RectTransform> word = hitTextRT;
            ScaleTo(hitTextRT, kPerfectWordScale, 0.1f, 0.1f).OnComplete([word] {
                ScaleTo(word, 1, 0.2f);
            });
        } else {
            ScaleTo(hitTextRT, 1, 0.2f, 0.1f);
        }
        // Kept in hide_ so the next hit can cancel it. The 1 handed to Hide picks the single
        // layout there, whatever the streak was.
        hide_ = Tweens()
                    .DelayedCall(
                        1, [this] { Hide(1); }, true)
                    .SetLink(this);
        return;
    }
    if (engine::CanvasGroup* group = targetHitCanvasGroup.Get()) {
        group->alpha = 0;
    }
    if (engine::CanvasGroup* group = comboTargetHitCanvas.Get()) {
        group->alpha = 1;
    }
    ScaleTo(comboHitScoreParent, 1, 0.2f);
    FadeTo(comboPerfectTMP, 1, 0.2f);
    engine::Ref<ScoreUI> self = this;
    // The combo plays as a chain: the word pops up, flies to its place, and only then do the
    // multiplier and the points appear. Each link starts the next from its completion, so killing
    // one early on holds back the rest.
    ScaleTo(comboPerfectRT, kComboWordScale, 0.1f).OnComplete([self] {
        ScoreUI* ui = self.Get();
        if (!ui) {
            return;
        }
        ScaleTo(ui->comboPerfectRT, 1, 0.2f);
        if (engine::RectTransform* rect = ui->comboPerfectRT.Get()) {
            // Runs next to the scaling back to 1 and ends 0.25 s after the pop, which is 0.35 s
            // after the hit.
            engine::UiTweens::AnchorPos(*rect, ui->comboPerfectDefaultPos, 0.2f)
                .SetDelay(0.05f)
                .SetUnscaledTime()
                .OnComplete([self] {
                    ScoreUI* inner = self.Get();
                    if (!inner) {
                        return;
                    }
                    FadeTo(inner->comboTMP, 1, 0.2f);
                    FadeTo(inner->comboMultiplierTMP, 1, 0.1f, 0.2f);
                    engine::Ref<engine::RectTransform> multiplier = inner->comboMultiplerRT;
                    ScaleTo(multiplier, kMultiplierScale, 0.1f, 0.2f).OnComplete([multiplier] {
                        ScaleTo(multiplier, 1, 0.1f);
                    });
                    // The points come last, faded in 0.95 s after the hit: 0.35 s up to here, 0.5
                    // s of delay and 0.1 s of fade.
                    FadeTo(inner->comboScoreTMP, 1, 0.1f, 0.5f);
                });
        }
    });
    // The combo chain needs more time than a single hit, so its hide waits 1.6 s, which leaves
    // about 0.65 s with everything in view. The streak goes along so that Hide closes the same
    // layout.
    hide_ = Tweens()
                .DelayedCall(
                    1.6f, [this, _perfectHitStreak] { Hide(_perfectHitStreak); }, true)
                .SetLink(this);
}

// Only starts the fades and leaves the hidden state to Init, run when the tween carrying the reset
// completes. A new hit that comes first kills these tweens through KillFeedbackTweens.
void ScoreUI::Hide(int _perfectHitStreak) {
    if (engine::SkeletonGraphic* background = scoreBackground.Get();
        background && background->hasSkeleton()) {
        background->state().SetAnimation(0, extro, false);
    }
    engine::Ref<ScoreUI> self = this;
    auto reset = [self] {
        if (ScoreUI* ui = self.Get()) {
            ui->Init();
        }
    };
    if (_perfectHitStreak > 1) {
        // The reset hangs on the scale tween, whose 0.15 s delay and 0.2 s length make it end no
        // earlier than any fade below. On a shorter one, Init would cut the others off.
        ScaleTo(comboHitScoreParent, 0, 0.2f, 0.15f).OnComplete(reset);
        FadeTo(comboScoreTMP, 0, 0.2f, 0.15f);
        FadeTo(comboPerfectTMP, 0, 0.2f);
        FadeTo(comboTMP, 0, 0.2f);
        FadeTo(comboMultiplierTMP, 0, 0.1f);
        return;
    }
    // Both fades last 0.2 s, so either could carry the reset; one is enough.
    FadeTo(hitScoreTMP, 0, 0.2f).OnComplete(reset);
    FadeTo(hitTextTMP, 0, 0.2f);
}

// Swaps the best score and its crown for a blinking notice and back again. Each step starts from
// the end of the one before, and each callback looks the display up anew, so the chain simply
// stops if it has gone.
void ScoreUI::ShowNewHighScoreText() {
    engine::Text* best = bestScoreTMP.Get();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "new_best_notice"}});
    }
    if (engine::Image* crown = bestScoreCrown.Get()) {
        Tweens().KillTweensOf(crown);
        UiTweens::Fade(*crown, 0, 0.2f).SetUnscaledTime();
    }
    if (!best) {
        return;
    }
    // Drops a fade of the best score still under way, which would otherwise pull against the fade
    // out started next.
    Tweens().KillTweensOf(best);
    engine::Ref<ScoreUI> self = this;
    UiTweens::Fade(*best, 0, 0.2f).SetUnscaledTime().OnComplete([self] {
        ScoreUI* ui = self.Get();
        if (!ui) {
            return;
        }
        if (engine::GameObject* notice = ui->newHighScore.Get()) {
            // The notice object is inactive outside this sequence, so it has to be switched on
            // before its text can be seen fading.
            notice->SetActive(true);
        }
        engine::Text* text = ui->newHighScoreTMP.Get();
        if (!text) {
            return;
        }
        // Five times there and back ends visible: an odd count of yoyo halves.
        UiTweens::Fade(*text, 1, 0.3f)
            .SetLoops(9, engine::LoopType::Yoyo)
            .SetUnscaledTime()
            .OnComplete([self] {
                ScoreUI* inner = self.Get();
                engine::Text* t = inner ? inner->newHighScoreTMP.Get() : nullptr;
                if (!t) {
                    return;
                }
                // The nine halves of 0.3 s take 2.7 s and end at full alpha. The notice then stays
                // for 0.6 s and fades out in 0.3 s.
                UiTweens::Fade(*t, 0, 0.3f).SetDelay(0.6f).SetUnscaledTime().OnComplete([self] {
                    ScoreUI* last = self.Get();
                    if (!last) {
                        return;
                    }
                    if (engine::Image* crown = last->bestScoreCrown.Get()) {
                        UiTweens::Fade(*crown, 1, 0.2f).SetUnscaledTime();
                    }
                    if (engine::Text* b = last->bestScoreTMP.Get()) {
                        UiTweens::Fade(*b, 1, 0.2f).SetUnscaledTime();
                    }
                    if (engine::GameObject* notice = last->newHighScore.Get()) {
                        // Switched off only after the fade out, together with the return of the
                        // crown and the best score, so the notice does not vanish abruptly.
                        notice->SetActive(false);
                    }
                    if (engine::Text* n = last->newHighScoreTMP.Get()) {
                        n->SetAlpha(0);
                    }
                });
            });
    });
}

// Changes only the wording, not alpha or size, so it can be called while the best score is faded
// out for the notice; the new number is there when it returns.
void ScoreUI::SetScores(int _current, int _best) {
    if (engine::Text* text = currentScoreTMP.Get()) {
        text->text = std::to_string(_current);
    }
    if (engine::Text* text = bestScoreTMP.Get()) {
        text->text = std::to_string(_best);
    }
}

void ScoreUI::FadeInScoreUI() {
    if (engine::CanvasGroup* group = scoreUICanvasGroup.Get()) {
        // An older fade on the same group would otherwise compete with this one over the alpha.
        Tweens().KillTweensOf(group);
        UiTweens::Fade(*group, 1, 0.2f).SetUnscaledTime();
    }
}

}  // namespace Reachling::UI
