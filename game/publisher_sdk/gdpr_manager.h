// GdprManager: the SDK's consent screen. On the first launch (until the player has answered once) it
// shows a full-screen panel on the SDK's canvas asking for consent to personalised adverts and analytics,
// with a link to the privacy page. Accept stores both consents, No thanks refuses both; either answer is
// stored at once and the screen does not come back on later launches.
// The window draws the panel and takes its taps like any UI; the built-in player taps `bAccept` or
// `bDecline` the same way. The panel's texts follow the SDK's language.
// A component of the SDK root; reached as QVManager::Instance().gdprManager.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game::Quorvel::Tessel {

class GdprManager : public engine::Component {
 public:
  // Set when the root is authored.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Text> tTitle;
  engine::Ref<engine::Text> tBody;
  engine::Ref<engine::Button> bAccept;
  engine::Ref<engine::Text> tAccept;
  engine::Ref<engine::Button> bDecline;
  engine::Ref<engine::Text> tDecline;
  engine::Ref<engine::Button> bPrivacy;
  engine::Ref<engine::Text> tPrivacy;

  /// Raised once per answer, with whether consent was given.
  engine::Event<bool> OnConsentAnswered;

  void ShowConsentScreen();
  bool IsConsentScreenShown() const;
  /// Stores the answer for adverts and analytics alike and hides the screen.
  void Answer(bool consent);
  void OpenPrivacyPage() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RefreshTexts();
};

}  // namespace game::Quorvel::Tessel
