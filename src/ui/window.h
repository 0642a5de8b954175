// The framed window of every panel and box: moved by its title, resized by its edges within limits, and
// with a close box if wanted.
#pragma once

#include <optional>
#include <vector>

#include "ui/buttons.h"

namespace maravel {

// Is told the new width and height.
using CResizeListener = std::function<void(int w, int h)>;

class CWindow : public CControl {
 public:
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
              bool withCloseBox = false);

  // A maximum of 0 fixes that dimension, as both are after Create.
  void SetSizeLimits(int minW, int minH, int maxW, int maxH, CResizeListener listener = {});
  void SetSize(int width, int height) override;

  // Fades the frame unless the pointer is over it.
  void UpdateHover();

  bool ProcessInput() override;
  void Draw() override;
  // The screen that it darkens: its own rectangle and, when windows cast one, its shadow.
  Rect DrawnArea() const;

  // For the modal queue: whether the box has been answered, and the moments of its coming and going.
  virtual bool IsFinished() const { return false; }
  virtual void OnBecomeCurrent() {}
  virtual void OnFinished() {}

  // Closes nothing by itself: read `closeBox.clicked`, or set `closeBox.onClick`.
  CArrowButton closeBox;
  Color frameColor = kWhite;

 protected:
  // After the children have passed on the input. True uses it up.
  virtual bool OnKeyInput() { return false; }
  // After the children have been drawn.
  virtual void DrawOverlay() {}

 private:
  struct Drag {
    Point edges;  // -1 for the left or top edge, 1 for the right or bottom; neither when moving.
    Rect start;
    Point pointer;
  };

  bool ProcessContent();
  bool ProcessCloseBox();
  Point EdgesUnderPointer() const;
  bool TakePress();
  void BeginDrag(Point edges);
  void ContinueDrag();
  void ActivateContent();

  Point minSize_, maxSize_;
  CResizeListener resizeListener_;
  std::optional<Drag> drag_;
};

// Where the windows of a screen stand, so that what is drawn beside them can keep clear of them: the drawn
// areas of the shown windows among the screen's children.
std::vector<Rect> WindowAreas(const CControl& screen);

}  // namespace maravel
