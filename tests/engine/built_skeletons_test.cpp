/*
 * Parses skeleton files from a resource folder named by an environment variable and checks that
 * the animations and sounds asked of them exist. Both tests load through one helper, which pairs a
 * JSON file with the atlas beside it and gives null when either cannot be read. One test walks a
 * fixed table of names, the other every JSON file below "ani"; with no folder named, both skip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/SkeletonData.h"
#include "engine/io/FileUtils.h"

using namespace eng;
using namespace eng::anim;

namespace {

namespace fs = std::filesystem;

// The effects the game plays by name, with the animations it asks of each.
struct Wanted {
  // The path below "ani" without its extension: "DHDC/DH_rg" is read from ani/DHDC/DH_rg.json.
  const char* file;
  std::vector<const char*> animations;
};
const Wanted kWanted[] = {
    {"DHDC/DH_rg", {"animation"}},          {"DHDC/DH_mb", {"animation"}},
    {"DHDC/SE_001_ppz", {"animation"}},     {"DHDC/DH_fp", {"animation"}},
    {"DHDC/DH_fy1", {"animation"}},         {"DHDC/dh_fz", {"animation"}},
    {"DHDC/SE_xl", {"animation"}},          {"DHDC/GJ_wj1", {"animation"}},
    {"DHDC/GJ_fy1", {"animation"}},         {"DHDC/GJ_pt1", {"animation"}},
    {"DHDC/SE_dc1", {"animation"}},         {"DHDC/DH_fyb", {"DH_fyb", "DH_fybb", "DH_fybz"}},
    {"DHDC/DiceAnim", {"DiceAnim_1", "DiceAnim_2", "DiceAnim_3", "DiceAnim_4", "DiceAnim_5", "DiceAnim_6"}},
    {"DHDC/jiesuan_win", {"animation", "xunhuan"}},
    {"DHDC/jiesuan_lose", {"animation", "xunhuan"}},
    {"DHDC/jiesuan_pin", {"animation", "xunhuan"}},
    {"CKDC/kapai_003", {"kapai_003"}},      {"CKDC/001_kabao", {"kabao_001", "kabao_002"}},
    {"CKDC/002_kaxiang", {"kaxiang_001", "kaxiang_002"}},
    {"CardAnimation/16_s", {"animation"}},  {"CardAnimation/24_a", {"animation"}},
};

fs::path resources() {
  const char* res = std::getenv("CARDDUEL_RES");
  return res ? fs::path(res) : fs::path();
}

SkeletonDataPtr parseBuilt(const fs::path& json) {
  // A copy, so `json` keeps its own extension: 16_s.json is paired with 16_s.atlas.
  fs::path atlas = json;
  atlas.replace_extension(".atlas");
  const auto skeleton = FileUtils::readFile(json), pages = FileUtils::readFile(atlas);
  if (!skeleton || !pages) return nullptr;
  // Pages are checked to exist; their pixels do not matter here.
  const fs::path root = resources();
  // An image may lie under the root or under "ani"; a null texture is returned only when it is in
  // neither place.
  return parseSkeleton(json.string(), *skeleton, *pages, [&](const std::string& image) -> TexturePtr {
    if (!fs::exists(root / image) && !fs::exists(root / "ani" / image)) return nullptr;
    return std::make_shared<Texture>(nullptr, 1024, 1024);
  });
}

TEST(BuiltSkeletons, EveryEffectTheGameNamesHasItsAnimations) {
  if (resources().empty()) GTEST_SKIP() << "no built resources";
  for (const Wanted& w : kWanted) {
    SCOPED_TRACE(w.file);
    SkeletonDataPtr data;
    // Declared outside the macro, `data` outlives the guarded statement; an exception is then
    // reported as a failure under this file's trace.
    ASSERT_NO_THROW(data = parseBuilt(resources() / "ani" / (std::string(w.file) + ".json")));
    ASSERT_TRUE(data);
    for (const char* a : w.animations) {
      const AnimationData* anim = data->findAnimation(a);
      ASSERT_NE(anim, nullptr) << a;
      EXPECT_GT(anim->duration, 0) << a;
    }
  }
}

TEST(BuiltSkeletons, AllBuiltSkeletonsReadAndTheirSoundsExist) {
  // Skipping has to come before the loop, because the directory iterator throws when its folder
  // does not exist.
  if (resources().empty()) GTEST_SKIP() << "no built resources";
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(resources() / "ani")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    SkeletonDataPtr data;
    ASSERT_NO_THROW(data = parseBuilt(entry.path()));
    ASSERT_TRUE(data);
    ++count;
    // Card and pack effects name sounds of the folder of their own name.
    const fs::path folder = entry.path().parent_path().filename();
    for (const auto& [name, anim] : data->animations)
      for (const EventKey& e : anim.events)
        EXPECT_TRUE(fs::exists(resources() / "sound" / folder / e.audio)) << name << ": " << e.audio;
    // Files of other folders are done here; the length and event checks below hold for card
    // effects only.
    if (folder != "CardAnimation") continue;
    const AnimationData* anim = data->findAnimation("animation");
    ASSERT_NE(anim, nullptr);
    // The card effect's layer goes after 3.1 s: the effect ends before.
    EXPECT_LE(anim->duration, 3.1f);
    EXPECT_FALSE(anim->events.empty());
  }
  // Without this, a nearly empty "ani" folder would pass, since the loop would have little or
  // nothing to check.
  EXPECT_GT(count, 100);
}

}  // namespace
