// What the game supplies to the settings chooser screens: the name of the account the player has
// just signed in with, and the summary of a private settings table that the comparison shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/sync/UserSettingsProvider.h"

namespace VantrelModules::UserSettingsProvider {

// "{0}" to "{9}" replaced by the arguments, "{{" and "}}" by single braces; a placeholder past the
// arguments, or any other brace, is kept as written.
std::string FormatPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments);

// The counts a summary shows, in their declared order.
struct SettingsState {
    std::int32_t Coins = 0;
    std::int32_t Progress = 0;
    std::int32_t Shields = 0;
    std::int32_t FinalPowers = 0;
    std::int32_t RainbowBubbles = 0;
    std::int32_t SuperAims = 0;
    std::int32_t SuperQueues = 0;
    std::int32_t Lives = 0;
};

// Reads the inventory "in" ({"it": {item id: count}}) and the main progression "le" of a private
// table, and writes eight lines "• {label}: {count}", translated labels, each ended by a line break.
class SettingsStateStringBuilder final : public IUserSettingsProviderSettingsStateStringBuilder {
public:
    std::string Build(const JSON::HashtablePtr& settings) override;
    static SettingsState Read(const JSON::HashtablePtr& settings);
};

// "Facebook" or "Apple" (not translated) for the platform the account is logged in to, the
// translated "Unknown" for neither.
class LoggedAccountNameGetter final : public IUserSettingsProviderLoggedAccountNameGetter {
public:
    explicit LoggedAccountNameGetter(std::shared_ptr<IAccountPlatformLogins> account) : account(std::move(account)) {}
    std::string GetCurrentLoggedAccountName() override;

private:
    std::shared_ptr<IAccountPlatformLogins> account;
};

struct UserSettingsProviderClientSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsProviderClientSystem";
    std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter;
    std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder;
};

// The game's two objects for the provider's builder. The summary reads only the table it is given,
// so the builder needs no level database.
class UserSettingsProviderClientSystemBuilder final : public Foundation::SystemBuilderFor<UserSettingsProviderClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsProviderClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit UserSettingsProviderClientSystemBuilder(std::shared_ptr<IAccountPlatformLogins> account) : account(std::move(account)) {}
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // The same, typed, for callers that build it by hand.
    std::shared_ptr<UserSettingsProviderClientSystem> BuildSystem();

private:
    std::shared_ptr<IAccountPlatformLogins> account;
};

}  // namespace VantrelModules::UserSettingsProvider
