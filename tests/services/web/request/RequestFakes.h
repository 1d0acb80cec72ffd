// Small steerable stand-ins for the request core's neighbours: device facts, the persisted state,
// the random source, build properties, the install id and authentication providers.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "runtime/config/identity/InstallId.h"
#include "tests/runtime/config/identity/MemoryInstallId.h"
#include "runtime/util/assets/BuildProperties.h"
#include "runtime/util/random/IRandom.h"
#include "services/device/info/SystemInfo.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/web/request/response/IPersistedStateHandler.h"

namespace webrequest_test {

namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace SI = VantrelModules::SystemInfoHelperModule;

// The facts a request reads; everything else answers a neutral value.
class FakeSystemInfo : public SI::ISystemInfo {
public:
    // Empty by default, and an empty package name leaves the packageName member out of the request
    // context altogether. The same goes for versionName, so with these defaults the context begins
    // with versionCode.
    std::string packageName;
    // Text, because the configuration does the parsing: "412" ends up in the context as the number
    // 412, and text that is not a whole number as 0.
    std::string versionCode = "412";
    std::string versionName;
    // Hashed together with the signature below and the client nonce into the context signature.
    // The literal MD5 texts in the builder and signature tests belong to these two defaults and
    // the nonce 42, so changing either default breaks them.
    std::string deviceId = "abcdef12";
    std::string signature = "AppSig";

    std::string GetDevice() override { return {}; }
    std::string GetModel() override { return {}; }
    std::string GetManufacturer() override { return {}; }
    std::string GetAdvertisingId() override { return {}; }
    std::string GetAdvertisingIdType() override { return {}; }
    std::string GetAppSetId() override { return {}; }
    std::string GetAndroidId() override { return {}; }
    std::string GetPackageName() override { return packageName; }
    std::string GetVersionCode() override { return versionCode; }
    std::string GetDeviceType() override { return "Android"; }
    std::int32_t GetMajorVersion() override { return 0; }
    std::int32_t GetMinorVersion() override { return 0; }
    std::int32_t GetPatchVersion() override { return 0; }
    bool GetAdTrackingEnabled() override { return false; }
    std::string GetAid() override { return {}; }
    std::string GetVersionName() override { return versionName; }
    std::string GetDeviceId() override { return deviceId; }
    std::string GetIfa() override { return {}; }
    std::string GetIfv() override { return {}; }
    std::string GetTypeAllocationCode() override { return {}; }
    bool IsKindleFire() override { return false; }
    bool IsHuawei() override { return false; }
    bool IsTablet() override { return false; }
    std::string GetCurrentLocale() override { return "en-US"; }
    std::string GetLocaleCountryCode() override { return "US"; }
    bool IsLowMemoryDevice() override { return false; }
    bool IsLowPerformanceDevice() override { return false; }
    std::string GetSignature() override { return signature; }
    std::string GetStore() override { return "google"; }
    SI::Environment GetEnvironment() override { return SI::Environment{}; }
    SI::PackageType GetPackageType() override { return SI::PackageType{}; }
    bool IsEditor() override { return false; }
    bool IsCheatMode() override { return false; }
    std::string GetDeviceOperatingSystemVersion() override { return {}; }
    SI::OperatingSystemVersionValue GetOperatingSystemVersion() override { return {}; }
};

class MemoryPersistedState : public RM::IPersistedStateHandler {
public:
    // Unset leaves nonceSession out of the body, whereas an unset nonce value is still sent, as
    // empty text.
    std::optional<std::string> session;
    std::optional<std::string> value;
    std::int32_t serverTime = 0;
    // No getter is overridden for this one, so a test that wants the stored time reads the field
    // itself.
    std::int32_t serverTimeReceived = 0;

    std::optional<std::string> GetNonceSession() override { return session; }
    // Unset and stored-empty look the same through this getter; only the field tells them apart.
    std::string GetNonceValue() override { return value.value_or(""); }
    std::int32_t GetServerTime() override { return serverTime; }
    void SetServerTime(std::int32_t time) override { serverTime = time; }
    void SetServerTimeReceived(std::int32_t time) override { serverTimeReceived = time; }
    void SetNonceValue(const std::string& v) override { value = v; }
    void SetNonceSession(const std::string& s) override { session = s; }
};

// Answers queued numbers, then the last one again; records the bounds it was asked for.
class ScriptedRandom : public VantrelModules::Random::IRandom {
public:
    // Must hold at least one number whenever Range is called, since front() on an empty deque is
    // undefined.
    std::deque<int> answers{42};
    // Stays at -1 until Range is called. The builder asks for 0 to 2147483647, so -1 can't be
    // mistaken for a bound it passed.
    int lastMin = -1, lastMax = -1;
    float GetNextFloat() override { return 0.f; }
    // The bounds are noted but not applied: the scripted number comes back even when it lies
    // outside them.
    int Range(int minValue, int maxValue) override {
        lastMin = minValue;
        lastMax = maxValue;
        int answer = answers.front();
        // The last number is kept for all later calls: {1, 2} gives 1, 2, 2 and so on, while the
        // default gives 42 each time.
        if (answers.size() > 1) answers.pop_front();
        return answer;
    }
    // Answers the lower bound and neither uses up a queued number nor touches lastMin and lastMax.
    float RangeFloat(float minValue, float) override { return minValue; }
};

class FixedBuildProperties : public VantrelModules::BuildSupport::IBuildProperties {
public:
    // Appears as buildId in the exact body texts that the builder tests compare.
    int buildId = 7;
    int GetBuildId() const override { return buildId; }
};

using identity_test::MemoryInstallId;

// The repository files a provider under what GetAuthorizationMode answers, so two of these with
// the same mode collide even if their secrets differ.
class FixedProvider : public VantrelModules::VantrelCloud::AuthenticationProviding::IAuthenticationProvider {
public:
    FixedProvider(RM::AuthenticationMode mode, std::string secret) : mode(mode), secret(std::move(secret)) {}
    RM::AuthenticationMode GetAuthorizationMode() override { return mode; }
    bool IsAvailable() override { return true; }
    std::string GetSecretPart() override { return secret; }
    RM::AuthenticationMode mode;
    std::string secret;
};

// Thirty-six characters, which the signing key splits into two halves of eighteen, the second
// starting at the third dash. The expected keys and request signatures in the tests were worked
// out from this text.
inline constexpr const char* kSharedSecret = "01234567-89ab-cdef-0123-456789abcdef";

}  // namespace webrequest_test
