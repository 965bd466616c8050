#include "platform/scene/object.h"

#include <cassert>
#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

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
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  Table& t = table();
  assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
  Slot& s = t.slots[id.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectTable::Find(ObjectId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() { return table().live; }

}  // namespace platform
