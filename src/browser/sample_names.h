// English display names of the sample works that come with the program. The
// rule files keep the Japanese names; the English interface shows these.
#pragma once

#include <string>

namespace hozokko {

struct LanguageTable;

// The name the browser shows for a work whose rule file holds `storedName`:
// in the English interface a shipped sample still under its shipped
// Japanese name gets its English name; any other name is shown as stored.
std::string sampleDisplayName(const LanguageTable& language, const std::string& fileName,
                              const std::string& storedName);

} // namespace hozokko
