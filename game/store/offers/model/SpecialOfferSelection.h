// Which offers exist and which one to show or activate: the available offers, the sorter, the rule
// for personalised offers, the global cooldown, and the selector over them.
#pragma once

#include <memory>

#include "game/boot/glue/api/IMainLevels.h"
#include "game/store/offers/model/SpecialOfferInterfaces.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::SpecialOffersCommon {

using SpecialOffersConfigGetter = PuzzleGames::Configuration::IConfigGetter<SpecialOffersConfig>;

// Asks the feature manager anew on every call: the activated instances first, then the available
// features not among them, each made into a new offer.
class AvailableSpecialOffers final : public IAvailableSpecialOffers {
public:
    AvailableSpecialOffers(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                           std::shared_ptr<ISpecialOfferFactory> factory);
    OfferList GetValidOffers() override;
    OfferList GetAllOffers() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
    std::shared_ptr<ISpecialOfferFactory> factory;
};

class SpecialOffersSorter final : public ISpecialOffersSorter {
public:
    OfferList Sort(const OfferList& offers) override;
};

// At most one personalised offer runs at a time; ordinary offers run beside it.
class PersonalisedOffersActivation final : public IPersonalisedOffersActivation {
public:
    bool CanActivate(ISpecialOfferBase& offer, const OfferList& allOffers) override;
};

// In whole seconds of server time, over the type's "gct".
class SpecialOffersGlobalCoolDown final : public ISpecialOffersGlobalCoolDown {
public:
    SpecialOffersGlobalCoolDown(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                std::shared_ptr<SpecialOffersConfigGetter> config);
    // "gct" + "GlobalCooldown" is at or after the server time.
    bool IsCoolingDown() override;
    void Reset() override;
    std::int32_t GetCoolDownTimeStamp() override;

private:
    std::shared_ptr<SpecialOfferCustomData> TypeData();
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
    std::shared_ptr<SpecialOffersConfigGetter> config;
};

// The first step that finds an offer ends the choice: a pending purchase, then the best
// activatable offer (cooldown ignored), then the least recently shown activated offer (only
// outside the cooldown unless the request ignores it).
class SpecialOfferSelector final : public ISpecialOfferSelector {
public:
    SpecialOfferSelector(std::shared_ptr<IAvailableSpecialOffers> availableOffers, std::shared_ptr<ISpecialOffersGlobalCoolDown> coolDown,
                         std::shared_ptr<ISpecialOffersSorter> sorter, std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                         std::shared_ptr<SpecialOffersConfigGetter> config, std::shared_ptr<IPersonalisedOffersActivation> personalisedOffers);
    OfferPtr GetOffer(const SpecialOfferDTO& dto) override;

private:
    OfferPtr ActivatableOffer(const OfferList& offers, const SpecialOfferDTO& dto);
    OfferPtr ActivatedOffer(const OfferList& offers, const SpecialOfferDTO& dto);
    bool MeetsLevel(ISpecialOfferBase& offer);

    std::shared_ptr<IAvailableSpecialOffers> availableOffers;
    std::shared_ptr<ISpecialOffersGlobalCoolDown> coolDown;
    std::shared_ptr<ISpecialOffersSorter> sorter;
    std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
    std::shared_ptr<SpecialOffersConfigGetter> config;
    std::shared_ptr<IPersonalisedOffersActivation> personalisedOffers;
};

}  // namespace VantrelModules::SpecialOffersCommon
