/*
 * Builds the one-life challenge's manager and connects it to the popups, the level result view's
 * audio, the side button, the season pass and the map flows. Required services are checked first;
 * the rest decide which of the later connections are made. The season pass reaches the running
 * instance through a weak link to the manager, while the popups and the system are handed the
 * shared pointer itself.
 */
#include "game/boot/liveevents/OneLifeChallengeAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/AudioClientSystemBuilder.h"
#include "game/boot/economy/EndLevelAudioAdapters.h"
#include "game/levels/LevelEntryJson.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/sidefeatures/onelifechallenge/flows/OneLifeChallengeFlows.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeLevelDatabase.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengePopups.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace Fablewick::Economy {

namespace OLC = Shared::OneLifeChallenge;

std::optional<std::string> OneLifeChallengeMapEntityDataProvider::GetCurrentGUID() {
    // The weak pointer is locked for the length of the call, so the manager cannot go away between
    // the lookup and reading the id.
    const auto manager = manager_.lock();
    const auto instance = manager ? manager->ActiveInstance() : nullptr;
    // An instance without activation data counts as no run. The optional is filled in every case,
    // so a caller has to test for an empty string, not for a missing value.
    return instance && instance->FeatureInstanceActivationData ? instance->Id() : std::string();
}

void DatabaseOneLifeChallengeAudio::LevelFailed() {
    // The music is silenced before the sound starts, so the two do not overlap.
    DatabaseEndLevelAudio sounds;
    sounds.SilenceMusic();
    sounds.PlaySound("levelFailed");
}

void DatabaseOneLifeChallengeAudio::MapMusic() { audio::MusicSystem::PlayDatabaseMapMusic(); }

void DatabaseOneLifeChallengeAudio::RewardChestOpen() { DatabaseEndLevelAudio().PlaySound("rewardChestOpen"); }

std::shared_ptr<OneLifeChallengeManager> BuildOneLifeChallenge(OneLifeChallengeBuildServices services, placements::IMapPopupManager& mapPopups,
                                                              VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons,
                                                              VantrelModules::SeasonPass::IMapEntityDataProviderRegistry* seasonPass) {
    // The audio, map facade, play flow factory, full screen manager and flow stack are left out of
    // this test: without them the manager is still built.
    if (!services.featureManager || !services.configuration || !services.levelDatabases || !services.userSettings || !services.gifts ||
        !services.farthestUnlockedLevelHumanNumber)
        return nullptr;
    OneLifeChallengeServices challenge;
    challenge.featureManager = services.featureManager;
    challenge.config = services.configuration->GetConfiguration<OneLifeChallengeConfig>();
    // A factory that yields no config section ends the build here, before popups, audio or buttons
    // have been registered, so nothing is left half connected.
    if (!challenge.config) return nullptr;
    challenge.provider = std::make_shared<OneLifeChallengeManagerProvider>(services.gifts, services.flowStack, challenge.config);
    challenge.levelDatabases = services.levelDatabases;
    challenge.userSettings = services.userSettings;
    challenge.farthestUnlockedLevelHumanNumber = std::move(services.farthestUnlockedLevelHumanNumber);
    auto manager = std::make_shared<OneLifeChallengeManager>(std::move(challenge));
    RegisterOneLifeChallengePopups(manager, mapPopups);
    // The audio is set on the view class, not on one view, so it is shared state that outlives
    // this call.
    OneLifeChallengeLevelResultView::SetAudio(services.audio ? std::move(services.audio) : std::make_shared<DatabaseOneLifeChallengeAudio>());
    if (sideButtons) sideButtons->Register(std::make_shared<OneLifeChallengeMapButtonProvider>());
    // The provider stores the manager weakly, so its registration with the season pass does not
    // keep the manager alive.
    if (seasonPass) seasonPass->RegisterDataProvider(std::make_shared<OneLifeChallengeMapEntityDataProvider>(manager));
    // The system takes the full screen manager and flow stack by reference, so both pointers must
    // be tested before they are dereferenced. If one of the four services is absent, the manager
    // is returned without a system in the repository.
    if (services.mapFacade && services.playFlowFactory && services.fullScreenManager && services.flowStack)
        VantrelModules::Foundation::ManagerRepository::Register(
            OLC::OneLifeChallengeSystemBuilder::Build(manager, services.mapFacade, services.playFlowFactory, *services.fullScreenManager,
                                                      *services.flowStack, std::make_shared<OLC::ViewManagerOneLifeChallengeOverlay>()));
    return manager;
}

void RegisterOneLifeChallengeTypes(core::reflection::Registry& registry) {
    // The qualifier is needed: an unqualified call would find this function in the inner namespace
    // and recurse without end.
    Fablewick::RegisterOneLifeChallengeTypes(registry);
    RegisterOneLifeChallengePopupTypes(registry);
    registry.Class<OLC::OneLifeChallengeSystem>().Implements<OLC::IOneLifeChallengeSystem>();
}

// Qualified for the same reason as the type registration above: the plain name would call itself.
void RegisterOneLifeChallengeLevelDatabase(levels::LevelDatabaseClassRegistry& registry) { Fablewick::RegisterOneLifeChallengeLevelDatabase(registry); }

void RegisterOneLifeChallengeComponents(engine::ComponentRegistry& registry) { RegisterOneLifeChallengeViewComponents(registry); }

}  // namespace Fablewick::Economy
