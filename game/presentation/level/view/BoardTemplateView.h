// The game view's side of its boards: the tile size from the pieces' templates and the board's top
// line from the level visuals' template.
#pragma once

#include "game/board/setup/IGameBoardView.h"

#include <string>

namespace gameview {

// Main thread only; the templates are read through the current engine.
class BoardTemplateView final : public board::IGameBoardView {
public:
    static constexpr float kTopLineHeight = 16.0f;

    // No template name: boards get no top line.
    explicit BoardTemplateView(std::string topLineTemplate) : topLineTemplate_(std::move(topLineTemplate)) {}

    // The template's own element's width, else the first element below its root; 0 without one.
    float PieceTemplateWidth(const board::PieceInfo& info) const override;
    void AddTopLine(engine::Transform& root, float boardWidth, float trimmedTop) override;

private:
    std::string topLineTemplate_;
};

}  // namespace gameview
