// What the survey flow needs from services not on this branch, and the face of its three views.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "services/liveops/survey/SurveyMetaData.h"

namespace VantrelModules::Survey {

class SurveyManager;
class SurveyLocalizationData;

// Adds items to the player's inventory and saves them with the next settings save.
// Port: filled by game/boot/economy/InventoryAdapters.h (InventoryGrants); stand-in: tests/game/liveops/survey/SurveyFakes.h (RecordingSurveyInventory).
class ISurveyInventory {
public:
    virtual ~ISurveyInventory() = default;
    virtual void Add(const std::string& itemId, int amount, const std::string& analyticsTag) = 0;
};

// Plays the survey's sounds.
// Port: filled by game/boot/economy/EndLevelAudioAdapters.h (SurveySounds, over the sound database); stand-in: tests/game/liveops/survey/SurveyFakes.h (RecordingSurveySounds).
class ISurveySounds {
public:
    virtual ~ISurveySounds() = default;
    // The chest of the reward view as it appears.
    virtual void PlayRewardChestOpen() = 0;
};

// Shows a survey view, waits until it closes and writes its closing result: 1 goes on, 0 stops.
// A view closed from outside without a result writes 0.
// Port: filled by SurveyViewsOnScreen (game/liveops/survey/views/); stand-in: tests/game/liveops/survey/SurveyFakes.h (ScriptedSurveyViews).
class ISurveyViews {
public:
    virtual ~ISurveyViews() = default;
    virtual Fibers::Coroutine ShowIntro(std::string questionText, std::vector<SurveyButtonData> answerButtons, SurveyManager& surveyManager,
                                        Fibers::EnumeratorResult<int> closingResult) = 0;
    virtual Fibers::Coroutine ShowQuestionnaire(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                                                std::shared_ptr<SurveyLocalizationData> localizations,
                                                Fibers::EnumeratorResult<int> closingResult) = 0;
    // `claim` grants the reward; calling it more than once grants once.
    virtual Fibers::Coroutine ShowReward(std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) = 0;
};

}  // namespace VantrelModules::Survey
