/*
 * Shows a row of pages one at a time and moves between them on button messages. Awake collects the
 * pages and buttons and wires the messages, Start shows the page at currentPageIndex, and later
 * changes go through ShowPage. That index ties the view together: it picks the active page, the
 * entrance run by the one fiber and which buttons are visible.
 */
#include "game/boot/views/InfoView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/menus/InfoViewPage.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace Fablewick {

namespace parts = widgets::template_parts;

InfoView::InfoView() {
    // These names must match the ones bound in FillInParts, or a click reaches no handler.
    OnMessage<OmbrelUI::UIEvent>("PreviousClicked", [this](const OmbrelUI::UIEvent&) { PreviousClicked(); });
    OnMessage<OmbrelUI::UIEvent>("NextClicked", [this](const OmbrelUI::UIEvent&) { NextClicked(); });
    OnMessage<OmbrelUI::UIEvent>("CloseClicked", [this](const OmbrelUI::UIEvent&) { CloseClicked(); });
}

InfoView::~InfoView() { fiber.Terminate(); }

void InfoView::Awake() {
    UIView::Awake();
    FillInParts();
}

void InfoView::FillInParts() {
    // Only an empty list is filled, so pages set beforehand keep their order; otherwise the order
    // of the children is the page order, and children without a page component are skipped.
    if (pages.empty())
        if (engine::GameObject* holder = parts::Child(*this, "Pages"))
            for (engine::Transform* child : holder->transform()->children())
                if (auto* page = child->gameObject()->GetComponent<menus::InfoViewPage>()) pages.emplace_back(page);
    parts::FillIn(previousPageButton, parts::ChildComponent<OmbrelUI::UIButton>(*this, "PreviousPageButton"));
    parts::FillIn(nextPageButton, parts::ChildComponent<OmbrelUI::UIButton>(*this, "NextPageButton"));
    parts::Bind(*this, "PreviousPageButton", gameObject(), "PreviousClicked");
    parts::Bind(*this, "NextPageButton", gameObject(), "NextClicked");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
}

menus::InfoViewPage* InfoView::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
    return pages[static_cast<std::size_t>(index)].Get();
}

void InfoView::Start() {
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        if (menus::InfoViewPage* page = Page(i)) page->gameObject()->SetActive(i == currentPageIndex);
    RefreshButtons();
    if (menus::InfoViewPage* page = Page(currentPageIndex)) fiber.Start(page->StartAnimation());
}

// With three pages, index 0 shows only next, 1 shows both and 2 only previous; a single page shows
// neither.
void InfoView::RefreshButtons() {
    const int count = static_cast<int>(pages.size());
    if (OmbrelUI::UIButton* previous = previousPageButton.Get()) previous->gameObject()->SetActive(currentPageIndex >= 1 && count > 1);
    if (OmbrelUI::UIButton* next = nextPageButton.Get()) next->gameObject()->SetActive(currentPageIndex < count - 1 && count > 1);
}

void InfoView::ShowPage(int index) {
    // The old entrance stops before its page is hidden, and the old page is hidden before the
    // index moves, since Page(currentPageIndex) would then give the new one.
    fiber.Terminate();
    if (menus::InfoViewPage* current = Page(currentPageIndex)) current->gameObject()->SetActive(false);
    currentPageIndex = index;
    if (menus::InfoViewPage* page = Page(currentPageIndex)) {
        page->gameObject()->SetActive(true);
        fiber.Start(page->StartAnimation());
    }
    RefreshButtons();
}

void InfoView::NextClicked() {
    if (currentPageIndex < static_cast<int>(pages.size()) - 1) ShowPage(currentPageIndex + 1);
}

void InfoView::PreviousClicked() {
    if (currentPageIndex > 0) ShowPage(currentPageIndex - 1);
}

void InfoView::CloseClicked() {
    fiber.Terminate();
    Close(0);
}

}  // namespace Fablewick
