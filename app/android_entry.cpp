// SDL's Android activity calls SDL_main on its game thread once the native library is loaded.
#include <SDL2/SDL.h>
#include <SDL2/SDL_main.h>
#include <SDL2/SDL_system.h>

#include "app/phone_main.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "game/game.hpp"

extern "C" int SDL_main(int, char**) {
  furrow::register_engine_types(furrow::registry());
  furrow::game::register_game_types(furrow::registry());
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  env->GetJavaVM(&vm);
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  int code = furrow::run_phone_game(*vm, activity, SDL_AndroidGetInternalStoragePath());
  env->DeleteLocalRef(activity);
  return code;
}
