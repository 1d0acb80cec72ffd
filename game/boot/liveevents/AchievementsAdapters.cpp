/*
 * Builds the run's achievements manager on the global game event bus and publishes it through the
 * manager repository, together with the services the achievements list needs. It then fills two
 * slots that belong to others, the game view's listener factory and the main map buttons' badge
 * source, and leaves a slot alone if it is already taken. The bus must exist before the build,
 * which throws otherwise; a missing game view environment or missing button services only skip
 * their step. The callbacks made here hold weak references and look their target up on each call.
 */
#include "game/boot/liveevents/AchievementsAdapters.h"

#include "game/boot/liveevents/DailyQuestAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/presentation/level/view/GameView.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h"
#include "game/sidefeatures/achievements/model/AchievementsHelper.h"
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"
#include "game/sidefeatures/achievements/views/AchievementsView.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/sync/settings/IUserSettings.h"

#include <stdexcept>

namespace Fablewick::Economy {

namespace Achievements = VantrelModules::Achievements;
namespace GameEvents = VantrelModules::GameEvents;
using VantrelModules::Foundation::ManagerRepository;

namespace {

// The achievements' count and the daily quest's mark.
class AchievementsBadges final : public VantrelModules::SagaCore::IMainMapBadgeSources {
public:
    explicit AchievementsBadges(std::weak_ptr<Achievements::AchievementsManager> manager) : manager_(std::move(manager)) {}
    // Asked afresh on each call; once the manager is gone the badge counts 0.
    int GetTotalUnclaimedAchievements() override {
        const auto held = manager_.lock();
        return held ? held->GetTotalUnclaimedAchievements() : 0;
    }
    // The namespace qualifier matters: the bare name would find this method and call itself
    // without end.
    bool DailyQuestWantsAttention() override { return Economy::DailyQuestWantsAttention(); }

private:
    // Weak, so the map buttons that own this badge source do not keep the manager alive.
    std::weak_ptr<Achievements::AchievementsManager> manager_;
};

}  // namespace

void RegisterAchievementsComponents(engine::ComponentRegistry& registry) { Achievements::RegisterAchievementsComponents(registry); }

void RegisterAchievementsTypes(core::reflection::Registry& registry) {
    Achievements::DescribeAchievementAssets(registry);
    Achievements::AchievementsConfig::Describe(registry);
    registry.Class<Achievements::AchievementsManager>();
}

// The parts are copied out rather than moved, because the settings serve twice: for the manager's
// services and for the list's synchronise callback.
AchievementsBuild BuildAchievements(AchievementsParts parts) {
    const std::shared_ptr<GameEvents::GameEventManager>& bus = GameEvents::GameEventManager::Instance();
    if (!bus) throw std::logic_error("The achievements need the game event manager, which is composed before them");
    Achievements::AchievementsManager::Services services;
    services.userSettings = parts.userSettings;
    // Without a configuration factory the config keeps its default and the manager is built all
    // the same.
    if (parts.configuration) services.config = parts.configuration->GetConfiguration<Achievements::AchievementsConfig>();
    auto manager = std::make_shared<Achievements::AchievementsManager>(bus, std::make_shared<Achievements::AchievementsHelper>(std::make_shared<Achievements::AchievementsNotificationsOnScreen>()), std::move(services));
    auto completion = std::make_shared<engine::Subscription>(
        manager->OnAchievementCompleted().Subscribe(&Achievements::AchievementsHelper::HandleMissionComplete));
    ManagerRepository::Register(manager, core::reflection::TypeOf<Achievements::AchievementsManager>());
    auto list = std::make_shared<Achievements::AchievementsViewServices>();
    list->manager = manager;
    // The condition tests the shared pointer, while the weak copy is what the callback captures.
    // Without user settings, synchronise stays empty.
    if (const std::weak_ptr<Vantrel::IUserSettings> settings = parts.userSettings; parts.userSettings)
        list->claim.synchronise = [settings] {
            if (const auto held = settings.lock()) held->SyncUserSettings();
        };
    list->claim.gifts = parts.gifts;
    ManagerRepository::Register(list);

    // A factory that is already set wins, so this one goes in only when the slot is free.
    if (const auto environment = gameview::GameView::CurrentEnvironment(); environment && !environment->services.makeAchievementsListener) {
        const std::weak_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression = parts.mainProgression;
        environment->services.makeAchievementsListener = [progression]() -> std::unique_ptr<gameview::IAchievementsListener> {
            Achievements::AchievementsListenerServices listener;
            listener.totalEarnedStars = [progression] {
                // The star total is a method of the concrete manager, hence the cast. A
                // progression that has gone, or one of another class, gives null here and reads as
                // 0 stars.
                const auto held = std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MainLevels::MainProgressionManager>(progression.lock());
                return held ? held->GetTotalEarnedStars() : 0;
            };
            return std::make_unique<Achievements::AchievementsLevelSessionListener>(std::move(listener));
        };
    }
    // TryGet lets a composition without main map buttons pass; an existing badge source is kept.
    if (auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>(); buttons && !buttons->badges)
        buttons->badges = std::make_shared<AchievementsBadges>(manager);
    return {manager, completion};
}

}  // namespace Fablewick::Economy
