#pragma once

// Scenario scripts as data: words, values, names and typed commands, each with its file and line.
// Nothing here knows the game: names stay unresolved for the executor to look up.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace furrow::scenario {

// ---- Locations and errors

// Where a command was written: file name and line (from 1; 0 for the file as a whole).
struct Location {
  std::string file;
  int line = 0;
  bool operator==(const Location&) const = default;
};

// "FILE:LINE", or "FILE" when there is no line.
std::string to_string(const Location& where);

// A fault in a script; what() reads "FILE:LINE: message". The executor throws it for run-time
// faults too (a name that resolves to nothing), with the command's location.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(Location where, const std::string& message);
  const std::string& file() const { return where_.file; }
  int line() const { return where_.line; }
  const Location& where() const { return where_; }
  const std::string& message() const { return message_; }

 private:
  Location where_;
  std::string message_;
};

// A fault found within one line, before its file and line are attached.
class LineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Words and values

// One word of a line. A word wholly in double quotes is quoted: its text has `\"` and `\\`
// resolved. A bare word keeps its text as written, quoted parts inside it included
// (`Btn[name="Play Now"]`), which protect spaces and `#` there.
struct Token {
  std::string text;
  bool quoted = false;
  bool operator==(const Token&) const = default;
};

// Splits a line into words, dropping the comment that a `#` starting a word opens (a `#` inside
// a word, as in `Panel/#3`, is kept). Throws LineError on an unterminated quote or a bad escape.
std::vector<Token> tokenize_line(std::string_view line);

// A literal: a number, a boolean or a text.
using Value = std::variant<double, bool, std::string>;

// The literal a word stands for: a bare `true`/`false` is a boolean, a bare decimal (`-3`,
// `0.5`) a number, and any other word (every quoted one) a text.
Value word_value(const Token& word);

// A value for messages: numbers in their shortest form, booleans as true/false, texts quoted.
std::string to_string(const Value& value);

// ---- Names (parsed, not resolved)

// `[field=VALUE]` of a selector; the value is kept as written (`KEFU`, `5`, `"Play Now"`).
struct FieldMatch {
  std::string field;
  Token value;
  bool operator==(const FieldMatch&) const = default;
};

// `Class` or `Class[field=VALUE]`.
struct ClassSelector {
  std::string class_name{};
  std::optional<FieldMatch> match{};
  bool operator==(const ClassSelector&) const = default;
};

// A step after an object: `/Name` (a child by name) or `/#k` (the child at index k, from 0).
struct ChildStep {
  std::string name{};                  // empty when the step is by index
  std::optional<std::size_t> index{};  // set when the step is by index
  bool operator==(const ChildStep&) const = default;
};

// OBJECT: where it starts, then its child steps.
struct ObjectName {
  enum class Kind {
    root,     // `/Root`: a root object by name
    named,    // `Name`: any object by name
    carrier,  // `@Class`: the object carrying the selected behaviour
    field,    // `@Class.field` / `@Class.field[k]`: the object a behaviour's field references
  };
  Kind kind = Kind::named;
  std::string name{};                  // root, named
  ClassSelector behaviour{};           // carrier, field
  std::string field{};                 // field
  std::optional<std::size_t> index{};  // field: the entry of an array field
  std::vector<ChildStep> steps{};
  bool operator==(const ObjectName&) const = default;
};

// BEHAVIOUR: `Class`, `Class[field=VALUE]`, either followed by `@OBJECT` to name its object.
struct BehaviourName {
  ClassSelector selector{};
  std::optional<ObjectName> object{};
  bool operator==(const BehaviourName&) const = default;
};

// `BEHAVIOUR.field`, split at the last `.` outside brackets and quotes.
struct BehaviourField {
  BehaviourName behaviour;
  std::string field;
  bool operator==(const BehaviourField&) const = default;
};

// `Class.member`: a field of every behaviour of a class, or a process-wide value of it.
struct ClassMember {
  std::string class_name;
  std::string member;
  bool operator==(const ClassMember&) const = default;
};

// An `expect texture` operand: an asset name, or a `Class.field` holding the asset. A bare word
// of that shape keeps both readings for the executor to choose; a quoted word is an asset.
struct AssetName {
  std::string asset;
  std::optional<ClassMember> member;
  bool operator==(const AssetName&) const = default;
};

// Parsers of single words; each throws LineError naming the word and what is wrong with it.
ObjectName parse_object_name(std::string_view word);
BehaviourName parse_behaviour_name(std::string_view word);
BehaviourField parse_behaviour_field(std::string_view word);
ClassMember parse_class_member(std::string_view word);
AssetName parse_asset_name(const Token& word);

// Names written back in script syntax, for messages.
std::string to_string(const ObjectName& name);
std::string to_string(const BehaviourName& name);

// ---- Operands shared by several commands

struct Point {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const Point&) const = default;
};

// A scene by name (any quoted or non-numeric word) or by scene list position.
using SceneRef = std::variant<std::string, int>;

enum class PlatformKind { desktop, android };
enum class VideoOutcome { complete, skip };

// ---- Checks: one struct per `expect` form

struct ExpectActive {
  ObjectName object;
  bool active = false;
  bool operator==(const ExpectActive&) const = default;
};
struct ExpectExists {
  ObjectName object;
  bool exists = false;
  bool operator==(const ExpectExists&) const = default;
};
struct ExpectStore {
  std::string key;
  Value value;  // an integral number or a text
  bool operator==(const ExpectStore&) const = default;
};
struct ExpectNoStore {
  std::string key;
  bool operator==(const ExpectNoStore&) const = default;
};
struct ExpectText {
  ObjectName object;
  std::string text;
  bool operator==(const ExpectText&) const = default;
};
struct ExpectFill {
  ObjectName object;
  double fill = 0;
  bool operator==(const ExpectFill&) const = default;
};
struct ExpectField {
  BehaviourField field;
  Value value;
  bool operator==(const ExpectField&) const = default;
};
struct ExpectStatic {
  ClassMember name;
  Value value;
  bool operator==(const ExpectStatic&) const = default;
};
struct ExpectEnabled {
  BehaviourName behaviour;
  bool enabled = false;
  bool operator==(const ExpectEnabled&) const = default;
};
struct ExpectRenderer {
  ObjectName object;
  bool enabled = false;
  bool operator==(const ExpectRenderer&) const = default;
};
struct ExpectInteractable {
  ObjectName object;
  bool interactable = false;
  bool operator==(const ExpectInteractable&) const = default;
};
struct ExpectTimescale {
  double scale = 0;
  bool operator==(const ExpectTimescale&) const = default;
};
struct ExpectScene {
  SceneRef scene;
  bool operator==(const ExpectScene&) const = default;
};
struct ExpectPosition {
  ObjectName object;
  Point position;
  double tolerance = 1e-3;
  bool operator==(const ExpectPosition&) const = default;
};
struct ExpectLayer {
  ObjectName object;
  std::string layer;
  bool operator==(const ExpectLayer&) const = default;
};
struct ExpectFov {
  ObjectName object;
  double degrees = 0;
  bool operator==(const ExpectFov&) const = default;
};
struct ExpectDistance {
  ObjectName a;
  ObjectName b;
  double max = 0;
  bool operator==(const ExpectDistance&) const = default;
};
struct ExpectSpeed {
  ObjectName object;
  double min_kmh = 0;
  double max_kmh = 0;
  bool operator==(const ExpectSpeed&) const = default;
};
// The weight of one layer of the terrain's alpha map in the cell under an object.
struct ExpectTerrain {
  ObjectName object;
  std::string layer;  // a layer index or the name of the layer's texture
  double weight = 0;
  double tolerance = 1e-3;
  bool operator==(const ExpectTerrain&) const = default;
};
struct ExpectTexture {
  AssetName material;
  AssetName texture;
  bool operator==(const ExpectTexture&) const = default;
};
struct ExpectImage {
  ObjectName object;
  std::string picture;
  bool operator==(const ExpectImage&) const = default;
};
struct ExpectClones {
  ObjectName template_object;
  int count = 0;
  bool operator==(const ExpectClones&) const = default;
};
struct ExpectLog {
  std::string line;
  bool operator==(const ExpectLog&) const = default;
};
struct ExpectNoLog {
  std::string line;
  bool operator==(const ExpectNoLog&) const = default;
};
struct ExpectHost {
  std::string method;
  std::optional<Value> argument;
  bool operator==(const ExpectHost&) const = default;
};
struct ExpectNoHost {
  std::string method;
  bool operator==(const ExpectNoHost&) const = default;
};
struct ExpectDrawn {
  std::string text;
  bool operator==(const ExpectDrawn&) const = default;
};
struct ExpectPlayed {
  std::string clip;
  bool operator==(const ExpectPlayed&) const = default;
};
struct ExpectListener {
  bool paused = false;
  double volume = 0;
  bool operator==(const ExpectListener&) const = default;
};
struct ExpectNotification {
  std::string title;
  std::string message;
  double seconds = 0;
  bool operator==(const ExpectNotification&) const = default;
};
struct ExpectNotifications {
  int count = 0;
  bool operator==(const ExpectNotifications&) const = default;
};
struct ExpectOpened {
  bool operator==(const ExpectOpened&) const = default;
};
struct ExpectQuit {
  bool operator==(const ExpectQuit&) const = default;
};

using Expectation =
    std::variant<ExpectActive, ExpectExists, ExpectStore, ExpectNoStore, ExpectText, ExpectFill,
                 ExpectField, ExpectStatic, ExpectEnabled, ExpectRenderer, ExpectInteractable,
                 ExpectTimescale, ExpectScene, ExpectPosition, ExpectLayer, ExpectFov,
                 ExpectDistance, ExpectSpeed, ExpectTerrain, ExpectTexture, ExpectImage,
                 ExpectClones, ExpectLog, ExpectNoLog, ExpectHost, ExpectNoHost, ExpectDrawn,
                 ExpectPlayed, ExpectListener, ExpectNotification, ExpectNotifications,
                 ExpectOpened, ExpectQuit>;

// ---- Commands: one struct per command form

// Set-up
struct StoreInt {
  std::string key;
  std::int32_t value = 0;
  bool operator==(const StoreInt&) const = default;
};
struct StoreText {
  std::string key;
  std::string value;
  bool operator==(const StoreText&) const = default;
};
struct Framerate {
  int frames_per_second = 60;
  bool operator==(const Framerate&) const = default;
};
struct Screen {
  int width = 0;
  int height = 0;
  bool operator==(const Screen&) const = default;
};
struct Date {
  std::chrono::year_month_day day;
  bool operator==(const Date&) const = default;
};
struct Platform {
  PlatformKind kind = PlatformKind::desktop;
  bool operator==(const Platform&) const = default;
};
struct HostReward {
  bool reward = false;
  bool operator==(const HostReward&) const = default;
};
struct HostChannel {
  std::string channel;
  bool operator==(const HostChannel&) const = default;
};
struct HostAge {
  int age = 0;
  bool operator==(const HostAge&) const = default;
};
struct HostStatus {
  int status = 0;
  bool operator==(const HostStatus&) const = default;
};
struct HostPlan {
  int plan = 0;
  bool operator==(const HostPlan&) const = default;
};
struct HostAdproj {
  bool adproj = false;
  bool operator==(const HostAdproj&) const = default;
};
struct HostVideo {
  VideoOutcome outcome = VideoOutcome::complete;
  bool operator==(const HostVideo&) const = default;
};
struct Override {
  ClassMember field;
  Value value;
  bool operator==(const Override&) const = default;
};

// Flow
struct Start {
  bool operator==(const Start&) const = default;
};
struct Relaunch {
  bool operator==(const Relaunch&) const = default;
};
struct Load {
  SceneRef scene;
  bool operator==(const Load&) const = default;
};
struct Frames {
  int count = 0;
  bool operator==(const Frames&) const = default;
};
struct Seconds {
  double seconds = 0;
  bool operator==(const Seconds&) const = default;
};

// Acting
struct Call {
  BehaviourName behaviour;
  std::string operation;
  std::optional<Value> argument;
  bool operator==(const Call&) const = default;
};
struct Click {
  ObjectName object;
  bool operator==(const Click&) const = default;
};
struct Press {
  ObjectName object;
  bool operator==(const Press&) const = default;
};
struct Release {
  ObjectName object;
  bool operator==(const Release&) const = default;
};
struct Tap {
  double x = 0;  // screen fractions, origin top left
  double y = 0;
  bool operator==(const Tap&) const = default;
};
struct Key {
  std::string key;
  bool operator==(const Key&) const = default;
};
struct Trigger {
  ObjectName a;
  ObjectName b;
  bool operator==(const Trigger&) const = default;
};
struct Collide {
  ObjectName a;
  ObjectName b;
  bool operator==(const Collide&) const = default;
};
struct Spawn {
  std::string name;
  std::optional<std::string> tag;
  std::optional<std::string> layer;
  std::optional<Point> at;
  bool operator==(const Spawn&) const = default;
};
struct Move {
  ObjectName object;
  Point position;
  bool operator==(const Move&) const = default;
};
struct Activate {
  ObjectName object;
  bool operator==(const Activate&) const = default;
};
struct Deactivate {
  ObjectName object;
  bool operator==(const Deactivate&) const = default;
};
struct Video {
  bool operator==(const Video&) const = default;
};
struct Drive {
  double throttle = 0;  // each -1…1
  double steer = 0;
  double brake = 0;
  bool operator==(const Drive&) const = default;
};
struct DriveTo {
  ObjectName target;
  double max_kmh = 15;
  bool operator==(const DriveTo&) const = default;
};

// Checking
struct Expect {
  Expectation check;
  bool operator==(const Expect&) const = default;
};
struct Within {
  double seconds = 0;  // unscaled game time
  Expectation check;
  bool operator==(const Within&) const = default;
};

// Diagnostics. A bare word such as `Player` may name an object or a class: `either` keeps both
// readings (object named, behaviour by class) for the executor to choose.
struct Print {
  enum class Target { object, behaviour, either, store, log };
  Target target = Target::store;
  ObjectName object{};        // object, either
  BehaviourName behaviour{};  // behaviour, either
  bool operator==(const Print&) const = default;
};

using Action =
    std::variant<StoreInt, StoreText, Framerate, Screen, Date, Platform, HostReward, HostChannel,
                 HostAge, HostStatus, HostPlan, HostAdproj, HostVideo, Override, Start, Relaunch,
                 Load, Frames, Seconds, Call, Click, Press, Release, Tap, Key, Trigger, Collide,
                 Spawn, Move, Activate, Deactivate, Video, Drive, DriveTo, Expect, Within, Print>;

// ---- Scripts

// One line's command, where it was written and the line's text (for verbose output).
struct Command {
  Location where;
  std::string source;
  Action action;
};

struct Script {
  std::string file;
  std::vector<Command> commands;  // in file order; blank and comment lines leave none
};

// The command of one line, or nothing for a blank or comment line. Throws LineError.
std::optional<Action> parse_line(std::string_view line);

// Parses a whole script. Throws ScriptError at the first faulty line.
Script parse_script(std::string_view text, std::string file_name);

// Reads and parses a script file; the file's path as given names it in messages.
Script load_script(const std::filesystem::path& path);

}  // namespace furrow::scenario
