// The reader of a model plugin's body: a DataReader that knows whose text it is reading, so that names of
// objects, switches and animations are resolved once, as they are read.
#pragma once

#include <memory>

#include "foundation/data/data_reader.h"

namespace maravel {

class CLensFlare;
class CModelObject;
class CModelPlugin;

class ModelReader : public DataReader {
 public:
  ModelReader(const DataReader& in, CModelPlugin& owner) : DataReader(in), plugin(owner) {}

  // `Key = "name";`, naming one of the plugin's own objects.
  CModelObject& RequireObject(std::string_view key);

  // `Block "name"{`, where the name is a new object's: it may be neither reserved nor taken.
  std::optional<std::string> TryBeginObject(std::string_view block);

  // `Block "name"{`, where the name is that of an object read before or of a predefined frame.
  CModelObject* TryBeginJoint(std::string_view block);

  // One more level of brackets or blocks, for a scope. Too many are a syntax error: readers recurse.
  class Nested {
   public:
    explicit Nested(ModelReader& in);
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
    ~Nested() { --in_.depth_; }

   private:
    ModelReader& in_;
  };

  CModelPlugin& plugin;
  bool castShadowByDefault = true;
  std::shared_ptr<CLensFlare> lastLensFlare;  // A headlight without a flare takes the one before.

 private:
  int depth_ = 0;
};

// "Text: "name"", the form of every error about a name.
[[noreturn]] void FailOnName(const char* position, std::string_view text, std::string_view name);

}  // namespace maravel
