// Override values as text, the JSON form of colours, and the per-component property lists.
#include "ui/toolkit/elements/templates/OverrideProperties.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace OmbrelUI {

using VantrelModules::JSON::JsonValue;

std::optional<InstantiatorColor> InstantiatorColor::FromJson(const JsonValue& value) {
    auto table = value.tryHashtable();
    if (!table) return std::nullopt;
    // A channel that is missing or not a number reads as 0, so a table without "A" gives a fully
    // transparent colour.
    auto channel = [&](std::string_view key) {
        const JsonValue* v = table->find(key);
        auto d = v ? v->tryDouble() : std::nullopt;
        return d ? static_cast<float>(*d) : 0.0f;
    };
    InstantiatorColor c;
    c.R = channel("R");
    c.G = channel("G");
    c.B = channel("B");
    c.A = channel("A");
    return c;
}

JsonValue InstantiatorColor::ToJson() const {
    JsonValue table = JsonValue::NewHashtable();
    auto& t = *table.asHashtable();
    t.set("R", JsonValue(R));
    t.set("G", JsonValue(G));
    t.set("B", JsonValue(B));
    t.set("A", JsonValue(A));
    return table;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number in any standard style, broken into its parts; none when the text is not one.
struct NumberParts {
    bool negative = false;
    std::string integral;
    std::string fraction;
    int exponent = 0;
};

// "-1,234.5e2" gives negative, integral "1234", fraction "5" and exponent 2.
std::optional<NumberParts> SplitNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    NumberParts parts;
    // Accounting style: "(12)" is -12. No other sign may be combined with it, so "(-5)" is
    // rejected at the digit scan.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        parts.negative = true;
        text = text.substr(1, text.size() - 2);
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        parts.negative = text.back() == '-';
        text.remove_suffix(1);
    }
    std::size_t i = 0;
    bool sawDigit = false;
    // Commas are skipped once a digit has been seen, without checking group sizes: "1,2" reads as
    // 12, while ",12" is rejected.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && sawDigit)); ++i) {
        if (text[i] == ',') continue;
        parts.integral += text[i];
        sawDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            parts.fraction += text[i];
            sawDigit = true;
        }
    }
    if (!sawDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        const std::size_t start = i;
        long exponent = 0;
        // The cap stops a long run of digits from overflowing and also bounds the zeros that
        // ToInteger appends.
        for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
        if (i == start) return std::nullopt;
        parts.exponent = static_cast<int>(negativeExponent ? -exponent : exponent);
    }
    // Anything left over, such as a unit or a second point, rejects the whole text.
    if (i != text.size()) return std::nullopt;
    return parts;
}

std::optional<double> ToDouble(const NumberParts& parts) {
    std::string cleaned = (parts.negative ? "-" : "") + (parts.integral.empty() ? std::string("0") : parts.integral);
    if (!parts.fraction.empty()) cleaned += "." + parts.fraction;
    cleaned += "e" + std::to_string(parts.exponent);
    double value = 0.0;
    // Unlike strtod, from_chars ignores the locale. A value too large for double, such as "1e400",
    // is reported as an error and gives none.
    auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    if (error != std::errc() || end != cleaned.data() + cleaned.size()) return std::nullopt;
    return value;
}

template <class I>
std::optional<I> ToInteger(std::string_view text) {
    auto parts = SplitNumber(text);
    if (!parts) return std::nullopt;
    // Shift the decimal point by the exponent; whatever is left after it must be zeros.
    std::string digits = parts->integral + parts->fraction;
    // "1.25e2" has digits "125" and its point at 1 + 2 = 3, so the result is 125. "1.5" has its
    // point at 1, and the remaining 5 makes it none.
    long point = static_cast<long>(parts->integral.size()) + parts->exponent;
    // "5e-3" would put the point at -2. At 0, every digit counts as fraction, so the 5 rejects it,
    // while "0e-3" passes and ends as "0".
    if (point < 0) point = 0;
    while (static_cast<long>(digits.size()) < point) digits += '0';
    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    for (std::size_t k = static_cast<std::size_t>(point); k < digits.size(); ++k)
        if (digits[k] != '0') return std::nullopt;
    if (whole.empty()) whole = "0";
    // Added before conversion because the lowest signed value has no positive counterpart:
    // -2147483648 fits an int32, 2147483648 does not.
    if (parts->negative) whole.insert(whole.begin(), '-');
    I value{};
    auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
    if constexpr (std::is_unsigned_v<I>)
        if (parts->negative && value != 0) return std::nullopt;
    return value;
}

}  // namespace

engine::Color OverrideText::ParseColor(std::string_view text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#') continue;
        if (text[i] == '0' && i + 1 < text.size() && text[i + 1] == 'x') {
            ++i;
            continue;
        }
        s += text[i];
    }
    // Six digits mean an opaque colour: "#FF8000" becomes "FF8000FF", that is 1, 128/255, 0, 1.
    if (s.size() == 6) s += "FF";
    // Fewer than eight characters cannot fill four channels; characters after the eighth are
    // ignored.
    if (s.size() < 8) return engine::Color(0, 0, 0, 0);
    float channels[4];
    for (int k = 0; k < 4; ++k) {
        const int hi = HexDigit(s[static_cast<std::size_t>(2 * k)]), lo = HexDigit(s[static_cast<std::size_t>(2 * k + 1)]);
        if (hi < 0 || lo < 0) return engine::Color(0, 0, 0, 0);
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string OverrideText::FormatColor(engine::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        // Clamping keeps the byte within 0 to 255, and so both digit indices within 0 to 15. A
        // channel of 0.2 gives 51, written "33".
        const int byte = static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(channel) * 255.0f));
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::optional<double> OverrideText::ParseDouble(std::string_view text) {
    auto parts = SplitNumber(text);
    return parts ? ToDouble(*parts) : std::nullopt;
}

std::optional<float> OverrideText::ParseFloat(std::string_view text) {
    auto d = ParseDouble(text);
    // Checked before narrowing, since converting a double outside float's range is undefined.
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<std::int32_t> OverrideText::ParseInt32(std::string_view text) { return ToInteger<std::int32_t>(text); }
std::optional<std::uint32_t> OverrideText::ParseUInt32(std::string_view text) { return ToInteger<std::uint32_t>(text); }
std::optional<std::int64_t> OverrideText::ParseInt64(std::string_view text) { return ToInteger<std::int64_t>(text); }

std::optional<bool> OverrideText::ParseBool(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Only the text is lowered, so the word passed in must be lower case.
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::vector<ComponentPropertyInfo> OverridePropertyTable::PropertiesOf(engine::Component& component) const {
    std::vector<ComponentPropertyInfo> out;
    // The result follows the table's order. Entries point at the table's own properties, so these
    // must outlive the list.
    for (const auto& property : properties_)
        if (property->appliesTo(component)) out.push_back({property.get(), engine::Ref<engine::Component>(&component)});
    return out;
}

}  // namespace OmbrelUI
