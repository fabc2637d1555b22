/*
 * Loads a two-language text table once and answers lookups in the current language. The first
 * GetInstance call parses the resource, then takes the language from the profile store, writing a
 * default first if none is stored. Later calls return the same object, and setLang keeps the
 * member and the store in step.
 */
#include "game/shell/LocalizationManager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/data/text.hpp"
#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

namespace {

constexpr const char* resource_path = "My/lang";

}  // namespace

std::unique_ptr<LocalizationManager> LocalizationManager::_instance;

void LocalizationManager::describe(ClassInfo<LocalizationManager>& c) {
  // Dropping the instance makes the next GetInstance read the resource and the stored language
  // afresh.
  c.on_new_process([] { _instance.reset(); });
}

LocalizationManager::LocalizationManager() {
  try {
    load_entries(runtime().assets().text(resource_path));
  } catch (const DataError& e) {
    runtime().log().error(std::string(resource_path) + ": " + e.what() +
                          "; texts stay as they are");
  }
}

// Entries are separated by line feeds; each is key=Chinese=English, further fields ignored.
// A malformed entry or a repeated key is reported and skipped; the first text of a key stays.
void LocalizationManager::load_entries(const std::string& text) {
  auto entries = split_text(text, '\n');
  for (std::size_t line = 0; line < entries.size(); ++line) {
    auto fields = split_text(entries[line], '=');
    std::string where = std::string(resource_path) + ":" + std::to_string(line + 1) + ": ";
    // The entry "a=b=c=d" passes and gives "b" and "c", so a text cannot itself contain an equals
    // sign.
    if (fields.size() < 3) {
      runtime().log().error(where + "expected key=Chinese=English, got \"" + entries[line] + "\"");
      continue;
    }
    // Checking one table is enough, since both receive their keys together.
    if (dic1.contains(fields[0])) {
      runtime().log().error(where + "the key \"" + fields[0] + "\" is there twice");
      continue;
    }
    dic1.emplace(fields[0], fields[1]);
    dic2.emplace(fields[0], fields[2]);
  }
}

LocalizationManager& LocalizationManager::GetInstance() {
  if (_instance) return *_instance;
  // The constructor is private, so std::make_unique could not call it.
  _instance.reset(new LocalizationManager());
  ProfileStore& store = runtime().store();
  // The channel decides only when no language is stored; an earlier choice wins.
  if (!store.has_key(keys::language)) {
    store.write_text(keys::language,
                     Constant::instance->getChannel() == "overseas" ? english : chinese);
  }
  _instance->setLang(store.read_text(keys::language));
  return *_instance;
}

void LocalizationManager::setLang(std::string lan) {
  language = lan;
  runtime().store().write_text(keys::language, lan);
}

std::optional<std::string> LocalizationManager::GetValue(const std::string& key) const {
  // Any language value other than "zh" reads the English table.
  const auto& table = language == chinese ? dic1 : dic2;
  auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace furrow::game
