// The piggy bank on the saga map: the marker standing on the dot of the next free-open level, and
// the camera move that pans there, drops the marker and pans back. The marker's template, its drop
// and the scroll curve are the game's (IPiggyBankMapAnimationProvider).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/map/core/MapFacade.h"
#include "game/store/piggybank/model/PiggyBankManager.h"

namespace VantrelModules::PiggyBank {

class IPiggyBankMapAnimationProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.IPiggyBankMapAnimationProvider";
    virtual ~IPiggyBankMapAnimationProvider() = default;
    virtual engine::AnimationCurve GetMapScrollCurve() = 0;
    // The marker is already placed (and hidden) on its dot.
    virtual Fibers::Coroutine AnimateMapPiggyDrop(engine::GameObject* objectToDrop) = 0;
    // The marker's template name; instantiated once per map view.
    virtual std::string GetLevelDotIndicatorPrefab() = 0;
};

// The main map's levels as dots (dots count the gates too).
class IPiggyBankMapLevels {
public:
    virtual ~IPiggyBankMapLevels() = default;
    virtual int DotIndexOfLevel(int levelHumanNumber) = 0;
    // The dot index of the last available level.
    virtual int MaxAvailableLevel() = 0;
    virtual int FarthestUnlockedLevelIndex() = 0;
};

// One view of the main map, as the plug-in moves it.
class IPiggyBankMapContent {
public:
    virtual ~IPiggyBankMapContent() = default;
    virtual engine::Transform* ContentRoot() = 0;
    virtual bool TryGetDotPosition(int dotIndex, engine::Vector3& posInMapSpace) = 0;
    virtual Fibers::Coroutine PanToDot(int dotIndex, float speed, engine::AnimationCurve curve) = 0;
};

// The main map's levels over the main progression and its level database.
class MainProgressionMapLevels final : public IPiggyBankMapLevels {
public:
    explicit MainProgressionMapLevels(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> progression);
    int DotIndexOfLevel(int levelHumanNumber) override;
    int MaxAvailableLevel() override;
    int FarthestUnlockedLevelIndex() override;

private:
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> progression_;
};

// Lifetime: kept by the map facade's plug-in list for the run; the marker dies with the map view.
class PiggyBankMapPlugin final : public SagaCore::IMapPlugin, public IPiggyBankMapMoves {
public:
    static constexpr float kMarkerDepthOffset = -25.0f;
    // std::invalid_argument without one of them. The manager is held weakly: it holds this.
    PiggyBankMapPlugin(const std::shared_ptr<PiggyBankManager>& manager, std::shared_ptr<IPiggyBankMapLevels> levels,
                       std::shared_ptr<IPiggyBankMapAnimationProvider> animations);

    void ViewsCreated(const levels::MapIdentifier& mapId, SagaCore::MapContentController& mapContent, SagaCore::MapFlow& mapFlow) override;
    void ViewsDestroyed(const levels::MapIdentifier& mapId, SagaCore::MapContentController& mapContent) override;
    // The same over the plug-in's own view of a map; tests and the two calls above use these.
    void ContentCreated(const levels::MapIdentifier& mapId, std::shared_ptr<IPiggyBankMapContent> content);
    void ContentDestroyed(const levels::MapIdentifier& mapId);

    // Input is off for the whole routine and back on however it ends.
    Fibers::Coroutine PanCameraAndDropLevelDotIndicator(int levelHumanNumber) override;
    // Places the marker 25 units in front of the level's dot; none when the level lies beyond the
    // map's available levels or no map is shown. std::runtime_error when the map gives no position.
    engine::GameObject* SpawnLevelDotIndicator(int levelHumanNumber);
    engine::GameObject* Marker() const { return levelDotIndicator.Get(); }

private:
    static Fibers::Coroutine PanAndDrop(PiggyBankMapPlugin* self, std::weak_ptr<int> alive, int levelHumanNumber);

    std::weak_ptr<PiggyBankManager> manager;
    std::shared_ptr<IPiggyBankMapLevels> levels;
    std::shared_ptr<IPiggyBankMapAnimationProvider> animations;
    engine::Ref<engine::GameObject> levelDotIndicator;
    std::shared_ptr<IPiggyBankMapContent> mapContent;
    std::shared_ptr<int> lifeline = std::make_shared<int>(0);
};

}  // namespace VantrelModules::PiggyBank
