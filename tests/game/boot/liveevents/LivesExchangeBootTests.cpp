// The lives exchange as the boot composes it: two stored life requests drained into the inbox at
// start-up, lives asked for on the shipped screens, one claimed with one life missing.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "game/boot/Boot.h"
#include "game/sidefeatures/livesexchange/flows/LivesExchangeFlows.h"
#include "game/sidefeatures/livesexchange/model/AppRequests.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "game/store/lives/ILivesManager.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;
namespace LE = VantrelModules::LivesExchange;
namespace FR = VantrelModules::FacebookAppRequests;

// Takes life requests from a stored preference through start-up into the inbox, then plays the
// exchange by raising the views' own click events while frames run. The requests must be stored
// before the boot, because start-up is what drains them. The flow runs on a fiber that moves on
// with the run's frames, so each step first waits for its view to appear. The inbox amount tells
// the story: 2 lives from the store, 5 after asking, 4 after one claim.
FR::AppRequest LifeRequest(std::string id) {
    FR::AppRequest request;
    request.Id = std::move(id);
    request.RawAppRequestData = R"({"c":"cloud-7","t":"life","s":"Ann"})";
    return request;
}

// Uses the domain and key constants of the feature itself, so the test writes where start-up reads
// and can later look at what start-up left there.
VantrelModules::VantrelPrefs::SignedPrefString StoredRequests() {
    return VantrelModules::VantrelPrefs::SignedPrefString(std::string(FR::PendingConsumptionAppRequests::kDomain),
                                                          std::string(FR::PendingConsumptionAppRequests::kKey));
}

// Looks before it runs a frame, so a view that is already open costs none. After 30 misses, with a
// frame run after each, it gives null, which callers must check before they click.
template <class View>
View* Shown(GameRun& run, int frames = 30) {
    for (int i = 0; i < frames; ++i) {
        for (View* view : run.engine.FindObjectsOfType<View>())
            if (!view->IsClosing()) return view;
        run.Frames(1);
    }
    return nullptr;
}

TEST(LivesExchangeBootTest, StoredRequestsArriveAtStartUpAndRequestedLivesAreClaimedOnTheShippedScreens) {
    TempFolder prefs{"livesexchange-boot"};
    GameRun run(prefs.path);
    StoredRequests().Save(FR::EncodeStoredAppRequests(FR::StoredAppRequests{{LifeRequest("a"), LifeRequest("b")}}));
    // On the map, so that no screen change of the start-up closes the exchange's views.
    ASSERT_NE(boot_test::OpenOnTheMap(run), nullptr) << run.FirstException();
    auto manager = ManagerRepository::TryGet<LE::ILivesExchangeManager>();
    ASSERT_NE(manager, nullptr) << run.FirstException();
    auto flows = ManagerRepository::TryGet<LE::ILivesExchangeFlowsFactory>();
    auto inventory = ManagerRepository::TryGet<economy::IInventoryManager>();
    auto lives = ManagerRepository::TryGet<Fablewick::Lives::ILivesManager>();
    ASSERT_TRUE(flows && inventory && lives);

    // Two requests but one item: they are gathered into a single inbox entry whose amount is 2.
    EXPECT_EQ(manager->GetAllInboxItems().size(), 1u);
    EXPECT_EQ(manager->GetItemAmountInInbox("Life"), 2) << "both stored life requests arrived before any screen";
    // A store that cannot be decoded is taken as an empty one here, so both a removed value and a
    // stored empty list pass.
    EXPECT_TRUE(FR::DecodeStoredAppRequests(StoredRequests().Load()).value_or(FR::StoredAppRequests{}).Requests.empty());

    // Ask for lives: the request screen, its result, then the inbox with the lives waiting.
    run.Frames(2);
    Fibers::Fiber exchange{Fibers::FiberBucket::Update};
    exchange.Start(flows->CreateLivesExchangeRequestLivesFlow(false, false)->Run());
    auto* request = Shown<LE::LivesExchangeRequestLivesView>(run);
    ASSERT_NE(request, nullptr) << run.FirstException();
    request->RaiseRequestLivesClicked();
    auto* result = Shown<LE::LivesExchangeRequestLivesResultView>(run);
    ASSERT_NE(result, nullptr) << run.FirstException();
    // The 2 lives from start-up plus the 3 of this request make 5.
    EXPECT_EQ(manager->GetItemAmountInInbox("Life"), 5) << "the shipped section brings 3 lives a request";
    EXPECT_TRUE(manager->IsRequestLivesCooldownActive());
    result->RaiseCloseClicked();
    auto* inbox = Shown<LE::LivesExchangeInboxView>(run);
    ASSERT_NE(inbox, nullptr) << run.FirstException();

    // One below the maximum leaves room for a single life: the first claim can succeed and the
    // second one meets full lives.
    const int full = lives->LifeRegenerationMaxCount();
    inventory->SetAmount(economy::kLife, full - 1, std::nullopt);
    // The amount was changed directly in the inventory while the inbox was open, so the test
    // brings the title and the claim buttons up to date itself before it clicks.
    inbox->UpdateTitleLabel(manager->HasFullLives());
    inbox->TryToEnableAllClaimButtons();
    // The view may be destroyed during the frames that follow, and a raw pointer could not tell.
    // The reference can be asked afterwards whether the object still exists.
    const engine::Ref<engine::GameObject> inboxObject = inbox->gameObject();
    inbox->RaiseClaimItemClicked(0);
    // Long enough for the claimed life to finish its flight before the inventory is read.
    run.Frames(200);
    ASSERT_TRUE(inboxObject.Get()) << "the inbox stays while the claimed life flies";
    EXPECT_EQ(inventory->GetAmount(economy::kLife), full) << run.FirstException();
    EXPECT_EQ(manager->GetItemAmountInInbox("Life"), 4);
    EXPECT_TRUE(manager->HasFullLives());
    inbox->RaiseClaimItemClicked(0);
    run.Frames(60);
    EXPECT_EQ(manager->GetItemAmountInInbox("Life"), 4) << "full lives claim nothing more";
    inbox->RaiseCloseClicked();
    run.Frames(5);
    EXPECT_TRUE(exchange.IsTerminated()) << "the inbox from outside the exchange ends it";
}

}  // namespace
