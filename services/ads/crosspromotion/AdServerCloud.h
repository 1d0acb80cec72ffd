// The client side of the cross-promotion ad server: signed JSON POSTs of the three endpoints through
// the general request queue, the response that turns whatever came back into a return code, the
// parser that makes the records of a good answer, the record of the last successful ad request, and
// the small clouds through which the rest of cross promotion asks for an ad or for the general data.
// Main thread only; each request is one coroutine on the caller's fiber.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"

namespace VantrelModules::Foundation {
class IConstantsProvider;
}
namespace VantrelModules::VantrelRequest {
class IVantrelRequest;
class IWebRequest;
}
namespace VantrelModules::TieredPerformance {
class IDeviceTier;
}
namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::CrossPromotion::Cloud {

// Where the server is and the key requests are signed with: deployment settings, read from the build
// constants (never written in code). Neither is ever logged.
struct AdServerSettings {
    static constexpr const char* SERVER_URL_CONSTANT = "CROSS_PROMOTION_SERVER_URL";
    static constexpr const char* SECRET_CONSTANT = "CROSS_PROMOTION_SECRET";
    std::string ServerUrl;  // an origin without a trailing slash
    std::string Secret;     // used as its UTF-8 bytes
    // Throws std::invalid_argument naming the constant that is missing or malformed (the secret:
    // 64 ASCII letters and digits; the address: http(s), no trailing slash).
    static AdServerSettings FromConstants(const Foundation::IConstantsProvider& constants);
    static bool SecretWellFormed(std::string_view secret);
};

// Lower-case hex HMAC-SHA256 keyed by the secret over the path immediately followed by the body.
std::string ComputeRequestSignature(const std::string& secret, std::string_view path, std::string_view body);

namespace ReturnCodes {
inline constexpr int NoError = 0;
inline constexpr int UnexpectedError = -1;
inline constexpr int NotLatestVersion = -8;
inline constexpr int ValidationError = -9;
inline constexpr int AuthenticationFailed = -10;
inline constexpr int InvalidFacebookAccessToken = -13;
inline constexpr int ExternalConnectionError = -14;
inline constexpr int TimedOut = -15;
inline constexpr int ClientConnectionError = -10000;
}  // namespace ReturnCodes

class IResponse {
public:
    virtual ~IResponse() = default;
    virtual bool Success() const = 0;
    virtual JSON::HashtablePtr data() const = 0;
    virtual std::string ErrorInfo() const = 0;
    virtual int ReturnCode() const = 0;
};

// Filled once by the request's completion.
class Response final : public IResponse {
public:
    static constexpr const char* TIMED_OUT = "Request timed out...";
    static constexpr const char* UNEXPECTED = "Unexpected error...";

    // `request` null: the request ran out of time.
    void FillResponse(const std::shared_ptr<VantrelRequest::IWebRequest>& request, runtime::util::DateTime now);

    bool Success() const override { return ReturnCode() >= 0; }
    JSON::HashtablePtr data() const override { return data_; }
    std::string ErrorInfo() const override;
    // -1 without data, without a "returnCode" or with one that is no number.
    int ReturnCode() const override;
    bool PasswordInvalid() const { return ReturnCode() == ReturnCodes::AuthenticationFailed; }
    bool IsNetworkError() const { return ReturnCode() == ReturnCodes::ClientConnectionError; }
    bool IsRecoverableError() const;

    runtime::util::DateTime utcReceived;
    // The raw answer, or the error text when there was none.
    std::string Body;

private:
    JSON::HashtablePtr data_;
};

class IAdServerCloudInterface {
public:
    virtual ~IAdServerCloudInterface() = default;
    [[nodiscard]] virtual Fibers::Coroutine CrossPromotionAdConfig(std::shared_ptr<Response> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine CrossPromotionAdInterstitial(std::vector<std::string> installedGames, int userProgress,
                                                                         std::shared_ptr<Response> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine CrossPromotionAdRewardedVideo(std::vector<std::string> installedGames, int userProgress,
                                                                          std::shared_ptr<Response> result) = 0;
};

class AdServerCloudInterface final : public IAdServerCloudInterface {
public:
    static constexpr const char* SECRET_ID = "vantrel";
    static constexpr const char* CONFIG_PATH = "/api/ad/config-v3";
    static constexpr const char* INTERSTITIAL_PATH = "/api/ad/interstitial/request-v3";
    static constexpr const char* REWARDED_PATH = "/api/ad/rewarded/request-v3";

    // Throws std::invalid_argument for a missing service or a malformed secret. The queue, the tier,
    // the install id and the clock must outlive every request coroutine.
    AdServerCloudInterface(std::shared_ptr<VantrelRequest::IVantrelRequest> vantrelRequest,
                           std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
                           std::shared_ptr<InstallIdentification::IInstallId> installId, AdServerSettings settings,
                           std::shared_ptr<RuntimeTools::IVantrelDateTime> clock);

    Fibers::Coroutine CrossPromotionAdConfig(std::shared_ptr<Response> result) override;
    Fibers::Coroutine CrossPromotionAdInterstitial(std::vector<std::string> installedGames, int userProgress,
                                                   std::shared_ptr<Response> result) override;
    Fibers::Coroutine CrossPromotionAdRewardedVideo(std::vector<std::string> installedGames, int userProgress,
                                                    std::shared_ptr<Response> result) override;

    // The nine ad-request fields, read now.
    JSON::HashtablePtr GetRequestData(const std::vector<std::string>& installedGames, int userProgress) const;
    // The six fields every body ends with.
    void AddCommonFields(JSON::Hashtable& body) const;

private:
    Fibers::Coroutine StartRequest(std::string endPoint, JSON::HashtablePtr body, std::shared_ptr<Response> response);

    std::shared_ptr<VantrelRequest::IVantrelRequest> vantrelRequest;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    AdServerSettings settings;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
};

class ICloudResponseParser {
public:
    virtual ~ICloudResponseParser() = default;
    // Null for a failure (reported) or for a success that carries nothing but its code.
    virtual std::shared_ptr<Data::CrossPromotionAdMetaData> ParseAd(const IResponse& response) = 0;
    virtual std::shared_ptr<Data::CrossPromotionGeneralData> ParseGeneralData(const IResponse& response) = 0;
};

class CloudResponseParser final : public ICloudResponseParser {
public:
    static constexpr const char* REQUEST_ERROR = "CrossPromotionRequestError";
    explicit CloudResponseParser(std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics);
    std::shared_ptr<Data::CrossPromotionAdMetaData> ParseAd(const IResponse& response) override {
        return ParseDataFromResponse<Data::CrossPromotionAdMetaData>(response);
    }
    std::shared_ptr<Data::CrossPromotionGeneralData> ParseGeneralData(const IResponse& response) override {
        return ParseDataFromResponse<Data::CrossPromotionGeneralData>(response);
    }
    template <class T>
    std::shared_ptr<T> ParseDataFromResponse(const IResponse& response);

private:
    // True when the answer holds more than its code; reports a failure.
    bool CheckResponse(const IResponse& response);
    void ReportException(const IResponse& response, std::exception_ptr error);
    std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics;
};

class IRequestStateHandler {
public:
    virtual ~IRequestStateHandler() = default;
    virtual void SetLastSuccessfulRequestTimestamp(runtime::util::DateTime dateTime) = 0;
    virtual runtime::util::DateTime GetLastSuccessfulRequestTimestamp() = 0;
};

class RequestStateHandler final : public IRequestStateHandler {
public:
    // Loads the stored record at once (the earliest date when nothing readable is stored).
    explicit RequestStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<RequestState::RequestState>> storage);
    // Saves the whole record at once.
    void SetLastSuccessfulRequestTimestamp(runtime::util::DateTime dateTime) override;
    runtime::util::DateTime GetLastSuccessfulRequestTimestamp() override { return state.Timestamp; }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<RequestState::RequestState>> storage;
    RequestState::RequestState state;
};

class ICrossPromotionAdCloud {
public:
    virtual ~ICrossPromotionAdCloud() = default;
    // Afterwards `result` holds the ad or null.
    [[nodiscard]] virtual Fibers::Coroutine GetCrossPromotionAd(std::vector<std::string> installedApps, int userProgress,
                                                                Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionAdMetaData>> result) = 0;
};

// One ad kind's requests; a success, with or without an ad, is recorded as the last successful one.
class CrossPromotionAdCloud : public ICrossPromotionAdCloud {
public:
    Fibers::Coroutine GetCrossPromotionAd(std::vector<std::string> installedApps, int userProgress,
                                          Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionAdMetaData>> result) override;

protected:
    // Throws std::invalid_argument for a missing service.
    CrossPromotionAdCloud(std::shared_ptr<IAdServerCloudInterface> cloudInterface, std::shared_ptr<ICloudResponseParser> cloudResponseParser,
                          std::shared_ptr<IRequestStateHandler> requestStateHandler,
                          std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime);
    [[nodiscard]] virtual Fibers::Coroutine InvokeCloudInterface(std::vector<std::string> installedApps, int userProgress,
                                                                 std::shared_ptr<Response> response) = 0;

    std::shared_ptr<IAdServerCloudInterface> cloudInterface;
    std::shared_ptr<ICloudResponseParser> cloudResponseParser;
    std::shared_ptr<IRequestStateHandler> requestStateHandler;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
};

class InterstitialCloud final : public CrossPromotionAdCloud {
public:
    InterstitialCloud(std::shared_ptr<IAdServerCloudInterface> cloudInterface, std::shared_ptr<ICloudResponseParser> cloudResponseParser,
                      std::shared_ptr<IRequestStateHandler> requestStateHandler, std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime)
        : CrossPromotionAdCloud(std::move(cloudInterface), std::move(cloudResponseParser), std::move(requestStateHandler),
                                std::move(vantrelDateTime)) {}

protected:
    Fibers::Coroutine InvokeCloudInterface(std::vector<std::string> installedApps, int userProgress, std::shared_ptr<Response> response) override;
};

class RewardedVideoCloud final : public CrossPromotionAdCloud {
public:
    RewardedVideoCloud(std::shared_ptr<IAdServerCloudInterface> cloudInterface, std::shared_ptr<ICloudResponseParser> cloudResponseParser,
                       std::shared_ptr<IRequestStateHandler> requestStateHandler, std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime)
        : CrossPromotionAdCloud(std::move(cloudInterface), std::move(cloudResponseParser), std::move(requestStateHandler),
                                std::move(vantrelDateTime)) {}

protected:
    Fibers::Coroutine InvokeCloudInterface(std::vector<std::string> installedApps, int userProgress, std::shared_ptr<Response> response) override;
};

class ICrossPromotionGeneralDataCloud {
public:
    virtual ~ICrossPromotionGeneralDataCloud() = default;
    [[nodiscard]] virtual Fibers::Coroutine GetCrossPromotionGeneralData(
        Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionGeneralData>> result) = 0;
};

// Records no request state.
class GeneralDataCloud final : public ICrossPromotionGeneralDataCloud {
public:
    GeneralDataCloud(std::shared_ptr<IAdServerCloudInterface> cloudInterface, std::shared_ptr<ICloudResponseParser> cloudResponseParser);
    Fibers::Coroutine GetCrossPromotionGeneralData(Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionGeneralData>> result) override;

private:
    std::shared_ptr<IAdServerCloudInterface> cloudInterface;
    std::shared_ptr<ICloudResponseParser> cloudResponseParser;
};

}  // namespace VantrelModules::CrossPromotion::Cloud
