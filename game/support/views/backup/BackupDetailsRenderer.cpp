/*
 * Fills the five labels of one backup panel from a summary, finding them by child name and then
 * writing captions and values.
 */
#include "game/support/views/backup/BackupDetailsRenderer.h"

#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/SupportRecords.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::UserSupport {

using Localization::L;

namespace parts = widgets::template_parts;

void BackupDetailsRenderer::Render(const std::string& titleText, const BackupSummary* summary) {
    if (!summary) return;
    // The names must match the children in the panel's template, and the labels have to be found
    // before any text is set.
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    parts::FillIn(levelsTitle, parts::ChildComponent<OmbrelUI::UILabel>(*this, "LevelsTitle"));
    parts::FillIn(levelsValue, parts::ChildComponent<OmbrelUI::UILabel>(*this, "LevelsValue"));
    parts::FillIn(coinsTitle, parts::ChildComponent<OmbrelUI::UILabel>(*this, "CoinsTitle"));
    parts::FillIn(coinsValue, parts::ChildComponent<OmbrelUI::UILabel>(*this, "CoinsValue"));
    // The title is shown as given, while the two captions are translated here. Numbers come from
    // std::to_string, so 1500 coins read "1500", without a thousands separator.
    parts::SetText(title, titleText);
    parts::SetText(levelsTitle, L::Get("Progress"));
    parts::SetText(levelsValue, std::to_string(summary->MaxReachedLevel));
    parts::SetText(coinsTitle, L::Get("Coins"));
    parts::SetText(coinsValue, std::to_string(summary->Coins));
}

}  // namespace VantrelModules::UserSupport
