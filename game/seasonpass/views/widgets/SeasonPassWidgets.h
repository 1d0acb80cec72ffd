// The season's small visuals that are not screens of their own: the chest of a stage's reward,
// the spotlight of a featured reward, whether a reward list gets a tooltip, the map button's
// countdown, the points a level is worth on the board, and the quit dialog's points at stake.
// None of them keeps season state: a controller or the composition configures them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/views/assets/SeasonPassAssetData.h"
#include "runtime/util/time/DateTime.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UIElement;
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::SeasonPass {

// On each chest object of a chest view: the chest name the setup's asset names refer to.
class SeasonPassChestNameToObjectMap final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassChestNameToObjectMap";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    const std::string& ChestName() const { return chestName; }
    engine::GameObject* ChestObject() const { return gameObject(); }
    std::string chestName;
};

// The game's poses of a chest.
class SeasonPassChestViewExtension {
public:
    virtual ~SeasonPassChestViewExtension() = default;
    virtual void PlayReadyAnimation(effects::SkeletonAnimation& skeletonAnimation, bool loop) = 0;
    virtual void PlayStillClosedAnimation(effects::SkeletonAnimation& skeletonAnimation, bool loop) = 0;
    virtual void OpenChest(effects::SkeletonAnimation& skeletonAnimation) = 0;
};

class SeasonPassChestView final : public widgets::ExtensibleVisual<SeasonPassChestViewExtension> {
public:
    using IExtension = SeasonPassChestViewExtension;
    static constexpr std::string_view ClassName = "SeasonPassChestView";
    static constexpr const char* kMissingTierPrefix = "Cannot find chest entry for tier: ";
    static constexpr const char* kMissingTierSuffix = " in ModulesAssets/SeasonPass/Resources/SeasonPassChestSetup.";

    // The chest of that tier, the last entry of the tier winning. A tier without an entry (or
    // with an empty asset name) is logged and leaves the chests as they were; an asset name no
    // chest object carries hides them all and keeps the last skeleton.
    void ToggleChestTier(const std::vector<SeasonPassChestData>& chests, int chestTier, bool canClaim);
    void PlayReadyAnimation();
    void PlayStillClosedAnimation();
    void OpenChest();
    effects::SkeletonAnimation* SkeletonAnimation() const { return skeletonAnimation.Get(); }

    // Filled from the chest objects below the view on first use when left empty.
    std::vector<engine::Ref<SeasonPassChestNameToObjectMap>> chestNameToObjectMap;

private:
    void CollectChests();
    engine::Ref<effects::SkeletonAnimation> skeletonAnimation;
};

class ISeasonPassSpotlight {
public:
    virtual ~ISeasonPassSpotlight() = default;
    // `badgeAppearance` may be null: the colour and font stay.
    virtual void UpdateSpotlightVisuals(bool isLocked, const ISeasonPassStageBadgeAppearance* badgeAppearance, int stageNumber,
                                        engine::Vector2 size) = 0;
    virtual engine::GameObject* ModelPresenter() = 0;
};

class SeasonPassSpotlight final : public engine::Behaviour, public ISeasonPassSpotlight {
public:
    static constexpr std::string_view ClassName = "SeasonPassSpotlight";
    void UpdateSpotlightVisuals(bool isLocked, const ISeasonPassStageBadgeAppearance* badgeAppearance, int stageNumber,
                                engine::Vector2 size) override;
    engine::GameObject* ModelPresenter() override { return modelPresenter.Get(); }

    // Found by the child names "ModelPresenter", "LockIcon", "StageColor" and "StageText" when unset.
    engine::Ref<engine::GameObject> modelPresenter;
    engine::Ref<OmbrelUI::UIElement> modelPresenterUiElement;
    engine::Ref<engine::GameObject> spotlightLockIcon;
    engine::Ref<OmbrelUI::UISprite> spotlightStageColor;
    engine::Ref<OmbrelUI::UILabel> spotlightStageText;

protected:
    void Awake() override;
};

class ISeasonPassTooltipUtility {
public:
    virtual ~ISeasonPassTooltipUtility() = default;
    virtual bool HasTooltip(const std::vector<SeasonPassItemRewardData>& categoryRewards) = 0;
    virtual std::string GetTooltipCategory(const std::vector<SeasonPassItemRewardData>& categoryRewards) = 0;
};

class SeasonPassTooltipUtility final : public ISeasonPassTooltipUtility {
public:
    static constexpr const char* OTHER_KEY = "Other";
    explicit SeasonPassTooltipUtility(std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry) : registry(std::move(registry)) {}
    // More than one reward, or one special reward with a prize name.
    bool HasTooltip(const std::vector<SeasonPassItemRewardData>& categoryRewards) override;
    // "Other" for several rewards; else the registry's category of a special reward; else "".
    std::string GetTooltipCategory(const std::vector<SeasonPassItemRewardData>& categoryRewards) override;

private:
    bool HasSpecialReward(const std::vector<SeasonPassItemRewardData>& categoryRewards);
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry;
};

// The countdown of the season's map button. Its loop runs on its own fiber and ends with the
// button: Reset, a new end time or the button's destruction.
class SeasonPassMapButton final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassMapButton";
    static constexpr const char* kEnded = "Ended";
    // With false nothing changes.
    void UpdateVisibility(bool isActive, runtime::util::DateTime time);
    void Reset();
    void InitializeTimer();
    void UpdateTimerLabel();

    // Found by the child name "TimerText" when unset.
    engine::Ref<OmbrelUI::UILabel> timerText;

protected:
    void Awake() override;
    void OnDestroy() override { Reset(); }

private:
    static Fibers::Coroutine TimerLoop(engine::Ref<SeasonPassMapButton> self);
    Fibers::Fiber timer{Fibers::FiberBucket::Update};
    runtime::util::DateTime endsAtTime;
};

class SeasonPassGameBoardWidgetExtension {
public:
    virtual ~SeasonPassGameBoardWidgetExtension() = default;
    virtual void AnimateDoubleTokensTag(OmbrelUI::UILabel* label, int startAmount, int endAmount, engine::GameObject* icon) = 0;
};

// The points the level's next attempt is worth, on the level board.
class SeasonPassGameBoardWidget final : public widgets::ExtensibleVisual<SeasonPassGameBoardWidgetExtension> {
public:
    using IExtension = SeasonPassGameBoardWidgetExtension;
    static constexpr std::string_view ClassName = "SeasonPassGameBoardWidget";
    // The controller and the multiplier are kept; the level is copied.
    void InjectDependencies(std::shared_ptr<ISeasonPassPlayLevelController> controller, const levels::LevelProxy& level,
                            std::shared_ptr<ISeasonPassTokensMultiplier> multiplier);
    // Shows the pivot only for a level worth points, and then its points; nothing before InjectDependencies.
    void UpdateSeasonPassWidgets();
    void ToggleBoardSettled(bool value) { boardSettled = value; }
    bool BoardSettled() const { return boardSettled; }
    int PointsBeforeMultiplier() const { return seasonPassPointsToBeGainedBeforeMultiplier; }

    // Found by the child names "PointsLabel", "Pivot" and "TokenIcon" when unset.
    engine::Ref<OmbrelUI::UILabel> seasonPassPointsLabel;
    engine::Ref<engine::GameObject> seasonPassPivot;
    engine::Ref<engine::GameObject> seasonPassTokenIcon;

protected:
    void Awake() override;
    void OnDestroy() override { fiber.Terminate(); }

private:
    std::shared_ptr<ISeasonPassPlayLevelController> playLevelController;
    std::optional<levels::LevelProxy> levelProxy;
    std::shared_ptr<ISeasonPassTokensMultiplier> tokensMultiplier;
    int seasonPassPointsToBeGainedBeforeMultiplier = 0;
    bool boardSettled = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

class ISeasonPassQuitConsequencesDisplay : public PlayLevel::IQuitConsequencesDisplay {
public:
    virtual void Initialize(ISeasonPassPlayLevelController& controller, ISeasonPassTokensMultiplier& multiplier) = 0;
};

class SeasonPassQuitConsequencesDisplayExtension {
public:
    virtual ~SeasonPassQuitConsequencesDisplayExtension() = default;
    // The display outlives the coroutine.
    virtual Fibers::Coroutine Show() = 0;
};

class SeasonPassQuitConsequencesDisplay final : public widgets::ExtensibleVisual<SeasonPassQuitConsequencesDisplayExtension>,
                                                public ISeasonPassQuitConsequencesDisplay {
public:
    using IExtension = SeasonPassQuitConsequencesDisplayExtension;
    static constexpr std::string_view ClassName = "SeasonPassQuitConsequencesDisplay";
    // Both previews times the multiplier.
    void Initialize(ISeasonPassPlayLevelController& controller, ISeasonPassTokensMultiplier& multiplier) override;
    OmbrelUI::UIElement* UIElement() override;
    Fibers::Coroutine Show() override;
    Fibers::Coroutine Hide(bool willKeepPlaying) override;

    // Found by the child names "FromAmount" and "ToAmount" when unset.
    engine::Ref<OmbrelUI::UILabel> fromAmountLabel;
    engine::Ref<OmbrelUI::UILabel> toAmountLabel;

protected:
    void Awake() override;
};

void RegisterSeasonPassWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
