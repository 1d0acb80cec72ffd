// The game's own touch-console commands.
#include "game/boot/devtools/commands/GameConsoleCommands.h"

#include <memory>
#include <utility>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "game/boot/dialogs/DialogParameters.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/menus/Dialogs.h"
#include "platform/TouchConsole.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/api/RequestFactory.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::DevTools {

namespace {

using VantrelModules::Foundation::ManagerRepository;
using platform::CommandHandlerAttribute;
using platform::CommandSuggestionsAttribute;

// Looks up T in the manager repository and returns null when it is absent, so a caller can test
// the result directly in its if. The two texts form the warning: "SetLevel" and "main progression"
// give "SetLevel: there is no main progression".
template <class T> std::shared_ptr<T> FoundOrWarn(std::string_view command, std::string_view what) {
    auto found = ManagerRepository::TryGet<T>();
    if (!found) engine::Debug::LogWarning(std::string(command) + ": there is no " + std::string(what));
    return found;
}

// Uses a plain TryGet instead of FoundOrWarn, because EditableOrWarn already logs a missing
// inventory and a second warning would repeat it.
std::shared_ptr<IEditableInventory> Inventory(std::string_view command) {
    return EditableOrWarn(ManagerRepository::TryGet<economy::IInventoryManager>(), command);
}

RewardedVideoParameters TestVideo() { return {"Debug", "", 0}; }

// Spelled out for the message boxes, where std::to_string would show 1 or 0.
std::string TrueOrFalse(bool value) { return value ? "True" : "False"; }

// A message box with a title, a text and one button, through the view manager.
void ShowMessageBox(std::string title, std::string text, std::string button) {
    // The view manager is looked up when the box is due, not when the command started, since an ad
    // callback or a cloud reply may come much later. The warning says "message box" because
    // several commands share this helper.
    auto viewManager = FoundOrWarn<OmbrelUI::UIViewManager>("message box", "view manager");
    if (!viewManager) return;
    viewManager->ShowView<menus::MessageBoxView>(
        VantrelModules::FrameworkImplementation::MessageBoxParameters(std::move(title), std::move(text), std::move(button), std::nullopt));
}

}  // namespace

void GameConsoleCommands::Describe(core::reflection::Registry& registry) {
    using core::reflection::Visibility;
    // The command texts are separate from the C++ names, and other code may type them:
    // GameStateClearer runs "SetItem" lines, so renaming that command means changing both places.
    // Inventory commands have no "Inventory." prefix here, which keeps them apart from those of
    // DefaultCommandHandlers.
    registry.Class<GameConsoleCommands>()
        .Base<BaseCommandHandler>()
        .Constructor<>()
        .StaticMethod("ItemNames", &GameConsoleCommands::ItemNames, Visibility::Private)
        .StaticMethod("Amounts", &GameConsoleCommands::Amounts, Visibility::Private)
        .StaticMethod("ShowInterstitial", &GameConsoleCommands::ShowInterstitial,
                      CommandHandlerAttribute{"AdTest.ShowInterstitial", std::nullopt})
        .StaticMethod("RequestInterstitial", &GameConsoleCommands::RequestInterstitial,
                      CommandHandlerAttribute{"AdTest.RequestInterstitial", std::nullopt})
        .StaticMethod("FetchAndShowInterstitial", &GameConsoleCommands::FetchAndShowInterstitial,
                      CommandHandlerAttribute{"AdTest.FetchAndShowInterstitial", std::nullopt})
        .StaticMethod("ShowRewardedVideo", &GameConsoleCommands::ShowRewardedVideo,
                      CommandHandlerAttribute{"AdTest.ShowRewardedVideo", std::nullopt})
        .StaticMethod("FetchAndShowRewardedVideo", &GameConsoleCommands::FetchAndShowRewardedVideo,
                      CommandHandlerAttribute{"AdTest.FetchAndShowRewardedVideo", std::nullopt})
        .StaticMethod("ShowMediationDebugger", &GameConsoleCommands::ShowMediationDebugger,
                      CommandHandlerAttribute{"AdTest.ShowMediationDebugger", std::nullopt})
        .StaticMethod("Crash", &GameConsoleCommands::Crash, CommandHandlerAttribute{"Crash", "Test a crash"})
        .StaticMethod("Give", &GameConsoleCommands::Give, CommandHandlerAttribute{"Give", "Give inventory items"},
                      CommandSuggestionsAttribute{0, "ItemNames"}, CommandSuggestionsAttribute{1, "Amounts"})
        .StaticMethod("SetLevel", &GameConsoleCommands::SetLevel, CommandHandlerAttribute{"SetLevel", "Set completed levels"})
        .StaticMethod("SetItem", &GameConsoleCommands::SetItem, CommandHandlerAttribute{"SetItem", "Set inventory item to value"},
                      CommandSuggestionsAttribute{0, "ItemNames"}, CommandSuggestionsAttribute{1, "Amounts"})
        .StaticMethod("Deplete", &GameConsoleCommands::Deplete,
                      CommandHandlerAttribute{"Deplete", "removes all of specified inventory item"},
                      CommandSuggestionsAttribute{0, "ItemNames"})
        .StaticMethod("SycncUserSettings", &GameConsoleCommands::SycncUserSettings,
                      CommandHandlerAttribute{"SycncUserSettings", "sync the user settings"})
        .StaticMethod("DeleteCloudUser", &GameConsoleCommands::DeleteCloudUser,
                      CommandHandlerAttribute{"DeleteCloudUser", "delete current user on the cloud"});
}

void GameConsoleCommands::ShowInterstitial() {
    // The presenter returns a coroutine, which the pool runs; the command itself returns without
    // waiting for the ad to end.
    if (auto presenter = FoundOrWarn<IInterstitialPresenter>("AdTest.ShowInterstitial", "interstitial presenter"))
        Fibers::FiberCtrl::Pool().Run(presenter->ShowInterstitial());
}

void GameConsoleCommands::RequestInterstitial() {
    // An ordinary call with no coroutine to run, unlike the commands that show an ad.
    if (auto presenter = FoundOrWarn<IInterstitialPresenter>("AdTest.RequestInterstitial", "interstitial presenter"))
        presenter->RequestInterstitial();
}

void GameConsoleCommands::FetchAndShowInterstitial() {
    // Fetching may take a while, so the presenter is given a limit of AdTimeoutSeconds, 10
    // seconds.
    if (auto presenter = FoundOrWarn<IInterstitialPresenter>("AdTest.FetchAndShowInterstitial", "interstitial presenter"))
        Fibers::FiberCtrl::Pool().Run(presenter->FetchAndShowInterstitial(AdTimeoutSeconds));
}

void GameConsoleCommands::ShowRewardedVideo() {
    auto presenter = FoundOrWarn<IRewardedVideoPresenter>("AdTest.ShowRewardedVideo", "rewarded-video presenter");
    if (!presenter) return;
    // The callback captures nothing, so it stays valid after this command has returned and its
    // locals are gone. A finished video shows "Video completed: True".
    Fibers::FiberCtrl::Pool().Run(presenter->ShowRewardedVideo(TestVideo(), [](bool completed) {
        ShowMessageBox("Rewarded Video", "Video completed: " + TrueOrFalse(completed), "OK");
    }));
}

void GameConsoleCommands::FetchAndShowRewardedVideo() {
    auto presenter = FoundOrWarn<IRewardedVideoPresenter>("AdTest.FetchAndShowRewardedVideo", "rewarded-video presenter");
    if (!presenter) return;
    // Takes the same test parameters as ShowRewardedVideo but adds the time limit. The box is
    // worded differently, with "Video completed" as title and "Completed: True" as text, which
    // shows which command it came from.
    Fibers::FiberCtrl::Pool().Run(presenter->FetchAndShowRewardedVideo(
        TestVideo(), [](bool completed) { ShowMessageBox("Video completed", "Completed: " + TrueOrFalse(completed), "OK"); },
        AdTimeoutSeconds));
}

void GameConsoleCommands::Crash() {
    engine::GameObject* object = engine::GameObject::Create(std::string(CrashObjectName));
    // The fiber has to be given the transform before Destroy() below: the fault depends on a move
    // already under way when its object goes away.
    Fibers::FiberCtrl::Pool().Run(Fibers::FiberAnimation::MoveTransform(
        engine::Ref<engine::Transform>(object->transform()), engine::Vector3{0, 0, 0}, engine::Vector3{1, 1, 1},
        engine::AnimationCurve(), 2.0f));
    engine::Object::Destroy(object);
}

void GameConsoleCommands::Give(std::string itemType, int amount) {
    // Adds to what is held, where SetItem replaces it: with 5 coins, "Give Coin 10" asks for 10
    // more, while "SetItem Coin 10" asks for a total of 10.
    if (auto inventory = Inventory("Give")) inventory->Add(itemType, amount, std::string(AnalyticsTag));
}

void GameConsoleCommands::SetItem(std::string itemType, int amount) {
    if (auto inventory = Inventory("SetItem")) inventory->SetAmount(itemType, amount, std::string(AnalyticsTag));
}

void GameConsoleCommands::Deplete(std::string itemType) {
    // GetAmount() is evaluated before Consume() begins, so the amount is the full holding. The
    // inventory comes from the repository on each run, not from the one DefaultCommandHandlers
    // holds.
    if (auto inventory = Inventory("Deplete")) inventory->Consume(itemType, inventory->GetAmount(itemType), std::string(AnalyticsTag));
}

void GameConsoleCommands::SetLevel(int n) {
    auto progression = FoundOrWarn<VantrelModules::PuzzleGame::MainLevels::IMainProgression>("SetLevel", "main progression");
    if (!progression) return;
    // Levels count from 0, so "SetLevel 5" covers six levels, 0 to 5.
    progression->Developer_CompleteLevels(n, CompletedLevelStars, true);
    // Moving the camera is an extra, so this lookup uses TryGet and stays silent. Progress has
    // already changed by now, and the command also has to work when no map is open.
    auto viewManager = ManagerRepository::TryGet<OmbrelUI::UIViewManager>();
    // Each step passes a null on to the next, so a missing view manager, map or streamer ends at
    // the last test without being dereferenced. The raw pointers are used only within this call.
    auto* mainMap = viewManager ? viewManager->FindView<VantrelModules::SagaCore::MainMapView>() : nullptr;
    auto* streamer = mainMap ? mainMap->MapStreamer() : nullptr;
    if (streamer) streamer->FocusCameraOnLevel(n);
}

void GameConsoleCommands::SycncUserSettings() {
    // The store comes from a static instance rather than the repository, so FoundOrWarn cannot be
    // used and the warning is written out here.
    if (auto* store = Vantrel::UserSettingsManager::Instance()) store->SyncUserSettings();
    else engine::Debug::LogWarning("SycncUserSettings: there is no user-settings store");
}

// Hands the work to the pool and returns; the routine does its own lookups and reports its own
// errors.
void GameConsoleCommands::DeleteCloudUser() { Fibers::FiberCtrl::Pool().Run(DeleteCloudUserRoutine()); }

Fibers::Coroutine GameConsoleCommands::DeleteCloudUserRoutine() {
    namespace Api = VantrelModules::VantrelCloud::Api;
    // Both lookups run before either is tested, so when both are missing the log names both.
    auto requestFactory = FoundOrWarn<Api::IRequestFactory>("DeleteCloudUser", "request factory");
    auto viewManager = FoundOrWarn<OmbrelUI::UIViewManager>("DeleteCloudUser", "view manager");
    // Leaves before a request is created, so without a view manager to show progress nothing is
    // deleted.
    if (!requestFactory || !viewManager) co_return;
    auto request = requestFactory->CreateUserDeleteRequest(std::make_shared<Api::NullParameters>(), Api::RequestPriority::Interactive);
    auto progress = viewManager->ShowView<menus::ProgressView>(
        VantrelModules::FrameworkImplementation::ProgressParameters(std::string("Deleting CloudUser")));
    Fibers::Coroutine running = request->Execute();
    // Suspends this routine until the request has run. The request and the progress handle are
    // locals of the coroutine, so they survive the wait and can be used afterwards.
    co_yield std::move(running);
    // The view may have gone while the request ran, so both the handle and its view are tested.
    // Closing comes before the error box, so the two are not shown together.
    if (progress && progress->UIViewState::View()) progress->UIViewState::View()->Close(std::any(0));
    auto response = request->GetResponse();
    const std::string errorInfo = response ? response->GetErrorInfo() : std::string();
    // A box appears only when there is an error text; otherwise the closing progress view is the
    // only sign that the request ended.
    if (!errorInfo.empty()) ShowMessageBox("Error", errorInfo, "Ok");
}

std::vector<std::string> GameConsoleCommands::ItemNames() { return InventoryItemNames::NonEmpty(); }
std::vector<std::string> GameConsoleCommands::Amounts() { return AmountSuggestions(); }

}  // namespace Fablewick::DevTools
