/*
 * Describes structs and an enum to the field system, then checks access by name, conversion,
 * comparison, type tags and registry lookup. A FieldsOf overload returns a function-local static
 * description, built on the first call and at the same address afterwards, which lets the registry
 * tests compare pointers. Values pass in and out as Scalar, where integers are int64_t and reals
 * are double. A description has to be registered before FieldRegistry can find it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fields.h"

namespace {

enum class Mood : int32_t { calm = 0, angry = 5 };

// The pointer parameter just selects the overload by its type; it is not read, so null will do.
const EnumFields& FieldsOf(const Mood*) {
    static const EnumFields fields("Mood", {{"calm", 0}, {"angry", 5}});
    return fields;
}

struct Pet {
    int legs = 4;
    int64_t coins = 0;
    float weight = 1.5f;
    double born = 0.0;
    bool tame = true;
    std::string name;
    Mood mood = Mood::calm;
    std::vector<std::string> tricks;
    std::map<std::string, std::vector<float>> scores;
    std::vector<Array<Array<int64_t>>> grid;

    // Has no row of its own; it is reached through the age property, which uses the two methods
    // below.
    int _age = -1;
    int age() const { return _age; }
    void setAge(int value) { _age = value; }
};

const StructFields& FieldsOf(const Pet*) {
    // The property age stands first here but comes last in fields(), and the order test depends on
    // that difference.
    static const std::vector<FieldInfo> rows = {
        Property("age", &Pet::age, &Pet::setAge),
        Field("legs", &Pet::legs),
        Field("coins", &Pet::coins),
        Field("weight", &Pet::weight),
        Field("born", &Pet::born),
        Field("tame", &Pet::tame),
        Field("name", &Pet::name),
        Field("mood", &Pet::mood),
        Field("tricks", &Pet::tricks),
        Field("scores", &Pet::scores),
        Field("grid", &Pet::grid),
    };
    static const StructFields fields = StructFields::Of<Pet>("Pet", rows);
    return fields;
}

const StructFields& PetFields() {
    return FieldsOf(static_cast<const Pet*>(nullptr));
}

TEST(FieldsTest, PropertiesComeAfterEveryFieldInDeclarationOrder) {
    std::vector<std::string> names;
    for (const FieldInfo& f : PetFields().fields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"legs", "coins", "weight", "born", "tame", "name", "mood",
                                               "tricks", "scores", "grid", "age"}));
}

TEST(FieldsTest, RefReachesTheMemberOnlyWithItsExactType) {
    Pet pet;
    int* legs = FieldRef<int>(pet, "legs");
    ASSERT_NE(legs, nullptr);
    *legs = 3;
    EXPECT_EQ(pet.legs, 3);
    EXPECT_EQ(FieldRef<int64_t>(pet, "legs"), nullptr);  // wrong type
    EXPECT_EQ(FieldRef<int>(pet, "Legs"), nullptr);      // names are exact
    EXPECT_EQ(FieldRef<int>(pet, "age"), nullptr);       // a property has no address
    EXPECT_EQ(FieldRef<std::vector<std::string>>(pet, "tricks"), &pet.tricks);
}

TEST(FieldsTest, GetAndSetByNameGoThroughPropertiesToo) {
    Pet pet;
    // Set goes through setAge, as the change in _age shows, and Get hands the int back widened to
    // int64_t.
    ASSERT_TRUE(PetFields().Set(&pet, "age", Scalar(int64_t{7})));
    EXPECT_EQ(pet._age, 7);
    EXPECT_EQ(PetFields().Get(&pet, "age"), Scalar(int64_t{7}));
    EXPECT_EQ(PetFields().Get(&pet, "weight"), Scalar(1.5));
    EXPECT_FALSE(PetFields().Get(&pet, "tricks").has_value());  // not a simple member
    EXPECT_FALSE(PetFields().Set(&pet, "nothing", Scalar(true)));
}

// The stored value is what Get returns, not what was passed in: mood set from "angry" reads back
// as 5.
struct ConversionCase {
    const char* member;
    Scalar value;
    bool accepted;
    Scalar stored;  // read back when accepted
};

class FieldsConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FieldsConversionTest, SetConvertsOnlyWhatFits) {
    const ConversionCase& c = GetParam();
    Pet pet;
    // Read first, to show that a refused value leaves the member as it was. The cases must name
    // simple members, as Get gives nothing for a list and before is dereferenced.
    const std::optional<Scalar> before = PetFields().Get(&pet, c.member);
    EXPECT_EQ(PetFields().Set(&pet, c.member, c.value), c.accepted);
    EXPECT_EQ(PetFields().Get(&pet, c.member), c.accepted ? c.stored : *before);
}

constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();

// Range has to be checked before narrowing. 3000000000 is above the int limit of 2147483647,
// 9.3e18 above the int64_t limit of about 9.22e18, and 1e39 above the float limit of about 3.4e38.
// The last row has its low 32 bits zero, so cutting it to int32_t first would give 0, which is
// calm, and accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldsConversionTest,
    ::testing::Values(ConversionCase{"legs", Scalar(2.0), true, Scalar(int64_t{2})},
                      ConversionCase{"legs", Scalar(2.5), true, Scalar(int64_t{2})},  // ties to even
                      ConversionCase{"legs", Scalar(int64_t{3000000000}), false, {}},
                      ConversionCase{"legs", Scalar(1e30), false, {}},
                      ConversionCase{"legs", Scalar(std::string("4")), false, {}},
                      ConversionCase{"legs", Scalar(true), false, {}},
                      ConversionCase{"coins", Scalar(int64Max), true, Scalar(int64Max)},
                      ConversionCase{"coins", Scalar(9.3e18), false, {}},
                      ConversionCase{"weight", Scalar(int64_t{3}), true, Scalar(3.0)},
                      ConversionCase{"weight", Scalar(1e39), false, {}},
                      ConversionCase{"born", Scalar(1e300), true, Scalar(1e300)},
                      ConversionCase{"tame", Scalar(int64_t{1}), false, {}},
                      ConversionCase{"name", Scalar(int64_t{1}), false, {}},
                      ConversionCase{"mood", Scalar(int64_t{5}), true, Scalar(int64_t{5})},
                      ConversionCase{"mood", Scalar(std::string("angry")), true, Scalar(int64_t{5})},
                      ConversionCase{"mood", Scalar(std::string("sleepy")), false, {}},
                      ConversionCase{"mood", Scalar(int64_t{99}), false, {}},  // a value it does not name
                      ConversionCase{"mood", Scalar(int64_t{-1}), false, {}},
                      ConversionCase{"mood", Scalar(int64_t{1} << 40), false, {}}));

TEST(FieldsTest, EqualComparesEveryMemberDeeply) {
    Pet a;
    Pet b;
    EXPECT_TRUE(PetFields().Equal(&a, &b));
    a.grid = {{{1, 2}, {3}}};
    b.grid = {{{1, 2}, {3}}};
    a.scores["run"] = {1.0f};
    b.scores["run"] = {1.0f};
    EXPECT_TRUE(PetFields().Equal(&a, &b));
    // Changes the 3 in the second inner array, so the comparison must reach two levels below the
    // list.
    b.grid[0][1][0] = 4;
    EXPECT_FALSE(PetFields().Equal(&a, &b));
    // Makes the grids equal again, so that age is the sole difference left and the property has to
    // be compared too.
    b.grid = a.grid;
    b.setAge(9);
    EXPECT_FALSE(PetFields().Equal(&a, &b));
}

TEST(FieldsTest, CollectionTagsNameTheirItems) {
    // The tag is built up from the item type: int64_t is long, Array adds [] and a vector becomes
    // List.
    EXPECT_EQ(TypeOf<std::vector<Array<Array<int64_t>>>>().tag(), "List<long[][]>");
    EXPECT_EQ((TypeOf<std::map<std::string, std::vector<float>>>().tag()), "Dictionary<string,List<float>>");
    EXPECT_EQ(TypeOf<Array<int64_t>>().kind(), ValueKind::Array);
    EXPECT_EQ(TypeOf<std::vector<int64_t>>().kind(), ValueKind::List);
}

TEST(FieldsTest, RegistryFindsOnlyRegisteredTypes) {
    FieldRegistry::Register(PetFields());
    // Compares addresses, so Find must return the registered object itself and not a copy.
    EXPECT_EQ(FieldRegistry::Find("Pet"), &PetFields());
    EXPECT_EQ(FieldRegistry::Find("System.Diagnostics.Process"), nullptr);
}

struct Collar : Component {
    int size = 0;
};
// Adds no members and is not registered, so a lookup that fell back to the base would find
// Collar's fields for it.
struct GoldCollar : Collar {};

const StructFields& FieldsOf(const Collar*) {
    static const std::vector<FieldInfo> rows = {Field("size", &Collar::size)};
    // This name differs from the C++ type name, and typeName returns it as given.
    static const StructFields fields = StructFields::Of<Collar>("Pets+Collar", rows);
    return fields;
}

TEST(FieldsTest, RegistryFindsAComponentsFieldsByItsOwnTypeOnly) {
    const StructFields& collarFields = FieldsOf(static_cast<const Collar*>(nullptr));
    FieldRegistry::Register(collarFields);
    Collar collar;
    GoldCollar gold;
    EXPECT_EQ(FieldRegistry::FindFor(collar), &collarFields);
    EXPECT_EQ(collarFields.typeName(), "Pets+Collar");
    EXPECT_EQ(FieldRegistry::FindFor(gold), nullptr);  // a derived type is not described by its base's fields
}

}  // namespace
