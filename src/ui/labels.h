// The controls that only show something: a line of text, and a captioned frame round other controls.
#pragma once

#include "ui/control.h"
#include "ui/paint.h"

namespace maravel {

class CLabel : public CControl {
 public:
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
              HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top);

  void Draw() override;

 private:
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
};

class CGroupBox : public CControl {
 public:
  void Draw() override;
};

}  // namespace maravel
