/*
 * Builds the endless challenge's handler from the run's services and connects it to the flow
 * stack, the dialogs, the leaderboard and the level's game view. BuildEndlessChallenge checks the
 * required services, makes the screens object, hands it to the new handler and then gives the
 * screens a weak link back. PushPlayFlow turns that link into an EndlessChallengeFlow on the
 * stack, which owns the handler while it runs and passes Run and OnExit to the play flow. The play
 * flow reaches the front fill and the end view through EndlessFlowViewsInGame, which calls the
 * free functions defined further down.
 */
#include "game/boot/liveevents/EndlessChallengeAdapters.h"

#include <utility>

#include "core/fibers/FiberCtrl.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/boot/views/UserImageExtensions.h"
#include "game/boot/economy/EndLevelAudioAdapters.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/mapevents/endless/EndlessChallengeSetup.h"
#include "game/mapevents/endless/ui/EndlessChallengeMapButton.h"
#include "game/mapevents/endless/views/EndlessChallengeLeaderboardView.h"
#include "game/mapevents/endless/views/EndlessChallengeViews.h"
#include "game/mapevents/endless/EndlessChallengeTargetingParameters.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/powers/endless/EndlessChallengePlayFlow.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/tools/PuzzleGame.h"
#include "services/accounts/api/IAccount.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::Economy {

namespace EC = VantrelModules::PuzzleGames::EndlessChallenge;
namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

namespace {

// The endless flow's screens in the game: the front fill and the end view with the rows reached.
class EndlessFlowViewsInGame final : public powers::IEndlessFlowViews {
public:
    explicit EndlessFlowViewsInGame(std::shared_ptr<leveldialogs::IEndLevelAudio> audio) : audio_(std::move(audio)) {}
    void FadeFrontFill(float target, float duration) override { FadeEndlessChallengeFrontFill(target, duration); }
    // The raw pointer is lent for this call only; this object keeps the audio alive.
    void ShowEndView(int rowsCleared) override { ShowEndlessChallengeEndView(audio_.get(), rowsCleared); }
    Fibers::Coroutine WaitForEndViewClosed() override { return EC::EndlessChallengeViewsOnScreen::WaitForEndViewClosed(); }
    std::string Translate(const std::string& key) const override { return VantrelModules::Localization::L::Get(key); }
    void RunInBackground(Fibers::Coroutine routine) override { Fibers::FiberCtrl::Pool().Run(std::move(routine)); }

private:
    std::shared_ptr<leveldialogs::IEndLevelAudio> audio_;
};

// The endless play flow on the flow stack; keeps the handler and the screens for its run.
class EndlessChallengeFlow final : public screens::IFlow {
public:
    // The handler and the factory are dereferenced while the members are being built, so neither
    // may be null. PushPlayFlow tests both before it makes a flow.
    EndlessChallengeFlow(std::shared_ptr<EC::EndlessChallengeHandler> handler, levels::LevelProxy level,
                         std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory, std::shared_ptr<leveldialogs::IEndLevelAudio> audio)
        : handler_(std::move(handler)), playFlowFactory_(std::move(playFlowFactory)), views_(std::move(audio)),
          flow_(std::make_shared<powers::EndlessChallengePlayFlow>(*handler_, std::move(level), *playFlowFactory_, views_)) {}
    Fibers::Coroutine Run() override { return flow_->Run(); }
    void OnExit() override { flow_->OnExit(); }

private:
    // The order of these members matters. They are initialised as declared, and flow_ is built
    // from the three above it, so it has to stay last. On destruction it is released first, while
    // the handler, the factory and the views still exist.
    std::shared_ptr<EC::EndlessChallengeHandler> handler_;
    std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory_;
    EndlessFlowViewsInGame views_;
    std::shared_ptr<powers::EndlessChallengePlayFlow> flow_;
};

// The model's screens in the game: the popups and the leaderboard through the view manager, the
// progress notice through the game's dialog views.
class EndlessChallengeScreensInGame final : public EC::IEndlessChallengeViews {
public:
    EndlessChallengeScreensInGame(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory, screens::IFlowStack* flowStack,
                                  std::shared_ptr<leveldialogs::IEndLevelAudio> endViewAudio)
        : playFlowFactory_(std::move(playFlowFactory)), flowStack_(flowStack), endViewAudio_(std::move(endViewAudio)) {}
    Fibers::Coroutine ShowStartPopupView() override { return EC::EndlessChallengeViewsOnScreen::ShowStartPopupView(); }
    Fibers::Coroutine ShowEndPopupView() override { return EC::EndlessChallengeViewsOnScreen::ShowEndPopupView(); }
    void ShowProgressView(const std::string& text) override {
        // The handle is kept for CloseProgressView. Without dialog views nothing is shown and
        // progress_ stays as it was.
        if (const auto dialogs = runtime::util::PuzzleGame::DialogViews()) progress_ = dialogs->ShowProgressView(text);
    }
    Fibers::Coroutine CloseProgressView() override {
        // Takes the handle and empties progress_ before the coroutine can suspend, so a second
        // close started during the wait finds an empty handle instead of closing the same view
        // again.
        const DialogViewHandle shown = std::exchange(progress_, DialogViewHandle());
        const auto dialogs = runtime::util::PuzzleGame::DialogViews();
        if (!dialogs || !shown.HasView()) co_return;
        dialogs->CloseView(shown);
        // Passes on the dialogs' own wait, so a caller waiting on this coroutine goes on only when
        // that wait ends.
        co_yield dialogs->WaitForClosingView(shown);
    }
    Fibers::Coroutine ShowLeaderboardView(bool showOthers, bool waitUntilClosed) override {
        return EC::EndlessChallengeViewsOnScreen::ShowLeaderboardView(showOthers, waitUntilClosed);
    }
    // Does nothing when the handler is gone or not yet linked, when there is no flow stack, or
    // when the factory is gone. Otherwise the locked pointers go into the flow, so the weak links
    // become ownership for as long as the flow exists and the handler cannot vanish in the middle
    // of a level.
    void PushPlayFlow(levels::LevelProxy level) override {
        const auto handler = handler_.lock();
        auto factory = playFlowFactory_.lock();
        if (!handler || !flowStack_ || !factory) return;
        flowStack_->Push(std::make_shared<EndlessChallengeFlow>(handler, std::move(level), std::move(factory), endViewAudio_));
    }
    void RunInBackground(Fibers::Coroutine routine) override { Fibers::FiberCtrl::Pool().Run(std::move(routine)); }

    // The handler holds the screens; they find it back weakly.
    std::weak_ptr<EC::EndlessChallengeHandler> handler_;

private:
    // Held weakly: the feature manager holds the handler, which holds these screens, and the play
    // flows reach back to the feature manager.
    std::weak_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory_;
    // Not owned and may be null, in which case no play flow is pushed.
    screens::IFlowStack* flowStack_;
    std::shared_ptr<leveldialogs::IEndLevelAudio> endViewAudio_;
    DialogViewHandle progress_;
};

// The leaderboard's pictures: portraits through the run's portrait loader, the shipped portraits
// for participants without a profile.
class EndlessChallengeUserImagesInGame final : public EC::IEndlessChallengeUserImages {
public:
    void SetCurrentUser(Widget& widget) override { Code::Map::UserImageExtensions::SetCurrentUser(widget); }
    void SetUser(Widget& widget, const std::string& deviceId, const std::string& accountType, const std::string& userId) override {
        Code::Map::UserImageExtensions::SetUser(widget, deviceId, accountType, userId);
    }
    // Without the portrait database the list is empty, so a caller cannot count on having a
    // picture to pick.
    std::vector<std::shared_ptr<engine::Texture>> PlaceholderPortraits() override {
        const auto portraits = VantrelModules::PuzzleCloud::PortraitsTextureDatabase::Instance();
        return portraits ? portraits->Textures() : std::vector<std::shared_ptr<engine::Texture>>{};
    }
};

}  // namespace

// Both null returns come before the first registration, so a failed build leaves the popups, the
// side buttons and the targeting handler untouched.
std::shared_ptr<EC::EndlessChallengeHandler> BuildEndlessChallenge(EndlessChallengeBuildServices services, placements::IMapPopupManager& mapPopups,
                                                                   VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons) {
    // The account, the play flow factory and the flow stack are not tested, because the handler is
    // built without them too: with no account both ids are empty, and with no factory or stack
    // PushPlayFlow has no effect.
    if (!services.featureManager || !services.configuration || !services.requestFactory || !services.levelDatabases || !services.abTestGroup ||
        !services.analytics || !services.userSettings || !services.farthestUnlockedLevelHumanNumber || !services.maxAvailableLevelHumanNumber)
        return nullptr;
    const auto config = services.configuration->GetConfiguration<EC::EndlessChallengeConfig>();
    if (!config) return nullptr;
    auto endViewAudio = services.endViewAudio ? std::move(services.endViewAudio) : std::make_shared<DatabaseEndLevelAudio>();
    // Kept under its concrete type, since handler_ is not part of the interface that the model
    // receives and must still be filled in below.
    auto screens = std::make_shared<EndlessChallengeScreensInGame>(services.playFlowFactory, services.flowStack, std::move(endViewAudio));
    EC::EndlessChallengeServices model;
    model.featureManager = services.featureManager;
    model.requestFactory = services.requestFactory;
    model.levelDatabases = services.levelDatabases;
    model.views = screens;
    model.abTestGroup = services.abTestGroup;
    model.analytics = services.analytics;
    model.userSettings = services.userSettings;
    // The model gets a function instead of a value, so each call reads the section as it is then.
    // A missing section gives a default-constructed config rather than a failure.
    model.config = [config] {
        const auto section = config->Get();
        return section ? *section : EC::EndlessChallengeConfig{};
    };
    // Copied, not moved: the targeting parameters take the same function near the end, and moving
    // it here would hand them an empty one.
    model.farthestUnlockedLevelHumanNumber = services.farthestUnlockedLevelHumanNumber;
    // Held weakly, so the two id functions do not keep the account alive. They ask it at each
    // call, which means an id that becomes valid after the build is picked up. With a valid device
    // but no valid user, deviceId gives the device's CloudId and userId gives an empty string.
    const std::weak_ptr<VantrelModules::AccountModule::IAccount> account = services.account;
    model.deviceId = [account] {
        const auto held = account.lock();
        return held && held->HasValidCloudDevice() ? held->GetCloudDevice().CloudId : std::string();
    };
    model.userId = [account] {
        const auto held = account.lock();
        return held && held->HasValidCloudUser() ? held->GetCloudUser().CloudId : std::string();
    };
    // Read once at build time. Without the setup instance bonusInfos keeps its initial value.
    if (const auto setup = EC::EndlessChallengeSetup::Instance()) model.bonusInfos = setup->BonusInfos();
    auto handler = EC::EndlessChallengeHandler::Create(std::move(model), mapPopups);
    // Can only be set once Create has returned. Until then the weak pointer is empty and
    // PushPlayFlow returns without pushing anything.
    screens->handler_ = handler;
    // Set on the class and not on an object, so no leaderboard view needs to exist yet.
    EC::EndlessChallengeLeaderboardView::SetUserImages(std::make_shared<EndlessChallengeUserImagesInGame>());
    if (sideButtons) sideButtons->Register(std::make_shared<EC::EndlessChallengeMapButtonProvider>());
    // This is the last use of the two number functions, so they can be moved. The test at the top
    // has already made sure that neither is empty.
    if (services.targetingParameters)
        services.targetingParameters->RegisterTargetingParametersProvider(std::make_shared<EC::EndlessChallengeTargetingParameters>(
            std::move(services.maxAvailableLevelHumanNumber), std::move(services.farthestUnlockedLevelHumanNumber)));
    return handler;
}

bool EndlessChallengeLevelCollections::IsEndlessChallengeLevel(const board::LevelSession& session) const {
    // The cast gives null for a null asset too, so a session without one answers false.
    return dynamic_cast<const levels::EndlessLevel*>(session.LevelAssetOfSession()) != nullptr;
}

// The grants are made once and shared by the calls to Inventory(). With a null inventory grants_
// stays null, so whoever asks for it has to test the result.
GameViewEndlessChallenge::GameViewEndlessChallenge(std::shared_ptr<economy::IInventoryManager> inventory)
    : grants_(inventory ? std::make_shared<InventoryGrants>(std::move(inventory)) : nullptr) {}

std::shared_ptr<const powers::IEndlessChallengeHandler> GameViewEndlessChallenge::Handler() const { return EC::FindEndlessChallenge(); }

// The inner proxy is tested for validity before its root database is asked for. A level of another
// proxy class, an invalid proxy or a missing database all lead to a null database and so to false.
bool GameViewEndlessChallenge::InEndlessChallengeDatabase(const board::ILevelProxy& level) const {
    const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&level);
    const auto database = proxy && proxy->Proxy().IsValid() ? proxy->Proxy().RootDatabase() : nullptr;
    // By its class name, which a map's stand-in database of that class answers too.
    return database && levels::IsLevelDatabaseOfClass(*database, powers::EndlessChallengeLevelDatabase::ClassName);
}

std::string GameViewEndlessChallenge::CheckpointTemplate() const {
    const auto setup = EC::EndlessChallengeSetup::Instance();
    return setup ? setup->endlessCheckpoint : std::string();
}

void ShowEndlessChallengeEndView(leveldialogs::IEndLevelAudio* audio, int rowsCleared) {
    if (audio) {
        audio->SilenceMusic();
        audio->PlaySound("levelFailed");
    }
    EC::EndlessChallengeViewsOnScreen::ShowEndView(rowsCleared);
}

// A negative duration counts as none. For example, a duration of 0 sets the target before
// returning, while 0.5 starts a fade that the caller does not wait for.
void FadeEndlessChallengeFrontFill(float target, float duration) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return;
    // The flow does not wait for the fill: in no time it changes at once, else the fade runs on
    // the pool (the manager lives for the run).
    if (duration <= 0.0f)
        manager->SetFrontFill(target);
    else
        Fibers::FiberCtrl::Pool().Run(manager->FadeCameraFrontFill(target, duration, 0));
}

// The EC qualifier is needed: without it the name would find this very function, which would then
// call itself without end.
void RegisterEndlessChallengeTypes(core::reflection::Registry& registry) { EC::RegisterEndlessChallengeTypes(registry); }

void RegisterEndlessChallengeComponents(engine::ComponentRegistry& registry) {
    EC::RegisterEndlessChallengeMapButtonComponents(registry);
    EC::RegisterEndlessChallengeViewComponents(registry);
}

}  // namespace Fablewick::Economy
