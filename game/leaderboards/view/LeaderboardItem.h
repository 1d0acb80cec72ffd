// One row of a level leaderboard: the place with the leader icon of the first three places, the
// name, the score and a portrait, the player's own row in its own colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/leaderboards/fwd.h"
#include "services/sync/settings/LeaderboardScores.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
class UITextureQuad;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleCloud {

class LeaderboardItem : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LeaderboardItem";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    // A friend's name shows its first word, at most this many characters.
    static constexpr int kFriendNameLength = 15;

    // Parts the template leaves unset are its children "Position", "UserName", "Score",
    // "Portrait", "Background" and "LeaderIcon".
    engine::Ref<OmbrelUI::UILabel> positionNumber;
    engine::Ref<OmbrelUI::UILabel> userName;
    engine::Ref<OmbrelUI::UILabel> scoreLabel;
    engine::Ref<OmbrelUI::UITextureQuad> nonFBPortraitTexture;
    engine::Ref<OmbrelUI::UISprite> backgroundImage;
    engine::Ref<OmbrelUI::UISprite> leaderIconSprite;
    // The leader icons of the places 1, 2 and 3.
    std::vector<std::string> leaderSpriteNames{"Star", "Star", "Star"};
    engine::Color myNameLabelColor{1.0f, 0.95f, 0.6f, 1.0f};
    engine::Color myBackgroundColor{0.35f, 0.6f, 0.95f, 1.0f};
    engine::Color nameLabelColor = engine::Color::white();
    engine::Color backgroundColor{0.2f, 0.3f, 0.5f, 1.0f};

    // Fills the row: the player's own (by the account's cloud id) shows "You"; a friend of the
    // account its first name; anyone else a placeholder name and portrait seeded by their ids.
    void InitFacebookClient(int position, const Vantrel::CloudScore& score, IAccount& account);
    void SetPosition(int rank);
    void InitTournamentClient() {}

    // What the row shows, for tests and tools.
    bool IsOwn() const { return own; }

protected:
    void Awake() override { FillInParts(); }

private:
    void FillInParts();
    bool own = false;
};

// The first word of a display name, cut to `maxLength` characters (whole UTF-8 characters).
std::string FirstName(const std::string& displayName, int maxLength);

}  // namespace VantrelModules::PuzzleCloud
