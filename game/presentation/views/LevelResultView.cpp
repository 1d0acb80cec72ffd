/*
 * Plays the victory screen. ViewLoad works out the stars from the session's points, hides what is
 * to be animated and sets up the buttons and kittens; ViewDidAppear places the band and starts
 * ResultAnimation on the fiber. That coroutine plays the entry, runs the score count and the star
 * flights side by side, and finishes with FinalStep, which shows the hidden parts and starts the
 * singing. starsEarned_ is set once in ViewLoad and then shared by kittens, band and stars, so
 * loading must come first. Camera shakes run apart on fiberRunner, which Update steps.
 */
#include "game/presentation/views/LevelResultView.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/KeyframeAnimation.h"
#include "engine/scene/Transform.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/presentation/views/KittenArea.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>

namespace leveldialogs {

using engine::Vector3;
using Fibers::Coroutine;
using Fibers::FiberAnimation;

namespace {
const board::LevelVisuals::LevelResultVisuals& ResultVisuals() {
    return leveleffects::LevelEffectsContext::Visuals().levelResultVisuals;
}

// A clip's first frame: played, every state at 0.01 s, sampled and stopped; the last frame the
// same at the state's length less 0.01 s.
void SetFrame(engine::KeyframeAnimation* animation, bool last) {
    // A missing clip is passed over, so callers can hand in an unset part.
    if (!animation) return;
    animation->Play();
    // The last frame of a 1.5 s state is taken at 1.49 s, just short of its end.
    for (engine::KeyframeAnimation::State& state : animation->States()) state.time = last ? state.length - 0.01f : 0.01f;
    animation->Sample();
    animation->Stop();
}
}  // namespace

void LevelResultView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LevelResultView>(registry, ClassName, "Ombrel.LevelResultView");
}

LevelResultView::LevelResultView() {
    // These names must match the ones Awake binds to the buttons, or a press reaches no handler.
    OnMessage<OmbrelUI::UIEvent>("DismissClicked", [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
    OnMessage<OmbrelUI::UIEvent>("RetryButtonClicked", [this](const OmbrelUI::UIEvent&) { RetryButtonClicked(); });
    OnMessage<OmbrelUI::UIEvent>("NextButtonClicked", [this](const OmbrelUI::UIEvent&) { NextButtonClicked(); });
}

// A template fills the parts it was not given by name: "Score", "Stars/Star0".."Star2",
// "Buttons/Exit", "Buttons/Retry", "Buttons/NextLevel" (each bound to its handler), "Center",
// "Kittens" and "Appear".
void LevelResultView::Awake() {
    UIView::Awake();
    namespace parts = widgets::template_parts;
    parts::FillIn(scoreLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Score"));
    // Each star also looks for its flight's starting point below itself, as in "Stars/Star0/From".
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string path = "Stars/Star" + std::to_string(i);
        parts::FillIn(stars[i].star, parts::ChildComponent<OmbrelUI::UISprite>(*this, path));
        parts::FillIn(stars[i].start, parts::ChildComponent<engine::Transform>(*this, path + "/From"));
    }
    parts::FillIn(buttonMap, parts::Child(*this, "Buttons/Exit"));
    parts::FillIn(buttonRetry, parts::Child(*this, "Buttons/Retry"));
    parts::FillIn(buttonNext, parts::Child(*this, "Buttons/NextLevel"));
    parts::FillIn(buttonsPivot, parts::ChildComponent<engine::Transform>(*this, "Buttons"));
    parts::FillIn(centerButton, parts::ChildComponent<engine::Transform>(*this, "Center"));
    parts::FillIn(kittenArea, parts::ChildComponent<KittenArea>(*this, "Kittens"));
    parts::FillIn(bandAnchor, parts::ChildComponent<engine::Transform>(*this, "Band"));
    parts::FillIn(appearAnimation, parts::ChildComponent<engine::KeyframeAnimation>(*this, "Appear"));
    parts::Bind(*this, "Buttons/Exit", gameObject(), "DismissClicked");
    parts::Bind(*this, "Buttons/Retry", gameObject(), "RetryButtonClicked");
    parts::Bind(*this, "Buttons/NextLevel", gameObject(), "NextButtonClicked");
}

// ---- the stars ----

void LevelResultView::AnimatedStar::Initialize(bool isHardLevel) {
    if (OmbrelUI::UISprite* sprite = star.Get()) {
        // The place where the star stands now becomes the end of its flight, so this has to run
        // before Animate moves the sprite.
        endPosition = sprite->transform()->localPosition();
        // A star without a picture of its own for the level's difficulty keeps its template's.
        const std::string& name = isHardLevel ? hardSpriteName : normalSpriteName;
        if (!name.empty()) sprite->SetSpriteName(name);
    }
}

void LevelResultView::AnimatedStar::SetActive(bool active) {
    // Kept apart from the sprite, so the state is known even for a star without one.
    active_ = active;
    if (OmbrelUI::UISprite* sprite = star.Get()) sprite->gameObject()->SetActive(active);
}

Coroutine LevelResultView::AnimatedStar::Animate(float delay, std::function<void()> starHit) {
    // The star stays hidden through its delay and appears only when its own flight begins.
    co_yield Fibers::FiberHelper::Wait(delay);
    SetActive(true);
    // Off during the flight, while the colour curve below writes the sprite's colour each step,
    // and on again once all parts have ended.
    if (auto* pulsator = colorPulsator.Get()) pulsator->SetEnabled(false);
    const board::LevelVisuals::LevelResultVisuals& visuals = ResultVisuals();
    // The curve callbacks capture handles and copied positions instead of the star and test each
    // handle on use, so a part destroyed during the flight is skipped.
    engine::Ref<OmbrelUI::UISprite> sprite = star;
    engine::Ref<OmbrelUI::UIWidget> glowWidget = glow;
    engine::Ref<engine::ParticleSystem> glitter = starGlitter, party = confetti;
    // A star without a starting point stays in place and only grows and brightens.
    const Vector3 from = start ? start->localPosition() : endPosition;
    const Vector3 to = endPosition;

    std::function<void()> hit = [glitter, party, starHit] {
        if (glitter) glitter->Play();
        if (party) party->Play();
        if (starHit) starHit();
    };
    std::vector<Coroutine> parts;
    // The hit comes starHitDelay after the flight starts, not at its end: a star with a delay of
    // 0.5 s and a hit delay of 0.3 s hits 0.8 s after the flights were started.
    parts.push_back(Fibers::FiberHelper::RunDelayed(visuals.starHitDelay, std::move(hit)));
    parts.push_back(FiberAnimation::Animate(0.0f, visuals.starMoveCurve, [sprite, from, to](float c) {
        // Not clamped, so a curve may overshoot: from x 0 to x 100, a value of 1.1 puts the star
        // at 110 before it settles.
        if (sprite) sprite->transform()->SetLocalPosition(FiberAnimation::LerpNoClamp(from, to, c));
    }, false));
    parts.push_back(FiberAnimation::Animate(0.0f, visuals.starScaleCurve, [sprite](float c) {
        if (sprite) sprite->transform()->SetLocalScale(FiberAnimation::LerpNoClamp(Vector3(0, 0, 0), Vector3(1, 1, 1), c));
    }, false));
    parts.push_back(FiberAnimation::Animate(0.0f, visuals.starColorCurve, [sprite](float c) {
        // Maps the curve to a brightness from half to full: 0 gives 0.5, 0.4 gives 0.7 and 1 gives
        // 1. Values outside 0 to 1 are clamped, and the alpha stays at 0.5 throughout.
        const float v = 0.5f + 0.5f * std::clamp(c, 0.0f, 1.0f);
        if (sprite) sprite->SetColor(engine::Color(v, v, v, 0.5f));
    }, false));
    parts.push_back(FiberAnimation::Animate(0.0f, visuals.glowCurve, [glowWidget](float c) {
        if (glowWidget) glowWidget->SetAlpha(c);
    }, false));
    Coroutine together = Fibers::FiberHelper::RunParallel(std::move(parts));
    // Goes on only when the hit and all four curves are over.
    co_yield std::move(together);
    if (auto* pulsator = colorPulsator.Get()) pulsator->SetEnabled(true);
}

// ---- the view ----

int LevelResultView::StarsFor(const board::LevelSession& levelSession) const {
    return StarsFromPoints(levelSession.Points, levelSession.Level().StarThresholds());
}

void LevelResultView::SetScore(const std::string& text) {
    scoreText_ = text;
    if (auto* label = scoreLabel.Get()) label->SetText(text);
}

// Brings the screen to the state before its animation: no score, no stars, hidden parts off and
// both clips at their first frame.
void LevelResultView::ResetToDefaults() {
    SetScore("");
    for (AnimatedStar& star : stars) star.SetActive(false);
    for (auto& object : hideUntilAnimated)
        if (object) object->SetActive(false);
    hiddenShown_ = false;
    SetFrame(appearAnimation.Get(), false);
    SetFrame(endUIAnimation.Get(), false);
}

void LevelResultView::SetLastState() {
    // Resets first and then moves only the clips to their end; the score, stars and hidden parts
    // are left for the steps that follow.
    ResetToDefaults();
    SetFrame(appearAnimation.Get(), true);
    SetFrame(endUIAnimation.Get(), true);
}

void LevelResultView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // A result animation still running from an earlier load must not write into the state reset
    // below.
    fiber.Terminate();
    finalStepShown_ = false;
    shakes_ = 0;
    if (auto value = OmbrelUI::ViewParameter<board::LevelSession*>(parameters, 0)) session = *value;
    const EndLevelServices& services = EndLevelServices::Current();

    // On a first completion Next is the only way on, so exit and retry are hidden. Next moves to
    // the centre only if both it and the centre part exist.
    onlyNextButton_ = session && session->FirstTimeCompleted();
    if (auto* map = buttonMap.Get()) map->SetActive(!onlyNextButton_);
    if (auto* retry = buttonRetry.Get()) retry->SetActive(!onlyNextButton_);
    if (onlyNextButton_)
        if (auto* next = buttonNext.Get(); next && centerButton) {
            next->transform()->SetParent(centerButton.Get(), false);
            next->transform()->SetLocalPosition(Vector3(0, 0, 0));
        }

    ResetToDefaults();
    if (services.audio) services.audio->SilenceMusic();
    const bool hard = session && session->IsHard();
    for (AnimatedStar& star : stars) star.Initialize(hard);
    // A new runner for each result drops any shake left from the one before. Its bucket is manual,
    // so it moves only when Update steps it.
    fiberRunner = std::make_unique<Fibers::FiberRunner>(Fibers::FiberBucket::Manual);
    // Without a session no stars are earned.
    starsEarned_ = session ? StarsFor(*session) : 0;
    if (auto* area = kittenArea.Get()) {
        // An index past the table gives no kittens. A negative one becomes a huge number in the
        // cast and fails the same test.
        const std::size_t entry = static_cast<std::size_t>(KittenEntryIndex(starsEarned_));
        area->Initialize(entry < numberOfKittensPerStar.size() ? numberOfKittensPerStar[entry] : 0);
    }
}

void LevelResultView::ViewDidAppear() {
    const EndLevelServices& services = EndLevelServices::Current();
    if (services.band) {
        if (bandAnchor) services.band->StandAt(bandAnchor.Get());
        // The line-up depends on the stars earned, which is why the band is configured here and
        // not before the result is known.
        lineUp_ = leveldialogs::BandLineUp(services.band->DefaultBand(), starsEarned_, services.Cosmetic());
        services.band->Configure(lineUp_, false);
        // Only chosen here; the band starts to sing in FinalStep.
        services.band->SetSong(services.band->RandomVictorySong());
    } else {
        lineUp_.clear();
    }
    fiber.Start(ResultAnimation());
    const bool loggedIn = services.account && services.account->HasValidCloudUser();
    // The buttons' place depends on whether the player has a valid cloud user. If that location is
    // unset, they stay where the template has them.
    engine::Transform* location = loggedIn ? loggedInButtonsLocation.Get() : notLoggedInButtonsLocation.Get();
    if (auto* pivot = buttonsPivot.Get(); pivot && location) pivot->SetLocalPosition(location->localPosition());
}

void LevelResultView::ViewDidDisappear() {
    if (!fiber.IsTerminated()) fiber.Terminate();
    // Shakes don't belong to the result fiber, so they have to be ended separately.
    if (fiberRunner) fiberRunner->Terminate();
    const EndLevelServices& services = EndLevelServices::Current();
    // Undoes the StandAt of ViewDidAppear under the same condition, so the band no longer refers
    // to this view's anchor.
    if (services.band && bandAnchor) services.band->StandAt(nullptr);
}

void LevelResultView::Update() {
    if (fiberRunner) fiberRunner->Step();
}

Coroutine LevelResultView::ResultAnimation() {
    const int target = session ? session->Points : 0;
    const int starCount = starsEarned_;
    // True only with a session, which is why the else branch below may use it without a test.
    const bool skip = session && session->skipLevelResultFlow;
    if (!skip) {
        ResetToDefaults();
        // The wait that follows tests the handle again each frame, so a clip destroyed while
        // playing ends it instead of being read.
        if (auto* appear = appearAnimation.Get()) appear->Play();
        while (appearAnimation && appearAnimation->IsPlaying()) co_yield nullptr;
    } else {
        // Cleared as it is used, so the request to skip holds for one result only.
        session->skipLevelResultFlow = false;
        SetLastState();
        // Closing doesn't end this coroutine: the count and the stars below are still started,
        // with skip set. FinalStep has already run here and is therefore left out at the end.
        FinalStep(true);
        Close(PostLevelPlayedAction::NextLevel);
    }
    std::vector<Coroutine> both;
    both.push_back(CountUp(target, starCount, skip));
    both.push_back(AnimateStars(starCount, skip));
    Coroutine together = Fibers::FiberHelper::RunParallel(std::move(both));
    // Waits for the longer of the two, so FinalStep never comes before the last star or the final
    // score.
    co_yield std::move(together);
    if (!skip) FinalStep(false);
}

Coroutine LevelResultView::CountUp(int target, int starCount, bool skip) {
    const auto& visuals = ResultVisuals();
    // The length is worked out from the star timing and the number of stars, so that the count is
    // matched to the flights beside it.
    countUpSeconds_ = EffectiveDuration(leveldialogs::CountUpSeconds(visuals.starHitDelay, visuals.starAnimationDuration, starCount, skip));
    Coroutine counting = FiberAnimation::Animate(countUpSeconds_, [this, target](float t) {
        // The score is computed anew from the target at each step rather than added up, so uneven
        // frames leave no rounding error behind.
        SetScore(ThousandsSeparated(CountedScore(target, t)));
    });
    co_yield std::move(counting);
}

void LevelResultView::StarHit(engine::Transform* camera) {
    if (const auto& audio = EndLevelServices::Current().audio) audio->PlayNextInSequence(kStarSound);
    // Counted before the camera is tested, so a hit without a shake counts too.
    ++shakes_;
    if (!camera || !fiberRunner) return;
    // Run on fiberRunner so the star's flight doesn't wait for the shake to end.
    fiberRunner->Run(FiberAnimation::ShakeLocalPosition(camera, camera->localPosition(), engine::AnimationCurve(), kShakeSeconds,
                                                        kShakeAmount, kShakeTremor, 0.0f));
}

Coroutine LevelResultView::AnimateStars(int starCount, bool skip) {
    engine::Camera* viewCamera = ViewCamera();
    // Held by handle: the layer's camera goes if the view closes while the stars fly.
    engine::Ref<engine::Transform> camera = viewCamera ? viewCamera->transform() : nullptr;
    // Started over before the first hit, so that each result begins with the sequence's first
    // sound.
    if (const auto& audio = EndLevelServices::Current().audio) audio->RestartSequence(kStarSound);
    const float step = ResultVisuals().starAnimationDuration;
    std::vector<Coroutine> flights;
    // No more stars fly than the template has room for; with 0 earned there are no flights.
    const int count = std::min(starCount, static_cast<int>(stars.size()));
    for (int i = 0; i < count; ++i) {
        // The stars start one step apart: with a step of 0.4 s, three stars start at 0, 0.4 and
        // 0.8 s. Skipped, they all start together.
        const float delay = skip ? 0.0f : step * static_cast<float>(i);
        // The camera is looked up at the moment of the hit; if it has gone by then, StarHit gets
        // null and still plays the sound.
        std::function<void()> hit = [this, camera] { StarHit(camera.Get()); };
        flights.push_back(stars[static_cast<std::size_t>(i)].Animate(delay, std::move(hit)));
    }
    Coroutine together = Fibers::FiberHelper::RunParallel(std::move(flights));
    co_yield std::move(together);
}

void LevelResultView::FinalStep(bool skipped) {
    const EndLevelServices& services = EndLevelServices::Current();
    if (services.audio) services.audio->PlaySound(kFireworksSound);
    for (auto& object : hideUntilAnimated)
        if (object) object->SetActive(true);
    hiddenShown_ = true;
    // A skipped result jumps to the end clip's last frame, because the view closes right after and
    // leaves no time to play it.
    if (skipped) SetFrame(endUIAnimation.Get(), true);
    else if (auto* end = endUIAnimation.Get()) end->Play();
    if (services.band) services.band->StartSinging(false);
    finalStepShown_ = true;
}

}  // namespace leveldialogs
