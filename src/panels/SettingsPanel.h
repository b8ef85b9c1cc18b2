#pragma once
// The settings page (the vibration and sound switches, the two legal pages, the support mail and the
// version line) and the help page of rules.
#include <string>

#include "engine/resources/Sprite.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SettingsPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Button> btnTaptic, btnAudio, btnTerms, btnPrivacy, btnClose, btnContactUs;
  engine::Ref<engine::Text> versionLabel;
  engine::Sprite btnEnable, btnDisable;

  void OnClickTaptic();
  void OnClickAudio();
  void OnClickTerms();
  void OnClickPrivacy();
  void OnClickContactUs();
  void OnClickBack();
  // Each switch shows whether it is on.
  void Refresh();

  // The support mail as a mailto link; the subject and body are percent-encoded, so a device name
  // with spaces, '&', '#' or letters outside ASCII cannot break the link.
  static std::string SupportMailUrl(const std::string& address, const std::string& platform,
                                    const std::string& deviceModel, const std::string& version);

  static void RegisterType();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
};

class GameHelpPanel : public UIPanelBase {
 public:
  static void RegisterType();

 protected:
  void Awake() override;
};
