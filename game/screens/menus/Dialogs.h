// The game's small popups: the message box, the yes/cancel question, the no-internet and progress
// notices, and the views that show a grid of rewarded items.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/views/UIView.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}
namespace widgets {
class ButtonWithTitle;
class DialogFrame;
}  // namespace widgets
namespace engine {
class ComponentRegistry;
}

namespace menus {

// Parameter i as text: none when the array is shorter or the entry is empty. Strings are taken as
// they are, whole numbers and floats in invariant decimal; an entry of another type counts as absent.
std::optional<std::string> TextParameter(const OmbrelUI::ViewParameters& parameters, std::size_t i);

// The views below close with an int; nothing else in them decides what it means. Each fills only
// the widgets its template has (a missing one is skipped) and reads only the parameters given, so
// no view fails on a short array and missing texts keep the template's.

// [0] title, [1] message, [2] first button's title, [3] second button's title, [4] icon sprite name.
// "Button0Clicked" closes with 0, "Button1Clicked" with 1.
class MessageBoxView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "MessageBoxView";
    MessageBoxView();

    engine::Ref<widgets::DialogFrame> dialogInstantiator;
    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<OmbrelUI::UILabel> message;
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<widgets::ButtonWithTitle> button0;
    engine::Ref<widgets::ButtonWithTitle> button1;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Button0Clicked() { Close(0); }
    void Button1Clicked() { Close(1); }

protected:
    void Awake() override;

private:
    // Parts left unset: "Dialog" (its "Title" is the title), "Message", "Icon", "Button0", "Button1".
    void FillInParts();

    // The template's texts at the first load: a pooled view shows them again where a later load
    // gives none, rather than the last caller's.
    struct TemplateTexts {
        std::string title;
        std::string message;
        std::string button0;
    };
    std::optional<TemplateTexts> templateTexts;
};

// [0] message (an empty one keeps the template's), [1] icon sprite name. "YesClicked" closes with 0,
// "CancelClicked" with 1.
class AreYouSureView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "AreYouSureView";
    AreYouSureView();

    engine::Ref<widgets::DialogFrame> dialogInstantiator;
    engine::Ref<widgets::ButtonWithTitle> buttonYesInstantiator;
    engine::Ref<widgets::ButtonWithTitle> buttonCancelInstantiator;
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<OmbrelUI::UILabel> message;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void YesClicked() { Close(0); }
    void CancelClicked() { Close(1); }

protected:
    void Awake() override;

private:
    // Parts left unset: "Dialog", "YesButton", "CancelButton", "Icon", "Message".
    void FillInParts();

    // The message's text and the icon as the template had them at the first load: what a pooled
    // view shows again when a later load keeps the template's.
    std::optional<std::string> templateMessage;
    struct TemplateIcon {
        std::string spriteName;
        bool shown = false;
    };
    std::optional<TemplateIcon> templateIcon;
};

// [0] title (made multi-line), [1] message, [2] button title. "Dismiss" closes with 0.
class NoInternetErrorView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "NoInternetErrorView";
    NoInternetErrorView();

    engine::Ref<widgets::DialogFrame> dialog;
    engine::Ref<OmbrelUI::UILabel> message;
    engine::Ref<widgets::ButtonWithTitle> button0;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }

protected:
    void Awake() override;

private:
    // Parts left unset: "Dialog", "Message", "Button0".
    void FillInParts();
};

// [0] title; an absent or empty one hides the title label. The caller closes it.
class ProgressView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "ProgressView";

    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<OmbrelUI::UILabel> label;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

protected:
    void Awake() override;

private:
    // Parts left unset: "Title", "Label".
    void FillInParts();
};

// The grid's animation, behind one call so that the reward views can be shown without the
// add-to-inventory view (tests, and a grid that is not there).
class RewardGridViewBase : public OmbrelUI::UIView {
public:
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;

protected:
    void Awake() override;
    // Parts left unset: "RewardGrid" with its "ItemArea", and what each view adds.
    virtual void FillInParts();
    // Initialises the grid with `rewards` (one column per reward); nothing without a grid.
    virtual void InitializeGrid(const std::vector<economy::ItemAmount>& rewards);
    // The grid's animation, ended at once without a grid. The view must outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine AnimateGrid(bool detach, bool dimBackground);
};

// [0] a RewardView::Input (another value counts as none: an empty grid without a title). Closes
// itself with 0 once its grid has animated (not detached, background dimmed).
class RewardView : public RewardGridViewBase {
public:
    static constexpr std::string_view ClassName = "RewardView";
    struct Input {
        std::string title;
        std::vector<economy::ItemAmount> rewards;
    };
    ~RewardView() override;

    engine::Ref<widgets::DialogFrame> dialog;
    Input input;
    // Stepped every frame while the view is active.
    Fibers::Fiber animFiber{Fibers::FiberBucket::Manual};

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;

protected:
    // Adds "Dialog".
    void FillInParts() override;
    void Update() override;
    void OnDisable() override;

private:
    Fibers::Coroutine AnimateAndClose();
};

// [0] a list of ItemAmount. "CloseClicked" closes with 0; it also closes itself with 0 after its
// detached, dimmed animation, or at once when the list is absent or empty.
class GenericRewardGridView : public RewardGridViewBase {
public:
    static constexpr std::string_view ClassName = "GenericRewardGridView";
    GenericRewardGridView();

    std::optional<std::vector<economy::ItemAmount>> rewards;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void CloseClicked() { Close(0); }

protected:
    // Its "CloseButton" sends "CloseClicked".
    void FillInParts() override;

private:
    Fibers::Coroutine AnimateAndClose();
};

// Takes no parameters: the caller sets the title and then yields GiveRewardsAndClose.
class GiveRewardsView : public RewardGridViewBase {
public:
    static constexpr std::string_view ClassName = "GiveRewardsView";
    static constexpr float kWaitBeforeGrid = 0.65f;

    engine::Ref<widgets::DialogFrame> dialogInstantiator;

    void Initialize(const std::string& title);
    // Waits 0.65 s, fills the grid, animates it (not detached, dimmed) and closes with 0. The view
    // must outlive the coroutine (the caller waits on the view it showed).
    [[nodiscard]] Fibers::Coroutine GiveRewardsAndClose(std::vector<economy::ItemAmount> itemAmounts);

protected:
    // Adds "Dialog".
    void FillInParts() override;
};

// Registers the dialogs' components with their template fields (the widget references by path).
void RegisterDialogComponents(engine::ComponentRegistry& registry);

}  // namespace menus
