/*
 * Converts typed fields to and from JSON, with the FieldCodec specialisation chosen at compile
 * time from the field's type. Codecs for lists, maps and rotations delegate to the codec of their
 * inner type and hand the same RefReader or RefWriter down, so object references are resolved or
 * named at whatever depth they occur. A value of the wrong JSON type raises DataError, and lists
 * and maps put the index or key in front as the error travels outwards. Asset fields are looked up
 * through the running game, so reading a non-null one needs a runtime.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/data/assets.hpp"

namespace furrow {

// Bad data: a wrong type, an unknown name, a dangling id. Loading code adds the file and path.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

// Turns the object references of a file (ids) into objects while it loads.
class RefReader {
 public:
  virtual ~RefReader() = default;
  virtual ObjectRef object(const std::string& id) const = 0;
};

// Turns objects into references when fields are written out (object paths, or ids for clones).
class RefWriter {
 public:
  virtual ~RefWriter() = default;
  // Implementations must accept an empty reference: the Ref<T> codec passes one when its component
  // cannot be reached.
  virtual nlohmann::json object(ObjectRef object) const = 0;
};

// Names for the values of an enum field; specialise with `static constexpr std::array names`.
template <class E>
struct EnumNames;

// How one field type is read from and written to JSON, and what it is called in class
// descriptions (`type_name`, in scene-file words). Specialised per supported type.
template <class T, class = void>
struct FieldCodec {
  // The condition depends on T, so it fails when an unsupported type is actually used. A plain
  // false could be rejected as soon as the template is parsed.
  static_assert(sizeof(T) == 0, "this field type has no FieldCodec: add a specialisation");
};

// Codecs convert the value straight after their check, relying on this call not to return.
[[noreturn]] void throw_type_error(std::string_view expected, const nlohmann::json& got);

template <>
struct FieldCodec<int> {
  static std::string type_name() { return "int"; }
  static void read(int& v, const nlohmann::json& j, const RefReader&) {
    // Stricter than the float and double codecs: 2.0 is refused here, while those accept a plain
    // 2.
    if (!j.is_number_integer()) throw_type_error("an int", j);
    v = j.get<int>();
  }
  static nlohmann::json write(int v, const RefWriter&) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string type_name() { return "float"; }
  static void read(float& v, const nlohmann::json& j, const RefReader&) {
    if (!j.is_number()) throw_type_error("a number", j);
    v = j.get<float>();
  }
  // JSON numbers are stored as doubles, so 0.1f is written as 0.10000000149011612. Reading that
  // back gives the same float.
  static nlohmann::json write(float v, const RefWriter&) { return v; }
};

template <>
struct FieldCodec<double> {
  static std::string type_name() { return "double"; }
  static void read(double& v, const nlohmann::json& j, const RefReader&) {
    if (!j.is_number()) throw_type_error("a number", j);
    v = j.get<double>();
  }
  static nlohmann::json write(double v, const RefWriter&) { return v; }
};

template <>
struct FieldCodec<bool> {
  static std::string type_name() { return "bool"; }
  static void read(bool& v, const nlohmann::json& j, const RefReader&) {
    if (!j.is_boolean()) throw_type_error("true or false", j);
    v = j.get<bool>();
  }
  static nlohmann::json write(bool v, const RefWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string type_name() { return "text"; }
  static void read(std::string& v, const nlohmann::json& j, const RefReader&) {
    if (!j.is_string()) throw_type_error("a text", j);
    v = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v, const RefWriter&) { return v; }
};

// Vectors are arrays of N numbers.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using Vec = glm::vec<N, float, glm::defaultp>;
  static std::string type_name() { return "vec" + std::to_string(N); }
  static void read(Vec& v, const nlohmann::json& j, const RefReader&) {
    // The exact length check also keeps j[i] below in range, since [] on a const array does not
    // check its index.
    if (!j.is_array() || j.size() != N)
      throw_type_error("an array of " + std::to_string(N) + " numbers", j);
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[i].is_number()) throw_type_error("a number", j[i]);
      // Components are stored as they are read, so [1, 2, "x"] throws after v[0] and v[1] have
      // changed.
      v[i] = j[i].get<float>();
    }
  }
  static nlohmann::json write(const Vec& v, const RefWriter&) {
    auto array = nlohmann::json::array();
    for (glm::length_t i = 0; i < N; ++i) array.push_back(v[i]);
    return array;
  }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static std::string type_name() { return "rotation"; }
  static void read(glm::quat& q, const nlohmann::json& j, const RefReader& refs) {
    // Reading into a local first leaves q untouched when the array is malformed.
    glm::vec3 degrees;
    FieldCodec<glm::vec3>::read(degrees, j, refs);
    q = euler_degrees(degrees);
  }
  static nlohmann::json write(const glm::quat& q, const RefWriter& refs) {
    return FieldCodec<glm::vec3>::write(to_euler_degrees(q), refs);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // EnumNames<E>::names is indexed by enumerator value here, so enumerators must count up from 0
  // in the same order as the names. Inserting an enumerator without its name at the same position
  // shifts the meaning of the names after it.
  static std::string type_name() {
    std::string names;
    for (const auto& name : EnumNames<E>::names)
      names += (names.empty() ? "" : "|") + std::string(name);
    return "enum " + names;
  }
  static void read(E& v, const nlohmann::json& j, const RefReader&) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return;
        }
      }
    }
    // Reached both for a non-string and for an unknown name. With the names "walk" and "run", the
    // text "fly" gives: expected one of walk run, got "fly".
    std::string expected = "one of";
    for (const auto& name : names) expected += std::string(" ") + name;
    throw_type_error(expected, j);
  }
  static nlohmann::json write(E v, const RefWriter&) {
    auto index = static_cast<std::size_t>(v);
    const auto& names = EnumNames<E>::names;
    // A value outside the table is written as its number rather than indexing past the names. A
    // negative one becomes a huge index, fails the comparison and is turned back by int(), so -1
    // is written as -1.
    return index < names.size() ? nlohmann::json(names[index]) : nlohmann::json(int(index));
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static std::string type_name() { return "object"; }
  static void read(ObjectRef& v, const nlohmann::json& j, const RefReader& refs) {
    // Null is the way to say "no object"; it clears the field without asking the reader.
    if (j.is_null()) {
      v = {};
      return;
    }
    if (!j.is_string()) throw_type_error("an object id", j);
    v = refs.object(j.get<std::string>());
  }
  static nlohmann::json write(const ObjectRef& v, const RefWriter& refs) { return refs.object(v); }
};

// A component reference is written as the id of its object; the object's first T is taken.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string type_name() { return std::string("ref ") + T::type_name(); }
  static void read(Ref<T>& v, const nlohmann::json& j, const RefReader& refs) {
    ObjectRef object;
    FieldCodec<ObjectRef>::read(object, j, refs);
    // An empty object means an empty component reference, not an error, so optional references can
    // be null in the file.
    if (!object) {
      v = {};
      return;
    }
    v = object->template ref_to<T>();
    // An object that exists but lacks the component is an error. A null j has already returned
    // above and other non-strings have thrown, so j.get<std::string>() can name the id here.
    if (!v) throw DataError("object '" + j.get<std::string>() + "' has no " + T::type_name());
  }
  static nlohmann::json write(const Ref<T>& v, const RefWriter& refs) {
    // try_get may give null; that case is written the same way as a reference that was never set.
    auto* component = v.try_get();
    return refs.object(component ? component->object() : ObjectRef());
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string type_name() { return "list of " + FieldCodec<T>::type_name(); }
  static void read(std::vector<T>& v, const nlohmann::json& j, const RefReader& refs) {
    if (!j.is_array()) throw_type_error("an array", j);
    // Items are built aside and moved in at the end, so a bad element leaves v as it was, and a
    // good read replaces the old contents instead of appending.
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::read(items[i], j[i], refs);
      } catch (const DataError& e) {
        // Nested lists add one prefix per level: a bad number in the first item of the third list
        // reads "[2]: [0]: expected a number, got ...".
        throw DataError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    v = std::move(items);
  }
  static nlohmann::json write(const std::vector<T>& v, const RefWriter& refs) {
    auto array = nlohmann::json::array();
    for (const auto& item : v) array.push_back(FieldCodec<T>::write(item, refs));
    return array;
  }
};

// A JSON object of named values, e.g. {"maleWalk": "walk"}.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static std::string type_name() { return "map of " + FieldCodec<T>::type_name(); }
  static void read(std::map<std::string, T>& v, const nlohmann::json& j, const RefReader& refs) {
    if (!j.is_object()) throw_type_error("an object", j);
    // As with lists, v changes after all values have been read, and keys missing from the JSON do
    // not survive from its old contents.
    std::map<std::string, T> items;
    for (const auto& [key, value] : j.items()) {
      try {
        FieldCodec<T>::read(items[key], value, refs);
      } catch (const DataError& e) {
        // The key takes the place of the list index, so a map of lists gives a path such as
        // 'walk': [1]: before the message.
        throw DataError("'" + key + "': " + e.what());
      }
    }
    v = std::move(items);
  }
  static nlohmann::json write(const std::map<std::string, T>& v, const RefWriter& refs) {
    auto object = nlohmann::json::object();
    for (const auto& [key, value] : v) object[key] = FieldCodec<T>::write(value, refs);
    return object;
  }
};

// Shared assets are written by name and looked up in the running game's assets.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<is_named_asset<A>>> {
  static std::string type_name() { return A::kind; }
  static void read(std::shared_ptr<A>& v, const nlohmann::json& j, const RefReader&) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) throw_type_error(std::string("a ") + A::kind + " name", j);
    // Reading a field can load the asset from disk on first use, and an unknown name throws
    // DataError here, while the enclosing list or map can still add its position.
    v = load_asset<A>(j.get<std::string>());
  }
  static nlohmann::json write(const std::shared_ptr<A>& v, const RefWriter&) {
    // Just the name is written, so changes made at run time to a shared material's color or
    // transforms are not part of the output.
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

}  // namespace furrow
