/*
 * Decides when the coin jar starts, fills, opens and grows, working from the configuration and the
 * settings object and saving after its changes. Provider events add coins once the tutorial has
 * been seen; the levels and the coins together yield the current state. A purchase makes a round
 * trip: Buy hands the shop an item naming the product, and the delivery object passes that name to
 * HandleIAPSuccess, which claims the content or the offer. Screens and map moves are plugged in
 * later, and until then their runs are empty.
 */
#include "game/store/piggybank/model/PiggyBankManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/piggybank/model/PiggyBankAnalytics.h"
#include "game/store/purchasing/Shop.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PiggyBank {

PiggyBankManager::PiggyBankManager(Services services) : services_(std::move(services)) {
    // Refers to the member, since the parameter has already been moved from.
    const auto& s = services_;
    if (!s.mainProgression) throw std::invalid_argument("mainProgression");
    if (!s.provider) throw std::invalid_argument("provider");
    if (!s.config) throw std::invalid_argument("config");
    if (!s.userSettings) throw std::invalid_argument("userSettings");
    if (!s.inventory) throw std::invalid_argument("inventory");
    if (!s.shop) throw std::invalid_argument("shop");
    // Levels and boosters add nothing until the tutorial has closed, as IsActive needs both the
    // start and the tutorial flag. The rate is read at each event, not kept from construction.
    subscriptions_ += services_.provider->LevelPlayed().Subscribe([this] {
        if (IsActive()) AddCoins(Config()->CoinsPerLevel);
    });
    subscriptions_ += services_.provider->InGameBoosterUsed().Subscribe([this] {
        if (IsActive()) AddCoins(Config()->CoinsPerBooster);
    });
    if (services_.fadedToBlack) subscriptions_ += services_.fadedToBlack->Subscribe([this] { TryStartFeature(); });
    // Runs last because it reads the configuration, the settings and the progression, which the
    // checks above have shown to be set.
    Initialize();
}

// Never null, so callers dereference it unchecked. The default for a missing section has Enabled
// false, which keeps the feature off.
std::shared_ptr<PiggyBankConfig> PiggyBankManager::Config() const {
    auto config = services_.config->Get();
    return config ? config : std::make_shared<PiggyBankConfig>();
}

// Setters change the object returned here and then call Save, so they rely on it being the
// settings' own object. When there is none, a fresh default is returned and a change to it is
// lost.
std::shared_ptr<PiggyBankPersistableState> PiggyBankManager::State() const {
    auto state = services_.userSettings->GetSettings<PiggyBankPersistableState>();
    return state ? state : std::make_shared<PiggyBankPersistableState>();
}

void PiggyBankManager::Save() const { services_.userSettings->SaveLocalSettings(); }

int PiggyBankManager::FarthestUnlockedLevel() const { return services_.mainProgression->GetFarthestUnlockedLevelHumanNumber(); }

void PiggyBankManager::Initialize() {
    // Only raises, so a capacity bought earlier survives: with InitialCapacity 1000 a stored 1500
    // stays and a new player's 0 becomes 1000.
    if (Capacity() < Config()->InitialCapacity) SetCapacity(Config()->InitialCapacity);
    if (FarthestUnlockedLevel() >= Config()->LevelRequired && !IsFeatureStarted()) StartPiggyBank();
}

void PiggyBankManager::StartPiggyBank() {
    State()->StartingLevel = FarthestUnlockedLevel();
    Save();
}

// Until the tutorial has closed, each fade moves the start up to the farthest level, so the first
// free opening counts from where the player first sees the tutorial.
void PiggyBankManager::TryStartFeature() {
    if (!Config()->Enabled || IsActive()) return;
    if (FarthestUnlockedLevel() >= Config()->LevelRequired) StartPiggyBank();
}

int PiggyBankManager::CollectedCoins() const { return State()->CollectedCoins; }

void PiggyBankManager::SetCollectedCoins(int coins) {
    const auto state = State();
    // std::clamp needs an upper bound not below the lower one, hence the max with 0 should the
    // capacity be negative. With capacity 1000, adding 50 to 980 stores 1000 and the other 30 are
    // dropped.
    state->CollectedCoins = std::clamp(coins, 0, std::max(0, state->Capacity));
    Save();
    contentUpdated_.Invoke();
}

int PiggyBankManager::Capacity() const { return State()->Capacity; }

void PiggyBankManager::SetCapacity(int capacity) {
    State()->Capacity = capacity;
    Save();
    contentUpdated_.Invoke();
}

bool PiggyBankManager::IsFeatureStarted() const { return Config()->Enabled && State()->StartingLevel > 0; }
bool PiggyBankManager::IsActive() const { return IsFeatureStarted() && State()->TutorialShown; }
bool PiggyBankManager::IsAvailableOnLevel(int levelHumanNumber) const { return levelHumanNumber >= Config()->LevelRequired; }

int PiggyBankManager::GetNextFreeOpenLevelHumanNumber() const {
    const auto state = State();
    const auto config = Config();
    // With a start at 20, InitialInterval 5 and Interval 10, the first free opening is at 25;
    // claiming it stores 25, and the next is at 35.
    return state->FreeOpenLevel < 0 ? state->StartingLevel + config->InitialInterval : state->FreeOpenLevel + config->Interval;
}

// The order of the checks matters: a due free opening wins over a paid one however many coins are
// held, and a jar short of coins is Locked only when no free opening is due.
PiggyBankState PiggyBankManager::GetCurrentState() const {
    if (!IsFeatureStarted()) return PiggyBankState::Inactive;
    if (!State()->TutorialShown) return PiggyBankState::Tutorial;
    if (FarthestUnlockedLevel() >= GetNextFreeOpenLevelHumanNumber()) return PiggyBankState::FreeOpening;
    if (CollectedCoins() < Config()->CoinsRequiredForPaidOpening) return PiggyBankState::Locked;
    return PiggyBankState::PaidOpening;
}

float PiggyBankManager::Progress() const {
    const auto state = State();
    return static_cast<float>(state->CollectedCoins) / static_cast<float>(state->Capacity);
}

// What the next increase can really add: with CapacityIncrease 500, MaximumCapacity 2000 and a
// capacity of 1800 it is 200.
int PiggyBankManager::AvailableCapacityIncrease() const { return std::min(Config()->CapacityIncrease, Config()->MaximumCapacity - Capacity()); }
int PiggyBankManager::MaxCapacity() const { return Config()->MaximumCapacity; }
int PiggyBankManager::CapacityIncrease() const { return Config()->CapacityIncrease; }
int PiggyBankManager::FreeOpenInterval() const { return Config()->Interval; }
int PiggyBankManager::CoinsRequiredForPaidOpening() const { return Config()->CoinsRequiredForPaidOpening; }
int PiggyBankManager::StartingLevel() const { return State()->StartingLevel; }

void PiggyBankManager::AddCoins(int coins) { SetCollectedCoins(CollectedCoins() + coins); }

void PiggyBankManager::ClaimContent(bool paid) {
    // Both are read before anything changes, so the paid event reports the capacity without the
    // increase that follows.
    const int coins = CollectedCoins();
    const int capacity = Capacity();
    if (paid) {
        if (services_.analytics) services_.analytics->LogEvent(PiggyBankContentPurchasedEvent(coins, capacity));
        IncreaseCapacity();
    } else {
        if (services_.analytics) services_.analytics->LogEvent(PiggyBankContentClaimedEvent(coins, capacity));
        // Steps along the schedule, not to the player's own level: claimed at level 27 when 25 was
        // due, it stores 25, so an Interval of 10 still leads to 35.
        State()->FreeOpenLevel = GetNextFreeOpenLevelHumanNumber();
        Save();
    }
    // Has to come before the coins are set to 0, since the amount is read from the state here.
    GiveItems({game::ItemAmount{"Coin", CollectedCoins()}}, kCoinTag);
    const auto state = State();
    // Lets the unlock play again for the next filling; the save inside SetCollectedCoins stores
    // this flag too.
    state->UnlockVisualsHandled = false;
    SetCollectedCoins(0);
}

// Either product may be null and then matches nothing. The offer is compared first, so it would
// win if both had the same identifier.
void PiggyBankManager::HandleIAPSuccess(const std::string& productId) {
    const auto offer = GetOfferInAppProduct();
    const auto open = GetBuyOpenInAppProduct();
    if (offer && productId == offer->Identifier()) ClaimOffer();
    else if (open && productId == open->Identifier()) ClaimContent(true);
}

void PiggyBankManager::IncreaseCapacity() {
    // Adds in full and then cuts to the maximum: 1800 plus 500 is stored as 2300, then as 2000.
    // Each of the two calls saves and raises ContentUpdated.
    SetCapacity(Capacity() + Config()->CapacityIncrease);
    SetCapacity(std::min(Capacity(), Config()->MaximumCapacity));
}

std::vector<game::ItemAmount> PiggyBankManager::GetOfferItems() const { return Config()->OfferItems; }

void PiggyBankManager::ClaimOffer() {
    IncreaseCapacity();
    GiveItems(GetOfferItems(), kOfferTag);
}

void PiggyBankManager::GiveItems(const std::vector<game::ItemAmount>& items, const std::string& analyticsTag) {
    for (const auto& item : items) services_.inventory->Add(economy::InventoryItem(item.ItemId), item.Amount, analyticsTag);
    Save();
}

void PiggyBankManager::TutorialShown() {
    State()->TutorialShown = true;
    Save();
}
bool PiggyBankManager::HasTutorialBeenShown() const { return State()->TutorialShown; }
bool PiggyBankManager::HasHandledUnlockVisuals() const { return State()->UnlockVisualsHandled; }
void PiggyBankManager::UnlockVisualsHandled() {
    State()->UnlockVisualsHandled = true;
    Save();
}
void PiggyBankManager::ResetUnlockVisualsHandled() {
    State()->UnlockVisualsHandled = false;
    Save();
}

// A plain function, not a coroutine itself: the shop's Purchase is called at once and its
// coroutine is handed on to the caller.
Fibers::Coroutine PiggyBankManager::Buy(std::shared_ptr<InAppPurchase::InAppProduct> product,
                                        Fibers::EnumeratorResult<economy::PurchaseResult> result) {
    if (!product) {
        result.Set(economy::PurchaseResult{});
        return {};
    }
    // The item id has to be Identifier(), the value HandleIAPSuccess compares with, while the
    // purchase itself is made out to VantrelInfo.Identifier.
    std::vector<GameItems::GameItem> items{GameItems::GameItem{kItemType, product->Identifier(), 1}};
    auto purchase = std::make_shared<Purchasing::IAPPurchase>(std::move(items), product->VantrelInfo.Identifier);
    return services_.shop->Purchase(std::move(purchase), kCoinTag, std::move(result));
}

Fibers::Coroutine PiggyBankManager::RunPiggyBankViewController() {
    return screens_ ? screens_->RunPiggyBankViewController() : Fibers::Coroutine();
}

// Static, with all it needs passed by value, because it may outlast the manager: its frame keeps
// the screens alive, and the manager is touched after the wait only while its lifeline exists.
Fibers::Coroutine PiggyBankManager::TutorialAndMark(std::shared_ptr<IPiggyBankScreens> screens, PiggyBankManager* manager, std::weak_ptr<int> alive) {
    auto tutorial = screens->RunPiggyBankTutorialViewController();
    co_yield std::move(tutorial);
    if (!alive.expired()) manager->TutorialShown();
}

Fibers::Coroutine PiggyBankManager::RunPiggyBankTutorialViewController() {
    return screens_ ? TutorialAndMark(screens_, this, lifeline_) : Fibers::Coroutine();
}

Fibers::Coroutine PiggyBankManager::RunPiggyBankOfferViewController() {
    return screens_ ? screens_->RunPiggyBankOfferViewController() : Fibers::Coroutine();
}

Fibers::Coroutine PiggyBankManager::PanCameraAndDropLevelDotIndicator() {
    return mapMoves_ ? mapMoves_->PanCameraAndDropLevelDotIndicator(GetNextFreeOpenLevelHumanNumber()) : Fibers::Coroutine();
}

PiggyBankSupportedGameItems::PiggyBankSupportedGameItems(const std::shared_ptr<PiggyBankManager>& manager) : manager_(manager) {
    if (!manager) throw std::invalid_argument("manager");
}

void PiggyBankSupportedGameItems::GiveItems(const std::vector<GameItems::GameItem>& items, const GameItems::PurchaseInfoDto&) {
    // Once the manager is gone, the delivery does nothing.
    const auto manager = manager_.lock();
    if (!manager) return;
    for (const auto& item : items)
        if (IsItemSupported(item) && item.Amount > 0) manager->HandleIAPSuccess(item.ItemId);
}

void RegisterPiggyBankTypes(core::reflection::Registry& registry) {
    RegisterPiggyBankDataTypes(registry);
    DescribePiggyBankEvents(registry);
    registry.Class<PiggyBankManager>();
}

}  // namespace VantrelModules::PiggyBank
