/*
 * Reads the version code from the native layer and the contact texts from the settings file,
 * afresh on each call.
 */
#include "config/GameConst.h"

#include "sdk/LMUtils.h"
#include "sdk/SettingsFile.h"

int GameConst::GeneralVesion() { return LMUtils::GetVersionCode(); }
std::string GameConst::Email() { return SettingsFile::String("supportEmail", ""); }
std::string GameConst::TermsUrl() { return SettingsFile::String("termsUrl", ""); }
std::string GameConst::PrivacyUrl() { return SettingsFile::String("privacyUrl", ""); }
