// What a purchase tells the analytics, and the views around it: the progress view of the purchase
// flow, the acknowledgement that closes itself and the view of a purchase waiting for approval.
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/store/iap/views/PurchaseViews.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"
#include "engine/scene/TemplateAssets.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "tests/game/store/iap/IapFixture.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "services/localisation/StringFormatter.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace iap_test {
namespace {

namespace Analytics = VantrelModules::Analytics;

// A finished purchase of the given product. The session id is fixed, and "session-9" is what the
// events below are expected to carry.
IAP::PurchaseEventData Report(const std::string& productId) {
    return IAP::PurchaseEventData(productId, "session-9", std::make_shared<ScriptedTransaction>(), IAP::PurchaseStatus::Succeeded);
}

TEST_F(IapTest, PurchaseEventsCarryTheProductAndTheStoresPriceWhenItHasOne) {
    const auto product = products->GetConfigDefinedProducts()[0];
    // Logged before the store info is added, the next event after it, so the two records show the
    // same product with and without a store price.
    reporter->LogPurchaseStarted("s-1", *product);
    product->AddStoreInfo(std::make_shared<IAP::ProductStoreInfo>("x.y.game.iap.CoinPack1", "T", "", "1.49", "$", "EUR", "1,49 EUR"));
    reporter->LogPurchaseCancelled("s-1", *product, "user cancelled");
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"purchaseStarted", "purchaseCancelled"}));
    // An empty optional means the parameter is missing from the event, which differs from one that
    // is present but empty, as LocalCurrencyCode is before the store has answered. Price stays at
    // the catalogue's 199 in both; only the local values follow the store.
    const struct {
        const char* name;
        std::optional<std::string> before, after;
    } params[] = {
        {"PurchaseSessionId", "s-1", "s-1"}, {"ProductId", "x.y.game.iap.CoinPack1", "x.y.game.iap.CoinPack1"}, {"Price", "199", "199"},
        {"LocalCurrencyCode", "", "EUR"},    {"LocalPrice", "0", "1.49"},                                      {"Error", std::nullopt, "user cancelled"},
    };
    for (const auto& p : params) {
        EXPECT_EQ(analytics->events[0].Param(p.name), p.before) << p.name;
        EXPECT_EQ(analytics->events[1].Param(p.name), p.after) << p.name;
    }
    EXPECT_EQ(analytics->events[0].Category, "InAppPurchase");
}

TEST_F(IapTest, AnActivePurchaseReportIsValidatedAndForwarded) {
    const auto product = products->GetConfigDefinedProducts()[1];
    // The title and currency here are usable but the price is not a number, so the test can see
    // which values are still taken from the store.
    product->AddStoreInfo(std::make_shared<IAP::ProductStoreInfo>("x.y.game.iap.CoinPack2", "Store pack", "", "not a price", "$", "EUR", "?"));
    reporter->LogUnvalidatedPurchase(Report("x.y.game.iap.CoinPack2"));
    reporter->LogDeferredPurchase(Report("x.y.game.iap.CoinPack2"), 2);
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"unvalidatedTransaction", "purchaseDeferred"}));
    const auto& validated = analytics->events[0];
    const std::map<std::string, std::string> expected{{"TransactionName", "IAP - Store pack"}, {"ProductId", "x.y.game.iap.CoinPack2"},
                                                      {"PurchaseSessionId", "session-9"},     {"TransactionId", "transaction-1"},
                                                      {"TransactionReceipt", "receipt-1"},     {"Price", "499"},
                                                      {"OrderId", "order-1"},                  {"Store", "google"},
                                                      {"ValidateTransaction", "True"},         {"TransactionSignature", "signature-1"},
                                                      {"IAPProvider", "google"},               {"BundleIdentifier", "x.y.game.google"},
                                                      {"AdvertisingId", "ad-id"}};
    // Only the listed parameters are checked. An extra one on the event would not fail this loop.
    for (const auto& [name, value] : expected) EXPECT_EQ(validated.Param(name), value) << name;
    EXPECT_EQ(analytics->events[1].Param("NumObservers"), "2");

    // The store's price does not parse: the external record carries the catalogue's.
    ASSERT_EQ(external->tracked.size(), 1u);
    EXPECT_EQ(external->tracked[0].first, "in_app_purchase");
    // std::get throws if the record holds another type, so this line also checks which kind of
    // record was sent.
    const auto& record = std::get<Analytics::InAppPurchaseDTO>(external->tracked[0].second);
    EXPECT_EQ(record.Identifier, "x.y.game.iap.CoinPack2");
    EXPECT_EQ(record.Title, "Store pack");
    // The store said EUR, but its price could not be read. Currency and amount fall back together,
    // to USD and 4.99, so the catalogue's number does not appear under the store's currency.
    EXPECT_EQ(record.CurrencyCode, "USD");
    EXPECT_DOUBLE_EQ(record.LocalPrice, 4.99);
    EXPECT_EQ(record.TransactionSignature, "signature-1");
}

TEST_F(IapTest, AReportOfAProductTheConfigurationDoesNotDefineGivesOneUnknownIdentifierEvent) {
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the braced list of the loop needs a single one. Both ways of reporting
    // then go through the same checks.
    for (auto log : {+[](IAP::AnalyticsReporter& r, const IAP::PurchaseEventData& e) { r.LogUnvalidatedPurchase(e); },
                     +[](IAP::AnalyticsReporter& r, const IAP::PurchaseEventData& e) { r.LogDeferredPurchase(e, 1); }}) {
        // Each round has to see its own event only, since the check is on the complete list of
        // names.
        analytics->events.clear();
        log(*reporter, Report("x.y.game.iap.Dropped"));
        ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"purchaseSuccessfulUnknownIdentifier"}));
        EXPECT_EQ(analytics->events[0].Param("TransactionData"), "dump of transaction-1");
        EXPECT_EQ(analytics->events[0].Param("ProductId"), "x.y.game.iap.Dropped");
    }
    // Checked after both rounds: an unknown product leaves no external record either way.
    EXPECT_TRUE(external->tracked.empty());
}

// A German player's texts, as far as the purchase views say anything.
class GermanTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    // Translates a single text and gives any other back unchanged, so the German label in a view
    // shows that its text went through the localisation runtime.
    std::string Get(const std::string& sourceText, const std::string&) override {
        return sourceText == "Please wait..." ? "Bitte warten..." : sourceText;
    }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// The purchase flow over the module as composed, with the progress view's template of the game.
class PurchaseFlowTest : public IapTest {
protected:
    PurchaseFlowTest() {
        // These statics belong to the process, not to the engine of this test, so whatever an
        // earlier test left is cleared before the components are registered.
        OmbrelUI::UICamera::ResetStaticState();
        OmbrelUI::UIViewTypeNames::Reset();
        VantrelModules::Localization::L::SetRuntime(std::make_shared<GermanTexts>());
        // The active purchases are stored through a signed preference. The secret is set before
        // the system is built, and it has to stay the same until a test reads them back.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("a secret of the tests"); });
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        IAP::RegisterPurchaseViewComponents(engine.registry());
        IAP::RegisterInAppPurchaseTypes(registry.Get());
        OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
        // The deleter does nothing because the view manager is not this pointer's to delete; the
        // shared pointer only fits it to the interfaces that ask for one.
        viewManager = std::shared_ptr<OmbrelUI::IUIViewManager>(OmbrelUI::UIViewManager::Instance(), [](auto*) {});
        // Collects every progress view in the order of appearance and ignores views of other
        // kinds. The subscription is the last member declared, so it is destroyed before the
        // vector its handler writes to.
        shown = viewManager->ViewWillAppear().Subscribe([this](OmbrelUI::IUIView* view) {
            if (auto* progress = dynamic_cast<IAP::ProgressView*>(view)) progressViews.push_back(progress);
        });
        auto configuration = std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
        auto map = std::make_shared<VantrelModules::Configuration::ConfigurationTypeMap>();
        map->Add(core::reflection::TypeOf<IAP::IAPConfig>(),
                 core::reflection::Value::From(std::make_shared<IAP::IAPConfig>(Config({Record("CoinPack1", 1.99)}))));
        configuration->Set({1}, map);
        system = std::dynamic_pointer_cast<IAP::InAppPurchaseSystem>(
            IAP::InAppPurchaseSystemBuilder(configuration, settings, analytics, viewManager, nullptr, external, std::make_shared<BundleInfo>(),
                                            [this](const auto&, const auto&) { return platform->Specifics(); })
                .Build());
        // Gives the store time to answer, so that the products are listed when a test body starts.
        StepFor(1.0f);
    }

    // Undoes the two process-wide settings of the constructor. Otherwise the German texts and the
    // secret would carry over into later tests.
    ~PurchaseFlowTest() override {
        VantrelModules::Localization::L::SetRuntime(nullptr);
        VantrelPrefsExtensions::SetGameSecretSource({});
    }

    std::shared_ptr<IAP::InAppProduct> Product() { return system->Products->GetProductFromIdentifier("x.y.game.iap.CoinPack1"); }

    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<IAP::InAppPurchaseSystem> system;
    std::vector<IAP::ProgressView*> progressViews;
    engine::Subscription shown;
};

TEST_F(PurchaseFlowTest, TheModuleListsTheStoresProductsAndSellsThemBehindTheProgressView) {
    ASSERT_NE(Product(), nullptr);
    // The title is the one the store supplied, which shows that the listing reached the product
    // taken from the configuration.
    EXPECT_EQ(Product()->Title(), "Store x.y.game.iap.CoinPack1");
    platform->purchaseFrames = 3;
    IAP::PurchaseResultHolder result;
    // A fiber in the Manual bucket moves only when the test steps it, so the state between two
    // steps can be checked.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(Product(), result));
    fiber.Step();
    ASSERT_EQ(progressViews.size(), 1u);
    auto* label = progressViews[0]->label.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Bitte warten...");
    // The view has to stay open through every step of the purchase and start to close by the time
    // the flow ends. The engine steps first, so the flow sees the new frame's time.
    while (!fiber.IsTerminated()) {
        EXPECT_FALSE(progressViews[0]->IsClosing());
        engine.Step(kFrame);
        fiber.Step();
    }
    EXPECT_TRUE(progressViews[0]->IsClosing());
    EXPECT_EQ(result.value()->Status(), IAP::PurchaseStatus::Succeeded);
    EXPECT_TRUE(system->User->IsPayingUser());
}

TEST_F(PurchaseFlowTest, FlowsThatMeetAnOpenSessionAnswerAtOnceOrCloseTheirView) {
    // Long enough to keep the first session open while the other two flows come and go.
    platform->purchaseFrames = 30;
    IAP::PurchaseResultHolder first, second, late;
    Fibers::Fiber a(Fibers::FiberBucket::Manual), b(Fibers::FiberBucket::Manual);
    a.Start(system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(Product(), first));
    a.Step();
    b.Start(system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(Product(), second));
    b.Step();
    // The second flow has put up a view as well: after one step of each, it has not yet been
    // turned away. It learns of the open session later and must then close its own view.
    EXPECT_EQ(progressViews.size(), 2u);
    // The commas make the three calls one loop body. `a` is stepped at most 8 times here, well
    // inside its 30 purchase frames, so its session stays open.
    for (int frame = 0; frame < 8 && !b.IsTerminated(); ++frame) engine.Step(kFrame), a.Step(), b.Step();
    ASSERT_TRUE(b.IsTerminated());
    EXPECT_EQ(second.value()->Status(), IAP::PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_TRUE(progressViews[1]->IsClosing());
    EXPECT_FALSE(progressViews[0]->IsClosing());

    // With the session open, a new flow answers at once and shows nothing.
    Run(system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(Product(), late), kFrame);
    EXPECT_EQ(late.value()->Status(), IAP::PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_EQ(late.value()->Error(), "In App Purchase already in progress.");
    // The count is unchanged from before, so the late flow was refused without putting up a view.
    EXPECT_EQ(progressViews.size(), 2u);

    // A terminated flow takes its view and the session with it.
    a.Terminate();
    EXPECT_TRUE(progressViews[0]->IsClosing());
    EXPECT_FALSE(system->Store->IsSessionActive());
}

TEST_F(PurchaseFlowTest, APurchaseCutOffByAKillStaysStoredAsActive) {
    platform->purchaseFrames = 1000;
    IAP::PurchaseResultHolder result;
    {
        // The inner block limits the fiber's life. It is destroyed at the closing brace in the
        // middle of the purchase, which plays the part of the killed game.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(Product(), result));
        // Steps until the platform has been asked to purchase, for 20 frames at most. Stopping
        // earlier would cut the flow off before the purchase had begun.
        for (int frame = 0; frame < 20 && platform->purchasedSessions.empty(); ++frame) engine.Step(kFrame), fiber.Step();
        ASSERT_EQ(platform->purchasedSessions.size(), 1u);
    }
    // What the next run loads from the signed stored preference.
    IAP::ActivePurchases nextRun(std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<IAP::CurrentActivePurchases>>(
        std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(std::string(IAP::CurrentActivePurchases::kDomain),
                                                                         std::string(IAP::CurrentActivePurchases::kKey))));
    EXPECT_EQ(nextRun.Purchases(), (std::vector<std::string>{"x.y.game.iap.CoinPack1"}));
    // The flow was cut off before it could answer, so the holder is still empty and not set to a
    // failure.
    EXPECT_EQ(result.value(), nullptr);
}

TEST_F(PurchaseFlowTest, WithoutBillingNothingIsListedAndAControllerThatShowedNothingClosesNothing) {
    // Built with an empty configuration repository and without the callback that supplies the
    // platform's specifics, so this system has nothing to sell with.
    auto unavailable = std::dynamic_pointer_cast<IAP::InAppPurchaseSystem>(
        IAP::InAppPurchaseSystemBuilder(std::make_shared<VantrelModules::Configuration::ConfigurationRepository>(), settings, analytics, viewManager,
                                        nullptr, external, std::make_shared<BundleInfo>())
            .Build());
    StepFor(1.0f);
    EXPECT_FALSE(unavailable->Products->HasStoreReadyProducts());
    EXPECT_NE(unavailable->PurchaseFlowFactory, nullptr);
    IAP::ProgressViewController controller(std::make_shared<IAP::AssetModel>(), viewManager);
    controller.CloseView();
    // The list being empty shows that neither the second system nor the controller's CloseView
    // brought up a progress view.
    EXPECT_TRUE(progressViews.empty());
}

// The shipped view of a purchase waiting for approval finds its parts; shown, it is open, and its
// close button closes it with 0, marked closed.
TEST_F(PurchaseFlowTest, TheDeferredPurchaseViewClosesWithZeroFromItsButton) {
    rewards::RegisterGameRewardsComponents(engine.registry());
    engine::GameObject* made = engine.Instantiate(IAP::DeferredPurchaseView::kTemplate);
    ASSERT_NE(made, nullptr);
    auto* view = made->GetComponent<IAP::DeferredPurchaseView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->title && view->description && view->rewardGrid);
    std::any result;
    bool markedClosed = false;
    // Read as it closes: a closed view is taken away.
    auto closed = view->OnClosed().Subscribe([&] { result = view->ClosingResult(), markedClosed = view->IsViewClosed; });
    // Set to true first so that the check after ShowView proves something: the flag must be put
    // back to false by the call.
    view->IsViewClosed = true;
    view->ShowView();
    EXPECT_FALSE(view->IsViewClosed);
    ASSERT_NE(viewManager->ShowViewInstance(*view), nullptr);
    // Waits for the view to finish appearing, for 100 frames or 5 seconds at most, so the click
    // below meets a settled view.
    for (int frame = 0; frame < 100 && viewManager->AnyViewsAnimating(); ++frame) engine.Step(kFrame);

    view->transform()->Find("CloseButton")->GetComponent<OmbrelUI::UIButton>()->OnClick();
    StepFor(1.0f);
    EXPECT_TRUE(markedClosed);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(std::any_cast<int>(result), 0);
}

TEST_F(PurchaseFlowTest, TheAcknowledgementClosesItselfUnlessItsButtonDidFirst) {
    for (const bool button : {false, true}) {
        // The loaded asset serves as the pattern and is not shown itself. Each round clones it, so
        // the second one starts with a fresh view.
        engine::GameObject* asset = engine::LoadTemplateAsset("InAppPurchase/PurchaseAcknowledgementView");
        ASSERT_NE(asset, nullptr);
        auto* view = engine::Clone(*asset)->GetComponent<IAP::PurchaseAcknowledgementView>();
        ASSERT_NE(view, nullptr);
        // Time is counted from the moment the view has appeared, because `now` does not move in
        // the waiting loop. The -1 stands for not closed yet and fails both branches below.
        float now = 0, closedAt = -1;
        std::any result;
        auto closed = view->OnClosed().Subscribe([&] { closedAt = now, result = view->ClosingResult(); });
        ASSERT_NE(viewManager->ShowViewInstance(*view), nullptr);
        // It has appeared once the view manager has animated it in.
        for (int frame = 0; frame < 100 && viewManager->AnyViewsAnimating(); ++frame) engine.Step(kFrame);
        if (button) view->CloseFromButton();
        // Runs to 2 seconds in the button round too. A second close from the view's own timer
        // would overwrite `closedAt` with a later time and fail the check for 0.
        for (; now < 2.0f; now += kFrame) engine.Step(kFrame);
        if (button) {
            EXPECT_EQ(closedAt, 0.0f);
            EXPECT_EQ(std::any_cast<int>(result), 0);
        } else {
            EXPECT_GE(closedAt, 0.7f);
            EXPECT_LE(closedAt, 0.85f);
            // Closing by itself gives a null pointer as the result, the button an int 0. The type
            // is compared, since casting the former to int would throw.
            EXPECT_EQ(result.type(), typeid(std::nullptr_t));
        }
    }
}

}  // namespace
}  // namespace iap_test
