// The appearance window: a model's switches above, and the entries of the chosen one below. The model's
// plugin fills the two lists and acts on them.
#pragma once

#include "ui/list_view.h"
#include "ui/window.h"

namespace maravel {

struct SwitchPanel {
  void Create(Point at, CControl* parent, bool withCloseBox);
  void Clear();

  CWindow window;
  CListView switches, options;
};

}  // namespace maravel
