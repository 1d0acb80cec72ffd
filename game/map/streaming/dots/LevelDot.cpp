/*
 * Shows a main-map level on its dot and keeps the pulse in step with the reengagement reward.
 * Setters record child paths, Awake resolves them and subscribes to the reward's activation, and
 * OnDestroy gives that subscription up. UpdateUI works in stages, each needing more than the last:
 * pulse, label, then the looks and stars that need a valid level and a running game.
 */
#include "game/map/streaming/dots/LevelDot.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/map/streaming/dots/MapDotStars.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
const VantrelLogging::NamedLogCategory kLog{"MapStreaming"};

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (engine::GameObject* go = object.Get()) go->SetActive(active);
}
}  // namespace

LevelDot::LevelDot() {
    OnMessage<OmbrelUI::UIEvent>("LevelDotClicked", [this](const OmbrelUI::UIEvent& event) { LevelDotClicked(event); });
}

void LevelDot::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The member pointer is captured by value because the setter runs later, when DescribeFields
    // has returned; the registry reference is used only during this call. One helper serves every
    // text path, and the one below does the same for lists.
    auto path = [&registry, className](std::string name, std::string Paths::*member) {
        registry.RegisterSetter<LevelDot, std::string>(className, std::move(name), [member](LevelDot& dot, const std::string& v) {
            dot.paths.*member = v;
            dot.paths.given = true;
        });
    };
    auto list = [&registry, className](std::string name, std::vector<std::string> Paths::*member) {
        registry.RegisterSetter<LevelDot, engine::AssetValue>(className, std::move(name), [member](LevelDot& dot, const engine::AssetValue& v) {
            dot.paths.*member = ChildPaths::ReadList(v);
            dot.paths.given = true;
        });
    };
    path("nameLabel", &Paths::nameLabel);
    path("stars", &Paths::stars);
    path("objectiveIcon", &Paths::objectiveIcon);
    path("enabledRoot", &Paths::enabledRoot);
    path("disabledRoot", &Paths::disabledRoot);
    list("hardObjects", &Paths::hardObjects);
    list("normalObjects", &Paths::normalObjects);
    registry.RegisterField(className, "disabledIconColor", &LevelDot::disabledIconColor);
    registry.RegisterField(className, "dotIndex", &LevelDot::dotIndex);
}

void LevelDot::Awake() {
    // Without a path from the template, references set some other way survive; with at least one,
    // every part is resolved anew and those left unnamed become null.
    if (paths.given) {
        // Find answers an empty path with the dot's own object, so roots and list entries need
        // this check, or UpdateUI could hide the dot itself.
        auto find = [this](const std::string& p) { return p.empty() ? nullptr : ChildPaths::Find(*this, p); };
        nameLabel = paths.nameLabel.empty() ? nullptr : ChildPaths::FindComponent<OmbrelUI::UILabel>(*this, paths.nameLabel);
        stars = paths.stars.empty() ? nullptr : ChildPaths::FindComponent<MapDotStars>(*this, paths.stars);
        objectiveIcon = paths.objectiveIcon.empty() ? nullptr : ChildPaths::FindComponent<OmbrelUI::UISprite>(*this, paths.objectiveIcon);
        enabledRoot = find(paths.enabledRoot);
        disabledRoot = find(paths.disabledRoot);
        hardObjects.clear();
        // An entry that is not found stays in the list as null, so the others keep their
        // positions; SetAllActive skips it.
        for (const auto& p : paths.hardObjects) hardObjects.emplace_back(find(p));
        normalObjects.clear();
        for (const auto& p : paths.normalObjects) normalObjects.emplace_back(find(p));
    }
    // Fetched once, so a manager that the services receive after Awake is not picked up by this
    // dot.
    ReengagementRewardManager = MapDotServices::Current().reengagement;
    // The handler asks for LevelId when it fires, so a dot given another level checks the reward
    // for its present one.
    if (ReengagementRewardManager)
        reengagementActivated = ReengagementRewardManager->OnReengagementActivated().Subscribe([this] { TryToActivateReengagementEffect(LevelId()); });
    // Only the first object of each list supplies a pulsator; further objects never pulse through
    // this class.
    if (!normalObjects.empty() && normalObjects[0])
        objectiveNormalColorPulsator = normalObjects[0]->GetComponent<OmbrelUI::ColorPulsator>();
    if (!hardObjects.empty() && hardObjects[0]) objectiveHardColorPulsator = hardObjects[0]->GetComponent<OmbrelUI::ColorPulsator>();
}

// The handler holds a plain pointer to this dot, so the subscription must not outlive it.
void LevelDot::OnDestroy() { reengagementActivated = {}; }

void LevelDot::TryToActivateReengagementEffect(int levelId) {
    // Without a manager the pulsators keep whatever state the template gave them.
    if (!ReengagementRewardManager) return;
    const bool active = ReengagementRewardManager->IsActiveOnLevel(levelId);
    if (auto* pulsator = objectiveNormalColorPulsator.Get()) pulsator->SetEnabled(active);
    if (auto* pulsator = objectiveHardColorPulsator.Get()) pulsator->SetEnabled(active);
}

void LevelDot::UpdateUI(bool gameIsRunning) {
    // Runs before the checks below, so the pulse also follows the level when the level is invalid
    // or the game is not running.
    TryToActivateReengagementEffect(LevelId());
    const levels::LevelProxy level = Level();
    // An invalid level changes only the label; looks, lock and stars keep their previous state.
    if (!level.IsValid()) {
        if (auto* label = nameLabel.Get()) label->SetText(std::string(kInvalidLevelText));
        return;
    }
    if (auto* label = nameLabel.Get()) label->SetText(level.DisplayName());
    if (!gameIsRunning) return;
    const bool hard = level.GetLevelDifficulty() == levels::LevelDifficulty::Hard;
    SetAllActive(normalObjects, !hard);
    SetAllActive(hardObjects, hard);
    const bool unlocked = level.IsUnlocked();
    if (auto* root = enabledRoot.Get()) root->SetActive(unlocked);
    // An unlocked level hides the disabled root only when there is an enabled root to take its
    // place. Without one, the disabled root stays visible for locked and unlocked levels alike.
    if (auto* root = disabledRoot.Get()) root->SetActive(!(enabledRoot && unlocked));
    MapDotStars* row = stars.Get();
    if (!row) {
        VantrelLogging::Log::Error(kLog, [&] { return "Level dot " + gameObject()->name() + " has no star row"; });
        return;
    }
    const auto& progression = MapDotServices::Current().mainProgression;
    // Without the progression service the row shows the level's normal stars and 0 hard ones.
    row->SetStars(level.Stars(), progression ? progression->GetHardStars(level) : 0);
}

void LevelDot::LevelDotClicked(const OmbrelUI::UIEvent&) {
    // The click is only reported here, and without an analytics service it has no effect in this
    // handler.
    if (const auto& analytics = MapDotServices::Current().analytics) analytics->LogMapPlayClicked(Level(), std::string(kClickSource));
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
