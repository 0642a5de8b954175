// Routines: cyclic lists of settings, of which each passing train takes the next. A point or a station has
// one list for any train group that wants its own, and a default list that the others share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/values.h"

namespace maravel {

class CListView;
class CTrainGroup;
class DataReader;
class DataWriter;
class LayoutWriter;

class CElement {
 public:
  virtual ~CElement() = default;

  virtual std::string GetLabel() const = 0;
  // False when no such element stands at the cursor.
  virtual bool Read(DataReader& in) = 0;
  virtual void Write(DataWriter& out) const = 0;
};

// All that the routines of points and of stations differ in.
struct ElementFlavour {
  std::string_view setName, listName;
  std::unique_ptr<CElement> (*createElement)();
};

// An element keeps its address while the list turns.
class CElementList {
 public:
  CElementList(const ElementFlavour& flavour, bool useDefaultList)
      : useDefault(useDefaultList), flavour_(flavour) {}

  const std::vector<std::unique_ptr<CElement>>& Elements() const { return elements_; }

  // An empty list gets a new element first.
  CElement& TakeFront(bool rotate);
  void Rotate(bool lastToFront);

  // At the end unless `after` is in the list. Gives the new element's index.
  int InsertNew(const CElement* after);
  // Gives the row to select next, or -1.
  int Remove(const CElement* element);
  void Clear() { elements_.clear(); }

  // A row's data is its `CElement*`. A negative `select` means the first row, or none under useDefault.
  void FillListView(CListView& view, int select);

  // What follows the TrainGroup statement.
  void Read(DataReader& in);
  void Write(DataWriter& out) const;

  bool useDefault;  // The group takes from the default list for now.

 private:
  const ElementFlavour& flavour_;
  std::vector<std::unique_ptr<CElement>> elements_;
};

class CElementInst {
 public:
  explicit CElementInst(const ElementFlavour& flavour) : flavour_(&flavour) {}

  // The group's own list, or for null the default list. It is made when missing.
  CElementList& GetList(const CTrainGroup* group);
  // Null when it is missing.
  CElementList* ListOf(const CTrainGroup* group) const;
  // The list that the group takes from.
  CElementList& FindList(const CTrainGroup* group);
  bool UsesOwnList(const CTrainGroup* group) const;

  void ForgetTrainGroup(const CTrainGroup* group);

  // False when the block is not there.
  bool Read(DataReader& in);
  // Drops the lists of groups that the file does not have.
  void ResolveIds();
  void Write(LayoutWriter& out) const;

  std::string name;

 private:
  struct Entry {
    const CTrainGroup* group = nullptr;
    ObjectId savedGroup = ObjectId::None;  // Until resolved.
    std::unique_ptr<CElementList> list;
  };

  const ElementFlavour* flavour_;
  std::vector<Entry> entries_;  // The default list first, then as they were made.
};

}  // namespace maravel
