/*
 * Connects the hunt's views, map dots and side button to the hunt's manager. Constructors register
 * message handlers, and ViewLoad or Awake then binds the template's buttons to those message
 * names, so the two strings must agree. Each use asks FindTreasureHunt again and copes with none,
 * since the hunt can be absent while a view is still on screen. ViewManagerTreasureHuntViews shows
 * the pooled views and owns the map overlay's exit subscription; the registration at the end makes
 * the classes known to the component registry.
 */
#include "game/mapevents/treasurehunt/views/TreasureHuntViews.h"

#include <any>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/mapevents/base/views/PooledViews.h"
#include "game/mapevents/treasurehunt/TreasureHuntLevelDatabase.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViewExtensions.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

namespace parts = widgets::template_parts;

// The result may be null even with a feature manager present, so callers test it before use and
// hold it only for the length of one call.
std::shared_ptr<TreasureHuntManager> FindTreasureHunt() {
    const auto featureManager = Foundation::ManagerRepository::TryGet<FeatureManager::FeatureManager>();
    return featureManager ? featureManager->GetFeatureHandler<TreasureHuntManager>() : nullptr;
}

namespace {

double Realtime() { return engine::Engine::Current().time().realtimeSinceStartup; }

}  // namespace

TreasureHuntEndedView::TreasureHuntEndedView() {
    // This name must match the one ViewLoad binds letter for letter, or the tap reaches no
    // handler.
    OnMessage<OmbrelUI::UIEvent>("DimissClicked", [this](const OmbrelUI::UIEvent&) { DimissClicked(); });
}

// The templates name each button's message but not its receiver: without one a tap sends nothing.
void TreasureHuntEndedView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "Dismiss", gameObject(), "DimissClicked"); }

TreasureHuntRewardInfoView::TreasureHuntRewardInfoView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
    OnMessage<OmbrelUI::UIEvent>("Continue", [this](const OmbrelUI::UIEvent&) { Continue(); });
}

void TreasureHuntRewardInfoView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::Bind(*this, "Continue", gameObject(), "Continue");
    parts::Bind(*this, "Dismiss", gameObject(), "Dismiss");
}

// Runs for each appearance, so the grid is filled from the current configuration. Without a hunt
// the extension is not called and its grid keeps what it had.
void TreasureHuntRewardInfoView::ViewWillAppear() {
    parts::FillIn(timeLeftLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft"));
    // A negative value means "not written yet" and lets the next Update write the label at once
    // instead of waiting out the second.
    lastUpdated = -1.0f;
    const auto manager = FindTreasureHunt();
    if (IRewardInfoExtension* extension = Extension(); extension && manager) extension->InitializeRewardVisuals(manager->Config().Rewards);
}

void TreasureHuntRewardInfoView::Update() {
    ExtensibleView::Update();
    const double now = Realtime();
    // Limits the label to one refresh a second: last written at 10.0, a frame at 10.6 returns here
    // and one at 11.0 goes on.
    if (lastUpdated >= 0.0f && now - lastUpdated < 1.0) return;
    if (const auto manager = FindTreasureHunt()) parts::SetText(timeLeftLabel, manager->TimeLeftAsText());
    // Moves on even when no hunt was found, so the next lookup also waits a second.
    lastUpdated = static_cast<float>(now);
}

void TreasureHuntRewardInfoView::Continue() {
    const auto manager = FindTreasureHunt();
    screens::IFlowStack* stack = manager ? manager->FlowStack() : nullptr;
    // The hunt's map flow on top of the stack means the player is already on that map, so closing
    // is enough. The view also just closes when there is no hunt or no flow stack to switch with.
    // A top of another kind makes the cast null and leads to the switch below.
    if (!manager || !stack || std::dynamic_pointer_cast<TreasureHuntMapFlow>(stack->Top())) {
        Close(std::any(0));
        return;
    }
    // The screen change takes the view away.
    manager->SwitchToTreasureHuntMapView();
}

TreasureHuntRewardView::TreasureHuntRewardView() {
    OnMessage<OmbrelUI::UIEvent>("Claim", [this](const OmbrelUI::UIEvent&) { Claim(); });
}

void TreasureHuntRewardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    // References already set are kept; the lookup by name only fills the gaps, and it has to come
    // before the claim is reset with both buttons.
    if (!ClaimButton) ClaimButton = parts::Child(*this, "ClaimButton");
    if (!ClaimButtonDisabled) ClaimButtonDisabled = parts::Child(*this, "ClaimButtonDisabled");
    parts::Bind(*this, "ClaimButton", gameObject(), "Claim");
    // A view shown again starts with nothing of its last showing.
    claim.Reset(ClaimButton.Get(), ClaimButtonDisabled.Get());
    // The chest and grid are set up at load, whereas the information view fills its grid in
    // ViewWillAppear.
    const auto manager = FindTreasureHunt();
    if (IRewardViewExtension* extension = Extension(); extension && manager) extension->Initialize(manager->Config().Rewards);
}

// Hands over a function instead of a finished coroutine, so the extension is looked up and its
// animation created only when the claim asks for it. Without an extension the empty coroutine
// stands for no animation. The function captures this view, so it must not run after the view is
// gone.
void TreasureHuntRewardView::Claim() {
    claim.Start([this]() -> Fibers::Coroutine {
        if (IRewardViewExtension* extension = Extension()) return extension->AnimateClaim();
        return {};
    });
}

// The claim has no update of its own: this call drives it each frame and gives it the view to act
// on.
void TreasureHuntRewardView::Update() {
    ExtensibleView::Update();
    claim.Update(*this);
}

// Stops a claim still under way, whose function refers to this view.
void TreasureHuntRewardView::ViewWillDisappear() { claim.Stop(); }

// No value, as opposed to an empty text, tells the overlay that there is no hunt.
std::optional<std::string> TreasureHuntMapButtonView::TimeLeftText() {
    const auto hunt = FindTreasureHunt();
    return hunt ? std::optional<std::string>(hunt->TimeLeftAsText()) : std::nullopt;
}

// Level ids start at 0, so -1 lies before the first level and stands for no progress.
int TreasureHuntMapDot::FarthestCompletedLevel() const {
    const auto manager = FindTreasureHunt();
    return manager ? manager->FarthestCompletedLevel() : -1;
}

std::shared_ptr<levels::LevelDatabase> TreasureHuntMapDot::LevelContext() const {
    const auto manager = FindTreasureHunt();
    return manager ? manager->LevelDatabase() : nullptr;
}

// Without a hunt the caller gets an invalid proxy, not a null; UpdateUI tests IsValid before
// reading the number.
levels::LevelProxy TreasureHuntMapDot::LevelProxy() const {
    const auto manager = FindTreasureHunt();
    return manager ? manager->GetLevel(LevelId()) : levels::LevelProxy::Invalid();
}

TreasureHuntLevelDot::TreasureHuntLevelDot() {
    OnMessage<OmbrelUI::UIEvent>("LevelDotClicked", [this](const OmbrelUI::UIEvent&) { LevelDotClicked(); });
}

void TreasureHuntLevelDot::Awake() {
    BindOwnButton("LevelDotClicked");
    parts::FillIn(lvlNumber, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Number"));
    if (!enabledRoot) enabledRoot = parts::Child(*this, "Enabled");
    if (!disabledRoot) disabledRoot = parts::Child(*this, "Disabled");
    if (!completedRoot) completedRoot = parts::Child(*this, "Completed");
}

// Derives the look from the hunt's progress alone and ignores the argument. The completed root
// follows completion, the disabled root follows the lock, and the enabled root needs a level that
// is unlocked but not completed. Roots the template lacks are skipped.
void TreasureHuntLevelDot::UpdateUI(bool) {
    const bool completed = IsCompleted();
    const bool unlocked = IsUnlocked();
    if (OmbrelUI::UILabel* label = lvlNumber.Get()) {
        label->gameObject()->SetActive(!completed);
        const levels::LevelProxy proxy = LevelProxy();
        // Without a valid proxy the number comes from the zero-based id: id 4 shows "5".
        label->SetText(proxy.IsValid() ? std::to_string(proxy.HumanNumber()) : std::to_string(LevelId() + 1));
    }
    if (engine::GameObject* root = enabledRoot.Get()) root->SetActive(unlocked && !completed);
    if (engine::GameObject* root = completedRoot.Get()) root->SetActive(completed);
    if (engine::GameObject* root = disabledRoot.Get()) root->SetActive(!unlocked);
}

void TreasureHuntLevelDot::LevelDotClicked() {
    // Only logs the tap, and only when an analytics service is set. Without a hunt the logged
    // proxy is the invalid one.
    if (const auto& analytics = PuzzleGame::MapStreaming::MapDotServices::Current().analytics) analytics->LogMapPlayClicked(LevelProxy(), "dotMap");
}

TreasureHuntChestDot::TreasureHuntChestDot() {
    OnMessage<OmbrelUI::UIEvent>("Clicked", [this](const OmbrelUI::UIEvent&) { Clicked(); });
}

void TreasureHuntChestDot::Awake() { BindOwnButton("Clicked"); }

void TreasureHuntChestDot::Clicked() {
    // The start view is a coroutine that a click handler cannot wait for, so it is handed to the
    // fiber pool.
    if (const auto manager = FindTreasureHunt()) Fibers::FiberCtrl::Pool().Run(manager->ShowEventStartView(false));
}

void TreasureHuntMapButton::Awake() {
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    clicked_ = Clicked().Subscribe([this] { ButtonClicked(); });
}

// The manager is tested first, so the later conditions never go through a null pointer. The
// argument is not used, which lets UpdateOncePerSecond pass an empty one.
bool TreasureHuntMapButton::VisibilityChecker(const std::any&) {
    const auto manager = FindTreasureHunt();
    return manager && manager->IsActive() && manager->Config().FeatureEnabled && manager->SecondsLeft() > 0;
}

void TreasureHuntMapButton::UpdateOncePerSecond() {
    // While the button should not be visible the label keeps its last text.
    if (!VisibilityChecker({})) return;
    if (const auto manager = FindTreasureHunt()) parts::SetText(timerLabel, manager->TimeLeftAsText());
}

void TreasureHuntMapButton::ButtonClicked() {
    const auto manager = FindTreasureHunt();
    // A button left on screen after the time ran out opens nothing.
    if (manager && manager->SecondsLeft() > 0) manager->SwitchToTreasureHuntMapView();
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> TreasureHuntMapButtonProvider::CreateButtonControllers() {
    return SideMapButtons::InstantiateSideMapButton<TreasureHuntMapButton>(TreasureHuntMapButton::TemplatePath);
}

Fibers::Coroutine ViewManagerTreasureHuntViews::ShowRewardInfoView() { return MapEvents::ShowPooledViewAndWait<TreasureHuntRewardInfoView>(); }

Fibers::Coroutine ViewManagerTreasureHuntViews::ShowEndedView() { return MapEvents::ShowPooledViewAndWait<TreasureHuntEndedView>(); }

// Closes the previous overlay first, so one overlay at most is tracked and one exit handler
// subscribed. If no view comes up, the callback is dropped and nothing is tracked.
void ViewManagerTreasureHuntViews::ShowMapButtonView(std::function<void()> exitClicked) {
    CloseMapButtonView();
    auto state = MapEvents::ShowPooledView<TreasureHuntMapButtonView>();
    TreasureHuntMapButtonView* view = state ? state->View() : nullptr;
    if (!view) return;
    buttonView_ = view;
    exit_ = view->ExitClicked().Subscribe(std::move(exitClicked));
}

// Unsubscribes before closing so that the close cannot set off the exit callback, and forgets the
// view before Close so that a nested call finds nothing left to close. With no overlay shown it
// has no effect.
void ViewManagerTreasureHuntViews::CloseMapButtonView() {
    exit_.Unsubscribe();
    TreasureHuntMapButtonView* view = buttonView_.Get();
    buttonView_ = nullptr;
    if (view && !view->IsClosing()) view->Close(std::any(0));
}

// An ordinary function that returns a coroutine: the grant happens during the call itself, before
// the chest is shown and whether or not the returned coroutine is ever run. An unset grant is
// skipped and the view still shown. The view takes its items from the manager's configuration, not
// from this argument.
Fibers::Coroutine TreasureHuntDefaultRewardFlow::Run(std::vector<game::ItemAmount> rewards) {
    if (grant_) grant_(rewards, std::string(kRewardTag));
    return MapEvents::ShowPooledViewAndWait<TreasureHuntRewardView>();
}

// Covers the four view classes shown through the pool above; they need a qualified type name
// besides the class name, while the dots and the button are only described.
void RegisterTreasureHuntViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<TreasureHuntEndedView>(registry, std::string(TreasureHuntEndedView::ClassName),
                                                  "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntEndedView");
    OmbrelUI::RegisterView<TreasureHuntRewardInfoView>(registry, std::string(TreasureHuntRewardInfoView::ClassName),
                                                       "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntRewardInfoView");
    OmbrelUI::RegisterView<TreasureHuntRewardView>(registry, std::string(TreasureHuntRewardView::ClassName),
                                                   "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntRewardView");
    OmbrelUI::RegisterView<TreasureHuntMapButtonView>(registry, std::string(TreasureHuntMapButtonView::ClassName),
                                                      "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntMapButtonView");
    registry.Describe<TreasureHuntLevelDot>();
    registry.Describe<TreasureHuntChestDot>();
    registry.Describe<TreasureHuntMapButton>();
    RegisterTreasureHuntViewExtensions(registry);
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
