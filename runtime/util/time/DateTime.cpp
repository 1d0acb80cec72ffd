// DateTime calendar arithmetic, zone conversion through the device clock, and the
// invariant-culture custom and standard formats for writing and exact parsing.
#include "runtime/util/time/DateTime.h"

#include "runtime/util/time/DeviceClock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace runtime::util {

namespace {

constexpr int64_t DaysTo1970 = 719162;
// Indexed by DayOfWeek: one name per day, Sunday first.
constexpr auto DayNames = std::to_array<const char*>({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
constexpr auto AbbreviatedDayNames = std::to_array<const char*>({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
static_assert(DayNames.size() == static_cast<std::size_t>(DayOfWeek::Saturday) + 1);
static_assert(AbbreviatedDayNames.size() == DayNames.size());
constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March", "April", "May", "June", "July",
                                                     "August", "September", "October", "November", "December"};
constexpr std::array<const char*, 12> AbbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil (H. Hinnant's algorithm, shifted to 0001-01-01).
Civil CivilFromDays(int64_t daysSince0001) {
    int64_t z = daysSince0001 - DaysTo1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

DateTime AddRounded(const DateTime& date, double value, double millisecondsPerUnit) {
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    if (!(millis > -limit && millis < limit)) throw std::out_of_range("Value to add was out of range.");
    return date.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// ----- formatting -----

// As printf's "%0*lld" writes it (a minus sign counts toward the width). The digits are put by
// hand: every date written to a stored state passes here once a field, and snprintf cost more
// than the rest of the formatting.
void AppendPadded(std::string& out, int64_t value, int width) {
    if (width > 20) {
        // A field this wide is all padding; printf's text, cut at 31 characters, is kept as it was.
        // The cut is meant; a text too long for printf to count (negative) adds nothing.
        char buffer[32];
        if (std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value)) >= 0) out += buffer;
        return;
    }
    char digits[20];
    int count = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        out += '-';
        --width;
    }
    if (width > count) out.append(static_cast<size_t>(width - count), '0');
    while (count > 0) out += digits[--count];
}

int RepeatCount(std::string_view format, size_t pos) {
    const char c = format[pos];
    size_t end = pos + 1;
    while (end < format.size() && format[end] == c) ++end;
    return static_cast<int>(end - pos);
}

// Reads a quoted literal starting at pos (the quote); returns its text and moves pos past it.
std::string QuotedLiteral(std::string_view format, size_t& pos) {
    const char quote = format[pos++];
    std::string text;
    while (pos < format.size() && format[pos] != quote) {
        if (format[pos] == '\\' && pos + 1 < format.size()) ++pos;
        text += format[pos++];
    }
    if (pos >= format.size()) throw FormatException("Cannot find a matching quote character for the character '" + std::string(1, quote) + "'.");
    ++pos;
    return text;
}

int64_t LocalOffsetFor(const DateTime& date) {
    if (date.Kind() == DateTimeKind::Utc) return 0;
    return UtcOffsetTicksForLocal(DeviceClock::Current(), date.Ticks());
}

void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLength) {
    out += offsetTicks < 0 ? '-' : '+';
    const int64_t minutes = std::llabs(offsetTicks) / TimeSpan::TicksPerMinute;
    if (tokenLength == 1) {
        out += std::to_string(minutes / 60);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (tokenLength >= 3) {
            out += ':';
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm': case 'M': return "MMMM dd";
        case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r': case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y': case 'Y': return "yyyy MMMM";
        default: throw FormatException("Input string was not in a correct format.");
    }
}

std::string FormatCustom(const DateTime& date, std::string_view format) {
    std::string out;
    const int year = date.Year();
    for (size_t pos = 0; pos < format.size();) {
        const char c = format[pos];
        switch (c) {
            case 'd': case 'M': case 'y': case 'h': case 'H': case 'm': case 's': case 'f': case 'F':
            case 't': case 'z': case 'K': case 'g': {
                const int n = RepeatCount(format, pos);
                pos += n;
                switch (c) {
                    case 'd':
                        if (n <= 2) AppendPadded(out, date.Day(), n);
                        else out += (n == 3 ? AbbreviatedDayNames : DayNames)[static_cast<int>(date.GetDayOfWeek())];
                        break;
                    case 'M':
                        if (n <= 2) AppendPadded(out, date.Month(), n);
                        else out += (n == 3 ? AbbreviatedMonthNames : MonthNames)[date.Month() - 1];
                        break;
                    case 'y':
                        if (n <= 2) AppendPadded(out, year % 100, n);
                        else AppendPadded(out, year, n);
                        break;
                    case 'h': AppendPadded(out, date.Hour() % 12 == 0 ? 12 : date.Hour() % 12, n >= 2 ? 2 : 1); break;
                    case 'H': AppendPadded(out, date.Hour(), n >= 2 ? 2 : 1); break;
                    case 'm': AppendPadded(out, date.Minute(), n >= 2 ? 2 : 1); break;
                    case 's': AppendPadded(out, date.Second(), n >= 2 ? 2 : 1); break;
                    case 'f': case 'F': {
                        if (n > 7) throw FormatException("Input string was not in a correct format.");
                        int64_t fraction = date.Ticks() % TimeSpan::TicksPerSecond;
                        for (int i = n; i < 7; ++i) fraction /= 10;
                        std::string digits;
                        AppendPadded(digits, fraction, n);
                        if (c == 'F') {
                            while (!digits.empty() && digits.back() == '0') digits.pop_back();
                            // An all-zero 'F' fraction also drops the point written before it.
                            if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                        }
                        out += digits;
                        break;
                    }
                    case 't': out += n == 1 ? (date.Hour() < 12 ? "A" : "P") : (date.Hour() < 12 ? "AM" : "PM"); break;
                    case 'z': AppendOffset(out, LocalOffsetFor(date), n); break;
                    case 'K':
                        if (date.Kind() == DateTimeKind::Utc) out += 'Z';
                        else if (date.Kind() == DateTimeKind::Local) AppendOffset(out, LocalOffsetFor(date), 3);
                        break;
                    case 'g': out += "A.D."; break;
                }
                break;
            }
            case '\'': case '"': out += QuotedLiteral(format, pos); break;
            case '\\':
                if (pos + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
                out += format[pos + 1];
                pos += 2;
                break;
            case '%':
                // "%d" formats one specifier on its own; the '%' itself writes nothing.
                if (pos + 1 >= format.size() || format[pos + 1] == '%') throw FormatException("Input string was not in a correct format.");
                ++pos;
                break;
            default: out += c; ++pos; break;
        }
    }
    return out;
}

// ----- parsing -----

struct ParseState {
    int year = -1, month = -1, day = -1;
    int hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    int meridiem = -1;  // 0 AM, 1 PM
    int dayOfWeek = -1;
    bool hasOffset = false;
    int64_t offsetTicks = 0;
};

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Match(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    bool Digits(int minCount, int maxCount, int& value) {
        int count = 0;
        value = 0;
        while (count < maxCount && !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        return count >= minCount;
    }
    int FractionDigits(int maxCount, int64_t& ticks) {
        int count = 0;
        int64_t value = 0;
        while (count < maxCount && !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        for (int i = count; i < 7; ++i) value *= 10;
        ticks = value;
        return count;
    }
    // Case-insensitive longest match among names; returns the index or -1.
    template <size_t N>
    int Name(const std::array<const char*, N>& names) {
        int best = -1;
        size_t bestLength = 0;
        for (size_t i = 0; i < N; ++i) {
            const std::string_view name(names[i]);
            if (name.size() <= bestLength || text_.size() - pos_ < name.size()) continue;
            bool same = true;
            for (size_t k = 0; k < name.size() && same; ++k) same = std::tolower(static_cast<unsigned char>(text_[pos_ + k])) == std::tolower(static_cast<unsigned char>(name[k]));
            if (same) {
                best = static_cast<int>(i);
                bestLength = name.size();
            }
        }
        pos_ += bestLength;
        return best;
    }
    bool MatchWordIgnoreCase(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (size_t k = 0; k < word.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + k])) != word[k]) return false;
        pos_ += word.size();
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool ParseOffset(Cursor& in, int tokenLength, ParseState& state) {
    int sign;
    if (in.Match('+')) sign = 1;
    else if (in.Match('-')) sign = -1;
    else return false;
    int hours = 0, minutes = 0;
    if (!in.Digits(tokenLength == 1 ? 1 : 2, 2, hours)) return false;
    if (tokenLength >= 3 || (tokenLength == 0 && in.Peek() == ':')) {
        if (!in.Match(':') || !in.Digits(2, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59) return false;
    state.hasOffset = true;
    state.offsetTicks = sign * (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute);
    return true;
}

bool ParseByFormat(Cursor& in, std::string_view format, ParseState& state) {
    for (size_t pos = 0; pos < format.size();) {
        const char c = format[pos];
        switch (c) {
            case 'd': case 'M': case 'y': case 'h': case 'H': case 'm': case 's': case 'f': case 'F':
            case 't': case 'z': case 'K': case 'g': {
                const int n = RepeatCount(format, pos);
                pos += n;
                int value = 0;
                const int minDigits = n == 1 ? 1 : 2;
                switch (c) {
                    case 'd':
                        if (n <= 2) {
                            if (!in.Digits(minDigits, 2, value)) return false;
                            state.day = value;
                        } else if ((state.dayOfWeek = in.Name(n == 3 ? AbbreviatedDayNames : DayNames)) < 0) {
                            return false;
                        }
                        break;
                    case 'M':
                        if (n <= 2) {
                            if (!in.Digits(minDigits, 2, value)) return false;
                            state.month = value;
                        } else {
                            const int index = in.Name(n == 3 ? AbbreviatedMonthNames : MonthNames);
                            if (index < 0) return false;
                            state.month = index + 1;
                        }
                        break;
                    case 'y':
                        if (!in.Digits(n == 1 ? 1 : n, n == 1 ? 2 : n, value)) return false;
                        // Two-digit years fall in 1930..2029.
                        state.year = n <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
                        break;
                    case 'h': case 'H':
                        if (!in.Digits(minDigits, 2, state.hour)) return false;
                        if (c == 'h' && (state.hour < 1 || state.hour > 12)) return false;
                        break;
                    case 'm': if (!in.Digits(minDigits, 2, state.minute)) return false; break;
                    case 's': if (!in.Digits(minDigits, 2, state.second)) return false; break;
                    case 'f': case 'F': {
                        if (n > 7) return false;
                        const int count = in.FractionDigits(n, state.fractionTicks);
                        if (c == 'f' && count != n) return false;
                        break;
                    }
                    case 't':
                        if (n == 1) {
                            if (in.MatchWordIgnoreCase("A")) state.meridiem = 0;
                            else if (in.MatchWordIgnoreCase("P")) state.meridiem = 1;
                            else return false;
                        } else {
                            if (in.MatchWordIgnoreCase("AM")) state.meridiem = 0;
                            else if (in.MatchWordIgnoreCase("PM")) state.meridiem = 1;
                            else return false;
                        }
                        break;
                    case 'z': if (!ParseOffset(in, n, state)) return false; break;
                    case 'K':
                        // The zone is optional: 'Z', an offset, or nothing.
                        if (in.Match('Z')) {
                            state.hasOffset = true;
                            state.offsetTicks = 0;
                        } else if (in.Peek() == '+' || in.Peek() == '-') {
                            if (!ParseOffset(in, 0, state)) return false;
                        }
                        break;
                    case 'g': if (!in.MatchWordIgnoreCase("A.D.") && !in.MatchWordIgnoreCase("AD")) return false; break;
                }
                break;
            }
            case '\'': case '"': {
                const std::string literal = QuotedLiteral(format, pos);
                for (char l : literal)
                    if (!in.Match(l)) return false;
                break;
            }
            case '\\':
                if (pos + 1 >= format.size() || !in.Match(format[pos + 1])) return false;
                pos += 2;
                break;
            case '%': ++pos; break;
            case '.':
                ++pos;
                // A point before 'F' digits may be left out together with them.
                if (!in.Match('.')) {
                    if (pos < format.size() && format[pos] == 'F') pos += RepeatCount(format, pos);
                    else return false;
                }
                break;
            default:
                if (!in.Match(c)) return false;
                ++pos;
                break;
        }
    }
    return in.AtEnd();
}

std::optional<DateTime> Build(const ParseState& parsed) {
    ParseState state = parsed;
    if (state.meridiem >= 0) {
        if (state.hour > 12) return std::nullopt;
        if (state.meridiem == 0 && state.hour == 12) state.hour = 0;
        if (state.meridiem == 1 && state.hour < 12) state.hour += 12;
    }
    if (state.year < 0 && state.month < 0 && state.day < 0) {
        const DateTime today = DateTime::Today();
        state.year = today.Year();
        state.month = today.Month();
        state.day = today.Day();
    }
    if (state.year < 0) state.year = DateTime::Today().Year();
    if (state.month < 0) state.month = 1;
    if (state.day < 0) state.day = 1;
    if (state.year < 1 || state.year > 9999 || state.month < 1 || state.month > 12 || state.day < 1 ||
        state.day > DateTime::DaysInMonth(state.year, state.month) || state.hour > 23 || state.minute > 59 || state.second > 59)
        return std::nullopt;
    DateTime result(state.year, state.month, state.day, state.hour, state.minute, state.second);
    result = result.AddTicks(state.fractionTicks);
    if (state.dayOfWeek >= 0 && static_cast<int>(result.GetDayOfWeek()) != state.dayOfWeek) return std::nullopt;
    if (state.hasOffset) {
        const int64_t utcTicks = result.Ticks() - state.offsetTicks;
        if (utcTicks < DateTime::MinTicks || utcTicks > DateTime::MaxTicks) return std::nullopt;
        return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
    }
    return result;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + DaysTo1970;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("Millisecond must be between 0 and 999.");
    ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() { return DateTime(DeviceClock::Current().UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t value) const {
    if ((value > 0 && ticks_ > MaxTicks - value) || (value < 0 && ticks_ < MinTicks - value))
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(ticks_ + value, kind_, 0);
}

DateTime DateTime::AddDays(double value) const { return AddRounded(*this, value, 86400000.0); }
DateTime DateTime::AddHours(double value) const { return AddRounded(*this, value, 3600000.0); }
DateTime DateTime::AddMinutes(double value) const { return AddRounded(*this, value, 60000.0); }
DateTime DateTime::AddSeconds(double value) const { return AddRounded(*this, value, 1000.0); }
DateTime DateTime::AddMilliseconds(double value) const { return AddRounded(*this, value, 1.0); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw std::out_of_range("Months value must be between +/-120000.");
    const Civil civil = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    const int index = civil.month - 1 + months;
    int year = civil.year + (index >= 0 ? index / 12 : (index - 11) / 12);
    const int month = (index % 12 + 12) % 12 + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    const int day = std::min(civil.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_, 0);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t offset = UtcOffsetTicksForLocal(DeviceClock::Current(), ticks_);
    // Out-of-range results clamp to the calendar's ends, as a local midnight of 0001-01-01 would.
    const int64_t ticks = std::clamp(ticks_ - offset, MinTicks, MaxTicks);
    return DateTime(ticks, DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t offset = DeviceClock::Current().UtcOffsetTicksAt(ticks_);
    const int64_t ticks = std::clamp(ticks_ + offset, MinTicks, MaxTicks);
    return DateTime(ticks, DateTimeKind::Local, 0);
}

std::string DateTime::ToString() const { return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss"); }

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    if (format.size() == 1) {
        const std::string_view pattern = StandardPattern(format[0]);
        const bool toUniversal = format[0] == 'U' || ((format[0] == 'r' || format[0] == 'R') && kind_ == DateTimeKind::Local);
        return FormatCustom(toUniversal ? ToUniversalTime() : *this, pattern);
    }
    return FormatCustom(*this, format);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
    if (format.empty()) return std::nullopt;
    std::string_view pattern = format;
    try {
        if (format.size() == 1) pattern = StandardPattern(format[0]);
        ParseState state;
        Cursor in(text);
        if (!ParseByFormat(in, pattern, state)) return std::nullopt;
        return Build(state);
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
    if (auto result = TryParseExact(text, format)) return *result;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    static constexpr std::string_view forms[] = {
        "M/d/yyyy", "M/d/yyyy H:m", "M/d/yyyy H:m:s.FFFFFFFK", "M/d/yyyy h:m tt", "M/d/yyyy h:m:s tt",
        "yyyy-M-d", "yyyy-M-d H:m", "yyyy-M-d H:m:s.FFFFFFFK", "yyyy-M-d'T'H:m", "yyyy-M-d'T'H:m:s.FFFFFFFK",
        "yyyy/M/d", "yyyy/M/d H:m:s.FFFFFFFK",
    };
    const std::string_view trimmed = Trim(text);
    for (std::string_view form : forms)
        if (auto result = TryParseExact(trimmed, form)) return result;
    return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto result = TryParse(text)) return *result;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

}  // namespace runtime::util
