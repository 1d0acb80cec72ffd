// The build constants' candidate table, class initialisation and the settings loader.
#include "core/reflection/Constants.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/FoundationAttributes.h"
#include "core/reflection/SettingsFile.h"

namespace {

using C = Constants::Candidates;
// Initial does not pick this value: it is the local candidate of ANDROID_PUBLIC_KEY, whose ad hoc
// candidate is empty. It can still be read through CandidateTable.
constexpr std::string_view kPublicKeyLocal = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAsqb0b1evPgpxxgcSSIS4X4meOQ0aj3HbAO/fYURfWBcdmQDt3pCwt8Y3CTsr8xUURWywCDyIo2lDnv/ldrR8GtN6uGb6qRkptkTDB5eOZP219krqnQuw7rwgMnG18XmpHHHFKmxBb/f8yelTJ0qLJfaa5PsV8/nPk4AD/1lUB3XObnq+88H3KRBLELHQqLp967shOORa7yo3aMWcZHmlViJVBwg9CRdAHJJERJ/td8eeYNy0lHhlJz/2go7Lk1gAAPbsh/mqmbl3g30uk9P2oKiXzRvPftyHPraYBhONfC88TrQwJLYLVX8sZ92xDQ8dPD1aI9rTK8+RszgQ/PtRKQIDAQAB";
constexpr std::string_view kPublicKeyStore = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA55dmjx1+ZHBWZfVFyr/p7VzKwwWMk+iaI7FFMjD35KC+gHNtCQqbUMF7nOxyQtXq8XtsPykw8+151hExfizQ+0mx8Rx1bzGSqis8DBix5PchG9Hk8gg6q5K7Ol6HCdghClGNEiXCxOxDFDaDZvgTgnen63ZLA2vqWbTcXRVe2CjQqBW6OMCdgXmaP7Hh0kLpDNjWilG0vUyss38BW2Wb/4yw6BXKDEjc6pmAk5yUkpoJ0okVIQ+bF0I4/QKyZCXDElrj3uXJVs3QzPjyzAqeUyQj/I74cw4CVsUVnMe+nMVT4Ycg6b8gNOb6ah5oSaL+sQdF2sFo/wEyM2cigA3gCQIDAQAB";

// Declaration order is the constants' order; the store column is what this build selects.
constexpr std::array<C, 31> kCandidates{{
    {"ITUNES_ID", "", "", "1590437128", false, false},
    {"SHARED_GAME_SECRET", "", "", "", false, true},
    {"FACEBOOK_APP_DISPLAY_NAME", "Fablewick Dev", "Fablewick Dev", "Fablewick", true, false},
    {"AUTOMATIC_ASSETBUNDLES_HOST", "", "", "https://bundles.vantrel.example/", false, false},
    {"CRASH_ATTACHMENTS_URL", "https://crash-attachments-staging.vantrel.example/", "https://crash-attachments-staging.vantrel.example/",
     "https://crash-attachments.vantrel.example/", true, false},
    {"CROSS_PROMOTION_GAME_ID", "", "", "FBW", false, false},
    {"AUTOMATIC_ASSETBUNDLES_GAME_NAME", "", "", "fablewick", false, false},
    {"CLOUD_URL", "https://qrv-dev.vantrel.example/", "https://qrv-dev.vantrel.example/", "https://qrv.vantrel.example/", true, false},
    {"VANTREL_ANALYTICS_APP_ID", "fablewickdev", "fablewickdev", "fablewick", true, false},
    {"ONESIGNAL_APP_ID", "6fe3f259-c222-4403-98bd-d945823981df", "6fe3f259-c222-4403-98bd-d945823981df",
     "4b47c633-bdae-4030-b87c-943000865236", true, false},
    {"GAME_URL_SCHEME", "vantrelfablewicklocal", "vantrelfablewickinhouse", "vantrelfablewick", true, false},
    {"GAME_ID", "", "", "fablewick", false, false},
    {"USER_SETTINGS_BACKUP_URL", "https://backup-staging.vantrel.example/", "https://backup-staging.vantrel.example/",
     "https://backup.vantrel.example/", true, false},
    {"HMAC_SIGNATURE_SECRET", "", "", "", true, true},
    {"DASHBOARD_GAME_NAME", "", "", "fablewick", false, false},
    {"ADMOB_APPLICATION_IDENTIFIER", "", "", "ca-app-pub-3940256099942544~3347511713", false, false},
    {"IRONSOURCE_APP_KEY", "", "", "1a6d3b9f", false, false},
    {"ANDROID_MIN_SDK", "", "", "21", false, false},
    {"ANDROID_TARGET_SDK", "", "", "33", false, false},
    {"ANDROID_COMPILE_SDK", "", "", "33", false, false},
    {"ANDROID_BUILD_TOOLS", "", "", "30.0.2", false, false},
    {"EMBRACE_APP_ID", "fbwDv", "fbwDv", "fbwPr", true, false},
    {"EMBRACE_SYMBOL_UPLOAD_TOKEN", "", "", "", false, true},
    {"ANDROID_PUBLIC_KEY", kPublicKeyLocal, "", kPublicKeyStore, true, false},
    {"VANTREL_ANALYTICS_SECRET", "", "", "", false, true},
    {"ATTRIBUTION_API_KEY", "", "", "", false, true},
    {"ATTRIBUTION_API_SECRET", "", "", "", false, true},
    {"ATTRIBUTION_CLICK_URL_TEMPLATE", "", "", "", false, true},
    {"ATTRIBUTION_IMPRESSION_URL_TEMPLATE", "", "", "", false, true},
    {"CROSS_PROMOTION_SERVER_URL", "", "", "", false, true},
    {"CROSS_PROMOTION_SECRET", "", "", "", false, true},
}};

// Scans the table for the row of that name. A row marked selected goes through Select, so
// GAME_URL_SCHEME starts as "vantrelfablewick"; any other row takes its store column directly, as
// GAME_ID does with "fablewick". A name without a row gives an empty string and no error, so a
// misspelt name in a definition below goes unnoticed. The table is constexpr and therefore ready
// while the static fields are still being initialised.
std::string Initial(std::string_view name) {
    for (const C& c : kCandidates) {
        if (c.name == name) return c.selected ? Constants::Select(std::string(c.local), std::string(c.adhoc), std::string(c.store)) : std::string(c.store);
    }
    return {};
}

// Only the flag is atomic. The string fields are written without a lock, so LoadSettings and
// ResetToDefaults must run while no other thread reads the constants.
std::atomic<bool> settingsLoaded{false};

// True for an empty text as well, so callers check the length first.
bool IsLowerHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The forms the secrets' users rely on: UUID text for the signing keys, 32 hex digits for the token.
// A TLS address of some host followed by the link path of the attribution service.
bool LinkTemplateWellFormed(std::string_view value) {
    constexpr std::string_view scheme = "https://";
    constexpr std::string_view path = "/{APP_ID}/{LINK_ID}?_smtype=3";
    return value.size() > scheme.size() + path.size() && value.starts_with(scheme) && value.ends_with(path) &&
           value.substr(scheme.size(), value.size() - scheme.size() - path.size()).find_first_of("/?#{} ") == std::string_view::npos;
}

// A lower-case word, "_", 32 lower-case hexadecimal digits, "_" and 8 more.
bool AttributionKeyWellFormed(std::string_view value) {
    // 7 letters, "_", 32 digits, "_" and 8 digits make 49 characters, with the separators at 7 and
    // 40. Testing the size first keeps both index reads, and the substr calls below, inside the
    // text.
    if (value.size() != 49 || value[7] != '_' || value[40] != '_') return false;
    for (char c : value.substr(0, 7)) {
        if (c < 'a' || c > 'z') return false;
    }
    return IsLowerHex(value.substr(8, 32)) && IsLowerHex(value.substr(41));
}

// The ad server's origin: TLS, a host, no path and no trailing slash.
bool OriginWellFormed(std::string_view value) {
    constexpr std::string_view scheme = "https://";
    return value.size() > scheme.size() && value.starts_with(scheme) &&
           value.substr(scheme.size()).find_first_of("/?#{} ") == std::string_view::npos;
}

bool AlphanumericKey(std::string_view value, std::size_t length) {
    if (value.size() != length) return false;
    for (char c : value) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Picks the shape to test by the constant's name. Names without a branch of their own are held to
// the UUID form, which covers SHARED_GAME_SECRET, HMAC_SIGNATURE_SECRET and
// VANTREL_ANALYTICS_SECRET. A new secret of another shape needs its own branch here, or
// LoadSettings will refuse it as malformed.
bool SecretWellFormed(std::string_view name, std::string_view value) {
    if (name == "CROSS_PROMOTION_SERVER_URL") return OriginWellFormed(value);
    if (name == "CROSS_PROMOTION_SECRET") return AlphanumericKey(value, 64);
    if (name == "EMBRACE_SYMBOL_UPLOAD_TOKEN" || name == "ATTRIBUTION_API_SECRET") return value.size() == 32 && IsLowerHex(value);
    if (name == "ATTRIBUTION_API_KEY") return AttributionKeyWellFormed(value);
    if (name == "ATTRIBUTION_CLICK_URL_TEMPLATE" || name == "ATTRIBUTION_IMPRESSION_URL_TEMPLATE") return LinkTemplateWellFormed(value);
    // UUID text is 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12 with four dashes between
    // them, 36 characters in total.
    if (value.size() != 36) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison refuses both a missing dash at a group border and a stray dash inside a
        // group.
        if (dash != (value[i] == '-')) return false;
        // Capital digits are accepted here, unlike in the values tested with IsLowerHex.
        if (!dash && !std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
    }
    return true;
}

} // namespace

// A constant is spelled out in four places: the declaration in the class, its row in kCandidates,
// its definition here and its pair in FieldByName. Adding one means changing all four and both
// array sizes. These strings are initialised dynamically, and the order relative to other source
// files is not fixed, so a static initialiser elsewhere must not read them.
std::string Constants::ITUNES_ID = Initial("ITUNES_ID");
std::string Constants::SHARED_GAME_SECRET = Initial("SHARED_GAME_SECRET");
std::string Constants::FACEBOOK_APP_DISPLAY_NAME = Initial("FACEBOOK_APP_DISPLAY_NAME");
std::string Constants::AUTOMATIC_ASSETBUNDLES_HOST = Initial("AUTOMATIC_ASSETBUNDLES_HOST");
std::string Constants::CRASH_ATTACHMENTS_URL = Initial("CRASH_ATTACHMENTS_URL");
std::string Constants::CROSS_PROMOTION_GAME_ID = Initial("CROSS_PROMOTION_GAME_ID");
std::string Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME = Initial("AUTOMATIC_ASSETBUNDLES_GAME_NAME");
std::string Constants::CLOUD_URL = Initial("CLOUD_URL");
std::string Constants::VANTREL_ANALYTICS_APP_ID = Initial("VANTREL_ANALYTICS_APP_ID");
std::string Constants::ONESIGNAL_APP_ID = Initial("ONESIGNAL_APP_ID");
std::string Constants::GAME_URL_SCHEME = Initial("GAME_URL_SCHEME");
std::string Constants::GAME_ID = Initial("GAME_ID");
std::string Constants::USER_SETTINGS_BACKUP_URL = Initial("USER_SETTINGS_BACKUP_URL");
std::string Constants::HMAC_SIGNATURE_SECRET = Initial("HMAC_SIGNATURE_SECRET");
std::string Constants::DASHBOARD_GAME_NAME = Initial("DASHBOARD_GAME_NAME");
std::string Constants::ADMOB_APPLICATION_IDENTIFIER = Initial("ADMOB_APPLICATION_IDENTIFIER");
std::string Constants::IRONSOURCE_APP_KEY = Initial("IRONSOURCE_APP_KEY");
std::string Constants::ANDROID_MIN_SDK = Initial("ANDROID_MIN_SDK");
std::string Constants::ANDROID_TARGET_SDK = Initial("ANDROID_TARGET_SDK");
std::string Constants::ANDROID_COMPILE_SDK = Initial("ANDROID_COMPILE_SDK");
std::string Constants::ANDROID_BUILD_TOOLS = Initial("ANDROID_BUILD_TOOLS");
std::string Constants::EMBRACE_APP_ID = Initial("EMBRACE_APP_ID");
std::string Constants::EMBRACE_SYMBOL_UPLOAD_TOKEN = Initial("EMBRACE_SYMBOL_UPLOAD_TOKEN");
std::string Constants::ANDROID_PUBLIC_KEY = Initial("ANDROID_PUBLIC_KEY");
std::string Constants::VANTREL_ANALYTICS_SECRET = Initial("VANTREL_ANALYTICS_SECRET");
std::string Constants::ATTRIBUTION_API_KEY = Initial("ATTRIBUTION_API_KEY");
std::string Constants::ATTRIBUTION_API_SECRET = Initial("ATTRIBUTION_API_SECRET");
std::string Constants::ATTRIBUTION_CLICK_URL_TEMPLATE = Initial("ATTRIBUTION_CLICK_URL_TEMPLATE");
std::string Constants::ATTRIBUTION_IMPRESSION_URL_TEMPLATE = Initial("ATTRIBUTION_IMPRESSION_URL_TEMPLATE");
std::string Constants::CROSS_PROMOTION_SERVER_URL = Initial("CROSS_PROMOTION_SERVER_URL");
std::string Constants::CROSS_PROMOTION_SECRET = Initial("CROSS_PROMOTION_SECRET");

// Initial calls this three-value form for the rows marked selected, so a change here changes the
// starting values of those rows, and what ResetToDefaults restores.
std::string Constants::Select(std::string, std::string, std::string appStoreBuildValue) { return appStoreBuildValue; }
std::string Constants::Select(std::string, std::string, std::string appStoreBuildValue, std::string) { return appStoreBuildValue; }

// The span and the texts it refers to are static data, so callers may keep them for the life of
// the program.
std::span<const Constants::Candidates> Constants::CandidateTable() { return kCandidates; }

// Matches the exact, case-sensitive name and returns the address of the static field itself, or
// null for an unknown name. Writing through the pointer changes the constant at once, without the
// checks of LoadSettings and without touching settingsLoaded.
std::string* Constants::FieldByName(std::string_view name) {
    // Built on the first call. It holds addresses and not texts, so it stays right whatever the
    // fields contain later.
    static const std::array<std::pair<std::string_view, std::string*>, 31> fields{{
        {"ITUNES_ID", &ITUNES_ID},
        {"SHARED_GAME_SECRET", &SHARED_GAME_SECRET},
        {"FACEBOOK_APP_DISPLAY_NAME", &FACEBOOK_APP_DISPLAY_NAME},
        {"AUTOMATIC_ASSETBUNDLES_HOST", &AUTOMATIC_ASSETBUNDLES_HOST},
        {"CRASH_ATTACHMENTS_URL", &CRASH_ATTACHMENTS_URL},
        {"CROSS_PROMOTION_GAME_ID", &CROSS_PROMOTION_GAME_ID},
        {"AUTOMATIC_ASSETBUNDLES_GAME_NAME", &AUTOMATIC_ASSETBUNDLES_GAME_NAME},
        {"CLOUD_URL", &CLOUD_URL},
        {"VANTREL_ANALYTICS_APP_ID", &VANTREL_ANALYTICS_APP_ID},
        {"ONESIGNAL_APP_ID", &ONESIGNAL_APP_ID},
        {"GAME_URL_SCHEME", &GAME_URL_SCHEME},
        {"GAME_ID", &GAME_ID},
        {"USER_SETTINGS_BACKUP_URL", &USER_SETTINGS_BACKUP_URL},
        {"HMAC_SIGNATURE_SECRET", &HMAC_SIGNATURE_SECRET},
        {"DASHBOARD_GAME_NAME", &DASHBOARD_GAME_NAME},
        {"ADMOB_APPLICATION_IDENTIFIER", &ADMOB_APPLICATION_IDENTIFIER},
        {"IRONSOURCE_APP_KEY", &IRONSOURCE_APP_KEY},
        {"ANDROID_MIN_SDK", &ANDROID_MIN_SDK},
        {"ANDROID_TARGET_SDK", &ANDROID_TARGET_SDK},
        {"ANDROID_COMPILE_SDK", &ANDROID_COMPILE_SDK},
        {"ANDROID_BUILD_TOOLS", &ANDROID_BUILD_TOOLS},
        {"EMBRACE_APP_ID", &EMBRACE_APP_ID},
        {"EMBRACE_SYMBOL_UPLOAD_TOKEN", &EMBRACE_SYMBOL_UPLOAD_TOKEN},
        {"ANDROID_PUBLIC_KEY", &ANDROID_PUBLIC_KEY},
        {"VANTREL_ANALYTICS_SECRET", &VANTREL_ANALYTICS_SECRET},
        {"ATTRIBUTION_API_KEY", &ATTRIBUTION_API_KEY},
        {"ATTRIBUTION_API_SECRET", &ATTRIBUTION_API_SECRET},
        {"ATTRIBUTION_CLICK_URL_TEMPLATE", &ATTRIBUTION_CLICK_URL_TEMPLATE},
        {"ATTRIBUTION_IMPRESSION_URL_TEMPLATE", &ATTRIBUTION_IMPRESSION_URL_TEMPLATE},
        {"CROSS_PROMOTION_SERVER_URL", &CROSS_PROMOTION_SERVER_URL},
        {"CROSS_PROMOTION_SECRET", &CROSS_PROMOTION_SECRET},
    }};
    for (const auto& [fieldName, field] : fields) {
        if (fieldName == name) return field;
    }
    return nullptr;
}

std::optional<std::string> Constants::SystemEnvironment(const std::string& variable) {
    // A variable that is set but empty gives an empty string, not nullopt, and so counts as an
    // override in LoadSettings. The text is copied at once because a later change of the
    // environment may invalidate the pointer from getenv.
    if (const char* value = std::getenv(variable.c_str())) return std::string(value);
    return std::nullopt;
}

// Runs in stages: read the file, merge it over the current values, apply the environment, check
// the secrets, and write the fields last. The environment argument must hold a callable, since
// calling an empty std::function throws std::bad_function_call.
void Constants::LoadSettings(const std::filesystem::path& dataDirectory, const EnvironmentLookup& environment) {
    std::filesystem::path file = dataDirectory / "Constants" / "secrets.json";
    // The named file replaces the whole default path and is not joined to dataDirectory; a
    // relative name is resolved against the working directory.
    if (auto named = environment(SettingsFileVariable)) file = *named;

    std::ifstream in(file, std::ios::binary);
    // The file must be readable even when the environment supplies every constant, because
    // overrides are not looked at before this point.
    if (!in) throw std::runtime_error("Cannot read the constants settings file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> settings;
    try {
        // The parser is given just the text, so its error is wrapped below to add which file was
        // being read.
        settings = core::reflection::detail::ParseFlatJsonObject(text.str());
    } catch (const std::exception& error) {
        throw std::runtime_error("Malformed constants settings file " + file.string() + ": " + error.what());
    }

    // Work on a copy so that a failure leaves every constant as it was.
    std::map<std::string, std::string> values;
    // Starting from the current values means that a name the file leaves out keeps what it has. On
    // a second load this includes secrets set by the first. The dereference relies on each table
    // row having a pair in FieldByName.
    for (const C& c : kCandidates) values[std::string(c.name)] = *FieldByName(c.name);
    for (const auto& [name, value] : settings) {
        // Checked before the assignment, since operator[] would otherwise add the unknown name and
        // the final loop would dereference a null field pointer for it.
        if (!values.contains(name)) throw std::runtime_error("Unknown constant " + name + " in " + file.string());
        values[name] = value;
    }
    // Applied after the file, so the environment wins: BUBBLES_GAME_ID replaces GAME_ID whatever
    // the file says. The loop asks only for known names, so another variable with the same prefix
    // is ignored. SettingsFileVariable shares the prefix too, so no constant may be called
    // CONSTANTS_FILE.
    for (auto& [name, value] : values) {
        if (auto overridden = environment(OverridePrefix + name)) value = *overridden;
    }
    // The check sees the merged result, so an override can supply a secret the file lacks, and an
    // empty override makes a secret missing even though the file has it. Constants not marked
    // secret are accepted with any text.
    for (const C& c : kCandidates) {
        if (!c.secret) continue;
        const std::string& value = values[std::string(c.name)];
        if (value.empty()) throw std::runtime_error("Missing secret constant " + std::string(c.name) + " in " + file.string());
        if (!SecretWellFormed(c.name, value)) throw std::runtime_error("Malformed secret constant " + std::string(c.name));
    }
    // The static fields are first written here, after the last check that can refuse the settings.
    // Each key came from the table, so each has a field.
    for (const auto& [name, value] : values) *FieldByName(name) = value;
    settingsLoaded = true;
}

bool Constants::SettingsLoaded() { return settingsLoaded; }

// Assigns to the existing strings, so pointers obtained from FieldByName remain valid and show the
// starting values again.
void Constants::ResetToDefaults() {
    for (const C& c : kCandidates) *FieldByName(c.name) = Initial(c.name);
    settingsLoaded = false;
}

// The attribute is what makes ConstantsTypeIterator find this class. Fields are registered from
// the table, so a new row appears in reflection without a change here.
void Constants::Describe(core::reflection::Registry& registry) {
    auto constants =
        registry.Class<Constants>().Unit("Bubbles").Attribute(VantrelModules::Foundation::ConstantsTypeAttribute{}).Constructor<>();
    for (const C& c : kCandidates) constants.StaticField(c.name, Constants::FieldByName(c.name));
}
