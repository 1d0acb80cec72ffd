// What the headless plays through the real play flow share around the continue offer: the extra
// moves played as their booster logic plays them, and the offer's services over the test's shop,
// coins, consequences and ads, shown by the fixture's view manager.
#pragma once

#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "tests/game/flow/continues/ContinueFakes.h"

#include <memory>
#include <string>
#include <vector>

namespace continues_test {

// The extra moves as their booster logic plays them (0.6 s, 10 balls, Playing); other boosters
// are only logged.
class ExtraMovesResolver final : public gameview::IGameViewBoosterResolver {
public:
    explicit ExtraMovesResolver(std::vector<std::string>* log) : log(log) {}
    Fibers::Coroutine ResolveBooster(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView*) override {
        log->push_back("Resolve " + item);
        if (item != "BoosterExtraMoves") co_return;
        co_yield Fibers::Wait(0.6f);
        session.BallQueue()->ModifyBallsLeft(10, false);
        if (session.SessionState != board::LevelSessionState::Playing) session.SetState(board::LevelSessionState::Playing);
    }
    Fibers::Coroutine ResolveBoosterTemplate(std::string name, board::LevelSession&, powers::IBoosterGameView*) override {
        log->push_back("ResolveTemplate " + name);
        co_return;
    }
    Fibers::Coroutine ResolveFreeGift(bool, board::LevelSession&, powers::IBoosterGameView*) override { co_return; }
    Fibers::Coroutine ResolveExtraMoves(board::InventoryItem item, board::LevelSession&, powers::IBoosterGameView*, int amount) override {
        log->push_back("ResolveExtraMoves " + item + " " + std::to_string(amount));
        co_return;
    }
    std::vector<std::string>* log;
};

// The parts of the offer a headless play scripts; the rest is the shipped offer.
struct HeadlessOfferParts {
    std::shared_ptr<economy::StandInShop> shop;
    std::shared_ptr<economy::InMemoryInventory> coins;
    std::shared_ptr<ListedProducts> products;
    std::shared_ptr<SpecialContinueQuerier> specialContinueQuerier;
    std::shared_ptr<VantrelModules::PlayLevel::QuitConsequencesController> consequences;
    std::shared_ptr<ScriptedAds> ads;  // the extra-moves claimer, the ads' statistics and the videos' analytics
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
};

inline PlayLevelControllersServices HeadlessControllerServices(const HeadlessOfferParts& parts) {
    PlayLevelControllersServices services;
    services.offer.shopManager = parts.shop;
    services.offer.shopSystemHelper = parts.shop;
    services.offer.inventoryManager = parts.coins;
    services.offer.products = parts.products;
    services.offer.assetModel = std::make_shared<OutOfMovesAssetModel>();
    services.offer.viewPresentation = std::make_shared<VantrelModules::ViewFrameworkForOmbrelUI::OmbrelUIWrapper>(parts.viewManager);
    services.offer.specialContinueQuerier = parts.specialContinueQuerier;
    services.offer.quitConsequencesController = parts.consequences;
    services.unusedBoostersQuerier = std::make_shared<UnusedBoostersQuerier>(nullptr);
    services.extraMovesClaimer = parts.ads;
    services.adsDataGatherer = parts.ads;
    services.rewardedVideoAnalytics = parts.ads;
    return services;
}

}  // namespace continues_test
