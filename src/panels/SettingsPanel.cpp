#include "panels/SettingsPanel.h"

#include <fmt/format.h>

#include "audio/Haptics.h"
#include "audio/LMSound2D.h"
#include "config/GameConst.h"
#include "data/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"

namespace {

// Percent-encodes every byte outside `keep` and the unreserved letters, digits and "-._~"; UTF-8
// letters become their escaped bytes.
std::string Escape(const std::string& text, std::string_view keep = {}) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || (c != 0 && keep.find(static_cast<char>(c)) != keep.npos);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

void ShowSwitch(engine::Button* button, bool on, const engine::Sprite& enable, const engine::Sprite& disable) {
  if (!button) return;
  auto* image = button->gameObject().GetComponent<engine::Image>();
  if (image) image->sprite = on ? enable : disable;
}

}  // namespace

// ---- settings ----

void SettingsPanel::Awake() {
  ChildBinder ui(*this);
  btnTaptic = ui.InChildren<engine::Button>("bg/taptic");
  btnAudio = ui.InChildren<engine::Button>("bg/audio");
  if (btnTaptic) btnTaptic->onClick.AddListener([this] { OnClickTaptic(); });
  if (btnAudio) btnAudio->onClick.AddListener([this] { OnClickAudio(); });
  ui.Bind(btnTerms, "bg/BtnTerms", [this] { OnClickTerms(); });
  ui.Bind(btnPrivacy, "bg/BtnPrivacy", [this] { OnClickPrivacy(); });
  ui.Bind(btnContactUs, "bg/BtnContactUs", [this] { OnClickContactUs(); });
  ui.Bind(btnClose, "bg/back", [this] { OnClickBack(); });
  ui.Bind(versionLabel, "bg/version");
}

void SettingsPanel::Start() {
  if (versionLabel) versionLabel->text = "version " + engine::Application::version();
}

void SettingsPanel::OnEnable() { Refresh(); }

void SettingsPanel::Refresh() {
  if (!PlayerManager::HasInstance()) return;
  ShowSwitch(btnTaptic.get(), Data().GetTapTic(), btnEnable, btnDisable);
  ShowSwitch(btnAudio.get(), Data().GetAudio(), btnEnable, btnDisable);
}

void SettingsPanel::OnClickTaptic() {
  Data().SetTaptic(false);
  // A buzz tells the player the switch is on; nothing does when it is off.
  Haptics::Vibrate();
  Refresh();
}

void SettingsPanel::OnClickAudio() {
  Data().SetAudio(false);
  LMSound2D::ApplySoundSetting();
  Refresh();
}

// The button labelled for the terms opens the terms, the one labelled for privacy the privacy policy.
void SettingsPanel::OnClickTerms() { engine::Application::OpenURL(GameConst::TermsUrl()); }
void SettingsPanel::OnClickPrivacy() { engine::Application::OpenURL(GameConst::PrivacyUrl()); }

void SettingsPanel::OnClickContactUs() {
  const auto& app = engine::Application::state();
  const std::string url = SupportMailUrl(GameConst::Email(), app.platform, app.deviceModel, app.version);
  if (!engine::Application::OpenURL(url)) engine::Log::Warn("SettingsPanel: the support mail could not be opened");
}

void SettingsPanel::OnClickBack() { HideSelf(*this); }

std::string SettingsPanel::SupportMailUrl(const std::string& address, const std::string& platform,
                                          const std::string& deviceModel, const std::string& version) {
  // Every platform but Android says "(ios)", the desktop too.
  const char* from = platform == "Android" ? "(android)" : "(ios)";
  const std::string subject = fmt::format("Hello {}{}", GameConst::GameName, from);
  const std::string body = "Device:" + deviceModel + "\r\nSystem:" + version + "\r\n";
  // A mail link's values may keep these marks as they are; '&', '=', '+', '#', '?', '%', spaces, line
  // breaks and every byte outside ASCII are escaped. The address keeps what an address may hold.
  constexpr std::string_view kValueMarks = "!$'()*,;:@";
  return fmt::format("mailto:{}?subject={}&body={}", Escape(address, "@!$'()*+,;=:"), Escape(subject, kValueMarks),
                     Escape(body, kValueMarks));
}

void SettingsPanel::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<SettingsPanel>("SettingsPanel")
      .Inherit<UIPanelBase>()
      .Field("btnEnable", &SettingsPanel::btnEnable)
      .Field("btnDisable", &SettingsPanel::btnDisable);
}

// ---- help ----

void GameHelpPanel::Awake() {
  ChildBinder ui(*this);
  ui.Button("bg/back", [this] { HideSelf(*this); });
}

void GameHelpPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GameHelpPanel>("GameHelpPanel").Inherit<UIPanelBase>();
}
