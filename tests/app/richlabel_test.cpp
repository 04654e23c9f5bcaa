/*
 * Checks the text components from parser to screen: markup is first parsed into runs or elements
 * without a scene, then labels built from such text are measured, shown, animated and touched. Two
 * markup dialects appear, one behind RichLabel and a smaller one behind RichTextEx, next to a link
 * label that decorates a single text. The RichLabel tests share one set of options, changed before
 * a label is created, and compare sizes with measurements taken under the same options. Tests that
 * need touches, passing time or built nodes add their label to the scene first.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/component/LabelTTFEx.h"
#include "app/component/RichLabel.h"
#include "app/component/RichMarkup.h"
#include "app/component/RichTextEx.h"
#include "engine/ui/Controls.h"

using namespace cardduel;
using markup::Run;

namespace {

std::vector<std::string> contents(const std::vector<Run>& runs) {
  std::vector<std::string> out;
  for (const Run& r : runs) out.push_back(r.labelname + ":" + r.content.value_or("<none>"));
  return out;
}

TEST(RichMarkup, RunsOfPlainNestedAndBrokenText) {
  EXPECT_EQ(contents(markup::parse("hello")), (std::vector<std::string>{"div:hello"}));
  // Bare text becomes a div of its own, but beside tags the loose "x" is dropped.
  EXPECT_EQ(contents(markup::parse("<div>a</div>x<div>b</div>")), (std::vector<std::string>{"div:a", "div:b"}));

  // Nesting comes out as a flat list in reading order. The inner div splits the outer one, whose
  // attributes apply again to "ef" after it.
  const auto nested = markup::parse("<div fontcolor=#ff0000>ab<div fontsize=40>cd</div>ef</div>");
  ASSERT_EQ(contents(nested), (std::vector<std::string>{"div:ab", "div:cd", "div:ef"}));
  EXPECT_TRUE(nested[0].attr("fontcolor"));
  EXPECT_FALSE(nested[1].attr("fontcolor"));  // no inheritance
  EXPECT_EQ(nested[1].number("fontsize"), 40);
  EXPECT_TRUE(nested[2].attr("fontcolor"));

  // A closing tag that does not match loses the whole text, not just its tail.
  EXPECT_TRUE(markup::parse("<div>lost</span>").empty());
  EXPECT_TRUE(markup::parse("<div><img src=a.png></img></div>").empty());
  // With no blank before it, the slash becomes part of the src value, and the picture still ends
  // up as a run without content.
  const auto glued = markup::parse("<div>x<img src=a.png/></div>");
  ASSERT_EQ(glued.size(), 2u);
  EXPECT_EQ(glued[1].text("src"), "a.png/");
  EXPECT_EQ(glued[1].content, std::nullopt);
  EXPECT_EQ(markup::parse("<div>a <b> c</div>").size(), 1u);  // an inner bracket pair stays in its tag
}

TEST(RichMarkup, AttributeValuesAndColours) {
  // Names are matched in lower case, so A is read as "a". Values take their type from their form:
  // TRUE is a flag, 3 a number, text a string, while the quoted '7' stays a string.
  const auto runs = markup::parse("<div A=\"x y\" b=TRUE c=2.5 d=text e='7' c=3>z</div>");
  ASSERT_EQ(runs.size(), 1u);
  const markup::Run& r = runs[0];
  EXPECT_EQ(r.text("a"), "\"x");  // a value runs to the next blank, so one quote is no quoted part
  EXPECT_EQ(r.flag("b"), true);
  EXPECT_EQ(r.number("c"), 3);  // the later one wins
  EXPECT_EQ(r.text("d"), "text");
  EXPECT_TRUE(std::holds_alternative<std::string>(*r.attr("e")));

  // Two hex digits per channel, so 10, 20, 30 become 16, 32, 48 and alpha is 255; the leading # is
  // optional.
  EXPECT_EQ(markup::convertColor(std::string("#102030")), (eng::Color4B{16, 32, 48, 255}));
  EXPECT_EQ(markup::convertColor(std::string("102030")), (eng::Color4B{16, 32, 48, 255}));
  // Six plain digits may arrive as a number. Its decimal digits are then read as hex pairs, 11 22
  // 33, not converted by value.
  EXPECT_EQ(markup::convertColor(112233.0), (eng::Color4B{0x11, 0x22, 0x33, 255}));
  // Too few digits, letters outside hex and a flag give no colour rather than a default one.
  EXPECT_EQ(markup::convertColor(std::string("#12")), std::nullopt);
  EXPECT_EQ(markup::convertColor(std::string("#zz0000")), std::nullopt);
  EXPECT_EQ(markup::convertColor(true), std::nullopt);

  // Splits by UTF-8 character: one byte, three bytes, four bytes, and the stray continuation byte
  // at the end is kept as a piece of its own.
  EXPECT_EQ(markup::stringToChars("a龙\xF0\x9F\x83\x8F\x80"), (std::vector<std::string>{"a", "龙", "\xF0\x9F\x83\x8F", "\x80"}));
  EXPECT_EQ(*markup::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(markup::split("a", ""), std::nullopt);
}

class RichLabelTest : public test::AppFixture {
 protected:
  // Used for creating and for measuring alike, so widthOf gives widths that can be compared with a
  // label's own size. Tests change it before calling label().
  RichLabelOptions options{.fontName = "fonts/msyh.ttc", .fontSize = 30};
  std::shared_ptr<RichLabel> label() { return RichLabel::create(options); }
  float widthOf(std::string_view text) { return RichLabel::measure(text, options).width; }
};

TEST_F(RichLabelTest, EmptyTextStillLaysOutThreeRows) {
  options.lineSpace = 5;
  auto l = label();
  l->setString(std::nullopt);
  EXPECT_EQ(l->elementCount(), 0u);
  EXPECT_EQ(l->rowCount(), 3u);
  EXPECT_FLOAT_EQ(l->getSize().width, 0);
  // Three empty rows have two gaps between them: 2 * 5 = 10.
  EXPECT_FLOAT_EQ(l->getSize().height, 10);
}

TEST_F(RichLabelTest, WrapsAtTheLimitAndBreaksAfterNewlines) {
  const float w = widthOf("W");
  ASSERT_GT(w, 0);
  // Room for two and a half letters: two fit, the third W wraps. Element indexes, rows and columns
  // count from 1, so element 3 is row 2, column 1.
  options.maxWidth = 2.5f * w;
  auto l = label();
  l->setString("WWW");
  EXPECT_EQ(l->getElementWithRowCol(2, 1), l->getElementWithIndex(3));
  EXPECT_FLOAT_EQ(l->getSize().width, 2 * w);

  // A limit of 0 means no wrapping, which leaves the newline as the sole reason for a break.
  options.maxWidth = 0;
  auto lines = label();
  lines->setString("a\nb");
  // The text fills two rows but three are reported, the same minimum as for empty text. The
  // newline is element 2, which makes "b" element 3, and asking for a row past the end gives
  // height 0.
  EXPECT_EQ(lines->rowCount(), 3u);
  EXPECT_EQ(lines->getElementWithRowCol(2, 1), lines->getElementWithIndex(3));
  EXPECT_EQ(lines->getLineHeight(4), 0);
  EXPECT_EQ(lines->getElementsWithLetter("b").size(), 1u);
}

TEST_F(RichLabelTest, AnUnknownTagShowsNothingAndKeepsTheSize) {
  auto l = label();
  l->setString("hello");
  const eng::Size before = l->getSize();
  l->setString("<div>hi <blink>x</blink></div>");
  EXPECT_EQ(l->elementCount(), 0u);
  // The failed text leaves the size of "hello" in place, while getString already returns the new
  // source.
  EXPECT_EQ(l->getSize(), before);
  EXPECT_EQ(l->getString(), "<div>hi <blink>x</blink></div>");
}

TEST_F(RichLabelTest, PicturesAndFontsResolveOnlyInsideTheResources) {
  auto l = label();
  // Absolute paths, climbing out with either slash, drive letters and a missing font file: one
  // such reference leaves the whole text without elements, even where it contains a letter.
  for (const char* text : {"<div><img src=/etc/passwd /></div>", "<div><img src=../../../etc/passwd /></div>",
                           "<div><img src=ui\\..\\x.png /></div>", "<div><img src=C:/x.png /></div>",
                           "<div fontname=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc>a</div>",
                           "<div fontname=../fonts/msyh.ttc>a</div>", "<div fontname=nothing.ttf>a</div>"}) {
    l->setString(text);
    EXPECT_EQ(l->elementCount(), 0u) << text;
  }
  l->setString("<div fontname=fonts/NotoSansCJK-Regular.ttc>ab</div>");
  // A font file within the resources works, and each letter is one element.
  EXPECT_EQ(l->elementCount(), 2u);
}

TEST_F(RichLabelTest, SizesAreClamped) {
  // Font sizes are held between 8 and 96 and outline widths to at most 8, so an out-of-range value
  // must measure the same as the nearest limit.
  const float big = RichLabel::measure("<div fontsize=100000>W</div>", options).height;
  const float max = RichLabel::measure("<div fontsize=96>W</div>", options).height;
  EXPECT_FLOAT_EQ(big, max);
  const float tiny = RichLabel::measure("<div fontsize=-5>W</div>", options).height;
  EXPECT_FLOAT_EQ(tiny, RichLabel::measure("<div fontsize=8>W</div>", options).height);
  EXPECT_EQ(RichLabel::measure("<div outline=1000,#ffffff>W</div>", options),
            RichLabel::measure("<div outline=8,#ffffff>W</div>", options));
}

TEST_F(RichLabelTest, MeasuringBuildsNoNodesUntilShown) {
  auto l = label();
  l->setString("a fairly long chat line");
  ASSERT_EQ(l->getChildrenCount(), 1u);
  // setString works out the size and leaves its single container child empty; joining the scene
  // creates one node per element.
  EXPECT_EQ(l->getChildren()[0]->getChildrenCount(), 0u);
  scene->addChild(l);
  EXPECT_EQ(l->getChildren()[0]->getChildrenCount(), l->elementCount());
}

TEST_F(RichLabelTest, RevealRunsOnceAndEndsAfterTheLastFade) {
  auto l = label();
  scene->addChild(l);
  l->setString("abcdef");  // 6 elements at 15 a second: done after 0.4 + 0.2 s
  int steps = 0;
  l->playAnimation(15, [&](eng::Node*, int, int) { ++steps; });
  // A second start during a running reveal is ignored, and setting the same text does not stop it.
  // Had the second callback been used, steps would grow by 100 at a time instead of ending at 6.
  l->playAnimation(15, [&](eng::Node*, int, int) { steps += 100; });
  l->setString("abcdef");
  EXPECT_TRUE(l->isAnimationPlaying());
  seconds(0.5f);
  EXPECT_TRUE(l->isAnimationPlaying());
  seconds(0.2f);
  EXPECT_FALSE(l->isAnimationPlaying());
  EXPECT_EQ(steps, 6);
}

TEST_F(RichLabelTest, AnchorPlacesTheText) {
  auto l = label();
  l->setString("ab");
  const eng::Size s = l->getSize();
  EXPECT_EQ(l->getChildren()[0]->getPosition(), (eng::Vec2{0, 0}));
  l->setAnchorPoint(0, 0);
  // The text hangs downwards from its container, so anchoring at the bottom left lifts the
  // container by the full height; with the default anchor it stays at the origin.
  EXPECT_EQ(l->getChildren()[0]->getPosition(), (eng::Vec2{0, s.height}));
}

}  // namespace

namespace {

TEST_F(RichLabelTest, LinkLabelIsSizedByItsTextAndFallsBackToTheSystemFace) {
  auto link = LabelTTFEx::create("《用户协议》", "fonts/msyh.ttc", 30);
  EXPECT_TRUE(link->usesFontFile());
  EXPECT_EQ(link->color(), (eng::Color4B{255, 255, 255, 255}));  // white when no colour is given
  EXPECT_EQ(link->label()->getTextColor(), link->color());
  EXPECT_EQ(link->label()->style().font, "fonts/msyh.ttc");
  const eng::Size text = link->label()->getTextSize();
  EXPECT_GT(text.width, 0);
  EXPECT_EQ(link->getContentSize(), text);
  EXPECT_EQ(link->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
  // The label sits in the middle of a node exactly as large as its text.
  EXPECT_EQ(link->label()->getPosition(), (eng::Vec2{text.width / 2, text.height / 2}));

  const eng::Color4B gold{200, 180, 90, 255};
  auto missing = LabelTTFEx::create("《用户协议》", "nothing.ttf", 30, gold);
  EXPECT_FALSE(missing->usesFontFile());
  EXPECT_EQ(missing->label()->style().font, "");  // the system face
  EXPECT_EQ(missing->label()->getTextColor(), gold);
}

TEST_F(RichLabelTest, LinkUnderlineIsOneLineFourThickAlongTheBottomInTheOpaqueTextColour) {
  // A half-transparent colour: the line is still drawn at full opacity.
  auto link = LabelTTFEx::create("《隐私协议》", "fonts/msyh.ttc", 30, {10, 120, 230, 128});
  EXPECT_EQ(link->line(), nullptr);
  const size_t before = link->getChildrenCount();
  // The decorating calls return the link itself so that they can be chained.
  EXPECT_EQ(link->enableUnderLine(), link.get());
  eng::DrawNode* line = link->line();
  ASSERT_NE(line, nullptr);
  const eng::Size s = link->getContentSize();
  const eng::Rect drawn = line->bounds();
  EXPECT_FLOAT_EQ(drawn.h, 4);                // thickness
  EXPECT_FLOAT_EQ(drawn.y + drawn.h / 2, 2);  // centre line 2 above the bottom edge
  EXPECT_FLOAT_EQ(drawn.x, 0);                // left edge
  EXPECT_FLOAT_EQ(drawn.right(), s.width);    // right edge
  EXPECT_EQ(line->getPosition(), (eng::Vec2{0, 0}));
  eng::NodeFacts facts;
  // The drawn colour is read back from the line node: red, green and blue match the text, alpha
  // goes from 128 to 255.
  line->facts(facts);
  EXPECT_EQ(facts.color, (eng::Color4B{10, 120, 230, 255}));

  // Underlining twice must not stack lines: same node, one more child than before, one shape.
  EXPECT_EQ(link->enableUnderLine(), link.get());
  EXPECT_EQ(link->getChildrenCount(), before + 1);
  EXPECT_EQ(link->line(), line);
  EXPECT_EQ(line->shapeCount(), 1u);
}

TEST_F(RichLabelTest, LinkItalicsBoldAndOutlineDecorateTheText) {
  const eng::Color4B colour{250, 200, 40, 255};
  auto link = LabelTTFEx::create("《用户协议》", "fonts/msyh.ttc", 30, colour);
  const float width = link->getContentSize().width;
  EXPECT_EQ(link->enableItalics(), link.get());
  // Slanted text reaches further sideways, so the width grows by two percent, from 200 to 204 for
  // example. The upright width has to be taken first.
  EXPECT_FLOAT_EQ(link->getContentSize().width, width * 1.02f);
  EXPECT_FLOAT_EQ(link->label()->getSkewX(), 12);

  EXPECT_EQ(link->enableBold(), link.get());
  const eng::TextStyle& bold = link->label()->style();
  // Bold is made with a shadow in the text's own colour, shifted 0.9 to the right, rather than
  // with another font.
  EXPECT_TRUE(bold.shadow);
  EXPECT_EQ(bold.shadowColor, colour);
  EXPECT_EQ(bold.shadowOffset, (eng::Vec2{0.9f, 0}));

  EXPECT_EQ(link->enableOutline({0, 0, 0, 255}, 3), link.get());
  EXPECT_EQ(link->label()->style().outlineColor, (eng::Color4B{0, 0, 0, 255}));
  EXPECT_FLOAT_EQ(link->label()->style().outlineWidth, 3);
}

}  // namespace

namespace {

TEST(RichTextExMarkup, ElementsAttributesAndColours) {
  const auto elements = parseRichTextEx("lost<t s=30 c=#f00 id=7>规则</t>x<br/><i s='#coin.png' w=40 h=40/><u>no</u>");
  // "lost" and "x" stand outside the tags and disappear. The unknown <u> is still returned here;
  // leaving it out is up to RichTextEx::create, as the next test shows.
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0].name, "t");
  EXPECT_EQ(elements[0].inner, "规则");
  EXPECT_EQ(elements[0].attrs.at("id"), "7");
  EXPECT_EQ(elements[1].name, "br");
  EXPECT_EQ(elements[2].attrs.at("s"), "#coin.png");
  EXPECT_EQ(elements[3].name, "u");

  // In the three-digit form each digit is doubled, so f becomes ff, 255.
  EXPECT_EQ(richTextExColour("#f00"), (eng::Color4B{255, 0, 0, 255}));
  EXPECT_EQ(richTextExColour("#102030"), (eng::Color4B{16, 32, 48, 255}));
  EXPECT_EQ(richTextExColour("#1020"), (eng::Color4B{0, 0, 0, 255}));  // 5 characters: black
}

TEST_F(RichLabelTest, RichTextExBuildsKnownElementsAndReportsTouches) {
  std::vector<std::string> touched;
  auto text = RichTextEx::create("<t id=rule>看规则</t><br/><t>二</t><u>skip</u>",
                                 [&](const std::string& id, const std::string& content) { touched.push_back(id + ":" + content); });
  EXPECT_EQ(text->elementCount(), 3u);  // two texts and a break
  scene->addChild(text);
  // The id and the content of the touched element both reach the callback.
  tap(text->getChildren()[0].get());
  EXPECT_EQ(touched, (std::vector<std::string>{"rule:看规则"}));
  EXPECT_GT(text->getChildren()[0]->getPositionY(), text->getChildren()[1]->getPositionY());  // the break starts a row
}

TEST_F(RichLabelTest, RichTextExElementTakesOnlyTouchesThatBeginOnIt) {
  // A screen-sized button underneath records the touches that the text lets through.
  auto below = std::make_shared<eng::Button>();
  below->setContentSize({1080, 2340});
  int belowTaps = 0;
  below->addClickEventListener([&](eng::Widget*) { ++belowTaps; });
  scene->addChild(below);
  std::vector<std::string> touched;
  auto text = RichTextEx::create("<t id=rule>看规则</t><t>二</t>",
                                 [&](const std::string& id, const std::string&) { touched.push_back(id); });
  text->setPosition(100, 1000);
  scene->addChild(text);
  // The second text has no id, so it does not take the touch. The tap on the first, which has one,
  // is kept from the button, and belowTaps stays at 1.
  tap(text->getChildren()[1].get());  // beside the touchable element
  EXPECT_TRUE(touched.empty());
  EXPECT_EQ(belowTaps, 1) << "a touch beside the element reaches what lies beneath";
  tap(text->getChildren()[0].get());
  EXPECT_EQ(touched, (std::vector<std::string>{"rule"}));
  EXPECT_EQ(belowTaps, 1);
}

}  // namespace
