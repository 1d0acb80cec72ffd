// Slides and ladders' model objects: the providers of the active instance's records, the level
// questions the model asks of the event map, the progression, the rewards and the wheel. Each
// holds only providers: all state lives in the instance record and in "sal", read on every call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelProxy.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersData.h"
#include "runtime/util/random/IRandom.h"

namespace Vantrel {
class IUserSettings;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// A client error: its name and what was wrong. The default writes an error to the log.
using ClientErrorReporter = std::function<void(const std::string& errorName, const std::string& detail)>;
ClientErrorReporter LogClientErrors();

template <class T>
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    // None while no instance runs (or no section is read).
    virtual std::shared_ptr<T> Get() = 0;
};

// The event map's levels as the model asks about them, by level index.
class ISlidesAndLaddersLevelDatabase {
public:
    virtual ~ISlidesAndLaddersLevelDatabase() = default;
    virtual int NumberOfLevels() const = 0;
    // The level the avatar reaches from `current` after a win (true) or a loss (false).
    virtual levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool isLevelCompleted) = 0;
    // The invalid proxy below 0.
    virtual levels::LevelProxy GetLevelProxy(int levelIndex) = 0;
    virtual bool IsTreasureLevel(int index) const = 0;
    virtual bool IsSlideLevel(int index) const = 0;
    virtual bool IsLadderLevel(int index) const = 0;
    virtual bool IsNeitherSlideOrLadderLevel(int index) const = 0;
    // 1 for the map's first chest, 2 for the second...; 0 off the treasure levels.
    virtual int GetChestRank(int index) const = 0;
};

// Draws `count` entries of `pool` independently (repeats possible). An empty pool pays nothing and
// reports a client error naming `settingName`.
std::vector<ItemAmount> DrawFromPool(const std::vector<ItemAmount>& pool, int count, Random::IRandom& random, const std::string& settingName,
                                     const ClientErrorReporter& reportClientError);

// The slide rewards, then the instance's own, summed per item in order of first appearance.
std::vector<ItemAmount> FinalChest(const std::vector<ItemAmount>& collected, const std::vector<ItemAmount>& instanceRewards);

class ISlidesAndLaddersFeatureProgression {
public:
    virtual ~ISlidesAndLaddersFeatureProgression() = default;
    virtual ResultState GetResultState() = 0;
    virtual int CurrentLevelIndex() = 0;
    virtual void SetCurrentLevelIndex(int value) = 0;
    virtual int FarthestUnlockedLevelIndex() = 0;
    // Saves the user settings locally.
    virtual void SetFarthestUnlockedLevelIndex(int value) = 0;
    virtual bool HasShownInitialTutorial() = 0;
    virtual void SetHasShownInitialTutorial(bool value) = 0;
    virtual bool HasShownAdditionalTutorial() = 0;
    virtual void SetHasShownAdditionalTutorial(bool value) = 0;
    virtual std::vector<std::int32_t> CompletedLevels() = 0;
    virtual void SetCompletedLevels(std::vector<std::int32_t> value) = 0;
    virtual bool CompletedFeature() = 0;
    virtual void SetCompletedFeature(bool value) = 0;
    virtual bool CanSpinWheel() = 0;
    virtual void SetCanSpinWheel(bool value) = 0;
    // Saves locally and starts a cloud synchronisation.
    virtual void SetResultState(ResultState state) = 0;
    virtual bool IsReadyToPlayLevel(const levels::LevelProxy& level) = 0;
    virtual bool IsLevelIndexEndChest(int index) = 0;
    virtual int FeatureSpinCount() = 0;
};

class SlidesAndLaddersFeatureProgression final : public ISlidesAndLaddersFeatureProgression {
public:
    // `userSettings` holds "sal" and does the saves; it outlives the progression.
    SlidesAndLaddersFeatureProgression(std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> customData,
                                       std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase, std::shared_ptr<Vantrel::IUserSettings> userSettings);

    ResultState GetResultState() override;
    int CurrentLevelIndex() override;
    void SetCurrentLevelIndex(int value) override;
    int FarthestUnlockedLevelIndex() override;
    void SetFarthestUnlockedLevelIndex(int value) override;
    bool HasShownInitialTutorial() override;
    void SetHasShownInitialTutorial(bool value) override;
    bool HasShownAdditionalTutorial() override;
    void SetHasShownAdditionalTutorial(bool value) override;
    std::vector<std::int32_t> CompletedLevels() override;
    void SetCompletedLevels(std::vector<std::int32_t> value) override;
    bool CompletedFeature() override;
    void SetCompletedFeature(bool value) override;
    bool CanSpinWheel() override;
    void SetCanSpinWheel(bool value) override;
    void SetResultState(ResultState state) override;
    // Only the avatar's own level, only while the wheel is not to be spun, only a puzzle level.
    bool IsReadyToPlayLevel(const levels::LevelProxy& level) override;
    bool IsLevelIndexEndChest(int index) override;
    int FeatureSpinCount() override;

private:
    std::shared_ptr<SlidesAndLaddersInstanceCustomData> Data();
    std::shared_ptr<PersistableState> Flags();

    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> customData_;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
};

class ISlidesAndLaddersRewards {
public:
    virtual ~ISlidesAndLaddersRewards() = default;
    virtual std::vector<ItemAmount> AddedChestRewards() = 0;
    // The slide rewards and the metadata's, summed per item in order of first appearance.
    virtual std::vector<ItemAmount> GetFeatureRewards() = 0;
    virtual bool HasClaimedLevelRewardAtIndex(int index) = 0;
    virtual void ClaimLevelRewardAtIndex(int index) = 0;
    // Drops the entries below 1 from `rewards` itself, then collects the rest.
    virtual void AddChestRewards(std::vector<ItemAmount>& rewards) = 0;
    virtual std::vector<ItemAmount> GetRandomSlidesRewards(int count) = 0;
    virtual bool LevelHasValidChest(int index) = 0;
    virtual int GetChestRank(int index) = 0;
};

class SlidesAndLaddersRewards final : public ISlidesAndLaddersRewards {
public:
    SlidesAndLaddersRewards(std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> customData,
                            std::shared_ptr<IDataProvider<SlidesAndLaddersMetaData>> metaData,
                            std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config,
                            std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase, std::shared_ptr<Random::IRandom> random = nullptr,
                            ClientErrorReporter reportClientError = LogClientErrors());

    std::vector<ItemAmount> AddedChestRewards() override;
    std::vector<ItemAmount> GetFeatureRewards() override;
    bool HasClaimedLevelRewardAtIndex(int index) override;
    void ClaimLevelRewardAtIndex(int index) override;
    void AddChestRewards(std::vector<ItemAmount>& rewards) override;
    std::vector<ItemAmount> GetRandomSlidesRewards(int count) override;
    bool LevelHasValidChest(int index) override;
    int GetChestRank(int index) override;

private:
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> customData_;
    std::shared_ptr<IDataProvider<SlidesAndLaddersMetaData>> metaData_;
    std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config_;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase_;
    std::shared_ptr<Random::IRandom> random_;
    ClientErrorReporter reportClientError_;
};

class SlidesAndLaddersWheelModel {
public:
    // A wheel without a slot that moves the avatar is reported once here and never spins.
    SlidesAndLaddersWheelModel(std::vector<WheelSlot> wheelSlots, std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data,
                               std::shared_ptr<Random::IRandom> random = nullptr, ClientErrorReporter reportClientError = LogClientErrors());

    // Reward slots only on the first spin after a reset ("nws" 0).
    std::optional<WheelSlot> Roll();
    // Every remaining slot alike (a slot listed twice comes up twice as often); none when no slot
    // is left.
    std::optional<WheelSlot> Roll(bool noItemsSlots);
    // Degrees about the z axis to the middle of the slot; the first slot listed when it is not on the wheel.
    float GetAngleForWheelSlot(const WheelSlot& slot) const;
    float CalculateAngle(int index) const;
    // "csw", and never for a wheel without a moving slot.
    bool CanSpinWheel();
    // Makes the wheel available again: "nws" 0, "csw" true.
    void Reset();

    const std::vector<WheelSlot>& WheelSlots() const { return wheelSlots_; }

private:
    std::vector<WheelSlot> wheelSlots_;
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data_;
    std::shared_ptr<Random::IRandom> random_;
    bool hasMovingSlot_ = false;
};

struct SlidesAndLaddersHelperMethods {
    static std::string GetIdForLadder(int humanNumber) { return "Ladder" + std::to_string(humanNumber); }
    static std::string GetIdForSlide(int humanNumber) { return "Slide" + std::to_string(humanNumber); }
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
