// UIInstantiator: the nested-template host of the toolkit, whose instance stretches to its element.
#pragma once

#include "ui/toolkit/elements/templates/InstantiatorBase.h"

#include <string_view>

namespace OmbrelUI {

class UIElement;

// Needs a UIElement (added when missing). After the host's creation steps the instance is made
// active unless `shouldStartDisabled`; an instance with an element follows the host's size with
// fixed margins and is given the host's size at once, or, while the host has no size, gives the
// host its own.
class UIInstantiator : public Instantiator {
public:
    static constexpr std::string_view ClassName = "UIInstantiator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    UIElement* Element() const;
    engine::Vector2 Size() const;
    void SetSize(engine::Vector2 size);
    void CreateInstance() override;

    bool shouldStartDisabled = false;

protected:
    void Awake() override;
};

}  // namespace OmbrelUI
