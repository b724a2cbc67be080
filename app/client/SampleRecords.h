#pragma once
// The devserver's sample records that several walks open.
#include <cstdint>

inline constexpr std::int64_t kSampleCourse = 101;
inline constexpr std::int64_t kSampleCatalog = 11;     // the sample course's first catalogue
inline constexpr std::int64_t kSampleDocument = 7101;  // the PDF in that catalogue
