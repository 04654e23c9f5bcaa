// Skeletal animation data: bones, slots, key-framed animations and events, read from our own format.
//
// A skeleton is two files side by side: "name.json" and "name.atlas".
//
// name.json:
//   {"bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 0, "y": 0,
//               "rotation": 0, "scaleX": 1, "scaleY": 1}, ...],          parents come first
//    "slots": [{"name": "s", "bone": "b", "attachment": "glow", "color": "#ffffffff",
//               "blend": "additive"}, ...],                              drawn in this order
//    "animations": {"animation": {
//        "bones": {"b": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, ...],
//                        "rotate":    [{"time": 0, "angle": 0}, ...],
//                        "scale":     [{"time": 0, "x": 1, "y": 1}, ...]}},
//        "slots": {"s": {"color":      [{"time": 0, "color": "#ffffff00"}, ...],
//                        "attachment": [{"time": 0, "name": "glow"}, {"time": 1, "name": null}]}},
//        "events": [{"time": 0.2, "name": "hit", "audio": "hit.ogg"}]}}}
// Units are canvas units with y up; angles are degrees counter-clockwise. Translations add to the
// setup pose, rotations add to it and scales multiply it. A key's curve ("linear", the default, or
// "stepped") shapes the way to the next key; attachment keys always step. An animation lasts until
// its last key or event.
//
// name.atlas: JSON pages of regions, {"pages": [{"image": "fx.png", "frames": {"glow": [x, y, w, h]}}]}
// (the engine's atlas description, several pages allowed; a single {"image", "frames"} page is
// read too). An image is looked up beside the atlas first, then through the search paths. An
// attachment is the region of its name, drawn at its pixel size centred on its bone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng::anim {

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into the skeleton's bones; parents precede children
  BonePose setup;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // empty: nothing shown in the setup pose
  Color4B color;
  Blend blend = Blend::Normal;
};

enum class Curve { Linear, Stepped };

// One key of a timeline; `values` holds as many numbers as the timeline animates.
template <int N>
struct Key {
  float time = 0;
  float values[N] = {};
  Curve curve = Curve::Linear;
};

template <int N>
using Timeline = std::vector<Key<N>>;

// The values of a timeline at `time`: held before the first key and after the last.
template <int N>
void sample(const Timeline<N>& keys, float time, float out[N]);

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty hides the slot
};

struct BoneTimelines {
  int bone = 0;
  Timeline<2> translate;
  Timeline<1> rotate;
  Timeline<2> scale;
};

struct SlotTimelines {
  int slot = 0;
  Timeline<4> color;  // r, g, b, a in 0..255
  std::vector<AttachmentKey> attachment;
};

struct EventKey {
  float time = 0;
  std::string name;
  std::string audio;  // the sound the event asks for, may be empty
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimelines> bones;
  std::vector<SlotTimelines> slots;
  std::vector<EventKey> events;  // sorted by time
};

struct SkeletonData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::map<std::string, AnimationData, std::less<>> animations;
  std::map<std::string, SpriteFramePtr, std::less<>> regions;

  const AnimationData* findAnimation(std::string_view animation) const;
  const SpriteFrame* findRegion(std::string_view region) const;
};
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Parses a skeleton from its two texts; `loadImage` turns a page's image name into a texture. A
// fault throws std::runtime_error naming what is wrong.
SkeletonDataPtr parseSkeleton(std::string_view name, std::string_view skeletonJson, std::string_view atlasJson,
                              const std::function<TexturePtr(const std::string&)>& loadImage);

// The skeleton of "path.json" and "path.atlas" found through the search paths, shared while in use.
// Null, logged and counted when a file is missing or broken.
SkeletonDataPtr loadSkeleton(std::string_view jsonFile, std::string_view atlasFile);

}  // namespace eng::anim
