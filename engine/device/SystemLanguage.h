// SystemLanguage: the platform's enumeration of the device's system language, in the platform's
// numbering (Afrikaans 0 … Unknown 42).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// Numbers the system languages from 0 to 42 without gaps and turns a number back into its name.
// The lookup uses the enumerator's value as an index into the name array, so both lists must keep
// the same order. A new language therefore means changing the enumeration, the count and the names
// together.
enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
    Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
    Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
    Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
    Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
    Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

// One more than Unknown, the last enumerator; it sizes the name array and bounds the lookup.
inline constexpr int kSystemLanguageCount = 43;

// The enumerators' own names ("English"), by number.
inline constexpr std::array<std::string_view, kSystemLanguageCount> kSystemLanguageNames{
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German",
    "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese",
    "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian",
    "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown",
};
// Ties the count to the last enumerator, 43 == 42 + 1. Only the size is compared, so the order of
// the names has to be kept by hand.
static_assert(kSystemLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

// The name of a language; "" for a number outside the enumeration.
constexpr std::string_view SystemLanguageName(SystemLanguage language) {
    // Kept signed for the range test: a cast -1 fails its first half and 43 its second, while 10
    // gives "English".
    const auto index = static_cast<int>(language);
    return index >= 0 && index < kSystemLanguageCount ? kSystemLanguageNames[static_cast<std::size_t>(index)]
                                                      : std::string_view();
}

}  // namespace engine
