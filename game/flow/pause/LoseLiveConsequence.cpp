/*
 * Adds a lost life to what the player is shown on quitting a level. At start-up the builder
 * registers one plugin with the quit-consequences controller; the plugin then decides from the
 * lives manager and the current session whether it applies. When asked for a panel, it picks the
 * ordinary or the tournament life, has the asset model instantiate the template, and fills in the
 * amounts and the heart icon. Nothing here takes a life away: the inventory is only read.
 */
#include "game/flow/pause/LoseLiveConsequence.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/MapLevelDatabase.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Instantiates the template and returns the first component that implements the display interface.
// The interface is found by dynamic_cast, so the template may carry other components beside it.
std::shared_ptr<ILoseLiveConsequenceDisplay> LoseLiveConsequenceAssetModel::CreateLoseLiveConsequenceDisplay() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(DisplayTemplate);
    if (!instance) return nullptr;
    // Shares the component's ownership, so the display stays valid to call while it is held.
    for (const std::shared_ptr<engine::Component>& component : instance->components())
        if (auto* display = dynamic_cast<ILoseLiveConsequenceDisplay*>(component.get()))
            return std::shared_ptr<ILoseLiveConsequenceDisplay>(component, display);
    // Without a display there is nothing to hand back to the caller, so the instance is removed
    // here rather than left in the scene with no one to close it.
    engine.DestroyImmediate(instance);
    return nullptr;
}

void LoseLiveConsequenceDisplay::Describe(engine::ComponentRegistry& registry) { registry.Describe<LoseLiveConsequenceDisplay>(); }

// Completes whatever the template left unset, so references assigned beforehand win over the
// lookup by name. A heart list with even one entry counts as assigned and is not extended.
void LoseLiveConsequenceDisplay::Awake() {
    if (heartIcons.empty()) {
        // rfind with position 0 is a prefix test: "Heart" and "Heart2" match, "BigHeart" does not.
        for (OmbrelUI::UISprite* sprite : GetComponentsInChildren<OmbrelUI::UISprite>(true))
            if (sprite->gameObject()->name().rfind("Heart", 0) == 0) heartIcons.emplace_back(sprite);
    }
    // Gives null both when the child is absent and when it has no label; Initialize then skips
    // that text instead of failing.
    const auto label = [this](std::string_view path) -> OmbrelUI::UILabel* {
        engine::Transform* found = transform()->Find(path);
        return found ? found->gameObject()->GetComponent<OmbrelUI::UILabel>() : nullptr;
    };
    if (!livesBeforeLabel) livesBeforeLabel = label("LivesBefore");
    if (!livesAfterLabel) livesAfterLabel = label("LivesAfter");
}

OmbrelUI::UIElement* LoseLiveConsequenceDisplay::UIElement() { return gameObject()->GetComponent<OmbrelUI::UIElement>(); }

void LoseLiveConsequenceDisplay::Initialize(const std::string& fromLives, const std::string& toLives) {
    if (livesBeforeLabel) livesBeforeLabel->SetText(fromLives);
    if (livesAfterLabel) livesAfterLabel->SetText(toLives);
}

// Without metadata the hearts keep the sprite they had. An empty reference in the list is passed
// over, so the remaining hearts are still changed. The metadata pointer is used only during the
// call and is not stored.
void LoseLiveConsequenceDisplay::ChangeHeartIcons(const economy::InventoryItemMetaData* metadata) {
    if (!metadata) return;
    for (const engine::Ref<OmbrelUI::UISprite>& heart : heartIcons)
        if (heart) heart->SetSpriteName(metadata->iconSpriteName);
}

LoseLiveConsequencePlugin::LoseLiveConsequencePlugin(std::shared_ptr<ILoseLiveConsequenceAssetModel> assetModel,
                                                     std::shared_ptr<ILivesManager> livesManager,
                                                     std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                                     std::shared_ptr<ILevelSessionGetter> levelSessionGetter)
    : assetModel_(std::move(assetModel)),
      livesManager_(std::move(livesManager)),
      inventoryManager_(std::move(inventoryManager)),
      levelSessionGetter_(std::move(levelSessionGetter)) {
    // The methods below use all four services without testing them again, so a missing one has to
    // be refused here.
    if (!assetModel_ || !livesManager_ || !inventoryManager_ || !levelSessionGetter_)
        throw std::invalid_argument("LoseLiveConsequencePlugin needs the asset model, the lives, the inventory and the session getter");
}

std::shared_ptr<board::LevelSession> LoseLiveConsequencePlugin::LevelSession() const { return levelSessionGetter_->GetCurrentLevelSession(); }

// Unlimited lives are tested first, as then the answer is no whatever the session is.
bool LoseLiveConsequencePlugin::WillShowConsequence() {
    if (livesManager_->HasUnlimitedLives()) return false;
    const std::shared_ptr<board::LevelSession> session = LevelSession();
    // Without a level there is nothing to lose a life on.
    return session && !session->IsDailyQuestLevel();
}

bool LoseLiveConsequencePlugin::IsTournamentLevel(const board::LevelSession& session) {
    // A pointer cast gives null for a level of another kind instead of throwing, and such a level
    // counts as a normal one.
    const auto* level = dynamic_cast<const board::DatabaseLevelProxy*>(&session.Level());
    return level && IsTournamentLevel(level->Proxy());
}

// Either test is enough. A collection that is absent or is not a level database fails the cast and
// leaves the decision to the root database, so a level held in a nested collection under a
// tournament root still counts as a tournament level.
bool LoseLiveConsequencePlugin::IsTournamentLevel(const levels::LevelProxy& level) {
    constexpr std::string_view kTournament = "TournamentLevelDatabase";
    const auto collection = std::dynamic_pointer_cast<levels::LevelDatabase>(level.LevelCollection());
    if (collection && levels::IsLevelDatabaseOfClass(*collection, kTournament)) return true;
    const std::shared_ptr<levels::LevelDatabase> root = level.GetRootLevelDatabase();
    return root && levels::IsLevelDatabaseOfClass(*root, kTournament);
}

std::shared_ptr<PlayLevel::IQuitConsequencesDisplay> LoseLiveConsequencePlugin::CreateConsequencesDisplay() {
    const std::shared_ptr<board::LevelSession> session = LevelSession();
    // Without a session the ordinary life is used. The same item then supplies both the amount and
    // the icon, which keeps the number and the hearts on the panel in agreement.
    const economy::InventoryItem& item = session && IsTournamentLevel(*session) ? economy::kTournamentLife : economy::kLife;
    std::shared_ptr<ILoseLiveConsequenceDisplay> display = assetModel_->CreateLoseLiveConsequenceDisplay();
    if (!display) return nullptr;
    const int lives = inventoryManager_->GetAmount(item);
    // The second text is a forecast worked out here, not a change to the inventory: with 3 lives
    // the panel reads "3" and "2".
    display->Initialize(std::to_string(lives), std::to_string(lives - 1));
    // The metadata is held by a temporary that lasts until the end of this statement, which is
    // long enough because the display does not keep the pointer.
    display->ChangeHeartIcons(inventoryManager_->GetMetaData(item).get());
    return display;
}

LoseLiveConsequenceSystemBuilder::LoseLiveConsequenceSystemBuilder(std::shared_ptr<ILivesManager> livesManager,
                                                                   std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                                                   std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
                                                                   std::shared_ptr<ILevelSessionGetter> levelSessionGetter)
    : livesManager_(std::move(livesManager)),
      inventoryManager_(std::move(inventoryManager)),
      quitConsequencesController_(std::move(quitConsequencesController)),
      levelSessionGetter_(std::move(levelSessionGetter)) {}

// Only the controller is tested here, since the plugin never sees it; the other three services are
// tested by the plugin's constructor, which throws before anything is registered. The returned
// system holds no state, and the effect of building lies in the registration.
std::shared_ptr<VantrelModules::Foundation::ISystem> LoseLiveConsequenceSystemBuilder::Build() {
    if (!quitConsequencesController_) throw std::invalid_argument("LoseLiveConsequenceSystemBuilder needs the quit consequences");
    auto assetModel = std::make_shared<LoseLiveConsequenceAssetModel>();
    quitConsequencesController_->RegisterPlugin(
        std::make_shared<LoseLiveConsequencePlugin>(std::move(assetModel), livesManager_, inventoryManager_, levelSessionGetter_));
    return std::make_shared<LoseLiveConsequenceSystem>();
}

void LoseLiveConsequenceSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<LoseLiveConsequencePlugin>().Implements<PlayLevel::IQuitConsequencesPlugin>();
    registry.Class<LoseLiveConsequenceSystem>().Implements<VantrelModules::Foundation::ISystem>();
    // The constructor's parameter types are repeated here in order, so a change to that signature
    // has to be made in both places.
    VantrelModules::Foundation::RegisterSystemBuilder<LoseLiveConsequenceSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ILivesManager>, std::shared_ptr<economy::IInventoryManager>,
                     std::shared_ptr<PlayLevel::IQuitConsequencesController>, std::shared_ptr<ILevelSessionGetter>>();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
