#pragma once
// Keys of the plain values kept in IAppSecureStorage. Persisted holders use their class name
// as key and pass it themselves. These names are a stored format: never rename them.

namespace StorageKeys {
inline constexpr char storeUrl[] = "store_url_key";
inline constexpr char startApp[] = "start_app_key";
inline constexpr char isFirstStart[] = "isFirstStart";
inline constexpr char positiveCount[] = "positive_count_key";
inline constexpr char positiveBorder[] = "positive_border";
inline constexpr char successRate[] = "success_rate";
inline constexpr char insurancePeriodStartDate[] = "INSURANCE_PERIOD_START_DATE";
} // namespace StorageKeys
