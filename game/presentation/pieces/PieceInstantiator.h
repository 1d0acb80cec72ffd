// PieceInstantiator: a nested object template on a piece (the kitten of a goal piece), the board's
// nested-template port over the toolkit's Instantiator.
#pragma once

#include "game/board/pieces/PiecePresentation.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

#include <string_view>

namespace piecepresentation {

// Its template is named in the field "template", as the plain host's; the host makes the instance
// when it wakes, and the port makes it on first use when there is none yet.
class PieceInstantiator : public OmbrelUI::Instantiator, public board::INestedTemplate {
public:
    static constexpr std::string_view ClassName = "PieceInstantiator";

    // None without a template, or under embedded template sources.
    engine::GameObject* GetInstanceObject() override;
};

}  // namespace piecepresentation
