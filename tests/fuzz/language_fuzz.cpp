// A language file of arbitrary bytes: the localization reads it and answers lookups.
#include <cstddef>
#include <cstdint>

#include "engine/core/runtime.hpp"
#include "engine/store/profile_store.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/profile_keys.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace furrow;
  fuzz::register_types();
  const auto assets = fuzz::scratch() / "assets";
  fuzz::write_bytes(assets / "resources" / "My" / "lang.txt",
                    {reinterpret_cast<const char*>(data), size});
  // The language is already chosen, as after a first launch, so no scene is needed.
  std::shared_ptr<ProfileStore> store = make_memory_store();
  store->write_text(game::keys::language, game::LocalizationManager::chinese);
  Runtime runtime(store, assets, install_engine);
  auto& texts = game::LocalizationManager::GetInstance();
  for (const char* key : {"", "play", "coins", "\t"}) texts.GetValue(key);
  texts.setLang(game::LocalizationManager::english);
  texts.GetValue("play");
  log().clear();
  return 0;
}
