/*
 * Keeps a list of listeners per key, in order of registration, and calls them directly inside the
 * push. Payloads travel as untyped pointers, checked against each listener's type_index before the
 * call. A key stays in the map only while its list has entries, so each removal also erases an
 * emptied list. Nothing is locked, so calls belong on one thread.
 */
#include "app/utils/PushCenter.h"

#include <fmt/format.h>

#include <algorithm>

namespace cardduel {

PushCenter& PushCenter::get() {
  // Never destroyed: objects that unregister in their destructors may outlive any static.
  static PushCenter* hub = new PushCenter;
  return *hub;
}

// A repeated tag keeps the earlier entry and drops the new function. Ids start at 1, which leaves
// 0 free to mean none.
PushCenter::ListenerId PushCenter::add(const EventKey& key, Entry entry) {
  if (!entry.tag) throw std::logic_error("Tag must not be nil");
  auto& list = listeners_[key];
  for (const Entry& e : list)
    if (e.tag == entry.tag) return 0;
  entry.id = ++lastId_;
  list.push_back(std::move(entry));
  return lastId_;
}

// An id does not tell its key, so the lists are searched in turn up to the first match; ids are
// never shared.
void PushCenter::removeListener(ListenerId id) {
  if (id == 0) return;
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    if (found == list.end()) continue;
    list.erase(found);
    if (list.empty()) listeners_.erase(it);
    return;
  }
}

void PushCenter::push(const EventKey& key, const void* payload, std::type_index type) {
  auto it = listeners_.find(key);
  if (it == listeners_.end()) return;
  // Listeners may add, remove or push: this push works on the list as it stood.
  const std::vector<Entry> copy = it->second;
  bool sawDead = false;
  for (const Entry& e : copy) {
    // An empty weak_ptr also reports expired, so watchesLife tells an owner that has gone from one
    // that was never given.
    if (e.watchesLife && e.alive.expired()) {
      sawDead = true;
      continue;
    }
    if (e.type != type) throw std::logic_error("event payload type differs from the listener's");
    auto fn = e.fn;
    fn(payload);
  }
  if (!sawDead) return;
  // Looked up again because a listener may have erased this key during the loop, leaving the old
  // iterator invalid.
  it = listeners_.find(key);
  if (it == listeners_.end()) return;
  std::erase_if(it->second, [](const Entry& e) { return e.watchesLife && e.alive.expired(); });
  if (it->second.empty()) listeners_.erase(it);
}

void PushCenter::removeListenerByNameAndTag(const EventKey& key, Tag tag) {
  if (!tag) throw std::logic_error("Tag must not be nil");
  auto it = listeners_.find(key);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  // One match is enough, as add() allows a tag once per key.
  for (size_t i = list.size(); i > 0; --i) {
    if (list[i - 1].tag == tag) {
      list.erase(list.begin() + static_cast<long>(i - 1));
      break;
    }
  }
  if (list.empty()) listeners_.erase(it);
}

void PushCenter::removeListenersByTag(Tag tag) {
  if (!tag) throw std::logic_error("Tag must not be nil");
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    auto& list = it->second;
    for (size_t i = list.size(); i > 0; --i) {
      if (list[i - 1].tag == tag) {
        list.erase(list.begin() + static_cast<long>(i - 1));
        break;
      }
    }
    // erase() already gives the next position, which is why the loop header does not advance.
    it = list.empty() ? listeners_.erase(it) : std::next(it);
  }
}

// Entries whose owner has gone still count until a push on their key drops them.
size_t PushCenter::listenerCount(const EventKey& key) const {
  auto it = listeners_.find(key);
  return it == listeners_.end() ? 0 : it->second.size();
}

}  // namespace cardduel
