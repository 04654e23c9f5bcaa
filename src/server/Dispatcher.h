// The table from request ids to handlers. Each feature file registers its handlers with `on`; the
// server parses the body into the request's class, runs the handler inside one transaction and
// sends what it produced only after the commit.
#pragma once

#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/pbc/MessageIds.h"
#include "app/pbc/MessageTraits.h"
#include "server/Accounts.h"

namespace cardduel::server {

class Session;
struct Services;

// The online players, kept by the server.
class SessionDirectory {
 public:
  virtual Session* findPlayer(Uid uid) = 0;
  // Marks the session as the player's; the caller has checked the login.
  virtual void bindPlayer(Session& session, Uid uid) = 0;

 protected:
  ~SessionDirectory() = default;
};

// Who may send a request: anyone connected, or only a session whose login was accepted.
enum class Access { anyone, player };

// One request being handled: the sender, the services, and the messages to send once it commits.
class Context {
 public:
  Context(Session& sender, Services& services, SessionDirectory& directory)
      : sender_(sender), services_(services), directory_(directory) {}

  Session& sender() { return sender_; }
  Services& services() { return services_; }
  // The logged-in player; only for handlers registered with Access::player.
  Uid player() const;

  template <pbc::WireMessage M>
  void reply(const M& message) {
    queue(sender_, pbc::messageIdOf<M>, message);
  }
  // A message to another online player; nothing when the player is offline.
  template <pbc::WireMessage M>
  void push(Uid uid, const M& message) {
    if (Session* target = directory_.findPlayer(uid)) queue(*target, pbc::messageIdOf<M>, message);
  }
  // Ends a connection after what was queued for it.
  void closeAfter(Session& session) { closes_.push_back(&session); }
  Session* onlinePlayer(Uid uid) { return directory_.findPlayer(uid); }
  SessionDirectory& directory() { return directory_; }
  void bindPlayer(Uid uid) { directory_.bindPlayer(sender_, uid); }

  // Sends the queued messages and closes; called after the commit.
  void flush();

 private:
  struct Outgoing {
    Session* session;
    pbc::MessageId id;
    std::unique_ptr<google::protobuf::MessageLite> message;
  };
  void queue(Session& session, pbc::MessageId id, const google::protobuf::MessageLite& message);

  Session& sender_;
  Services& services_;
  SessionDirectory& directory_;
  std::vector<Outgoing> outgoing_;
  std::vector<Session*> closes_;
};

class Dispatcher {
 public:
  using Handler = std::function<void(Context&, const google::protobuf::Message&)>;
  struct Entry {
    Access access = Access::player;
    Handler handler;
  };

  template <pbc::WireMessage Request, class Fn>
  void on(Fn handler, Access access = Access::player) {
    static_assert(pbc::directionOf<Request> == pbc::Direction::toServer, "handlers answer requests");
    add(pbc::messageIdOf<Request>,
        {access, [handler = std::move(handler)](Context& context, const google::protobuf::Message& body) {
           handler(context, static_cast<const Request&>(body));
         }});
  }

  const Entry* find(pbc::MessageId id) const;

 private:
  // Throws when the id already has a handler: two features must not answer one request.
  void add(pbc::MessageId id, Entry entry);

  std::unordered_map<pbc::MessageId, Entry> entries_;
};

}  // namespace cardduel::server
