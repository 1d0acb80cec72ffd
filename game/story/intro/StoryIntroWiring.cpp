// The intro's template wiring: its scenes' parts found by name under the view, its sounds by
// resource path.
#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundAssets.h"
#include "game/story/decorations/DecorationFields.h"
#include "game/story/intro/StoryCharacter.h"
#include "game/story/intro/StoryIntroView.h"
#include "game/story/intro/StoryIntroViewStates.h"
#include "game/screens/widgets/views/TemplateParts.h"

namespace story {

namespace {
// A null root and a path that leads nowhere both give null, so callers can chain lookups without
// testing each step.
engine::GameObject* Part(engine::Transform* root, std::string_view path) {
    engine::Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}
// Null covers two cases alike: no object at the path, or an object there that lacks the component
// T.
template <class T>
T* PartComponent(engine::Transform* root, std::string_view path) {
    engine::GameObject* go = Part(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}
using widgets::template_parts::FillIn;
// An empty path means no sound and gives null without asking the sound assets.
SoundRef Sound(const std::string& path) { return path.empty() ? nullptr : audio::SoundAssets::Current().Definition(path); }
}  // namespace



// Must run before FillInScenes copies playPivot and logInButtonPivot into the alarm scene; that
// method calls it first for this reason.
void StoryIntroView::FindParts() {
    FillIn(playPivot, Part(transform(), "PlayPivot"));
    FillIn(devButton, Part(transform(), "DevButton"));
    FillIn(logInButtonPivot, Part(transform(), "LogInButtonPivot"));
    // A template button with no receiver of its own sends to the view.
    widgets::template_parts::Bind(*this, "PlayPivot/PlayButton", gameObject(), "PlayClicked");
    widgets::template_parts::Bind(*this, "LogInButtonPivot/LogInButton", gameObject(), "ButtonSocialLoginInfoClicked");
    widgets::template_parts::Bind(*this, "DevButton", gameObject(), "DevButtonClicked");
}

// Start calls this before StartMachine. The order matters because the machine's routine begins
// with Initialize, which hides each scene's pivot: a pivot found only after that would stay
// visible until its scene had been played.
void StoryIntroViewStates::FillInScenes() {
    engine::Transform* root = transform();
    // The view is looked for on the machine's own object and may be absent. The scenes then get a
    // null view, and the two alarm parts taken from it are left as they are.
    auto* view = GetComponent<StoryIntroView>();
    if (view) view->FindParts();
    // A plain assignment, unlike the lookups below: it replaces a view pointer a scene already
    // had. The ship and octopus scenes take no view.
    SetView(view);
    FillIn(alarm.pivot, Part(root, "Alarm"));
    FillIn(catIntroduction.pivot, Part(root, "CatIntroduction"));
    FillIn(flag.pivot, Part(root, "Flag"));
    FillIn(shipApproaching.pivot, Part(root, "ShipApproaching"));
    FillIn(mamaOctopus.pivot, Part(root, "MamaOctopus"));
    FillIn(kittenInBubble.pivot, Part(root, "KittenInBubble"));
    FillIn(toTheRescue.pivot, Part(root, "ToTheRescue"));

    if (view) {
        // The alarm scene gets the whole PlayPivot object, not the PlayButton beneath it that
        // sends the click.
        FillIn(alarm.playButton, view->playPivot.Get());
        FillIn(alarm.logInButtonPivot, view->logInButtonPivot.Get());
    }
    FillIn(alarm.screenAnimation, PartComponent<engine::KeyframeAnimation>(root, "Alarm/Screen"));
    FillIn(alarm.eyes, PartComponent<effects::SkeletonAnimation>(root, "Alarm/Eyes"));
    FillIn(alarm.alarmPivot, Part(root, "Alarm/AlarmLight"));
    // The sounds are tested by hand so that a path is looked up only when the scene has no sound
    // yet; one set beforehand wins over the path.
    if (!alarm.music) alarm.music = Sound(alarmMusic);
    if (!alarm.tvSound) alarm.tvSound = Sound(tvSound);
    if (!alarm.alarmSound) alarm.alarmSound = Sound(alarmSound);

    // Starts from the pivot itself and not from the path "CatIntroduction", so a pivot set by the
    // template under another name works too. It has to come after the pivot has been filled in
    // above.
    engine::Transform* cats = catIntroduction.pivot ? catIntroduction.pivot->transform() : nullptr;
    if (auto* overlay = Part(cats, "Overlay")) FillIn(catIntroduction.overlayPivot, overlay->transform());
    // A list that already has entries is kept whole; found characters are never merged into it.
    // With no pivot, cats is null and Part finds no "Characters", so the loop, which uses cats
    // directly, isn't reached.
    if (catIntroduction.characterPivots.empty())
        if (engine::GameObject* characters = Part(cats, "Characters"))
            for (engine::Transform* child : characters->transform()->children()) {
                // Children without a StoryCharacter are passed over, so other objects may sit
                // among the cats. The rest enter the list in child order.
                auto* character = child->gameObject()->GetComponent<StoryCharacter>();
                if (!character) continue;
                CatIntroductionState::CharacterPivot pivot;
                pivot.characterPivot = child->gameObject();
                // The target's path is relative to the CatIntroduction pivot, not to the
                // character: "Overlay" would name the pivot's own child. An empty path leaves the
                // target unset.
                if (!character->overlayTarget.empty()) pivot.overlayTarget = cats->Find(character->overlayTarget);
                pivot.startAnimTime = character->startAnimTime;
                // The skeleton and the name parts are searched under this character, so all cats
                // can use the same child names. A missing one leaves a null entry and the
                // character is still added.
                pivot.skeleton = PartComponent<effects::SkeletonAnimation>(child, "Skeleton");
                pivot.nameTransform = child->Find("Name");
                pivot.nameStretchTransform = child->Find("Name/Stretch");
                pivot.nameFromLeft = character->nameFromLeft;
                pivot.sound = Sound(character->sound);
                pivot.loopStart = character->loopStart;
                pivot.loopEnd = character->loopEnd;
                catIntroduction.characterPivots.push_back(std::move(pivot));
            }

    FillIn(flag.flag, PartComponent<effects::SkeletonAnimation>(root, "Flag/FlagSkeleton"));
    if (!flag.music) flag.music = Sound(flagMusic);
    if (!kittenInBubble.music) kittenInBubble.music = Sound(kittenMusic);
    // This scene has two sounds, each with its own path and its own test, so a template can set
    // one directly and name the other by path.
    if (!kittenInBubble.rescueMusic) kittenInBubble.rescueMusic = Sound(rescueMusic);
    if (!toTheRescue.music) toTheRescue.music = Sound(closingMusic);
}

// The strings are the keys under which values arrive, and FillInScenes later copies those values
// into the scene's list. Changing a key here breaks templates that use the old one, even if the
// member keeps its name.
void StoryCharacter::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<StoryCharacter>(className, "overlayTarget", &StoryCharacter::overlayTarget);
    registry.RegisterField<StoryCharacter>(className, "startAnimTime", &StoryCharacter::startAnimTime);
    registry.RegisterField<StoryCharacter>(className, "nameFromLeft", &StoryCharacter::nameFromLeft);
    registry.RegisterField<StoryCharacter>(className, "sound", &StoryCharacter::sound);
    registry.RegisterField<StoryCharacter>(className, "loopStart", &StoryCharacter::loopStart);
    registry.RegisterField<StoryCharacter>(className, "loopEnd", &StoryCharacter::loopEnd);
}

void StoryIntroViewStates::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<StoryIntroViewStates>(className, "alarmMusic", &StoryIntroViewStates::alarmMusic);
    registry.RegisterField<StoryIntroViewStates>(className, "tvSound", &StoryIntroViewStates::tvSound);
    registry.RegisterField<StoryIntroViewStates>(className, "alarmSound", &StoryIntroViewStates::alarmSound);
    registry.RegisterField<StoryIntroViewStates>(className, "flagMusic", &StoryIntroViewStates::flagMusic);
    registry.RegisterField<StoryIntroViewStates>(className, "kittenMusic", &StoryIntroViewStates::kittenMusic);
    registry.RegisterField<StoryIntroViewStates>(className, "rescueMusic", &StoryIntroViewStates::rescueMusic);
    registry.RegisterField<StoryIntroViewStates>(className, "closingMusic", &StoryIntroViewStates::closingMusic);
    // This value lives inside the nested catIntroduction scene. A pointer to member cannot reach a
    // member of a member, so a setter does the writing, as for the next two fields.
    registry.RegisterSetter<StoryIntroViewStates, float>(
        className, "delayBetweenCharacters", [](StoryIntroViewStates& m, float v) { m.catIntroduction.delayBetweenCharacters = v; });
    registry.RegisterSetter<StoryIntroViewStates, float>(className, "endDelay",
                                                         [](StoryIntroViewStates& m, float v) { m.catIntroduction.endDelay = v; });
    registry.RegisterSetter<StoryIntroViewStates, engine::Vector2>(
        className, "nameStretchSize", [](StoryIntroViewStates& m, engine::Vector2 v) { m.catIntroduction.nameStretchSize = v; });
    // Both curves share one handler body; only the destination differs.
    for (const char* name : {"nameMoveCurve", "nameStretchCurve"}) {
        // Compared as a string_view because two char pointers would compare addresses, not text.
        // The result is captured by value, so the handler doesn't depend on the loop variable.
        const bool move = std::string_view(name) == "nameMoveCurve";
        registry.RegisterField(className, name, [move](engine::Component& target, const engine::AssetValue& value) {
            auto* machine = dynamic_cast<StoryIntroViewStates*>(&target);
            auto curve = CurveFromAsset(value);
            // Both checks come before the write: a component of another type or a value that gives
            // no curve returns false and leaves the present curve untouched.
            if (!machine || !curve) return false;
            (move ? machine->catIntroduction.nameMoveCurve : machine->catIntroduction.nameStretchCurve) = std::move(*curve);
            return true;
        });
    }
}

}  // namespace story
