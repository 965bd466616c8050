/*
 * Type erasure over a byte buffer: the converting constructor builds the callable in place and
 * records a static table of functions for its type, through which each later call, copy, move and
 * destruction goes. A null table pointer is the sign of an empty object, so the buffer's bytes
 * count only while the pointer is set. Assignment destroys the held callable before it takes the
 * new one.
 */
#pragma once
// A callable with inline storage: never allocates, so callbacks can be made and stored every frame.
// A callable larger than the buffer is a compile error, not a hidden heap allocation.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <typename Signature, size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  // Without this condition the template would win over the copy constructor for a non-const
  // InplaceFunction and try to store the wrapper inside itself.
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity, "callable too large for InplaceFunction");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (storage_) Fn(std::forward<F>(f));
    ops_ = &OpsFor<Fn>::kOps;
  }

  InplaceFunction(const InplaceFunction& o) { CopyFrom(o); }
  InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
  InplaceFunction& operator=(const InplaceFunction& o) {
    if (this != &o) {
      Reset();
      CopyFrom(o);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Needs a callable: on an empty object ops_ is null, so test with bool first. A const call may
  // still change the callable's own state, since storage_ is mutable.
  R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*copy)(void* dst, const void* src);
    void (*move)(void* dst, void* src);
    void (*destroy)(void*);
  };
  template <typename Fn>
  struct OpsFor {
    static constexpr Ops kOps = {
        [](void* s, Args&&... a) -> R { return (*static_cast<Fn*>(s))(std::forward<Args>(a)...); },
        [](void* d, const void* s) { new (d) Fn(*static_cast<const Fn*>(s)); },
        [](void* d, void* s) { new (d) Fn(std::move(*static_cast<Fn*>(s))); },
        [](void* s) { static_cast<Fn*>(s)->~Fn(); },
    };
  };
  // Builds over storage_ without destroying what is there, so callers come here only fresh or
  // after Reset. ops_ is set last, so a copy that throws leaves the object empty.
  void CopyFrom(const InplaceFunction& o) {
    if (o.ops_) o.ops_->copy(storage_, o.storage_);
    ops_ = o.ops_;
  }
  void MoveFrom(InplaceFunction& o) {
    if (o.ops_) o.ops_->move(storage_, o.storage_);
    ops_ = o.ops_;
    // Destroys the moved-from callable too, so the source is empty afterwards.
    o.Reset();
  }

  alignas(std::max_align_t) mutable unsigned char storage_[Capacity] = {};
  const Ops* ops_ = nullptr;
};

/// A parameterless callback, the common case.
using Action = InplaceFunction<void()>;

}  // namespace platform
