// The tavern and what it leads to: the trading post, the memorial book of notable deeds and the
// achievement archive, where a completed achievement is worn as the profile's title.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"
#include "lobby/rank_quest.pb.h"

namespace eng {
class Button;
class EditBox;
class ImageView;
class ListView;
class Text;
}  // namespace eng

namespace cardduel {

class VirtualList;

class TavernLayer : public Window {
 public:
  explicit TavernLayer(std::shared_ptr<HubWorld> world);

 private:
  void addShopLayer();
  void addarChiveLayer();
  void addBookLayer();
  void addSub(const std::shared_ptr<Window>& screen);

  std::shared_ptr<HubWorld> world_;
};

class TavernLayerArchive : public Window {
 public:
  static constexpr int kSeries = 8;

  TavernLayerArchive(std::shared_ptr<HubWorld> world, std::function<void()> call_back = {});
  ~TavernLayerArchive() override;

  int listType() const { return listType_; }
  bool waiting() const { return status_ == 1; }
  const std::vector<server_pb::GameAchievementItem>& listData() const { return listData_; }

 private:
  void initLeftListView();
  void selectSeries(int series);
  void initData(const server_pb::RspGetGameAchievementList& list);
  void showRows(int topRow);
  eng::Node::Ptr initListViewItem(int index);
  void wear(int index);
  void leave();

  std::shared_ptr<HubWorld> world_;
  std::function<void()> call_back_;
  int listType_ = 1;
  std::optional<server_pb::RspGetGameAchievementList> data_;
  std::vector<server_pb::GameAchievementItem> listData_;
  int status_ = 1;
  int jumpToIndex_ = 1;
  std::unique_ptr<VirtualList> rows_;
};

class TavernLayerBook : public Window {
 public:
  explicit TavernLayerBook(std::shared_ptr<HubWorld> world);

  int tabIndex() const { return tabIndex_; }

  // "yyyy.mm.dd" from a date whose digits begin with year, month and day.
  static std::string FormatTimeDate(std::int64_t ts);

 private:
  void LoadTabEvent();
  void LoadTabImg(int tab);
  void LoadTabImgNormal(eng::ImageView* image, bool shown);
  void LoadTabBtnImgNormal(eng::Button* button, bool shown, int index);
  void setFontData(eng::Text& text);
  void ask(int isSelf, std::uint32_t search);
  void initListVIew(const server_pb::RspGetRememberBookList& reply);
  void showTip(bool shown);

  std::shared_ptr<HubWorld> world_;
  int tabIndex_ = 1;
  std::shared_ptr<eng::EditBox> search_;
  std::shared_ptr<eng::Node> blocker_;
};

}  // namespace cardduel
