/*
 * Runs the window for one point or station, from the choice of a train through its routine to a
 * single element. Each frame the controls take their input first; then what they hold is stored
 * for the train and element chosen so far, and only after that are new selections followed.
 * instance_ and element_ point into the layout without owning anything, so they are valid only
 * while the panel is shown and the routine unchanged. Each command that alters a routine therefore
 * ends by refilling the list through ShowRoutine().
 */
#include "editor/train/side_panel.h"

#include <algorithm>

#include "foundation/data/language.h"
#include "layout/element_list.h"
#include "layout/layout.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

constexpr int kWidth = 256, kLeastWidth = 224;
constexpr int kHeightWithoutEditor = 272, kLeastHeightWithoutEditor = 208;
constexpr int kLongestName = 64;

void Place(CControl& control, Rect area) {
  control.x = area.x;
  control.y = area.y;
  control.SetSize(area.width, area.height);
}

// The default routine has the first row.
int RowOf(const CTrainGroup* group) { return group ? group->number + 1 : 0; }

}  // namespace

void CSidePanel::BeginCreate(std::string_view title, CControl& root, int editorHeight) {
  const LanguageTable& texts = LanguageTexts;
  editorHeight_ = editorHeight;
  const int height = kHeightWithoutEditor + editorHeight;
  Create(16, ScreenHeight - 16 - height, kWidth, height, title, &root, true);
  // onClose is looked up at the click, so the owner can set it after construction. The Close
  // button shares this command.
  closeBox.onClick = [this] { Invoke(onClose); };
  shown = false;

  nameLabel_.Create(8, 20, 32, 16, texts.Name, this, HAlign::Left, VAlign::Center);
  name_.Create(40, 20, w - 48, 16, "", this, kLongestName);
  groups_.Create(8, 40, w - 16, 64, this, {texts.Name, texts.CarNum, texts.Setting}, {.renamable = true},
                 [this](const CListViewItem* row) {
                   // Item 0 is the renaming entry added below. It is disabled over empty space,
                   // which has no row, and over the default row, which has no train.
                   groupMenu_.GetItem(0)->enabled = row && row->Data<CTrainGroup*>();
                   return &groupMenu_;
                 });
  groups_.FitColumns();
  groupMenu_.AddItem(texts.ChangeName, groups_.RenameCommand());
  // The zero positions and widths here and below are provisional, and LayOut() sets the real ones.
  useDefault_.Create(8, 0, w - 16, 16, texts.UseDefaultSetting, this);
  defaultLabel_.Create(8, 0, w - 16, 16, texts.DefaultSetting, this, HAlign::Left, VAlign::Center);
  elements_.Create(8, 0, w - 16, 64, this, {texts.Routine}, {},
                   [this](const CListViewItem*) { return &elementMenu_; });
  CreateCommands();
  editor_.Create(8, 0, w - 16, editorHeight, texts.Action, this);
}

void CSidePanel::CreateCommands() {
  const LanguageTable& texts = LanguageTexts;
  // Walks through commands_ as buttons are added, so the number of add() calls must not exceed the
  // size of that array.
  auto button = commands_.begin();
  const auto add = [&](const std::string& onButton, const std::string& inMenu, const CCommand& command) {
    button++->Create(0, 0, 0, 16, onButton, this, command);
    elementMenu_.AddItem(inMenu, command);
  };
  add(texts.Add, texts.AddRoutine, [this] { AddElement(); });
  add(texts.Delete, texts.DeleteRoutine, [this] { DeleteElement(); });
  add(texts.Rew, texts.RewindOne, [this] { Rotate(true); });
  add(texts.Fow, texts.ForwardOne, [this] { Rotate(false); });
}

// Has to be called from the derived constructor, because LayOut() calls LayoutSetting(), which is
// pure virtual in this class.
void CSidePanel::EndCreate() {
  close_.Create(0, 0, 64, 16, LanguageTexts.Close, this, closeBox.onClick);
  SetSizeLimits(kLeastWidth, kLeastHeightWithoutEditor + editorHeight_, ScreenWidth, ScreenHeight,
                [this](int, int) { LayOut(); });
  LayOut();
}

void CSidePanel::CreateChoices(std::span<CRadioButton> buttons,
                               std::initializer_list<std::string_view> captions) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i].Create(0, 0, 0, 16, std::data(captions)[i], &editor_, i > 0 ? &buttons[i - 1] : nullptr);
}

void CSidePanel::LayOutChoices(std::span<CRadioButton> buttons, int top, int width) {
  const int count = static_cast<int>(buttons.size());
  // Widths are taken between rounded edges, so rounding never adds up. For a width of 240 and
  // three buttons the edges are 16, 86, 157 and 228, and the widths 66, 67 and 67.
  const auto edge = [&](int i) { return 16 + i * (width - 28) / count; };
  for (int i = 0; i < count; ++i) Place(buttons[i], {edge(i), top, edge(i + 1) - edge(i) - 4, 16});
}

void CSidePanel::LayOut() {
  // The two lists share the height that the fixed rows leave. With h = 320 and an editor of 48,
  // bottom is 272 and the train list is 86 high. The routine then starts at 150 and is 70 high,
  // ending at 220, where the commands begin.
  const int width = w - 16, bottom = h - editorHeight_, groupsHeight = (bottom - 100) / 2;
  name_.SetSize(w - 48, 16);
  Place(groups_, {8, 40, width, groupsHeight});
  Place(useDefault_, {8, groupsHeight + 44, width, 16});
  // Shares its place with the check box, since SelectGroup() shows only one of them at a time.
  Place(defaultLabel_, {8, groupsHeight + 44, width, 16});
  Place(elements_, {8, groupsHeight + 64, width, bottom - groupsHeight - 116});
  const auto edge = [&](int i) { return 8 + i * width / 4; };
  for (int i = 0; i < std::ssize(commands_); ++i)
    Place(commands_[i], {edge(i), bottom - 52, edge(i + 1) - edge(i), 16});
  Place(editor_, {8, bottom - 32, width, editorHeight_});
  Place(close_, {w - 72, h - 28, 64, 16});
  LayoutSetting(width);
}

void CSidePanel::SetInstance(CElementInst& instance) {
  instance_ = &instance;
  name_.SetText(instance.name);
  CurrentLayout->FillTrainGroupListMarked(groups_, instance);
  // Goes in at row 0 after the trains have been filled in, which is why RowOf() adds 1: train
  // number 2 is in row 3.
  groups_.AddTextItem({LanguageTexts.Default, "-", "-"}, {}, 0);
  groups_.Select(RowOf(CurrentTrainGroup));
  groups_.EnsureVisible(RowOf(CurrentTrainGroup));
  SelectGroup(CurrentTrainGroup);
  shown = true;
  groups_.Activate(false);
}

void CSidePanel::Close() {
  // Makes a second call harmless. Below, the lists are emptied too, because their rows hold
  // pointers into the layout.
  if (!shown) return;
  KeyboardFocus = nullptr;
  SuspendTextEditing();
  OpenPopupMenu = nullptr;  // A key can change the scene while one of the panel's is open.
  groups_.Clear();
  elements_.Clear();
  instance_ = nullptr;
  element_ = nullptr;
  shown = false;
}

bool CSidePanel::ProcessInput() {
  const bool taken = CWindow::ProcessInput();
  // The input may have closed the panel, and instance_ is null from then on.
  if (shown) Update();
  return taken;
}

// What has been typed goes into the element that it was typed for, before a click chooses another.
void CSidePanel::Update() {
  instance_->name = name_.GetText();
  if (element_) ApplySetting(*element_);
  for (int row = 0; row < elements_.RowCount(); ++row) {
    CListViewItem& item = *elements_.GetItem(row);
    // Keeps the list's text in line with the setting that has just been applied.
    if (item.Data<CElement*>() == element_) item.columns[0] = element_->GetLabel();
  }
  // Must run before another train is selected: the box still belongs to the current one, and
  // SelectGroup() would overwrite its state.
  FollowUseDefault();

  // Without a selected row, the default routine is chosen.
  if (groups_.GetSelected() < 0) groups_.Select(0);
  if (CTrainGroup* const group = groups_.SelectedData<CTrainGroup*>(); group != CurrentTrainGroup)
    SelectGroup(group);
  FollowElementSelection();
}

CElementList* CSidePanel::Routine() const { return instance_->ListOf(CurrentTrainGroup); }

void CSidePanel::FollowUseDefault() {
  // The box means the opposite of an own list, so the two values differ when nothing has changed.
  // The default routine has no such choice.
  if (!CurrentTrainGroup || instance_->UsesOwnList(CurrentTrainGroup) != useDefault_.checked) return;
  // Uses GetList() because Routine() may be null for this train.
  instance_->GetList(CurrentTrainGroup).useDefault = useDefault_.checked;
  ShowRoutine(-1);
  ShowGroupSetting();
}

void CSidePanel::ShowGroupSetting() {
  const bool own = instance_->UsesOwnList(CurrentTrainGroup);
  useDefault_.checked = CurrentTrainGroup && !own;
  if (!CurrentTrainGroup) return;
  groups_.GetItem(RowOf(CurrentTrainGroup))->columns.back() =
      own ? LanguageTexts.IndividualSetting : LanguageTexts.Default;
}

void CSidePanel::SelectGroup(CTrainGroup* group) {
  // Comes first, since the calls below read the chosen train from this variable.
  CurrentTrainGroup = group;
  useDefault_.shown = group != nullptr;
  defaultLabel_.shown = !group;
  // The default routine cannot fall back on another, so its own flag is kept off.
  if (!group) instance_->GetList(nullptr).useDefault = false;
  ShowGroupSetting();
  ShowRoutine(-1);
  // A train's own routine is shown to be looked at first; the editor opens when an element is chosen.
  if (group) {
    elements_.Select(-1);
    FollowElementSelection();
  }
}

// A negative `select` means the first row, or none while the default routine is used.
void CSidePanel::ShowRoutine(int select) {
  // The old element may already be deleted. Forgetting it also makes the selection count as new,
  // so the editor is loaded again even for the same element.
  element_ = nullptr;
  elements_.Clear();
  if (Routine()) Routine()->FillListView(elements_, select);
  FollowElementSelection();
}

void CSidePanel::FollowElementSelection() {
  CElement* const selected = elements_.SelectedData<CElement*>();
  // The editor is loaded only when the selection changes. Doing so on every frame would overwrite
  // what is being typed.
  if (selected && selected != element_) ShowElement(*selected);
  element_ = selected;
  editor_.shown = selected != nullptr;
}

void CSidePanel::AddElement() {
  CElementList& routine = instance_->GetList(CurrentTrainGroup);
  const int added = routine.InsertNew(element_);
  // A first element turns the list on. Adding to a longer one leaves the train's choice between
  // its own routine and the default as it was.
  if (routine.Elements().size() == 1) routine.useDefault = false;
  ShowGroupSetting();
  ShowRoutine(added);
}

// A train whose routine runs out goes back to the default one, which gets a new element if it does.
void CSidePanel::DeleteElement() {
  if (!element_) return;
  const int next = Routine()->Remove(element_);
  // Routine() may be null after this, which ShowRoutine() allows for.
  if (CurrentTrainGroup && Routine()->Elements().empty()) instance_->ForgetTrainGroup(CurrentTrainGroup);
  ShowGroupSetting();
  ShowRoutine(next);
}

void CSidePanel::Rotate(bool lastToFront) {
  if (!Routine()) return;
  Routine()->Rotate(lastToFront);
  const int count = elements_.RowCount();
  // Keeps the same element selected at its new place. With four rows, moving the last to the front
  // takes row 3 to (3 + 1) % 4 = 0, and the other way takes row 0 to (0 + 3) % 4 = 3. A chosen
  // element means there is at least one row, so the remainder is never taken by zero.
  ShowRoutine(element_ ? (elements_.GetSelected() + (lastToFront ? 1 : count - 1)) % count : -1);
}

}  // namespace maravel
