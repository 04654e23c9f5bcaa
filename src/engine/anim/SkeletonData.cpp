/*
 * Turns a skeleton text and an atlas text into one SkeletonData, and samples its timelines during
 * playback. loadSkeleton reads both files and passes their texts to parseSkeleton, which reads
 * atlas regions first, then bones, slots and animations, because each stage looks up names from
 * the earlier ones. Names of bones become indices on the way, so playback needs no search for
 * them. Helpers report a fault by throwing, and loadSkeleton turns that into a logged null result.
 * Finished skeletons are shared through a cache of weak pointers.
 */
#include "engine/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng::anim {

using nlohmann::json;

// Relies on keys being in time order, which timeline() enforces. An empty timeline leaves `out`
// untouched, so the caller must fill it with neutral values first.
template <int N>
void sample(const Timeline<N>& keys, float time, float out[N]) {
  if (keys.empty()) return;
  // Finds the first key strictly later than `time`. With two keys at the same time the later one
  // in the list wins, which allows a sudden jump.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<N>& k) { return t < k.time; });
  if (next == keys.begin() || next == keys.end()) {
    const Key<N>& held = next == keys.begin() ? keys.front() : keys.back();
    std::copy(held.values, held.values + N, out);
    return;
  }
  const Key<N>& a = *(next - 1);
  const Key<N>& b = *next;
  const float span = b.time - a.time;
  // The curve belongs to the earlier key. With keys at 1 and 3 and time 1.5, f is 0.25, so values
  // 10 and 20 give 12.5; a stepped key keeps f at 0 and gives 10.
  const float f = a.curve == Curve::Stepped || span <= 0 ? 0.f : (time - a.time) / span;
  for (int i = 0; i < N; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
}

// The template body lives in this source file, so other files can link only to the sizes
// instantiated here. A timeline with another number of values needs its own line.
template void sample<1>(const Timeline<1>&, float, float[1]);
template void sample<2>(const Timeline<2>&, float, float[2]);
template void sample<4>(const Timeline<4>&, float, float[4]);

const AnimationData* SkeletonData::findAnimation(std::string_view animation) const {
  auto it = animations.find(animation);
  return it == animations.end() ? nullptr : &it->second;
}

// The pointer is borrowed from the regions map and stays valid only while the skeleton data lives
// and the entry is not replaced.
const SpriteFrame* SkeletonData::findRegion(std::string_view region) const {
  auto it = regions.find(region);
  return it == regions.end() ? nullptr : it->second.get();
}

namespace {

// The noreturn mark lets indexOf end in a call to fail without a return value.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// Only an absent key gives the fallback. A key that is present with another type, null included,
// throws.
float number(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) fail(std::string("'") + key + "' is not a number");
  return it->get<float>();
}

// Unlike number(), null counts as absent here. An attachment key relies on this: "name": null
// becomes an empty name, which hides the slot.
std::string text(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_string()) fail(std::string("'") + key + "' is not a text");
  return it->get<std::string>();
}

// An absent, null or empty text leaves the default Color4B; anything else must parse.
Color4B color(const json& j, const char* key) {
  const std::string c = text(j, key);
  Color4B out;
  if (!c.empty() && !parseColor(c.c_str(), out)) fail("bad colour '" + c + "'");
  return out;
}

// Returns a reference into `j`, or to a static empty list that outlives the call, so callers can
// loop over an optional list without a check.
const json& array(const json& j, const char* key) {
  static const json empty = json::array();
  auto it = j.find(key);
  if (it == j.end()) return empty;
  if (!it->is_array()) fail(std::string("'") + key + "' is not a list");
  return *it;
}

const json& object(const json& j, const char* key) {
  static const json empty = json::object();
  auto it = j.find(key);
  if (it == j.end()) return empty;
  if (!it->is_object()) fail(std::string("'") + key + "' is not a record");
  return *it;
}

// A linear search that returns the first match, so with duplicate names later entries cannot be
// reached by name. A name that is not found throws.
template <class T>
int indexOf(const std::vector<T>& items, const std::string& name, const char* kind) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  fail(std::string("no ") + kind + " '" + name + "'");
}

// Builds one timeline and raises the caller's `duration` to its latest key. `read` fills the N
// values of a key, which lets each caller choose its field names and defaults.
template <int N, class Read>
Timeline<N> timeline(const json& keys, float& duration, Read read) {
  Timeline<N> out;
  for (const json& k : keys) {
    Key<N> key;
    key.time = number(k, "time", 0);
    key.curve = text(k, "curve") == "stepped" ? Curve::Stepped : Curve::Linear;
    read(k, key.values);
    // Equal times pass, but a step back throws, because the binary search in sample() needs sorted
    // keys.
    if (!out.empty() && key.time < out.back().time) fail("key frames out of order");
    duration = std::max(duration, key.time);
    out.push_back(key);
  }
  return out;
}

void readBones(const json& doc, SkeletonData& data) {
  for (const json& b : array(doc, "bones")) {
    BoneData bone;
    bone.name = text(b, "name");
    const std::string parent = text(b, "parent");
    // Searches only the bones read so far, so a parent listed after its child, or a bone naming
    // itself, throws. This gives every parent a lower index than its child, and the pose code
    // depends on that order.
    if (!parent.empty()) bone.parent = indexOf(data.bones, parent, "parent bone");
    bone.setup = {number(b, "x", 0), number(b, "y", 0), number(b, "rotation", 0), number(b, "scaleX", 1),
                  number(b, "scaleY", 1)};
    data.bones.push_back(std::move(bone));
  }
  if (data.bones.empty()) fail("no bones");
}

void readSlots(const json& doc, SkeletonData& data) {
  for (const json& s : array(doc, "slots")) {
    SlotData slot;
    slot.name = text(s, "name");
    slot.bone = indexOf(data.bones, text(s, "bone"), "bone");
    slot.attachment = text(s, "attachment");
    slot.color = color(s, "color");
    slot.blend = text(s, "blend") == "additive" ? Blend::Additive : Blend::Normal;
    data.slots.push_back(std::move(slot));
  }
}

// Bones, slots and regions must already be in `data`, since names are resolved against them. The
// duration grows with each key and event: a last bone key at 0.8 and an event at 1.2 give 1.2.
AnimationData readAnimation(const std::string& name, const json& a, const SkeletonData& data) {
  AnimationData anim;
  anim.name = name;
  for (auto& [boneName, lines] : object(a, "bones").items()) {
    BoneTimelines t;
    t.bone = indexOf(data.bones, boneName, "bone");
    t.translate = timeline<2>(array(lines, "translate"), anim.duration, [](const json& k, float* v) {
      v[0] = number(k, "x", 0), v[1] = number(k, "y", 0);
    });
    t.rotate = timeline<1>(array(lines, "rotate"), anim.duration, [](const json& k, float* v) { v[0] = number(k, "angle", 0); });
    // A missing scale defaults to 1 and not 0, because scales multiply the setup pose.
    t.scale = timeline<2>(array(lines, "scale"), anim.duration, [](const json& k, float* v) {
      v[0] = number(k, "x", 1), v[1] = number(k, "y", 1);
    });
    anim.bones.push_back(std::move(t));
  }
  for (auto& [slotName, lines] : object(a, "slots").items()) {
    SlotTimelines t;
    t.slot = indexOf(data.slots, slotName, "slot");
    t.color = timeline<4>(array(lines, "color"), anim.duration, [](const json& k, float* v) {
      const Color4B c = color(k, "color");
      v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
    });
    for (const json& k : array(lines, "attachment")) {
      AttachmentKey key{number(k, "time", 0), text(k, "name")};
      // An empty name is allowed and means hide; other names must match a region now, so a wrong
      // one fails at load and not during playback.
      if (!key.name.empty() && !data.findRegion(key.name)) fail("no region '" + key.name + "'");
      anim.duration = std::max(anim.duration, key.time);
      t.attachment.push_back(std::move(key));
    }
    anim.slots.push_back(std::move(t));
  }
  for (const json& e : array(a, "events")) {
    EventKey key{number(e, "time", 0), text(e, "name"), text(e, "audio")};
    anim.duration = std::max(anim.duration, key.time);
    anim.events.push_back(std::move(key));
  }
  // Playback stops at the first event past its time window, so events must be sorted. The stable
  // sort keeps events of equal time in file order.
  std::stable_sort(anim.events.begin(), anim.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
  return anim;
}

// Loads the page's image once and gives each of its regions a shared pointer to it, so the texture
// lives as long as any region does.
void readPage(const json& page, SkeletonData& data, const std::function<TexturePtr(const std::string&)>& loadImage) {
  const std::string image = text(page, "image");
  if (image.empty()) fail("an atlas page names no image");
  TexturePtr texture = loadImage(image);
  if (!texture) fail("no atlas image '" + image + "'");
  for (auto& [regionName, r] : object(page, "frames").items()) {
    if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](const json& v) { return v.is_number(); }))
      fail("region '" + regionName + "' is not [x, y, w, h]");
    const Rect region{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    // Regions of all pages share one map, so a name that appears again replaces the earlier
    // region.
    data.regions[regionName] = std::make_shared<SpriteFrame>(SpriteFrame{texture, region});
  }
}

}  // namespace

SkeletonDataPtr parseSkeleton(std::string_view name, std::string_view skeletonJson, std::string_view atlasJson,
                              const std::function<TexturePtr(const std::string&)>& loadImage) {
  // With exceptions switched off, broken JSON yields a discarded value, which the is_object tests
  // below turn into a clear error.
  const json atlas = json::parse(atlasJson, nullptr, false);
  const json doc = json::parse(skeletonJson, nullptr, false);
  if (!atlas.is_object()) fail("the atlas is not a JSON record");
  if (!doc.is_object()) fail("the skeleton is not a JSON record");
  auto data = std::make_shared<SkeletonData>();
  data->name = std::string(name);
  if (atlas.contains("pages")) {
    for (const json& page : array(atlas, "pages")) readPage(page, *data, loadImage);
  } else {
    readPage(atlas, *data, loadImage);
  }
  readBones(doc, *data);
  readSlots(doc, *data);
  // Checked after both regions and slots are read. Slots with no attachment are skipped, as they
  // show nothing in the setup pose.
  for (const SlotData& s : data->slots)
    if (!s.attachment.empty() && !data->findRegion(s.attachment)) fail("no region '" + s.attachment + "'");
  for (auto& [animName, a] : object(doc, "animations").items()) {
    if (!a.is_object()) fail("animation '" + animName + "' is not a record");
    data->animations.emplace(animName, readAnimation(animName, a, *data));
  }
  return data;
}

SkeletonDataPtr loadSkeleton(std::string_view jsonFile, std::string_view atlasFile) {
  // Shared while some node uses it, so the textures can be purged once nobody does.
  static std::unordered_map<std::string, std::weak_ptr<const SkeletonData>> cache;
  const std::string key = std::string(jsonFile) + "|" + std::string(atlasFile);
  // Looking up a new key creates an empty weak pointer, whose lock() gives null, so a first load
  // and an expired one take the same path.
  if (auto live = cache[key].lock()) return live;
  auto& files = FileUtils::get();
  const auto skeleton = files.readResource(jsonFile);
  const auto atlas = skeleton ? files.readResource(atlasFile) : std::nullopt;
  if (!skeleton || !atlas) return nullptr;  // the reader has logged and counted the missing file
  // Keeps the trailing slash: "fx/a.atlas" gives "fx/". With no slash, find_last_of returns npos,
  // adding 1 wraps to 0, and the folder is empty.
  const std::string dir(atlasFile.substr(0, atlasFile.find_last_of('/') + 1));
  auto loadImage = [&](const std::string& image) {
    const std::string beside = dir + image;
    return TextureCache::get().load(files.isFileExist(beside) ? beside : image);
  };
  try {
    SkeletonDataPtr data = parseSkeleton(jsonFile, *skeleton, *atlas, loadImage);
    // Reached only on success, so a missing or broken skeleton is tried again on the next call.
    cache[key] = data;
    return data;
  } catch (const std::exception& e) {
    log("broken skeleton {}: {}", jsonFile, e.what());
    reportMissing("skeleton (broken)", jsonFile);
    return nullptr;
  }
}

}  // namespace eng::anim
