/*
 * Turns one score record into a visible row. InitFacebookClient first settles whether the record
 * is the player's own, since the colours, the name and the user lookup all depend on that, and
 * then picks a name and, where needed, a placeholder portrait. The place is written by SetPosition
 * alone, so a row can be renumbered later without touching its name, score or portrait. Widgets
 * that are missing from the template are skipped.
 */
#include "game/leaderboards/view/LeaderboardItem.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/AssetJson.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/leaderboards/scores/LeaderboardsAccount.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/random/RandomHelper.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleCloud {

namespace parts = widgets::template_parts;
using Localization::L;

// Counts characters by their lead bytes: after each one the inner loop takes in the continuation
// bytes, those whose top two bits are 10, so a cut never splits a character. With "Zoë Ann" and a
// maximum of 3 the word is "Zoë" and `end` goes 1, 2, 4, which keeps all four bytes. A name
// without a space is one word; one that starts with a space gives an empty result.
std::string FirstName(const std::string& displayName, int maxLength) {
    const std::string word = displayName.substr(0, displayName.find(' '));
    std::size_t end = 0;
    for (int count = 0; end < word.size() && count < maxLength; ++count) {
        ++end;
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
    }
    return word.substr(0, end);
}

void LeaderboardItem::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // A value that is not an array leaves the default names in place. Entries that are not text
    // are dropped and later ones move up: "A", 5, "B" gives "A" to place 1 and "B" to place 2.
    registry.RegisterSetter<LeaderboardItem, engine::AssetValue>(className, "leaderSpriteNames", [](LeaderboardItem& item, const engine::AssetValue& value) {
        if (const engine::AssetValue::Array* names = value.AsArray()) {
            item.leaderSpriteNames.clear();
            for (const engine::AssetValue& name : *names)
                if (const std::string* text = name.AsString()) item.leaderSpriteNames.push_back(*text);
        }
    });
    registry.RegisterField(className, "myNameLabelColor", &LeaderboardItem::myNameLabelColor);
    registry.RegisterField(className, "myBackgroundColor", &LeaderboardItem::myBackgroundColor);
    registry.RegisterField(className, "nameLabelColor", &LeaderboardItem::nameLabelColor);
    registry.RegisterField(className, "backgroundColor", &LeaderboardItem::backgroundColor);
}

void LeaderboardItem::FillInParts() {
    parts::FillIn(positionNumber, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Position"));
    parts::FillIn(userName, parts::ChildComponent<OmbrelUI::UILabel>(*this, "UserName"));
    parts::FillIn(scoreLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Score"));
    parts::FillIn(nonFBPortraitTexture, parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Portrait"));
    parts::FillIn(backgroundImage, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Background"));
    parts::FillIn(leaderIconSprite, parts::ChildComponent<OmbrelUI::UISprite>(*this, "LeaderIcon"));
}

void LeaderboardItem::InitFacebookClient(int position, const Vantrel::CloudScore& score, IAccount& account) {
    // Repeated here and in SetPosition, so neither call depends on Awake having run.
    FillInParts();
    const std::string me = account.HasValidCloudUser() ? account.CloudId() : std::string();
    own = score.UserId && *score.UserId == me;
    if (scoreLabel) scoreLabel->SetText(L::FormatNumber(score.Score));
    if (backgroundImage) backgroundImage->SetColor(own ? myBackgroundColor : backgroundColor);
    if (userName) userName->SetColor(own ? myNameLabelColor : nameLabelColor);
    SetPosition(position);

    std::optional<VantrelCloud::Api::CloudUser> user;
    if (own) {
        user = account.GetCloudUser();
    } else if (score.UserId) {
        // Both ids are optional, but the record's is known to be set on this branch, so a friend
        // without a cloud id cannot match.
        for (const auto& candidate : account.GetFriendsUsers())
            if (candidate.CloudId == score.UserId) {
                user = candidate;
                break;
            }
    }
    if (user) {
        parts::SetText(userName, own ? L::Get("You") : FirstName(user->DisplayName.value_or(""), kFriendNameLength));
        // A user with an external account shows that account's picture, not a placeholder.
        if (user->ExternalId && !user->ExternalId->empty()) return;
    } else {
        parts::SetText(userName, Random::RandomHelper::RandomName(StableTextHash(score.UserId.value_or(""))));
    }
    // Records carry no device id yet: the user id seeds the portrait then, so rivals still differ.
    const std::string& portraitId = score.deviceId.empty() ? score.UserId.value_or("") : score.deviceId;
    if (nonFBPortraitTexture) {
        // Without a portrait the texture stays as it was.
        if (auto portrait = Random::RandomHelper::RandomPortrait(StableTextHash(portraitId))) nonFBPortraitTexture->SetTexture(std::move(portrait));
    }
}

void LeaderboardItem::SetPosition(int rank) {
    FillInParts();
    parts::SetText(positionNumber, std::to_string(rank));
    if (!leaderIconSprite) return;
    // The lower bound keeps rank - 1 a valid index, and the size check covers a template that
    // lists fewer icons: with two names, rank 3 gets none.
    const bool leader = rank >= 1 && rank <= 3 && static_cast<std::size_t>(rank) <= leaderSpriteNames.size();
    // Set in both directions, because a rival pushed from place 3 to 4 by the player's climb must
    // lose its icon.
    leaderIconSprite->gameObject()->SetActive(leader);
    if (leader) leaderIconSprite->SetSpriteName(leaderSpriteNames[static_cast<std::size_t>(rank - 1)]);
}

}  // namespace VantrelModules::PuzzleCloud
