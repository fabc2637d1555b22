#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

// A picture: `name` is its path under assets/textures/ (or assets/resources/), without extension.
struct Texture {
  static constexpr const char* kind = "texture";
  std::string name;
  std::filesystem::path file;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA rows, top first, for pictures inside a model file
  // Pixels on each side that frame the picture: drawn unstretched in a canvas image (nine-slice);
  // 0 stretches the whole picture. From the file's "<name>.slice.json" ({"border": N}), if any.
  int border = 0;
};
using TextureRef = std::shared_ptr<Texture>;

// Offset and scale of one texture property of a material (main texture, bump map...).
struct TextureTransform {
  glm::vec2 offset{0, 0};
  glm::vec2 scale{1, 1};
};

// A shared material: every renderer that names it draws with this one instance, so a change
// made by the game shows on all of them.
struct Material {
  static constexpr const char* kind = "material";
  static constexpr const char* main_texture_property = "_MainTex";
  std::string name;
  glm::vec4 color{1, 1, 1, 1};
  TextureRef main_texture;
  std::map<std::string, TextureTransform, std::less<>> transforms;

  TextureTransform texture_transform(std::string_view property) const;
  void set_texture_offset(std::string_view property, glm::vec2 offset);
  void set_texture_scale(std::string_view property, glm::vec2 scale);
};
using MaterialRef = std::shared_ptr<Material>;

// A sound under assets/sounds/.
struct AudioClip {
  static constexpr const char* kind = "sound";
  std::string name;
  std::filesystem::path file;
};
using ClipRef = std::shared_ptr<AudioClip>;

template <class A>
inline constexpr bool is_named_asset =
    std::is_same_v<A, Texture> || std::is_same_v<A, Material> || std::is_same_v<A, AudioClip>;

// The game's assets on disk, loaded on first use and shared for the whole process.
class Assets {
 public:
  explicit Assets(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  TextureRef texture(std::string_view name);
  MaterialRef material(std::string_view name);
  // Makes a material that comes from elsewhere (a model file) known by its name, so scene
  // fields and copies can name it.
  void add_material(MaterialRef material);
  ClipRef clip(std::string_view name);

  // Packaged resources by path under assets/resources/ ("My/lang", "My/Textrues/8").
  std::string text(std::string_view path) const;
  TextureRef picture(std::string_view path);

 private:
  TextureRef load_texture(const std::filesystem::path& folder, std::string_view name);
  std::filesystem::path root_;
  std::map<std::string, TextureRef, std::less<>> textures_;
  std::map<std::string, TextureRef, std::less<>> pictures_;
  std::map<std::string, MaterialRef, std::less<>> materials_;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

// Looks an asset up by name in the running game's assets; throws DataError when it does not exist.
template <class A>
std::shared_ptr<A> load_asset(std::string_view name);
template <>
TextureRef load_asset<Texture>(std::string_view name);
template <>
MaterialRef load_asset<Material>(std::string_view name);
template <>
ClipRef load_asset<AudioClip>(std::string_view name);

}  // namespace furrow
