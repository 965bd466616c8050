#pragma once
// A list of event handlers, fired in subscription order: the pointer events, the level's start action,
// the racer's first move. Handlers are not comparable, so each subscription carries the object that owns
// it: unsubscribing names that owner, and a handler whose owner has been destroyed is skipped instead of
// being called into freed memory.
//
// One rule while a call runs: the handlers present when it starts are called in order unless they are
// removed before their turn; handlers added during the call wait for the next one.

#include <cstddef>
#include <vector>

#include "platform/content/field_traits.h"
#include "platform/core/inplace_function.h"
#include "platform/scene/object.h"

namespace game {

template <typename Sig>
class HandlerList {
 public:
  using Handler = platform::InplaceFunction<Sig>;

  /// Appends handler; owner (may be nullptr: never skipped) keys it for Unsubscribe.
  void Subscribe(const platform::Object* owner, Handler handler) {
    entries_.push_back({owner ? owner->id() : platform::ObjectId{}, std::move(handler), false});
  }
  /// Removes the most recent subscription of owner, if any.
  void Unsubscribe(const platform::Object* owner) {
    platform::ObjectId key = owner ? owner->id() : platform::ObjectId{};
    for (size_t i = entries_.size(); i-- > 0;)
      if (entries_[i].owner == key && !entries_[i].removed) {
        // While firing, erasing would shift the later handlers past the loop's index.
        if (firing_ > 0)
          entries_[i].removed = true;
        else
          entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  bool empty() const { return size() == 0; }
  /// Live subscriptions.
  size_t size() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }

  /// Calls every handler whose owner is alive, by the rule above.
  template <typename... Args>
  void Fire(Args... args) {
    ++firing_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      const Entry& e = entries_[i];
      if (e.removed || (!e.owner.IsNone() && platform::ObjectTable::Find(e.owner) == nullptr)) continue;
      Handler call = e.handler;  // a copy: a subscription made by the handler may move the list
      call(args...);
    }
    if (--firing_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

 private:
  struct Entry {
    platform::ObjectId owner;
    Handler handler;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  int firing_ = 0;
};

}  // namespace game

namespace platform {

/// Handler lists are filled by code; the dump shows how many are subscribed.
template <typename Sig>
struct FieldTraits<game::HandlerList<Sig>> {
  static constexpr bool kHasRemap = false;
  static void Read(game::HandlerList<Sig>&, const nlohmann::json&, LoadContext& ctx) {
    ctx.Fail("handler lists are filled by code, not by content");
  }
  static void Write(const game::HandlerList<Sig>& f, nlohmann::json& out) { detail::SetCount(out, f.size()); }
};

}  // namespace platform
