/*
 * Drives the main map's bottom menu, its pages, the play button, the badges and the overlays lent
 * to the home page. The view's messages prepare all this on appearing, connect the overlay taps on
 * focus and undo them on leaving, while button messages land in the Clicked handlers. Menu taps go
 * through SetSelectedMainButton, whose fiber animates the old and new buttons and slides the pages
 * together with the map camera. The services come from one shared record fetched in Awake, and
 * each is tested before use, so a missing one switches off just its own feature.
 */
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateAssets.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace VantrelModules::SagaCore {

namespace {
// Multiplies axis by axis: (1, 1, 1) with (1.2, 1.2, 1) gives (1.2, 1.2, 1).
engine::Vector3 Times(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

MainMapButtonsViewExtension::MainMapButtonsViewExtension() {
    OnMessage(OmbrelUI::UIView::kViewWillAppear, [this] { HandleViewWillAppear(); });
    OnMessage(OmbrelUI::UIView::kViewGotFocus, [this] { HandleViewGotFocus(); });
    OnMessage(OmbrelUI::UIView::kViewLostFocus, [this] { HandleViewLostFocus(); });
    OnMessage(OmbrelUI::UIView::kViewDidDisappear, [this] { HandleViewDidDisappear(); });
    // The scene's UI buttons name these handlers as their message to this object.
    const std::pair<const char*, void (MainMapButtonsViewExtension::*)()> handlers[] = {
        {"ClickedSettings", &MainMapButtonsViewExtension::ClickedSettings},
        {"ClickedHome", &MainMapButtonsViewExtension::ClickedHome},
        {"ClickedAchievements", &MainMapButtonsViewExtension::ClickedAchievements},
        {"ClickedEvents", &MainMapButtonsViewExtension::ClickedEvents},
        {"ClickedTournament", &MainMapButtonsViewExtension::ClickedTournament},
        {"ClickedPlay", &MainMapButtonsViewExtension::ClickedPlay},
        {"ClickedHub", &MainMapButtonsViewExtension::ClickedHub},
    };
    // The handler is copied into the lambda by an init-capture, because the table is a local of
    // this constructor and is gone by the time a message arrives.
    for (const auto& [name, handler] : handlers)
        OnMessage<OmbrelUI::UIEvent>(name, [this, handler = handler](OmbrelUI::UIEvent) { (this->*handler)(); });
}

void MainMapButtonsViewExtension::Awake() {
    services = Foundation::ManagerRepository::TryGet<MainMapButtonsServices>();
    // An empty record stands in when none is registered, so the other methods can dereference
    // services and test just its members.
    if (!services) services = std::make_shared<MainMapButtonsServices>();
    FillInParts();
}

void MainMapButtonsViewExtension::FillInParts() {
    namespace parts = widgets::template_parts;
    if (engine::GameObject* views = parts::Child(*this, "Views")) parts::FillIn(viewsTransform, views->transform());
    parts::FillIn(BottomMenuButtonsFlowLayout, parts::ChildComponent<OmbrelUI::UIFlowLayout>(*this, "BottomMenu"));
    // One name serves both halves of an entry: "Settings" gives the button "BottomMenu/Settings"
    // and the page "Views/Settings". A renamed template child therefore has to change in both
    // places.
    const struct {
        engine::Ref<MainMapMenuButton>& button;
        const char* name;
        const char* handler;
    } menu[] = {{settingsMenuButton, "Settings", "ClickedSettings"},
                {homeMenuButton, "Home", "ClickedHome"},
                {achievementsMenuButton, "Achievements", "ClickedAchievements"},
                {eventsMenuButton, "Events", "ClickedEvents"}};
    for (const auto& entry : menu) {
        const std::string path = std::string("BottomMenu/") + entry.name;
        parts::FillIn(entry.button, parts::ChildComponent<MainMapMenuButton>(*this, path));
        parts::Bind(*this, path, gameObject(), entry.handler);
        MainMapMenuButton* button = entry.button.Get();
        // A button the template lacks is skipped with its page; Start and the badge loop test for
        // such gaps too.
        if (!button) continue;
        button->FillInParts();
        if (engine::GameObject* page = parts::Child(*this, std::string("Views/") + entry.name)) parts::FillIn(button->viewTransform, page->transform());
    }
    parts::FillIn(playButtonPivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Play"));
    parts::FillIn(playButtonHardPivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "PlayHard"));
    parts::Bind(*this, "Play", gameObject(), "ClickedPlay");
    // Both play buttons send the same message, since UpdatePlayButtons shows one of them at a time
    // and ClickedPlay does not depend on which.
    parts::Bind(*this, "PlayHard", gameObject(), "ClickedPlay");
    parts::Bind(*this, "Views/Events/Tournament", gameObject(), "ClickedTournament");
    parts::FillIn(buttonsArea, parts::ChildComponent<SideMapButtons::SideButtonsArea>(*this, "SideButtons"));
    parts::FillIn(settingsViewPersonalizedAds, parts::Child(*this, "Views/Settings/PersonalizedAds"));
}

void MainMapButtonsViewExtension::Start() {
    updateButtonsFiber.Start(BadgeLoop(this));
    // Looks for the camera through the main map view, its streamer and the scroll panel, unless
    // one is already set. If any link is missing the reference stays empty, and page switches then
    // move the pages without the map.
    if (!mapViewCameraTransform) {
        if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) {
            auto* mainMap = dynamic_cast<MainMapView*>(manager->FindView(std::type_index(typeid(MainMapView))));
            PuzzleGame::MapStreaming::MapStreamer* streamer = mainMap ? mainMap->MapStreamer() : nullptr;
            OmbrelUI::UIScrollablePanel* panel = streamer ? streamer->ScrollPanel() : nullptr;
            if (panel && panel->ViewCamera()) mapViewCameraTransform = panel->ViewCamera()->transform();
        }
    }
    MainMapMenuButton* order[] = {settingsMenuButton.Get(), homeMenuButton.Get(), achievementsMenuButton.Get(), eventsMenuButton.Get()};
    // The indexes passed are -1, 0, 1 and 2, so home is the zero point, settings lies before it
    // and the other two after it. A missing button does not shift the others' indexes.
    for (int i = 0; i < 4; ++i)
        if (order[i]) order[i]->Initialize(i - 1);
    // With no earlier selection the fiber just enlarges the home button and raises its icon and
    // label; the pages stay where they are.
    SetSelectedMainButton(homeMenuButton.Get());
}

void MainMapButtonsViewExtension::OnEnable() {
    if (buttonsArea) buttonsArea->Init();
}

void MainMapButtonsViewExtension::OnDisable() {
    updateButtonsFiber.Terminate();
    showViewFiber.Terminate();
}

// A fiber dropped with its owner runs no exit handler: a selection still animating when the view
// goes would keep the input it holds disabled for good, and no view could be tapped again.
void MainMapButtonsViewExtension::OnDestroy() {
    selectMenuButtonFiber.Terminate();
    updateButtonsFiber.Terminate();
    showViewFiber.Terminate();
}

void MainMapButtonsViewExtension::SetSelectedMainButton(MainMapMenuButton* button) {
    // Tapping the selected button again does nothing, so its animation is not restarted and input
    // is not disabled for it.
    if (button == selectedMainButton.Get()) return;
    // Needs the old selection as its starting point, so it must run before selectedMainButton is
    // overwritten below. Both references are passed by value and stay valid as coroutine
    // parameters.
    selectMenuButtonFiber.Start(SelectMapButtonCr(this, selectedMainButton, engine::Ref<MainMapMenuButton>(button)));
    selectedMainButton = button;
}

// The start position is read when this is called, not when the animation first runs, so callers
// build each move right before they yield it. The transform must not be null.
Fibers::Coroutine MainMapButtonsViewExtension::MoveWorld(engine::Transform* transform, engine::Vector3 to,
                                                         const engine::AnimationCurve& curve, float duration) {
    return Fibers::FiberAnimation::MoveTransform(engine::Ref<engine::Transform>(transform), transform->position(), to, curve, duration);
}

// The button must have an icon; the callers check that. Enlarging multiplies the current scale,
// while shrinking goes to the stored original scale, so the way back does not depend on how far
// the icon had grown.
Fibers::Coroutine MainMapButtonsViewExtension::AnimateIconScale(MainMapMenuButton& button, bool up) {
    engine::Transform* icon = button.icon->transform();
    const engine::Vector3 from = icon->localScale();
    const engine::Vector3 to = up ? Times(from, selectedMenuIconScale) : button.OriginalIconScale();
    return Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(icon), from, to, menuButtonIconMoveCurve,
                                                  menuButtonSelectedMoveDuration);
}

// Animates the background between its current size and a target, and reflows the menu bar along
// the way. The sprite is swapped as soon as this is called, before the first animation step.
Fibers::Coroutine MainMapButtonsViewExtension::AnimateSize(MainMapMenuButton& button, bool grow) {
    engine::Ref<OmbrelUI::UISprite> background = button.background;
    // The caller hands the result to RunParallel or yields it, so a button without a background
    // still has to return a coroutine.
    if (!background) return Fibers::FiberHelper::WaitForFrames(0);
    background->SetSpriteName(grow ? menuButtonPressedSprite : button.DefaultSpriteName());
    const engine::Vector2 from = background->Size();
    const engine::Vector2 original = button.OriginalSize();
    // The target derives from the original size, not the current one, so repeated selections do
    // not add up: an original of 160 x 120 with factors (1.25, 1) gives 200 x 120 each time.
    const engine::Vector2 to = grow ? engine::Vector2{original.x * selectedMenuButtonSize.x, original.y * selectedMenuButtonSize.y} : original;
    engine::Ref<OmbrelUI::UIFlowLayout> layout = BottomMenuButtonsFlowLayout;
    // Growing takes the scale-out curve and shrinking the scale-in curve.
    return Fibers::FiberAnimation::Animate(
        menuButtonSelectedMoveDuration, grow ? menuButtonScaleOutCurve : menuButtonScaleInCurve,
        [background, from, to, layout](float t) {
            // Keeps the size between from and to even if t leaves the range 0 to 1.
            t = std::clamp(t, 0.0f, 1.0f);
            if (background) background->SetSize(from + (to - from) * t);
            // Run on every step, since a changed width shifts the neighbouring buttons as well.
            if (layout) layout->Layout();
        },
        false);
}

// Runs in three stages, each awaited before the next is built: the old button's icon and label go
// home, the two backgrounds trade sizes, then the new button's icon and label rise while the pages
// slide. It is static and works through self, so the extension must outlive the fiber.
Fibers::Coroutine MainMapButtonsViewExtension::SelectMapButtonCr(MainMapButtonsViewExtension* self, engine::Ref<MainMapMenuButton> from,
                                                                 engine::Ref<MainMapMenuButton> to) {
    OmbrelUI::UICamera::DisableInput();
    // A selection cut off by the next one gives input back too, so the disables stay matched.
    Fibers::OnExitHandler enable = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::OnExit(std::move(enable));
    const float duration = self->menuButtonSelectedMoveDuration;
    if (from) {
        std::vector<Fibers::Coroutine> back;
        if (from->icon && from->defaultIconPosition)
            back.push_back(self->MoveWorld(from->icon->transform(), from->defaultIconPosition->position(), self->menuButtonIconMoveCurve, duration));
        if (from->label && from->defaultLabelPosition)
            back.push_back(self->MoveWorld(from->label->transform(), from->defaultLabelPosition->position(), self->menuButtonIconMoveCurve, duration));
        if (from->icon) back.push_back(self->AnimateIconScale(*from, false));
        // Every part is optional, so the list can be empty; the stage is then skipped without a
        // wait.
        if (!back.empty()) {
            Fibers::Coroutine all = Fibers::FiberHelper::RunParallel(std::move(back));
            co_yield std::move(all);
        }
        if (!to) co_return;
        Fibers::Coroutine sizes = Fibers::FiberHelper::RunParallel(self->AnimateSize(*to, true), self->AnimateSize(*from, false));
        co_yield std::move(sizes);
    } else if (to) {
        // Nothing was selected before, so there is no background to shrink alongside.
        Fibers::Coroutine grow = self->AnimateSize(*to, true);
        co_yield std::move(grow);
    }
    if (!to) co_return;
    std::vector<Fibers::Coroutine> forward;
    // The target is read only now, after the resizing has finished, because the reflow of the bar
    // may have moved the button and its pivots.
    if (to->icon && to->selectedIconPosition)
        forward.push_back(self->MoveWorld(to->icon->transform(), to->selectedIconPosition->position(), self->menuButtonIconMoveCurve, duration));
    if (to->label && to->selectedLabelPosition)
        forward.push_back(self->MoveWorld(to->label->transform(), to->selectedLabelPosition->position(), self->menuButtonLabelMoveCurve, duration));
    if (to->icon) forward.push_back(self->AnimateIconScale(*to, true));
    // Pages slide only when one selection replaces another; the first selection has no page to
    // leave.
    if (from && self->viewsTransform && to->viewTransform) {
        const engine::Vector3 views = self->viewsTransform->position();
        const engine::Vector3 page = to->viewTransform->localPosition();
        // The sum views + offset equals -page, which brings the chosen page to the origin if its
        // parent is unscaled. With the views at x = 0 and a page at x = 640, the offset is -640
        // and the views go to -640. Going back to a page at x = 0, the offset is 640 and the views
        // return to 0.
        const engine::Vector3 offset = engine::Vector3{0.0f, 0.0f, 0.0f} - views - page;
        forward.push_back(self->MoveWorld(self->viewsTransform.Get(), views + offset, self->viewSwitchMoveCurve, self->viewSwitchDuration));
        if (self->mapViewCameraTransform) {
            engine::Transform* camera = self->mapViewCameraTransform.Get();
            // The camera takes the opposite offset: in the example it moves from 0 to 640, so the
            // map appears to slide left together with the pages.
            forward.push_back(self->MoveWorld(camera, camera->position() - offset, self->viewSwitchMoveCurve, self->viewSwitchDuration));
        }
    }
    if (!forward.empty()) {
        Fibers::Coroutine all = Fibers::FiberHelper::RunParallel(std::move(forward));
        co_yield std::move(all);
    }
}

// Refreshes both badges at once and then about every second, so a change can show up to a second
// late. The loop has no end of its own; OnDisable and OnDestroy terminate the fiber.
Fibers::Coroutine MainMapButtonsViewExtension::BadgeLoop(MainMapButtonsViewExtension* self) {
    while (true) {
        if (MainMapMenuButton* achievements = self->achievementsMenuButton.Get(); achievements && achievements->badge) {
            // Switched on first and off again below when there is nothing to report; no yield lies
            // between the two. A badge without a label just stays on.
            achievements->badge->SetActive(true);
            if (achievements->badgeLabel) {
                // Without a badge source the count is 0, which hides the badge.
                const int unclaimed = self->services->badges ? self->services->badges->GetTotalUnclaimedAchievements() : 0;
                if (unclaimed > 0)
                    achievements->badgeLabel->SetText(std::to_string(unclaimed));
                else
                    achievements->badge->SetActive(false);
            }
        }
        if (MainMapMenuButton* events = self->eventsMenuButton.Get(); events && events->badge) {
            events->badge->SetActive(true);
            if (events->badgeLabel) {
                // Either reason is enough for the mark, and each needs just its own service: a
                // missing tournament does not silence the daily quest.
                const bool ended = self->services->tournament && self->services->tournament->HasJoinedTournamentEnded();
                const bool quest = self->services->badges && self->services->badges->DailyQuestWantsAttention();
                if (ended || quest)
                    events->badgeLabel->SetText("!");
                else
                    events->badge->SetActive(false);
            }
        }
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(wait);
    }
}

// The first measurement of an object is kept, so a later resize does not change what this returns.
// An object without a UIElement counts as 0 x 0, and that is kept as well.
engine::Vector2 MainMapButtonsViewExtension::GetButtonSize(engine::GameObject* object) {
    const auto found = buttonSizes.find(object);
    if (found != buttonSizes.end()) return found->second;
    const auto* element = object->GetComponent<OmbrelUI::UIElement>();
    const engine::Vector2 size = element ? element->Size() : engine::Vector2{0.0f, 0.0f};
    buttonSizes[object] = size;
    return size;
}

void MainMapButtonsViewExtension::HandleViewWillAppear() {
    auto* view = GetComponent<OmbrelUI::UIView>();
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // Null when the home button or its page is missing; the overlays then keep the parent they
    // have.
    engine::Transform* home = homeMenuButton && homeMenuButton->viewTransform ? homeMenuButton->viewTransform.Get() : nullptr;
    if (view && manager) {
        currencyOverlay = manager->ObtainOverlay<widgets::CurrencyOverlay>(*view);
        if (currencyOverlay) {
            // As a child of the home page the overlay slides away with it when another page is
            // chosen.
            if (home) currencyOverlay->transform()->SetParent(home, true);
            currencyOverlay->UpdateSafeArea();
        }
        livesOverlay = manager->ObtainOverlay<widgets::LivesOverlay>(*view);
        if (livesOverlay) {
            if (home) livesOverlay->transform()->SetParent(home, true);
            livesOverlay->UpdateSafeArea();
            livesOverlay->ChangeLivesType(economy::kLife);
        }
    }
    for (const auto& templateButton : sideButtons) {
        if (!templateButton || !buttonsArea) continue;
        // The listed buttons serve as templates: every showing clones them anew, and
        // HandleViewDidDisappear empties the list of clones.
        engine::GameObject* instance = engine::Clone(*templateButton->gameObject());
        if (!instance) continue;
        auto* button = instance->GetComponent<SideMapButtons::SideMapButton>();
        instantiatedSideButtons.emplace_back(instance->transform());
        if (!button) continue;
        // The callback holds a plain pointer to the component on the clone, so the clone must live
        // as long as the area may ask for its visibility.
        buttonsArea->InitButton(instance->transform(), button->Side(), GetButtonSize(instance), std::any{},
                                [button](const std::any& data) { return button->VisibilityChecker(data); });
    }
    UpdatePlayButtons();
}

// Shows the hard play button when the farthest unlocked level is hard, and the normal one
// otherwise, so just one is visible.
void MainMapButtonsViewExtension::UpdatePlayButtons() {
    bool hard = false;
    // At a gate the level's difficulty is not asked, because ClickedPlay opens the gate flow
    // there; without a progression the normal button is the fallback too.
    if (services->mainProgression && !(services->gateManager && services->gateManager->PlayerOnGate())) {
        const levels::LevelProxy farthest = services->mainProgression->GetFarthestUnlockedLevelProxy();
        const levels::LevelDifficulty difficulty = services->difficultyOf ? services->difficultyOf(farthest) : farthest.GetLevelDifficulty();
        hard = difficulty == levels::LevelDifficulty::Hard;
    }
    if (playButtonHardPivot) playButtonHardPivot->gameObject()->SetActive(hard);
    if (playButtonPivot) playButtonPivot->gameObject()->SetActive(!hard);
}

void MainMapButtonsViewExtension::HandleViewGotFocus() {
    engine::Transform* home = homeMenuButton && homeMenuButton->viewTransform ? homeMenuButton->viewTransform.Get() : nullptr;
    auto lend = [home](auto& overlay) {
        if (home) overlay.transform()->SetParent(home, true);
        overlay.UpdateSafeArea();
        // Set after the parent, since a local position is relative to it; this overrides the place
        // the overlay had when it was moved over.
        overlay.transform()->SetLocalPosition({0.0f, 0.0f, -100.0f});
    };
    if (widgets::CurrencyOverlay* coins = currencyOverlay.Get()) {
        lend(*coins);
        // Keeping the subscription in a member ties it to focus: HandleViewLostFocus resets it,
        // and another focus message replaces it instead of adding a second handler.
        coinTapped = coins->OnCoinButtonClicked().Subscribe([this] { ClickedCurrencyOverlay(); });
    }
    if (widgets::LivesOverlay* lives = livesOverlay.Get()) {
        lend(*lives);
        lifeTapped = lives->OnLifeButtonClicked().Subscribe([this] { ClickedLivesOverlay(); });
    }
    // Sent last, so listeners find the overlays already placed and connected.
    if (services->viewEvents) services->viewEvents->EmitMainMapViewGotFocus();
}

void MainMapButtonsViewExtension::HandleViewLostFocus() {
    // Assigning an empty subscription drops the old one, so overlay taps no longer reach this
    // object while another view has the focus.
    coinTapped = {};
    lifeTapped = {};
}

void MainMapButtonsViewExtension::HandleViewDidDisappear() {
    // Removal goes through the area and covers just the clones it still has registered.
    if (buttonsArea)
        for (const auto& transform : instantiatedSideButtons)
            if (transform && buttonsArea->IsRegistered(transform.Get())) buttonsArea->Destroy(transform->gameObject(), false);
    // Cleared even without an area, so the next showing does not meet stale transforms.
    instantiatedSideButtons.clear();
}

// Pushes the gate flow when the player stands on a gate, and the farthest unlocked level's flow
// otherwise. Without a flow stack or a flow factory the tap does nothing.
void MainMapButtonsViewExtension::ClickedPlay() {
    if (!services->flowStack || !services->mainLevelsFlowFactory) return;
    // Tested before the progression, so the gate opens even without one, and no play click is
    // logged for it.
    if (services->gateManager && services->gateManager->PlayerOnGate()) {
        services->flowStack->Push(services->mainLevelsFlowFactory->CreateGateFlow());
        return;
    }
    if (!services->mainProgression) return;
    const levels::LevelProxy level = services->mainProgression->GetFarthestUnlockedLevelProxy();
    if (services->analytics) services->analytics->LogMapPlayClicked(level, kPlayButtonName);
    services->flowStack->Push(services->mainLevelsFlowFactory->CreateMainLevelFlow(level));
}

void MainMapButtonsViewExtension::ClickedTournament() {
    // A tap that still arrives while input is disabled, for example during a menu selection, is
    // dropped.
    if (OmbrelUI::UICamera::InputDisabled() || !services->tournament) return;
    if (services->tournament->IsRankUnlocked(TournamentRank::Bronze))
        services->tournament->PushTournamentMapFlow();
    else
        services->tournament->ShowLockedView(TournamentRank::Bronze);
}

void MainMapButtonsViewExtension::ClickedSettings() {
    SetSelectedMainButton(settingsMenuButton.Get());
    if (settingsViewPersonalizedAds) {
        // Switching the object off and on makes it go through its enabling again. This happens on
        // every tap, even when settings is already selected and the call above returns early.
        settingsViewPersonalizedAds->SetActive(false);
        settingsViewPersonalizedAds->SetActive(true);
    }
}

void MainMapButtonsViewExtension::ClickedHome() { SetSelectedMainButton(homeMenuButton.Get()); }
void MainMapButtonsViewExtension::ClickedAchievements() { SetSelectedMainButton(achievementsMenuButton.Get()); }
void MainMapButtonsViewExtension::ClickedEvents() { SetSelectedMainButton(eventsMenuButton.Get()); }

void MainMapButtonsViewExtension::ClickedCurrencyOverlay() {
    // Passes 0 as the coins needed, since the player opens the shop without a purchase waiting.
    if (services->storeViews) services->storeViews->ShowShopView(0);
}

void MainMapButtonsViewExtension::ClickedLivesOverlay() {
    // Opens the view at 0 lives; with 1 or more, or without an inventory, the tap has no effect.
    if (services->inventory && services->inventory->Lives() < 1 && services->storeViews) services->storeViews->ShowNoMoreLivesView();
}

void RegisterMainMapButtonsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<MainMapButtonsViewExtension>();
    registry.Describe<MainMapMenuButton>();
    // Described here as well, since FillInParts looks for this component on the "SideButtons"
    // child.
    registry.Describe<SideMapButtons::SideButtonsArea>();
}

// The strings are independent of the C++ names: renaming a member leaves its registered name as it
// is, while changing a string changes the name the registry knows the field by.
void MainMapButtonsViewExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = MainMapButtonsViewExtension;
    registry.RegisterField(className, "menuButtonSelectedMoveDuration", &E::menuButtonSelectedMoveDuration);
    registry.RegisterField(className, "menuButtonSelectedScaleDuration", &E::menuButtonSelectedScaleDuration);
    registry.RegisterField(className, "viewSwitchDuration", &E::viewSwitchDuration);
    registry.RegisterField(className, "selectedMenuButtonSize", &E::selectedMenuButtonSize);
    registry.RegisterField(className, "selectedMenuIconScale", &E::selectedMenuIconScale);
    registry.RegisterField(className, "menuButtonPressedSprite", &E::menuButtonPressedSprite);
}

void MainMapMenuButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "viewPrefab", &MainMapMenuButton::viewPrefab);
}

}  // namespace VantrelModules::SagaCore
