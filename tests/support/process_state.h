// The program's process-wide state, as a test found it. Tests share one process when they are run as one
// binary, so each test gets back what the one before may have changed.
#pragma once

#include <memory>

namespace maravel {

class SavedProcessState {
 public:
  SavedProcessState();
  SavedProcessState(const SavedProcessState&) = delete;
  SavedProcessState& operator=(const SavedProcessState&) = delete;
  ~SavedProcessState();

  void Restore() const;

 private:
  struct Values;
  std::unique_ptr<Values> values_;
};

}  // namespace maravel
