/*
 * Checks the texts that the update screen builds from a report's kind and numbers.
 */
#include <gtest/gtest.h>

#include "app/scenes/HotUpdateScene.h"

using namespace cardduel;

namespace {

TEST(HotUpdateTexts, OffersRoundToWholeMegabytes) {
  // A megabyte is a million bytes here: 0.4 rounds to 0, 1.5 to 2 and 2.4 to 2.
  EXPECT_EQ(HotUpdateScene::offerText(UpdateReport::kOfferWifi, 400000), "本次更新需要下载 0 MB文件，是否确定下载？");
  EXPECT_EQ(HotUpdateScene::offerText(UpdateReport::kOfferWifi, 1500000), "本次更新需要下载 2 MB文件，是否确定下载？");
  EXPECT_EQ(HotUpdateScene::offerText(UpdateReport::kOfferCellular, 2400000),
            "本次更新需要下载 2 MB文件，当前处于非WiFi模式，是否确定下载？");
}

TEST(HotUpdateTexts, ErrorsNameTheirCodeAndNumbers) {
  EXPECT_EQ(HotUpdateScene::errorText({UpdateReport::kNoInternet, {}, {}, {}}), "热更新出现错误，请重新尝试！\n code:3");
  EXPECT_EQ(HotUpdateScene::errorText({UpdateReport::kHttpStatus, 404, {}, {}}),
            "热更新出现错误，请重新尝试！\n code:4 param1:404");
  // kGaveUp prints as -1, and parameters that are not set leave no trace in the text.
  EXPECT_EQ(HotUpdateScene::errorText({UpdateReport::kRequestFailed, UpdateCheck::kGaveUp, {}, {}}),
            "热更新出现错误，请重新尝试！\n code:5 param1:-1");
}

}  // namespace
