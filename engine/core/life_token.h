// Liveness record shared by an engine object and the weak references (Ref<T>) that point at it.
// Single-threaded by design: the whole simulation runs on the main thread.
#pragma once

#include <cstdint>

namespace engine {

class LifeToken {
 public:
  /// A new token, alive, with one reference held by the caller (the object it tracks).
  static LifeToken* Create() { return new LifeToken(); }

  void Retain() noexcept { ++refs_; }
  void Release() noexcept {
    if (--refs_ == 0) delete this;
  }

  bool alive() const noexcept { return alive_; }
  /// Called once when the tracked object is destroyed; every Ref to it reads as missing from then on.
  void Kill() noexcept { alive_ = false; }

  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

 private:
  LifeToken() = default;
  ~LifeToken() = default;

  uint32_t refs_ = 1;
  bool alive_ = true;
};

/// A strong handle on a token (not on the object): keeps the record readable after the object is gone.
class TokenHandle {
 public:
  TokenHandle() = default;
  explicit TokenHandle(LifeToken* token) noexcept : token_(token) {
    if (token_) token_->Retain();
  }
  TokenHandle(const TokenHandle& other) noexcept : TokenHandle(other.token_) {}
  TokenHandle(TokenHandle&& other) noexcept : token_(other.token_) { other.token_ = nullptr; }
  TokenHandle& operator=(TokenHandle other) noexcept {
    swap(token_, other.token_);
    return *this;
  }
  ~TokenHandle() {
    if (token_) token_->Release();
  }

  /// True when a token is held and its object still lives. An empty handle is not alive.
  bool alive() const noexcept { return token_ && token_->alive(); }
  bool empty() const noexcept { return token_ == nullptr; }
  LifeToken* get() const noexcept { return token_; }

 private:
  static void swap(LifeToken*& a, LifeToken*& b) noexcept {
    LifeToken* t = a;
    a = b;
    b = t;
  }
  LifeToken* token_ = nullptr;
};

}  // namespace engine
