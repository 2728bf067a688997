/*
 * Fills the label once at scene start, with an empty text when the publisher's root or its testing
 * manager is absent.
 */
#include "game/analytics/ab_test_branch_view.h"

#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game {

void ABTestBranchView::Start() {
  if (!branchText) return;
  auto* root = Quorvel::Tessel::QVManager::Find();
  branchText->SetText(root && root->abTestingManager ? root->abTestingManager->GetPlayerSample() : "");
}

}  // namespace game
