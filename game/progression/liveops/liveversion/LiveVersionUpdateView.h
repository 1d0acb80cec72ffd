// The module's own prompt to update the app: a view whose Update button opens nothing itself but
// tells its opener, through UpdateClicked and the closing result, which choice the player made.
#pragma once

#include <string_view>

#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::LiveVersion {

class ILiveVersionUpdateView {
public:
    virtual ~ILiveVersionUpdateView() = default;
    // True once the player chose Update.
    virtual bool UpdateClicked() const = 0;
};

// The buttons "UpdateButton" and "NotNowButton" send kUpdateMethod and kNotNowMethod.
class LiveVersionUpdateView final : public OmbrelUI::UIView, public ILiveVersionUpdateView {
public:
    static constexpr std::string_view ClassName = "LiveVersion.LiveVersionUpdateView";
    static constexpr const char* kUpdateMethod = "UpdateButtonClicked";
    static constexpr const char* kNotNowMethod = "NotNowButtonClicked";
    LiveVersionUpdateView();

    bool UpdateClicked() const override { return updateClicked; }
    // Closes with 0.
    void UpdateButtonClicked();
    // Closes with 1.
    void NotNowButtonClicked();

    bool updateClicked = false;

protected:
    void Awake() override;
};

void RegisterLiveVersionComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::LiveVersion
