/*
 * Connects the quick shop to the game's catalogue, views and out-of-moves screen. A catalogue
 * identifier becomes a purchase, its rewards are shown in a view, and a runner opens the shop
 * screen; the initialization system bundles these pieces. Separately, the location controller
 * starts a flow on the widget of a location component and hides that widget once the coin balance
 * reaches the continue's price. The controller tracks one current component with one flow and one
 * fiber, and teardown ends the fiber before it releases the flow.
 */
#include "game/store/quickshop/QuickShopGame.h"

#include "core/game/LivesConfig.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/menus/Dialogs.h"
#include "game/store/shop/views/ShopPackRewards.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <stdexcept>

namespace VantrelModules::QuickShop {

ShopItemPurchaseDataProvider::ShopItemPurchaseDataProvider(std::shared_ptr<economy::IShopManager> shopManager,
                                                           std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<game::LivesConfig>> livesConfig)
    : shopManager_(std::move(shopManager)), livesConfig_(std::move(livesConfig)) {
    // Tests the member, because the parameter has already been moved from. A null livesConfig is
    // accepted here and handled at the lookup.
    if (!shopManager_) throw std::invalid_argument("the quick shop's purchases need the catalogue");
}

// Looks the item up, converts it to the form in which it is sold, then picks the kind of purchase.
// An unknown identifier gives null, so callers must check the result. An IAP identifier takes
// precedence over a coin price: only an item without one, say with a CurrencyPrice of 900, becomes
// a CoinPurchase of 900.
std::shared_ptr<const Purchasing::Purchase> ShopItemPurchaseDataProvider::GetPurchaseDataFromIdentifier(const std::string& catalogItemIdentifier) {
    const std::shared_ptr<const economy::ShopItem> found = shopManager_->GetShopItem(catalogItemIdentifier);
    if (!found) return nullptr;
    // Read at each call rather than kept, so a purchase uses what the getter returns at that time.
    // A missing getter and a missing section both end in 0 seconds.
    const std::shared_ptr<game::LivesConfig> lives = livesConfig_ ? livesConfig_->Get() : nullptr;
    const economy::ShopItem item = Shop::ShopItemAsSold(*found, lives ? lives->InfiniteLivesDurationInSeconds : 0);
    std::vector<GameItem> rewards;
    rewards.reserve(item.Rewards.size());
    // RewardViewAnimator shows only rewards of type "Inventory", so the two strings must stay
    // equal.
    for (const game::ItemAmount& reward : item.Rewards) rewards.push_back(GameItem{"Inventory", reward.ItemId, reward.Amount});
    if (!item.PartialIAPIdentifier().empty()) return std::make_shared<Purchasing::IAPPurchase>(std::move(rewards), item.PartialIAPIdentifier());
    return std::make_shared<Purchasing::CoinPurchase>(std::move(rewards), item.CurrencyPrice);
}

// The list is taken by value so that the coroutine owns it; a reference could dangle once the
// caller has moved on.
Fibers::Coroutine RewardViewAnimator::RunRewardsAnimation(std::vector<GameItem> rewards) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    menus::RewardView::Input input;
    for (const GameItem& reward : rewards)
        if (reward.ItemType == "Inventory") input.rewards.push_back(economy::ItemAmount{reward.ItemId, reward.Amount});
    std::shared_ptr<OmbrelUI::UIViewState> state = manager->ShowView<menus::RewardView>(OmbrelUI::ViewParameters{std::move(input)});
    // The local state stays in the coroutine's frame during the wait. Without a state there is
    // nothing to wait for and the coroutine simply ends.
    if (state) co_yield state->WaitForClose();
}

void ShopScreenRunner::Run() {
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->ShowView(std::string("ShopView"), OmbrelUI::ViewParameters{0});
}

std::shared_ptr<Foundation::ISystem> QuickShopInitializationSystemBuilder::Build() {
    // Must come first, since the factory is dereferenced in the next step. The getter it returns
    // may be null, which the provider tolerates.
    if (!configurationGetterFactory_ || !shopManager_) throw std::invalid_argument("the quick shop's initialization needs the configuration and the catalogue");
    auto provider = std::make_shared<ShopItemPurchaseDataProvider>(shopManager_, configurationGetterFactory_->GetConfiguration<game::LivesConfig>());
    auto system = std::make_shared<QuickShopInitializationSystem>();
    system->quickShopInitialization =
        std::make_shared<QuickShopInitialization>(std::move(provider), std::make_shared<RewardViewAnimator>(), std::make_shared<ShopScreenRunner>());
    return system;
}

void QuickShopOutOfMovesLocation::Describe(engine::ComponentRegistry& registry) { registry.Register<QuickShopOutOfMovesLocation>(std::string(ClassName)); }

// Fills the widget reference before the base class runs its own Awake, so handlers reached from
// there find it already resolved.
void QuickShopOutOfMovesLocation::Awake() {
    Widget();
    LifecycleBroadcaster::Awake();
}

// Keeps the first widget found; while there is none, each call searches again. A reference set
// beforehand wins over the search, and callers must handle null.
QuickShopWidget* QuickShopOutOfMovesLocation::Widget() {
    if (!widget) widget = gameObject()->GetComponentInChildren<QuickShopWidget>(true);
    return widget.Get();
}

void QuickShopOutOfMovesLocation::Hide() {
    if (QuickShopWidget* shown = Widget()) shown->gameObject()->SetActive(false);
}

void QuickShopOutOfMovesExtension::Describe(engine::ComponentRegistry& registry) { registry.Register<QuickShopOutOfMovesExtension>(std::string(ClassName)); }

// Looks up only what is still unset, so references assigned beforehand win. A child that is not
// found leaves its reference empty, and Initialize then skips that part. The pictures are the
// direct children of "Packs".
void QuickShopOutOfMovesExtension::Awake() {
    if (!coinLabel)
        if (engine::Transform* found = transform()->Find("Coins")) coinLabel = found->gameObject()->GetComponent<OmbrelUI::UILabel>();
    if (!unlimitedLivesBanner)
        if (engine::Transform* found = transform()->Find("UnlimitedLives")) unlimitedLivesBanner = found->gameObject();
    if (coinPackPictures.empty())
        if (engine::Transform* packs = transform()->Find("Packs"))
            for (int i = 0; i < packs->childCount(); ++i) coinPackPictures.emplace_back(packs->GetChild(i)->gameObject());
}

void QuickShopOutOfMovesExtension::Initialize(const IQuickShopData& data) {
    // Hidden first, so that a banner left on by an earlier pack does not stay when the new one has
    // no unlimited lives.
    if (engine::GameObject* banner = unlimitedLivesBanner.Get()) banner->SetActive(false);
    for (const GameItem& reward : data.GetRewards()) {
        if (reward.ItemId == "Coin") {
            using VantrelModules::Localization::L;
            // Without the localisation runtime the amount falls back to plain digits. The text is
            // stored even when there is no label, so CoinText still reports it.
            coinText_ = L::HasRuntime() ? L::FormatNumber(static_cast<std::int32_t>(reward.Amount)) : std::to_string(reward.Amount);
            if (OmbrelUI::UILabel* label = coinLabel.Get()) label->SetText(coinText_);
            // Exactly matching names decide: with an identifier "PackB", the picture "PackB" is
            // switched on and "PackA" off. Renaming a picture or a catalogue item alone breaks the
            // match.
            for (const engine::Ref<engine::GameObject>& picture : coinPackPictures)
                if (engine::GameObject* shown = picture.Get()) shown->SetActive(shown->name() == data.GetShopItemIdentifier());
        } else if (reward.ItemId == Shop::kUnlimitedLivesItem) {
            if (engine::GameObject* banner = unlimitedLivesBanner.Get()) banner->SetActive(true);
        }
    }
}

QuickShopOutOfMovesLocationController::QuickShopOutOfMovesLocationController(std::shared_ptr<IQuickShopLocationFlowFactory> flows,
                                                                             std::shared_ptr<economy::IInventoryManager> inventory,
                                                                             std::shared_ptr<economy::IShopManager> shopManager)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created),
      flows_(std::move(flows)),
      inventory_(std::move(inventory)),
      shopManager_(std::move(shopManager)) {
    if (!flows_ || !inventory_ || !shopManager_)
        throw std::invalid_argument("the out-of-moves quick shop needs the flows, the inventory and the catalogue");
}

// Records the component before anything else, because CheckCoins does nothing without a current
// one. A location without a widget gets no flow.
void QuickShopOutOfMovesLocationController::InitializeComponent(QuickShopOutOfMovesLocation* component) {
    current_ = component;
    QuickShopWidget* widget = component->Widget();
    if (!widget) return;
    // The callback captures a raw this and is handed to a flow that the controller itself holds
    // and drops again in teardown.
    flow_ = flows_->CreateFlow(std::string(kOutOfMovesLocation), *widget, [this] { CheckCoins(); });
    fiber_.Start(flow_->Run());
    // Covers a player who already has enough coins on arrival; later checks come through the
    // callback.
    CheckCoins();
}

// Ignores a component that is not the current one. If A was initialized and then B, tearing down A
// leaves B's flow running.
void QuickShopOutOfMovesLocationController::TeardownComponent(QuickShopOutOfMovesLocation* component) {
    if (current_.Get() != component) return;
    current_ = nullptr;
    // The fiber runs the coroutine obtained from the flow, so it is stopped while the flow still
    // exists.
    fiber_.Terminate();
    flow_.reset();
}

// Can be called with no current location and then does nothing. The price is looked up afresh on
// each call.
void QuickShopOutOfMovesLocationController::CheckCoins() {
    QuickShopOutOfMovesLocation* location = current_.Get();
    if (!location) return;
    const std::shared_ptr<const economy::ShopItem> continueItem = shopManager_->GetShopItem(std::string(kContinueItem));
    // An equal balance is enough: at a price of 900, 900 coins hide the quick shop and 899 leave
    // it. If the catalogue has no continue item, it stays visible.
    if (continueItem && inventory_->Coins() >= continueItem->CurrencyPrice) location->Hide();
}

// Has no null check of its own; a missing dependency surfaces as the exception from the
// controller's constructor. The system holds the controller so that it outlives this call.
std::shared_ptr<Foundation::ISystem> QuickShopClientSystemBuilder::Build() {
    auto system = std::make_shared<QuickShopClientSystem>();
    system->locationController = std::make_shared<QuickShopOutOfMovesLocationController>(flows_, inventory_, shopManager_);
    return system;
}

void QuickShopInitializationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<QuickShopInitialization>().Implements<IQuickShopInitialization>();
    registry.Class<QuickShopInitializationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("quickShopInitialization", &QuickShopInitializationSystem::quickShopInitialization);
    // The type list mirrors the parameters of the builder's constructor in order; change both
    // together.
    Foundation::RegisterSystemBuilder<QuickShopInitializationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>, std::shared_ptr<economy::IShopManager>>();
}

void QuickShopClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<QuickShopClientSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<QuickShopClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IQuickShopLocationFlowFactory>, std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<economy::IShopManager>>();
}

void RegisterQuickShopTypes(core::reflection::Registry& registry) {
    QuickShopSystemBuilder::Describe(registry);
    QuickShopInitializationSystemBuilder::Describe(registry);
    QuickShopClientSystemBuilder::Describe(registry);
}

// These go to the engine's component registry, apart from the reflection types above. Each one
// registers under its ClassName.
void RegisterQuickShopComponents(engine::ComponentRegistry& registry) {
    QuickShopWidget::Describe(registry);
    ShopButton::Describe(registry);
    QuickShopOutOfMovesLocation::Describe(registry);
    QuickShopOutOfMovesExtension::Describe(registry);
}

}  // namespace VantrelModules::QuickShop
