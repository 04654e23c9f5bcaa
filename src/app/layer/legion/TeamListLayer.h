// The legion list of a player without a legion: legions the server picks at random, a refresh
// and a search by id (each held back for 3 s after a tap), and an application on every row; and
// the create dialog, where the player names a new legion and picks its flag.
#pragma once

#include <memory>
#include <vector>

#include "app/layer/legion/FlagPicker.h"
#include "app/layer/legion/TeamPage.h"
#include "lobby/legion.pb.h"

namespace eng {
class EditBox;
}

namespace cardduel {

class TableView;

// A cool-down that is free again a fixed time after the tap that started it.
class Cooldown {
 public:
  // True (and running from now) when it was free.
  bool start(eng::Node& owner);
  bool running() const { return running_; }

 private:
  bool running_ = false;
};

class TeamListLayer : public TeamPage {
 public:
  explicit TeamListLayer(eng::Node* content);

  // Drops the listener; the legion window removes the page with itself.
  void onExit() override;

 private:
  void show(const google::protobuf::RepeatedPtrField<server_pb::LegionListItem>& items);
  void fillRow(eng::Node& row, const server_pb::LegionListItem& item);
  void refresh();
  void search();

  std::shared_ptr<TableView> table_;
  eng::EditBox* searchBox_ = nullptr;
  std::vector<server_pb::LegionListItem> curbilllist_;
  Cooldown refreshCooldown_;
  Cooldown searchCooldown_;
};

class ChuangJianLayer : public Window {
 public:
  ChuangJianLayer();

  void onExit() { close(); }

 private:
  void create();

  eng::EditBox* nameBox_ = nullptr;
  FlagPicker flags_;
};

// The legion-name checks of the create and rename dialogs, in their order; true when the name may
// be sent. Each refusal tells the player.
bool checkLegionName(const std::string& text, const char* emptyText);

}  // namespace cardduel
