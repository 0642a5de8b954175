/*
 * Copies the program's global variables into a Values object on construction, and writes them back
 * in Restore. The initializers of Values do the copying, so a further global needs both a member
 * there and a line in Restore. Nothing is put back by the destructor, and Restore leaves the copy
 * intact, so one object can serve many tests. What cannot sensibly be saved, such as an open
 * session, a held key or a modal box, is ended or cleared instead.
 */
#include "support/process_state.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "foundation/core/command_line.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "foundation/device/text_input.h"
#include "foundation/draw/mesh.h"
#include "foundation/draw/shadow_volume.h"
#include "layout/editing.h"
#include "layout/simulation_settings.h"
#include "network/layout_transfer.h"
#include "network/session_control.h"
#include "plugin/plugin.h"
#include "plugin/world.h"
#include "ui/control.h"
#include "ui/modal_queue.h"

namespace maravel {

namespace {

using Environment = std::map<std::string, std::string>;

Environment CurrentEnvironment() {
  Environment variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    // Splits at the first equals sign, so "A=b=c" is A with the value "b=c". An entry without one
    // is skipped.
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos) variables.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return variables;
}

// Only what changed, for a library may keep what getenv gave it.
void RestoreEnvironment(const Environment& saved) {
  // Walks a copy, since unsetenv alters the very array that environ points to.
  for (const auto& [name, value] : CurrentEnvironment()) {
    if (!saved.contains(name)) unsetenv(name.c_str());
  }
  for (const auto& [name, value] : saved) {
    const char* const now = std::getenv(name.c_str());
    // Compares the contents, as value is a std::string. A variable that the test removed is null
    // here and is set again.
    if (!now || now != value) setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace

struct SavedProcessState::Values {
  Environment environment = CurrentEnvironment();
  Settings settings = CurrentSettings;
  SimulationSettings simulation = CurrentSimulation;
  WorldClock clock = CurrentClock;
  SessionSettings session = RememberedSession;
  std::uint32_t peerTimeout = PeerTimeoutMs;
  std::int64_t offerTimeout = LayoutOfferTimeoutMs;
  double packetLoss = SimulatedPacketLoss;
  bool shadowPass = ShadowPassActive, fade = FadeEnabled;
  Vector3 light = LightDirection;
  // The world that plugins see.
  Vector3 wind = WindVector, windDirection = WindDirection;
  float daylight = DaylightFactor, night = NightFactor, zoomRatio = CameraZoomRatio;
  bool isNight = NightFlag, viewer = PluginViewerActive, animationsLive = AnimationsLive,
       animationAdvance = AnimationAdvance;
  Color ambient = LandscapeAmbient;
  int speedFactor = SpeedFactor;
  Path programDirectory = ProgramDirectory;
  std::function<void()> undoRecorder = UndoRecorder;  // A program's, after it has gone, saves into nowhere.
  Point screenSize = ScreenSize(), clientSize{ClientWidth, ClientHeight};
  bool windowed = IsWindowed;
  bool bodyFaultEnds = PluginBodyFaultEnds;
  // A program started on another Language.txt replaces them.
  LanguageTable texts = LanguageTexts;
  std::string languageName = LanguageName, languageFault = LanguageFault;
  // The names are views, so only whether they pointed into LanguageTexts is kept. Saved views
  // could be left pointing at text that a later change of the table has replaced.
  bool weekdays = WeekdayNames[0].data() == LanguageTexts.Sun.data();
};

SavedProcessState::SavedProcessState() : values_(std::make_unique<Values>()) {}

// Defined here because the header only declares Values, and unique_ptr needs the complete type to
// delete it.
SavedProcessState::~SavedProcessState() = default;

void SavedProcessState::Restore() const {
  RestoreEnvironment(values_->environment);
  CurrentSettings = values_->settings;
  CurrentSimulation = values_->simulation;
  // Has to follow the assignment that it publishes, and comes before the world's values below, so
  // that the saved ones have the last word.
  PublishSimulationSettings();
  CurrentClock = values_->clock;
  EndSession();  // A session left open would take the next test's messages, and its chat.
  // Set after EndSession, so that the saved settings are what remains.
  RememberedSession = values_->session;
  PeerTimeoutMs = values_->peerTimeout;
  LayoutOfferTimeoutMs = values_->offerTimeout;
  SimulatedPacketLoss = values_->packetLoss;
  ShadowPassActive = values_->shadowPass;
  FadeEnabled = values_->fade;
  LightDirection = values_->light;
  WindVector = values_->wind;
  WindDirection = values_->windDirection;
  DaylightFactor = values_->daylight;
  NightFactor = values_->night;
  CameraZoomRatio = values_->zoomRatio;
  NightFlag = values_->isNight;
  PluginViewerActive = values_->viewer;
  AnimationsLive = values_->animationsLive;
  AnimationAdvance = values_->animationAdvance;
  LandscapeAmbient = values_->ambient;
  SpeedFactor = values_->speedFactor;
  ProgramDirectory = values_->programDirectory;
  UndoRecorder = values_->undoRecorder;
  SetCommandLine({});  // A test binary is given none of the program's own.
  ScreenWidth = values_->screenSize.x;
  ScreenHeight = values_->screenSize.y;
  ClientWidth = values_->clientSize.x;
  ClientHeight = values_->clientSize.y;
  IsWindowed = values_->windowed;
  PluginBodyFaultEnds = values_->bodyFaultEnds;
  // Refers to LanguageTexts itself, not to the saved copy, so the weekday names below point into
  // the live table.
  const LanguageTable& texts = LanguageTexts = values_->texts;
  LanguageName = values_->languageName;
  LanguageFault = values_->languageFault;
  // Emptied first, so that names taken from the table just replaced do not linger when none were
  // set at the time of saving.
  WeekdayNames = {};
  if (values_->weekdays)
    WeekdayNames = {texts.Sun, texts.Mon, texts.Tue, texts.Wed, texts.Thu, texts.Fri, texts.Sat};
  ClearTypedChars();
  ReleaseAllInput();  // A key that a test left down would be down in the next one.
  // Cleared and not restored, for the control that had the focus may have gone with its test.
  KeyboardFocus = nullptr;
  ClearModalQueue();  // A box left open would take the next test's input.
}

}  // namespace maravel
