// The hunt's views and the parts of its map: the information view (the chest's content and the
// time left; also the start view), the overlay of the hunt's map (time left, exit, back key, the
// lives), the chest to claim of the module's default reward flow, the ended view, the dots, and
// the side button of the main map. Views, dots and the button find the hunt anew on every use.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/dots/MapViewButtonUtility.h"
#include "game/mapevents/base/views/EventMapViews.h"
#include "game/mapevents/treasurehunt/TreasureHuntPorts.h"
#include "game/screens/rewards/ChestReveal.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class InstantiatorBase;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntManager;

// None without a feature manager in the manager repository or without the hunt in it.
std::shared_ptr<TreasureHuntManager> FindTreasureHunt();

class TreasureHuntEndedView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "TreasureHuntEndedView";
    static constexpr std::string_view TemplatePath = "TreasureHunt/TreasureHuntEndedView";
    TreasureHuntEndedView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void DimissClicked() { Close(std::any(0)); }
};

class IRewardInfoExtension {
public:
    virtual ~IRewardInfoExtension() = default;
    virtual void InitializeRewardVisuals(const std::vector<game::ItemAmount>& rewards) = 0;
};

// "Dismiss" closes with 0; "Continue" closes on the hunt's map and opens it from elsewhere.
class TreasureHuntRewardInfoView : public widgets::ExtensibleView<IRewardInfoExtension> {
public:
    static constexpr std::string_view ClassName = "TreasureHuntRewardInfoView";
    static constexpr std::string_view TemplatePath = "TreasureHunt/TreasureHuntRewardInfoView";
    TreasureHuntRewardInfoView();

    // Found by name when unset: "TimeLeft".
    engine::Ref<OmbrelUI::UILabel> timeLeftLabel;
    float lastUpdated = -1.0f;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void Dismiss() { Close(std::any(0)); }
    void Continue();

protected:
    void Update() override;
};

class IRewardViewExtension {
public:
    virtual ~IRewardViewExtension() = default;
    virtual void Initialize(const std::vector<game::ItemAmount>& rewards) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateClaim() = 0;
};

// "Claim" runs once: input off, the disabled button shown, the extension's opening, close with 1.
class TreasureHuntRewardView : public widgets::ExtensibleView<IRewardViewExtension> {
public:
    static constexpr std::string_view ClassName = "TreasureHuntRewardView";
    static constexpr std::string_view TemplatePath = "TreasureHunt/TreasureHuntRewardView";
    TreasureHuntRewardView();

    // Found by name when unset: "ClaimButton", "ClaimButtonDisabled".
    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<engine::GameObject> ClaimButtonDisabled;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillDisappear() override;
    void Claim();
    bool Claimed() const { return claim.Claimed(); }
    int ClaimRuns() const { return claim.Runs(); }

protected:
    void Update() override;

private:
    rewards::ChestClaim claim;
};

// The overlay of the hunt's map: an event map's overlay showing the hunt's time left.
class TreasureHuntMapButtonView : public MapEvents::EventMapOverlayView {
public:
    static constexpr std::string_view ClassName = "TreasureHuntMapButtonView";
    static constexpr std::string_view TemplatePath = "TreasureHunt/TreasureHuntMapButtonView";

protected:
    std::optional<std::string> TimeLeftText() override;
};

// A dot of the hunt's map, over the hunt's progress.
class TreasureHuntMapDot : public MapEvents::EventMapDot {
public:
    // The hunt's database; none without a hunt.
    std::shared_ptr<levels::LevelDatabase> LevelContext() const override;
    levels::LevelProxy LevelProxy() const;

protected:
    int FarthestCompletedLevel() const override;
};

// Children "Number" (a label), "Enabled", "Disabled", "Completed".
class TreasureHuntLevelDot final : public TreasureHuntMapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "TreasureHuntLevelDot";
    TreasureHuntLevelDot();
    engine::Ref<OmbrelUI::UILabel> lvlNumber;
    engine::Ref<engine::GameObject> enabledRoot, disabledRoot, completedRoot;
    void UpdateUI(bool isGameRunning) override;
    void LevelDotClicked();

protected:
    void Awake() override;
};

// The chest at the end of the path: a tap shows the information view.
class TreasureHuntChestDot final : public TreasureHuntMapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "TreasureHuntChestDot";
    TreasureHuntChestDot();
    void Clicked();

protected:
    void Awake() override;
};

// The main map's side button, on the left: shown while the hunt runs with time left and its
// chest unclaimed, the time left once a second; a tap with time left opens the hunt's map.
class TreasureHuntMapButton final : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "TreasureHuntMapButton";
    static constexpr std::string_view TemplatePath = "TreasureHunt/TreasureHuntMapButton";
    engine::Ref<OmbrelUI::UILabel> timerLabel;
    void UpdateOncePerSecond() override;
    SideMapButtons::AreaSide Side() const override { return SideMapButtons::AreaSide::Left; }
    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    std::any Data() const override { return {}; }
    void ButtonClicked();

protected:
    void Awake() override;

private:
    engine::Subscription clicked_;
};

class TreasureHuntMapButtonProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

// The views of the hunt shown through the run's view manager.
class ViewManagerTreasureHuntViews final : public ITreasureHuntViews {
public:
    Fibers::Coroutine ShowRewardInfoView() override;
    Fibers::Coroutine ShowEndedView() override;
    void ShowMapButtonView(std::function<void()> exitClicked) override;
    void CloseMapButtonView() override;

private:
    engine::Ref<TreasureHuntMapButtonView> buttonView_;
    engine::Subscription exit_;
};

// The module's own reward flow, which this game does not use: grants through the inventory with
// the hunt's tag, then shows the chest to claim.
class TreasureHuntDefaultRewardFlow final : public IRewardFlow {
public:
    using Grant = std::function<void(std::vector<game::ItemAmount>, std::string)>;
    explicit TreasureHuntDefaultRewardFlow(Grant grant) : grant_(std::move(grant)) {}
    Fibers::Coroutine Run(std::vector<game::ItemAmount> rewards) override;

private:
    Grant grant_;
};

void RegisterTreasureHuntViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
