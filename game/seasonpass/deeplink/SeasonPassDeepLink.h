// The season's two doors from outside: the "season-pass" deep link, which only records that the
// main view was asked for (the main view's placements show it and consume the request), and the
// support answers' attachments, which grant points, extra stages or the pass through the season's
// own operations.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "game/inventory/items/GameItems.h"
#include "game/seasonpass/client/SeasonPassClientPorts.h"
#include "game/seasonpass/flow/SeasonPassShowConditions.h"
#include "game/seasonpass/mapbutton/SeasonPassSideMapButton.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/support/claimers/AttachmentClaimers.h"
#include "services/device/deeplinks/DeepLinkHandlersRegistry.h"

namespace VantrelModules::SeasonPass {

// In memory only: a pending link lasts until a main view placement consumes it or the app ends.
class SeasonPassDeepLinkRegistry final : public ISeasonPassDeepLinkRegistry {
public:
    bool HasPendingDeepLink() override { return pending; }
    void ConsumePendingDeepLink() override { pending = false; }
    void AddPendingDeepLink() { pending = true; }

private:
    bool pending = false;
};

class SeasonPassDeepLinkHandler final : public DeepLinking::IDeepLinkHandler {
public:
    static constexpr std::string_view kDomain = "season-pass";
    explicit SeasonPassDeepLinkHandler(std::shared_ptr<SeasonPassDeepLinkRegistry> registry) : registry(std::move(registry)) {}
    std::string GetDomain() const override { return std::string(kDomain); }
    // Whatever else the link carries.
    void Handle(const DeepLinking::DeepLink&) override { registry->AddPendingDeepLink(); }

private:
    std::shared_ptr<SeasonPassDeepLinkRegistry> registry;
};

struct SeasonPassDeepLinkSystem {
    std::shared_ptr<SeasonPassDeepLinkRegistry> Registry;
};

// The registry and its handler, added to the deep-link handlers. std::invalid_argument without them.
SeasonPassDeepLinkSystem BuildSeasonPassDeepLink(const std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry>& deepLinkHandlersRegistry);

// Shows nothing: points granted by support arrive without an animation where the game lends none.
class NoSeasonPassAttachmentsAnimation final : public ISeasonPassAttachmentsAnimator {
public:
    Fibers::Coroutine AnimateProgressionPoints(int numberOfPoints) override;
};

struct SeasonPassAttachmentItemIds {
    static constexpr std::string_view Points = "season-pass-points";
    static constexpr std::string_view ExtraStages = "season-pass-extra-stages";
    static constexpr std::string_view Pass = "season-pass";
};

// Grants nothing while no season runs. The amounts of the pass and the extra stages are not read.
class SeasonPassAttachmentClaimer final : public ::Saga::UserSupport::IAttachmentClaimer {
public:
    SeasonPassAttachmentClaimer(std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry,
                                std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassProgression> progression,
                                std::shared_ptr<ISeasonPassMapButtonTokensPlacement> tokensPlacement,
                                std::shared_ptr<ISeasonPassAttachmentsAnimator> attachmentsAnimator);
    Fibers::Coroutine ClaimAttachments(::Saga::UserSupport::ItemAmounts attachments) override;

private:
    static Fibers::Coroutine Claim(std::shared_ptr<SeasonPassAttachmentClaimer> self, ::Saga::UserSupport::ItemAmounts attachments);
    void ClaimPass();
    void ClaimExtraStages();
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassMapButtonTokensPlacement> tokensPlacement;
    std::shared_ptr<ISeasonPassAttachmentsAnimator> attachmentsAnimator;
    std::weak_ptr<SeasonPassAttachmentClaimer> self;
    friend std::shared_ptr<SeasonPassAttachmentClaimer> MakeSeasonPassAttachmentClaimer(
        std::shared_ptr<GameItems::ISupportedGameItemsRegistry>, std::shared_ptr<ISeasonPassFeatureDataProvider>,
        std::shared_ptr<ISeasonPassActivation>, std::shared_ptr<ISeasonPassProgression>, std::shared_ptr<ISeasonPassMapButtonTokensPlacement>,
        std::shared_ptr<ISeasonPassAttachmentsAnimator>);
};

// The claimer with the hold on itself its claims need; without an animator the points are granted
// without one.
std::shared_ptr<SeasonPassAttachmentClaimer> MakeSeasonPassAttachmentClaimer(
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry,
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<ISeasonPassMapButtonTokensPlacement> tokensPlacement,
    std::shared_ptr<ISeasonPassAttachmentsAnimator> attachmentsAnimator);

struct SeasonPassUserSupportServices {
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassMapButtonTokensPlacement> tokensPlacement;
    std::shared_ptr<::Saga::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry;
    // None: the support catalogue's season pass rows.
    std::shared_ptr<::Saga::UserSupport::IAttachmentDataProvider> attachments;
    std::shared_ptr<ISeasonPassAttachmentsAnimator> attachmentsAnimator;
};

struct SeasonPassUserSupportSystem {
    std::shared_ptr<SeasonPassAttachmentClaimer> Claimer;
};

// The claimer, registered with the claimer registry over the season's attachment rows.
// std::invalid_argument naming the first service missing.
SeasonPassUserSupportSystem BuildSeasonPassUserSupport(const SeasonPassUserSupportServices& services);

}  // namespace VantrelModules::SeasonPass
