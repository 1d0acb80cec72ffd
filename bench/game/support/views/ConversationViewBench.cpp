// The conversation view headless, over the shipped templates: rendering a conversation of N
// messages (half the player's, half support's with a translation), and the rebuild a translation
// toggle makes; the floor instantiates and lists the same N text entries with nothing else.
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/support/model/SupportUser.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/MessageRenderers.h"
#include "game/support/views/RegisterSupportViews.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace VantrelModules::UserSupport;

// Stands in for the player with everything fixed except the translation preference, which keeps
// the value last passed to SetPrefersTranslation. The setters for name, email and stored message
// drop their input, so no state but that preference can differ between iterations.
class BenchUser final : public IUser {
public:
    bool prefers = false;
    std::optional<std::string> Name() override { return std::string("Mia"); }
    void SetName(std::optional<std::string>) override {}
    std::string Email() override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> StoredMessage() override { return std::nullopt; }
    void SetStoredMessage(std::optional<std::string>) override {}
    void Clear() override {}
    bool PrefersTranslation() override { return prefers; }
    void SetPrefersTranslation(bool value) override { prefers = value; }
};

// Sets up one headless screen with a conversation view and fills a message list without rendering
// it; each benchmark decides what to render. The engine is declared first, so it is destroyed
// last, after the user and the messages. The manager and view pointers are not deleted here.
struct Inbox {
    explicit Inbox(int count) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        RegisterSupportViewComponents(engine.registry());
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        // One frame runs after the view manager is created and before the first view is
        // instantiated.
        engine.Step();
        view = engine.Instantiate<ConversationView>("UserSupport/ConversationView");
        manager->ShowViewInstance(*view, OmbrelUI::ViewParameters{});
        view->Init();
        view->SetUser(user);
        // Even indices are the player's and odd ones support's, and just the odd ones get a
        // translation: 500 gives 250 of each, starting with the player's message 0. A count of 0
        // leaves the list empty.
        for (int i = 0; i < count; ++i) {
            auto message = std::make_shared<Message>();
            message->Sender = i % 2 ? "support" : "user";
            message->Body = "Message number " + std::to_string(i) + " of the conversation, long enough to wrap over two lines.";
            if (i % 2) message->BodyTranslated = "Translated message " + std::to_string(i);
            message->CreatedAt = "2026-12-29T10:00:00Z";
            messages.push_back(message);
        }
    }

    engine::Engine engine;
    OmbrelUI::UIViewManager* manager = nullptr;
    ConversationView* view = nullptr;
    std::shared_ptr<BenchUser> user = std::make_shared<BenchUser>();
    MessageList messages;
};

void BM_RenderConversation(benchmark::State& state) {
    Inbox inbox(static_cast<int>(state.range(0)));
    // Every pass renders the same list again, so from the second pass on the time includes
    // replacing the entries of the pass before. The Step is timed too, since the replaced entries
    // go there.
    for (auto _ : state) {
        inbox.view->RenderMessages(inbox.messages);
        // The replaced entries go at the end of the frame, as in the game.
        inbox.engine.Step();
    }
}
BENCHMARK(BM_RenderConversation)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ToggleRebuild(benchmark::State& state) {
    Inbox inbox(static_cast<int>(state.range(0)));
    inbox.view->RenderMessages(inbox.messages);
    inbox.engine.Step();
    for (auto _ : state) {
        engine::GameObject* support = nullptr;
        // The entry is looked up again on each pass because the rebuild replaces the entries, so a
        // pointer kept from an earlier pass could be stale. The search is part of the measured
        // time but stops at the first match. The inbox needs at least two messages, as message 1
        // is the first from support.
        for (engine::GameObject* entry : inbox.view->Entries())
            if (entry->name() == "SupportMessage") {
                support = entry;
                break;
            }
        support->GetComponent<MessageRenderer>()->TranslationToggle()->Click();
        inbox.engine.Step();
    }
}
BENCHMARK(BM_ToggleRebuild)->Arg(500)->Unit(benchmark::kMillisecond);

// The inbox is empty, so the view serves just to supply its list panel. The two templates
// alternate by the same odd and even rule as the messages, which keeps the mix equal to that of
// the rendered conversation.
void BM_FloorInstantiateEntries(benchmark::State& state) {
    Inbox inbox(0);
    auto* list = inbox.view->itemList.Get();
    for (auto _ : state) {
        list->BeginAdding();
        for (int i = 0; i < state.range(0); ++i)
            if (engine::GameObject* entry = inbox.engine.Instantiate(i % 2 ? "UserSupport/Entries/SupportMessage" : "UserSupport/Entries/UserMessage"))
                list->AddToContent(entry->GetComponent<OmbrelUI::UIElement>(), false);
        list->EndAdding();
        inbox.engine.Step();
    }
}
BENCHMARK(BM_FloorInstantiateEntries)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
