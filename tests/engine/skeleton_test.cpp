/*
 * Parses small skeletons written as text, plays them and checks timelines, poses, events,
 * completion notices, faulty data and the drawn pixels. The fixture puts one skeleton node in a
 * running scene and logs its notices as strings. Time moves in two ways: seconds() runs the
 * director frame by frame, while advance() hands the node a single step. The director and the
 * diagnostics counters are shared by the whole process, so the fixture resets the first and cases
 * compare the missing count with an earlier reading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonNode.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

using namespace eng;
using namespace eng::anim;

namespace {

constexpr float kFrame = 1.f / 60;

// Each frame is x, y, width and height on the page, so ring lies directly right of glow.
const char* kAtlas = R"({"pages": [{"image": "fx.png", "frames": {"glow": [0, 0, 32, 32], "ring": [32, 0, 32, 32]}}]})";

// A bone that slides 100 units right over one second, a slot that fades in and switches picture
// at 0.5 s, a stepped rotation and two sound events.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "scaleX": 2}],
  "slots": [{"name": "fx", "bone": "arm", "attachment": "glow", "color": "#ffffff00", "blend": "additive"}],
  "animations": {
    "animation": {
      "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}],
                        "rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 0.5, "angle": 90}],
                        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 1}]}},
      "slots": {"fx": {"color": [{"time": 0, "color": "#ffffff00"}, {"time": 1, "color": "#ffffffff"}],
                       "attachment": [{"time": 0.5, "name": "ring"}]}},
      "events": [{"time": 0, "name": "start", "audio": "start.ogg"}, {"time": 0.5, "name": "hit", "audio": "hit.ogg"}]
    },
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 10}]}}}
  }
})";

// The picture loader ignores the name it is given and returns a 64 x 64 texture with no SDL
// texture behind it, so neither an image file nor a renderer is needed. Faulty skeleton text makes
// this throw.
SkeletonDataPtr fixture(const char* skeleton = kSkeleton) {
  return parseSkeleton("fixture", skeleton, kAtlas, [](const std::string&) { return std::make_shared<Texture>(nullptr, 64, 64); });
}

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::get().reset();
    scene = std::make_shared<Scene>("test");
    Director::get().runScene(scene);
    node = std::make_shared<SkeletonNode>(fixture());
    scene->addChild(node);
    node->setEventListener([this](const SkeletonEvent& e) { events.push_back(e.name + ":" + e.audio); });
    node->setCompleteListener([this](const std::string& a, int passes) { completions.push_back(a + "#" + std::to_string(passes)); });
  }
  void TearDown() override { Director::get().reset(); }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame. A quarter second is 15 frames, and a quotient
    // that came out just under 15 would otherwise be cut to 14.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Director::get().update(kFrame);
  }
  ScenePtr scene;
  std::shared_ptr<SkeletonNode> node;
  std::vector<std::string> events, completions;
};

TEST(SkeletonTimeline, LinearInterpolatesSteppedHoldsAndEndsHold) {
  // A key's curve governs the stretch that follows it: 0.25 s gives 2.5 on the linear part, while
  // 1.9 s still gives 10 because the key at 1 s is stepped. Times outside the keys take the
  // nearest end's value.
  Timeline<1> keys{{0, {0}, Curve::Linear}, {1, {10}, Curve::Stepped}, {2, {20}, Curve::Linear}};
  struct Case {
    float time, value;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.9f, 10}, {2, 20}, {5, 20}};
  for (const Case& c : cases) {
    // No case expects -99, so a sample that wrote nothing would show up.
    float v[1] = {-99};
    sample(keys, c.time, v);
    EXPECT_FLOAT_EQ(v[0], c.value) << "at " << c.time;
  }
}

TEST_F(SkeletonTest, PlaysOnceWithEventsAtTheirTimesAndCompletesOnce) {
  ASSERT_TRUE(node->setAnimation("animation", false));
  EXPECT_FLOAT_EQ(node->duration("animation"), 1.f);
  seconds(0.25f);
  EXPECT_EQ(events, std::vector<std::string>{"start:start.ogg"});
  seconds(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"start:start.ogg", "hit:hit.ogg"}));
  EXPECT_TRUE(completions.empty());
  // This runs to 1.75 s, well past the end, to show that the finish is reported once, the time
  // rests at 1 s and no event fires again.
  seconds(1);
  EXPECT_EQ(completions, std::vector<std::string>{"animation#1"});
  EXPECT_TRUE(node->isComplete());
  EXPECT_FLOAT_EQ(node->time(), 1.f);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(SkeletonTest, PoseFollowsTheKeysOverTheSetupPose) {
  node->setAnimation("animation", false);
  node->advance(0.5f);
  const glm::mat3 arm = *node->boneTransform("arm");
  const glm::vec3 origin = arm * glm::vec3(0, 0, 1), tip = arm * glm::vec3(1, 0, 1);
  EXPECT_NEAR(origin.x, 10 + 50, 1e-3);  // setup x plus half the slide
  EXPECT_NEAR(tip.x - origin.x, 0, 1e-3);  // the stepped quarter turn has come
  // A positive turn of 90 degrees points the bone's x axis straight up, so its whole length
  // appears in y. The keyed scale halfway from 1 to 3 is 2, which multiplies the setup scale
  // instead of replacing it.
  EXPECT_NEAR(tip.y - origin.y, 2 * 2, 1e-3);  // setup scale 2 times the keyed 2
  const auto [region, colour] = *node->slotState("fx");
  EXPECT_EQ(region, "ring");
  // Alpha is halfway from 0 to 255, about 127.5, so either rounding passes.
  EXPECT_NEAR(colour.a, 128, 1);
  node->advance(0.01f);
  EXPECT_FALSE(node->boneTransform("nobody"));
}

TEST_F(SkeletonTest, LoopFiresEveryPassAndReportsEachEnd) {
  node->setAnimation("animation", true);
  seconds(2.6f);
  // In 2.6 s the start falls at 0, 1 and 2 s and the hit at 0.5, 1.5 and 2.5 s. Two passes have
  // ended, each reported with its running number.
  EXPECT_EQ(events, (std::vector<std::string>{"start:start.ogg", "hit:hit.ogg", "start:start.ogg", "hit:hit.ogg",
                                              "start:start.ogg", "hit:hit.ogg"}));
  EXPECT_EQ(completions, (std::vector<std::string>{"animation#1", "animation#2"}));
  EXPECT_FALSE(node->isComplete());
  EXPECT_NEAR(node->time(), 0.6f, 2 * kFrame);
}

TEST_F(SkeletonTest, LongFrameStillFiresEveryEventInOrder) {
  node->setAnimation("animation", true);
  node->advance(2.2f);
  // A single step spans starts at 0, 1 and 2 s and hits at 0.5 and 1.5 s; none may be skipped
  // because the step covers several passes.
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(completions.size(), 2u);
}

TEST_F(SkeletonTest, ListenerMaySwitchAnimationOrRemoveTheNode) {
  node->setCompleteListener([this](const std::string& a, int) {
    completions.push_back(a);
    if (a == "animation") node->setAnimation("idle", true);
  });
  node->setEventListener([this](const SkeletonEvent& e) {
    events.push_back(e.name);
    node->setEventListener(nullptr);  // the running call keeps its own copy
  });
  node->setAnimation("animation", false);
  // The first animation ends at 1 s and its listener starts idle from within the notice. The 0.6 s
  // left hold two idle passes of 0.25 s. The hit at 0.5 s goes unrecorded, because the event
  // listener removed itself on the first event.
  seconds(1.6f);
  EXPECT_EQ(node->animation(), "idle");
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(completions.front(), "animation");
  EXPECT_GE(completions.size(), 2u);  // idle loops in quarter seconds
  node->setCompleteListener([this](const std::string&, int) { node->removeFromParent(); });
  // Half a second is sure to contain the end of an idle pass, so the node is removed from inside
  // its own update. The fixture's pointer keeps it alive for the checks.
  seconds(0.5f);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(diagnostics().errors, 0);
}

TEST_F(SkeletonTest, UnknownAnimationIsCountedAndCompletesNextFrame) {
  const long missing = diagnostics().missing;
  EXPECT_FALSE(node->setAnimation("nope", false));
  EXPECT_EQ(diagnostics().missing, missing + 1);
  EXPECT_TRUE(completions.empty());
  // The notice comes with the next update and not inside setAnimation(), and it reports zero
  // passes. Code that waits for an animation to end therefore goes on even when the name is
  // unknown.
  seconds(kFrame);
  EXPECT_EQ(completions, std::vector<std::string>{"nope#0"});
}

TEST(SkeletonFiles, BrokenOrMissingFilesAreCountedAndGiveAnEmptyNode) {
  const auto dir = std::filesystem::temp_directory_path() / "skeleton_test";
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before they are read. This one breaks off inside an array, while its atlas is sound.
  std::ofstream(dir / "broken.json") << "{\"bones\": [";
  std::ofstream(dir / "broken.atlas") << kAtlas;
  std::ofstream(dir / "orphan.json") << R"({"bones": [{"name": "b", "parent": "nobody"}]})";
  std::ofstream(dir / "orphan.atlas") << R"({"pages": []})";
  FileUtils::get().addSearchPath(dir.string() + "/", true);
  for (const char* file : {"broken.json", "orphan.json", "absent.json"}) {
    const long missing = diagnostics().missing;
    auto n = SkeletonNode::create(file);
    EXPECT_FALSE(n->valid()) << file;
    EXPECT_EQ(diagnostics().missing, missing + 1) << file;
    int completed = 0;
    n->setCompleteListener([&](const std::string&, int) { ++completed; });
    n->setAnimation("animation", false);
    // Even a node without a usable skeleton must report completion after one step, so its listener
    // is not left waiting.
    n->advance(kFrame);
    EXPECT_EQ(completed, 1) << file;
  }
}

TEST(SkeletonFiles, FaultsInTheDataAreNamed) {
  struct Case {
    const char* skeleton;
    const char* says;
  } cases[] = {
      {R"({"bones": []})", "no bones"},
      {R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "gone"}]})", "no region 'gone'"},
      {R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
       "out of order"},
      {R"({"bones": [{"name": "r", "x": "left"}]})", "'x' is not a number"},
  };
  // A case passes only if parsing throws and the message contains the expected words; text that
  // parses without a fault is reported as a failure.
  for (const Case& c : cases) {
    try {
      fixture(c.skeleton);
      ADD_FAILURE() << "accepted " << c.skeleton;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST_F(SkeletonTest, LayoutKindStartsTheNamedAnimation) {
  // The named file does not exist, yet the node must still be found in the tree and remember the
  // requested animation and looping.
  auto root = layout::parse(R"(<Node><Skeleton name="fx" file="none/there.json" animation="animation" loop="true"/></Node>)", "t");
  auto* fx = root->find<SkeletonNode>("fx");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->animation(), "animation");
  EXPECT_TRUE(fx->isLooping());
}

}  // namespace

namespace {

// Draws a skeleton with SDL's software renderer and reads the pixels back.
TEST(SkeletonDrawing, SlotsLandOnTheirBonesInOneBatch) {
  constexpr int kSide = 200;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sdl, nullptr);
  // A page whose upper left quarter is red and upper right quarter green.
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
  SDL_Rect red{0, 0, 32, 32}, green{32, 0, 32, 32};
  SDL_FillRect(page, &red, SDL_MapRGBA(page->format, 255, 0, 0, 255));
  SDL_FillRect(page, &green, SDL_MapRGBA(page->format, 0, 255, 0, 255));
  auto texture = std::make_shared<Texture>(SDL_CreateTextureFromSurface(sdl, page), 64, 64);
  // SDL has copied the pixels into the texture by now, so the surface is no longer needed.
  SDL_FreeSurface(page);
  const char* atlas = R"({"image": "page.png", "frames": {"red": [0, 0, 32, 32], "green": [32, 0, 32, 32]}})";
  const char* skeleton = R"({
    "bones": [{"name": "root"}, {"name": "low", "x": 50, "y": 50}, {"name": "high", "parent": "low", "x": 100, "y": 100}],
    "slots": [{"name": "a", "bone": "low", "attachment": "red"}, {"name": "b", "bone": "high", "attachment": "green"},
              {"name": "c", "bone": "root", "attachment": "red", "color": "#ffffff00"}]})";
  auto node = std::make_shared<SkeletonNode>(
      parseSkeleton("drawn", skeleton, atlas, [&](const std::string&) { return texture; }));
  Renderer renderer(sdl);
  renderer.setViewport(1, kSide, kSide);
  renderer.beginFrame({0, 0, 0, 255});
  node->visit(renderer, DrawState{});
  renderer.flush();
  // Both visible slots take their pictures from the same page, so they fit in one draw call. The
  // count is read after the flush, when what the node queued has been sent.
  EXPECT_EQ(renderer.drawCalls(), 1);
  auto pixel = [&](int x, int yUp) {
    // Positions here count upwards from the bottom while surface rows run down from the top, so y
    // 50 reads row 200 - 1 - 50 = 149. The pitch is the length of a row in bytes.
    const auto* row = static_cast<const uint8_t*>(target->pixels) + (kSide - 1 - yUp) * target->pitch;
    return Color4B{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 255};
  };
  EXPECT_EQ(pixel(50, 50), (Color4B{255, 0, 0, 255}));
  // The bone high is placed relative to low, so it stands at 50 + 100 = 150 on both axes.
  EXPECT_EQ(pixel(150, 150), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(pixel(10, 10), (Color4B{0, 0, 0, 255}));  // the hidden slot at the root drew nothing
  // The node and then the local pointer let go of the texture while its renderer still exists,
  // since destroying an SDL renderer also frees its textures. The surface goes last because the
  // renderer draws into it.
  node.reset();
  texture.reset();
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

}  // namespace
