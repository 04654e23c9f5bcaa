// The legion's members in three views (online, by total contribution, longest offline first),
// and the member card, which offers appointments and the expulsion by the viewer's and the
// member's posts.
#pragma once

#include <memory>
#include <vector>

#include "app/layer/legion/TeamPage.h"
#include "lobby/legion.pb.h"

namespace eng {
class ListView;
}

namespace cardduel {

enum class MemberView { online = 1, contribution = 2, offline = 3 };

// The members a view shows, in its order.
std::vector<server_pb::LegionMemberInfo> membersInView(const std::vector<server_pb::LegionMemberInfo>& members,
                                                       MemberView view);

class MemberInfoLayer : public Window {
 public:
  explicit MemberInfoLayer(const server_pb::LegionMemberInfo& member);

 private:
  void showButtons(int memberPost);
  void appoint(int post);
  void refuse(const char* text);

  server_pb::LegionMemberInfo member_;
};

class MemberListLayer : public TeamPage {
 public:
  MemberListLayer(const std::vector<server_pb::LegionMemberInfo>& list, eng::Node* content, eng::Node* opener);

 private:
  void chooseView(MemberView view);
  void draw();
  void fillRow(eng::Node& row, const server_pb::LegionMemberInfo& member);

  std::vector<server_pb::LegionMemberInfo> members_;
  eng::ListView* list_ = nullptr;
  std::weak_ptr<MemberInfoLayer> card_;
};

}  // namespace cardduel
