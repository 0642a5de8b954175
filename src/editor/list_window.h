// The editors' usual window: resizable, and filled by one list.
#pragma once

#include "foundation/device/device.h"
#include "shell/mode_bar.h"
#include "ui/list_view.h"
#include "ui/window.h"

namespace maravel {

// A close box leaves the mode.
enum class CloseBox : bool { No, Yes };

template <class List = CListView>
struct ListWindow {
  void Create(Point at, std::string_view title, CControl* parent, CloseBox closeBox, CListView::Texts columns,
              ListOptions options = {}, CPopupProvider popupProvider = {}) {
    window.Create(at.x, at.y, 256, 160, title, parent, closeBox == CloseBox::Yes);
    window.closeBox.onClick = ReturnToNeutral;
    list.Create(8, 20, 240, 128, &window, columns, options, std::move(popupProvider));
    window.SetSizeLimits(128, 128, ScreenWidth, ScreenHeight,
                         [this](int w, int h) { list.SetSize(w - 16, h - 32); });
  }

  CWindow window;
  List list;
};

}  // namespace maravel
