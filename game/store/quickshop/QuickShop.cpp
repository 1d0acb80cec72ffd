/*
 * Turns a configured place into an item on sale and carries it from display to payment to reward.
 * A location flow asks the data factory for the item; with none it disables the widget, otherwise
 * it hands over to a controller that lasts until the widget is disabled. A tap goes from the
 * controller to the purchaser, which runs the payment on its own fiber and calls back on success;
 * the controller then logs, animates the rewards on a second fiber and tells the screen. The
 * system builder wires these parts together, and the controller services it fills are shared by
 * each flow.
 */
#include "game/store/quickshop/QuickShop.h"

#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/purchasing/Shop.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IShopManager.h"

#include <stdexcept>

namespace VantrelModules::QuickShop {

// Registers the entry type as well as the section, since the section's one property is a list of
// those entries. A field added to either struct needs its own line here to be described.
void QuickShopConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<QuickShopLocationConfig>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(QuickShopLocationConfig, Location)
        .BUBBLES_JSON_PROPERTY(QuickShopLocationConfig, ShopItemIdentifier)
        .BUBBLES_JSON_PROPERTY(QuickShopLocationConfig, Enabled);
    Vantrel::RegisterConfigSection<QuickShopConfig>(registry, std::string(SectionName)).BUBBLES_JSON_PROPERTY(QuickShopConfig, QuickShopLocationConfigs);
}

QuickShopItemData::QuickShopItemData(std::shared_ptr<const Purchasing::Purchase> purchase, std::string shopItemIdentifier, std::string location)
    : purchase_(std::move(purchase)), shopItemIdentifier_(std::move(shopItemIdentifier)), location_(std::move(location)) {
    // Tests the member, because the parameter has already been moved from. The getters dereference
    // the purchase without checking, so this keeps a null one out.
    if (!purchase_) throw std::invalid_argument("QuickShopItemData needs the purchase");
}

int QuickShopItemData::GetCurrencyPrice() const {
    const auto* coins = dynamic_cast<const Purchasing::CoinPurchase*>(purchase_.get());
    // The cast yields null for a purchase of another kind, so a real-money item reads as 0 coins
    // rather than failing.
    return coins ? coins->CoinPrice() : 0;
}

std::optional<std::string> QuickShopItemData::GetIAPIdentifier() const {
    const auto* iap = dynamic_cast<const Purchasing::IAPPurchase*>(purchase_.get());
    if (!iap) return std::nullopt;
    return iap->IAPIdentifier();
}

// Borrows the economy's own ShopItem to build the full identifier from the partial one, so the
// rule for it stays in one place. A coin purchase has no partial identifier and stops before that.
std::optional<std::string> QuickShopItemData::GetFullIAPIdentifier() const {
    std::optional<std::string> partial = GetIAPIdentifier();
    if (!partial) return std::nullopt;
    economy::ShopItem item;
    item.IAPIdentifier = *partial;
    return item.FullIAPIdentifier();
}

std::string QuickShopItemData::GetCommaSeparatedRewardList() const {
    std::string text;
    for (const GameItem& reward : purchase_->Rewards()) {
        // The comma goes in before each reward but the first: 500 of Coin gives "500xCoin", then 3
        // of BoosterShield appends ",3xBoosterShield". No rewards give an empty text.
        if (!text.empty()) text += ',';
        text += std::to_string(reward.Amount) + "x" + reward.ItemId;
    }
    return text;
}

QuickShopDataFactory::QuickShopDataFactory(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<QuickShopConfig>> config,
                                           std::shared_ptr<IShopItemPurchaseDataProvider> provider)
    : config_(std::move(config)), provider_(std::move(provider)) {
    if (!config_ || !provider_) throw std::invalid_argument("QuickShopDataFactory needs the configuration and the purchase provider");
}

std::shared_ptr<const IQuickShopData> QuickShopDataFactory::GetDataForLocation(const std::string& location) {
    // Held for the whole call, because the loop and the strings passed on refer to entries inside
    // this configuration object.
    const std::shared_ptr<QuickShopConfig> config = config_->Get();
    if (!config) return nullptr;
    for (const QuickShopLocationConfig& entry : config->QuickShopLocationConfigs) {
        // A disabled entry is passed over, not taken as a refusal: with a disabled entry and then
        // an enabled one for the same place, the second is used.
        if (entry.Location != location || !entry.Enabled) continue;
        std::shared_ptr<const Purchasing::Purchase> purchase = provider_->GetPurchaseDataFromIdentifier(entry.ShopItemIdentifier);
        // The first enabled match decides. When the provider has no purchase for it, the place
        // sells nothing, and later entries for the same place are not tried.
        if (!purchase) return nullptr;
        return std::make_shared<QuickShopItemData>(std::move(purchase), entry.ShopItemIdentifier, location);
    }
    return nullptr;
}

ShopPurchaser::ShopPurchaser(std::shared_ptr<Purchasing::IShop> shop) : shop_(std::move(shop)) {
    if (!shop_) throw std::invalid_argument("ShopPurchaser needs the shop");
}

// An identifier that is present but empty counts as no identifier, so such an item becomes a coin
// purchase. The partial identifier goes into the purchase here, while the price lookup uses the
// full one.
std::shared_ptr<const Purchasing::Purchase> ShopPurchaser::PurchaseFor(const IQuickShopData& data) {
    const std::optional<std::string> iap = data.GetIAPIdentifier();
    if (iap && !iap->empty()) return std::make_shared<Purchasing::IAPPurchase>(data.GetRewards(), *iap);
    return std::make_shared<Purchasing::CoinPurchase>(data.GetRewards(), data.GetCurrencyPrice());
}

void ShopPurchaser::Purchase(std::shared_ptr<const IQuickShopData> data, std::function<void()> callback) {
    // An ignored call drops its callback too; it is neither queued nor run later.
    if (!data || IsPurchasing()) return;
    // The purchase is built from the data before the fiber starts, so the coroutine holds what it
    // needs and doesn't keep the quick shop data.
    fiber_.Start(Buy(shop_, PurchaseFor(*data), std::move(callback)));
}

// Static and with parameters taken by value, so they live in the coroutine's frame and stay valid
// while it is suspended, whatever the caller does with its own copies.
Fibers::Coroutine ShopPurchaser::Buy(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<const Purchasing::Purchase> purchase,
                                     std::function<void()> callback) {
    // The shop gets this by reference and fills it while the purchase runs, so it must live in
    // this frame and be read only after the yield below.
    Fibers::EnumeratorResult<Purchasing::PurchaseResult> result;
    std::string tag(kPurchaseTag);
    co_yield shop->Purchase(std::move(purchase), std::move(tag), result);
    // An unsuccessful purchase ends here silently: the fiber terminates, which lets the next tap
    // through.
    if (result.value().Success && callback) callback();
}

// An item with a full identifier is priced by the store alone. Without a product list, or with a
// product the list lacks, the text is empty; it never falls back to a coin price.
std::string PriceFormatter::GetPrice(const IQuickShopData& data) {
    if (const std::optional<std::string> full = data.GetFullIAPIdentifier(); full && !full->empty()) {
        const std::shared_ptr<InAppPurchase::InAppProduct> product = products_ ? products_->GetProductFromIdentifier(*full) : nullptr;
        return product ? product->FormattedPrice() : std::string();
    }
    // A price of 90 gives "[C] 90", while 0 falls through to the empty text.
    if (data.GetCurrencyPrice() >= 1) return "[C] " + std::to_string(data.GetCurrencyPrice());
    return std::string();
}

// The same member list feeds the logged parameters here and the reflection below, so a parameter
// added to ParamMembers() reaches both.
std::vector<AE::EventParam> QuickShopBasicEvent::Params() const { return AE::ListParams(*this, ParamMembers()); }

void DescribeQuickShopEvents(core::reflection::Registry& registry) {
    {
        auto basic = registry.Class<QuickShopBasicEvent>();
        basic.Base<AE::BasicEvent>();
        AE::DescribeEventParams(basic, QuickShopBasicEvent::ParamMembers());
    }
    registry.Class<QuickShopShownEvent>().Base<QuickShopBasicEvent>().Attribute(QuickShopShownEvent::kEvent);
    registry.Class<QuickShopBuyStartedEvent>().Base<QuickShopBasicEvent>().Attribute(QuickShopBuyStartedEvent::kEvent);
    registry.Class<QuickShopBuyPurchasedEvent>().Base<QuickShopBasicEvent>().Attribute(QuickShopBuyPurchasedEvent::kEvent);
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<AE::IAnalytics> analytics) : analytics_(std::move(analytics)) {
    if (!analytics_) throw std::invalid_argument("the quick shop's reporter needs the analytics");
}

namespace {

// The three events differ only in type, so one template fills the shared fields. They are read
// from the data at each call, and a coin item's missing identifier becomes an empty string.
template <class E>
void LogFor(AE::IAnalytics& analytics, const IQuickShopData& data) {
    E event;
    event.Location = data.GetQuickShopLocation();
    event.ShopItemIdentifier = data.GetShopItemIdentifier();
    event.IAPIdentifier = data.GetFullIAPIdentifier().value_or(std::string());
    event.Rewards = data.GetCommaSeparatedRewardList();
    analytics.LogEvent(event);
}

}  // namespace

void AnalyticsReporter::LogQuickShopShown(const IQuickShopData& data) { LogFor<QuickShopShownEvent>(*analytics_, data); }
void AnalyticsReporter::LogQuickShopBuyStarted(const IQuickShopData& data) { LogFor<QuickShopBuyStartedEvent>(*analytics_, data); }
void AnalyticsReporter::LogQuickShopBuyPurchased(const IQuickShopData& data) { LogFor<QuickShopBuyPurchasedEvent>(*analytics_, data); }

// Keeps only a reference to the widget, so the widget must outlive the controller. The data must
// not be null: the methods below dereference it unchecked, and the location flow creates a
// controller only once it has some.
QuickShopWidgetController::QuickShopWidgetController(ControllerServices services, IQuickShopWidget& widget,
                                                     std::shared_ptr<const IQuickShopData> data, std::function<void()> purchaseCompleted)
    : services_(std::move(services)), widget_(widget), data_(std::move(data)), purchaseCompleted_(std::move(purchaseCompleted)) {}

// The widget gets its data and price before taps are listened for, and the disable handler is in
// place before the wait begins. That handler only sets a flag; the loop sees it when next resumed
// and then drops the subscriptions, whose handlers point at this controller.
Fibers::Coroutine QuickShopWidgetController::Run() {
    widget_.Initialize(data_);
    widget_.SetPrice(services_.priceFormatter ? services_.priceFormatter->GetPrice(*data_) : std::string());
    subscriptions_ += widget_.OnPurchaseButtonClicked().Subscribe([this](const std::shared_ptr<const IQuickShopData>&) { PurchaseClicked(); });
    subscriptions_ += widget_.OnDisabled().Subscribe([this] { disabled_ = true; });
    if (services_.reporter) services_.reporter->LogQuickShopShown(*data_);
    while (!disabled_) co_yield nullptr;
    subscriptions_.Clear();
}

void QuickShopWidgetController::PurchaseClicked() {
    if (services_.reporter) services_.reporter->LogQuickShopBuyStarted(*data_);
    if (!services_.purchaser) return;
    // The purchase may end after this controller: the callback checks it is still there.
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer is captured by copy and expires when the controller, sole owner of the
    // flag, is destroyed. It must be tested before anything is reached through the captured this.
    auto completed = [this, alive] {
        if (!alive.expired()) PurchaseCompleted();
    };
    services_.purchaser->Purchase(data_, std::move(completed));
}

void QuickShopWidgetController::PurchaseCompleted() {
    if (services_.reporter) services_.reporter->LogQuickShopBuyPurchased(*data_);
    // A separate fiber lets Run() go on watching for the widget being disabled while the animation
    // plays. The fiber is a member, so it belongs to the controller.
    animation_.Start(AnimateThenCall(services_.rewardsAnimator, data_->GetRewards(), purchaseCompleted_));
}

// The screen is told only after the animation has finished, or straight away when the game
// supplies no animator. The arguments are by value so the frame owns them across the yield.
Fibers::Coroutine QuickShopWidgetController::AnimateThenCall(std::shared_ptr<IRewardsAnimator> animator, std::vector<GameItem> rewards,
                                                             std::function<void()> callback) {
    if (animator) co_yield animator->RunRewardsAnimation(std::move(rewards));
    if (callback) callback();
}

namespace {

class QuickShopLocationFlow final : public IQuickShopLocationFlow {
public:
    QuickShopLocationFlow(std::shared_ptr<IQuickShopDataFactory> data, ControllerServices services, std::string location, IQuickShopWidget& widget,
                          std::function<void()> purchaseCompleted)
        : data_(std::move(data)), services_(std::move(services)), location_(std::move(location)), widget_(widget),
          purchaseCompleted_(std::move(purchaseCompleted)) {}

    Fibers::Coroutine Run() override {
        // The lookup happens when the flow runs, not when it is created, so the configuration in
        // force at that moment counts. Nothing to sell hides the widget and ends the flow at once.
        std::shared_ptr<const IQuickShopData> data = data_ ? data_->GetDataForLocation(location_) : nullptr;
        if (!data) {
            widget_.Disable();
            co_return;
        }
        // Owned by this coroutine's frame, so the controller lives through its whole run and is
        // released when the flow ends.
        auto controller = std::make_shared<QuickShopWidgetController>(services_, widget_, std::move(data), purchaseCompleted_);
        co_yield controller->Run();
    }

private:
    std::shared_ptr<IQuickShopDataFactory> data_;
    ControllerServices services_;
    std::string location_;
    IQuickShopWidget& widget_;
    std::function<void()> purchaseCompleted_;
};

// One runner for the whole process, made empty on first use. The reference returned is to the
// static itself, which is how installing replaces it.
std::shared_ptr<IShopFlowRunner>& InstalledShopRunner() {
    static std::shared_ptr<IShopFlowRunner> runner;
    return runner;
}

}  // namespace

std::shared_ptr<IQuickShopLocationFlow> QuickShopLocationFlowFactory::CreateFlow(std::string location, IQuickShopWidget& widget,
                                                                                 std::function<void()> purchaseCompleted) {
    return std::make_shared<QuickShopLocationFlow>(data_, services_, std::move(location), widget, std::move(purchaseCompleted));
}

// Replaces the runner installed before; passing null leaves the buttons without effect.
void ShopButtonController::Install(std::shared_ptr<IShopFlowRunner> runner) { InstalledShopRunner() = std::move(runner); }

void ShopButtonController::ButtonClicked() {
    if (const std::shared_ptr<IShopFlowRunner>& runner = InstalledShopRunner()) runner->Run();
}

// The product list is not required: without it real-money items show an empty price. The animator
// and the shop runner may be null as well, since their users check for that.
std::shared_ptr<Foundation::ISystem> QuickShopSystemBuilder::Build() {
    if (!analytics_ || !shop_ || !configurationGetterFactory_ || !initialization_)
        throw std::invalid_argument("QuickShopSystemBuilder needs the analytics, the shop, the configuration and the game's initialization");
    ControllerServices services;
    services.priceFormatter = std::make_shared<PriceFormatter>(products_);
    services.reporter = std::make_shared<AnalyticsReporter>(analytics_);
    services.purchaser = std::make_shared<ShopPurchaser>(shop_);
    services.rewardsAnimator = initialization_->RewardsAnimator();
    // Throws when the game supplies no purchase provider. That happens before the shop runner is
    // installed, so a failed build leaves the previous runner in place.
    auto data = std::make_shared<QuickShopDataFactory>(configurationGetterFactory_->GetConfiguration<QuickShopConfig>(),
                                                       initialization_->ShopItemPurchaseDataProvider());
    ShopButtonController::Install(initialization_->ShopFlowRunner());
    auto system = std::make_shared<QuickShopSystem>();
    system->quickShopLocationFlowFactory = std::make_shared<QuickShopLocationFlowFactory>(std::move(data), std::move(services));
    return system;
}

void QuickShopSystemBuilder::Describe(core::reflection::Registry& registry) {
    QuickShopConfig::Describe(registry);
    DescribeQuickShopEvents(registry);
    registry.Class<IQuickShopInitialization>();
    registry.Class<IQuickShopLocationFlowFactory>();
    registry.Class<QuickShopLocationFlowFactory>().Implements<IQuickShopLocationFlowFactory>();
    registry.Class<QuickShopSystem>()
        .Implements<Foundation::ISystem>()
        .Field("quickShopLocationFlowFactory", &QuickShopSystem::quickShopLocationFlowFactory);
    // These types must follow the order of the builder's constructor parameters.
    Foundation::RegisterSystemBuilder<QuickShopSystemBuilder>(registry)
        .Constructor<std::shared_ptr<AE::IAnalytics>, std::shared_ptr<Purchasing::IShop>, std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<InAppPurchase::IProducts>, std::shared_ptr<IQuickShopInitialization>>();
}

}  // namespace VantrelModules::QuickShop
