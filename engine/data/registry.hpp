#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/data/field_codec.hpp"

namespace furrow {

using Json = nlohmann::json;

// A field of a component class, read and written as JSON (see field_codec.hpp).
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, const RefReader&)> read;
  std::function<Json(const Component&, const RefWriter&)> write;
  std::string type;  // the codec's type name, for class descriptions
  // Handle fields only (empty for others): whether a handle of the field resolves to nothing.
  std::function<bool(const Component&)> unresolved;
};

// Which field types are handles, and when one resolves to nothing: ObjectRef, Ref<T> and lists of
// them; a list is unresolved when any of its entries is.
template <class M>
struct HandleField {
  static constexpr bool is_handle = false;
};
template <>
struct HandleField<ObjectRef> {
  static constexpr bool is_handle = true;
  static bool unresolved(const ObjectRef& ref) { return !ref.alive(); }
};
template <class T>
struct HandleField<Ref<T>> {
  static constexpr bool is_handle = true;
  static bool unresolved(const Ref<T>& ref) { return !ref.alive(); }
};
template <class M>
struct HandleField<std::vector<M>> {
  static constexpr bool is_handle = HandleField<M>::is_handle;
  static bool unresolved(const std::vector<M>& list) {
    for (const auto& item : list) {
      if (HandleField<M>::unresolved(item)) return true;
    }
    return false;
  }
};

// The argument kinds an operation may take.
enum class ArgKind { none, int_arg, float_arg, text_arg };

// A public operation: bound to buttons, messages, timed calls and the scenario runner.
struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  std::function<void(Component&, const Json&)> call;  // the argument as JSON (null when none)
};

// A process-wide value of a class, zeroed when a new game process starts.
struct StaticInfo {
  std::string name;
  std::function<Json(const RefWriter&)> write;
  std::function<void()> reset;
  std::string type;  // the codec's type name, for class descriptions
};

// Everything the runtime knows of one component class.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> is_instance;
  std::uint32_t frame_hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<StaticInfo> statics;
  // Start-up hooks by name; the scene list names those to run once per process after the first
  // scene has loaded ("Class.Name").
  std::vector<std::pair<std::string, std::function<void()>>> startup;
  std::vector<std::function<void()>> process_resets;

  const FieldInfo* field(std::string_view name) const;
  const OperationInfo* operation(std::string_view name) const;
  const StaticInfo* static_value(std::string_view name) const;
};

// The scene names of the component's handle fields that resolve to nothing, in the order its class
// describes them; none for a class the registry does not know.
std::vector<std::string> unresolved_fields(const Component& component);

// `cause` followed by " (unset: a, b)" for the component's unresolved handle fields, or `cause`
// alone when every handle resolves. For the error line of a MissingReference.
std::string naming_unresolved_fields(std::string cause, const Component& component);

// Runs `operation` on `component` with `argument` (null for none), checking the argument's kind.
void call_operation(Component& component, const TypeInfo& type, std::string_view operation,
                    const Json& argument = nullptr);

// The builder a class's `describe` fills in: fields, operations, process-wide values.
template <class T>
class ClassInfo {
 public:
  explicit ClassInfo(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  ClassInfo& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base");
    info_.fields.push_back(
        FieldInfo{std::move(name),
                  [member](Component& c, const Json& json, const RefReader& refs) {
                    FieldCodec<M>::read(static_cast<T&>(c).*member, json, refs);
                  },
                  [member](const Component& c, const RefWriter& refs) {
                    return FieldCodec<M>::write(static_cast<const T&>(c).*member, refs);
                  },
                  FieldCodec<M>::type_name(),
                  {}});
    if constexpr (HandleField<M>::is_handle) {
      info_.fields.back().unresolved = [member](const Component& c) {
        return HandleField<M>::unresolved(static_cast<const T&>(c).*member);
      };
    }
    return *this;
  }

  // A field whose writes the object must hear of at once (a renderer's mesh, say): `written`
  // runs after each value read into it.
  template <class C, class M>
  ClassInfo& field(std::string name, M C::*member, void (C::*written)() const) {
    field(std::move(name), member);
    FieldInfo& added = info_.fields.back();
    added.read = [read = std::move(added.read), written](Component& c, const Json& json,
                                                         const RefReader& refs) {
      read(c, json, refs);
      (static_cast<T&>(c).*written)();
    };
    return *this;
  }

  template <class C>
  ClassInfo& operation(std::string name, void (C::*method)()) {
    return add_operation(std::move(name), ArgKind::none,
                         [method](T& t, const Json&) { (t.*method)(); });
  }
  template <class C>
  ClassInfo& operation(std::string name, void (C::*method)(int)) {
    return add_operation(std::move(name), ArgKind::int_arg,
                         [method](T& t, const Json& arg) { (t.*method)(arg.get<int>()); });
  }
  template <class C>
  ClassInfo& operation(std::string name, void (C::*method)(float)) {
    return add_operation(std::move(name), ArgKind::float_arg,
                         [method](T& t, const Json& arg) { (t.*method)(arg.get<float>()); });
  }
  template <class C>
  ClassInfo& operation(std::string name, void (C::*method)(std::string)) {
    return add_operation(std::move(name), ArgKind::text_arg,
                         [method](T& t, const Json& arg) { (t.*method)(arg.get<std::string>()); });
  }

  template <class V>
  ClassInfo& static_value(std::string name, V* value) {
    info_.statics.push_back(
        StaticInfo{std::move(name),
                   [value](const RefWriter& refs) { return FieldCodec<V>::write(*value, refs); },
                   [value] { *value = V{}; }, FieldCodec<V>::type_name()});
    return *this;
  }

  ClassInfo& on_startup(std::string name, void (*hook)()) {
    info_.startup.emplace_back(std::move(name), hook);
    return *this;
  }

  // Runs `reset` whenever a new game process starts (for process-wide state without a codec).
  ClassInfo& on_new_process(void (*reset)()) {
    info_.process_resets.push_back(reset);
    return *this;
  }

 private:
  template <class F>
  ClassInfo& add_operation(std::string name, ArgKind arg, F call) {
    info_.operations.push_back(
        OperationInfo{std::move(name), arg,
                      [call](Component& c, const Json& json) { call(static_cast<T&>(c), json); }});
    return *this;
  }
  TypeInfo& info_;
};

// Every component class the game knows, by name. Classes register once per program.
class Registry {
 public:
  // Registers T, which describes itself in `static void describe(ClassInfo<T>&)` when it has one.
  // A class that is no component (a plain singleton) registers only its process-wide values.
  template <class T>
  const TypeInfo& add() {
    if (auto* known = find(T::type_name())) return *known;
    auto info = std::make_unique<TypeInfo>();
    info->name = T::type_name();
    if constexpr (std::is_base_of_v<Component, T>) {
      info->create = [] { return std::make_unique<T>(); };
      info->is_instance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) info->frame_hooks = frame_hooks_of<T>();
    if constexpr (requires(ClassInfo<T> & c) { T::describe(c); }) {
      ClassInfo<T> builder(*info);
      T::describe(builder);
    }
    return insert(std::move(info));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo& of(const Component& component) const;
  std::vector<const TypeInfo*> types() const;
  // Zeroes every process-wide value: a new game process starts.
  void reset_statics() const;
  // Runs the start-up hook "Class.Name"; throws DataError when there is no such hook.
  void run_startup_hook(std::string_view qualified_name) const;

 private:
  const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::vector<const TypeInfo*> in_order_;
};

// The program's registry: the engine registers its classes when a runtime is installed
// (`install_engine`), the game its own at launch.
Registry& registry();

}  // namespace furrow
