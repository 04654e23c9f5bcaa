/*
 * Runs the client from lines of JSON, where each non-blank line is one request and gets one line
 * back. handle parses the text and turns failures into an error answer, and request carries out
 * the action named by "do". Tap, type and paste find their node by path in the running scene.
 * Input actions advance the application by one frame before they answer, so a tree request that
 * follows sees their effect. Windows are opened by name from a table that the constructor fills.
 */
#include "app/client/Driver.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/client/CardViewOpeners.h"
#include "app/client/DeckOpeners.h"
#include "app/client/MallOpeners.h"
#include "app/client/LegionOpeners.h"
#include "app/client/PopupOpeners.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextEntry.h"

namespace cardduel {

using nlohmann::json;

namespace {

constexpr float kFrame = 1.f / 60;
constexpr double kMaxStep = 3600;

// The table is built on first use, so registerOpener may be called before a Driver exists, even
// during static initialisation.
std::unordered_map<std::string, Driver::Opener>& openers() {
  static std::unordered_map<std::string, Driver::Opener> o;
  return o;
}

// Walks the node and its children recursively. Name, visibility, box and children are always
// present, while the facts appear only where the node supplies them, so a reader must allow for
// missing keys.
json describe(const eng::Node& n) {
  json out;
  out["name"] = n.getName();
  out["visible"] = n.isVisible();
  const eng::Rect b = n.getWorldBox();
  out["box"] = {b.x, b.y, b.w, b.h};
  if (!n.getLayoutName().empty()) out["layout"] = n.getLayoutName();
  eng::NodeFacts f;
  n.facts(f);
  if (f.text) out["text"] = *f.text;
  if (f.image) out["image"] = *f.image;
  if (f.enabled) out["enabled"] = *f.enabled;
  if (f.checked) out["checked"] = *f.checked;
  if (f.card) out["card"] = *f.card;
  if (f.color) out["color"] = {f.color->r, f.color->g, f.color->b, f.color->a};
  json kids = json::array();
  for (auto& c : n.getChildren()) kids.push_back(describe(*c));
  out["children"] = std::move(kids);
  return out;
}

json fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// An unknown word also returns Cancelled, so the caller has to look at ok and not at the phase.
eng::TouchPhase phaseOf(const std::string& p, bool& ok) {
  ok = true;
  if (p == "began") return eng::TouchPhase::Began;
  if (p == "moved") return eng::TouchPhase::Moved;
  if (p == "ended") return eng::TouchPhase::Ended;
  if (p == "cancelled") return eng::TouchPhase::Cancelled;
  ok = false;
  return eng::TouchPhase::Cancelled;
}

}  // namespace

// Registering a name again replaces the earlier opener.
void Driver::registerOpener(const std::string& className, Opener open) { openers()[className] = std::move(open); }

std::vector<std::string> Driver::openerNames() {
  std::vector<std::string> names;
  for (const auto& entry : openers()) names.push_back(entry.first);
  // The table is unordered; sorting gives the same list each time.
  std::sort(names.begin(), names.end());
  return names;
}

Driver::Driver() {
  eng::Clock::freezeWall(eng::Clock::wallSeconds());
  registerDeckOpeners();
  registerMallOpeners();
  registerCardViewOpeners();
  registerLegionOpeners();
  registerPopupOpeners();
}

eng::Node* Driver::resolve(const std::string& path) {
  eng::Scene* scene = eng::Director::get().runningScene();
  if (!scene || path.empty()) return nullptr;
  return scene->findPath(path, true);
}

json Driver::tree() const {
  eng::Scene* scene = eng::Director::get().runningScene();
  // Having no scene is an ordinary state, answered with ok and nulls.
  if (!scene) return {{"ok", true}, {"scene", nullptr}, {"root", nullptr}};
  return {{"ok", true}, {"scene", scene->sceneName()}, {"root", describe(*scene)}};
}

json Driver::request(const json& req) {
  if (!req.is_object() || !req.contains("do") || !req["do"].is_string()) return fail("a request is {\"do\": ...}");
  const std::string what = req["do"];
  eng::Application& app = eng::Application::get();
  if (what == "step") {
    const double seconds = req.value("seconds", static_cast<double>(kFrame));
    // The range is tested in negated form because comparisons with NaN are false, so NaN is
    // refused too.
    if (!(seconds >= 0 && seconds <= kMaxStep)) return fail("seconds must be between 0 and 3600");
    app.advance(static_cast<float>(seconds));
    return {{"ok", true}};
  }
  if (what == "tap") {
    eng::Node* n = resolve(req.value("node", ""));
    if (!n) return fail("no shown node " + req.value("node", ""));
    // The touch is given to the director as a point, the middle of the node's box, and not to the
    // node. Began and Ended both arrive before the frame advances.
    const eng::Vec2 at = n->getWorldBox().center();
    eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
    app.advance(kFrame);
    return {{"ok", true}, {"x", at.x}, {"y", at.y}};
  }
  if (what == "touch") {
    bool ok = false;
    const eng::TouchPhase phase = phaseOf(req.value("phase", ""), ok);
    // The types are checked first because get<float> throws on a value that is not a number. A
    // drag takes several requests, which belong together through the same touch id 1.
    if (!ok || !req.contains("x") || !req.contains("y") || !req["x"].is_number() || !req["y"].is_number())
      return fail("touch wants phase began|moved|ended and numbers x, y");
    eng::Director::get().touch(phase, 1, {req["x"].get<float>(), req["y"].get<float>()});
    app.advance(kFrame);
    return {{"ok", true}};
  }
  if (what == "type") {
    eng::Node* n = resolve(req.value("node", ""));
    // A dynamic_cast of null gives null, so a path that finds nothing and a node of another type
    // end in the same error.
    auto* entry = dynamic_cast<eng::TextEntry*>(n);
    if (!entry) return fail("no shown input box " + req.value("node", ""));
    entry->typeText(req.value("text", ""));
    app.advance(kFrame);
    return {{"ok", true}};
  }
  if (what == "paste") {
    auto* entry = dynamic_cast<eng::TextEntry*>(resolve(req.value("node", "")));
    if (!entry) return fail("no shown input box " + req.value("node", ""));
    entry->typeText(eng::host().clipboardText());
    app.advance(kFrame);
    return {{"ok", true}};
  }
  if (what == "tree") return tree();
  if (what == "shot") {
    const std::string path = req.value("path", "");
    if (path.empty()) return fail("shot wants a path");
    if (!app.screenshot(path)) return fail("cannot write " + path);
    return {{"ok", true}};
  }
  if (what == "stats") {
    const eng::Diagnostics& d = eng::diagnostics();
    return {{"ok", true},
            {"drawCalls", eng::Director::get().lastDrawCalls()},
            {"nodes", eng::Node::aliveCount()},
            {"textureBytes", eng::TextureCache::get().textureBytes()},
            {"errors", d.errors},
            {"missing", d.missing}};
  }
  if (what == "open") {
    const std::string screen = req.value("screen", "");
    auto it = openers().find(screen);
    if (it == openers().end()) return fail("no window called " + screen);
    // The error count runs on from earlier work, so only a change tells of this window. The
    // comparison comes after the frame, so an error in the first update fails the request as well:
    // 3 before and 4 after is a failure.
    long errorsBefore = eng::diagnostics().errors;
    eng::guarded("open", it->second);
    app.advance(kFrame);
    if (eng::diagnostics().errors != errorsBefore) return fail("opening " + screen + " failed");
    return {{"ok", true}};
  }
  return fail("unknown request " + what);
}

std::string Driver::handle(const std::string& line) {
  // With exceptions turned off, bad text gives a discarded value, which is tested next.
  const json req = json::parse(line, nullptr, false);
  if (req.is_discarded()) return fail("not JSON").dump();
  json answer;
  // A field of the wrong type, such as text for seconds, makes value throw. The answer then stays
  // null and becomes an error below.
  eng::guarded("driver", [&] { answer = request(req); });
  if (answer.is_null()) answer = fail("the request failed");
  // Node texts may hold broken UTF-8, on which dump would throw by default; the replace handler
  // writes a substitute character instead.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Driver::runStdio() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // std::endl flushes, so a caller waiting on a pipe gets the answer before it sends the next
    // line. The end of the application is tested afterwards, so the request that caused it is
    // still answered.
    std::cout << handle(line) << std::endl;
    if (eng::Director::get().ended()) break;
  }
  return 0;
}

}  // namespace cardduel
