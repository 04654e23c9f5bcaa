#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"

using namespace eng;

namespace {

// Measuring reads the font's metrics only: it runs without a renderer, as the chat's does.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* res = std::getenv("CARDDUEL_RES");
    if (!res) GTEST_SKIP() << "CARDDUEL_RES names no resource folder";
    FileUtils::get().setResourceRoot(res);
    style.font = "NotoSansCJK-Regular.ttc";
    style.size = 30;
  }
  TextLayout lay(const char* utf8, float width) { return layoutText(utf8::decode(utf8), style, width); }
  TextStyle style;
};

TEST_F(TextLayoutTest, ChineseWrapsAnywhereButPunctuationStaysWithItsCharacter) {
  const float em = measureWidth("卡", style);
  ASSERT_GT(em, 20);
  const TextLayout ten = lay("一二三四五六七八九十一二三四五六七八九十", em * 10.5f);
  ASSERT_EQ(ten.lines.size(), 2u);
  EXPECT_EQ(ten.lines[0].text.size(), 10u);
  // A full stop that would open the second line takes the last character down with it.
  const TextLayout stop = lay("一二三四五六七八九十。", em * 10.5f);
  ASSERT_EQ(stop.lines.size(), 2u);
  EXPECT_EQ(utf8::encode(stop.lines[1].text), "十。");
  // Latin words move whole.
  const TextLayout words = lay("duel master", measureWidth("duel mas", style));
  ASSERT_EQ(words.lines.size(), 2u);
  EXPECT_EQ(utf8::encode(words.lines[1].text), "master");
  EXPECT_FLOAT_EQ(lay("一二\n三", 0).height, lay("一", 0).lineHeight * 2);
}

TEST_F(TextLayoutTest, LabelsMeasureWithOutlineAndUnderline) {
  auto label = Label::create("卡牌决斗卡牌决斗", style.font, 30);
  const Size plain = label->getTextSize();
  label->setMaxLineWidth(plain.width / 2 + 1);
  EXPECT_EQ(label->getLineCount(), 2);
  label->enableOutline({0, 0, 0, 255}, 3);
  label->setUnderline(true);
  EXPECT_TRUE(label->isUnderlined());
  label->setMaxLineWidth(0);
  EXPECT_EQ(label->getLineCount(), 1);
  EXPECT_FLOAT_EQ(label->getTextSize().width, plain.width);
}

// Font names are often other names for one file: the file is opened once, and a name that leads
// nowhere falls back to the default face.
TEST_F(TextLayoutTest, NamesOfOneFontFileShareOneFace) {
  const std::filesystem::path fontFolder = std::filesystem::path(std::getenv("CARDDUEL_RES")) / "fonts";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cardduel-font-names";
  std::filesystem::create_directories(folder);
  for (const char* name : {"first-name.ttc", "second-name.ttc"}) {
    std::filesystem::remove(folder / name);
    std::filesystem::create_symlink(std::filesystem::canonical(fontFolder / style.font), folder / name);
  }
  FontLibrary& fonts = FontLibrary::get();
  FontFace* first = fonts.face((folder / "first-name.ttc").string());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(fonts.face((folder / "second-name.ttc").string()), first);
  EXPECT_EQ(fonts.face(style.font), first);
  EXPECT_NE(fonts.face("display.ttf"), first);
  EXPECT_EQ(fonts.face("no-such-font.ttf"), fonts.fallback());
  EXPECT_TRUE(first->hasGlyph(U'卡'));
  std::filesystem::remove_all(folder);
}

// A font asked for before its folder held it is found once the folders are set again, whatever
// was asked for before.
TEST_F(TextLayoutTest, AMissingFontIsLookedForAgainOnceTheFoldersChange) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cardduel-late-font";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "fonts");
  FileUtils::get().setResourceRoot(folder);
  FontLibrary& fonts = FontLibrary::get();
  EXPECT_EQ(fonts.face("late-font.ttf"), fonts.fallback());
  const std::filesystem::path display = std::filesystem::path(std::getenv("CARDDUEL_RES")) / "fonts" / "display.ttf";
  std::filesystem::create_symlink(std::filesystem::canonical(display), folder / "fonts" / "late-font.ttf");
  FileUtils::get().setResourceRoot(folder);
  FontFace* late = fonts.face("late-font.ttf");
  ASSERT_NE(late, nullptr);
  EXPECT_NE(late, fonts.fallback());
  EXPECT_TRUE(late->hasGlyph(U'A'));
  std::filesystem::remove_all(folder);
}

}  // namespace
