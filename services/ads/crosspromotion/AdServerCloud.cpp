/*
 * Sends signed JSON requests to the ad server and turns the replies into typed data or null. A
 * cloud creates an empty Response, yields a request whose callback fills it, then passes it to the
 * parser and sets the caller's result, so the reply means something only after the yield.
 * Transport failures and unreadable bodies are stored in the same shape as a server reply, a table
 * with returnCode and errorInfo, so the later steps need a single path. The parser reports
 * failures to analytics, except connection errors, and answers null for them. A successful ad
 * request also stores its time, which the ad updater uses to space out requests.
 */
#include "services/ads/crosspromotion/AdServerCloud.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ConstantsProvider.h"
#include "engine/console/StackTrace.h"
#include "engine/device/RuntimeStatistics.h"
#include "engine/device/Screen.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/EnginePrefs.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace VantrelModules::CrossPromotion::Cloud {

namespace {

using JSON::Hashtable;
using JSON::HashtablePtr;
using JSON::JsonValue;
using JSON::MiniJSON;
using VantrelLogging::Log;
const VantrelLogging::NamedLogCategory kCategory{"CrossPromotion"};
using SystemInfoHelper = SystemInfoHelperModule::SystemInfoHelper;

// These names are sent to the server as performanceTier, so changing one changes the request. None
// leaves the switch and shares the last return with any value outside the enum.
std::string PerformanceTierName(TieredPerformance::Tier::TierType tier) {
    switch (tier) {
        case TieredPerformance::Tier::TierType::Low: return "Low";
        case TieredPerformance::Tier::TierType::Normal: return "Normal";
        case TieredPerformance::Tier::TierType::High: return "High";
        case TieredPerformance::Tier::TierType::None: break;
    }
    return "None";
}

// The endpoint is appended to this address as plain text, so a trailing slash, a query or a
// fragment would spoil the joined address. The scheme must be in lower case, and a bare scheme
// fails too because it ends in a slash.
bool ServerUrlWellFormed(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    return scheme && !url.ends_with("/") && url.find_first_of(" ?#") == std::string_view::npos;
}

// Checks and hands back the pointer in one expression, so constructors can use it in their
// initialiser lists and throw before the object exists.
template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T> service, const char* name) {
    if (!service) throw std::invalid_argument(std::string(name) + " is required");
    return service;
}

}  // namespace

// Accepts exactly 64 ASCII letters or digits: 63 or 65 characters fail, and so does one dash. The
// explicit ranges keep the answer independent of the locale, unlike isalnum.
bool AdServerSettings::SecretWellFormed(std::string_view secret) {
    if (secret.size() != 64) return false;
    for (char c : secret) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

// Malformed constants stop the set-up here instead of surfacing later as failed requests. The
// exceptions name the constant and leave out its value.
AdServerSettings AdServerSettings::FromConstants(const Foundation::IConstantsProvider& constants) {
    AdServerSettings settings{constants.GetConstantValue(SERVER_URL_CONSTANT), constants.GetConstantValue(SECRET_CONSTANT)};
    if (!ServerUrlWellFormed(settings.ServerUrl)) throw std::invalid_argument(std::string("Malformed constant ") + SERVER_URL_CONSTANT);
    if (!SecretWellFormed(settings.Secret)) throw std::invalid_argument(std::string("Malformed constant ") + SECRET_CONSTANT);
    return settings;
}

// The signed message is the path followed directly by the body, with no separator: "/a" and "{}"
// give "/a{}". The body must be the exact text that is sent, since a difference in spacing or key
// order alone changes the signature.
std::string ComputeRequestSignature(const std::string& secret, std::string_view path, std::string_view body) {
    std::string message(path);
    message.append(body);
    return VantrelPrefs::EnginePrefs::HmacSha256LowerHex(secret, message);
}

// ---- response ---------------------------------------------------------------------------------

void Response::FillResponse(const std::shared_ptr<VantrelRequest::IWebRequest>& request, runtime::util::DateTime now) {
    // Set before any return, so failed requests carry a receipt time as well.
    utcReceived = now;
    // A null request stands for a time-out. It gets the same return code as a transport error and
    // differs only in its text.
    if (!request) {
        data_ = Hashtable::Make({{"returnCode", ReturnCodes::ClientConnectionError}, {"errorInfo", TIMED_OUT}});
        Body = TIMED_OUT;
        return;
    }
    const std::string error = request->Error();
    // A transport error takes precedence, and any text that came with the request is not read.
    if (!error.empty()) {
        data_ = Hashtable::Make({{"returnCode", ReturnCodes::ClientConnectionError}, {"errorInfo", error}});
        Body = error;
        return;
    }
    Body = request->Text();
    auto decoded = MiniJSON::jsonDecodeStrict(Body);
    // Valid JSON that is not an object, such as [1], also yields no table and ends as
    // UnexpectedError. Body keeps the received text in either case.
    HashtablePtr table = decoded ? decoded->tryHashtable() : nullptr;
    data_ = table ? table : Hashtable::Make({{"returnCode", ReturnCodes::UnexpectedError}, {"errorInfo", UNEXPECTED}});
}

// A missing table, a missing code or a code that is not a number all count as UnexpectedError, so
// callers always get a usable value.
int Response::ReturnCode() const {
    if (!data_) return ReturnCodes::UnexpectedError;
    const JsonValue* code = data_->find("returnCode");
    if (!code || !code->isNumber()) return ReturnCodes::UnexpectedError;
    const double value = code->asDouble();
    // Converting a double outside the range of int is undefined, so the range is tested first.
    // Written as a negation, the test also rejects NaN, for which both comparisons are false. 7.9
    // passes and becomes 7; 2147483648 is rejected.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return ReturnCodes::UnexpectedError;
    return static_cast<int>(value);  // truncated, as the server's codes are whole numbers
}

// The two fixed texts tell an empty response from a table that lacks the entry, which helps when
// reading the log.
std::string Response::ErrorInfo() const {
    if (!data_) return "No response data available - errorInfo not available";
    const JsonValue* info = data_->find("errorInfo");
    if (!info) return "errorInfo was not available in response data";
    return info->toText();
}

// A time-out of the client counts as recoverable because FillResponse stores it as
// ClientConnectionError. An unreadable reply is UnexpectedError, which is not listed and falls to
// the default.
bool Response::IsRecoverableError() const {
    switch (ReturnCode()) {
        case ReturnCodes::TimedOut:
        case ReturnCodes::ExternalConnectionError:
        case ReturnCodes::InvalidFacebookAccessToken:
        case ReturnCodes::ClientConnectionError:
        case ReturnCodes::ValidationError:
        case ReturnCodes::NotLatestVersion: return true;
        default: return false;
    }
}

// ---- the signed requests ----------------------------------------------------------------------

AdServerCloudInterface::AdServerCloudInterface(std::shared_ptr<VantrelRequest::IVantrelRequest> vantrelRequest,
                                               std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
                                               std::shared_ptr<InstallIdentification::IInstallId> installId, AdServerSettings settings,
                                               std::shared_ptr<RuntimeTools::IVantrelDateTime> clock)
    : vantrelRequest(Require(std::move(vantrelRequest), "vantrelRequest")),
      deviceTier(Require(std::move(deviceTier), "deviceTier")),
      installId(Require(std::move(installId), "installId")),
      settings(std::move(settings)),
      clock(Require(std::move(clock), "clock")) {
    // Checked again although FromConstants does so, because settings can reach this constructor by
    // another route.
    if (!AdServerSettings::SecretWellFormed(this->settings.Secret)) throw std::invalid_argument("The ad server's secret is malformed");
}

Fibers::Coroutine AdServerCloudInterface::CrossPromotionAdConfig(std::shared_ptr<Response> result) {
    // The config request has no fields of its own; StartRequest adds the common ones to this empty
    // table.
    return StartRequest(CONFIG_PATH, Hashtable::Make(), std::move(result));
}

Fibers::Coroutine AdServerCloudInterface::CrossPromotionAdInterstitial(std::vector<std::string> installedGames, int userProgress,
                                                                       std::shared_ptr<Response> result) {
    return StartRequest(INTERSTITIAL_PATH, GetRequestData(installedGames, userProgress), std::move(result));
}

Fibers::Coroutine AdServerCloudInterface::CrossPromotionAdRewardedVideo(std::vector<std::string> installedGames, int userProgress,
                                                                        std::shared_ptr<Response> result) {
    return StartRequest(REWARDED_PATH, GetRequestData(installedGames, userProgress), std::move(result));
}

// Builds the fields the two ad endpoints share. With no installed games the server still receives
// installedApps, as an empty array.
HashtablePtr AdServerCloudInterface::GetRequestData(const std::vector<std::string>& installedGames, int userProgress) const {
    auto apps = JSON::ArrayList::Make();
    for (const auto& game : installedGames) apps->push_back(game);
    // Read once, so that passmark and performanceTier in one request come from the same reading.
    const TieredPerformance::Tier tier = deviceTier->GetTier();
    return Hashtable::Make({{"installedApps", apps},
                            {"userProgress", userProgress},
                            {"screenDpi", engine::Screen::dpi()},
                            {"screenWidth", engine::Screen::width()},
                            {"screenHeight", engine::Screen::height()},
                            {"passmark", tier.Passmark},
                            {"performanceTier", PerformanceTierName(tier.CurrentTier)},
                            {"systemMemorySize", engine::SystemInfo::systemMemorySize()},
                            {"graphicsMemorySize", engine::SystemInfo::graphicsMemorySize()}});
}

void AdServerCloudInterface::AddCommonFields(Hashtable& body) const {
    body.set("deviceId", SystemInfoHelper::DeviceID());
    // Without an install id an empty text is sent, so the key is present in every request.
    body.set("installId", installId->Get().value_or(""));
    body.set("packageName", SystemInfoHelper::BundleIdentifier());
    body.set("versionCode", SystemInfoHelper::BundleVersion());
    body.set("versionName", SystemInfoHelper::BundleShortVersion());
    body.set("platform", SystemInfoHelper::DeviceType());
}

// The arguments are taken by value so that they live in the coroutine's frame after the caller has
// returned. The settings and services are reached through `this`, so the interface has to outlive
// the run.
Fibers::Coroutine AdServerCloudInterface::StartRequest(std::string endPoint, HashtablePtr body, std::shared_ptr<Response> response) {
    // Has to happen before the body is serialised, or the common fields would be neither sent nor
    // signed. They are written into the caller's table itself.
    AddCommonFields(*body);
    Log::Debug(kCategory, [&] { return "AdServerCloudInterface: requesting: " + MiniJSON::jsonEncode(body, true); });
    // Serialised once: the very text that is signed is the text sent.
    std::string text = MiniJSON::jsonEncode(body);
    // Built before the text is moved into Run, because the signature needs it intact. The
    // signature covers the endpoint only, not the server address in front of it.
    VantrelRequest::Headers headers{{"Content-Type", "application/json"},
                                    {"x-vantrel-secret-id", SECRET_ID},
                                    {"x-client", "true"},
                                    {"x-vantrel-signature", ComputeRequestSignature(settings.Secret, endPoint, text)}};
    // The callback captures this copy of the pointer and the response, so it does not depend on
    // `this`.
    auto filledAt = clock;
    // Made before the yield: temporaries of a yield expression do not survive it reliably.
    Fibers::Coroutine run = vantrelRequest->Run(settings.ServerUrl + endPoint, std::move(text), std::move(headers),
                                                [response, filledAt](std::shared_ptr<VantrelRequest::IWebRequest> request) {
                                                    // The time is taken when the callback runs, so it
                                                    // marks the arrival of the reply and not the start
                                                    // of the request.
                                                    response->FillResponse(request, filledAt->UtcNow());
                                                },
                                                VantrelRequest::RequestPriority::Default);
    co_yield std::move(run);
}

// ---- parsing ----------------------------------------------------------------------------------

CloudResponseParser::CloudResponseParser(std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics)
    : analytics(Require(std::move(analytics), "analytics")) {}

// Returns true only when the response holds something to parse. A false answer covers both a
// failure and a success without content, and only the failure can be reported.
bool CloudResponseParser::CheckResponse(const IResponse& response) {
    if (!response.Success()) {
        Log::Debug(kCategory, [&] { return "CrossPromotionCloudResponseParser: response has some issues : \n" + response.ErrorInfo(); });
        // Time-outs and transport errors are the network's, not the server's: not reported.
        if (response.ReturnCode() != ReturnCodes::ClientConnectionError) {
            const auto data = response.data();
            // No exception is involved here, hence the nullopt; the encoded reply is attached for
            // diagnosis.
            analytics->LogEvent(::VantrelModules::Analytics::ClientErrorEvent(REQUEST_ERROR, engine::CaptureStackTrace(1), std::nullopt,
                                                            data ? MiniJSON::jsonEncode(data) : std::string("null")));
        }
        return false;
    }
    const auto data = response.data();
    // A table with the return code alone, such as {"returnCode": 0}, has one entry and carries no
    // data. It gives null further up without an analytics event.
    return data && data->size() >= 2;
}

void CloudResponseParser::ReportException(const IResponse& response, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
        // An exception_ptr gives no direct access to its message, so it is rethrown and caught.
        // The pointer must not be null; the parser passes current_exception from inside a handler,
        // which meets that.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Debug(kCategory, [&] { return "CrossPromotionCloudResponseParser: response has some issues : \n" + what; });
    const auto data = response.data();
    analytics->LogEvent(::VantrelModules::Analytics::ClientErrorEvent(REQUEST_ERROR, engine::CaptureStackTrace(1), error,
                                                    data ? MiniJSON::jsonEncode(data) : std::string("null")));
}

template <class T>
std::shared_ptr<T> CloudResponseParser::ParseDataFromResponse(const IResponse& response) {
    // Anything thrown while checking or decoding becomes a report and a null result, so the
    // waiting coroutine carries on as usual. Null alone does not tell a failure from an empty
    // success; the ad cloud looks at the return code for that.
    try {
        if (!CheckResponse(response)) return nullptr;
        auto parsed = std::make_shared<T>(T::FromJson(*response.data()));
        Log::Debug(kCategory, [&] {
            return "CrossPromotionCloudResponseParser: Received cross promotion ads: \n" + MiniJSON::jsonEncode(response.data(), true);
        });
        return parsed;
    } catch (...) {
        ReportException(response, std::current_exception());
        return nullptr;
    }
}

// The template's body is visible only in this source file, so other files can link to just the
// types instantiated here. A new data type needs its own line.
template std::shared_ptr<Data::CrossPromotionAdMetaData> CloudResponseParser::ParseDataFromResponse(const IResponse&);
template std::shared_ptr<Data::CrossPromotionGeneralData> CloudResponseParser::ParseDataFromResponse(const IResponse&);

// ---- request state ----------------------------------------------------------------------------

RequestStateHandler::RequestStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<RequestState::RequestState>> storage)
    : storage(Require(std::move(storage), "storage")), state(this->storage->Load()) {}

// The state in memory was loaded at construction; it is updated together with the record so that
// the time survives a restart.
void RequestStateHandler::SetLastSuccessfulRequestTimestamp(runtime::util::DateTime dateTime) {
    state.Timestamp = dateTime;
    storage->Save(state);
}

// ---- the clouds -------------------------------------------------------------------------------

CrossPromotionAdCloud::CrossPromotionAdCloud(std::shared_ptr<IAdServerCloudInterface> cloudInterface,
                                             std::shared_ptr<ICloudResponseParser> cloudResponseParser,
                                             std::shared_ptr<IRequestStateHandler> requestStateHandler,
                                             std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime)
    : cloudInterface(Require(std::move(cloudInterface), "cloudInterface")),
      cloudResponseParser(Require(std::move(cloudResponseParser), "cloudResponseParser")),
      requestStateHandler(Require(std::move(requestStateHandler), "requestStateHandler")),
      vantrelDateTime(Require(std::move(vantrelDateTime), "vantrelDateTime")) {}

// Holds the steps common to the ad kinds; InvokeCloudInterface is the one step a kind supplies,
// and it picks the endpoint.
Fibers::Coroutine CrossPromotionAdCloud::GetCrossPromotionAd(std::vector<std::string> installedApps, int userProgress,
                                                             Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionAdMetaData>> result) {
    // Shared because the request's callback keeps its own reference to the response while this
    // coroutine waits.
    auto response = std::make_shared<Response>();
    Fibers::Coroutine invoke = InvokeCloudInterface(std::move(installedApps), userProgress, response);
    co_yield std::move(invoke);
    // Parsing runs for failed replies too, since the parser is what reports them and supplies the
    // null.
    result.Set(cloudResponseParser->ParseAd(*response));
    // The return code decides, not the parsed ad. A code of 0 moves the time forward and makes the
    // updater wait out the maximum age, while a negative code leaves the old time in place, so a
    // retry is not held back.
    if (response->ReturnCode() >= 0) {
        // A success without an ad still counts as a successful request.
        requestStateHandler->SetLastSuccessfulRequestTimestamp(vantrelDateTime->UtcNow());
        Log::Debug(kCategory, [&] { return "CrossPromotionAdCloud: SUCCESS: ! \n" + MiniJSON::jsonEncode(response->data(), true); });
    } else {
        Log::Debug(kCategory, [&] { return "CrossPromotionAdCloud: Failed to get ads! " + response->ErrorInfo(); });
    }
}

// Not a coroutine itself: it hands back the interface's coroutine, which the caller then yields.
Fibers::Coroutine InterstitialCloud::InvokeCloudInterface(std::vector<std::string> installedApps, int userProgress,
                                                          std::shared_ptr<Response> response) {
    return cloudInterface->CrossPromotionAdInterstitial(std::move(installedApps), userProgress, std::move(response));
}

Fibers::Coroutine RewardedVideoCloud::InvokeCloudInterface(std::vector<std::string> installedApps, int userProgress,
                                                           std::shared_ptr<Response> response) {
    return cloudInterface->CrossPromotionAdRewardedVideo(std::move(installedApps), userProgress, std::move(response));
}

GeneralDataCloud::GeneralDataCloud(std::shared_ptr<IAdServerCloudInterface> cloudInterface,
                                   std::shared_ptr<ICloudResponseParser> cloudResponseParser)
    : cloudInterface(Require(std::move(cloudInterface), "cloudInterface")),
      cloudResponseParser(Require(std::move(cloudResponseParser), "cloudResponseParser")) {}

// Records no success time, so fetching general data does not delay the next ad request. The result
// is set in every outcome, with null when nothing could be parsed.
Fibers::Coroutine GeneralDataCloud::GetCrossPromotionGeneralData(
    Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionGeneralData>> result) {
    auto response = std::make_shared<Response>();
    Fibers::Coroutine request = cloudInterface->CrossPromotionAdConfig(response);
    co_yield std::move(request);
    result.Set(cloudResponseParser->ParseGeneralData(*response));
}

}  // namespace VantrelModules::CrossPromotion::Cloud
