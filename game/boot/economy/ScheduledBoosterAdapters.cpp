/*
 * Connects the scheduled boosters to the boot. BuildScheduledBoosters assembles the system and
 * registers it in the manager repository; the start view's and the level's questions fetch it from
 * there through Boosters() on each call, and answer false or an empty list until it is found. The
 * coin flights are coroutines that obtain the currency overlay, start the coins, wait for them and
 * then release the overlay.
 */
#include "game/boot/economy/ScheduledBoosterAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/economy/ShopScreenAdapters.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/scheduled/ScheduledBoosterProviders.h"
#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/views/UIView.h"

namespace Fablewick::Economy {

namespace {

constexpr int kFlyingCoins = 5;
constexpr float kFlightSeconds = 0.5f;

// The Ref is a by-value parameter, so it lives in the coroutine frame and can be resolved again
// after the wait. The direction picks both the flight and its wait: UseCoins with
// WaitForAnimationToComplete, or GiveCoins with the wait that also takes the view.
Fibers::Coroutine FlyCoins(engine::Ref<OmbrelUI::UIView> view, engine::Vector3 position, bool back) {
    OmbrelUI::UIView* shown = view.Get();
    if (!shown) co_return;
    auto overlay = std::make_shared<leveldialogs::HeldCurrencyOverlay>();
    overlay->Obtain(*shown);
    widgets::CurrencyOverlay* currency = overlay->Get();
    widgets::CoinsAnimator* animator = currency ? currency->coinAnimator.Get() : nullptr;
    // Without an overlay or an animator the flight is skipped, but control still reaches the
    // release below.
    if (animator) {
        if (back) {
            animator->GiveCoins(position, kFlyingCoins, kFlightSeconds);
            Fibers::Coroutine wait = animator->WaitForCoinsAndChangeLayerIfNeeded(shown);
            co_yield std::move(wait);
        } else {
            animator->UseCoins(position, kFlyingCoins, kFlightSeconds);
            Fibers::Coroutine wait = animator->WaitForAnimationToComplete();
            co_yield std::move(wait);
        }
    }
    // The routine may have been suspended since shown was read, so the view is resolved afresh
    // here and shown is not used again.
    if (OmbrelUI::UIView* still = view.Get()) overlay->Release(*still);
}

// Null stands both for no registered system and for a system without a collection, so callers need
// one check.
std::shared_ptr<SB::ScheduledBoosterCollection> Boosters() {
    const auto system = VantrelModules::Foundation::ManagerRepository::TryGet<SB::IScheduledBoosterSystem>();
    return system ? system->ScheduledBoosters() : nullptr;
}

}  // namespace

Fibers::Coroutine ScheduledBoosterViewProvider::AnimateCoins(OmbrelUI::UIView* view, engine::Vector3 buttonPosition) {
    return FlyCoins(engine::Ref<OmbrelUI::UIView>(view), buttonPosition, false);
}

Fibers::Coroutine ScheduledBoosterViewProvider::AnimateCoinsBack(OmbrelUI::UIView* view, engine::Vector3 buttonPosition) {
    return FlyCoins(engine::Ref<OmbrelUI::UIView>(view), buttonPosition, true);
}

// Ends after a single yield once the shop has been asked for; it does not wait for the shop to
// close.
Fibers::Coroutine ScheduledBoosterViewProvider::ShowShopView() {
    if (screens_) screens_->ShowShopView(0);
    co_yield nullptr;
}

bool StartViewScheduledBoosters::HasBoosterForLocation(VantrelModules::PuzzleCore::LevelPlaying::ScheduledBoosterLocation location,
                                                       const levels::LevelProxy& level) const {
    const auto boosters = Boosters();
    if (!boosters) return false;
    // An invalid proxy does not end the question: the collection is asked with a null level. The
    // local shared pointer keeps the asset alive while its raw pointer is in use.
    const std::shared_ptr<levels::LevelCollectionEntry> asset = level.IsValid() ? level.LevelAsset() : nullptr;
    // The two location enums are matched by numeric value, so their members must stay in step.
    return boosters->HasBoosterForLocation(static_cast<SB::ScheduledBoosterLocation>(location), asset.get());
}

// The location is checked first, then the booster is fetched and used, and its templates are
// returned only if that use succeeded. A booster without a definition is used all the same and
// gives an empty list, so an empty list does not prove that nothing was used.
std::vector<std::string> UseScheduledBooster(gameview::ScheduledBoosterLocation location, const board::ILevelProxy& level,
                                             const std::string& sessionId, const std::string& context) {
    const auto boosters = Boosters();
    const auto place = static_cast<SB::ScheduledBoosterLocation>(location);
    if (!boosters || !boosters->HasBoosterForLocation(place, level.LevelAsset())) return {};
    const auto booster = boosters->GetBoosterForLocation(place);
    if (!boosters->UseScheduledBoosterIfPossible(booster, sessionId, context)) return {};
    return booster->Definition() ? booster->Definition()->listOfBoosterLogic : std::vector<std::string>{};
}

ScheduledBoosterBuild BuildScheduledBoosters(SB::ScheduledBoosterServices services, std::shared_ptr<economy::IInventoryManager> inventory,
                                             std::shared_ptr<StoreScreens> screens,
                                             VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents* playFlowEvents) {
    ScheduledBoosterBuild build;
    const auto manager = std::dynamic_pointer_cast<VantrelModules::Inventory::InventoryManager>(inventory);
    // Also returns early without the feature manager or the analytics. Both pointers in the build
    // are then null and nothing has been registered.
    if (!manager || !services.featureManager || !services.analytics) return build;
    // These three replace whatever providers the caller put in services, and must be set before
    // services is moved into the builder.
    services.provider = std::make_shared<SB::ScheduledBoosterProvider>();
    services.inventoryProvider = std::make_shared<SB::ScheduledBoosterInventoryProvider>(manager);
    services.viewProvider = std::make_shared<ScheduledBoosterViewProvider>(std::move(screens));
    build.system = SB::ScheduledBoosterSystemBuilder::Build(std::move(services));
    // The key is the interface type, the same one Boosters() looks up.
    VantrelModules::Foundation::ManagerRepository::Register(std::static_pointer_cast<SB::IScheduledBoosterSystem>(build.system),
                                                            core::reflection::TypeOf<SB::IScheduledBoosterSystem>());
    // The watch is handed to the caller in the build and not registered; it stays null without
    // play-flow events.
    if (playFlowEvents) build.flowWatch = std::make_shared<SB::ScheduledBoosterFlowWatch>(*playFlowEvents, build.system->ScheduledBoosters());
    // This lookup is made once, so the start view's services must already be in the repository for
    // the port to be filled.
    if (auto startView = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::PuzzleCore::LevelPlaying::LevelStartViewServices>())
        startView->scheduledBoosters = std::make_shared<StartViewScheduledBoosters>();
    return build;
}

}  // namespace Fablewick::Economy
