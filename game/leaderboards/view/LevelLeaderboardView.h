// The level's cloud leaderboard after a win. When the player climbed, the list first shows the
// order from before the attempt and then moves the player's row up to its new place, with
// confetti; otherwise it shows the new list at once. Input is off while the sequence runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/leaderboards/fwd.h"
#include "game/levels/LevelProxy.h"
#include "game/map/core/SagaCorePorts.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIListPanel;
}
namespace widgets {
class DialogFrame;
}

namespace VantrelModules::PuzzleCloud {

// Found as the leaderboard screen by this base.
class LeaderboardView : public OmbrelUI::UIView {};

class LevelLeaderboardView : public LeaderboardView {
public:
    static constexpr std::string_view ClassName = "LevelLeaderboardView";
    static constexpr const char* kWrongParameter = "Must pass LevelLeaderboardData to the LevelLeaderboardView";
    static constexpr const char* kRowWithoutItem = "Need to set an instance of LevelLeaderboardItem for listview";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    using CloudScores = std::vector<Vantrel::CloudScore>;

    // The one load parameter. The leaderboards and the account are the ones the run composed.
    struct LevelLeaderboardData {
        levels::LevelProxy Level;
        // The level's cached scores when the attempt started; none closes the view at once.
        std::optional<CloudScores> OldScores;
        std::shared_ptr<SagaCore::ILeaderboards> leaderboards;
        std::shared_ptr<IAccount> account;
    };
    // A row as first shown: its record and its place.
    struct Entry {
        Vantrel::CloudScore score;
        int oldPosition = 0;
    };

    LevelLeaderboardView();

    // Parts the template leaves unset are its children "ItemList", "Dialog" (with "CloseButton")
    // and "Confetti".
    engine::Ref<OmbrelUI::UIListPanel> itemList;
    engine::Ref<widgets::DialogFrame> dialog;
    engine::Ref<engine::GameObject> confetti;
    // The template of a row, which carries a LeaderboardItem.
    std::string rowTemplate = "Leaderboards/LeaderboardItem";

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void DismissClicked() { Close(0); }
    // Each record at its own place, before and after, with no animation.
    void SetScores(const CloudScores& scores);
    // Rows keyed by their place after the animation, in the order given.
    void SetScores(const std::vector<std::pair<int, Entry>>& rows);

    // What the list shows, for tests and tools: each row's item, in list order.
    std::vector<LeaderboardItem*> Rows() const;
    bool SequenceRunning() const { return !updateFiber.IsTerminated(); }

protected:
    void Awake() override;
    void ViewWillDisappear() override { updateFiber.Terminate(); }
    void OnDestroy() override;

private:
    static Fibers::Coroutine UpdateSequence(engine::Ref<LevelLeaderboardView> self);
    void FillInParts();
    void ShowCloseButton(bool shown);

    Fibers::Fiber updateFiber;
    levels::LevelProxy level{levels::MapIdentifier("Main"), std::vector<int>{0}};
    CloudScores oldScores;
    std::shared_ptr<SagaCore::ILeaderboards> leaderboards;
    std::shared_ptr<IAccount> account;
    std::map<LeaderboardItem*, int> afterAnimationPositions;
};

void RegisterLeaderboardsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCloud
