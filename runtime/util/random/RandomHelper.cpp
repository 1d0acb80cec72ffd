// The shared generator, name table and pickers of RandomHelper.
#include "runtime/util/random/RandomHelper.h"

#include "runtime/util/tools/EngineLog.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>

namespace VantrelModules::Random {

namespace {

// The placeholder first names of players without a name of their own: 118 names, 81 of them
// listed twice. The count and order fix which name a seed picks, in every run and on every device.
constexpr std::array<std::string_view, RandomHelper::NamePoolSize> kNamePool = {
    "Ava", "Ben", "Cleo", "Dara", "Eli", "Fern", "Gus", "Hana", "Ivo", "Jade", "Kai", "Lena", "Milo", "Nia", "Otto",
    "Pia", "Quinn", "Rosa", "Sami", "Tess", "Uma", "Vito", "Wren", "Xena", "Yuri", "Zoe", "Alba", "Bram", "Cora",
    "Dino", "Edie", "Finn", "Gwen", "Hugo", "Iris", "Jonas", "Kira", "Leo", "Maya", "Nico", "Olga", "Pablo", "Rhea",
    "Sven", "Talia", "Ugo", "Vera", "Wes", "Yara", "Zane", "Anya", "Boris", "Chloe", "Dmitri", "Elsa", "Felix",
    "Greta", "Hector", "Ines", "Jasper", "Kofi", "Luna", "Marco", "Nadia", "Oscar", "Petra", "Rafael", "Selma",
    "Theo", "Ulla", "Victor", "Willa", "Amir", "Bea", "Carmen", "Dov", "Esme", "Fabio", "Gia", "Henrik", "Ilse",
    "Joao", "Katya", "Lars", "Mina", "Nils", "Ona", "Pedro", "Ruth", "Silas", "Tomas", "Una", "Vlad", "Wanda", "Aiko",
    "Bruno", "Celia", "Dario", "Enzo", "Flora", "Gil", "Hedda", "Igor", "June", "Kian", "Lotte", "Mateo", "Noor",
    "Orla", "Piet", "Remy", "Saga", "Tove", "Ulf", "Vida", "Arlo", "Bodhi", "Cyra", "Ava", "Leo", "Carmen", "Saga",
    "Edie", "Selma", "Kian", "Xena", "Kofi", "Dario", "Quinn", "Dmitri", "Tomas", "Jade", "Vera", "Lars", "Cleo",
    "Nico", "Esme", "Ulf", "Gwen", "Ulla", "Mateo", "Zoe", "Marco", "Flora", "Sami", "Felix", "Vlad", "Lena", "Yara",
    "Nils", "Eli", "Pablo", "Gia", "Arlo", "Iris", "Willa", "Orla", "Bram", "Oscar", "Hedda", "Uma", "Hector", "Aiko",
    "Nia", "Anya", "Pedro", "Gus", "Sven", "Ilse", "Cyra", "Kira", "Bea", "Remy", "Dino", "Rafael", "June", "Wren",
    "Jasper", "Celia", "Pia", "Chloe", "Silas", "Ivo", "Ugo", "Katya", "Ben", "Maya", "Dov", "Tove", "Finn", "Theo",
    "Lotte", "Yuri", "Luna", "Enzo", "Rosa", "Elsa", "Una", "Kai"};

// What the static helpers share. The generator stays unset until a draw or SetMainSeed creates it,
// and the portraits stay empty until SetPortraitList fills them.
struct HelperState {
    std::optional<SeededRandom> rand;
    std::vector<std::shared_ptr<engine::Texture>> portraits;
};

// The function-local static is built at the first call, so a helper called while other globals are
// still being initialised finds it ready.
HelperState& State() {
    static HelperState state;
    return state;
}

// The helpers share this one sequence, so adding, dropping or reordering a draw shifts what later
// draws return for the same main seed.
SeededRandom& Rand() {
    HelperState& state = State();
    // No seed given: one from the platform's entropy source, never from the clock.
    if (!state.rand) state.rand.emplace(static_cast<int>(std::random_device{}()));
    return *state.rand;
}

// |seed mod count| (the remainder keeps the seed's sign); -1 stands for a random seed below 1000.
std::size_t IndexFor(int seed, std::size_t count) {
    // This draw gives 0 to 999 and advances the shared generator, while other seeds leave it
    // untouched. In a list of more than 1000 entries, -1 reaches only the first 1000.
    if (seed == -1) seed = RandomHelper::RandomInteger(0, 1000);
    // The count is the divisor, so it must be above 0. The remainder is taken before abs, which
    // therefore never meets the smallest int: with 199 names, seed 400 gives 2 and seed -200 gives
    // 1.
    return static_cast<std::size_t>(std::abs(seed % static_cast<int>(count)));
}

}  // namespace

// Restarts the sequence from its beginning, even when the seed is the same as before.
void RandomHelper::SetMainSeed(int seed) { State().rand.emplace(seed); }

// Replaces the whole list. The portrait for a seed depends on the list's length and order, so a
// changed list can give the same seed another picture.
void RandomHelper::SetPortraitList(std::vector<std::shared_ptr<engine::Texture>> portraits) { State().portraits = std::move(portraits); }

const std::array<std::string_view, RandomHelper::NamePoolSize>& RandomHelper::NamePool() { return kNamePool; }

std::string RandomHelper::RandomString(int minLength, int maxLength, std::string_view characterPool) {
    // The length is drawn before the pool is looked at, so an empty pool goes unnoticed when the
    // length is 0 or less. Equal bounds give a fixed length without a draw.
    const int length = Rand().Range(minLength, maxLength);
    if (length <= 0) return {};
    // Characters are whole UTF-8 sequences, so a pool with accents or emoji never yields half a character.
    std::vector<std::string_view> characters;
    // Each pass takes one byte and the continuation bytes (10xxxxxx) after it, so "aé" is three
    // bytes but two entries. The entries are views into characterPool, and a character listed
    // twice is twice as likely to be picked.
    for (std::size_t i = 0; i < characterPool.size();) {
        std::size_t next = i + 1;
        while (next < characterPool.size() && (static_cast<unsigned char>(characterPool[next]) & 0xC0) == 0x80) ++next;
        characters.push_back(characterPool.substr(i, next - i));
        i = next;
    }
    // Without this check, Range(0, 0) below would return 0 and index an empty vector.
    if (characters.empty()) throw std::invalid_argument("RandomString: the character pool is empty");
    std::string result;
    for (int i = 0; i < length; ++i) result += characters[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(characters.size())))];
    return result;
}

std::string RandomHelper::RandomName(int seed) { return std::string(kNamePool[IndexFor(seed, kNamePool.size())]); }

// Equal bounds return min without drawing, so the shared sequence does not move.
int RandomHelper::RandomInteger(int min, int max) { return Rand().Range(min, max); }

std::shared_ptr<engine::Texture> RandomHelper::RandomPortrait(int seed) {
    const auto& portraits = State().portraits;
    // IndexFor divides by the list's size, so an empty list has to leave before that call.
    if (portraits.empty()) {
        runtime::util::EngineLog::Warning("A list of portraits hasn't been provided to the RandomHelper");
        return nullptr;
    }
    return portraits[IndexFor(seed, portraits.size())];
}

std::vector<int> RandomHelper::RandomIntegerList(int count, int min, int max) {
    if (count < 0) throw std::invalid_argument("RandomIntegerList: count must not be negative");
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(count));
    // Values are drawn in list order, so the list equals that many successive RandomInteger calls.
    // With a count of 0 the bounds are never checked.
    for (int i = 0; i < count; ++i) list.push_back(RandomInteger(min, max));
    return list;
}

float RandomHelper::RandomFloat() { return Rand().GetNextFloat(); }

}  // namespace VantrelModules::Random
