/*
 * Resolves names to objects as the text is read, and reports a bad name at the start of its
 * statement.
 */
#include "plugin/model_reader.h"

#include "foundation/data/language.h"
#include "plugin/model_plugin.h"
#include "plugin/objects/model_object.h"

namespace maravel {
namespace {

constexpr int kMaxNesting = 256;

}  // namespace

void FailOnName(const char* position, std::string_view text, std::string_view name) {
  throw CSynErr(position, "%s: \"%s\"", text, name);
}

CModelObject& ModelReader::RequireObject(std::string_view key) {
  // Taken before reading moves the cursor, which would otherwise be past the statement when the
  // error is raised.
  const char* const statement = Cursor();
  const auto name = Require<std::string>(key);
  CModelObject* const object = plugin.FindObject(name);
  if (!object) FailOnName(statement, LanguageTexts.UndefinedObject, name);
  return *object;
}

std::optional<std::string> ModelReader::TryBeginObject(std::string_view block) {
  const char* const statement = Cursor();
  std::optional<std::string> name = TryBeginNamed(block);
  if (!name) return std::nullopt;
  // A joint may name an object or a predefined frame, so the two must not share a name.
  if (FindPredefinedFrame(*name)) FailOnName(statement, LanguageTexts.ReservedObjectName, *name);
  if (plugin.FindObject(*name)) FailOnName(statement, LanguageTexts.OverlappedObjectName, *name);
  return name;
}

CModelObject* ModelReader::TryBeginJoint(std::string_view block) {
  const char* const statement = Cursor();
  const std::optional<std::string> name = TryBeginNamed(block);
  if (!name) return nullptr;
  CModelObject* const parent = FindObject3D(plugin, *name);
  if (!parent) FailOnName(statement, LanguageTexts.UndefinedObject, *name);
  return parent;
}

ModelReader::Nested::Nested(ModelReader& in) : in_(in) {
  // Tested before counting, since a constructor that throws gets no destructor call to lower the
  // depth again. With 256 levels open, the next one fails.
  if (in.depth_ == kMaxNesting) in.Fail();
  ++in.depth_;
}

}  // namespace maravel
