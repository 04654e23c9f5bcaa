// The event hub: screens, the hub scene and the session publish and listen without knowing each
// other. An event is a typed constant carrying its key, so a listener with the wrong payload does
// not compile; a text key and a numeric key are different keys even when the digits agree.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace cardduel {

using EventKey = std::variant<std::string, long long>;

// An event whose listeners receive `const Payload&` (or nothing, for `void`).
template <class Payload>
struct Event {
  EventKey key;
  Event(const char* text) : key(std::string(text)) {}
  Event(std::string text) : key(std::move(text)) {}
  explicit Event(long long id) : key(id) {}
  explicit Event(int id) : key(static_cast<long long>(id)) {}
};

class PushCenter {
 public:
  using Tag = const void*;
  // Names one registration, for `removeListener`; 0 names none.
  using ListenerId = std::uint64_t;

  static PushCenter& get();

  // Registers `fn` under `tag`; a second registration of the same tag on the same key is ignored
  // and gives 0. With `alive`, the entry is skipped and dropped once its owner is gone.
  template <class P, class F>
  ListenerId addListener(const Event<P>& e, F&& fn, Tag tag, std::weak_ptr<const void> alive = {}) {
    Entry entry{wrap<P>(std::forward<F>(fn)), tag, std::move(alive), false, payloadType<P>(), 0};
    entry.watchesLife = !entry.alive.expired();
    return add(e.key, std::move(entry));
  }

  // Removes the one registration `id` names, under whatever key; one already gone is ignored.
  // A push under way still calls it, as it does every entry removed while it runs.
  void removeListener(ListenerId id);

  template <class P>
  void pushEvent(const Event<P>& e, const P& payload) {
    if constexpr (isMessage<P>()) {
      const google::protobuf::Message& base = payload;
      push(e.key, &base, payloadType<P>());
    } else {
      push(e.key, &payload, payloadType<P>());
    }
  }
  void pushEvent(const Event<void>& e) { push(e.key, nullptr, payloadType<void>()); }

  void removeListenerByNameAndTag(const EventKey& key, Tag tag);
  void removeListenersByTag(Tag tag);
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount(const EventKey& key) const;

 private:
  struct Entry {
    std::function<void(const void*)> fn;
    Tag tag;
    std::weak_ptr<const void> alive;
    bool watchesLife;
    std::type_index type;
    ListenerId id;
  };

  template <class P>
  static constexpr bool isMessage() {
    if constexpr (std::is_void_v<P>) return false;
    else return std::is_base_of_v<google::protobuf::Message, P>;
  }
  // Messages travel as their base class, so that a relay that only knows the id can push them.
  template <class P>
  static std::type_index payloadType() {
    if constexpr (isMessage<P>()) return typeid(google::protobuf::Message);
    else return typeid(P);
  }
  template <class P, class F>
  static std::function<void(const void*)> wrap(F&& fn) {
    if constexpr (std::is_void_v<P>) {
      return [f = std::forward<F>(fn)](const void*) { f(); };
    } else if constexpr (isMessage<P>()) {
      return [f = std::forward<F>(fn)](const void* p) {
        const auto* typed = dynamic_cast<const P*>(static_cast<const google::protobuf::Message*>(p));
        if (!typed) throw std::logic_error("event payload of the wrong message type");
        f(*typed);
      };
    } else {
      return [f = std::forward<F>(fn)](const void* p) { f(*static_cast<const P*>(p)); };
    }
  }

  ListenerId add(const EventKey& key, Entry entry);
  void push(const EventKey& key, const void* payload, std::type_index type);

  std::map<EventKey, std::vector<Entry>> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace cardduel
