#pragma once
// The local scopes that may hold a name. A name of "_" and digits belongs to the scope those
// digits number; a scope into which no name was ever entered holds none, so the scoped
// look-up that every operand symbol makes can skip it.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kesta {

class ScopesInUse {
 public:
  // Throws std::bad_alloc when no memory is left.
  void Enter(std::string_view name) {
    const uint32_t scope = Scope(name);
    if (scope == kUntracked) return;
    if (scope >= used_.size()) used_.resize(scope + std::size_t{1});
    used_[scope] = true;
  }
  bool MayHold(std::string_view name) const {
    const uint32_t scope = Scope(name);
    return scope == kUntracked || (scope < used_.size() && used_[scope]);
  }
  // Forgets the scopes but keeps the room, so entering the same names again needs no memory.
  void Forget() { std::fill(used_.begin(), used_.end(), false); }
  void Clear() { used_.clear(); }

 private:
  // Scopes from this number on, and names that belong to none, are always looked up.
  static constexpr uint32_t kUntracked = 1u << 20;

  static uint32_t Scope(std::string_view name) {
    if (name.size() < 2 || name[0] != '_' || name[1] < '0' || name[1] > '9') return kUntracked;
    uint32_t scope = 0;
    for (std::size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
      scope = scope * 10 + static_cast<uint32_t>(name[i] - '0');
      if (scope >= kUntracked) return kUntracked;
    }
    return scope;
  }

  std::vector<bool> used_;
};

}  // namespace kesta
