/*
 * Runs the application within the lifetime of the devices; a failed Init gives a failure code.
 */
#include <cstdlib>

#include "app/app.h"
#include "app/application_main.h"

int main(int argc, char** argv) {
  maravel::PreInit(maravel::GetExeDirectory(), {argv + (argc > 0), argv + argc});
  maravel::CApp app;
  if (!app.Init()) return EXIT_FAILURE;
  maravel::ApplicationMain();
  return EXIT_SUCCESS;
}
