// LanguageCode: the languages the game can be shown in. The names name the translation tables and
// appear in log lines, so they are text as well as numbers; the numbers are fixed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/device/SystemLanguage.h"

namespace VantrelModules::Localization {

enum class LanguageCode {
    N = 0, AA = 1, AB = 2, AF = 3, AM = 4, AR = 5, AS = 6, AY = 7, AZ = 8, BA = 9, BE = 10, BG = 11, BH = 12,
    BI = 13, BN = 14, BO = 15, BR = 16, CA = 17, CO = 18, CS = 19, CY = 20, DA = 21, DE = 22, DZ = 23, EL = 24,
    EN = 25, EO = 26, ES = 27, ET = 28, EU = 29, FA = 30, FI = 31, FJ = 32, FO = 33, FR = 34, FY = 35, GA = 36,
    GD = 37, GL = 38, GN = 39, GU = 40, HA = 41, HI = 42, HE = 43, HR = 44, HU = 45, HY = 46, IA = 47, ID = 48,
    IE = 49, IK = 50, IN = 51, IS = 52, IT = 53, IU = 54, IW = 55, JA = 56, JI = 57, JW = 58, KA = 59, KK = 60,
    KL = 61, KM = 62, KN = 63, KO = 64, KS = 65, KU = 66, KY = 67, LA = 68, LN = 69, LO = 70, LT = 71, LV = 72,
    MG = 73, MI = 74, MK = 75, ML = 76, MN = 77, MO = 78, MR = 79, MS = 80, MT = 81, MY = 82, NA = 83, NE = 84,
    NL = 85, NO = 86, OC = 87, OM = 88, OR = 89, PA = 90, PL = 91, PS = 92, PT = 93, QU = 94, RM = 95, RN = 96,
    RO = 97, RU = 98, RW = 99, SA = 100, SD = 101, SG = 102, SH = 103, SI = 104, SK = 105, SL = 106, SM = 107,
    SN = 108, SO = 109, SQ = 110, SR = 111, SS = 112, ST = 113, SU = 114, SV = 115, SW = 116, TA = 117, TE = 118,
    TG = 119, TH = 120, TI = 121, TK = 122, TL = 123, TN = 124, TO = 125, TR = 126, TS = 127, TT = 128, TW = 129,
    UG = 130, UK = 131, UR = 132, UZ = 133, VI = 134, VO = 135, WO = 136, XH = 137, YI = 138, YO = 139, ZA = 140,
    ZH = 141, ZU = 142, PT_BR = 143, PT_PT = 144, EN_US = 145, EN_GB = 146, EN_AU = 147, FR_CA = 148, ZH_HANS = 149,
    ZH_HANT = 150,
};

inline constexpr std::size_t kLanguageCodeCount = 151;

// Each value's name, by number: two-letter codes, then the regional ones (a base code, "_" and a region).
inline constexpr std::array<std::string_view, kLanguageCodeCount> kLanguageCodeNames{
    "N", "AA", "AB", "AF", "AM", "AR", "AS", "AY", "AZ", "BA", "BE", "BG", "BH", "BI", "BN", "BO", "BR", "CA", "CO",
    "CS", "CY", "DA", "DE", "DZ", "EL", "EN", "EO", "ES", "ET", "EU", "FA", "FI", "FJ", "FO", "FR", "FY", "GA", "GD",
    "GL", "GN", "GU", "HA", "HI", "HE", "HR", "HU", "HY", "IA", "ID", "IE", "IK", "IN", "IS", "IT", "IU", "IW", "JA",
    "JI", "JW", "KA", "KK", "KL", "KM", "KN", "KO", "KS", "KU", "KY", "LA", "LN", "LO", "LT", "LV", "MG", "MI", "MK",
    "ML", "MN", "MO", "MR", "MS", "MT", "MY", "NA", "NE", "NL", "NO", "OC", "OM", "OR", "PA", "PL", "PS", "PT", "QU",
    "RM", "RN", "RO", "RU", "RW", "SA", "SD", "SG", "SH", "SI", "SK", "SL", "SM", "SN", "SO", "SQ", "SR", "SS", "ST",
    "SU", "SV", "SW", "TA", "TE", "TG", "TH", "TI", "TK", "TL", "TN", "TO", "TR", "TS", "TT", "TW", "UG", "UK", "UR",
    "UZ", "VI", "VO", "WO", "XH", "YI", "YO", "ZA", "ZH", "ZU", "PT_BR", "PT_PT", "EN_US", "EN_GB", "EN_AU", "FR_CA",
    "ZH_HANS", "ZH_HANT",
};
static_assert(kLanguageCodeNames.size() == static_cast<std::size_t>(LanguageCode::ZH_HANT) + 1);

// The code of each system language, by the platform's number.
inline constexpr std::array<LanguageCode, engine::kSystemLanguageCount> kLanguageCodeBySystemLanguage{
    LanguageCode::AF, LanguageCode::AR, LanguageCode::EU, LanguageCode::BE, LanguageCode::BG, LanguageCode::CA,
    LanguageCode::ZH, LanguageCode::CS, LanguageCode::DA, LanguageCode::NL, LanguageCode::EN, LanguageCode::ET,
    LanguageCode::FO, LanguageCode::FI, LanguageCode::FR, LanguageCode::DE, LanguageCode::EL, LanguageCode::HE,
    LanguageCode::HU, LanguageCode::IS, LanguageCode::ID, LanguageCode::IT, LanguageCode::JA, LanguageCode::KO,
    LanguageCode::LV, LanguageCode::LT, LanguageCode::NO, LanguageCode::PL, LanguageCode::PT, LanguageCode::RO,
    LanguageCode::RU, LanguageCode::SH, LanguageCode::SK, LanguageCode::SL, LanguageCode::ES, LanguageCode::SV,
    LanguageCode::TH, LanguageCode::TR, LanguageCode::UK, LanguageCode::VI, LanguageCode::ZH_HANS,
    LanguageCode::ZH_HANT, LanguageCode::N,
};
static_assert(kLanguageCodeBySystemLanguage.size() == static_cast<std::size_t>(engine::SystemLanguage::Unknown) + 1);

// The value's name ("PT_BR"); a number outside the enumeration gives its digits.
std::string LanguageCodeName(LanguageCode code);

// Text to code. Nothing here throws: whatever does not name a value gives N.
class LanguageCodeParser {
public:
    // The text upper-cased (ASCII letters only, as the invariant rules do for these names) when that
    // is exactly a value's name; digits are not accepted.
    static LanguageCode ParseLanguageCodeString(std::string_view languageCode);
    // The code of the system language whose name is exactly (case-sensitive) the text.
    static LanguageCode ParseLanguageNameString(std::string_view languageName);
    // By the table; numbers outside it give N.
    static LanguageCode ParseSystemLanguage(engine::SystemLanguage systemLanguage);
};

}  // namespace VantrelModules::Localization
