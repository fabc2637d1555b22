/*
 * Turns the text of a scenario script into a list of typed commands, each with its place and
 * source line. A line is split into words, the leading one or two words pick a row in a table of
 * command forms, and that row's function reads the remaining words through Operands; `expect` and
 * `within` go on to a second table of checks. Names of objects and behaviours have their own small
 * grammar, read by NameReader. Faults inside a line are thrown as LineError, and parse_script
 * turns the first one into a ScriptError with file and line. The to_string functions write names
 * and values back in script syntax.
 */
#include "app/scenario/script.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <span>
#include <sstream>

namespace furrow::scenario {

std::string to_string(const Location& where) {
  if (where.line == 0) return where.file;
  return where.file + ":" + std::to_string(where.line);
}

// The base class is initialised before the members, so to_string(where) reads the location before
// it is moved into where_. message_ keeps the text without the location in front.
ScriptError::ScriptError(Location where, const std::string& message)
    : std::runtime_error(to_string(where) + ": " + message),
      where_(std::move(where)),
      message_(message) {}

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool is_blank(char c) {
  // A carriage return counts as blank because lines are split at '\n' only; a script with CRLF
  // line ends would otherwise carry '\r' into its last words.
  return c == ' ' || c == '\t' || c == '\r';
}
bool is_digit(char c) {
  // Plain comparison also works for negative char values, such as bytes of UTF-8 text, for which
  // std::isdigit is undefined.
  return c >= '0' && c <= '9';
}

// Writes a text so that read_quoted gives it back: only the quote and the backslash are escaped,
// the two escapes that the reader accepts.
std::string quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// A word as it appears in messages: quoted words in quotes, bare ones in apostrophes.
std::string shown(const Token& word) {
  return word.quoted ? quote(word.text) : "'" + word.text + "'";
}

// Reads the quoted part that opens at text[open]; appends its text with escapes resolved and
// returns the index just past the closing quote.
std::size_t read_quoted(std::string_view text, std::size_t open, std::string& out) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return i + 1;
    // A backslash as the very last character has nothing to escape; it is taken as it is and the
    // loop then ends in the unterminated quote error.
    if (c == '\\' && i + 1 < text.size()) {
      c = text[++i];
      if (c != '"' && c != '\\') throw LineError(std::string("bad escape '\\") + c + "'");
    }
    out += c;
  }
  throw LineError("unterminated quote");
}

// Reads the word that starts at line[pos] and leaves pos just behind it. The caller must have
// skipped blanks and made sure that pos is inside the line.
Token read_word(std::string_view line, std::size_t& pos) {
  Token word;
  if (line[pos] == '"') {
    std::size_t end = read_quoted(line, pos, word.text);
    // The word counts as quoted only when the closing quote ends it. In "a"b the quote is just the
    // beginning of a longer bare word, so reading starts again from pos, which has not moved.
    if (end == line.size() || is_blank(line[end])) {
      pos = end;
      word.quoted = true;
      return word;
    }
  }
  std::size_t start = pos;
  while (pos < line.size() && !is_blank(line[pos])) {
    std::string ignored;
    // A quoted part inside a bare word is skipped as a whole, so its blanks do not split the word:
    // Door[label="a b"] is one word. Its text is dropped here because the word keeps the raw
    // quotes and escapes, which NameReader resolves later.
    pos = line[pos] == '"' ? read_quoted(line, pos, ignored) : pos + 1;
  }
  word.text = std::string(line.substr(start, pos - start));
  return word;
}

// A bare decimal: an optional '-', digits, and optionally '.' and more digits.
std::optional<double> decimal(std::string_view text) {
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    // At least one digit is required on each side of the point, so "-", ".5" and "5." are not
    // numbers. "+5" and "1e3" fail the shape as well.
    return i > from;
  };
  if (!digits()) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<double> bare_number(const Token& word) {
  // Quotes turn a number into text: 5 is a number, "5" is not. bare_boolean draws the same line
  // for true and false.
  if (word.quoted) return std::nullopt;
  return decimal(word.text);
}

std::optional<bool> bare_boolean(const Token& word) {
  if (word.quoted || (word.text != "true" && word.text != "false")) return std::nullopt;
  return word.text == "true";
}

std::optional<std::size_t> index_value(std::string_view text) {
  std::size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be digits that fit: "12" gives 12, while "12x" stops early and "-1" is
  // refused because the target is unsigned. The empty test stands before text[0] is read.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '+') {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// A blank line or one with only a comment gives no words. '#' opens a comment only where a word
// would start, so /Row/#2 keeps its index step and "a # b" its text.
std::vector<Token> tokenize_line(std::string_view line) {
  std::vector<Token> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos == line.size() || line[pos] == '#') return words;
    // The character at pos is neither blank nor '#', so read_word always moves on or throws, and
    // the loop ends.
    words.push_back(read_word(line, pos));
  }
}

// Gives a word its type by its look: 2.5 becomes a number, true a boolean, and everything else,
// including "2.5" in quotes, a text.
Value word_value(const Token& word) {
  if (auto number = bare_number(word)) return *number;
  if (auto boolean = bare_boolean(word)) return *boolean;
  return word.text;
}

std::string to_string(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return quote(*text);
  if (const auto* boolean = std::get_if<bool>(&value)) return *boolean ? "true" : "false";
  char buffer[32];
  // to_chars writes the shortest form that reads back as the same double, at most 24 characters,
  // so the buffer cannot run out.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value)).ptr;
  return std::string(buffer, end);
}

// ---- Names

namespace {

// Characters with a meaning in names; class, field and member names hold none of them.
constexpr std::string_view name_marks = " \t./@[]=\"#";

// Reads one name word from left to right; errors name the whole word it came from.
class NameReader {
 public:
  // `text` is the part to read and `word` the whole word that messages show; they differ when
  // parse_behaviour_field splits a word. All three are views, so the caller's strings must outlive
  // the reader.
  NameReader(std::string_view text, std::string_view word, std::string_view kind)
      : text_(text), word_(word), kind_(kind) {}
  NameReader(std::string_view word, std::string_view kind) : NameReader(word, word, kind) {}

  bool done() const { return pos_ == text_.size(); }
  // The end reads as '\0', so callers can compare the next character without asking done() first.
  char peek() const { return done() ? '\0' : text_[pos_]; }
  // Consumes the character only when it is next, which makes it the test for optional parts;
  // expect() is for marks that must be there.
  bool take(char c) {
    if (done() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("missing '") + c + "'");
  }
  // Stops in front of the first stop character, or at the end when there is none. The stop is left
  // for the caller to take, and the result may be empty.
  std::string until(std::string_view stops) {
    std::size_t end = std::min(text_.find_first_of(stops, pos_), text_.size());
    std::string part(text_.substr(pos_, end - pos_));
    pos_ = end;
    return part;
  }
  std::string identifier(std::string_view what) {
    std::string part = until(name_marks);
    if (part.empty()) fail("missing " + std::string(what));
    return part;
  }
  std::size_t index() {
    // Stopping at both marks lets one function serve a field index, as in wheels[2], and an index
    // step, as in /#2/Rim.
    auto value = index_value(until("]/"));
    if (!value) fail("expected an index from 0");
    return *value;
  }
  // The next character must be the opening quote. A fault in the quoted part is caught and thrown
  // again through fail(), so that the message names the whole word.
  Token quoted() {
    Token value{"", true};
    try {
      pos_ = read_quoted(text_, pos_, value.text);
    } catch (const LineError& error) {
      fail(error.what());
    }
    return value;
  }
  void finish() const {
    if (!done()) fail("unexpected '" + std::string(text_.substr(pos_)) + "'");
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw LineError("bad " + std::string(kind_) + " '" + std::string(word_) + "': " + why);
  }

 private:
  std::string_view text_;
  std::string_view word_;
  std::string_view kind_;
  std::size_t pos_ = 0;
};

// Reads Class or Class[field=value]. For Door[id=5] the class is Door, the field id and the value
// 5.
ClassSelector read_selector(NameReader& in) {
  ClassSelector selector{in.identifier("class name"), std::nullopt};
  if (!in.take('[')) return selector;
  FieldMatch match{in.identifier("field name"), {}};
  in.expect('=');
  // Only a quoted value can hold ']' or be empty. The token remembers whether it was quoted, so
  // id=5 and id="5" stay distinct.
  if (in.peek() == '"') {
    match.value = in.quoted();
  } else {
    match.value.text = in.until("]");
    if (match.value.text.empty()) in.fail("missing value after '='");
  }
  in.expect(']');
  selector.match = std::move(match);
  return selector;
}

std::string read_object_part(NameReader& in) {
  // Only '/' ends an object name, so dots and spaces may be part of it; a name with spaces must
  // come as a quoted word to get through tokenize_line in one piece.
  std::string name = in.until("/");
  if (name.empty()) in.fail("empty object name");
  return name;
}

// The first character decides how the starting object is found: '/' for a root, '@' for the
// carrier of a behaviour, or none for a bare name. @Car.wheels[2]/Rim starts as carrier, becomes
// field when the dot is met and gets index 2; /Rim is left for read_object.
void read_head(NameReader& in, ObjectName& object) {
  if (in.take('/')) {
    object.kind = ObjectName::Kind::root;
    object.name = read_object_part(in);
  } else if (in.take('@')) {
    object.kind = ObjectName::Kind::carrier;
    object.behaviour = read_selector(in);
    if (!in.take('.')) return;
    object.kind = ObjectName::Kind::field;
    object.field = in.identifier("field name");
    if (!in.take('[')) return;
    object.index = in.index();
    in.expect(']');
  } else {
    object.kind = ObjectName::Kind::named;
    object.name = read_object_part(in);
    // This keeps bare object names apart from behaviour names: Door@/Gate and Door[id=5] are
    // refused here, so parse_print can tell what they mean.
    if (object.name.find_first_of("@[]") != std::string::npos) {
      in.fail("a bare object name holds no '@', '[' or ']'");
    }
  }
}

ObjectName read_object(NameReader& in) {
  ObjectName object;
  read_head(in, object);
  while (!in.done()) {
    // Something other than '/' follows the head, for instance the x in @Car[id=1]x. The reader is
    // not at its end, so finish() throws here.
    if (!in.take('/')) in.finish();
    if (in.take('#')) {
      // A step is either an index or a name. An index step keeps an empty name, and to_string
      // tells the two apart by whether the index is set.
      object.steps.push_back({"", in.index()});
    } else {
      object.steps.push_back({read_object_part(in), std::nullopt});
    }
  }
  return object;
}

// Reads a selector and, after '@', the object that carries it. An object name runs to the end of
// the text, so in a combined word the field must have been cut off first.
BehaviourName read_behaviour(NameReader& in) {
  BehaviourName behaviour{read_selector(in), std::nullopt};
  if (in.take('@')) behaviour.object = read_object(in);
  in.finish();
  return behaviour;
}

// The last '.' outside brackets and quoted parts, or npos.
std::size_t last_field_dot(std::string_view word) {
  // The last dot is wanted because object names may hold dots too: Door@/Level.1/Gate.open splits
  // before open. Dots in brackets do not count, so Door[size=1.5].open splits there as well.
  std::size_t dot = std::string_view::npos;
  int depth = 0;
  bool in_quote = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (in_quote) {
      // The character after a backslash is skipped so that an escaped quote does not end the
      // quoted part. c is still the backslash, so in_quote stays true.
      if (c == '\\') ++i;
      in_quote = c != '"';
    } else if (c == '"') {
      in_quote = true;
    } else {
      depth += c == '[' ? 1 : c == ']' ? -1 : 0;
      if (c == '.' && depth == 0) dot = i;
    }
  }
  return dot;
}

std::string selector_text(const ClassSelector& selector) {
  std::string text = selector.class_name;
  if (const auto& match = selector.match) {
    const Token& value = match->value;
    text += "[" + match->field + "=" + (value.quoted ? quote(value.text) : value.text) + "]";
  }
  return text;
}

}  // namespace

ObjectName parse_object_name(std::string_view word) {
  // No finish() is needed, as read_object goes on until nothing is left or throws.
  NameReader in(word, "object name");
  return read_object(in);
}

BehaviourName parse_behaviour_name(std::string_view word) {
  NameReader in(word, "behaviour name");
  return read_behaviour(in);
}

BehaviourField parse_behaviour_field(std::string_view word) {
  constexpr std::string_view kind = "behaviour field";
  std::size_t dot = last_field_dot(word);
  // This reader exists only to throw, so that the message has the same form as the others.
  if (dot == std::string_view::npos) NameReader(word, kind).fail("missing '.field'");
  // Each half gets its own reader, but both name the whole word in their errors. The field half
  // must be one plain name: open[1] fails on the bracket.
  NameReader behaviour(word.substr(0, dot), word, kind);
  NameReader field(word.substr(dot + 1), word, kind);
  BehaviourField result{read_behaviour(behaviour), field.identifier("field name")};
  field.finish();
  return result;
}

ClassMember parse_class_member(std::string_view word) {
  NameReader in(word, "class member");
  ClassMember member{in.identifier("class name"), {}};
  in.expect('.');
  member.member = in.identifier("member name");
  // Exactly two names are allowed; A.b.c fails on ".c".
  in.finish();
  return member;
}

// A bare word of the form Class.field gets both readings: Ground.main has the name "Ground.main"
// and also the member main of Ground. Quotes rule the second reading out.
AssetName parse_asset_name(const Token& word) {
  if (word.text.empty()) throw LineError("empty asset name");
  AssetName name{word.text, std::nullopt};
  if (word.quoted) return name;
  try {
    name.member = parse_class_member(word.text);
  } catch (const LineError&) {
    // Not of the Class.field shape: an asset name only.
  }
  return name;
}

// Writes the name in the syntax that parse_object_name reads, for instance @Car.wheels[2]/#0.
std::string to_string(const ObjectName& name) {
  std::string text;
  switch (name.kind) {
    case ObjectName::Kind::root:
      text = "/" + name.name;
      break;
    case ObjectName::Kind::named:
      text = name.name;
      break;
    case ObjectName::Kind::carrier:
      text = "@" + selector_text(name.behaviour);
      break;
    case ObjectName::Kind::field:
      text = "@" + selector_text(name.behaviour) + "." + name.field;
      if (name.index) text += "[" + std::to_string(*name.index) + "]";
      break;
  }
  for (const ChildStep& step : name.steps) {
    text += step.index ? "/#" + std::to_string(*step.index) : "/" + step.name;
  }
  return text;
}

std::string to_string(const BehaviourName& name) {
  std::string text = selector_text(name.selector);
  if (name.object) text += "@" + to_string(*name.object);
  return text;
}

// ---- Commands

namespace {

std::optional<int> digits_value(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::chrono::year_month_day read_date(const Token& word) {
  std::string_view text = word.text;
  auto year = digits_value(text.substr(0, 4));
  // The parts are cut out before the length is known. substr throws when its start lies beyond the
  // end, so the offsets are clamped and a short word yields empty parts, which digits_value
  // refuses.
  auto month = digits_value(text.substr(std::min<std::size_t>(5, text.size()), 2));
  auto day = digits_value(text.substr(std::min<std::size_t>(8, text.size())));
  // The length is tested first, which makes text[4] and text[7] valid to read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !year || !month || !day) {
    throw LineError("expected a date YYYY-MM-DD, got " + shown(word));
  }
  std::chrono::year_month_day date{std::chrono::year(*year),
                                   std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  // The shape can be right and the day still missing from the calendar: 2024-02-29 passes,
  // 2023-02-29 does not.
  if (!date.ok()) throw LineError("no such date " + shown(word));
  return date;
}

// The operands of one command, read in order and checked against what the command takes.
class Operands {
 public:
  // Holds views of the words and the usage line, so both must outlive it. Reading only moves next_
  // forward; a form that leaves words unread is caught by finish().
  Operands(std::span<const Token> words, std::string_view usage) : words_(words), usage_(usage) {}

  bool empty() const { return next_ == words_.size(); }
  const Token& next(std::string_view what) {
    if (empty()) fail("missing " + std::string(what));
    return words_[next_++];
  }
  // Takes all remaining words at once, for commands that hand them to parse_expectation. They
  // count as read, so finish() on the outer command passes, and the check does its own finish() on
  // them.
  std::span<const Token> rest() {
    auto rest = words_.subspan(next_);
    next_ = words_.size();
    return rest;
  }
  // Moves on only on a match. A quoted word is never a keyword.
  bool take_keyword(std::string_view keyword) {
    if (empty() || words_[next_].quoted || words_[next_].text != keyword) return false;
    ++next_;
    return true;
  }
  void finish() const {
    if (!empty()) fail("too many operands");
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw LineError(why + " (usage: " + std::string(usage_) + ")");
  }

  double number(std::string_view what) { return number_in(what, -infinity, infinity); }
  double non_negative(std::string_view what) { return number_in(what, 0, infinity); }
  double number_in(std::string_view what, double low, double high);
  int integer(std::string_view what, int low);
  bool boolean(std::string_view what);
  std::size_t choice(std::initializer_list<std::string_view> options);
  std::string word(std::string_view what) { return next(what).text; }
  std::string text(std::string_view what);
  Value value(std::string_view what);
  std::optional<Value> optional_value(std::string_view what);
  Value stored_value(std::string_view what);
  SceneRef scene(std::string_view what);
  // Braces matter here and in the tables below: a braced list is evaluated from left to right, so
  // the operands are read in the order of the line. In a plain call's parentheses the order would
  // be unspecified.
  Point point() { return Point{number("X"), number("Y"), number("Z")}; }
  ObjectName object(std::string_view what) { return parse_object_name(next(what).text); }
  BehaviourName behaviour(std::string_view what) { return parse_behaviour_name(next(what).text); }
  BehaviourField behaviour_field(std::string_view what) {
    return parse_behaviour_field(next(what).text);
  }
  ClassMember class_member(std::string_view what) { return parse_class_member(next(what).text); }
  AssetName asset(std::string_view what) { return parse_asset_name(next(what)); }

 private:
  std::span<const Token> words_;
  std::string_view usage_;
  std::size_t next_ = 0;
};

[[noreturn]] void wrong_word(std::string_view expected, std::string_view what, const Token& word) {
  throw LineError("expected " + std::string(expected) + " for " + std::string(what) + ", got " +
                  shown(word));
}

// Writes a limit the way a script would, so 1 appears as 1 and not as 1.000000.
std::string bound(double value) {
  return to_string(Value(value));
}

double Operands::number_in(std::string_view what, double low, double high) {
  const Token& word = next(what);
  auto number = bare_number(word);
  if (!number) wrong_word("a number", what, word);
  // Both limits are allowed values. For "drive 1.5 0" the message says that THROTTLE must be
  // between -1 and 1; with an infinite upper limit it says "at least" instead.
  if (*number < low || *number > high) {
    std::string range = high == infinity ? "at least " + bound(low)
                                         : "between " + bound(low) + " and " + bound(high);
    throw LineError(std::string(what) + " must be " + range + ", got " + word.text);
  }
  return *number;
}

int whole_number(const Token& word, std::string_view what, int low) {
  auto number = bare_number(word);
  // The value decides, not the spelling, so 5.0 passes as 5 and 5.5 is refused.
  if (!number || *number != std::floor(*number)) wrong_word("a whole number", what, word);
  // The range is checked while the value is still a double, because converting one that does not
  // fit an int is undefined.
  if (*number < low || *number > INT_MAX) {
    throw LineError(std::string(what) + " must be between " + std::to_string(low) + " and " +
                    std::to_string(INT_MAX) + ", got " + word.text);
  }
  return static_cast<int>(*number);
}

int Operands::integer(std::string_view what, int low) {
  return whole_number(next(what), what, low);
}

bool Operands::boolean(std::string_view what) {
  const Token& word = next(what);
  auto boolean = bare_boolean(word);
  if (!boolean) wrong_word("true or false", what, word);
  return *boolean;
}

// Returns the position of the word in `options`, which callers cast to an enum. The joined names,
// such as desktop|android, serve as the operand's name in both messages.
std::size_t Operands::choice(std::initializer_list<std::string_view> options) {
  std::string names;
  for (std::string_view option : options) names += (names.empty() ? "" : "|") + std::string(option);
  const Token& word = next(names);
  auto found = std::find(options.begin(), options.end(), word.text);
  if (word.quoted || found == options.end()) {
    throw LineError("expected " + names + ", got " + shown(word));
  }
  return static_cast<std::size_t>(found - options.begin());
}

std::string Operands::text(std::string_view what) {
  const Token& word = next(what);
  if (!word.quoted) wrong_word("a quoted text", what, word);
  return word.text;
}

Value Operands::value(std::string_view what) {
  const Token& word = next(what);
  // word_value would accept any bare word as text; refusing it here makes a slip like ture an
  // error instead of a comparison with the text "ture".
  if (!word.quoted && !bare_number(word) && !bare_boolean(word)) {
    wrong_word("a number, true, false or a quoted text", what, word);
  }
  return word_value(word);
}

std::optional<Value> Operands::optional_value(std::string_view what) {
  if (empty()) return std::nullopt;
  return value(what);
}

// Takes only what the profile store checks compare, a 32-bit whole number or a quoted text; a bare
// true is refused. The number travels as a double, which holds each such int exactly.
Value Operands::stored_value(std::string_view what) {
  const Token& word = next(what);
  if (word.quoted) return word.text;
  auto number = bare_number(word);
  if (!number || *number != std::floor(*number)) {
    wrong_word("a whole number or a quoted text", what, word);
  }
  if (*number < INT32_MIN || *number > INT32_MAX) {
    throw LineError(std::string(what) + " does not fit a stored int, got " + word.text);
  }
  return *number;
}

SceneRef Operands::scene(std::string_view what) {
  const Token& word = next(what);
  // Only a bare number selects a scene by number: 2 is a number, "2" in quotes a name. Once it
  // looks like a number it must be whole and not negative, so -1 is an error and not a name.
  if (!bare_number(word)) return word.text;
  return whole_number(word, what, 0);
}

Expectation parse_expect_position(Operands& in) {
  ExpectPosition check{in.object("OBJECT"), in.point()};
  // Without the operand the tolerance keeps the default that its struct gives it.
  if (!in.empty()) check.tolerance = in.non_negative("TOL");
  return check;
}

Expectation parse_expect_speed(Operands& in) {
  ExpectSpeed check{in.object("OBJECT"), in.number("MIN"), in.number("MAX")};
  if (check.min_kmh > check.max_kmh) in.fail("MIN is above MAX");
  return check;
}

Expectation parse_expect_terrain(Operands& in) {
  ExpectTerrain check{in.object("OBJECT"), in.word("LAYER"), in.number_in("WEIGHT", 0, 1)};
  if (!in.empty()) check.tolerance = in.non_negative("TOL");
  return check;
}

// One row of a command table: the words that select it, the usage line for its errors, and the
// function that reads its operands. The plain function pointer accepts lambdas without captures,
// which lets the tables be constexpr.
template <class Parsed>
struct Form {
  std::string_view words;
  std::string_view usage;
  Parsed (*parse)(Operands&);
};

using ExpectForm = Form<Expectation>;
using ActionForm = Form<Action>;

// The checks by name. A name is a single word, as parse_expectation compares it with one token. A
// row only reads its operands; leftovers are refused by the caller, so a new row needs no test for
// them.
constexpr ExpectForm expect_forms[] = {
    {"active", "expect active OBJECT B",
     [](Operands& in) -> Expectation {
       return ExpectActive{in.object("OBJECT"), in.boolean("B")};
     }},
    {"exists", "expect exists OBJECT B",
     [](Operands& in) -> Expectation {
       return ExpectExists{in.object("OBJECT"), in.boolean("B")};
     }},
    {"store", "expect store KEY VALUE",
     [](Operands& in) -> Expectation {
       return ExpectStore{in.word("KEY"), in.stored_value("VALUE")};
     }},
    {"nostore", "expect nostore KEY",
     [](Operands& in) -> Expectation { return ExpectNoStore{in.word("KEY")}; }},
    {"text", "expect text OBJECT \"T\"",
     [](Operands& in) -> Expectation {
       return ExpectText{in.object("OBJECT"), in.text("T")};
     }},
    {"fill", "expect fill OBJECT F",
     [](Operands& in) -> Expectation {
       return ExpectFill{in.object("OBJECT"), in.number("F")};
     }},
    {"field", "expect field BEHAVIOUR.field VALUE",
     [](Operands& in) -> Expectation {
       return ExpectField{in.behaviour_field("BEHAVIOUR.field"), in.value("VALUE")};
     }},
    {"static", "expect static Class.name VALUE",
     [](Operands& in) -> Expectation {
       return ExpectStatic{in.class_member("Class.name"), in.value("VALUE")};
     }},
    {"enabled", "expect enabled BEHAVIOUR B",
     [](Operands& in) -> Expectation {
       return ExpectEnabled{in.behaviour("BEHAVIOUR"), in.boolean("B")};
     }},
    {"renderer", "expect renderer OBJECT B",
     [](Operands& in) -> Expectation {
       return ExpectRenderer{in.object("OBJECT"), in.boolean("B")};
     }},
    {"interactable", "expect interactable OBJECT B",
     [](Operands& in) -> Expectation {
       return ExpectInteractable{in.object("OBJECT"), in.boolean("B")};
     }},
    {"timescale", "expect timescale F",
     [](Operands& in) -> Expectation { return ExpectTimescale{in.non_negative("F")}; }},
    {"scene", "expect scene NAME|N",
     [](Operands& in) -> Expectation { return ExpectScene{in.scene("NAME|N")}; }},
    {"position", "expect position OBJECT X Y Z [TOL]", parse_expect_position},
    {"layer", "expect layer OBJECT NAME",
     [](Operands& in) -> Expectation {
       return ExpectLayer{in.object("OBJECT"), in.word("NAME")};
     }},
    {"fov", "expect fov OBJECT DEGREES",
     [](Operands& in) -> Expectation {
       return ExpectFov{in.object("OBJECT"), in.number("DEGREES")};
     }},
    {"distance", "expect distance A B MAX",
     [](Operands& in) -> Expectation {
       return ExpectDistance{in.object("A"), in.object("B"), in.non_negative("MAX")};
     }},
    {"speed", "expect speed OBJECT MIN MAX", parse_expect_speed},
    {"terrain", "expect terrain OBJECT LAYER WEIGHT [TOL]", parse_expect_terrain},
    {"texture", "expect texture MATERIAL TEXTURE",
     [](Operands& in) -> Expectation {
       return ExpectTexture{in.asset("MATERIAL"), in.asset("TEXTURE")};
     }},
    {"image", "expect image OBJECT PATH",
     [](Operands& in) -> Expectation {
       return ExpectImage{in.object("OBJECT"), in.word("PATH")};
     }},
    {"clones", "expect clones OBJECT N",
     [](Operands& in) -> Expectation {
       return ExpectClones{in.object("OBJECT"), in.integer("N", 0)};
     }},
    {"log", "expect log \"LINE\"",
     [](Operands& in) -> Expectation { return ExpectLog{in.text("LINE")}; }},
    {"nolog", "expect nolog \"LINE\"",
     [](Operands& in) -> Expectation { return ExpectNoLog{in.text("LINE")}; }},
    {"host", "expect host METHOD [ARG]",
     [](Operands& in) -> Expectation {
       return ExpectHost{in.word("METHOD"), in.optional_value("ARG")};
     }},
    {"nohost", "expect nohost METHOD",
     [](Operands& in) -> Expectation { return ExpectNoHost{in.word("METHOD")}; }},
    {"drawn", "expect drawn \"T\"",
     [](Operands& in) -> Expectation { return ExpectDrawn{in.text("T")}; }},
    {"played", "expect played CLIP",
     [](Operands& in) -> Expectation { return ExpectPlayed{in.word("CLIP")}; }},
    {"listener", "expect listener PAUSED VOLUME",
     [](Operands& in) -> Expectation {
       return ExpectListener{in.boolean("PAUSED"), in.number("VOLUME")};
     }},
    {"notification", "expect notification \"TITLE\" \"MESSAGE\" SECONDS",
     [](Operands& in) -> Expectation {
       return ExpectNotification{in.text("TITLE"), in.text("MESSAGE"), in.non_negative("SECONDS")};
     }},
    {"notifications", "expect notifications N",
     [](Operands& in) -> Expectation { return ExpectNotifications{in.integer("N", 0)}; }},
    {"opened", "expect opened", [](Operands&) -> Expectation { return ExpectOpened{}; }},
    {"quit", "expect quit", [](Operands&) -> Expectation { return ExpectQuit{}; }},
};

// `expect` lines after the word `expect`: the check's name, then its operands.
Expectation parse_expectation(std::span<const Token> words) {
  if (words.empty()) throw LineError("missing the check after 'expect'");
  const Token& name = words[0];
  for (const ExpectForm& form : expect_forms) {
    // A quoted word never names a check.
    if (name.quoted || name.text != form.words) continue;
    Operands in(words.subspan(1), form.usage);
    Expectation check = form.parse(in);
    in.finish();
    return check;
  }
  throw LineError("unknown check 'expect " + name.text + "'");
}

// The operand is read by a callback so that the repeat is noticed first: "tag A tag" complains
// about the second tag, not about its missing text.
template <class T, class Read>
void set_once(Operands& in, std::optional<T>& option, std::string_view keyword, Read read) {
  if (option) in.fail("'" + std::string(keyword) + "' given twice");
  option = read();
}

Action parse_spawn(Operands& in) {
  Spawn spawn{in.word("NAME"), std::nullopt, std::nullopt, std::nullopt};
  // The options may come in any order, each at most once: "spawn Crate at 0 1 5 tag Box" is as
  // good as with the tag first. The loop ends because every pass reads at least one word or
  // throws.
  while (!in.empty()) {
    if (in.take_keyword("tag")) {
      set_once(in, spawn.tag, "tag", [&] { return in.word("T"); });
    } else if (in.take_keyword("layer")) {
      set_once(in, spawn.layer, "layer", [&] { return in.word("L"); });
    } else if (in.take_keyword("at")) {
      set_once(in, spawn.at, "at", [&] { return in.point(); });
    } else {
      in.fail("unknown option " + shown(in.next("OPTION")));
    }
  }
  return spawn;
}

Action parse_drive(Operands& in) {
  Drive drive{in.number_in("THROTTLE", -1, 1), in.number_in("STEER", -1, 1)};
  if (!in.empty()) drive.brake = in.number_in("BRAKE", -1, 1);
  return drive;
}

Action parse_drive_to(Operands& in) {
  DriveTo drive{in.object("OBJECT")};
  if (!in.empty()) drive.max_kmh = in.non_negative("KMH");
  return drive;
}

// In "within 5 expect active /Door true" the seconds are 5 and the words after expect go to the
// same parser as a plain expect line, so every check can be used here.
Action parse_within(Operands& in) {
  double seconds = in.non_negative("S");
  if (!in.take_keyword("expect")) in.fail("missing the expect line");
  return Within{seconds, parse_expectation(in.rest())};
}

// Turns a LineError into an empty result, for asking whether a word fits a grammar; other
// exceptions pass through.
template <class Parse>
auto try_parse(Parse parse, std::string_view word) -> std::optional<decltype(parse(word))> {
  try {
    return parse(word);
  } catch (const LineError&) {
    return std::nullopt;
  }
}

Action parse_print(Operands& in) {
  const Token& word = in.next("OBJECT|BEHAVIOUR|store|log");
  Print print;
  // Only the bare words are the special targets; "store" in quotes is read as a name.
  if (!word.quoted && (word.text == "store" || word.text == "log")) {
    print.target = word.text == "store" ? Print::Target::store : Print::Target::log;
    return print;
  }
  // Both grammars are tried because a plain word fits both. Door gives Target::either, /Door can
  // only be an object, and Door@/Gate only a behaviour.
  auto object = try_parse(parse_object_name, word.text);
  auto behaviour = try_parse(parse_behaviour_name, word.text);
  if (!object && !behaviour) parse_object_name(word.text);  // throws the object name's fault
  if (object) print.object = std::move(*object);
  if (behaviour) print.behaviour = std::move(*behaviour);
  print.target = !behaviour ? Print::Target::object
                 : object   ? Print::Target::either
                            : Print::Target::behaviour;
  return print;
}

// The commands by their one or two leading words. Rows are matched by their full words, so drive
// and drive to can stand in any order.
constexpr ActionForm action_forms[] = {
    {"store int", "store int KEY N",
     [](Operands& in) -> Action {
       return StoreInt{in.word("KEY"), in.integer("N", INT32_MIN)};
     }},
    {"store text", "store text KEY \"T\"",
     [](Operands& in) -> Action {
       return StoreText{in.word("KEY"), in.text("T")};
     }},
    {"framerate", "framerate N",
     [](Operands& in) -> Action { return Framerate{in.integer("N", 1)}; }},
    {"screen", "screen W H",
     [](Operands& in) -> Action {
       return Screen{in.integer("W", 1), in.integer("H", 1)};
     }},
    {"date", "date YYYY-MM-DD",
     [](Operands& in) -> Action { return Date{read_date(in.next("YYYY-MM-DD"))}; }},
    {"platform", "platform desktop|android",
     [](Operands& in) -> Action {
       // The index from choice() is cast to the enum, so the words must stand in the order of
       // PlatformKind's enumerators. The same holds for VideoOutcome in the host video row.
       return Platform{static_cast<PlatformKind>(in.choice({"desktop", "android"}))};
     }},
    {"host reward", "host reward B",
     [](Operands& in) -> Action { return HostReward{in.boolean("B")}; }},
    {"host channel", "host channel \"T\"",
     [](Operands& in) -> Action { return HostChannel{in.text("T")}; }},
    {"host age", "host age N", [](Operands& in) -> Action { return HostAge{in.integer("N", 0)}; }},
    {"host status", "host status N",
     [](Operands& in) -> Action { return HostStatus{in.integer("N", INT_MIN)}; }},
    {"host plan", "host plan N",
     [](Operands& in) -> Action { return HostPlan{in.integer("N", INT_MIN)}; }},
    {"host adproj", "host adproj B",
     [](Operands& in) -> Action { return HostAdproj{in.boolean("B")}; }},
    {"host video", "host video complete|skip",
     [](Operands& in) -> Action {
       return HostVideo{static_cast<VideoOutcome>(in.choice({"complete", "skip"}))};
     }},
    {"override", "override Class.field VALUE",
     [](Operands& in) -> Action {
       return Override{in.class_member("Class.field"), in.value("VALUE")};
     }},
    {"start", "start", [](Operands&) -> Action { return Start{}; }},
    {"relaunch", "relaunch", [](Operands&) -> Action { return Relaunch{}; }},
    {"load", "load NAME|N", [](Operands& in) -> Action { return Load{in.scene("NAME|N")}; }},
    {"frames", "frames N", [](Operands& in) -> Action { return Frames{in.integer("N", 0)}; }},
    {"seconds", "seconds S", [](Operands& in) -> Action { return Seconds{in.non_negative("S")}; }},
    {"call", "call BEHAVIOUR OP [ARG]",
     [](Operands& in) -> Action {
       return Call{in.behaviour("BEHAVIOUR"), in.word("OP"), in.optional_value("ARG")};
     }},
    {"click", "click OBJECT", [](Operands& in) -> Action { return Click{in.object("OBJECT")}; }},
    {"press", "press OBJECT", [](Operands& in) -> Action { return Press{in.object("OBJECT")}; }},
    {"release", "release OBJECT",
     [](Operands& in) -> Action { return Release{in.object("OBJECT")}; }},
    {"tap", "tap X Y",
     [](Operands& in) -> Action {
       return Tap{in.number_in("X", 0, 1), in.number_in("Y", 0, 1)};
     }},
    {"key", "key NAME", [](Operands& in) -> Action { return Key{in.word("NAME")}; }},
    {"trigger", "trigger A B",
     [](Operands& in) -> Action {
       return Trigger{in.object("A"), in.object("B")};
     }},
    {"collide", "collide A B",
     [](Operands& in) -> Action {
       return Collide{in.object("A"), in.object("B")};
     }},
    {"spawn", "spawn NAME [tag T] [layer L] [at X Y Z]", parse_spawn},
    {"move", "move OBJECT X Y Z",
     [](Operands& in) -> Action {
       return Move{in.object("OBJECT"), in.point()};
     }},
    {"activate", "activate OBJECT",
     [](Operands& in) -> Action { return Activate{in.object("OBJECT")}; }},
    {"deactivate", "deactivate OBJECT",
     [](Operands& in) -> Action { return Deactivate{in.object("OBJECT")}; }},
    {"video", "video", [](Operands&) -> Action { return Video{}; }},
    {"drive", "drive THROTTLE STEER [BRAKE]", parse_drive},
    {"drive to", "drive to OBJECT [KMH]", parse_drive_to},
    {"expect", "expect CHECK ...",
     [](Operands& in) -> Action { return Expect{parse_expectation(in.rest())}; }},
    {"within", "within S expect CHECK ...", parse_within},
    {"print", "print OBJECT|BEHAVIOUR|store|log", parse_print},
};

const ActionForm* find_action(std::string_view words) {
  for (const ActionForm& form : action_forms) {
    if (form.words == words) return &form;
  }
  return nullptr;
}

bool starts_two_word_form(std::string_view word) {
  return std::any_of(std::begin(action_forms), std::end(action_forms), [&](const ActionForm& f) {
    // The size test guards the index, and the blank makes sure a whole word matched: "host" begins
    // "host age", but "hos" does not.
    return f.words.size() > word.size() && f.words.starts_with(word) && f.words[word.size()] == ' ';
  });
}

// Needs at least one word, which parse_line makes sure of.
Action parse_words(std::span<const Token> words) {
  const Token& command = words[0];
  if (command.quoted) throw LineError("unknown command " + shown(command));
  std::size_t used = 2;
  const ActionForm* form = nullptr;
  // The two-word form is tried first. "drive to /Barn" finds drive to, while "drive 1 0" finds no
  // "drive 1" and falls back to drive with both numbers as operands. The other way round, drive
  // would take "to" for its throttle.
  if (words.size() > 1 && !words[1].quoted) form = find_action(command.text + " " + words[1].text);
  if (!form) {
    used = 1;
    form = find_action(command.text);
  }
  if (!form) {
    // The second word is shown only where it could have been part of a command: "host foo" is
    // reported whole, "jump high" as jump.
    bool two_words = words.size() > 1 && starts_two_word_form(command.text);
    std::string written = two_words ? command.text + " " + words[1].text : command.text;
    throw LineError("unknown command '" + written + "'");
  }
  Operands in(words.subspan(used), form->usage);
  Action action = form->parse(in);
  // The one place that refuses extra operands, for all rows of the table.
  in.finish();
  return action;
}

std::string_view trimmed(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && is_blank(line[start])) ++start;
  std::size_t end = line.size();
  while (end > start && is_blank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

}  // namespace

// Gives nothing for a blank or comment line and throws LineError without a place, since a single
// line does not know its file.
std::optional<Action> parse_line(std::string_view line) {
  std::vector<Token> words = tokenize_line(line);
  if (words.empty()) return std::nullopt;
  return parse_words(words);
}

Script parse_script(std::string_view text, std::string file_name) {
  Script script{std::move(file_name), {}};
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack its newline; find then gives npos and the end of the text is taken.
    // start then lies past the end and the loop stops. A final newline adds no empty line.
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the numbers match those of an editor.
    Location where{script.file, ++number};
    try {
      if (auto action = parse_line(line)) {
        // The stored text is the source line without its outer blanks; a comment at its end stays
        // in.
        script.commands.push_back({where, std::string(trimmed(line)), std::move(*action)});
      }
    } catch (const LineError& error) {
      // The first bad line ends the parse, so the caller gets a whole script or none.
      throw ScriptError(where, error.what());
    }
  }
  return script;
}

Script load_script(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError({path.string(), 0}, "cannot read the script");
  std::ostringstream text;
  // An empty file sets only the fail state of `text`, which is not looked at; its string stays
  // empty and the result is a script without commands.
  text << file.rdbuf();
  return parse_script(text.str(), path.string());
}

}  // namespace furrow::scenario
