#pragma once

#include <map>

#include "platform/core/error.h"

namespace platform {

// Controls sharing one name, reached by index; indexes may leave gaps, and an
// index without a control is an error.
template <class Control>
class ControlArray {
 public:
  void add(int index, Control* control) { controls_[index] = control; }

  Control& operator()(int index) const {
    const auto found = controls_.find(index);
    if (found == controls_.end()) raise(ErrorNumber::ControlArrayElementMissing);
    return *found->second;
  }

 private:
  std::map<int, Control*> controls_;
};

}  // namespace platform
