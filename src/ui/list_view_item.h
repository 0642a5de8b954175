// A row of a list view: a text for each column, perhaps an icon, and whatever its owner ties to it.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "ui/icon.h"

namespace maravel {

class CListView;

class CListViewItem {
 public:
  const std::string& Text() const { return columns.front(); }

  // T is exactly the type that was stored: `row.Data<CScene*>()`. A row without data gives T{}.
  template <class T>
  T Data() const {
    return userData.has_value() ? std::any_cast<T>(userData) : T{};
  }

  // Renames the row in place. Both do nothing once the row has left its list.
  void Edit();
  void EndRename(bool commit);

  std::vector<std::string> columns;  // As many as the list has.
  std::optional<Icon> icon;
  std::any userData;
  bool selected = false;

 private:
  friend class CListView;

  CListView* owner_ = nullptr;
};

}  // namespace maravel
