/*
 * Turns a list of found links into a popup: the controller wraps the first few as models, the view
 * shows them, and a click hands the raw link to the URL service. Shortening affects only the
 * displayed name, not what is opened.
 */
#include "game/support/views/inbox/LinkList.h"

#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/UrlExtraction.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/SupportScreenViews.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>

namespace VantrelModules::UserSupport {

namespace parts = widgets::template_parts;

namespace {

// A text shorter than the prefix compares unequal, as substr stops at the text's end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The part must not be empty, or the loop would not end. The search resumes where it erased, so
// "aabb" without "ab" gives "ab": the match formed across the gap begins earlier and stays.
std::string RemoveAll(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

std::string GetUrlWithoutProtocol(const std::string& raw) {
    std::string name = raw;
    if (StartsWith(raw, "http://")) name = RemoveAll(raw, "http://");
    if (StartsWith(raw, "https://")) name = RemoveAll(raw, "https://");
    if (StartsWith(name, "www.")) name = RemoveAll(name, "www.");
    return name;
}

UrlButton::UrlButton() { OnMessage("Confirm", [this] { clicked(); }); }

void UrlButton::Set(const std::string& url) {
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
    parts::SetText(label, url);
    // The button on the entry itself sends to the entry.
    if (auto* button = GetComponent<OmbrelUI::UIButton>(); button && !button->receiver) {
        // A receiver set beforehand is kept; the default method name is the message the
        // constructor listens for.
        button->receiver = gameObject();
        if (button->methodName.empty()) button->methodName = "Confirm";
    }
}

UrlsViewController::UrlsViewController(std::vector<std::string> urls, std::shared_ptr<IConversationsViewMediator> viewMediator,
                                       std::shared_ptr<IUrlService> urlService)
    : urls(std::move(urls)), viewMediator(std::move(viewMediator)), urlService(std::move(urlService)) {}

void UrlsViewController::ShowView() {
    IUrlsView& view = viewMediator->ShowUrlsView();
    std::vector<UrlModel> models;
    // Five links give the first three, in their order.
    const std::size_t kept = std::min(urls.size(), MAX_URLS);
    for (std::size_t i = 0; i < kept; ++i) models.emplace_back(urls[i]);
    view.ShowUrls(models);
    // The service is the module's; the popup's event goes with the popup.
    urlClicks = view.OnUrlClicked().Subscribe([service = urlService](const UrlModel& model) { service->Open(model.RawUrl); });
    urlClicks.Detach();
    isShowing = true;
}

}  // namespace VantrelModules::UserSupport
