// The own-legion page: the legion notice and its news feed, which expands to a paged list, with
// the ways to the legion details and the supply depot.
#pragma once

#include "app/layer/legion/TeamPage.h"

namespace server_pb {
class RspGetLegionBriefInfo;
class RspGetLegionNews;
class LegionNewsItem;
}  // namespace server_pb

namespace eng {
class ListView;
class Text;
}  // namespace eng

namespace cardduel {

class MyTeamLayer : public TeamPage {
 public:
  explicit MyTeamLayer(eng::Node* content);

  static std::string createOneLine(const server_pb::LegionNewsItem& item);

 private:
  void initInfo(const server_pb::RspGetLegionBriefInfo& reply);
  void initNews(const server_pb::RspGetLegionNews& reply);
  void appendLine(const server_pb::LegionNewsItem& item, bool briefSize);
  void showNotice(const std::string& announcement);
  void toggleNews();
  void collapse();
  // Asks for the next page unless a request is already under way; `fresh` starts over from page
  // 1 and drops the answers still to come.
  void requestNextPage(bool fresh);

  eng::ListView* list_ = nullptr;
  eng::Node* panel_ = nullptr;
  eng::Node* panelGround_ = nullptr;
  eng::Node* panelTitle_ = nullptr;
  eng::Text* notice_ = nullptr;
  eng::Node* noticeEmpty_ = nullptr;  // the quiet line of a legion without a notice
  eng::Node::Ptr rowTemplate_;
  int dongtai_type_ = 0;
  int list_page_ = 0;
  int list_page_end_ = 1;
  int inFlight_ = 0;
  int stale_ = 0;
};

}  // namespace cardduel
