#include "platform/graphics/gl/driver.h"

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <string_view>
#include <vector>

// Mesa and D-Bus never free some of what they allocate at their start. LeakSanitizer asks for this list.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:_dri.so\nleak:libgallium\n";
}

// When a thread-local block of the driver happens to lie 16 bytes into a page, g++ 12's sanitizer takes
// what stands before it for its bounds, and the leak check crashes at exit.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace maravel {
namespace {

// The software rasteriser allocates and frees large blocks for every draw. Left to itself the allocator
// hands each back to the kernel, which nearly doubles the time of a frame.
void KeepFreedMemory() {
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

// A leak can be put down to the driver only while that is still loaded.
void KeepDriverLoaded() {
  std::vector<std::string> libraries;
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->push_back(library->dlpi_name);
        return 0;
      },
      &libraries);
  for (const std::string& name : libraries) {
    const auto has = [&](std::string_view part) { return name.find(part) != name.npos; };
    if (has("_dri.so") || has("libgallium") || has("libdbus-1.so")) {
      dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
  }
}

}  // namespace

void PrepareDriver() {
  KeepFreedMemory();
  KeepDriverLoaded();
}

DeviceCapabilities QueryCapabilities() {
  DeviceCapabilities capabilities;
  if (const GLubyte* const name = glGetString(GL_RENDERER)) {
    capabilities.renderer = reinterpret_cast<const char*>(name);
  }
  capabilities.accelerated =
      !capabilities.renderer.starts_with("llvmpipe") && !capabilities.renderer.starts_with("softpipe");
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &capabilities.maxTextureSize);
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  const int side = std::min(capabilities.maxTextureSize, renderbuffer);
  capabilities.maxFrameSize = {std::min(side, viewport[0]), std::min(side, viewport[1])};
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX, &capabilities.freeTextureKilobytes);
  }
  return capabilities;
}

}  // namespace maravel
