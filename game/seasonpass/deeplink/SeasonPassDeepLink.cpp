/*
 * Connects the season's deep link and its support claimer to the registries that call them, and
 * carries out the claims. The deep-link handler and the returned system share one pending-link
 * registry, so a link handled on one side is seen on the other. A claim runs as a coroutine that
 * first checks that a season runs, then grants points, extra stages and the pass in that fixed
 * order, whatever the order of the attachments. The claimer has to come from
 * MakeSeasonPassAttachmentClaimer, since each claim starts from the weak pointer to itself that is
 * set there.
 */
#include "game/seasonpass/deeplink/SeasonPassDeepLink.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/seasonpass/purchase/SeasonPassGameItems.h"

namespace VantrelModules::SeasonPass {

namespace {

// The pointer leads into the caller's list, so it holds only while that list lives unchanged. The
// first entry with the id wins: of points 50 and points 20, only the 50 are found.
const game::ItemAmount* Find(const ::Saga::UserSupport::ItemAmounts& attachments, std::string_view itemId) {
    const auto found = std::find_if(attachments.begin(), attachments.end(), [itemId](const game::ItemAmount& a) { return a.ItemId == itemId; });
    return found == attachments.end() ? nullptr : &*found;
}

}  // namespace

SeasonPassDeepLinkSystem BuildSeasonPassDeepLink(const std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry>& deepLinkHandlersRegistry) {
    if (!deepLinkHandlersRegistry) throw std::invalid_argument("the season pass deep link needs the deep-link handlers registry");
    SeasonPassDeepLinkSystem system;
    system.Registry = std::make_shared<SeasonPassDeepLinkRegistry>();
    deepLinkHandlersRegistry->Add(std::make_shared<SeasonPassDeepLinkHandler>(system.Registry));
    return system;
}

// The bare co_return makes this a coroutine that ends without a step, so Claim can yield it like a
// real animation.
Fibers::Coroutine NoSeasonPassAttachmentsAnimation::AnimateProgressionPoints(int) { co_return; }

// A missing animator is replaced by the one that shows nothing, so Claim calls it without a null
// check. The other services are stored as given; BuildSeasonPassUserSupport is where they are
// checked.
SeasonPassAttachmentClaimer::SeasonPassAttachmentClaimer(std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry,
                                                         std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                         std::shared_ptr<ISeasonPassActivation> activation,
                                                         std::shared_ptr<ISeasonPassProgression> progression,
                                                         std::shared_ptr<ISeasonPassMapButtonTokensPlacement> tokensPlacement,
                                                         std::shared_ptr<ISeasonPassAttachmentsAnimator> attachmentsAnimator)
    : supportedGameItemsRegistry(std::move(supportedGameItemsRegistry)),
      featureDataProvider(std::move(featureDataProvider)),
      activation(std::move(activation)),
      progression(std::move(progression)),
      tokensPlacement(std::move(tokensPlacement)),
      attachmentsAnimator(attachmentsAnimator ? std::move(attachmentsAnimator) : std::make_shared<NoSeasonPassAttachmentsAnimation>()) {}

Fibers::Coroutine SeasonPassAttachmentClaimer::ClaimAttachments(::Saga::UserSupport::ItemAmounts attachments) {
    // Locking turns the weak pointer into a share the coroutine holds, so the claimer outlives a
    // claim that waits on an animation. For a claimer made without the factory function the lock
    // is empty and the claim ends at once.
    return Claim(self.lock(), std::move(attachments));
}

// Static, with both parameters by value: the coroutine's frame owns them, so they last across the
// yield even when the caller has let go of its own.
Fibers::Coroutine SeasonPassAttachmentClaimer::Claim(std::shared_ptr<SeasonPassAttachmentClaimer> self,
                                                     ::Saga::UserSupport::ItemAmounts attachments) {
    if (!self || !self->activation->FeatureEnabled() || !self->activation->HasActiveFeature()) co_return;
    if (const game::ItemAmount* points = Find(attachments, SeasonPassAttachmentItemIds::Points)) {
        const int amount = points->Amount;
        // The points are added before they are shown, so an animation that is cut short costs the
        // player nothing.
        self->progression->OnPointsAdded(amount);
        // Granted, not earned: the map button must not fly them in as tokens.
        self->tokensPlacement->UpdateLastKnownPoints();
        Fibers::Coroutine animation = self->attachmentsAnimator->AnimateProgressionPoints(amount);
        co_yield std::move(animation);
    }
    // Extra stages bring the pass with them, so with both attached ClaimPass runs twice; the
    // second run gives nothing once the progression reports the pass as purchased.
    if (Find(attachments, SeasonPassAttachmentItemIds::ExtraStages)) self->ClaimExtraStages();
    if (Find(attachments, SeasonPassAttachmentItemIds::Pass)) self->ClaimPass();
}

void SeasonPassAttachmentClaimer::ClaimExtraStages() {
    ClaimPass();
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    // An empty reward list has no last stage to stop at; last would come out as -1. By then the
    // pass may already have been given.
    if (!metadata || metadata->Rewards.empty()) return;
    // The stages beyond the current one may run past the season's last stage: the grant stops there.
    const std::int32_t last = static_cast<std::int32_t>(metadata->Rewards.size()) - 1;
    // Stages count from 0 here. With 30 rewards last is 29: from stage 10 with 5 extra stages the
    // target is 15, from stage 27 it is 29 and not 32.
    const std::int32_t target = std::min(progression->GetStage() + metadata->SeasonPassExtraStagesPurchaseConfig.ExtraStagesAmount, last);
    const std::int32_t remaining = progression->GetPointsRemainingForStage(target);
    // Only the points still missing for the target are added, so progress already made towards it
    // counts. With nothing remaining the grant is skipped.
    if (remaining > 0) progression->OnPointsAdded(remaining);
    tokensPlacement->UpdateLastKnownPoints();
}

void SeasonPassAttachmentClaimer::ClaimPass() {
    // A player who holds the pass is not given another, which also makes repeated claims harmless.
    if (progression->HasPurchasedSeasonPass()) return;
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return;
    GameItems::GameItem pass;
    pass.ItemType = std::string(SeasonPassGameItemTypes::Ticket);
    // The ticket's id is derived from the running season's purchase identifier, so without
    // metadata there is no pass to name and nothing is given.
    pass.ItemId = SeasonPassTicketId(metadata->GetIAPIdentifier());
    pass.Amount = 1;
    // The ticket goes through the supported items registry with a default purchase record, as no
    // purchase lies behind it.
    supportedGameItemsRegistry->GiveItems({pass}, GameItems::PurchaseInfoDto{});
}

std::shared_ptr<SeasonPassAttachmentClaimer> MakeSeasonPassAttachmentClaimer(
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry,
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<ISeasonPassMapButtonTokensPlacement> tokensPlacement,
    std::shared_ptr<ISeasonPassAttachmentsAnimator> attachmentsAnimator) {
    auto claimer = std::make_shared<SeasonPassAttachmentClaimer>(std::move(supportedGameItemsRegistry), std::move(featureDataProvider),
                                                                 std::move(activation), std::move(progression), std::move(tokensPlacement),
                                                                 std::move(attachmentsAnimator));
    // This can only be set once a shared pointer owns the claimer, so the constructor cannot do
    // it. It is weak because a strong one would keep the claimer alive for good.
    claimer->self = claimer;
    return claimer;
}

SeasonPassUserSupportSystem BuildSeasonPassUserSupport(const SeasonPassUserSupportServices& s) {
    if (!s.supportedGameItemsRegistry) throw std::invalid_argument("the season pass claimer needs the supported game items registry");
    if (!s.featureDataProvider) throw std::invalid_argument("the season pass claimer needs the feature data provider");
    if (!s.activation) throw std::invalid_argument("the season pass claimer needs the activation");
    if (!s.progression) throw std::invalid_argument("the season pass claimer needs the progression");
    if (!s.tokensPlacement) throw std::invalid_argument("the season pass claimer needs the tokens placement");
    // The animator and the attachment rows are not checked, as each has a stand-by: the silent
    // animation in the claimer's constructor and the catalogue's rows below.
    if (!s.attachmentClaimerRegistry) throw std::invalid_argument("the season pass claimer needs the attachment claimer registry");
    SeasonPassUserSupportSystem system;
    system.Claimer = MakeSeasonPassAttachmentClaimer(s.supportedGameItemsRegistry, s.featureDataProvider, s.activation, s.progression,
                                                     s.tokensPlacement, s.attachmentsAnimator);
    s.attachmentClaimerRegistry->RegisterClaimer(
        system.Claimer, s.attachments ? s.attachments : std::make_shared<::Saga::UserSupport::SeasonPassAttachments>());
    return system;
}

}  // namespace VantrelModules::SeasonPass
