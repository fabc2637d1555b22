/*
 * Checks the type name that the registry records for each registered field of a component.
 * TypedFields lists its members in describe, the registry turns each into a FieldInfo, and the
 * test compares those with a table of expected names.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace furrow {

namespace {
enum class Shade { light, dark };
}  // namespace

// Supplies the texts for Shade. A specialisation has to stand in a namespace enclosing its
// template, so this sits in furrow, between the unnamed namespace of the enum and the tests.
template <>
struct EnumNames<Shade> {
  // In the order of the enumerators, light first; the recorded type joins them as "enum
  // Light|Dark".
  static constexpr std::array names = {"Light", "Dark"};
};

namespace testing {
namespace {

// One field of each kind a codec knows, composed ones included.
class TypedFields : public Behaviour {
  FURROW_COMPONENT(TypedFields)
 public:
  static int runs;

  int count = 0;
  float speed = 0;
  bool on = false;
  std::string caption;
  glm::vec2 size{0};
  glm::vec3 offset{0};
  glm::quat turn{1, 0, 0, 0};
  Shade shade = Shade::light;
  ObjectRef target;
  Ref<Label> title;
  std::vector<ObjectRef> stops;
  std::vector<Ref<Label>> captions;
  TextureRef picture;
  UnitInterval fill;

  // The member pointers carry the C++ types, so no type is spelled out here. runs belongs to the
  // class and not to an object, so it goes in as a static value.
  static void describe(ClassInfo<TypedFields>& c) {
    c.field("count", &TypedFields::count)
        .field("speed", &TypedFields::speed)
        .field("on", &TypedFields::on)
        .field("caption", &TypedFields::caption)
        .field("size", &TypedFields::size)
        .field("offset", &TypedFields::offset)
        .field("turn", &TypedFields::turn)
        .field("shade", &TypedFields::shade)
        .field("target", &TypedFields::target)
        .field("title", &TypedFields::title)
        .field("stops", &TypedFields::stops)
        .field("captions", &TypedFields::captions)
        .field("picture", &TypedFields::picture)
        .field("fill", &TypedFields::fill)
        .static_value("runs", &TypedFields::runs);
  }
};
// static_value takes the address of runs, so it needs this definition outside the class.
int TypedFields::runs = 0;

TEST(FieldTypes, TheRegistryRecordsEachFieldsTypeAsItsCodecNamesIt) {
  // A registry of its own keeps TypedFields out of the shared one.
  Registry registry;
  const TypeInfo& type = registry.add<TypedFields>();
  struct Case {
    const char* field;
    const char* type;
  };
  const Case cases[] = {
      {"count", "int"},
      {"speed", "float"},
      {"on", "bool"},
      {"caption", "text"},
      {"size", "vec2"},
      {"offset", "vec3"},
      {"turn", "rotation"},
      {"shade", "enum Light|Dark"},
      {"target", "object"},
      {"title", "ref Label"},
      {"stops", "list of object"},
      {"captions", "list of ref Label"},
      {"picture", "texture"},
      {"fill", "float 0..1"},
  };
  // Comparing the counts first makes a field without a row in the table fail too. The static value
  // is not among the fields.
  ASSERT_EQ(type.fields.size(), std::size(cases));
  for (const Case& c : cases) {
    const FieldInfo* field = type.field(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(field->type, c.type) << c.field;
  }
  ASSERT_NE(type.static_value("runs"), nullptr);
  EXPECT_EQ(type.static_value("runs")->type, "int");
}

}  // namespace
}  // namespace testing
}  // namespace furrow
