/*
 * Plays a store's billing service inside the process. A request is recorded, the script picks its
 * outcome, the owned list changes during the call itself, and the answer is queued as a message
 * for a later frame. A frame hook counts frames and delivers the messages that are due, which is
 * where the events fire. The owned list and the running purchase number are also written to a file
 * once one is chosen, so a later run can pick them up.
 */
#include "platform/billing/BillingPlugin.h"

#include "engine/device/Time.h"
#include "engine/storage/SetAside.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::billing {

namespace {

// ReadOwnedFile compares the first line with this text exactly, so changing it makes every file
// written earlier unreadable.
constexpr const char* kFileHeader = "billing-owned 1";

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// The text is built from the other fields both for a new purchase and for one read back, so the
// file does not store it. The signature is not part of it.
std::string OriginalJson(const BillingPurchase& p) {
    return "{\"orderId\":" + JsonText(p.orderId) + ",\"packageName\":" + JsonText(p.packageName) + ",\"productId\":" + JsonText(p.productId) +
           ",\"purchaseTime\":" + std::to_string(p.purchaseTime) + ",\"purchaseState\":" + std::to_string(static_cast<int>(p.purchaseState)) +
           ",\"developerPayload\":" + JsonText(p.developerPayload) + ",\"purchaseToken\":" + JsonText(p.purchaseToken) + "}";
}

// The file keeps one purchase a line, its fields between tabs: a field never holds a tab or a line break.
std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline gives no last field when the line ends in a tab: "a" and a tab would yield one
    // field, not two. Without this, a purchase with an empty signature would count eight fields
    // and be refused.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

}  // namespace

BillingPlugin& BillingPlugin::ForRun() { return engine::Engine::Current().RunState<BillingPlugin>(); }

// Without a current engine no hook is added, and nothing here then drives DeliverDue().
BillingPlugin::BillingPlugin() : engine_(engine::Engine::TryCurrent()) {
    if (engine_) hook_ = engine_->AddFrameHook(engine::FramePhase::MainThreadQueue, [this] { DeliverDue(); });
}

// The hook's closure holds this, so it must be gone before the object is.
BillingPlugin::~BillingPlugin() {
    if (engine_ && hook_) engine_->RemoveFrameHook(hook_);
}

// Returns true when the list was read or no file exists yet, and false when a file exists but
// cannot be read in full. In that case ownedFileKeptAs_ says what became of the file.
bool BillingPlugin::UseOwnedFile(std::string path) {
    file_ = std::move(path);
    ownedFileKeptAs_.clear();
    if (ReadOwnedFile()) return true;
    // None are owned, as the caller is told; the next purchase's write must not take what the file held.
    owned_.clear();
    std::error_code error;
    if (std::filesystem::exists(*file_, error)) {
        std::string why;
        const std::optional<std::string> kept = engine::SetAside(*file_, why);
        ownedFileKeptAs_ = kept ? "kept as " + std::filesystem::path(*kept).filename().string() : "could not be set aside: " + why;
    }
    return false;
}

bool BillingPlugin::ReadOwnedFile() {
    owned_.clear();
    std::ifstream in(*file_);
    // A file that does not open is fine only if it is absent: that is an empty list. One that
    // exists but cannot be opened is a failure.
    if (!in) return !std::filesystem::exists(*file_);
    std::string line;
    if (!std::getline(in, line) || line != kFileHeader) return false;
    if (!std::getline(in, line) || line.rfind("next ", 0) != 0) return false;
    try {
        // The number carries on from the file because order ids and tokens are made from it;
        // starting again would repeat those of purchases still owned. For "next 7", the text from
        // position 5 is "7".
        nextNumber_ = std::stoll(line.substr(5));
    } catch (const std::exception&) {
        return false;
    }
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Split(line);
        // The nine fields stand in the order Store() writes them. One bad line refuses the whole
        // file, although earlier lines are already in owned_ by then; UseOwnedFile clears them.
        if (f.size() != 9) return false;
        BillingPurchase p;
        p.packageName = f[0];
        p.orderId = f[1];
        p.productId = f[2];
        p.developerPayload = f[3];
        p.type = f[4];
        try {
            p.purchaseTime = std::stoll(f[5]);
            p.purchaseState = static_cast<PurchaseState>(std::stoi(f[6]));
        } catch (const std::exception&) {
            return false;
        }
        p.purchaseToken = f[7];
        p.signature = f[8];
        p.originalJson = OriginalJson(p);
        owned_.push_back(std::move(p));
    }
    return true;
}

void BillingPlugin::Store() {
    if (!file_) return;
    // A new file renamed over the old: a run that dies while writing keeps the last good list.
    const std::string temporary = *file_ + ".new";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::trunc);
        out << kFileHeader << "\nnext " << nextNumber_ << "\n";
        for (const BillingPurchase& p : owned_)
            out << Field(p.packageName) << '\t' << Field(p.orderId) << '\t' << Field(p.productId) << '\t' << Field(p.developerPayload) << '\t'
                << Field(p.type) << '\t' << p.purchaseTime << '\t' << static_cast<int>(p.purchaseState) << '\t' << Field(p.purchaseToken) << '\t'
                << Field(p.signature) << "\n";
        out.flush();
        // After a failed write the rename is skipped, so the previous file stays in place.
        if (!out) return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, *file_, error);
}

// A timing without frames means the answer never comes. Otherwise it counts from the current
// frame: sent at frame 10 with 1, it is due at 11, which the next DeliverDue() reaches. With 0 it
// also waits for that next call.
void BillingPlugin::Send(const Timing& timing, std::function<void()> deliver) {
    if (!timing.frames) return;
    messages_.push_back(Message{frame_ + *timing.frames, std::move(deliver)});
}

void BillingPlugin::DeliverDue() {
    ++frame_;
    // An answer may send another: those wait for their own frame.
    std::vector<Message> due;
    // Due messages are moved out before any runs, because a handler that calls Send() grows
    // messages_ and would invalidate this loop's iterators. They run in the order they were sent.
    for (auto it = messages_.begin(); it != messages_.end();) {
        if (it->due <= frame_) {
            due.push_back(std::move(*it));
            it = messages_.erase(it);
        } else {
            ++it;
        }
    }
    for (Message& message : due) message.deliver();
}

// The pointer leads into products_, so it holds only until that list changes. Null means an
// unknown product.
const BillingProduct* BillingPlugin::Product(const std::string& productId) const {
    for (const BillingProduct& product : products_)
        if (product.productId == productId) return &product;
    return nullptr;
}

void BillingPlugin::Init(const std::string& publicKey) {
    calls_.inits.push_back(publicKey);
    // With no expected key set, any key of the right length passes. A key that does not fit is
    // answered before the script's start outcome is looked at, so even a Silent start reports it.
    const bool keyFits = publicKey.size() == kPublicKeyLength && (expectedKey_.empty() || publicKey == expectedKey_);
    if (!keyFits) {
        Send(script_.startTiming, [this] { billingNotSupported_.Invoke(kBadPublicKey); });
        return;
    }
    switch (script_.start) {
        case BillingScript::Start::Supported: Send(script_.startTiming, [this] { billingSupported_.Invoke(); }); break;
        case BillingScript::Start::NotSupported:
            Send(script_.startTiming, [this, error = script_.notSupportedError] { billingNotSupported_.Invoke(error); });
            break;
        case BillingScript::Start::Silent: break;
    }
}

void BillingPlugin::QueryInventory(const std::vector<std::string>& productIds) {
    ++calls_.queries;
    if (script_.inventoryError) {
        Send(script_.inventoryTiming, [this, error = *script_.inventoryError] { inventoryFailed_.Invoke(error); });
        return;
    }
    // Products come back in the order asked. Unknown ids are left out without an error, and an id
    // asked twice is described twice.
    std::vector<BillingProduct> described;
    for (const std::string& id : productIds)
        if (const BillingProduct* product = Product(id)) described.push_back(*product);
    // The owned list as it stood when the game asked.
    Send(script_.inventoryTiming, [this, owned = owned_, described = std::move(described)] { inventorySucceeded_.Invoke(owned, described); });
}

BillingPurchase BillingPlugin::MakeRecord(const std::string& productId, const std::string& payload, PurchaseState state) {
    // One number marks the whole record: 7 gives the order id ending in 10007, "token-7" and
    // "signature-7". Canceled records use up a number too.
    const long long number = nextNumber_++;
    BillingPurchase p;
    p.packageName = packageName_;
    p.orderId = "GPA.0000-0000-0000-" + std::to_string(10000 + number);
    p.productId = productId;
    p.developerPayload = payload;
    p.type = Product(productId) ? Product(productId)->type : "inapp";
    p.purchaseTime = engine_ ? engine::Time::UtcNowTicks() / 10000 : 0;
    p.purchaseState = state;
    p.purchaseToken = "token-" + std::to_string(number);
    p.signature = "signature-" + std::to_string(number);
    // This comes last because it copies the fields set above.
    p.originalJson = OriginalJson(p);
    return p;
}

// The purchase is owned and handed to Store() before onPaymentTaken runs, so code in that hook
// already finds it there. No answer is sent here; that is left to the callers.
BillingPurchase BillingPlugin::TakePayment(const std::string& productId, const std::string& payload) {
    BillingPurchase record = MakeRecord(productId, payload, PurchaseState::Purchased);
    owned_.push_back(record);
    Store();
    if (onPaymentTaken) onPaymentTaken(record);
    return record;
}

void BillingPlugin::PurchaseProduct(const std::string& productId, const std::string& developerPayload, const std::string&) {
    calls_.purchases.push_back(productId);
    const auto fail = [this](std::string error, int code) {
        Send(script_.purchaseTiming, [this, error = std::move(error), code] { purchaseFailed_.Invoke(error, code); });
    };
    // An unknown product and one already owned are refused before the script is consulted, so a
    // scripted success cannot override either.
    if (!Product(productId)) return fail(kUnknownProduct, 4);
    for (const BillingPurchase& owned : owned_)
        if (owned.productId == productId) return fail(kAlreadyOwned, 7);
    const std::string answered = script_.answerPayload.value_or(developerPayload);
    switch (script_.outcome) {
        case BillingScript::Outcome::Purchased: {
            BillingPurchase record = TakePayment(productId, developerPayload);
            // Only the answered copy gets the scripted payload. The owned record keeps the
            // developer's, and so does originalJson in both, as it was built earlier.
            record.developerPayload = answered;
            Send(script_.purchaseTiming, [this, record] { purchaseSucceeded_.Invoke(record); });
            break;
        }
        // A cancellation arrives through the success event, told apart by its purchaseState, and
        // the record never enters owned_.
        case BillingScript::Outcome::Canceled: {
            const BillingPurchase record = MakeRecord(productId, answered, PurchaseState::Canceled);
            Send(script_.purchaseTiming, [this, record] { purchaseSucceeded_.Invoke(record); });
            break;
        }
        case BillingScript::Outcome::Failed: fail(script_.purchaseError, script_.responseCode); break;
        // No answer is queued and nothing is owned until CompletePendingPurchases() takes the
        // payment.
        case BillingScript::Outcome::Pending: pending_.push_back(PendingPurchase{productId, developerPayload}); break;
        case BillingScript::Outcome::Silent: break;
    }
}

void BillingPlugin::CompletePendingPurchases() {
    // The list is emptied first because onPaymentTaken runs during the loop and may start a
    // purchase that goes pending; that one then waits for the next call.
    std::vector<PendingPurchase> pending = std::move(pending_);
    pending_.clear();
    for (const PendingPurchase& p : pending) CompletePurchaseOutsideSession(p.productId, p.payload);
}

// Neither the script nor the owned list is asked here: the payment is always taken, and the
// success event is due on the next frame whatever purchaseTiming says.
BillingPurchase BillingPlugin::CompletePurchaseOutsideSession(const std::string& productId, const std::string& developerPayload) {
    const BillingPurchase record = TakePayment(productId, developerPayload);
    Send(Timing::NextFrame(), [this, record] { purchaseSucceeded_.Invoke(record); });
    return record;
}

void BillingPlugin::ConsumeProduct(const std::string& productId) {
    calls_.consumes.push_back(productId);
    // Each scripted failure uses up one count and leaves the product owned, so with a count of 2
    // the third attempt goes through.
    if (script_.failNextConsumes > 0) {
        --script_.failNextConsumes;
        Send(script_.consumeTiming, [this] { consumeFailed_.Invoke(kConsumeFailed); });
        return;
    }
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->productId != productId) continue;
        // The record is copied because the erase destroys the element, while the answer needs it
        // frames later. Only the first match goes: of two owned purchases of one product, one
        // remains.
        const BillingPurchase record = *it;
        owned_.erase(it);
        Store();
        Send(script_.consumeTiming, [this, record] { consumeSucceeded_.Invoke(record); });
        return;
    }
    Send(script_.consumeTiming, [this] { consumeFailed_.Invoke(kNotOwned); });
}

}  // namespace platform::billing
