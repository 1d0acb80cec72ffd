// The game's part composed by the boot: the quit-level context line and the endless database's
// bundle listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/session/LevelSessionPorts.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/mapevents/endless/client/EndlessChallengeClientSystemBuilder.h"

namespace {

namespace EC = Fablewick::EndlessChallenge;
namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// Keeps the plugins that the build registers, so the test can count them and question the context
// line directly. The other methods do nothing.
class RecordingQuitContexts final : public LevelPlaying::IQuitLevelContextController {
public:
    void RegisterPlugin(std::shared_ptr<LevelPlaying::ILevelContextPlugin> plugin) override { plugins.push_back(std::move(plugin)); }
    void Show(LevelPlaying::IViewWithLevelContext&) override {}
    bool WillAnyShowForCurrentLevel() const override { return false; }
    std::vector<std::shared_ptr<LevelPlaying::ILevelContextPlugin>> plugins;
};

// Records the names for which a listener was registered. It has no databases to offer, so lookups
// return null.
class RecordingCollection final : public levels::ILevelDatabaseCollection {
public:
    void RegisterLevelDatabaseListener(const std::string& map) override { listeners.push_back(map); }
    void UpdateLevelDatabasesIfAvailable() override {}
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier&) override { return nullptr; }
    using ILevelDatabaseCollection::GetLevelDatabase;
    std::vector<std::string> listeners;
};

// A level with no asset, and so with nothing that could tie it to the endless database.
class PlainProxy final : public board::ILevelProxy {
public:
    const levels::LevelAssetBase* LevelAsset() const override { return nullptr; }
    int Index() const override { return 0; }
    bool IsCompleted() const override { return false; }
    levels::LevelDifficulty Difficulty() const override { return {}; }
    bool IsMainLevel() const override { return true; }
    std::vector<int> StarThresholds() const override { return {1}; }
};

TEST(EndlessChallengeClient, TheBuildRegistersTheContextLineAndTheEndlessDatabasesListener) {
    auto contexts = std::make_shared<RecordingQuitContexts>();
    auto collection = std::make_shared<RecordingCollection>();
    // The builder's work is seen through the two fakes: after one build, each must hold exactly
    // one registration.
    EXPECT_NE(EC::EndlessChallengeClientSystemBuilder(contexts, collection).Build(), nullptr);
    ASSERT_EQ(contexts->plugins.size(), 1u);
    // This name selects the database to listen for, so a changed spelling would leave the endless
    // levels without their listener.
    EXPECT_EQ(collection->listeners, std::vector<std::string>{"EndlessChallenge"});

    // The proxy returns a null asset, so the plugin has to answer false without reading through
    // it.
    EXPECT_FALSE(contexts->plugins[0]->WillShowContextForLevel(PlainProxy())) << "a level outside the endless database";
    // Each dependency is left out in turn, and both are required. The whole expression is checked,
    // so it doesn't matter whether the constructor or Build throws.
    EXPECT_THROW(EC::EndlessChallengeClientSystemBuilder(nullptr, collection).Build(), std::invalid_argument);
    EXPECT_THROW(EC::EndlessChallengeClientSystemBuilder(contexts, nullptr).Build(), std::invalid_argument);
}

}  // namespace
