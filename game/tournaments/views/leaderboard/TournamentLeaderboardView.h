// The ranked tournament's overall standings, best first, the player's row marked. From the map's
// overlay it stays until dismissed; after a tournament's end it scrolls to the player's row, pops
// it and closes by itself.
//
// Template parts, when not set on the template: labels "Title" and "Subtitle", the list
// "ItemList", the object "LoadingSpinner", the button "DismissButton"; rowTemplate names the row's
// template. A row's: sprites "BG" and "HatIcon", labels "Position", "UserName", "Score", the
// object "MeRoot" (optional) and the widget "UserImage".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UIListPanel;
class UISprite;
}  // namespace OmbrelUI
namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}

namespace VantrelModules::Tournament {

class ITournament;
class ITournamentAccount;

class TournamentLeaderboardItem : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TournamentLeaderboardItem";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Color YouColor{0.35f, 0.6f, 0.95f, 1.0f};
    engine::Ref<OmbrelUI::UISprite> BG, hatIcon;
    engine::Ref<OmbrelUI::UILabel> positionNumber, userName, score;
    engine::Ref<engine::GameObject> meRoot;
    engine::Ref<PuzzleGame::MapStreaming::UserImageWidget> userImageWidget;

    void Init(int position, const TournamentScore& scoreInfo, std::shared_ptr<ITournamentAccount> account);
    void AppearInPanel();
    bool IsMe() const { return isMe; }
    const TournamentScore& ScoreInfo() const { return scoreInfo; }

protected:
    void Awake() override { FillInParts(); }

private:
    void FillInParts();
    TournamentScore scoreInfo;
    bool isMe = false;
    engine::Color startingColor = engine::Color::white();
    std::shared_ptr<ITournamentAccount> account;
};

// Whether the row belongs to the local player (its cloud user or device); an account without a
// valid user or device stands for the empty id there.
bool IsPlayersRow(const TournamentScore& row, ITournamentAccount* account);

class TournamentLeaderboardView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TournamentLeaderboardView";
    static constexpr float kScrollSpeed = 750.0f;
    static constexpr float kMaxScrollSeconds = 2.0f;
    static constexpr float kWaitBeforeScroll = 0.4f;
    static constexpr float kWaitBeforePop = 0.4f;
    static constexpr float kWaitBeforeClose = 0.3f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UILabel> title, subtitle;
    engine::Ref<OmbrelUI::UIListPanel> itemList;
    engine::Ref<engine::GameObject> loadingSpinner;
    std::string rowTemplate = "Tournament/TournamentLeaderboardItem";
    engine::AnimationCurve attentionCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1);

    void Initialize(std::shared_ptr<ITournament> tournament, bool focusBottom, std::shared_ptr<ITournamentAccount> account);
    bool ReadyToAnimateFocusOfPlayer() const { return readyToAnimateFocusOfPlayer; }
    void SetReadyToAnimateFocusOfPlayer(bool value);
    bool AnimateFocusOfPlayerOnViewDidAppear() const { return animateFocusOfPlayerOnViewDidAppear; }
    void SetAnimateFocusOfPlayerOnViewDidAppear(bool value);
    // Starts the focus animation once both flags are set (spelled as the callers know it).
    void TryToToAnimateFocusOfPlayer();
    void DismissClicked() { Close(0); }

    // What the view shows, for tests and tools.
    TournamentLeaderboardItem* PlayerItem() const { return playerItem.Get(); }
    engine::Vector2 FocusPosition() const { return focusPosition; }
    engine::Vector2 FocusSize() const { return focusSize; }
    // The scroll the focus animation ends at.
    engine::Vector2 FocusScroll() const;
    bool Animating() const { return !animationFiber.IsTerminated(); }

protected:
    void Awake() override;
    void Update() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void ViewDidDisappear() override;
    void OnDestroy() override;

private:
    void FillInParts();
    void FillTable();
    [[nodiscard]] static Fibers::Coroutine AnimateFocus(engine::Ref<TournamentLeaderboardView> self);

    Fibers::Fiber animationFiber{Fibers::FiberBucket::Update};
    engine::Vector2 focusPosition{}, focusSize{};
    bool focusBottom = false;
    engine::Ref<TournamentLeaderboardItem> playerItem;
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentAccount> account;
    bool readyToAnimateFocusOfPlayer = false;
    bool animateFocusOfPlayerOnViewDidAppear = false;
};

void RegisterTournamentLeaderboardView(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Tournament
