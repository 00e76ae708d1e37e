#pragma once

namespace zorvik {

// The two texts of the content folders that are not tables: the dictionaries of the displayed
// texts, read by the localisation.
inline constexpr const char* LocalisationTextName = "zhhans";
inline constexpr const char* LocalisationAuditTextName = "zhhans_audit";

}  // namespace zorvik
