/*
 * Shows the challenge on screen: the start, result and reward views, the dots of the chain, the
 * side map button, and the provider through which the manager asks for them. Parts a template
 * leaves unset are found by child name in Awake or ViewLoad, before other code reads them. Views
 * look the manager up anew whenever they need progress, time or rewards, and share one audio slot.
 * The provider's coroutines last until their view closes; a start view closed with 1 pushes the
 * map flow, the same flow a tap on the side button opens.
 */
#include "game/sidefeatures/onelifechallenge/views/OneLifeChallengeViews.h"

#include <any>
#include <stdexcept>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/mapevents/base/views/PooledViews.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/rewards/ChestReveal.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeLevelDatabase.h"
#include "runtime/json/NumberFormat.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick {

namespace parts = widgets::template_parts;
namespace L10n = VantrelModules::Localization;
namespace OLC = Shared::OneLifeChallenge;

// Null without a registered feature manager, so callers test the result on each use. It is looked
// up each time and not stored, because pooled views can stay around longer than one showing.
std::shared_ptr<OneLifeChallengeManager> FindOneLifeChallenge() {
    const auto featureManager = VantrelModules::Foundation::ManagerRepository::TryGet<FM::FeatureManager>();
    return featureManager ? featureManager->GetFeatureHandler<OneLifeChallengeManager>() : nullptr;
}

namespace {

double Realtime() { return engine::Engine::Current().time().realtimeSinceStartup; }

// A part the template does not have is passed over, so callers need no test of their own.
void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* held = object.Get()) held->SetActive(shown);
}

// One slot shared by the views, created on first use and handed out by reference so that SetAudio
// can replace it. It is null until then, which is why each sound call tests it first.
std::shared_ptr<IOneLifeChallengeAudio>& ViewAudio() {
    static std::shared_ptr<IOneLifeChallengeAudio> audio;
    return audio;
}

// The title labels the templates leave unset: the child "Title".
void FillInTitle(widgets::ButtonWithTitle* button) {
    if (button && !button->title) button->title = parts::ChildComponent<OmbrelUI::UILabel>(*button, "Title");
}

void FillInTitle(widgets::DialogFrame* dialog) {
    if (dialog && !dialog->title) dialog->title = parts::ChildComponent<OmbrelUI::UILabel>(*dialog, "Title");
}

// The child "RewardGrid" (with its "ItemArea") when unset, showing the configuration's prize one
// column per reward; a grid without an item area stays as it is.
void FillInPrize(const engine::Component& view, engine::Ref<rewards::SagaRewardGrid>& part) {
    parts::FillIn(part, parts::ChildComponent<rewards::SagaRewardGrid>(view, "RewardGrid"));
    rewards::SagaRewardGrid* grid = part.Get();
    if (!grid) return;
    // The path starts at the view, not at the grid: a grid the template placed under another name
    // gets no item area here and is left unfilled below.
    if (!grid->itemArea) grid->itemArea = parts::ChildComponent<OmbrelUI::UIGridLayout>(view, "RewardGrid/ItemArea");
    if (!grid->itemArea) return;
    // A pooled view comes back with the last showing's cells.
    grid->Clear();
    if (const auto manager = FindOneLifeChallenge()) grid->Initialize(manager->Config().Rewards, true);
}

std::string FillIn(const char* sourceText, const std::string& value) {
    std::string text = L10n::L::Get(sourceText);
    // The search goes on behind the inserted value, so a value that itself holds "{0}" cannot loop
    // for ever. With "In {0} h" and "12" the match is at 3, the text becomes "In 12 h" and the
    // search resumes at 5.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    return text;
}

}  // namespace

// ---- Start information view

OneLifeChallengeStartInfoView::OneLifeChallengeStartInfoView() {
    OnMessage<OmbrelUI::UIEvent>("Continue", [this](const OmbrelUI::UIEvent&) { Continue(); });
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void OneLifeChallengeStartInfoView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // The templates name each button's message but not its receiver: without one a tap sends nothing.
    parts::Bind(*this, "Button", gameObject(), "Continue");
    parts::Bind(*this, "Dismiss", gameObject(), "Dismiss");
    parts::FillIn(timeLeftLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft"));
    parts::FillIn(buttonInstantiator, parts::ChildComponent<widgets::ButtonWithTitle>(*this, "Button"));
    FillInTitle(buttonInstantiator.Get());
    // The pointer form of any_cast gives null for a value that is not a bool, so a missing or
    // foreign parameter reads as a new run and the button says "Begin!".
    const bool* continuing = parameters.empty() ? nullptr : std::any_cast<bool>(&parameters.front());
    if (widgets::ButtonWithTitle* button = buttonInstantiator.Get()) button->SetTitle(L10n::L::Get(continuing && *continuing ? "Continue!" : "Begin!"));
    // A negative stamp makes the next Update write the time at once; a pooled view would otherwise
    // show its last text for up to a second.
    lastUpdated = -1.0f;
    FillInPrize(*this, rewardGrid);
}

void OneLifeChallengeStartInfoView::Update() {
    UIView::Update();
    const double now = Realtime();
    // The text is rebuilt at most once a second: written at 100.0, it is next written in the first
    // frame at or after 101.0. The stamp moves on even without a manager, so a failed lookup is
    // also retried only once a second.
    if (lastUpdated >= 0.0f && now - lastUpdated < 1.0) return;
    if (const auto manager = FindOneLifeChallenge()) parts::SetText(timeLeftLabel, manager->TimeLeftAsText());
    lastUpdated = static_cast<float>(now);
}

// ---- Level result dot

void OneLifeChallengeLevelResultDot::Awake() {
    if (!completedRoot) completedRoot = parts::Child(*this, "Completed");
    if (!uncompletedRoot) uncompletedRoot = parts::Child(*this, "Uncompleted");
    if (!checkmark) checkmark = parts::Child(*this, "Checkmark");
    if (!failmark) failmark = parts::Child(*this, "Failmark");
    parts::FillIn(levelNumber, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Number"));
}

// Sets the resting look before any animation. The failmark is hidden each time, as only
// AnimateMark shows it and a reused dot may still carry it from the last showing.
void OneLifeChallengeLevelResultDot::SetDotRoot(int levelNumberShown, bool completed, bool showCompletedMark) {
    parts::SetText(levelNumber, std::to_string(levelNumberShown));
    Show(completedRoot, completed);
    Show(uncompletedRoot, !completed);
    Show(checkmark, showCompletedMark);
    Show(failmark, false);
}

Fibers::Coroutine OneLifeChallengeLevelResultDot::AnimateMark(bool completed, bool instantly) {
    // A lost level's dot also changes to the completed root; from here on only the mark tells a
    // win from a loss.
    Show(completedRoot, true);
    Show(uncompletedRoot, false);
    engine::Ref<engine::GameObject> mark = completed ? checkmark : failmark;
    if (instantly) {
        Show(mark, true);
        co_return;
    }
    co_yield Fibers::Wait(kMarkDelay);
    // Resolved after the wait, so no raw pointer is kept while the fiber sleeps.
    engine::GameObject* shown = mark.Get();
    if (!shown) co_return;
    const engine::Vector3 normal = shown->transform()->localScale();
    // Shrunk before it is switched on; the other way round the mark could be seen at full size
    // before the pop begins.
    shown->transform()->SetLocalScale(normal * kMarkStartScale);
    shown->SetActive(true);
    // Grows the mark from kMarkStartScale times the scale it was found with back to that scale, so
    // a template may size its marks freely.
    Fibers::Coroutine pop = Fibers::FiberAnimation::ScaleTransform(shown->transform(), normal * kMarkStartScale, normal, {}, kMarkPopSeconds);
    co_yield std::move(pop);
}

// ---- Level result view

void OneLifeChallengeLevelResultView::SetAudio(std::shared_ptr<IOneLifeChallengeAudio> audio) { ViewAudio() = std::move(audio); }

OneLifeChallengeLevelResultView::OneLifeChallengeLevelResultView() {
    OnMessage<OmbrelUI::UIEvent>("OnButtonClicked", [this](const OmbrelUI::UIEvent&) { OnButtonClicked(); });
}

// The fiber runs a coroutine of one of the dots, so it is ended before the view's members go.
OneLifeChallengeLevelResultView::~OneLifeChallengeLevelResultView() { animFiber.Terminate(); }

void OneLifeChallengeLevelResultView::FillInParts() {
    parts::Bind(*this, "Button", gameObject(), "OnButtonClicked");
    parts::FillIn(dialogInstantiator, parts::ChildComponent<widgets::DialogFrame>(*this, "Dialog"));
    parts::FillIn(confirmButtonInstatiator, parts::ChildComponent<widgets::ButtonWithTitle>(*this, "Button"));
    FillInTitle(dialogInstantiator.Get());
    FillInTitle(confirmButtonInstatiator.Get());
    if (!levelCompletedPivot) levelCompletedPivot = parts::Child(*this, "Completed");
    if (!levelFailedPivot) levelFailedPivot = parts::Child(*this, "Failed");
    // Dots are taken as "Dots/0", "Dots/1" and so on up to the first missing number, so a gap cuts
    // the row: with 0, 1 and 3 only two are used. The position in the list is the level's index in
    // the chain. A list already filled is kept when the pooled view returns.
    if (progressDots.empty())
        for (int i = 0;; ++i) {
            auto* dot = parts::ChildComponent<OneLifeChallengeLevelResultDot>(*this, "Dots/" + std::to_string(i));
            if (!dot) break;
            progressDots.emplace_back(dot);
        }
}

void OneLifeChallengeLevelResultView::ViewLoad(const OmbrelUI::ViewParameters&) {
    FillInParts();
    // An animation left from the last showing must end before the dots are reset below, or it
    // could change them again.
    animFiber.Terminate();
    Show(levelCompletedPivot, false);
    Show(levelFailedPivot, false);
    const auto manager = FindOneLifeChallenge();
    // Without a manager the view takes the completed look, and markedDot becomes -1 so that no dot
    // is marked.
    failed = manager && manager->LevelFailed();
    if (failed) {
        Show(levelFailedPivot, true);
        if (const auto& audio = ViewAudio()) audio->LevelFailed();
    } else {
        Show(levelCompletedPivot, true);
    }
    if (widgets::DialogFrame* dialog = dialogInstantiator.Get()) dialog->SetTitle(L10n::L::Get(failed ? "You Failed!" : "Well Done!"));
    if (widgets::ButtonWithTitle* button = confirmButtonInstatiator.Get()) button->SetTitle(L10n::L::Get(failed ? "Try Again!" : "Continue!"));
    // The level just lost, or the one just completed.
    markedDot = !manager ? -1 : failed ? manager->FailedLevelProxy().Index() : manager->FarthestCompletedLevel();
    for (int i = 0; i < static_cast<int>(progressDots.size()); ++i) {
        OneLifeChallengeLevelResultDot* dot = progressDots[i].Get();
        if (!dot) continue;
        // After a win on index 2, dots 0 to 2 are completed but only 0 and 1 have their checkmark;
        // the third gets its mark from AnimateMark. After a loss on index 2, dots 0 and 1 are
        // completed and the third stays uncompleted until the animation.
        const bool completed = i < markedDot || (i == markedDot && !failed);
        dot->SetDotRoot(i + 1, completed, i < markedDot);
    }
}

void OneLifeChallengeLevelResultView::ViewDidAppear() {
    // The mark waits for the view to have appeared, so its pop is not spent during the opening. An
    // index of -1, or one past the dots the template has, marks nothing.
    if (markedDot < 0 || markedDot >= static_cast<int>(progressDots.size())) return;
    if (OneLifeChallengeLevelResultDot* dot = progressDots[markedDot].Get()) {
        animFiber.Start(dot->AnimateMark(!failed, false));
        // The first step is taken here and not at the next Update, so the dot changes its root as
        // the view appears.
        animFiber.Step();
    }
}

void OneLifeChallengeLevelResultView::Update() {
    UIView::Update();
    // The view itself drives the fiber: the mark moves only while the view gets its updates.
    if (!animFiber.IsTerminated()) animFiber.Step();
}

void OneLifeChallengeLevelResultView::ViewWillDisappear() { animFiber.Terminate(); }

void OneLifeChallengeLevelResultView::OnButtonClicked() {
    // A second tap during the closing would close the view again and restart the map music.
    if (IsClosing()) return;
    Close(std::any(0));
    if (const auto& audio = ViewAudio()) audio->MapMusic();
}

// ---- Reward view

OneLifeChallengeRewardView::OneLifeChallengeRewardView() {
    OnMessage<OmbrelUI::UIEvent>("Claim", [this](const OmbrelUI::UIEvent&) { Claim(); });
}

void OneLifeChallengeRewardView::FillInParts() {
    if (!ClaimButton) ClaimButton = parts::Child(*this, "ClaimButton");
    if (!ClaimButtonDisabled) ClaimButtonDisabled = parts::Child(*this, "ClaimButtonDisabled");
    parts::Bind(*this, "ClaimButton", gameObject(), "Claim");
    parts::FillIn(presentSpine, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Present"));
}

void OneLifeChallengeRewardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    // The parts come first, because the claim's reset takes both button objects from them.
    FillInParts();
    // A view shown again starts with nothing of its last showing.
    claim.Reset(ClaimButton.Get(), ClaimButtonDisabled.Get());
    if (const auto& audio = ViewAudio()) audio->RewardChestOpen();
    if (effects::SkeletonAnimation* chest = presentSpine.Get()) effects::SpineExtensions::PlayAnimation(*chest, 0, "rumble", true, false);
    FillInPrize(*this, rewardGrid);
    // The grid is filled now but kept hidden, so the prize is not seen before the chest is opened.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) grid->gameObject()->SetActive(false);
}

void OneLifeChallengeRewardView::Claim() {
    // Passes a function that makes the chest and grid sequence, so the parts and the delay are
    // read when it is called, not when the view loads. The grant itself is asked for through the
    // provider's ClaimReward.
    claim.Start([this] { return rewards::OpenChestAndRevealGrid(presentSpine, rewardGrid, chestOpenAnimationDelay); });
}

void OneLifeChallengeRewardView::Update() {
    UIView::Update();
    claim.Update(*this);
}

void OneLifeChallengeRewardView::ViewWillDisappear() { claim.Stop(); }

// ---- Level dot

OneLifeChallengeLevelDot::OneLifeChallengeLevelDot() {
    OnMessage<OmbrelUI::UIEvent>("LevelDotClicked", [this](const OmbrelUI::UIEvent&) { LevelDotClicked(); });
}

void OneLifeChallengeLevelDot::Awake() {
    BindOwnButton("LevelDotClicked");
    parts::FillIn(lvlNumber, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Number"));
    if (!enabledRoot) enabledRoot = parts::Child(*this, "Enabled");
    if (!disabledRoot) disabledRoot = parts::Child(*this, "Disabled");
    if (!completedRoot) completedRoot = parts::Child(*this, "Completed");
    if (!scalePivot) scalePivot = parts::Child(*this, "Scale");
}

int OneLifeChallengeLevelDot::FarthestCompletedLevel() const {
    const auto manager = FindOneLifeChallenge();
    // Progress is the index of the last completed level, so -1 stands for none: in a chain of 10
    // the manager's LevelsLeft then gives 10 - (-1) - 1 = 10.
    return manager ? manager->FarthestCompletedLevel() : -1;
}

std::shared_ptr<levels::LevelDatabase> OneLifeChallengeLevelDot::LevelContext() const {
    const auto manager = FindOneLifeChallenge();
    return manager ? manager->LevelDatabase() : nullptr;
}

levels::LevelProxy OneLifeChallengeLevelDot::LevelProxy() const {
    const auto manager = FindOneLifeChallenge();
    // LevelId serves as the zero-based index in the chain; an invalid proxy stands in when there
    // is no manager, and UpdateUI handles that case.
    return manager ? manager->GetLevel(LevelId()) : levels::LevelProxy::Invalid();
}

// The whole look is worked out anew on each call and the parameter is ignored, so calling it
// repeatedly does no harm.
void OneLifeChallengeLevelDot::UpdateUI(bool) {
    const bool completed = IsCompleted();
    const bool unlocked = IsUnlocked();
    if (OmbrelUI::UILabel* label = lvlNumber.Get()) {
        label->gameObject()->SetActive(!completed);
        const levels::LevelProxy proxy = LevelProxy();
        // Without a valid proxy the number is counted from the dot's own index: LevelId 4 shows 5.
        label->SetText(std::to_string(proxy.IsValid() ? proxy.HumanNumber() : LevelId() + 1));
    }
    // An unlocked dot shows exactly one of the enabled and completed roots; the disabled root
    // follows the lock alone.
    Show(enabledRoot, unlocked && !completed);
    Show(completedRoot, completed);
    Show(disabledRoot, !unlocked);
}

float OneLifeChallengeLevelDot::Scale() const {
    const engine::GameObject* pivot = scalePivot.Get();
    // Reading x is enough, as SetScale writes the same value to x and y; a dot without a pivot
    // reports 1 and ignores SetScale.
    return pivot ? pivot->transform()->localScale().x : 1.0f;
}

void OneLifeChallengeLevelDot::SetScale(float scale) {
    if (engine::GameObject* pivot = scalePivot.Get()) pivot->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void OneLifeChallengeLevelDot::LevelDotClicked() {
    // Starting the level is the map's: it answers only the next level's dot.
    if (const auto& analytics = VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().analytics)
        analytics->LogMapPlayClicked(LevelProxy(), "dotMap");
}

// ---- Side map button

void OneLifeChallengeMapButton::Awake() {
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    // The handler captures this, so the subscription is kept in a member of the button and not
    // dropped here.
    clicked_ = Clicked().Subscribe([this] { ButtonClicked(); });
}

bool OneLifeChallengeMapButton::VisibilityChecker(const std::any&) {
    const auto manager = FindOneLifeChallenge();
    // IsActive turns false once the prize is claimed, so the button goes even when time is left;
    // the kill switch and a spent timer hide it too.
    return manager && manager->IsActive() && manager->Config().FeatureEnabled && manager->SecondsLeft() > 0;
}

void OneLifeChallengeMapButton::UpdateOncePerSecond() {
    if (!VisibilityChecker({})) return;
    if (const auto manager = FindOneLifeChallenge()) parts::SetText(timerLabel, manager->TimeLeftAsText());
}

void OneLifeChallengeMapButton::ButtonClicked() {
    const auto manager = FindOneLifeChallenge();
    // A button left on screen after the time ran out opens nothing.
    if (!manager || manager->SecondsLeft() <= 0) return;
    const auto system = VantrelModules::Foundation::ManagerRepository::TryGet<OLC::OneLifeChallengeSystem>();
    if (!system) return;
    // The factory may return no flow, and then nothing is pushed.
    if (auto flow = system->GetControllerFactory().CreateMapFlow()) system->GetControllerFactory().FlowStack().Push(std::move(flow));
}

std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> OneLifeChallengeMapButtonProvider::CreateButtonControllers() {
    return VantrelModules::SideMapButtons::InstantiateSideMapButton<OneLifeChallengeMapButton>(OneLifeChallengeMapButton::TemplatePath);
}

// ---- The map's view

engine::Vector2 OneLifeChallengeMapSagaView::CalculateViewSizeForScreen(engine::Vector2 screenSize) const {
    // The height is fixed and the width follows the screen's shape: 1080 by 1920 gives 0.5625
    // times kViewHeight. A screen without height gets width 0 in place of a division by zero.
    return {screenSize.y == 0.0f ? 0.0f : kViewHeight * screenSize.x / screenSize.y, kViewHeight};
}

// ---- Provider

OneLifeChallengeManagerProvider::OneLifeChallengeManagerProvider(
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts, screens::IFlowStack* flowStack,
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<OneLifeChallengeConfig>> config)
    : gifts_(std::move(gifts)), flowStack_(flowStack), config_(std::move(config)) {
    // The members are tested because the parameters have been moved from. The flow stack may be
    // null: the start view still shows, but no map opens after it.
    if (!gifts_) throw std::invalid_argument("gifts");
    if (!config_) throw std::invalid_argument("config");
}

// Read afresh on each call and returned as a copy, so a later change of the configuration does not
// alter what a caller already holds. A missing section gives the defaults.
OneLifeChallengeConfig OneLifeChallengeManagerProvider::Config() const {
    const auto config = config_->Get();
    return config ? *config : OneLifeChallengeConfig{};
}

// Present gets the gift presenter and the rewards by value, so its frame owns both: the prize is
// fixed at this call and does not follow a configuration change while the gift is on screen.
Fibers::Coroutine OneLifeChallengeManagerProvider::ClaimReward() { return Present(gifts_, Config().Rewards); }

Fibers::Coroutine OneLifeChallengeManagerProvider::Present(std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts,
                                                          std::vector<game::ItemAmount> rewards) {
    // An empty prize ends at once, without a gift view.
    if (rewards.empty()) co_return;
    Fibers::Coroutine gift = gifts->GivePresent(std::move(rewards), L10n::L::Get(kRewardTitle), L10n::L::Get(kRewardText), false, kGiftTier,
                                                std::string(kOneLifeChallengeRewardTag));
    co_yield std::move(gift);
}

Fibers::Coroutine OneLifeChallengeManagerProvider::ShowEventStartView() { return StartView(flowStack_); }

// The stack is a raw pointer used only after the view has closed, so it must stay valid for the
// whole showing.
Fibers::Coroutine OneLifeChallengeManagerProvider::StartView(screens::IFlowStack* flowStack) {
    auto state = VantrelModules::MapEvents::ShowPooledView<OneLifeChallengeStartInfoView>({std::any(false)});
    if (!state) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
    // Only a closing value that is the int 1 leads on to the map; another number or another type
    // ends the routine here. The pointer looks into the state, which the frame keeps alive.
    const int* result = std::any_cast<int>(&state->ClosingResult());
    if (!result || *result != 1 || !flowStack) co_return;
    const auto system = VantrelModules::Foundation::ManagerRepository::TryGet<OLC::OneLifeChallengeSystem>();
    if (!system) co_return;
    if (auto flow = system->GetControllerFactory().CreateMapFlow()) flowStack->Push(std::move(flow));
}

Fibers::Coroutine OneLifeChallengeManagerProvider::ShowEventStartSessionView() {
    // The true makes the button say "Continue!". The closing value is not read here, so unlike
    // StartView this pushes no map flow itself.
    return VantrelModules::MapEvents::ShowPooledViewAndWait<OneLifeChallengeStartInfoView>({std::any(true)});
}

// A plain function and not a coroutine: the message box opens during the call, and only the wait
// for its closing is returned. Without a view manager or a shown view the result is an empty
// coroutine.
Fibers::Coroutine OneLifeChallengeManagerProvider::ShowEventEndedView() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return {};
    // The box is loaded from the resources only when the pool has none yet, so later showings
    // reuse it.
    if (!manager->HasViewInStaticPool(typeid(menus::MessageBoxView))) manager->AddViewFromResources("Menus/MessageBoxView", false);
    auto state = manager->ShowView<menus::MessageBoxView>(
        OmbrelUI::ViewParameters{L10n::L::Get(kEndedTitle), L10n::L::Get(kEndedMessage), L10n::L::Get("Ok")});
    return state ? state->WaitForClose() : Fibers::Coroutine();
}

Fibers::Coroutine OneLifeChallengeManagerProvider::ShowLevelResultView() {
    return VantrelModules::MapEvents::ShowPooledViewAndWait<OneLifeChallengeLevelResultView>();
}

std::string OneLifeChallengeManagerProvider::GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                                                const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) {
    // TotalHours is the whole span in fractional hours: 90 minutes count as 1.5, and two days as
    // 48.
    return FillIn(kNotification, VantrelModules::JSON::FormatGeneral(timeSpan.TotalHours()));
}

void RegisterOneLifeChallengeViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<OneLifeChallengeStartInfoView>(registry, std::string(OneLifeChallengeStartInfoView::ClassName),
                                                          "Fablewick.OneLifeChallengeStartInfoView");
    OmbrelUI::RegisterView<OneLifeChallengeLevelResultView>(registry, std::string(OneLifeChallengeLevelResultView::ClassName),
                                                            "Fablewick.OneLifeChallengeLevelResultView");
    OmbrelUI::RegisterView<OneLifeChallengeRewardView>(registry, std::string(OneLifeChallengeRewardView::ClassName),
                                                       "Fablewick.OneLifeChallengeRewardView");
    registry.RegisterField(OneLifeChallengeRewardView::ClassName, "chestOpenAnimationDelay", &OneLifeChallengeRewardView::chestOpenAnimationDelay);
    OmbrelUI::RegisterView<OLC::OneLifeChallengeMapButtonsView>(registry, std::string(OLC::OneLifeChallengeMapButtonsView::ClassName),
                                                                "Shared.OneLifeChallenge.OneLifeChallengeMapButtonsView");
    OmbrelUI::RegisterView<OneLifeChallengeMapSagaView>(registry, std::string(OneLifeChallengeMapSagaView::ClassName),
                                                        "Fablewick.OneLifeChallengeMapSagaView");
    registry.Describe<OneLifeChallengeLevelResultDot>();
    registry.Describe<OneLifeChallengeLevelDot>();
    registry.Describe<OneLifeChallengeMapButton>();
}

}  // namespace Fablewick

namespace Shared::OneLifeChallenge {

std::optional<std::string> OneLifeChallengeMapButtonsView::TimeLeftText() {
    const auto manager = Fablewick::FindOneLifeChallenge();
    // No manager gives no value at all, which the caller can tell from an empty text.
    return manager ? std::optional<std::string>(manager->TimeLeftAsText()) : std::nullopt;
}

void ViewManagerOneLifeChallengeOverlay::ShowMapButtonView(std::function<void()> exitClicked) {
    // The old view and its subscription go first, so the overlay holds at most one of each and an
    // earlier exit handler cannot fire for the new view.
    CloseMapButtonView();
    auto state = VantrelModules::MapEvents::ShowPooledView<OneLifeChallengeMapButtonsView>();
    OneLifeChallengeMapButtonsView* view = state ? state->View() : nullptr;
    // If no view could be shown, the exit handler is dropped and the overlay stays empty, as after
    // a close.
    if (!view) return;
    buttonView_ = view;
    exit_ = view->ExitClicked().Subscribe(std::move(exitClicked));
}

void ViewManagerOneLifeChallengeOverlay::CloseMapButtonView() {
    // Unsubscribed before the view closes, so the closing cannot set off the exit handler. The
    // member is also cleared before Close, so a nested call finds no view; calling this with
    // nothing shown is fine, and ShowMapButtonView relies on that.
    exit_.Unsubscribe();
    OneLifeChallengeMapButtonsView* view = buttonView_.Get();
    buttonView_ = nullptr;
    // A view already closing by itself is left alone, so it is not closed twice.
    if (view && !view->IsClosing()) view->Close(std::any(0));
}

}  // namespace Shared::OneLifeChallenge
