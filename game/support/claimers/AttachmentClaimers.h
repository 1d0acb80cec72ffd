// What the game can grant through a support answer and who grants it: the providers that describe
// each kind of reward attachment, the catalogue the inbox filters by, the registry that routes each
// claimed amount to the claimer registered with the provider listing it, and the listener that runs
// those claimers on the fiber pool.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/SupportRecords.h"

namespace Vantrel {
class IUserSettings;
}

namespace Saga::UserSupport {

using VantrelModules::UserSupport::AttachmentData;
using AttachmentRows = std::vector<std::shared_ptr<AttachmentData>>;
using ItemAmounts = std::vector<game::ItemAmount>;

// The largest amount support may attach of most kinds.
inline constexpr std::int32_t kMaxAttachmentAmount = 2147483647;

class IAttachmentDataProvider {
public:
    virtual ~IAttachmentDataProvider() = default;
    // New rows on every call.
    virtual AttachmentRows GetAttachmentData() = 0;
};

class SeasonPassAttachments final : public IAttachmentDataProvider {
public:
    AttachmentRows GetAttachmentData() override;
};

class InventoryItemAttachments final : public IAttachmentDataProvider {
public:
    AttachmentRows GetAttachmentData() override;
};

class EndlessOfferAttachments final : public IAttachmentDataProvider {
public:
    static constexpr std::string_view kName = "endless_offer";
    AttachmentRows GetAttachmentData() override;
};

class LevelProgressAttachment final : public IAttachmentDataProvider {
public:
    static constexpr std::string_view kName = "level_progress";
    AttachmentRows GetAttachmentData() override;
};

// Every provider's rows, season pass first; the inbox puts its own "AdsOff" row in front.
class SupportedAttachments final : public VantrelModules::UserSupport::ISupportedAttachments {
public:
    std::vector<std::string> GetSupportedAttachments() override;
    AttachmentRows GetAttachmentData() override;
};

class IAttachmentClaimer {
public:
    virtual ~IAttachmentClaimer() = default;
    // Grants the amounts; ends once the player has seen them.
    virtual Fibers::Coroutine ClaimAttachments(ItemAmounts attachments) = 0;
};

struct AttachmentClaimerAssignment {
    std::shared_ptr<IAttachmentClaimer> Claimer;
    ItemAmounts Attachments;
};

class IAttachmentClaimerRegistry {
public:
    static constexpr std::string_view QualifiedName = "Saga.UserSupport.IAttachmentClaimerRegistry";
    virtual ~IAttachmentClaimerRegistry() = default;
    // std::invalid_argument for a claimer already registered, or a null one.
    virtual void RegisterClaimer(std::shared_ptr<IAttachmentClaimer> claimer, std::shared_ptr<IAttachmentDataProvider> provider) = 0;
    // In registration order, each claimer with the amounts its provider lists (in the given order,
    // duplicates kept); claimers with none are left out, and so are amounts no provider lists.
    virtual std::vector<AttachmentClaimerAssignment> AssignAttachmentsToClaimers(const ItemAmounts& attachments) = 0;
};

class AttachmentClaimerRegistry final : public IAttachmentClaimerRegistry {
public:
    void RegisterClaimer(std::shared_ptr<IAttachmentClaimer> claimer, std::shared_ptr<IAttachmentDataProvider> provider) override;
    std::vector<AttachmentClaimerAssignment> AssignAttachmentsToClaimers(const ItemAmounts& attachments) override;

private:
    struct Entry {
        std::shared_ptr<IAttachmentClaimer> claimer;
        std::shared_ptr<IAttachmentDataProvider> provider;
    };
    std::vector<Entry> entries;
};

// Runs every assigned claimer to its end, one after another.
class AttachmentClaimer final : public IAttachmentClaimer {
public:
    // std::invalid_argument without the registry.
    explicit AttachmentClaimer(std::shared_ptr<IAttachmentClaimerRegistry> registry);
    Fibers::Coroutine ClaimAttachments(ItemAmounts attachments) override;

private:
    std::shared_ptr<IAttachmentClaimerRegistry> registry;
};

class AttachmentsListener final : public VantrelModules::UserSupport::IAttachmentsListener {
public:
    // std::invalid_argument without either.
    AttachmentsListener(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<IAttachmentClaimer> claimer);
    // Starts the claim on the fiber pool; `completion` is called once every claimer has finished.
    void AttachmentClaimed(ItemAmounts items, std::function<void()> completion) override;
    // Marks the player as paying ("iap" "pu") and saves at once: the service offers the attachment
    // only once, so a flag lost to an app closed before the next save would be lost for good.
    void AdsOffClaimed() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<IAttachmentClaimer> claimer;
};

}  // namespace Saga::UserSupport
