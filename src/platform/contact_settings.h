#pragma once
// How players reach us, shown on the shop's and the settings' contact line. Settings of the
// build: change them here for another storefront.

inline constexpr const char kCustomerServiceTelephone[] = "400-800-1234";
inline constexpr const char kPlayerGroupNumber[] = "123456789";
inline constexpr const char kOfficialWebsite[] = "www.lumerath.example";
