/*
 * Connects an event to its listeners through shared slots. Subscribing adds a slot and returns a
 * Subscription, whose reset or destruction marks that slot inactive and removes it. Emitting walks
 * a copy of the list and checks the mark before each call.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends a subscription when destroyed, so a listener never outlives the one that made it.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  // A moved-from std::function has no guaranteed state; exchanging it for an empty one keeps other
  // from cancelling too.
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  ~Subscription() { reset(); }

  void reset() {
    // Emptied before the call, so a nested reset does nothing.
    if (cancel_) std::exchange(cancel_, {})();
  }

 private:
  std::function<void()> cancel_;
};

// A list of listeners; listeners may subscribe or unsubscribe while the event is emitted.
template <class... Args>
class Event {
 public:
  [[nodiscard]] Subscription subscribe(std::function<void(Args...)> listener) {
    auto slot = std::make_shared<Slot>(std::move(listener));
    slots_->push_back(slot);
    // Weak pointers let a Subscription outlive its event and then cancel nothing.
    std::weak_ptr<Slots> weakSlots = slots_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakSlots, weakSlot] {
      auto slots = weakSlots.lock();
      auto target = weakSlot.lock();
      if (!slots || !target) return;
      target->active = false;
      std::erase(*slots, target);
    });
  }

  void emit(Args... args) const {
    // The copy keeps iteration valid; a listener added during the emit is first called by the next
    // one.
    const Slots snapshot = *slots_;
    for (const auto& slot : snapshot) {
      if (slot->active) slot->listener(args...);
    }
  }

  bool empty() const { return slots_->empty(); }

 private:
  struct Slot {
    explicit Slot(std::function<void(Args...)> f) : listener(std::move(f)) {}
    std::function<void(Args...)> listener;
    bool active = true;
  };
  using Slots = std::vector<std::shared_ptr<Slot>>;
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine
