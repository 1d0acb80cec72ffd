// Registry entries, values and members: what registry users rely on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/Registry.h"

namespace reflection = core::reflection;
using reflection::BindingFlags::Instance;
using reflection::BindingFlags::NonPublic;
using reflection::BindingFlags::Public;
using reflection::BindingFlags::Static;
using reflection::Value;
using reflection::Visibility;

namespace {

// Registers a small class graph in a scoped registry and checks what lookups, boxed values, member
// access and attributes give back. The fixture rebuilds that graph for each test, and its
// registration order is part of what is checked. Values carry objects in and out: constructors,
// fields, properties and methods take and return them, casting to the requested interface or base
// on the way. Tests on naming and on the current registry open a scope of their own, because they
// need entries that the fixture does not have.
struct IA {
    virtual ~IA() = default;
    virtual int A() const = 0;
};
struct IB {
    virtual ~IB() = default;
    virtual std::string B() const = 0;
};
// Adds no member to IB. Impl names IC but not IB, so every path from Impl to IB has to go through
// this type.
struct IC : IB {};

struct Padding {
    virtual ~Padding() = default;
    double pad[3]{};
};

// IB sits at a non-zero offset, so a wrong cast shows up as garbage.
struct Impl : Padding, IA, IC {
    // Both overrides read this field, so a correctly adjusted pointer gives 7 from A() and "b7"
    // from B(), whichever base the call comes through.
    int value = 7;
    int A() const override { return value; }
    std::string B() const override { return "b" + std::to_string(value); }
};

struct Marker {
    int id = 0;
};
// Derives from Marker so that a lookup for the exact attribute class can be told from one that
// would also accept subclasses.
struct SubMarker : Marker {};

struct Base {
    virtual ~Base() = default;
    int baseField = 1;
    int hidden = 2;
    static inline int baseStatic = 3;
    virtual std::string Name() const { return "base"; }
    int Twice(int x) const { return 2 * x; }
};
// The final keyword is what the registry reports as isSealed; no builder call in the fixture sets
// it.
struct Derived final : Base {
    Derived(std::shared_ptr<IA> a, std::shared_ptr<IB> b, std::string label) : a(std::move(a)), b(std::move(b)), label(std::move(label)) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    std::string label;
    std::vector<int> numbers;
    std::string Name() const override { return "derived:" + label; }
    std::string Label() const { return label; }
    void SetLabel(const std::string& l) { label = l; }
    static int Sum(int x, int y) { return x + y; }
};

// The numbers differ from the positions, so a conversion that used the index of an enumerator
// instead of its value would be noticed.
enum class Colour { Red = 1, Blue = 4 };

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = scope.Get();
        // Must come first: the types registered below land in this unit, and a test reads them
        // back from it in this order.
        r.UseAssembly("Bubbles");
        r.Interface<IA>("Game.IA");
        r.Interface<IB>("Game.IB");
        r.Interface<IC>("Game.IC").Implements<IB>();
        // Only IA and IC are listed; IB follows from the entry of IC registered just above.
        r.Class<Impl>("Game.Impl").Implements<IA, IC>().Attribute(Marker{5}).Constructor<>();
        // Base carries a SubMarker and Derived a Marker, so the attribute tests can tell inherited
        // attributes from own ones. The field hidden is public in C++ and private only by
        // registration.
        r.Class<Base>("Game.Base")
            .Attribute(SubMarker{})
            .Field("baseField", &Base::baseField)
            .Field("hidden", &Base::hidden, Visibility::Private)
            .StaticField("baseStatic", &Base::baseStatic)
            .Method("Name", &Base::Name, Marker{1})
            .Method("Twice", &Base::Twice);
        // Naming Base as the base type is what makes its members and attributes visible through
        // this entry. Name is registered as an override, so it replaces the entry of Base and also
        // takes over that method's Marker with id 1.
        r.Class<Derived>("Game.Sub.Derived")
            .Base<Base>()
            .Attribute(Marker{9})
            .Constructor<std::shared_ptr<IA>, std::shared_ptr<IB>, std::string>()
            .Field("a", &Derived::a)
            .Field("b", &Derived::b, Visibility::Private)
            .Field("numbers", &Derived::numbers)
            .Property("Label", &Derived::Label, &Derived::SetLabel)
            .Method("Name", &Derived::Name, reflection::Override)
            .StaticMethod("Sum", &Derived::Sum);
        r.Enum<Colour>("Game.Colour").Value("Red", Colour::Red).Value("Blue", Colour::Blue);
    }
    reflection::ScopedRegistry scope;
    reflection::Registry& registry() { return scope.Get(); }
    template <class T> const reflection::TypeInfo* T_() { return registry().TypeOf<T>(); }
};

// Works for any range of member pointers with a name, so fields and methods share it. The order is
// kept, since callers compare it.
std::vector<std::string> Names(const auto& members) {
    std::vector<std::string> out;
    for (const auto* m : members) out.push_back(m->name);
    return out;
}

TEST_F(RegistryTest, NamesFlagsAndUnits) {
    const auto* derived = T_<Derived>();
    EXPECT_EQ(derived->name, "Derived");
    // The last dot splits the full name: "Game.Sub.Derived" gives the namespace "Game.Sub" and the
    // name "Derived".
    EXPECT_EQ(derived->nameSpace, "Game.Sub");
    EXPECT_EQ(derived->fullName, "Game.Sub.Derived");
    EXPECT_TRUE(derived->isSealed);
    EXPECT_FALSE(derived->isAbstract);
    ASSERT_NE(derived->assembly, nullptr);
    EXPECT_EQ(derived->assembly->Name(), "Bubbles");
    EXPECT_EQ(derived->assembly->fullName, "Bubbles, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_TRUE(T_<IA>()->IsInterface());
    EXPECT_TRUE(T_<IA>()->isAbstract);
    EXPECT_EQ(T_<IA>()->baseType, nullptr);
    EXPECT_EQ(derived->baseType, T_<Base>());
    // Shared pointers, const and references are stripped before the lookup, so these spellings
    // lead to the same entry.
    EXPECT_EQ(T_<std::shared_ptr<Derived>>(), derived);
    EXPECT_EQ(T_<const Derived&>(), derived);
    // Declaration order of the unit is registration order.
    std::vector<std::string> unitTypes;
    for (const auto* t : derived->assembly->types) unitTypes.push_back(t->name);
    EXPECT_EQ(unitTypes, (std::vector<std::string>{"IA", "IB", "IC", "Impl", "Base", "Derived", "Colour"}));
    // The new name is free, but the C++ type already has a registration, and a type can have only
    // one.
    EXPECT_THROW(registry().Class<Impl>("Game.Again"), reflection::DuplicateRegistration);
}

// Carries its registered name as a constant, so the registration needs no name argument.
struct INamed {
    static constexpr std::string_view QualifiedName = "Game.INamed";
    virtual ~INamed() = default;
};
struct Named : INamed {
    static constexpr std::string_view QualifiedName = "Game.Sub.Named";
};
// Forgot its own constant: it would take its base's name.
struct Unnamed : INamed {};

TEST(RegistryNames, ClassesRegisterUnderTheirOwnConstantAndNeverUnderAnInheritedOne) {
    reflection::ScopedRegistry scope;
    reflection::Registry& r = scope.Get();
    r.Interface<INamed>();
    r.Class<Named>().Implements<INamed>();
    EXPECT_EQ(r.TypeOf<INamed>()->fullName, "Game.INamed");
    EXPECT_TRUE(r.TypeOf<INamed>()->IsInterface());
    EXPECT_EQ(r.TypeOf<Named>()->fullName, "Game.Sub.Named");
    EXPECT_EQ(r.TypeOf<Named>()->name, "Named");
    // C++ member lookup finds the constant of INamed here, so the type would register as
    // "Game.INamed". The registry refuses this rather than let two types share the inherited name.
    EXPECT_THROW(r.Class<Unnamed>(), reflection::DuplicateRegistration);
    // The refused call must leave the type unregistered, and the name must still lead to INamed.
    EXPECT_FALSE(r.TypeOf<Unnamed>()->registered);
    EXPECT_EQ(r.FindByFullName("Game.INamed"), r.TypeOf<INamed>());
}

struct Later {
    static constexpr std::string_view QualifiedName = "Game.Later";
};

// Names are found through an index: a registration that renames an entry first met by mention,
// or one made after a lookup, is found by its new name, and the old name no longer finds it.
TEST(RegistryNames, NamesFoundBeforeAndAfterARegistrationRenamesAnEntry) {
    reflection::ScopedRegistry scope;
    reflection::Registry& r = scope.Get();
    // Asking for an unregistered type already makes an entry, under a provisional name. The
    // registration below fills in this same entry, so the pointer stays good and only the name
    // changes.
    const reflection::TypeInfo* mentioned = r.TypeOf<Later>();
    const std::string mentionName = mentioned->fullName;
    EXPECT_EQ(r.FindByFullName(mentionName), mentioned);
    EXPECT_EQ(r.FindByFullName("Game.Later"), nullptr);
    r.Class<Later>();
    EXPECT_EQ(r.FindByFullName("Game.Later"), mentioned);
    EXPECT_EQ(r.FindByFullName(mentionName), nullptr);
    r.Interface<INamed>();
    EXPECT_EQ(r.FindByFullName("Game.INamed"), r.TypeOf<INamed>());
    // A failed lookup by name does not create the entry; asking for the C++ type on the next line
    // does.
    EXPECT_EQ(r.FindByFullName("std.vector<Game.Later>"), nullptr);
    const reflection::TypeInfo* list = r.TypeOf<std::vector<Later>>();
    EXPECT_EQ(r.FindByFullName("std.vector<Game.Later>"), list) << "an entry made after the index";
}

// Entries that share a full name answer in the order they were made, and a builder's renames
// (namespace, nesting) move an entry to its new name at once.
TEST(RegistryNames, SharedNamesAnswerInOrderAndBuilderRenamesMoveTheEntry) {
    reflection::ScopedRegistry scope;
    reflection::Registry& r = scope.Get();
    auto first = r.Describe("Game.Shared");
    // The first call keeps its builder for later renames, while this one converts straight to the
    // entry. Two separate entries now have the same full name.
    const reflection::TypeInfo* second = r.Describe("Game.Shared");
    EXPECT_EQ(r.FindByFullName("Game.Shared"), first.Entry());
    // Only the namespace part is replaced, so "Game.Shared" becomes "Elsewhere.Shared".
    first.InNamespace("Elsewhere");
    EXPECT_EQ(r.FindByFullName("Elsewhere.Shared"), first.Entry());
    EXPECT_EQ(r.FindByFullName("Game.Shared"), second) << "the later entry answers once the first is renamed";
    first.InNamespace("Game");
    EXPECT_EQ(r.FindByFullName("Game.Shared"), first.Entry()) << "renamed back, the first made answers again";
    const reflection::TypeInfo* outer = r.Describe("Game.Outer");
    auto inner = r.Describe("Game.Inner");
    // Nesting joins the two names with a plus sign, giving "Game.Outer+Inner", and the old name
    // stops answering at once.
    inner.NestedIn(outer);
    EXPECT_EQ(r.FindByFullName("Game.Outer+Inner"), inner.Entry());
    EXPECT_EQ(r.FindByFullName("Game.Inner"), nullptr);
}

TEST_F(RegistryTest, InterfacesAssignabilityAndSubclasses) {
    const auto* impl = T_<Impl>();
    // IB comes last because Impl does not list it: it is reached through IC, after the directly
    // listed interfaces.
    EXPECT_EQ(impl->AllInterfaces(), (std::vector<const reflection::TypeInfo*>{T_<IA>(), T_<IC>(), T_<IB>()}));
    EXPECT_TRUE(T_<IB>()->IsAssignableFrom(impl)); // through IC
    EXPECT_TRUE(T_<Impl>()->IsAssignableFrom(impl));
    // The receiver is the target of the assignment: a Derived variable cannot take a Base, while
    // the reverse on the next line works.
    EXPECT_FALSE(T_<Derived>()->IsAssignableFrom(T_<Base>()));
    EXPECT_TRUE(T_<Base>()->IsAssignableFrom(T_<Derived>()));
    EXPECT_TRUE(T_<Derived>()->IsSubclassOf(T_<Base>()));
    // A type is assignable from itself but is not its own subclass, and implementing an interface
    // does not make a subclass either.
    EXPECT_FALSE(T_<Base>()->IsSubclassOf(T_<Base>()));
    EXPECT_FALSE(impl->IsSubclassOf(T_<IA>()));
}

TEST_F(RegistryTest, ValuesUpcastUnderMultipleInheritance) {
    // This pointer addresses the IB part inside Impl and not the start of the object. Boxing has
    // to find the whole object from it, or the casts to the other interfaces below would read the
    // wrong memory.
    std::shared_ptr<IB> asB = std::make_shared<Impl>();
    Value boxed = Value::From(asB);
    EXPECT_EQ(boxed.Type(), T_<Impl>()) << "typed by its run-time class";
    EXPECT_EQ(boxed.As<std::shared_ptr<IA>>()->A(), 7);
    EXPECT_EQ(boxed.As<std::shared_ptr<IB>>()->B(), "b7");
    EXPECT_EQ(boxed.As<std::shared_ptr<IC>>()->B(), "b7");
    // Casting back to the interface that went in gives the address that went in.
    EXPECT_EQ(boxed.As<std::shared_ptr<IB>>().get(), asB.get());
    // Impl and Base are unrelated, so the cast throws instead of giving a null pointer. A typed
    // null, as below, does cast and gives an empty pointer.
    EXPECT_THROW(boxed.As<std::shared_ptr<Base>>(), reflection::BadValueCast);
    Value null = Value::Null(T_<IA>());
    EXPECT_EQ(null.As<std::shared_ptr<IA>>(), nullptr);
}

TEST_F(RegistryTest, PlainValuesAndNumericConversions) {
    EXPECT_EQ(Value::From(42).As<int>(), 42);
    EXPECT_EQ(Value::From(42).As<double>(), 42.0);
    EXPECT_EQ(Value::From(2.5f).As<double>(), 2.5);
    EXPECT_EQ(Value::From("text").As<std::string>(), "text");
    // Enums convert through their number and not their position: Blue gives 4, and the number 1
    // gives Red.
    EXPECT_EQ(Value::From(Colour::Blue).ToInt64(), 4);
    EXPECT_EQ(Value::From(std::int64_t{1}).As<Colour>(), Colour::Red);
    EXPECT_TRUE(Value::From(1).As<bool>());
    EXPECT_THROW(Value::From(std::string("x")).As<int>(), reflection::BadValueCast);
    // An empty Value throws as a wrong type does; it is not read as 0.
    EXPECT_THROW(Value().As<int>(), reflection::BadValueCast);
    EXPECT_EQ(T_<int>()->kind, reflection::TypeKind::Int32);
    EXPECT_EQ(T_<std::string>()->fullName, "string");
    EXPECT_EQ((T_<std::vector<int>>()->fullName), "std.vector<int32>");
    EXPECT_EQ(T_<Colour>()->enumOps->names.size(), 2u);
}

TEST_F(RegistryTest, ContainerOperations) {
    const auto* list = T_<std::vector<std::string>>();
    // The operations work on boxed containers without knowing the static type. Each pushBack
    // changes the vector inside this same box, which is why the size is 2 afterwards.
    Value v = list->listOps->makeEmpty();
    list->listOps->pushBack(v, Value::From("x"));
    list->listOps->pushBack(v, Value::From("y"));
    ASSERT_EQ(list->listOps->size(v), 2u);
    EXPECT_EQ(list->listOps->at(v, 1).As<std::string>(), "y");
    EXPECT_EQ(list->genericArguments.front(), T_<std::string>());

    const auto* map = T_<std::map<std::string, int>>();
    Value m = map->mapOps->makeEmpty();
    map->mapOps->insert(m, Value::From("k"), Value::From(3));
    using StringIntMap = std::map<std::string, int>;
    EXPECT_EQ(m.As<StringIntMap>().at("k"), 3);

    const auto* opt = T_<std::optional<int>>();
    // Wrapping an empty Value gives an optional without a value, while wrapping 5 gives one that
    // holds 5.
    EXPECT_FALSE(opt->optionalOps->hasValue(opt->optionalOps->wrap(Value())));
    EXPECT_EQ(opt->optionalOps->get(opt->optionalOps->wrap(Value::From(5))).As<int>(), 5);
}

// Encoders read members and map entries in place and hand decoded values over without a
// copy: a reference is the live member, and only a value nobody else holds is moved from.
TEST_F(RegistryTest, ReferencesSeeTheLiveMemberAndHandedOverValuesMove) {
    auto object = std::make_shared<Base>();
    // Watches the object without owning it, so the test can tell when the last owner has let go.
    std::weak_ptr<Base> watch = object;
    const reflection::FieldInfo* field = T_<Base>()->GetField("baseField");
    // Both reads happen while the field is 1. After it is set to 42, the reference reads 42 and
    // the copy still reads 1.
    Value reference = field->GetReference(Value::From(object));
    Value copy = field->GetValue(Value::From(object));
    object->baseField = 42;
    EXPECT_EQ(reference.As<int>(), 42);
    EXPECT_EQ(copy.As<int>(), 1);
    EXPECT_EQ(reference.Instance().get(), &object->baseField);
    // The reference keeps its object alive; a borrowed one only points.
    object.reset();
    // The test's own pointer is gone by now, so only the reference can be keeping the object
    // alive.
    EXPECT_FALSE(watch.expired());
    reference = Value();
    // Emptying the reference released the last owner, which shows that the copied int held
    // nothing.
    EXPECT_TRUE(watch.expired());
    Base local;
    EXPECT_EQ(field->GetReference(Value::Borrow(local)).Instance().get(), &local.baseField);

    // A getter's property and a shared member read as before: a copy, the shared object.
    auto derived = std::make_shared<Derived>(std::make_shared<Impl>(), nullptr, "x");
    Value target = Value::From(derived);
    // The getter returns by value, so there is no live member to point at; changing the label to
    // "y" afterwards does not reach this result.
    Value label = T_<Derived>()->GetProperty("Label")->GetReference(target);
    derived->label = "y";
    EXPECT_EQ(label.As<std::string>(), "x");
    EXPECT_EQ(T_<Derived>()->GetField("a")->GetReference(target).As<std::shared_ptr<IA>>(), derived->a);

    // Set: a value handed over alone is moved in (its buffer kept), one still held is copied.
    const reflection::FieldInfo* numbers = T_<Derived>()->GetField("numbers");
    Value alone = Value::From(std::vector<int>{1, 2, 3});
    // TryGet points into the box without copying. The address is noted before the box is handed
    // over, and finding it again in the field proves that the vector was moved.
    const int* buffer = alone.TryGet<std::vector<int>>()->data();
    numbers->SetValue(target, std::move(alone));
    EXPECT_EQ(derived->numbers.data(), buffer);
    Value held = Value::From(std::vector<int>{4, 5});
    // The box is passed without std::move and stays in use here, so the field must get its own
    // buffer and the box must keep 4 and 5.
    numbers->SetValue(target, held);
    EXPECT_EQ(derived->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(held.As<std::vector<int>>(), (std::vector<int>{4, 5}));
    EXPECT_NE(derived->numbers.data(), held.TryGet<std::vector<int>>()->data());

    // Map entries are visited in order as the map's own key and element.
    using StringIntMap = std::map<std::string, int>;
    const auto* map = T_<StringIntMap>();
    // The entries go in as b, a but are visited as a, b, because std::map orders them by key.
    Value m = Value::From(StringIntMap{{"b", 2}, {"a", 1}});
    // Refers to the map inside the box, so the addresses seen during the visit can be compared
    // with its own elements.
    const StringIntMap& cell = *m.TryGet<StringIntMap>();
    std::vector<std::string> keys;
    map->mapOps->forEach(m, [&](const Value& key, const Value& element) {
        keys.push_back(key.As<std::string>());
        EXPECT_EQ(element.Instance().get(), &cell.at(keys.back()));
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map->mapOps->size(m), 2u);
}

TEST_F(RegistryTest, ConstructorFactoryAndMembers) {
    const auto* derived = T_<Derived>();
    auto constructors = derived->PublicConstructors();
    ASSERT_EQ(constructors.size(), 1u);
    EXPECT_EQ(constructors[0]->parameterTypes, (std::vector<const reflection::TypeInfo*>{T_<IA>(), T_<IB>(), T_<std::string>()}));
    Value impl = Value::From(std::make_shared<Impl>());
    // Impl implements both IA and IB, so the same value serves the first two parameters, each cast
    // to its own interface.
    std::vector<Value> args{impl, impl, Value::From("L")};
    Value made = constructors[0]->Invoke(args);
    EXPECT_EQ(made.Type(), derived);
    // Two arguments for three parameters are refused; a missing one is not filled with a default.
    EXPECT_THROW(constructors[0]->Invoke(std::span<const Value>(args).first(2)), reflection::TargetException);

    // The value is typed by the object it holds, Impl, while fieldType below stays the declared
    // interface IA.
    EXPECT_EQ(derived->GetField("a")->GetValue(made).Type(), T_<Impl>());
    EXPECT_EQ(derived->GetField("a")->fieldType, T_<IA>());
    EXPECT_TRUE(derived->GetField("a")->byReference);
    EXPECT_EQ(derived->GetProperty("Label")->GetValue(made).As<std::string>(), "L");
    derived->GetProperty("Label")->SetValue(made, Value::From("M"));
    EXPECT_EQ(made.As<std::shared_ptr<Derived>>()->label, "M");
    // Inherited members act on the base part of the object.
    derived->GetField("baseField")->SetValue(made, Value::From(11));
    EXPECT_EQ(made.As<std::shared_ptr<Base>>()->baseField, 11);
    // Finds the override and not the entry of Base. The label was changed from "L" to "M" above,
    // hence "derived:M".
    EXPECT_EQ(derived->GetMethod("Name")->Invoke(made, {}).As<std::string>(), "derived:M");
    std::vector<Value> two{Value::From(3)};
    EXPECT_EQ(derived->GetMethod("Twice")->Invoke(made, two).As<int>(), 6);
    // An inherited method is found through Derived but still names Base as the type that declared
    // it.
    EXPECT_EQ(derived->GetMethod("Twice")->declaringType, T_<Base>());
    std::vector<Value> sum{Value::From(3), Value::From(4)};
    // A static method needs no target, so an empty Value is passed in its place.
    EXPECT_EQ(derived->GetMethod("Sum")->Invoke(Value(), sum).As<int>(), 7);
    // The target here is an Impl, not a Derived, so the access throws instead of reading a foreign
    // object. An unknown member name, as below, gives nullptr.
    EXPECT_THROW(derived->GetField("a")->GetValue(impl), reflection::TargetException);
    EXPECT_EQ(derived->GetMethod("Missing"), nullptr);
}

TEST_F(RegistryTest, MemberSelectionFlags) {
    const auto* derived = T_<Derived>();
    struct Case {
        int flags;
        std::vector<std::string> fields;
    };
    // A query needs one flag from Instance and Static and one from Public and NonPublic; Public or
    // Instance alone selects nothing. Own fields come before inherited ones. The private field of
    // Base never shows through Derived, and its static is left out under the four named flags.
    const Case cases[] = {
        {Instance | Static | Public | NonPublic, {"a", "b", "numbers", "baseField"}},
        {Instance | Public, {"a", "numbers", "baseField"}},
        {Instance | NonPublic, {"b"}},
        {Static | Public | NonPublic, {}},
        {Static | Public | 64, {"baseStatic"}},
        {Public, {}},
        {Instance, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(derived->GetFields(c.flags)), c.fields) << "flags " << c.flags;
    // The same static is found with plain flags when Base itself is asked, so only inheritance hid
    // it above.
    EXPECT_EQ(Names(T_<Base>()->GetFields(Static | Public)), std::vector<std::string>{"baseStatic"});
    // The override hides the base method of the same name.
    EXPECT_EQ(Names(derived->GetMethods(Instance | Public)), (std::vector<std::string>{"Name", "Twice"}));
    EXPECT_EQ(Names(derived->GetMethods(Static | Public)), std::vector<std::string>{"Sum"});
}

TEST_F(RegistryTest, AttributesIncludeInheritedOnesInOrder) {
    const auto* derived = T_<Derived>();
    auto attributes = derived->AllAttributes();
    ASSERT_EQ(attributes.size(), 2u);
    // The type's own attribute comes first and the one from Base second.
    EXPECT_EQ(attributes[0].As<Marker>().id, 9);
    EXPECT_EQ(attributes[1].Type(), T_<SubMarker>());
    EXPECT_EQ(derived->GetAttribute<Marker>()->id, 9);
    // Base has only a SubMarker, and a subclass of the requested attribute does not count as a
    // match.
    EXPECT_EQ(T_<Base>()->GetAttribute<Marker>(), nullptr) << "exact class only";
    // The override carries the attributes of the base method.
    auto methodAttributes = reflection::AllAttributes(*derived->GetMethod("Name"));
    ASSERT_EQ(methodAttributes.size(), 1u);
    // Derived registered no attribute for Name, so id 1 can only come from the method of Base.
    EXPECT_EQ(methodAttributes[0].As<Marker>().id, 1);
}

TEST(RegistryScope, CurrentRegistrySwitchesAndResets) {
    auto& outer = reflection::Registry::Current();
    {
        reflection::ScopedRegistry scope;
        EXPECT_EQ(&reflection::Registry::Current(), &scope.Get());
        scope->Class<Marker>("X.Marker");
        EXPECT_TRUE(reflection::TypeOf<Marker>()->registered);
        scope->Reset();
        // The entry is asked for again instead of keeping a pointer from before the reset.
        EXPECT_FALSE(reflection::TypeOf<Marker>()->registered);
    }
    // Leaving the block destroyed the scope, which must make the earlier registry current again.
    EXPECT_EQ(&reflection::Registry::Current(), &outer);
}

} // namespace
