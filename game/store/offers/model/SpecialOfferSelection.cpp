/*
 * Picks the one special offer to show or activate for a request. The available list builds offers
 * anew from the feature manager and drops invalid ones; the selector keeps those at the requested
 * location and tries pending purchases, then activatable offers by priority, then activated ones
 * by oldest showing. The cooldown stamp lives in the feature type's custom data, so all offers of
 * the type share it. Selection itself neither activates an offer nor stamps a showing.
 */
#include "game/store/offers/model/SpecialOfferSelection.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::SpecialOffersCommon {

namespace {
// Hands the dependency through when it is set; a null one throws with the part's name as the
// message, so no object here is built half wired.
template <class T>
std::shared_ptr<T> RequiredOfferPart(std::shared_ptr<T> part, const char* name) {
    if (!part) throw std::invalid_argument(name);
    return part;
}
}  // namespace

AvailableSpecialOffers::AvailableSpecialOffers(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                               std::shared_ptr<ISpecialOfferFactory> factory)
    : featureManager(RequiredOfferPart(std::move(featureManager), "featureManager")),
      handler(RequiredOfferPart(std::move(handler), "handler")),
      factory(RequiredOfferPart(std::move(factory), "factory")) {}

OfferList AvailableSpecialOffers::GetAllOffers() {
    std::vector<std::string> ids;
    // Activated instances go in first, and the search below skips a feature whose id is already
    // listed: activated a, b with available b, c gives a, b, c. GetOffer's choice among pending
    // purchases and ties in ActivatedOffer follow this order.
    for (const auto& instance : featureManager->GetActivatedFeatures(*handler)) ids.push_back(instance->Id());
    for (const auto& feature : featureManager->GetAvailableFeatures(*handler))
        if (std::find(ids.begin(), ids.end(), feature->Id) == ids.end()) ids.push_back(feature->Id);
    OfferList offers;
    for (const auto& id : ids) offers.push_back(factory->Create(id));
    return offers;
}

OfferList AvailableSpecialOffers::GetValidOffers() {
    OfferList offers = GetAllOffers();
    std::erase_if(offers, [](const OfferPtr& offer) { return !offer->IsValid(); });
    return offers;
}

OfferList SpecialOffersSorter::Sort(const OfferList& offers) {
    OfferList sorted = offers;
    std::sort(sorted.begin(), sorted.end(), [](const OfferPtr& x, const OfferPtr& y) { return x->GetPriority() > y->GetPriority(); });
    return sorted;
}

bool PersonalisedOffersActivation::CanActivate(ISpecialOfferBase& offer, const OfferList& allOffers) {
    if (!offer.IsPersonalised()) return true;
    return std::none_of(allOffers.begin(), allOffers.end(), [](const OfferPtr& other) { return other->IsActivated() && other->IsPersonalised(); });
}

SpecialOffersGlobalCoolDown::SpecialOffersGlobalCoolDown(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                         std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                                         std::shared_ptr<SpecialOffersConfigGetter> config)
    : featureManager(RequiredOfferPart(std::move(featureManager), "featureManager")),
      handler(RequiredOfferPart(std::move(handler), "handler")),
      config(RequiredOfferPart(std::move(config), "config")) {}

std::shared_ptr<SpecialOfferCustomData> SpecialOffersGlobalCoolDown::TypeData() {
    // Null when the type has no custom data or data of another class; the stamp then reads as 0
    // and Reset does nothing.
    return std::dynamic_pointer_cast<SpecialOfferCustomData>(featureManager->GetFeatureTypeCustomData(*handler));
}

// The last second still counts as cooling: stamp 1000 with a cooldown of 300 holds through 1300
// and ends at 1301. A missing section means a cooldown of 0.
bool SpecialOffersGlobalCoolDown::IsCoolingDown() {
    const auto section = config->Get();
    const std::int64_t coolDown = section ? section->GlobalCooldown : 0;
    // In 64 bits: a stamp near the end of the 32-bit range plus a long cooldown must not wrap.
    return static_cast<std::int64_t>(GetCoolDownTimeStamp()) + coolDown >= featureManager->ServerTime();
}

void SpecialOffersGlobalCoolDown::Reset() {
    if (const auto data = TypeData()) data->GlobalCooldownTimestamp = featureManager->ServerTime();
}

std::int32_t SpecialOffersGlobalCoolDown::GetCoolDownTimeStamp() {
    const auto data = TypeData();
    return data ? data->GlobalCooldownTimestamp : 0;
}

SpecialOfferSelector::SpecialOfferSelector(std::shared_ptr<IAvailableSpecialOffers> availableOffers,
                                           std::shared_ptr<ISpecialOffersGlobalCoolDown> coolDown, std::shared_ptr<ISpecialOffersSorter> sorter,
                                           std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                                           std::shared_ptr<SpecialOffersConfigGetter> config,
                                           std::shared_ptr<IPersonalisedOffersActivation> personalisedOffers)
    : availableOffers(RequiredOfferPart(std::move(availableOffers), "availableOffers")),
      coolDown(RequiredOfferPart(std::move(coolDown), "coolDown")),
      sorter(RequiredOfferPart(std::move(sorter), "sorter")),
      mainLevels(RequiredOfferPart(std::move(mainLevels), "mainLevels")),
      config(RequiredOfferPart(std::move(config), "config")),
      personalisedOffers(RequiredOfferPart(std::move(personalisedOffers), "personalisedOffers")) {}

OfferPtr SpecialOfferSelector::GetOffer(const SpecialOfferDTO& dto) {
    OfferList offers = availableOffers->GetValidOffers();
    std::erase_if(offers, [&](const OfferPtr& offer) { return offer->GetLocation() != dto.Location; });
    if (offers.empty()) return nullptr;
    // A pending purchase goes ahead of priority, level and cooldown; the first in list order wins.
    if (HasOption(dto.SelectorOption, SpecialOfferSelectorOptions::OfferWithDeferredPurchase))
        for (const auto& offer : offers)
            if (offer->PendingPurchaseExists()) return offer;
    if (HasOption(dto.SelectorOption, SpecialOfferSelectorOptions::ActivatableOffer))
        if (auto offer = ActivatableOffer(offers, dto)) return offer;
    if (HasOption(dto.SelectorOption, SpecialOfferSelectorOptions::ActivatedOffer)) return ActivatedOffer(offers, dto);
    return nullptr;
}

bool SpecialOfferSelector::MeetsLevel(ISpecialOfferBase& offer) {
    const int required = offer.GetLevelRequired();
    // The index counts from 0 and requirements from 1: index 19 is level 20, which meets a
    // requirement of 20 but not 21.
    const int level = mainLevels->GetFarthestUnlockedLevelIndex() + 1;
    if (required < 1) {
        const auto section = config->Get();
        return level >= (section ? section->MinimumLevel : 0);
    }
    return level >= required;
}

OfferPtr SpecialOfferSelector::ActivatableOffer(const OfferList& offers, const SpecialOfferDTO& dto) {
    // The unfiltered list, not `offers`: a personalised offer activated at another location, or no
    // longer valid, still blocks a second one.
    const OfferList allOffers = availableOffers->GetAllOffers();
    // The first offer to pass every check is the answer: priorities 5, 9, 7 are tried as 9, 7, 5,
    // and a failing 9 yields to 7.
    for (const auto& offer : sorter->Sort(offers)) {
        if (offer->IsActivated() || !offer->CanActivate()) continue;
        if (!personalisedOffers->CanActivate(*offer, allOffers)) continue;
        if (!MeetsLevel(*offer)) continue;
        if (dto.FeatureInstanceId && offer->FeatureInstanceId() != *dto.FeatureInstanceId) continue;
        return offer;
    }
    return nullptr;
}

OfferPtr SpecialOfferSelector::ActivatedOffer(const OfferList& offers, const SpecialOfferDTO& dto) {
    // Without a requested instance the strict comparison keeps the earlier of two equal stamps:
    // 500, 200, 200 yields the second offer.
    OfferPtr found;
    for (const auto& offer : offers) {
        if (!offer->IsActivated()) continue;
        if (dto.FeatureInstanceId) {
            if (offer->FeatureInstanceId() == *dto.FeatureInstanceId) {
                found = offer;
                break;
            }
        } else if (!found || offer->GetLastShowingTimeStamp() < found->GetLastShowingTimeStamp()) {
            found = offer;
        }
    }
    if (!found) return nullptr;
    // Checked after the choice because the cooldown is global: it holds back every activated offer
    // alike, so another pick would not help.
    return dto.IgnoreCooldown || !coolDown->IsCoolingDown() ? found : nullptr;
}

}  // namespace VantrelModules::SpecialOffersCommon
