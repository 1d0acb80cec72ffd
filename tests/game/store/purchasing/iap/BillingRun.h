// One run of the game's real-money side as the boot composes it: the in-app store over the billing
// plug-in's stand-in, the purchase pipeline over a recording game items registry, and the
// real-money module, on an engine stepped frame by frame. A run over a folder keeps the stored
// preferences and the stand-in's owned purchases there, so a second run over it is the next start
// of the same device; a run that is dropped without closing is a killed process.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/Constants.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/inventory/items/GameItems.h"
#include "game/store/iap/InAppPurchaseSystemBuilder.h"
#include "game/store/iap/catalogue/IAPConfig.h"
#include "game/store/iap/store/PersistableState.h"
#include "game/store/iap/views/PurchaseViews.h"
#include "game/store/purchasing/PurchasingSystemBuilder.h"
#include "game/store/purchasing/iap/IAPPurchasingSystemBuilder.h"
#include "platform/billing/BillingPlugin.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "services/localisation/StringFormatter.h"
#include "tests/game/store/iap/IapFakes.h"
#include "tests/game/store/purchasing/PurchasingFixture.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace billing_test {

namespace IAP = VantrelModules::InAppPurchase;
namespace P = VantrelModules::Purchasing;
using platform::billing::BillingPlugin;
using platform::billing::BillingScript;
using platform::billing::Timing;
using purchasing_test::Item;
using VantrelModules::Analytics::RecordingAnalytics;

// The long form is what the plug-in's consumes, the pending records and the active purchases
// carry. Start, Buy and the catalogue below use the short name, so a test buys "CoinPack1" and
// then checks for this string.
inline constexpr const char* kCoins = "x.y.game.iap.CoinPack1";
inline constexpr const char* kMoreCoins = "x.y.game.iap.CoinPack2";
inline constexpr const char* kNoAds = "x.y.game.iap.NoAds";

class LifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot; }
    // Raises the event at once, within the call, so a test can check the deliveries on the very
    // next line. Nothing here stops a second call from raising it again.
    void BootWasCompleted() override { boot.Invoke(); }
    // The answer is fixed, so a run that follows a killed one is not told of an unfinished start.
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground, boot;
};

// The source texts, untranslated.
class PlainTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    // The second argument is ignored and no lookup can fail, so a text shown in a run can be
    // compared with its source text directly.
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// Keeps every delivery; `beforeGive` runs just before one is stored, and a delivery is then handed
// on to `forwardTo` when a test set one.
struct GivenItems final : VantrelModules::GameItems::ISupportedGameItemsRegistry {
    void RegisterSupportedGameItems(std::shared_ptr<VantrelModules::GameItems::ISupportedGameItems>) override {}
    void GiveItems(const std::vector<VantrelModules::GameItems::GameItem>& items, const VantrelModules::GameItems::PurchaseInfoDto& info) override {
        // The hook comes before the delivery is recorded, so a folder copied inside it holds the
        // state of a process killed just before its items were stored. Forwarding comes last, when
        // the delivery is already in the list.
        if (beforeGive) beforeGive();
        deliveries.push_back({items, info});
        if (forwardTo) forwardTo->GiveItems(items, info);
    }
    struct Delivery {
        std::vector<VantrelModules::GameItems::GameItem> items;
        VantrelModules::GameItems::PurchaseInfoDto info;
    };
    std::vector<Delivery> deliveries;
    std::function<void()> beforeGive;
    std::shared_ptr<VantrelModules::GameItems::ISupportedGameItemsRegistry> forwardTo;
};

// A stored record kept in memory.
template <class T>
struct MemoryStorage final : VantrelModules::VantrelPrefs::ILocalStorageObject<T> {
    T stored;
    void Save(const T& data) override { stored = data; }
    // A record that was never saved also counts as existing; Load then returns a
    // default-constructed T.
    bool Exists() override { return true; }
    T Load() override { return stored; }
    void Delete() override {}
};

// A folder of its own for a test, gone with it.
class Folder {
public:
    // The process id keeps test processes running side by side apart. Within one process the name
    // alone tells folders apart, so two that are alive together need different names. Whatever an
    // earlier process left at this path is removed first.
    explicit Folder(const std::string& name)
        : path_((std::filesystem::temp_directory_path() / ("billing-" + name + "-" + std::to_string(::getpid()))).string()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }
    // What a process killed now leaves behind, in `other`.
    void CopyTo(const Folder& other) const {
        // The target is emptied first, so that no file of its own survives beside the copied ones.
        // For the same reason `other` must be a different folder, or the source would be gone
        // before the copy.
        std::filesystem::remove_all(other.path_);
        std::filesystem::copy(path_, other.path_, std::filesystem::copy_options::recursive);
    }

private:
    std::string path_;
};

// The title repeats the identifier, and the formatted price is "$?" whatever the price is, so it
// can't be mistaken for a text worked out from Price. `coins` becomes the catalogue's Amount,
// which is separate from the items a shop purchase gives.
inline IAP::InAppProductVantrelInfo Product(std::string id, double price, int coins, std::string type = "Consumable") {
    IAP::InAppProductVantrelInfo record;
    record.Identifier = std::move(id);
    record.Title = record.Identifier;
    record.Price = price;
    record.CurrencyCode = "USD";
    record.FormattedPrice = "$?";
    record.Amount = coins;
    record.ProductType = std::move(type);
    return record;
}

// The constructor takes the three common settings; `specifics` and `moreProducts` are assigned on
// the object before it is passed to a run.
struct RunOptions {
    RunOptions(std::string folder = "", bool completeBoot = true, std::function<void(BillingPlugin&)> script = {})
        : folder(std::move(folder)), completeBoot(completeBoot), script(std::move(script)) {}
    // Empty: everything in memory.
    std::string folder;
    // When false, the constructor stops short of reporting boot, so a test can look at what waits
    // for it and then call life->BootWasCompleted() itself.
    bool completeBoot = true;
    // Called on the run's plug-in before the store starts it.
    std::function<void(BillingPlugin&)> script;
    // None: the adapter over the plug-in.
    IAP::InAppPurchaseSystemBuilder::SpecificsFactory specifics;
    // Catalogue products after the three every run has.
    std::vector<IAP::InAppProductVantrelInfo> moreProducts;
};

// Runs must follow one another and never overlap: the constructor resets process-wide state such
// as the key, the localisation runtime and the secret source, and the destructor clears or
// restores it, which would pull it from under a second live run.
class BillingRun {
public:
    static std::string PublicKey() { return std::string(BillingPlugin::kPublicKeyLength, 'K'); }

    explicit BillingRun(RunOptions options = {}) : options_(std::move(options)) {
        JsonSerializer::Reset();
        OmbrelUI::UICamera::ResetStaticState();
        OmbrelUI::UIViewTypeNames::Reset();
        VantrelModules::Localization::L::SetRuntime(std::make_shared<PlainTexts>());
        VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
        // Kept before the next line overwrites the global key, so that the destructor can put it
        // back for other tests in the same process.
        savedKey_ = Constants::ANDROID_PUBLIC_KEY;
        Constants::ANDROID_PUBLIC_KEY = PublicKey();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("a secret of the tests"); });
        // The folder's preferences go into the engine before any of the builders below run, so the
        // modules are composed over what the previous run stored. Without a folder the engine
        // keeps its own store.
        if (!options_.folder.empty()) {
            prefs_ = std::make_shared<engine::PlayerPrefsStore>(options_.folder + "/prefs");
            engine.SetPlayerPrefs(prefs_);
        }
        VantrelPrefStore::ResetForNewRun();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        IAP::RegisterPurchaseViewComponents(engine.registry());
        IAP::RegisterInAppPurchaseTypes(registry.Get());
        VantrelModules::GameItems::DescribeGameItems(registry.Get());
        P::RegisterPurchasingTypes(registry.Get());
        P::RegisterIAPPurchasingTypes(registry.Get());
        OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();

        BillingPlugin& plugin = BillingPlugin::ForRun();
        if (!options_.folder.empty()) {
            // Comes before the script and before the store is built, so purchases owned since an
            // earlier run over the folder are in place when the store asks for the inventory.
            EXPECT_TRUE(plugin.UseOwnedFile(options_.folder + "/billing"));
        }
        if (options_.script) options_.script(plugin);

        auto configuration = std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
        auto map = std::make_shared<VantrelModules::Configuration::ConfigurationTypeMap>();
        auto config = std::make_shared<IAP::IAPConfig>();
        config->InAppProducts = {Product("CoinPack1", 1.99, 500), Product("CoinPack2", 4.99, 1500), Product("NoAds", 2.99, 0, "Non-Consumable")};
        // Appended after the three fixed products, so those are in every run whatever a test adds.
        config->InAppProducts.insert(config->InAppProducts.end(), options_.moreProducts.begin(), options_.moreProducts.end());
        map->Add(core::reflection::TypeOf<IAP::IAPConfig>(), core::reflection::Value::From(config));
        configuration->Set({1}, map);
        // The deleter does nothing because the pointer comes from the view manager's own static
        // instance; dropping the last copy must not delete it.
        auto viewManager = std::shared_ptr<OmbrelUI::IUIViewManager>(OmbrelUI::UIViewManager::Instance(), [](auto*) {});
        // Cast to the concrete class because the helpers below read members such as
        // activePurchases from it.
        store = std::dynamic_pointer_cast<IAP::InAppPurchaseSystem>(
            IAP::InAppPurchaseSystemBuilder(configuration, settings, analytics, viewManager, life, external, std::make_shared<iap_test::BundleInfo>(),
                                            options_.specifics)
                .Build());
        pipeline = std::dynamic_pointer_cast<P::PurchasingSystem>(P::PurchasingSystemBuilder(items, analytics).Build());
        // Built last, since it takes the registries and the reporter from the pipeline, and the
        // products, flow factory, deferred notifier and settlement from the store.
        realMoney = std::dynamic_pointer_cast<P::IAPPurchasingSystem>(
            P::IAPPurchasingSystemBuilder(pipeline->purchaseHandlersRegistry, pipeline->purchasePriceFormatter, store->Products,
                                          store->PurchaseFlowFactory, store->DeferredPurchaseNotifier, items, pipeline->analyticsReporter,
                                          store->Settlement)
                .Build());
        // These frames give the store time to start and get its inventory answer before boot is
        // reported. Tests that hold boot back rely on it: they expect one query as soon as the
        // constructor returns.
        Frames(5);
        if (options_.completeBoot) life->BootWasCompleted();
    }
    // Only process-wide state is put back; the store is not told to close, so the folder is left
    // as a killed process would leave it. This body runs before the members are destroyed, so they
    // go with the localisation runtime already unset.
    ~BillingRun() {
        Constants::ANDROID_PUBLIC_KEY = savedKey_;
        VantrelModules::Localization::L::SetRuntime(nullptr);
        VantrelPrefsExtensions::SetGameSecretSource({});
        JsonSerializer::Reset();
    }

    BillingPlugin& Billing() { return BillingPlugin::ForRun(); }

    // The engine moves first and the shop purchase second, so an answer that arrives in a frame
    // can be picked up by the purchase in that same frame. A frame is a tenth of a second: 10 of
    // them make one second of game time.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 10);
            if (!fiber_.IsTerminated()) fiber_.Step();
        }
    }
    // Starts a shop purchase of a catalogue product; Finish runs it to its end.
    void Start(const std::string& iapIdentifier, std::string tag = "ShopItem1", int coins = 500) {
        shopResult_ = Fibers::EnumeratorResult<P::PurchaseResult>();
        fiber_.Start(pipeline->shop->Purchase(std::make_shared<P::IAPPurchase>(std::vector{Item("Coin", coins)}, iapIdentifier), std::move(tag),
                                              shopResult_));
    }
    bool Running() const { return !fiber_.IsTerminated(); }
    // The shop's outcome; none while it runs after `frames`.
    std::optional<bool> Finish(int frames = 100) {
        for (int i = 0; i < frames && Running(); ++i) Frames(1);
        if (Running()) return std::nullopt;
        return shopResult_.value().Success;
    }
    std::optional<bool> Buy(const std::string& iapIdentifier, std::string tag = "ShopItem1") {
        Start(iapIdentifier, std::move(tag));
        return Finish();
    }
    // A store purchase of the catalogue product, outside the pipeline.
    IAP::PurchaseResultPtr StorePurchase(const std::string& identifier, int frames = 400) {
        IAP::PurchaseResultHolder result;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(store->Store->Purchase(ProductOf(identifier), result));
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) {
            engine.Step(1.0f / 10);
            fiber.Step();
        }
        return result.value();
    }
    // Null when no product defined by the configuration has this identifier.
    std::shared_ptr<IAP::InAppProduct> ProductOf(const std::string& identifier) const {
        for (const auto& product : store->Products->GetConfigDefinedProducts())
            if (product->Identifier() == identifier) return product;
        return nullptr;
    }
    // One entry per record, the long identifier and the tag with a space between, as in
    // "x.y.game.iap.CoinPack1 ShopItem1".
    std::vector<std::string> Pending() const {
        std::vector<std::string> ids;
        for (const auto& record : realMoney->pendingPurchases->Records()) ids.push_back(record->IapIdentifier + " " + record->AnalyticsTag);
        return ids;
    }
    bool Active(const std::string& identifier) const { return store->activePurchases->HasActivePurchase(identifier); }
    // Added up over all deliveries rather than read from an inventory, so a purchase of 500
    // delivered twice shows as 1000. Items other than "Coin" count as 0.
    int Coins() const {
        int coins = 0;
        for (const auto& delivery : items->deliveries)
            for (const auto& item : delivery.items) coins += item.ItemId == "Coin" ? item.Amount : 0;
        return coins;
    }
    int Logged(const std::string& name) const {
        int count = 0;
        for (const auto& event : analytics->events) count += event.EventName == name ? 1 : 0;
        return count;
    }
    // Searches from the newest event backwards; null when none has the name. The pointer leads
    // into the recorder's own list, so read it before running frames that may log more.
    const RecordingAnalytics::Record* Last(const std::string& name) const {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->EventName == name) return &*it;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the registry and the engine, declared first,
    // outlast the store, the pipeline and the real-money module built on them.
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<GivenItems> items = std::make_shared<GivenItems>();
    std::shared_ptr<iap_test::TrackedExternal> external = std::make_shared<iap_test::TrackedExternal>();
    // A new object for each run that is given nothing of the folder, so what the store keeps here
    // does not carry over to the next run.
    std::shared_ptr<settings_test::OneObjectUserSettings<IAP::Data::PersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<IAP::Data::PersistableState>>("the in-app store");
    std::shared_ptr<LifeCycle> life = std::make_shared<LifeCycle>();
    std::shared_ptr<IAP::InAppPurchaseSystem> store;
    std::shared_ptr<P::PurchasingSystem> pipeline;
    std::shared_ptr<P::IAPPurchasingSystem> realMoney;

private:
    RunOptions options_;
    std::shared_ptr<engine::PlayerPrefsStore> prefs_;
    std::string savedKey_;
    // Declared after the modules, so a purchase still suspended when the run is dropped is
    // destroyed while they still exist.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    Fibers::EnumeratorResult<P::PurchaseResult> shopResult_;
};

}  // namespace billing_test
