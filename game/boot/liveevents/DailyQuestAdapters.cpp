/*
 * Builds the daily quest system from the run's services and lets the events view, the reminder,
 * the level session and the map badge ask it questions through small adapters. BuildDailyQuest
 * does the wiring: it completes the service structs, builds the system, registers the model and
 * sets the menu's ports. The adapters differ in how they reach the model: the menu's holds it
 * weakly, the reminder's shares ownership, and the session's looks it up through
 * DailyQuest::Instance() at each question. BuildDailyQuestNotification looks it up once when
 * called, so it has to run after BuildDailyQuest.
 */
#include "game/screens/menus/EventsView.h"
#include "game/boot/liveevents/DailyQuestAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "game/notifications/LocalNotificationScheduler.h"
#include "game/screens/menus/MenuServices.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/economy/ports/IInventoryManager.h"

namespace Fablewick::Economy {

namespace DQ = VantrelModules::DailyQuest;
using VantrelModules::Foundation::ManagerRepository;

namespace {

// The events view's button and timers.
class MenuDailyQuest final : public menus::IDailyQuest {
public:
    // Held weakly, so this adapter does not keep the model alive. Once the model is gone the
    // answers fall back to false, an empty string or nullopt.
    explicit MenuDailyQuest(std::weak_ptr<DQ::DailyQuest> quest) : quest(std::move(quest)) {}
    bool IsChallengeAvailable() const override { return With([](DQ::DailyQuest& q) { return q.IsChallengeAvailable(); }); }
    bool IsCooldownRunning() const override { return With([](DQ::DailyQuest& q) { return q.HasQuestCooldown(); }); }
    std::string CooldownTimeLeftText() const override {
        const auto held = quest.lock();
        return held ? held->GetSecondsLeftInCooldownStr() : std::string();
    }
    std::optional<std::string> RunningCooldownText() const override {
        const auto held = quest.lock();
        return held ? held->QuestCooldownText() : std::nullopt;
    }
    std::string TimeLeftText() const override {
        const auto held = quest.lock();
        return held ? held->GetSecondsLeftTillQuestExpiredStr() : std::string();
    }
    bool WantsAttention() const override { return With([](DQ::DailyQuest& q) { return q.WantAttention(); }); }

private:
    // Locks once and keeps the shared pointer through the call, so the model cannot be destroyed
    // between the test and the question. When the model is gone, ask is not called and the answer
    // is false.
    template <class F>
    bool With(F ask) const {
        const auto held = quest.lock();
        return held && ask(*held);
    }
    std::weak_ptr<DQ::DailyQuest> quest;
};

class MenuDailyQuestFactory final : public menus::IDailyQuestFactory {
public:
    // Shares ownership of the factory, unlike the weak hold on the model above. Both calls use the
    // pointer untested, so it must not be null.
    explicit MenuDailyQuestFactory(std::shared_ptr<DQ::DailyQuestFactory> factory) : factory(std::move(factory)) {}
    std::shared_ptr<screens::IFlow> CreateMapFlow() override { return factory->CreateMapFlow(); }
    void ShowDailyQuestLockedView() override { factory->ShowDailyQuestLockedView(); }

private:
    std::shared_ptr<DQ::DailyQuestFactory> factory;
};

class ReminderDailyQuest final : public Notifications::IDailyQuestForNotifications {
public:
    // Shares ownership, so the model lives at least as long as this adapter. The methods use the
    // pointer untested, which holds because BuildDailyQuestNotification returns early when there
    // is no quest.
    explicit ReminderDailyQuest(std::shared_ptr<DQ::DailyQuest> quest) : quest(std::move(quest)) {}
    bool IsChallengeAvailable() override { return quest->IsChallengeAvailable(); }
    int DaysLeftInChallenge() override { return quest->DaysLeftInChallenge(); }
    runtime::util::DateTime CurrentQuestExpiryEnd() override { return quest->CurrentQuestExpiryEnd(); }
    VantrelModules::Foundation::EventView<> OnChallengeReset() override { return quest->OnChallengeReset(); }
    VantrelModules::Foundation::EventView<> OnQuestCompleted() override { return quest->OnQuestCompleted(); }

private:
    std::shared_ptr<DQ::DailyQuest> quest;
};

// Asks on every use, so the port can be handed out before the model exists.
class SessionDailyQuest final : public board::IDailyQuest {
public:
    // Only a DatabaseLevelProxy carries the inner proxy that the model compares, so another kind
    // of level answers false, as does a missing model.
    bool IsCurrentQuestLevel(const board::ILevelProxy& level) const override {
        const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&level);
        const auto quest = DQ::DailyQuest::Instance();
        return proxy && quest && quest->IsCurrentQuestLevel(proxy->Proxy());
    }
};

// The returned function captures the shared pointer, so the inventory lives as long as the
// classifier. Tickets are matched by id before the inventory is looked at: with a null inventory
// kTicketGold is still a Ticket, while a booster's id becomes Other.
DQ::ItemClassifier ClassifierOver(std::shared_ptr<economy::IInventoryManager> inventory) {
    return [inventory](const std::string& id) {
        if (id == DQ::kTicketGold || id == DQ::kTicketSilver || id == DQ::kTicketBronze) return DQ::ItemKind::Ticket;
        if (!inventory) return DQ::ItemKind::Other;
        const auto metaData = inventory->GetMetaData(economy::InventoryItem(id));
        // Casting a null pointer gives null, so an item without metadata ends as Other, just like
        // one whose metadata is of another class.
        return std::dynamic_pointer_cast<const VantrelModules::Inventory::BoosterMetaData>(metaData) ? DQ::ItemKind::Booster : DQ::ItemKind::Other;
    };
}

}  // namespace

void RegisterDailyQuestTypes(core::reflection::Registry& registry) {
    DQ::DailyQuestConfig::Describe(registry);
    registry.Class<DQ::DailyQuest>();
}

void RegisterDailyQuestComponents(engine::ComponentRegistry& registry) {
    DQ::RegisterDailyQuestViewComponents(registry);
    // The main map's events page, whose daily quest button opens the quest's map.
    registry.Describe<menus::EventsView>();
}

DQ::DailyQuestSystem BuildDailyQuest(DailyQuestParts parts, placements::IMapPopupManager& popups) {
    // The config and the reward flow are replaced only when their source is given, so a caller may
    // set them in parts and leave configuration or gifts null. The classifier is replaced in
    // either case.
    if (parts.configuration) parts.model.config = parts.configuration->GetConfiguration<DQ::DailyQuestConfig>();
    if (parts.gifts) parts.flows.rewardFlow = std::make_shared<DQ::DailyQuestRewardFlow>(parts.gifts);
    parts.flows.map.classify = ClassifierOver(parts.inventory);
    // Both structs are moved from here, so whatever the system needs from them has to be set
    // before this call.
    DQ::DailyQuestSystem system = DQ::BuildDailyQuestSystem(std::move(parts.model), std::move(parts.flows), popups);
    ManagerRepository::Register(system.dailyQuest, core::reflection::TypeOf<DQ::DailyQuest>());
    menus::MenuServices& menu = menus::MenuServices::Current();
    menu.dailyQuest = std::make_shared<MenuDailyQuest>(system.dailyQuest);
    menu.dailyQuestFactory = std::make_shared<MenuDailyQuestFactory>(system.factory);
    // Read once at build time, unlike the reminder's setting, which is read again at each use.
    menu.dailyQuestConfig.LevelRequiredForDailyQuests = system.dailyQuest->Config().LevelRequiredForDailyQuests;
    // The events page pushes the quest's map onto the game's flows.
    if (!menu.flowStack) menu.flowStack = system.factory->Services().flowStack;
    return system;
}

std::shared_ptr<Notifications::DailyQuestNotification> BuildDailyQuestNotification(
    std::shared_ptr<Notifications::ILocalNotificationScheduler> scheduler, VantrelModules::Configuration::IConfigurationGetterFactory& configuration) {
    const auto quest = DQ::DailyQuest::Instance();
    if (!quest || !scheduler) return nullptr;
    auto config = configuration.GetConfiguration<DQ::DailyQuestConfig>();
    return std::make_shared<Notifications::DailyQuestNotification>(
        std::move(scheduler), std::make_shared<ReminderDailyQuest>(quest), [config] {
            // Runs at each call of the function, so the reminder works with the section as it is
            // then. A missing section counts as 0 days.
            const auto section = config->Get();
            return Notifications::DailyQuestNotificationConfig{section ? section->DaysToEndNotification : 0};
        });
}

std::shared_ptr<board::IDailyQuest> SessionDailyQuestPort() { return std::make_shared<SessionDailyQuest>(); }

bool DailyQuestWantsAttention() {
    const auto quest = DQ::DailyQuest::Instance();
    return quest && quest->WantAttention();
}

}  // namespace Fablewick::Economy
