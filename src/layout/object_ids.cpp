/*
 * Keeps one table from id to object, filled by Address statements and by NewObjectId and searched
 * through FindObjectById. Saving does not use that table: a LayoutWriter numbers the objects it
 * meets and leaves the number on each.
 */
#include "layout/object_ids.h"

#include <unordered_map>

namespace maravel {
namespace {

// A deleted object leaves null behind.
std::unordered_map<ObjectId, Addressable*> ObjectsById;
std::uint32_t IdCounter = 1;
std::uint64_t WriterCount = 0;

}  // namespace

Addressable::~Addressable() {
  if (id_ == ObjectId::None) return;
  const auto entry = ObjectsById.find(id_);
  // After ClearObjectIds another object may have been entered under the same id, and its entry
  // must survive this one's end.
  if (entry != ObjectsById.end() && entry->second == this) entry->second = nullptr;
}

void Addressable::ReadAddress(DataReader& in) {
  const char* const statement = in.Cursor();
  const auto id = in.Require<ObjectId>("Address");
  if (id != ObjectId::None && !ObjectsById.emplace(id, this).second) throw CSynErr(statement);
  id_ = id;
}

void Addressable::ReadAddress(LayoutReader& in) {
  const char* const statement = in.Cursor();
  ReadAddress(static_cast<DataReader&>(in));
  in.NoteStatement(this, statement);
}

void ClearObjectIds() { ObjectsById.clear(); }

Addressable* FindObjectById(ObjectId id) {
  const auto entry = ObjectsById.find(id);
  return entry != ObjectsById.end() ? entry->second : nullptr;
}

bool IsObjectIdTaken(ObjectId id) { return ObjectsById.contains(id); }

// Deleted objects still hold their ids: with 1 and 2 entered, even if 2 is gone, the new object
// gets 3.
ObjectId NewObjectId(Addressable& object) {
  while (!ObjectsById.emplace(ObjectId{IdCounter}, &object).second) ++IdCounter;
  return object.id_ = ObjectId{IdCounter};
}

void ResetObjectIdCounter() { IdCounter = 1; }

LayoutWriter::LayoutWriter() : serial_(++WriterCount) {}

ObjectId LayoutWriter::IdOf(const Addressable* object) {
  if (!object) return ObjectId::None;
  // A number left by an earlier writer has another serial and is replaced, so nothing needs
  // resetting between saves. Serials start at 1; 0 means never written.
  if (object->writtenBy_ != serial_) {
    object->writtenBy_ = serial_;
    object->writtenId_ = ObjectId{++lastId_};
  }
  return object->writtenId_;
}

int ReadIndex(DataReader& in, std::string_view key, int count) {
  const char* const statement = in.Cursor();
  const int index = in.Require<int>(key);
  RequireIndex(statement, index, count);
  return index;
}

}  // namespace maravel
