// The applications to join the legion, which the leader and the deputies accept or refuse. The
// answers come back in the order they were sent, so each reply settles the oldest answer still
// waiting, and a success removes that applicant's row.
#pragma once

#include <cstdint>
#include <deque>

#include "app/layer/legion/TeamPage.h"
#include "lobby/legion.pb.h"

namespace eng {
class ListView;
}

namespace cardduel {

class ShenPiListLayer : public TeamPage {
 public:
  ShenPiListLayer(eng::Node* content, eng::Node* opener);

 private:
  void draw(const server_pb::RspGetLegionApplyList& reply);
  void answer(std::uint32_t applicant, int agree);
  void settle(const server_pb::RspLegionJoinAgree& reply);

  eng::ListView* list_ = nullptr;
  std::deque<std::uint32_t> waiting_;
};

}  // namespace cardduel
