#pragma once
// One request's callbacks, registered under its API path while it is in flight. The HTTP manager
// makes it; the main-thread carrier runs its success and failure callbacks.
#include <functional>
#include <memory>
#include <string>

class HttpRevPackage;

struct HttpSession {
  std::string SessionName;
  std::function<void(std::shared_ptr<HttpRevPackage> revPackge)> OnResponseSuccessed;
  std::function<void(const std::string& error)> OnResponseFailed;
  std::function<void(const std::string& error)> OnNetworkError;
};
