// Builds a single-tile navigation mesh with Recast: the walkable tops of the surfaces, minus the
// obstacles' footprints grown by the agent radius.
#pragma once

#include <memory>

#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/navigation_types.h"

namespace engine {

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(const NavMeshBuildSettings& settings) : settings_(settings) {}

  /// The mesh, or null when there is nothing walkable or a step fails (logged with the "navigation:"
  /// tag). Obstacles outside every surface's footprint are ignored.
  std::unique_ptr<NavMeshData> Build(const NavMeshBuildInput& input) const;

 private:
  NavMeshBuildSettings settings_;
};

}  // namespace engine
