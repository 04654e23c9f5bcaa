/*
 * Maps a card's type bits, attribute, race and skin state to picture names and labels, with no
 * state beyond constant tables. facePictures and attributeIcon both branch on cardKind, so frame,
 * panel and icon follow the same notion of kind. The race icon and type words come from plain
 * table lookups. skinButtonState stands apart and works on the player's skin numbers alone.
 */
#include "app/component/CardFaceLook.h"

#include <array>
#include <map>
#include <utility>

#include "app/data/CardConstants.h"

namespace cardduel {
namespace {

struct KindPictures {
  const char* gold;
  const char* diamond;
};

constexpr KindPictures kMonsterFrame{"frame_monster.png", "frame_monsterD.png"};
constexpr KindPictures kFusionFrame{"frame_fuse.png", "frame_fuseD.png"};
constexpr KindPictures kSpellFrame{"frame_magic.png", "frame_magicD.png"};
constexpr KindPictures kTrapFrame{"frame_trap.png", "frame_trapD.png"};
constexpr KindPictures kMonsterElement{"bg_element_m.png", "bg_elementD_m.png"};
constexpr KindPictures kSpellElement{"bg_element_s.png", "bg_elementD_s.png"};
constexpr KindPictures kTrapElement{"bg_element_t.png", "bg_elementD_t.png"};
constexpr KindPictures kSword{"img_sword.png", "img_swordD.png"};
constexpr KindPictures kShield{"img_shield.png", "img_shieldD.png"};
constexpr const char* kPanelMonsterTrap = "bg_detailMFT.png";
constexpr const char* kPanelSpell = "bg_detailS.png";

// Any style other than Diamond falls back to the gold picture.
std::string pick(const KindPictures& pictures, FaceStyle style) {
  return style == FaceStyle::Diamond ? pictures.diamond : pictures.gold;
}

// Searched by exact value, so a value that combines several attributes matches no key and gets no
// icon.
const std::map<int, const char*> kAttributeIcons = {
    {ATTRIBUTE_EARTH, "icon_land.png"}, {ATTRIBUTE_WATER, "icon_water.png"}, {ATTRIBUTE_FIRE, "icon_fire.png"},
    {ATTRIBUTE_WIND, "icon_wind.png"},  {ATTRIBUTE_LIGHT, "icon_light.png"}, {ATTRIBUTE_DARK, "icon_dark.png"},
};

const std::map<int, const char*> kRaceIcons = {
    {RACE_ALL, "icon_qzz.png"},    {RACE_WARRIOR, "icon_zs.png"},       {RACE_SPELLCASTER, "icon_mfs.png"},
    {RACE_FAIRY, "icon_ts.png"},   {RACE_FIEND, "icon_em.png"},         {RACE_ZOMBIE, "icon_bs.png"},
    {RACE_MACHINE, "icon_jx.png"}, {RACE_AQUA, "icon_sui.png"},         {RACE_PYRO, "icon_y.png"},
    {RACE_ROCK, "icon_ys.png"},    {RACE_WINDBEAST, "icon_ns.png"},     {RACE_PLANT, "icon_zw.png"},
    {RACE_INSECT, "icon_kc.png"},  {RACE_THUNDER, "icon_lei.png"},      {RACE_DRAGON, "icon_l.png"},
    {RACE_BEAST, "icon_s.png"},    {RACE_BEASTWARRIOR, "icon_szs.png"}, {RACE_DINOSAUR, "icon_kl.png"},
    {RACE_FISH, "icon_yu.png"},    {RACE_SEASERPENT, "icon_hail.png"},  {RACE_REPTILE, "icon_pc.png"},
    {RACE_PSYCHO, "icon_ndl.png"}, {RACE_DEVINE, "icon_hss.png"},       {RACE_CREATORGOD, "icon_czs.png"},
    {RACE_WYRM, "icon_hl.png"},
};

// In ascending bit order; the kind bits, tuner, trap monster and pendulum have no word.
constexpr std::array<std::pair<int, const char*>, 17> kTypeWords = {{
    {TYPE_NORMAL, "通常"},
    {TYPE_EFFECT, "效果"},
    {TYPE_FUSION, "聚融"},
    {TYPE_RITUAL, "仪式"},
    {TYPE_SPIRIT, "灵魂"},
    {TYPE_UNION, "同盟"},
    {TYPE_DUAL, "二重"},
    {TYPE_SYNCHRO, "同调"},
    {TYPE_TOKEN, "衍生物"},
    {TYPE_QUICKPLAY, "速攻"},
    {TYPE_CONTINUOUS, "永续"},
    {TYPE_EQUIP, "装备"},
    {TYPE_FIELD, "场地"},
    {TYPE_COUNTER, "反击"},
    {TYPE_FLIP, "翻转"},
    {TYPE_TOON, "卡通"},
    {TYPE_XYZ, "超量"},
}};

constexpr const char* kSpellIcon = "icon_magic.png";
constexpr const char* kTrapIcon = "icon_trap.png";

// The codes an entry of the shine list can hold; skinButtonState treats any other code like a skin
// missing from the list.
constexpr int kSkinNotOwned = 0;
constexpr int kSkinOwned = 1;
constexpr int kSkinOwnedInUse = 2;

}  // namespace

FacePictures facePictures(int type, FaceStyle style) {
  FacePictures pictures;
  switch (cardKind(type)) {
    case CardKind::Spell:
      pictures = {pick(kSpellFrame, style), kPanelSpell, pick(kSpellElement, style)};
      break;
    case CardKind::Trap:
      pictures = {pick(kTrapFrame, style), kPanelMonsterTrap, pick(kTrapElement, style)};
      break;
    case CardKind::Monster:
    // A type without a kind is drawn as a monster, so the face is never left without a frame.
    case CardKind::None:
      pictures = {pick(kMonsterFrame, style), kPanelMonsterTrap, pick(kMonsterElement, style)};
      break;
  }
  // Runs after the switch because it replaces only the frame. A fusion monster in Diamond first
  // gets frame_monsterD.png, then frame_fuseD.png, and keeps the monster panel and
  // bg_elementD_m.png.
  if (type & TYPE_FUSION) pictures.frame = pick(kFusionFrame, style);
  // The braced assignments in the switch name three fields and leave the other two empty, so sword
  // and shield must be set after it. They are filled for spells and traps too.
  pictures.sword = pick(kSword, style);
  pictures.shield = pick(kShield, style);
  return pictures;
}

std::optional<std::string> attributeIcon(int type, int attribute) {
  // The kind is decided first, so the attribute of a spell or trap is ignored.
  switch (cardKind(type)) {
    case CardKind::Spell:
      return kSpellIcon;
    case CardKind::Trap:
      return kTrapIcon;
    default:
      break;
  }
  const auto found = kAttributeIcons.find(attribute);
  if (found == kAttributeIcons.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> raceIcon(int race) {
  const auto found = kRaceIcons.find(race);
  if (found == kRaceIcons.end()) return std::nullopt;
  return found->second;
}

std::string typeWords(int type) {
  std::string words;
  for (const auto& [bit, word] : kTypeWords) {
    if (!(type & bit)) continue;
    // The separator goes in before each word but the first, so bits without a word leave no stray
    // slash.
    if (!words.empty()) words += "/";
    words += word;
  }
  return words.empty() ? words : "【" + words + "】";
}

SkinButtonState skinButtonState(int bind, std::optional<int> realbind, const std::vector<int>& shine) {
  // An empty realbind equals no number, so a player without one never gets the disabled "已启用"
  // label.
  if (realbind == bind) return {false, "已启用"};
  // Skin n is the n-th entry of the list.
  if (bind > 0 && static_cast<size_t>(bind) <= shine.size()) {
    // The bind > 0 test above keeps 0 from reading entry -1. For example bind 1 with the list {0}
    // reads entry 0 and gives a disabled "未拥有", while {2} gives an enabled "使用".
    switch (shine[static_cast<size_t>(bind - 1)]) {
      case kSkinNotOwned:
        return {false, "未拥有"};
      case kSkinOwned:
        return {true, "启用"};
      case kSkinOwnedInUse:
        return {true, "使用"};
      default:
        break;
    }
  }
  // Reached for bind 0, for a skin past the end of the list and for an unknown code: the button
  // stays enabled.
  return {true, "启用"};
}

}  // namespace cardduel
