/*
 * Supplies the editors for the two kinds of routine element, a branch at a point and a stop at a
 * platform. ShowElement() copies an element into the controls when it is chosen, and
 * ApplySetting() writes the controls back on every frame, so the controls hold the current state
 * while an element is open. The casts rely on each panel being given elements of its own kind
 * only.
 */
#include "editor/train/routine_panels.h"

#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/core/text.h"
#include "foundation/data/language.h"
#include "foundation/device/input.h"
#include "layout/routines.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kPointEditorHeight = 48, kDiaEditorHeight = 112;
constexpr int kLongestStayHours = 999'999;

constexpr int kGaugeHeight = 28;
constexpr int kCarHeight = 12;  // Below the cars, a drag moves in tenths.
constexpr int kCarCount = 3, kCarGap = 2;

}  // namespace

CPointSettingPanel::CPointSettingPanel(CControl& root) {
  BeginCreate(LanguageTexts.PointSetting, root, kPointEditorHeight);
  // Controls are created between the two calls, since EndCreate() already lays them out.
  CreateChoices(choices_, {LanguageTexts.Rnd, LanguageTexts.Left, LanguageTexts.Right});
  EndCreate();
}

void CPointSettingPanel::LayoutSetting(int width) { LayOutChoices(choices_, 20, width); }

void CPointSettingPanel::ShowElement(const CElement& element) {
  // The captions above must stay in the order of PointChoice, as the button index is its value.
  choices_.front().SetSelected(static_cast<int>(static_cast<const CPointElement&>(element).point));
}

void CPointSettingPanel::ApplySetting(CElement& element) {
  static_cast<CPointElement&>(element).point = PointChoice{choices_.front().GetSelected()};
}

bool StopPositionGauge::ProcessInput() {
  // A drag starts only with a press on the gauge, but then goes on outside it until the button is
  // released.
  if (IsButtonPressed(MouseButton::Left)) dragging_ = IsUnderPointer();
  if (!IsButtonDown(MouseButton::Left)) dragging_ = false;
  if (!dragging_) return false;

  const Point at = Pointer.position - GetScreenPos();
  // The gauge is three platforms wide and its middle means 0. With w = 208, a pointer at x = 130
  // gives 3 * 26 / 208 = 0.375, which becomes 0.4 when it is below the cars.
  offset = 3.0f * static_cast<float>(at.x - w / 2) / static_cast<float>(w);
  if (at.y > kCarHeight) offset = static_cast<float>(RoundToInt(offset * 10)) / 10;
  // Needed because the edges of the gauge already give 1.5 either way, and a drag can go beyond
  // them.
  offset = std::clamp(offset, -1.0f, 1.0f);
  return true;
}

// The platform is the middle third, so that the train can stand wholly before or beyond it.
void StopPositionGauge::Draw() {
  const Color color = CurrentStyle().interface.staticFontColor, faded = WithAlpha(color, 0);
  const Rect area = ScreenRect();
  const int left = area.x + w / 3, right = area.x + 2 * w / 3, edge = area.y + kCarHeight + 1;
  PaintHorizontalLine(left, right, edge, color);
  for (const int end : {left, right - 1})
    PaintGradient({end, edge, 1, area.Bottom() - edge}, {color, color, faded, faded});

  const int rear = left + RoundToInt(static_cast<float>(w) * offset / 3);
  // The extra gap makes the last car end level with the platform at offset 0. For a platform of 69
  // pixels the cars start at 0, 23 and 47 and are 21, 22 and 22 wide.
  const auto carStart = [&](int car) { return rear + car * (right - left + kCarGap) / kCarCount; };
  for (int car = 0; car < kCarCount; ++car)
    PaintFill({carStart(car), area.y, carStart(car + 1) - carStart(car) - kCarGap, kCarHeight}, color);

  PaintText(LanguageTexts.Back_A, {area.x, edge + 1}, color);
  PaintText(LanguageTexts.Platform, {area.x + w / 2, edge + 1}, color, {.align = HAlign::Center});
  PaintText(LanguageTexts.Front_A, {area.Right(), edge + 1}, color, {.align = HAlign::Right});
}

CDiaSettingPanel::CDiaSettingPanel(CControl& root) {
  const LanguageTable& texts = LanguageTexts;
  BeginCreate(texts.DiaSetting, root, kDiaEditorHeight);
  CreateChoices(actions_, {texts.Stop, texts.Return, texts.Pass});
  CreateChoices(timeTypes_, {texts.StopDuration, texts.DeptTime});
  const std::array<std::string_view, 3> units{texts.Hr, texts.Min, texts.Sec};
  for (std::size_t i = 0; i < time_.size(); ++i) {
    // Six characters hold the longest stay of 999,999 hours, and two are enough for 59.
    time_[i].edit.Create(0, 52, 32, 16, "", &editor_, i == 0 ? 6 : 2);
    time_[i].unit.Create(0, 52, 24, 16, units[i], &editor_, HAlign::Left, VAlign::Center);
  }
  gauge_.Create(16, 72, 0, kGaugeHeight, "", &editor_);
  EndCreate();
}

void CDiaSettingPanel::LayoutSetting(int width) {
  LayOutChoices(actions_, 20, width);
  LayOutChoices(timeTypes_, 36, width);
  int left = (width - 216) / 2 + 16;
  for (auto& [edit, unit] : time_) {
    edit.x = left;
    unit.x = left + 40;
    left += 64;
  }
  gauge_.w = width - 32;
}

void CDiaSettingPanel::ShowElement(const CElement& element) {
  const auto& stop = static_cast<const CDiaElement&>(element);
  // A value outside the three choices is shown as the nearest one, which ApplySetting() then
  // stores in the element.
  actions_.front().SetSelected(static_cast<int>(std::clamp(stop.action, DiaAction::Stop, DiaAction::Pass)));
  timeTypes_.front().SetSelected(stop.timeType != DiaTimeType::Duration);
  const std::array values{stop.hours, stop.minutes, stop.seconds};
  for (std::size_t i = 0; i < time_.size(); ++i) {
    time_[i].edit.Commit();
    // Pads to two digits without cutting longer numbers: 5 becomes "05" and 120 stays "120".
    time_[i].edit.SetText(Format("%02d", values[i]));
  }
  gauge_.offset = stop.offset;
}

void CDiaSettingPanel::ApplySetting(CElement& element) {
  const auto read = [this](int field, int most) {
    // A field without a number counts as 0 and one out of range as the nearest limit, so 75
    // minutes are stored as 59. The text itself is left alone, so that typing is not disturbed.
    return std::clamp(LeadingInteger(time_[field].edit.GetText()).value_or(0), 0, most);
  };
  auto& stop = static_cast<CDiaElement&>(element);
  stop.action = DiaAction{actions_.front().GetSelected()};
  stop.timeType = DiaTimeType{timeTypes_.front().GetSelected()};
  // The time type must be stored before this line, which picks the limit by it: 30 hours stand as
  // a duration but become 23 as a time of day.
  stop.hours = read(0, stop.timeType == DiaTimeType::Clock ? 23 : kLongestStayHours);
  stop.minutes = read(1, 59);
  stop.seconds = read(2, 59);
  stop.offset = gauge_.offset;
}

}  // namespace maravel
