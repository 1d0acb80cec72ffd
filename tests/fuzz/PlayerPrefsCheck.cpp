// The stored-preferences file under arbitrary bytes, read by the engine's store.
#include "tests/fuzz/FuzzChecks.h"

#include "engine/encoding/Hashes.h"
#include "engine/storage/PlayerPrefs.h"

#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, engine::PlayerPrefsStore::Value, std::less<>>;

// Gives arbitrary bytes to PlayerPrefsStore as its file, first as they are and then, if that
// brings no finding, sealed with a matching digest. CheckFile tests Parse and Serialize on the
// text alone, then opens a store on a file holding it, adds a marker entry, saves, and reads the
// result back both with Parse and through a second store. Values parsed from the text serve as the
// expectation throughout. The finding returned describes the first step that went wrong, and is
// empty when none did.
constexpr std::string_view kMagic = "BUBBLES-PREFS 1\n";
constexpr std::string_view kEndTag = "END ";
constexpr std::string_view kMarkerKey = "fuzz.saved";

// The input with a digest that matches, so that mutations reach the records behind it.
std::string Sealed(std::string_view input) {
    // Cuts at the last end tag, so an old digest is replaced and not doubled. Without a tag rfind
    // gives npos, the largest size_t, and min falls back to the whole input.
    std::string body(input.substr(0, std::min(input.size(), input.rfind(kEndTag))));
    if (!body.starts_with(kMagic)) body.insert(0, kMagic);
    return body + std::string(kEndTag) + engine::Hashes::Md5Hex(body) + "\n";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// True when the store answers every entry of `values` with its value and type, whatever default
// it is asked with, and holds nothing else.
bool StoreHolds(const engine::PlayerPrefsStore& store, const Values& values) {
    // Equal counts together with every expected key being present leave no room for an extra
    // entry.
    if (store.keys().size() != values.size()) return false;
    for (const auto& [key, value] : values) {
        if (!store.HasKey(key)) return false;
        if (const int* i = std::get_if<int>(&value)) {
            // Two different defaults expose a fallback: if the store answered with its default, a
            // stored 0 would still match the first call but not the second.
            if (store.GetInt(key, 0) != *i || store.GetInt(key, 1) != *i) return false;
        } else if (const float* f = std::get_if<float>(&value)) {
            // Floats are compared by their bits, because a NaN is unequal to itself and 0.0 equals
            // -0.0.
            const auto bits = std::bit_cast<std::uint32_t>(*f);
            if (std::bit_cast<std::uint32_t>(store.GetFloat(key, 0.0f)) != bits ||
                std::bit_cast<std::uint32_t>(store.GetFloat(key, 1.0f)) != bits)
                return false;
        } else {
            const std::string& s = std::get<std::string>(value);
            if (store.GetString(key, "a") != s || store.GetString(key, "b") != s) return false;
        }
    }
    return true;
}

// True when some file of the folder other than `except` holds exactly `bytes`.
bool KeptSomewhere(const fs::path& folder, const fs::path& except, std::string_view bytes) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path() != except && ReadFile(entry.path()) == bytes) return true;
    return false;
}

Finding CheckFile(const std::string& text, const char* form) {
    const std::optional<Values> parsed = engine::PlayerPrefsStore::Parse(text);
    if (parsed) {
        const std::string serialized = engine::PlayerPrefsStore::Serialize(*parsed);
        const std::optional<Values> reparsed = engine::PlayerPrefsStore::Parse(serialized);
        if (!reparsed) return std::string("the store's own text of a ") + form + " file does not read";
        // The texts are compared instead of the maps, since a NaN among the values would make two
        // equal maps differ.
        if (engine::PlayerPrefsStore::Serialize(*reparsed) != serialized)
            return std::string("a ") + form + " file changes on its second round trip";
    }

    const fs::path folder = fs::temp_directory_path() / ("bubbles-fuzz-prefs-" + std::to_string(::getpid()));
    std::error_code ec;
    // A folder left behind by an earlier finding, or by the other form, must go first: a damaged
    // copy kept there could satisfy KeptSomewhere for this text. With `ec` a failure here does not
    // throw.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path path = folder / "prefs";
    WriteFile(path, text);

    // Stays empty for a damaged file, so that after the save the marker is the only entry
    // expected.
    Values expected;
    {
        engine::PlayerPrefsStore store(path.string());
        if (parsed) {
            if (!store.lastError().empty()) return std::string("a ") + form + " file that reads is reported: " + store.lastError();
            if (!StoreHolds(store, *parsed)) return std::string("the store does not hold what a ") + form + " file says";
            expected = *parsed;
        } else {
            if (store.lastError().empty()) return std::string("a damaged ") + form + " file is not reported";
            if (!store.keys().empty()) return std::string("a damaged ") + form + " file gave entries";
        }
        store.SetString(kMarkerKey, "1");
        // Overwrites just as SetString does, in case the fuzzed text already has an entry under
        // the marker's key.
        expected[std::string(kMarkerKey)] = std::string("1");
        if (!store.Save()) return std::string("a save after a ") + form + " file fails: " + store.lastError();
    }
    // The save has written to `path` by now, so the damaged bytes have to be found in another file
    // of the folder.
    if (!parsed && !KeptSomewhere(folder, path, text))
        return std::string("a damaged ") + form + " file is lost after a save";

    const std::optional<Values> saved = engine::PlayerPrefsStore::Parse(ReadFile(path));
    if (!saved || engine::PlayerPrefsStore::Serialize(*saved) != engine::PlayerPrefsStore::Serialize(expected))
        return std::string("the saved file after a ") + form + " file does not hold the store's entries";
    engine::PlayerPrefsStore reopened(path.string());
    if (!StoreHolds(reopened, expected)) return std::string("a reopened store after a ") + form + " file lost entries";
    fs::remove_all(folder, ec);
    return std::nullopt;
}

}  // namespace

Finding CheckPlayerPrefs(std::string_view input) {
    if (Finding f = CheckFile(std::string(input), "fuzzed")) return f;
    return CheckFile(Sealed(input), "sealed");
}

}  // namespace fuzz
