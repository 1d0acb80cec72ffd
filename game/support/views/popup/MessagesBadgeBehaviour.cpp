#include "game/support/views/popup/MessagesBadgeBehaviour.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/views/popup/PopupViewController.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <string>

namespace VantrelModules::UserSupport {

namespace parts = widgets::template_parts;
using Foundation::ManagerRepository;

MessagesBadgeBehaviour::MessagesBadgeBehaviour()
    : conversations(std::make_shared<NullConversations>()), unreadMessages(std::make_shared<NullUnreadMessages>()) {}

MessagesBadgeBehaviour::~MessagesBadgeBehaviour() = default;

void MessagesBadgeBehaviour::Start() {
    parts::FillIn(badge, parts::ChildComponent<OmbrelUI::UISprite>(*this, BadgePath));
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, LabelPath));
    // The game registers the two objects themselves, not the module's system.
    auto registeredConversations = ManagerRepository::TryGet<IConversations>();
    auto registeredUnread = ManagerRepository::TryGet<IUnreadMessages>();
    if (registeredConversations && registeredUnread) {
        Initialize(std::move(registeredConversations), std::move(registeredUnread));
        return;
    }
    Initialize(conversations, unreadMessages);
}

void MessagesBadgeBehaviour::Initialize(std::shared_ptr<IConversations> conversationsSource, std::shared_ptr<IUnreadMessages> unreadSource) {
    sources.Clear();
    conversations = conversationsSource ? std::move(conversationsSource) : std::make_shared<NullConversations>();
    unreadMessages = unreadSource ? std::move(unreadSource) : std::make_shared<NullUnreadMessages>();
    if (badge) badge->gameObject()->SetActive(false);
    engine::Ref<MessagesBadgeBehaviour> self(this);
    sources += unreadMessages->NewMessagesAvailable().Subscribe([self](const MessageList& messages) {
        if (self) self->ShowCount(static_cast<std::int32_t>(messages.size()));
    });
    sources += conversations->Loaded().Subscribe([self] {
        if (self) self->ShowCount(static_cast<std::int32_t>(self->conversations->GetUnreadConversationMessages().size()));
    });
    ShowCount(unreadMessages->GetNumberOfUnreadMessagesAvailableOnServer());
}

void MessagesBadgeBehaviour::OnDestroy() { sources.Clear(); }

bool MessagesBadgeBehaviour::IsBadgeShown() const { return badge && badge->gameObject()->activeSelf(); }

void MessagesBadgeBehaviour::ShowCount(std::int32_t count) {
    if (!badge) return;
    const bool answerUnread =
        count >= 1 && HasMessageWithDifferentContextQuery(unreadMessages).HasMessageWithDifferentContext(std::string(kEngagementRewardContext));
    if (answerUnread && label) label->SetText(std::to_string(count));
    badge->gameObject()->SetActive(answerUnread);
}

}  // namespace VantrelModules::UserSupport
