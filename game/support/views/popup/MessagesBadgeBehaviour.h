// The unread badge on a game screen: the number of unread support answers, shown only while some
// unread message is an answer rather than an engagement reward, and kept up to date by the unread
// checks and by every load of the conversation.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/support/model/fwd.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::UserSupport {

class MessagesBadgeBehaviour : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MessagesBadgeBehaviour";
    // The parts the template leaves unset are found under the behaviour's object.
    static constexpr std::string_view BadgePath = "Badge";
    static constexpr std::string_view LabelPath = "Badge/Label";

    MessagesBadgeBehaviour();
    ~MessagesBadgeBehaviour() override;

    // May be absent: the behaviour then shows nothing.
    engine::Ref<OmbrelUI::UISprite> badge;
    engine::Ref<OmbrelUI::UILabel> label;

    // Replaces both sources and shows the badge as at start.
    void Initialize(std::shared_ptr<IConversations> conversations, std::shared_ptr<IUnreadMessages> unreadMessages);
    bool IsBadgeShown() const;

protected:
    // Takes the module's conversations and unread messages from the manager repository, where the
    // game registers them, then initialises.
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCount(std::int32_t count);

    std::shared_ptr<IConversations> conversations;
    std::shared_ptr<IUnreadMessages> unreadMessages;
    engine::Subscriptions sources;
};

}  // namespace VantrelModules::UserSupport
