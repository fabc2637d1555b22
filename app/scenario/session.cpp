/*
 * Plays a parsed scenario script against a game runtime and counts which checks hold. Commands go
 * in script order from run to execute, which sends checks through check to record and the rest to
 * act. Both resolve script names through behaviour and find_object, and both reach the runtime
 * through game(), which builds it on first use. Store, overrides, screen size and frame step
 * belong to the session, so they outlive a relaunch and are applied to the next runtime. Name and
 * usage faults travel as exceptions up to run, which ends the script; a check that does not hold
 * is only counted.
 */
#include "app/scenario/session.hpp"

#include <cmath>
#include <sstream>

#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/engine.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/input.hpp"

namespace furrow::scenario {

namespace {

// Writes object references as object paths, the way scripts name them.
class PathWriter : public RefWriter {
 public:
  // A dead or empty reference becomes null, which same_value matches with no script value, since
  // it accepts only numbers, booleans and texts.
  nlohmann::json object(ObjectRef ref) const override {
    GameObject* object = ref.try_get();
    return object ? nlohmann::json(object->path()) : nlohmann::json(nullptr);
  }
};

// Writes object references as slot ids, so a field can lead back to its object.
class SlotWriter : public RefWriter {
 public:
  // The pair is read back by slot_object, so the order, index and then generation, has to stay the
  // same in both.
  nlohmann::json object(ObjectRef ref) const override {
    if (!ref.alive()) return nullptr;
    return nlohmann::json::array({ref.id().index, ref.id().generation});
  }
};

// Undoes SlotWriter; anything but a pair starting with an unsigned number gives an empty
// reference. The test on the first element matters for an array field named without an index: two
// references, `[[4,1],[7,2]]`, also have size 2, but start with an array and so yield no object.
ObjectRef slot_object(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_unsigned()) return {};
  return ObjectRef(SlotId{j[0].get<std::uint32_t>(), j[1].get<std::uint32_t>()});
}

// Script numbers are doubles; whole ones become ints so int fields and arguments take them.
nlohmann::json to_json(const Value& value) {
  // 3.0 becomes the integer 3, while 0.5 stays a double. The size limit keeps the result within 32
  // bits: 2147483647 is converted, 2147483648 stays a double.
  if (const double* number = std::get_if<double>(&value)) {
    if (*number == std::floor(*number) && std::abs(*number) < 2147483648.0) {
      return static_cast<std::int64_t>(*number);
    }
  }
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// For failure messages: a text is put in quotes as it is, where dump() would also escape the
// quotes and backslashes inside it.
std::string describe(const nlohmann::json& j) {
  return j.is_string() ? "\"" + j.get<std::string>() + "\"" : j.dump();
}

// Field values against script values: numbers within 1e-4, enums and references by their text.
bool same_value(const nlohmann::json& actual, const Value& expected) {
  // The kinds have to agree as well as the values: JSON `true` does not equal the number 1, nor
  // the text "5" the number 5. select adds its own looser rule for texts on top.
  return std::visit(
      Overloaded{[&](double number) {
                   // The margin absorbs float fields widened to double, such as 0.1f, which reads
                   // as about 0.1000000015.
                   return actual.is_number() && std::abs(actual.get<double>() - number) <= 1e-4;
                 },
                 [&](bool flag) { return actual.is_boolean() && actual.get<bool>() == flag; },
                 [&](const std::string& text) {
                   return actual.is_string() && actual.get<std::string>() == text;
                 }},
      expected);
}

// Passes when the two texts agree; the label names the quantity in the failure message.
CheckResult expect_equal(const std::string& label, const std::string& expected,
                         const std::string& got) {
  // An empty label adds no leading space; the store check uses that, as its expected text stands
  // alone.
  if (expected == got) return std::nullopt;
  return Mismatch{label.empty() ? expected : label + " " + expected, got};
}

}  // namespace

// The store is made once per session, not per launch, so even the in-memory one keeps its values
// across a relaunch.
Session::Session(const RunOptions& options, std::ostream& out) : options_(options), out_(out) {
  log().set_echo(options.verbose);
  store_ = options.store ? open_sqlite_store(*options.store) : make_memory_store();
  host_ = std::make_shared<DevelopmentHost>();
}

// Ends the runtime while the session's members still exist, whatever order they are declared in.
Session::~Session() {
  close_game();
}

// Returns 0 when no check failed, 1 when at least one did, and 2 when a command threw. A throw
// ends the script at once, still printing the counts so far, but skips on_end. on_end is also
// skipped when no command needed a runtime.
int Session::run(const Script& script) {
  for (const auto& command : script.commands) {
    // Lets use_control record a refused input against the line being run; the pointer refers into
    // the script, which must outlive the loop.
    current_ = &command;
    if (options_.verbose) out_ << to_string(command.where) << ": " << command.source << "\n";
    try {
      execute(command);
    } catch (const ScriptError& e) {
      // ScriptError already carries its file and line in what(), so it is caught ahead of its base
      // class; the general handler below adds the location itself and would print it twice.
      // LineError, which has none, ends up there.
      out_ << e.what() << "\n" << passed_ << " passed, " << failed_ << " failed\n";
      return 2;
    } catch (const std::exception& e) {
      out_ << to_string(command.where) << ": " << e.what() << "\n"
           << passed_ << " passed, " << failed_ << " failed\n";
      return 2;
    }
  }
  if (options_.on_end && runtime_) options_.on_end(*runtime_);
  out_ << passed_ << " passed, " << failed_ << " failed\n";
  return failed_ > 0 ? 1 : 0;
}

// An empty result is a pass. A failure is printed and counted without throwing, so the script goes
// on and can report several failures.
void Session::record(const Command& command, const CheckResult& result) {
  if (!result) {
    ++passed_;
    return;
  }
  ++failed_;
  out_ << to_string(command.where) << ": expected " << result->expected << ", got " << result->got
       << "\n";
}

void Session::execute(const Command& command) {
  std::visit(Overloaded{
                 [&](const Expect& e) { record(command, check(e.check)); },
                 [&](const Within& w) {
                   // Turns the time limit into frames, rounding up. At 60 frames per second 0.5 s
                   // is 30 frames; the 1e-9 keeps a quotient such as 30.000000000000004 from
                   // becoming 31. The check also runs once before any frame, so a limit of 0 s is
                   // a plain check, and the loop stops at the first pass. Only the last result is
                   // recorded, so the command counts once.
                   int limit = static_cast<int>(std::ceil(w.seconds / frame_step_ - 1e-9));
                   CheckResult result = check(w.check);
                   for (int i = 0; i < limit && result; ++i) {
                     run_frames(1);
                     result = check(w.check);
                   }
                   if (result)
                     result->expected = "within " + number(w.seconds) + " s " + result->expected;
                   record(command, result);
                 },
                 [&](const auto& other) { act(other); },
             },
             command.action);
}

// ---- the game process ----

Runtime& Session::game() {
  // Launches on demand, so set-up commands that touch only session state can come first and still
  // reach the runtime from its beginning. Launching does not start the game; that takes a call to
  // start().
  if (!runtime_) launch();
  return *runtime_;
}

void Session::launch() {
  // The new runtime shares the session's store. Set-up is applied before on_launch, so that hook
  // sees a runtime already configured, and both come before any start(). played_cursor_ returns to
  // 0 with the new runtime, while log_cursor_ is left where it was.
  runtime_ = std::make_unique<Runtime>(store_, options_.assets, install_engine);
  played_cursor_ = 0;
  apply_setup(*runtime_);
  if (options_.on_launch) options_.on_launch(*runtime_);
}

void Session::close_game() {
  runtime_.reset();
}

// Steps the game by frame_step_ seconds per frame, calling after_frame after each one. A count of
// zero or less runs no frame but still launches the game if there is none.
void Session::run_frames(int count) {
  Runtime& rt = game();
  for (int i = 0; i < count; ++i) {
    rt.frame(frame_step_);
    if (options_.after_frame) options_.after_frame(rt);
  }
}

void use_channel(Runtime& runtime, const std::string& channel) {
  runtime.add_override("Constant", "sChannel", channel);
}

void Session::apply_setup(Runtime& rt) {
  rt.set_screen_size(screen_);
  // The channel from the options goes in before the script's overrides, which follow in the order
  // they were written.
  if (options_.channel) use_channel(rt, *options_.channel);
  for (const auto& entry : overrides_) {
    rt.add_override(entry.field.class_name, entry.field.member, to_json(entry.value));
  }
  apply_platform(rt);
}

// ---- names ----

const TypeInfo& Session::type_named(const std::string& class_name) {
  const TypeInfo* type = registry().find(class_name);
  if (!type) throw LineError("unknown class '" + class_name + "'");
  return *type;
}

// Writes the field as JSON with references as object paths, so a check can compare a reference
// field with a path given as text.
nlohmann::json Session::field_value(const Component& component, const std::string& field) {
  const TypeInfo& type = registry().of(component);
  const FieldInfo* info = type.field(field);
  if (!info) throw LineError(type.name + " has no field '" + field + "'");
  return info->write(component, PathWriter{});
}

// Never returns an empty list: no match is an error quoting the name as written. The class is
// looked up first, so a misspelt one is reported as unknown rather than as matching nothing. A
// misspelt field in the selector is noticed only when the class has a behaviour to read it from.
std::vector<Behaviour*> Session::select(const ClassSelector& selector, const std::string& written) {
  type_named(selector.class_name);
  std::vector<Behaviour*> found = game().behaviours_of(selector.class_name);
  if (selector.match) {
    Value wanted = word_value(selector.match->value);
    std::erase_if(found, [&](Behaviour* b) {
      nlohmann::json actual = field_value(*b, selector.match->field);
      // For `[id=5]` the wanted value is the number 5. A numeric field holding 5 is kept here; a
      // text field holding "5" fails this test and is kept by the comparison of characters below.
      if (same_value(actual, wanted)) return false;
      // A bare word also matches a text field holding the same characters ("5", "KEFU").
      return !(actual.is_string() && actual.get<std::string>() == selector.match->value.text);
    });
  }
  if (found.empty()) throw LineError("no behaviour matches " + written);
  return found;
}

// Resolves a name to exactly one behaviour or throws. With `@OBJECT`, the first match on that
// object is taken. Without it, active objects take precedence: one active and two inactive matches
// give the active one, a single inactive match is accepted, and two active ones, or several with
// none active, are ambiguous.
Behaviour& Session::behaviour(const BehaviourName& name) {
  std::string written = to_string(name);
  if (name.object) {
    GameObject& carrier = object(*name.object);
    for (Behaviour* b : select(name.selector, written)) {
      if (&b->owner() == &carrier) return *b;
    }
    throw LineError("no " + name.selector.class_name + " on " + carrier.path());
  }
  std::vector<Behaviour*> found = select(name.selector, written);
  std::vector<Behaviour*> active;
  for (Behaviour* b : found) {
    if (b->owner().active_in_hierarchy()) active.push_back(b);
  }
  if (active.size() == 1) return *active[0];
  if (active.empty() && found.size() == 1) return *found[0];
  std::string list;
  // Lists just the candidates that caused the ambiguity: the active ones if there are any,
  // otherwise all the matches.
  for (Behaviour* b : active.empty() ? found : active) list += " " + b->owner().path();
  throw LineError(written + " is ambiguous:" + list);
}

// Returns null when a root, a named object, an array entry or a child step is not there, which
// lets the exists check use it directly; object() turns that null into an error. `@Class` forms go
// through behaviour(), so no match or an ambiguous one throws instead.
GameObject* Session::find_object(const ObjectName& name) {
  Runtime& rt = game();
  GameObject* found = nullptr;
  switch (name.kind) {
    case ObjectName::Kind::root:
      for (const auto& root : rt.roots()) {
        if (root.alive() && root->name() == name.name) {
          found = &root.get();
          break;
        }
      }
      break;
    case ObjectName::Kind::named:
      rt.for_each_object([&](GameObject& o) {
        // The walk is not cut short; testing `found` keeps the first object of that name when
        // several share it.
        if (!found && o.name() == name.name) found = &o;
      });
      break;
    case ObjectName::Kind::carrier:
      // The behaviour is looked up without an object, so the mutual calls between behaviour and
      // find_object end here instead of nesting further.
      found = &behaviour(BehaviourName{name.behaviour, std::nullopt}).owner();
      break;
    case ObjectName::Kind::field: {
      Behaviour& holder = behaviour(BehaviourName{name.behaviour, std::nullopt});
      const FieldInfo* info = registry().of(holder).field(name.field);
      if (!info)
        throw LineError(holder.class_name() + std::string(" has no field '") + name.field + "'");
      // Slot ids rather than paths, because a path is only text and could not be turned straight
      // back into the object.
      nlohmann::json value = info->write(holder, SlotWriter{});
      if (name.index) {
        if (!value.is_array() || *name.index >= value.size()) return nullptr;
        // The JSON assignment takes its operand by value, so the entry is copied before the array
        // that holds it is replaced.
        value = value[*name.index];
      }
      found = slot_object(value).try_get();
      break;
    }
  }
  // Steps apply from left to right, and a missing link ends the walk with null. `Panel/#3` needs
  // at least four children, as indices count from 0.
  for (const auto& step : name.steps) {
    if (!found) return nullptr;
    if (step.index) {
      const auto& children = found->children();
      found = *step.index < children.size() ? children[*step.index].try_get() : nullptr;
    } else {
      found = found->child(step.name).try_get();
    }
  }
  return found;
}

GameObject& Session::object(const ObjectName& name) {
  if (GameObject* found = find_object(name)) return *found;
  throw LineError("no object " + to_string(name));
}

// ---- acting ----

void Session::act(const Action& action) {
  // Overload resolution prefers the handler for the exact command type; the generic one at the end
  // takes what is left and hands it to act_on_world. A command added without a handler here
  // therefore still compiles and goes there.
  std::visit(
      Overloaded{
          [&](const StoreInt& s) { store_->write_int(s.key, s.value); },
          [&](const StoreText& s) { store_->write_text(s.key, s.value); },
          [&](const Framerate& f) {
            // frame_step_ is a divisor in the `within` and `seconds` commands, so it has to stay
            // positive and finite. A rate of 50 gives 0.02 s per frame, from the next frame on.
            if (f.frames_per_second <= 0) throw LineError("the frame rate must be positive");
            frame_step_ = 1.0 / f.frames_per_second;
          },
          [&](const Screen& s) {
            screen_ = {s.width, s.height};
            // A running game gets the whole set-up again, not only the new size; without one,
            // launch applies it later.
            if (runtime_) apply_setup(*runtime_);
          },
          [&](const Override& o) {
            const TypeInfo& type = type_named(o.field.class_name);
            // Checked before the override is stored, so a misspelt field fails on its own line and
            // is not carried into later launches.
            if (!type.field(o.field.member)) {
              throw LineError(type.name + " has no field '" + o.field.member + "'");
            }
            // Kept for every later launch, since a new runtime starts without it; a game already
            // running is given it directly as well.
            overrides_.push_back(o);
            if (runtime_)
              runtime_->add_override(o.field.class_name, o.field.member, to_json(o.value));
          },
          [&](const Start&) { game().start(); },
          [&](const Relaunch&) {
            // The old runtime is destroyed before game() builds the next, so the two never exist
            // together.
            close_game();
            game().start();
          },
          [&](const Load& l) {
            Runtime& rt = game();
            std::visit([&](const auto& scene) { rt.load_scene(scene); }, l.scene);
            // Brings the requested scene in now, without running a frame, so the next command
            // addresses the new scene.
            rt.load_pending_scene();
          },
          [&](const Frames& f) { run_frames(f.count); },
          [&](const Seconds& s) {
            // Rounds to the nearest frame, unlike `within`, which rounds up: at 10 frames per
            // second 0.24 s runs 2 frames here and would allow 3 there.
            run_frames(static_cast<int>(std::lround(s.seconds / frame_step_)));
          },
          [&](const Call& c) {
            Behaviour& target = behaviour(c.behaviour);
            const TypeInfo& type = registry().of(target);
            // Looked up first so that a misspelt operation is reported by name before anything is
            // called. A call without an argument passes JSON null.
            const OperationInfo* op = type.operation(c.operation);
            if (!op) throw LineError(type.name + " has no operation '" + c.operation + "'");
            nlohmann::json argument = c.argument ? to_json(*c.argument) : nlohmann::json(nullptr);
            game().guarded(target, c.operation,
                           [&] { call_operation(target, type, c.operation, argument); });
          },
          [&](const Click& c) { use_control(c.object, &Input::click); },
          [&](const Press& p) { use_control(p.object, &Input::press); },
          [&](const Release& r) { use_control(r.object, &Input::release); },
          [&](const Tap& t) {
            game().system<Input>().tap({t.x, t.y});
          },
          // Let go of a key still held from an earlier line first, so each line goes down anew.
          [&](const Key& k) {
            game().system<Input>().release_key(k.key);
            game().system<Input>().press_key(k.key);
          },
          [&](const Trigger& t) { game().trigger_contact(object(t.a).ref(), object(t.b).ref()); },
          [&](const Collide& c) { game().collision_contact(object(c.a).ref(), object(c.b).ref()); },
          [&](const Spawn& s) {
            Runtime& rt = game();
            ObjectRef made = rt.create_object(s.name);
            // Tag, layer and position are set only when the line gave them; otherwise the new
            // object keeps what create_object gave it.
            if (s.tag) made->set_tag(*s.tag);
            if (s.layer) made->set_layer(rt.layers().index(*s.layer));
            if (s.at) made->set_position({s.at->x, s.at->y, s.at->z});
          },
          [&](const Move& m) {
            object(m.object).set_position({m.position.x, m.position.y, m.position.z});
          },
          [&](const Activate& a) { object(a.object).set_active(true); },
          [&](const Deactivate& d) { object(d.object).set_active(false); },
          [&](const Print& p) { print(p); },
          [&](const auto& other) { act_on_world(Action(other)); },
      },
      action);
}

// Shared by click, press and release, which differ only in the Input method passed in. An object
// without a control is a script fault and ends the run; a control that refuses the input is
// recorded as a failed check and the script continues. Input that is accepted adds no pass.
void Session::use_control(const ObjectName& name, void (Input::*use)(Selectable&)) {
  GameObject& target = object(name);
  auto* control = target.get<Selectable>();
  if (!control) throw LineError(target.path() + " has no button or toggle");
  try {
    (game().system<Input>().*use)(*control);
  } catch (const InputRefused& refused) {
    record(*current_, Mismatch{"a control the player can use at " + target.path(), refused.what()});
  }
}

void Session::print(const Print& p) {
  switch (p.target) {
    case Print::Target::store:
      for (const auto& key : store_->keys()) {
        auto value = store_->get(key);
        // A key can be listed and still give no value, when what is stored is neither of the two
        // kinds the store reads.
        out_ << "store " << key << " = "
             << (!value ? "(neither a 32-bit int nor a text)"
                 : std::holds_alternative<std::int32_t>(*value)
                     ? std::to_string(std::get<std::int32_t>(*value))
                     : "\"" + std::get<std::string>(*value) + "\"")
             << "\n";
      }
      return;
    case Print::Target::log:
      for (const auto& line : log().lines()) {
        out_ << (line.level == LogLevel::error ? "error: " : "") << line.text << "\n";
      }
      return;
    case Print::Target::behaviour:
    case Print::Target::either:
      // For a bare word the class reading wins whenever the registry knows the class, even if an
      // object has the same name. If that class then has no behaviour, the line fails rather than
      // falling back to the object.
      if (p.target == Print::Target::behaviour ||
          registry().find(p.behaviour.selector.class_name)) {
        Behaviour& b = behaviour(p.behaviour);
        out_ << b.class_name() << " on " << b.owner().path() << "\n";
        for (const auto& field : registry().of(b).fields) {
          out_ << "  " << field.name << " = " << field.write(b, PathWriter{}).dump() << "\n";
        }
        return;
      }
      [[fallthrough]];
    case Print::Target::object: {
      GameObject& o = object(p.object);
      glm::vec3 at = o.position();
      out_ << o.path() << " tag=" << o.tag() << " layer=" << game().layers().name(o.layer())
           << " active=" << (o.active_self() ? "true" : "false") << " at " << at.x << " " << at.y
           << " " << at.z << "\n";
      for (const auto& component : o.components()) {
        out_ << "  " << component->class_name();
        if (auto* label = dynamic_cast<const Label*>(component.get()))
          out_ << " \"" << label->text() << "\"";
        out_ << "\n";
      }
      return;
    }
  }
}

// ---- checking ----

CheckResult Session::check(const Expectation& expectation) {
  // Fetched before the check is chosen, so even a check of the store alone launches the game.
  Runtime& rt = game();
  return std::visit(
      Overloaded{
          [&](const ExpectActive& e) {
            // Tests the object's own flag: an active object under an inactive parent still counts
            // as active.
            return expect_flag("active", e.active, object(e.object).active_self());
          },
          [&](const ExpectExists& e) {
            return expect_flag("exists", e.exists, find_object(e.object) != nullptr);
          },
          [&](const ExpectStore& e) -> CheckResult {
            // Both sides are rendered to text, with quotes around texts only, so the comparison
            // covers the kind too: a stored integer 5 reads `5`, a stored text reads `"5"`, and
            // they differ. A missing value reads as an unquoted `nothing`, which no expected text
            // can equal.
            auto stored = store_->get(e.key);
            std::string got = !stored ? "nothing"
                              : std::holds_alternative<std::int32_t>(*stored)
                                  ? std::to_string(std::get<std::int32_t>(*stored))
                                  : "\"" + std::get<std::string>(*stored) + "\"";
            std::string wanted = std::holds_alternative<std::string>(e.value)
                                     ? "\"" + std::get<std::string>(e.value) + "\""
                                     : to_string(e.value);
            return expect_equal("", wanted, got);
          },
          [&](const ExpectNoStore& e) -> CheckResult {
            // Asks for the key rather than the value, so a value of a kind the store cannot read
            // still counts as present.
            if (!store_->has_key(e.key)) return std::nullopt;
            return Mismatch{"no value under \"" + e.key + "\"", "a value"};
          },
          [&](const ExpectText& e) {
            return expect_equal("text", "\"" + e.text + "\"",
                                "\"" + object(e.object).require<Label>().text() + "\"");
          },
          [&](const ExpectFill& e) {
            return expect_near("fill", e.fill, object(e.object).require<Image>().fill_amount(),
                               1e-4);
          },
          [&](const ExpectField& e) -> CheckResult {
            nlohmann::json actual = field_value(behaviour(e.field.behaviour), e.field.field);
            if (same_value(actual, e.value)) return std::nullopt;
            return Mismatch{e.field.field + " " + to_string(e.value), describe(actual)};
          },
          [&](const ExpectStatic& e) -> CheckResult {
            const TypeInfo& type = type_named(e.name.class_name);
            const StaticInfo* value = type.static_value(e.name.member);
            if (!value)
              throw LineError(type.name + " has no process-wide value '" + e.name.member + "'");
            nlohmann::json actual = value->write(PathWriter{});
            if (same_value(actual, e.value)) return std::nullopt;
            return Mismatch{e.name.member + " " + to_string(e.value), describe(actual)};
          },
          [&](const ExpectEnabled& e) {
            return expect_flag("enabled", e.enabled, behaviour(e.behaviour).enabled());
          },
          [&](const ExpectInteractable& e) {
            return expect_flag("interactable", e.interactable,
                               object(e.object).require<Selectable>().interactable());
          },
          [&](const ExpectTimescale& e) {
            return expect_near("time scale", e.scale, rt.time_scale(), 1e-6);
          },
          [&](const ExpectScene& e) -> CheckResult {
            return std::visit(Overloaded{[&](const std::string& name) {
                                           return expect_equal("scene", "\"" + name + "\"",
                                                               "\"" + rt.scene_name() + "\"");
                                         },
                                         [&](int position) {
                                           return expect_equal("scene", std::to_string(position),
                                                               std::to_string(rt.scene_position()));
                                         }},
                              e.scene);
          },
          [&](const ExpectPosition& e) -> CheckResult {
            glm::vec3 at = object(e.object).position();
            glm::vec3 wanted(e.position.x, e.position.y, e.position.z);
            // The tolerance bounds the straight-line distance, not each axis. With the default
            // 0.001, being off by 0.0006 on all three axes gives about 0.00104 and fails.
            if (glm::length(at - wanted) <= e.tolerance) return std::nullopt;
            return Mismatch{
                "position " + number(wanted.x) + " " + number(wanted.y) + " " + number(wanted.z),
                number(at.x) + " " + number(at.y) + " " + number(at.z)};
          },
          [&](const ExpectLayer& e) {
            return expect_equal("layer", e.layer, rt.layers().name(object(e.object).layer()));
          },
          [&](const ExpectDistance& e) -> CheckResult {
            double distance = glm::length(object(e.a).position() - object(e.b).position());
            if (distance <= e.max) return std::nullopt;
            return Mismatch{"distance at most " + number(e.max), number(distance)};
          },
          [&](const ExpectClones& e) -> CheckResult {
            int count = rt.live_clones(object(e.template_object).ref());
            return expect_equal("clones", std::to_string(e.count), std::to_string(count));
          },
          [&](const ExpectImage& e) -> CheckResult {
            const TextureRef& picture = object(e.object).require<Image>().picture();
            // An image without a picture reads as `none`.
            return expect_equal("image", e.picture, picture ? picture->name : "none");
          },
          [&](const ExpectDrawn& e) -> CheckResult {
            if (rt.system<Gui>().drew_label(e.text)) return std::nullopt;
            return Mismatch{"a drawn label \"" + e.text + "\"", "none"};
          },
          [&](const ExpectLog& e) -> CheckResult {
            const Log& lines = log();
            // Searches forward from the line after the last match, or from the oldest line still
            // held if that is later. A match moves the cursor past itself, so consecutive checks
            // must find their lines in logged order, and one logged line cannot satisfy two
            // checks. A failed search leaves the cursor alone, so `within` can search again after
            // each frame.
            for (std::size_t i = std::max(log_cursor_, lines.first_index()); i < lines.end_index();
                 ++i) {
              if (lines.line(i).text == e.line) {
                log_cursor_ = i + 1;
                return std::nullopt;
              }
            }
            return Mismatch{"log \"" + e.line + "\"",
                            !lines.lines().empty() && lines.end_index() > log_cursor_
                                ? "\"" + lines.lines().back().text + "\" last"
                                : "no new line"};
          },
          [&](const ExpectNoLog& e) -> CheckResult {
            const Log& lines = log();
            // Covers the same stretch as the log check but never moves the cursor, so lines up to
            // the last match are not considered and a later log check still sees the rest.
            for (std::size_t i = std::max(log_cursor_, lines.first_index()); i < lines.end_index();
                 ++i) {
              if (lines.line(i).text == e.line) return Mismatch{"no log \"" + e.line + "\"", "it"};
            }
            return std::nullopt;
          },
          [&](const auto&) { return check_world(expectation); },
      },
      expectation);
}

int run_scenario(const RunOptions& options, std::ostream& out) {
  Script script;
  try {
    // Parsed in full before a Session exists, so a faulty script opens no store and launches no
    // game. It returns 2, the same code run gives when a command throws.
    script = load_script(options.script);
  } catch (const ScriptError& e) {
    out << e.what() << "\n0 passed, 0 failed\n";
    return 2;
  }
  Session session(options, out);
  return session.run(script);
}

}  // namespace furrow::scenario
