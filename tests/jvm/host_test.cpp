// The channel bridge over JNI, against the Java activities on a real JVM started in this process.
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include "engine/platform/jni_host.hpp"
#include "engine/platform/platform.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardNode.hpp"
#include "tests/game/game_fixture.hpp"

namespace furrow::game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Null until JvmEnvironment::SetUp has run, so neither this nor jni() can be used during static
// initialisation.
JavaVM* jvm = nullptr;

// A JNIEnv belongs to one thread. GetEnv gives the calling thread's own and leaves null for a
// thread that is not attached to the JVM, so call this from the thread that started the JVM, not
// from a std::thread.
JNIEnv& jni() {
  JNIEnv* env = nullptr;
  jvm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  return *env;
}

// One JVM for the whole run (a process may start only one), with both jars and JNI checking on.
class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The two literals join at compile time. The string must stay alive until JNI_CreateJavaVM
    // returns, because the options hold a pointer into it.
    std::string class_path = "-Djava.class.path=" FURROW_HOST_JARS;
    JavaVMOption options[] = {{const_cast<char*>(class_path.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    JNIEnv* env = nullptr;
    // Creating the JVM also attaches the calling thread, which is why jni() works in the test
    // bodies without an attach step.
    ASSERT_EQ(JNI_CreateJavaVM(&jvm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }
};

// The variable exists for its initialiser, which registers the environment before RUN_ALL_TESTS
// starts. GoogleTest takes ownership and deletes the object.
const auto* const jvm_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// A game process whose platform is Android, with the bridge object "Bridge" (Constant and
// RewardNode, out of test mode) and a JNI host on a freshly made Java activity.
class JniBridgeTest : public TestAssetsFixture {
 protected:
  // Runs before the base fixture is destroyed, so `rt` is still usable. The platform lets go of
  // the host before the reference to its activity is deleted.
  ~JniBridgeTest() override {
    rt->system<Platform>().set_host(nullptr);
    if (activity) jni().DeleteGlobalRef(activity);
    EXPECT_FALSE(jni().ExceptionCheck()) << "a Java exception was left pending";
  }

  // Makes `class_name` with the constructor `signature` and its arguments, and the host on it.
  template <class... Args>
  Constant& bridge_on(const char* class_name, const char* signature, Args... args) {
    JNIEnv& env = jni();
    jclass type = env.FindClass(class_name);
    EXPECT_NE(type, nullptr) << class_name;
    jobject made = env.NewObject(type, env.GetMethodID(type, "<init>", signature), args...);
    // The global reference keeps the activity alive until the destructor deletes it. Local
    // references are released by hand throughout the fixture, since this native thread does not
    // return into Java, which is what would free them.
    activity = env.NewGlobalRef(made);
    env.DeleteLocalRef(made);
    env.DeleteLocalRef(type);

    ObjectRef bridge = rt->create_object("Bridge");
    Constant& constant = rt->add_component<Constant>(*bridge);
    rt->add_component<RewardNode>(*bridge);
    constant.isTest = false;
    Platform& platform = rt->system<Platform>();
    platform.set_android(true);
    // The name given here must match the object created above.
    host = std::make_shared<JniHost>(*rt, *jvm, activity, "Bridge");
    platform.set_host(host);
    // Drops whatever the setup logged, so that the tests' checks of the log see just the lines
    // their own calls produce.
    log().clear();
    return constant;
  }

  Constant& development_activity(const char* channel, int age, bool reward) {
    jstring text = to_java(jni(), channel);
    // The signature reads: a String, an int and a boolean, returning void.
    Constant& constant = bridge_on("com/furrow/game/DevActivity", "(Ljava/lang/String;IZ)V", text,
                                   static_cast<jint>(age), static_cast<jboolean>(reward));
    jni().DeleteLocalRef(text);
    return constant;
  }

  // Runs a parameterless Java method of the activity that the host contract does not have.
  void run_java(const char* method) {
    JNIEnv& env = jni();
    jclass type = env.GetObjectClass(activity);
    env.CallVoidMethod(activity, env.GetMethodID(type, method, "()V"));
    env.DeleteLocalRef(type);
    // ASSERT_FALSE returns from this helper alone; the calling test goes on. The exception stays
    // pending, so the destructor reports it too.
    ASSERT_FALSE(env.ExceptionCheck()) << method;
  }

  // The development activity's record of the calls it received.
  std::vector<std::string> java_calls() {
    JNIEnv& env = jni();
    jclass type = env.GetObjectClass(activity);
    auto text = static_cast<jstring>(
        env.CallObjectMethod(activity, env.GetMethodID(type, "calls", "()Ljava/lang/String;")));
    EXPECT_FALSE(env.ExceptionCheck());
    std::vector<std::string> lines;
    std::istringstream in(from_java(env, text));
    // One call per line: "getReward\ngetChannel" becomes two entries, and an empty record gives an
    // empty vector. A recorded text containing a line break would be split.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    env.DeleteLocalRef(text);
    env.DeleteLocalRef(type);
    return lines;
  }

  // Lines of other levels are left out, so an IsEmpty check on the result still allows them.
  std::vector<std::string> log_errors() const {
    std::vector<std::string> lines;
    for (const auto& line : log().lines()) {
      if (line.level == LogLevel::error) lines.push_back(line.text);
    }
    return lines;
  }

  // Runs `work` as a button or hook would: an exception becomes one error line.
  template <class F>
  void as_hook(const Component& who, F&& work) {
    rt->guarded(who, "test", std::forward<F>(work));
  }

  // Null until bridge_on sets it. A second bridge_on in the same test would overwrite it without
  // deleting the first reference, so call it once per test.
  jobject activity = nullptr;
  std::shared_ptr<JniHost> host;
};

TEST_F(JniBridgeTest, EveryHostMethodTheBridgeUsesReachesTheJavaActivity) {
  Constant& bridge = development_activity("oppo", 12, true);

  EXPECT_TRUE(bridge.getReward());
  EXPECT_EQ(bridge.getChannel(), "oppo");
  EXPECT_EQ(bridge.getAge(), 12);
  EXPECT_EQ(bridge.getStatus(), 0);
  EXPECT_FALSE(bridge.getAdProj());
  EXPECT_EQ(bridge.getPlan(), 0);
  bridge.showTip("该车辆尚未解锁");
  bridge.changeState(7);
  bridge.exit();
  bridge.moreGame();
  bridge.clickYS();
  bridge.openNativeIcon();
  bridge.closeNativeIcon();
  bridge.wuchu();

  // ElementsAre checks order and count as well, so a call that reached Java twice would fail here.
  // An argument follows the method's name after a space.
  EXPECT_THAT(java_calls(),
              ElementsAre("getReward", "getChannel", "getAge", "getStatus", "getAdProj", "getPlan",
                          "showTip 该车辆尚未解锁", "changeState 7", "exit", "moreGame", "clickYS",
                          "openNativeIcon", "closeNativeIcon", "wuchu"));
  // The answers are kept, as the host's answers are.
  EXPECT_EQ(bridge.sChannel, "oppo");
  EXPECT_EQ(bridge.nAge, 12);
  EXPECT_FALSE(bridge.bAdProj);
  EXPECT_THAT(log_errors(), IsEmpty());
}

TEST_F(JniBridgeTest, TextsSurviveTheTripBothWays) {
  // The tractor lies outside the 16-bit range: Java holds it as the surrogate pair D83D DE9C.
  // Standard UTF-8 uses four bytes for it but JNI's modified UTF-8 uses six, so a conversion that
  // mixes the two fails on this text.
  for (const char* text : {"", "overseas", "该关卡尚未解锁", "tractor 🚜 ready"}) {
    SCOPED_TRACE(text);
    jstring java = to_java(jni(), text);
    EXPECT_EQ(from_java(jni(), java), text);
    jni().DeleteLocalRef(java);
  }
  Constant& bridge = development_activity("🚜渠道", 8, false);
  EXPECT_EQ(bridge.getChannel(), "🚜渠道");
}

TEST_F(JniBridgeTest, RewardSuccessFromAVideoThreadRunsTheActionOnceOnTheMainThread) {
  Constant& bridge = development_activity("vivo", 18, true);
  int granted = 0;
  std::thread::id granted_on;
  bridge.openVideo([&] {
    ++granted;
    granted_on = std::this_thread::get_id();
  });
  run_java("awaitVideo");  // the video's own Java thread has sent RewardSuccess and ended
  EXPECT_EQ(granted, 0) << "delivered before the next frame";

  frames(1);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(granted_on, std::this_thread::get_id());
  // Further frames would show a message that was left queued and delivered again.
  frames(5);
  EXPECT_EQ(granted, 1);
  EXPECT_THAT(java_calls(), ElementsAre("openVideo"));
}

TEST_F(JniBridgeTest, AVideoClosedEarlyGrantsNothing) {
  Constant& bridge = development_activity("vivo", 18, true);
  // Has to come before openVideo, so that the setting is in place when the video starts.
  run_java("closeVideosEarly");
  int granted = 0;
  bridge.openVideo([&] { ++granted; });
  // Waiting first means that the frames below run after the video has ended, so a late grant would
  // be seen.
  run_java("awaitVideo");
  frames(30);
  EXPECT_EQ(granted, 0);
}

TEST_F(JniBridgeTest, AThrowingMethodIsLoggedClearedAndStoresNothing) {
  Constant& bridge = bridge_on("com/furrow/test/BrokenActivity", "()V");
  // A marker value: had the failed call stored a default such as 0, the check below would see it.
  bridge.nAge = 9;
  as_hook(bridge, [&] { bridge.getAge(); });
  EXPECT_EQ(bridge.nAge, 9);
  // A pending Java exception would make most later JNI calls on this thread invalid.
  EXPECT_FALSE(jni().ExceptionCheck());

  int granted = 0;
  bridge.openVideo([&] { ++granted; });  // a void method that throws answers nothing
  frames(3);
  EXPECT_EQ(granted, 0);

  auto errors = log_errors();
  EXPECT_THAT(errors,
              Contains(HasSubstr(
                  "host method 'getAge' threw java.lang.IllegalStateException: age service down")));
  EXPECT_THAT(errors,
              Contains(HasSubstr("host method 'openVideo' threw "
                                 "java.lang.UnsupportedOperationException: no video today")));
}

TEST_F(JniBridgeTest, AMissingMethodIsLoggedOnceAndAnswersNothing) {
  Constant& bridge = bridge_on("com/furrow/test/BrokenActivity", "()V");
  bridge.sChannel = "hw";
  // Three failing calls, of which the count below expects a single log line.
  for (int i = 0; i < 3; ++i) as_hook(bridge, [&] { bridge.getChannel(); });
  EXPECT_EQ(bridge.sChannel, "hw");
  EXPECT_EQ(host->call("getChannel"), HostValue{});
  // Found by name and parameters: showTip(int) is not showTip(String).
  bridge.showTip("x");
  bridge.showTip("y");

  int missing_channel = 0;
  int missing_tip = 0;
  for (const auto& line : log_errors()) {
    // Adds 1 for each line that contains the text, as the comparison yields a bool.
    missing_channel += line.find("no method 'getChannel()'") != std::string::npos;
    missing_tip += line.find("no method 'showTip(String)'") != std::string::npos;
  }
  EXPECT_EQ(missing_channel, 1);
  EXPECT_EQ(missing_tip, 1);
  EXPECT_FALSE(jni().ExceptionCheck());
}

TEST_F(JniBridgeTest, AResultOfTheWrongKindIsAnErrorAndLeavesTheFieldAlone) {
  Constant& bridge = bridge_on("com/furrow/test/BrokenActivity", "()V");
  EXPECT_EQ(host->call("getReward"), HostValue{1});  // the host answers what Java returned
  // Tried from both starting values: true would expose a reset to false, and false would expose
  // the answer 1 being converted to true.
  bridge.bReward = true;
  EXPECT_THROW(bridge.getReward(), HostError);
  EXPECT_TRUE(bridge.bReward);
  bridge.bReward = false;
  // The same HostError as above, this time caught by the guard and turned into the log line
  // checked below.
  as_hook(bridge, [&] { bridge.getReward(); });
  EXPECT_FALSE(bridge.bReward);
  EXPECT_THAT(log_errors(),
              Contains(HasSubstr("host method 'getReward' answered '1', not a boolean")));
}

}  // namespace
}  // namespace furrow::game
