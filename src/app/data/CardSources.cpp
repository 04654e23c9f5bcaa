/*
 * Loads the data files through a pluggable reader and turns each JSON text into its typed table. A
 * reader maps a file name to text, loadCardSources passes that text to the parser for the file,
 * and the results gather in one CardSources. The parsers check the root's shape first, then go
 * entry by entry, so one bad entry costs only itself. Faults are appended to the shared problems
 * list instead of being thrown, and a parser that cannot use the root returns an empty table.
 */
#include "app/data/CardSources.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "app/data/CardJson.h"
#include "app/data/JsonFields.h"

namespace cardduel {
namespace {

// Keys such as "7" and "07" give the same code; emplace then keeps whichever the iteration reaches
// first and drops the other without a report.
TextSection readSection(const nlohmann::json& object, const std::string& where, Problems& problems) {
  TextSection section;
  for (const auto& [key, value] : object.items()) {
    const auto code = integerKey(key);
    if (!code || !value.is_string()) {
      problems.push_back(fmt::format("{}: entry \"{}\" skipped: it needs an integer code and a text", where, key));
      continue;
    }
    section.emplace(*code, value.get<std::string>());
  }
  return section;
}

// The eid is the table key, so a record without a usable one is given up, while the other fields
// fall back to defaults. An eid of the wrong kind yields two problems: one from the field reader
// and one for the skipped record.
std::optional<PropRecord> readProp(const JsonFields& fields) {
  const auto eid = fields.integer("eid");
  if (!eid || *eid <= 0) {
    fields.report("record skipped: it needs a positive eid");
    return std::nullopt;
  }
  PropRecord prop;
  prop.eid = *eid;
  prop.type = fields.integer("type", 0);
  prop.bind = fields.integer("bind", 0);
  prop.price = fields.integer("price", kPriceNotOnSale);
  prop.name = fields.text("name").value_or("");
  prop.pinyinname = fields.text("pinyinname").value_or("");
  prop.desc = fields.text("desc").value_or("");
  return prop;
}

// Only the presence of a key counts, not its value: a key set to false or null still switches its
// animation on.
CardAnimation readAnimation(const nlohmann::json& entry) {
  CardAnimation animation;
  animation.summon = entry.contains(kSummonAnimationKey);
  animation.activate = entry.contains(kActivateAnimationKey);
  animation.roleAct = entry.contains(kRoleActKey);
  return animation;
}

std::optional<std::string> read(const DataFileReader& reader, std::string_view file, Problems& problems) {
  auto text = reader(file);
  if (!text) problems.push_back(fmt::format("{}: missing", file));
  return text;
}

}  // namespace

DuelTexts parseDuelTexts(std::string_view json, std::string_view file, Problems& problems) {
  DuelTexts texts;
  const auto root = parseDataFile(json, file, problems);
  if (!root) return texts;
  if (!root->is_object()) {
    problems.push_back(fmt::format("{}: the root is not a map of sections", file));
    return texts;
  }
  for (const auto& [name, section] : root->items()) {
    const auto where = fmt::format("{} {}", file, name);
    if (!section.is_object()) {
      problems.push_back(fmt::format("{}: section skipped: not a map", where));
      continue;
    }
    texts.sections.emplace(name, readSection(section, where, problems));
  }
  return texts;
}

std::map<int, PropRecord> parseProps(std::string_view json, std::string_view file, Problems& problems) {
  std::map<int, PropRecord> props;
  const auto root = parseDataFile(json, file, problems);
  if (!root) return props;
  if (!root->is_array()) {
    problems.push_back(fmt::format("{}: the root is not a list of items", file));
    return props;
  }
  for (std::size_t i = 0; i < root->size(); ++i) {
    // Built before the record is known to be an object, because the duplicate check below also
    // reports through it. Records are numbered from 1 in messages, so index 0 reads as "record 1".
    const JsonFields fields((*root)[i], fmt::format("{} record {}", file, i + 1), problems);
    auto prop = (*root)[i].is_object() ? readProp(fields) : std::nullopt;
    if (!prop) continue;
    // The key is copied out first, since the same emplace call moves the record.
    const int eid = prop->eid;
    if (!props.emplace(eid, std::move(*prop)).second) fields.report("record skipped: its eid repeats an earlier one");
  }
  return props;
}

std::vector<int> parseCardIdList(std::string_view json, std::string_view file, Problems& problems) {
  std::vector<int> ids;
  const auto root = parseDataFile(json, file, problems);
  if (!root) return ids;
  if (!root->is_array()) {
    problems.push_back(fmt::format("{}: the root is not a list of card ids", file));
    return ids;
  }
  for (const auto& value : *root) {
    // The kind test must come first, because get throws on a text or a list. The range is checked
    // on the wide value before narrowing: 2147483647 is kept, 2147483648 is skipped. Repeated ids
    // stay in the list.
    if (value.is_number_integer() && value.get<long long>() > 0 &&
        value.get<long long>() <= std::numeric_limits<int>::max())
      ids.push_back(static_cast<int>(value.get<long long>()));
    else
      problems.push_back(fmt::format("{}: an entry that is not a card id was skipped", file));
  }
  return ids;
}

CardAnimations parseCardAnimations(std::string_view json, std::string_view file, Problems& problems) {
  CardAnimations animations;
  const auto root = parseDataFile(json, file, problems);
  if (!root) return animations;
  if (!root->is_object()) {
    problems.push_back(fmt::format("{}: the root is not a map of card ids", file));
    return animations;
  }
  for (const auto& [key, entry] : root->items()) {
    const auto id = integerKey(key);
    if (!id || !entry.is_object()) {
      problems.push_back(fmt::format("{}: entry \"{}\" skipped: it needs a card id and a map", file, key));
      continue;
    }
    animations.emplace(*id, readAnimation(entry));
  }
  return animations;
}

DataFileReader directoryReader(std::filesystem::path directory) {
  // The closure owns its copy of the directory, so the reader can be stored and called after this
  // function has returned.
  return [directory = std::move(directory)](std::string_view file) -> std::optional<std::string> {
    // Binary mode hands the bytes over unchanged, with no newline translation on platforms that do
    // it.
    std::ifstream in(directory / file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file still returns an empty text rather than nullopt, so it is reported as invalid
    // JSON and not as missing.
    text << in.rdbuf();
    return std::move(text).str();
  };
}

CardSources loadCardSources(const DataFileReader& reader, Problems& problems) {
  CardSources sources;
  try {
    if (auto text = read(reader, kCardsFile, problems)) sources.cards = parseCardList(*text, kCardsFile, problems);
    if (auto text = read(reader, kMcardsFile, problems)) sources.mcards = parseCardList(*text, kMcardsFile, problems);
    if (auto text = read(reader, kDescFile, problems)) sources.texts = parseDuelTexts(*text, kDescFile, problems);
    if (auto text = read(reader, kPropsFile, problems)) sources.props = parseProps(*text, kPropsFile, problems);
    if (auto text = read(reader, kFlashcardsFile, problems))
      sources.flashcards = parseCardIdList(*text, kFlashcardsFile, problems);
    if (auto text = read(reader, kAnimationsFile, problems))
      sources.animations = parseCardAnimations(*text, kAnimationsFile, problems);
  } catch (const std::exception& error) {
    // Only a reader that throws, or running out of memory, lands here.
    problems.push_back(fmt::format("card data not loaded: {}", error.what()));
    // Tables filled before the exception are dropped too: if the reader throws on the third file,
    // the cards already parsed go as well, and callers never see a half-loaded set.
    sources = CardSources{};
  }
  return sources;
}

}  // namespace cardduel
