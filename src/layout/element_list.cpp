/*
 * Keeps cyclic lists of settings and finds the one that applies to a train group. FindList gives
 * the group's own list, or the default list, kept under a null group, when the group has none or
 * its list has useDefault set. The lists own their elements through pointers, so turning or
 * inserting moves pointers and leaves references to elements valid. Read fills in saved ids alone,
 * so ResolveIds has to follow it before a list can be looked up by its group.
 */
#include "layout/element_list.h"

#include <algorithm>

#include "foundation/data/data_reader.h"
#include "layout/object_ids.h"
#include "layout/train/train_group.h"
#include "ui/list_view.h"

namespace maravel {

// The reference is taken before the turn, so it names the element that was in front. With a, b, c
// it returns a and leaves b, c, a.
CElement& CElementList::TakeFront(bool rotate) {
  if (elements_.empty()) InsertNew(nullptr);
  CElement& front = *elements_.front();
  if (rotate) Rotate(false);
  return front;
}

void CElementList::Rotate(bool lastToFront) {
  if (elements_.size() < 2) return;
  std::ranges::rotate(elements_, lastToFront ? elements_.end() - 1 : elements_.begin() + 1);
}

int CElementList::InsertNew(const CElement* after) {
  // An `after` that is not found, null included, leaves place at the end, where the insertion then
  // appends.
  auto place = std::ranges::find(elements_, after, &std::unique_ptr<CElement>::get);
  if (place != elements_.end()) ++place;
  place = elements_.insert(place, flavour_.createElement());
  return static_cast<int>(place - elements_.begin());
}

int CElementList::Remove(const CElement* element) {
  auto place = std::ranges::find(elements_, element, &std::unique_ptr<CElement>::get);
  if (place == elements_.end()) return -1;
  place = elements_.erase(place);
  // The follower has moved into the gap, so its index is the one to select; after the last element
  // it is one less. Of three, removing index 1 gives 1 and removing index 2 gives 2 - 1 = 1;
  // removing a sole element gives 0 - 1 = -1.
  return static_cast<int>(place - elements_.begin()) - (place == elements_.end());
}

void CElementList::FillListView(CListView& view, int select) {
  view.Clear();
  if (elements_.empty()) InsertNew(nullptr);
  for (const auto& element : elements_) view.AddTextItem({element->GetLabel()}, element.get());
  if (select < 0 && useDefault) return;
  view.Select(std::max(select, 0));
  view.EnsureVisible(std::max(select, 0));
}

void CElementList::Read(DataReader& in) {
  in.Read("UseDefault", useDefault);
  // The loop ends with the first element that fails to read, which is dropped. Elements are
  // appended to those already there, so the list should be empty beforehand.
  for (auto element = flavour_.createElement(); element->Read(in); element = flavour_.createElement()) {
    elements_.push_back(std::move(element));
  }
}

void CElementList::Write(DataWriter& out) const {
  out.Write("UseDefault", useDefault);
  for (const auto& element : elements_) element->Write(out);
}

CElementList* CElementInst::ListOf(const CTrainGroup* group) const {
  const auto entry = std::ranges::find(entries_, group, &Entry::group);
  return entry != entries_.end() ? entry->list.get() : nullptr;
}

CElementList& CElementInst::GetList(const CTrainGroup* group) {
  if (CElementList* const list = ListOf(group)) return *list;
  // A list made for a group starts with useDefault set, so opening it in an editor does not yet
  // change what the group takes.
  Entry entry{.group = group, .list = std::make_unique<CElementList>(*flavour_, group != nullptr)};
  return *entries_.insert(group ? entries_.end() : entries_.begin(), std::move(entry))->list;
}

bool CElementInst::UsesOwnList(const CTrainGroup* group) const {
  const CElementList* const list = ListOf(group);
  return list && !list->useDefault;
}

CElementList& CElementInst::FindList(const CTrainGroup* group) {
  return GetList(UsesOwnList(group) ? group : nullptr);
}

void CElementInst::ForgetTrainGroup(const CTrainGroup* group) {
  std::erase_if(entries_, [group](const Entry& entry) { return entry.group == group; });
}

bool CElementInst::Read(DataReader& in) {
  if (!in.TryBegin(flavour_->setName)) return false;
  name = in.Require<FreeText>("Name").text;
  entries_.clear();
  while (in.TryBegin(flavour_->listName)) {
    Entry entry{.savedGroup = in.Require<ObjectId>("TrainGroup"),
                .list = std::make_unique<CElementList>(*flavour_, false)};
    entry.list->Read(in);
    in.End();
    // Of two lists for one group, the later counts.
    std::erase_if(entries_, [&](const Entry& earlier) { return earlier.savedGroup == entry.savedGroup; });
    // The default list goes to the front wherever it stood in the file.
    const bool isDefault = entry.savedGroup == ObjectId::None;
    entries_.insert(isDefault ? entries_.begin() : entries_.end(), std::move(entry));
  }
  in.End();
  return true;
}

void CElementInst::ResolveIds() {
  for (Entry& entry : entries_) entry.group = ResolveObjectId<CTrainGroup>(entry.savedGroup);
  // The default list has a null group too; its savedGroup of None tells it from a list whose group
  // was not found.
  std::erase_if(entries_,
                [](const Entry& entry) { return !entry.group && entry.savedGroup != ObjectId::None; });
}

void CElementInst::Write(LayoutWriter& out) const {
  out.Begin(flavour_->setName);
  out.Write("Name", name);
  for (const Entry& entry : entries_) {
    out.Begin(flavour_->listName);
    out.WriteLink("TrainGroup", entry.group);
    entry.list->Write(out);
    out.End();
  }
  out.End();
}

}  // namespace maravel
