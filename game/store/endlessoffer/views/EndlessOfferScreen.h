// The endless offer's screen as the game shows it: the view controller that shows the
// "EndlessOffer/EndlessOfferView" template, fills its row and keeps its timer until it is
// dismissed; the factory the offer's flow asks for it; the chest setup asset; and the game's
// presentation of a claimed tier (quick rewards one after another, or one chest).
#pragma once

#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"
#include "game/store/endlessoffer/screen/EndlessOfferWidgetController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {
class IInventoryDisplayHelper;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
}

namespace VantrelModules::EndlessOffer {

class EndlessOfferView;

inline constexpr std::string_view kViewTemplate = "EndlessOffer/EndlessOfferView";
// The chest setup's asset under the data folder.
inline constexpr std::string_view kChestSetupAsset = "EndlessOffer/EndlessOfferChestSetup.json";

// The "EndlessOfferChestSetup" resource from its JSON text: {"entries": [{"tier", "assetName",
// "skinName"}]}. std::runtime_error for a text that is not that.
EndlessOfferChestSetup ParseChestSetup(const std::string& json);
// The shipped setup; an empty one (every chest tier then a content error) when the asset is missing.
EndlessOfferChestSetup LoadChestSetup(const std::string& dataPath);

// How a claimed tier's rewards are presented; the purchase has already put them in the inventory.
// Port: filled by game/boot/economy/EndlessOfferAdapters.h (over the reward flows manager);
// stand-in: tests/game/store/endlessoffer/views/EndlessOfferViewsTests.cpp.
class IEndlessOfferRewardPresenter {
public:
    virtual ~IEndlessOfferRewardPresenter() = default;
    // One item flying from `from` to its counter, tagged "EndlessOffer".
    [[nodiscard]] virtual Fibers::Coroutine Quick(economy::ItemAmount item, engine::Vector3 from) = 0;
    // All items in one chest of `tier`, titled `title` with `text`, not tap-to-open.
    [[nodiscard]] virtual Fibers::Coroutine Chest(std::vector<economy::ItemAmount> items, std::string title, std::string text, std::int32_t tier) = 0;
};

// Fewer than 4 items fly one by one, each from its slot, 0.4 s of real time apart; 4 or more come
// as one "Endless Treasure" chest of the tier's chest number, capped at the highest gift tier.
class EndlessOfferRewardFlow final : public IEndlessOfferRewardFlow {
public:
    static constexpr float kQuickRewardGap = 0.4f;
    static constexpr std::int32_t kHighestGiftTier = 4;
    explicit EndlessOfferRewardFlow(std::shared_ptr<IEndlessOfferRewardPresenter> presenter);
    Fibers::Coroutine Run(std::vector<engine::Vector3> positions, EndlessOfferTierData tier) override;

private:
    static Fibers::Coroutine Present(std::shared_ptr<IEndlessOfferRewardPresenter> presenter, std::vector<engine::Vector3> positions,
                                     EndlessOfferTierData tier);
    std::shared_ptr<IEndlessOfferRewardPresenter> presenter;
};

// What the screens take from the game.
struct EndlessOfferScreenServices {
    // Shows the view when the flow gives no presenter.
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
    std::shared_ptr<IEndlessOfferRewardFlow> rewardFlow;
    std::shared_ptr<IEndlessOfferInput> input;
    EndlessOfferChestSetup chestSetup;
    // Makes the view; the "EndlessOffer/EndlessOfferView" template when unset.
    std::function<EndlessOfferView*()> createView;
};

// Lifetime: made for one showing; the view is destroyed when it closes.
class EndlessOfferViewController final : public IEndlessOfferViewController {
public:
    EndlessOfferViewController(std::shared_ptr<IEndlessOffer> offer, EndlessOfferWidgetController::Parts parts,
                               std::shared_ptr<EndlessOfferScreenServices> services);
    Fibers::Coroutine ShowView(std::shared_ptr<placements::IViewPresentation> presenter) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<IEndlessOffer> offer, EndlessOfferWidgetController::Parts parts,
                                  std::shared_ptr<EndlessOfferScreenServices> services, std::shared_ptr<placements::IViewPresentation> presenter);
    std::shared_ptr<IEndlessOffer> offer;
    EndlessOfferWidgetController::Parts parts;
    std::shared_ptr<EndlessOfferScreenServices> services;
};

// The flow's factory of view controllers, over the offer's system once it is built (held weakly:
// the system owns the flow that owns this factory).
class EndlessOfferScreens final : public IEndlessOfferViewControllerFactory {
public:
    explicit EndlessOfferScreens(std::shared_ptr<EndlessOfferScreenServices> services);
    void SetSystem(const std::shared_ptr<EndlessOfferSystem>& built) { system = built; }
    // None before the system is set or once it is gone.
    std::shared_ptr<IEndlessOfferViewController> Create(std::shared_ptr<IEndlessOffer> offer) override;

private:
    std::shared_ptr<EndlessOfferScreenServices> services;
    std::weak_ptr<EndlessOfferSystem> system;
};

}  // namespace VantrelModules::EndlessOffer
