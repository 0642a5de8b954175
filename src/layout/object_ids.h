// How the objects of a layout name each other, in its file and in network messages. A reader enters each
// object under its saved id and keeps links as ids until the whole text is read; a writer makes up new ids.
#pragma once

#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"

namespace maravel {

class LayoutReader;

// The base of whatever has an Address statement.
class Addressable {
 public:
  Addressable() = default;
  // An id belongs to one object: a copy has none.
  Addressable(const Addressable&) {}
  Addressable& operator=(const Addressable&) { return *this; }
  // Its id stays taken, and resolves to nothing.
  virtual ~Addressable();

  // As loaded, or from NewObjectId. None for what the user has built since; saving does not change it.
  ObjectId Id() const { return id_; }

  // `Address = id;`. An id that is already taken is a parse error.
  void ReadAddress(DataReader& in);
  // And the reader notes where it stood.
  void ReadAddress(LayoutReader& in);

 private:
  friend class LayoutWriter;
  friend ObjectId NewObjectId(Addressable& object);

  ObjectId id_ = ObjectId::None;
  mutable ObjectId writtenId_ = ObjectId::None;
  mutable std::uint64_t writtenBy_ = 0;  // The serial number of the writer that gave it.
};

// Before a layout is read.
void ClearObjectIds();

Addressable* FindObjectById(ObjectId id);

// Null for None, for an unknown id, for a deleted object and for one of another class.
template <class T>
T* ResolveObjectId(ObjectId id) {
  return dynamic_cast<T*>(FindObjectById(id));
}

// Leaves out what does not resolve.
template <class T>
std::vector<T*> ResolveObjectIds(std::span<const ObjectId> ids) {
  std::vector<T*> objects;
  for (const ObjectId id : ids) {
    if (T* const object = ResolveObjectId<T>(id)) objects.push_back(object);
  }
  return objects;
}

// Whether an object has stood under this id since the last load, even if it has been deleted.
bool IsObjectIdTaken(ObjectId id);

// Enters an object under the next free id. Members of a session get the same ids, for each of them calls
// ResetObjectIdCounter as it begins.
ObjectId NewObjectId(Addressable& object);
void ResetObjectIdCounter();

// Remembers where links belong, and fills them in once every object has been read.
class LayoutReader : public DataReader {
 public:
  using DataReader::DataReader;

  // The slot must stay where it is until ResolveLinks. `statement` is where the text names the id.
  template <class T>
  void Link(T*& slot, ObjectId id, const char* statement = nullptr) {
    slot = nullptr;
    if (statement) NoteStatement(&slot, statement);
    links_.push_back({&slot, id, [](void* to, ObjectId saved) {
                        return (*static_cast<T**>(to) = ResolveObjectId<T>(saved)) != nullptr;
                      }});
  }

  // `Key = id;`
  template <class T>
  void ReadLink(std::string_view key, T*& slot) {
    const char* const statement = Cursor();
    Link(slot, Require<ObjectId>(key), statement);
  }

  // Where the statement begins that set a link or gave an object its Address, for a message about a link
  // that does not hold. Null when none was noted.
  void NoteStatement(const void* what, const char* statement) { statements_[what] = statement; }
  const char* StatementOf(const void* what) const {
    const auto found = statements_.find(what);
    return found == statements_.end() ? nullptr : found->second;
  }

  void ResolveLinks() {
    for (const PendingLink& link : links_) {
      if (!link.resolve(link.slot, link.id) && link.id != ObjectId::None) unresolved_.insert(link.slot);
    }
    links_.clear();
  }

  // Whether the link named an id that holds nothing of its kind: none, or an object of another class.
  bool IsUnresolved(const void* slot) const { return unresolved_.contains(slot); }

 private:
  struct PendingLink {
    void* slot;
    ObjectId id;
    bool (*resolve)(void* slot, ObjectId id);  // False when it found nothing.
  };

  std::vector<PendingLink> links_;
  std::unordered_set<const void*> unresolved_;               // Only looked up, never walked.
  std::unordered_map<const void*, const char*> statements_;  // Only looked up, never walked.
};

// Numbers objects from 1 as they are first mentioned, so equal layouts give equal texts. One at a time.
class LayoutWriter : public DataWriter {
 public:
  LayoutWriter();

  // None for null.
  ObjectId IdOf(const Addressable* object);

  void WriteAddress(const Addressable& object) { WriteLink("Address", &object); }
  void WriteLink(std::string_view key, const Addressable* object) { Write(key, IdOf(object)); }

  // Of a container of pointers. An empty one writes nothing.
  template <class Objects>
  void WriteLinks(std::string_view key, const Objects& objects) {
    links_.clear();
    for (const Addressable* object : objects) links_.push_back(IdOf(object));
    WriteList(key, links_);
  }

 private:
  std::uint64_t serial_;
  std::uint32_t lastId_ = 0;
  std::vector<ObjectId> links_;
};

// `Key = n;` with 0 <= n < count, for a number that will index something. Any other is a parse error that
// gives the bounds.
int ReadIndex(DataReader& in, std::string_view key, int count);

}  // namespace maravel
