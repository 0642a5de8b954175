/*
 * Swaps four of epoxy's function pointers for lambdas that do nothing, and puts the saved ones
 * back on request.
 */
#include "support/ignored_drawing.h"

#include <epoxy/gl.h>

namespace maravel {
namespace {

template <auto& kFunction>
void Replace(bool ignore) {
  // Saved once for each function, on the first call, before anything replaces it.
  static const auto real = kFunction;
  kFunction = real;
  if (ignore) kFunction = [](auto...) {};
}

}  // namespace

void IgnoreDrawing(bool ignore) {
  Replace<epoxy_glDrawArrays>(ignore);
  Replace<epoxy_glDrawElements>(ignore);
  Replace<epoxy_glClear>(ignore);
  Replace<epoxy_glBlitFramebuffer>(ignore);
}

}  // namespace maravel
