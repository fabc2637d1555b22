/*
 * Runs the windowed game with the phone's file locations and OpenGL ES, attaching a JNI host to
 * the platform at launch.
 */
#include "app/phone_main.hpp"

#include <iostream>
#include <memory>

#include "app/windowed.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/jni_host.hpp"
#include "engine/platform/platform.hpp"

namespace furrow {

int run_phone_game(JavaVM& vm, jobject activity, const std::filesystem::path& files) {
  WindowedRun run;
  run.assets = files / "assets";
  run.store = files / "profile.sqlite";
  run.gles = true;
  // `vm` is held by reference and `activity` as a plain JNI reference, so both must be valid
  // whenever this callback runs.
  run.on_launch = [&vm, activity](Runtime& runtime) {
    Platform& platform = runtime.system<Platform>();
    platform.set_android(true);
    platform.set_host(
        std::make_shared<JniHost>(runtime, vm, activity, runtime.scene_list().host_receiver));
  };
  return play_windowed(run, std::cout);
}

}  // namespace furrow
