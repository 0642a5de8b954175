/*
 * Reads the rail statements of a station into one command class, whose action selects the call
 * that Apply makes on the instance. Their kind places them in the update phase.
 */
#include "plugin/effects/rail_links.h"

#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"

namespace maravel {
namespace {

class CRailLink final : public CEffectCmd {
 public:
  enum class Action { Connect, Branch, Disconnect };

  CRailLink(Action action, int a, int b) : action_(action), a_(a), b_(b) {}

  EffectKinds Kind() const override { return kRailLinkEffect; }

  void Apply(const EffectContext& context) override {
    if (!context.instance || a_ < 0 || b_ < 0) return;
    switch (action_) {
      case Action::Connect: return context.instance->ConnectRail(EndOf(a_), EndOf(b_));
      case Action::Branch: return context.instance->BranchRail(EndOf(a_), EndOf(b_));
      case Action::Disconnect: return context.instance->DisconnectRail(EndOf(a_));
    }
  }

 private:
  // Two ends to a platform: number 5 is end 1 of platform 2. Division truncates toward zero, so -1
  // would yield platform 0 with end -1; Apply therefore turns negative numbers away first.
  static PlatformEnd EndOf(int number) { return {number / 2, number % 2}; }

  Action action_;
  int a_, b_;  // The ends of all platforms are numbered in a row; a negative number names none.
};

}  // namespace

std::unique_ptr<CEffectCmd> ParseRailLink(ModelReader& in) {
  // In a plugin of another type these keywords are left unread.
  if (in.plugin.GetTypeName() != "Station") return nullptr;
  using enum CRailLink::Action;
  int a = 0, b = 0;
  if (in.TryValues("ConnectRail", a, b)) return std::make_unique<CRailLink>(Connect, a, b);
  if (in.TryValues("BranchRail", a, b)) return std::make_unique<CRailLink>(Branch, a, b);
  // The single end fills both places, so that the test for negative numbers in Apply holds for it
  // too.
  if (in.TryValues("DisconnectRail", a)) return std::make_unique<CRailLink>(Disconnect, a, a);
  return nullptr;
}

}  // namespace maravel
