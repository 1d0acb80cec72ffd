// The stand-ins a headless play through the play flow runs over: the scripted cannon, the booster
// framework, the start view's boosters, the lives, the ads, the store's products and the device's
// flags, as the `level` and `map` commands compose them, and a tap on a view's button.
#pragma once

#include "apps/Commands.h"
#include "apps/BoosterPlay.h"
#include "apps/TurnLines.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/board/turn/TurnLogic.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/continues/UnusedBoostersQuerier.h"
#include "game/flow/core/ControllerFactory.h"
#include "game/flow/core/NormalLivesChecker.h"
#include "game/flow/core/PlayFlowFactory.h"
#include "game/flow/core/SessionIdSource.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "game/flow/level/RunnerSessionId.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/flow/start/StartViewServices.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/progression/quit/QuitConsequencesController.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "runtime/util/random/SeededRandom.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apps::play_stand_ins {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

// The cannon of a headless play: fires the aims it is given.
class ScriptCannon final : public board::ISessionCannon {
public:
    board::NestedEnabler& InputEnabled() override { return input_; }
    void Initialize(board::GameBoard&, std::function<bool(const board::CannonShot&)>) override {}
    void ClearAimingState() override { extraAims_.clear(); }
    void AddAim(float degrees) override { extraAims_.push_back(degrees); }
    void Fire(engine::Vector2 origin, float angleDegrees) {
        board::CannonShot shot;
        for (std::size_t i = 0; i <= extraAims_.size(); ++i) {
            const float radians = (angleDegrees + (i == 0 ? 0.0f : extraAims_[i - 1])) * 0.017453292f;
            shot.aims.push_back(board::CannonAim{origin, engine::Vector2(std::cos(radians), std::sin(radians))});
        }
        shoot_(shot);
    }

private:
    board::NestedEnabler input_;
    std::vector<float> extraAims_;
};

// Boosters as the booster framework plays them.
class FrameworkBoosters final : public gameview::IGameViewBoosterResolver {
public:
    FrameworkBoosters() { powers::RegisterBoosterTemplates(catalog_); }
    Fibers::Coroutine ResolveBooster(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view) override {
        return powers::BoosterLogic::ResolveBooster(std::move(item), session, view, Environment());
    }
    Fibers::Coroutine ResolveBoosterTemplate(std::string name, board::LevelSession& session, powers::IBoosterGameView* view) override {
        return powers::BoosterLogic::ResolveBoosterTemplate(std::move(name), session, view, Environment());
    }
    Fibers::Coroutine ResolveFreeGift(bool, board::LevelSession&, powers::IBoosterGameView*) override { co_return; }
    Fibers::Coroutine ResolveExtraMoves(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view,
                                        int amount) override {
        return powers::BoosterLogic::ResolveExtraMoves(std::move(item), session, view, Environment(), amount);
    }

private:
    // Nothing is given back in a headless play: it has no inventory of boosters to return to.
    class NoRefund final : public powers::IBoosterRefund {
    public:
        void GiveBack(const board::InventoryItem&, const std::string&) override {}
    };
    powers::BoosterEnvironment Environment() { return {&catalog_, &refund_}; }
    powers::BoosterCatalog catalog_;
    NoRefund refund_;
};

// The start view's boosters: the three unlocked from the first level, the chosen ones owned once.
class OwnedBoosters final : public IStartViewBoosters, public IUnlimitedBoosterTime, public IScheduledBoosters {
public:
    explicit OwnedBoosters(const std::vector<std::string>& chosen) {
        for (const std::string& id : chosen) owned_[id] = 1;
    }
    bool IsBoosterUnlocked(const std::string&) const override { return true; }
    bool IsBoosterUnlockedAtLevelIndex(const std::string&, int) const override { return false; }
    int GetNumberOfBoosters(const std::string& id) const override {
        const auto found = owned_.find(id);
        return found == owned_.end() ? 0 : found->second;
    }
    std::optional<StartBoosterMetaData> GetBoosterMetaData(const std::string& id) const override {
        return StartBoosterMetaData{id, 0, "Shop" + id, id + "Icon"};
    }
    bool HasUnlimitedTime(const std::string&) const override { return false; }
    bool HasBoosterForLocation(ScheduledBoosterLocation, const levels::LevelProxy&) const override { return false; }

private:
    std::map<std::string, int> owned_;
};

class NoStartAnalytics final : public IStartViewAnalytics {
public:
    void PushSubContext(std::string_view) override {}
};

// No booster is bought on the spot: the taps only choose boosters owned.
class NoPurchases final : public IStartViewDialogs {
public:
    void ShowBoosterLocked(std::string) override {}
    Fibers::Coroutine ShowBuyShopItem(std::string, bool, Fibers::EnumeratorResult<BuyShopItemResult> result) override {
        result.Set(BuyShopItemResult::FailedToBuy);
        co_return;
    }
};

// The lives: a count, charged one a failed attempt; each charge is printed.
class CountedLives final : public ILivesManager {
public:
    CountedLives(int lives, bool json) : lives(lives), json_(json) {}
    bool IsOutOfLives() const override { return lives < 1; }
    bool HasUnlimitedLives() const override { return false; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    void UseLifeIfNotUnlimited(const std::string& tag) override {
        --lives;
        if (json_)
            std::printf("{\"lifeCharged\":%s,\"lives\":%d}\n", JsonString(tag).c_str(), lives);
        else
            std::printf("life charged%s%s  lives %d\n", tag.empty() ? "" : "  tag ", tag.c_str(), lives);
    }
    int lives;

private:
    bool json_;
};

class MidTier final : public IDeviceTier {
public:
    int GetDeviceTier() const override { return 2; }
};

class CountingHold final : public IRequestHold {
public:
    void Hold() override { ++holders_; }
    void Release() override {
        if (holders_ > 0) --holders_;
    }

private:
    int holders_ = 0;
};

// The ads: a video is always ready and gives 5 moves.
class ReadyAds final : public IExtraMovesClaimer, public IAdsDataGatherer, public IRewardedVideoAnalytics {
public:
    bool Enabled() const override { return true; }
    int GetRewardedMoves() const override { return 5; }
    bool IsAvailableForContext(board::LevelSession&) override { return true; }
    bool CanClaim() const override { return true; }
    bool IsInCooldown() const override { return false; }
    bool IsRequesting() const override { return false; }
    std::string GetTimeLeft() const override { return "00:00 [NW]"; }
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<RewardContinueClaimResult> result) override {
        result.Set({5, true});
        co_return;
    }
    AdsLevelData& LevelData() override { return levelData_; }
    void LogVideoPlacementDisplayed(const RewardedVideoParameters&) override {}

private:
    AdsLevelData levelData_;
};

class NoProducts final : public IProducts {
public:
    std::shared_ptr<const InAppProduct> GetProductFromIdentifier(const std::string&) const override { return nullptr; }
};

class MemoryFlags final : public IDeviceFlags {
public:
    bool GetBool(const std::string& name, bool fallback) const override {
        const auto found = values_.find(name);
        return found == values_.end() ? fallback : found->second;
    }
    void SetBool(const std::string& name, bool value) override { values_[name] = value; }

private:
    std::map<std::string, bool> values_;
};

class DefaultSpecialContinue final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<SpecialContinueOfferConfig> {
public:
    std::shared_ptr<SpecialContinueOfferConfig> Get() override { return section_; }

private:
    std::shared_ptr<SpecialContinueOfferConfig> section_ = std::make_shared<SpecialContinueOfferConfig>();
};

class OneFrameTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { co_yield nullptr; }
    Fibers::Coroutine TransitionIn() override { co_yield nullptr; }
    void FullyOut() override {}
};

// Taps the button at `path` under `root`; false when there is none.
inline bool Click(engine::Component& root, const std::string& path) {
    engine::Transform* found = root.transform()->Find(path);
    auto* button = found ? found->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
    if (!button) return false;
    button->OnClick();
    return true;
}

}  // namespace apps::play_stand_ins
