#include "engine/render/gl_renderer.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/meshes.hpp"
#include "engine/render/shadow_fit.hpp"
#include "engine/render/window.hpp"

namespace furrow {

namespace {

// Written for GLSL 3.30 core and GLSL ES 3.00 alike: glsl_preamble() gives the first lines.

// The pieces' inputs: a mesh's vertex and, per instance, its world matrix and colour.
constexpr const char* piece_inputs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec4 a_color;
// For a rotation times a scale, the inverse transpose is the matrix over the squared scale.
vec3 normal_in_world(mat4 model, vec3 normal) {
  mat3 basis = mat3(model);
  vec3 squared = vec3(dot(basis[0], basis[0]), dot(basis[1], basis[1]), dot(basis[2], basis[2]));
  return basis * (normal / squared);
}
)";

// RIPPLES 1 for a material with a bump map, whose ripple moves over the surface.
constexpr const char* lit_vertex = R"(
uniform mat4 u_view_projection;
uniform mat4 u_light;
uniform vec4 u_main_st;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light;
out vec3 v_world;
out vec4 v_color;
#if RIPPLES
uniform vec4 u_bump_st;
out vec2 v_bump_uv;
#endif
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_color = a_color;
  v_normal = normal_in_world(a_model, a_normal);
  v_uv = a_uv * u_main_st.xy + u_main_st.zw;
#if RIPPLES
  v_bump_uv = a_uv * u_bump_st.xy + u_bump_st.zw;
#endif
  v_light = u_light * world;
  gl_Position = u_view_projection * world;
}
)";

constexpr const char* light_colours = R"(
const vec3 sun_color = vec3(0.8, 0.76, 0.68);
const vec3 sky_ambient = vec3(0.4, 0.44, 0.5);
const vec3 fog_color = vec3(0.68, 0.8, 0.92);
float fog_at(vec3 world, vec3 eye) { return clamp((distance(world, eye) - 60.0) / 340.0, 0.0, 0.85); }
// The light on a surface facing `n`, with `sunlight` of the sun's (0 to 1) reaching it.
vec3 lit_by(vec3 n, float sunlight) {
  return sky_ambient * (0.75 + 0.25 * n.y) + sun_color * sunlight;
}
)";

constexpr const char* lighting = R"(
uniform sampler2DShadow u_shadow;
uniform vec3 u_sun;
uniform vec3 u_eye;
uniform float u_shadow_bias;
out vec4 o_color;
uniform float u_shadows;  // 0 when the sun casts none
float sunlit(vec4 at_light, float slope) {
  if (u_shadows == 0.0) return 1.0;
  vec3 p = at_light.xyz / at_light.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = u_shadow_bias * (1.0 + 3.0 * (1.0 - slope));
  // One lookup: the shadow map's linear filtering already softens the edge over 2 × 2 texels.
  return texture(u_shadow, vec3(p.xy, p.z - bias));
}
uniform float u_reflection;
vec3 shade(vec3 albedo, vec3 n, vec4 at_light, vec3 world) {
  float facing = dot(n, u_sun);
  float direct = max(facing, 0.0) * sunlit(at_light, max(facing, 0.0));
  vec3 color = albedo * lit_by(n, direct);
  // The reflection effect: upward surfaces mirror the sky, most at grazing angles.
  vec3 to_eye = normalize(u_eye - world);
  float grazing = 1.0 - max(dot(n, to_eye), 0.0);
  float fresnel = grazing * grazing * grazing * max(n.y, 0.0);
  color = mix(color, fog_color, u_reflection * (0.04 + 0.3 * fresnel));
  return mix(color, fog_color, fog_at(world, u_eye));
}
)";

constexpr const char* lit_fragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light;
in vec3 v_world;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
#if RIPPLES
in vec2 v_bump_uv;
uniform float u_bumpiness;
#endif
void main() {
  vec4 albedo = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * u_color * v_color;
  vec3 n = normalize(v_normal);
#if RIPPLES
  // The bump map's offset and scale move a ripple over the surface.
  vec2 p = v_bump_uv * 6.2831853;
  n = normalize(n + u_bumpiness * vec3(sin(p.x * 4.0), 0.0, cos(p.y * 4.0)));
#endif
  o_color = vec4(shade(albedo.rgb, n, v_light, v_world), albedo.a);
}
)";

// The inset views' pieces, small on the screen: lit and fogged once per vertex, with no shadow
// and no reflection, so each vertex costs a fraction of the screen's.
constexpr const char* flat_vertex = R"(
uniform mat4 u_view_projection;
uniform vec4 u_main_st;
uniform vec3 u_sun;
uniform vec3 u_eye;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  vec3 n = normalize(normal_in_world(a_model, a_normal));
  vec3 light = lit_by(n, max(dot(n, u_sun), 0.0));
  v_color = vec4(a_color.rgb * light, a_color.a);
  v_fog = fog_at(world.xyz, u_eye);
  v_uv = a_uv * u_main_st.xy + u_main_st.zw;
  gl_Position = u_view_projection * world;
}
)";

constexpr const char* flat_fragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
  vec4 albedo = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * u_color;
  o_color = vec4(mix(albedo.rgb * v_color.rgb, fog_color, v_fog), albedo.a * v_color.a);
}
)";

// A triangle over the whole screen, for the glow pass.
constexpr const char* screen_vertex = R"(
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow effect, at a quarter of the screen's size: the bright parts of the picture, spread by
// a blur, ... The picture at a quarter of its size would be the half-size copy's texels averaged
// two by two, which one filtered lookup between them gives. Nine taps, each between such
// quarter texels so that it averages two of them across (one, for the middle row and column),
// take 25 lookups of the half-size copy, five across and five down about the pixel.
constexpr const char* bright_fragment = R"(
uniform sampler2D u_half;
uniform vec2 u_quarter;  // the quarter's size, in texels
out vec4 o_color;
vec3 quarter_texel(ivec2 at) {
  vec2 inside = vec2(clamp(at, ivec2(0), ivec2(u_quarter) - 1));
  return texture(u_half, (inside + 0.5) / u_quarter).rgb;
}
vec3 bright(vec3 c) {
  float light = dot(c, vec3(0.3, 0.59, 0.11));
  return c * (max(light - 0.82, 0.0) / max(light, 0.001)) * 3.0;
}
// The tap an offset of -2 to 2 quarter texels belongs to: 0 (-2, -1), 1 (0) or 2 (1, 2).
int tap_of(int offset) { return offset < 0 ? 0 : (offset == 0 ? 1 : 2); }
float width_of(int tap) { return tap == 1 ? 1.0 : 2.0; }
void main() {
  ivec2 here = ivec2(gl_FragCoord.xy);
  vec3 sums[9];
  for (int i = 0; i < 9; ++i) sums[i] = vec3(0.0);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      sums[tap_of(dy) * 3 + tap_of(dx)] += quarter_texel(here + ivec2(dx, dy));
  vec3 glow = vec3(0.0);
  for (int ty = 0; ty < 3; ++ty)
    for (int tx = 0; tx < 3; ++tx) glow += bright(sums[ty * 3 + tx] / (width_of(tx) * width_of(ty)));
  o_color = vec4(glow / 9.0, 1.0);
}
)";

// ... then added onto the screen's picture.
constexpr const char* glow_fragment = R"(
in vec2 v_uv;
uniform sampler2D u_glow;
out vec4 o_color;
void main() { o_color = vec4(texture(u_glow, v_uv).rgb * 1.2, 0.0); }
)";

// An inset's picture, shown in its rectangle of the screen: drawn, since the GL's blit waits for
// the passes before it.
constexpr const char* picture_fragment = R"(
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = texture(u_picture, v_uv); }
)";

// The sky's triangle lies on the far plane, so that drawn after the scene it shades only the
// pixels nothing else covers. The ray from the near plane to the far one changes linearly over
// the screen, so it is worked out at the corners and interpolated.
constexpr const char* sky_vertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_ray;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 at = corner * 2.0 - 1.0;
  vec4 far = u_inverse_view_projection * vec4(at, 1.0, 1.0);
  vec4 near = u_inverse_view_projection * vec4(at, -1.0, 1.0);
  v_ray = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(at, 1.0, 1.0);
}
)";

// The sky behind everything: the fog's colour at the horizon deepening to blue overhead, with a
// bright halo around the sun.
constexpr const char* sky_fragment = R"(
in vec3 v_ray;
uniform vec3 u_sun;
out vec4 o_color;
void main() {
  vec3 ray = normalize(v_ray);
  float up = clamp(ray.y, 0.0, 1.0);
  vec3 sky = mix(vec3(0.68, 0.8, 0.92), vec3(0.3, 0.52, 0.85), pow(up, 0.6));
  // The halo falls off as the 64th power of the sun's cosine, by six squarings.
  float halo = max(dot(ray, u_sun), 0.0);
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  sky += vec3(1.0, 0.9, 0.7) * halo * 0.6;
  o_color = vec4(sky, 1.0);
}
)";

constexpr const char* depth_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 a_model;
uniform mat4 u_light;
void main() { gl_Position = u_light * a_model * vec4(a_position, 1.0); }
)";

constexpr const char* depth_fragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// The ground's inputs: its mesh's vertex, placed by its object, and its view; and its layers.
constexpr const char* terrain_inputs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
)";

constexpr const char* terrain_layers = R"(
uniform sampler2D u_alpha;
uniform sampler2D u_layer0;
uniform sampler2D u_layer1;
uniform sampler2D u_layer2;
uniform sampler2D u_layer3;
)";

constexpr const char* terrain_vertex = R"(
uniform mat4 u_light;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light;
out vec3 v_world;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_uv = a_uv;
  v_light = u_light * world;
  gl_Position = u_view_projection * world;
}
)";

constexpr const char* terrain_depth_vertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_light;
void main() { gl_Position = u_light * u_model * vec4(a_position, 1.0); }
)";

// LAYERS ground layers, each weighed by the alpha map's channel that u_pick picks; LAYERS 0 is
// one layer covering the whole chunk, with nothing to weigh.
constexpr const char* terrain_fragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light;
in vec3 v_world;
uniform vec4 u_pick[4];
uniform float u_tiles;
void main() {
  vec2 t = v_world.xz / u_tiles;
#if LAYERS == 0
  vec3 albedo = texture(u_layer0, t).rgb;
#else
  vec4 w = texture(u_alpha, v_uv);
  vec3 albedo = texture(u_layer0, t).rgb * dot(w, u_pick[0]);
#if LAYERS > 1
  albedo += texture(u_layer1, t).rgb * dot(w, u_pick[1]);
#endif
#if LAYERS > 2
  albedo += texture(u_layer2, t).rgb * dot(w, u_pick[2]);
#endif
#if LAYERS > 3
  albedo += texture(u_layer3, t).rgb * dot(w, u_pick[3]);
#endif
  albedo /= max(w.r + w.g + w.b + w.a, 0.001);
#endif
  o_color = vec4(shade(albedo, normalize(v_normal), v_light, v_world), 1.0);
}
)";

// The inset views' ground: each layer in its mean colour (its texture's smallest mip level),
// lit once per vertex with no shadow, since a map shows the ground a few pixels to a metre.
constexpr const char* flat_terrain_vertex = R"(
uniform vec3 u_sun;
uniform vec3 u_eye;
out vec2 v_uv;
out vec3 v_light;
out float v_fog;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(mat3(u_model) * a_normal);
  v_light = lit_by(n, max(dot(n, u_sun), 0.0));
  v_fog = fog_at(world.xyz, u_eye);
  v_uv = a_uv;
  gl_Position = u_view_projection * world;
}
)";

constexpr const char* flat_terrain_fragment = R"(
in vec2 v_uv;
in vec3 v_light;
in float v_fog;
out vec4 o_color;
vec3 mean_of(sampler2D layer) { return textureLod(layer, vec2(0.5), 16.0).rgb; }
void main() {
  vec4 w = texture(u_alpha, v_uv);
  w /= max(w.r + w.g + w.b + w.a, 0.001);
  vec3 albedo = mean_of(u_layer0) * w.r + mean_of(u_layer1) * w.g + mean_of(u_layer2) * w.b +
                mean_of(u_layer3) * w.a;
  o_color = vec4(mix(albedo * v_light, fog_color, v_fog), 1.0);
}
)";

GLuint compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

GLuint link(const std::string& vertex, const std::string& fragment) {
  GLuint vs = compile(GL_VERTEX_SHADER, glsl_preamble() + vertex);
  GLuint fs = compile(GL_FRAGMENT_SHADER, glsl_preamble() + fragment);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shaders do not link: ") + log);
  }
  return program;
}

GLint at(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

void set(GLuint program, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(at(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

// The ground's layers are read from texture units 0 to 3, its alpha map from unit 4.
void set_layer_units(GLuint program) {
  for (int unit = 0; unit < 4; ++unit)
    glUniform1i(at(program, ("u_layer" + std::to_string(unit)).c_str()), unit);
  glUniform1i(at(program, "u_alpha"), 4);
}

// The box around a mesh's vertices: its lowest and its highest corner.
std::pair<glm::vec3, glm::vec3> box_of(const MeshData& data) {
  if (data.vertices.empty()) return {};
  glm::vec3 low = data.vertices.front().position;
  glm::vec3 high = low;
  for (const Vertex& v : data.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  return {low, high};
}

// The ball around a mesh's vertices, centred in the box around them (`low`, `high`).
BoundingSphere bounds_of(const MeshData& data, glm::vec3 low, glm::vec3 high) {
  BoundingSphere sphere{(low + high) * 0.5f, 0};
  for (const Vertex& v : data.vertices) {
    sphere.radius = std::max(sphere.radius, glm::distance(v.position, sphere.centre));
  }
  return sphere;
}

// The mesh's triangles, each wound so that its corners run anticlockwise about its vertices'
// normals: generated shapes and models come wound either way, and back faces are culled.
std::vector<std::uint32_t> facing_indices(const MeshData& data) {
  std::vector<std::uint32_t> indices = data.indices;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex& a = data.vertices[indices[i]];
    const Vertex& b = data.vertices[indices[i + 1]];
    const Vertex& c = data.vertices[indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
      std::swap(indices[i + 1], indices[i + 2]);
  }
  return indices;
}

// Sends a mesh to the GPU with its vertex layout: position, normal, uv at locations 0…2.
template <class Mesh>
Mesh upload_mesh(const MeshData& data) {
  Mesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  const std::vector<std::uint32_t> indices = facing_indices(data);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  mesh.count = static_cast<std::int32_t>(data.indices.size());
  const auto [low, high] = box_of(data);
  mesh.bounds = bounds_of(data, low, high);
  mesh.size = high - low;
  return mesh;
}

void free_mesh(std::uint32_t vao, std::uint32_t vbo, std::uint32_t ibo) {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

bool is_flat(const Terrain& terrain) {
  const int n = terrain.heightmap_resolution();
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (terrain.height(x, y) != terrain.height(0, 0)) return false;
    }
  }
  return true;
}

GLuint make_target_texture(glm::ivec2 size) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

constexpr int shadow_size = 2048;
// Metres: flatter pieces cast no visible shadow, and thin boxes show only their top face.
constexpr float thinnest_shadow_caster = 0.1f;
constexpr float shadow_distance = 50;  // metres of the view that get shadows
constexpr float caster_reach = 60;     // metres towards the sun that casters may stand
// Metres a surface's depth may sit behind the map's without shadowing itself: small, so a
// shadow starts right at the foot of what casts it.
constexpr float shadow_bias_metres = 0.04f;
const glm::vec3 to_sun = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));
// Pixels: casters the screen shows smaller than this in radius cast too small a shadow to see.
constexpr float least_caster_pixels = 1.5f;
// Pixels: pieces an inset view shows smaller than this in radius are left out of it.
constexpr float inset_least_pixels = 0.75f;

// Made between frames' draw calls, so each leaves the bindings it found.
GLuint make_shadow_map() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint map = 0;
  glGenTextures(1, &map);
  glBindTexture(GL_TEXTURE_2D, map);
  // 16 bits resolve a few millimetres over the sun's box, far finer than the shadow's bias, and
  // halve what the GL clears and writes each frame.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadow_size, shadow_size, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return map;
}

GLuint make_depth_target(GLuint depth) {
  GLint draw = 0;
  GLint read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  // Depth only: no colour is written or read.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  return fbo;
}

}  // namespace

GlRenderer::LazyId::LazyId(std::function<std::uint32_t()> make)
    : state_(std::make_shared<State>(State{std::move(make)})) {}

GlRenderer::LazyId::operator std::uint32_t() const {
  if (!state_->id) state_->id = state_->make();
  return state_->id;
}

std::uint32_t GlRenderer::LazyId::made() const {
  return state_ ? state_->id : 0;
}

GlRenderer::GlRenderer(Runtime& runtime, Window& window, GlTextures& textures)
    : runtime_(runtime), window_(window), textures_(textures) {
  runtime_.watch_moves(true);
  for (MeshKind kind :
       {MeshKind::box, MeshKind::cylinder, MeshKind::sphere, MeshKind::plane, MeshKind::capsule}) {
    meshes_[static_cast<std::size_t>(kind)] = upload_mesh<Mesh>(primitive_mesh(kind));
  }
  box_top_ = upload_mesh<Mesh>(box_top_mesh());
  // Each program is compiled and linked at its first use.
  auto program = [](std::string vertex, std::string fragment) {
    return LazyId([vertex = std::move(vertex), fragment = std::move(fragment)] {
      return link(vertex, fragment);
    });
  };
  for (auto [lit, ripples] : {std::pair(&lit_program_, "0"), std::pair(&rippled_program_, "1")}) {
    const std::string define = std::string("#define RIPPLES ") + ripples + "\n";
    *lit = program(define + piece_inputs + lit_vertex,
                   define + light_colours + lighting + lit_fragment);
  }
  flat_program_ = program(std::string(light_colours) + piece_inputs + flat_vertex,
                          std::string(light_colours) + flat_fragment);
  depth_program_ = program(depth_vertex, depth_fragment);
  for (std::size_t layers = 0; layers < terrain_programs_.size(); ++layers) {
    terrain_programs_[layers] =
        program(std::string(terrain_inputs) + terrain_vertex,
                std::string(light_colours) + lighting + terrain_layers + "#define LAYERS " +
                    std::to_string(layers) + "\n" + terrain_fragment);
  }
  terrain_depth_program_ = program(terrain_depth_vertex, depth_fragment);
  flat_terrain_program_ =
      program(std::string(light_colours) + terrain_inputs + flat_terrain_vertex,
              std::string(light_colours) + terrain_layers + flat_terrain_fragment);
  glow_program_ = program(screen_vertex, glow_fragment);
  picture_program_ = program(screen_vertex, picture_fragment);
  bright_program_ = program(screen_vertex, bright_fragment);
  sky_program_ = program(sky_vertex, sky_fragment);
  glGenVertexArrays(1, &screen_vao_);
  // A shadow map's 2048² depth texture takes a while to allocate: it too waits for the first
  // frame that draws into it.
  for (ShadowMap& shadow : shadow_maps_) {
    shadow.map = LazyId(make_shadow_map);
    shadow.fbo = LazyId([map = shadow.map] { return make_depth_target(map); });
  }
}

GlRenderer::~GlRenderer() {
  runtime_.watch_moves(false);
  for (auto& mesh : meshes_) free_mesh(mesh.vao, mesh.vbo, mesh.ibo);
  free_mesh(box_top_.vao, box_top_.vbo, box_top_.ibo);
  for (auto& [slot, terrain] : terrains_) {
    free_mesh(terrain.mesh.vao, terrain.mesh.vbo, terrain.mesh.ibo);
    glDeleteTextures(1, &terrain.alpha);
  }
  for (auto& batch : batches_) {
    for (auto& pass : batch.passes) glDeleteBuffers(1, &pass.buffer);
  }
  for (auto& [part, mesh] : model_meshes_)
    free_mesh(mesh.second.vao, mesh.second.vbo, mesh.second.ibo);
  for (const ShadowMap& shadow : shadow_maps_) {
    const GLuint fbo = shadow.fbo.made();
    const GLuint map = shadow.map.made();
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &map);
  }
  for (const LazyId& program : terrain_programs_) glDeleteProgram(program.made());
  for (const LazyId* program : {&lit_program_, &rippled_program_, &flat_program_, &depth_program_,
                                &terrain_depth_program_, &flat_terrain_program_, &glow_program_,
                                &picture_program_, &bright_program_, &sky_program_}) {
    glDeleteProgram(program->made());
  }
  glDeleteVertexArrays(1, &screen_vao_);
  free_glow_targets();
  for (auto& picture : inset_pictures_) free_inset_targets(picture);
}

// Judged by the batch's first piece, since a batch holds copies of one thing (a trail's pieces).
bool GlRenderer::is_thin(const Batch& batch) {
  return batch.instances.empty() ||
         glm::length(glm::vec3(batch.instances.front()[1])) < thinnest_shadow_caster;
}

bool GlRenderer::casts_shadow(const Batch& batch) {
  return batch.mesh != MeshKind::plane && !is_thin(batch);
}

std::uint32_t GlRenderer::batch_for(const BatchKey& key) {
  if (last_batch_ != no_batch && key == last_key_) return last_batch_;
  auto [it, fresh] = batch_index_.try_emplace(key, batches_.size());
  if (fresh) {
    Batch& batch = batches_.emplace_back();
    batch.mesh = std::get<0>(key);
    batch.part = std::get<1>(key);
    batch.material = std::get<2>(key);
  }
  last_batch_ = static_cast<std::uint32_t>(it->second);
  last_key_ = key;
  return last_batch_;
}

// A gathering that waits longer than this many moves (the screen's, while inset views come and
// go) gathers afresh instead.
constexpr std::size_t most_moves_kept = 1 << 16;

void GlRenderer::gather(std::uint32_t shown_layers) {
  last_batch_ = no_batch;
  const Rendering& rendering = runtime_.system<Rendering>();
  moves_.clear();
  const bool moves_kept = runtime_.take_moves(moves_);
  for (Gathering& gathering : gatherings_) {
    if (!moves_kept || gathering.moved.size() + moves_.size() > most_moves_kept) {
      gathering.moves_kept = false;
      gathering.moved.clear();
    } else if (gathering.moves_kept) {
      gathering.moved.insert(gathering.moved.end(), moves_.begin(), moves_.end());
    }
  }
  switch_gathering(shown_layers);
  Gathering& now = gatherings_[0];
  const auto& renderers = rendering.renderers();
  if (!now.valid || !now.moves_kept || now.revision != rendering.revision() ||
      now.layer_changes != GameObject::layer_changes() || now.seen > renderers.size()) {
    gather_afresh(shown_layers);
  } else {
    apply_moves();
  }
  now.revision = rendering.revision();
  for (; now.seen < renderers.size(); ++now.seen) {
    if (const MeshRenderer* renderer = renderers[now.seen].try_get()) take_in(*renderer);
  }
  stats_.renderers += now.shown;
}

// The screen and an inset view may show different layers: each keeps its own gathering, and the
// batches hold the one that gathered last.
void GlRenderer::switch_gathering(std::uint32_t shown_layers) {
  if (gatherings_[0].layers == shown_layers) return;
  std::swap(gatherings_[0], gatherings_[1]);
  for (Batch& batch : batches_) {
    std::swap(batch.instances, batch.other.instances);
    std::swap(batch.thinned, batch.other.thinned);
    std::swap(batch.covered, batch.other.covered);
    std::swap(batch.thinned_upto, batch.other.thinned_upto);
  }
  if (gatherings_[0].layers != shown_layers) gatherings_[0].valid = false;
}

void GlRenderer::gather_afresh(std::uint32_t shown_layers) {
  casters_jumped_ = true;
  for (Batch& batch : batches_) {
    batch.instances.clear();
    batch.thinned_upto = 0;
  }
  Gathering& now = gatherings_[0];
  now.valid = true;
  now.layers = shown_layers;
  now.layer_changes = GameObject::layer_changes();
  now.seen = 0;
  now.shown = 0;
  now.placed.clear();
  now.spots.clear();
  now.moved.clear();
  now.moves_kept = true;
}

void GlRenderer::take_in(const MeshRenderer& renderer) {
  Gathering& now = gatherings_[0];
  const GameObject& object = renderer.owner();
  if (renderer.mesh() == MeshKind::terrain || !(now.layers >> object.layer() & 1u)) return;
  // Reading the world matrix also makes the object note its next move.
  const glm::mat4& world = object.world_matrix();
  const SlotId id = renderer.id();
  if (id.index >= now.placed.size()) now.placed.resize(id.index + 1);
  Placed& placed = now.placed[id.index];
  placed = {id.generation, static_cast<std::uint32_t>(now.spots.size()), 0};
  auto add = [&](const BatchKey& key) {
    const std::uint32_t index = batch_for(key);
    Batch& batch = batches_[index];
    now.spots.push_back({index, static_cast<std::uint32_t>(batch.instances.size())});
    batch.instances.push_back(world);
    batch.moved_in = frames_;
    ++placed.count;
    if (casts_shadow(batch)) casters_jumped_ = true;
  };
  if (renderer.mesh() == MeshKind::model) {
    add_model(renderer, add);
  } else {
    add({renderer.mesh(), nullptr, renderer.first_material()});
  }
  ++now.shown;
  ++stats_.matrices_recomputed;
}

// Metres a caster may move in a frame and still cast its shadow from the last frame's map.
constexpr float least_jump = 1;

// Puts the new world matrices of the renderers on objects that moved in their places.
void GlRenderer::apply_moves() {
  Gathering& now = gatherings_[0];
  for (SlotId moved : now.moved) {
    const GameObject* object = runtime_.object(moved);
    if (!object) continue;
    for (const auto& component : object->components()) {
      const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
      if (!renderer) continue;
      const SlotId id = renderer->id();
      if (id.index >= now.placed.size() || now.placed[id.index].generation != id.generation)
        continue;
      const Placed& placed = now.placed[id.index];
      const glm::mat4& world = object->world_matrix();
      bool changed = false;
      for (std::uint32_t i = placed.first; i < placed.first + placed.count; ++i) {
        Batch& batch = batches_[now.spots[i].batch];
        glm::mat4& instance = batch.instances[now.spots[i].at];
        if (instance == world) continue;
        if (casts_shadow(batch) && glm::distance(instance[3], world[3]) > least_jump)
          casters_jumped_ = true;
        instance = world;
        batch.moved_in = frames_;
        batch.thinned_upto = 0;
        changed = true;
      }
      if (changed) ++stats_.matrices_recomputed;
    }
  }
  now.moved.clear();
}

// Each part of a model's mesh is its own batch, with the renderer's material of its place.
template <class Add>
void GlRenderer::add_model(const MeshRenderer& renderer, Add& add) {
  const ModelMesh* shape = renderer.shape().get();
  if (!shape) return;
  std::vector<MaterialRef> materials = renderer.materials();
  for (std::size_t i = 0; i < shape->parts.size(); ++i) {
    const MeshData* part = shape->parts[i].get();
    if (!model_meshes_.contains(part))
      model_meshes_.emplace(part, std::pair(shape->parts[i], upload_mesh<Mesh>(*part)));
    add({MeshKind::model, part, i < materials.size() ? materials[i].get() : nullptr});
  }
}

// A thin batch is thinned again only when its instances change; pieces that joined at its end
// are thinned on their own.
const std::vector<glm::mat4>& GlRenderer::drawn_instances(Batch& batch) {
  if (!is_thin(batch)) return batch.instances;
  if (batch.thinned_upto == 0 || batch.thinned_upto > batch.instances.size()) {
    batch.thinned.clear();
    batch.covered.clear();
    batch.thinned_upto = 0;
  }
  if (batch.thinned_upto < batch.instances.size()) thin_out(batch);
  return batch.thinned;
}

void GlRenderer::upload(Batch& batch, const Mesh& mesh, Pass pass, const Frustum& view,
                        const ShownSize* size) {
  PassBuffer& target = batch.passes[static_cast<std::size_t>(pass)];
  if (!target.buffer) glGenBuffers(1, &target.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, target.buffer);
  seen_.clear();
  for (const glm::mat4& world : drawn_instances(batch)) {
    if (view.may_see(mesh.bounds, world) && (!size || size->big_enough(mesh.bounds, world)))
      seen_.push_back(world);
  }
  if (seen_ == target.sent) return;
  target.sent.swap(seen_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(target.sent.size() * sizeof(glm::mat4)),
               target.sent.data(), GL_DYNAMIC_DRAW);
  ++stats_.uploads;
}

// Thin pieces laid over the same ground again and again (a trail worked over twice) lie at one
// height, where the first drawn hides the others: of the pieces whose centres share a cell of
// half a piece's width, only the first is drawn.
void GlRenderer::thin_out(Batch& batch) {
  const glm::mat4& first = batch.instances.front();
  float cell =
      0.5f *
      std::max(std::min(glm::length(glm::vec3(first[0])), glm::length(glm::vec3(first[2]))), 0.01f);
  for (std::size_t i = batch.thinned_upto; i < batch.instances.size(); ++i) {
    const glm::mat4& piece = batch.instances[i];
    glm::ivec3 at = glm::ivec3(glm::floor(glm::vec3(piece[3]) / glm::vec3(cell, 0.02f, cell)));
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.x)) << 40) ^
                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.y)) << 20) ^
                        static_cast<std::uint32_t>(at.z);
    if (batch.covered.insert(key).second) batch.thinned.push_back(piece);
  }
  batch.thinned_upto = batch.instances.size();
}

const GlRenderer::Mesh& GlRenderer::mesh_of(const Batch& batch) const {
  if (batch.part) return model_meshes_.at(batch.part).second;
  if (batch.mesh == MeshKind::box && is_thin(batch)) return box_top_;
  return meshes_[static_cast<std::size_t>(batch.mesh)];
}

void GlRenderer::draw_batch(Batch& batch, bool with_material, std::uint32_t program, Pass pass,
                            const Frustum& view, const ShownSize* size) {
  if (batch.instances.empty()) return;
  const Mesh& mesh = mesh_of(batch);
  upload(batch, mesh, pass, view, size);
  auto sent = static_cast<std::int32_t>(batch.passes[static_cast<std::size_t>(pass)].sent.size());
  if (sent == 0) return;
  // A plane is one face, seen from both sides.
  const bool one_sided = batch.mesh == MeshKind::plane;
  if (one_sided) glDisable(GL_CULL_FACE);
  glBindVertexArray(mesh.vao);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(column * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + column, 1);
  }
  if (with_material) {
    const Material* material = batch.material;
    glm::vec4 color = material ? material->color : glm::vec4(0.8f, 0.8f, 0.8f, 1);
    glUniform4fv(at(program, "u_color"), 1, glm::value_ptr(color));
    TextureTransform main;
    TextureTransform bump;
    bool has_bump = false;
    if (material) {
      main = material->texture_transform(Material::main_texture_property);
      has_bump = material->transforms.contains("_BumpMap");
      bump = material->texture_transform("_BumpMap");
    }
    glUniform4f(at(program, "u_main_st"), main.scale.x, main.scale.y, main.offset.x, main.offset.y);
    glUniform4f(at(program, "u_bump_st"), bump.scale.x, bump.scale.y, bump.offset.x, bump.offset.y);
    glUniform1f(at(program, "u_bumpiness"), has_bump ? 0.18f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.get(material ? material->main_texture.get() : nullptr));
  }
  draw_elements(mesh.count, sent);
  if (one_sided) glEnable(GL_CULL_FACE);
  if (with_material && pass == Pass::main) stats_.pieces_drawn += static_cast<std::size_t>(sent);
}

void GlRenderer::update_terrain(const Terrain& terrain, TerrainMesh& cached) {
  glm::ivec3 shape{terrain.heightmap_resolution(), static_cast<int>(terrain.size().x * 100),
                   static_cast<int>(terrain.size().z * 100)};
  if (!cached.mesh.vao || cached.shape != shape) {
    if (cached.mesh.vao) free_mesh(cached.mesh.vao, cached.mesh.vbo, cached.mesh.ibo);
    const MeshData data = terrain_mesh(terrain);
    cached.mesh = upload_mesh<Mesh>(data);
    cached.indices = facing_indices(data);
    cached.shape = shape;
    cached.flat = is_flat(terrain);
    cached.revision = ~0ull;  // its chunks' layers are found with the alpha map
  }
  if (cached.revision == terrain.revision() && cached.alpha) return;
  cached.revision = terrain.revision();
  ++stats_.terrain_uploads;
  const int width = terrain.alphamap_width();
  const int height = terrain.alphamap_height();
  const int layers = terrain.layers();
  AlphaBlock block = terrain.get_alphamaps(0, 0, width, height);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int layer = 0; layer < std::min(layers, 4); ++layer) {
        float weight = std::clamp(block.at(x, y, layer), 0.0f, 1.0f);
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + layer] =
            static_cast<std::uint8_t>(weight * 255 + 0.5f);
      }
    }
  }
  group_chunks(cached, chunk_layers(rgba, {width, height}, terrain.heightmap_resolution()));
  if (!cached.alpha) glGenTextures(1, &cached.alpha);
  glBindTexture(GL_TEXTURE_2D, cached.alpha);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlRenderer::draw_terrains(const glm::mat4& view_projection, const glm::mat4& light,
                               Pass pass) {
  for (const auto& ref : runtime_.system<Rendering>().terrains()) {
    const Terrain* terrain = ref.try_get();
    if (!terrain || !terrain->built()) continue;
    TerrainMesh& cached = terrains_[ref.id().index];
    update_terrain(*terrain, cached);
    if (pass == Pass::shadow && cached.flat) continue;
    const glm::mat4 model = glm::translate(glm::mat4(1), terrain->owner().position());
    glBindVertexArray(cached.mesh.vao);
    if (pass == Pass::main) {
      draw_terrain_chunks(*terrain, cached, model, view_projection, light);
    } else {
      draw_whole_terrain(*terrain, cached, model, view_projection, light, pass);
    }
  }
}

void GlRenderer::bind_layer(const Terrain& terrain, int layer, int unit) {
  const auto& layers = terrain.layer_textures();
  auto index = static_cast<std::size_t>(layer);
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D,
                textures_.get(index < layers.size() ? layers[index].get() : nullptr));
}

// The shadow pass's and the insets' ground, in one call.
void GlRenderer::draw_whole_terrain(const Terrain& terrain, const TerrainMesh& cached,
                                    const glm::mat4& model, const glm::mat4& view_projection,
                                    const glm::mat4& light, Pass pass) {
  const GLuint program = pass == Pass::shadow ? terrain_depth_program_ : flat_terrain_program_;
  glUseProgram(program);
  set(program, "u_light", light);
  set(program, "u_model", model);
  if (pass == Pass::inset) {
    set(program, "u_view_projection", view_projection);
    for (int layer = 0; layer < 4; ++layer) bind_layer(terrain, layer, layer);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, cached.alpha);
    set_layer_units(program);
  }
  draw_elements(cached.mesh.count, 1);
}

namespace {

// The program for a chunk's layers: by their count, or [0] for one layer read unweighed.
std::size_t terrain_variant(const ChunkLayers& chunk) {
  return chunk.weighed ? static_cast<std::size_t>(chunk.count) : 0;
}

}  // namespace

// Puts the chunks that show the same layers next to each other in the mesh's indices, so that
// each such group is drawn in one call.
void GlRenderer::group_chunks(TerrainMesh& cached, std::vector<ChunkLayers> chunks) {
  auto key = [](const ChunkLayers& chunk) {
    return std::tuple(terrain_variant(chunk), chunk.layers);
  };
  std::stable_sort(chunks.begin(), chunks.end(),
                   [&](const ChunkLayers& a, const ChunkLayers& b) { return key(a) < key(b); });
  std::vector<std::uint32_t> indices;
  indices.reserve(cached.indices.size());
  cached.groups.clear();
  for (const ChunkLayers& chunk : chunks) {
    if (cached.groups.empty() || key(cached.groups.back()) != key(chunk)) {
      cached.groups.push_back(chunk);
      cached.groups.back().cells.first_index = static_cast<std::uint32_t>(indices.size());
      cached.groups.back().cells.index_count = 0;
    }
    auto first = cached.indices.begin() + chunk.cells.first_index;
    indices.insert(indices.end(), first, first + chunk.cells.index_count);
    cached.groups.back().cells.index_count += chunk.cells.index_count;
  }
  // The element buffer is the mesh's own vertex array's.
  glBindVertexArray(cached.mesh.vao);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
}

// The screen's ground group by group, each with the program for the layers it shows.
void GlRenderer::draw_terrain_chunks(const Terrain& terrain, const TerrainMesh& cached,
                                     const glm::mat4& model, const glm::mat4& view_projection,
                                     const glm::mat4& light) {
  glActiveTexture(GL_TEXTURE4);
  glBindTexture(GL_TEXTURE_2D, cached.alpha);
  GLuint used = 0;
  for (const ChunkLayers& group : cached.groups) {
    const GLuint program = terrain_programs_[terrain_variant(group)];
    if (program != used) {
      used = program;
      glUseProgram(program);
      set_lighting(program);
      set(program, "u_light", light);
      set(program, "u_model", model);
      set(program, "u_view_projection", view_projection);
      glUniform1i(at(program, "u_shadow"), 5);
      glUniform1f(at(program, "u_tiles"), 6.0f);
      set_layer_units(program);
    }
    std::array<glm::vec4, 4> picks{};
    for (int i = 0; i < group.count; ++i) {
      const int layer = group.layers[static_cast<std::size_t>(i)];
      bind_layer(terrain, layer, i);
      picks[static_cast<std::size_t>(i)][layer] = 1;
    }
    glUniform4fv(at(program, "u_pick"), 4, glm::value_ptr(picks[0]));
    draw_range(group.cells.index_count, group.cells.first_index);
  }
}

std::uint32_t GlRenderer::shown_layers(const RenderFrame& frame) {
  const Camera* camera = frame.camera.try_get();
  return camera ? camera->shown_layers() : ~0u;
}

ShadowView GlRenderer::light_view(const RenderFrame& frame) const {
  return fit_shadow(frame.projection * frame.view, to_sun, shadow_distance, caster_reach,
                    shadow_size);
}

void GlRenderer::shadow_pass(ShadowMap& map, const glm::mat4& light, const ShownSize& screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  glViewport(0, 0, shadow_size, shadow_size);
  glEnable(GL_DEPTH_TEST);
  cull_back_faces(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depth_program_);
  set(depth_program_, "u_light", light);
  // Only casters inside the sun's box are sent.
  const Frustum sun_box(light);
  for (auto& batch : batches_) {
    if (casts_shadow(batch))
      draw_batch(batch, false, depth_program_, Pass::shadow, sun_box, &screen);
  }
  draw_terrains(light, light, Pass::shadow);
  cull_back_faces(false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Opaque pieces first, from the narrowest up (by the widest face of the box around them), with
// the ground among them by its own, then the sky: what lies or stands on a floor (a road on the
// ground plane, the tractor on the field) covers it before the floor is shaded, and the depth
// test spares the floor and the sky the pixels covered. See-through pieces come last, over all.
void GlRenderer::main_pass(const Eye& view, const glm::mat4& light) {
  Rendering& rendering = runtime_.system<Rendering>();
  glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  const glm::mat4& view_projection = view.view_projection;
  const Frustum seen(view_projection);
  const ShownSize size(view_projection, static_cast<float>(view.viewport.w), view.least_pixels);
  const ShownSize* detail = view.least_pixels > 0 ? &size : nullptr;
  glm::vec3 eye = view.position;
  // Without shadows the map is never sampled, nor made.
  const bool shadows = rendering.shadows_on();
  glActiveTexture(GL_TEXTURE5);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadow_read_ : 0);
  lighting_ = {eye, rendering.screen_effect_on(ScreenEffectKind::reflection) ? 1.0f : 0.0f,
               shadows ? 1.0f : 0.0f};
  if (view.pass == Pass::inset) {
    glUseProgram(flat_terrain_program_);
    set_lighting(flat_terrain_program_);
  }
  // Each program the pieces use is set up for the view at its first piece.
  const LazyId* used = nullptr;
  std::vector<const LazyId*> ready;
  // Casters that moved this frame read this frame's shadow map, drawn after the others: in the
  // last frame's they would stand a little off their own shadow and shade themselves. (A trail
  // growing under the tractor casts none, and stays before the ground it lies on.)
  glm::mat4 sun = light;
  const bool lagging = view.pass == Pass::main && fresh_shadow_;
  auto moved = [&](const Batch& batch) {
    return lagging && batch.moved_in == frames_ && casts_shadow(batch);
  };
  auto read_fresh_shadow = [&] {
    if (shadow_read_ == fresh_shadow_->map) return;
    shadow_read_ = fresh_shadow_->map;
    shadow_bias_ = fresh_shadow_->bias;
    sun = fresh_shadow_->light;
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, shadow_read_);
    ready.clear();
    used = nullptr;
  };
  auto draw = [&](Batch& batch) {
    if (moved(batch)) read_fresh_shadow();
    const LazyId& program = pieces_program(batch, view.pass);
    if (&program != used) {
      used = &program;
      glUseProgram(program);
      if (std::find(ready.begin(), ready.end(), &program) == ready.end()) {
        ready.push_back(&program);
        set_view(program, view_projection, sun);
      }
    }
    draw_batch(batch, true, program, view.pass, seen, detail);
  };
  cull_back_faces(true);
  sort_opaque_by_spread();
  const float ground = widest_terrain();
  const float split = view.half == Half::whole ? 0 : half_cost_spread(ground);
  auto in_half = [&](float spread) {
    return view.half == Half::whole || (view.half == Half::first) == (spread < split);
  };
  auto next = opaque_order_.begin();
  for (; next != opaque_order_.end() && next->first < ground; ++next) {
    if (in_half(next->first) && !moved(batches_[next->second])) draw(batches_[next->second]);
  }
  if (in_half(ground)) draw_terrains(view_projection, light, view.pass);
  used = nullptr;
  for (; next != opaque_order_.end(); ++next) {
    if (in_half(next->first) && !moved(batches_[next->second])) draw(batches_[next->second]);
  }
  for (const auto& [spread, index] : opaque_order_) {
    if (moved(batches_[index])) draw(batches_[index]);
  }
  cull_back_faces(false);
  if (view.sky) draw_sky(view_projection);
  used = nullptr;
  if (view.half == Half::first) return;
  cull_back_faces(true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto& batch : batches_) {
    if (is_see_through(batch)) draw(batch);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  cull_back_faces(false);
}

// The spread that parts the opaque pieces (sorted) and the ground into two halves of about the
// same cost to send: their triangles, and a draw call's worth for each batch.
float GlRenderer::half_cost_spread(float ground) const {
  constexpr std::size_t triangles_a_draw = 130;
  std::size_t ground_cost = 0;
  for (const auto& [slot, terrain] : terrains_) {
    ground_cost += static_cast<std::size_t>(terrain.mesh.count / 3) + triangles_a_draw;
  }
  std::vector<std::pair<float, std::size_t>> costs{{ground, ground_cost}};
  for (const auto& [spread, index] : opaque_order_) {
    const Batch& batch = batches_[index];
    const auto triangles = static_cast<std::size_t>(mesh_of(batch).count / 3);
    costs.emplace_back(spread, triangles * batch.instances.size() + triangles_a_draw);
  }
  std::stable_sort(costs.begin(), costs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t total = 0;
  for (const auto& cost : costs) total += cost.second;
  // The first half takes what fits in half the cost; the piece that would not opens the second.
  std::size_t sent = 0;
  for (const auto& [spread, cost] : costs) {
    sent += cost;
    if (2 * sent > total) return spread;
  }
  return ground;
}

void GlRenderer::set_view(std::uint32_t program, const glm::mat4& view_projection,
                          const glm::mat4& light) const {
  set_lighting(program);
  set(program, "u_view_projection", view_projection);
  set(program, "u_light", light);
  glUniform1i(at(program, "u_texture"), 0);
  glUniform1i(at(program, "u_shadow"), 5);
}

// Only a material with a bump map ripples: the ripple's sines would cost every other pixel too.
const GlRenderer::LazyId& GlRenderer::pieces_program(const Batch& batch, Pass pass) const {
  if (pass == Pass::inset) return flat_program_;
  const bool ripples = batch.material && batch.material->transforms.contains("_BumpMap");
  return ripples ? rippled_program_ : lit_program_;
}

bool GlRenderer::is_see_through(const Batch& batch) {
  return batch.material && batch.material->color.w < 0.999f;
}

// Judged by the batch's first piece, since a batch holds copies of one thing.
float GlRenderer::spread_of(const Batch& batch) const {
  const glm::mat4& world = batch.instances.front();
  const glm::vec3 size = mesh_of(batch).size * glm::vec3(glm::length(glm::vec3(world[0])),
                                                         glm::length(glm::vec3(world[1])),
                                                         glm::length(glm::vec3(world[2])));
  return std::max({size.x * size.y, size.y * size.z, size.x * size.z});
}

void GlRenderer::sort_opaque_by_spread() {
  opaque_order_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch& batch = batches_[i];
    if (!batch.instances.empty() && !is_see_through(batch))
      opaque_order_.emplace_back(spread_of(batch), static_cast<std::uint32_t>(i));
  }
  std::sort(opaque_order_.begin(), opaque_order_.end());
}

float GlRenderer::widest_terrain() const {
  float widest = 0;
  for (const auto& ref : runtime_.system<Rendering>().terrains()) {
    if (const Terrain* terrain = ref.try_get())
      widest = std::max(widest, terrain->size().x * terrain->size().z);
  }
  return widest;
}

void GlRenderer::set_lighting(std::uint32_t program) const {
  glUniform3fv(at(program, "u_sun"), 1, glm::value_ptr(to_sun));
  glUniform3fv(at(program, "u_eye"), 1, glm::value_ptr(lighting_.eye));
  glUniform1f(at(program, "u_reflection"), lighting_.reflection);
  glUniform1f(at(program, "u_shadow_bias"), shadow_bias_);
  glUniform1f(at(program, "u_shadows"), lighting_.shadows);
}

// Meshes are wound anticlockwise about their normals in the world (facing_indices), which is
// left-handed, Z ahead; its projection mirrors the picture, so their backs turn GL's front.
void GlRenderer::cull_back_faces(bool on) {
  if (!on) return glDisable(GL_CULL_FACE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
}

void GlRenderer::draw(const RenderFrame& frame) {
  const auto started = std::chrono::steady_clock::now();
  stats_ = {};
  draw_scene(frame);
  stats_.draw_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void GlRenderer::draw_elements(std::int32_t count, std::int32_t instances) {
  if (instances == 1) {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  } else {
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, instances);
  }
  ++stats_.draw_calls;
  stats_.triangles += static_cast<std::size_t>(count / 3) * static_cast<std::size_t>(instances);
}

void GlRenderer::draw_range(std::uint32_t count, std::uint32_t first) {
  glDrawElements(
      GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
  ++stats_.draw_calls;
  stats_.triangles += count / 3;
}

void GlRenderer::draw_full_screen() {
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.draw_calls;
  ++stats_.triangles;
}

void GlRenderer::draw_scene(const RenderFrame& frame) {
  glm::ivec2 size = window_.size();
  bool glow = frame.camera.try_get() &&
              runtime_.system<Rendering>().screen_effect_on(ScreenEffectKind::glow);
  if (!frame.camera.try_get()) return clear_screen(0, size);
  glDepthFunc(GL_LESS);
  ++frames_;
  casters_jumped_ = false;
  fresh_shadow_ = nullptr;
  gather(shown_layers(frame));
  const glm::mat4 light = draw_shadow_map(frame);
  // The GL draws the shadow map while the insets, which read none, are sent: the screen's
  // first lit piece would otherwise wait for it.
  glFlush();
  redraw_insets(frame);
  switch_gathering(shown_layers(frame));
  clear_screen(0, size);
  glEnable(GL_DEPTH_TEST);
  main_pass(
      {frame.projection * frame.view, frame.camera->owner().position(), {0, 0, size.x, size.y}},
      light);
  for (const auto& batch : batches_) stats_.batches += batch.instances.empty() ? 0 : 1;
  glDisable(GL_DEPTH_TEST);
  if (glow) glow_pass(size);
  show_insets(frame);
  glBindVertexArray(0);
  // The GL starts on the picture while the canvas is sent.
  glFlush();
}

// Draws this frame's shadow map and chooses the one the screen reads; its light matrix, the
// identity without shadows.
glm::mat4 GlRenderer::draw_shadow_map(const RenderFrame& frame) {
  shadow_read_ = 0;
  if (!runtime_.system<Rendering>().shadows_on()) return glm::mat4(1);
  const ShadowView sun = light_view(frame);
  ShadowMap& drawn = shadow_maps_[next_shadow_];
  next_shadow_ = 1 - next_shadow_;
  shadow_pass(drawn, sun.light,
              ShownSize(frame.projection * frame.view, static_cast<float>(window_.size().y),
                        least_caster_pixels));
  drawn.light = sun.light;
  drawn.bias = std::max(shadow_bias_metres, 1.5f * sun.texel) / sun.depth_range;
  drawn.eye = frame.camera->owner().position();
  drawn.camera = frame.camera.id();
  drawn.drawn_in = frames_;
  const ShadowMap& read = map_to_read(frame, drawn);
  if (&read != &drawn) fresh_shadow_ = &drawn;
  shadow_bias_ = read.bias;
  shadow_read_ = read.map;
  return read.light;
}

// Metres the eye may move in a frame and still see its ground in the last frame's shadow map:
// more is a cut to another view.
constexpr float least_cut = 2;

// The last frame's map, which the GL has finished, so that the screen's first lit piece does
// not wait for this frame's: a piece moving smoothly casts its shadow a frame late, a few
// centimetres behind. The map just drawn when there is none, when the view cut away from it, or
// when a caster came, or leapt (put back at a mission's start, say).
const GlRenderer::ShadowMap& GlRenderer::map_to_read(const RenderFrame& frame,
                                                     const ShadowMap& drawn) const {
  const ShadowMap& last = shadow_maps_[next_shadow_];
  const bool kept = last.drawn_in != 0 && last.drawn_in + 1 == frames_ && !casters_jumped_ &&
                    last.camera == frame.camera.id() &&
                    glm::distance(last.eye, frame.camera->owner().position()) < least_cut;
  return kept ? last : drawn;
}

void GlRenderer::clear_screen(std::uint32_t target, glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.62f, 0.77f, 0.92f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

glm::ivec4 GlRenderer::inset_pixels(const InsetView& inset) const {
  glm::vec2 size = window_.size();
  glm::vec4 fraction = inset.viewport;
  return {fraction.x * size.x, (1 - fraction.y - fraction.w) * size.y, fraction.z * size.x,
          fraction.w * size.y};
}

// Each inset view (a radar, say) shows its layers in its own rectangle of the screen. A small
// view changes little from one frame to the next, so its picture is drawn off screen a half of
// its pieces each frame, the narrower ones first, and its last whole picture shown meanwhile; a
// view new to its rectangle is drawn whole at once. Its pieces are lit without shadows.
void GlRenderer::redraw_insets(const RenderFrame& frame) {
  inset_pictures_.resize(std::max(inset_pictures_.size(), frame.insets.size()));
  for (std::size_t i = 0; i < frame.insets.size(); ++i) {
    const InsetView& inset = frame.insets[i];
    glm::ivec4 pixels = inset_pixels(inset);
    if (!inset.camera.try_get() || pixels.z <= 0 || pixels.w <= 0) continue;
    InsetPicture& picture = inset_pictures_[i];
    const glm::ivec2 own_size{pixels.z, pixels.w};
    if (picture.camera != inset.camera.id() || picture.size != own_size) {
      use_inset_targets(picture, own_size);
      picture.camera = inset.camera.id();
      picture.next = Half::whole;
      picture.finished = false;
    }
    redraw_inset(inset, picture);
  }
}

void GlRenderer::show_insets(const RenderFrame& frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(picture_program_);
  glUniform1i(at(picture_program_, "u_picture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(screen_vao_);
  for (std::size_t i = 0; i < frame.insets.size(); ++i) {
    const InsetView& inset = frame.insets[i];
    glm::ivec4 pixels = inset_pixels(inset);
    const InsetPicture& picture = inset_pictures_[i];
    if (!inset.camera.try_get() || !picture.shown.fbo ||
        picture.size != glm::ivec2(pixels.z, pixels.w))
      continue;
    glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
    glBindTexture(GL_TEXTURE_2D, picture.shown.colour);
    draw_full_screen();
    ++stats_.insets;
  }
  glViewport(0, 0, window_.size().x, window_.size().y);
}

void GlRenderer::redraw_inset(const InsetView& inset, InsetPicture& picture) {
  // A picture finished in the last frame is shown from this one: shown in the frame that drew
  // it, the GL would have to finish it first.
  if (picture.finished) {
    std::swap(picture.shown, picture.drawing);
    picture.finished = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, picture.drawing.fbo);
  glViewport(0, 0, picture.size.x, picture.size.y);
  if (picture.next != Half::second) {
    glClearColor(0.08f, 0.14f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  gather(inset.camera->shown_layers());
  main_pass({inset.projection * inset.view, inset.camera->owner().position(),
             glm::ivec4(0, 0, picture.size.x, picture.size.y), false, Pass::inset,
             inset_least_pixels, picture.next},
            glm::mat4(1));
  glDisable(GL_DEPTH_TEST);
  switch (picture.next) {
    case Half::whole:  // shown at once, as there is no older picture to show
      std::swap(picture.shown, picture.drawing);
      break;
    case Half::first:
      picture.next = Half::second;
      return;
    case Half::second:
      picture.finished = true;
      break;
  }
  picture.next = Half::first;
  ++stats_.insets_redrawn;
}

void GlRenderer::use_inset_targets(InsetPicture& picture, glm::ivec2 size) {
  if (picture.shown.fbo && picture.size == size) return;
  free_inset_targets(picture);
  picture.size = size;
  for (InsetTarget* target : {&picture.shown, &picture.drawing}) {
    target->colour = make_target_texture(size);
    glGenRenderbuffers(1, &target->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &target->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
  }
}

void GlRenderer::free_inset_targets(InsetPicture& picture) {
  for (InsetTarget* target : {&picture.shown, &picture.drawing}) {
    if (!target->fbo) continue;
    glDeleteFramebuffers(1, &target->fbo);
    glDeleteRenderbuffers(1, &target->depth);
    glDeleteTextures(1, &target->colour);
    *target = {};
  }
}

void GlRenderer::draw_sky(const glm::mat4& view_projection) {
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glUseProgram(sky_program_);
  set(sky_program_, "u_inverse_view_projection", glm::inverse(view_projection));
  glUniform3fv(at(sky_program_, "u_sun"), 1, glm::value_ptr(to_sun));
  glBindVertexArray(screen_vao_);
  draw_full_screen();
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void GlRenderer::use_glow_targets(glm::ivec2 size) {
  glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
  glm::ivec2 quarter = glm::max(size / 4, glm::ivec2(1));
  if (glow_fbo_ && glow_size_ == quarter && glow_half_size_ == half) return;
  free_glow_targets();
  glow_half_size_ = half;
  glow_size_ = quarter;
  auto make_target = [&](glm::ivec2 target_size, std::uint32_t& fbo, std::uint32_t& colour) {
    colour = make_target_texture(target_size);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  };
  make_target(half, glow_half_fbo_, glow_half_);
  make_target(quarter, glow_fbo_, glow_colour_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::free_glow_targets() {
  if (!glow_fbo_) return;
  for (std::uint32_t* fbo : {&glow_half_fbo_, &glow_fbo_}) {
    glDeleteFramebuffers(1, fbo);
    *fbo = 0;
  }
  for (std::uint32_t* colour : {&glow_half_, &glow_colour_}) {
    glDeleteTextures(1, colour);
    *colour = 0;
  }
}

// The screen's picture is copied down to half its size (the filter averages every 2 × 2 pixels,
// none left out), its bright parts blurred from there at a quarter of the size and the result
// added back onto the screen: the picture itself is never read at full size.
void GlRenderer::glow_pass(glm::ivec2 size) {
  use_glow_targets(size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glow_half_fbo_);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, glow_half_size_.x, glow_half_size_.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindVertexArray(screen_vao_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glow_half_);
  glBindFramebuffer(GL_FRAMEBUFFER, glow_fbo_);
  glViewport(0, 0, glow_size_.x, glow_size_.y);
  glUseProgram(bright_program_);
  glUniform1i(at(bright_program_, "u_half"), 0);
  glUniform2f(at(bright_program_, "u_quarter"), static_cast<float>(glow_size_.x),
              static_cast<float>(glow_size_.y));
  draw_full_screen();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  glUseProgram(glow_program_);
  glBindTexture(GL_TEXTURE_2D, glow_colour_);
  glUniform1i(at(glow_program_, "u_glow"), 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  draw_full_screen();
  glDisable(GL_BLEND);
  ++stats_.glow_passes;
}

}  // namespace furrow
