#pragma once
// The desktop's redeem service: the same calls as the maker's native one, played by us. Started with
// the app key, the advertising id and the game's handler, it answers the handler's onInitialized;
// startCoupon opens our cash-out screen (RedeemPanel) above the game, where the player asks for one
// of a few amounts. Each request is a new transaction id the handler is asked to pay; a request still
// pending can be returned, and the handler gives its amount back. What was taken and given back is the
// ledger's (RedeemLedger).
#include <memory>
#include <string>
#include <vector>

class RedeemHandler {
 public:
  virtual ~RedeemHandler() = default;
  virtual void onInitialized(bool b) = 0;
  virtual void onEvent(const std::string& s) = 0;
  virtual std::string getBalance(const std::string& currency) = 0;
  virtual bool handlerPay(const std::string& trans_id, const std::string& currency, double amount) = 0;
  virtual bool handlerReturn(const std::string& trans_id, const std::string& currency, double amount) = 0;
};

class LumoRedeem {
 public:
  static constexpr const char* kClassName = "com.lumo.redeem.LumoRedeem";
  static constexpr const char* kCurrency = "usd";

  // All from the main thread.
  static void setDebug(bool on);
  static void init(void* activity, const std::string& appKey, const std::string& advertisingId,
                   std::shared_ptr<RedeemHandler> handler);
  static void startCoupon(const std::string& currency);

  static bool ready();
  static bool debug();
  // The amounts the screen offers, in dollars.
  static const std::vector<double>& Amounts();
  // The cash balance as the handler tells it; 0 when it answers no number.
  static double Balance();
  // A request for `amount` dollars under a new transaction id: the handler's answer.
  static bool Redeem(double amount);
  // Gives a pending request back in full: the handler's answer; false for an id that is not pending.
  static bool Return(const std::string& transId);

  // Forgets the handler and the start-up (tests).
  static void Reset();
};
