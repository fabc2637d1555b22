/*
 * Checks the script language from the smallest piece upwards: words, values, names, single
 * commands, then whole scripts and script files. Most tests walk a table of written text beside
 * the parsed value or the exact error message expected. Parsing a single line or word reports a
 * fault as a LineError, which line_error turns into a string to compare; parsing a script or a
 * file reports a ScriptError that adds the file and, for a faulty line, its number. The command
 * tables build their expected names with the name parsers themselves, so a fault in those parsers
 * is best looked for in the name tests first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "app/scenario/script.hpp"

namespace furrow::scenario {

// Readable failures: tokens and names as written, actions by their alternative.
void PrintTo(const Token& token, std::ostream* out) {
  *out << (token.quoted ? to_string(Value(token.text)) : "bare " + token.text);
}
// GoogleTest finds these overloads by argument-dependent lookup, so they stay in furrow::scenario
// and outside the unnamed namespace below.
void PrintTo(const ObjectName& name, std::ostream* out) {
  *out << to_string(name);
}
void PrintTo(const BehaviourName& name, std::ostream* out) {
  *out << to_string(name);
}
// Two actions of the same kind print alike even when their operands differ. The script line
// streamed by the failing check tells which case it was.
void PrintTo(const Action& action, std::ostream* out) {
  *out << "action #" << action.index();
}

namespace {

using Kind = ObjectName::Kind;
using ::testing::HasSubstr;

// A word written without quotes, which the parser may read as a number, a boolean or a keyword.
Token bare(std::string text) {
  return {std::move(text), false};
}
// The text is what stands between the quotes after escapes are resolved, without the quotes
// themselves.
Token quoted(std::string text) {
  return {std::move(text), true};
}
// Lets the command tables write an expected object in script form. It throws LineError on a
// malformed word, which would end the calling test.
ObjectName object(std::string_view word) {
  return parse_object_name(word);
}
// As object() above, for behaviours; both the class part and the part after '@' are parsed.
BehaviourName behaviour(std::string_view word) {
  return parse_behaviour_name(word);
}

// The LineError message a call throws, or "" when it throws none.
template <class Call>
std::string line_error(Call call) {
  // Only LineError is caught. Another exception type leaves this function and fails the test, so a
  // wrong error type cannot pass as a right message.
  try {
    call();
  } catch (const LineError& error) {
    return error.what();
  }
  // The expected messages are never empty, so input that is wrongly accepted fails the comparison.
  return "";
}

// ---- Tokenizer

struct TokenCase {
  std::string_view line;
  std::vector<Token> words;
};

// A '#' opens a comment only where a word would begin: "5#6" and "@level_lock.level_panal/#15"
// stay whole, while the '#' after a blank ends the line. Quotes inside brackets keep their blanks
// and stay in the word as written, so Btn[name="Play Now"] is one bare word. A quoted word must
// end at its closing quote; "a"b does not, so it comes out bare with its quotes kept. An empty
// pair of quotes still gives a word, and a trailing carriage return is dropped.
TEST(ScriptTokens, SplitsLinesIntoWords) {
  const TokenCase cases[] = {
      {"", {}},
      {" \t  ", {}},
      {"# a whole-line comment", {}},
      {"   # an indented comment", {}},
      {"click  @Play\t# then wait", {bare("click"), bare("@Play")}},
      {"expect text Label \"Hello, world\"",
       {bare("expect"), bare("text"), bare("Label"), quoted("Hello, world")}},
      {R"(log "say \"hi\" \\ bye")", {bare("log"), quoted(R"(say "hi" \ bye)")}},
      {R"(key "#1 # not a comment")", {bare("key"), quoted("#1 # not a comment")}},
      {"click @level_lock.level_panal/#15", {bare("click"), bare("@level_lock.level_panal/#15")}},
      {"frames 5#6 # only the last is a comment", {bare("frames"), bare("5#6")}},
      {R"(call Btn[name="Play Now"] press)",
       {bare("call"), bare(R"(Btn[name="Play Now"])"), bare("press")}},
      {R"(x "")", {bare("x"), quoted("")}},
      {R"("a"b)", {bare(R"("a"b)")}},
      {"start\r", {bare("start")}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(tokenize_line(c.line), c.words) << c.line;
  }
}

TEST(ScriptTokens, RejectsBrokenQuotes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(log "open)", "unterminated quote"},
      {R"(log "ends in a backslash \")", "unterminated quote"},
      {R"(log "tab \t here")", R"(bad escape '\t')"},
      {R"(call Btn[name="open)", "unterminated quote"},
      {R"(call Btn[name="a\n"])", R"(bad escape '\n')"},
  };
  for (const auto& [line, message] : cases) {
    // The init-capture copies the structured binding into a plain variable that the lambda owns.
    EXPECT_EQ(line_error([line = line] { tokenize_line(line); }), message) << line;
  }
}

// A bare number is an optional minus, digits, and optionally a point with more digits after it.
// Whatever misses that shape stays text instead of becoming an error: "1e3", "1.", ".5" and a lone
// "-". Booleans are case-sensitive, so "True" is text. Quoting always gives text, which is how a
// script tells the string "5" from the number 5.
TEST(ScriptValues, BareLiteralsAreNumbersAndBooleansQuotedWordsText) {
  const std::pair<Token, Value> cases[] = {
      {bare("5"), 5.0},
      {bare("-3"), -3.0},
      {bare("0.5"), 0.5},
      {bare("12.250"), 12.25},
      {quoted("5"), std::string("5")},
      {bare("true"), true},
      {bare("false"), false},
      {quoted("true"), std::string("true")},
      {bare("True"), std::string("True")},
      {bare("1e3"), std::string("1e3")},
      {bare("-"), std::string("-")},
      {bare("1."), std::string("1.")},
      {bare(".5"), std::string(".5")},
      {bare("1.2.3"), std::string("1.2.3")},
      {bare("KEFU"), std::string("KEFU")},
  };
  // Exact comparison of doubles is sound here because 0.5 and 12.25 have exact binary forms.
  for (const auto& [word, value] : cases) {
    EXPECT_EQ(word_value(word), value) << word.text;
  }
}

// The output is again valid script input: a whole number loses its decimal point, and text gets
// its quotes and escapes back, so it is not mistaken for a bare word.
TEST(ScriptValues, WriteAsInScripts) {
  EXPECT_EQ(to_string(Value(5.0)), "5");
  EXPECT_EQ(to_string(Value(-0.25)), "-0.25");
  EXPECT_EQ(to_string(Value(true)), "true");
  EXPECT_EQ(to_string(Value(std::string(R"(say "hi" \)"))), R"("say \"hi\" \\")");
}

// ---- Names

TEST(ScriptObjectNames, ParseEveryFormAndWriteBack) {
  // The first character picks the kind: '/' gives root, '@' gives carrier, or field once ".field"
  // follows, and anything else gives named. After that each '/' starts a step, by name or, with
  // '#', by index. A plain name is split only at '/', which is why "Cube.001" and "Wheel (1)" keep
  // their dot and blank. A ']' inside quotes does not close the match, as "Play ]Now" shows.
  const std::pair<std::string_view, ObjectName> cases[] = {
      {"/Root/Child/Leaf",
       {.kind = Kind::root, .name = "Root", .steps = {{.name = "Child"}, {.name = "Leaf"}}}},
      {"/Canvas/#2", {.kind = Kind::root, .name = "Canvas", .steps = {{.index = 2}}}},
      {"Player", {.kind = Kind::named, .name = "Player"}},
      {"Cube.001/Wheel (1)",
       {.kind = Kind::named, .name = "Cube.001", .steps = {{.name = "Wheel (1)"}}}},
      {"@GameMgr", {.kind = Kind::carrier, .behaviour = {.class_name = "GameMgr"}}},
      {"@GreenCubeDetect.LevelComp",
       {.kind = Kind::field, .behaviour = {.class_name = "GreenCubeDetect"}, .field = "LevelComp"}},
      {"@Levels.buttons[3]",
       {.kind = Kind::field,
        .behaviour = {.class_name = "Levels"},
        .field = "buttons",
        .index = 3}},
      {"@level_lock.level_panal/#15",
       {.kind = Kind::field,
        .behaviour = {.class_name = "level_lock"},
        .field = "level_panal",
        .steps = {{.index = 15}}}},
      {"@ButtonMgr[name=AGE]/img",
       {.kind = Kind::carrier,
        .behaviour = {.class_name = "ButtonMgr", .match = FieldMatch{"name", bare("AGE")}},
        .steps = {{.name = "img"}}}},
      {R"(@ButtonMgr[name="Play ]Now"].icon[0]/#1/label)",
       {.kind = Kind::field,
        .behaviour = {.class_name = "ButtonMgr", .match = FieldMatch{"name", quoted("Play ]Now")}},
        .field = "icon",
        .index = 0,
        .steps = {{.index = 1}, {.name = "label"}}}},
  };
  for (const auto& [word, expected] : cases) {
    ObjectName parsed = parse_object_name(word);
    EXPECT_EQ(parsed, expected) << word;
    // Writing back must restore the word exactly. That works only because the match value is kept
    // as a token with its quoted flag: [name=AGE] and [name="AGE"] are different results.
    EXPECT_EQ(to_string(parsed), word);
  }
}

TEST(ScriptObjectNames, RejectMalformedWords) {
  // Empty steps are refused wherever they stand: alone, in the middle as in "/A//B", or at the end
  // as in "A/". Indices take digits only, so -1 and x get the same message. The last two words
  // have the shape of behaviour names; refusing them here keeps a forgotten '@' from being
  // searched for as an object's name.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "empty object name"},
      {"/", "empty object name"},
      {"/A//B", "empty object name"},
      {"A/", "empty object name"},
      {"@", "missing class name"},
      {"@.field", "missing class name"},
      {"@Class.", "missing field name"},
      {"@Class.items[x]", "expected an index from 0"},
      {"@Class.items[-1]", "expected an index from 0"},
      {"@Class.items[2", "missing ']'"},
      {"A/#", "expected an index from 0"},
      {"A/#x", "expected an index from 0"},
      {"@Btn[name=]", "missing value after '='"},
      {"@Btn[name", "missing '='"},
      {R"(@Btn[name="a]/x)", "unterminated quote"},
      {R"(@Btn[name="a"x])", "missing ']'"},
      {"@Class@Other", "unexpected '@Other'"},
      {"@Class.field.more", "unexpected '.more'"},
      {"Btn[name=x]", "a bare object name holds no '@', '[' or ']'"},
      {"Tractor@/Farm", "a bare object name holds no '@', '[' or ']'"},
  };
  for (const auto& [word, why] : cases) {
    // The message repeats the whole word, not just the faulty part, ahead of the reason.
    EXPECT_EQ(line_error([word = word] { parse_object_name(word); }),
              "bad object name '" + std::string(word) + "': " + std::string(why));
  }
}

TEST(ScriptBehaviourNames, ParseEveryFormAndWriteBack) {
  // A behaviour is a class, an optional [field=value] match and an optional '@' with an object
  // name. The first '@' outside the brackets separates the two, and the rest may start with its
  // own '@'. So "Wheel@@Tractor.frontLeft" is the class Wheel on the object that
  // "@Tractor.frontLeft" names.
  const std::pair<std::string_view, BehaviourName> cases[] = {
      {"GameMgr", {.selector = {.class_name = "GameMgr"}}},
      {"ButtonMgr[name=KEFU]",
       {.selector = {.class_name = "ButtonMgr", .match = FieldMatch{"name", bare("KEFU")}}}},
      {"LevelSelectBtn[levelName=5]",
       {.selector = {.class_name = "LevelSelectBtn", .match = FieldMatch{"levelName", bare("5")}}}},
      {R"(ButtonMgr[name="KEFU"])",
       {.selector = {.class_name = "ButtonMgr", .match = FieldMatch{"name", quoted("KEFU")}}}},
      {"Tractor@/Farm/Tractor",
       {.selector = {.class_name = "Tractor"}, .object = object("/Farm/Tractor")}},
      {"Wheel@@Tractor.frontLeft",
       {.selector = {.class_name = "Wheel"}, .object = object("@Tractor.frontLeft")}},
      {"Btn[id=2]@Menu/Panel",
       {.selector = {.class_name = "Btn", .match = FieldMatch{"id", bare("2")}},
        .object = object("Menu/Panel")}},
  };
  for (const auto& [word, expected] : cases) {
    BehaviourName parsed = parse_behaviour_name(word);
    EXPECT_EQ(parsed, expected) << word;
    EXPECT_EQ(to_string(parsed), word);
  }
}

TEST(ScriptBehaviourNames, RejectMalformedWords) {
  // The first three words have nothing before their '@' or '/', so the class name is what they
  // lack. For "Btn@" the reason comes from the object part, yet the message is still about a
  // behaviour name and quotes the full word.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "missing class name"},
      {"@GameMgr", "missing class name"},
      {"/Farm/Tractor", "missing class name"},
      {"Btn[", "missing field name"},
      {"Btn@", "empty object name"},
      {"Game Mgr", "unexpected ' Mgr'"},
      {"GameMgr.coins", "unexpected '.coins'"},
  };
  for (const auto& [word, why] : cases) {
    EXPECT_EQ(line_error([word = word] { parse_behaviour_name(word); }),
              "bad behaviour name '" + std::string(word) + "': " + std::string(why));
  }
}

TEST(ScriptBehaviourFields, SplitAtTheLastDotOutsideBrackets) {
  const std::pair<std::string_view, BehaviourField> cases[] = {
      {"GameMgr.coins", {behaviour("GameMgr"), "coins"}},
      {"Btn[name=a.b].label", {behaviour("Btn[name=a.b]"), "label"}},
      {R"(Btn[name="x].y"].label)", {behaviour(R"(Btn[name="x].y"])"), "label"}},
      {"Car@/World/Car.speed", {behaviour("Car@/World/Car"), "speed"}},
      {"Car@Player.fuel", {behaviour("Car@Player"), "fuel"}},
      {"Wheel@@Tractor.frontLeft.grip", {behaviour("Wheel@@Tractor.frontLeft"), "grip"}},
  };
  for (const auto& [word, expected] : cases) {
    EXPECT_EQ(parse_behaviour_field(word), expected) << word;
  }
}

TEST(ScriptBehaviourFields, RejectMalformedWords) {
  // The dot in "Btn[name=a.b]" is inside the brackets and does not count, so the field is missing
  // altogether. An index such as "[0]" is accepted in object names but not after a behaviour's
  // field.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"GameMgr", "missing '.field'"},          {"Btn[name=a.b]", "missing '.field'"},
      {"GameMgr.", "missing field name"},       {".coins", "missing class name"},
      {"GameMgr.coins[0]", "unexpected '[0]'"},
  };
  for (const auto& [word, why] : cases) {
    EXPECT_EQ(line_error([word = word] { parse_behaviour_field(word); }),
              "bad behaviour field '" + std::string(word) + "': " + std::string(why));
  }
}

TEST(ScriptClassMembers, NeedExactlyClassDotName) {
  // The parentheses around ClassMember{...} keep the preprocessor from taking the comma inside the
  // braces as a new macro argument.
  EXPECT_EQ(parse_class_member("Career.level"), (ClassMember{"Career", "level"}));
  EXPECT_EQ(line_error([] { parse_class_member("Career"); }),
            "bad class member 'Career': missing '.'");
  // With two dots the split is at the first one and the rest is an error, unlike behaviour fields,
  // which split at the last.
  EXPECT_EQ(line_error([] { parse_class_member("Career.a.b"); }),
            "bad class member 'Career.a.b': unexpected '.b'");
  EXPECT_EQ(line_error([] { parse_class_member("Career."); }),
            "bad class member 'Career.': missing member name");
}

TEST(ScriptAssetNames, KeepTheClassFieldReadingOnlyForBareWordsOfThatShape) {
  // A bare word with a single dot may be a file name or a class member, so the result keeps the
  // full text beside the member reading. The slash in "ui/logo.png" rules the member reading out,
  // and quoting "tractor.png" does the same for a plain file name.
  const std::pair<Token, AssetName> cases[] = {
      {bare("tractorSelection.greentractor"),
       {"tractorSelection.greentractor", ClassMember{"tractorSelection", "greentractor"}}},
      {bare("grass_tex"), {"grass_tex", std::nullopt}},
      {bare("ui/logo.png"), {"ui/logo.png", std::nullopt}},
      {quoted("tractor.png"), {"tractor.png", std::nullopt}},
  };
  for (const auto& [word, expected] : cases) {
    EXPECT_EQ(parse_asset_name(word), expected) << word.text;
  }
}

// ---- Commands

struct CommandCase {
  // A view is enough because the tables hold string literals, which live for the whole program.
  std::string_view line;
  Action action;
};

// The expected action must match in its alternative as well as in its operands, so Load{3} and
// Load{std::string("3")} are different results.
void expect_parses(std::span<const CommandCase> cases) {
  for (const CommandCase& c : cases) {
    // Declared outside the macro so that the next check can read it. If the parse throws, it stays
    // empty and the comparison below fails too.
    std::optional<Action> parsed;
    EXPECT_NO_THROW(parsed = parse_line(c.line)) << c.line;
    // An empty optional never equals an action, so a line wrongly taken as blank is also caught
    // here.
    EXPECT_EQ(parsed, c.action) << c.line;
  }
}

TEST(ScriptCommands, SetUpAndFlow) {
  using std::chrono::year;
  // Types matter as much as values. "load 3" gives a position and "load "3"" a name, and an
  // override carries a number, a text or a boolean according to how its value is written. "frames
  // 0" is accepted although "framerate 0" is not. 29 February is valid in 2024, a leap year; the
  // rejection table below holds the same day in 2023.
  const CommandCase cases[] = {
      {"store int coins 250", StoreInt{"coins", 250}},
      {"store int debt -3", StoreInt{"debt", -3}},
      {R"(store text "player name" "Old Joe")", StoreText{"player name", "Old Joe"}},
      {"framerate 30", Framerate{30}},
      {"screen 1920 1080", Screen{1920, 1080}},
      {"date 2024-02-29", Date{year(2024) / 2 / 29}},
      {"platform desktop", Platform{PlatformKind::desktop}},
      {"platform android", Platform{PlatformKind::android}},
      {"host reward true", HostReward{true}},
      {R"(host channel "huawei")", HostChannel{"huawei"}},
      {"host age 16", HostAge{16}},
      {"host status 2", HostStatus{2}},
      {"host plan -1", HostPlan{-1}},
      {"host adproj false", HostAdproj{false}},
      {"host video complete", HostVideo{VideoOutcome::complete}},
      {"host video skip", HostVideo{VideoOutcome::skip}},
      {"override Tractor.fuel 0.5", Override{{"Tractor", "fuel"}, 0.5}},
      {R"(override Menu.title "Hi")", Override{{"Menu", "title"}, std::string("Hi")}},
      {"override Menu.sound false", Override{{"Menu", "sound"}, false}},
      {"start", Start{}},
      {"relaunch", Relaunch{}},
      {"load Menu", Load{std::string("Menu")}},
      {R"(load "3")", Load{std::string("3")}},
      {"load 3", Load{3}},
      {"frames 120", Frames{120}},
      {"frames 0", Frames{0}},
      {"seconds 2.5", Seconds{2.5}},
  };
  expect_parses(cases);
}

TEST(ScriptCommands, Acting) {
  // Left-out operands get a fixed value: no brake means 0, and "drive to" without a speed means
  // 15. A call without an argument holds nullopt, which differs from one given 0 or an empty text.
  // A quoted object is still parsed as a name, so "/Canvas/Play Button" may hold a blank. The
  // options of spawn are told apart by their keyword, and the table gives them in another order
  // than the usage text.
  const CommandCase cases[] = {
      {"call GameMgr restart", Call{behaviour("GameMgr"), "restart", std::nullopt}},
      {"call LevelMgr@/Levels open 5", Call{behaviour("LevelMgr@/Levels"), "open", 5.0}},
      {R"(call Shop buy "tractor 2")", Call{behaviour("Shop"), "buy", std::string("tractor 2")}},
      {"click @ButtonMgr[name=AGE]/img", Click{object("@ButtonMgr[name=AGE]/img")}},
      {R"(click "/Canvas/Play Button")", Click{object("/Canvas/Play Button")}},
      {"press Throttle", Press{object("Throttle")}},
      {"release Throttle", Release{object("Throttle")}},
      {"tap 0.5 1", Tap{0.5, 1}},
      {"key Escape", Key{"Escape"}},
      {"trigger /Tractor Gate", Trigger{object("/Tractor"), object("Gate")}},
      {"collide @Car Wall/#0", Collide{object("@Car"), object("Wall/#0")}},
      {"spawn Crate", Spawn{"Crate", std::nullopt, std::nullopt, std::nullopt}},
      {"spawn Crate at 1 2 -3 layer Props tag pickup",
       Spawn{"Crate", "pickup", "Props", Point{1, 2, -3}}},
      {"move /Tractor 10 0 -4.5", Move{object("/Tractor"), {10, 0, -4.5}}},
      {"activate /Canvas/Shop", Activate{object("/Canvas/Shop")}},
      {"deactivate /Canvas/Shop", Deactivate{object("/Canvas/Shop")}},
      {"video", Video{}},
      {"drive 1 -0.5", Drive{1, -0.5, 0}},
      {"drive 0 0 1", Drive{0, 0, 1}},
      {"drive to /Field/Gate", DriveTo{object("/Field/Gate"), 15}},
      {"drive to Barn 8", DriveTo{object("Barn"), 8}},
  };
  expect_parses(cases);
}

TEST(ScriptCommands, PrintTellsObjectsFromBehaviours) {
  using Target = Print::Target;
  // A bare store or log is a keyword; in quotes it is an ordinary name. A leading '/' or '@' makes
  // the word an object, while a bracket or an '@' after a class makes it a behaviour. "Player"
  // fits both readings, so both are kept under Target::either. "Main Camera" holds a blank, which
  // no class name may, and so can only be an object.
  const CommandCase cases[] = {
      {"print store", Print{.target = Target::store}},
      {"print log", Print{.target = Target::log}},
      {"print /Canvas/Shop", Print{.target = Target::object, .object = object("/Canvas/Shop")}},
      {"print @Shop.panel", Print{.target = Target::object, .object = object("@Shop.panel")}},
      {"print GameMgr[mode=EASY]",
       Print{.target = Target::behaviour, .behaviour = behaviour("GameMgr[mode=EASY]")}},
      {"print Car@/Farm/Car",
       Print{.target = Target::behaviour, .behaviour = behaviour("Car@/Farm/Car")}},
      {"print Player",
       Print{
           .target = Target::either, .object = object("Player"), .behaviour = behaviour("Player")}},
      {R"(print "store")",
       Print{.target = Target::either, .object = object("store"), .behaviour = behaviour("store")}},
      {R"(print "Main Camera")", Print{.target = Target::object, .object = object("Main Camera")}},
  };
  expect_parses(cases);
}

TEST(ScriptCommands, EveryExpectForm) {
  // Numbers compared as values are doubles, so "expect store coins 250" expects 250.0, while a
  // scene position is an int and "expect scene "2"" is a scene name. A terrain layer stays text
  // even when written as 2. Where position or terrain gives no tolerance, the expected value
  // leaves the field out too, so both sides must share the struct's default. In the texture check
  // only the unquoted dotted words get a class member reading. Within holds the check itself,
  // without the Expect wrapper.
  const CommandCase cases[] = {
      {"expect active @GreenCubeDetect.LevelComp true",
       Expect{ExpectActive{object("@GreenCubeDetect.LevelComp"), true}}},
      {"expect exists /Levels/Level3 false", Expect{ExpectExists{object("/Levels/Level3"), false}}},
      {"expect store coins 250", Expect{ExpectStore{"coins", 250.0}}},
      {R"(expect store name "Joe")", Expect{ExpectStore{"name", std::string("Joe")}}},
      {"expect nostore coins", Expect{ExpectNoStore{"coins"}}},
      {R"(expect text /Canvas/Coins "250")", Expect{ExpectText{object("/Canvas/Coins"), "250"}}},
      {"expect fill Fuel 0.75", Expect{ExpectFill{object("Fuel"), 0.75}}},
      {"expect field ButtonMgr[name=KEFU].visible true",
       Expect{ExpectField{{behaviour("ButtonMgr[name=KEFU]"), "visible"}, true}}},
      {R"(expect field Tractor@/Farm/Tractor.target "/Farm/Gate")",
       Expect{
           ExpectField{{behaviour("Tractor@/Farm/Tractor"), "target"}, std::string("/Farm/Gate")}}},
      {"expect static Career.level 3", Expect{ExpectStatic{{"Career", "level"}, 3.0}}},
      {"expect enabled Tractor@/Farm/Tractor false",
       Expect{ExpectEnabled{behaviour("Tractor@/Farm/Tractor"), false}}},
      {"expect renderer Plough true", Expect{ExpectRenderer{object("Plough"), true}}},
      {"expect interactable @ButtonMgr[name=AGE] false",
       Expect{ExpectInteractable{object("@ButtonMgr[name=AGE]"), false}}},
      {"expect timescale 0", Expect{ExpectTimescale{0}}},
      {"expect scene Menu", Expect{ExpectScene{std::string("Menu")}}},
      {"expect scene 2", Expect{ExpectScene{2}}},
      {R"(expect scene "2")", Expect{ExpectScene{std::string("2")}}},
      {"expect position /Tractor 1 0 2", Expect{ExpectPosition{object("/Tractor"), {1, 0, 2}}}},
      {"expect position /Tractor 1 0 2 0.5",
       Expect{ExpectPosition{object("/Tractor"), {1, 0, 2}, 0.5}}},
      {"expect layer Crate Props", Expect{ExpectLayer{object("Crate"), "Props"}}},
      {R"(expect fov "/Rig/Main Camera" 60)", Expect{ExpectFov{object("/Rig/Main Camera"), 60}}},
      {"expect distance /Tractor /Field/Gate 2.5",
       Expect{ExpectDistance{object("/Tractor"), object("/Field/Gate"), 2.5}}},
      {"expect speed /Tractor 5 15", Expect{ExpectSpeed{object("/Tractor"), 5, 15}}},
      {"expect terrain /Tractor 2 1", Expect{ExpectTerrain{object("/Tractor"), "2", 1}}},
      {"expect terrain Probe field_soil 0.5 0.1",
       Expect{ExpectTerrain{object("Probe"), "field_soil", 0.5, 0.1}}},
      {"expect texture tractorSelection.tractorMaterial tractorSelection.greentractor",
       Expect{ExpectTexture{parse_asset_name(bare("tractorSelection.tractorMaterial")),
                            parse_asset_name(bare("tractorSelection.greentractor"))}}},
      {R"(expect texture "Tractor.mat" grass)",
       Expect{ExpectTexture{{"Tractor.mat", std::nullopt}, {"grass", std::nullopt}}}},
      {"expect image /Canvas/Flag ui/flags/cn",
       Expect{ExpectImage{object("/Canvas/Flag"), "ui/flags/cn"}}},
      {"expect clones Crate 3", Expect{ExpectClones{object("Crate"), 3}}},
      {R"(expect log "Level 3 started")", Expect{ExpectLog{"Level 3 started"}}},
      {R"(expect nolog "Level 3 started")", Expect{ExpectNoLog{"Level 3 started"}}},
      {"expect host openVideo", Expect{ExpectHost{"openVideo", std::nullopt}}},
      {"expect host setAge 16", Expect{ExpectHost{"setAge", 16.0}}},
      {"expect nohost openVideo", Expect{ExpectNoHost{"openVideo"}}},
      {R"(expect drawn "Paused")", Expect{ExpectDrawn{"Paused"}}},
      {"expect played horn", Expect{ExpectPlayed{"horn"}}},
      {"expect listener true 0.5", Expect{ExpectListener{true, 0.5}}},
      {R"(expect notification "Crops" "Your wheat is ready" 3600)",
       Expect{ExpectNotification{"Crops", "Your wheat is ready", 3600}}},
      {"expect notifications 2", Expect{ExpectNotifications{2}}},
      {"expect opened", Expect{ExpectOpened{}}},
      {"expect quit", Expect{ExpectQuit{}}},
      {"within 60 expect active @GreenCubeDetect.LevelComp true",
       Within{60, ExpectActive{object("@GreenCubeDetect.LevelComp"), true}}},
      {"within 0.5 expect quit", Within{0.5, ExpectQuit{}}},
  };
  expect_parses(cases);
}

TEST(ScriptCommands, BlankAndCommentLinesHaveNone) {
  // A blank line is not an error: it gives nullopt, which lets a whole script skip it.
  EXPECT_EQ(parse_line(""), std::nullopt);
  EXPECT_EQ(parse_line("   # start here"), std::nullopt);
}

// Each message is compared in full, so changing the wording or a usage text means changing this
// table too.
TEST(ScriptCommands, RejectWrongWordsAndOperands) {
  // Faults are told apart in steps: first the command, then the operand's form, then its range. So
  // "frames 1.5" is no whole number, while "frames -1" is one but lies below 0. The upper limit
  // 2147483647 is the largest 32-bit int, and 3000000000 must be refused rather than wrapped.
  // Quotes matter: a quoted command word, number, boolean or keyword is rejected, and the message
  // shows the quotes. A within takes exactly one expect line, so it cannot hold another within.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"clik @Play", "unknown command 'clik'"},
      {R"("click" @Play)", R"(unknown command "click")"},
      {"store bool flag 1", "unknown command 'store bool'"},
      {"host", "unknown command 'host'"},
      {"host colour red", "unknown command 'host colour'"},
      {"expect", "missing the check after 'expect'"},
      {"expect activ X true", "unknown check 'expect activ'"},
      {"click", "missing OBJECT (usage: click OBJECT)"},
      {"click A B", "too many operands (usage: click OBJECT)"},
      {"start now", "too many operands (usage: start)"},
      {"expect quit now", "too many operands (usage: expect quit)"},
      {"frames ten", "expected a whole number for N, got 'ten'"},
      {"frames 1.5", "expected a whole number for N, got '1.5'"},
      {R"(frames "10")", R"(expected a whole number for N, got "10")"},
      {"frames -1", "N must be between 0 and 2147483647, got -1"},
      {"framerate 0", "N must be between 1 and 2147483647, got 0"},
      {"expect terrain Probe 1 1.5", "WEIGHT must be between 0 and 1, got 1.5"},
      {"load -1", "NAME|N must be between 0 and 2147483647, got -1"},
      {"store int coins 3000000000",
       "N must be between -2147483648 and 2147483647, got 3000000000"},
      {"store text name Joe", "expected a quoted text for T, got 'Joe'"},
      {"expect text Label Hello", "expected a quoted text for T, got 'Hello'"},
      {"expect active X yes", "expected true or false for B, got 'yes'"},
      {R"(expect active X "true")", R"(expected true or false for B, got "true")"},
      {"platform ios", "expected desktop|android, got 'ios'"},
      {R"(platform "android")", R"(expected desktop|android, got "android")"},
      {"host video later", "expected complete|skip, got 'later'"},
      {"date 2023-02-29", "no such date '2023-02-29'"},
      {"date 2023-2-28", "expected a date YYYY-MM-DD, got '2023-2-28'"},
      {"date 2023-02-2x", "expected a date YYYY-MM-DD, got '2023-02-2x'"},
      {"drive 2 0", "THROTTLE must be between -1 and 1, got 2"},
      {"drive 0 0 -1.5", "BRAKE must be between -1 and 1, got -1.5"},
      {"drive to", "missing OBJECT (usage: drive to OBJECT [KMH])"},
      {"drive 1", "missing STEER (usage: drive THROTTLE STEER [BRAKE])"},
      {"tap 0.5 1.5", "Y must be between 0 and 1, got 1.5"},
      {"seconds -1", "S must be at least 0, got -1"},
      {"override Tractor.fuel full",
       "expected a number, true, false or a quoted text for VALUE, got 'full'"},
      {"override Tractor fuel", "bad class member 'Tractor': missing '.'"},
      {"call GameMgr open KEFU",
       "expected a number, true, false or a quoted text for ARG, got 'KEFU'"},
      {"expect store coins 2.5", "expected a whole number or a quoted text for VALUE, got '2.5'"},
      {"expect store flag true", "expected a whole number or a quoted text for VALUE, got 'true'"},
      {"expect speed Car 20 10", "MIN is above MAX (usage: expect speed OBJECT MIN MAX)"},
      {"expect position Car 1 2", "missing Z (usage: expect position OBJECT X Y Z [TOL])"},
      {"expect field GameMgr 3", "bad behaviour field 'GameMgr': missing '.field'"},
      {"within 5 click X", "missing the expect line (usage: within S expect CHECK ...)"},
      {"within 5 within 5 expect quit",
       "missing the expect line (usage: within S expect CHECK ...)"},
      {"within 5 expect", "missing the check after 'expect'"},
      {"within soon expect quit", "expected a number for S, got 'soon'"},
      {"spawn Crate tag a tag b",
       "'tag' given twice (usage: spawn NAME [tag T] [layer L] [at X Y Z])"},
      {"spawn Crate colour red",
       "unknown option 'colour' (usage: spawn NAME [tag T] [layer L] [at X Y Z])"},
      {"spawn Crate at 1 2", "missing Z (usage: spawn NAME [tag T] [layer L] [at X Y Z])"},
      {"click @", "bad object name '@': missing class name"},
      {"print @", "bad object name '@': missing class name"},
      {"print", "missing OBJECT|BEHAVIOUR|store|log (usage: print OBJECT|BEHAVIOUR|store|log)"},
  };
  for (const auto& [line, message] : cases) {
    EXPECT_EQ(line_error([line = line] { parse_line(line); }), message) << line;
  }
}

// ---- Scripts

TEST(ScriptParse, CommandsKeepFileLineAndText) {
  Script script =
      parse_script("# set-up\nscreen 800 600\n\n  start   # go\r\nexpect quit", "t.play");
  EXPECT_EQ(script.file, "t.play");
  // An ASSERT, because the indexing below would run past the end if commands were missing.
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].where, (Location{"t.play", 2}));
  // Action(...) makes both sides the same type, and its parentheses also shield the comma in the
  // braces from the macro.
  EXPECT_EQ(script.commands[0].action, Action(Screen{800, 600}));
  EXPECT_EQ(script.commands[1].where, (Location{"t.play", 4}));
  // The source loses its indentation and the carriage return but keeps the trailing comment.
  EXPECT_EQ(script.commands[1].source, "start   # go");
  EXPECT_EQ(script.commands[2].where, (Location{"t.play", 5}));
  EXPECT_EQ(script.commands[2].action, Action(Expect{ExpectQuit{}}));
}

TEST(ScriptParse, TheFirstFaultyLineStopsTheParse) {
  try {
    parse_script("start\n\nclik @Play\nframes x\n", "t.play");
    // Reached only when nothing was thrown, which would otherwise let the test pass without a
    // single check.
    FAIL() << "no error";
  } catch (const ScriptError& error) {
    // what() joins the three parts that the accessors below return separately.
    EXPECT_STREQ(error.what(), "t.play:3: unknown command 'clik'");
    EXPECT_EQ(error.file(), "t.play");
    EXPECT_EQ(error.line(), 3);
    EXPECT_EQ(error.message(), "unknown command 'clik'");
  }
  // Here the fault comes from splitting the line into words, before any command is looked up, and
  // it gets the same file and line prefix.
  EXPECT_THAT([] { parse_script("frames 1\n\"open\n", "q.play"); },
              ::testing::ThrowsMessage<ScriptError>("q.play:2: unterminated quote"));
}

// Gives each test a directory named after it, so tests running at the same time do not share
// files. The directory is made by the first write, not by SetUp.
class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("scenario_script_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  // remove_all accepts a path that does not exist, so a test that wrote nothing is cleaned up
  // without an error.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Creates or overwrites one script in the test's directory and returns its full path for loading
  // and for the expected messages.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    // Does nothing when the directory is already there, so a test may write several files.
    std::filesystem::create_directories(dir_);
    std::filesystem::path path = dir_ / name;
    // Binary mode keeps "\n" as one byte on every platform. The unnamed stream is closed by the
    // end of the statement, before the path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Empty until SetUp fills it, since the test's name is needed to build it.
  std::filesystem::path dir_;
};

TEST_F(ScriptFiles, LoadReadsAndNamesTheFile) {
  std::filesystem::path path = write("menu.play", "start\nexpect scene 0\n");
  Script script = load_script(path);
  // The path's string form serves as the file name in the script and in the location of every
  // command checked here.
  EXPECT_EQ(script.file, path.string());
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].where, (Location{path.string(), 2}));
}

TEST_F(ScriptFiles, LoadErrorsNameTheFile) {
  std::filesystem::path broken = write("broken.play", "start\nframes\n");
  EXPECT_THAT([&] { load_script(broken); },
              ::testing::ThrowsMessage<ScriptError>(
                  HasSubstr(broken.string() + ":2: missing N (usage: frames N)")));
  // Only the path is built and nothing is written, so opening it must fail. No line was read, and
  // the message therefore has no line number.
  std::filesystem::path missing = dir_ / "missing.play";
  EXPECT_THAT([&] { load_script(missing); },
              ::testing::ThrowsMessage<ScriptError>(missing.string() + ": cannot read the script"));
}

}  // namespace
}  // namespace furrow::scenario
