// The desktop's own message boxes, for when the program has no picture to show one in. They block, so they
// are skipped where nobody could answer: with no display, offscreen, or with MARAVEL_NO_BOXES set.
#pragma once

#include <string_view>

namespace maravel {

void ShowNativeBox(std::string_view title, std::string_view text);

// True for Yes; a box that is skipped counts as No.
bool AskNativeQuestion(std::string_view title, std::string_view text);

}  // namespace maravel
