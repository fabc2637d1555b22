/*
 * Builds a scene's objects from JSON and reads the game's scene list. SceneBuilder works in two
 * passes: build_object creates the tree, records ids and queues the component specs, then
 * assign_fields fills the components once the id table is whole. A template use is merged into a
 * private copy and sent back through build_object, so templates can nest. The queue holds plain
 * pointers into the parsed documents and merged copies, which the builder therefore keeps until it
 * ends. Errors gain context on their way up to build(), which discards the listed roots and adds
 * the file name.
 */
#include "engine/data/scene_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

namespace {

Json parse_json_text(const std::filesystem::path& file, const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // Not only syntax: a number beyond a double's range fails the parse as out_of_range.
    throw DataError(file.string() + ": " + e.what());
  }
}

// The parsed document of a JSON file. Each file is parsed once per process: a later call reads
// the file's bytes again (cheap beside parsing) and gives the kept document while they are the
// same, so an edited file is parsed anew and a broken one fails every time it is asked for.
std::shared_ptr<const Json> parsed_json_file(const std::filesystem::path& file) {
  struct Parsed {
    std::string text;
    std::shared_ptr<const Json> document;
  };
  // Guards the map across threads. The file is read before the lock is taken, but comparing,
  // parsing and storing happen under it, so two threads that read the same new text do not both
  // parse it.
  static std::mutex guard;
  static std::map<std::filesystem::path, Parsed> parsed;

  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = std::move(bytes).str();
  std::lock_guard lock(guard);
  auto kept = parsed.find(file);
  if (kept != parsed.end() && kept->second.text == text) return kept->second.document;
  // Dropped before the parse, so a parse that throws leaves no entry for the file. Callers still
  // holding the old document keep it alive through their shared_ptr.
  if (kept != parsed.end()) parsed.erase(kept);
  auto document = std::make_shared<const Json>(parse_json_text(file, text));
  parsed.emplace(file, Parsed{std::move(text), document});
  return document;
}

// The text under `key` of `spec`; a value of another type is an error that names the key.
std::string text_value(const Json& spec, const char* key) {
  // A missing key throws the JSON library's own exception here, which the callers turn into an
  // error with its place.
  const Json& value = spec.at(key);
  if (!value.is_string()) {
    throw DataError("\"" + std::string(key) + "\" must be a text, got " + value.dump());
  }
  return value.get<std::string>();
}

// A layer key of the scene list: a whole number naming one of the layers.
int layer_number(const std::string& key) {
  int number = -1;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  // from_chars stops at the first character that does not fit, so "8x" reads as 8 with the end
  // short of the text; comparing the end refuses it. "-1" does parse and falls to the range check
  // below.
  if (error != std::errc() || end != key.data() + key.size()) {
    throw DataError("a layer key must be a number 0-" + std::to_string(Layers::count - 1));
  }
  if (number < 0 || number >= Layers::count) {
    throw DataError("layer " + key + " is not one of 0-" + std::to_string(Layers::count - 1));
  }
  return number;
}

bool same_letters(std::string_view a, std::string_view b) {
  // The form of std::equal with both ends returns false for texts of different length. The casts
  // matter because tolower is undefined for a negative char.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The list under `key` of an object spec, read in place (an absent one is empty).
const Json& list_in(const Json& spec, const char* key) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json none = Json::array();
  auto found = spec.find(key);
  return found == spec.end() ? none : *found;
}

const std::set<std::string, std::less<>> object_keys = {
    "id",       "name",  "tag",        "layer",    "active",  "position",
    "rotation", "scale", "components", "children", "template"};

// A component waiting for its fields, which may name objects built later in the file.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const Json* fields;  // the component's spec, its "type" among the fields; owned by the builder
  std::string path;
  std::string id_prefix;  // ids inside a template resolve within that template first
};

// Maps full ids, template prefix included, to their objects; both a repeated id and an unknown one
// are errors.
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

// Looks an id up under its template's prefix, then as written: with prefix "a/b/", "door" tries
// "a/b/door" and then "door", but not "a/door". It keeps references to the table and the prefix,
// so both must outlive it.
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
  // The struct is no std::exception, so the handlers in build_object and build_template_use let it
  // pass and the path of the innermost object survives.
  std::string path;
  std::string what;
};

// Meant for a single build() call, since roots, ids and queued components gather in the members
// and are not cleared.
class SceneBuilder {
 public:
  SceneBuilder(Runtime& runtime, std::filesystem::path file)
      : runtime_(runtime), file_(std::move(file)) {}

  std::vector<ObjectRef> build() {
    // Outside the try because a failure here already names the file, and no object exists yet to
    // discard.
    const Json& scene = keep(parsed_json_file(file_));
    try {
      if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        throw ObjectError{"", "expected {\"objects\": [...]}"};
      }
      for (const auto& object : scene["objects"])
        roots_.push_back(build_object(object, {}, "", ""));
      // Runs only after the last object is made, so a field may refer forward or across roots. A
      // failure here still discards the whole scene.
      for (auto& pending : pending_) assign_fields(pending);
    } catch (const ObjectError& e) {
      runtime_.discard(roots_);
      throw DataError(file_.string() + ": " + (e.path.empty() ? "" : e.path + ": ") + e.what);
    } catch (const std::exception& e) {
      // DataError and anything else the JSON library or a field reader throws: a broken file
      // never escapes as another kind of error.
      runtime_.discard(roots_);
      throw DataError(file_.string() + ": " + e.what());
    }
    return roots_;
  }

 private:
  ObjectRef build_object(const Json& spec, ObjectRef parent, const std::string& parent_path,
                         const std::string& id_prefix) {
    // The object has no name yet, so errors up to the path below are reported against its parent.
    if (!spec.is_object()) throw ObjectError{parent_path, "expected an object, got " + spec.dump()};
    if (spec.contains("template")) return build_template_use(spec, parent, parent_path, id_prefix);
    std::string name = "Object";
    if (spec.contains("name")) {
      if (!spec["name"].is_string())
        throw ObjectError{parent_path, "\"name\" must be a text, got " + spec["name"].dump()};
      name = spec["name"].get<std::string>();
    }
    // A root "Canvas" with a child "Panel" gives "/Canvas/Panel". Siblings of one name share a
    // path, which serves messages and not lookup.
    std::string path = parent_path + "/" + name;
    try {
      // Checked before anything is created, so a misspelt key stops the build instead of being
      // ignored.
      for (const auto& [key, value] : spec.items()) {
        if (!object_keys.contains(key)) throw DataError("unknown key '" + key + "'");
      }
      ObjectRef object = runtime_.create_quietly(name, parent);
      // A root is listed while its components and children are made, so that build() can discard
      // it if one of them fails. It is taken off again below because build() adds the finished
      // root itself.
      if (!parent) roots_.push_back(object);
      if (spec.contains("id")) ids_.add(id_prefix + spec["id"].get<std::string>(), object);
      set_properties(*object, spec);
      for (const auto& component : list_in(spec, "components")) {
        add_component(*object, component, path, id_prefix);
      }
      for (const auto& child : list_in(spec, "children")) {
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
    try {
      return build_template_object(use, parent, parent_path, id_prefix);
    } catch (const DataError& e) {
      throw ObjectError{parent_path, e.what()};
    } catch (const Json::exception& e) {
      throw ObjectError{parent_path, e.what()};
    }
  }

  ObjectRef build_template_object(const Json& use, ObjectRef parent, const std::string& parent_path,
                                  const std::string& id_prefix) {
    std::string file = text_value(use, "template");
    // Holds the templates open on the current chain, compared as written. If a.json uses b.json
    // and that uses a.json, the second insert fails; erasing the name at the end lets the same
    // template be used again side by side.
    if (!templates_in_use_.insert(file).second) {
      throw ObjectError{parent_path, "template '" + file + "' includes itself"};
    }
    // Template names are relative to the scenes folder, not to the file that uses them.
    const Json& tmpl = keep(parsed_json_file(runtime_.assets().root() / "scenes" / file));
    if (!tmpl.is_object() || !tmpl.contains("object"))
      throw ObjectError{parent_path, file + ": expected {\"object\": {...}}"};
    // The merged object outlives this call: its components' fields are read after the build.
    Json& merged = merged_.emplace_back(tmpl["object"]);
    for (const auto& [key, value] : use.items()) {
      // The id of the use is left out so that it does not replace the id of the template's own
      // object; it is recorded separately below.
      if (key == "template" || key == "id") continue;
      if (key == "components") {
        merge_components(merged["components"], value);
      } else {
        // Replaces the value whole: "children" in a use drops the template's children rather than
        // adding to them.
        merged[key] = value;
      }
    }
    std::string id = use.contains("id") ? text_value(use, "id") : "";
    // A use with id "x1" whose template object has id "body" makes that object known as both
    // "x1/body" and "x1". Without an id the outer prefix carries on, so a second such use of a
    // template that contains ids fails on the repeated id.
    std::string prefix = id.empty() ? id_prefix : id_prefix + id + "/";
    ObjectRef made = build_object(merged, parent, parent_path, prefix);
    if (!id.empty()) ids_.add(id_prefix + id, made);
    templates_in_use_.erase(file);
    return made;
  }

  static void merge_components(Json& own, const Json& extra) {
    if (!own.is_array()) own = Json::array();
    for (const auto& component : extra) {
      // Matches the first component of the same type, including one just added from the use, so
      // two entries of one type end up in a single component.
      auto same = std::find_if(own.begin(), own.end(), [&](const Json& c) {
        return c.value("type", "") == component.value("type", "");
      });
      if (same == own.end()) {
        own.push_back(component);
      } else {
        // Keys given by the use win and the others stay: {"a": 1, "b": 2} updated with {"b": 3}
        // gives {"a": 1, "b": 3}. The update is shallow, so a nested object is replaced whole.
        same->update(component);
      }
    }
  }

  void set_properties(GameObject& object, const Json& spec) {
    // The codecs need a reader, but an object's own properties name no other objects, so an empty
    // table serves.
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
    // A class registered only for its process-wide values has no create function, so it is refused
    // like an unknown type.
    if (!type || !type->create) throw DataError("unknown component type '" + type_name + "'");
    Component& component = runtime_.attach_quietly(object, *type);
    pending_.push_back({&component, type, &spec, path, id_prefix});
  }

  void assign_fields(PendingFields& pending) {
    ScopedIds ids(ids_, pending.id_prefix);
    try {
      // The JSON library keeps object keys sorted, so fields are read in key order and not in the
      // order the file gives them.
      for (const auto& [key, value] : pending.fields->items()) {
        if (key == "type") continue;
        if (key == "enabled") {
          // The key is taken for the behaviour's flag before the class's fields are searched, so a
          // field registered as "enabled" is not reached from a scene file.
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
          // Each level adds its part, so the final message reads like "file: /Canvas/Panel:
          // Button: field 'x': cause".
          throw DataError("field '" + key + "': " + e.what());
        }
      }
      // Comes after the loop so that the file's values cannot overwrite what this call sets.
      runtime_.apply_overrides(*pending.component, *pending.type);
    } catch (const DataError& e) {
      throw ObjectError{pending.path, pending.type->name + ": " + e.what()};
    }
  }

  // Holds a parsed document for the rest of the build and gives it.
  const Json& keep(std::shared_ptr<const Json> document) {
    // The reference is to the document and not to the vector's element, so it stays good when the
    // vector grows. Holding a share also matters because parsed_json_file drops its own when the
    // file's text changes.
    return *documents_.emplace_back(std::move(document));
  }

  Runtime& runtime_;
  std::filesystem::path file_;
  std::vector<std::shared_ptr<const Json>> documents_;
  std::deque<Json> merged_;  // template objects merged with their uses; a deque keeps them in place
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
  const auto document = parsed_json_file(file);
  const Json& j = *document;
  // Where in the list the entry being read sits, for the error line.
  std::string where;
  try {
    if (!j.is_object()) throw DataError("expected {\"scenes\": [...]}, got " + j.dump());
    where = "scenes";
    // This key is required, and at() throws without it; the ones read after it are optional and
    // default to empty.
    const Json& scenes = j.at("scenes");
    if (!scenes.is_array()) throw DataError("expected a list, got " + scenes.dump());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      where = "scenes[" + std::to_string(i) + "]";
      list.scenes.push_back({text_value(scenes[i], "name"), text_value(scenes[i], "file")});
    }
    where = "persistent";
    for (const auto& persistent : j.value("persistent", Json::array()))
      list.persistent.push_back(persistent.get<std::string>());
    where = "startup";
    for (const auto& hook : j.value("startup", Json::array()))
      list.startup.push_back(hook.get<std::string>());
    where = "host_receiver";
    list.host_receiver = j.value("host_receiver", std::string());
    if (j.contains("layers")) {
      for (const auto& [layer, name] : j.at("layers").items()) {
        where = "layers: \"" + layer + "\"";
        // Entries arrive in the text order of their keys, so layer "10" comes before layer "8".
        list.layers.emplace_back(layer_number(layer), name.get<std::string>());
      }
    }
  } catch (const std::exception& e) {
    // Catching std::exception brings the JSON library's errors under DataError too, with the place
    // in front, such as "scenes[2]: ".
    throw DataError(file.string() + ": " + (where.empty() ? "" : where + ": ") + e.what());
  }
  return list;
}

int SceneList::find(std::string_view name) const {
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    // When two names differ only in case, the earlier scene is found.
    if (same_letters(scenes[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ObjectRef> build_scene_file(Runtime& runtime, const std::filesystem::path& file) {
  // The builder lasts for this call only; its documents, ids and queued pointers go with it, and
  // the caller keeps just the root handles.
  return SceneBuilder(runtime, file).build();
}

}  // namespace furrow
