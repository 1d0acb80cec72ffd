// FBWLevelStartView: the game's level start view. It builds the start dialog that fits the level
// (main map, gate, daily quest, slides and ladders, treasure hunt, endless challenge), sets each
// pre-game booster button (locked, free, unlimited, hot-streak reward or bought on the spot) and,
// on play, stores the chosen boosters as the pre-game boosters.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/flow/core/AssetFactory.h"
#include "game/flow/core/LevelStartView.h"
#include "game/flow/start/StartViewServices.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace leveldialogs {
class BoosterButton;
class LevelStartDialog;
}  // namespace leveldialogs

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IPreGameBoosters;

// The kind of dialog a level gets, by the class of its collection; the first that applies wins.
enum class StartDialogKind { TreasureHunt, Gate, DailyQuest, SlidesAndLadders, Level, Endless };
StartDialogKind StartDialogKindOf(const levels::LevelProxy& level);

// The goal line for that many stars: the best points at 3, the next threshold at 1 or 2, the
// rescue line below 1.
std::string StartGoalText(const levels::LevelProxy& level, int stars);

// Where a shown slide or ladder sits and how big it is, from what else the row shows.
struct SlidesAndLaddersLayout {
    float scale = 1.0f;
    // Added to the piece's local position, in multiples of its new size (x by width, y by height).
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};
// `isSlide` picks the piece; `otherShown` says whether the other of slide and ladder shows.
SlidesAndLaddersLayout LayoutSlideOrLadder(bool isSlide, bool chestShown, bool otherShown);

// Main thread only. Services come from the manager repository (LevelStartViewServices and the
// pre-game boosters) when the view is initialised; a view without them still shows its level.
// A purchase started from a button runs on the fiber pool and holds the view and the button by
// handle, so a view closed or gone by the time the purchase answers is left alone.
class FBWLevelStartView : public LevelStartView {
public:
    static constexpr std::string_view ClassName = "FBWLevelStartView";
    static constexpr std::string_view FullTypeName = "Ombrel.FBWLevelStartView";
    static constexpr const char* kHotStreakAddon = "HotStreak/HotStreakCoffeePot";
    // The view class with its template fields "normalDialogPrefab" and "labDialogPrefab".
    static void Register(engine::ComponentRegistry& registry);

    std::string normalDialogPrefab = "LevelPlaying/LevelStartDialog";
    std::string labDialogPrefab = "LevelPlaying/LevelStartDialogLab";

    void Initialize(const levels::LevelProxy& levelProxy, LevelStartViewOptions options, std::shared_ptr<IPlayFlowContext> context,
                    std::shared_ptr<IDeviceTier> deviceTier, std::shared_ptr<IPlayLevel> playLevelImplementation) override;

    // The selected buttons' boosters, in button order.
    std::vector<BoosterInfo> CollectSelectedBoosters() const;

    // The built dialog; none before Initialize or when its template has no LevelStartDialog.
    leveldialogs::LevelStartDialog* Dialog() const { return levelStartDialog.Get(); }
    // The template the dialog was built from.
    const std::string& DialogTemplate() const { return dialogTemplate_; }
    // The hot-streak add-on made under the add-on pivot; none when the streak is not running.
    engine::GameObject* HotStreakAddon() const { return hotStreakAddon_.Get(); }

    // What a button tap does (the buttons' Clicked land here).
    void OnBoosterClicked(const std::string& boosterId);
    // What the dialog's play button does.
    void OnPlayClicked();

    void OnDestroy() override;

private:
    void BuildDialog(const levels::LevelProxy& level);
    void FillDialog(const levels::LevelProxy& level);
    void SetUpSlidesAndLadders(const levels::LevelProxy& level);
    void InitializeBoosterButton(leveldialogs::BoosterButton& button, const std::string& id, const levels::LevelProxy& level,
                                 bool unlimited, bool isEndlessDatabase, bool levelHasDangerPieces);
    void SetChooseBoostersLabel();
    void ShowHotStreakAddonIfAvailable();
    bool HotStreakRunning() const;
    bool InHotStreakBonus(const std::string& id) const;
    leveldialogs::BoosterButton* ButtonFor(const std::string& id) const;
    static Fibers::Coroutine Buy(engine::Ref<FBWLevelStartView> view, engine::Ref<leveldialogs::BoosterButton> button,
                                 std::shared_ptr<IStartViewDialogs> dialogs, std::string shopItem);

    std::shared_ptr<LevelStartViewServices> services_;
    std::shared_ptr<IPreGameBoosters> preGameBoosters;
    engine::Ref<leveldialogs::LevelStartDialog> levelStartDialog;
    engine::Ref<engine::GameObject> dialogObject_;
    engine::Ref<engine::GameObject> hotStreakAddon_;
    levels::LevelProxy level_;
    std::string dialogTemplate_;
    bool isMainDatabase_ = false;
    engine::Subscriptions subscriptions_;
};

// The asset factory of the game: each session's start view is a new FBWLevelStartView from its
// template. Fails with std::runtime_error when the template is missing or carries no start view
// (the half-made instance is destroyed).
class GameLevelStartViewAssetFactory final : public IAssetFactory {
public:
    static constexpr std::string_view LevelStartViewTemplate = "LevelPlaying/LevelStartView";
    ILevelStartView* CreateLevelStartView() override;
};

// The components of this library that templates name: the start view, the dialog's parts and the
// scheduled-booster button switcher.
void RegisterGameFlowStartComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
