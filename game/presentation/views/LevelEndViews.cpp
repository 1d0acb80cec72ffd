/*
 * Runs the small views around a level's end. Each view takes its session or services when it loads
 * and reports back through Close, whose value tells the flow what was chosen. The two timed views
 * work through coroutines: the banner closes itself after a wait, and the after-math label types
 * itself in once the entry animation has finished. Sounds and the piggy bank come from
 * EndLevelServices, and an absent service or template part is skipped.
 */
#include "game/presentation/views/LevelEndViews.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/views/BoosterDialogServices.h"
#include "game/presentation/views/EndLevelServices.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace leveldialogs {

// ---- QuitLevelView ----

void QuitLevelView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<QuitLevelView>(registry, ClassName, "Ombrel.QuitLevelView");
}

void QuitLevelView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    if (auto value = OmbrelUI::ViewParameter<board::LevelSession*>(parameters, 0)) session = *value;
    // No session or no ball queue counts as 0 balls left, so the message still shows.
    const int ballsLeft = session && session->BallQueue() ? session->BallQueue()->BallsLeft() : 0;
    messageText_ = Localised("You have {0} bubbles left!");
    // Filled in after translation, so a translated text can put the number anywhere: with 7 balls
    // the English one reads "You have 7 bubbles left!". A text without {0} stays as it is.
    if (const std::size_t at = messageText_.find("{0}"); at != std::string::npos)
        messageText_.replace(at, 3, std::to_string(ballsLeft));
    if (auto* label = message.Get()) label->SetText(messageText_);
    if (ConsequencePages::SeasonPassPageFirst(session, false)) pages.ShowSeasonPass();
    else pages.ShowLives(session);
}

void QuitLevelView::ButtonYesClicked() {
    // With the season pass page up and a life at stake, yes only turns to the lives page; the view
    // closes with kQuit at a press where one of the two no longer holds.
    if (pages.isSeasonPassPanelActive && ConsequencePages::LifeAtStakeFor(session)) {
        pages.ShowLives(session);
        return;
    }
    Close(kQuit);
}

// ---- LevelCompleteSlideInView ----

void LevelCompleteSlideInView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LevelCompleteSlideInView>(registry, ClassName, "Ombrel.LevelCompleteSlideInView");
}

void LevelCompleteSlideInView::ViewWillAppear() {
    if (const auto& audio = EndLevelServices::Current().audio) audio->PlaySound(kSound);
}

void LevelCompleteSlideInView::ViewDidAppear() { fiber.Start(ShowThenClose()); }

Fibers::Coroutine LevelCompleteSlideInView::ShowThenClose() {
    co_yield Fibers::FiberHelper::Wait(kShownSeconds, Fibers::WaitFlag::StopOnMouseDown);
    if (auto* effect = particles.Get()) effect->Stop();
    // The wait spans many frames, so the view is checked again before it closes itself.
    if (gameObject() && !IsDestroyed()) Close(0);
}

// ---- LevelFailedView ----

void LevelFailedView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LevelFailedView>(registry, ClassName, "Ombrel.LevelFailedView");
}

bool LevelFailedView::IsPiggyBankActive() const {
    const auto& piggyBank = EndLevelServices::Current().piggyBank;
    return piggyBank && piggyBank->IsActive();
}

void LevelFailedView::ViewLoad(const OmbrelUI::ViewParameters&) {
    if (const auto& audio = EndLevelServices::Current().audio) {
        audio->SilenceMusic();
        audio->PlaySound(kSound);
    }
    collectorShown_ = IsPiggyBankActive();
    // collectorShown_ follows the piggy bank alone and is set even when the template has no
    // collector host.
    if (collectorShown_)
        if (auto* collector = piggyBankCollector.Get()) collector->SetActive(true);
}

// ---- AfterMathView ----

void AfterMathView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<AfterMathView>(registry, ClassName, "Ombrel.AfterMathView");
}

void AfterMathView::SetTyping(float progress) {
    typing_ = progress;
    if (auto* label = Label.Get()) label->SetTypingProgress(progress);
}

Fibers::Coroutine AfterMathView::AnimateIn() {
    // Emptied before the entry animation, or the full text would show while the view comes in and
    // then vanish to be typed.
    SetTyping(0.0f);
    // UIView's own entry; calling AnimateIn here would call this override again without end.
    Fibers::Coroutine entry = GetBaseAnimateIn();
    co_yield std::move(entry);
    Fibers::Coroutine typing = Fibers::FiberAnimation::Animate(kTypingSeconds, [this](float t) { SetTyping(t); });
    co_yield std::move(typing);
}

// ---- InkedRemainingGoalsView ----

void InkedRemainingGoalsView::Describe(engine::ComponentRegistry& registry) { registry.Describe<InkedRemainingGoalsView>(); }

}  // namespace leveldialogs
