#pragma once
// Starts the install-attribution SDK, which also carries the analytics events and ad revenue sent
// through Platform. Its callbacks are only logged: the game takes no decision on them.
#include <string>

#include "runtime/SingletonBase.h"

struct ConversionData {
  bool is_first_launch = false;
  std::string install_time;
  std::string af_status;
  std::string media_source;
  // Fields of the wrong type keep their defaults; false when the text is not a JSON object.
  static bool Read(const std::string& json, ConversionData& out);
};

class AttributionTool : public SingletonBase<AttributionTool> {
 public:
  void Setup() override;

  void onConversionDataSuccess(const std::string& coversionInfo);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
  void onGetConversionData();
};
