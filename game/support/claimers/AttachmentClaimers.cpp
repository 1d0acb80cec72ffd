/*
 * Turns the items attached to a support answer into grants in the game. The providers build rows
 * whose GameEnum is the id an item is matched by, and the catalogue joins those rows for the
 * inbox. When items are claimed, the listener starts a fiber in which the claimer asks the
 * registry who handles which item, runs those claimers in turn and then calls the completion. A
 * claimer has to be registered before the claim runs, or its items are left out. The ads-off
 * reward takes a separate path, straight to the user settings.
 */
#include "game/support/claimers/AttachmentClaimers.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/fibers/FiberCtrl.h"
#include "engine/console/Debug.h"
#include "game/store/iap/store/PersistableState.h"
#include "services/sync/settings/IUserSettings.h"

namespace Saga::UserSupport {

using VantrelModules::UserSupport::DisplayType;

namespace {

struct Row {
    const char* gameEnum;
    const char* name;
    std::int32_t maxAmount;
    DisplayType type;
};

// Builds new row objects on each call, so a caller may change its rows without touching another's.
// The display group is not set here; GroupedRow fills it in where one is wanted.
AttachmentRows RowsOf(std::initializer_list<Row> rows) {
    AttachmentRows data;
    for (const Row& row : rows) {
        auto entry = std::make_shared<AttachmentData>();
        entry->GameEnum = row.gameEnum;
        entry->Name = row.name;
        entry->Description = "";
        entry->MaxAmount = row.maxAmount;
        entry->Type = row.type;
        data.push_back(std::move(entry));
    }
    return data;
}

std::shared_ptr<AttachmentData> GroupedRow(std::string_view gameEnum, const char* name, const char* description, std::int32_t group,
                                           const char* groupName) {
    // Row takes a C string, while gameEnum is a string_view that need not end in a null character.
    // The row therefore starts with an empty id, and the next line sets the real one.
    AttachmentRows rows = RowsOf({{"", name, kMaxAttachmentAmount, DisplayType::number}});
    rows.front()->GameEnum = std::string(gameEnum);
    rows.front()->Description = description;
    rows.front()->DisplayGroup = group;
    rows.front()->DisplayGroupName = groupName;
    return rows.front();
}

// This is the largest std::int32_t, so a row using it sets no limit below that of the type.
constexpr std::int32_t M = kMaxAttachmentAmount;

}  // namespace

// A player can hold the ticket only once per attachment, hence the limit of 1; points are counted.
AttachmentRows SeasonPassAttachments::GetAttachmentData() {
    return RowsOf({{"season-pass", "Season Pass Ticket", 1, DisplayType::number},
                   {"season-pass-points", "Season Pass Points", M, DisplayType::number}});
}

// The first string of each row must equal the item's id exactly: "coin" would not match "Coin".
// The unlimited rows are typed as time because their amount is shown as a duration, and Life is
// the one row with a low limit, 10.
AttachmentRows InventoryItemAttachments::GetAttachmentData() {
    // "Tripple Swap" is the name support's tools show; it is kept as they write it.
    return RowsOf({{"Coin", "Coin", M, DisplayType::number},
                   {"BoosterShield", "Umbrella", M, DisplayType::number},
                   {"BoosterSuperAim", "Cat Vision", M, DisplayType::number},
                   {"BoosterSuperQueue", "Tripple Swap", M, DisplayType::number},
                   {"BoosterFinalPower", "Shark Bait", M, DisplayType::number},
                   {"BoosterRainbow", "Rainbow Bubble", M, DisplayType::number},
                   {"BoosterExtraMoves", "Extra Moves", M, DisplayType::number},
                   {"BoosterPaintbrush", "Paintbrush", M, DisplayType::number},
                   {"BoosterShield_Unlimited", "Umbrella Unlimited", M, DisplayType::time},
                   {"BoosterSuperAim_Unlimited", "Cat Vision Unlimited", M, DisplayType::time},
                   {"BoosterSuperQueue_Unlimited", "Triple Swap Unlimited", M, DisplayType::time},
                   {"TicketBronze", "Ticket Bronze", M, DisplayType::number},
                   {"TicketSilver", "Ticket Silver", M, DisplayType::number},
                   {"TicketGold", "Ticket Gold", M, DisplayType::number},
                   {"UnlimitedLives", "Unlimited lives", M, DisplayType::time},
                   {"Life", "Life", 10, DisplayType::number}});
}

AttachmentRows EndlessOfferAttachments::GetAttachmentData() {
    return {GroupedRow(kName, "Endless Offer Progression", "Set the user's endless offer progression to this amount", 0, "Other")};
}

// Going by the two descriptions, an amount of 5 means different things: here it moves the level by
// 5, while in the endless offer row it sets the progression to 5.
AttachmentRows LevelProgressAttachment::GetAttachmentData() {
    return {GroupedRow(kName, "Level Progress", "Change user's furthest available level by N", 1, "Main")};
}

AttachmentRows SupportedAttachments::GetAttachmentData() {
    // An explicit list: the catalogue's order is what support's tools show.
    AttachmentRows catalogue;
    // The elements of an initializer list are const, so each vector is taken by value; the inner
    // loop can then move the row pointers out of that copy. The result has 20 rows: 2, 16, 1 and
    // 1.
    for (AttachmentRows rows : {SeasonPassAttachments().GetAttachmentData(), InventoryItemAttachments().GetAttachmentData(),
                                EndlessOfferAttachments().GetAttachmentData(), LevelProgressAttachment().GetAttachmentData()}) {
        for (auto& row : rows) catalogue.push_back(std::move(row));
    }
    return catalogue;
}

std::vector<std::string> SupportedAttachments::GetSupportedAttachments() {
    std::vector<std::string> names;
    for (const auto& row : GetAttachmentData()) names.push_back(row->GameEnum.value_or(""));
    return names;
}

void AttachmentClaimerRegistry::RegisterClaimer(std::shared_ptr<IAttachmentClaimer> claimer, std::shared_ptr<IAttachmentDataProvider> provider) {
    if (!claimer || !provider) throw std::invalid_argument("RegisterClaimer needs a claimer and its attachment data provider");
    // Duplicates are found by comparing claimer pointers only; the provider is not compared. Every
    // check comes before the push, so a rejected call leaves the registry as it was.
    const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.claimer == claimer; });
    if (known) throw std::invalid_argument("This attachment claimer is already registered");
    entries.push_back({std::move(claimer), std::move(provider)});
}

// Example: the season pass provider is registered first and the inventory provider second, and the
// items are Coin 5, season-pass 1, Coin 3. The result is the season pass claimer with season-pass
// 1, then the inventory claimer with Coin 5 and Coin 3.
std::vector<AttachmentClaimerAssignment> AttachmentClaimerRegistry::AssignAttachmentsToClaimers(const ItemAmounts& attachments) {
    std::vector<AttachmentClaimerAssignment> assignments;
    for (const Entry& entry : entries) {
        std::set<std::string, std::less<>> names;
        // The provider is asked again for each claim, so its current rows count. The set keeps an
        // item from being added twice to one claimer when two rows share an id.
        for (const auto& row : entry.provider->GetAttachmentData()) names.insert(row->GameEnum.value_or(""));
        AttachmentClaimerAssignment assignment{entry.claimer, {}};
        for (const game::ItemAmount& attachment : attachments) {
            // A matched item is not taken out of the input, so an id listed by two registered
            // providers goes to both claimers. Keep ids unique across providers if an item is to
            // be granted once.
            if (names.contains(attachment.ItemId)) assignment.Attachments.push_back(attachment);
        }
        if (!assignment.Attachments.empty()) assignments.push_back(std::move(assignment));
    }
    return assignments;
}

AttachmentClaimer::AttachmentClaimer(std::shared_ptr<IAttachmentClaimerRegistry> registry) : registry(std::move(registry)) {
    // The check needs this->, because the plain name means the parameter, which is empty after the
    // move and would make the test fail for every caller. The AttachmentsListener constructor
    // relies on the same thing.
    if (!this->registry) throw std::invalid_argument("AttachmentClaimer needs the claimer registry");
}

namespace {
// A free function with arguments by value keeps the registry and the amounts in the coroutine's
// frame, so the AttachmentClaimer need not outlive the claim.
Fibers::Coroutine RunAssignments(std::shared_ptr<IAttachmentClaimerRegistry> registry, ItemAmounts attachments) {
    std::vector<AttachmentClaimerAssignment> assignments = registry->AssignAttachmentsToClaimers(attachments);
    for (AttachmentClaimerAssignment& assignment : assignments) {
        // The next claimer is called only after the previous claim has ended, so what one claimer
        // does is in place before the next begins.
        Fibers::Coroutine claim = assignment.Claimer->ClaimAttachments(std::move(assignment.Attachments));
        co_yield std::move(claim);
    }
}
}  // namespace

Fibers::Coroutine AttachmentClaimer::ClaimAttachments(ItemAmounts attachments) {
    return RunAssignments(registry, std::move(attachments));
}

AttachmentsListener::AttachmentsListener(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<IAttachmentClaimer> claimer)
    : userSettings(std::move(userSettings)), claimer(std::move(claimer)) {
    if (!this->userSettings) throw std::invalid_argument("AttachmentsListener needs the user settings");
    if (!this->claimer) throw std::invalid_argument("AttachmentsListener needs the attachment claimer");
}

namespace {
Fibers::Coroutine ClaimThenCall(std::shared_ptr<IAttachmentClaimer> claimer, ItemAmounts items, std::function<void()> completion) {
    Fibers::Coroutine claim = claimer->ClaimAttachments(std::move(items));
    co_yield std::move(claim);
    // This is reached even when no claimer took an item, since an empty assignment list ends the
    // claim at once. Completion therefore means the claim is over, not that every item was
    // granted.
    if (completion) completion();
}
}  // namespace

void AttachmentsListener::AttachmentClaimed(ItemAmounts items, std::function<void()> completion) {
    // The coroutine gets its own reference to the claimer and nothing of the listener, so it can
    // go on after the listener is destroyed.
    Fibers::FiberCtrl::Pool().Run(ClaimThenCall(claimer, std::move(items), std::move(completion)));
}

void AttachmentsListener::AdsOffClaimed() {
    auto purchases = userSettings->GetSettings<VantrelModules::InAppPurchase::Data::PersistableState>();
    // Without purchase settings there is nowhere to put the flag, so the method logs and returns
    // with nothing changed or saved.
    if (!purchases) {
        engine::Debug::LogError("AdsOffClaimed: the user settings hold no purchase settings (\"iap\"); the player is not marked as paying");
        return;
    }
    // The flag has to be set before the save, which would otherwise write the old value.
    purchases->IsPayingUser = true;
    userSettings->SaveLocalSettings();
}

}  // namespace Saga::UserSupport
