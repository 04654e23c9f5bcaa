// What a card face shows for a card, as pure rules: the pictures of its kind and style, its
// attribute and race icons, its type words and the state of its skin button.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cardduel {

// Gold is the plain face; diamond the shine skin's.
enum class FaceStyle { Gold, Diamond };

constexpr FaceStyle faceStyleFor(std::optional<int> bind) { return bind == 1 ? FaceStyle::Diamond : FaceStyle::Gold; }

struct FacePictures {
  std::string frame;
  std::string panel;  // background of the expanded text
  std::string attributeBackground;
  std::string sword;
  std::string shield;
};

// By the table record's type bits: monster, spell or trap first; a fusion then takes its own frame.
FacePictures facePictures(int type, FaceStyle style);

// The icon of a monster's attribute, of a spell or of a trap; nullopt where there is none.
std::optional<std::string> attributeIcon(int type, int attribute);
std::optional<std::string> raceIcon(int race);

// "【效果/聚融】" from the type bits in ascending order; empty when no bit has a word.
std::string typeWords(int type);

struct SkinButtonState {
  bool enabled = true;
  std::string label;
};

// The skin switch of a face drawn with `bind`, for a player who uses `realbind`.
SkinButtonState skinButtonState(int bind, std::optional<int> realbind, const std::vector<int>& shine);

}  // namespace cardduel
