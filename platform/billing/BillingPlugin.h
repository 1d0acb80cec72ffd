// The billing service's stand-in: the plug-in the game starts with its public key, asks for products
// and owned purchases, buys through and consumes with. It answers as the script says (at the start
// of the next frame, after some frames, or never), on the main thread, and keeps the owned,
// unconsumed purchases in memory or in a file, so a payment taken just before the game died is
// still owned at the next start. Tokens and order ids come from a counter kept with them.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "platform/billing/BillingRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::billing {

// When an answer reaches the game.
struct Timing {
    // 1: at the start of the next frame; none: never.
    std::optional<int> frames = 1;
    static Timing NextFrame() { return {}; }
    static Timing AfterFrames(int n) { return Timing{n < 1 ? 1 : n}; }
    static Timing Never() { return Timing{std::nullopt}; }
};

// How the service answers; tests and the `bubbles` executable change it between calls.
struct BillingScript {
    enum class Start { Supported, NotSupported, Silent };
    Start start = Start::Supported;
    std::string notSupportedError = "Billing service unavailable on device. (response: 3:Billing Unavailable)";
    Timing startTiming;

    // Set: every inventory query fails with it.
    std::optional<std::string> inventoryError;
    Timing inventoryTiming;

    enum class Outcome {
        Purchased,  // the payment is taken and the record answered
        Canceled,   // a success whose record's state is Canceled; nothing is taken
        Failed,     // `purchaseError` with `responseCode`
        Pending,    // nothing answers until CompletePendingPurchases takes the payment
        Silent,     // nothing answers, nothing is taken
    };
    Outcome outcome = Outcome::Purchased;
    std::string purchaseError = "response: 1:User Canceled";
    int responseCode = 1;
    Timing purchaseTiming;
    // Set: the purchase answer carries this payload instead of the buyer's.
    std::optional<std::string> answerPayload;

    // The next so many consumes fail.
    int failNextConsumes = 0;
    Timing consumeTiming;
};

class BillingPlugin {
public:
    static constexpr const char* kAlreadyOwned = "response: 7:Item Already Owned";
    static constexpr const char* kNotOwned = "response: 8:Item not owned";
    static constexpr const char* kConsumeFailed = "response: 6:Error consuming purchase";
    static constexpr const char* kUnknownProduct = "response: 4:Item Unavailable";
    static constexpr const char* kBadPublicKey = "Billing service unavailable: the public key is not the build's. (response: 5:Developer Error)";
    static constexpr std::size_t kPublicKeyLength = 392;

    // The plug-in of the current engine's run.
    static BillingPlugin& ForRun();

    BillingPlugin();
    BillingPlugin(const BillingPlugin&) = delete;
    BillingPlugin& operator=(const BillingPlugin&) = delete;
    ~BillingPlugin();

    // What the composition gives: the products on sale, the game's package, the key the build was
    // given, and the file of the owned purchases (read now; none: they live in memory).
    void SetProducts(std::vector<BillingProduct> products) { products_ = std::move(products); }
    bool HasProducts() const { return !products_.empty(); }
    void SetPackageName(std::string packageName) { packageName_ = std::move(packageName); }
    void SetExpectedPublicKey(std::string key) { expectedKey_ = std::move(key); }
    bool HasExpectedPublicKey() const { return !expectedKey_.empty(); }
    // False when the file is there but cannot be read; the purchases are then none, and the damaged
    // file is set aside beside itself (OwnedFileKeptAs) rather than written over.
    bool UseOwnedFile(std::string path);
    // Where the damaged file went, or why it could not be moved; empty when nothing was damaged.
    const std::string& OwnedFileKeptAs() const { return ownedFileKeptAs_; }

    BillingScript& Script() { return script_; }

    // The operations the game calls.
    void Init(const std::string& publicKey);
    void EnableLogging(bool enabled) { logging_ = enabled; }
    void QueryInventory(const std::vector<std::string>& productIds);
    void PurchaseProduct(const std::string& productId, const std::string& developerPayload, const std::string& extraParams = "");
    void ConsumeProduct(const std::string& productId);

    // Takes the payment of every purchase left pending and reports each as bought.
    void CompletePendingPurchases();
    // A purchase that completes outside the game's purchase (bought elsewhere, a late dialog).
    BillingPurchase CompletePurchaseOutsideSession(const std::string& productId, const std::string& developerPayload);

    const std::vector<BillingPurchase>& Owned() const { return owned_; }
    int PendingCount() const { return static_cast<int>(pending_.size()); }
    struct Calls {
        std::vector<std::string> inits;
        int queries = 0;
        std::vector<std::string> purchases;
        std::vector<std::string> consumes;
    };
    const Calls& Received() const { return calls_; }
    // Called right after a payment was taken and stored.
    std::function<void(const BillingPurchase&)> onPaymentTaken;

    engine::EventView<> BillingSupportedEvent() { return billingSupported_; }
    engine::EventView<const std::string&> BillingNotSupportedEvent() { return billingNotSupported_; }
    engine::EventView<const std::vector<BillingPurchase>&, const std::vector<BillingProduct>&> QueryInventorySucceededEvent() {
        return inventorySucceeded_;
    }
    engine::EventView<const std::string&> QueryInventoryFailedEvent() { return inventoryFailed_; }
    engine::EventView<const BillingPurchase&> PurchaseSucceededEvent() { return purchaseSucceeded_; }
    engine::EventView<const std::string&, int> PurchaseFailedEvent() { return purchaseFailed_; }
    engine::EventView<const BillingPurchase&> ConsumePurchaseSucceededEvent() { return consumeSucceeded_; }
    engine::EventView<const std::string&> ConsumePurchaseFailedEvent() { return consumeFailed_; }

private:
    // The owned file into owned_ and nextNumber_; false when it is there but does not read whole.
    bool ReadOwnedFile();
    struct Message {
        long long due;
        std::function<void()> deliver;
    };
    void Send(const Timing& timing, std::function<void()> deliver);
    void DeliverDue();
    BillingPurchase TakePayment(const std::string& productId, const std::string& payload);
    BillingPurchase MakeRecord(const std::string& productId, const std::string& payload, PurchaseState state);
    const BillingProduct* Product(const std::string& productId) const;
    void Store();

    std::vector<BillingProduct> products_;
    std::string packageName_ = "com.example.game";
    std::string expectedKey_;
    std::optional<std::string> file_;
    std::string ownedFileKeptAs_;
    BillingScript script_;
    bool logging_ = false;
    std::vector<BillingPurchase> owned_;
    struct PendingPurchase {
        std::string productId;
        std::string payload;
    };
    std::vector<PendingPurchase> pending_;
    long long nextNumber_ = 1;
    Calls calls_;

    std::vector<Message> messages_;
    long long frame_ = 0;
    engine::Engine* engine_ = nullptr;
    engine::Engine::HookToken hook_ = 0;

    engine::Event<> billingSupported_;
    engine::Event<const std::string&> billingNotSupported_;
    engine::Event<const std::vector<BillingPurchase>&, const std::vector<BillingProduct>&> inventorySucceeded_;
    engine::Event<const std::string&> inventoryFailed_;
    engine::Event<const BillingPurchase&> purchaseSucceeded_;
    engine::Event<const std::string&, int> purchaseFailed_;
    engine::Event<const BillingPurchase&> consumeSucceeded_;
    engine::Event<const std::string&> consumeFailed_;
};

}  // namespace platform::billing
