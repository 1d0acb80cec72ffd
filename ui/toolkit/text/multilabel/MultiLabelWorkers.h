// The worker objects of a multi-label: matching labels to runs, positioning, resizing and tag
// styles. Each keeps a reference to its multi-label, which owns it (through its Logic).
#pragma once

#include "ui/toolkit/text/multilabel/SingleLabel.h"
#include "ui/toolkit/text/multilabel/SplitTextEntry.h"
#include "ui/toolkit/text/multilabel/TagStyle.h"

#include <vector>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

class UIMultiLabel;

class LabelManager {
public:
    explicit LabelManager(UIMultiLabel& multiLabel) : multiLabel(multiLabel) {}
    // Every run gets a label: those under the container are reused in order, missing ones are
    // made, left-over ones are destroyed with their objects. `labelLines` is rebuilt.
    void EnsureCorrectAmountOfLabels(const std::vector<std::vector<SplitTextEntry>>& lines);
    // Each label takes its run's text, tags and the text size, and its printed size at once.
    void SetLabelText(const std::vector<std::vector<SplitTextEntry>>& lines);

    // Every tag of the text, in the order first met.
    std::vector<SplitTextTag> AllTagsInText;

private:
    UIMultiLabel& multiLabel;
};

class LabelPositioner {
public:
    explicit LabelPositioner(UIMultiLabel& multiLabel) : multiLabel(multiLabel) {}
    // Labels touch within a line, lines share bottom edges, and the block is aligned by the pivot.
    void UpdateLabelPositions();

private:
    UIMultiLabel& multiLabel;
};

class Resizer {
public:
    Resizer(UIMultiLabel& multiLabel, LabelPositioner& positioner) : multiLabel(multiLabel), positioner(positioner) {}
    // The container shrinks, from its default size, by the ratio that fits the text into the
    // multi-label; then the labels are positioned.
    void Resize();

    engine::Vector2 defaultContainerSize{100.0f, 100.0f};

private:
    UIMultiLabel& multiLabel;
    LabelPositioner& positioner;
};

class TagStyleUpdater {
public:
    TagStyleUpdater(std::vector<TagStyle>& tagStyles, const std::vector<SplitTextTag>& allTagsInText)
        : tagStyles(tagStyles), allTagsInText(allTagsInText) {}
    // A style entry for every tag of the text; entries of tags gone are removed, the rest kept.
    void Update();

private:
    std::vector<TagStyle>& tagStyles;
    const std::vector<SplitTextTag>& allTagsInText;
    std::vector<SplitTextTag> tagStylesToRemove;
};

class TagStyleApplier {
public:
    explicit TagStyleApplier(UIMultiLabel& multiLabel) : multiLabel(multiLabel) {}
    // Each label takes its tags' styles from the outermost to the innermost, which wins.
    void Apply();

private:
    UIMultiLabel& multiLabel;
};

class TagStyleManager {
public:
    TagStyleManager(UIMultiLabel& multiLabel, std::vector<TagStyle>& tagStyles, const std::vector<SplitTextTag>& allTagsInText)
        : multiLabel(multiLabel), updater(tagStyles, allTagsInText), applier(multiLabel) {}
    void UpdateStyles();

private:
    UIMultiLabel& multiLabel;
    TagStyleUpdater updater;
    TagStyleApplier applier;
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
