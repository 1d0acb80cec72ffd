// The level rush on the main map: while its views exist, a controller keeps one present on the dot
// of each unclaimed present's level, drops them when a run starts, and answers their taps: the
// contents for a present still ahead, the reward flow for a reached one.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"
#include "game/mapevents/levelrush/presents/LevelRushPresent.h"

namespace VantrelModules::PuzzleGames::LevelRush {

// One view of the main map, as the presents use it.
class IPresentsMapContent {
public:
    virtual ~IPresentsMapContent() = default;
    virtual engine::Transform* ContentRoot() = 0;
    virtual bool TryGetDotPosition(int dotIndex, engine::Vector3& posInMapSpace) = 0;
    virtual Fibers::Coroutine PanToDot(int dotIndex, float speed, engine::AnimationCurve curve) = 0;
};

// What a present that is not reached yet shows: its contents.
// Port: filled by LevelRushPresentInfoViewOnScreen (popups/views/); stand-in: RecordingInfo in
// tests/game/mapevents/levelrush/presents/LevelRushPresentsTests.cpp.
class IPresentInfo {
public:
    virtual ~IPresentInfo() = default;
    virtual void ShowInfo(const Reward& reward, int rewardIndex) = 0;
};

struct PresentsServices {
    std::shared_ptr<ILevelRushActivation> activation;
    std::shared_ptr<ILevelRushProgression> progression;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<ILevelRushViews> views;
    std::shared_ptr<IRewardFlow> rewardFlow;
    std::shared_ptr<IPresentInfo> presentInfo;
};

class MainMapPlugin;

class PresentsController final : public LevelRushPresent::ILabelDataProvider {
public:
    static constexpr std::string_view kPresentTemplate = "LevelRush/LevelRushPresent";
    static constexpr float kDepthInFrontOfDot = -45.0f;

    PresentsController(std::shared_ptr<IPresentsMapContent> mapContent, PresentsServices services, std::weak_ptr<MainMapPlugin> plugin);
    ~PresentsController() override;

    // Destroys the presents and builds one per unclaimed present on an existing level, in order.
    // std::runtime_error "Failed to retrieve level dot position!" when the map has no such dot.
    void RebuildPresents();
    void DestroyPresents();
    // Input is off for the whole fall and back on however it ends.
    Fibers::Coroutine DropPresents();
    void PresentClicked(LevelRushPresent* present);
    static engine::AnimationCurve GetMapPanCurve() { return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

    int GetSecondsLeft() override;
    bool IsRewardOnNextLevelToComplete(int rewardIndex) override;
    std::vector<LevelRushPresent*> Presents() const;

private:
    static Fibers::Coroutine Drop(std::shared_ptr<PresentsController> self);

    std::shared_ptr<IPresentsMapContent> mapContent_;
    PresentsServices services_;
    std::weak_ptr<MainMapPlugin> plugin_;
    std::vector<engine::Ref<LevelRushPresent>> presents_;
    std::vector<engine::Subscription> clicks_;
    Fibers::Fiber rewardFiber_{Fibers::FiberBucket::Update};

    friend class MainMapPlugin;
    std::weak_ptr<PresentsController> self_;
};

// Lifetime: kept by the map facade's plug-in list for the run.
class MainMapPlugin final : public IMainMapPlugin, public std::enable_shared_from_this<MainMapPlugin> {
public:
    // std::invalid_argument naming the first missing service. Listens to the rush's deactivation.
    static std::shared_ptr<MainMapPlugin> Create(PresentsServices services);
    explicit MainMapPlugin(PresentsServices services);

    void ViewsCreated(const levels::MapIdentifier& mapId, SagaCore::MapContentController& mapContent, SagaCore::MapFlow& mapFlow) override;
    void ViewsDestroyed(const levels::MapIdentifier& mapId, SagaCore::MapContentController& mapContent) override;
    // The same over the plug-in's own view of a map.
    void ContentCreated(const levels::MapIdentifier& mapId, std::shared_ptr<IPresentsMapContent> content);
    void ContentDestroyed(const levels::MapIdentifier& mapId);

    Fibers::Coroutine DropPresents() override;
    void RebuildPresents() override;
    void DestroyController();
    PresentsController* Controller() const { return controller_.get(); }

private:
    PresentsServices services_;
    std::shared_ptr<PresentsController> controller_;
    engine::Subscription deactivated_;
};

void RegisterLevelRushPresentComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
