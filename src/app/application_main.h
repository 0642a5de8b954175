// The application proper, between the opening of the devices and their closing: the plugins, the layout and
// the modes.
#pragma once

namespace maravel {

class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();  // Takes down whatever Start got as far as making.

  // Loads everything and makes the first mode current.
  void Start();
  // When no mode is current any more: writes what the next run should find.
  void Finish();
};

// It returns when the user has quit.
void ApplicationMain();

}  // namespace maravel
