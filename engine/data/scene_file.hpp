#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"

namespace furrow {

class Runtime;

struct SceneEntry {
  std::string name;
  std::string file;  // relative to assets/scenes/
};

// The ordered scenes of the game (assets/scenes/list.json):
//   {"scenes": [{"name": "MainMenu", "file": "MainMenu.json"}, ...],
//    "persistent": ["bridge.json"],         objects made once per process, kept across loads
//    "layers": {"8": "Radar"},              names of the layers beyond the built-in ones
//    "startup": ["Health.Initialize"],      hooks run once per process after the first load
//    "host_receiver": "Bridge"}             the object the host tells of watched videos
class SceneList {
 public:
  // Reads the list under `asset_root`; a missing list is an empty one, a broken one throws.
  static SceneList load(const std::filesystem::path& asset_root);

  // The position of the scene with that name, letter case ignored; -1 when there is none.
  int find(std::string_view name) const;
  const SceneEntry& at(int position) const { return scenes.at(position); }
  std::size_t size() const { return scenes.size(); }

  std::vector<SceneEntry> scenes;
  std::vector<std::string> persistent;
  std::vector<std::string> startup;
  std::vector<std::pair<int, std::string>> layers;
  std::string host_receiver;
};

// Builds the objects of a scene file into the runtime without running any hook and returns
// its root objects. A broken file throws DataError "file: object path: what is wrong" and
// leaves nothing behind.
//
// A scene file is {"objects": [OBJECT...]}, where OBJECT is
//   {"id": "panel", "name": "Panel", "tag": "Untagged", "layer": "UI", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//    "components": [{"type": "Button", "enabled": true, "<field>": value...}],
//    "children": [OBJECT...]}
// or a use of a template file {"template": "templates/x.json", "id": "x1", ...}: the template's
// one object ({"object": OBJECT}) with the keys given here replacing its own (components of a
// type it already has get their fields merged); ids inside it become "x1/<id>".
// Reference fields name the id of an object of the same file.
// Other top-level keys are not read: generated scenes name their generator in "generated_by".
std::vector<ObjectRef> build_scene_file(Runtime& runtime, const std::filesystem::path& file);

}  // namespace furrow
