// The special offers' test world: the real feature manager on fake time with the module built
// over it, a catalogue, main levels and a section the test sets, and helpers that schedule offers
// from metadata written as JSON.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game/ItemAmount.h"
#include "engine/rendering/Material.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/offers/feature/SpecialOffer.h"
#include "game/store/offers/feature/SpecialOfferGame.h"
#include "game/store/offers/feature/SpecialOffersSystemBuilder.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace offers_test {

namespace SO = VantrelModules::SpecialOffers;
namespace SOC = VantrelModules::SpecialOffersCommon;
namespace FM = VantrelModules::FeatureManager;
namespace IAP = VantrelModules::InAppPurchase;
namespace JSON = VantrelModules::JSON;
namespace GI = VantrelModules::GameItems;

// The fixture passes this same value to SetIdentifierPrefix, and CatalogueProducts::Add puts it in
// front of every key. The two uses must stay equal, or a lookup by full identifier finds nothing.
inline constexpr const char* kStorePrefix = "com.bubbles.";

// Products by full identifier, each with its store price.
class CatalogueProducts final : public IAP::IProducts {
public:
    // The info keeps the partial identifier while the map key gets the prefix: Add("offer_small",
    // "$1.99") stores the product under "com.bubbles.offer_small". Adding the same identifier
    // again replaces the entry, but a product handed out earlier stays alive with its old price
    // for whoever holds it.
    void Add(const std::string& partialIdentifier, const std::string& formattedPrice) {
        IAP::InAppProductVantrelInfo info;
        info.Identifier = partialIdentifier;
        info.FormattedPrice = formattedPrice;
        products[kStorePrefix + partialIdentifier] = std::make_shared<IAP::InAppProduct>(info);
    }
    engine::EventView<> StoreProductsUpdated() override { return updated; }
    // One added product is enough to count as ready; no store answer is awaited. The OffersTest
    // constructor adds two, so its tests start with a ready store.
    bool HasStoreReadyProducts() const override { return !products.empty(); }
    // This and UpdateFromConfig do nothing, so prices stay as the test put them. Neither raises
    // `updated`; a test that needs the event must invoke it.
    void UpdateFromStoreInfo(const std::vector<std::shared_ptr<const IAP::IProductStoreInfo>>&) override {}
    void UpdateFromConfig(const IAP::IAPConfig&) override {}
    // The match is exact and on the full identifier: "com.bubbles.offer_small" finds the product,
    // while the bare "offer_small" gives null.
    std::shared_ptr<IAP::InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override {
        const auto found = products.find(identifier);
        return found == products.end() ? nullptr : found->second;
    }
    std::vector<std::shared_ptr<IAP::InAppProduct>> GetConfigDefinedProducts() const override { return {}; }

    std::map<std::string, std::shared_ptr<IAP::InAppProduct>> products;
    engine::Event<> updated;
};

// The index counts from zero and the human number from one, so the default index of 100 reads as
// level 101. That is far above the level 1 that OfferMeta and the section ask for, so a test about
// level limits has to lower `index` first.
class FarthestLevel final : public VantrelModules::PuzzleGames::GameCore::IMainLevels {
public:
    int GetFarthestUnlockedLevelIndex() override { return index; }
    int GetHumanNumberFromLevelIndex(int levelIndex) override { return levelIndex + 1; }
    int MaxAvailableLevel() override { return index; }
    int index = 100;
};

// Hands out the one section the test edits.
class OffersSection final : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                            public VantrelModules::Configuration::IConfigurationGetterFactory {
public:
    // Just the offers' section is known here. A request for another section class gets an empty
    // value instead of an error.
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass != core::reflection::TypeOf<SOC::SpecialOffersConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return self.lock(); }
    std::shared_ptr<SOC::SpecialOffersConfig> section = std::make_shared<SOC::SpecialOffersConfig>();
    // Weak because a shared pointer to itself would keep the object alive for good. It can be set
    // only once the object is owned by a shared_ptr, which the OffersTest constructor does right
    // after the members are made; until then RepositoryGetter returns null.
    std::weak_ptr<OffersSection> self;
};

// Nothing raises `safe` by itself. Build hands this object to the game's activation context, and a
// test that wants a sync point invokes the event.
class SyncPoints final : public FM::IFeatureSyncPoints {
public:
    engine::EventView<> SafeForFeaturesToSync() override { return safe; }
    engine::Event<> safe;
};

// Answers every address with one fixed texture and records the addresses asked for.
class FixedTextureLoader final : public SOC::ITextureFromUrlLoader {
public:
    // Each call returns the same texture object, so a test can compare pointers. `asked` keeps the
    // order of the calls, and an address asked for twice is listed twice.
    std::shared_ptr<engine::Texture2D> LoadTextureFromUrl(const std::string& url) override {
        asked.push_back(url);
        return texture;
    }
    std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(2, 2);
    std::vector<std::string> asked;
};

// A context that raises UpdateOffers only when the test says so.
class QuietContext final : public SOC::ISpecialOfferActivationContext {
public:
    engine::EventView<> UpdateOffers() override { return update; }
    engine::Event<> update;
};

// Keeps handlers in the order they were registered and passes every gift to all of them, without
// checking which items a handler supports. With no handler registered GiveItems does nothing, and
// a handler registered twice is given the items twice.
class RecordingGameItems final : public GI::ISupportedGameItemsRegistry {
public:
    void RegisterSupportedGameItems(std::shared_ptr<GI::ISupportedGameItems> handler) override { handlers.push_back(std::move(handler)); }
    void GiveItems(const std::vector<GI::GameItem>& items, const GI::PurchaseInfoDto& info) override {
        for (const auto& handler : handlers) handler->GiveItems(items, info);
    }
    std::vector<std::shared_ptr<GI::ISupportedGameItems>> handlers;
};

// Texts as written: the tests read the source texts.
class SourceTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    // The formatter is a member handed out by reference, so the reference is good only while this
    // runtime lives.
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// Metadata of one offer; `extra` is spliced into the top-level object.
struct OfferMeta {
    std::string type = "IAP";  // IAP, Coins or Free
    int priority = 0;
    int levelRequired = 1;
    // Spliced in unquoted, so this must be a complete JSON array. The default makes two rewards,
    // which the reward view test counts on.
    std::string rewards = R"([{"Type":"Coin","Amount":500},{"Type":"BoosterShield","Amount":2}])";
    std::string iapNow = "offer_small";
    // Goes between quotes like iapNow, so leaving it empty still writes the key, with an empty
    // string as its value.
    std::string coinNow;
    // The inside of the "OldPrice" object without its braces. Unlike the two extras below it
    // starts without a comma, since it comes first in its object.
    std::string extraOldPrice;
    std::string analyticsId = "spring";
    std::string extraOverview;  // more "Overview" keys, each with its comma before it
    std::string extraTop;       // more top-level records, each with its comma before it
};

// Joins the text by hand and escapes nothing, so a quote or backslash in a field must already be
// escaped for JSON. With the defaults the result begins
// {"Overview":{"SpecialOfferType":0,"priority":0,"levelRequired":1.
inline std::string OfferJson(const OfferMeta& meta) {
    // The type becomes a number: "IAP" is 0, "Coins" is 1 and any other text is 2, so a misspelt
    // type quietly makes a free offer.
    const int type = meta.type == "IAP" ? 0 : meta.type == "Coins" ? 1 : 2;
    std::string oldPrice = meta.extraOldPrice.empty() ? "{}" : "{" + meta.extraOldPrice + "}";
    return R"({"Overview":{"SpecialOfferType":)" + std::to_string(type) + R"(,"priority":)" + std::to_string(meta.priority) +
           R"(,"levelRequired":)" + std::to_string(meta.levelRequired) + R"(,"analyticsId":")" + meta.analyticsId +
           R"(","notificationDisplayName":"Spring Sale")" + meta.extraOverview + R"(},"NewPrice":{"IapPriceNow":")" + meta.iapNow + R"(","CoinPriceNow":")" +
           meta.coinNow + R"("},"OldPrice":)" + oldPrice + R"(,"Rewards":{"reward":)" + meta.rewards + "}" + meta.extraTop + "}";
}

// A test first adjusts the section, products, levels or texture loader, then calls Build, then
// schedules offers. OfferOf, TypeData and ActivatedIds dereference what Build creates, so they
// must not be called before it.
class OffersTest : public features_test::ManagerTest {
public:
    OffersTest() {
        // The localisation runtime and the identifier prefix below are static state shared by the
        // whole process; the destructor takes both back.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        SO::RegisterStoreOffersTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix(kStorePrefix);
        section->self = section;
        section->section->GlobalCooldown = 3600;
        section->section->MinimumLevel = 1;
        products->Add("offer_small", "$1.99");
        products->Add("offer_before", "$4.99");
        // Puts the server time at 1000, between the 100 and the default end of 100000 that
        // Scheduled gives an offer. A test can pass a smaller end to have its offer run out
        // sooner.
        manager->ServerTimeUpdated(1000);
    }
    ~OffersTest() override {
        // The system was built with a bare pointer to the context, so it goes first. Both go
        // before the prefix and the localisation runtime are withdrawn, so their teardown still
        // runs in the world they were built in.
        system.reset();
        context.reset();
        // Without this the prefix would carry over into later tests of the same process.
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix("");
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // The module as start-up builds it, over the game's activation context; or over a quiet one,
    // so that activating one offer by hand does not bring the others up too.
    void Build(bool gameContext = true) {
        // The game's context is wired to the life cycle, the feature manager and the sync points.
        // The quiet one is wired to none of them and stays silent until its `update` event is
        // invoked.
        if (gameContext)
            context = std::make_shared<SO::SpecialOfferActivationContext>(*lifeCycle, *manager, syncPoints);
        else
            context = std::make_shared<QuietContext>();
        // Made before the services are filled, because the default texture loader below takes it
        // as an argument.
        handler = std::make_shared<SO::SpecialOffersHandler>(section->GetConfiguration<SOC::SpecialOffersConfig>());
        SO::SpecialOffersSystemBuilder::Services services;
        services.products = products;
        services.featureManager = manager;
        services.configurationGetterFactory = section;
        services.rewardInformationProvider = std::make_shared<SO::SpecialOffersRewardInformationProvider>();
        services.analytics = analytics;
        services.supportedGameItemsRegistry = gameItems;
        services.mainLevels = mainLevels;
        // A bare pointer: ownership stays with the fixture's `context` member, which therefore has
        // to outlive the system.
        services.activationContext = context.get();
        // Read once, here, so a test's own loader must be set before Build, as ScreenTest does.
        // Setting it later changes nothing for a system already built.
        services.textureFromUrlLoader = textureLoader ? textureLoader : std::make_shared<SO::TextureFromUrlLoader>(handler, manager);
        services.specialOffersHandler = handler;
        system = SO::SpecialOffersSystemBuilder(services).Build();
    }
    // Only prepares the data; the offer reaches the manager when the result is passed to
    // ScheduleOffers. The metadata goes through the JSON parser, so a malformed extra in `meta`
    // shows up here and not in OfferJson.
    std::shared_ptr<FM::FeatureData> Scheduled(const std::string& id, const OfferMeta& meta = {}, std::int64_t end = 100000) {
        auto data = Feature(id, "special-offer", 100, end);
        data->MetaData = JSON::MiniJSON::jsonDecode(OfferJson(meta)).asHashtable();
        data->MetaVersion = 8;
        return data;
    }
    // The server lists these, then the list update is announced.
    void ScheduleOffers(std::vector<std::shared_ptr<FM::FeatureData>> features) { Offer(std::move(features)); }
    // Raises the life cycle's foreground event. A quiet context does not listen to it, so a test
    // built over one invokes the context's own event instead.
    void UpdateOffers() { lifeCycle->foreground.Invoke(); }
    // Returns the first available offer with this instance id. Null means that no available offer
    // has the id or that the one found is not a SpecialOffer, so a test should be sure of its
    // offer before dereferencing.
    std::shared_ptr<SO::SpecialOffer> OfferOf(const std::string& id) {
        for (const auto& offer : system->availableSpecialOffers->GetAllOffers())
            if (offer->FeatureInstanceId() == id) return std::dynamic_pointer_cast<SO::SpecialOffer>(offer);
        return nullptr;
    }
    std::shared_ptr<SOC::SpecialOfferCustomData> TypeData() {
        return std::dynamic_pointer_cast<SOC::SpecialOfferCustomData>(manager->GetFeatureTypeCustomData(*handler));
    }
    // A snapshot in the manager's order, taken anew on each call; a list fetched earlier does not
    // follow later activations.
    std::vector<std::string> ActivatedIds() {
        std::vector<std::string> ids;
        for (const auto& instance : manager->GetActivatedFeatures(*handler)) ids.push_back(instance->Id());
        return ids;
    }
    // The pointers lead into the recorder's own list, so call this again after further events
    // rather than keeping an earlier result.
    std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> Events(const std::string& name) {
        std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> found;
        for (const auto& record : analytics->events)
            if (record.EventName == name) found.push_back(&record);
        return found;
    }

    // Held by its concrete type so that a test can call Add, while the module receives the same
    // object as IProducts.
    std::shared_ptr<CatalogueProducts> products = std::make_shared<CatalogueProducts>();
    std::shared_ptr<FarthestLevel> mainLevels = std::make_shared<FarthestLevel>();
    std::shared_ptr<OffersSection> section = std::make_shared<OffersSection>();
    std::shared_ptr<RecordingGameItems> gameItems = std::make_shared<RecordingGameItems>();
    // The game's context is given this object itself rather than a shared pointer. It is declared
    // before `context`, so it is destroyed after it.
    SyncPoints syncPoints;
    std::shared_ptr<SOC::ISpecialOfferActivationContext> context;
    std::shared_ptr<SO::SpecialOffersHandler> handler;
    std::shared_ptr<SO::SpecialOffersSystem> system;
    // When set, the offers' artwork comes from here instead of the feature manager's file cache.
    std::shared_ptr<SOC::ITextureFromUrlLoader> textureLoader;
};

}  // namespace offers_test
