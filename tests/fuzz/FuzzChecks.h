// The properties every fuzzed input must hold, one check per input kind. The libFuzzer targets
// abort on a finding; the corpus tests run every kept input through the same checks in the
// ordinary test build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// What the input broke, or nothing when it held every property.
using Finding = std::optional<std::string>;

// Arbitrary bytes through the JSON reader and writer: a decoded value survives a round trip
// (numbers to the writer's 15 digits), the writer's text is a fixed point and the strict reader
// takes it, and where the strict reader takes the input it agrees with the lenient one and with
// the JSON grammar.
Finding CheckJson(std::string_view input);

// Arbitrary bytes as a level file: a refusal names the source; a level that loads is checked
// against the shipped piece database, written back, and reloads to the same text and the same
// problems. A leading byte-order mark changes nothing.
Finding CheckLevel(std::string_view input);

// Arbitrary bytes as the stored-preferences file, as they are and sealed with a valid digest: a
// file that reads is the store's content and survives a save; one that does not is reported and
// kept, never lost.
Finding CheckPlayerPrefs(std::string_view input);

// Arbitrary bytes as the built-in configuration document, read by its own loader into the game's
// sections: every section gets an object, and the document as the game writes it reads back to
// the same sections. A leading byte-order mark changes nothing.
Finding CheckConfiguration(std::string_view input);

// Bytes shown safely in a message: printable ASCII as it is, the rest as \xNN, cut after `limit`.
std::string Printable(std::string_view bytes, std::size_t limit = 160);

}  // namespace fuzz
