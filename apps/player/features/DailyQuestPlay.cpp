#include "apps/player/features/DailyQuestPlay.h"

#include <cstdio>

#include "apps/player/FlowOnTop.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ObjectCast.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/screens/menus/EventsView.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/sidefeatures/dailyquest/flows/DailyQuestFlows.h"
#include "game/sidefeatures/dailyquest/model/DailyQuest.h"
#include "game/sidefeatures/dailyquest/model/DailyQuestState.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestSagaView.h"
#include "services/economy/ports/IInventoryManager.h"

namespace apps::player {

namespace {

namespace DQ = VantrelModules::DailyQuest;

// Frames the quest map stays as it is before the player taps again: its check-in, the avatar's
// walk and the crossing-out play first.
constexpr int kMapSettle = 45;

bool Shown(const engine::Ref<engine::GameObject>& part) { return part.Get() && part->activeInHierarchy(); }

}  // namespace

DailyQuestPlay::DailyQuestPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, DailyQuestTally& tally)
    : listener_(listener), command_(command), tally_(tally) {
    flows_ = boot.GetBuildResult<screens::IFlowStack>();
    if (const auto inventory = boot.GetBuildResult<economy::IInventoryManager>())
        granted_ = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change && change->ChangeByAmount > 0 && change->ProductOrCause == std::string(DQ::kRewardTag))
                tally_.reward.push_back(std::to_string(change->ChangeByAmount) + "x" + change->Item.ToString());
        });
    Record();
}

DailyQuestPlay::~DailyQuestPlay() = default;

bool DailyQuestPlay::BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map) {
    if (menu_ == Menu::Done) return false;
    auto* buttons = map && map->ButtonsView()
                        ? map->ButtonsView()->gameObject()->GetComponentInChildren<VantrelModules::SagaCore::MainMapButtonsViewExtension>(true)
                        : nullptr;
    DQ::DailyQuest* const model = Model();
    if (menu_ == Menu::NotYet) {
        if (!buttons || !model || !model->IsChallengeAvailable() || model->HasQuestCooldown()) return false;
        listener_.Line("daily quest  bottom menu  Events");
        if (!Click(*buttons, "BottomMenu/Events")) {
            std::fprintf(stderr, "%s: the map's bottom menu has no Events; the daily quest is left out\n", command_);
            menu_ = Menu::Done;
            return false;
        }
        menu_ = Menu::Events;
        return true;
    }
    if (menu_ == Menu::Events) {
        auto* events = buttons ? buttons->gameObject()->GetComponentInChildren<menus::EventsView>(true) : nullptr;
        listener_.Line("daily quest  events  DailyQuestPlayButton");
        if (!events || !Click(*events, "DailyQuestPlayButton")) {
            std::fprintf(stderr, "%s: the events page has no daily quest button; the daily quest is left out\n", command_);
            menu_ = Menu::Done;
        } else {
            menu_ = Menu::Opened;
        }
        return true;
    }
    // Back from the quest's map: the home page again.
    menu_ = Menu::Done;
    listener_.Line("daily quest  bottom menu  Home");
    if (buttons) Click(*buttons, "BottomMenu/Home");
    return true;
}

bool DailyQuestPlay::OnQuestMap() const {
    if (!flows_) return false;
    for (const auto& flow : flows_->TraverseStack())
        if (engine::ObjectCast<DQ::DailyQuestMapFlow>(flow.get())) return true;
    return false;
}

DQ::DailyQuest* DailyQuestPlay::Model() {
    // Looked up until it is there: the repository neither drops nor replaces an entry during a run,
    // and a new run has a new player.
    if (!model_) model_ = VantrelModules::Foundation::ManagerRepository::TryGet<DQ::DailyQuest>();
    return model_.get();
}

void DailyQuestPlay::Record() {
    // Read over the main map and the quest's map, where its views show (the quest's levels are
    // played under its map); another level leaves it unread until a map is back.
    if (!flows_ || !mapOnTop_(*flows_)) return;
    DQ::DailyQuest* const model = Model();
    if (!model) return;
    const auto config = model->SharedConfig();
    tally_.inUse = config->InUse;
    tally_.levelRequired = config->LevelRequiredForDailyQuests;
    tally_.quests = static_cast<int>(config->Quests.size());
    if (const auto state = model->State()) {
        tally_.questsCollected = static_cast<int>(state->CompletedQuests.size());
        // Assigned in place: read on every map frame, the text rarely changes.
        if (state->QuestCooldownEndDateString) tally_.cooldownUntil = *state->QuestCooldownEndDateString;
        else tally_.cooldownUntil.clear();
    }
}

bool DailyQuestPlay::TapAfterGap(engine::Component& view, const char* button, const std::string& line, IRunPlayer::State& state) {
    if (seen_.Get() != &view || seenButton_ != button) {
        seen_ = engine::Ref<engine::Component>(&view);
        seenButton_ = button;
        wait_ = MapPlayer::kTapGap;
        return true;
    }
    if (--wait_ != 0) return true;
    listener_.Line(line);
    if (!Click(view, button)) {
        std::fprintf(stderr, "%s: the daily quest's view has no %s\n", command_, button);
        state = IRunPlayer::State::Stuck;
    }
    return true;
}

bool DailyQuestPlay::QuestView(OmbrelUI::IUIView* top) {
    return engine::ObjectCast<DQ::DailyQuestSmallView>(top) || engine::ObjectCast<DQ::DailyQuestSagaView>(top);
}

bool DailyQuestPlay::AfterFrame(OmbrelUI::IUIView* top, bool questView, IRunPlayer::State& state) {
    Record();
    if (!questView) return false;
    if (auto* small = engine::ObjectCast<DQ::DailyQuestSmallView>(top); small && !small->IsClosing()) {
        const bool dismiss = small->gameObject()->transform()->Find("DismissButton") != nullptr;
        const char* button = dismiss ? "DismissButton" : "CloseButton";
        return TapAfterGap(*small, button, "daily quest  " + small->gameObject()->name() + "  closed " + button, state);
    }
    auto* map = engine::ObjectCast<DQ::DailyQuestSagaView>(top);
    if (!map || map->IsClosing() || !OnQuestMap()) return false;
    tally_.mapOpened = true;
    // Play once a run, a reward waiting is claimed, else the map is closed.
    const char* button = !played_ && Shown(map->playPivot) ? "PlayPivot/PlayButton" : Shown(map->claimPivot) ? "ClaimPivot/ClaimButton" : "CloseButton";
    if (seen_.Get() != map || seenButton_ != button) {
        seen_ = engine::Ref<engine::Component>(map);
        seenButton_ = button;
        wait_ = kMapSettle;
        return true;
    }
    if (wait_ <= 0 || --wait_ != 0) return true;
    listener_.Line(std::string("daily quest  map  ") + button);
    if (std::string(button) == "PlayPivot/PlayButton") played_ = true;
    if (!Click(*map, button)) {
        std::fprintf(stderr, "%s: the daily quest's map has no %s\n", command_, button);
        state = IRunPlayer::State::Stuck;
    }
    // Tapped once; a view that stays as it is (the next state not come yet) gets the tap again later.
    seenButton_.clear();
    return true;
}

}  // namespace apps::player
