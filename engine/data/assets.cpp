/*
 * Finds named assets on disk and keeps the loaded ones in maps by kind, so a second request for a
 * name returns the same shared object. A lookup tries its map first, then reads the file under the
 * root folder and stores the result as its last step. A failure throws DataError and leaves that
 * name uncached, so a later call tries again. Materials fetch their texture through the same
 * texture map, while text is read afresh on each call.
 */
#include "engine/data/assets.hpp"

#include <fstream>
#include <sstream>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"

namespace furrow {

namespace {

constexpr const char* picture_extensions[] = {".png", ".jpg", ".jpeg"};
constexpr const char* sound_extensions[] = {".wav", ".ogg"};

// The file `folder/name` with one of `extensions`, or an empty path.
template <std::size_t N>
std::filesystem::path find_file(const std::filesystem::path& folder, std::string_view name,
                                const char* const (&extensions)[N]) {
  for (const char* extension : extensions) {
    // Appending, rather than replacing an extension, keeps dots in the name: "v1.2" becomes
    // "v1.2.png". Array order decides when several files exist, so a .png wins over a .jpg.
    auto candidate = folder / (std::string(name) + extension);
    if (std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return {};
}

// An absent key gives the fallback, but a present one must hold two elements. Non-numeric elements
// throw the JSON library's own exception, which Assets::material turns into a DataError.
glm::vec2 read_vec2(const nlohmann::json& j, const char* key, glm::vec2 fallback) {
  if (!j.contains(key)) return fallback;
  const auto& v = j.at(key);
  if (!v.is_array() || v.size() != 2) throw DataError(std::string(key) + ": expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// The frame width of a picture from its slice file; 0 when it has none.
int read_border(const std::filesystem::path& file, const Texture& texture) {
  if (!std::filesystem::is_regular_file(file)) return 0;
  std::ifstream in(file);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw DataError(file.string() + ": " + e.what());
  }
  // contains() is false for anything but an object, so the [] after it neither throws nor inserts
  // a null.
  if (!j.contains("border") || !j["border"].is_number_integer()) {
    throw DataError(file.string() + ": expected {\"border\": pixels}");
  }
  const int border = j["border"].get<int>();
  // At least one pixel must remain between opposite borders: a 64 x 32 picture takes a border of
  // 15 (30 < 32) but not 16.
  if (border < 0 || 2 * border >= std::min(texture.width, texture.height)) {
    throw DataError(file.string() + ": border " + std::to_string(border) +
                    " does not fit the picture's " + std::to_string(texture.width) + " x " +
                    std::to_string(texture.height) + " pixels");
  }
  return border;
}

}  // namespace

TextureTransform Material::texture_transform(std::string_view property) const {
  auto it = transforms.find(property);
  return it == transforms.end() ? TextureTransform{} : it->second;
}

// [] creates a missing entry with defaults, so setting just the offset leaves the scale at (1, 1).
void Material::set_texture_offset(std::string_view property, glm::vec2 offset) {
  transforms[std::string(property)].offset = offset;
}

void Material::set_texture_scale(std::string_view property, glm::vec2 scale) {
  transforms[std::string(property)].scale = scale;
}

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

TextureRef Assets::load_texture(const std::filesystem::path& folder, std::string_view name) {
  auto file = find_file(folder, name, picture_extensions);
  if (file.empty()) throw DataError("unknown texture '" + std::string(name) + "'");
  auto texture = std::make_shared<Texture>();
  texture->name = std::string(name);
  texture->file = file;
  int channels = 0;
  if (!stbi_info(file.c_str(), &texture->width, &texture->height, &channels)) {
    throw DataError(file.string() + ": not a picture");
  }
  // Must follow stbi_info, because the border is checked against the width and height it fills in.
  texture->border = read_border(folder / (std::string(name) + ".slice.json"), *texture);
  return texture;
}

TextureRef Assets::texture(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  auto texture = load_texture(root_ / "textures", name);
  textures_.emplace(std::string(name), texture);
  return texture;
}

// Uses its own map, so a name present under both textures and resources gives two separate
// textures.
TextureRef Assets::picture(std::string_view path) {
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  auto texture = load_texture(root_ / "resources", path);
  pictures_.emplace(std::string(path), texture);
  return texture;
}

// Replaces an entry of the same name. Holders of the earlier material keep that one, since their
// pointers are not redirected.
void Assets::add_material(MaterialRef material) {
  std::string name = material->name;
  materials_.insert_or_assign(std::move(name), std::move(material));
}

MaterialRef Assets::material(std::string_view name) {
  if (auto it = materials_.find(name); it != materials_.end()) return it->second;
  auto file = root_ / "materials" / (std::string(name) + ".json");
  std::ifstream in(file);
  if (!in) throw DataError("unknown material '" + std::string(name) + "'");
  auto material = std::make_shared<Material>();
  material->name = std::string(name);
  try {
    auto j = nlohmann::json::parse(in);
    if (j.contains("color")) {
      // Three components are enough: [1, 0, 0] gets alpha 1. With fewer, at() throws.
      const auto& c = j.at("color");
      material->color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                         c.size() > 3 ? c.at(3).get<float>() : 1.0f};
    }
    if (j.contains("texture")) material->main_texture = texture(j.at("texture").get<std::string>());
    if (j.contains("properties")) {
      for (const auto& [property, t] : j.at("properties").items()) {
        material->transforms[property] = {read_vec2(t, "offset", {0, 0}),
                                          read_vec2(t, "scale", {1, 1})};
      }
    }
  } catch (const std::exception& e) {
    // Catches DataError from the texture lookup as well as JSON errors, so a missing texture is
    // reported with the material file that names it.
    throw DataError(file.string() + ": " + e.what());
  }
  materials_.emplace(std::string(name), material);
  return material;
}

ClipRef Assets::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto file = find_file(root_ / "sounds", name, sound_extensions);
  if (file.empty()) throw DataError("unknown sound '" + std::string(name) + "'");
  auto clip = std::make_shared<AudioClip>(AudioClip{std::string(name), file});
  clips_.emplace(std::string(name), clip);
  return clip;
}

std::string Assets::text(std::string_view path) const {
  // "My/lang" tries My/lang.txt first, then My/lang as given, so a path may also carry its own
  // extension.
  for (const char* extension : {".txt", ""}) {
    std::ifstream in(root_ / "resources" / (std::string(path) + extension), std::ios::binary);
    if (!in) continue;
    std::ostringstream content;
    // An empty file inserts nothing and sets the fail bit on content, but str() still returns an
    // empty text.
    content << in.rdbuf();
    return content.str();
  }
  throw DataError("unknown text resource '" + std::string(path) + "'");
}

template <>
TextureRef load_asset<Texture>(std::string_view name) {
  return runtime().assets().texture(name);
}
template <>
MaterialRef load_asset<Material>(std::string_view name) {
  return runtime().assets().material(name);
}
template <>
ClipRef load_asset<AudioClip>(std::string_view name) {
  return runtime().assets().clip(name);
}

}  // namespace furrow
