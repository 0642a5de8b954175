// Read-only text of many lines, with a scroll bar. It wraps between any two characters, as Japanese does.
#pragma once

#include "ui/key_repeat.h"
#include "ui/scroll_bar.h"

namespace maravel {

class CTextView : public CControl {
 public:
  void Create(int x, int y, int w, int h, CControl* parent, int lineHeight = kTextHeight);
  void SetSize(int width, int height) override;

  void SetText(std::string_view text);
  const std::vector<std::string>& Lines() const { return lines_; }
  int FirstVisibleLine() const { return scrollBar_.Position(); }

  bool ProcessInput() override;
  void Draw() override;

 private:
  void Wrap();

  int lineHeight_ = kTextHeight;
  std::vector<std::string> lines_;
  CScrollBar scrollBar_;
  KeyRepeat repeat_;
};

}  // namespace maravel
