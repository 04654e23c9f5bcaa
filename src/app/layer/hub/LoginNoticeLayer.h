// The announcement board: the server's announcements under three tabs, each a header that opens
// to its text, with a red dot on every tab that holds one this account has not opened here.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/component/TableView.h"
#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace server_pb {
class RspGetNoticeList;
}

namespace eng {
class Panel;
}  // namespace eng

namespace cardduel {

// The announcement types, which are also the tabs.
enum enum_notice_type { ACTIVITY = 1, UPDATE = 2, HEALTH = 3, REDPOINT = 4, MAX = 5 };

class LoginNoticeLayer : public Window {
 public:
  struct Entry {
    bool expand = false;
    float expand_height = 0;
    std::string title;
    std::string content;
    int id = 0;
  };
  static constexpr float kClosedHeight = 114;
  static constexpr float kOpenExtra = 114 + 30;

  explicit LoginNoticeLayer(std::shared_ptr<HubWorld> world);

  void close() override;

  // Replaces the three lists with the reply's announcements.
  void fill(const server_pb::RspGetNoticeList& reply);
  const std::vector<Entry>& entries(int type) const { return notice_data_[static_cast<size_t>(type - 1)]; }
  bool redPoint(int type) const { return red_points_[static_cast<size_t>(type - 1)]; }
  std::string getSaveKey(int type, int id) const;

 private:
  void selectTab(int type);
  void UpdateRedPoints();
  bool getLocalSaveReadStatus(int type) const;
  void SetupNoticePanel(int type);
  // A reusable row: the header layout, the ornament and the text label.
  TableViewCellPtr buildRow();
  void UpdateNoticeItem(TableViewCell& cell, int type, size_t index);

  std::shared_ptr<HubWorld> world_;
  std::array<std::vector<Entry>, 3> notice_data_;
  std::array<bool, 3> red_points_{};
  std::array<eng::Panel*, 3> tabs_{};
  std::shared_ptr<TableView> list_;
  int shownType_ = UPDATE;
};

}  // namespace cardduel
