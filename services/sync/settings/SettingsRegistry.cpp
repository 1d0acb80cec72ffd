// The ordered table of settings classes and the game's keys.
#include "services/sync/settings/SettingsRegistry.h"

#include <stdexcept>
#include <string>

#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/RawJsonSettings.h"

namespace Vantrel {

namespace {

// The game's table, in its order; owners named for where their class will come from.
struct GameKey {
    const char* key;
    bool isPublic;
};
constexpr GameKey kGameKeys[] = {
    {"gs", false},                // game stats (start-up)
    {"pr", false},                // bonus drop
    {"vi", false},                // VIP
    {"ac", false},                // achievements
    {"gm", false},                // gates
    {"commonPublic", true},       // PublicUserSettings, this library
    {"in", false},                // inventory
    {"ma", false},                // season-pass level attempts
    {"dq", false},                // daily quest
    {"dqPublic", true},           // daily quest, public
    {"tu", false},                // tournaments
    {"menuTutorial", false},      // view tutorials
    {"purchaseTracking", false},  // purchase tracking
    {"leps", false},              // lives exchange
    {"iap", false},               // in-app purchases
    {"fmps", false},              // feature manager
    {"atps", false},              // active A/B tests
    {"sal", false},               // slides and ladders
    {"rer", false},               // reengagement rewards
    {"pb", false},                // piggy bank
    {"le", false},                // main progression
    {"lePublic", true},           // main progression, public
    {"bo", false},                // boosters
};
static_assert(std::size(kGameKeys) == 23, "the game registers 23 settings classes");

}  // namespace

SettingsRegistry SettingsRegistry::Game() {
    SettingsRegistry registry;
    for (const GameKey& entry : kGameKeys) {
        if (std::string_view(entry.key) == PublicUserSettings::SettingsProvider().Name)
            registry.Add(SettingsDescriptor::For<PublicUserSettings>());
        else
            registry.Add(RawJsonSettings::Descriptor(entry.key, entry.isPublic));
    }
    return registry;
}

void SettingsRegistry::Add(SettingsDescriptor descriptor) {
    if (FindByKey(descriptor.Key()))
        throw std::invalid_argument("The settings key \"" + descriptor.Key() + "\" is registered already");
    descriptors_.push_back(std::move(descriptor));
}

void SettingsRegistry::Replace(SettingsDescriptor descriptor) {
    for (SettingsDescriptor& existing : descriptors_) {
        if (existing.Key() != descriptor.Key()) continue;
        if (existing.IsPublic() != descriptor.IsPublic())
            throw std::invalid_argument("The settings key \"" + descriptor.Key() + "\" belongs to the " +
                                        (existing.IsPublic() ? "public" : "private") + " table");
        existing = std::move(descriptor);
        return;
    }
    throw std::invalid_argument("No settings class is registered under the key \"" + descriptor.Key() + "\"");
}

void SettingsRegistry::AddMergeDependency(const SettingsClassId& settingsClass, const SettingsClassId& dependency) {
    if (!dependency.IsSettingsClass()) throw std::invalid_argument(SettingsProviderAttribute::NotASettingsClassMessage);
    bool found = false;
    for (SettingsDescriptor& descriptor : descriptors_) {
        if (!(descriptor.classId == settingsClass)) continue;
        found = true;
        std::vector<SettingsClassId>& dependencies = descriptor.attribute.MergeDependencies;
        bool listed = false;
        for (const SettingsClassId& existing : dependencies) listed = listed || existing == dependency;
        if (!listed) dependencies.push_back(dependency);
    }
    if (!found) throw std::invalid_argument("No settings class " + settingsClass.Name() + " is registered");
}

const SettingsDescriptor* SettingsRegistry::FindByKey(std::string_view key) const {
    for (const SettingsDescriptor& descriptor : descriptors_)
        if (descriptor.Key() == key) return &descriptor;
    return nullptr;
}

}  // namespace Vantrel
