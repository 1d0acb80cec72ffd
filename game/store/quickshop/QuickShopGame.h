// The game's side of the quick shop: the purchase of a catalogue identifier, the reward view as
// the reward animation, the shop screen as the full shop, and the quick shop of the out-of-moves
// screen, which hides itself once the player holds the coins for the continue.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "game/store/quickshop/QuickShop.h"
#include "game/store/quickshop/QuickShopWidget.h"

#include <memory>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace economy {
class IShopManager;
class IInventoryManager;
}  // namespace economy
namespace game {
struct LivesConfig;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::QuickShop {

inline constexpr std::string_view kOutOfMovesLocation = "OutOfMoves";
inline constexpr std::string_view kContinueItem = "ShopItemContinue";

// Real money for an item with an IAP identifier, else coins (never free); the pack's unlimited
// lives are added to a copy, the catalogue's item stays as configured.
class ShopItemPurchaseDataProvider final : public IShopItemPurchaseDataProvider {
public:
    // std::invalid_argument without the catalogue; without the lives section a tagged pack adds 0 s.
    ShopItemPurchaseDataProvider(std::shared_ptr<economy::IShopManager> shopManager,
                                 std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<game::LivesConfig>> livesConfig);
    std::shared_ptr<const Purchasing::Purchase> GetPurchaseDataFromIdentifier(const std::string& catalogItemIdentifier) override;

private:
    std::shared_ptr<economy::IShopManager> shopManager_;
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<game::LivesConfig>> livesConfig_;
};

// The reward view with the inventory rewards, waited for until it closes; nothing without a view manager.
class RewardViewAnimator final : public IRewardsAnimator {
public:
    Fibers::Coroutine RunRewardsAnimation(std::vector<GameItem> rewards) override;
};

// Opens the shop screen with 0 coins needed, without waiting.
class ShopScreenRunner final : public IShopFlowRunner {
public:
    void Run() override;
};

class QuickShopInitialization final : public IQuickShopInitialization {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.QuickShop.QuickShopInitialization";
    QuickShopInitialization(std::shared_ptr<IShopItemPurchaseDataProvider> provider, std::shared_ptr<IRewardsAnimator> animator,
                            std::shared_ptr<IShopFlowRunner> runner)
        : provider_(std::move(provider)), animator_(std::move(animator)), runner_(std::move(runner)) {}
    std::shared_ptr<IShopItemPurchaseDataProvider> ShopItemPurchaseDataProvider() override { return provider_; }
    std::shared_ptr<IRewardsAnimator> RewardsAnimator() override { return animator_; }
    std::shared_ptr<IShopFlowRunner> ShopFlowRunner() override { return runner_; }

private:
    std::shared_ptr<IShopItemPurchaseDataProvider> provider_;
    std::shared_ptr<IRewardsAnimator> animator_;
    std::shared_ptr<IShopFlowRunner> runner_;
};

struct QuickShopInitializationSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.QuickShop.QuickShopInitializationSystem";
    std::shared_ptr<IQuickShopInitialization> quickShopInitialization;
};

class QuickShopInitializationSystemBuilder : public Foundation::SystemBuilderFor<QuickShopInitializationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.QuickShop.QuickShopInitializationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    QuickShopInitializationSystemBuilder(std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                                         std::shared_ptr<economy::IShopManager> shopManager)
        : configurationGetterFactory_(std::move(configurationGetterFactory)), shopManager_(std::move(shopManager)) {}
    // std::invalid_argument without either.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<economy::IShopManager> shopManager_;
};

// On the out-of-moves screen: holds the screen's quick-shop widget ("QuickShop" below it when unset).
class QuickShopOutOfMovesLocation : public widgets::LifecycleBroadcaster {
public:
    static constexpr std::string_view ClassName = "QuickShopOutOfMovesLocation";
    static void Describe(engine::ComponentRegistry& registry);
    engine::Ref<QuickShopWidget> widget;
    QuickShopWidget* Widget();
    void Hide();

protected:
    void Awake() override;
};

// Shows which coin pack is on sale (the picture named after its identifier, below "Packs"), its
// coins, and the banner when it brings unlimited lives.
class QuickShopOutOfMovesExtension : public engine::Behaviour, public IQuickShopWidgetExtension {
public:
    static constexpr std::string_view ClassName = "QuickShopOutOfMovesExtension";
    static void Describe(engine::ComponentRegistry& registry);
    engine::Ref<OmbrelUI::UILabel> coinLabel;
    engine::Ref<engine::GameObject> unlimitedLivesBanner;
    std::vector<engine::Ref<engine::GameObject>> coinPackPictures;
    void Initialize(const IQuickShopData& data) override;
    const std::string& CoinText() const { return coinText_; }

protected:
    void Awake() override;

private:
    std::string coinText_;
};

// Runs the "OutOfMoves" quick shop in every location component as it wakes, and hides it once the
// coins cover the continue (at once, and after each purchase's rewards were shown).
class QuickShopOutOfMovesLocationController final : public widgets::ComponentLifecycleHandler<QuickShopOutOfMovesLocation> {
public:
    // std::invalid_argument without one of them.
    QuickShopOutOfMovesLocationController(std::shared_ptr<IQuickShopLocationFlowFactory> flows, std::shared_ptr<economy::IInventoryManager> inventory,
                                          std::shared_ptr<economy::IShopManager> shopManager);

protected:
    void InitializeComponent(QuickShopOutOfMovesLocation* component) override;
    void TeardownComponent(QuickShopOutOfMovesLocation* component) override;

private:
    void CheckCoins();
    std::shared_ptr<IQuickShopLocationFlowFactory> flows_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<economy::IShopManager> shopManager_;
    engine::Ref<QuickShopOutOfMovesLocation> current_;
    std::shared_ptr<IQuickShopLocationFlow> flow_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

struct QuickShopClientSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.QuickShop.QuickShopClientSystem";
    std::shared_ptr<QuickShopOutOfMovesLocationController> locationController;
};

class QuickShopClientSystemBuilder : public Foundation::SystemBuilderFor<QuickShopClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.QuickShop.QuickShopClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    QuickShopClientSystemBuilder(std::shared_ptr<IQuickShopLocationFlowFactory> flows, std::shared_ptr<economy::IInventoryManager> inventory,
                                 std::shared_ptr<economy::IShopManager> shopManager)
        : flows_(std::move(flows)), inventory_(std::move(inventory)), shopManager_(std::move(shopManager)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IQuickShopLocationFlowFactory> flows_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<economy::IShopManager> shopManager_;
};

// The components, the section, the events, the three builders.
void RegisterQuickShopTypes(core::reflection::Registry& registry);
void RegisterQuickShopComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::QuickShop
