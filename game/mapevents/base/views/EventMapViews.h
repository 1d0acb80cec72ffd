// What the map of every event with levels of its own shows: the overlay over the map (the time
// left, the exit button and the back key, the lives whose button offers the out-of-lives view at 0
// lives) and the dots whose look follows the event's progress.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/dots/MapViewButtonUtility.h"
#include "ui/toolkit/views/UIView.h"

namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::MapEvents {

// The template's "Exit" button and the back key (when the view manager has it free for this view's
// layer) raise ExitClicked; "TimeLeft" shows TimeLeftText. The lives button offers the
// out-of-lives view at 0 lives (a MapViewButtonUtility on the same object, taken while the view has
// focus).
class EventMapOverlayView : public OmbrelUI::UIView {
public:
    EventMapOverlayView();

    engine::Ref<OmbrelUI::UILabel> timeLeftLabel;
    engine::Event<>& ExitClicked() { return exitClicked; }
    void ExitButtonClicked() { exitClicked.Invoke(); }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewDidDisappear() override;

protected:
    void Update() override;
    // The event's time left as the label shows it; none leaves the label as it is.
    virtual std::optional<std::string> TimeLeftText() = 0;

private:
    PuzzleGame::MapStreaming::MapViewButtonUtility* Buttons();
    engine::Event<> exitClicked;
};

// A dot of an event's map: its LevelId (set by the map's streamer) is the event level's index;
// completed up to the progress, playable just after it.
class EventMapDot : public PuzzleGame::MapStreaming::MapDot {
public:
    bool IsUnlocked() const override { return FarthestCompletedLevel() + 1 >= LevelId(); }
    bool IsCompleted() const override { return FarthestCompletedLevel() >= LevelId(); }
    void UpdateUI(bool) override {}
    using MapDot::UpdateUI;

protected:
    // The event's progress; -1 with nothing completed or no event.
    virtual int FarthestCompletedLevel() const = 0;
    // Makes the dot's own button send `method` to the dot: the templates leave its receiver unset.
    void BindOwnButton(const char* method);
};

}  // namespace VantrelModules::MapEvents
