// `bubbles buy SHOP_ITEM [--prefs DIR] [--outcome ok|cancel|fail|pending|silent|kill] [--json]`:
// the whole game booted headless over a play folder (GameRun.h); once boot has completed, the shop
// catalogue item is bought through the game's ShopSystemHelper with real money, from the billing
// service's stand-in steered to the outcome asked. The stand-in keeps its owned purchases in the
// folder, so after `kill` (the process ends right after the payment was taken) the next run over
// the same folder delivers the purchase at its boot.
#include "apps/Commands.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/BillingSteering.h"
#include "apps/GameRun.h"
#include "apps/player/TurnLines.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/board/headless/ShotScript.h"
#include "game/boot/Boot.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/store/purchasing/iap/SerializablePurchases.h"
#include "platform/billing/BillingPlugin.h"
#include "runtime/json/MiniJSON.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"

namespace apps {

namespace {

using platform::billing::BillingPlugin;
using platform::billing::BillingScript;

// Frames for boot to complete, for the purchase, and after it for the deliveries and consumption.
constexpr int kBuyBootFrames = 60 * 60;
// The frame count restarts with the purchase, so these 2400 frames exclude the boot; a purchase
// still running then is reported as `no answer`.
constexpr int kBuyPurchaseFrames = 60 * 40;
// Spent in full, all 120 frames: settling tests nothing but this count.
constexpr int kBuySettleFrames = 60 * 2;

struct BuyOptions {
    std::string item;
    std::optional<std::string> prefs;
    std::string outcome = "ok";
    bool json = false;
};

// Takes the options and the one item name in any order; a repeated option replaces the earlier
// value. On false the reason is already printed and `out` may be partly filled.
bool ParseBuyOptions(const Arguments& args, BuyOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            out.json = true;
            continue;
        }
        if (a == "--prefs" || a == "--outcome") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr, "buy: %s needs a value\n", a.c_str());
                return false;
            }
            (a == "--prefs" ? out.prefs.emplace() : out.outcome) = args[++i];
            continue;
        }
        // A second bare word is refused too: in `ShopItemCoinPack1 extra` the item is already set
        // when `extra` comes.
        if (a.rfind("--", 0) == 0 || !out.item.empty()) {
            std::fprintf(stderr, "buy: unknown argument %s (bubbles help buy lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        out.item = a;
    }
    if (out.item.empty()) {
        std::fprintf(stderr, "buy: name the shop item to buy (ShopItemCoinPack1, say)\n");
        return false;
    }
    // SteerBilling takes a word it does not know as a purchase that succeeds, so a mistyped
    // outcome has to be stopped here.
    for (const char* known : {"ok", "cancel", "fail", "pending", "silent", "kill"})
        if (out.outcome == known) return true;
    std::fprintf(stderr, "buy: --outcome wants ok, cancel, fail, pending, silent or kill, not %s\n", board::QuoteForMessage(out.outcome).c_str());
    return false;
}

class BuyPrinter {
public:
    explicit BuyPrinter(bool json) : json_(json) {}
    void Line(const std::string& text, const std::string& json) const {
        std::printf("%s\n", json_ ? json.c_str() : text.c_str());
        // Flushed line by line because `kill` leaves through std::_Exit, which need not write out
        // stdio's buffers; lines sent to a pipe could be lost.
        std::fflush(stdout);
    }

private:
    bool json_;
};

// Waits for boot, buys, then lets the deliveries and the consumption settle.
class BuyPlayer final : public player::IRunPlayer {
public:
    // The engine, the boot, the options and the printer are kept by reference and must outlive the
    // player. The build results may be null: StartPurchase refuses without the shop or the helper,
    // and the two counts fall back to 0.
    BuyPlayer(engine::Engine& engine, const Fablewick::Boot& boot, const BuyOptions& options, const BuyPrinter& out)
        : engine_(engine), boot_(boot), options_(options), out_(out) {
        shop_ = boot.GetBuildResult<economy::IShopManager>();
        helper_ = boot.GetBuildResult<economy::IShopSystemHelper>();
        inventory_ = std::dynamic_pointer_cast<VantrelModules::Inventory::InventoryManager>(boot.GetBuildResult<economy::IInventoryManager>());
        completed_ = boot.GetBuildResult<VantrelModules::Purchasing::ICompletedDeferredPurchases>();
    }

    // Advances the Boot, Buying and Settling phases, with frames_ counting the calls since the
    // current one began. The run ends as Refused when StartPurchase cannot start, otherwise as
    // Done after settling.
    State AfterFrame() override {
        ++frames_;
        switch (phase_) {
            case Phase::Boot:
                // After 3600 calls the boot is no longer waited for: the line says `not completed`
                // and the purchase is still tried.
                if (!BootCompleted() && frames_ < kBuyBootFrames) return State::Playing;
                // Deliveries of an earlier run's purchases come at boot.
                Report("boot", BootCompleted() ? "completed  deferred deliveries " + std::to_string(DeferredDeliveries()) : "not completed");
                return StartPurchase();
            case Phase::Buying:
                if (options_.outcome == "pending" && !resumed_ && !BillingPlugin::ForRun().Received().purchases.empty() && frames_ > 5) {
                    // The billing dialog closes without an answer: the player is back in the game.
                    resumed_ = true;
                    VantrelModules::DeviceUtils::ActivityManager::onResume();
                }
                if (!purchase_.IsTerminated() && frames_ < kBuyPurchaseFrames) return State::Playing;
                // The result is read only when the fiber has ended; running out of frames leaves
                // it untouched.
                Report("status", purchase_.IsTerminated() ? (result_.value().Success ? "succeeded" : "failed") : "no answer");
                // Completed after the status line, so that line shows the coins while the payment
                // is still open, and what the completion brings can show in the final one.
                if (options_.outcome == "pending") BillingPlugin::ForRun().CompletePendingPurchases();
                phase_ = Phase::Settling;
                frames_ = 0;
                return State::Playing;
            case Phase::Settling:
                if (frames_ < kBuySettleFrames) return State::Playing;
                Report("final", "deferred deliveries " + std::to_string(DeferredDeliveries()) + "  owned " +
                                    std::to_string(BillingPlugin::ForRun().Owned().size()));
                return State::Done;
        }
        return State::Done;
    }
    bool InLevel() const override { return false; }
    int LevelsCompleted() const override { return 0; }

private:
    enum class Phase { Boot, Buying, Settling };

    State StartPurchase() {
        // Without a shop the item is null as well, so a missing shop, an unknown item and a
        // missing helper all end here, before the billing script is touched.
        const auto item = shop_ ? shop_->GetShopItem(options_.item) : nullptr;
        if (!item || !helper_) {
            std::fprintf(stderr, "buy: the shop catalogue has no item %s\n", board::QuoteForMessage(options_.item).c_str());
            return State::Refused;
        }
        BillingPlugin& billing = BillingPlugin::ForRun();
        // Steered after the boot and before the fiber starts, so the outcome applies to this
        // purchase and not to what the boot did.
        SteerBilling(billing.Script(), options_.outcome);
        if (options_.outcome == "kill")
            billing.onPaymentTaken = [this](const platform::billing::BillingPurchase& purchase) {
                Report("killed", "after the payment of " + purchase.productId);
                // What the run saved so far reaches the disk, as a device's storage already holds it;
                // then the process is gone before the billing service's answer.
                engine_.prefs().Flush();
                // No destructors or exit handlers run, hence the flush by hand above. The process
                // ends with status 0, and RunBuy never gets to print the events.
                std::_Exit(0);
            };
        phase_ = Phase::Buying;
        frames_ = 0;
        // result_ is a member because the purchase runs on over later frames, after this method
        // has returned.
        purchase_.Start(helper_->TryPurchase(item, options_.item, result_));
        return State::Playing;
    }

    // `what` is also the JSON key and goes in unescaped, so it must stay a plain word. With 150
    // coins, `status` and `succeeded` print as `status succeeded  coins 150`.
    void Report(const std::string& what, const std::string& text) const {
        const int coins = Coins();
        out_.Line(what + " " + text + "  coins " + std::to_string(coins),
                  "{\"" + what + "\":" + JsonString(text) + ",\"coins\":" + std::to_string(coins) + "}");
    }
    // The boot notes its result once it has completed.
    bool BootCompleted() const {
        // Only the start of the line is compared, so this tells that the boot has finished, not
        // how it went.
        for (const std::string& line : boot_.Report())
            if (line.rfind("boot result", 0) == 0) return true;
        return false;
    }
    int DeferredDeliveries() const { return completed_ ? static_cast<int>(completed_->GetCompletedDeferredIapPurchases().size()) : 0; }
    int Coins() const {
        if (!inventory_) return 0;
        const auto items = inventory_->GetStoredItems();
        const auto found = items.find("Coin");
        return found == items.end() ? 0 : found->second;
    }

    engine::Engine& engine_;
    const Fablewick::Boot& boot_;
    const BuyOptions& options_;
    const BuyPrinter& out_;
    std::shared_ptr<economy::IShopManager> shop_;
    std::shared_ptr<economy::IShopSystemHelper> helper_;
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory_;
    std::shared_ptr<VantrelModules::Purchasing::ICompletedDeferredPurchases> completed_;
    bool resumed_ = false;
    Phase phase_ = Phase::Boot;
    int frames_ = 0;
    // In the Update bucket the engine's frames drive the purchase; AfterFrame never steps it and
    // only asks whether it has ended.
    Fibers::Fiber purchase_{Fibers::FiberBucket::Update};
    Fibers::EnumeratorResult<economy::PurchaseResult> result_;
};

// Drops the run's own lines, so that the output holds just what BuyPrinter writes.
class BuyListener final : public GameRunListener {
public:
    void Line(const std::string&) override {}
    void LevelPlayed(const player::PlayedLevel&) override {}
};

// The first two tests are case-sensitive prefixes, so a longer name such as `purchaseDone` passes
// too; the last wants the whole name.
bool IsBuyEvent(const std::string& name) {
    return name.rfind("purchase", 0) == 0 || name.rfind("shopPurchase", 0) == 0 || name == "unvalidatedTransaction";
}

// The purchase events the collector accepted, in the order received, with what tells them apart.
void PrintBuyEvents(const BuyPrinter& out, const CollectorCounts& collected) {
    for (const std::string& text : collected.accepted) {
        // Text that does not decode to an object leaves the name empty, which IsBuyEvent turns
        // down.
        const VantrelModules::JSON::HashtablePtr event = VantrelModules::JSON::MiniJSON::jsonDecode(text).tryHashtable();
        const std::string name = event ? event->getString("eventName") : std::string();
        if (!IsBuyEvent(name)) continue;
        out.Line("event " + name, "{\"event\":" + JsonString(name) + "}");
    }
}

}  // namespace

// Returns 2 for bad arguments, 3 for an exception, and otherwise the status of the run.
int RunBuy(const Arguments& args) {
    BuyOptions options;
    if (!ParseBuyOptions(args, options)) return 2;
    try {
        BuyPrinter out(options.json);
        GameRunOptions run;
        run.command = "buy";
        run.data = options.prefs;
        // The owned purchases must be in place before the boot, since that is when an earlier
        // run's purchase is delivered.
        run.beforeBoot = [](engine::Engine&, const std::string& folder) {
            if (BillingPlugin& billing = BillingPlugin::ForRun(); !billing.UseOwnedFile(folder + "/" + kBillingOwnedFile))
                std::fprintf(stderr, "buy: the owned purchases in %s cannot be read (%s); none are owned\n", kBillingOwnedFile,
                             billing.OwnedFileKeptAs().c_str());
        };
        run.skipStory = true;
        // Captures by reference, which holds because PlayGameRun is called while `options` and
        // `out` are still in scope.
        run.player = [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<BuyPlayer>(engine, boot, options, out); };
        BuyListener quiet;
        const GameRunEnd end = PlayGameRun(run, quiet);
        // These two statuses end the command without an event list; with others the events are
        // printed if there is a collector.
        if (end.status == 2 || end.status == 3) {
            if (!end.fault.empty()) std::fprintf(stderr, "buy: %s\n", end.fault.c_str());
            return end.status;
        }
        if (end.collector) PrintBuyEvents(out, *end.collector);
        return end.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "buy: %s\n", e.what());
        return 3;
    }
}

}  // namespace apps
