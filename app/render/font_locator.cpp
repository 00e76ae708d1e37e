/*
 * Asks fontconfig for a font file in up to two passes, first by family name and then by language.
 * Both go through Match, which completes the pattern, takes the best candidate and accepts it only
 * if its file exists. The configuration is loaded anew for each search and released at the end, so
 * nothing is remembered between calls.
 */
#include "app/render/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

#include "engine/log.h"

namespace zorvik::app {

namespace {
bool Readable(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> Match(FcConfig* config, FcPattern* pattern, bool exactFamily) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::optional<std::filesystem::path> found;
  if (match && result == FcResultMatch) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // Fontconfig answers with the nearest font it has even when the family is not installed, so
    // the name is compared to tell a real hit from a substitute.
    bool familyMatches =
        !exactFamily || (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                         std::string(reinterpret_cast<char*>(family)) == FontLocator::Family);
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      std::filesystem::path path(reinterpret_cast<char*>(file));
      if (Readable(path)) found = path;
    }
  }
  // The file and family strings belong to the match, so the path has to be copied out before this.
  if (match) FcPatternDestroy(match);
  return found;
}
}  // namespace

std::optional<std::filesystem::path> FontLocator::Find(const std::string& requested) {
  if (!requested.empty()) {
    if (Readable(requested)) return std::filesystem::path(requested);
    engine::Log::Error("the font " + requested + " cannot be read; looking for " + Family);
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  FcPattern* byFamily = FcNameParse(reinterpret_cast<const FcChar8*>(Family));
  std::optional<std::filesystem::path> found =
      byFamily ? Match(config, byFamily, true) : std::nullopt;
  if (byFamily) FcPatternDestroy(byFamily);
  if (!found) {
    FcPattern* chinese = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(chinese, FC_LANG, languages);
    found = Match(config, chinese, false);
    // The pattern holds its own copy of the language set, so both are released here.
    FcLangSetDestroy(languages);
    FcPatternDestroy(chinese);
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace zorvik::app
