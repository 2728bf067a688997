// What one window frame cost and drew: the 3D pass's draw calls and instances, the UI items, and the
// wall time of the frame's work (simulation, drawing, swap; pacing excluded).
#pragma once

namespace render {

struct FrameStats {
  int drawCalls3d = 0;
  int instances = 0;
  int meshes = 0;
  int tentacleSegments = 0;
  int particles = 0;
  int uiItems = 0;
  /// Milliseconds: the whole frame's work, and the drawing inside it (3D + UI, before the swap).
  double workMs = 0;
  double drawMs = 0;
};

}  // namespace render
