// Membership of an ordered, circular group: the Tab ring, a group of radio buttons, the mode bar.
// A member leaves when it is destroyed, and the group lasts as long as it has members.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace maravel {

template <class T>
class RingLink {
 public:
  explicit RingLink(T& owner) : owner_(&owner) {}
  RingLink(const RingLink&) = delete;
  RingLink& operator=(const RingLink&) = delete;
  ~RingLink() { Leave(); }

  // Leaves its ring and enters the peer's right after the peer. Without one it starts a ring of its own.
  void JoinAfter(const RingLink* peer) {
    Leave();
    if (peer && peer->members_) {
      members_ = peer->members_;
      members_->insert(peer->Place() + 1, owner_);
    } else {
      members_ = std::make_shared<std::vector<T*>>(1, owner_);
    }
  }

  void Leave() {
    if (members_) members_->erase(Place());
    members_.reset();
  }

  bool IsJoined() const { return members_ != nullptr; }
  int Size() const { return static_cast<int>(Members().size()); }
  std::span<T* const> Members() const { return members_ ? std::span(*members_) : std::span<T*>(); }

  // The member so many steps on, or back when negative. Only for a link that has joined.
  T& Step(int steps) const {
    const int index = static_cast<int>(Place() - members_->begin()) + steps % Size() + Size();
    return *(*members_)[index % Size()];
  }

 private:
  auto Place() const { return std::find(members_->begin(), members_->end(), owner_); }

  T* owner_;
  std::shared_ptr<std::vector<T*>> members_;
};

}  // namespace maravel
