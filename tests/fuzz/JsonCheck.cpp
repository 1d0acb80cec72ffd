// The JSON reader and writer under arbitrary bytes.
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/JsonGrammar.h"

#include "runtime/json/MiniJSON.h"
#include "runtime/json/NumberFormat.h"

#include <stdexcept>

namespace fuzz {
namespace {

using VantrelModules::JSON::JsonValue;
using VantrelModules::JSON::MiniJSON;
using Kind = JsonValue::Kind;

// Lists and tables are given by size alone, which keeps a message short however large the value
// is.
std::string Describe(const JsonValue& value) {
    switch (value.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return value.asBool() ? "true" : "false";
    case Kind::Int32: case Kind::Int64: return "integer " + std::to_string(value.asInt64());
    // Seventeen digits tell any two doubles apart, so the message shows more than the 15 digits
    // that Difference compares.
    case Kind::Float: case Kind::Double: return "number " + VantrelModules::JSON::FormatGeneral(value.asDouble(), 17);
    case Kind::String: return "text \"" + Printable(value.asString()) + "\"";
    case Kind::ArrayList: return "a list of " + std::to_string(value.asArrayList()->size());
    case Kind::Hashtable: return "a table of " + std::to_string(value.asHashtable()->size());
    case Kind::Opaque: return "an object";
    }
    return "?";
}

// The first difference between a decoded value and its decoding after one write, or nothing.
// The writer gives doubles 15 significant digits, so doubles are the same when those digits are.
Finding Difference(const JsonValue& a, const JsonValue& b, const std::string& where) {
    auto differs = [&] { return where + ": " + Describe(a) + " became " + Describe(b); };
    // The accessors below are chosen by the kind of a and used on b too, so the kinds must match
    // first. An Int32 that comes back as Int64 is therefore a difference even when the number is
    // equal.
    if (a.kind() != b.kind()) return differs();
    switch (a.kind()) {
    case Kind::Null: return std::nullopt;
    case Kind::Bool: return a.asBool() == b.asBool() ? Finding() : differs();
    case Kind::Int32: case Kind::Int64: return a.asInt64() == b.asInt64() ? Finding() : differs();
    case Kind::Float: case Kind::Double:
        return VantrelModules::JSON::FormatGeneral(a.asDouble()) == VantrelModules::JSON::FormatGeneral(b.asDouble())
                   ? Finding()
                   : differs();
    case Kind::String: return a.asString() == b.asString() ? Finding() : differs();
    case Kind::Opaque: return differs();
    case Kind::ArrayList: {
        const auto& x = *a.asArrayList();
        const auto& y = *b.asArrayList();
        if (x.size() != y.size()) return differs();
        // The path grows with each level, so a finding names the exact element, such as
        // value["a"][1].
        for (std::size_t i = 0; i < x.size(); ++i)
            if (Finding f = Difference(x[i], y[i], where + "[" + std::to_string(i) + "]")) return f;
        return std::nullopt;
    }
    case Kind::Hashtable: {
        const auto& x = *a.asHashtable();
        const auto& y = *b.asHashtable();
        // Equal sizes let the loop below advance both iterators while testing only the first for
        // its end.
        if (x.size() != y.size()) return differs();
        auto i = x.begin();
        auto j = y.begin();
        // Entries are paired by position, so the same keys coming back in another iteration order
        // count as a change.
        for (; i != x.end(); ++i, ++j) {
            const std::string at = where + "[\"" + Printable(i->first, 40) + "\"]";
            if (i->first != j->first) return at + ": key became \"" + Printable(j->first, 40) + "\"";
            if (Finding f = Difference(i->second, j->second, at)) return f;
        }
        return std::nullopt;
    }
    }
    return differs();
}

bool Decodes(std::string_view text, JsonValue& value) {
    // Success comes from the reader's flag, not from the value, because the text null also decodes
    // to a null value. The flag describes the latest decode, so it is read before another one
    // runs.
    value = MiniJSON::jsonDecode(text);
    bool decoded = MiniJSON::lastDecodeSuccessful();
    // The snippet is what a caller shows for a failure: it must be safe on any text.
    if (!decoded) (void)MiniJSON::getLastErrorSnippet();
    return decoded;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Refusals are measured against the narrow RFC grammar and acceptances against the wider
// StrictReader dialect. Text between the two, such as [1,,2,], may be refused or accepted without
// a finding, as long as an accepted value equals the lenient one.
Finding CheckStrictReading(std::string_view input, const JsonValue& lenient) {
    const std::optional<JsonValue> strict = MiniJSON::jsonDecodeStrict(input);
    if (!strict) {
        const GrammarVerdict json = RecogniseJson(input, JsonDialect::Rfc8259);
        // Valid JSON nested deeper than MAX_DEPTH may be refused.
        if (json.accepted && json.depth <= MiniJSON::MAX_DEPTH)
            return "the strict reader refuses JSON (near character " + std::to_string(MiniJSON::getLastErrorIndex()) + ")";
        return std::nullopt;
    }
    if (!(*strict == lenient)) return std::string("the strict reader and the lenient one read the input differently");
    std::string_view text = input;
    // The strict reader may skip a leading byte-order mark; the grammar has none.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (!RecogniseJson(text, JsonDialect::StrictReader).accepted) {
        std::string read;
        try {
            // If the value cannot be written, its description stands in, so the finding is still
            // returned instead of being lost to the exception.
            read = MiniJSON::jsonEncode(*strict);
        } catch (const std::exception&) {
            read = Describe(*strict);
        }
        return "the strict reader accepts text that is not JSON, as " + Printable(read);
    }
    return std::nullopt;
}

}  // namespace

Finding CheckJson(std::string_view input) {
    JsonValue value;
    const bool decoded = Decodes(input, value);
    // This runs before the early return below, so input the lenient reader refuses is still put to
    // the strict one.
    if (Finding f = CheckStrictReading(input, value)) return f;
    if (!decoded) return std::nullopt;

    std::string written;
    std::string pretty;
    try {
        written = MiniJSON::jsonEncode(value);
        pretty = MiniJSON::jsonEncode(value, true, 2);
    } catch (const std::exception& e) {
        return std::string("the writer refuses a decoded value: ") + e.what();
    }

    JsonValue reread;
    if (!Decodes(written, reread)) return "the writer's text does not read: " + Printable(written);
    // The word "value" is the root of the path that Difference extends.
    if (Finding f = Difference(value, reread, "value")) return "one round trip changed " + *f;

    std::string rewritten;
    try {
        rewritten = MiniJSON::jsonEncode(reread);
    } catch (const std::exception& e) {
        return std::string("the writer refuses a value it wrote: ") + e.what();
    }
    // Difference tolerates digits beyond the fifteenth; here the two texts must match byte for
    // byte.
    if (rewritten != written)
        return "a second round trip changed the text: " + Printable(written) + " became " + Printable(rewritten);

    for (const std::string* text : {&written, &pretty}) {
        const std::optional<JsonValue> strict = MiniJSON::jsonDecodeStrict(*text);
        if (!strict) return "the strict reader refuses the writer's text: " + Printable(*text);
        // The comparison is with reread, not value, because writing may already have rounded a
        // double: 0.12345678901234567 is written as 0.123456789012346. The indented text must give
        // that same value as the compact one.
        if (!(*strict == reread)) return "the strict reader reads the writer's text differently: " + Printable(*text);
    }
    return std::nullopt;
}

}  // namespace fuzz
