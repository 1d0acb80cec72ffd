// Constants: the build's constants (service addresses, ids, SDK levels), the store build's values selected.
//
// Secrets are not in the code: SHARED_GAME_SECRET, HMAC_SIGNATURE_SECRET,
// EMBRACE_SYMBOL_UPLOAD_TOKEN, VANTREL_ANALYTICS_SECRET (the analytics collector's signing
// secret), the attribution SDK's key, secret and link templates and the cross-promotion ad
// server's address and signing key stay empty until
// LoadSettings reads them, at start, from
// the constants settings file (data/Constants/secrets.json, or the file named by
// BUBBLES_CONSTANTS_FILE); an environment variable "BUBBLES_" + name overrides any
// single constant. Nothing here logs a value.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

class Constants {
public:
    static constexpr std::string_view QualifiedName = "Constants";
    // In the game's main code unit, with its constants-class marker and every constant as a
    // static field.
    static void Describe(core::reflection::Registry& registry);

    Constants() = default;

    static std::string ITUNES_ID;
    static std::string SHARED_GAME_SECRET;
    static std::string FACEBOOK_APP_DISPLAY_NAME;
    static std::string AUTOMATIC_ASSETBUNDLES_HOST;
    static std::string CRASH_ATTACHMENTS_URL;
    static std::string CROSS_PROMOTION_GAME_ID;
    static std::string AUTOMATIC_ASSETBUNDLES_GAME_NAME;
    static std::string CLOUD_URL;
    static std::string VANTREL_ANALYTICS_APP_ID;
    static std::string ONESIGNAL_APP_ID;
    static std::string GAME_URL_SCHEME;
    static std::string GAME_ID;
    static std::string USER_SETTINGS_BACKUP_URL;
    static std::string HMAC_SIGNATURE_SECRET;
    static std::string DASHBOARD_GAME_NAME;
    static std::string ADMOB_APPLICATION_IDENTIFIER;
    static std::string IRONSOURCE_APP_KEY;
    static std::string ANDROID_MIN_SDK;
    static std::string ANDROID_TARGET_SDK;
    static std::string ANDROID_COMPILE_SDK;
    static std::string ANDROID_BUILD_TOOLS;
    static std::string EMBRACE_APP_ID;
    static std::string EMBRACE_SYMBOL_UPLOAD_TOKEN;
    static std::string ANDROID_PUBLIC_KEY;
    static std::string VANTREL_ANALYTICS_SECRET;
    static std::string ATTRIBUTION_API_KEY;
    static std::string ATTRIBUTION_API_SECRET;
    static std::string ATTRIBUTION_CLICK_URL_TEMPLATE;
    static std::string ATTRIBUTION_IMPRESSION_URL_TEMPLATE;
    // The cross-promotion ad server's origin and the key its requests are signed with.
    static std::string CROSS_PROMOTION_SERVER_URL;
    static std::string CROSS_PROMOTION_SECRET;

    // This build is the store build: both return the store value.
    static std::string Select(std::string localBuildValue, std::string adhocBuildValue, std::string appStoreBuildValue);
    static std::string Select(std::string localBuildValue, std::string adhocBuildValue, std::string appStoreBuildValue,
                              std::string appStoreBetaBuild);

    // The candidates of one constant; secrets have none in the code.
    struct Candidates {
        std::string_view name;
        std::string_view local, adhoc, store;
        bool selected; // false: one value in every build
        bool secret;   // read from the settings
    };
    // Every constant in declaration order.
    static std::span<const Candidates> CandidateTable();
    static std::string* FieldByName(std::string_view name);

    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& variable)>;
    static std::optional<std::string> SystemEnvironment(const std::string& variable);
    static constexpr const char* SettingsFileVariable = "BUBBLES_CONSTANTS_FILE";
    static constexpr const char* OverridePrefix = "BUBBLES_";

    // Reads the settings file (a flat JSON object of constant names to texts) and the
    // environment overrides. Throws std::runtime_error, naming the file or the constant
    // but never a value, when the file cannot be read or parsed, names an unknown
    // constant, or leaves a secret missing or malformed; the constants keep their previous
    // values then.
    static void LoadSettings(const std::filesystem::path& dataDirectory, const EnvironmentLookup& environment = SystemEnvironment);
    static bool SettingsLoaded();
    // Back to the values of class initialisation (tests).
    static void ResetToDefaults();
};
