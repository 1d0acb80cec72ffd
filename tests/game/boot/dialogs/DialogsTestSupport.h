// The game's shipped message box and progress notice, made by the view manager from the shipped
// view table, for the tests of the dialog controllers and the dialog provider.
#pragma once

#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "game/screens/menus/Dialogs.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <any>
#include <optional>
#include <string>

namespace dialogs_test {

class ShippedDialogsTest : public toolkit_test::ViewsTest {
protected:
    ShippedDialogsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // Read the shipped settings afresh rather than a table another test left behind.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        viewManager = std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](OmbrelUI::IUIViewManager*) {});
    }

    static engine::GameObject* Part(const OmbrelUI::IUIView& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static std::string TextAt(const OmbrelUI::IUIView& view, const std::string& path) {
        engine::GameObject* part = Part(view, path);
        auto* label = part ? part->GetComponent<OmbrelUI::UILabel>() : nullptr;
        return label ? label->Text() : "<no label at " + path + ">";
    }
    static std::optional<int> IntOf(const std::any& result) {
        if (const int* value = std::any_cast<int>(&result)) return *value;
        return std::nullopt;
    }

    // The toolkit's one manager, shared without owning it.
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    widgets_test::ScopedWidgetState widgetState{engine};
    menus_test::ScopedMenuState menuState{engine};
};

}  // namespace dialogs_test
