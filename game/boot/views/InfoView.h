// The base of the paged information views: one page shown at a time, with previous and next
// buttons and each page's entrance played as it shows.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>
#include <vector>

namespace menus {
class InfoViewPage;
}
namespace OmbrelUI {
class UIButton;
}

namespace Fablewick {

// Its buttons send "PreviousClicked", "NextClicked" and "CloseClicked"; close ends with result 0.
class InfoView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "InfoView";

    InfoView();
    ~InfoView() override;

    std::vector<engine::Ref<menus::InfoViewPage>> pages;
    engine::Ref<OmbrelUI::UIButton> previousPageButton;
    engine::Ref<OmbrelUI::UIButton> nextPageButton;
    int currentPageIndex = 0;

    void PreviousClicked();
    void NextClicked();
    void CloseClicked();
    bool IsAnimating() const { return !fiber.IsTerminated(); }

protected:
    // Parts left unset: the pages on the children of "Pages", "PreviousPageButton" and
    // "NextPageButton" (each sending to the view unless wired already), "CloseButton".
    virtual void FillInParts();
    void Awake() override;
    void Start() override;

private:
    void ShowPage(int index);
    void RefreshButtons();
    menus::InfoViewPage* Page(int index) const;

    // Runs the shown page's entrance; the view outlives it (terminated before every page change,
    // at close and with the view).
    Fibers::Fiber fiber;
};

}  // namespace Fablewick
