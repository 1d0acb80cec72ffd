// UILayout and the toolkit's layouts: flow, advanced flow, grid, vertical stack, aspect fill and content fitter.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "ui/toolkit/elements/UIEnums.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class UIElement;

// Replaces its element's default anchoring: the element calls Layout() when it lays out its
// children. Layouts place children by their local position (the centre of each child's rectangle)
// in the element's centred coordinates. Screens that add or remove children may call Layout() directly.
class UILayout : public engine::Behaviour {
public:
    enum class QueryFlags : std::uint32_t { None = 0, SortByName = 1, NoDisabled = 2 };

    virtual void Layout() = 0;
    // The elements of the direct children, in child order.
    virtual std::vector<UIElement*> GetChildElements(QueryFlags flags) const;

protected:
    UILayout() = default;
    // The size of this object's element ((0, 0) without one).
    engine::Vector2 OwnSize() const;
};

constexpr UILayout::QueryFlags operator|(UILayout::QueryFlags a, UILayout::QueryFlags b) {
    return static_cast<UILayout::QueryFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(UILayout::QueryFlags set, UILayout::QueryFlags flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// Rows from the top-left, children sorted by name; a row's children are top-aligned.
class UIFlowLayout final : public UILayout {
public:
    static constexpr std::string_view ClassName = "UIFlowLayout";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr int kMaxSteps = 100;
    bool center = false;
    bool centerY = false;
    // x: gap after each child and inset of each row's start; y: gap between rows.
    engine::Vector2 padding;
    void Layout() override;
};

enum class HorizontalFlowAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalFlowAlignment { Top = 0, Center = 1, Bottom = 2 };

// Rows in child order with alignments, spacing and padding.
class UIAdvancedFlowLayout final : public UILayout {
public:
    static constexpr std::string_view ClassName = "UIAdvancedFlowLayout";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    HorizontalFlowAlignment HorizontalAlignment = HorizontalFlowAlignment::Left;
    VerticalFlowAlignment VerticalAlignment = VerticalFlowAlignment::Top;
    float HorizontalSpacing = 0.0f;
    float VertialSpacing = 0.0f;
    engine::Vector2 LayoutPadding;
    void Layout() override;
};

class UIGridLayout final : public UILayout {
public:
    static constexpr std::string_view ClassName = "UIGridLayout";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    int numColums = 3;
    // 0 or less on an axis means no limit.
    engine::Vector2 maxElementSize;
    bool rightAlign = false;
    bool centerAlign = false;
    bool centerCells = false;
    float centerCellsPadding = 0.0f;
    void Layout() override;
};

// A stack from the top; every child takes the layout's width and is laid out at once.
class UIVerticalLayout final : public UILayout {
public:
    static constexpr std::string_view ClassName = "UIVerticalLayout";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr int kMaxChildren = 100;
    VAlignment alignment = VAlignment::Top;
    float spacing = 0.0f;
    void Layout() override;
};

// Every child, active or not, takes the largest (Fit) or smallest covering (Fill) size of its own aspect, centred.
class UIAspectLayout final : public UILayout {
public:
    static constexpr std::string_view ClassName = "UIAspectLayout";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    AspectCorrection correction = AspectCorrection::Fit;
    void Layout() override;
};

// Sizes its own element around its children without moving them on screen.
class UIContentFitter final : public UILayout {
public:
    static constexpr std::string_view ClassName = "UIContentFitter";
    void Layout() override;
};

}  // namespace OmbrelUI
