/*
 * Turns a private settings table into the text of the comparison screen, and names the platform
 * the player is logged in to. Build has Read collect the counts, which passes the "in" part to
 * ReadInventory and the "le" part to ReadProgression, then writes each count through
 * FormatPlaceholders. Parts that are absent or cannot be decoded leave their counts at zero, so
 * the summary keeps all its lines. The system builder at the end makes both objects.
 */
#include "game/sync/UserSettingsProviderClient.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "core/reflection/ClassBuilder.h"
#include "game/progression/mainlevels/MainProgressionState.h"
#include "services/localisation/L.h"

namespace VantrelModules::UserSettingsProvider {

namespace {

using Localization::L;
using PuzzleGame::MainLevels::MainProgressionPersistableState;

// The text must be a number from end to end: "41" gives 41 and "-3" gives -3, while "", "4a", " 4"
// and a value too large for int give none.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "4a" is
    // caught only by comparing end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The level index of a stored level key: what follows its first two characters when the key holds
// "_" ("0_41" gives 41), the whole key otherwise; none when that is no number.
std::optional<int> LevelIndexOfKey(const std::string& key) {
    if (key.find('_') == std::string::npos) return WholeNumber(key);
    // substr(2) throws when the text is shorter than two characters, so a lone "_" has to be
    // turned away first.
    if (key.size() < 2) return std::nullopt;
    return WholeNumber(std::string_view(key).substr(2));
}

void ReadInventory(const JSON::Hashtable& inventory, SettingsState& state) {
    const JSON::HashtablePtr items = inventory.getHashtable("it");
    if (!items) return;
    // Each row ties an item id to the field it fills; items without a row are ignored.
    const std::pair<const char*, std::int32_t SettingsState::*> counts[] = {
        {"Coin", &SettingsState::Coins},
        {"Life", &SettingsState::Lives},
        {"BoosterShield", &SettingsState::Shields},
        {"BoosterSuperAim", &SettingsState::SuperAims},
        {"BoosterSuperQueue", &SettingsState::SuperQueues},
        {"BoosterFinalPower", &SettingsState::FinalPowers},
        {"BoosterRainbow", &SettingsState::RainbowBubbles},
    };
    // An absent item, or a count that tryInt cannot give as an int, leaves its field untouched.
    for (const auto& [item, member] : counts)
        if (const JSON::JsonValue* count = items->find(item))
            if (const auto value = count->tryInt()) state.*member = *value;
}

// Leaving early keeps Progress at 0, which differs from the 1 given to a decoded progression
// without starred levels.
void ReadProgression(const JSON::JsonValue& tree, SettingsState& state) {
    Vantrel::PersistableStatePtr decoded;
    try {
        decoded = MainProgressionPersistableState::Descriptor().decode(tree);
    } catch (const std::exception&) {
        // A tree that does not decode costs only the level count; the inventory counts already
        // read stay in the summary.
        return;
    }
    const auto progression = std::dynamic_pointer_cast<MainProgressionPersistableState>(decoded);
    if (!progression) return;
    // The highest index wins whatever order Levels is walked in: starred "0_9" and "0_41" give 41,
    // so Progress becomes 42.
    std::optional<int> farthest;
    for (const auto& [key, level] : progression->Levels) {
        if (level->Stars() < 1) continue;
        // A starred key that is no level number cannot place the player: it is left out.
        if (const auto index = LevelIndexOfKey(key); index && (!farthest || *index > *farthest)) farthest = index;
    }
    // A player with no starred level yet stands at the first one.
    state.Progress = farthest ? *farthest + 1 : 1;
}

}  // namespace

// One pass from left to right. Inserted arguments are not scanned again, so braces inside them
// stay. "{{{0}}}" with "a" gives "{a}".
std::string FormatPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        // Just one digit is accepted, so "{10}" is kept as written. The length test comes first
        // and guards both look-aheads.
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < arguments.size()) {
                out += arguments[index];
                // Skips the digit and the closing brace; the loop's own step passes the opening
                // one.
                i += 2;
                continue;
            }
        }
        // A placeholder without an argument also ends here: its brace is copied alone and the next
        // rounds copy the rest.
        out += c;
    }
    return out;
}

SettingsState SettingsStateStringBuilder::Read(const JSON::HashtablePtr& settings) {
    SettingsState state;
    if (!settings) return state;
    if (const JSON::HashtablePtr inventory = settings->getHashtable("in")) ReadInventory(*inventory, state);
    // The value itself is passed on, since the descriptor decodes a JsonValue; one that is no
    // table is skipped.
    if (const JSON::JsonValue* progression = settings->find("le"); progression && progression->isHashtable()) ReadProgression(*progression, state);
    return state;
}

std::string SettingsStateStringBuilder::Build(const JSON::HashtablePtr& settings) {
    const SettingsState state = Read(settings);
    // These rows, not the fields of SettingsState, set the order of the lines. Each label is also
    // the key given to L::Get, so rewording one changes the lookup.
    const std::pair<const char*, std::int32_t> lines[] = {
        {"Level", state.Progress},         {"Lives", state.Lives},
        {"Coins", state.Coins},            {"Shield", state.Shields},
        {"Cat vision", state.SuperAims},   {"Triple Swap", state.SuperQueues},
        {"Rainbow Bubble", state.RainbowBubbles}, {"Shark Bait", state.FinalPowers},
    };
    std::string out;
    for (const auto& [label, count] : lines) out += FormatPlaceholders("\xE2\x80\xA2 {0}: {1}", {L::Get(label), std::to_string(count)}) + "\n";
    return out;
}

std::string LoggedAccountNameGetter::GetCurrentLoggedAccountName() {
    // Facebook is asked first, so it is the name given when both platforms are logged in.
    if (account->IsLoggedInToPlatform("facebook")) return "Facebook";
    if (account->IsLoggedInToPlatform("apple")) return "Apple";
    return L::Get("Unknown");
}

std::shared_ptr<UserSettingsProviderClientSystem> UserSettingsProviderClientSystemBuilder::BuildSystem() {
    auto system = std::make_shared<UserSettingsProviderClientSystem>();
    system->loggedAccountNameGetter = std::make_shared<LoggedAccountNameGetter>(account);
    system->settingsStateStringBuilder = std::make_shared<SettingsStateStringBuilder>();
    return system;
}

void UserSettingsProviderClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsProviderClientSystem>()
        .Implements<Foundation::ISystem>()
        .Field("loggedAccountNameGetter", &UserSettingsProviderClientSystem::loggedAccountNameGetter)
        .Field("settingsStateStringBuilder", &UserSettingsProviderClientSystem::settingsStateStringBuilder);
    // The type listed here has to follow the builder's constructor; a new parameter there must be
    // added here too.
    Foundation::RegisterSystemBuilder<UserSettingsProviderClientSystemBuilder>(registry).Constructor<std::shared_ptr<IAccountPlatformLogins>>();
}

}  // namespace VantrelModules::UserSettingsProvider
