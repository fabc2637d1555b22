#pragma once

#include <filesystem>

#include <jni.h>

namespace furrow {

// The game as the phone runs it, in the window of SDL's Android activity: drawn in OpenGL ES
// 3.0, the assets unpacked under `files`/assets, the profile store in `files`/profile.sqlite,
// and the channel bridge answered by `activity`'s host methods over JNI. Returns the exit code.
int run_phone_game(JavaVM& vm, jobject activity, const std::filesystem::path& files);

}  // namespace furrow
