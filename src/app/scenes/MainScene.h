// The hub: the main screen with its buttons and top bar, the feature windows it opens and keeps
// to one instance, its red dots, the restore offer, the repeated-login box, the store call-back,
// and, while it runs, the session's one handler, whose replies go through the relay.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/domain/ChatRecord.h"
#include "app/layer/hub/HubRelay.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/hub/RelayHost.h"
#include "engine/scene/Scene.h"

namespace eng {
class ImageView;
class Widget;
struct StoreTransaction;
}  // namespace eng

namespace cardduel {

class TopCom;

class MainScene : public eng::Scene, private RelayHost {
 public:
  // `layername` is the place to open on arrival: "LoginScene", a lobby's name, the tutorial list
  // or empty.
  MainScene(std::string layername, std::shared_ptr<HubWorld> world);
  ~MainScene() override;

  void onParseNetData(pbc::MessageId cmd, const google::protobuf::Message& reply) { relay_.onParseNetData(cmd, reply); }

  void checkBattleStatus();
  bool checkRepeatedLogin(std::string_view from);
  void CheckMoreStatus();
  void CloseMorePanel();

  // The hub's way of opening a feature window by name; false when it opened nothing.
  bool openWindow(const std::string& name, const HubWindowRequest& request = {});
  bool isWindowOpen(const std::string& name) const;
  TopCom* top() const { return top_; }

  // The iOS store's transaction call-back; it uses no state of any hub.
  static void storeCallback(const eng::StoreTransaction& transaction);

 protected:
  void onEnter() override;
  void onExit() override;

 private:
  void build();
  void bindButtons();
  void initEvent();
  void listenToOpeners();
  void listenToClosers();
  void InitMorePanel();
  void InitIosPay();
  void offerArrivalWindows(bool guideOpened);
  void whenTransitionEnds();
  void forget(const std::string& name);
  void removeWindow(const std::string& name);
  void setDotShown(eng::Node* dot, bool shown);
  // The close call-back a window answers "close" on: the hub removes it and frees its slot.
  std::function<void(const std::string&)> guardedCallback(const std::string& window);
  // A call-back for others to hold: skipped once the hub is gone.
  template <class F>
  auto guard(F&& fn) const {
    return [weak = std::weak_ptr<const void>(life_), f = std::forward<F>(fn)](auto&&... args) {
      if (weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }

  // RelayHost.
  WorldWrites& world() override { return *world_; }
  void appendHubChat(const google::protobuf::Message& push, int tag) override;
  void setDot(HubDot dot, bool visible) override;
  void checkMoreStatus() override { CheckMoreStatus(); }
  void updateTopInfo(std::optional<int> jb, std::optional<int> zs) override;
  void openRankLobby(const google::protobuf::Message& seasonInfo) override;
  void announceLegionCreated() override;
  void messageBox(const PopupText& text) override;
  void toast(const std::string& text) override;
  void showRewards(const google::protobuf::Message& replyWithBonus) override;

  std::string layername_;
  std::shared_ptr<HubWorld> world_;
  HubRelay relay_{*this};
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);

  eng::Node::Ptr main_;
  TopCom* top_ = nullptr;
  eng::Node* imgredMail_ = nullptr;
  eng::Node* imgredNotice_ = nullptr;
  eng::Node* imgredsign_ = nullptr;
  eng::Node* more_red_point_ = nullptr;
  eng::Node* more_panel_ = nullptr;
  // The hub's chat list: the stored public channels, then every public chat push heard here.
  std::vector<ChatRecord> ChatAllItems;
  // The open windows by slot name.
  std::unordered_map<std::string, std::weak_ptr<eng::Node>> windows_;
  bool teamOpened_ = false;
  bool repeatedLoginChecked_ = false;
};

}  // namespace cardduel
