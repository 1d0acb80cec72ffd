// The game's two client tests: one lets a group play an alternative level in the endless
// challenge, the other turns the beehive on for a group. Each listener turns the player's group into
// one flag, false for a player in no such test, in an ended one, or in the control group.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "services/liveops/abtests/AbTestDefinition.h"
#include "services/liveops/abtests/AbTestListener.h"

namespace VantrelModules::AbTesting {

// ---- endless challenge ---------------------------------------------------------------------------

// Key "AlternativeLevel": "Should use alternative level".
class EndlessChallengeAbTestMetaData final : public AbTestMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.EndlessChallengeAbTestMetaData";
    static void Describe(core::reflection::Registry& registry);
    bool ShouldUseAlternativeLevel = false;
};

class EndlessChallengeAbTestDefinition final : public AbTestDefinition<EndlessChallengeAbTestMetaData> {
public:
    using AbTestDefinition::AbTestDefinition;
    std::int32_t GetVersion() override { return 1; }
    std::string GetDisplayName() override { return "EndlessChallengeAbTest"; }
    std::string GetConversionDescription() override { return "Enables alternative endless challenge level"; }
};

// What the endless challenge map event reads.
class IEndlessChallengeAbTestGroup {
public:
    virtual ~IEndlessChallengeAbTestGroup() = default;
    virtual bool ShouldUseAlternativeLevel() const = 0;
};

class EndlessChallengeAbTestGroup final : public IEndlessChallengeAbTestGroup {
public:
    bool ShouldUseAlternativeLevel() const override { return shouldUseAlternativeLevel; }
    void SetShouldUseAlternativeLevel(bool value) { shouldUseAlternativeLevel = value; }

private:
    bool shouldUseAlternativeLevel = false;
};

// Sets the group's flag from the stored active test as soon as it is registered, and again at each
// reaction; a group change takes effect at once.
class EndlessChallengeAbTestListener final : public AbTestListener<EndlessChallengeAbTestMetaData> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.EndlessChallengeAbTestListener";
    EndlessChallengeAbTestListener(std::shared_ptr<IAbTestModel> model, std::shared_ptr<IAbTestDefinition> definition,
                                   std::shared_ptr<EndlessChallengeAbTestGroup> group);
    void TestReceived(const AbTestPtr& test) override;
    void TestEnded(const AbTestPtr& test) override;
    void TestChanged(const AbTestChange& change) override;

protected:
    void OnRegistered() override { SetupGroupBehaviour(); }

private:
    void SetupGroupBehaviour();
    std::shared_ptr<EndlessChallengeAbTestGroup> group;
};

class EndlessChallengeAbTestSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.EndlessChallengeAbTestSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IEndlessChallengeAbTestGroup> endlessChallengeAbTestGroup;
    // Kept for the run: the model's registry holds listeners weakly.
    std::shared_ptr<IAbTestListener> listener;
};

class EndlessChallengeAbTestSystemBuilder final : public Foundation::SystemBuilderFor<EndlessChallengeAbTestSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.EndlessChallengeAbTestSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    // Throws std::invalid_argument for a none model.
    explicit EndlessChallengeAbTestSystemBuilder(std::shared_ptr<IAbTestModel> abTestModel);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<EndlessChallengeAbTestSystem> BuildSystem();

private:
    std::shared_ptr<IAbTestModel> abTestModel;
};

// ---- beehive -------------------------------------------------------------------------------------

// Key "Enabled": "Beehive mechanic is enabled".
class BeehiveAbTestMetaData final : public AbTestMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.BeehiveAbTestMetaData";
    static void Describe(core::reflection::Registry& registry);
    bool Enabled = false;
};

class BeehiveAbTestDefinition final : public AbTestDefinition<BeehiveAbTestMetaData> {
public:
    using AbTestDefinition::AbTestDefinition;
    std::int32_t GetVersion() override { return 1; }
    std::string GetDisplayName() override { return "BeehiveAbTest"; }
    std::string GetConversionDescription() override { return "Enables the beehive mechanic feature"; }
};

// The flag is computed from the stored active test when the listener is registered. A group
// change waits for the next start, when the listener is built again; the end clears it at once.
class BeehiveAbTestListener final : public AbTestListener<BeehiveAbTestMetaData> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.BeehiveAbTestListener";
    BeehiveAbTestListener(std::shared_ptr<IAbTestModel> model, std::shared_ptr<IAbTestDefinition> definition)
        : AbTestListener(std::move(model), std::move(definition)) {}
    bool IsBeehiveEnabled() const { return isBeehiveEnabled; }
    void TestReceived(const AbTestPtr& test) override;
    void TestEnded(const AbTestPtr& test) override;
    void TestChanged(const AbTestChange&) override {}

protected:
    void OnRegistered() override { SetupGroupBehaviour(); }

private:
    void SetupGroupBehaviour();
    bool isBeehiveEnabled = false;
};

// What the game reads of the beehive test.
class IBeehiveAbTest {
public:
    virtual ~IBeehiveAbTest() = default;
    virtual bool IsBeehiveEnabled() = 0;
};

// Keeps its listener, and the latest one built in a class-wide slot that BeehiveEnabled() reads
// for code that has no object at hand.
class BeehiveAbTest final : public IBeehiveAbTest {
public:
    explicit BeehiveAbTest(std::shared_ptr<BeehiveAbTestListener> listener);
    bool IsBeehiveEnabled() override { return listener->IsBeehiveEnabled(); }
    // False while no listener is in the slot, or after ResetForNewRun.
    static bool BeehiveEnabled();
    // Empties the class-wide slot, so one process can run many games.
    static void ResetForNewRun();

private:
    std::shared_ptr<BeehiveAbTestListener> listener;
};

class BeehiveAbTestSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.BeehiveAbTestSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IBeehiveAbTest> beehiveAbTest;
};

class BeehiveAbTestSystemBuilder final : public Foundation::SystemBuilderFor<BeehiveAbTestSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.BeehiveAbTestSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    // Throws std::invalid_argument for a none model.
    explicit BeehiveAbTestSystemBuilder(std::shared_ptr<IAbTestModel> abTestModel);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<BeehiveAbTestSystem> BuildSystem();

private:
    std::shared_ptr<IAbTestModel> abTestModel;
};

}  // namespace VantrelModules::AbTesting
