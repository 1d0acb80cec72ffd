// The shared generator, name table and pickers of RandomHelper.
#include "runtime/util/random/RandomHelper.h"

#include "runtime/util/tools/EngineLog.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>

namespace VantrelModules::Random {

namespace {

// Common English first names; a few appear twice, as in the table the game shipped with.
constexpr std::array<std::string_view, RandomHelper::NamePoolSize> kNamePool = {
    "James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda", "William", "Elizabeth", "David",
    "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah", "Charles", "Karen", "Christopher", "Nancy",
    "Daniel", "Lisa", "Matthew", "Betty", "Anthony", "Margaret", "Mark", "Sandra", "Donald", "Ashley", "Steven",
    "Kimberly", "Paul", "Emily", "Andrew", "Donna", "Joshua", "Michelle", "Kenneth", "Carol", "Kevin", "Amanda",
    "Brian", "Dorothy", "George", "Melissa", "Timothy", "Deborah", "Ronald", "Stephanie", "Edward", "Rebecca", "Jason",
    "Sharon", "Jeffrey", "Laura", "Ryan", "Cynthia", "Jacob", "Kathleen", "Gary", "Amy", "Nicholas", "Angela", "Eric",
    "Shirley", "Jonathan", "Anna", "Stephen", "Brenda", "Larry", "Pamela", "Justin", "Emma", "Scott", "Nicole",
    "Brandon", "Helen", "Benjamin", "Samantha", "Samuel", "Katherine", "Gregory", "Christine", "Alexander", "Debra",
    "Frank", "Rachel", "Patrick", "Carolyn", "Raymond", "Janet", "Jack", "Catherine", "Dennis", "Maria", "Jerry",
    "Heather", "Tyler", "Diane", "Aaron", "Ruth", "Jose", "Julie", "Adam", "Olivia", "Nathan", "Joyce", "Henry",
    "Virginia", "Douglas", "Victoria", "Zachary", "Kelly", "Peter", "Lauren", "Kyle", "Christina", "Ethan", "Joan",
    "Walter", "Evelyn", "Noah", "Judith", "Jeremy", "Megan", "Christian", "Andrea", "Keith", "Cheryl", "Roger",
    "Hannah", "Terry", "Jacqueline", "Gerald", "Martha", "Harold", "Gloria", "Sean", "Teresa", "Austin", "Ann", "Carl",
    "Sara", "Arthur", "Madison", "Lawrence", "Frances", "Dylan", "Kathryn", "Jesse", "Janice", "Jordan", "Jean",
    "Bryan", "Abigail", "Billy", "Alice", "Joe", "Judy", "Bruce", "Sophia", "Gabriel", "Grace", "Logan", "Denise",
    "Albert", "Amber", "Willie", "Doris", "Alan", "Marilyn", "Juan", "Danielle", "Wayne", "Beverly", "Elijah",
    "Isabella", "Randy", "Theresa", "Roy", "Diana", "Vincent", "Natalie", "Ralph", "Brittany", "Eugene", "Charlotte",
    "Liam", "Mia", "Lucas", "James", "Mary", "Emma", "Olivia", "Noah", "Sophia"};

struct HelperState {
    std::optional<SeededRandom> rand;
    std::vector<std::shared_ptr<engine::Texture>> portraits;
};

HelperState& State() {
    static HelperState state;
    return state;
}

SeededRandom& Rand() {
    HelperState& state = State();
    // No seed given: one from the platform's entropy source, never from the clock.
    if (!state.rand) state.rand.emplace(static_cast<int>(std::random_device{}()));
    return *state.rand;
}

// |seed mod count| (the remainder keeps the seed's sign); -1 stands for a random seed below 1000.
std::size_t IndexFor(int seed, std::size_t count) {
    if (seed == -1) seed = RandomHelper::RandomInteger(0, 1000);
    return static_cast<std::size_t>(std::abs(seed % static_cast<int>(count)));
}

}  // namespace

void RandomHelper::SetMainSeed(int seed) { State().rand.emplace(seed); }

void RandomHelper::SetPortraitList(std::vector<std::shared_ptr<engine::Texture>> portraits) { State().portraits = std::move(portraits); }

const std::array<std::string_view, RandomHelper::NamePoolSize>& RandomHelper::NamePool() { return kNamePool; }

std::string RandomHelper::RandomString(int minLength, int maxLength, std::string_view characterPool) {
    const int length = Rand().Range(minLength, maxLength);
    if (length <= 0) return {};
    // Characters are whole UTF-8 sequences, so a pool with accents or emoji never yields half a character.
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < characterPool.size();) {
        std::size_t next = i + 1;
        while (next < characterPool.size() && (static_cast<unsigned char>(characterPool[next]) & 0xC0) == 0x80) ++next;
        characters.push_back(characterPool.substr(i, next - i));
        i = next;
    }
    if (characters.empty()) throw std::invalid_argument("RandomString: the character pool is empty");
    std::string result;
    for (int i = 0; i < length; ++i) result += characters[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(characters.size())))];
    return result;
}

std::string RandomHelper::RandomName(int seed) { return std::string(kNamePool[IndexFor(seed, kNamePool.size())]); }

int RandomHelper::RandomInteger(int min, int max) { return Rand().Range(min, max); }

std::shared_ptr<engine::Texture> RandomHelper::RandomPortrait(int seed) {
    const auto& portraits = State().portraits;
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
    for (int i = 0; i < count; ++i) list.push_back(RandomInteger(min, max));
    return list;
}

float RandomHelper::RandomFloat() { return Rand().GetNextFloat(); }

}  // namespace VantrelModules::Random
