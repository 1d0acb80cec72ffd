// The developer view: quick inventory grants, the gimme view and the gate timer, for testers of a
// developer build. Nothing in this build opens it. Every inventory change is tagged "cheat".
#pragma once

#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string_view>

namespace levels {
class LevelDatabaseCollection;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class IMapStreamerCollection;
}

namespace devtools {

class ILivesRegeneration;

inline constexpr const char* kCheatAnalyticsTag = "cheat";

// Its buttons ("CloseButton", "UseOneLifeButton", ...) send the handler names below. The services come from the manager repository; a
// handler whose service is not registered does nothing.
class DeveloperView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "DeveloperView";
    static constexpr int kCoinsGranted = 100;
    static constexpr int kBonusDropsGranted = 15;
    static constexpr int kBoostersGranted = 5;

    DeveloperView();

    std::shared_ptr<ILivesRegeneration> LivesManager() const;
    std::shared_ptr<levels::LevelDatabaseCollection> LevelDatabaseCollection() const;
    std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection> MapStreamerCollection() const;

    void ButtonCloseClicked();
    // Consumes one "Life" when there is one, else sets twice the regeneration maximum; then syncs.
    void UseOneLifeClicked();
    void AddCoinsClicked();
    void AddFortunePindleClicked();
    // 5 of every item with booster metadata, in metadata order.
    void AddBoostersClicked();
    void ShowGimme();
    void ResetGateTimer();

protected:
    // Binds the template's buttons that have no receiver of their own.
    void Awake() override;
};

}  // namespace devtools
