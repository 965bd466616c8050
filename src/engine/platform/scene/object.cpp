/*
 * Hands out object ids from one table of slots, reusing freed indexes under a new generation.
 */
#include "platform/scene/object.h"

#include <cassert>
#include <vector>

namespace platform {
namespace {

using Slot = ObjectTable::Slot;

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

ObjectId ObjectTable::Add(Object* object) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  // Growing the vector may have moved the slots, so the pointer that Find reads is renewed here.
  slots_ = t.slots.data();
  slotCount_ = t.slots.size();
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  Table& t = table();
  assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
  Slot& s = t.slots[id.index];
  s.object = nullptr;
  // Makes old handles stale: after {5, 1} is removed, index 5 is next handed out as {5, 2}, and
  // {5, 1} finds nothing.
  ++s.generation;
  t.free.push_back(id.index);
  --t.live;
}

size_t ObjectTable::LiveCount() { return table().live; }

}  // namespace platform
