// A rich text of three elements: <t> text runs (font f, size s, colour c), <i> pictures
// (s, w, h) and <br/> breaks. Elements with an `id` take touches and report (id, content).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cardduel {

struct RichTextElement {
  std::string name;  // "t", "i" or "br"
  std::map<std::string, std::string> attrs;
  std::string inner;
};

// The top-level elements of `str`; text outside them is dropped.
std::vector<RichTextElement> parseRichTextEx(std::string_view str);
// "#rgb" doubles each digit, "#rrggbb" reads the pairs, anything else is black.
eng::Color4B richTextExColour(std::string_view value);

class RichTextEx : public eng::Node {
 public:
  using Callback = std::function<void(const std::string& id, const std::string& content)>;
  static constexpr const char* kDefaultFont = "0_UIPic/gamefont.TTF";
  static constexpr float kDefaultSize = 24;

  RichTextEx(std::string_view str, Callback callback);
  static std::shared_ptr<RichTextEx> create(std::string_view str, Callback callback = {});

  // Wraps rows at this width (0: one row per break).
  void setMaxWidth(float width);
  size_t elementCount() const { return elements_.size(); }

 private:
  struct Built {
    eng::Node::Ptr node;
    bool lineBreak = false;
  };
  void layoutRows();

  Callback _callback;
  std::vector<Built> elements_;
  float maxWidth_ = 0;
};

}  // namespace cardduel
