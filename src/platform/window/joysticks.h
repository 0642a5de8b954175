// The game controllers that are attached at the start.
#pragma once

#include <array>
#include <memory>
#include <optional>

struct _SDL_Joystick;

namespace maravel {

struct JoystickReading {
  static constexpr int kAxisRange = 1000;  // To either side.

  std::array<int, 3> axes{};
  std::array<bool, 8> buttons{};
};

class Joystick {
 public:
  explicit Joystick(int index);

  bool IsOpen() const { return device_ != nullptr; }

  // Nothing once it has been unplugged.
  std::optional<JoystickReading> Read();

 private:
  std::unique_ptr<_SDL_Joystick, void (*)(_SDL_Joystick*)> device_;
};

// Must outlive every Joystick.
class JoystickDriver {
 public:
  JoystickDriver();
  JoystickDriver(const JoystickDriver&) = delete;
  JoystickDriver& operator=(const JoystickDriver&) = delete;
  ~JoystickDriver();

  int AttachedCount() const;

 private:
  bool started_;
};

}  // namespace maravel
