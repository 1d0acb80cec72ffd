// The quick shop: a widget a screen embeds to sell one catalogue item on the spot. The section
// "QuickShopConfig" says which item each place sells and whether it shows the widget; the module
// prices the item, buys it through the shop on a tap, plays the game's reward animation and tells
// the screen the purchase completed. The game supplies the purchase of a catalogue identifier, the
// reward animation and the full shop's opener.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/store/purchasing/Purchase.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}
namespace VantrelModules::InAppPurchase {
class IProducts;
}
namespace VantrelModules::Purchasing {
class IShop;
}

namespace VantrelModules::QuickShop {

using Purchasing::GameItem;
namespace AE = VantrelModules::Analytics;

struct QuickShopLocationConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopLocationConfig";
    std::string Location;
    std::string ShopItemIdentifier;
    bool Enabled = false;
};

struct QuickShopConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopConfig";
    static constexpr std::string_view SectionName = "QuickShopConfig";
    virtual ~QuickShopConfig() = default;
    std::vector<QuickShopLocationConfig> QuickShopLocationConfigs;
    static void Describe(core::reflection::Registry& registry);
};

inline constexpr std::string_view kPurchaseTag = "QuickShop";

class IQuickShopData {
public:
    virtual ~IQuickShopData() = default;
    virtual const std::string& GetQuickShopLocation() const = 0;
    virtual const std::string& GetShopItemIdentifier() const = 0;
    // The coin price of a coin purchase, else 0.
    virtual int GetCurrencyPrice() const = 0;
    // Of a real-money purchase, else none.
    virtual std::optional<std::string> GetIAPIdentifier() const = 0;
    virtual std::optional<std::string> GetFullIAPIdentifier() const = 0;
    virtual const std::vector<GameItem>& GetRewards() const = 0;
    // "500xCoin,3xBoosterShield": the amount first.
    virtual std::string GetCommaSeparatedRewardList() const = 0;
    virtual std::string GetPurchaseTag() const { return std::string(kPurchaseTag); }
};

class QuickShopItemData final : public IQuickShopData {
public:
    // std::invalid_argument without the purchase.
    QuickShopItemData(std::shared_ptr<const Purchasing::Purchase> purchase, std::string shopItemIdentifier, std::string location);
    const std::string& GetQuickShopLocation() const override { return location_; }
    const std::string& GetShopItemIdentifier() const override { return shopItemIdentifier_; }
    int GetCurrencyPrice() const override;
    std::optional<std::string> GetIAPIdentifier() const override;
    std::optional<std::string> GetFullIAPIdentifier() const override;
    const std::vector<GameItem>& GetRewards() const override { return purchase_->Rewards(); }
    std::string GetCommaSeparatedRewardList() const override;

private:
    std::shared_ptr<const Purchasing::Purchase> purchase_;
    std::string shopItemIdentifier_, location_;
};

// What the widget's optional extension shows of the item on sale.
class IQuickShopWidgetExtension {
public:
    virtual ~IQuickShopWidgetExtension() = default;
    virtual void Initialize(const IQuickShopData& data) = 0;
};

class IQuickShopWidget {
public:
    virtual ~IQuickShopWidget() = default;
    virtual engine::EventView<std::shared_ptr<const IQuickShopData>> OnPurchaseButtonClicked() = 0;
    // Its object was deactivated, by Disable or otherwise.
    virtual engine::EventView<> OnDisabled() = 0;
    virtual void Initialize(std::shared_ptr<const IQuickShopData> data) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void Disable() = 0;
};

// The game's three hooks.
class IShopItemPurchaseDataProvider {
public:
    virtual ~IShopItemPurchaseDataProvider() = default;
    // None for an identifier the catalogue lacks.
    virtual std::shared_ptr<const Purchasing::Purchase> GetPurchaseDataFromIdentifier(const std::string& catalogItemIdentifier) = 0;
};
class IRewardsAnimator {
public:
    virtual ~IRewardsAnimator() = default;
    [[nodiscard]] virtual Fibers::Coroutine RunRewardsAnimation(std::vector<GameItem> rewards) = 0;
};
class IShopFlowRunner {
public:
    virtual ~IShopFlowRunner() = default;
    virtual void Run() = 0;
};
class IQuickShopInitialization {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.IQuickShopInitialization";
    virtual ~IQuickShopInitialization() = default;
    virtual std::shared_ptr<IShopItemPurchaseDataProvider> ShopItemPurchaseDataProvider() = 0;
    virtual std::shared_ptr<IRewardsAnimator> RewardsAnimator() = 0;
    virtual std::shared_ptr<IShopFlowRunner> ShopFlowRunner() = 0;
};

class IQuickShopDataFactory {
public:
    virtual ~IQuickShopDataFactory() = default;
    virtual std::shared_ptr<const IQuickShopData> GetDataForLocation(const std::string& location) = 0;
};

// The first enabled entry of the place, read at each request; none without one or without a purchase.
class QuickShopDataFactory final : public IQuickShopDataFactory {
public:
    // std::invalid_argument without either.
    QuickShopDataFactory(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<QuickShopConfig>> config,
                         std::shared_ptr<IShopItemPurchaseDataProvider> provider);
    std::shared_ptr<const IQuickShopData> GetDataForLocation(const std::string& location) override;

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<QuickShopConfig>> config_;
    std::shared_ptr<IShopItemPurchaseDataProvider> provider_;
};

class IQuickShopPurchaser {
public:
    virtual ~IQuickShopPurchaser() = default;
    // `callback` only on success.
    virtual void Purchase(std::shared_ptr<const IQuickShopData> data, std::function<void()> callback) = 0;
};

// Real money for an item with an IAP identifier, else coins (a price of 0 stays a coin purchase).
// One purchase at a time: a tap while one runs is ignored, so a double tap cannot open a second
// billing dialog and cut the first payment off.
class ShopPurchaser final : public IQuickShopPurchaser {
public:
    // std::invalid_argument without the shop.
    explicit ShopPurchaser(std::shared_ptr<Purchasing::IShop> shop);
    void Purchase(std::shared_ptr<const IQuickShopData> data, std::function<void()> callback) override;
    bool IsPurchasing() const { return !fiber_.IsTerminated(); }
    static std::shared_ptr<const Purchasing::Purchase> PurchaseFor(const IQuickShopData& data);

private:
    static Fibers::Coroutine Buy(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<const Purchasing::Purchase> purchase,
                                 std::function<void()> callback);
    std::shared_ptr<Purchasing::IShop> shop_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

class IPriceFormatter {
public:
    virtual ~IPriceFormatter() = default;
    virtual std::string GetPrice(const IQuickShopData& data) = 0;
};

// The store's price text for real money; "[C] 90" for coins; nothing for a price below 1.
class PriceFormatter final : public IPriceFormatter {
public:
    explicit PriceFormatter(std::shared_ptr<InAppPurchase::IProducts> products) : products_(std::move(products)) {}
    std::string GetPrice(const IQuickShopData& data) override;

private:
    std::shared_ptr<InAppPurchase::IProducts> products_;
};

// The events' common part: where, what and for what.
class QuickShopBasicEvent : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopBasicEvent";
    static auto ParamMembers() {
        using E = QuickShopBasicEvent;
        return std::make_tuple(AE::EventParamField("Location", &E::Location), AE::EventParamField("ShopItemIdentifier", &E::ShopItemIdentifier),
                               AE::EventParamField("IAPIdentifier", &E::IAPIdentifier), AE::EventParamField("Rewards", &E::Rewards));
    }
    std::string_view Category() const override { return "QuickShop"; }
    std::vector<AE::EventParam> Params() const override;
    AE::VantrelAnalytics::RequiredParam<std::string> Location;
    AE::VantrelAnalytics::RequiredParam<std::string> ShopItemIdentifier;
    // The full identifier; empty for a coin item.
    AE::VantrelAnalytics::RequiredParam<std::string> IAPIdentifier;
    AE::VantrelAnalytics::RequiredParam<std::string> Rewards;
};

class QuickShopShownEvent final : public QuickShopBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopShownEvent";
    static constexpr AE::VantrelAnalytics::EventAttribute kEvent{"quickShopShown", true};
    AE::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

class QuickShopBuyStartedEvent final : public QuickShopBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopBuyStartedEvent";
    static constexpr AE::VantrelAnalytics::EventAttribute kEvent{"quickShopBuyStarted", true};
    AE::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

class QuickShopBuyPurchasedEvent final : public QuickShopBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopBuyPurchasedEvent";
    static constexpr AE::VantrelAnalytics::EventAttribute kEvent{"quickShopBuyPurchased", true};
    AE::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

void DescribeQuickShopEvents(core::reflection::Registry& registry);

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogQuickShopShown(const IQuickShopData& data) = 0;
    virtual void LogQuickShopBuyStarted(const IQuickShopData& data) = 0;
    virtual void LogQuickShopBuyPurchased(const IQuickShopData& data) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // std::invalid_argument without the analytics.
    explicit AnalyticsReporter(std::shared_ptr<AE::IAnalytics> analytics);
    void LogQuickShopShown(const IQuickShopData& data) override;
    void LogQuickShopBuyStarted(const IQuickShopData& data) override;
    void LogQuickShopBuyPurchased(const IQuickShopData& data) override;

private:
    std::shared_ptr<AE::IAnalytics> analytics_;
};

struct ControllerServices {
    std::shared_ptr<IQuickShopPurchaser> purchaser;
    std::shared_ptr<IRewardsAnimator> rewardsAnimator;
    std::shared_ptr<IAnalyticsReporter> reporter;
    std::shared_ptr<IPriceFormatter> priceFormatter;
};

// Runs while its widget is shown: prices it, logs it, buys on a tap, then animates the rewards
// on its own fiber and calls back.
class QuickShopWidgetController {
public:
    QuickShopWidgetController(ControllerServices services, IQuickShopWidget& widget, std::shared_ptr<const IQuickShopData> data,
                              std::function<void()> purchaseCompleted);
    [[nodiscard]] Fibers::Coroutine Run();

private:
    void PurchaseClicked();
    void PurchaseCompleted();
    static Fibers::Coroutine AnimateThenCall(std::shared_ptr<IRewardsAnimator> animator, std::vector<GameItem> rewards, std::function<void()> callback);

    ControllerServices services_;
    IQuickShopWidget& widget_;
    std::shared_ptr<const IQuickShopData> data_;
    std::function<void()> purchaseCompleted_;
    bool disabled_ = false;
    engine::Subscriptions subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Fibers::Fiber animation_{Fibers::FiberBucket::Update};
};

class IQuickShopLocationFlow {
public:
    virtual ~IQuickShopLocationFlow() = default;
    // Lasts as long as the widget is shown.
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

class IQuickShopLocationFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.IQuickShopLocationFlowFactory";
    virtual ~IQuickShopLocationFlowFactory() = default;
    // The widget outlives the flow.
    virtual std::shared_ptr<IQuickShopLocationFlow> CreateFlow(std::string location, IQuickShopWidget& widget,
                                                              std::function<void()> purchaseCompleted) = 0;
};

class QuickShopLocationFlowFactory final : public IQuickShopLocationFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopLocationFlowFactory";
    QuickShopLocationFlowFactory(std::shared_ptr<IQuickShopDataFactory> data, ControllerServices services)
        : data_(std::move(data)), services_(std::move(services)) {}
    std::shared_ptr<IQuickShopLocationFlow> CreateFlow(std::string location, IQuickShopWidget& widget, std::function<void()> purchaseCompleted) override;

private:
    std::shared_ptr<IQuickShopDataFactory> data_;
    ControllerServices services_;
};

// Every shop button's tap opens the full shop while a runner is installed.
class ShopButtonController {
public:
    static void Install(std::shared_ptr<IShopFlowRunner> runner);
    static void ButtonClicked();
};

struct QuickShopSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopSystem";
    std::shared_ptr<IQuickShopLocationFlowFactory> quickShopLocationFlowFactory;
};

class QuickShopSystemBuilder : public Foundation::SystemBuilderFor<QuickShopSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.QuickShop.QuickShopSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    QuickShopSystemBuilder(std::shared_ptr<AE::IAnalytics> analytics, std::shared_ptr<Purchasing::IShop> shop,
                           std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                           std::shared_ptr<InAppPurchase::IProducts> products, std::shared_ptr<IQuickShopInitialization> initialization)
        : analytics_(std::move(analytics)),
          shop_(std::move(shop)),
          configurationGetterFactory_(std::move(configurationGetterFactory)),
          products_(std::move(products)),
          initialization_(std::move(initialization)) {}
    // std::invalid_argument without the analytics, the shop, the factory or the initialization.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<AE::IAnalytics> analytics_;
    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<InAppPurchase::IProducts> products_;
    std::shared_ptr<IQuickShopInitialization> initialization_;
};

}  // namespace VantrelModules::QuickShop
