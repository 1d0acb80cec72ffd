// Labels on the fixed-metric test font: a fixture that makes them and counts their fills.
#pragma once

#include "../FontTestSupport.h"

#include "ui/toolkit/text/labels/UILabel.h"

#include <memory>
#include <string>

namespace toolkit_test {

// Exposes the protected parts a test inspects.
class TestLabel : public OmbrelUI::UILabel {
public:
    using UILabel::ApplyShadow;
    int fills = 0;

protected:
    void OnFill(OmbrelUI::MeshData& meshData) override {
        ++fills;
        UILabel::OnFill(meshData);
    }
};

class LabelTest : public ToolkitTest {
protected:
    LabelTest() : font(std::make_shared<FixedFont>()) {}

    // A label on an element of `size` at the origin, with the test font; built before the frame.
    TestLabel* MakeLabel(const std::string& text, engine::Vector2 size = {200, 20}, engine::GameObject* parent = nullptr) {
        OmbrelUI::UIElement* e = MakeElement("label", size, parent);
        auto* label = e->gameObject()->AddComponent<TestLabel>();
        label->SetDontLocalize(true);
        label->SetFont(font);
        label->SetText(text);
        engine.Step();
        return label;
    }
    static int VertexCount(const OmbrelUI::UIWidget& w) { return w.mesh() ? w.mesh()->vertexCount() : 0; }

    std::shared_ptr<FixedFont> font;
};

}  // namespace toolkit_test
