// The legion details page: the notice, totals, progress to the next level, ranks and state; and,
// by the player's post, the notice editor, the applications, the disband request, the members and
// quitting.
#pragma once

#include <vector>

#include "app/layer/legion/TeamPage.h"
#include "lobby/legion.pb.h"

namespace cardduel {

class TeamInfoLayer : public TeamPage {
 public:
  TeamInfoLayer(eng::Node* content, eng::Node* opener);

 private:
  void showInfo(const server_pb::RspGetLegionInfo& reply);
  void showNotice(const std::string& announcement);
  void showProgress(const char* text, const char* bar, std::int64_t value, std::int64_t next);
  void showState(int state);
  void showButtons();
  void confirm(const char* question, pbc::MessageId request);

  // The notice and the members belong to this page: a new page knows neither until its reply.
  std::string announcement_;
  std::vector<server_pb::LegionMemberInfo> members_;
};

}  // namespace cardduel
