/*
 * Supplies the rules the feature manager applies to special offers: how saved states are merged,
 * how older metadata is brought up to date, and what an expiry notification says. The notification
 * text and the list of artwork to cache are read straight from the raw "Overview" table, not from
 * the typed metadata class. They look up the lower camel case keys, which the 6 → 7 upgrade fills
 * in for older metadata, so a key renamed in one place must be renamed in the other.
 */
#include "game/store/offers/feature/SpecialOffersHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/localisation/L.h"

namespace VantrelModules::SpecialOffers {

void SpecialOffersHandler::Describe(core::reflection::Registry& registry) {
    registry.Interface<ISpecialOffersHandler>();
    registry.Class<SpecialOffersHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Implements<ISpecialOffersHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionNote});
}

SpecialOffersHandler::SpecialOffersHandler(std::shared_ptr<Common::SpecialOffersConfigGetter> configGetter)
    : configGetter(std::move(configGetter)) {
    if (!this->configGetter) throw std::invalid_argument("configGetter");
}

void SpecialOffersHandler::MergeFeatureInstanceStates(Common::SpecialOfferInstanceCustomData& toMerge,
                                                      const Common::SpecialOfferInstanceCustomData* current,
                                                      const Common::SpecialOfferInstanceCustomData* cloud) {
    // A missing copy counts as 0. With 100 in the current state and 250 in the cloud the result is
    // 250; with neither present it is 0, whatever toMerge held before.
    toMerge.DidShowTimeStamp = std::max(current ? current->DidShowTimeStamp : 0, cloud ? cloud->DidShowTimeStamp : 0);
}

void SpecialOffersHandler::MergeFeatureTypeState(Common::SpecialOfferCustomData& toMerge, const Common::SpecialOfferCustomData* current,
                                                 const Common::SpecialOfferCustomData* cloud) {
    toMerge.GlobalCooldownTimestamp = std::max(current ? current->GlobalCooldownTimestamp : 0, cloud ? cloud->GlobalCooldownTimestamp : 0);
    // Without a current state the list becomes empty, even when the cloud copy has entries.
    toMerge.PendingPurchases = current ? current->PendingPurchases : std::vector<std::string>{};
}

void SpecialOffersHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    // A missing instance, or one without feature data, is ignored.
    if (instance && instance->FeatureData()) instance->FeatureData()->SetEndUnixTime(1);
}

namespace {

// 6 → 7 moved the overview's and the rewards' keys to lower camel case; the old keys stay.
void CopyOfferKey(const JSON::HashtablePtr& table, std::string_view from, std::string_view to) {
    if (!table) return;
    // A missing source key leaves the table as it was, so no empty entry appears under the new
    // name.
    if (const JSON::JsonValue* value = table->find(from)) table->set(std::string(to), *value);
}

}  // namespace

JSON::HashtablePtr SpecialOffersHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    // Steps cannot be skipped: 5 → 7 throws here, although 5 → 6 and 6 → 7 are each accepted. A
    // caller has to go through the versions one by one.
    if (toVersion != fromVersion + 1) throw std::logic_error("Not supported metadata upgrade");
    switch (fromVersion) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    // These steps need no change to the stored keys, so the same table goes back, null included.
    case 7: return metaData;
    case 3: return nullptr;
    case 6:
        if (metaData) {
            // The nested tables are edited in place and never put back, so the result relies on
            // getHashtable giving access to the table inside metaData. A section that is absent is
            // skipped by CopyOfferKey.
            const auto overview = metaData->getHashtable("Overview");
            CopyOfferKey(overview, "AnalyticsId", "analyticsId");
            CopyOfferKey(overview, "NotificationDisplayName", "notificationDisplayName");
            CopyOfferKey(overview, "TextureURL", "textureURL");
            CopyOfferKey(overview, "SideMapButtonTextureURL", "buttonTextureURL");
            const auto rewards = metaData->getHashtable("Rewards");
            CopyOfferKey(rewards, "AutomaticRewardLayout", "automaticRewardLayout");
            CopyOfferKey(rewards, "OfferEntryRewardConfig", "reward");
        }
        return metaData;
    default: throw std::logic_error("Not supported metadata upgrade");
    }
}

std::optional<FM::FeatureNotificationSettings> SpecialOffersHandler::GetFeatureNotificationSettings() {
    const auto section = configGetter->Get();
    if (!section) return std::nullopt;
    return section->FeatureNotificationSettings;
}

namespace {

void ReplaceOfferPlaceholder(std::string& text, std::string_view placeholder, const std::string& value) {
    // Replaces the first occurrence only; a text without the placeholder, such as a translation
    // that omits it, stays unchanged.
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string SpecialOffersHandler::GetNotificationText(const runtime::util::TimeSpan& span,
                                                      const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    using Localization::L;
    // One unit is shown, never both: Hours() 5 with Minutes() 40 gives "5" and the text for
    // "hours", while Hours() 0 with Minutes() 45 gives "45" and the text for "minutes".
    const bool underAnHour = span.Hours() < 1;
    const std::string number = std::to_string(underAnHour ? span.Minutes() : span.Hours());
    const std::string unit = L::Get(underAnHour ? "minutes" : "hours");
    std::string name;
    // Each level may be absent; the name then stays empty and {0} is replaced by nothing.
    if (instance && instance->FeatureData() && instance->FeatureData()->MetaData)
        if (const auto overview = instance->FeatureData()->MetaData->getHashtable("Overview"))
            name = overview->getString("notificationDisplayName");
    std::string text = L::Get("The {0} will expire in {1}!");
    ReplaceOfferPlaceholder(text, "{0}", name);
    ReplaceOfferPlaceholder(text, "{1}", number + " " + unit);
    return text;
}

std::vector<std::string> SpecialOffersHandler::GetUrlsToCache(const std::shared_ptr<FM::FeatureData>& featureData) {
    std::vector<std::string> urls;
    if (!featureData || !featureData->MetaData) return urls;
    const auto overview = featureData->MetaData->getHashtable("Overview");
    if (!overview) return urls;
    // Asked for every readiness check of an offer: one allocation for both.
    urls.reserve(2);
    for (const char* key : {"textureURL", "buttonTextureURL"}) {
        std::string url = overview->getString(key);
        // The same address under both keys is listed twice.
        if (!url.empty()) urls.push_back(std::move(url));
    }
    return urls;
}

}  // namespace VantrelModules::SpecialOffers
