#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/registry.hpp"

namespace furrow::game {

// The interface language and the Chinese and English text tables of the resource "My/lang";
// one instance per game process, built on first use.
class LocalizationManager {
 public:
  static constexpr const char* type_name() { return "LocalizationManager"; }
  static constexpr const char* chinese = "zh";
  static constexpr const char* english = "en";

  // The single instance; the first call builds it and settles the language from "lang".
  static LocalizationManager& GetInstance();

  std::string language = chinese;
  std::map<std::string, std::string> dic1;  // key → Chinese text
  std::map<std::string, std::string> dic2;  // key → English text

  // Sets the language and stores it under "lang".
  void setLang(std::string lan);
  // The text of `key` in the current language, or nothing when that table lacks the key.
  std::optional<std::string> GetValue(const std::string& key) const;

  static void describe(ClassInfo<LocalizationManager>& c);

 private:
  LocalizationManager();
  void load_entries(const std::string& text);

  static std::unique_ptr<LocalizationManager> _instance;
};

}  // namespace furrow::game
