/*
 * Gives each text id a named constant, so that a mistyped name in code fails to compile instead of
 * silently missing its row in the language table.
 */
#pragma once
// The text ids the code looks up with LocalManager::LocalText. Scene texts use further ids directly.

struct LanguageID {
  // The compiler checks the constant's name but not that the table has such a row, so a new id
  // needs both. All the constants but one hold exactly their own name.
  static constexpr const char* string_country_name_zh = "string_country_name_zh";
  static constexpr const char* string_country_code = "string_country_code";
  static constexpr const char* string_money_symbol = "string_money_symbol";
  static constexpr const char* string_gems_up = "string_gems_up";
  static constexpr const char* string_auto_up = "string_auto_up";
  static constexpr const char* string_atk_up = "string_atk_up";
  static constexpr const char* string_rate_up = "string_rate_up";
  static constexpr const char* string_free_up = "string_free_up";
  static constexpr const char* string_store_up = "string_store_up";
  static constexpr const char* string_redeem_up = "string_redeem_up";
  static constexpr const char* string_redeem_pending = "string_redeem_pending";
  static constexpr const char* string_redeem_returned = "string_redeem_returned";
  // The id really begins with "sting". The table is indexed by the whole string, so correcting the
  // spelling here alone would lose the text.
  static constexpr const char* sting_check_in_up = "sting_check_in_up";
  // "bok" is part of the id as well and has to match the table's row letter for letter.
  static constexpr const char* string_luxury_bok_up = "string_luxury_bok_up";
  static constexpr const char* string_levelup_more_up = "string_levelup_more_up";
  static constexpr const char* string_levelup_more_desc = "string_levelup_more_desc";
  static constexpr const char* string_now_cannon_up = "string_now_cannon_up";
  static constexpr const char* string_level_short = "string_level_short";
  static constexpr const char* string_bonus = "string_bonus";
  static constexpr const char* string_recycle = "string_recycle";
  static constexpr const char* string_get = "string_get";
  static constexpr const char* string_get_x4 = "string_get_x4";
  static constexpr const char* string_get_score = "string_get_score";
  static constexpr const char* string_get_congratulations = "string_get_congratulations";
  static constexpr const char* string_ads_get = "string_ads_get";
  static constexpr const char* string_not_now = "string_not_now";
  static constexpr const char* string_level_bonus = "string_level_bonus";
  static constexpr const char* string_score_notenough = "string_score_notenough";
  static constexpr const char* string_max_level_merge = "string_max_level_merge";
  static constexpr const char* string_no_position = "string_no_position";
  static constexpr const char* string_finish_stage = "string_finish_stage";
  static constexpr const char* string_finish_level = "string_finish_levle";  // the table's id is spelt so
  // Differs from string_ads_times further down only by "no_"; the two are separate rows.
  static constexpr const char* string_no_ads_times = "string_no_ads_times";
  static constexpr const char* string_no_ad = "string_no_ad";
  static constexpr const char* string_no_ad_complete = "string_no_ad_complete";
  static constexpr const char* string_outof_gems = "string_outof_gems";
  static constexpr const char* string_current_gems = "string_current_gems";
  static constexpr const char* string_continue = "string_continue";
  static constexpr const char* string_level_complete = "string_level_complete";
  static constexpr const char* string_outof_keys = "string_outof_keys";
  static constexpr const char* string_ads_times = "string_ads_times";
  static constexpr const char* string_unlock_tank = "string_unlock_tank";
  static constexpr const char* string_low_price_tank = "string_low_price_tank";
  static constexpr const char* string_outof_sp = "string_outof_sp";
  static constexpr const char* string_level_reward_tips = "string_level_reward_tips";
  // Another id to keep as it is spelt, unless the table's row changes with it.
  static constexpr const char* string_backtorm = "string_backtorm";
  static constexpr const char* string_progress_unsaved = "string_progress_unsaved";
  // The marker {0} stands for the first value filled in, so level 12 reads "LEVEL 12". A
  // translation has to keep the marker, or the number has no place to go.
  static constexpr const char* string_level_title = "string_level_title";        // the level banner: "LEVEL {0}"
  static constexpr const char* string_level_cash_tip = "string_level_cash_tip";  // the banner's toast
  // Numbering starts again at {0} in every text; this marker has nothing to do with the one in the
  // level title.
  static constexpr const char* string_gems_claim = "string_gems_claim";                    // "{0}": the cash
  // Two values, and their order matters: 3 then 10 gives "3/10", while the reverse gives "10/3". A
  // translation may move the markers but needs both.
  static constexpr const char* string_gems_level_required = "string_gems_level_required";  // "{0}/{1}"
  static constexpr const char* string_checkin_day = "string_checkin_day";  // "{0}": the day of the calendar
};
