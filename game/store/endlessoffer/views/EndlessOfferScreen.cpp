/*
 * Shows the offer's screen from creating its view to closing it, and presents a claimed tier's
 * rewards. EndlessOfferScreens makes a view controller with the parts of the running system; its
 * Show coroutine adds the screen's own parts, builds the widget controller and keeps the time text
 * current until the view is dismissed or gone. The reward flow chooses between one chest and a
 * series of single items by the number of rewards. The chest setup, read from JSON, gives the
 * widget controller the chest name and skin for a tier.
 */
#include "game/store/endlessoffer/views/EndlessOfferScreen.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/store/endlessoffer/views/EndlessOfferViews.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "ui/viewframework/IViewPresentation.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace VantrelModules::EndlessOffer {

namespace JSON = VantrelModules::JSON;

// ---- the chest setup ----

EndlessOfferChestSetup ParseChestSetup(const std::string& json) {
    // Each lookup passes a null on to the next, so bad JSON, a root that is no object and a
    // missing or wrongly typed "entries" all end in the one check below. An empty list is accepted
    // and gives an empty setup.
    const std::optional<JSON::JsonValue> root = JSON::MiniJSON::jsonDecodeStrict(json);
    const JSON::HashtablePtr table = root ? root->tryHashtable() : nullptr;
    const JSON::JsonValue* entries = table ? table->find("entries") : nullptr;
    const JSON::ArrayListPtr list = entries ? entries->tryArrayList() : nullptr;
    if (!list) throw std::runtime_error("EndlessOfferChestSetup: not an object with a list of \"entries\"");
    EndlessOfferChestSetup setup;
    for (const JSON::JsonValue& value : *list) {
        const JSON::HashtablePtr entry = value.tryHashtable();
        const JSON::JsonValue* tier = entry ? entry->find("tier") : nullptr;
        const JSON::JsonValue* asset = entry ? entry->find("assetName") : nullptr;
        const JSON::JsonValue* skin = entry ? entry->find("skinName") : nullptr;
        // One bad entry rejects the whole setup. Only the skin is optional: when missing or not a
        // string, it becomes an empty name.
        if (!tier || !tier->tryInt() || !asset || !asset->tryString())
            throw std::runtime_error("EndlessOfferChestSetup: an entry needs a whole \"tier\" and an \"assetName\"");
        setup.entries.push_back(EndlessOfferChestData{*tier->tryInt(), *asset->tryString(), skin && skin->tryString() ? *skin->tryString() : ""});
    }
    return setup;
}

// A file that cannot be opened gives an empty setup instead of an error; tiers without a chest
// still work with it, while a tier that names one makes Find throw. A file that opens but is
// malformed throws here.
EndlessOfferChestSetup LoadChestSetup(const std::string& dataPath) {
    std::ifstream in(dataPath + "/" + std::string(kChestSetupAsset), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseChestSetup(text.str());
}

// ---- the reward flow ----

EndlessOfferRewardFlow::EndlessOfferRewardFlow(std::shared_ptr<IEndlessOfferRewardPresenter> presenter) : presenter(std::move(presenter)) {
    if (!this->presenter) throw std::invalid_argument("EndlessOfferRewardFlow needs a reward presenter");
}

// Hands over to a static coroutine that holds the presenter and the data itself, so a running
// sequence does not depend on this object staying alive.
Fibers::Coroutine EndlessOfferRewardFlow::Run(std::vector<engine::Vector3> positions, EndlessOfferTierData tier) {
    return Present(presenter, std::move(positions), std::move(tier));
}

Fibers::Coroutine EndlessOfferRewardFlow::Present(std::shared_ptr<IEndlessOfferRewardPresenter> presenter, std::vector<engine::Vector3> positions,
                                                  EndlessOfferTierData tier) {
    // The reference stays valid across the suspensions, because tier is a by-value parameter kept
    // in the coroutine's frame.
    const auto& items = tier.Rewards;
    if (items.empty()) co_return;
    // More rewards than a widget can display go into a single chest, and the start positions are
    // not used. The chest number is clamped to the range from 0 to kHighestGiftTier.
    if (items.size() > EndlessOfferTierWidget::MAX_DISPLAYED_REWARDS) {
        using VantrelModules::Localization::L;
        std::string text = L::HasRuntime() ? L::Get("Use your paw-er for good!") : std::string("Use your paw-er for good!");
        Fibers::Coroutine chest = presenter->Chest(items, "Endless Treasure", std::move(text), std::clamp(tier.RewardChest, 0, kHighestGiftTier));
        co_yield std::move(chest);
        co_return;
    }
    // Every item but the last flies on a fiber of its own; the flow waits for the last one.
    std::vector<std::unique_ptr<Fibers::Fiber>> flying;
    // With 3 items, the first two start on their own fibers, each followed by the gap, and the
    // third runs inside this flow with no gap after it.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items beyond the given positions start from the last one: with 2 positions, the third
        // item uses positions[1]. With no positions at all, a default vector is used.
        const engine::Vector3 from = i < positions.size() ? positions[i] : (positions.empty() ? engine::Vector3{} : positions.back());
        Fibers::Coroutine quick = presenter->Quick(items[i], from);
        if (i + 1 == items.size()) {
            co_yield std::move(quick);
            break;
        }
        flying.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
        flying.back()->Start(std::move(quick));
        co_yield Fibers::FiberHelper::WaitForRealtime(kQuickRewardGap);
    }
    // The earlier ones end with the flow at the latest; they have had their time.
    for (const auto& fiber : flying)
        while (!fiber->IsTerminated()) co_yield nullptr;
}

// ---- the view controller ----

EndlessOfferViewController::EndlessOfferViewController(std::shared_ptr<IEndlessOffer> offer, EndlessOfferWidgetController::Parts parts,
                                                       std::shared_ptr<EndlessOfferScreenServices> services)
    : offer(std::move(offer)), parts(std::move(parts)), services(std::move(services)) {
    if (!this->offer || !this->services) throw std::invalid_argument("EndlessOfferViewController needs the offer and the screen's services");
}

// Passes copies, so each showing has its own parts to complete and move from, and this controller
// can be shown again.
Fibers::Coroutine EndlessOfferViewController::ShowView(std::shared_ptr<placements::IViewPresentation> presenter) {
    return Show(offer, parts, services, std::move(presenter));
}

namespace {

EndlessOfferView* CreateFromTemplate() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(kViewTemplate);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(kViewTemplate) + "\"");
    // An instance without the view component is destroyed before the throw, so the failed attempt
    // leaves no object in the scene.
    if (auto* view = instance->GetComponent<EndlessOfferView>()) return view;
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(kViewTemplate) + "\" carries no EndlessOfferView");
}

}  // namespace

Fibers::Coroutine EndlessOfferViewController::Show(std::shared_ptr<IEndlessOffer> offer, EndlessOfferWidgetController::Parts parts,
                                                   std::shared_ptr<EndlessOfferScreenServices> services,
                                                   std::shared_ptr<placements::IViewPresentation> presenter) {
    // The caller's presentation takes precedence over the one in the services; with neither, the
    // showing ends before a view is created.
    if (!presenter) presenter = services->viewPresentation;
    if (!presenter) co_return;
    EndlessOfferView* view = services->createView ? services->createView() : CreateFromTemplate();
    if (!view) co_return;
    // Tells whether the view's object still exists. The raw view pointer is used after a
    // suspension only once this has been tested.
    engine::Ref<engine::GameObject> object(view->gameObject());
    view->Init(services->displayHelper);
    // Lives in the coroutine's frame and is declared before the subscription that refers to it, so
    // it is destroyed after it.
    bool dismissed = false;
    engine::Subscription dismissal = view->OnDismissButtonClicked().Subscribe([&dismissed] { dismissed = true; });
    presenter->ShowView(*view);
    // However the showing ends (dismissed, or its fiber terminated), the view closes with 0.
    Fibers::OnExitHandler close = [object, view, presenter] {
        if (object) presenter->CloseAndDestroyView(*view, true);
    };
    co_yield Fibers::OnExit(std::move(close));
    // Completes the parts that Create left open: it set the handler, tier data provider, purchaser
    // and analytics, and the widget controller's constructor throws if a required one is still
    // null.
    parts.offer = offer;
    parts.rewardFlow = services->rewardFlow;
    parts.input = services->input;
    parts.chestSetup = services->chestSetup;
    auto controller = std::make_unique<EndlessOfferWidgetController>(std::move(parts));
    controller->Init(*view);
    // The view stays open after the offer ended: the timer then reads "Ended".
    while (object && !dismissed) {
        view->SetTime(offer->GetTimeLeft());
        co_yield nullptr;
    }
    // On this path the widget controller, with its fiber and subscriptions, goes before the exit
    // handler closes and destroys the view it points to.
    controller.reset();
}

// ---- the factory ----

EndlessOfferScreens::EndlessOfferScreens(std::shared_ptr<EndlessOfferScreenServices> services) : services(std::move(services)) {
    if (!this->services || !this->services->rewardFlow || !this->services->input)
        throw std::invalid_argument("EndlessOfferScreens needs the screen's services with a reward flow and the UI input");
}

// The system is held weakly and locked on each call, so the result is null when it is not set or
// already gone, and also when there is no offer. Otherwise the parts hold shared pointers to the
// system's objects, not to the system itself.
std::shared_ptr<IEndlessOfferViewController> EndlessOfferScreens::Create(std::shared_ptr<IEndlessOffer> offer) {
    const std::shared_ptr<EndlessOfferSystem> built = system.lock();
    if (!built || !offer) return nullptr;
    EndlessOfferWidgetController::Parts parts;
    parts.handler = built->featureHandler;
    parts.tierDataProvider = built->tierDataProvider;
    parts.purchaser = built->purchaser;
    parts.analytics = built->analyticsReporter;
    return std::make_shared<EndlessOfferViewController>(std::move(offer), std::move(parts), services);
}

}  // namespace VantrelModules::EndlessOffer
