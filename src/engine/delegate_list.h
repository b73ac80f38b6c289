#pragma once
// An ordered set of delegates that are not owned, for dispatchers whose delegates may
// unregister themselves or others from inside a call.

#include <algorithm>
#include <vector>

namespace engine {

template <typename Delegate>
class DelegateList {
 public:
  // Null and already registered delegates are ignored.
  void add(Delegate* delegate) {
    if (delegate && !contains(delegate)) delegates_.push_back(delegate);
  }
  void remove(Delegate* delegate) { std::erase(delegates_, delegate); }
  void clear() { delegates_.clear(); }
  bool contains(const Delegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
  }

  // Calls `call` on every delegate in registration order. It walks a copy and skips anyone
  // unregistered by an earlier call; delegates added meanwhile wait for the next dispatch.
  template <typename Call>
  void forEach(Call call) const {
    const std::vector<Delegate*> snapshot = delegates_;
    for (Delegate* delegate : snapshot)
      if (contains(delegate)) call(delegate);
  }

 private:
  std::vector<Delegate*> delegates_;
};

}  // namespace engine
