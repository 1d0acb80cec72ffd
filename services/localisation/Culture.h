// Culture: the number and short-date conventions of one culture, from a table compiled into the
// game (docs/localisation.md lists it). Nothing reads the process locale, so a run formats the same
// on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/util/time/DateTime.h"

namespace VantrelModules::Localization {

// Where the sign of a negative number goes: (n), -n, - n, n-, n - .
enum class NegativeNumberPattern { Parentheses = 0, LeadingSign = 1, LeadingSignSpace = 2, TrailingSign = 3, TrailingSignSpace = 4 };

struct Culture {
    std::string name;            // "de-DE"
    std::string groupSeparator;  // UTF-8, one character as a rule
    int groupSize = 3;           // digits per group, counted from the right
    std::string negativeSign = "-";
    NegativeNumberPattern negativePattern = NegativeNumberPattern::LeadingSign;
    // Day, month and year fields: "d", "dd", "M", "MM", "yy", "yyyy"; anything else is written as it stands.
    std::string shortDatePattern;

    // The compiled-in culture of that name; "en-US" for a name the table lacks.
    static Culture Get(std::string_view cultureName);
    static bool IsKnown(std::string_view cultureName);

    // The integer with its digits grouped and the culture's negative form (the "N0" form).
    std::string FormatInteger(std::int64_t value) const;
    // Rounded to an integer first (halves to even); digits beyond what a double holds are its own.
    std::string FormatInteger(double value) const;
    std::string FormatShortDate(const runtime::util::DateTime& date) const;

private:
    std::string Grouped(std::string_view digits, bool negative) const;
};

}  // namespace VantrelModules::Localization
