// What the shop, buy-item and lives views reach: the inventory, the catalogue and its purchases,
// the sections they read, the rewarded videos, the pack's gift, the account and the tournament's
// lives. Set once by the composition (or a test) before a view loads; a port left none is skipped.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/board/tutorial/GameEventType.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}
namespace VantrelModules::Shop {
struct ShopConfig;
}
namespace VantrelModules::InAppPurchase {
class IProducts;
}
namespace game {
struct LivesConfig;
}
namespace Fablewick::Lives {
class ILivesManager;
}

namespace storeviews {

struct VideoParameters {
    std::string placement;
    std::string rewardType;
    int rewardAmount = 0;
    bool operator==(const VideoParameters&) const = default;
};

// The rewarded videos of a placement and their placement-displayed analytics.
// Port: filled by game/boot/economy/ShopScreenAdapters.h (StoreVideos, over the ads' rewarded-video
// presenter; NoRewardedVideos where no ads are composed). Stand-in: tests/game/store/shop/views/ShopViewsFixture.h (ScriptedVideos).
class IRewardedVideos {
public:
    virtual ~IRewardedVideos() = default;
    virtual void RequestVideo(const std::string& placement) = 0;
    virtual bool IsRequestingVideo(const std::string& placement) const = 0;
    virtual bool CanShowRewardedVideo(const std::string& placement) const = 0;
    virtual bool IsPlacementEnabled(const std::string& placement) const = 0;
    virtual bool IsInCooldown(const std::string& placement) const = 0;
    virtual std::string CooldownTimeLeftText(const std::string& placement) const = 0;
    // Shows a video and calls `completed` once, with whether it was watched to its end.
    [[nodiscard]] virtual Fibers::Coroutine ShowRewardedVideo(VideoParameters parameters, std::function<void(bool completed)> completed) = 0;
    virtual void LogPlacementDisplayed(const VideoParameters& parameters) = 0;
};

// No video is ever ready: the placements are off and a show completes nothing.
class NoRewardedVideos final : public IRewardedVideos {
public:
    void RequestVideo(const std::string&) override {}
    bool IsRequestingVideo(const std::string&) const override { return false; }
    bool CanShowRewardedVideo(const std::string&) const override { return false; }
    bool IsPlacementEnabled(const std::string&) const override { return false; }
    bool IsInCooldown(const std::string&) const override { return false; }
    std::string CooldownTimeLeftText(const std::string&) const override { return {}; }
    Fibers::Coroutine ShowRewardedVideo(VideoParameters, std::function<void(bool)> completed) override;
    void LogPlacementDisplayed(const VideoParameters&) override {}
};

// The account as the out-of-lives view offers its login.
// Port: filled by game/boot/economy/ShopScreenAdapters.h (StoreAccount, over the account facade and
// the authentication screens); stand-in: tests/game/store/shop/views/ShopViewsFixture.h.
class IStoreAccount {
public:
    virtual ~IStoreAccount() = default;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsDetached() const = 0;
    virtual engine::EventView<> LoggedIn() = 0;
    // Runs the login to its end; a successful one raises LoggedIn.
    [[nodiscard]] virtual Fibers::Coroutine Login() = 0;
};

// The tournament's lives.
// Port: filled by game/boot/liveevents/TournamentAdapters.h (StoreTournamentLives, over the ranked
// tournament and its lives' regeneration); stand-in: tests/game/store/shop/views/ShopViewsFixture.h.
class ITournamentLives {
public:
    virtual ~ITournamentLives() = default;
    virtual int Lives() const = 0;
    virtual int MaxLives() const = 0;
    virtual int SecondsUntilNextLife() const = 0;
};

struct StoreViewServices {
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<economy::IShopSystemHelper> shopHelper;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<VantrelModules::Shop::ShopConfig>> shopConfig;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<game::LivesConfig>> livesConfig;
    std::shared_ptr<VantrelModules::InAppPurchase::IProducts> products;
    std::shared_ptr<Fablewick::Lives::ILivesManager> lives;
    std::shared_ptr<IRewardedVideos> videos;
    std::shared_ptr<IStoreAccount> account;
    std::shared_ptr<ITournamentLives> tournament;
    std::shared_ptr<board::GameEventBus> gameEvents;
    // The store's paying-user flag; none: not paying.
    std::function<bool()> isPayingUser;
    std::string appShortVersion;
    // Presents what a bought pack granted (already in the inventory) as a gift and ends when it has
    // gone; none ends at once.
    std::function<Fibers::Coroutine(std::vector<economy::ItemAmount> rewards)> presentPackGift;
    // The purchase-successful sound of the UI set-up.
    std::function<void()> playPurchaseSound;
    // Opens the shop screen with the coins needed, without waiting; none does nothing.
    std::function<void(int coinsNeeded)> openShop;

    static void Set(std::shared_ptr<StoreViewServices> services);
    // The services set, or an empty set (every port none).
    static const StoreViewServices& Current();

    // The lives section's unlimited-lives seconds; 0 without it.
    int UnlimitedLivesSeconds() const;
};

// The translation of a source text; the text itself without a localisation runtime.
std::string Translated(const std::string& sourceText);

// Calls `handler` on each tap of the button at `path` below `root`; none without one there.
engine::Subscription BindButton(engine::Component& root, std::string_view path, std::function<void()> handler);

}  // namespace storeviews
