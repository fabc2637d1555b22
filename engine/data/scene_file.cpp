#include "engine/data/scene_file.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

namespace {

Json parse_json_file(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file.string() + ": cannot be read");
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw DataError(file.string() + ": " + e.what());
  }
}

bool same_letters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

const std::set<std::string, std::less<>> object_keys = {
    "id",       "name",  "tag",        "layer",    "active",  "position",
    "rotation", "scale", "components", "children", "template"};

// A component waiting for its fields, which may name objects built later in the file.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  Json fields;
  std::string path;
  std::string id_prefix;  // ids inside a template resolve within that template first
};

class IdTable : public RefReader {
 public:
  void add(const std::string& id, ObjectRef object) {
    if (!objects_.emplace(id, object).second) throw DataError("id '" + id + "' is used twice");
  }
  ObjectRef object(const std::string& id) const override {
    auto it = objects_.find(id);
    if (it == objects_.end()) throw DataError("unknown id '" + id + "'");
    return it->second;
  }
  bool has(const std::string& id) const { return objects_.contains(id); }

 private:
  std::map<std::string, ObjectRef> objects_;
};

class ScopedIds : public RefReader {
 public:
  ScopedIds(const IdTable& ids, const std::string& prefix) : ids_(ids), prefix_(prefix) {}
  ObjectRef object(const std::string& id) const override {
    return ids_.object(!prefix_.empty() && ids_.has(prefix_ + id) ? prefix_ + id : id);
  }

 private:
  const IdTable& ids_;
  const std::string& prefix_;
};

// An error inside an object: carries the object's path so the message can name it.
struct ObjectError {
  std::string path;
  std::string what;
};

class SceneBuilder {
 public:
  SceneBuilder(Runtime& runtime, std::filesystem::path file)
      : runtime_(runtime), file_(std::move(file)) {}

  std::vector<ObjectRef> build() {
    Json scene = parse_json_file(file_);
    try {
      if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        throw ObjectError{"", "expected {\"objects\": [...]}"};
      }
      for (const auto& object : scene["objects"])
        roots_.push_back(build_object(object, {}, "", ""));
      for (auto& pending : pending_) assign_fields(pending);
    } catch (const ObjectError& e) {
      runtime_.discard(roots_);
      throw DataError(file_.string() + ": " + (e.path.empty() ? "" : e.path + ": ") + e.what);
    } catch (const DataError& e) {
      runtime_.discard(roots_);
      throw DataError(file_.string() + ": " + e.what());
    }
    return roots_;
  }

 private:
  ObjectRef build_object(const Json& spec, ObjectRef parent, const std::string& parent_path,
                         const std::string& id_prefix) {
    if (!spec.is_object()) throw ObjectError{parent_path, "expected an object, got " + spec.dump()};
    if (spec.contains("template")) return build_template_use(spec, parent, parent_path, id_prefix);
    std::string name = spec.value("name", std::string("Object"));
    std::string path = parent_path + "/" + name;
    try {
      for (const auto& [key, value] : spec.items()) {
        if (!object_keys.contains(key)) throw DataError("unknown key '" + key + "'");
      }
      ObjectRef object = runtime_.create_quietly(name, parent);
      if (!parent) roots_.push_back(object);
      if (spec.contains("id")) ids_.add(id_prefix + spec["id"].get<std::string>(), object);
      set_properties(*object, spec);
      for (const auto& component : spec.value("components", Json::array())) {
        add_component(*object, component, path, id_prefix);
      }
      for (const auto& child : spec.value("children", Json::array())) {
        build_object(child, object, path, id_prefix);
      }
      if (!parent) roots_.pop_back();
      return object;
    } catch (const DataError& e) {
      throw ObjectError{path, e.what()};
    } catch (const Json::exception& e) {
      throw ObjectError{path, e.what()};
    }
  }

  // A template's object, with the keys of the use laid over its own.
  ObjectRef build_template_use(const Json& use, ObjectRef parent, const std::string& parent_path,
                               const std::string& id_prefix) {
    std::string file = use["template"].get<std::string>();
    if (!templates_in_use_.insert(file).second) {
      throw ObjectError{parent_path, "template '" + file + "' includes itself"};
    }
    Json tmpl = parse_json_file(runtime_.assets().root() / "scenes" / file);
    if (!tmpl.contains("object"))
      throw ObjectError{parent_path, file + ": expected {\"object\": {...}}"};
    Json merged = tmpl["object"];
    for (const auto& [key, value] : use.items()) {
      if (key == "template" || key == "id") continue;
      if (key == "components") {
        merge_components(merged["components"], value);
      } else {
        merged[key] = value;
      }
    }
    std::string prefix = id_prefix;
    if (use.contains("id")) prefix += use["id"].get<std::string>() + "/";
    ObjectRef made = build_object(merged, parent, parent_path, prefix);
    if (use.contains("id")) ids_.add(id_prefix + use["id"].get<std::string>(), made);
    templates_in_use_.erase(file);
    return made;
  }

  static void merge_components(Json& own, const Json& extra) {
    if (!own.is_array()) own = Json::array();
    for (const auto& component : extra) {
      auto same = std::find_if(own.begin(), own.end(), [&](const Json& c) {
        return c.value("type", "") == component.value("type", "");
      });
      if (same == own.end()) {
        own.push_back(component);
      } else {
        same->update(component);
      }
    }
  }

  void set_properties(GameObject& object, const Json& spec) {
    static const IdTable no_ids;
    if (spec.contains("tag")) object.set_tag(spec["tag"].get<std::string>());
    if (spec.contains("layer"))
      object.set_layer(runtime_.layers().index(spec["layer"].get<std::string>()));
    if (spec.contains("active")) {
      bool active = false;
      FieldCodec<bool>::read(active, spec["active"], no_ids);
      object.set_active(active);
    }
    glm::vec3 v;
    glm::quat q;
    if (spec.contains("position")) {
      FieldCodec<glm::vec3>::read(v, spec["position"], no_ids);
      object.set_local_position(v);
    }
    if (spec.contains("rotation")) {
      FieldCodec<glm::quat>::read(q, spec["rotation"], no_ids);
      object.set_local_rotation(q);
    }
    if (spec.contains("scale")) {
      FieldCodec<glm::vec3>::read(v, spec["scale"], no_ids);
      object.set_local_scale(v);
    }
  }

  void add_component(GameObject& object, const Json& spec, const std::string& path,
                     const std::string& id_prefix) {
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
      throw DataError("a component needs a \"type\"");
    }
    std::string type_name = spec["type"].get<std::string>();
    const TypeInfo* type = registry().find(type_name);
    if (!type || !type->create) throw DataError("unknown component type '" + type_name + "'");
    Component& component = runtime_.attach_quietly(object, *type);
    Json fields = spec;
    fields.erase("type");
    pending_.push_back({&component, type, std::move(fields), path, id_prefix});
  }

  void assign_fields(PendingFields& pending) {
    ScopedIds ids(ids_, pending.id_prefix);
    try {
      for (const auto& [key, value] : pending.fields.items()) {
        if (key == "enabled") {
          auto* behaviour = dynamic_cast<Behaviour*>(pending.component);
          if (!behaviour) throw DataError("a " + pending.type->name + " has no enabled flag");
          bool enabled = true;
          FieldCodec<bool>::read(enabled, value, ids);
          behaviour->set_enabled(enabled);
          continue;
        }
        const FieldInfo* field = pending.type->field(key);
        if (!field) throw DataError("unknown field '" + key + "'");
        try {
          field->read(*pending.component, value, ids);
        } catch (const DataError& e) {
          throw DataError("field '" + key + "': " + e.what());
        }
      }
      runtime_.apply_overrides(*pending.component, *pending.type);
    } catch (const DataError& e) {
      throw ObjectError{pending.path, pending.type->name + ": " + e.what()};
    }
  }

  Runtime& runtime_;
  std::filesystem::path file_;
  IdTable ids_;
  std::vector<ObjectRef> roots_;
  std::vector<PendingFields> pending_;
  std::set<std::string> templates_in_use_;
};

}  // namespace

SceneList SceneList::load(const std::filesystem::path& asset_root) {
  SceneList list;
  auto file = asset_root / "scenes" / "list.json";
  if (!std::filesystem::exists(file)) return list;
  Json j = parse_json_file(file);
  try {
    for (const auto& scene : j.at("scenes")) {
      list.scenes.push_back(
          {scene.at("name").get<std::string>(), scene.at("file").get<std::string>()});
    }
    for (const auto& persistent : j.value("persistent", Json::array())) {
      list.persistent.push_back(persistent.get<std::string>());
    }
    for (const auto& hook : j.value("startup", Json::array()))
      list.startup.push_back(hook.get<std::string>());
    list.host_receiver = j.value("host_receiver", std::string());
    if (j.contains("layers")) {
      for (const auto& [layer, name] : j.at("layers").items()) {
        list.layers.emplace_back(std::stoi(layer), name.get<std::string>());
      }
    }
  } catch (const std::exception& e) {
    throw DataError(file.string() + ": " + e.what());
  }
  return list;
}

int SceneList::find(std::string_view name) const {
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (same_letters(scenes[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ObjectRef> build_scene_file(Runtime& runtime, const std::filesystem::path& file) {
  return SceneBuilder(runtime, file).build();
}

}  // namespace furrow
