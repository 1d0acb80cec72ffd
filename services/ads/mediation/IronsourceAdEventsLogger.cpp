/*
 * Writes the mediation SDK's events to the debug log as framed text blocks. The constructor
 * subscribes one handler per event and stores the subscriptions in the logger. Each handler picks
 * a block builder by what its event carries (nothing, an error, ad info or impression data) and
 * passes the finished text to one logging helper. The handlers capture nothing and share no state,
 * so they don't depend on each other's order.
 */
#include "services/ads/mediation/IronsourceAdEventsLogger.h"

#include "core/logging/Log.h"
#include "platform/ads/MediationSdk.h"
#include "runtime/json/NumberFormat.h"
#include "services/ads/mediation/IronsourceData.h"

namespace VantrelModules::IronsourceMediation::Logging {

namespace {

namespace ads = platform::ads;

// Built during static initialization, so the block builders are meant for calls made after it, not
// from another source's static initializers.
const std::string kRule(72, '-');
constexpr const char* kRewarded = "Rewarded Video";
constexpr const char* kInterstitial = "Interstitial";

// The title "Interstitial" gives "####### [Interstitial] #######".
std::string Header(const std::string& title) { return "####### [" + title + "] #######"; }

// An absent amount prints as nothing, so it can be told apart from a reported 0.
std::string Number(const std::optional<double>& value) { return value ? VantrelModules::JSON::FormatGeneral(*value) : std::string(); }

// The log takes a callable instead of a text. The callable owns the message and returns a copy, so
// it stays valid after this function returns and can be called more than once.
void Debug(std::string message) {
    VantrelLogging::Log::Debug(IronSourceLogCategory::Instance(), [message = std::move(message)] { return message; });
}

// The leading phrase is turned into a std::string first because two C strings can't be joined with
// +.
std::string Reward(const char* what, const ads::RewardPlacement& placement) {
    return std::string(what) + " RewardPlacement: " + placement.placementName + " RewardName: " + placement.rewardName +
           " RewardAmount: " + std::to_string(placement.rewardAmount);
}

// Code 7 with the description "no fill" reads "Interstitial Load Error! Code: 7 - Description: no
// fill" when that phrase is passed in.
std::string ErrorText(const char* what, const ads::AdError& error) {
    return std::string(what) + " Code: " + std::to_string(error.code) + " - Description: " + error.description;
}

}  // namespace

// For events that come without ad info. The block ends on the rule with no line break after it.
std::string IronsourceAdEventsLogger::Titled(const std::string& title, const std::string& message) {
    return Header(title) + "\n" + kRule + "\n" + message + "\n" + kRule;
}

// A blank line separates the message from the ad's details. The details keep their lines even when
// a value is empty.
std::string IronsourceAdEventsLogger::WithAdInfo(const std::string& title, const std::string& message, const ads::AdInfo& info) {
    return Header(title) + "\n" + kRule + "\n" + message + "\n\nA/B: " + info.ab + "\nCountry: " + info.country + "\nRevenue: " + Number(info.revenue) +
           "\nAd Network: " + info.adNetwork + "\nAd Unit: " + info.adUnit + "\n" + kRule;
}

// Unlike the other two blocks, this one starts each line after the header with "|" and ends with a
// line break. A missing value still gets its line, such as "|Country: ", so the blocks always have
// the same lines in the same order.
std::string IronsourceAdEventsLogger::Impression(const ads::ImpressionData& data) {
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    // The order here is the order in the log. AllData is passed on as it comes, with no fallback
    // for an absent value.
    const std::pair<const char*, std::string> fields[] = {
        {"AB", text(data.ab)},
        {"Country", text(data.country)},
        {"Placement", text(data.placement)},
        {"Precision", text(data.precision)},
        {"Revenue", Number(data.revenue)},
        {"AdNetwork", text(data.adNetwork)},
        {"AdUnit", text(data.adUnit)},
        {"AllData", data.allData},
        {"AuctionId", text(data.auctionId)},
        {"ConversionValue", data.conversionValue ? std::to_string(*data.conversionValue) : std::string()},
        {"InstanceId", text(data.instanceId)},
        {"InstanceName", text(data.instanceName)},
        {"LifetimeRevenue", Number(data.lifetimeRevenue)},
        {"SegmentName", text(data.segmentName)},
    };
    std::string block = Header("IMPRESSION") + "\n|" + kRule + "\n";
    for (const auto& [name, value] : fields) block += "|" + std::string(name) + ": " + value + "\n";
    return block + "|" + kRule + "\n";
}

IronsourceAdEventsLogger::IronsourceAdEventsLogger() {
    // Looked up once, so the logger follows the SDK instance that is current when it is made.
    ads::MediationSdk& sdk = ads::MediationSdk::Current();
    auto& s = subscriptions_;
    // Logged as a single line without a frame.
    s.push_back(sdk.onSdkInitializationCompleted().Subscribe([] { Debug("Ironsource got SdkInitializationCompletedEvent"); }));
    s.push_back(sdk.onImpressionDataReady().Subscribe([](const ads::ImpressionData& data) { Debug(Impression(data)); }));
    s.push_back(sdk.onRewardedVideoOpened().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kRewarded, "RewardedVideo Opened", info)); }));
    s.push_back(sdk.onRewardedVideoClosed().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kRewarded, "RewardedVideo Closed", info)); }));
    s.push_back(sdk.onRewardedVideoAvailable().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kRewarded, "RewardedVideo Available", info)); }));
    s.push_back(sdk.onRewardedVideoUnavailable().Subscribe([] { Debug(Titled(kRewarded, "RewardedVideo Unavailable")); }));
    // The error goes into the message part, and the details of the ad that failed follow below it.
    s.push_back(sdk.onRewardedVideoShowFailed().Subscribe([](const ads::AdError& error, const ads::AdInfo& info) {
        Debug(WithAdInfo(kRewarded, ErrorText("Rewarded Video Show Error!", error), info));
    }));
    s.push_back(sdk.onRewardedVideoRewarded().Subscribe([](const ads::RewardPlacement& placement, const ads::AdInfo& info) {
        Debug(WithAdInfo(kRewarded, Reward("RewardedVideo Reward!", placement), info));
    }));
    s.push_back(sdk.onRewardedVideoClicked().Subscribe([](const ads::RewardPlacement& placement, const ads::AdInfo& info) {
        Debug(WithAdInfo(kRewarded, Reward("RewardedVideo Clicked!", placement), info));
    }));
    s.push_back(sdk.onInterstitialReady().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kInterstitial, "Interstitial ad ready to be shown", info)); }));
    // A failed load reports an error but no ad info, hence the short block.
    s.push_back(sdk.onInterstitialLoadFailed().Subscribe([](const ads::AdError& error) { Debug(Titled(kInterstitial, ErrorText("Interstitial Load Error!", error))); }));
    s.push_back(sdk.onInterstitialOpened().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kInterstitial, "Interstitial Opened", info)); }));
    s.push_back(sdk.onInterstitialClicked().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kInterstitial, "Interstitial Clicked", info)); }));
    s.push_back(sdk.onInterstitialShowSucceeded().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kInterstitial, "Interstitial Shown", info)); }));
    // Has no leading phrase: the message starts at "Code:", while a failed load starts with
    // "Interstitial Load Error!". That is how the two are told apart in the log.
    s.push_back(sdk.onInterstitialShowFailed().Subscribe([](const ads::AdError& error, const ads::AdInfo& info) {
        Debug(WithAdInfo(kInterstitial, "Code: " + std::to_string(error.code) + " - Description: " + error.description, info));
    }));
    s.push_back(sdk.onInterstitialClosed().Subscribe([](const ads::AdInfo& info) { Debug(WithAdInfo(kInterstitial, "Interstitial Closed", info)); }));
}

}  // namespace VantrelModules::IronsourceMediation::Logging
