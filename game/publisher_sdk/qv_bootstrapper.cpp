/*
 * Returns the SDK root already in the world, or builds one from the template and keeps it across
 * scene loads.
 */
#include "game/publisher_sdk/qv_bootstrapper.h"

#include "engine/core/world.h"
#include "game/publisher_sdk/a_resources_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/qv_manager_template.h"

namespace game::Quorvel::Tessel {

QVManager& QVBootstrapper::ExecuteQVManager(engine::World& world, const PublisherAssets& assets) {
  if (QVManager* existing = world.FindObjectOfType<QVManager>()) return *existing;
  // Set before the root is instantiated, so the flags already hold while its components are being
  // made.
  if (assets.config) AResourcesManager::SetActiveLogs(assets.config->activeLogs);
  engine::GameObject& root = QVManagerTemplate::Make(assets).Instantiate();
  world.DontDestroyOnLoad(root);
  return *root.GetComponent<QVManager>();
}

}  // namespace game::Quorvel::Tessel
