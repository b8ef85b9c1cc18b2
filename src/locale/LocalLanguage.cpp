/*
 * Turns the system-language code into a language name or a template folder. Code 10 gets
 * "zh-English/", while an unknown code counts as english yet leaves the path unprefixed.
 */
#include "locale/LocalLanguage.h"

std::string LocalLanguage::GetLanguage() {
  switch (Language) {
    case 15: return "german";
    case 28: return "portuguese";
    default: return "english";
  }
}

std::string LocalLanguage::GetTemplateLanguageFilePath(std::string_view fileFullPath) {
  std::string_view folder;
  switch (Language) {
    case 10: folder = "zh-English/"; break;
    case 15: folder = "zh-German/"; break;
    case 28: folder = "zh-Portuguese/"; break;
    default: break;
  }
  return std::string(folder) + std::string(fileFullPath);
}
