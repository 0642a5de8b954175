/*
 * Supplies what sets the two kinds of routine apart: the names and the factory that their
 * CElementInst base is built with, and each element's text form and label. An element's Read
 * returns false when the text has no such element next, so a list can be read until it does.
 */
#include "layout/routines.h"

#include "foundation/core/random.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"

namespace maravel {
namespace {

// Returns the base pointer, so that both factories have one function type and fit the same
// ElementFlavour member.
template <class Element>
std::unique_ptr<CElement> Create() {
  return std::make_unique<Element>();
}

constexpr ElementFlavour kPointFlavour{"PointInst", "PointList", Create<CPointElement>};
constexpr ElementFlavour kDiaFlavour{"DiaInst", "DiaList", Create<CDiaElement>};

}  // namespace

CPointInst::CPointInst() : CElementInst(kPointFlavour) {}
CDiaInst::CDiaInst() : CElementInst(kDiaFlavour) {}

// A missing or empty default list counts as Random, the value that a new CPointElement has.
PointChoice CPointInst::NextDefault() const {
  const CElementList* const list = ListOf(nullptr);
  if (!list || list->Elements().empty()) return PointChoice::Random;
  return static_cast<const CPointElement&>(*list->Elements().front()).point;
}

// Random draws anew at each call, so two calls for one train may disagree. Left gives 0 and Right
// 1.
int CPointElement::Choose() const {
  return point == PointChoice::Random ? Random() % 2 : point == PointChoice::Right;
}

std::string CPointElement::GetLabel() const {
  if (point == PointChoice::Random) return LanguageTexts.Random;
  return point == PointChoice::Left ? LanguageTexts.Left : LanguageTexts.Right;
}

bool CPointElement::Read(DataReader& in) {
  const std::optional<int> number = in.Try<int>("Point");
  if (!number) return false;
  point = PointChoice{*number};
  // A number outside the enum, such as 7, becomes Random and is saved as 0 from then on.
  if (point != PointChoice::Left && point != PointChoice::Right) point = PointChoice::Random;
  return true;
}

void CPointElement::Write(DataWriter& out) const { out.Write("Point", static_cast<int>(point)); }

std::string CDiaElement::GetLabel() const {
  if (action == DiaAction::Pass) return LanguageTexts.Pass;
  if (action != DiaAction::Stop && action != DiaAction::Return) return {};
  // A stay of 1 hour ends the label in 01:00:00. A time type other than Duration is shown as a
  // time.
  return Format("%s / %s %02d:%02d:%02d",
                action == DiaAction::Stop ? LanguageTexts.Stop : LanguageTexts.Return,
                timeType == DiaTimeType::Duration ? LanguageTexts.Duration : LanguageTexts.Time, hours,
                minutes, seconds);
}

bool CDiaElement::Read(DataReader& in) {
  if (!in.TryBegin("DiaElement")) return false;
  // Action and time type are kept unchecked, so an unknown number such as 5 is written back as it
  // came.
  action = DiaAction{in.Require<int>("Action")};
  timeType = DiaTimeType{in.Require<int>("TimeType")};
  in.Read("Time", hours, minutes, seconds);
  in.Read("Offset", offset);
  in.End();
  return true;
}

void CDiaElement::Write(DataWriter& out) const {
  out.Begin("DiaElement");
  out.Write("Action", static_cast<int>(action));
  out.Write("TimeType", static_cast<int>(timeType));
  out.Write("Time", hours, minutes, seconds);
  out.Write("Offset", offset);
  out.End();
}

}  // namespace maravel
