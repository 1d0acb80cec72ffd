// What a reader finds of the class of the view on top, kept while the same view stays there: a
// view's class does not change, and on most frames the top is the view of the frame before. The view
// is held by a handle that sees its end as well, so a view made where a freed one was, or the freed
// one itself, is looked at afresh.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectCast.h"
#include "ui/toolkit/views/IUIView.h"

namespace apps::player {

template <class Kinds>
class TopViewKinds {
public:
    // `look(top)` finds the kinds of a view other than the one kept. No view is of no kind; a view
    // that is no component is never kept, and is taken for `unknown`. The answer read in place
    // holds until the next call (`unknown` as long as it lives).
    template <class Look>
    const Kinds& operator()(OmbrelUI::IUIView* top, Look&& look, const Kinds& unknown) {
        if (!top) return none_;
        // The kept view, still alive where it was, is the one on top: no other can be there.
        if (top == view_ && object_.Get()) return kinds_;
        engine::Component* const shown = engine::ObjectCast<engine::Component>(top);
        if (!shown) return unknown;
        view_ = top;
        object_ = engine::Ref<engine::Component>(shown);
        kinds_ = look(top);
        return kinds_;
    }

private:
    OmbrelUI::IUIView* view_ = nullptr;
    engine::Ref<engine::Component> object_;
    Kinds kinds_{};
    const Kinds none_{};
};

}  // namespace apps::player
