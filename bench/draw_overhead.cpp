// What a mesh draw costs through CFrame and the device, over what the driver alone takes for it; and what
// the interface's many small rectangles cost.

#include <epoxy/gl.h>

#include <algorithm>

#include "bench.h"
#include "foundation/draw/frame.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

constexpr int kColumns = 50, kRows = 40;
constexpr int kRounds = 101;
constexpr Color kSky = 0xFF4060A0;

std::vector<CFrame> Grid(CMesh& mesh) {
  std::vector<CFrame> frames(kColumns * kRows);
  for (int i = 0; i < std::ssize(frames); ++i) {
    const int column = i % kColumns - kColumns / 2, row = i / kColumns - kRows / 2;
    frames[i].SetMesh(&mesh, {2.0f * column, 2.0f * row, 110}).RotateY(0.01f * i);
  }
  return frames;
}

// It draws with the program and the buffers that the device has left bound. Its matrices are ready made.
class BareLoop {
 public:
  BareLoop(const std::vector<CFrame>& frames, std::size_t indexCount) : indexCount_(indexCount) {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    toClip_ = glGetUniformLocation(program, "toClip");
    normalToCamera_ = glGetUniformLocation(program, "normalToCamera");

    Transforms transforms;
    transforms.SetViewport(Device->Viewport());
    transforms.SetView(Device->View());
    transforms.SetProjection(Device->Projection());
    for (const CFrame& frame : frames) {
      transforms.SetWorld(frame.GetWorldMatrix());
      matrices_.emplace_back(transforms.ModelToClip(), transforms.NormalToCamera());
    }
  }

  void Draw() const {
    for (const auto& [toClip, normalToCamera] : matrices_) {
      glUniformMatrix4fv(toClip_, 1, GL_FALSE, toClip.m[0]);
      glUniformMatrix4fv(normalToCamera_, 1, GL_FALSE, normalToCamera.m[0]);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
    }
  }

 private:
  std::size_t indexCount_;
  GLint toClip_, normalToCamera_;
  std::vector<std::pair<Matrix4, Matrix4>> matrices_;
};

// This thread's time only: the rasteriser's threads do the same work either way, and would hide a difference.
double FrameMilliseconds(const std::function<void()>& draw) {
  BeginFrame(kSky);
  const double start = ThreadMilliseconds();
  draw();
  glFinish();
  return ThreadMilliseconds() - start;
}

void DrawRectangles() {
  const ScopedState flat(*Device, {.depthTest = false});
  for (int i = 0; i < 5000; ++i)
    FillRect2D(i % 100 * 10, i / 100 * 10, i % 100 * 10 + 8, i / 100 * 10 + 8, kWhite);
}

}  // namespace

MARAVEL_BENCHMARK("draw_overhead device_allocations") {
  const OffscreenDevice device({1024, 768});
  CMesh mesh;
  mesh.LoadBox(1, 1, 1, {0.8f, 0.4f, 0.2f, 1});
  const std::vector<CFrame> frames = Grid(mesh);
  const auto drawFrames = [&] {
    for (const CFrame& frame : frames) frame.Draw(nullptr);
  };

  FrameMilliseconds(drawFrames);
  const Image picture = ReadFrame();
  SaveImage("draw_overhead", picture);
  const BareLoop bare(frames, mesh.Indices().size());
  const auto drawBare = [&] { bare.Draw(); };
  FrameMilliseconds(drawBare);
  if (ReadFrame() != picture) throw std::runtime_error("The bare loop draws another picture.");

  // In pairs, so that both sides meet the same load on the machine.
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    ratios.push_back(FrameMilliseconds(drawFrames) / FrameMilliseconds(drawBare));
  }
  std::ranges::sort(ratios);
  ReportAtMost("draw_overhead", ratios[kRounds / 2], "times", 1.15);

  const auto allocationsOfFrame = [&] {
    const std::size_t before = AllocationCount();
    BeginFrame(kSky);
    drawFrames();
    DrawRectangles();
    EndFrame();
    return static_cast<double>(AllocationCount() - before);
  };
  allocationsOfFrame();
  ReportAtMost("device_allocations", allocationsOfFrame(), "count", 0);
}

}  // namespace maravel
