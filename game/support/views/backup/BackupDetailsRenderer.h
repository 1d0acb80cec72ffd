// One side of the backup dialogue: a title, the progress and the coins of one set of settings.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::UserSupport {

struct BackupSummary;

class BackupDetailsRenderer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BackupDetailsRenderer";
    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<OmbrelUI::UILabel> levelsTitle;
    engine::Ref<OmbrelUI::UILabel> levelsValue;
    engine::Ref<OmbrelUI::UILabel> coinsTitle;
    engine::Ref<OmbrelUI::UILabel> coinsValue;
    // Without a summary nothing changes.
    void Render(const std::string& titleText, const BackupSummary* summary);
};

}  // namespace VantrelModules::UserSupport
