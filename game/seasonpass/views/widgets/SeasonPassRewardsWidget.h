// Season rewards shown outside the main view's stage columns: the rewards widget's rows (coins and
// unlimited lives together first, other items three to a row), a special reward's model in a
// presenter object, and the spotlight's choice of the reward to feature.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/views/assets/SeasonPassAssetData.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::SeasonPass {

class ISeasonPassSpecialRewardViewController {
public:
    virtual ~ISeasonPassSpecialRewardViewController() = default;
    // Nothing for an empty id or no presenter.
    virtual void LoadAndShowSpecialReward(engine::GameObject* presenter, const std::string& rewardId, int retryCount) = 0;
};

class SeasonPassSpecialRewardViewController final : public ISeasonPassSpecialRewardViewController {
public:
    explicit SeasonPassSpecialRewardViewController(std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry) : registry(std::move(registry)) {}
    // The registry always starts its own retries from 0.
    void LoadAndShowSpecialReward(engine::GameObject* presenter, const std::string& rewardId, int retryCount) override;

private:
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry;
};

// One row of a rewards widget.
// Port: filled by the season's main view and screens (the rewards widget's row view).
class ISeasonPassRewardsWidgetRow {
public:
    virtual ~ISeasonPassRewardsWidgetRow() = default;
    virtual void AddInventoryReward(widgets::IInventoryDisplayHelper& displayHelper, const SeasonPassItemRewardData& reward) = 0;
    virtual void AddSpecialItem(ISeasonPassSpecialRewardViewController& controller, const std::string& itemId, const std::string& text) = 0;
    virtual OmbrelUI::UIElement* UIElement() = 0;
};

// A scrolling box of reward rows.
// Port: filled by the season's main view and screens (the rewards widget view).
class ISeasonPassRewardsWidget {
public:
    virtual ~ISeasonPassRewardsWidget() = default;
    // The template every row copies: an object carrying an ISeasonPassRewardsWidgetRow component.
    virtual engine::GameObject* RowTemplate() = 0;
    virtual void Initialize(const std::vector<OmbrelUI::UIElement*>& content) = 0;
};

class ISeasonPassRewardsWidgetScrollListController {
public:
    virtual ~ISeasonPassRewardsWidgetScrollListController() = default;
    virtual void Initialize(ISeasonPassRewardsWidget& widget, const std::vector<SeasonPassItemRewardData>& rewards) = 0;
};

class SeasonPassRewardsWidgetScrollListExtension {
public:
    virtual ~SeasonPassRewardsWidgetScrollListExtension() = default;
    virtual void AddHeader(ISeasonPassRewardsWidget& widget) = 0;
};

// One for every view that shows a rewards widget. Special rewards share the empty item id and so
// fall among the other items.
class SeasonPassRewardsWidgetScrollListController final : public ISeasonPassRewardsWidgetScrollListController {
public:
    static constexpr const char* kCoinId = "Coin";
    static constexpr const char* kUnlimitedLivesId = "UnlimitedLives";
    static constexpr std::size_t kItemsPerRow = 3;

    SeasonPassRewardsWidgetScrollListController(std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController,
                                                std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper,
                                                std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry)
        : specialRewardViewController(std::move(specialRewardViewController)), displayHelper(std::move(displayHelper)), registry(std::move(registry)) {}
    // Builds the rows at once; a row template that makes no row is skipped with an error logged.
    void Initialize(ISeasonPassRewardsWidget& widget, const std::vector<SeasonPassItemRewardData>& rewards) override;

    // The groups the rows are made of: the coins and unlimited lives, and the rest, each merged by
    // item id (the first of an id keeps its place and takes the sum).
    static std::vector<SeasonPassItemRewardData> MergeById(const std::vector<SeasonPassItemRewardData>& rewards, bool coinsAndLives);

private:
    ISeasonPassRewardsWidgetRow* NewRow(ISeasonPassRewardsWidget& widget, std::vector<OmbrelUI::UIElement*>& content);

    std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry;
};

class ISeasonPassRewardsWidgetController {
public:
    virtual ~ISeasonPassRewardsWidgetController() = default;
    virtual void Initialize(const std::vector<SeasonPassItemRewardData>& rewards) = 0;
};

// The widget must outlive the controller (the view that owns both makes it).
class SeasonPassRewardsWidgetController final : public ISeasonPassRewardsWidgetController {
public:
    SeasonPassRewardsWidgetController(ISeasonPassRewardsWidget& widget, std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> listController)
        : widget(widget), listController(std::move(listController)) {}
    void Initialize(const std::vector<SeasonPassItemRewardData>& rewards) override { listController->Initialize(widget, rewards); }

private:
    ISeasonPassRewardsWidget& widget;
    std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> listController;
};

struct SpotlightRewardResult {
    SeasonPassRewardsConfig RewardsConfig;
    SeasonPassItemRewardData Reward;
    int StageNumber = 0;  // the entry's position, from 1
};

class ISeasonPassSpotlightController {
public:
    virtual ~ISeasonPassSpotlightController() = default;
    virtual void UpdateSpotlight(ISeasonPassSpotlight& spotlight) = 0;
};

class SeasonPassSpotlightController final : public ISeasonPassSpotlightController {
public:
    SeasonPassSpotlightController(std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider,
                                  std::shared_ptr<ISeasonPassStageBadgeAppearanceData> badgeAppearances,
                                  std::shared_ptr<ISeasonPassSpotlightSizes> spotlightSizes,
                                  std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController)
        : progression(std::move(progression)), dataProvider(std::move(dataProvider)), badgeAppearances(std::move(badgeAppearances)),
          spotlightSizes(std::move(spotlightSizes)), specialRewardViewController(std::move(specialRewardViewController)) {}
    // The next spotlight reward to collect, else the last one collected; nothing changes without either.
    void UpdateSpotlight(ISeasonPassSpotlight& spotlight) override;
    // The choice alone.
    std::optional<SpotlightRewardResult> ChooseSpotlightReward();

private:
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider;
    std::shared_ptr<ISeasonPassStageBadgeAppearanceData> badgeAppearances;
    std::shared_ptr<ISeasonPassSpotlightSizes> spotlightSizes;
    std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController;
};

}  // namespace VantrelModules::SeasonPass
