// The links of a support answer as a popup of up to three buttons, each showing its link without
// the protocol and opening it as found.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::UserSupport {

class IConversationsViewMediator;
class IUrlService;
class IUrlsView;

// "http://" or "https://" (whichever the link begins with) and then "www." taken out wherever
// they occur; a link beginning with neither keeps its text.
std::string GetUrlWithoutProtocol(const std::string& raw);

class UrlModel {
public:
    explicit UrlModel(std::string rawUrl) : RawUrl(std::move(rawUrl)) {}
    std::string Name() const { return GetUrlWithoutProtocol(RawUrl); }
    std::string RawUrl;
};

// One link's button in the list.
class UrlButton : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "UrlButton";
    UrlButton();
    engine::Ref<OmbrelUI::UILabel> label;
    engine::EventView<> OnClicked() { return clicked; }
    void Set(const std::string& url);

private:
    engine::Event<> clicked;
};

class UrlsViewController final : public IUIViewController, public std::enable_shared_from_this<UrlsViewController> {
public:
    static constexpr std::size_t MAX_URLS = 3;
    UrlsViewController(std::vector<std::string> urls, std::shared_ptr<IConversationsViewMediator> viewMediator,
                       std::shared_ptr<IUrlService> urlService);

    // Never raised: the popup closes itself.
    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override;
    // Set at ShowView and never reset.
    bool IsShowing() const override { return isShowing; }

private:
    std::vector<std::string> urls;
    std::shared_ptr<IConversationsViewMediator> viewMediator;
    std::shared_ptr<IUrlService> urlService;
    bool isShowing = false;
    engine::Event<> viewClosed;
    engine::Subscription urlClicks;
};

}  // namespace VantrelModules::UserSupport
