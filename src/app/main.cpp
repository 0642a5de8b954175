#include <cstdlib>

#include "app/app.h"

int main(int argc, char** argv) {
  maravel::PreInit({argv + (argc > 0), argv + argc});
  maravel::CApp app;
  if (!app.Init()) return EXIT_FAILURE;
  maravel::ApplicationMain();
  return EXIT_SUCCESS;
}
