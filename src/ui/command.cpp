#include "ui/command.h"

#include <utility>
#include <vector>

namespace maravel {
namespace {

std::vector<std::shared_ptr<void>> retired;

}  // namespace

void DestroyAtFrameEnd(std::shared_ptr<void> object) { retired.push_back(std::move(object)); }

void DestroyRetiredObjects() {
  // A destructor may retire more.
  while (!retired.empty()) std::exchange(retired, {}).clear();
}

}  // namespace maravel
