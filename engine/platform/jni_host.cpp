/*
 * Carries calls between the game and one Java activity in both directions. Outward, call() turns
 * the arguments into a JNI signature, find() resolves and caches the method id, invoke() runs the
 * method, and clear_exception() then makes sure no Java exception stays pending. Inward, the
 * constructor binds a native function to the bridge class, and that function posts a message
 * through whichever host live_host points at, under live_host_mutex. Text crosses as UTF-16
 * through to_java() and from_java().
 */
#include "engine/platform/jni_host.hpp"

#include <array>
#include <cstdio>
#include <mutex>

#include "engine/core/runtime.hpp"

namespace furrow {

namespace {

// The host that "RewardSuccess" reports to; guarded because Java may call from any thread.
std::mutex live_host_mutex;
JniHost* live_host = nullptr;

// JNI hands over no JniHost here, so the report goes through a static method that looks up the
// live one.
void JNICALL reward_success_native(JNIEnv*, jclass) {
  JniHost::report_reward_success();
}

// A method's parameters as JNI writes them, from the arguments' kinds.
std::string parameter_signature(std::string_view method, const std::vector<HostValue>& args) {
  // The arguments (true, 3, "x") give "ZILjava/lang/String;".
  std::string signature;
  for (const auto& arg : args) {
    if (std::holds_alternative<bool>(arg)) {
      signature += "Z";
    } else if (std::holds_alternative<int>(arg)) {
      signature += "I";
    } else if (std::holds_alternative<std::string>(arg)) {
      signature += "Ljava/lang/String;";
    } else {
      // Thrown before call() pushes its local frame, so there is no frame to unwind.
      throw HostError("host method '" + std::string(method) + "' cannot be passed 'none'");
    }
  }
  return signature;
}

// The parameters as a reader writes them: "(int)", "(String)".
std::string readable(const std::string& parameters) {
  std::string text = "(";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // The text starts as "(", so a size above 1 means a parameter is already written.
    if (text.size() > 1) text += ", ";
    if (parameters[i] == 'Z') {
      text += "boolean";
    } else if (parameters[i] == 'I') {
      text += "int";
    } else {
      text += "String";
      // Moves to the ';' that ends the class name; the loop's increment then lands on the next
      // parameter.
      i = parameters.find(';', i);
    }
  }
  return text + ")";
}

// Appends one code point as one to four bytes, high bits first. U+20AC takes the three-byte
// branch: 0xE2, 0x82, 0xAC.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes UTF-8; a broken sequence reads as U+FFFD.
std::u16string to_utf16(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
    // sequence.
    int length = byte < 0x80           ? 1
                 : (byte >> 5) == 0x6  ? 2
                 : (byte >> 4) == 0xE  ? 3
                 : (byte >> 3) == 0x1E ? 4
                                       : 0;
    // Kept when the lead byte is invalid or the text ends before the sequence does.
    char32_t c = 0xFFFD;
    if (length == 1) {
      c = byte;
    } else if (length > 1 && i + length <= utf8.size()) {
      // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
      c = byte & (0x7F >> length);
      for (int k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // An invalid lead byte is skipped alone, so the loop always moves on; a sequence cut off by
    // the end carries i past the size and ends it.
    i += length ? length : 1;
    if (c >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
      // 0xDE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace

// The length is passed explicitly, so zero characters inside the text survive. The result is a
// local reference that lives no longer than the caller's local frame.
jstring to_java(JNIEnv& env, std::string_view utf8) {
  std::u16string text = to_utf16(utf8);
  return env.NewString(reinterpret_cast<const jchar*>(text.data()),
                       static_cast<jsize>(text.size()));
}

std::string from_java(JNIEnv& env, jstring text) {
  // A null Java string becomes empty text, so a text method that returns null answers "" and not
  // none.
  if (!text) return {};
  const jsize length = env.GetStringLength(text);
  const jchar* chars = env.GetStringChars(text, nullptr);
  std::string out;
  for (jsize i = 0; i < length; ++i) {
    char32_t c = chars[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
      // Joins a surrogate pair and consumes its second unit: 0xD83D and 0xDE00 give 0x10000 +
      // 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[++i] - 0xDC00);
    }
    append_utf8(out, c);
  }
  env.ReleaseStringChars(text, chars);
  return out;
}

// The order matters: env() throws on an unattached thread before any global reference is taken,
// register_natives() needs class_, and live_host is set last so that reports reach only a finished
// host. A later host replaces an earlier one.
JniHost::JniHost(Runtime& runtime, JavaVM& vm, jobject activity, std::string receiver)
    : runtime_(runtime), vm_(vm), receiver_(std::move(receiver)) {
  JNIEnv& jni = env();
  // The reference passed in is local to this thread and native call; a global one stays valid
  // until it is deleted.
  activity_ = jni.NewGlobalRef(activity);
  jclass local_class = jni.GetObjectClass(activity);
  class_ = static_cast<jclass>(jni.NewGlobalRef(local_class));
  jni.DeleteLocalRef(local_class);
  register_natives(jni);
  std::lock_guard lock(live_host_mutex);
  live_host = this;
}

JniHost::~JniHost() {
  {
    // Done first: a report in progress finishes before the members go, and later ones find no
    // host. The comparison keeps a newer host registered.
    std::lock_guard lock(live_host_mutex);
    if (live_host == this) live_host = nullptr;
  }
  JNIEnv* jni = nullptr;
  // Asks the VM directly because env() throws, which a destructor must not do.
  if (vm_.GetEnv(reinterpret_cast<void**>(&jni), JNI_VERSION_1_6) == JNI_OK) {
    jni->DeleteGlobalRef(class_);
    jni->DeleteGlobalRef(activity_);
  }
}

void JniHost::report_reward_success() {
  // Held through post_message(), so the host cannot be destroyed while it is in use.
  std::lock_guard lock(live_host_mutex);
  if (!live_host) {
    std::fputs("RewardSuccess arrived while no game is running; dropped\n", stderr);
    return;
  }
  live_host->runtime_.post_message(live_host->receiver_, "RewardSuccess");
}

// A JNIEnv belongs to one thread, so it is fetched for each use and not stored. GetEnv does not
// attach the thread.
JNIEnv& JniHost::env() const {
  JNIEnv* jni = nullptr;
  if (vm_.GetEnv(reinterpret_cast<void**>(&jni), JNI_VERSION_1_6) != JNI_OK) {
    throw HostError("the host activity was called from a thread the JVM does not know");
  }
  return *jni;
}

// The natives are registered on the class the activity's own loader finds: on Android, a native
// thread's FindClass sees only the system's classes.
void JniHost::register_natives(JNIEnv& jni) {
  // The frame frees every local reference made during registration at once, including on the early
  // return inside.
  jni.PushLocalFrame(16);
  register_natives_in_frame(jni);
  jni.PopLocalFrame(nullptr);
}

void JniHost::register_natives_in_frame(JNIEnv& jni) {
  jclass class_class = jni.FindClass("java/lang/Class");
  jmethodID get_loader =
      jni.GetMethodID(class_class, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = jni.CallObjectMethod(class_, get_loader);
  jclass bridge = nullptr;
  // Checked before the next lookup, because most JNI calls are not allowed while an exception is
  // pending.
  if (!clear_exception(jni, "asking the activity's class loader")) {
    if (loader) {
      jclass loader_class = jni.FindClass("java/lang/ClassLoader");
      jmethodID load =
          jni.GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
      bridge = static_cast<jclass>(
          jni.CallObjectMethod(loader, load, to_java(jni, "com.furrow.game.RewardBridge")));
    } else {
      // A null loader stands for the bootstrap loader, so FindClass is used. It wants slashes in
      // the name where loadClass wants dots.
      bridge = jni.FindClass("com/furrow/game/RewardBridge");
    }
  }
  // Also reached with a null bridge after the loader lookup threw. The failure is only logged;
  // calls out to the activity still work.
  if (clear_exception(jni, "finding com.furrow.game.RewardBridge") || !bridge) {
    runtime_.log().error(
        "the host cannot hear RewardSuccess: no class com.furrow.game.RewardBridge");
    return;
  }
  const JNINativeMethod natives[] = {
      {const_cast<char*>("RewardSuccess"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&reward_success_native)},
  };
  if (jni.RegisterNatives(bridge, natives, 1) != JNI_OK) {
    clear_exception(jni, "registering RewardBridge.RewardSuccess");
  }
}

const JniHost::Method& JniHost::find(JNIEnv& jni, std::string_view name,
                                     const std::string& parameters) {
  // The parameters are part of the key, so overloads are cached apart: "f(I)" and "f(Z)" are two
  // entries.
  std::string key = std::string(name) + "(" + parameters + ")";
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;

  struct Candidate {
    const char* result_signature;
    Result result;
  };
  // Java allows no two methods that differ only in their result, so at most one matches.
  static constexpr std::array<Candidate, 4> candidates{{
      {"V", Result::none},
      {"Z", Result::boolean},
      {"I", Result::integer},
      {"Ljava/lang/String;", Result::text},
  }};
  Method found;
  const std::string method_name(name);
  // GetMethodID needs the result type in the signature, which the caller does not give, so each
  // supported one is tried.
  for (const auto& candidate : candidates) {
    std::string signature = "(" + parameters + ")" + candidate.result_signature;
    jmethodID id = jni.GetMethodID(class_, method_name.c_str(), signature.c_str());
    if (id) {
      found = Method{id, candidate.result};
      break;
    }
    jni.ExceptionClear();  // NoSuchMethodError: try the next result kind
  }
  if (!found.id) {
    runtime_.log().error("the host activity has no method '" + method_name + readable(parameters) +
                         "'; its calls answer nothing");
  }
  // A missing method is stored too, with a null id, so later calls neither search nor log again.
  // Map references survive later insertions.
  return methods_.emplace(std::move(key), found).first->second;
}

HostValue JniHost::call(std::string_view method, const std::vector<HostValue>& args) {
  JNIEnv& jni = env();
  const std::string parameters = parameter_signature(method, args);
  const Method& found = find(jni, method, parameters);
  if (!found.id) return {};

  // Room for one string reference per argument, plus the answer and the references
  // clear_exception() makes.
  jni.PushLocalFrame(static_cast<jint>(args.size()) + 4);
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const bool* b = std::get_if<bool>(&args[i])) {
      values[i].z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const int* n = std::get_if<int>(&args[i])) {
      values[i].i = *n;
    } else {
      values[i].l = to_java(jni, std::get<std::string>(args[i]));
    }
  }
  // Text is copied into the answer as a C++ string, so it outlives the frame popped below.
  HostValue answer = invoke(jni, found, values);
  // After an exception the returned value means nothing, so it is replaced by none.
  if (clear_exception(jni, "host method '" + std::string(method) + "'")) answer = HostValue{};
  jni.PopLocalFrame(nullptr);
  return answer;
}

// The JNI call function must match the method's declared result, which find() recorded. An
// exception may still be pending on return; call() clears it.
HostValue JniHost::invoke(JNIEnv& jni, const Method& method, const std::vector<jvalue>& args) {
  switch (method.result) {
    case Result::boolean:
      return HostValue{jni.CallBooleanMethodA(activity_, method.id, args.data()) == JNI_TRUE};
    case Result::integer:
      return HostValue{static_cast<int>(jni.CallIntMethodA(activity_, method.id, args.data()))};
    case Result::text: {
      auto text = static_cast<jstring>(jni.CallObjectMethodA(activity_, method.id, args.data()));
      // The string must not be read with an exception pending.
      if (jni.ExceptionCheck()) return {};
      return HostValue{from_java(jni, text)};
    }
    case Result::none:
      break;
  }
  jni.CallVoidMethodA(activity_, method.id, args.data());
  return {};
}

bool JniHost::clear_exception(JNIEnv& jni, std::string_view what) {
  jthrowable thrown = jni.ExceptionOccurred();
  if (!thrown) return false;
  // Cleared before the lookups below, which are not allowed while it is pending; `thrown` still
  // holds the object.
  jni.ExceptionClear();
  jclass throwable = jni.FindClass("java/lang/Throwable");
  jmethodID describe = jni.GetMethodID(throwable, "toString", "()Ljava/lang/String;");
  auto description = static_cast<jstring>(jni.CallObjectMethod(thrown, describe));
  // toString() is Java code and may itself throw; the second clear below removes that exception.
  std::string text = jni.ExceptionCheck() ? "an exception that cannot describe itself"
                                          : from_java(jni, description);
  jni.ExceptionClear();
  runtime_.log().error(std::string(what) + " threw " + text);
  jni.DeleteLocalRef(description);
  jni.DeleteLocalRef(throwable);
  jni.DeleteLocalRef(thrown);
  return true;
}

}  // namespace furrow
