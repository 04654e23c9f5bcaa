// What the connection tests share: the engine opened once without a display, a loopback peer
// polled on the test's own thread, recording player models, and frames built as the server does.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/pbc/FrameCodec.h"
#include "app/pbc/MessageFrame.h"
#include "app/utils/App.h"
#include "app/utils/Popups.h"
#include "app/utils/PushCenter.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/utils/socket/PlayerModelsLink.h"
#include "app/utils/socket/SessionModels.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/text/Font.h"
#include "engine/ui/Controls.h"
#include "lobby/records.pb.h"
#include "lobby/session.pb.h"

namespace nettest {

inline void openEngineOnce() {
  static bool opened = false;
  if (opened) return;
  opened = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::AppOptions options;
  options.width = 540;
  options.height = 1170;
  options.headless = true;
  std::string error;
  ASSERT_TRUE(eng::Application::get().init(options, error)) << error;
  const char* res = std::getenv("CARDDUEL_RES");
  ASSERT_NE(res, nullptr) << "CARDDUEL_RES names the built resources";
  eng::FileUtils& files = eng::FileUtils::get();
  files.setResourceRoot(res);
  std::vector<std::string> paths{""};
  for (const auto& sub : cardduel::ui_path) paths.push_back(sub);
  files.setSearchPaths(paths);
  eng::FontLibrary::get().setFallback("NotoSansCJK-Regular.ttc");
}

// The other end of one connection, on loopback, read and written without blocking the test.
class LoopbackPeer {
 public:
  LoopbackPeer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    acceptor_.non_blocking(true);
  }
  int port() const { return acceptor_.local_endpoint().port(); }
  bool accepted() const { return peer_.is_open(); }

  void poll() {
    asio::error_code ec;
    if (!peer_.is_open()) {
      peer_ = acceptor_.accept(ec);
      if (ec) return;
      peer_.non_blocking(true);
    }
    if (!reading_) return;
    char chunk[65536];
    for (;;) {
      const std::size_t n = peer_.read_some(asio::buffer(chunk), ec);
      if (ec) {
        if (ec != asio::error::would_block) eof_ = true;
        return;
      }
      received_.append(chunk, n);
    }
  }
  void write(std::string_view bytes) {
    peer_.non_blocking(false);
    asio::write(peer_, asio::buffer(bytes.data(), bytes.size()));
    peer_.non_blocking(true);
  }
  void close() {
    asio::error_code ec;
    peer_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    peer_.close(ec);
  }
  // A new connection may come to the same port.
  void forget() {
    close();
    received_.clear();
    eof_ = false;
  }
  void setReading(bool on) { reading_ = on; }
  std::string& received() { return received_; }
  bool sawEof() const { return eof_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket peer_{io_};
  std::string received_;
  bool reading_ = true;
  bool eof_ = false;
};

// One frame as the server writes it.
inline std::string serverFrame(pbc::MessageId id, int seq, const google::protobuf::MessageLite& body) {
  pbc::MessageHeader header;
  header.id = id;
  header.seq = seq;
  return pbc::encodeMessageFrame(header, body).value();
}

template <class M>
std::string serverFrame(const M& body, int seq) {
  return serverFrame(pbc::messageIdOf<M>, seq, body);
}

// The frames the client wrote, cut from the peer's bytes.
struct SentFrame {
  pbc::ReceivedHeader header;
  std::string body;
};

inline std::vector<SentFrame> takeFrames(std::string& bytes) {
  std::vector<SentFrame> frames;
  while (bytes.size() >= 2) {
    const std::size_t total = pbc::readLength(bytes);
    if (total < 2 || bytes.size() < total) break;
    const std::string content = bytes.substr(2, total - 2 - pbc::kFrameTrailer.size());
    bytes.erase(0, total);
    auto decoded = pbc::decodeFrameContent(content);
    if (!decoded) continue;
    frames.push_back({decoded->header, std::string(decoded->body.value_or(std::string_view()))});
  }
  return frames;
}

// Player models that remember what the session told them.
class RecordingModels : public cardduel::SessionModels {
 public:
  std::uint32_t uid = 300;
  std::string token = "tk";
  std::vector<std::string> calls;
  int zs = 0, jb = 0;
  std::int32_t legionId = 5;
  std::string legionName = "Old";
  bool repeatedLogin = false;

  std::uint32_t lastLoginUid() const override { return uid; }
  std::string lastLoginToken() const override { return token; }
  void replaceLastLogin(std::uint32_t u, const std::string& t) override { uid = u, token = t; }
  std::uint32_t userUid() const override { return uid; }
  void setRepeatedLogin(bool r) override { repeatedLogin = r; }
  void setUserData(const server_pb::ProtoUserInfo&) override { calls.push_back("setUserData"); }
  void setGuideInfo(const google::protobuf::RepeatedField<std::int32_t>&) override { calls.push_back("setGuideInfo"); }
  void setSignStatus(const server_pb::RspGetSevenSignInList&) override { calls.push_back("setSignStatus"); }
  void setSignData(const server_pb::RspSevenNotGetCardBag&) override { calls.push_back("setSignData"); }
  void setDeckHousePrice(const server_pb::RspGetDeckHousePrice&) override { calls.push_back("setDeckHousePrice"); }
  void setDiamonds(std::int32_t v) override { zs = v, calls.push_back("zs"); }
  void setGold(std::int32_t v) override { jb = v, calls.push_back("jb"); }
  void setPower(std::int32_t) override { calls.push_back("power"); }
  void setCardRatio(double) override { calls.push_back("cardratio"); }
  void setSilverDust(std::int32_t) override { calls.push_back("sdust"); }
  void setGoldDust(std::int32_t) override { calls.push_back("gdust"); }
  void setDeckIndex(std::int32_t) override { calls.push_back("deckindex"); }
  void setDeckCount(std::int32_t) override { calls.push_back("deckcnt"); }
  void setLegion(std::int32_t id, const std::string& name, std::int32_t) override {
    legionId = id, legionName = name, calls.push_back("legion");
  }
  std::int32_t diamonds() const override { return zs; }
  std::int32_t gold() const override { return jb; }
  void setCardKaKuData(const cardduel::RecordList<server_pb::ProtoCard>&) override { calls.push_back("kaku"); }
  void setCardDeckData(int slot, const server_pb::ProtoDeck&) override { calls.push_back("deck" + std::to_string(slot)); }
  bool setDeckCapacity(int, std::int32_t) override { return calls.push_back("capacity"), true; }
  void setLimitedCardData(const cardduel::RecordList<server_pb::SRCardItem>&) override { calls.push_back("limited"); }
  void setNewCardAttr(const cardduel::RecordList<server_pb::ProtoCard>&) override { calls.push_back("newcards"); }
};

class RecordingItems : public cardduel::OwnedItemModels {
 public:
  explicit RecordingItems(std::vector<std::string>& calls) : calls_(calls) {}
  void setFlashData(const cardduel::RecordList<server_pb::ShineCardItem>&) override { calls_.push_back("flash"); }
  void setPropCardData(const cardduel::RecordList<server_pb::OwnedEffectCard>&) override { calls_.push_back("props"); }

 private:
  std::vector<std::string>& calls_;
};

// A session test: a running scene, scenes to return to, a peer and a handler that records.
class SessionTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;
  static constexpr double kEpoch = 1'800'000'000;

  void SetUp() override {
    openEngineOnce();
    eng::Director::get().reset();
    eng::Director::get().runScene(std::make_shared<eng::Scene>("start"));
    eng::Clock::freezeWall(kEpoch);
    cardduel::PushCenter::get().removeAllListeners();
    auto& app = cardduel::App::get();
    for (const char* name : {"LoginScene", "BattleScene"})
      app.registerScene(name, [this, name](const cardduel::SceneArgs& args) {
        entered.push_back(name);
        lastArgs = args;
        return std::make_shared<eng::Scene>(name);
      });
    models = std::make_shared<RecordingModels>();
    cardduel::KQUSocket::setModels(models);
    cardduel::KQUSocket::setItemModels(std::make_shared<RecordingItems>(models->calls));
    cardduel::KQUSocket::setEndpoint("127.0.0.1", peer.port());
    cardduel::SessionHandler h;
    h.onContent = [this](const cardduel::Reply& r) { replies.push_back(r); };
    h.onClose = [this] { ++closes; };
    h.onConnected = [this] { ++connects; };
    cardduel::KQUSocket::setHandler(h);
    errorsAtStart = eng::diagnostics().errors;
  }
  void TearDown() override {
    cardduel::KQUSocket::disconnect();
    cardduel::KQUSocket::setHandler({});
    cardduel::KQUSocket::setModels(cardduel::linkPlayerModels());
    cardduel::KQUSocket::setItemModels(nullptr);
    cardduel::PushCenter::get().removeAllListeners();
    eng::Director::get().reset();
  }

  void frame() {
    peer.poll();
    eng::Director::get().update(kFrame);
    peer.poll();
  }
  void step(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) frame();
  }
  // Frames until the condition holds, or fails after a few seconds of them.
  void until(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) frame();
    ASSERT_TRUE(done());
  }
  void connect() {
    cardduel::KQUSocket::connect();
    until([this] { return connects > 0 && peer.accepted(); });
  }
  // Connected and logged in: the heartbeat runs.
  void login() {
    connect();
    server_pb::RspUserLogin reply;
    reply.set_result(200);
    peer.write(serverFrame(reply, ++serverSeq));
    until([this] { return cardduel::KQUSocket::heartbeatRunning(); });
  }
  std::vector<SentFrame> sent() {
    frame();
    return takeFrames(peer.received());
  }
  // The texts of the message boxes on the running scene, lowest first.
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene) return texts;
    for (const auto& child : scene->getChildren())
      if (auto* tip = dynamic_cast<cardduel::TipScene*>(child.get()))
        if (auto* text = tip->tryFind<eng::Text>("txttip")) texts.push_back(text->getString());
    return texts;
  }
  void pressOk() {
    eng::Scene* scene = eng::Director::get().runningScene();
    ASSERT_TRUE(scene);
    for (const auto& child : scene->getChildren())
      if (auto* tip = dynamic_cast<cardduel::TipScene*>(child.get())) {
        eng::Node* ok = tip->find("btnok_0");
        const eng::Vec2 at = ok->getWorldBox().center();
        eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
        eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
        frame();
        return;
      }
    FAIL() << "no message box";
  }
  long newErrors() const { return eng::diagnostics().errors - errorsAtStart; }

  LoopbackPeer peer;
  std::shared_ptr<RecordingModels> models;
  std::vector<cardduel::Reply> replies;
  std::vector<std::string> entered;
  cardduel::SceneArgs lastArgs;
  int closes = 0;
  int connects = 0;
  int serverSeq = 0;
  long errorsAtStart = 0;
};

}  // namespace nettest
