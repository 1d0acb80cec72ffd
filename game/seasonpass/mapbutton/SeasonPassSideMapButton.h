// The season's button in the saga map's side buttons area: shown with the season's countdown while
// a season the player may see runs, a tap opens the main view, and the tokens placement flies the
// points earned since the last look into it.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassPorts.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "runtime/util/time/DateTime.h"
#include "services/accounts/api/IAccount.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::SeasonPass {

class SeasonPassMapButton;

// The button's parts are found by the child names "PointsAnimation" (with its "PointsAmount" label)
// and "PointsTarget" when the template leaves them unset; the map button view is on the same object.
class SeasonPassSideMapButton final : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "SeasonPassSideMapButton";
    static constexpr std::string_view TemplatePath = "SeasonPass/SeasonPassMapButton";
    static constexpr float kFlyDuration = 0.5f;

    engine::Ref<SeasonPassMapButton> seasonPassMapButton;
    engine::Ref<engine::GameObject> pointAnimationPivot;
    engine::Ref<OmbrelUI::UILabel> pointsAmount;
    engine::Ref<engine::Transform> targetPosition;
    engine::AnimationCurve animationCurve;
    float animationDuration = 0.5f;
    float waitDuration = 0.5f;

    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Vector2 Size() const override { return ElementSize(); }
    void UpdateVisibility(bool shouldBeVisible, runtime::util::DateTime endsAtTime);
    // "x<points>" scales in, waits, then shrinks while flying to the target; the pivot then hides.
    [[nodiscard]] Fibers::Coroutine AnimatePoints(int points);
    // What the last animation showed, for tools and tests; counts every animation started.
    const std::string& LastPointsText() const { return lastPointsText; }
    int PointsAnimationsStarted() const { return pointsAnimationsStarted; }

protected:
    void Awake() override;

private:
    std::string lastPointsText;
    int pointsAnimationsStarted = 0;
};

class IVisibilityCondition {
public:
    virtual ~IVisibilityCondition() = default;
    virtual bool ShouldBeVisible() = 0;
};

// A running, enabled season with its assets ready, the requirements met, not past its end, the
// tutorial seen (or stage 1's free reward collected) and the intro seen; asked in that order.
class VisibilityCondition final : public IVisibilityCondition {
public:
    VisibilityCondition(std::shared_ptr<ISeasonPassAssetFactory> assetFactory, std::shared_ptr<IProgressionRequirements> requirements,
                        std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassProgression> progression,
                        std::shared_ptr<ISeasonPassFeatureHandler> featureHandler,
                        std::shared_ptr<ISeasonPassTutorialStatusQuerier> tutorialStatusQuerier);
    bool ShouldBeVisible() override;

private:
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
    std::shared_ptr<IProgressionRequirements> requirements;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<ISeasonPassTutorialStatusQuerier> tutorialStatusQuerier;
};

class ISeasonPassSideMapButtonController : public SideMapButtons::ISideMapButtonController {
public:
    [[nodiscard]] virtual Fibers::Coroutine AnimatePoints(int points) = 0;
};

// Lifetime: the side buttons area keeps it while its map lives; the button is its scene object's.
// The tap's coroutine holds the factory, not the controller.
class SideMapButtonController final : public ISeasonPassSideMapButtonController {
public:
    SideMapButtonController(SeasonPassSideMapButton* button, std::shared_ptr<IVisibilityCondition> condition,
                            std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory,
                            std::shared_ptr<ISeasonPassFeatureHandler> featureHandler);
    bool VisibilityChecker(const std::any& data) override;
    SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override;
    Fibers::Coroutine AnimatePoints(int points) override;
    SeasonPassSideMapButton* Button() const { return button.Get(); }

private:
    static Fibers::Coroutine ShowMainView(std::shared_ptr<ISeasonPassViewControllersFactory> factory);
    engine::Ref<SeasonPassSideMapButton> button;
    std::shared_ptr<IVisibilityCondition> condition;
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    runtime::util::DateTime endTime;
    engine::Subscription clicked;
};

// One button from its template and its controller for each side buttons area.
class SideMapButtonControllerProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    SideMapButtonControllerProvider(std::shared_ptr<IVisibilityCondition> condition,
                                    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory,
                                    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler);
    // None (and no object left behind) without the template.
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;

private:
    std::shared_ptr<IVisibilityCondition> condition;
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
};

class ISeasonPassMapButtonTokensPlacement : public placements::IPlacementRunnableNoBreak {
public:
    // The current points become the baseline: points granted outside a level are not shown as earned.
    virtual void UpdateLastKnownPoints() = 0;
};

// Lifetime: made once at composition; holds the newest season button controller weakly, as the
// side buttons area owns it.
class SeasonPassMapButtonTokensPlacement final : public ISeasonPassMapButtonTokensPlacement {
public:
    static constexpr std::string_view kId = "SeasonPassTokens";
    SeasonPassMapButtonTokensPlacement(std::shared_ptr<ISeasonPassProgression> progression,
                                       std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsArea,
                                       std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                       std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<AccountModule::IAccount> account);
    std::string ID() const override { return std::string(kId); }
    void UpdateLastKnownPoints() override;
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;
    int LastKnownPoints() const { return lastKnownPoints; }

private:
    static Fibers::Coroutine RunOnce(std::shared_ptr<SeasonPassMapButtonTokensPlacement> self);
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::weak_ptr<ISeasonPassSideMapButtonController> currentController;
    std::int32_t lastKnownPoints = 0;
    bool didLogInRecently = false;
    engine::Subscriptions subscriptions;
    std::weak_ptr<SeasonPassMapButtonTokensPlacement> self;
    friend std::shared_ptr<SeasonPassMapButtonTokensPlacement> MakeTokensPlacement(
        std::shared_ptr<ISeasonPassProgression>, std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler>,
        std::shared_ptr<ISeasonPassFeatureDataProvider>, std::shared_ptr<ISeasonPassActivation>, std::shared_ptr<AccountModule::IAccount>);
};

// The placement with the hold on itself its runs need.
std::shared_ptr<SeasonPassMapButtonTokensPlacement> MakeTokensPlacement(
    std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsArea,
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<AccountModule::IAccount> account);

struct SeasonPassForSideMapButtonServices {
    std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> providerRegistry;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
    std::shared_ptr<IProgressionRequirements> requirements;
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsAreaLifecycleHandler;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassTutorialStatusQuerier> tutorialStatusQuerier;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<AccountModule::IAccount> account;
};

struct SeasonPassForSideMapButtonSystem {
    std::shared_ptr<ISeasonPassMapButtonTokensPlacement> TokensPlacement;
    std::shared_ptr<SideMapButtonControllerProvider> ControllerProvider;
};

// The visibility condition, the provider (registered with the side buttons), the tokens placement
// (registered under "SeasonPassTokens"). std::invalid_argument naming the first service missing.
SeasonPassForSideMapButtonSystem BuildSeasonPassForSideMapButton(const SeasonPassForSideMapButtonServices& services);

void RegisterSeasonPassSideMapButtonComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
