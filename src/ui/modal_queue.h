// The boxes that wait for an answer. The front one is shown, and takes all input. Main thread only.
//
// A box that leaves the queue lives until the end of the frame, so its owner can still read the answer.
#pragma once

#include <memory>

namespace maravel {

class CWindow;

// Null when none is open.
CWindow* CurrentModalBox();

enum class ModalPlace { Back, Front };
void AddModalWindow(std::unique_ptr<CWindow> box, ModalPlace place);

// The box waits its turn.
template <class Box>
Box& QueueModalWindow(std::unique_ptr<Box> box) {
  Box& added = *box;
  AddModalWindow(std::move(box), ModalPlace::Back);
  return added;
}

// The box is current at once; any other comes back when it has gone.
template <class Box>
Box& InstallModalWindow(std::unique_ptr<Box> box) {
  Box& added = *box;
  AddModalWindow(std::move(box), ModalPlace::Front);
  return added;
}

// The current box, over a veil that greys the whole screen. False when there is none.
bool DrawModalBox();

// Once a frame, in place of the screen's input: the current box takes it, and keeps the keyboard focus that
// it had when it came, so that Return and Esc answer it at any moment. Then UpdateModalQueue. False when no
// box is open.
bool ProcessModalInput();

// After the current box's input: a finished box leaves, and its command runs.
void UpdateModalQueue();

// Whether the box is current or waiting. These two accept a pointer to a box that is long gone.
bool IsModalWindowOpen(const CWindow* box);
// Takes a box away unanswered.
void CloseModalWindow(const CWindow* box);
void ClearModalQueue();

}  // namespace maravel
