// What the texture and mesh caches share: one load for each file and set of options, and the log's account
// of it. The cache only watches; the handles own.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "platform/formats/decoded.h"
#include "platform/math/color.h"

namespace maravel {

inline Path ResourceFile(std::string_view name, std::string_view extension) {
  return ResolvePath(ProgramDirectory / "Resource", std::string(name).append(extension));
}

// Ends the log's line "load(...) ... ", with the reason when the file is there but refused. A file larger
// than any that `decode` could accept is refused before it is read, so that it costs neither time nor memory.
template <class T>
std::optional<T> DecodeFile(const Path& file, Decoded<T> (*decode)(std::string_view),
                            std::uintmax_t maxBytes) {
  std::error_code unknown;
  if (const std::uintmax_t size = std::filesystem::file_size(file, unknown); !unknown && size > maxBytes) {
    Log("failed.\n\tthe file is too large\n");
    return {};
  }
  const std::optional<std::string> bytes = ReadFile(file, maxBytes);
  if (!bytes) {
    Log("failed.\n");
    return {};
  }
  Decoded<T> decoded = decode(*bytes);
  if (const auto* refusal = std::get_if<DecodeError>(&decoded)) {
    Log(refusal->line > 0 ? "failed.\n\t%s (line %d)\n" : "failed.\n\t%s\n", refusal->reason, refusal->line);
    return {};
  }
  Log("ok.\n");
  return std::get<T>(std::move(decoded));
}

template <class T>
class ResourceCache {
 public:
  // `load` gives a unique_ptr, null after a failure. `name` is for the log. A file that failed is not tried
  // again in this run, whatever the options: a broken texture of a plugin is asked for by every model.
  template <class Load>
  std::shared_ptr<T> Get(const Path& file, std::string name, Color colorKey, int mipLevels, Load load) {
    std::string path = file.lexically_normal().native();
    if (failed_.contains(path)) return nullptr;
    std::weak_ptr<T>& watched = loaded_[{path, colorKey, mipLevels}];
    if (std::shared_ptr<T> shared = watched.lock()) return shared;

    Log("load(%s) ... ", name);
    std::unique_ptr<T> resource = load();
    if (!resource) {
      failed_.insert(std::move(path));
      return nullptr;
    }
    const auto owner = std::make_shared<Owner>(std::move(resource), std::move(name));
    const std::shared_ptr<T> shared(owner, owner->resource.get());
    watched = shared;
    return shared;
  }

 private:
  struct Owner {
    Owner(std::unique_ptr<T> loaded, std::string logName)
        : resource(std::move(loaded)), name(std::move(logName)) {}
    ~Owner() { Log("release(%s)\n", name); }

    std::unique_ptr<T> resource;
    std::string name;
  };

  std::map<std::tuple<std::string, Color, int>, std::weak_ptr<T>> loaded_;
  std::set<std::string> failed_;
};

}  // namespace maravel
