// The offers' showing world: the module over the real feature manager (OffersTest), with screens
// that record what they were given, a presenter that records what went up, a shop whose outcome
// the test scripts and an animator that records what it presented.
#pragma once

#include <optional>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/store/offers/flow/SpecialOfferFlow.h"
#include "tests/game/store/offers/OfferFakes.h"

namespace offers_test {

namespace P = VantrelModules::Purchasing;

// Stands in for all that a showing touches outside the offers' module, so that a test can run a
// flow frame by frame and inspect each effect. FlowTest wires the fakes into the real controllers:
// the popup picks an offer through the selector, the controller factory makes the flow, and the
// flow gets its view, shop and animator from here. The flow runs as a fiber held in `running`, and
// tests push it on with Frames. The factory owns each view it made, so a view can still be read
// after it closed.
class RecordingView final : public SO::ISpecialOfferView {
public:
    RecordingView() : object(engine::Engine::Current().CreateGameObject("SpecialOfferView")) {}
    engine::EventView<> OnAcceptButtonClicked() override { return accept; }
    engine::EventView<> OnDismissButtonClicked() override { return dismiss; }
    void SetTexture(std::shared_ptr<engine::Texture2D> t) override { texture = std::move(t); }
    void SetTimeLeft(const std::string& text) override {
        timeLeft = text;
        ++timeLeftSets;
    }
    // Keeps only the address; the layout stays the caller's and must not be used once the caller
    // has let it go.
    void SetRewardContent(SO::IRewardLayout& l) override { layout = &l; }
    void SetVisibilityOnDismissButton(bool visible) override { dismissVisible = visible; }
    void SetupNewPrice(const SO::LabelConfigDTO& label) override { newPrice = label; }
    void SetupOldPrice(const SO::LabelConfigDTO& label) override { oldPrice = label; }
    void SetupReductionLabels(const SO::LabelConfigDTO& one, const SO::LabelConfigDTO& two) override {
        reduction1 = one;
        reduction2 = two;
    }
    void SetupBuyNow(const SO::LabelConfigDTO& label) override { buyNow = label; }
    void SetupTimer(const SO::LabelConfigDTO& label) override { timer = label; }
    engine::GameObject* ViewObject() override { return object.Get(); }
    void CloseView(int result) override {
        closedWith = result;
        // Destroys the scene object but not this recorder; an object that is already gone is left
        // alone.
        if (auto* shown = object.Get()) engine::Engine::Current().Destroy(shown);
    }

    engine::Ref<engine::GameObject> object;
    engine::Event<> accept;
    engine::Event<> dismiss;
    std::shared_ptr<engine::Texture2D> texture;
    std::string timeLeft;
    int timeLeftSets = 0;
    SO::IRewardLayout* layout = nullptr;
    // Empty until the flow sets it, so that "never set" differs from "hidden".
    std::optional<bool> dismissVisible;
    SO::LabelConfigDTO newPrice, oldPrice, reduction1, reduction2, buyNow, timer;
    // Empty while the screen is open; the flow closes with 1 after a purchase and with 0 after a
    // dismissal.
    std::optional<int> closedWith;
};

class RecordingViewFactory final : public SO::ISpecialOfferViewFactory {
public:
    SO::ISpecialOfferView* CreateView(SO::ISpecialOffer&, SO::SpecialOfferTemplate offerTemplate) override {
        templates.push_back(offerTemplate);
        // Held by pointer, so a view keeps its address as the list grows; flows and tests hold
        // plain pointers to it.
        views.push_back(std::make_unique<RecordingView>());
        return views.back().get();
    }
    SO::ISpecialOfferRewardView* CreateRewardView(SO::ISpecialOffer&) override { return nullptr; }
    // The newest view of the whole test, not of the latest popup: if a later popup shows nothing,
    // this still answers the earlier one.
    RecordingView* Last() { return views.empty() ? nullptr : views.back().get(); }
    std::vector<SO::SpecialOfferTemplate> templates;
    std::vector<std::unique_ptr<RecordingView>> views;
};

class RecordingPresenter final : public SO::ISpecialOfferPresenter {
public:
    void ShowViewInstance(SO::ISpecialOfferView& view) override { shown.push_back(&view); }
    std::vector<SO::ISpecialOfferView*> shown;
};

// Takes `frames` steps, then succeeds (giving the items as the real shop does) or fails.
class ScriptedShop final : public P::IShop {
public:
    explicit ScriptedShop(std::shared_ptr<GI::ISupportedGameItemsRegistry> items) : items(std::move(items)) {}
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase> purchase, std::string tag, Fibers::EnumeratorResult<P::PurchaseResult> result) override {
        // Recorded before the first wait, so a test can count purchases that are still under way.
        purchases.push_back(purchase);
        tags.push_back(tag);
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        // The items go out before the result is set, so the offer's marker is already pending when
        // the flow learns of the success. A failed purchase gives nothing.
        if (succeed) items->GiveItems(purchase->Rewards(), {});
        result.Set(P::PurchaseResult{succeed});
    }
    std::shared_ptr<GI::ISupportedGameItemsRegistry> items;
    bool succeed = true;
    int frames = 1;
    std::vector<std::shared_ptr<const P::Purchase>> purchases;
    std::vector<std::string> tags;
};

class RecordingAnimator final : public SO::IRewardAnimator {
public:
    Fibers::Coroutine AnimateClaimingRewards(std::vector<SOC::ItemAmount> rewards) override {
        // Finishes without waiting a frame, which lets a flow that opens a screen for a pending
        // purchase end in its first step.
        presented.push_back(std::move(rewards));
        co_return;
    }
    std::vector<std::vector<SOC::ItemAmount>> presented;
};

class FlowTest : public OffersTest {
public:
    // Past the first cooldown, so that an automatic popup may show.
    static constexpr std::int64_t kNow = 10000;

    void BuildFlows(bool gameContext = true) {
        // Has to precede Build, which passes the loader on to the module.
        textureLoader = artwork;
        Build(gameContext);
        // The stamp starts at 0 and the cooldown lasts about 3600 seconds, so at 10000 it has run
        // out.
        manager->ServerTimeUpdated(kNow);
        shop = std::make_shared<ScriptedShop>(gameItems);
        factory = std::make_shared<SO::SpecialOfferControllerFactory>(views, system->globalCoolDown, system->analyticsReporter, nullptr, shop,
                                                                      animator, system->offerActivation);
        popup = std::make_shared<SO::SpecialOfferPopupController>(system->specialOfferSelector, factory);
    }
    // Starts `routine` on a fiber of the frame loop, which runs its first step at once.
    void Start(Fibers::Coroutine routine) { running = std::make_unique<Fibers::Fiber>(std::move(routine), Fibers::FiberBucket::Update); }
    void Frames(int n) {
        // A frame is a thirtieth of a second, so three frames make a tenth.
        for (int i = 0; i < n; ++i) Advance(1.0 / 30);
    }
    // Also true when nothing was started.
    bool Done() const { return !running || running->IsTerminated(); }
    void Popup() { Start(popup->Run(presenter, SOC::SpecialOfferDTO{})); }
    // Goes past the popup controller and its selector, so the cooldown is not asked.
    void ShowByButton(const std::string& id) { Start(factory->CreateFlow()->Run(presenter, OfferOf(id), SOC::FlowStartedReason::UserClick)); }

    std::shared_ptr<FixedTextureLoader> artwork = std::make_shared<FixedTextureLoader>();
    std::shared_ptr<RecordingViewFactory> views = std::make_shared<RecordingViewFactory>();
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<RecordingAnimator> animator = std::make_shared<RecordingAnimator>();
    std::shared_ptr<ScriptedShop> shop;
    std::shared_ptr<SO::SpecialOfferControllerFactory> factory;
    std::shared_ptr<SO::SpecialOfferPopupController> popup;
    // Starting another routine runs its first step before the previous fiber is let go.
    std::unique_ptr<Fibers::Fiber> running;
};

}  // namespace offers_test
