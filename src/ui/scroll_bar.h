// The vertical scroll bar of lists, text views and the plugin tree. It counts in its owner's rows.
#pragma once

#include <optional>

#include "ui/buttons.h"

namespace maravel {

class CScrollBar : public CControl {
 public:
  void Create(int x, int y, int w, int h, CControl* parent);
  void SetSize(int width, int height) override;

  int Position() const { return position_; }  // The first visible row.
  int Page() const { return page_; }

  // All of these keep the page within the range.
  void ScrollTo(int position);
  void SetPage(int rows);
  void SetRange(int rows);
  void ScrollIntoView(int row);
  // False when the wheel has not turned.
  bool FollowWheel();

  bool ProcessInput() override;
  void Draw() override;

 private:
  struct Grab {
    int position;
    int row;  // Under the pointer, were the whole range spread over the track.
  };

  Rect Track() const;
  Rect Thumb() const;
  int RowUnderPointer() const;

  void RepeatArrows();
  bool TakePress();
  bool TakeHold();

  int position_ = 0, page_ = 1, range_ = 1;
  std::optional<Grab> grab_;
  int pageDirection_ = 0;  // While the track is held: -1 above the thumb, 1 below it.
  int pageFrames_ = 0;
  CArrowButton up_, down_;
};

}  // namespace maravel
