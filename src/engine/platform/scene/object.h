#pragma once
// Identity of scene objects and components, and Ref<T>: a handle that reads as none once its target
// is destroyed. Handles are an index and a generation into one table, so a stale handle is detected
// without touching freed memory.

#include <cstddef>
#include <cstdint>

namespace platform {

struct ObjectId {
  uint32_t index = 0;  // 0 is never used: the default id is "none"
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNone() const { return index == 0; }
};

class Object;

/// The table of live objects. One per process; main thread only.
class ObjectTable {
 public:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };

  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  /// The live object with this id, or nullptr. Inline: every handle read comes here, many a frame.
  static Object* Find(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static size_t LiveCount();

 private:
  // The table's slots as Add last left them (it alone grows them).
  static inline const Slot* slots_ = nullptr;
  static inline size_t slotCount_ = 0;
};

/// Base of everything a Ref<T> can point to. Copies get an identity of their own.
class Object {
 public:
  Object() : id_(ObjectTable::Add(this)) {}
  Object(const Object&) : id_(ObjectTable::Add(this)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { ObjectTable::Remove(id_); }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}  // NOLINT
  template <typename U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast

  T* get() const { return static_cast<T*>(ObjectTable::Find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }
  /// Points this handle at another id; used when copies remap references.
  void Rebind(ObjectId id) { id_ = id; }

 private:
  ObjectId id_;
};

}  // namespace platform
