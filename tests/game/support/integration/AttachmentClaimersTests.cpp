// The catalogue of what support can attach, and how a claim is routed to the claimers.
#include "tests/game/support/integration/SupportGameFakes.h"

#include "core/fibers/FiberCtrl.h"
#include "game/support/claimers/AttachmentClaimers.h"
#include "game/support/model/Conversations.h"

namespace support_claimers_test {
namespace {

using namespace support_game_test;
using VantrelModules::UserSupport::DisplayType;
// The largest 32-bit signed value, which the catalogue uses as the maximum for kinds without a
// smaller limit, such as Coin. Life with 10 and the season pass with 1 have real limits.
constexpr std::int32_t M = 2147483647;

// Turns amounts into text such as "Coin 100", keeping list order and duplicates, so that a routing
// case can be written and compared as plain strings.
std::vector<std::string> Names(const Amounts& amounts) {
    std::vector<std::string> names;
    for (const auto& amount : amounts) names.push_back(amount.ItemId + " " + std::to_string(amount.Amount));
    return names;
}

TEST(SupportCatalogue, ListsEveryKindInProviderOrder) {
    Claimers::SupportedAttachments catalogue;
    const std::vector<std::string> names = catalogue.GetSupportedAttachments();
    const std::vector<std::string> expected{"season-pass", "season-pass-points", "Coin", "BoosterShield", "BoosterSuperAim",
                                            "BoosterSuperQueue", "BoosterFinalPower", "BoosterRainbow", "BoosterExtraMoves",
                                            "BoosterPaintbrush", "BoosterShield_Unlimited", "BoosterSuperAim_Unlimited",
                                            "BoosterSuperQueue_Unlimited", "TicketBronze", "TicketSilver", "TicketGold", "UnlimitedLives",
                                            "Life", "endless_offer", "level_progress"};
    // The comparison covers order as well as content, so a new kind, a removed one or two swapped
    // providers each fail here.
    EXPECT_EQ(names, expected);

    // A sample of the catalogue with the columns that differ between kinds: the limit, number
    // against time, the description and the display group. The kinds left out are covered by name
    // in the list above.
    const struct {
        std::string gameEnum, name;
        std::int32_t max;
        DisplayType type;
        std::string description;
        std::int32_t group;
        std::optional<std::string> groupName;
    } rows[] = {
        {"season-pass", "Season Pass Ticket", 1, DisplayType::number, "", 0, std::nullopt},
        {"season-pass-points", "Season Pass Points", M, DisplayType::number, "", 0, std::nullopt},
        {"Coin", "Coin", M, DisplayType::number, "", 0, std::nullopt},
        {"BoosterSuperQueue", "Tripple Swap", M, DisplayType::number, "", 0, std::nullopt},
        {"BoosterSuperQueue_Unlimited", "Triple Swap Unlimited", M, DisplayType::time, "", 0, std::nullopt},
        {"UnlimitedLives", "Unlimited lives", M, DisplayType::time, "", 0, std::nullopt},
        {"Life", "Life", 10, DisplayType::number, "", 0, std::nullopt},
        {"endless_offer", "Endless Offer Progression", M, DisplayType::number, "Set the user's endless offer progression to this amount", 0,
         "Other"},
        {"level_progress", "Level Progress", M, DisplayType::number, "Change user's furthest available level by N", 1, "Main"},
    };
    const auto data = catalogue.GetAttachmentData();
    for (const auto& row : rows) {
        // Entries are looked up by GameEnum, so the rows need not follow the catalogue's order.
        // The ASSERT has to come before the first use of found, since the end iterator must not be
        // dereferenced.
        auto found = std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry->GameEnum == row.gameEnum; });
        ASSERT_NE(found, data.end()) << row.gameEnum;
        EXPECT_EQ((*found)->Name, row.name) << row.gameEnum;
        EXPECT_EQ((*found)->MaxAmount, row.max) << row.gameEnum;
        EXPECT_EQ((*found)->Type, row.type) << row.gameEnum;
        EXPECT_EQ((*found)->Description, row.description) << row.gameEnum;
        EXPECT_EQ((*found)->DisplayGroup, row.group) << row.gameEnum;
        EXPECT_EQ((*found)->DisplayGroupName, row.groupName) << row.gameEnum;
    }
}

TEST(SupportCatalogue, IsBuiltAnewOnEveryCallAndFollowsTheInboxsOwnRow) {
    Claimers::SupportedAttachments catalogue;
    auto first = catalogue.GetAttachmentData();
    // The entries are handed out as pointers that a reader can write through. A second call must
    // give new entries, or this change would show up in the next reader's catalogue.
    first.front()->Name = "changed by a reader";
    EXPECT_EQ(catalogue.GetAttachmentData().front()->Name, "Season Pass Ticket");

    VantrelModules::UserSupport::DefaultSupportedAttachments withAdsOff(catalogue);
    const auto names = withAdsOff.GetSupportedAttachments();
    // The catalogue's 20 names plus AdsOff, which the wrapper puts in front, so season-pass moves
    // from index 0 to index 1.
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names.front(), "AdsOff");
    EXPECT_EQ(names[1], "season-pass");
}

// Records what it was given and the order claimers ran in.
class RecordingClaimer final : public Claimers::IAttachmentClaimer {
public:
    RecordingClaimer(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    // An ordinary function that returns a coroutine: the amounts are recorded at the call itself,
    // while the log lines wait until the coroutine is run.
    Fibers::Coroutine ClaimAttachments(Amounts attachments) override {
        claims.push_back(attachments);
        return Claim(name, log);
    }
    // Static with its parameters by value, so the coroutine's frame holds its own name and needs
    // no living claimer. The log is held by pointer and must outlive the coroutine.
    static Fibers::Coroutine Claim(std::string name, std::vector<std::string>* log) {
        log->push_back(name + " started");
        // The pause between the two log lines is what makes overlap visible. Claimers run side by
        // side would log "inventory started", "level started" before either had ended.
        co_yield nullptr;
        log->push_back(name + " ended");
    }
    std::string name;
    std::vector<std::string>* log;
    std::vector<Amounts> claims;
};

// A registry with two recording claimers, inventory first and level second; that registration
// order is what the tests expect in assignments and in the log. Both claimers point at this
// object's log, so a copy of a Routing would still write to the log of the original.
struct Routing {
    Routing() {
        registry->RegisterClaimer(inventoryClaimer, std::make_shared<Claimers::InventoryItemAttachments>());
        registry->RegisterClaimer(levelClaimer, std::make_shared<Claimers::LevelProgressAttachment>());
    }
    std::vector<std::string> log;
    std::shared_ptr<Claimers::AttachmentClaimerRegistry> registry = std::make_shared<Claimers::AttachmentClaimerRegistry>();
    std::shared_ptr<RecordingClaimer> inventoryClaimer = std::make_shared<RecordingClaimer>("inventory", &log);
    std::shared_ptr<RecordingClaimer> levelClaimer = std::make_shared<RecordingClaimer>("level", &log);
};

TEST(SupportClaimRouting, GivesEachClaimerTheAmountsItsProviderLists) {
    const struct {
        const char* name;
        Amounts claim;
        std::vector<std::string> inventory, level;
    } cases[] = {
        {"mixed, in registration order", {{"Coin", 100}, {"level_progress", 3}, {"Life", 2}}, {"Coin 100", "Life 2"}, {"level_progress 3"}},
        {"duplicates kept in list order", {{"Life", 1}, {"Coin", 5}, {"Life", 1}}, {"Life 1", "Coin 5", "Life 1"}, {}},
        {"a name no provider lists", {{"Gems", 7}, {"level_progress", 1}}, {}, {"level_progress 1"}},
        {"nothing", {}, {}, {}},
    };
    for (const auto& c : cases) {
        Routing routing;
        const auto assignments = routing.registry->AssignAttachmentsToClaimers(c.claim);
        // A claimer without matching amounts gets no assignment at all, not an empty one. For Gems
        // 7 and level_progress 1 the expected order is the level claimer alone, and Gems is
        // dropped without an error.
        std::vector<std::shared_ptr<Claimers::IAttachmentClaimer>> expectedOrder;
        if (!c.inventory.empty()) expectedOrder.push_back(routing.inventoryClaimer);
        if (!c.level.empty()) expectedOrder.push_back(routing.levelClaimer);
        ASSERT_EQ(assignments.size(), expectedOrder.size()) << c.name;
        for (std::size_t i = 0; i < assignments.size(); ++i) {
            EXPECT_EQ(assignments[i].Claimer, expectedOrder[i]) << c.name;
            // The assignment's claimer selects the list to compare with. In the mixed case the
            // inventory gets Coin 100 and Life 2 although level_progress stood between them in the
            // claim.
            EXPECT_EQ(Names(assignments[i].Attachments), assignments[i].Claimer == routing.inventoryClaimer ? c.inventory : c.level) << c.name;
        }
    }
}

TEST(SupportClaimRouting, AClaimerRegisteredTwiceIsRefused) {
    Routing routing;
    // The provider is a different one from the first registration, so it is the repeated claimer
    // that is refused. A null claimer gets the same exception.
    EXPECT_THROW(routing.registry->RegisterClaimer(routing.inventoryClaimer, std::make_shared<Claimers::EndlessOfferAttachments>()),
                 std::invalid_argument);
    EXPECT_THROW(routing.registry->RegisterClaimer(nullptr, std::make_shared<Claimers::EndlessOfferAttachments>()), std::invalid_argument);
}

TEST(SupportClaimRouting, AKindListedByTwoProvidersGoesToBothClaimers) {
    Routing routing;
    auto second = std::make_shared<RecordingClaimer>("second", &routing.log);
    routing.registry->RegisterClaimer(second, std::make_shared<Claimers::InventoryItemAttachments>());
    const auto assignments = routing.registry->AssignAttachmentsToClaimers({{"Coin", 1}});
    // Coin 1 is assigned whole to both claimers and not split between them. The level claimer is
    // absent because its provider does not list Coin, so the second claimer stands at index 1.
    ASSERT_EQ(assignments.size(), 2u);
    EXPECT_EQ(assignments[1].Claimer, second);
}

class SupportListenerTest : public ::testing::Test {
protected:
    // Steps the fiber pool as the frames do.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Fibers::FiberCtrl::Pool().Step();
    }
    SupportWorld world;
    Routing routing;
    // A null pointer of the settings type, for the check that the listener refuses to be built
    // without settings.
    std::shared_ptr<Vantrel::IUserSettings> noSettings;
};

TEST_F(SupportListenerTest, RunsTheClaimersOneAfterAnotherThenCallsBackOnce) {
    const struct {
        const char* name;
        Amounts claim;
        std::vector<std::string> log;
    } cases[] = {
        {"both claimers", {{"Coin", 100}, {"level_progress", 3}, {"Life", 2}},
         {"inventory started", "inventory ended", "level started", "level ended", "callback"}},
        {"no claimer", {{"Gems", 1}}, {"callback"}},
    };
    for (const auto& c : cases) {
        // A new Routing for each case keeps the logs apart. It is declared before the listener and
        // captured by reference in the callback, so the claim has to finish within this pass of
        // the loop.
        Routing local;
        Claimers::AttachmentsListener listener(world.Store(), std::make_shared<Claimers::AttachmentClaimer>(local.registry));
        listener.AttachmentClaimed(c.claim, [&local] { local.log.push_back("callback"); });
        EXPECT_TRUE(local.log.empty()) << c.name << ": the claim starts on the fiber pool";
        // Ten frames are more than two claimers that pause once each should need, and the spare
        // ones would reveal a second callback. With Gems no claimer runs, yet the callback must
        // still come, or the caller would wait forever.
        StepFrames(10);
        EXPECT_EQ(local.log, c.log) << c.name;
    }
}

TEST_F(SupportListenerTest, RefusesMissingServices) {
    // Each constructor is given one missing service: the listener gets null settings with a valid
    // claimer, then the claimer gets a null registry.
    EXPECT_THROW(Claimers::AttachmentsListener(noSettings, std::make_shared<Claimers::AttachmentClaimer>(routing.registry)), std::invalid_argument);
    EXPECT_THROW(Claimers::AttachmentClaimer(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace support_claimers_test
