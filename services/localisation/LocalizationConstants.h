// Names shared with the authoring tools that produce the tables. The run time uses only the key
// list's name and the bundle's.
#pragma once

#include <string_view>

#include "services/localisation/LanguageCode.h"

namespace VantrelModules::Localization::LocalizationConstants {

// Gives the folder, file and asset names and the default language as compile-time constants, each
// with one definition however many sources include it.
inline constexpr std::string_view SOURCES_FOLDER = "[Localization]/Sources";
inline constexpr std::string_view RUNTIME_RESOURCES_FOLDER = "[Localization]/Runtime/Resources";
inline constexpr std::string_view EDITOR_FOLDER = "[Localization]/Editor";

// UpdateTranslations asks a bundle for "Keys.json" by a literal of its own, so the two have to
// change together.
inline constexpr std::string_view FILENAME_KEYS = "Keys";
inline constexpr std::string_view FILENAME_SOURCE_INFO_STORE = "SourceInfoStore";
inline constexpr std::string_view FILENAME_MANUAL_INFO_STORE = "ManualInfoStore";
inline constexpr std::string_view FILENAME_SUPPORTED_LANGUAGES = "SupportedLanguages";
inline constexpr std::string_view FILENAME_DO_NOT_TRACK = "DoNotTrack";
inline constexpr std::string_view FILENAME_ARCHIVE_POSTFIX = "_Archive";
inline constexpr std::string_view FILENAME_WHITELIST_POSTFIX = "_Whitelist";

inline constexpr std::string_view ASSET_BUNDLE_ID = "LocalizedTranslations";
inline constexpr std::string_view DEFAULT_SOURCE_GROUP = "Default";
// LocalizationRuntime does not start from this value: its language is N until a table loads.
inline constexpr LanguageCode DEFAULT_LANGUAGE = LanguageCode::EN;
inline constexpr std::string_view EDITOR_PREF_KEY_LANGUAGE = "Vantrel_Editor_Localization_Language";

}  // namespace VantrelModules::Localization::LocalizationConstants
